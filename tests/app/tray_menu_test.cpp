// The tray menu of the main window, what its items do, the tray icon's events (the shell's
// callback message sent to the icon's notify window) and the title-bar buttons (clicks sent to
// the main window), in a fresh run folder.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <thread>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "app/main_window.h"
#include "app/settings.h"
#include "platform/files.h"
#include "platform/ini.h"
#include "platform/registry.h"
#include "tests/app/main_window_fixture.h"
#include "tests/support/gui_support.h"
#include "tests/toolkit/support/toolkit_test_support.h"

namespace {

using ::testing::ElementsAre;
using ::testing::UnorderedElementsAre;

// The code item 11 ended the program with; -1 while it has not.
int endedWith = -1;

class TrayMenuTest : public MainWindowFixture {
protected:
    void SetUp() override {
        MainWindowFixture::SetUp();
        endedWith = -1;
    }
    void StartBoard() {
        Start();
        board->SetProgramEnd([](int code) { endedWith = code; });
    }
    // Slot 1 (ID 18) shows title, whose file is path, and plays on Q with the hotkeys on.
    void BindSlotOneToQ(const std::string& title, const std::string& path) {
        WriteIniText(settings, kSectionHotkey, kKeyHotkeySwitch, "1");
        WriteIniText(settings, kSectionTitle, "18", title);
        WriteIniText(settings, kSectionFilePath, title, path);
        WriteIniText(settings, kSectionHotkey, "18", "Q");
        WriteIniText(settings, kSectionHotkeyIndex, "Q", path);
    }
    HWND Form() const { return form.Handle(); }
    HWND Menu() const { return board->TrayMenu.GetWindow(); }
    // The shell's callback for a mouse message over the tray icon.
    void TrayMessage(UINT mouseMessage) {
        const HWND notify = form.Tray().NotifyWindow();
        ASSERT_NE(notify, nullptr);
        SendMessageA(notify, TrayIcon::kCallbackMessage, TrayIcon::kIconId, mouseMessage);
    }
    // Chooses item index of the shown tray menu with the mouse (client messages to its window).
    void ChooseWithMouse(int index) {
        const RECT item = board->TrayMenu.GetItemRect(index);
        const LPARAM at = MAKELPARAM((item.left + item.right) / 2, (item.top + item.bottom) / 2);
        SendMessageA(Menu(), WM_MOUSEMOVE, 0, at);
        SendMessageA(Menu(), WM_LBUTTONDOWN, MK_LBUTTON, at);
        SendMessageA(Menu(), WM_LBUTTONUP, 0, at);
    }
    static bool Topmost(HWND window) { return (GetWindowLongPtrA(window, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0; }
    static std::vector<std::string> FilesIn(const std::string& folder) {
        return FindFileNames(folder + "*");
    }
    std::string Settings() const { return ReadWholeFile(settings); }
    // The page shown (1-based, tab order) when exactly one page shows and its tab alone is the
    // current (disabled) one; 0 otherwise.
    int CurrentPage() {
        int shown = 0;
        const auto pages = board->PagesInTabOrder();
        const auto tabs = board->Tabs();
        for (std::size_t n = 0; n < pages.size(); ++n) {
            if (pages[n]->Visible() != 0) {
                if (shown != 0) return 0;
                shown = static_cast<int>(n) + 1;
            }
        }
        for (std::size_t n = 0; n < tabs.size(); ++n) {
            if ((tabs[n]->Disabled() != 0) != (static_cast<int>(n) + 1 == shown)) return 0;
        }
        return shown;
    }
};

TEST_F(TrayMenuTest, TheMenuHasItsElevenItemsAndLook) {
    StartBoard();
    ASSERT_NE(Menu(), nullptr);
    char className[32] = "";
    GetClassNameA(Menu(), className, sizeof className);
    EXPECT_STREQ(className, "MeCDck_2") << "the main window holds the first window-list entry";
    EXPECT_EQ(GetWindow(Menu(), GW_OWNER), Form());

    const toolkit::MenuModel& model = board->TrayMenu.Model();
    const std::vector<std::string> expected{"窗口置顶", "取消置顶", "窗口显示", "窗口隐藏", "",        "还原配置",
                                            "删除热键", "选项设置", "关于我们", "",         "退出程序"};
    ASSERT_EQ(model.GetItemCount(), 11);
    for (int i = 1; i <= 11; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(model.GetItemText(i), expected[static_cast<std::size_t>(i - 1)]);
        EXPECT_EQ(model.Item(i)->separator, i == 5 || i == 10);
        EXPECT_EQ(model.Item(i)->submenu, nullptr);
        EXPECT_EQ(model.Item(i)->iconIndex, 0);
    }
    EXPECT_EQ(model.Width(), 120);
    EXPECT_EQ(model.Look().itemHeight, 22);
    EXPECT_EQ(model.Look().highlightColour, 0x000000u);
    EXPECT_EQ(model.Look().backgroundColour, 0x808080u);
    EXPECT_EQ(model.Look().alpha, 230);
    EXPECT_TRUE(model.Look().flat);
    EXPECT_EQ(board->TrayMenu.CloseOnLeave(), 0);

    board->TrayMenu.Popup(300, 200);
    RECT place{};
    GetWindowRect(Menu(), &place);
    EXPECT_EQ(place.left, 300);
    EXPECT_EQ(place.top, 200);
    EXPECT_EQ(place.right - place.left, 120);
    EXPECT_EQ(place.bottom - place.top, 228);
    EXPECT_TRUE(IsWindowVisible(Menu()));
    board->TrayMenu.Close(1);
}

TEST_F(TrayMenuTest, ItemsSetTheMainFormTopmostAndShowOrHideIt) {
    StartBoard();
    struct Case {
        int item;
        bool topmost;
        bool visible;
    };
    for (const Case c : {Case{1, true, true}, Case{2, false, true}, Case{1, true, true}, Case{4, true, false},
                         Case{3, true, true}, Case{2, false, true}}) {
        SCOPED_TRACE(c.item);
        board->OnTrayMenuItem(c.item);
        EXPECT_EQ(Topmost(Form()), c.topmost);
        EXPECT_EQ(IsWindowVisible(Form()) != FALSE, c.visible);
    }
    const std::string before = Settings();
    for (int item : {0, 5, 10, 12, -1}) board->OnTrayMenuItem(item);
    EXPECT_TRUE(IsWindowVisible(Form()));
    EXPECT_EQ(Settings(), before);
    EXPECT_EQ(endedWith, -1);
}

TEST_F(TrayMenuTest, AnItemChosenWithTheMouseRunsItsAction) {
    StartBoard();
    board->TrayMenu.Popup(300, 200);
    ChooseWithMouse(4);
    EXPECT_FALSE(IsWindowVisible(Menu())) << "the menu closes on the choice";
    EXPECT_FALSE(IsWindowVisible(Form()));
    board->TrayMenu.Popup(300, 200);
    ChooseWithMouse(3);
    EXPECT_TRUE(IsWindowVisible(Form()));
    board->TrayMenu.Popup(300, 200);
    ChooseWithMouse(5);
    EXPECT_TRUE(IsWindowVisible(Menu())) << "a separator is never chosen";
    board->TrayMenu.Close(1);
}

TEST_F(TrayMenuTest, OptionsAndAboutItemsSwitchThePage) {
    StartBoard();
    ASSERT_EQ(CurrentPage(), 1);
    board->OnTrayMenuItem(8);
    EXPECT_EQ(CurrentPage(), 6) << "the options page with its tab current";
    board->OnTrayMenuItem(9);
    EXPECT_EQ(CurrentPage(), 5) << "the about page with its tab current";
}

TEST_F(TrayMenuTest, RestoreWritesTheSnapshotBackInOneStepThenScans) {
    StartBoard();
    ASSERT_TRUE(board->SettingsSnapshot.has_value());
    const std::string snapshot = *board->SettingsSnapshot;
    ASSERT_FALSE(snapshot.empty());
    // Edits after the start, then a file for the scan.
    WriteIniText(settings, kSectionTitle, "18", "edited");
    WriteIniText(settings, kSectionFilePath, "edited", root / "x.mp3");
    WriteIniText(settings, kSectionHotkey, "18", "F5");
    CreateFolder(root / "Music\\常用音效");
    const std::string one = MakeFile("Music\\常用音效\\one.mp3");
    WriteRegistryText(flagKey, kFirstRunFlagValue, "0");

    board->OnTrayMenuItem(6);
    const std::string restored = Settings();
    ASSERT_GE(restored.size(), snapshot.size());
    EXPECT_EQ(restored.substr(0, snapshot.size()), snapshot) << "the snapshot, then the scan's entries";
    EXPECT_EQ(ReadIniText(settings, kSectionTitle, "18"), "one");
    EXPECT_EQ(ReadIniText(settings, kSectionFilePath, "one"), one);
    EXPECT_EQ(ReadIniText(settings, kSectionFilePath, "edited"), "");
    EXPECT_EQ(ReadIniText(settings, kSectionHotkey, "18"), "");
    EXPECT_EQ(board->BoardSlots[0].Title(), "one") << "the board shows the scan";
    EXPECT_EQ(ReadRegistryText(flagKey, kFirstRunFlagValue), "1");
    EXPECT_THAT(FilesIn(root / "config\\"), UnorderedElementsAre("config.dat", "config2.dat"))
        << "no temporary file is left";
}

TEST_F(TrayMenuTest, AfterARestoreEachKeyPlaysWhatItsSlotShows) {
    // At this start slot 1 (ID 18) is 滑稽, bound to Q; slot 2 (ID 19) shares nothing.
    CreateFolder(root / "Music\\常用音效");
    const std::string funny = MakeFile("Music\\滑稽.mp3");
    const std::string rising = MakeFile("Music\\常用音效\\上升音阶.mp3");
    BindSlotOneToQ("滑稽", funny);
    WriteRegistryText(flagKey, kFirstRunFlagValue, "1");
    StartBoard();
    ASSERT_EQ(board->BoardSlots[0].Title(), "滑稽");

    // The restore scans the common folder again, which names slot 1 anew.
    ASSERT_TRUE(board->RestoreSettings());
    ASSERT_EQ(board->BoardSlots[0].Title(), "上升音阶");
    EXPECT_EQ(ReadIniText(settings, kSectionHotkey, "18"), "Q") << "the slot keeps its key";
    EXPECT_EQ(ReadIniText(settings, kSectionHotkeyIndex, "Q"), rising);
    recorder.TakeCalls();
    board->GetHotkeys().DispatchHotkey("Q");
    const std::vector<std::string> calls = recorder.TakeCalls();
    EXPECT_NE(std::find(calls.begin(), calls.end(), "StreamCreateFile(0," + rising + ",0,0,0)"), calls.end())
        << "Q plays what slot 1 shows";
}

TEST_F(TrayMenuTest, AKeyBoundToSeveralSlotsKeepsAFileThatIsOneOfTheirs) {
    StartBoard();
    const std::string a = MakeFile("a.mp3");
    const std::string b = MakeFile("b.mp3");
    for (const auto& [id, title, path] : {std::tuple{"18", "a", a}, std::tuple{"19", "b", b}}) {
        WriteIniText(settings, kSectionTitle, id, title);
        WriteIniText(settings, kSectionFilePath, title, path);
        WriteIniText(settings, kSectionHotkey, id, "F5");
    }
    WriteIniText(settings, kSectionHotkeyIndex, "F5", a);
    EXPECT_TRUE(board->GetHotkeys().RebindKeysToSlots());
    EXPECT_EQ(ReadIniText(settings, kSectionHotkeyIndex, "F5"), a) << "the earlier save's file is one of theirs";
    WriteIniText(settings, kSectionHotkeyIndex, "F5", root / "gone.mp3");
    EXPECT_TRUE(board->GetHotkeys().RebindKeysToSlots());
    EXPECT_EQ(ReadIniText(settings, kSectionHotkeyIndex, "F5"), b) << "the last slot's file";
}

TEST_F(TrayMenuTest, AfterDeletingTheHotkeysNoKeyPlays) {
    const std::string boom = MakeFile("boom.mp3");
    BindSlotOneToQ("boom", boom);
    StartBoard();
    board->OnTrayMenuItem(7);
    recorder.TakeCalls();
    board->GetHotkeys().DispatchHotkey("Q");
    EXPECT_THAT(recorder.TakeCalls(), ::testing::IsEmpty());
    EXPECT_EQ(board->HotkeySwitch[0].Checked(), 0) << "the switch shows the hotkeys off";
    EXPECT_EQ(board->BoardSlots[0].Title(), "boom") << "the board keeps its slots";
}

TEST_F(TrayMenuTest, RestoreIsRefusedWithoutASnapshot) {
    StartBoard();
    WriteIniText(settings, kSectionTitle, "18", "edited");
    const std::string edited = Settings();
    sbtest::RecordedNotices notices;
    for (const std::optional<std::string>& snapshot : {std::optional<std::string>(), std::optional<std::string>("")}) {
        board->SettingsSnapshot = snapshot;
        EXPECT_FALSE(board->RestoreSettings());
        board->OnTrayMenuItem(6);
        EXPECT_EQ(Settings(), edited);
        EXPECT_TRUE(sbtest::PumpMessagesUntil([&] { return !notices.texts.empty(); }, 5000));
        EXPECT_THAT(std::exchange(notices.texts, {}), ElementsAre(kNothingToRestoreText));
    }
}

TEST_F(TrayMenuTest, RestoreLeavesTheFileWhenItCannotBeReplaced) {
    StartBoard();
    WriteIniText(settings, kSectionTitle, "18", "edited");
    const std::string edited = Settings();
    {
        // Another program holds the file without letting it be deleted or renamed.
        const HANDLE held = CreateFileA(settings.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                        OPEN_EXISTING, 0, nullptr);
        ASSERT_NE(held, INVALID_HANDLE_VALUE);
        EXPECT_FALSE(board->RestoreSettings());
        CloseHandle(held);
    }
    EXPECT_EQ(Settings(), edited);
    EXPECT_THAT(FilesIn(root / "config\\"), UnorderedElementsAre("config.dat", "config2.dat"));
}

// 删除热键 and 还原配置 with the settings file held by another program: each is told, the file
// stays as it is and the board shows it (the hotkeys still on, as the keys still play).
TEST_F(TrayMenuTest, AnItemWhoseWriteCannotBeDoneIsTold) {
    const std::string boom = MakeFile("boom.mp3");
    BindSlotOneToQ("boom", boom);
    StartBoard();
    board->ShowOptionsPage();
    const std::string before = Settings();
    sbtest::RecordedNotices notices;
    for (const int item : {7, 6}) {
        SCOPED_TRACE(item);
        {
            const UniqueHandle held = HoldSettings();
            board->OnTrayMenuItem(item);
            EXPECT_TRUE(sbtest::PumpMessagesUntil([&] { return !notices.texts.empty(); }, 5000));
        }
        EXPECT_THAT(std::exchange(notices.texts, {}), ElementsAre(kSaveFailedText));
        EXPECT_EQ(Settings(), before);
        EXPECT_EQ(board->HotkeySwitch[0].Checked(), 1);
        EXPECT_EQ(board->BoardSlots[0].Title(), "boom");
        recorder.TakeCalls();
        board->GetHotkeys().DispatchHotkey("Q");
        EXPECT_THAT(recorder.TakeCalls(), ::testing::Contains("StreamCreateFile(0," + boom + ",0,0,0)"));
    }
}

TEST_F(TrayMenuTest, DeleteHotkeysRemovesBothSectionsByNameAndReloads) {
    StartBoard();
    ASSERT_TRUE(WriteWholeFile(settings,
                               "[FilePath]\r\nboom=C:\\boom.mp3\r\n"
                               "[Hotkey]\r\nswitch=1\r\n18=F5\r\n"
                               "[Title]\r\n18=[Hotkey] boom\r\n"
                               "[HotkeyIndex]\r\nF5=C:\\boom.mp3\r\n"
                               "[system]\r\nvolume=40\r\n"));
    LoadSettingsIntoUi(*board, playback);
    ASSERT_EQ(board->HotkeySwitch[0].Checked(), 1);

    board->OnTrayMenuItem(7);
    EXPECT_EQ(Settings(),
              "[FilePath]\r\nboom=C:\\boom.mp3\r\n"
              "[Title]\r\n18=[Hotkey] boom\r\n"
              "[system]\r\nvolume=40\r\n");
    EXPECT_EQ(board->HotkeySwitch[0].Checked(), 0) << "the controls show the settings without hotkeys";
    EXPECT_EQ(board->HotkeySwitch[1].Checked(), 1);
    EXPECT_EQ(board->VolumeSlider.Value(), 40);
    EXPECT_THAT(FilesIn(root / "config\\"), UnorderedElementsAre("config.dat", "config2.dat"));
}

TEST_F(TrayMenuTest, DeleteHotkeysLeavesAMissingOrEmptyFileAlone) {
    StartBoard();
    ASSERT_TRUE(WriteWholeFile(settings, ""));
    EXPECT_TRUE(board->DeleteHotkeys());
    EXPECT_EQ(ReadFileBytes(settings), std::optional<std::string>(""));
    ASSERT_TRUE(RemoveFile(settings));
    board->OnTrayMenuItem(7);
    EXPECT_FALSE(FileExists(settings));
    EXPECT_TRUE(IsWindow(Form()));
}

TEST_F(TrayMenuTest, ExitRemovesTheIconFreesTheAudioLibraryAndEndsWithZero) {
    StartBoard();
    ASSERT_TRUE(form.Tray().IsSet());
    recorder.TakeCalls();
    board->OnTrayMenuItem(11);
    EXPECT_FALSE(form.Tray().IsSet());
    EXPECT_THAT(recorder.TakeCalls(), ElementsAre("Free()"));
    EXPECT_EQ(endedWith, 0);
}

// --- The tray icon's events ---

TEST_F(TrayMenuTest, LeftReleaseCentresTheFormWithoutActivatingIt) {
    StartBoard();
    const sbtest::PlainWindow other({0, 0, 100, 100}, true);
    SetForegroundWindow(other);
    Settle(100);
    // Another test's window may have taken the foreground meanwhile; what matters is that the form
    // does not hold it before the click and does not take it after.
    ASSERT_NE(GetForegroundWindow(), Form());

    TrayMessage(WM_LBUTTONUP);
    Settle(100);
    RECT place{};
    GetWindowRect(Form(), &place);
    EXPECT_EQ(place.left, (GetSystemMetrics(SM_CXSCREEN) - 775) / 2);
    EXPECT_EQ(place.top, (GetSystemMetrics(SM_CYSCREEN) - 490) / 2);
    EXPECT_EQ(place.right - place.left, 775);
    EXPECT_EQ(place.bottom - place.top, 490);
    EXPECT_NE(GetForegroundWindow(), Form()) << "not activated";
}

// (Wine activates a window restored from minimised even without being asked to; Windows does not.)
TEST_F(TrayMenuTest, LeftReleaseRestoresAMinimisedForm) {
    StartBoard();
    form.Window().SetPosition(kFormMinimised);
    ASSERT_TRUE(IsIconic(Form()));
    TrayMessage(WM_LBUTTONUP);
    Settle(100);
    EXPECT_FALSE(IsIconic(Form()));
    EXPECT_TRUE(IsWindowVisible(Form()));
    RECT place{};
    GetWindowRect(Form(), &place);
    EXPECT_EQ(place.left, (GetSystemMetrics(SM_CXSCREEN) - 775) / 2);
    EXPECT_EQ(place.top, (GetSystemMetrics(SM_CYSCREEN) - 490) / 2);
}

TEST_F(TrayMenuTest, LeftReleaseDoesNotShowAHiddenForm) {
    StartBoard();
    form.Window().SetVisible(false);
    TrayMessage(WM_LBUTTONUP);
    EXPECT_FALSE(IsWindowVisible(Form()));
}

TEST_F(TrayMenuTest, DoubleClickTogglesTheForm) {
    StartBoard();
    TrayMessage(WM_LBUTTONDBLCLK);
    EXPECT_FALSE(IsWindowVisible(Form()));
    TrayMessage(WM_LBUTTONDBLCLK);
    EXPECT_TRUE(IsWindowVisible(Form()));
}

TEST_F(TrayMenuTest, RightReleaseAndContextMenuPopTheMenuClosingOnLeave) {
    StartBoard();
    for (UINT message : {UINT{WM_RBUTTONUP}, UINT{WM_CONTEXTMENU}}) {
        SCOPED_TRACE(message);
        TrayMessage(message);
        EXPECT_TRUE(IsWindowVisible(Menu()));
        EXPECT_EQ(board->TrayMenu.CloseOnLeave(), 1);
        board->TrayMenu.Close(1);
    }
    TrayMessage(WM_MOUSEMOVE);
    TrayMessage(WM_RBUTTONDOWN);
    EXPECT_FALSE(IsWindowVisible(Menu())) << "other mouse messages give no event";
}

// --- The keyboard asked for again after the tray menu took the front ---

// A window made by a thread of its own, which runs its messages until the object ends.
class WindowOnAnotherThread {
public:
    explicit WindowOnAnotherThread(std::function<HWND()> make)
        : thread_([this, make = std::move(make)] {
              MSG message{};
              PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE);  // the thread's queue, before its ID is read
              const HWND made = make();
              threadId_ = GetCurrentThreadId();
              window_ = made;
              while (GetMessageA(&message, nullptr, 0, 0) > 0) DispatchMessageA(&message);
              if (made) DestroyWindow(made);
              ended_ = true;
          }) {
        // A child's creation tells its parent, on this thread: messages are handled meanwhile.
        sbtest::PumpMessagesUntil([this] { return threadId_ != 0; }, 5000);
    }
    ~WindowOnAnotherThread() {
        while (threadId_ == 0) sbtest::PumpMessagesFor(10);
        PostThreadMessageA(threadId_, WM_QUIT, 0, 0);
        // The child's destruction tells its parent too.
        while (!ended_) sbtest::PumpMessagesFor(10);
        thread_.join();
    }
    WindowOnAnotherThread(const WindowOnAnotherThread&) = delete;
    WindowOnAnotherThread& operator=(const WindowOnAnotherThread&) = delete;

    HWND Window() const { return window_; }

private:
    std::atomic<HWND> window_{nullptr};
    std::atomic<DWORD> threadId_{0};
    std::atomic<bool> ended_{false};
    std::thread thread_;
};

// WM_KILLFOCUS messages, to the windows of this thread (counted by a hook) and to the windows of
// the class below.
std::atomic<int> focusLosses{0};

LRESULT CALLBACK CountFocusLoss(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HC_ACTION && reinterpret_cast<const CWPSTRUCT*>(lParam)->message == WM_KILLFOCUS) ++focusLosses;
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

LRESULT CALLBACK FocusCountingProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_KILLFOCUS) ++focusLosses;
    return DefWindowProcA(window, message, wParam, lParam);
}

HWND MakeFocusCountingWindow(HWND parent, DWORD style) {
    return sbtest::MakeClassWindow("TrayMenuTestFocusCounter", FocusCountingProcedure, style, parent, 40, 30);
}

// After a right-click on the icon brought the program to the front for the menu, the first press
// on the board makes the focus window give up the focus and take it again, asking the display for
// the keyboard once more, only where the display may have kept it (under Wine), with the program
// in front since the right-click and the focus window one of the user-interface thread's: on
// Windows the keyboard comes with the activation, the browser's thread is not waited on, and once
// the program lost the front the activation that brought it back asked for the keyboard itself.
TEST_F(TrayMenuTest, TheFirstPressAfterTheRightClickAsksForTheKeyboardAgainOnlyWhereTheDisplayMayKeepIt) {
    struct Case {
        const char* what;
        bool displayMayKeep;
        bool frontLostBetween;
        bool focusOnAnotherThread;
        int focusLosses;
    };
    const Case cases[] = {
        {"the keyboard follows the activation (Windows): nothing asked", false, false, false, 0},
        {"the display may keep the keyboard (Wine): asked again once", true, false, false, 1},
        {"the program lost the front between the right-click and the press", true, true, false, 0},
        {"the focus window is another thread's", true, false, true, 0},
    };
    StartBoard();
    const HHOOK hook = SetWindowsHookExA(WH_CALLWNDPROC, CountFocusLoss, nullptr, GetCurrentThreadId());
    ASSERT_NE(hook, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        board->SetDisplayMayKeepTheKeyboard(c.displayMayKeep);
        SetForegroundWindow(Form());
        ASSERT_EQ(GetForegroundWindow(), Form());
        std::optional<WindowOnAnotherThread> foreignChild;
        if (c.focusOnAnotherThread) {
            const HWND parent = Form();
            foreignChild.emplace([parent] { return MakeFocusCountingWindow(parent, WS_CHILD | WS_VISIBLE); });
            ASSERT_NE(foreignChild->Window(), nullptr);
            SetFocus(foreignChild->Window());
            ASSERT_EQ(GetFocus(), foreignChild->Window());
        } else {
            SetFocus(Form());
        }
        TrayMessage(WM_RBUTTONUP);
        ASSERT_TRUE(IsWindowVisible(Menu()));
        ASSERT_EQ(GetForegroundWindow(), Form());
        if (c.frontLostBetween) {
            const WindowOnAnotherThread other([] { return MakeFocusCountingWindow(nullptr, WS_POPUP | WS_VISIBLE); });
            ASSERT_NE(other.Window(), nullptr);
            SetForegroundWindow(other.Window());
            ASSERT_TRUE(sbtest::PumpMessagesUntil([&] { return GetForegroundWindow() == other.Window(); }, 3000));
            Settle(100);
            SetForegroundWindow(Form());
            ASSERT_TRUE(sbtest::PumpMessagesUntil([&] { return GetForegroundWindow() == Form(); }, 3000));
            if (!c.focusOnAnotherThread) SetFocus(Form());
        }
        Settle(50);
        focusLosses = 0;
        ClickAt({178, 101});  // the board page between two slots
        Settle(50);
        EXPECT_EQ(focusLosses, c.focusLosses);
        board->TrayMenu.Close(1);
        foreignChild.reset();
    }
    UnhookWindowsHookEx(hook);
}

// --- The title-bar buttons (menu 680..707, minimise 708..735, close 736..774 across, at the top) ---

TEST_F(TrayMenuTest, CloseButtonHidesTheFormAndTheProgramLivesOn) {
    StartBoard();
    ClickAt({755, 9});
    Settle(150);
    EXPECT_TRUE(IsWindow(Form())) << "not closed: the program lives on in the tray";
    EXPECT_FALSE(IsWindowVisible(Form()));
    EXPECT_EQ(endedWith, -1);
    board->OnTrayMenuItem(3);
    EXPECT_TRUE(IsWindowVisible(Form())) << "the tray menu shows it again";
}

TEST_F(TrayMenuTest, MinimiseButtonMinimises) {
    StartBoard();
    ClickAt({722, 9});
    EXPECT_TRUE(sbtest::PumpMessagesUntil([&] { return IsIconic(Form()) != FALSE; }, 3000));
    EXPECT_TRUE(IsWindow(Form()));
}

TEST_F(TrayMenuTest, TitleRoutinesLetMinimiseAndMaximiseRunAndVetoClose) {
    StartBoard();
    // Through the window's own title-button actions, as a click on each button runs them.
    const HWND window = Form();
    ASSERT_NE(board->MainWindow.RunTitleButtonAction(0, "最小化"), 0);
    EXPECT_TRUE(sbtest::PumpMessagesUntil([&] { return IsIconic(window) != FALSE; }, 3000)) << "minimised";
    board->MainWindow.Restore();
    EXPECT_TRUE(sbtest::PumpMessagesUntil([&] { return IsIconic(window) == FALSE; }, 3000));
    board->MainWindow.RunTitleButtonAction(0, "最大化");
    EXPECT_TRUE(sbtest::PumpMessagesUntil([&] { return IsZoomed(window) != FALSE; }, 3000)) << "maximised";
    board->MainWindow.Restore();
    EXPECT_TRUE(sbtest::PumpMessagesUntil([&] { return IsZoomed(window) == FALSE; }, 3000));
    board->MainWindow.RunTitleButtonAction(0, "关闭");
    Settle(150);
    EXPECT_TRUE(IsWindow(window)) << "the close is vetoed";
    EXPECT_FALSE(IsWindowVisible(window)) << "the window hides";
    EXPECT_EQ(endedWith, -1);
}

// Alt+F4 and the system menu's close (WM_CLOSE) hide the window as the close button does; the
// end of the session does nothing of the program's own (Windows ends the process with the
// session, and every setting was written when it changed).
TEST_F(TrayMenuTest, AWindowCloseHidesAndTheSessionsEndIsLeftToWindows) {
    StartBoard();
    SendMessageA(Form(), WM_SYSCOMMAND, SC_CLOSE, 0);
    Settle(150);
    EXPECT_TRUE(IsWindow(Form()));
    EXPECT_FALSE(IsWindowVisible(Form()));
    SendMessageA(Form(), WM_CLOSE, 0, 0);
    Settle(150);
    EXPECT_TRUE(IsWindow(Form()));
    EXPECT_EQ(endedWith, -1);
    EXPECT_TRUE(form.Tray().IsSet());

    EXPECT_NE(SendMessageA(Form(), WM_QUERYENDSESSION, 0, 0), 0) << "the session may end";
    EXPECT_EQ(endedWith, -1);
    SendMessageA(Form(), WM_ENDSESSION, FALSE, 0);
    EXPECT_EQ(endedWith, -1) << "a session that goes on";
    SendMessageA(Form(), WM_ENDSESSION, TRUE, 0);
    EXPECT_EQ(endedWith, -1) << "the program's end is not run";
    EXPECT_TRUE(form.Tray().IsSet()) << "the icon stays until the process goes";
    EXPECT_TRUE(IsWindow(Form()));
}

TEST_F(TrayMenuTest, MenuButtonPopsTheTrayMenuLeavingCloseOnLeave) {
    StartBoard();
    ClickAt({694, 9});
    EXPECT_TRUE(IsWindowVisible(Menu()));
    EXPECT_EQ(board->TrayMenu.CloseOnLeave(), 0);
    board->TrayMenu.Close(1);
    TrayMessage(WM_RBUTTONUP);
    board->TrayMenu.Close(1);
    ClickAt({694, 9});
    EXPECT_EQ(board->TrayMenu.CloseOnLeave(), 1) << "the tray icon's setting stays";
    board->TrayMenu.Close(1);
}

}  // namespace
