/*
 * Looks up each WinINet entry point by name in wininet.dll and fills one WinInetFunctions table
 * with the results. The table is built once, as a function-local static, on the first call to
 * WinInet(), and the language runs that initialisation only once even when several threads call at
 * the same time. A member whose lookup fails stays null, so callers check Complete() before they
 * use the table.
 */
#include "platform/win_inet.h"

#include "platform/system_library.h"

namespace {

template <class Function>
Function* Resolve(const char* name) {
    // The decltype of each function gives the exact pointer type, so the result fits its member
    // with no cast at the call site.
    return SystemExport<Function>("wininet.dll", name);
}

}  // namespace

WinInetFunctions::WinInetFunctions()
    : InternetOpenA(Resolve<decltype(::InternetOpenA)>("InternetOpenA")),
      InternetConnectA(Resolve<decltype(::InternetConnectA)>("InternetConnectA")),
      HttpOpenRequestA(Resolve<decltype(::HttpOpenRequestA)>("HttpOpenRequestA")),
      HttpSendRequestA(Resolve<decltype(::HttpSendRequestA)>("HttpSendRequestA")),
      HttpQueryInfoA(Resolve<decltype(::HttpQueryInfoA)>("HttpQueryInfoA")),
      InternetReadFile(Resolve<decltype(::InternetReadFile)>("InternetReadFile")),
      InternetSetOptionA(Resolve<decltype(::InternetSetOptionA)>("InternetSetOptionA")),
      InternetSetCookieA(Resolve<decltype(::InternetSetCookieA)>("InternetSetCookieA")),
      InternetCloseHandle(Resolve<decltype(::InternetCloseHandle)>("InternetCloseHandle")) {}

bool WinInetFunctions::Complete() const {
    // All nine members are checked, so one failed lookup makes the whole table incomplete.
    return InternetOpenA && InternetConnectA && HttpOpenRequestA && HttpSendRequestA && HttpQueryInfoA &&
           InternetReadFile && InternetSetOptionA && InternetSetCookieA && InternetCloseHandle;
}

WinInetFunctions& WinInet() {
    // Thread-safe one-time initialisation, so the library is first loaded on demand and not at
    // program start.
    static WinInetFunctions functions;
    return functions;
}
