// The tray menu and the title-bar buttons with the display's own pointer: the menu opens at the
// cursor (turned to stay inside the work area), closes when the pointer leaves it after a right
// click on the icon and for good when the user switches to another program's window, and the title
// bar's menu and close buttons clicked for real.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "app/main_window.h"
#include "platform/files.h"
#include "tests/app/main_window_fixture.h"
#include "tests/support/display_pointer.h"
#include "tests/support/gui_support.h"

namespace {

std::string WithoutLineEnd(std::string text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    return text;
}

// The X display's number of the shown window with that title (as xdotool writes it); empty when
// none shows within a few seconds.
std::string XWindowTitled(const std::string& title) {
    const std::optional<std::string> found = sbtest::HostShellOutput(
        "timeout 10 /usr/bin/xdotool search --sync --onlyvisible --name '^" + title + "$' | head -n 1", 15000);
    return found ? WithoutLineEnd(*found) : std::string();
}

// The X window that has the display's input focus, and so the keyboard.
std::string XFocusWindow() {
    return WithoutLineEnd(sbtest::HostShellOutput("/usr/bin/xdotool getwindowfocus").value_or(""));
}

// A window of a program that is not a Wine program (xmessage) at a place of the screen; it ends
// with the object.
class NativeXWindow {
public:
    NativeXWindow(RECT place, const std::string& title) : title_(title) {
        const std::string geometry = std::to_string(place.right - place.left) + "x" +
                                     std::to_string(place.bottom - place.top) + "+" + std::to_string(place.left) +
                                     "+" + std::to_string(place.top);
        // It also ends by itself after a while, should the test program end first.
        if (sbtest::StartHostProgram("/bin/sh -c \"exec /usr/bin/xmessage -title " + title_ + " -geometry " + geometry +
                                     " -timeout 120 " + title_ + " 2>/dev/null\"")) {
            id_ = XWindowTitled(title_);
        }
    }
    ~NativeXWindow() {
        if (id_.empty()) return;
        sbtest::StartHostProgram("/usr/bin/xdotool windowkill " + id_);
        sbtest::PumpMessagesUntil(
            [&] {
                const auto shown =
                    sbtest::HostShellOutput("/usr/bin/xdotool search --onlyvisible --name '^" + title_ + "$'");
                return shown && shown->empty();
            },
            5000);
    }
    NativeXWindow(const NativeXWindow&) = delete;
    NativeXWindow& operator=(const NativeXWindow&) = delete;

    // Its number on the X display; empty when it did not show.
    const std::string& XWindow() const { return id_; }

private:
    std::string title_;
    std::string id_;
};

// An xdotool started ahead, which runs each line the test hands it as it comes: what a line does
// reaches the display within moments, as the display's own doings do, with no program to start
// meanwhile (which takes long on a slow machine). It reads the lines from a file of the host that
// the test appends to, under a name no other program meets (the xdotool of a killed program may
// still be reading its own); it ends with the object.
class WaitingXdotool {
public:
    WaitingXdotool() {
        path_ = "/tmp/" + sbtest::UniqueName("sb_xdotool_");
        const HANDLE file = CreateFileA(("Z:" + path_).c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                        nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file == INVALID_HANDLE_VALUE) return;
        CloseHandle(file);
        // The line "end" ends xdotool; tail ends with its next line or its time.
        started_ = sbtest::StartHostProgram("/bin/sh -c \"timeout 300 tail -n +1 -f " + path_ +
                                            " | sed -u '/^end$/Q' | /usr/bin/xdotool -\"");
    }
    ~WaitingXdotool() {
        Send("end");
        RemoveFile("Z:" + path_);
    }
    WaitingXdotool(const WaitingXdotool&) = delete;
    WaitingXdotool& operator=(const WaitingXdotool&) = delete;

    // Hands xdotool a line of commands; false when it could not be written.
    bool Send(const std::string& line) const {
        if (!started_) return false;
        const HANDLE file = CreateFileA(("Z:" + path_).c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                        nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file == INVALID_HANDLE_VALUE) return false;
        const std::string text = line + "\n";
        DWORD written = 0;
        const bool whole = WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr) &&
                           written == text.size();
        CloseHandle(file);
        return whole;
    }

private:
    std::string path_;
    bool started_ = false;
};

// Another program with a window of its own in front (Wine's notepad), ended with the test.
class OtherProgram {
public:
    OtherProgram() {
        STARTUPINFOA startup{};
        startup.cb = sizeof startup;
        char command[] = "notepad.exe";
        if (!CreateProcessA(nullptr, command, nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process_)) return;
        sbtest::PumpMessagesUntil([&] { return (window_ = FindWindowOf(process_.dwProcessId)) != nullptr; }, 15000);
    }
    ~OtherProgram() {
        if (process_.hProcess) {
            TerminateProcess(process_.hProcess, 0);
            WaitForSingleObject(process_.hProcess, sbtest::TestTime(5000));
            CloseHandle(process_.hProcess);
            CloseHandle(process_.hThread);
        }
    }
    OtherProgram(const OtherProgram&) = delete;
    OtherProgram& operator=(const OtherProgram&) = delete;

    HWND Window() const { return window_; }
    // Puts its window in front; true once it is, and once that program has also handed the
    // display's input focus to its window. Its thread makes the window active first and tells the
    // display afterwards: the display's focus change, arriving after this program took the
    // activation back, would take it away again (and close a menu opened meanwhile). A message
    // answered by that thread means it ran the activation through; a second one means it went
    // back to waiting, which sends what it asked of the display.
    bool ComeToFront() const {
        if (!window_) return false;
        SetForegroundWindow(window_);
        if (!sbtest::PumpMessagesUntil([&] { return GetForegroundWindow() == window_; }, 5000)) return false;
        for (int i = 0; i < 2; ++i) {
            DWORD_PTR answer = 0;
            if (!SendMessageTimeoutA(window_, WM_NULL, 0, 0, SMTO_NORMAL, sbtest::TestTime(5000), &answer)) {
                return false;
            }
        }
        sbtest::PumpMessagesUntil([] { return false; }, 100);
        return GetForegroundWindow() == window_;
    }
    // Moves its window to a place of the screen under a title of the test's; the window's number
    // on the X display, empty when it is not there.
    std::string PlaceOnDisplay(RECT place, const std::string& title) const {
        if (!window_) return {};
        SetWindowPos(window_, nullptr, place.left, place.top, place.right - place.left, place.bottom - place.top,
                     SWP_NOACTIVATE | SWP_NOZORDER);
        SetWindowTextA(window_, title.c_str());
        return XWindowTitled(title);
    }

private:
    struct ProcessWindowSearch {
        DWORD id;
        HWND found;
    };
    static BOOL CALLBACK TakeShownWindowOf(HWND window, LPARAM lParam) {
        auto* s = reinterpret_cast<ProcessWindowSearch*>(lParam);
        DWORD owner = 0;
        GetWindowThreadProcessId(window, &owner);
        if (owner == s->id && IsWindowVisible(window) && !GetWindow(window, GW_OWNER)) s->found = window;
        return s->found == nullptr;
    }
    static HWND FindWindowOf(DWORD processId) {
        ProcessWindowSearch search{processId, nullptr};
        EnumWindows(TakeShownWindowOf, reinterpret_cast<LPARAM>(&search));
        return search.found;
    }

    PROCESS_INFORMATION process_{};
    HWND window_ = nullptr;
};

class TrayDisplayTest : public MainWindowFixture {
protected:
    void SetUp() override {
        MainWindowFixture::SetUp();
        Start();
        SetForegroundWindow(form.Handle());
        Settle(150);
    }
    void TearDown() override {
        if (board) board->TrayMenu.Close(1);
        MoveTo(5, 5);
    }
    static bool Run(const std::string& words) { return sbtest::StartHostProgram("/usr/bin/xdotool" + words); }
    static void MoveTo(int x, int y) { EXPECT_TRUE(sbtest::MovePointerTo(x, y)); }
    // Clicks a client point of the main window.
    static bool ClickClient(POINT p) {
        return Run(" mousemove " + std::to_string(kMainFormBounds.left + p.x) + " " +
                   std::to_string(kMainFormBounds.top + p.y) + " sleep 0.1 click 1");
    }
    HWND Menu() const { return board->TrayMenu.GetWindow(); }
    RECT MenuPlace() const {
        RECT place{};
        GetWindowRect(Menu(), &place);
        return place;
    }
    void RightClickOnIcon() {
        SendMessageA(form.Tray().NotifyWindow(), TrayIcon::kCallbackMessage, TrayIcon::kIconId, WM_RBUTTONUP);
    }
};

// The shell's tray window under Wine ("Wine System Tray", a window of explorer.exe); null when
// the display has none.
HWND ShellTrayWindow() {
    const HWND tray = FindWindowA(nullptr, "Wine System Tray");
    return tray && IsWindowVisible(tray) ? tray : nullptr;
}

// The screen point of the middle of the first icon in the shell's tray window.
POINT FirstTrayIconPoint(HWND tray) {
    const int side = GetSystemMetrics(SM_CXSMICON) + 4;  // the icon with its border
    POINT point{side / 2, side / 2};
    ClientToScreen(tray, &point);
    return point;
}

// Counts the messages of this thread that a hook of the kind sees and Picked takes (from the
// hook's wParam and lParam); the count belongs to the class, one kind of message a class.
template <int kHookKind, bool (*Picked)(WPARAM, LPARAM)>
class MessageCount {
public:
    MessageCount() : hook_(SetWindowsHookExA(kHookKind, &Record, nullptr, GetCurrentThreadId())) { count_ = 0; }
    ~MessageCount() {
        if (hook_) UnhookWindowsHookEx(hook_);
    }
    MessageCount(const MessageCount&) = delete;
    MessageCount& operator=(const MessageCount&) = delete;

    bool Hooked() const { return hook_ != nullptr; }
    static int Count() { return count_; }

private:
    static LRESULT CALLBACK Record(int code, WPARAM wParam, LPARAM lParam) {
        if (code == HC_ACTION && Picked(wParam, lParam)) ++count_;
        return CallNextHookEx(nullptr, code, wParam, lParam);
    }

    static inline int count_ = 0;
    HHOOK hook_;
};

// A Shift press taken from the queue: the display sends the keyboard to the program only while it
// has the display's input focus.
bool IsShiftPressTaken(WPARAM wParam, LPARAM lParam) {
    const auto* message = reinterpret_cast<const MSG*>(lParam);
    return wParam == PM_REMOVE && message->message == WM_KEYDOWN && message->wParam == VK_SHIFT;
}
using ShiftPressCount = MessageCount<WH_GETMESSAGE, &IsShiftPressTaken>;

// A WM_ACTIVATEAPP that tells a window of this thread the program lost the activation.
bool IsDeactivation(WPARAM, LPARAM lParam) {
    const auto* message = reinterpret_cast<const CWPSTRUCT*>(lParam);
    return message->message == WM_ACTIVATEAPP && message->wParam == FALSE;
}
using DeactivationCount = MessageCount<WH_CALLWNDPROC, &IsDeactivation>;

// A window of this thread (the menu among them) shown.
bool IsShow(WPARAM, LPARAM lParam) {
    const auto* message = reinterpret_cast<const CWPSTRUCT*>(lParam);
    return message->message == WM_SHOWWINDOW && message->wParam != FALSE;
}
using ShowCount = MessageCount<WH_CALLWNDPROC, &IsShow>;

// After the user's switch to another window while the tray menu was up, counted from before it:
// the switch reaches the program, the menu closes and does not open again, and the front and the
// keyboard stay with the window the user chose (`chosen`, the display's name for it).
void ExpectTheMenuClosedForGood(HWND menu, HWND program, const std::string& chosen) {
    ASSERT_TRUE(sbtest::PumpMessagesUntil([] { return DeactivationCount::Count() > 0; }, 5000))
        << "the switch reached the program";
    EXPECT_TRUE(sbtest::PumpMessagesUntil([&] { return !IsWindowVisible(menu); }, 3000)) << "the menu closed";
    sbtest::PumpMessagesFor(500);
    EXPECT_EQ(ShowCount::Count(), 0) << "and did not open again";
    EXPECT_NE(GetForegroundWindow(), program) << "the program did not take the front back";
    EXPECT_EQ(XFocusWindow(), chosen) << "the keyboard stays with the window the user chose";
}

// Real right clicks on the icon in the shell's tray, the first since the start included, each
// open the menu, which stays open, and bring the program to the front for the display too: the
// keyboard then reaches the program. The first comes while the shell's tray window is in front,
// the second while the program is (as after a start). The pointer comes onto the icon from
// outside every window before each click, so the shell has seen the pointer last, after anything
// the program took from its queue.
TEST_F(TrayDisplayTest, EveryRealRightClickOnTheTrayIconOpensTheMenuTheFirstIncluded) {
    HWND tray = nullptr;
    if (!sbtest::PumpMessagesUntil([&] { return (tray = ShellTrayWindow()) != nullptr; }, 5000)) {
        GTEST_SKIP() << "no tray window of the shell on this display";
    }
    SetForegroundWindow(tray);
    sbtest::PumpMessagesUntil([&] { return GetForegroundWindow() == tray; }, 3000);
    Settle(300);
    const ShiftPressCount shiftPresses;
    ASSERT_TRUE(shiftPresses.Hooked());
    const POINT icon = FirstTrayIconPoint(tray);
    const std::string click = " mousemove 1900 1000 sleep 0.1 mousemove " + std::to_string(icon.x) + " " +
                              std::to_string(icon.y) + " sleep 0.1 click 3";
    for (int n = 1; n <= 2; ++n) {
        SCOPED_TRACE(n);
        ASSERT_TRUE(Run(click));
        EXPECT_TRUE(sbtest::PumpMessagesUntil([&] { return IsWindowVisible(Menu()) != FALSE; }, 5000))
            << "the menu opened";
        Settle(500);
        EXPECT_TRUE(IsWindowVisible(Menu())) << "and stays open";
        EXPECT_EQ(GetForegroundWindow(), form.Handle()) << "the program is in front";
        const int before = ShiftPressCount::Count();
        ASSERT_TRUE(Run(" key shift"));
        EXPECT_TRUE(sbtest::PumpMessagesUntil([&] { return ShiftPressCount::Count() > before; }, 3000))
            << "the keyboard reaches the program";
        EXPECT_TRUE(IsWindowVisible(Menu())) << "the menu is still open";
        board->TrayMenu.Close(1);
        Settle(200);
    }
}


// The display's report of the click on the icon can come after the program took the front for
// the menu: the display hands its input focus to the shell's tray window, and the program, told
// so while in front, is left with no window active. The program takes the front back and the
// menu opens again where it was, and stays.
TEST_F(TrayDisplayTest, TheMenuOpensAgainWhenTheDisplayGivesItsFocusToTheTrayAfterTheProgramCameToTheFront) {
    board->FinishStart();  // the icon is handed to the shell there
    if (!sbtest::PumpMessagesUntil([&] { return ShellTrayWindow() != nullptr; }, 10000)) {
        GTEST_SKIP() << "no tray window of the shell on this display";
    }
    const std::string trayX = XWindowTitled("Wine System Tray");
    ASSERT_FALSE(trayX.empty());
    // The display's report comes moments after the click: the xdotool that stands in for it is
    // running, and has moved the pointer to where the icon stands in for, before the click.
    SetCursorPos(5, 5);
    const WaitingXdotool display;
    ASSERT_TRUE(display.Send("mousemove 400 300"));
    ASSERT_TRUE(sbtest::PumpMessagesUntil(
        [] {
            POINT at{};
            return GetCursorPos(&at) && at.x == 400 && at.y == 300;
        },
        10000))
        << "xdotool runs";
    const DeactivationCount deactivations;
    ASSERT_TRUE(deactivations.Hooked());
    RightClickOnIcon();
    ASSERT_TRUE(display.Send("windowfocus " + trayX));
    ASSERT_TRUE(IsWindowVisible(Menu()));
    ASSERT_EQ(GetForegroundWindow(), form.Handle());
    ASSERT_TRUE(sbtest::PumpMessagesUntil([] { return DeactivationCount::Count() > 0; }, 5000))
        << "the display's focus change reached the program";
    EXPECT_TRUE(sbtest::PumpMessagesUntil(
        [&] { return IsWindowVisible(Menu()) && GetForegroundWindow() == form.Handle(); }, 5000))
        << "the program is in front with the menu open";
    Settle(300);
    EXPECT_TRUE(IsWindowVisible(Menu())) << "and it stays open";
    const RECT place = MenuPlace();
    EXPECT_EQ(place.left, 400);
    EXPECT_EQ(place.top, 300);
}

// The user, the menu untouched, switches to another program's window with the pointer: the menu
// closes, and the front and the keyboard stay with the window the user chose. Under Wine the
// program can see no more of the switch than of the display's late report of the click on the icon
// (the display gave its focus to a window not of this program, and the desktop window is made
// active), but the pointer is on that window now, not where the icon was right-clicked.
TEST_F(TrayDisplayTest, TheMenuClosesForGoodWhenTheUserSwitchesToAnotherProgramsWindow) {
    enum class Other { NotOfWine, WineProgram };
    struct Case {
        const char* what;
        Other other;
        bool click;
        bool displayFocus;  // the display's focus given to the window, as a window manager does
    };
    const Case cases[] = {
        {"a window not of Wine (xmessage), clicked and given the display's focus", Other::NotOfWine, true, true},
        {"another Wine program's window, clicked: it takes the activation itself", Other::WineProgram, true, false},
        {"another Wine program's window, focused as the pointer comes onto it", Other::WineProgram, false, true},
    };
    constexpr RECT kOtherPlace{1200, 500, 1500, 620};
    const std::string title = "sb-tray-other";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::optional<NativeXWindow> notOfWine;
        std::optional<OtherProgram> wineProgram;
        std::string other;
        if (c.other == Other::NotOfWine) {
            other = notOfWine.emplace(kOtherPlace, title).XWindow();
        } else {
            other = wineProgram.emplace().PlaceOnDisplay(kOtherPlace, title);
        }
        ASSERT_FALSE(other.empty()) << "no other window on the display";
        MoveTo(400, 300);
        RightClickOnIcon();
        ASSERT_TRUE(IsWindowVisible(Menu()));
        ASSERT_EQ(GetForegroundWindow(), form.Handle());
        const DeactivationCount deactivations;
        const ShowCount shows;
        ASSERT_TRUE(deactivations.Hooked() && shows.Hooked());
        ASSERT_TRUE(Run(" mousemove " + std::to_string((kOtherPlace.left + kOtherPlace.right) / 2) + " " +
                        std::to_string((kOtherPlace.top + kOtherPlace.bottom) / 2) + " sleep 0.3" +
                        (c.click ? " click 1" : "") + (c.displayFocus ? " windowfocus " + other : "")));
        ExpectTheMenuClosedForGood(Menu(), form.Handle(), other);
    }
}

// The user, the menu untouched and the pointer left on the icon, switches to another program a
// while after the menu opened, without the pointer (by the keyboard, or that program takes the
// display's focus): the menu closes for good, and the front and the keyboard stay with that
// program. Only a loss of the front right after the right click is the display's late report.
TEST_F(TrayDisplayTest, TheMenuClosesForGoodWhenTheFocusGoesToAnotherProgramLaterWithThePointerOnTheIcon) {
    constexpr RECT kOtherPlace{1200, 500, 1500, 620};
    const NativeXWindow notOfWine(kOtherPlace, "sb-tray-later");
    ASSERT_FALSE(notOfWine.XWindow().empty()) << "no other window on the display";
    MoveTo(400, 300);
    RightClickOnIcon();
    ASSERT_TRUE(IsWindowVisible(Menu()));
    ASSERT_EQ(GetForegroundWindow(), form.Handle());
    Settle(1500);
    ASSERT_TRUE(IsWindowVisible(Menu())) << "the menu is still open a while later";
    const DeactivationCount deactivations;
    const ShowCount shows;
    ASSERT_TRUE(deactivations.Hooked() && shows.Hooked());
    ASSERT_TRUE(Run(" windowfocus " + notOfWine.XWindow()));
    ExpectTheMenuClosedForGood(Menu(), form.Handle(), notOfWine.XWindow());
}

// Waits as PumpMessagesUntil does, but leaves this thread's messages of one number in its queue.
bool PumpOtherMessagesUntil(UINT kept, const std::function<bool()>& done, DWORD timeoutMs) {
    const DWORD start = GetTickCount();
    while (!done()) {
        if (GetTickCount() - start > sbtest::TestTime(timeoutMs)) return false;
        MSG message{};
        while (PeekMessageA(&message, nullptr, 0, kept - 1, PM_REMOVE) ||
               PeekMessageA(&message, nullptr, kept + 1, 0xFFFFFFFF, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageA(&message);
        }
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
    return true;
}

// After a right click on the icon the program is in front, but the display may have kept its
// focus with the shell's tray window: under Wine a request for the display's focus is dated by
// the last message the thread took, through an estimate of the display's clock that can run
// behind, and the display drops a request dated before its last focus change. The case makes
// such a request on purpose (dated by a message posted before the display's focus went to the
// tray), then right-clicks the icon with the program in front. A click on the board then brings
// the keyboard to the program: the display is asked again, dated by the click.
TEST_F(TrayDisplayTest, AClickOnTheBoardBringsTheKeyboardWhenTheDisplayKeptItsFocusAfterTheRightClick) {
    board->FinishStart();  // the icon is handed to the shell there
    if (!sbtest::PumpMessagesUntil([&] { return ShellTrayWindow() != nullptr; }, 10000)) {
        GTEST_SKIP() << "no tray window of the shell on this display";
    }
    const std::string programX = XFocusWindow();
    const std::string trayX = XWindowTitled("Wine System Tray");
    ASSERT_FALSE(trayX.empty());
    ASSERT_NE(programX, trayX);
    MoveTo(400, 300);
    RightClickOnIcon();
    ASSERT_TRUE(IsWindowVisible(Menu()));
    ASSERT_EQ(GetForegroundWindow(), form.Handle());
    // The pointer leaves first: the program does not take the front back by itself.
    MoveTo(1000, 800);
    constexpr UINT kOldMessage = WM_APP + 0x3A1;
    ASSERT_TRUE(PostThreadMessageA(GetCurrentThreadId(), kOldMessage, 0, 0));
    const DeactivationCount deactivations;
    ASSERT_TRUE(deactivations.Hooked());
    ASSERT_TRUE(Run(" sleep 0.2 windowfocus " + trayX));
    ASSERT_TRUE(PumpOtherMessagesUntil(kOldMessage, [] { return DeactivationCount::Count() > 0; }, 5000))
        << "the display's focus change reached the program";
    MSG old{};
    ASSERT_TRUE(PeekMessageA(&old, reinterpret_cast<HWND>(-1), kOldMessage, kOldMessage, PM_REMOVE));
    SetForegroundWindow(form.Handle());
    ASSERT_EQ(GetForegroundWindow(), form.Handle());
    Settle(300);
    ASSERT_EQ(XFocusWindow(), trayX) << "the display kept its focus with the tray";
    ASSERT_EQ(GetForegroundWindow(), form.Handle()) << "while the program is in front";
    // The right-click that counts: with no loss of the front after it.
    RightClickOnIcon();
    ASSERT_TRUE(IsWindowVisible(Menu()));
    Settle(300);
    ASSERT_EQ(XFocusWindow(), trayX) << "the display still has its focus with the tray";
    ASSERT_EQ(GetForegroundWindow(), form.Handle());

    const ShiftPressCount shiftPresses;
    ASSERT_TRUE(shiftPresses.Hooked());
    ASSERT_TRUE(ClickClient({178, 101}));  // the board page between two slots
    EXPECT_TRUE(sbtest::PumpMessagesUntil([&] { return XFocusWindow() == programX; }, 3000))
        << "the display's focus is the program's";
    const int before = ShiftPressCount::Count();
    ASSERT_TRUE(Run(" key shift"));
    EXPECT_TRUE(sbtest::PumpMessagesUntil([&] { return ShiftPressCount::Count() > before; }, 3000))
        << "the keyboard reaches the program";
}

TEST_F(TrayDisplayTest, RightClickOpensTheMenuAtTheCursorTurnedNearTheWorkAreasEdges) {
    RECT work{};
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    struct Case {
        POINT cursor;
        POINT topLeft;
    };
    const Case cases[] = {
        {{400, 300}, {400, 300}},
        {{work.right - 10, 300}, {work.right - 10 - 120, 300}},
        {{400, work.bottom - 10}, {400, work.bottom - 10 - 228}},
        {{work.right - 10, work.bottom - 10}, {work.right - 10 - 120, work.bottom - 10 - 228}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.cursor.x) + "," + std::to_string(c.cursor.y));
        MoveTo(c.cursor.x, c.cursor.y);
        RightClickOnIcon();
        ASSERT_TRUE(IsWindowVisible(Menu()));
        const RECT place = MenuPlace();
        EXPECT_EQ(place.left, c.topLeft.x);
        EXPECT_EQ(place.top, c.topLeft.y);
        EXPECT_EQ(place.right - place.left, 120);
        EXPECT_EQ(place.bottom - place.top, 228);
        board->TrayMenu.Close(1);
    }
}

TEST_F(TrayDisplayTest, AfterARightClickTheMenuClosesWhenThePointerLeavesIt) {
    MoveTo(400, 300);
    RightClickOnIcon();
    ASSERT_TRUE(IsWindowVisible(Menu()));
    MoveTo(460, 340);
    Settle(200);
    EXPECT_TRUE(IsWindowVisible(Menu())) << "the pointer is inside";
    MoveTo(700, 700);
    EXPECT_TRUE(sbtest::PumpMessagesUntil([&] { return !IsWindowVisible(Menu()); }, 3000));
}

TEST_F(TrayDisplayTest, TheMenuButtonOpensTheTrayMenuAtTheCursor) {
    ASSERT_TRUE(ClickClient({694, 9}));
    ASSERT_TRUE(sbtest::PumpMessagesUntil([&] { return IsWindowVisible(Menu()) != FALSE; }, 5000));
    const RECT place = MenuPlace();
    EXPECT_EQ(place.left, kMainFormBounds.left + 694);
    EXPECT_EQ(place.top, kMainFormBounds.top + 9);
}

// The tray menu opened while another program is in front (the desktop has the activation), and
// an item then clicked in it with the display's own pointer: the menu's owner comes to the front
// first, the press does not close the menu, and the item acts as from the title bar's menu.
TEST_F(TrayDisplayTest, AnItemChosenFromTheTrayMenuActsWhenTheProgramWasNotInFront) {
    struct Case {
        int item;
        toolkit::LayeredPictureBox* page;
    };
    const Case cases[] = {{8, &board->OptionsPage}, {9, &board->AboutPage}};
    OtherProgram other;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        ASSERT_TRUE(other.ComeToFront()) << "no other program in front";
        MoveTo(400, 300);
        RightClickOnIcon();
        ASSERT_TRUE(IsWindowVisible(Menu()));
        EXPECT_EQ(GetForegroundWindow(), form.Handle()) << "the menu's owner is in front";
        const RECT place = MenuPlace();
        const RECT item = board->TrayMenu.GetItemRect(c.item);
        const int x = place.left + (item.left + item.right) / 2;
        const int y = place.top + (item.top + item.bottom) / 2;
        // Onto the item, then a real press and release.
        ASSERT_TRUE(Run(" mousemove " + std::to_string(x) + " " + std::to_string(y) + " sleep 0.3 click 1"));
        EXPECT_TRUE(sbtest::PumpMessagesUntil([&] { return c.page->Visible() != 0; }, 5000)) << "the item acted";
        EXPECT_FALSE(IsWindowVisible(Menu())) << "the menu closed";
        board->ShowBoardPage();
    }
}

// Opened while another program is in front, the menu closes once the activation goes elsewhere.
TEST_F(TrayDisplayTest, TheTrayMenuClosesWhenTheProgramLosesTheActivation) {
    OtherProgram other;
    ASSERT_TRUE(other.ComeToFront()) << "no other program in front";
    MoveTo(400, 300);
    RightClickOnIcon();
    ASSERT_TRUE(IsWindowVisible(Menu()));
    other.ComeToFront();
    EXPECT_TRUE(sbtest::PumpMessagesUntil([&] { return !IsWindowVisible(Menu()); }, 3000));
}

TEST_F(TrayDisplayTest, TheCloseButtonHidesTheMainWindowAndItLivesOn) {
    ASSERT_TRUE(ClickClient({755, 9}));
    EXPECT_TRUE(sbtest::PumpMessagesUntil([&] { return !IsWindowVisible(form.Handle()); }, 5000));
    Settle(300);
    EXPECT_TRUE(IsWindow(form.Handle()));
}

}  // namespace
