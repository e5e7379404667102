// The slot editor on the shown board, driven with the display's pointer and keyboard: a right
// click on a slot opens it, the key box shows the name of the key pressed and nothing else, the
// file comes from the open-file dialog, saving stores the slot's entries and closes it; nothing
// plays while it is open; opening and closing it many times leaves no GDI objects behind.
//
// The editor is modal: once it opens, the test's own code waits inside its message loop. What the
// test does meanwhile runs as a script of steps from a thread timer, which every loop dispatches.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/settings.h"
#include "app/slot_editor.h"
#include "platform/files.h"
#include "platform/ini.h"
#include "platform/open_file_dialog.h"
#include "platform/timer_routines.h"
#include "tests/support/display_pointer.h"
#include "tests/app/main_window_fixture.h"
#include "tests/support/gdi_objects.h"
#include "tests/support/gui_support.h"
#include "tests/toolkit/support/toolkit_test_support.h"

namespace {

using ::testing::Contains;
using ::testing::IsEmpty;

// Steps run one after another from a thread timer. A step is done when it answers true; one that
// is not done within its time ends the script as failed.
class StepScript {
public:
    using Step = std::function<bool()>;

    explicit StepScript(std::function<void()> onFailure) : onFailure_(std::move(onFailure)) {}
    ~StepScript() {
        if (timer_) KillTimerWithRoutine(nullptr, timer_);
        if (current_ == this) current_ = nullptr;
    }
    StepScript(const StepScript&) = delete;
    StepScript& operator=(const StepScript&) = delete;

    void WaitFor(std::string what, Step done, DWORD timeoutMs = 5000) {
        steps_.push_back({std::move(what), std::move(done), timeoutMs});
    }
    void Do(std::string what, std::function<void()> action) {
        steps_.push_back({std::move(what), [action = std::move(action)] { return action(), true; }, 0});
    }
    // Lets the program run for a while (late messages arrive).
    void Pause(DWORD ms) {
        WaitFor("pause", [ms, start = DWORD{0}, begun = false]() mutable {
            if (!begun) start = GetTickCount(), begun = true;
            return GetTickCount() - start >= ms;
        }, ms + 5000);
    }
    void Start() {
        current_ = this;
        timer_ = SetTimerWithRoutine(nullptr, 0, 20, &Tick);
    }
    bool Done() const { return failed_ || next_ >= steps_.size(); }
    // The step that was not done in time; empty when none failed.
    const std::string& Failure() const { return failure_; }

private:
    struct Entry {
        std::string what;
        Step done;
        DWORD timeoutMs;
    };
    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD) {
        if (current_) current_->Run();
    }
    void Run() {
        // A step's action may pump messages: the ticks that come meanwhile wait.
        if (running_ || Done()) return;
        running_ = true;
        while (!Done()) {
            if (!begun_) {
                begun_ = true;
                since_ = GetTickCount();
            }
            Entry& step = steps_[next_];
            if (step.done()) {
                ++next_;
                begun_ = false;
                continue;
            }
            if (GetTickCount() - since_ > sbtest::TestTime(step.timeoutMs)) {
                failed_ = true;
                failure_ = step.what;
                if (onFailure_) onFailure_();
            }
            break;
        }
        running_ = false;
    }

    static inline StepScript* current_ = nullptr;
    std::function<void()> onFailure_;
    std::vector<Entry> steps_;
    std::size_t next_ = 0;
    bool begun_ = false;
    DWORD since_ = 0;
    bool running_ = false;
    bool failed_ = false;
    std::string failure_;
    UINT_PTR timer_ = 0;
};

// Screen points of the editor's parts (it opens at (50, 50)).
constexpr POINT kTitleBox{50 + 77 + 165, 50 + 73 + 16};
constexpr POINT kKeyBox{50 + 77 + 165, 50 + 134 + 15};
constexpr POINT kBrowse{50 + 144 + 68, 50 + 195 + 16};
constexpr POINT kSave{50 + 284 + 68, 50 + 195 + 16};

class SlotEditorDisplayTest : public MainWindowFixture {
protected:
    void SetUp() override {
        MainWindowFixture::SetUp();
        CreateFolder(root / "Music");
        sound = MakeFile("Music\\boom.mp3");
    }
    void TearDown() override {
        sbtest::ParkPointer();
        Settle(200);
    }
    void StartBoard() {
        Start();
        SetForegroundWindow(form.Handle());
        Settle(150);
    }
    SlotEditor& Editor() { return board->GetSlotEditor(); }
    // Open and on the screen: it takes input from then on.
    bool EditorShown() {
        return Editor().IsOpen() && Editor().EditorForm().Handle() && IsWindowVisible(Editor().EditorForm().Handle());
    }
    int SlotId(int slot) const { return board->SlotControlId(slot); }
    static std::string At(POINT screen) {
        return " mousemove " + std::to_string(screen.x) + " " + std::to_string(screen.y);
    }
    static POINT OnScreen(POINT client) { return {kMainFormBounds.left + client.x, kMainFormBounds.top + client.y}; }
    static bool Xdo(const std::string& words) { return sbtest::StartHostProgram("/usr/bin/xdotool" + words); }
    std::string Read(const char* section, const std::string& key) { return ReadIniText(settings, section, key, "?"); }

    // A script whose failure closes the editor, so that the modal loop ends.
    StepScript MakeScript() {
        return StepScript([this] {
            if (Editor().IsOpen()) Editor().EditorForm().Destroy();
        });
    }
    // Adds the steps that click a point and wait for something.
    static void ClickAndWait(StepScript& script, const std::string& what, POINT screen, StepScript::Step done) {
        script.Do("click " + what, [screen] { Xdo(At(screen) + " sleep 0.1 click 1"); });
        script.WaitFor(what, std::move(done));
    }
    // Clicks 保存设置 once the keys pressed before have been handled.
    static void ClickSave(StepScript& script) {
        script.Pause(300);
        script.Do("click 保存设置", [] { Xdo(At(kSave) + " sleep 0.1 click 1"); });
    }
    static void KeyAndWait(StepScript& script, const std::string& keys, StepScript::Step done) {
        script.Do("press " + keys, [keys] { Xdo(" key --delay 60 " + keys); });
        script.WaitFor("after " + keys, std::move(done));
    }
    // Adds the steps that click the title box and type the name over what it holds.
    void TypeTitle(StepScript& script, const std::string& name) {
        ClickAndWait(script, "the title box", kTitleBox, [this] {
            return Editor().SlotEditorWindow.GetFocusControl() == Editor().TitleEdit.GetControlId();
        });
        KeyAndWait(script, "ctrl+a", [] { return true; });
        script.Pause(200);
        script.Do("type " + name, [name] { Xdo(" type --delay 60 " + name); });
        script.WaitFor(name + " typed", [this, name] { return Editor().TitleEdit.Title() == name; });
    }
    // Right-clicks the slot and runs the script until it is done and the editor has closed.
    void RightClickSlotAndRun(int slot, StepScript& script) {
        // An editor left open would keep the test in its modal loop for good.
        script.WaitFor("the editor closes", [this] { return !Editor().IsOpen(); }, 10000);
        script.Start();
        ASSERT_TRUE(Xdo(At(OnScreen(SlotCentre(slot))) + " sleep 0.1 click 3"));
        sbtest::PumpMessagesUntil([&] { return script.Done() && !Editor().IsOpen(); }, 60000);
        EXPECT_EQ(script.Failure(), "") << "a step was not done in time";
        EXPECT_FALSE(Editor().IsOpen());
    }
    bool Played() {
        for (const std::string& call : recorder.TakeCalls()) {
            if (call.rfind("StreamCreateFile(", 0) == 0) return true;
        }
        return false;
    }

    std::string sound;
};

TEST_F(SlotEditorDisplayTest, RightClickOpensTheEditorAndSavingStoresTheSlot) {
    StartBoard();
    const int id = SlotId(3);
    const HWND main = form.Handle();
    const auto dialog = ReplaceOpenFileDialog([this](HWND owner, const std::string& folder) {
        EXPECT_EQ(owner, Editor().EditorForm().Handle());
        EXPECT_EQ(folder, root / "Music");
        return std::optional<std::string>(sound);
    });

    StepScript script = MakeScript();
    script.WaitFor("the editor opens", [&] { return EditorShown(); });
    script.WaitFor("the editor at (50, 50), 450 x 250", [&] {
        RECT place{};
        GetWindowRect(Editor().EditorForm().Handle(), &place);
        return place.left == 50 && place.top == 50 && place.right == 500 && place.bottom == 300;
    });
    script.Do("look at the editor", [&] {
        EXPECT_EQ(Editor().EditedSlotId(), id);
        const HWND editor = Editor().EditorForm().Handle();
        EXPECT_EQ(GetWindow(editor, GW_OWNER), main);
        EXPECT_NE(GetWindowLongPtrA(editor, GWL_EXSTYLE) & WS_EX_LAYERED, 0);
        const toolkit::LayeredWindow& window = Editor().SlotEditorWindow;
        EXPECT_EQ(window.BackAlpha, 254);
        EXPECT_EQ(window.ShowEffect, 1);
        EXPECT_EQ(window.CloseEffect, 1);
        EXPECT_EQ(window.GetTitleButtonFlags(), 1);
        EXPECT_FALSE(IsWindowEnabled(main)) << "modal to the main window";
        EXPECT_EQ(Editor().PathEdit.Visible(), 0);
        EXPECT_EQ(Editor().PathEdit.Disabled(), 1);
        EXPECT_EQ(Editor().BrowseButton.Title(), "打开文件");
        EXPECT_EQ(Editor().SaveButton.Title(), "保存设置");
        EXPECT_EQ(Editor().TitleEdit.Title(), "");
        EXPECT_EQ(Editor().HotkeyEdit.Title(), "");
    });

    // The key box shows the name of each key pressed, and nothing else.
    ClickAndWait(script, "the key box", kKeyBox, [&] { return board->GetHotkeys().HotkeyCaptureOn(); });
    KeyAndWait(script, "F5", [&] { return Editor().HotkeyEdit.Title() == "F5"; });
    KeyAndWait(script, "a", [&] { return Editor().HotkeyEdit.Title() != "F5"; });
    script.Pause(300);
    script.Do("look at the key box", [&] { EXPECT_EQ(Editor().HotkeyEdit.Title(), "A") << "no typed letter"; });
    KeyAndWait(script, "F5", [&] { return Editor().HotkeyEdit.Title() == "F5"; });
    script.Pause(300);
    script.Do("look at the key box again", [&] { EXPECT_EQ(Editor().HotkeyEdit.Title(), "F5"); });

    // The dialog's file becomes the path, its title the name; the name is then typed over.
    ClickAndWait(script, "打开文件", kBrowse, [&] { return Editor().PathEdit.Title() == sound; });
    script.Do("look at the name", [&] {
        EXPECT_EQ(Editor().TitleEdit.Title(), "boom");
        EXPECT_FALSE(board->GetHotkeys().HotkeyCaptureOn()) << "the key box lost the focus";
    });
    TypeTitle(script, "Boom");
    script.Do("look at the key box after typing", [&] { EXPECT_EQ(Editor().HotkeyEdit.Title(), "F5"); });
    ClickSave(script);
    RightClickSlotAndRun(3, script);

    const std::string key = std::to_string(id);
    EXPECT_EQ(Read(kSectionTitle, key), "Boom");
    EXPECT_EQ(Read(kSectionHotkey, key), "F5");
    EXPECT_EQ(Read(kSectionHotkeyIndex, "F5"), sound);
    EXPECT_EQ(Read(kSectionFilePath, "Boom"), sound);
    EXPECT_EQ(board->BoardSlots[2].Title(), "Boom") << "the board was loaded again";
    EXPECT_TRUE(IsWindowEnabled(main));
    EXPECT_FALSE(IsWindow(Editor().EditorForm().Handle()));
    EXPECT_FALSE(board->GetHotkeys().SlotEditorOpen());
    EXPECT_FALSE(board->GetHotkeys().HotkeyCaptureOn());
}

TEST_F(SlotEditorDisplayTest, AClickOnTheKeyBoxAndAKeyGivenWhileTheEditorGrowsAreTaken) {
    StartBoard();
    StepScript script = MakeScript();
    // At once after the right click: the editor is still growing into place.
    script.WaitFor("the show effect plays", [&] { return Editor().SlotEditorWindow.EffectSize.has_value(); });
    script.Do("click the key box and press F7", [&] {
        Xdo(At(kKeyBox) + " click 1 key F7");
        // The effect waits here until the click is in the queue and the keyboard hook has
        // reported the key: both come while it plays.
        const HWND hook = board->GetKeyboardHook() ? board->GetKeyboardHook()->Window() : nullptr;
        const auto arrived = [hook] {
            MSG report;
            return (HIWORD(GetQueueStatus(QS_MOUSEBUTTON)) & QS_MOUSEBUTTON) &&
                   PeekMessageA(&report, hook, 0, 0, PM_NOREMOVE | PM_QS_POSTMESSAGE);
        };
        for (const DWORD start = GetTickCount(); !arrived() && GetTickCount() - start < sbtest::TestTime(5000);) {
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
        }
        EXPECT_TRUE(arrived()) << "the click and the key came";
        EXPECT_TRUE(Editor().SlotEditorWindow.EffectSize.has_value()) << "while the effect plays";
    });
    script.WaitFor("F7 in the key box", [&] { return Editor().HotkeyEdit.Title() == "F7"; });
    script.Do("look at the key box", [&] { EXPECT_TRUE(board->GetHotkeys().HotkeyCaptureOn()); });
    script.Do("close", [&] { Editor().SlotEditorWindow.PostClose(); });
    RightClickSlotAndRun(3, script);
}

TEST_F(SlotEditorDisplayTest, ASettingsFileThatCannotBeWrittenKeepsTheEditorOpenAndTellsTheUser) {
    StartBoard();
    const int id = SlotId(3);
    const std::string before = ReadWholeFile(settings);
    sbtest::RecordedNotices notices;
    HANDLE held = INVALID_HANDLE_VALUE;
    StepScript script = MakeScript();
    script.WaitFor("the editor opens", [&] { return EditorShown(); });
    script.Do("type a name and lock the file", [&] {
        Editor().TitleEdit.Title("Boom");
        Editor().HotkeyEdit.Title("F8");
        // Another program holds the file open for reading only: nobody may write it.
        held = CreateFileA(settings.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
        EXPECT_NE(held, INVALID_HANDLE_VALUE);
    });
    script.Do("click 保存设置", [] { Xdo(At(kSave) + " sleep 0.1 click 1"); });
    script.WaitFor("the user is told", [&] { return !notices.texts.empty(); });
    script.Pause(300);
    script.Do("look at the editor", [&] {
        EXPECT_EQ(notices.texts, std::vector<std::string>{kSaveFailedText});
        EXPECT_TRUE(Editor().IsOpen()) << "the editor stays open";
        EXPECT_EQ(Editor().TitleEdit.Title(), "Boom") << "with the user's edits";
        EXPECT_EQ(Editor().HotkeyEdit.Title(), "F8");
    });
    // Once the file can be written again, the same edits save.
    script.Do("free the file", [&] { CloseHandle(std::exchange(held, INVALID_HANDLE_VALUE)); });
    ClickSave(script);
    RightClickSlotAndRun(3, script);
    if (held != INVALID_HANDLE_VALUE) CloseHandle(held);
    EXPECT_EQ(notices.texts.size(), 1u);
    EXPECT_EQ(Read(kSectionTitle, std::to_string(id)), "Boom");
    EXPECT_EQ(Read(kSectionHotkey, std::to_string(id)), "F8");
    EXPECT_NE(ReadWholeFile(settings), before);
}

// Slot 4 shows 叮咚 with its own file. Choosing another file of that name for slot 3 and saving
// would make slot 4 play it: the user is told, nothing is stored and the editor stays open; with
// the name typed over, the same edits save.
TEST_F(SlotEditorDisplayTest, ANameAnotherSlotShowsWithAnotherFileIsNotSaved) {
    const std::string bell = MakeFile("Music\\bell.mp3");
    const std::string otherDingDong = MakeFile("叮咚.mp3");
    StartBoard();
    const std::string slot3 = std::to_string(SlotId(3));
    WriteIniText(settings, kSectionTitle, std::to_string(SlotId(4)), "叮咚");
    WriteIniText(settings, kSectionFilePath, "叮咚", bell);
    const std::string before = ReadWholeFile(settings);
    sbtest::RecordedNotices notices;
    const auto dialog = ReplaceOpenFileDialog(
        [&](HWND, const std::string&) { return std::optional<std::string>(otherDingDong); });

    StepScript script = MakeScript();
    script.WaitFor("the editor opens", [&] { return EditorShown(); });
    ClickAndWait(script, "打开文件", kBrowse, [&] { return Editor().TitleEdit.Title() == "叮咚"; });
    ClickSave(script);
    script.WaitFor("the user is told", [&] { return !notices.texts.empty(); });
    script.Pause(300);
    script.Do("look at the editor and the file", [&] {
        EXPECT_EQ(notices.texts, std::vector<std::string>{kTitleTakenText});
        EXPECT_TRUE(Editor().IsOpen()) << "the editor stays open";
        EXPECT_EQ(Editor().TitleEdit.Title(), "叮咚") << "with the user's edits";
        EXPECT_EQ(Editor().PathEdit.Title(), otherDingDong);
        EXPECT_EQ(ReadWholeFile(settings), before) << "nothing is stored";
    });
    TypeTitle(script, "Dong2");
    ClickSave(script);
    RightClickSlotAndRun(3, script);

    EXPECT_EQ(notices.texts.size(), 1u);
    EXPECT_EQ(Read(kSectionFilePath, "叮咚"), bell) << "slot 4 still plays its own file";
    EXPECT_EQ(Read(kSectionTitle, slot3), "Dong2");
    EXPECT_EQ(Read(kSectionFilePath, "Dong2"), otherDingDong);
}

// A name longer than the name box shows from its start, the one stored for the slot as the one
// taken from a chosen file: the caret, at its end, lies beyond the box until the user goes there.
TEST_F(SlotEditorDisplayTest, ALongNameShowsFromItsStart) {
    const std::string stored(90, 'n');
    const std::string chosenTitle(90, 'f');
    const std::string chosen = MakeFile("Music\\" + chosenTitle + ".mp3");
    StartBoard();
    WriteIniText(settings, kSectionTitle, std::to_string(SlotId(3)), stored);
    const auto dialog =
        ReplaceOpenFileDialog([&](HWND, const std::string&) { return std::optional<std::string>(chosen); });
    const auto lookAtTheNameBox = [&](const std::string& name) {
        const EditTextModel& box = Editor().TitleEdit.Model();
        EXPECT_EQ(Editor().TitleEdit.Title(), name);
        EXPECT_EQ(box.ScrollX(), 0);
        EXPECT_EQ(box.GetCharX(1, 1, 1, false), box.TextArea().left) << "the first character at the box's left";
        EXPECT_GT(box.GetCharX(1, 1, box.GetCharCount()), box.TextArea().right) << "longer than the box";
    };

    StepScript script = MakeScript();
    script.WaitFor("the editor opens", [&] { return EditorShown(); });
    script.Do("look at the stored name", [&] { lookAtTheNameBox(stored); });
    ClickAndWait(script, "打开文件", kBrowse, [&] { return Editor().TitleEdit.Title() == chosenTitle; });
    script.Do("look at the chosen file's name", [&] { lookAtTheNameBox(chosenTitle); });
    script.Do("close", [&] { Editor().SlotEditorWindow.PostClose(); });
    RightClickSlotAndRun(3, script);
}

TEST_F(SlotEditorDisplayTest, RebindingReplacesTheOldKeyAndSavingAgainKeepsIt) {
    StartBoard();
    const int id = SlotId(3);
    const std::string key = std::to_string(id);
    WriteIniText(settings, kSectionTitle, key, "Boom");
    WriteIniText(settings, kSectionFilePath, "Boom", sound);
    WriteIniText(settings, kSectionHotkey, key, "F5");
    WriteIniText(settings, kSectionHotkeyIndex, "F5", sound);

    StepScript rebind = MakeScript();
    rebind.WaitFor("the editor opens", [&] { return EditorShown(); });
    rebind.Do("look at the fields", [&] {
        EXPECT_EQ(Editor().TitleEdit.Title(), "Boom");
        EXPECT_EQ(Editor().PathEdit.Title(), sound);
        EXPECT_EQ(Editor().HotkeyEdit.Title(), "F5");
    });
    ClickAndWait(rebind, "the key box", kKeyBox, [&] { return board->GetHotkeys().HotkeyCaptureOn(); });
    KeyAndWait(rebind, "F6", [&] { return Editor().HotkeyEdit.Title() == "F6"; });
    ClickSave(rebind);
    RightClickSlotAndRun(3, rebind);
    EXPECT_EQ(Read(kSectionHotkeyIndex, "F5"), "?");
    EXPECT_EQ(Read(kSectionHotkeyIndex, "F6"), sound);
    EXPECT_EQ(Read(kSectionHotkey, key), "F6");

    // Opened again, the box shows the key; saving without pressing one keeps the binding.
    StepScript again = MakeScript();
    again.WaitFor("the editor opens", [&] { return EditorShown(); });
    again.Do("look at the key box", [&] { EXPECT_EQ(Editor().HotkeyEdit.Title(), "F6"); });
    ClickSave(again);
    RightClickSlotAndRun(3, again);
    EXPECT_EQ(Read(kSectionHotkeyIndex, "F6"), sound);
    EXPECT_EQ(Read(kSectionHotkey, key), "F6");
    EXPECT_EQ(Read(kSectionTitle, key), "Boom");
}

TEST_F(SlotEditorDisplayTest, NothingPlaysWhileTheEditorIsOpenAndClosingSavesNothing) {
    // F5 is bound and the hotkeys are on; slot 40 (beside the editor) has a sound.
    WriteIniText(settings, kSectionHotkey, kKeyHotkeySwitch, "1");
    WriteIniText(settings, kSectionHotkeyIndex, "F5", sound);
    StartBoard();
    WriteIniText(settings, kSectionTitle, std::to_string(SlotId(40)), "Boom");
    WriteIniText(settings, kSectionFilePath, "Boom", sound);
    const std::string before = ReadWholeFile(settings);

    StepScript script = MakeScript();
    script.WaitFor("the editor opens", [&] { return EditorShown(); });
    script.Do("forget the calls so far", [&] { recorder.TakeCalls(); });
    script.Do("press F5", [] { Xdo(" key F5"); });
    script.Pause(700);
    script.Do("click slot 40", [] { Xdo(At(OnScreen(SlotCentre(40))) + " sleep 0.1 click 1"); });
    script.Pause(700);
    script.Do("look at the plays", [&] { EXPECT_THAT(recorder.TakeCalls(), IsEmpty()); });
    script.Do("type into the title box", [&] { Editor().TitleEdit.Title("changed"); });
    // The close button of the title bar.
    script.Do("close", [&] { Editor().SlotEditorWindow.PostClose(); });
    RightClickSlotAndRun(3, script);
    EXPECT_EQ(ReadWholeFile(settings), before) << "closing without saving writes nothing";

    // With the editor closed the same key and click play again.
    ASSERT_TRUE(Xdo(" key F5"));
    EXPECT_TRUE(sbtest::PumpMessagesUntil([&] { return Played(); }, 5000)) << "F5";
    ASSERT_TRUE(Xdo(At(OnScreen(SlotCentre(40))) + " sleep 0.1 click 1"));
    EXPECT_TRUE(sbtest::PumpMessagesUntil([&] { return Played(); }, 5000)) << "slot 40";
}

// The volume slider holds the board's keyboard focus; the editor closes by its close button or by
// 保存设置. The board is active again and has the keyboard: the arrow keys move the slider.
TEST_F(SlotEditorDisplayTest, ClosingTheEditorGivesTheKeyboardBackToTheBoard) {
    StartBoard();
    const HWND main = form.Handle();
    toolkit::LayeredSlider& slider = board->VolumeSlider;
    const RECT thumb = slider.ThumbRect;  // slider coordinates
    const POINT onThumb{kMainFormBounds.left + slider.GetAbsoluteLeft() + (thumb.left + thumb.right) / 2,
                        kMainFormBounds.top + slider.GetAbsoluteTop() + (thumb.top + thumb.bottom) / 2};
    ASSERT_TRUE(Xdo(At(onThumb) + " sleep 0.1 click 1"));
    ASSERT_TRUE(sbtest::PumpMessagesUntil(
        [&] { return board->MainWindow.GetFocusControl() == slider.GetControlId() && GetFocus() == main; }, 5000))
        << "the click gave the slider the focus";

    struct Case {
        const char* way;
        std::function<POINT()> where;
    };
    const Case cases[] = {
        {"the close button",
         [&] {
             const RECT r = Editor().SlotEditorWindow.GetTitleButtonsRect();
             return POINT{50 + (r.left + r.right) / 2, 50 + (std::max<LONG>(r.top, 0) + r.bottom) / 2};
         }},
        {"保存设置", [] { return kSave; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.way);
        StepScript script = MakeScript();
        script.WaitFor("the editor opens", [&] { return EditorShown(); });
        script.Pause(300);
        script.Do(std::string("click ") + c.way, [&] { Xdo(At(c.where()) + " sleep 0.1 click 1"); });
        RightClickSlotAndRun(3, script);
        Settle(300);
        EXPECT_EQ(GetForegroundWindow(), main);
        EXPECT_EQ(GetActiveWindow(), main);
        EXPECT_EQ(GetFocus(), main);
        EXPECT_EQ(board->MainWindow.GetFocusControl(), slider.GetControlId());

        const int before = slider.Value();
        ASSERT_TRUE(Xdo(" key Left"));
        EXPECT_TRUE(sbtest::PumpMessagesUntil([&] { return slider.Value() != before; }, 5000))
            << "the arrow key moved the slider";
    }
}

TEST_F(SlotEditorDisplayTest, OpeningAndClosingTwentyTimesLeavesNoGdiObjects) {
    StartBoard();
    ASSERT_GT(sbtest::CountGdiObjects(), 0);
    const auto cycle = [&] {
        StepScript script = MakeScript();
        script.WaitFor("the editor opens", [&] { return EditorShown(); });
        script.Do("close", [&] { Editor().SlotEditorWindow.PostClose(); });
        script.Start();
        Editor().OpenSlotEditor(SlotId(3));
        EXPECT_EQ(script.Failure(), "");
        EXPECT_TRUE(script.Done());
        Settle(50);
    };
    // The first opening makes what lives on (decoded pictures, fonts).
    cycle();
    const int before = sbtest::CountGdiObjects();
    for (int i = 0; i < 20; ++i) cycle();
    const int after = sbtest::CountGdiObjects();
    EXPECT_LE(after, before + 2) << "before " << before << ", after " << after;
    EXPECT_FALSE(Editor().IsOpen());
}

}  // namespace
