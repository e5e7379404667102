#include "platform/tray_icon.h"

#include <shellapi.h>

#include <cstring>
#include <system_error>
#include <utility>

#include "platform/code_page.h"
#include "platform/icon_file.h"
#include "platform/system_library.h"
#include "platform/window_class.h"

namespace {

// Shell_NotifyIconA, with the shell's library loaded on the first call (the icon follows the
// program's first picture); FALSE when the library cannot be had.
BOOL NotifyShell(DWORD message, NOTIFYICONDATAA& data) {
    static const auto notify = SystemExport<decltype(Shell_NotifyIconA)>("shell32.dll", "Shell_NotifyIconA");
    return notify ? notify(message, &data) : FALSE;
}

// Updates the icon, or adds it when the shell does not have it.
bool AddOrUpdate(NOTIFYICONDATAA& data) { return NotifyShell(NIM_MODIFY, data) || NotifyShell(NIM_ADD, data); }

NOTIFYICONDATAA IconData(HWND window) {
    NOTIFYICONDATAA data{};
    data.cbSize = sizeof data;
    data.hWnd = window;
    data.uID = TrayIcon::kIconId;
    return data;
}

}  // namespace

TrayIcon::~TrayIcon() { Remove(); }

bool TrayIcon::Set(std::string_view icoBytes, const std::string& tooltip) {
    if (icoBytes.empty()) {
        Remove();
        return true;
    }
    return Prepare(icoBytes, tooltip) && Show();
}

bool TrayIcon::SetInBackground(std::string_view icoBytes, const std::string& tooltip) {
    if (!Prepare(icoBytes, tooltip)) return false;
    // The shell's side of an add (its tray makes a window for the icon) takes it tens of
    // milliseconds, which this thread spends on its own messages instead. The data holds copies
    // and the icon, which stays until the answer is in.
    try {
        told_ = std::async(std::launch::async, [data = ShowData()]() mutable { return AddOrUpdate(data); });
    } catch (const std::system_error&) {
        return Show();  // no thread to be had: told here
    }
    return true;
}

bool TrayIcon::WaitForShell() { return told_.valid() ? told_.get() : true; }

bool TrayIcon::Prepare(std::string_view icoBytes, const std::string& tooltip) {
    WaitForShell();
    UniqueIcon icon = IconFromIcoFile(icoBytes, GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON));
    if (!icon || !MakeNotifyWindow()) return false;
    // The shell keeps a copy of the icon: the one shown before can go once the new one is set.
    const UniqueIcon previous = std::exchange(icon_, std::move(icon));
    tooltip_ = AnsiPrefix(tooltip, sizeof(NOTIFYICONDATAA::szTip) - 1);
    return true;
}

int TrayIcon::EventType(UINT mouseMessage) {
    switch (mouseMessage) {
        case WM_LBUTTONUP: return 1;
        case WM_LBUTTONDBLCLK: return 2;
        case WM_RBUTTONUP:
        case WM_CONTEXTMENU: return 3;
        default: return 0;
    }
}

bool TrayIcon::MakeNotifyWindow() {
    if (window_) return true;
    if (!EnsureWindowClass(kNotifyWindowClass, WindowProcedure, 0)) return false;
    taskbarCreated_ = RegisterWindowMessageA("TaskbarCreated");
    // A hidden top-level window: the shell's "TaskbarCreated" goes to top-level windows only.
    window_.reset(CreateWindowExA(WS_EX_TOOLWINDOW, kNotifyWindowClass, "", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                                  GetModuleHandleA(nullptr), this));
    // A program run as administrator gets the shell's message only when it lets it in.
    if (window_ && taskbarCreated_) ChangeWindowMessageFilterEx(window_.get(), taskbarCreated_, MSGFLT_ALLOW, nullptr);
    return static_cast<bool>(window_);
}

NOTIFYICONDATAA TrayIcon::ShowData() const {
    NOTIFYICONDATAA data = IconData(window_.get());
    data.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
    data.uCallbackMessage = kCallbackMessage;
    data.hIcon = icon_.get();
    std::memcpy(data.szTip, tooltip_.data(), tooltip_.size());
    return data;
}

bool TrayIcon::Show() {
    WaitForShell();
    NOTIFYICONDATAA data = ShowData();
    return AddOrUpdate(data);
}

void TrayIcon::Remove() {
    WaitForShell();
    if (icon_ && window_) {
        NOTIFYICONDATAA data = IconData(window_.get());
        NotifyShell(NIM_DELETE, data);
    }
    icon_.reset();
    tooltip_.clear();
}

LRESULT CALLBACK TrayIcon::WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* tray = static_cast<TrayIcon*>(WindowObjectOf(window, message, lParam));
    if (message == WM_NCDESTROY) ForgetWindowObject(window);
    if (tray && message == kCallbackMessage) {
        // Copied: the routine may replace itself or end the program.
        if (const int type = EventType(LOWORD(lParam)); type != 0 && tray->handler_) {
            const EventHandler handler = tray->handler_;
            handler(type);
        }
        return 0;
    }
    if (tray && tray->taskbarCreated_ != 0 && message == tray->taskbarCreated_) {
        if (tray->icon_) tray->Show();
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}
