// The main window's tray menu and tray icon events, and the routines of its title-bar buttons.
#include <array>
#include <cstdlib>

#include "app/ini_sections.h"
#include "app/main_form.h"
#include "app/main_window.h"
#include "app/playback.h"
#include "app/settings.h"
#include "platform/files.h"
#include "platform/guarded_files.h"
#include "platform/program.h"

namespace {

// The tray menu's items in order; an empty text is a separator.
constexpr std::array<const char*, 11> kTrayMenuItems{
    "窗口置顶", "取消置顶", "窗口显示", "窗口隐藏", "", "还原配置", "删除热键", "选项设置", "关于我们", "", "退出程序",
};

enum TrayMenuItem : int {
    kItemTopmost = 1,
    kItemNotTopmost = 2,
    kItemShow = 3,
    kItemHide = 4,
    kItemRestoreSettings = 6,
    kItemDeleteHotkeys = 7,
    kItemOptions = 8,
    kItemAbout = 9,
    kItemExit = 11,
};

enum TrayEvent : int {
    kTrayLeftButtonUp = 1,
    kTrayDoubleClick = 2,
    kTrayRightButtonUp = 3,
};

// Posted to this thread and taken back at once; never dispatched.
constexpr UINT kDateThreadMessage = WM_APP + 0x53;
// The main window's timer that looks where the activation went after the tray menu lost it
// untouched, and the number of its looks before it gives up.
constexpr UINT_PTR kFrontLookTimer = 0x5446;
constexpr int kFrontLooks = 100;
// How long after the program took the front for the tray menu the display's late report of the
// click on the icon can still come. It comes within a few milliseconds; a hand needs far longer to
// switch to another program, and a later loss of the activation is the user's.
constexpr ULONGLONG kLateReportMs = 500;

// Dates this thread's next requests to the display now. The display (X11 under Wine) takes a
// request for its input focus only when the request is not older than its last focus change, and
// Wine dates it with the last message this thread took from its queue. The icon's event is sent,
// not posted, so that message can be older than the click on the icon that gave the shell's tray
// window the focus: the display would drop the program's request. The program would be in front
// for Windows but not for the display, the keyboard staying with the tray; and once this thread
// reads the display's report of the click, the desktop would be made the active window, which
// closes the menu at once.
void DateThreadRequestsNow() {
    if (!PostThreadMessageA(GetCurrentThreadId(), kDateThreadMessage, 0, 0)) return;
    MSG message{};
    PeekMessageA(&message, reinterpret_cast<HWND>(-1), kDateThreadMessage, kDateThreadMessage, PM_REMOVE);
}

// Whether the pointer is still where it was: within the system's drag distance of it, which no
// hand that stays outruns. Under Wine the pointer's place is the display's own once no window of
// Wine has reported it for a moment, wherever the pointer is, over other programs' windows too.
bool PointerStaysAt(POINT at) {
    POINT cursor{};
    if (!GetCursorPos(&cursor)) return false;
    return std::abs(cursor.x - at.x) <= GetSystemMetrics(SM_CXDRAG) / 2 &&
           std::abs(cursor.y - at.y) <= GetSystemMetrics(SM_CYDRAG) / 2;
}

// A press of a mouse button.
bool IsButtonPress(UINT message) {
    return message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN || message == WM_MBUTTONDOWN;
}

}  // namespace

void BoardWindow::CreateTrayMenu() {
    TrayMenu.Create(MainWindowHandle, {.width = 120, .flat = true});
    TrayMenu.SetLook({.highlightColour = 0x000000, .backgroundColour = 0x808080});
    TrayMenu.SetItemChosenHandler(
        [this](std::intptr_t, std::intptr_t index) { OnTrayMenuItem(static_cast<int>(index)); });
    TrayMenu.SetMessageHook(
        [this](std::intptr_t, std::intptr_t, std::intptr_t message, std::intptr_t wParam) {
            OnTrayMenuMessage(static_cast<UINT>(message), static_cast<WPARAM>(wParam));
        },
        0);
}

void BoardWindow::AddTrayMenuItems(int count) {
    // Each item lays the menu out anew and sizes its window: the items come in parts.
    for (int added = 0; added < count && TrayMenu.GetItemCount() < static_cast<int>(kTrayMenuItems.size()); ++added) {
        const char* text = kTrayMenuItems[static_cast<std::size_t>(TrayMenu.GetItemCount())];
        if (TrayMenu.InsertItem({.text = text, .separator = *text == '\0'}) == 0) return;
    }
}

void BoardWindow::WireTrayAndTitleBar() {
    MainWindow.SetTitleButtonHandlers([this](std::intptr_t) { OnMenuButton(); }, {},
                                      [this](std::intptr_t) { return OnMinimizeButton(); },
                                      [this](std::intptr_t) { return OnMaximizeButton(); },
                                      [this](std::intptr_t) { return OnCloseButton(); });
    // Alt+F4 and the system menu's close hide the window as the close button does.
    MainWindow.SetCloseVetoHandler([this](std::intptr_t) -> std::intptr_t {
        OnCloseButton();
        return 0;
    });
    MainWindow.SetMessageHook(
        [this](std::intptr_t, std::intptr_t, std::intptr_t message, std::intptr_t wParam) {
            OnMainWindowMessage(static_cast<UINT>(message), static_cast<WPARAM>(wParam));
        },
        0);
    if (form_) form_->Tray().SetEventHandler([this](int type) { OnTrayEvent(type); });
}

void BoardWindow::OnTrayMenuItem(int index) {
    if (!form_) return;
    Form& form = form_->Window();
    switch (index) {
        case kItemTopmost: form.SetTopmost(true); break;
        case kItemNotTopmost: form.SetTopmost(false); break;
        case kItemShow: form.SetVisible(true); break;
        case kItemHide: form.SetVisible(false); break;
        case kItemRestoreSettings:
            if (!RestoreSettings()) TellUser(HasSnapshotToRestore() ? kSaveFailedText : kNothingToRestoreText);
            break;
        case kItemDeleteHotkeys:
            if (!DeleteHotkeys()) TellUser(kSaveFailedText);
            break;
        case kItemOptions: ShowOptionsPage(); break;
        case kItemAbout: ShowAboutPage(); break;
        case kItemExit: ExitProgram(); break;
        default: break;
    }
}

void BoardWindow::ExitProgram() {
    if (!form_) return;
    form_->Tray().Set({}, "");
    playback_.FreeAudio();
    (programEnd_ ? programEnd_ : EndProgram)(0);
}

void BoardWindow::OnMainWindowMessage(UINT message, WPARAM wParam) {
    if (message == kAudioPreparedMessage) OnAudioPrepared();
    // Once the program has lost the front, a later press is no longer the first after the tray
    // menu's: whatever the display did then, the activation that brings the program back asks it
    // for the keyboard anew.
    if (message == WM_ACTIVATEAPP && wParam == FALSE) keyboardInDoubt_ = false;
    if (IsButtonPress(message)) AskForTheKeyboardAgain();
    if (message == WM_TIMER && wParam == kFrontLookTimer) LookWhereTheFrontWent();
}

void BoardWindow::OnTrayEvent(int type) {
    if (!form_) return;
    Form& form = form_->Window();
    if (type == kTrayLeftButtonUp) {
        form.SetPosition(kFormCentred);
    } else if (type == kTrayRightButtonUp) {
        FinishStart();  // the menu's items are added there
        // The menu's owner goes in front first, as every tray menu needs: the program then has the
        // activation, so a click anywhere else takes it away and the menu closes, and a click on
        // the menu changes nothing of it.
        if (MainWindowHandle) {
            DateThreadRequestsNow();
            SetForegroundWindow(MainWindowHandle);
            trayMenuUntouched_ = GetForegroundWindow() == MainWindowHandle;
            keyboardInDoubt_ = displayMayKeepTheKeyboard_ && trayMenuUntouched_;
            trayMenuFrontTakenAt_ = GetTickCount64();
            GetCursorPos(&trayMenuPoint_);
        }
        TrayMenu.Popup(std::nullopt, std::nullopt, 1);
    } else if (type == kTrayDoubleClick) {
        form.SetVisible(!form.IsVisible());
    }
}

void BoardWindow::OnTrayMenuMessage(UINT message, WPARAM wParam) {
    if (message == WM_ACTIVATEAPP && wParam == FALSE) keyboardInDoubt_ = false;
    if (IsButtonPress(message)) AskForTheKeyboardAgain();
    if (!trayMenuUntouched_) return;
    switch (message) {
        case WM_ACTIVATEAPP:
            // The activation left the program while the menu was untouched. The display's late
            // report of the click on the icon comes within moments of the program taking the front,
            // the pointer still on the icon; a user who went to another program's window took the
            // pointer there, and one who switched without it (by the keyboard, or another program
            // took the front) did so later (either switch is the user's, whatever window is made
            // active for it). Only for a loss that early, with the pointer still there, is the place
            // the activation went looked at, once the system has settled it (no window is active
            // meanwhile).
            if (wParam == FALSE) {
                trayMenuUntouched_ = false;
                if (MainWindowHandle && GetTickCount64() - trayMenuFrontTakenAt_ <= kLateReportMs &&
                    PointerStaysAt(trayMenuPoint_)) {
                    frontLooksLeft_ = kFrontLooks;
                    SetTimer(MainWindowHandle, kFrontLookTimer, USER_TIMER_MINIMUM, nullptr);
                }
            }
            break;
        case WM_MOUSEMOVE:
            // The pointer moved on the menu (the menu shown under a pointer that stays is no move):
            // what happens next is the user's.
            if (!PointerStaysAt(trayMenuPoint_)) trayMenuUntouched_ = false;
            break;
        case WM_SHOWWINDOW:
            if (wParam == FALSE) trayMenuUntouched_ = false;  // the menu closed otherwise
            break;
        default:
            break;
    }
}

void BoardWindow::LookWhereTheFrontWent() {
    const HWND front = GetForegroundWindow();
    if (!front && --frontLooksLeft_ > 0) return;  // not settled yet: looked at again
    KillTimer(MainWindowHandle, kFrontLookTimer);
    // The shell made its own window active for the click on the icon and tells the display (X11
    // under Wine) so only when its thread next waits, which can be after the program's request
    // for the display's input focus; the display then gives its focus to the shell unless the
    // program's request is dated later than the click, and Wine can date it earlier (its estimate
    // of the display's clock, made from the first pointer input the program read, may run behind).
    // This thread, told so with the program in front, makes the desktop window active, and the
    // menu closed at once. The program then takes the front back, once, and shows the menu again
    // where it was; the shell's request has been dealt with by now. A window that another program
    // made active is that program's (a user's click on it) and stays in front. The desktop window
    // is also what this thread makes active when the display gives its focus to any other
    // program's window (one not of Wine, or of another Wine program) without that program taking
    // the activation; such a switch by the user moved the pointer off the icon first, and no look
    // was made for it (OnTrayMenuMessage).
    if (front != GetDesktopWindow()) return;
    DateThreadRequestsNow();
    SetForegroundWindow(MainWindowHandle);
    keyboardInDoubt_ = displayMayKeepTheKeyboard_ && GetForegroundWindow() == MainWindowHandle;
    TrayMenu.Popup(trayMenuPoint_.x, trayMenuPoint_.y, 1);
}

void BoardWindow::AskForTheKeyboardAgain() {
    if (!keyboardInDoubt_) return;
    keyboardInDoubt_ = false;
    if (!MainWindowHandle || GetForegroundWindow() != MainWindowHandle) return;
    // The program is in front, but the display (X11 under Wine) may have dropped the request for
    // its input focus that came with the front: it can be dated before the click on the icon
    // (DateThreadRequestsNow). The keyboard then stays with the shell's tray window, and a click
    // on a window of the program asks the display for nothing, as the program is in front
    // already. The focus is given up and taken again while the press is handled: the request
    // goes to the display once more, dated by the press, which came after anything the shell did
    // for the click on the icon. Windows gives the keyboard with the activation, so this is done
    // only where the display may keep it elsewhere (under Wine). A focus window of another thread
    // (the embedded browser's) is left alone: taking its focus away and back would wait on that
    // thread twice.
    const HWND focus = GetFocus();
    if (focus && GetWindowThreadProcessId(focus, nullptr) != GetCurrentThreadId()) return;
    SetFocus(nullptr);
    SetFocus(focus ? focus : MainWindowHandle);
}

void BoardWindow::OnMenuButton() {
    FinishStart();  // the menu is built there
    TrayMenu.Popup();
}

std::intptr_t BoardWindow::OnMinimizeButton() { return 0; }

std::intptr_t BoardWindow::OnMaximizeButton() { return 0; }

std::intptr_t BoardWindow::OnCloseButton() {
    if (form_) form_->Window().SetVisible(false);
    return 1;
}

bool BoardWindow::RestoreSettings() {
    // Without the start's content there is nothing to go back to: an empty text would wipe the
    // settings.
    if (!HasSnapshotToRestore()) return false;
    if (!ReplaceFileContent(SettingsPath, *SettingsSnapshot)) return false;
    scan_.ScanSoundFolders();
    // The scan renamed slots under their keys: each key plays what its slot shows.
    return hotkeys_.RebindKeysToSlots();
}

bool BoardWindow::DeleteHotkeys() {
    bool kept = true;
    if (FileExists(SettingsPath)) {
        // A file that cannot be read, or is too large to be this program's, is left as it is.
        const std::optional<std::string> text = ReadFileBytesUpTo(SettingsPath, kMaxSettingsFileBytes);
        if (!text) {
            kept = false;
        } else if (!text->empty()) {
            const std::string rest = RemoveIniSections(*text, {kSectionHotkey, kSectionHotkeyIndex});
            if (rest != *text) kept = ReplaceFileContent(SettingsPath, rest);
        }
    }
    LoadSettingsIntoUi(*this, playback_);
    return kept;
}
