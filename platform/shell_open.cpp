/*
 * Opens addresses through ShellExecuteA and links through a WScript.Shell object's Run. Both go
 * through variables that can be replaced: opener, used by OpenAddress and OpenWebAddress, and
 * shellObjectMaker, used by OpenLinkWithShell. The Replace functions swap them for the life of the
 * returned ScopedReplacement.
 */
#include "platform/shell_open.h"

#include <windows.h>
#include <objbase.h>
#include <shellapi.h>

#include <utility>

#include "platform/com_scope.h"
#include "platform/system_library.h"
#include "platform/web_address.h"

namespace {

bool OpenWithShell(const std::string& address) {
    // The shell's library is loaded on the first open, not with the program.
    static const auto execute = SystemExport<decltype(ShellExecuteA)>("shell32.dll", "ShellExecuteA");
    if (!execute) return false;
    const HINSTANCE result = execute(nullptr, "open", address.c_str(), "", "", SW_SHOWNORMAL);
    // ShellExecuteA reports success as a value above 32; smaller values are error codes.
    return reinterpret_cast<INT_PTR>(result) > 32;
}

WebAddressOpener opener = OpenWithShell;

ShellObjectMaker shellObjectMaker = [] { return ComObject::Create(L"WScript.Shell"); };

}  // namespace

std::string FileProtocolHandlerCommand(const std::string& link) {
    return "rundll32.exe url.dll,FileProtocolHandler " + link;
}

bool OpenLinkWithShell(const std::string& link) {
    const ComScope com;
    bool started = false;
    {
        // Released before COM ends on this thread.
        const ComObject shell = shellObjectMaker ? shellObjectMaker() : ComObject();
        ComVariant result;
        started = shell && shell.Call(L"Run", result,
                                      {ComVariant(FileProtocolHandlerCommand(link)), ComVariant::Missing(), ComVariant(false)});
    }
    return started;
}

ScopedReplacement<ShellObjectMaker> ReplaceShellObjectMaker(ShellObjectMaker maker) {
    return ScopedReplacement<ShellObjectMaker>(shellObjectMaker, std::move(maker));
}

bool OpenAddress(const std::string& address) { return opener && opener(address); }

// ParseWebAddress runs first, so a rejected address never reaches the opener.
bool OpenWebAddress(const std::string& address) { return ParseWebAddress(address) && OpenAddress(address); }

ScopedReplacement<WebAddressOpener> ReplaceWebAddressOpener(WebAddressOpener replacement) {
    return ScopedReplacement<WebAddressOpener>(opener, std::move(replacement));
}
