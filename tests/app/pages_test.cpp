// The main window's pages beside the board: switching between the six pages with the tabs (and
// the order of the writes), the options page's two switches with the settings key and the Run
// value they keep, the key search page with its query and result list, and the about page's
// links and buttons opening their addresses.
#include <windows.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/about_page.h"
#include "app/key_search_page.h"
#include "app/main_window.h"
#include "app/options_page.h"
#include "app/settings.h"
#include "app/web_addresses.h"
#include "platform/code_page.h"
#include "platform/files.h"
#include "platform/ini.h"
#include "platform/registry.h"
#include "platform/shell_open.h"
#include "platform/timer_routines.h"
#include "tests/app/main_window_fixture.h"
#include "tests/support/http_test_server.h"
#include "tests/support/record_database_fixture.h"
#include "tests/support/recording_dispatch.h"
#include "tests/toolkit/support/toolkit_test_support.h"
#include "toolkit/controls/base/control_kind.h"
#include "toolkit/controls/combo/layered_combo_box.h"
#include "toolkit/window/window_list.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A point of a page in the window's client coordinates.
POINT OnPage(int x, int y) { return {kPageOrigin.x + x, kPageOrigin.y + y}; }
// The centre of tab n (1 to 6).
POINT TabCentre(int n) { return {6 + 26, 48 + 62 * (n - 1) + 29}; }

// The form is never shown: the pages are driven with messages, and no window of these tests lies
// where the display tests click.
class PagesTest : public MainWindowFixture {
protected:
    void SetUp() override {
        // The base fixture's setup runs first, so the flag write below goes to a key the fixture
        // has already prepared.
        MainWindowFixture::SetUp();
        // No first-run scan: the board stays empty.
        WriteRegistryText(flagKey, "parameter", "1");
    }
    // Which page panel shows and which tab is current (1 to 6 in tab order; 0 none or several).
    int ShownPage() { return OnlyOne(board->PagesInTabOrder(), [](auto* page) { return page->Visible() != 0; }); }
    // A tab reads as current when it is disabled, so a tab click is expected to disable its own
    // tab and enable the others.
    int CurrentTab() { return OnlyOne(board->Tabs(), [](auto* tab) { return tab->Disabled() != 0; }); }
    // Returns the 1-based position of the one control the test accepts, or 0 when none or several
    // pass. For example, visibilities {0,0,1,0,0,0} give 3, and {1,0,1,...} give 0.
    template <class Controls, class Test>
    static int OnlyOne(const Controls& controls, Test test) {
        int found = 0;
        for (std::size_t n = 0; n < controls.size(); ++n) {
            if (!test(controls[n])) continue;
            // A second match ends the scan at once with 0, because "several" and "none" read the
            // same to the callers.
            if (found != 0) return 0;
            found = static_cast<int>(n) + 1;
        }
        return found;
    }
    // Gives the pair's checked states in box order, so {0,1} means only the second box, the "off"
    // one, is checked.
    std::vector<int> Checks(std::array<toolkit::LayeredCheckBox, 2>& pair) {
        return {pair[0].Checked(), pair[1].Checked()};
    }
};

// --- Page switching ---

TEST_F(PagesTest, EachTabShowsItsPageAloneAndBecomesCurrent) {
    Start(false);
    // One tab click and the state expected right after it. The browser's address is checked even
    // when its page is hidden, because the browser keeps its last address.
    struct Row {
        const char* name;
        int tab;
        bool browserShown;
        const char* address;  // what the browser's address holds afterwards
    };
    // Every row starts from the one before it.
    const Row rows[] = {
        {"key search", 2, false, ""},
        {"software", 3, true, kSoftwarePageAddress},
        {"questions", 4, true, kQuestionsPageAddress},
        {"about", 5, false, kQuestionsPageAddress},
        {"options", 6, false, kQuestionsPageAddress},
        {"software again", 3, true, kSoftwarePageAddress},
        {"board", 1, false, kSoftwarePageAddress},
    };
    // Before any click, the board page shows alone and tab 1 is current.
    ASSERT_EQ(ShownPage(), 1);
    ASSERT_EQ(CurrentTab(), 1);
    // The rows run in sequence on one window. The "about" row still expects the questions address
    // because hiding the browser leaves its address as it was.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // TabCentre gives client coordinates. For example, tab 3 is at x 6+26 = 32 and y 48+124+29
        // = 201.
        ClickAt(TabCentre(row.tab));
        EXPECT_EQ(ShownPage(), row.tab);
        EXPECT_EQ(CurrentTab(), row.tab);
        EXPECT_EQ(form.Browser().IsVisible(), row.browserShown);
        // The browser's window follows on its own thread (made when its page first shows).
        if (form.Browser().Window() || row.browserShown) {
            // Waits for the browser's own thread to finish creating or updating its window before
            // its style and address are read.
            ASSERT_TRUE(form.Browser().Settle(sbtest::TestTime(30000)));
        }
        // Checks the real window style, not only the host's flag. With no window yet,
        // GetWindowLongPtrA returns 0, which reads as hidden, as the first row expects.
        EXPECT_EQ((GetWindowLongPtrA(form.Browser().Window(), GWL_STYLE) & WS_VISIBLE) != 0, row.browserShown);
        EXPECT_EQ(form.Browser().Address(), row.address);
    }
}

// The first click opens the software page and writes its address. The second click on the same tab
// must write nothing.
TEST_F(PagesTest, ClickingTheCurrentTabDoesNothing) {
    Start(false);
    ClickAt(TabCentre(3));
    ASSERT_EQ(form.Browser().Address(), kSoftwarePageAddress);
    // The browser went elsewhere on its host: a click on its tab would write the address again.
    ASSERT_TRUE(form.Browser().SetAddress("https://www.example.com/other.html"));
    ClickAt(TabCentre(3));
    // The address set by hand surviving the click shows that the click wrote no address.
    EXPECT_EQ(form.Browser().Address(), "https://www.example.com/other.html");
    EXPECT_EQ(ShownPage(), 3);
    EXPECT_EQ(CurrentTab(), 3);
}

// ShowOptionsPage and ShowAboutPage must leave the same shown page and current tab as clicks on
// tabs 6 and 5.
TEST_F(PagesTest, TheRoutinesTheTrayMenuCallsLeaveTheStateATabClickLeaves) {
    Start(false);
    board->ShowOptionsPage();
    EXPECT_EQ(ShownPage(), 6);
    EXPECT_EQ(CurrentTab(), 6);
    board->ShowAboutPage();
    EXPECT_EQ(ShownPage(), 5);
    EXPECT_EQ(CurrentTab(), 5);
    // The about page is not a browser page, so the browser stays hidden.
    EXPECT_FALSE(form.Browser().IsVisible());
}

// Records, in order, the writes of the browser's visible property (with its address at that
// moment) and each panel's show and hide (with the browser's visibility and the current tab at that moment).
class WriteOrderRecorder {
public:
    // Hooks the browser's property writes and each page's messages into one list, so their
    // relative order can be compared.
    WriteOrderRecorder(BoardWindow& board, WebBrowserHost& browser) : board_(board), browser_(browser) {
        // Every property write reaches the observer, and only "visible" is recorded. The value "1"
        // reads as shown, and any other value as hidden.
        browser_.SetWriteObserver([this](const char* property, const std::string& value) {
            if (std::string(property) == "visible") {
                writes.push_back(std::string(value == "1" ? "browser shown" : "browser hidden") + " at \"" +
                                 browser_.Address() + "\"");
            }
        });
        // Page n in this list is page n+1 in the recorded text, matching the tab numbers used by
        // ShownPage.
        const auto pages = board_.PagesInTabOrder();
        for (std::size_t n = 0; n < pages.size(); ++n) {
            pages[n]->SetMessageHook(
                [this, n](toolkit::EventArgsView a) {
                    // The size check keeps shorter argument lists from being read. Index 2 holds
                    // the message, and index 3 holds its wParam, which is nonzero when
                    // WM_SHOWWINDOW shows the window.
                    if (a.size() >= 4 && a[2] == WM_SHOWWINDOW) {
                        writes.push_back("page " + std::to_string(n + 1) + (a[3] ? " shown" : " hidden") +
                                         (browser_.IsVisible() ? ", browser shown" : ", browser hidden") + ", tab " +
                                         std::to_string(CurrentTab()));
                    }
                },
                0);
        }
    }
    // Removes every hook and the observer, so no callback keeps pointing at this recorder after it
    // is gone. This is why each step of the order test scopes its own recorder.
    ~WriteOrderRecorder() {
        for (toolkit::LayeredPictureBox* page : board_.PagesInTabOrder()) page->SetMessageHook({}, 0);
        browser_.SetWriteObserver({});
    }
    // Copying is deleted because the installed callbacks capture this object's address.
    WriteOrderRecorder(const WriteOrderRecorder&) = delete;
    WriteOrderRecorder& operator=(const WriteOrderRecorder&) = delete;

    // The recorded entries, in the order the writes arrived.
    std::vector<std::string> writes;

private:
    // Unlike the fixture's check, this takes the first disabled tab, so it still gives a number
    // while tabs change.
    int CurrentTab() {
        const auto tabs = board_.Tabs();
        for (std::size_t n = 0; n < tabs.size(); ++n) {
            if (tabs[n]->Disabled()) return static_cast<int>(n) + 1;
        }
        return 0;
    }
    BoardWindow& board_;
    WebBrowserHost& browser_;
};

TEST_F(PagesTest, TheWritesComeInTheirOrder) {
    Start(false);
    // Kept as strings so they can be joined with the quoted text the recorder builds.
    std::string questions = kQuestionsPageAddress;
    std::string software = kSoftwarePageAddress;
    {
        WriteOrderRecorder order(*board, form.Browser());
        // In the expected list the browser shows first, page 6 comes before page 5, and every
        // panel write still sees tab 1. So the tabs change only after all panels.
        board->ShowQuestionsPage();
        // Shown before its address is written; the panels change before the tabs.
        EXPECT_THAT(order.writes,
                    ElementsAre("browser shown at \"\"", "page 1 hidden, browser shown, tab 1",
                                "page 2 hidden, browser shown, tab 1", "page 3 hidden, browser shown, tab 1",
                                "page 4 shown, browser shown, tab 1", "page 6 hidden, browser shown, tab 1",
                                "page 5 hidden, browser shown, tab 1"));
        // The address arrives only after the browser was shown with an empty address.
        EXPECT_EQ(form.Browser().Address(), questions);
    }
    {
        WriteOrderRecorder order(*board, form.Browser());
        // Starts from the questions page left by the previous block.
        board->ShowBoardPage();
        // Hidden before any panel changes.
        ASSERT_FALSE(order.writes.empty());
        // The browser hides first, still holding the questions address.
        EXPECT_EQ(order.writes[0], "browser hidden at \"" + questions + "\"");
        // Page 1 shows while tab 4 is still current, so here too the panels change before the
        // tabs.
        EXPECT_EQ(order.writes[1], "page 1 shown, browser hidden, tab 4");
    }
    {
        WriteOrderRecorder order(*board, form.Browser());
        // Starts from the board page, where the browser is hidden.
        board->ShowSoftwarePage();
        // The address is written before the browser shows.
        ASSERT_FALSE(order.writes.empty());
        // Here the browser shows only once its address is already the software page's.
        EXPECT_EQ(order.writes[0], "browser shown at \"" + software + "\"");
    }
}

// --- Options page ---

class OptionsPageTest : public PagesTest {
protected:
    // Adds nothing to the key-search-free setup of PagesTest.
    void SetUp() override {
        PagesTest::SetUp();
    }
    // Starts the window and switches to the options page, so clicks land on its controls.
    void Open() {
        Start(false);
        board->ShowOptionsPage();
    }
    // The "(none)" default keeps a missing key apart from a stored "0".
    std::string Switch() { return ReadIniText(settings, kSectionHotkey, kKeyHotkeySwitch, "(none)"); }
    // Reads the Run value, with the same "(none)" default to tell a missing value from an empty
    // one.
    std::string RunValue() { return ReadRegistryText(autostartKey, kAutostartValue, "(none)"); }
    // The command the Run value is expected to hold: the program path in double quotes.
    static std::string Quoted() { return "\"" + ProgramPath() + "\""; }

    // Each point is a box's centre in window coordinates: the page offset 58,41 plus the box's
    // left + 60 and top + 16. For example, the first box {50,155,170,187} gives 168,212.
    static constexpr POINT kHotkeysOn{58 + 50 + 60, 41 + 155 + 16};
    static constexpr POINT kHotkeysOff{58 + 176 + 60, 41 + 155 + 16};
    static constexpr POINT kAutostartOn{58 + 50 + 60, 41 + 260 + 16};
    static constexpr POINT kAutostartOff{58 + 176 + 60, 41 + 260 + 16};
};

TEST_F(OptionsPageTest, TheControlsStandWhereThePageSaysWithTheirTexts) {
    Open();
    const HWND host = form.Handle();
    const int page = board->OptionsPage.GetControlId();
    // All three captions must carry their texts and sit in the options page's container.
    for (std::size_t n = 0; n < 3; ++n) {
        EXPECT_EQ(board->OptionsCaptions[n].Title(), kOptionsCaptionTexts[n]);
        EXPECT_EQ(board->OptionsCaptions[n].GetContainerId(), page);
    }
    // The third caption's text is checked in full, with its leading space.
    EXPECT_EQ(board->OptionsCaptions[2].Title(), " 开机启动设置");
    const struct {
        toolkit::LayeredCheckBox& box;
        const char* text;
        RECT place;  // page coordinates
    } boxes[] = {
        {board->HotkeySwitch[0], "开启热键", {50, 155, 170, 187}},
        {board->HotkeySwitch[1], "关闭热键", {176, 155, 296, 187}},
        {board->AutostartSwitch[0], "开机启动", {50, 260, 170, 292}},
        {board->AutostartSwitch[1], "关闭启动", {176, 260, 296, 292}},
    };
    for (const auto& b : boxes) {
        SCOPED_TRACE(b.text);
        EXPECT_EQ(b.box.Title(), b.text);
        // Each switch must be the animated check box kind.
        EXPECT_EQ(toolkit::GetControlKind(host, b.box.GetControlId()), toolkit::kKindCheckBoxAnimated);
        // The record's rectangle is in window coordinates: the page place shifted by 58,41. For
        // example, the first box's right edge is 58+170 = 228.
        const RECT rect = toolkit::WindowRecordOf(host)->Control(b.box.GetControlId())->Rect;
        EXPECT_EQ(rect.left, 58 + b.place.left);
        EXPECT_EQ(rect.top, 41 + b.place.top);
        EXPECT_EQ(rect.right, 58 + b.place.right);
        EXPECT_EQ(rect.bottom, 41 + b.place.bottom);
    }
}

TEST_F(OptionsPageTest, TheHotkeyPairWritesTheSwitchAndKeepsOneBoxChecked) {
    Open();
    EXPECT_EQ(Checks(board->HotkeySwitch), (std::vector<int>{0, 1})) << "a missing switch reads as off";
    // Clicking "on" stores "1" and moves the check to the first box.
    ClickAt(kHotkeysOn);
    EXPECT_EQ(Switch(), "1");
    EXPECT_EQ(Checks(board->HotkeySwitch), (std::vector<int>{1, 0}));
    // Clicking "off" stores "0" and moves the check back to the second box.
    ClickAt(kHotkeysOff);
    EXPECT_EQ(Switch(), "0");
    EXPECT_EQ(Checks(board->HotkeySwitch), (std::vector<int>{0, 1}));
    // The checked box clicked again: its own toggle is undone, the setting written again.
    WriteIniText(settings, kSectionHotkey, kKeyHotkeySwitch, "x");
    ClickAt(kHotkeysOff);
    EXPECT_EQ(Switch(), "0");
    EXPECT_EQ(Checks(board->HotkeySwitch), (std::vector<int>{0, 1}));
}

TEST_F(OptionsPageTest, TheStoredSwitchSetsThePairAtStart) {
    // The stored switch is written before the window starts, so the pair must read it at creation.
    WriteIniText(settings, kSectionHotkey, kKeyHotkeySwitch, "1");
    Open();
    EXPECT_EQ(Checks(board->HotkeySwitch), (std::vector<int>{1, 0}));
}

TEST_F(OptionsPageTest, TheAutostartPairWritesAndDeletesTheQuotedPath) {
    Open();
    EXPECT_EQ(Checks(board->AutostartSwitch), (std::vector<int>{0, 1}));
    ClickAt(kAutostartOn);
    // Turning autostart on writes the quoted program path.
    EXPECT_EQ(RunValue(), Quoted());
    EXPECT_EQ(Checks(board->AutostartSwitch), (std::vector<int>{1, 0}));
    // Clicked again while checked: stays checked, the value written again.
    ASSERT_TRUE(WriteRegistryText(autostartKey, kAutostartValue, "elsewhere.exe"));
    ClickAt(kAutostartOn);
    EXPECT_EQ(RunValue(), Quoted());
    EXPECT_EQ(Checks(board->AutostartSwitch), (std::vector<int>{1, 0}));

    // Turning autostart off deletes the value rather than emptying it.
    ClickAt(kAutostartOff);
    EXPECT_FALSE(RegistryValueExists(autostartKey, kAutostartValue));
    EXPECT_EQ(Checks(board->AutostartSwitch), (std::vector<int>{0, 1}));
    // A second "off" with no value left must neither fail visibly nor change the pair.
    ClickAt(kAutostartOff);
    EXPECT_FALSE(RegistryValueExists(autostartKey, kAutostartValue));
    EXPECT_EQ(Checks(board->AutostartSwitch), (std::vector<int>{0, 1}));
}

TEST_F(OptionsPageTest, AStaleRunValueShowsOnAndIsRewrittenWithThisPath) {
    // Any existing Run value makes the pair read as on at start. The value is then replaced with
    // this program's quoted path.
    ASSERT_TRUE(WriteRegistryText(autostartKey, kAutostartValue, "C:\\Old Place\\soundboard.exe"));
    Open();
    EXPECT_EQ(Checks(board->AutostartSwitch), (std::vector<int>{1, 0}));
    EXPECT_EQ(RunValue(), Quoted());
}

TEST_F(OptionsPageTest, ARunValueThatCannotBeWrittenLeavesThePairOffAndIsTold) {
    // No key of a name this long can be made.
    autostartKey = flagKey + "\\" + std::string(300, 'k');
    // Recording starts before Open, so no notice from the window can be missed.
    sbtest::RecordedNotices notices;
    Open();
    ClickAt(kAutostartOn);
    EXPECT_EQ(Checks(board->AutostartSwitch), (std::vector<int>{0, 1}));
    // The failed write leaves the setting off as well as the pair.
    EXPECT_FALSE(board->Autostart().IsOn());
    // The notice arrives through the message loop, so messages are pumped until it comes or the
    // wait runs out.
    EXPECT_TRUE(sbtest::PumpMessagesUntil([&] { return !notices.texts.empty(); }, 5000));
    EXPECT_THAT(notices.texts, ElementsAre(kAutostartNotSavedText));
}

// With the settings file held by another program, each change of the page is told, and the page
// shows what the file holds: the keys play as the hotkey pair shows, and the next play uses the
// device the list shows. A device pick is told once the list has closed: its window is gone when
// the notice shows, not halfway through its close effect.
TEST_F(OptionsPageTest, ChangesTheFileCannotTakeAreToldAndThePageShowsTheFile) {
    // The stored settings turn the hotkeys on and bind Q to the file, before the window reads them
    // at start.
    const std::string boom = MakeFile("boom.wav");
    WriteIniText(settings, kSectionHotkey, kKeyHotkeySwitch, "1");
    WriteIniText(settings, kSectionHotkeyIndex, "Q", boom);
    WriteIniText(settings, kSectionSystem, kKeyDeviceIndex, "2");
    Open();
    // The settings file stays held until this handle is released at the end of the test.
    const UniqueHandle held = HoldSettings();
    sbtest::RecordedNotices notices;
    // Pumps messages until at least count notices have arrived.
    const auto told = [&](std::size_t count) {
        return sbtest::PumpMessagesUntil([&] { return notices.texts.size() >= count; }, 5000);
    };

    // The write of "off" fails, so the stored switch stays "1" and the pair must go back to
    // showing on.
    ClickAt(kHotkeysOff);
    EXPECT_TRUE(told(1)) << "关闭热键";
    EXPECT_EQ(Switch(), "1");
    EXPECT_EQ(Checks(board->HotkeySwitch), (std::vector<int>{1, 0})) << "the hotkeys are on";
    // Clears the recorded calls, so the next check sees only what the hotkey dispatch did.
    recorder.TakeCalls();
    // Q still plays its file because the hotkeys stayed on.
    board->GetHotkeys().DispatchHotkey("Q");
    EXPECT_THAT(recorder.TakeCalls(), ::testing::Contains("StreamCreateFile(0," + boom + ",0,0,0)"));

    toolkit::LayeredComboBox& combo = board->DeviceCombo;
    combo.DropDown();
    ASSERT_TRUE(combo.IsDropped());
    const HWND list = combo.Popup().WindowHandle;
    ASSERT_TRUE(list);
    ASSERT_EQ(combo.Popup().CloseEffect, 5) << "the list closes with an effect";
    std::vector<std::string> listWhenTold;
    // Runs at the moment a notice is shown and records the list window's state then.
    notices.whenTold = [&] {
        listWhenTold.push_back(!IsWindow(list) ? "gone" : IsWindowVisible(list) ? "on the screen" : "hidden");
    };
    // Picks item 3 as the drop list would report it.
    combo.OnItemPicked(combo.DropList().GetControlId(), 3);
    EXPECT_TRUE(told(2)) << "a device";
    // One notice time, with the list window already destroyed.
    EXPECT_THAT(listWhenTold, ElementsAre("gone"));
    // The failed save keeps the stored device 2, and the combo, its text and playback all return
    // to it.
    EXPECT_EQ(ReadIniText(settings, kSectionSystem, kKeyDeviceIndex), "2");
    EXPECT_EQ(combo.CurrentIndex(), 2) << "the stored device";
    EXPECT_EQ(combo.EditBox().Title(), "设备 2");
    EXPECT_EQ(playback.CurrentDevice(), 2);
    // One failure notice for the switch click and one for the device pick.
    EXPECT_THAT(notices.texts, ElementsAre(kSaveFailedText, kSaveFailedText));
}

TEST_F(OptionsPageTest, PickingADeviceStoresItAndTheNextPlayUsesIt) {
    CreateFolder(root / "Music");
    const std::string boom = MakeFile("boom.wav");
    WriteIniText(settings, kSectionTitle, "18", "boom");
    WriteIniText(settings, kSectionFilePath, "boom", boom);
    WriteIniText(settings, kSectionSystem, kKeyDeviceIndex, "2");
    Open();
    toolkit::LayeredComboBox& combo = board->DeviceCombo;
    // Three devices are listed, numbered from 1, so item 1 reads as device 1.
    ASSERT_EQ(combo.GetItemCount(), 3);
    EXPECT_EQ(combo.GetItemText(1), "设备 1");
    EXPECT_EQ(combo.CurrentIndex(), 2) << "the stored device";
    EXPECT_EQ(combo.EditBox().Title(), "设备 2");

    combo.DropDown();
    ASSERT_TRUE(combo.IsDropped());
    // Picking item 3 stores "3" and moves playback to device 3 at once.
    combo.OnItemPicked(combo.DropList().GetControlId(), 3);
    EXPECT_EQ(ReadIniText(settings, kSectionSystem, kKeyDeviceIndex), "3");
    EXPECT_EQ(playback.CurrentDevice(), 3);
    recorder.TakeCalls();
    board->ShowBoardPage();
    // Playing the first slot must open device 3. The second recorded call is the device
    // initialisation.
    ClickAt(SlotCentre(1));
    const auto calls = recorder.TakeCalls();
    ASSERT_GE(calls.size(), 2u);
    EXPECT_EQ(calls[1], "Init(3,44100,0,0,0)");
}

TEST_F(OptionsPageTest, TypingIntoTheDeviceBoxChangesNoSetting) {
    Open();
    // Sets the edit text directly, not through a pick. Nothing is stored, and playback stays on
    // device 1.
    board->DeviceCombo.EditBox().Title("设备 9");
    EXPECT_EQ(ReadIniText(settings, kSectionSystem, kKeyDeviceIndex, "(none)"), "(none)");
    EXPECT_EQ(playback.CurrentDevice(), 1);
}

TEST_F(OptionsPageTest, TheDropListIsTwentyFivePixelsAnItemUpToItsLimit) {
    const struct {
        int devices;
        int height;
    } cases[] = {{0, 26}, {1, 29}, {5, 129}, {6, 150}, {9, 150}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.devices) + " devices");
        // The device count is set before the window is made, so the combo fills from it.
        recorder.SetDeviceCount(c.devices);
        // Drops the fixture's window, so only this case's window exists.
        board.reset();
        MainForm once;
        BoardWindow window(playback, flagKey, autostartKey);
        ASSERT_TRUE(once.Create([&](MainForm& created) { window.OnMainWindowCreated(created); }));
        window.ShowOptionsPage();
        EXPECT_EQ(window.DeviceCombo.GetItemCount(), c.devices);
        window.DeviceCombo.DropDown();
        ASSERT_TRUE(window.DeviceCombo.IsDropped());
        RECT popup{};
        // The popup's host window gives the height the list actually took.
        GetWindowRect(window.DeviceCombo.Popup().GetHostWindow(), &popup);
        EXPECT_EQ(popup.bottom - popup.top, c.height);
        // Closes the list before this case's window is destroyed.
        window.DeviceCombo.CloseUp(0);
    }
}

TEST(AutostartSettingTest, TheCommandIsThePathInQuotesAndNothingWithoutAPath) {
    // A path with spaces and non-ASCII text comes back whole, inside double quotes.
    EXPECT_EQ(AutostartSetting("k", "v", "C:\\Program Files\\音效\\sb.exe").Command(),
              "\"C:\\Program Files\\音效\\sb.exe\"");
    // A real test key, so that TurnOn has a place it could write to.
    const sbtest::TestRegistryKey key("autostart");
    AutostartSetting none(key.Path(), "v", "");
    EXPECT_EQ(none.Command(), "");
    // With no path there is no command, so TurnOn fails and the setting stays off.
    EXPECT_FALSE(none.TurnOn());
    EXPECT_FALSE(none.IsOn());
}

// --- Key search page ---

const std::vector<std::string> kLibraryFields{"歌曲名", "基调", "音阶", "备注"};

class KeySearchPageTest : public PagesTest {
protected:
    void SetUp() override {
        PagesTest::SetUp();
        // The library file lives under the test's root folder.
        place.libraryPath = root / "keys.dat";
        place.siteHost = "127.0.0.1:9";  // nothing answers there
        // The web lookup's wait limit, in seconds as the field name gives it.
        place.timeoutSeconds = 10;
    }
    void Open(const std::vector<std::vector<std::string>>& library) {
        // The library is written before the window starts. The lookup place is set before the page
        // shows.
        ASSERT_TRUE(sbtest::MakeRecordDatabase(place.libraryPath, kLibraryFields, library));
        Start(false);
        board->SetKeyLookupPlace(place);
        board->ShowKeySearchPage();
    }
    // The song name typed into the box, then a key pressed while the box has the focus.
    void Press(const std::string& text, WPARAM key) {
        // Sets the text, gives the box the focus, then sends a full key press to the form.
        board->SongNameEdit.Title(text);
        board->MainWindow.SetFocusControl(board->SongNameEdit.GetControlId());
        SendMessageA(form.Handle(), WM_KEYDOWN, key, 1);
        // The key-up lParam has a repeat count of 1 and the previous-state and transition bits
        // set, as the system sets them for a release.
        SendMessageA(form.Handle(), WM_KEYUP, key, 0xC0000001);
    }
    // Reads columns 1 to 5 of a row. Rows and columns in this model count from 1.
    std::vector<std::string> Row(int row) {
        std::vector<std::string> cells;
        for (int column = 1; column <= 5; ++column) cells.push_back(board->KeyResultList.Model().GetCellText(row, column));
        return cells;
    }
    int Rows() { return board->KeyResultList.Model().GetRowCount(); }

    KeyLookupPlace place;
    // The query button's centre: page offset 58,41 plus its place 530,5 and half its size.
    static constexpr POINT kQueryButton{58 + 530 + 40, 41 + 5 + 12};
};

TEST_F(KeySearchPageTest, TheListHasItsFiveColumnsWithTheirExactTitles) {
    Open({});
    const toolkit::ReportListModel& list = board->KeyResultList.Model();
    // The titles keep their exact leading spaces. The song column is 285 wide and the rest are
    // 100.
    const std::vector<std::pair<std::string, int>> expected{
        {"    数量ID", 100}, {" 歌曲名称", 285}, {"   基调名称", 100}, {"   音阶名称", 100}, {"   来源", 100}};
    ASSERT_GE(list.GetColumnCount(), 5);
    for (int n = 1; n <= 5; ++n) {
        EXPECT_EQ(list.GetColumnTitle(n), expected[static_cast<std::size_t>(n - 1)].first) << n;
        EXPECT_EQ(list.Column(n)->Width, expected[static_cast<std::size_t>(n - 1)].second) << n;
    }
    EXPECT_EQ(Rows(), 0);
    EXPECT_EQ(board->SongNameLabel.Title(), "歌曲名：");
    EXPECT_EQ(board->QueryButton.Title(), "查询");
}

TEST_F(KeySearchPageTest, EnterWithTextQueriesAndEveryOtherCaseDoesNothing) {
    Open({{"夜曲", "C大调", "(C D)", "一"}, {"晴天", "G大调", "(G A)", "二"}});
    // A key other than Enter leaves the list empty.
    Press("夜曲", VK_SPACE);
    EXPECT_EQ(Rows(), 0) << "another key";
    Press("夜曲", VK_RETURN);
    ASSERT_EQ(Rows(), 1);
    EXPECT_THAT(Row(1), ElementsAre("    第 01列", " 夜曲", "       C大调", "   (C D)", "    来自网络"));
    // Enter with an empty box queries nothing.
    Press("", VK_RETURN);
    EXPECT_EQ(Rows(), 1) << "an empty box leaves the list alone";
    // Each query empties the list first.
    Press("晴天", VK_RETURN);
    ASSERT_EQ(Rows(), 1);
    EXPECT_EQ(Row(1)[1], " 晴天");
    // The query leaves the typed text in the box.
    EXPECT_EQ(board->SongNameEdit.Title(), "晴天") << "the text stays";
}

TEST_F(KeySearchPageTest, TheQueryButtonQueriesAndRowsAreNumberedWithAFixedZero) {
    std::vector<std::vector<std::string>> library;
    // Every name contains the typed text, and all twelve records come back.
    for (int i = 1; i <= 12; ++i) library.push_back({"歌" + std::to_string(i), "D大调", "(D", "x"});
    Open(library);
    board->SongNameEdit.Title("歌");
    ClickAt(kQueryButton);
    ASSERT_EQ(Rows(), 12);
    EXPECT_EQ(Row(1)[0], "    第 01列");
    EXPECT_EQ(Row(9)[0], "    第 09列");
    // The row number always gets a "0" in front, so row 9 reads "09" and row 12 reads "012".
    EXPECT_EQ(Row(12)[0], "    第 012列");
    EXPECT_EQ(Row(12)[1], " 歌12");

    board->SongNameEdit.Title("");
    ClickAt(kQueryButton);
    // An empty box leaves the twelve rows from the last query in place.
    EXPECT_EQ(Rows(), 12) << "an empty box";
}

// What a query started from inside the first one's wait saw and did.
struct InnerQuery {
    // The board the timer routine reaches, the event that lets the slow server answer, and what
    // the inner query saw. buttonDisabled starts at -1 and accepted starts true, so a refusal
    // shows as a change.
    BoardWindow* board = nullptr;
    HANDLE tried = nullptr;
    bool ran = false;
    int buttonDisabled = -1;
    bool accepted = true;
};
// Kept at namespace scope because the timer routine gets no context pointer.
InnerQuery inner;

void CALLBACK QueryFromTheWait(HWND, UINT, UINT_PTR timer, DWORD) {
    // Killed first, so the routine runs only once.
    KillTimerWithRoutine(nullptr, timer);
    inner.ran = true;
    inner.buttonDisabled = inner.board->QueryButton.Disabled();
    inner.board->SongNameEdit.Title("晴天");
    // Both ways of starting a query are tried from inside the first query's wait.
    inner.accepted = inner.board->RunSongKeyQuery();
    inner.board->OnQueryClicked();
    // Lets the slow server answer the first request.
    SetEvent(inner.tried);
}

TEST_F(KeySearchPageTest, AQueryDuringTheWebWaitIsIgnoredWhileTheButtonShowsDisabled) {
    // A manual-reset event, initially unset. Once set, it stays set for every waiter.
    HANDLE tried = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    // The server holds its answer until the inner query has been tried, or until its own wait runs
    // out, then replies with one result.
    sbtest::HttpTestServer slow([tried](const sbtest::HttpTestRequest&) {
        WaitForSingleObject(tried, sbtest::TestTime(20000));
        return sbtest::HttpTestReply::Make(
            AnsiToUtf8("<div class=\"Stext\">《夜曲》 基调：C大调    音阶:(C D)<br/>\r\n"));
    });
    place.siteHost = slow.HostPort();
    Open({});
    inner = InnerQuery{&*board, tried};
    // After 100 ms the routine runs inside the message loop of the running query's wait.
    SetTimerWithRoutine(nullptr, 0, 100, QueryFromTheWait);
    board->SongNameEdit.Title("夜曲");
    EXPECT_TRUE(board->RunSongKeyQuery());
    // Set again, so the server is released even if the routine never ran.
    SetEvent(tried);
    EXPECT_TRUE(inner.ran);
    EXPECT_EQ(inner.buttonDisabled, 1);
    EXPECT_FALSE(inner.accepted);
    // Only the outer query reached the server.
    EXPECT_EQ(slow.Requests().size(), 1u);
    ASSERT_EQ(Rows(), 1);
    EXPECT_EQ(Row(1)[1], " 夜曲");
    // The button is enabled again once the query has finished.
    EXPECT_EQ(board->QueryButton.Disabled(), 0);
    EXPECT_FALSE(board->KeyQueryRunning());
    CloseHandle(tried);
}

// --- About page ---

class AboutPageTest : public PagesTest {
protected:
    // Replaces the address opener and the shell object maker for the fixture's lifetime. Opened
    // addresses are recorded instead of opened.
    AboutPageTest()
        : opener_(ReplaceWebAddressOpener([this](const std::string& address) {
              opened.push_back(address);
              return true;
          })),
          shellMaker_(ReplaceShellObjectMaker([this] {
              // Every made shell object is the fixture's one recorder, with a reference added for
              // each hand-out.
              shell.AddRef();
              return ComObject(&shell);
          })) {}

    // The command lines run through the script host's shell object.
    std::vector<std::string> Run() const {
        std::vector<std::string> commands;
        // Every recorded call is expected to be Run, and its first argument is the command line.
        for (const auto& call : shell.calls) {
            EXPECT_EQ(call.name, L"Run");
            if (!call.arguments.empty()) commands.push_back(WideToAnsi(call.arguments[0].text));
        }
        return commands;
    }

    std::vector<std::string> opened;
    sbtest::RecordingDispatch shell;

private:
    // Destroyed with the fixture, which puts back the replaced opener and maker.
    ScopedReplacement<WebAddressOpener> opener_;
    ScopedReplacement<ShellObjectMaker> shellMaker_;
};

TEST_F(AboutPageTest, EachLinkAndButtonOpensItsHttpsAddressOnEveryClick) {
    Start(false);
    board->ShowAboutPage();
    EXPECT_EQ(board->AboutLink1.Title(), kMakerSiteAddress);
    EXPECT_EQ(board->AboutLink2.Title(), kCompanySiteAddress);
    // The first link starts out unvisited.
    EXPECT_EQ(board->AboutLink1.IsVisited(), 0);

    // Each point is a control's place on the page plus about half its size.
    ClickAt(OnPage(177 + 90, 148 + 7));
    // One click marks the link as visited.
    EXPECT_EQ(board->AboutLink1.IsVisited(), 1);
    // A visited link opens its address again.
    ClickAt(OnPage(177 + 90, 148 + 7));
    ClickAt(OnPage(177 + 90, 175 + 7));
    ClickAt(OnPage(180 + 40, 222 + 13));
    ClickAt(OnPage(180 + 37, 196 + 12));
    // The shop's chat goes through the system's URL handler, the others through the shell's "open".
    EXPECT_THAT(opened, ElementsAre(kMakerSiteAddress, kMakerSiteAddress, kCompanySiteAddress, kPersonalChatAddress));
    EXPECT_THAT(Run(), ElementsAre(std::string("rundll32.exe url.dll,FileProtocolHandler ") + kShopChatAddress));
    for (const std::string& address : opened) EXPECT_EQ(address.rfind("https://", 0), 0u) << address;
}

TEST_F(AboutPageTest, OnlyHttpsAddressesAreHandedOn) {
    const struct {
        const char* address;
        bool opens;
    } cases[] = {
        {"https://www.example.com", true},
        {"HTTPS://www.example.com/a?b=c", true},
        {"http://www.example.com", false},
        {"file:///C:/Windows/notepad.exe", false},
        {"javascript:alert(1)", false},
        {"https://www.example.com/\" calc", false},
        {"C:\\Windows\\notepad.exe", false},
        {"", false},
    };
    // Each case starts with an empty record, so a count of 1 or 0 shows whether that address alone
    // was handed on.
    for (const auto& c : cases) {
        opened.clear();
        // The scheme is accepted in any case. Other schemes, plain paths, an empty text and an
        // address with a quote in it are refused.
        EXPECT_EQ(OpenSecureWebAddress(c.address), c.opens) << c.address;
        EXPECT_EQ(opened.size(), c.opens ? 1u : 0u) << c.address;
    }
}

TEST_F(AboutPageTest, TheButtonsAreSlightlyLargerThanTheirPictures) {
    Start(false);
    const HWND host = form.Handle();
    const RECT one = toolkit::WindowRecordOf(host)->Control(board->AboutButton1.GetControlId())->Rect;
    const RECT two = toolkit::WindowRecordOf(host)->Control(board->AboutButton2.GetControlId())->Rect;
    // The first button is 81 by 27 and the second is 75 by 24.
    EXPECT_EQ(one.right - one.left, 81);
    EXPECT_EQ(one.bottom - one.top, 27);
    EXPECT_EQ(two.right - two.left, 75);
    EXPECT_EQ(two.bottom - two.top, 24);
    // The button must be the state-image kind and the link the hyperlink kind.
    EXPECT_EQ(toolkit::GetControlKind(host, board->AboutButton1.GetControlId()), toolkit::kKindStateImageButton);
    EXPECT_EQ(toolkit::GetControlKind(host, board->AboutLink1.GetControlId()), toolkit::kKindHyperlink);
}

}  // namespace
