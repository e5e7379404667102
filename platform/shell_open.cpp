#include "platform/shell_open.h"

#include <windows.h>
#include <shellapi.h>

#include "platform/system_library.h"
#include "platform/web_address.h"

namespace {

bool OpenWithShell(const std::string& address) {
    // The shell's library is loaded on the first open, not with the program.
    static const auto execute = SystemExport<decltype(ShellExecuteA)>("shell32.dll", "ShellExecuteA");
    if (!execute) return false;
    const HINSTANCE result = execute(nullptr, "open", address.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
    return reinterpret_cast<INT_PTR>(result) > 32;
}

WebAddressOpener opener = OpenWithShell;

}  // namespace

bool OpenWebAddress(const std::string& address) {
    if (!ParseWebAddress(address)) return false;
    return opener && opener(address);
}

ScopedReplacement<WebAddressOpener> ReplaceWebAddressOpener(WebAddressOpener replacement) {
    return ScopedReplacement<WebAddressOpener>(opener, std::move(replacement));
}
