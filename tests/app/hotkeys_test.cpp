/*
 * Tests the Hotkeys dispatcher against a recording audio library and a recording board view, and
 * the two helpers that turn a scan code into a key name. The fixture writes one binding of each
 * kind into a temporary settings file before any test sets the hotkey switch. Each table case sets
 * the switch and the editor-open and capture flags, calls DispatchHotkey, then reads the
 * recorder's calls to learn which file the play sequence opened, and reads the view to learn which
 * keys were captured.
 */
#include "app/hotkeys.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "app/ini_key.h"
#include "app/keyboard_hook.h"
#include "app/playback.h"
#include "app/settings.h"
#include "platform/files.h"
#include "platform/ini.h"
#include "tests/app/app_test_support.h"
#include "tests/support/test_support.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A program folder with a settings file holding one binding of each kind.
class HotkeysTest : public ::testing::Test {
protected:
    // The "a=b" binding is stored under IniKeyFor's form of the name, so the
    // NameThatIsNoPlainIniKey case shows that dispatch looks a name up the same way.
    HotkeysTest() {
        CreateSettingsFolder(folder.Path());
        WriteWholeFile(sound, "sound");
        WriteIniText(settings, kSectionHotkeyIndex, "A", sound);
        WriteIniText(settings, kSectionHotkeyIndex, "F5", sound);
        WriteIniText(settings, kSectionHotkeyIndex, IniKeyFor("a=b"), sound);
        WriteIniText(settings, kSectionHotkeyIndex, "B", "?");
        WriteIniText(settings, kSectionHotkeyIndex, "C", folder / "missing.mp3");
        WriteIniText(settings, kSectionHotkeyIndex, "D", "");
        playback.SetCurrentDevice(1);
        playback.SetCurrentVolume(100);
    }
    bool Played() { return Opened() == sound; }
    // The file the play sequence opened (it ended the sound playing first); none when the sound
    // playing was left alone.
    std::optional<std::string> Opened() {
        // The calls are taken from the recorder, so a later Opened or Played sees only the calls
        // made after this one.
        const auto calls = recorder.TakeCalls();
        const std::string open = "StreamCreateFile(0,";
        for (const auto& call : calls) {
            if (call.rfind(open, 0) != 0) continue;
            // Only the first recorded call is checked: the old sound must be freed before any file
            // is opened.
            EXPECT_EQ(calls.front(), "Free()") << "the sound playing ends first";
            // Strips the 19-character prefix and the 7-character ",0,0,0)" suffix:
            // "StreamCreateFile(0,/x.mp3,0,0,0)" gives "/x.mp3", and "StreamCreateFile(0,,0,0,0)"
            // gives "", which is what the kEmptyPath case expects.
            return call.substr(open.size(), call.size() - open.size() - std::string(",0,0,0)").size());
        }
        EXPECT_THAT(calls, IsEmpty()) << "a key that plays nothing leaves the sound playing alone";
        return std::nullopt;
    }

    sbtest::TempFolder folder;
    std::string settings = SettingsFilePath(folder.Path());
    std::string sound = folder / "掌声.mp3";
    RecordingAudioLibrary recorder;
    Playback playback{recorder.Library(), folder.Path()};
    RecordingBoardView view;
    Hotkeys hotkeys{view, playback};
};

// What a key makes the play sequence open: nothing (the sound playing goes on), the bound sound,
// the bound file that is missing, or the empty binding.
enum class Opens { kNothing, kSound, kMissingFile, kEmptyPath };

struct DispatchCase {
    const char* name;
    // The SwitchMissing case shows that a switch that was never written counts as off.
    const char* hotkeySwitch;  // nullptr: no [Hotkey] "switch"
    bool editorOpen;
    bool captureOn;
    const char* key;
    Opens opens;
    bool captured;
};

// Makes gtest name a failing case by its name field instead of printing the struct's bytes.
void PrintTo(const DispatchCase& c, std::ostream* out) { *out << c.name; }

class HotkeyDispatchTest : public HotkeysTest, public ::testing::WithParamInterface<DispatchCase> {};

TEST_P(HotkeyDispatchTest, PlaysCapturesOrLeavesTheSoundAlone) {
    const DispatchCase& c = GetParam();
    if (c.hotkeySwitch) WriteIniText(settings, kSectionHotkey, kKeyHotkeySwitch, c.hotkeySwitch);
    hotkeys.SetSlotEditorOpen(c.editorOpen);
    hotkeys.SetHotkeyCaptureOn(c.captureOn);

    hotkeys.DispatchHotkey(c.key);

    const std::optional<std::string> opened = Opened();
    switch (c.opens) {
        case Opens::kNothing: EXPECT_EQ(opened, std::nullopt); break;
        case Opens::kSound: EXPECT_EQ(opened, sound); break;
        case Opens::kMissingFile: EXPECT_EQ(opened, folder / "missing.mp3"); break;
        case Opens::kEmptyPath: EXPECT_EQ(opened, ""); break;
    }
    if (c.captured) {
        EXPECT_THAT(view.capturedKeys, ElementsAre(c.key));
    } else {
        EXPECT_THAT(view.capturedKeys, IsEmpty());
    }
}

// From the table: any switch text but "0" counts as on. An open editor stops every play, even with
// the switch on. A key is captured only while the editor is open, capture is on and the name is
// not empty, and this holds with the switch off too. A capture flag left on with the editor closed
// changes nothing.
INSTANTIATE_TEST_SUITE_P(
    Table, HotkeyDispatchTest,
    ::testing::Values(DispatchCase{"SwitchOnBound", "1", false, false, "A", Opens::kSound, false},
                      DispatchCase{"AnyTextButZeroIsOn", "2", false, false, "F5", Opens::kSound, false},
                      DispatchCase{"SwitchOff", "0", false, false, "A", Opens::kNothing, false},
                      DispatchCase{"SwitchMissing", nullptr, false, false, "A", Opens::kNothing, false},
                      DispatchCase{"Unbound", "1", false, false, "E", Opens::kNothing, false},
                      DispatchCase{"QuestionMark", "1", false, false, "B", Opens::kNothing, false},
                      DispatchCase{"MissingFile", "1", false, false, "C", Opens::kMissingFile, false},
                      DispatchCase{"EmptyPath", "1", false, false, "D", Opens::kEmptyPath, false},
                      DispatchCase{"EmptyKeyName", "1", false, false, "", Opens::kNothing, false},
                      DispatchCase{"NameThatIsNoPlainIniKey", "1", false, false, "a=b", Opens::kSound, false},
                      DispatchCase{"EditorOpenNoCapture", "1", true, false, "A", Opens::kNothing, false},
                      DispatchCase{"EditorOpenCapture", "1", true, true, "A", Opens::kNothing, true},
                      DispatchCase{"CaptureWithSwitchOff", "0", true, true, "F5", Opens::kNothing, true},
                      DispatchCase{"CaptureEmptyName", "1", true, true, "", Opens::kNothing, false},
                      DispatchCase{"CaptureFlagWithEditorClosed", "1", false, true, "A", Opens::kSound, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Switching on twice keeps the view's box at 1 and the stored switch at "1". After switching off,
// the stored "0" alone makes a bound key play nothing.
TEST_F(HotkeysTest, SwitchRoutinesSetBothBoxesAndStoreTheSwitch) {
    hotkeys.OnHotkeysOn(7);
    EXPECT_EQ(view.hotkeysOn, 1);
    EXPECT_EQ(ReadIniText(settings, kSectionHotkey, kKeyHotkeySwitch), "1");
    hotkeys.OnHotkeysOn(7);  // the box already checked stays checked
    EXPECT_EQ(view.hotkeysOn, 1);
    EXPECT_EQ(ReadIniText(settings, kSectionHotkey, kKeyHotkeySwitch), "1");
    hotkeys.OnHotkeysOff(8);
    EXPECT_EQ(view.hotkeysOn, 0);
    EXPECT_EQ(ReadIniText(settings, kSectionHotkey, kKeyHotkeySwitch), "0");
    hotkeys.DispatchHotkey("A");
    EXPECT_FALSE(Played());
}

// The expected requests put the scan code's low byte in bits 16 to 23 and set bit 24 only for an
// extended key other than 0x36. For example, 0x4B with LLKHF_EXTENDED gives 0x14B0000, and 0x11E
// gives 0x1E0000. The injected and Alt flags leave the request unchanged.
TEST(KeyNameRequest, FromScanCodeAndFlags) {
    struct Case {
        DWORD scan, flags;
        LONG request;
    };
    const Case cases[] = {
        {0x1E, 0, 0x1E0000},                                   // A
        {0x1E, LLKHF_INJECTED, 0x1E0000},                      // A sent by a program
        {0x1E, LLKHF_INJECTED | LLKHF_LOWER_IL_INJECTED, 0x1E0000},
        {0x1E, LLKHF_ALTDOWN, 0x1E0000},
        {0x4B, LLKHF_EXTENDED, 0x14B0000},                     // left arrow
        {0x4B, LLKHF_EXTENDED | LLKHF_INJECTED, 0x14B0000},
        {0x36, LLKHF_EXTENDED, 0x360000},                      // right Shift has no extended name
        {0x36, 0, 0x360000},
        {0x11E, 0, 0x1E0000},                                  // only the scan code's low byte
    };
    for (const Case& c : cases) {
        EXPECT_EQ(KeyNameRequest(c.scan, c.flags), c.request) << std::hex << c.scan << " " << c.flags;
    }
}

// The injected flag does not change the name, so a key sent by another program binds and plays
// under the same name as a key typed by hand.
TEST(KeyName, LettersAndFunctionKeysWithAndWithoutTheInjectedFlag) {
    EXPECT_EQ(KeyName(0x1E, 0), "A");
    EXPECT_EQ(KeyName(0x1E, LLKHF_INJECTED), "A");
    EXPECT_EQ(KeyName(0x3F, 0), "F5");
    EXPECT_EQ(KeyName(0x3F, LLKHF_INJECTED), "F5");
}

}  // namespace
