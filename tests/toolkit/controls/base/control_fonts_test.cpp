// A control's font fields, the font record its painter draws with, and its background.
#include <gtest/gtest.h>

#include "tests/toolkit/support/toolkit_test_support.h"
#include "toolkit/window/message_delivery.h"
#include "toolkit/window/toolkit_startup.h"
#include "toolkit/window/window_helpers.h"

namespace {

using namespace toolkit;

// The record that every default-entry check compares with. The tests below read back a text colour
// of 0x000000, an effect colour of 0xFFFFFF, a style of 0, a size of 12 and a blur of 4.
FontRecord Standard() {
    return MakeFontRecord("宋体", 0x000000, 0xFFFFFF, 12, 0, 0, 4);
}

class ControlFontsTest : public sbtest::ToolkitTest {
protected:
    // Each test starts from a toolkit whose default font list holds exactly one entry, equal to
    // Standard(). The asserts stop the test early otherwise, because every expectation below
    // compares with that entry.
    void SetUp() override {
        sbtest::ToolkitTest::SetUp();
        host_ = window_.Create(sbtest::HiddenWindow(200, 100));
        ASSERT_TRUE(host_);
        ASSERT_EQ(Toolkit().DefaultFontList.size(), 1u);
        ASSERT_EQ(Toolkit().DefaultFontList[0], Standard());
    }
    void TearDown() override {
        // Font building may adjust the default entry; nothing here may leave it changed.
        EXPECT_EQ(Toolkit().DefaultFontList[0], Standard());
        sbtest::ToolkitTest::TearDown();
    }
    LayeredWindow window_;
    HWND host_ = nullptr;
};

// The control has a size but no face, so the built record takes the face from the default entry
// while the FontFace field is left unwritten.
TEST_F(ControlFontsTest, TheControlsOwnFontHasItsGapsFilled) {
    sbtest::ProbeControl control;
    ASSERT_GT(control.Create(host_, {0, 0, 50, 20}), 0);
    control.SetFont({.size = 14});
    const FontRecord record = control.BuildFontRecord();
    EXPECT_EQ(record.FaceName, "宋体");
    EXPECT_EQ(record.Size, 14);
    EXPECT_EQ(control.FontFace, "") << "the field stays empty";

    // A size of 0 counts as a gap and becomes the entry's 12 in the record, while FontSize stays
    // 0. The given text colour is not a gap and reaches the record unchanged.
    control.SetFont({.face = "宋体", .textColor = 0x123456, .size = 0});
    EXPECT_EQ(control.BuildFontRecord().Size, 12);
    EXPECT_EQ(control.BuildFontRecord().TextColour, 0x123456);
    EXPECT_EQ(control.FontSize, 0);
}

// With no font set at all, building the record writes the whole default entry into the control's
// fields. This overwrites the style 3 and blur 9 set just before.
TEST_F(ControlFontsTest, AControlWithoutAFontTakesTheDefaultEntry) {
    sbtest::ProbeControl control;
    ASSERT_GT(control.Create(host_, {0, 0, 50, 20}), 0);
    control.FontStyle = 3;
    control.EffectBlur = 9;
    EXPECT_EQ(control.BuildFontRecord(), Standard());
    EXPECT_EQ(control.FontFace, "宋体");
    EXPECT_EQ(control.FontSize, 12);
    EXPECT_EQ(control.FontStyle, 0) << "all seven fields come from the entry";
    EXPECT_EQ(control.EffectColor, 0xFFFFFF);
    EXPECT_EQ(control.EffectBlur, 4);

    // Later the control's own fields are used.
    control.FontSize = 20;
    EXPECT_EQ(control.BuildFontRecord().Size, 20);
}

TEST_F(ControlFontsTest, AControlsOwnTextColourWinsOverTheDefaultEntry) {
    // A label given only a text colour (white on the main window) draws in that colour.
    sbtest::ProbeControl control;
    ASSERT_GT(control.Create(host_, {0, 0, 50, 20}), 0);
    // Only the text colour is set. The record's face and size come from the entry, and the
    // control's effect colour and blur afterwards equal the entry's values.
    control.SetFont({.textColor = 0x0000FF});
    const FontRecord record = control.BuildFontRecord();
    EXPECT_EQ(record.TextColour, 0x0000FF);
    EXPECT_EQ(record.FaceName, "宋体");
    EXPECT_EQ(record.Size, 12);
    EXPECT_EQ(control.TextColor, 0x0000FF);
    EXPECT_EQ(control.EffectColor, 0xFFFFFF);
    EXPECT_EQ(control.EffectBlur, 4);
    // The default entry's text colour stays 0, so the control's colour went into its own record
    // only.
    EXPECT_EQ(Toolkit().DefaultFontList[0].TextColour, 0) << "the shared entry keeps its colour";
}

// Without a created control, BuildFontRecord still answers the standard record. Only face and size
// are written back, so the style, text colour and blur set here survive.
TEST_F(ControlFontsTest, BeforeCreationTheStandardFontIsAnswered) {
    sbtest::ProbeControl control;
    control.FontStyle = 2;
    control.TextColor = 0x00FF00;
    control.EffectBlur = 7;
    EXPECT_EQ(control.BuildFontRecord(), Standard());
    EXPECT_EQ(control.FontFace, "宋体");
    EXPECT_EQ(control.FontSize, 12);
    EXPECT_EQ(control.FontStyle, 2) << "only face and size are taken";
    EXPECT_EQ(control.TextColor, 0x00FF00);
    EXPECT_EQ(control.EffectBlur, 7);
}

// SetFont writes only the members it is given, so the second call changes the size alone.
TEST_F(ControlFontsTest, SetFontStoresWhatIsGivenAndChecksTheFace) {
    sbtest::ProbeControl control;
    control.SetFont({.face = "宋体", .textColor = 0x112233, .size = 16, .style = 1, .textEffect = 1,
                     .effectColor = 0x445566, .effectBlur = 4});
    control.SetFont({.size = 18});
    EXPECT_EQ(control.FontFace, "宋体");
    EXPECT_EQ(control.TextColor, 0x112233);
    EXPECT_EQ(control.FontSize, 18);
    EXPECT_EQ(control.FontStyle, 1);
    EXPECT_EQ(control.TextEffect, 1);
    EXPECT_EQ(control.EffectColor, 0x445566);
    EXPECT_EQ(control.EffectBlur, 4) << "SetFont without a blur keeps it";

    // Unlike SetFont, SetFontDefaultMode sets the blur to 2 when none is given. A blur that is
    // given is taken as it is.
    control.SetFontDefaultMode({.size = 18});
    EXPECT_EQ(control.EffectBlur, 2) << "the default mode's blur is 2";
    control.SetFontDefaultMode({.effectBlur = 6});
    EXPECT_EQ(control.EffectBlur, 6);

    // A face that is not installed is replaced by a fallback, and which fallback is expected
    // depends on the fonts of the machine.
    const std::string fallback = FontInstalled("微软雅黑") ? "微软雅黑" : "宋体";
    control.SetFont({.face = "No Such Face 7f3a"});
    EXPECT_EQ(control.FontFace, fallback);
    // Assigning the field directly skips the face check, but the next SetFont checks the kept face
    // even though it only names a size.
    control.FontFace = "Another Missing Face";
    control.SetFont({.size = 10});
    EXPECT_EQ(control.FontFace, fallback) << "the kept face is checked too";
    // An empty face is left as it is by the check.
    control.SetFont({.face = ""});
    EXPECT_EQ(control.FontFace, "") << "an empty face stays empty";
}

// A new control reports -1 as its background colour. Setting a colour answers 0 and requests
// redraw kind 9, and -1 can be set back the same way.
TEST_F(ControlFontsTest, BackgroundColourAndAlphaAreStoredAndRefresh) {
    sbtest::ProbeControl control;
    ASSERT_GT(control.Create(host_, {0, 0, 50, 20}), 0);
    EXPECT_EQ(control.BackColor(), -1);
    EXPECT_EQ(control.BackColor(0x00FF00), 0);
    EXPECT_EQ(control.BackColor(), 0x00FF00);
    EXPECT_EQ(control.redraws.back(), 9);
    control.redraws.clear();
    EXPECT_EQ(control.BackColor(-1), 0);
    EXPECT_EQ(control.BackColor(), -1);
    EXPECT_EQ(control.redraws, std::vector<int>{9});
    // BackAlpha stores 300 without cutting it to a byte. The one-argument call redraws and the
    // flag 0 does not, which leaves two entries after the clear.
    control.BackAlpha(300);
    EXPECT_EQ(control.GetBackAlpha(), 300) << "stored as given";
    control.BackAlpha(20, 0);
    EXPECT_EQ(control.BackAlpha(), 20);
    EXPECT_EQ(control.redraws.size(), 2u) << "no refresh with the flag 0";

    // The private set messages reach the same setters through the host window, and each adds one
    // redraw, taking the count from 2 to 4.
    SendControlMessage(control.GetControlId(), host_, kSetBackColorMessage, 0x0000FF, 0);
    EXPECT_EQ(control.BackColor(), 0x0000FF);
    SendControlMessage(control.GetControlId(), host_, kSetBackAlphaMessage, 77, 0);
    EXPECT_EQ(control.GetBackAlpha(), 77);
    EXPECT_EQ(control.redraws.size(), 4u);
}

// An uncreated control still stores the colour but posts one notice, which RecordedNotices
// captures. BackAlpha with the flag 0 adds no second notice.
TEST_F(ControlFontsTest, BackgroundOfAControlNeverCreatedTellsTheUser) {
    sbtest::RecordedNotices notices;
    sbtest::ProbeControl control;
    control.BackColor(0x00FF00);
    EXPECT_EQ(control.BackColor(), 0x00FF00) << "stored all the same";
    EXPECT_EQ(notices.texts, std::vector<std::string>{"组件未创建"});
    control.BackAlpha(10, 0);
    EXPECT_EQ(notices.texts.size(), 1u);
}

}  // namespace
