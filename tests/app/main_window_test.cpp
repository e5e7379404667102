// The main window made as the program makes it at start, in a fresh run folder: control IDs,
// the start-up writes of the settings file and its snapshot, the first-run scan, the window's
// place, style and state, the slots' places, clicks that play and stop, its pixels, and its end.
#include "app/main_window.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <functional>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "app/ini_key.h"
#include "app/settings.h"
#include "app/sound_folder_scan.h"
#include "embedded/app_artwork.h"
#include "platform/files.h"
#include "platform/ini.h"
#include "platform/registry.h"
#include "platform/unique_handle.h"
#include "tests/app/main_window_fixture.h"
#include "tests/toolkit/support/toolkit_test_support.h"
#include "toolkit/controls/base/control_kind.h"
#include "toolkit/controls/button/layered_picture_box.h"
#include "toolkit/window/window_list.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Whether the thread has a window of the class.
struct ClassSearch {
    const char* name;
    bool found;
};

BOOL CALLBACK FindWindowOfClass(HWND window, LPARAM lParam) {
    auto* s = reinterpret_cast<ClassSearch*>(lParam);
    char name[64] = "";
    GetClassNameA(window, name, sizeof name);
    if (lstrcmpA(name, s->name) == 0) s->found = true;
    return !s->found;
}

bool ThreadHasWindowOfClass(const char* className) {
    ClassSearch search{className, false};
    EnumThreadWindows(GetCurrentThreadId(), FindWindowOfClass, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

class MainWindowTest : public MainWindowFixture {
protected:
    std::string Title(int id) { return ReadIniText(settings, kSectionTitle, std::to_string(id)); }
    std::string PathOf(const std::string& title) { return ReadIniText(settings, kSectionFilePath, IniKeyFor(title)); }
    std::string CommonEffect(const std::string& name) {
        CreateFolder(root / "Music\\常用音效");
        return MakeFile("Music\\常用音效\\" + name);
    }
    // The main window made as the program makes it, its audio preparation held on its thread
    // until release is set (or 10 s have passed, scaled by TestTime, when the start waits for
    // it); prepared is set once the preparation has run.
    void CreateWithHeldPreparation(HANDLE release, std::atomic<bool>& prepared) {
        board.emplace(playback, flagKey, autostartKey);
        ASSERT_TRUE(form.Create([this, release, &prepared](MainForm& created) {
            board->OnMainWindowCreated(created, [release, &prepared] {
                WaitForSingleObject(release, sbtest::TestTime(10000));
                prepared = true;
            });
        }));
    }
};

// The audio preparation runs on a thread of its own, held here until the test lets it go (or
// 10 s have passed, when the start waits for it). The rest of the start waits for nothing: the
// hook and the tray icon are there, and the user may use the board meanwhile. What the user does
// before the preparation ends (or starts): a slot clicked plays once the library is ready, at the volume set
// meanwhile, on the stored device; a device stored meanwhile (the device list's routine) is the
// one the list selects when it comes; the settings loaded again (删除热键) answer at once.
TEST_F(MainWindowTest, NothingWaitsForTheAudioPreparationAndWhatTheUserDoesMeanwhileHolds) {
    const std::string one = CommonEffect("one.mp3");
    WriteIniText(settings, kSectionSystem, kKeyDeviceIndex, "3");
    const UniqueHandle release(CreateEventA(nullptr, TRUE, FALSE, nullptr));
    std::atomic<bool> prepared{false};
    ASSERT_NO_FATAL_FAILURE(CreateWithHeldPreparation(release.get(), prepared));
    recorder.TakeCalls();
    ClickAt(SlotCentre(1));  // before the preparation has even started
    board->FinishStart();
    EXPECT_FALSE(prepared) << "the rest of the start waited for the audio preparation";
    EXPECT_TRUE(playback.Preparing());
    EXPECT_NE(board->TrayMenu.GetWindow(), nullptr);
    EXPECT_NE(board->GetKeyboardHook(), nullptr);
    EXPECT_NE(form.Tray().NotifyWindow(), nullptr);
    EXPECT_EQ(board->DeviceCombo.GetControlId(), 73);
    EXPECT_EQ(board->DeviceCombo.GetItemCount(), 0) << "the list comes with the preparation";

    playback.OnVolumeChanged(board->VolumeSlider.GetControlId(), 40);
    playback.OnDeviceChanged(board->DeviceCombo.GetControlId(), 2);
    EXPECT_TRUE(board->DeleteHotkeys()) << "the settings loaded again";
    EXPECT_FALSE(prepared);
    EXPECT_THAT(recorder.TakeCalls(), IsEmpty()) << "nothing reached the library before it was ready";
    EXPECT_EQ(board->DeviceCombo.GetItemCount(), 0);
    EXPECT_EQ(board->VolumeSlider.Value(), 40);

    SetEvent(release.get());
    ASSERT_TRUE(sbtest::PumpMessagesUntil([this] { return board->DeviceCombo.GetItemCount() > 0; }, 10000));
    EXPECT_TRUE(prepared);
    EXPECT_FALSE(playback.Preparing());
    EXPECT_EQ(board->DeviceCombo.GetItemCount(), static_cast<int>(playback.AudioDeviceNames().size()));
    EXPECT_EQ(board->DeviceCombo.CurrentIndex(), 2);
    EXPECT_EQ(playback.CurrentDevice(), 2);
    // The preparation opened the output of the device stored meanwhile, for the held-back play.
    EXPECT_THAT(recorder.TakeCalls(),
                ElementsAre("Init(2,44100,0,0,0)", "Free()", "Free()", "Init(2,44100,0,0,0)", "StreamFree(0)",
                            "StreamCreateFile(0," + one + ",0,0,0)", "ChannelPlay(1001,1)",
                            "ChannelSetAttribute(1001,2,0.400000006)", "ChannelSetAttribute(1001,2,0.400000006)"));
}

// The main window's message that the preparation is done, posted by anyone before it is done
// (before it has started, while it runs), ends nothing and waits for nothing: the play asked for
// meanwhile stays held until the preparation's own message.
TEST_F(MainWindowTest, APreparedMessageBeforeThePreparationIsDoneChangesNothing) {
    const std::string one = CommonEffect("one.mp3");
    const UniqueHandle release(CreateEventA(nullptr, TRUE, FALSE, nullptr));
    std::atomic<bool> prepared{false};
    ASSERT_NO_FATAL_FAILURE(CreateWithHeldPreparation(release.get(), prepared));
    const auto postPrepared = [this] {
        ASSERT_TRUE(PostMessageA(form.Handle(), kAudioPreparedMessage, 0, 0));
        MSG message;
        while (PeekMessageA(&message, form.Handle(), kAudioPreparedMessage, kAudioPreparedMessage, PM_REMOVE)) {
            DispatchMessageA(&message);
        }
    };
    recorder.TakeCalls();
    ClickAt(SlotCentre(1));
    postPrepared();  // before the preparation has started
    EXPECT_TRUE(playback.Preparing());
    board->FinishStart();
    postPrepared();  // while it runs
    EXPECT_FALSE(prepared) << "the message waited for the preparation";
    EXPECT_TRUE(playback.Preparing());
    EXPECT_THAT(recorder.TakeCalls(), IsEmpty()) << "the held play waits for the library";

    SetEvent(release.get());
    ASSERT_TRUE(sbtest::PumpMessagesUntil([this] { return !playback.Preparing(); }, 10000));
    EXPECT_THAT(recorder.TakeCalls(), ::testing::Contains("StreamCreateFile(0," + one + ",0,0,0)"));
}

// What a test program killed in the middle of a case leaves in the kept Wine prefix: its key with
// the first-run flag set, under the name that a later program given the same process ID makes.
struct KeyOfAKilledRun {
    KeyOfAKilledRun() {
        EXPECT_TRUE(WriteRegistryText(sbtest::TestRegistryKey::PathFor("main_window"), kFirstRunFlagValue, "1"));
    }
};

// Made before the fixture, as a killed run leaves it.
class MainWindowAfterAKilledRunTest : private KeyOfAKilledRun, public MainWindowTest {};

// The flag a killed run left does not carry over: the case's first run scans the sound folders,
// and a click before the preparation plays once the library is ready.
TEST_F(MainWindowAfterAKilledRunTest, TheFirstRunStillScansAndTheClickBeforeThePreparationPlays) {
    const std::string one = CommonEffect("one.mp3");
    const UniqueHandle release(CreateEventA(nullptr, TRUE, FALSE, nullptr));
    std::atomic<bool> prepared{false};
    ASSERT_NO_FATAL_FAILURE(CreateWithHeldPreparation(release.get(), prepared));
    EXPECT_EQ(board->BoardSlots[0].Title(), "one") << "the first-run scan was skipped";
    recorder.TakeCalls();
    ClickAt(SlotCentre(1));
    board->FinishStart();
    SetEvent(release.get());
    ASSERT_TRUE(sbtest::PumpMessagesUntil([this] { return !playback.Preparing(); }, 10000));
    EXPECT_THAT(recorder.TakeCalls(), ::testing::Contains("StreamCreateFile(0," + one + ",0,0,0)"));
    EXPECT_EQ(ReadRegistryText(flagKey, kFirstRunFlagValue), "1");
}

// Dispatches the thread's messages one at a time until done, all but the main window's message that
// the preparation is done, which stays queued: the rest of the start goes on by one stage at most
// between two looks.
bool DispatchOneByOneUntil(const std::function<bool()>& done) {
    const DWORD start = GetTickCount();
    while (!done()) {
        if (GetTickCount() - start >= sbtest::TestTime(5000)) return false;
        MSG message;
        if (PeekMessageA(&message, nullptr, 0, kAudioPreparedMessage - 1, PM_REMOVE) ||
            PeekMessageA(&message, nullptr, kAudioPreparedMessage + 1, UINT_MAX, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageA(&message);
        } else {
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
        }
    }
    return true;
}

// The preparation ends before the options page is made: the play held meanwhile goes at once to
// the stored device, and the device list is filled once, when the options page's settings are
// loaded, with the listing the preparation made (the library is not asked again).
TEST_F(MainWindowTest, APreparationEndingBeforeTheOptionsPageListsTheDevicesOnce) {
    const std::string one = CommonEffect("one.mp3");
    WriteIniText(settings, kSectionSystem, kKeyDeviceIndex, "2");
    board.emplace(playback, flagKey, autostartKey);
    ASSERT_TRUE(form.Create([&](MainForm& created) { board->OnMainWindowCreated(created, [] {}); }));
    recorder.TakeCalls();
    recorder.TakeDeviceListings();
    ClickAt(SlotCentre(1));
    // The stage after the preparation's start: the tray menu's first items.
    ASSERT_TRUE(DispatchOneByOneUntil([this] { return board->TrayMenu.GetItemCount() > 0; }));
    MSG told;
    const auto queued = [&] {
        return PeekMessageA(&told, form.Handle(), kAudioPreparedMessage, kAudioPreparedMessage, PM_NOREMOVE) != FALSE;
    };
    for (const DWORD start = GetTickCount(); !queued() && GetTickCount() - start < sbtest::TestTime(10000);) {
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_POSTMESSAGE);
    }
    ASSERT_TRUE(PeekMessageA(&told, form.Handle(), kAudioPreparedMessage, kAudioPreparedMessage, PM_REMOVE));
    ASSERT_EQ(board->DeviceCombo.GetControlId(), 0) << "the options page is still to come";
    recorder.TakeCalls();  // the preparation's own opening of the output
    DispatchMessageA(&told);
    EXPECT_FALSE(playback.Preparing());
    EXPECT_EQ(playback.CurrentDevice(), 2);
    const std::vector<std::string> heldPlay{"Init(2,44100,0,0,0)", "StreamCreateFile(0," + one + ",0,0,0)"};
    EXPECT_THAT(recorder.TakeCalls(), ::testing::IsSupersetOf(heldPlay)) << "the held play, on the stored device";

    ASSERT_TRUE(sbtest::PumpMessagesUntil([this] { return board->StartFinished(); }, 5000));
    EXPECT_EQ(board->DeviceCombo.GetItemCount(), 3);
    EXPECT_EQ(board->DeviceCombo.CurrentIndex(), 2);
    EXPECT_EQ(recorder.TakeDeviceListings(), 1) << "the devices are listed once, by the preparation";
}

// The first picture waits for nothing it does not show: the tray menu, the hidden pages'
// controls, the device list (which waits for the audio library), the hook and the tray icon
// follow the first paint, in the same order of control IDs as ever.
TEST_F(MainWindowTest, WhatTheFirstPictureDoesNotShowFollowsItsPaint) {
    WriteIniText(settings, kSectionTitle, "18", "开场");
    board.emplace(playback, flagKey, autostartKey);
    ASSERT_TRUE(form.Create([this](MainForm& created) { board->OnMainWindowCreated(created); }));
    EXPECT_FALSE(board->StartFinished());
    EXPECT_EQ(board->BoardSlots[0].Title(), "开场") << "the board's own settings are loaded";
    EXPECT_EQ(board->SlotControlId(kBoardSlotCount), 71);
    EXPECT_EQ(board->TrayMenu.GetWindow(), nullptr);
    EXPECT_EQ(board->DeviceCombo.GetControlId(), 0);
    EXPECT_EQ(board->KeyResultList.GetControlId(), 0);
    EXPECT_EQ(board->GetKeyboardHook(), nullptr);
    EXPECT_EQ(form.Tray().NotifyWindow(), nullptr);
    EXPECT_EQ(toolkit::WindowRecordOf(form.Handle())->ControlCount(), 71);
    for (int id = 1; id <= 71; ++id) {
        EXPECT_FALSE(toolkit::WindowRecordOf(form.Handle())->Control(id)->Surface)
            << "control " << id << " painted before the window showed (1: the title buttons)";
    }

    form.Window().SetVisible(true);
    ASSERT_TRUE(sbtest::PumpMessagesUntil([this] { return board->StartFinished(); }, 5000));
    EXPECT_NE(board->MainWindow.GetPictureDC(), nullptr) << "painted first";
    EXPECT_TRUE(toolkit::WindowRecordOf(form.Handle())->Control(1)->Surface) << "the title buttons are painted";
    char className[32] = "";
    GetClassNameA(board->TrayMenu.GetWindow(), className, sizeof className);
    EXPECT_STREQ(className, "MeCDck_2");
    EXPECT_EQ(board->TrayMenu.GetItemCount(), 11) << "every item of the tray menu, whatever the parts";
    EXPECT_EQ(board->DeviceCombo.GetControlId(), 73);
    EXPECT_EQ(board->KeyResultList.GetControlId(), 90);
    EXPECT_EQ(board->DeviceCombo.GetItemCount(), static_cast<int>(playback.AudioDeviceNames().size()));
    EXPECT_GT(board->DeviceCombo.GetItemCount(), 0);
    EXPECT_NE(board->GetKeyboardHook(), nullptr);
    EXPECT_NE(form.Tray().NotifyWindow(), nullptr);
}

// What needs the rest of the start (another page, the tray menu) finds it finished, however soon
// after the first picture; other input holds nothing back: the rest goes on stage by stage.
struct FirstInput {
    const char* name;
    void (*act)(BoardWindow& board, HWND window);
    bool finishes;
};

class FirstInputTest : public MainWindowFixture, public ::testing::WithParamInterface<FirstInput> {};

TEST_P(FirstInputTest, FinishesTheStartWhenItNeedsIt) {
    board.emplace(playback, flagKey, autostartKey);
    ASSERT_TRUE(form.Create([this](MainForm& created) { board->OnMainWindowCreated(created); }));
    ASSERT_FALSE(board->StartFinished());
    GetParam().act(*board, form.Handle());
    if (GetParam().finishes) {
        EXPECT_TRUE(board->StartFinished());
        EXPECT_NE(board->TrayMenu.GetWindow(), nullptr);
        EXPECT_EQ(board->DeviceCombo.GetControlId(), 73);
        EXPECT_NE(board->GetKeyboardHook(), nullptr);
    } else {
        EXPECT_FALSE(board->StartFinished());
        ASSERT_TRUE(sbtest::PumpMessagesUntil([this] { return board->StartFinished(); }, 5000));
    }
    board->FinishStart();
    EXPECT_EQ(toolkit::WindowRecordOf(form.Handle())->ControlCount(), 92) << "once";
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, FirstInputTest,
    ::testing::Values(
        FirstInput{"MouseMove", [](BoardWindow&, HWND w) { SendMessageA(w, WM_MOUSEMOVE, 0, MAKELPARAM(300, 200)); },
                   false},
        FirstInput{"ButtonPress",
                   [](BoardWindow&, HWND w) { SendMessageA(w, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5)); }, false},
        FirstInput{"Key", [](BoardWindow&, HWND w) { SendMessageA(w, WM_KEYDOWN, VK_TAB, 0); }, false},
        FirstInput{"Wheel", [](BoardWindow&, HWND w) { SendMessageA(w, WM_MOUSEWHEEL, MAKEWPARAM(0, -120), 0); },
                   false},
        FirstInput{"OptionsPage", [](BoardWindow& b, HWND) { b.ShowOptionsPage(); }, true},
        FirstInput{"KeySearchPage", [](BoardWindow& b, HWND) { b.ShowKeySearchPage(); }, true},
        FirstInput{"MenuButton", [](BoardWindow& b, HWND) { b.OnMenuButton(); }, true},
        FirstInput{"TrayIconRightClick",
                   [](BoardWindow& b, HWND) {
                       b.OnTrayEvent(3);
                       EXPECT_EQ(b.TrayMenu.GetItemCount(), 11) << "the menu pops with its items";
                       b.TrayMenu.Close(1);
                   },
                   true}),
    [](const ::testing::TestParamInfo<FirstInput>& info) { return std::string(info.param.name); });

TEST_F(MainWindowTest, ControlIdTable) {
    Start(false);
    const HWND host = form.Handle();
    ASSERT_NE(host, nullptr);
    EXPECT_EQ(board->MainWindowHandle, host);
    EXPECT_EQ(toolkit::GetControlKind(host, 1), toolkit::kKindGraphicButtonGroup) << "the title-bar buttons";

    struct Row {
        const char* name;
        const toolkit::LayeredObject& control;
        int id;
        int kind;
    };
    const Row rows[] = {
        {"BoardTab", board->BoardTab, 2, toolkit::kKindStateImageButton},
        {"KeySearchTab", board->KeySearchTab, 3, toolkit::kKindStateImageButton},
        {"SoftwareTab", board->SoftwareTab, 4, toolkit::kKindStateImageButton},
        {"QuestionsTab", board->QuestionsTab, 5, toolkit::kKindStateImageButton},
        {"AboutTab", board->AboutTab, 6, toolkit::kKindStateImageButton},
        {"OptionsTab", board->OptionsTab, 7, toolkit::kKindStateImageButton},
        {"VolumeSlider", board->VolumeSlider, 8, toolkit::kKindSlider},
        {"VersionLabel", board->VersionLabel, 9, toolkit::kKindLabel},
        {"VolumeLabel", board->VolumeLabel, 10, toolkit::kKindLabel},
        {"StopButton", board->StopButton, 11, toolkit::kKindButton},
        {"BoardPage", board->BoardPage, 12, toolkit::kKindPictureBox},
        {"KeySearchPage", board->KeySearchPage, 13, toolkit::kKindPictureBox},
        {"SoftwarePage", board->SoftwarePage, 14, toolkit::kKindPictureBox},
        {"QuestionsPage", board->QuestionsPage, 15, toolkit::kKindPictureBox},
        {"OptionsPage", board->OptionsPage, 16, toolkit::kKindPictureBox},
        {"AboutPage", board->AboutPage, 17, toolkit::kKindPictureBox},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(row.control.GetControlId(), row.id) << row.name;
        EXPECT_EQ(toolkit::GetControlKind(host, row.id), row.kind) << row.name;
    }
    for (int k = 1; k <= kBoardSlotCount; ++k) {
        EXPECT_EQ(board->BoardSlots[static_cast<std::size_t>(k - 1)].GetControlId(), 17 + k) << "slot " << k;
        EXPECT_EQ(board->SlotControlId(k), 17 + k) << "slot " << k;
        EXPECT_EQ(toolkit::GetControlKind(host, 17 + k), toolkit::kKindOptionBox) << "slot " << k;
    }
    // The options, about and key search pages, each control followed by its members.
    const Row pageRows[] = {
        {"OptionsCaptions 1", board->OptionsCaptions[0], 72, toolkit::kKindLabel},
        {"DeviceCombo", board->DeviceCombo, 73, toolkit::kKindComboBox},
        {"DeviceCombo's edit box", board->DeviceCombo.EditBox(), 74, toolkit::kKindEditBox},
        {"OptionsCaptions 2", board->OptionsCaptions[1], 76, toolkit::kKindLabel},
        {"HotkeySwitch 1", board->HotkeySwitch[0], 77, toolkit::kKindCheckBoxAnimated},
        {"HotkeySwitch 2", board->HotkeySwitch[1], 78, toolkit::kKindCheckBoxAnimated},
        {"OptionsCaptions 3", board->OptionsCaptions[2], 79, toolkit::kKindLabel},
        {"AutostartSwitch 1", board->AutostartSwitch[0], 80, toolkit::kKindCheckBoxAnimated},
        {"AutostartSwitch 2", board->AutostartSwitch[1], 81, toolkit::kKindCheckBoxAnimated},
        {"AboutButton1", board->AboutButton1, 82, toolkit::kKindStateImageButton},
        {"AboutButton2", board->AboutButton2, 83, toolkit::kKindStateImageButton},
        {"AboutLink1", board->AboutLink1, 84, toolkit::kKindHyperlink},
        {"AboutLink2", board->AboutLink2, 85, toolkit::kKindHyperlink},
        {"SongNameLabel", board->SongNameLabel, 86, toolkit::kKindLabel},
        {"SongNameEdit", board->SongNameEdit, 87, toolkit::kKindEditBox},
        {"QueryButton", board->QueryButton, 89, toolkit::kKindButton},
        {"KeyResultList", board->KeyResultList, 90, toolkit::kKindReportList},
        {"KeyResultList's vertical bar", board->KeyResultList.VBar(), 91, toolkit::kKindVScrollBar},
        {"KeyResultList's horizontal bar", board->KeyResultList.HBar(), 92, toolkit::kKindHScrollBar},
    };
    for (const Row& row : pageRows) {
        EXPECT_EQ(row.control.GetControlId(), row.id) << row.name;
        EXPECT_EQ(toolkit::GetControlKind(host, row.id), row.kind) << row.name;
    }
    EXPECT_EQ(toolkit::GetControlKind(host, 75), toolkit::kKindSpinButton) << "the device box's spin button";
    EXPECT_EQ(toolkit::GetControlKind(host, 88), toolkit::kKindSpinButton) << "the song name box's spin button";
    const std::pair<int, int> containers[] = {{72, 16}, {73, 16}, {74, 73}, {75, 74}, {81, 16}, {82, 17},
                                              {85, 17}, {86, 13}, {87, 13}, {88, 87}, {90, 13}, {91, 90}, {92, 90}};
    for (const auto& [id, container] : containers) {
        EXPECT_EQ(toolkit::WindowRecordOf(host)->Control(id)->ContainerId, container) << "control " << id;
    }
    EXPECT_EQ(toolkit::WindowRecordOf(host)->ControlCount(), 92) << "nothing else was created";
    EXPECT_EQ(board->SlotControlId(0), 0);
    EXPECT_EQ(board->SlotControlId(kBoardSlotCount + 1), 0);

    // Where each control lies in the window (left, top, width, height); the options and key
    // search pages' controls sit on their page at (58, 41).
    struct Place {
        int id;
        RECT at;
    };
    const auto box = [](int left, int top, int width, int height) {
        return RECT{left, top, left + width, top + height};
    };
    const auto onPage = [&](int left, int top, int width, int height) {
        return box(58 + left, 41 + top, width, height);
    };
    const Place places[] = {
        {2, box(6, 48, 53, 58)},         {3, box(6, 110, 53, 58)},          {4, box(6, 172, 53, 58)},
        {5, box(6, 234, 53, 58)},        {6, box(6, 296, 53, 58)},          {7, box(6, 358, 53, 58)},
        {8, box(545, 458, 220, 14)},     {9, box(8, 455, 230, 24)},         {10, box(505, 455, 45, 24)},
        {11, box(440, 455, 50, 25)},     {12, box(58, 41, 711, 398)},       {16, box(58, 41, 711, 398)},
        {72, onPage(50, 35, 264, 24)},   {73, onPage(50, 65, 456, 25)},     {76, onPage(50, 130, 264, 24)},
        {77, onPage(50, 155, 120, 32)},  {78, onPage(176, 155, 120, 32)},   {79, onPage(50, 235, 264, 24)},
        {80, onPage(50, 260, 120, 32)},  {81, onPage(176, 260, 120, 32)},   {86, onPage(95, 6, 100, 20)},
        {87, onPage(145, 5, 380, 24)},   {89, onPage(530, 5, 80, 24)},      {90, onPage(8, 35, 690, 350)},
    };
    for (const Place& place : places) {
        const RECT r = toolkit::WindowRecordOf(host)->Control(place.id)->Rect;
        EXPECT_EQ(r.left, place.at.left) << "control " << place.id;
        EXPECT_EQ(r.top, place.at.top) << "control " << place.id;
        EXPECT_EQ(r.right - r.left, place.at.right - place.at.left) << "control " << place.id;
        EXPECT_EQ(r.bottom - r.top, place.at.bottom - place.at.top) << "control " << place.id;
    }
    // The title-bar buttons: 95 x 21 in all at the window's top right.
    const RECT title = toolkit::WindowRecordOf(host)->Control(1)->Rect;
    EXPECT_NEAR(title.right, 775, 2) << "at the right edge";
    EXPECT_LE(title.top, 2) << "at the top";
    EXPECT_EQ(title.right - title.left, 95);
    EXPECT_EQ(title.bottom - title.top, 21);
}

TEST_F(MainWindowTest, AFreshRunFolderGetsTheBuiltInPathsTheSnapshotAndTheScan) {
    const std::string one = CommonEffect("one.mp3");
    Start(false);

    for (const char* name : kBuiltInEffects) {
        EXPECT_EQ(PathOf(name), root / "Music\\" + name + ".mp3") << name;
    }
    const std::vector<std::string> keys = SectionKeys(settings, kSectionFilePath);
    EXPECT_NE(std::find(keys.begin(), keys.end(), "这,就是爱"), keys.end()) << "the comma is kept in the key";

    ASSERT_TRUE(board->SettingsSnapshot.has_value());
    EXPECT_EQ(ReadWholeFile(root / "config\\config2.dat"), *board->SettingsSnapshot);
    EXPECT_NE(board->SettingsSnapshot->find("[FilePath]"), std::string::npos);
    EXPECT_EQ(board->SettingsSnapshot->find("[Title]"), std::string::npos) << "the scan comes after the snapshot";

    // The first run scanned the common folder into slot 1 and set the flag.
    EXPECT_EQ(Title(18), "one");
    EXPECT_EQ(PathOf("one"), one);
    EXPECT_EQ(ReadRegistryText(flagKey, kFirstRunFlagValue), "1");
    EXPECT_EQ(board->BoardSlots[0].Title(), "one");
}

// The start reads the stored paths of all the built-in names at once before it writes any: that
// holds only while no two names share a key (keys compare without regard to case).
TEST(BuiltInEffectsTest, EachNameHasAKeyOfItsOwn) {
    std::set<std::string> keys;
    for (const char* name : kBuiltInEffects) {
        std::string key = IniKeyFor(name);
        for (char& c : key) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        EXPECT_TRUE(keys.insert(key).second) << name;
    }
}

TEST_F(MainWindowTest, APathTheUserChoseForABuiltInNameIsKeptWhileItsFileExists) {
    CreateFolder(root / "mine");
    const std::string mine = MakeFile("mine\\我的鄙视.wav");
    WriteIniText(settings, kSectionFilePath, "鄙视", mine);
    WriteIniText(settings, kSectionFilePath, "枪战", root / "moved\\枪战.mp3");
    WriteIniText(settings, kSectionFilePath, "敲门声", "");
    Start(false);
    EXPECT_EQ(PathOf("鄙视"), mine);
    EXPECT_EQ(PathOf("枪战"), root / "Music\\枪战.mp3") << "a path to a missing file is written again";
    EXPECT_EQ(PathOf("敲门声"), root / "Music\\敲门声.mp3");
}

TEST_F(MainWindowTest, APathOffTheLocalDrivesCountsAsMissing) {
    // Each names a file that exists, but through a device or network path: the start must not
    // open it (nor reach a host or device to find out) and writes the built-in path instead.
    CreateFolder(root / "mine");
    const std::string mine = MakeFile("mine\\鄙视.mp3");
    const struct {
        const char* name;
        std::string stored;
    } cases[] = {
        {"鄙视", "\\\\?\\" + mine},
        {"枪战", "\\\\.\\" + mine},
        {"亲嘴", "\\\\sb-test-host.invalid\\share\\亲嘴.mp3"},
    };
    for (const auto& c : cases) WriteIniText(settings, kSectionFilePath, c.name, c.stored);
    Start(false);
    for (const auto& c : cases) {
        EXPECT_EQ(PathOf(c.name), root / ("Music\\" + std::string(c.name) + ".mp3")) << c.stored;
    }
}

TEST_F(MainWindowTest, ASettingsFileTooLargeToBeOursLeavesNoSnapshotAndStaysAsItIs) {
    // Every built-in effect is stored (start-up writes nothing), then comment lines past 16 MB.
    std::string file = "[FilePath]\r\n";
    for (const char* name : kBuiltInEffects) {
        file += std::string(name) + "=" + MakeFile("Music\\" + std::string(name) + ".mp3") + "\r\n";
    }
    const std::string line = ";" + std::string(1021, 'x') + "\r\n";
    while (file.size() <= kMaxSettingsFileBytes) file += line;
    ASSERT_TRUE(WriteWholeFile(settings, file));
    Start(false);
    EXPECT_FALSE(board->SettingsSnapshot.has_value());
    EXPECT_FALSE(FileExists(root / "config\\config2.dat"));
    EXPECT_EQ(board->BoardTab.GetControlId(), 2) << "the board starts";
    EXPECT_FALSE(board->RestoreSettings()) << "nothing to restore";
    EXPECT_FALSE(board->DeleteHotkeys()) << "refused";
    EXPECT_TRUE(ReadWholeFile(settings) == file) << "the file is as it was";
}

TEST_F(MainWindowTest, TheSnapshotKeepsEveryByteOfTheFile) {
    // Every built-in effect is there and stored: start-up writes nothing, and the file keeps a
    // value holding a NUL byte and a last line without its end.
    std::string file = "[FilePath]\r\n";
    for (const char* name : kBuiltInEffects) {
        file += std::string(name) + "=" + MakeFile("Music\\" + std::string(name) + ".mp3") + "\r\n";
    }
    file += std::string("[system]\r\nnote=a\0b\r\nlast=1", 26);
    ASSERT_TRUE(WriteWholeFile(settings, file));
    Start(false);
    ASSERT_TRUE(board->SettingsSnapshot.has_value());
    EXPECT_TRUE(*board->SettingsSnapshot == file) << "the snapshot is not the file's bytes";
    EXPECT_TRUE(ReadWholeFile(root / "config\\config2.dat") == file);
}

TEST_F(MainWindowTest, ASettingsFileThatCannotBeReadLeavesNoSnapshot) {
    // A folder in the file's place: every write and the read fail.
    ASSERT_TRUE(CreateFolder(settings));
    Start(false);
    EXPECT_FALSE(board->SettingsSnapshot.has_value());
    EXPECT_FALSE(FileExists(root / "config\\config2.dat"));
    EXPECT_EQ(board->BoardTab.GetControlId(), 2) << "the start goes on";
}

TEST_F(MainWindowTest, TheFirstRunFlagGatesTheScan) {
    const std::string one = CommonEffect("one.mp3");
    struct Case {
        const char* name;
        bool keyExists;
        const char* value;  // null: no value
        bool scans;
    };
    const Case cases[] = {{"no key", false, nullptr, true}, {"no value", true, nullptr, true},
                          {"0", true, "0", true},           {"1", true, "1", false},
                          {"00", true, "00", false},        {"blank 0", true, " 0", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RegDeleteTreeA(HKEY_CURRENT_USER, flagKey.c_str());
        if (c.keyExists) WriteRegistryText(flagKey, "other", "x");
        if (c.value) WriteRegistryText(flagKey, kFirstRunFlagValue, c.value);
        RemoveFile(settings);
        {
            MainForm once;
            BoardWindow window(playback, flagKey, autostartKey);
            ASSERT_TRUE(once.Create([&](MainForm& created) { window.OnMainWindowCreated(created); }));
            EXPECT_EQ(window.BoardSlots[0].Title(), c.scans ? "one" : "");
        }
        EXPECT_EQ(Title(18), c.scans ? "one" : "");
        EXPECT_EQ(ReadRegistryText(flagKey, kFirstRunFlagValue, "(none)"), c.scans ? "1" : c.value);
    }
}

TEST_F(MainWindowTest, TheFormIsTakenOverInPlaceWithTheBoardShown) {
    Start();
    const HWND window = form.Handle();
    RECT place{};
    GetWindowRect(window, &place);
    EXPECT_EQ(place.left, 50);
    EXPECT_EQ(place.top, 50);
    EXPECT_EQ(place.right - place.left, 775);
    EXPECT_EQ(place.bottom - place.top, 490);
    EXPECT_EQ(GetWindowTextLengthA(window), 0);
    EXPECT_EQ(GetWindowLongPtrA(window, GWL_EXSTYLE) & WS_EX_LAYERED, 0);
    EXPECT_EQ(GetWindowLongPtrA(window, GWL_STYLE) & ~static_cast<LONG_PTR>(WS_VISIBLE | WS_MINIMIZE), 0x04080000);
    EXPECT_FALSE(ThreadHasWindowOfClass("FCckyy")) << "no shadow window";

    // The browser's window and control are made when its page first shows.
    EXPECT_EQ(form.Browser().Window(), nullptr);
    EXPECT_FALSE(form.Browser().IsVisible());

    const auto tabs = board->Tabs();
    for (std::size_t n = 0; n < tabs.size(); ++n) EXPECT_EQ(tabs[n]->Disabled(), n == 0 ? 1 : 0) << "tab " << n + 1;
    const auto pages = board->PagesInTabOrder();
    for (std::size_t n = 0; n < pages.size(); ++n) EXPECT_EQ(pages[n]->Visible(), n == 0 ? 1 : 0) << "page " << n + 1;

    EXPECT_TRUE(form.Tray().IsSet());
    EXPECT_TRUE(IsWindow(form.Tray().NotifyWindow()));
    ASSERT_NE(board->GetKeyboardHook(), nullptr);
    EXPECT_TRUE(board->GetKeyboardHook()->Installed());
}

TEST_F(MainWindowTest, SlotsLieOnTheirGridAndGoWithTheBoardPage) {
    Start();
    const HWND host = form.Handle();
    const int lefts[] = {13, 128, 243, 358, 485, 600};
    for (int k = 1; k <= kBoardSlotCount; ++k) {
        SCOPED_TRACE("slot " + std::to_string(k));
        const int c = (k - 1) / 9;
        const int r = (k - 1) % 9 + 1;
        const RECT rect = toolkit::WindowRecordOf(host)->Control(17 + k)->Rect;
        EXPECT_EQ(rect.left, 58 + lefts[c]);
        EXPECT_EQ(rect.top, 41 + 50 + 39 * (r - 1));
        EXPECT_EQ(rect.right - rect.left, 100);
        EXPECT_EQ(rect.bottom - rect.top, 30);
        EXPECT_EQ(board->BoardSlots[static_cast<std::size_t>(k - 1)].GetContainerId(), 12);
        const POINT centre = SlotCentre(k);
        EXPECT_EQ(board->MainWindow.HitTest(centre.x, centre.y), 17 + k);
    }
    EXPECT_EQ(SlotCentre(1).x, 121);
    EXPECT_EQ(SlotCentre(1).y, 106);
    EXPECT_EQ(SlotCentre(54).x, 708);
    EXPECT_EQ(SlotCentre(54).y, 418);

    board->BoardPage.Visible(0);
    for (int k = 1; k <= kBoardSlotCount; ++k) {
        const POINT centre = SlotCentre(k);
        EXPECT_FALSE(toolkit::WindowRecordOf(host)->Control(17 + k)->Shown) << "slot " << k;
        EXPECT_NE(board->MainWindow.HitTest(centre.x, centre.y), 17 + k) << "slot " << k;
    }
}

TEST_F(MainWindowTest, ClickingASlotPlaysItsFileAndStopStopsIt) {
    const std::string one = CommonEffect("one.mp3");
    WriteIniText(settings, kSectionSystem, kKeyVolume, "40");
    WriteIniText(settings, kSectionSystem, kKeyDeviceIndex, "2");
    Start();
    EXPECT_EQ(playback.CurrentVolume(), 40);

    ClickAt(SlotCentre(1));
    EXPECT_THAT(recorder.TakeCalls(),
                ElementsAre("Free()", "Init(2,44100,0,0,0)", "StreamFree(0)", "StreamCreateFile(0," + one + ",0,0,0)",
                            "ChannelPlay(1001,1)", "ChannelSetAttribute(1001,2,0.400000006)"));

    ClickAt(SlotCentre(2));
    ClickAt(SlotCentre(54));
    EXPECT_THAT(recorder.TakeCalls(), IsEmpty()) << "untitled slots play nothing";

    ClickAt({440 + 25, 455 + 12});
    EXPECT_THAT(recorder.TakeCalls(), ElementsAre("ChannelStop(1001)"));
}

TEST_F(MainWindowTest, ASlotOfTheCustomColumnsPlaysWhatIsStoredForIt) {
    const std::string boom = MakeFile("boom.wav");
    WriteIniText(settings, kSectionTitle, "71", "boom");
    WriteIniText(settings, kSectionFilePath, "boom", boom);
    WriteRegistryText(flagKey, kFirstRunFlagValue, "1");
    Start();
    ClickAt(SlotCentre(54));
    const auto calls = recorder.TakeCalls();
    EXPECT_NE(std::find(calls.begin(), calls.end(), "StreamCreateFile(0," + boom + ",0,0,0)"), calls.end());
}

TEST_F(MainWindowTest, ThePictureShowsTheBackgroundWhereNoControlIsAndSlotOneItsTitle) {
    CommonEffect("one.mp3");
    Start();
    const toolkit::DibSurface capture = Capture();
    const auto bytes = embedded::MainWindowPicture();
    const toolkit::DibSurface picture = toolkit::DecodePicture(drawing::Bytes(bytes.begin(), bytes.end()), 0);
    ASSERT_EQ(picture.GetWidth(), 775);
    for (const POINT p : {POINT{300, 12}, POINT{3, 300}, POINT{300, 447}, POINT{770, 300}, POINT{30, 20}}) {
        EXPECT_TRUE(sbtest::Near(sbtest::SurfacePixel(capture.GetHDC(), p.x, p.y),
                                 sbtest::SurfacePixel(picture.GetHDC(), p.x, p.y)))
            << p.x << "," << p.y << std::hex << " " << sbtest::SurfacePixel(capture.GetHDC(), p.x, p.y) << " "
            << sbtest::SurfacePixel(picture.GetHDC(), p.x, p.y);
    }
    // Slot 1 carries a title, slot 2 (same skin, same state) none: they differ only by the text.
    const POINT a = SlotCentre(1);
    const POINT b = SlotCentre(2);
    int differing = 0;
    for (int dy = -14; dy <= 14; ++dy) {
        for (int dx = -49; dx <= 49; ++dx) {
            if (!sbtest::Near(sbtest::SurfacePixel(capture.GetHDC(), a.x + dx, a.y + dy),
                              sbtest::SurfacePixel(capture.GetHDC(), b.x + dx, b.y + dy), 24)) {
                ++differing;
            }
        }
    }
    EXPECT_GT(differing, 20) << "slot 1 shows no title";
}

// A slot title that wraps to two lines shows both in the slot (100 x 30, the slots' font): where
// slot 1 differs from the untitled slot 2, the rows of the first line (the only one reaching the
// slot's left part) and, below them, those of the second ("音效", centred).
TEST_F(MainWindowTest, ASlotTitleOfTwoLinesShowsBoth) {
    CommonEffect("观众鼓掌欢呼声音效.mp3");
    Start();
    ASSERT_EQ(board->BoardSlots[0].Title(), "观众鼓掌欢呼声音效");
    const toolkit::DibSurface capture = Capture();
    const POINT a = SlotCentre(1);
    const POINT b = SlotCentre(2);
    const auto textRows = [&](int fromX, int toX) {
        std::vector<int> rows;
        for (int dy = -15; dy <= 14; ++dy) {
            for (int dx = fromX; dx <= toX; ++dx) {
                if (!sbtest::Near(sbtest::SurfacePixel(capture.GetHDC(), a.x + dx, a.y + dy),
                                  sbtest::SurfacePixel(capture.GetHDC(), b.x + dx, b.y + dy), 24)) {
                    rows.push_back(dy);
                    break;
                }
            }
        }
        return rows;
    };
    const std::vector<int> first = textRows(-47, -20);
    ASSERT_FALSE(first.empty()) << "the first line shows";
    int below = 0;
    for (const int dy : textRows(-10, 10)) below += dy > first.back() + 1 ? 1 : 0;
    EXPECT_GT(below, 4) << "the second line shows";
}

TEST_F(MainWindowTest, ReleasingTheObjectsLeavesTheFormAlive) {
    CommonEffect("one.mp3");
    Start();
    const HWND window = form.Handle();
    board.reset();
    ASSERT_TRUE(IsWindow(window)) << "the form was destroyed";
    EXPECT_EQ(GetWindowLongPtrA(window, GWLP_WNDPROC), GetClassLongPtrA(window, GCLP_WNDPROC))
        << "the form has its own procedure back";
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
    ClickAt(SlotCentre(1));
    Settle();
    EXPECT_THAT(recorder.TakeCalls(), IsEmpty());
    EXPECT_TRUE(IsWindow(window));
}

}  // namespace
