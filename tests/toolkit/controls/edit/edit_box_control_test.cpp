// The edit box in a window: creation with its embedded bar and spin button, layout of the text
// area and of the embedded and attached controls (also after moves and size changes), fonts,
// input modes, properties, the text through the generic title and property-text messages, and
// the state after the box's destruction.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "tests/toolkit/support/toolkit_test_support.h"
#include "toolkit/controls/edit/edit_text_services.h"
#include "toolkit/controls/edit/layered_edit_box.h"
#include "toolkit/controls/scroll/scroll_bar.h"
#include "toolkit/window/message_delivery.h"
#include "toolkit/window/private_messages.h"
#include "toolkit/window/thread_timers.h"
#include "toolkit/window/window_list.h"

namespace {

using namespace toolkit;

// Fixture on a host window from the test support, which also supplies the window whose focus the
// last case sets.
class EditBoxTest : public sbtest::HostWindowTest {
protected:
    // The rectangle of a control relative to its container.
    static EditRect Placed(LayeredControl& control) {
        // Turns a control's left, top, width and height into edges; for example a bar at left 86
        // with width 12 gives right 98.
        return {control.Left(), control.Top(), control.Left() + control.Width(), control.Top() + control.Height()};
    }
};

TEST_F(EditBoxTest, DefaultsOfASingleLineBox) {
    LayeredEditBox box;
    // Caret colour and alpha are given as 0 yet read back below as 0x808080 and 254, so a zero
    // here leaves the box's own value.
    const int id = box.Create(host, {.left = 10, .top = 20, .caretColor = 0, .caretAlpha = 0});
    // The first control on a fresh host takes entry 1, and the spin created with it takes entry 2.
    ASSERT_EQ(id, 1);
    EXPECT_EQ(GetControlKind(host, id), kKindEditBox);
    EXPECT_TRUE(ControlEntry(host, id)->TabStop);
    EXPECT_EQ(box.Width(), 100);
    EXPECT_EQ(box.Height(), 80);
    EXPECT_EQ(box.BackgroundColor, 0xFFFFFF);
    EXPECT_EQ(box.BackgroundAlpha, 200);
    EXPECT_EQ(box.PaddingX(), 3);
    EXPECT_EQ(box.CaretColor(), 0x808080);
    EXPECT_EQ(box.CaretAlpha(), 254);
    EXPECT_NE(box.Cursor, nullptr) << "the I-beam";
    EXPECT_EQ(box.Model().FontSize(), 12.0f);
    EXPECT_EQ(box.Model().Caret(), (EditPosition{1, 1, 0}));
    // A single-line box takes its spin button and no bar.
    EXPECT_EQ(box.Spin().GetControlId(), 2);
    EXPECT_EQ(box.Bar().GetControlId(), 0);
    // The spin is contained by the box, not by the window.
    EXPECT_EQ(GetContainerControl(host, 2), id);
    EXPECT_EQ(box.Spin().GetVisibleFlag(), 0) << "created hidden";
    // A second Create on a live box returns its existing id and creates nothing.
    EXPECT_EQ(box.Create(host, {}), id) << "created already";

    LayeredEditBox nowhere;
    // Without a host window nothing is created and 0 comes back.
    EXPECT_EQ(nowhere.Create(nullptr, {}), 0);
}

TEST_F(EditBoxTest, ControlIdsOfTheBoxAndItsMembers) {
    struct Case {
        bool multiLine;
        std::optional<int> barWanted;
        int barId;
        int spinId;
    };
    // A single-line box takes only a spin (2); a multi-line box takes a bar (2) and then a spin
    // (3); a multi-line box that asks for no bar has only its spin (2).
    for (const Case& c : {Case{false, std::nullopt, 0, 2}, Case{true, std::nullopt, 2, 3}, Case{true, 0, 0, 2}}) {
        SCOPED_TRACE(testing::Message() << c.multiLine << " bar " << c.barWanted.value_or(-1));
        LayeredEditBox box;
        ASSERT_EQ(box.Create(host, {.multiLine = c.multiLine, .scrollBarWanted = c.barWanted}), 1);
        EXPECT_EQ(box.Bar().GetControlId(), c.barId);
        EXPECT_EQ(box.Spin().GetControlId(), c.spinId);
        LayeredEditBox next;
        // The box's members take the entries right after it, so the next box lands one past the
        // spin.
        EXPECT_EQ(next.Create(host, {}), c.spinId + 1) << "the next create takes the following entry";
    }
}

TEST_F(EditBoxTest, MultiLineAreaAndTheBarsPlace) {
    LayeredEditBox box;
    ASSERT_EQ(box.Create(host, {.multiLine = true}), 1);
    // Worked for the 100 x 80 default: left 2 + padding 3 + 1 = 6, right 100 - 2 - 11 - 3 = 84,
    // top 3 and bottom 80 - 3 = 77; the bar fills 86..98 beside the area.
    EXPECT_EQ(box.Model().TextArea(), (EditRect{6, 3, 84, 77}));
    EXPECT_EQ(Placed(box.Bar()), (EditRect{86, 3, 98, 77}));
    EXPECT_EQ(box.Bar().GetDisabledFlag(), 1) << "the text fits";
    EXPECT_EQ(box.Bar().GetVisibleFlag(), 0);

    // Text below the area: the bar takes the range, the thumb and the focus of the eye.
    box.Title("1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n9");
    const EditLine& last = *box.Model().Lines().Line(9);
    const int textBottom = last.top + last.height;
    ASSERT_GT(textBottom, 74);
    // The area is 77 - 3 = 74 pixels tall, so the bar's maximum is the number of pixels the text
    // runs past it.
    EXPECT_EQ(box.Bar().GetMaximum(), textBottom - 74);
    // The line step is the font size, 12 at creation.
    EXPECT_EQ(box.Bar().State().SmallStep, 12);
    EXPECT_EQ(box.Bar().GetDisabledFlag(), 0);
    EXPECT_EQ(box.Bar().GetVisibleFlag(), 1) << "shown while the text overflows";

    // The bar's scroll actions scroll the text.
    box.Bar().Scroll(1, kScrollModeWheel);
    // Bar positions start at 1 and the text offset at 0, hence the difference of one.
    EXPECT_EQ(box.Model().ScrollY(), box.Bar().Position() - 1);
    EXPECT_GT(box.Model().ScrollY(), 0);

    box.Title("fits");
    // With the text fitting again, the bar falls back to maximum 1, position 1 and no offset.
    EXPECT_EQ(box.Bar().GetMaximum(), 1);
    EXPECT_EQ(box.Bar().Position(), 1);
    EXPECT_EQ(box.Model().ScrollY(), 0);
    EXPECT_EQ(box.Bar().GetDisabledFlag(), 1);
}

TEST_F(EditBoxTest, ASizeChangePlacesTheBarAndWrapsAgain) {
    LayeredEditBox box;
    ASSERT_EQ(box.Create(host, {.text = "abcdefghijklmnopqrstuvwxyz", .multiLine = true}), 1);
    const int rowsBefore = box.Model().GetLineRowCount(1);
    box.Width(200);
    // At width 200 the area's right edge is 200 - 2 - 11 - 3 = 184 and the bar moves to 186..198.
    EXPECT_EQ(box.Model().TextArea().right, 200 - 2 - 11 - 3);
    EXPECT_EQ(Placed(box.Bar()), (EditRect{186, 3, 198, 77}));
    // A wider area puts fewer rows into the one wrapped line.
    EXPECT_LT(box.Model().GetLineRowCount(1), rowsBefore);
    box.Height(40);
    // The bar's bottom follows the new height, keeping the same 3-pixel inset.
    EXPECT_EQ(Placed(box.Bar()).bottom, 40 - 3);
}

TEST_F(EditBoxTest, SpinShownNarrowsTheAreaAndPlacesTheSpin) {
    LayeredEditBox box;
    ASSERT_EQ(box.Create(host, {.width = 120, .height = 24}), 1);
    const EditRect before = box.Model().TextArea();
    EXPECT_TRUE(box.SpinShown(true));
    const EditRect area = box.Model().TextArea();
    // The spin costs the area 20 pixels: a 3-pixel gap, its 16-pixel width and one more.
    EXPECT_EQ(area.right, before.right - 20);
    EXPECT_EQ(Placed(box.Spin()), (EditRect{area.right + 3, area.top, area.right + 19, area.bottom}));
    EXPECT_EQ(box.Spin().GetVisibleFlag(), 1);
    // Laid out for its 16 pixels, not for the 60 x 25 it was created with.
    EXPECT_LE(box.Spin().State().FirstPartRect.right, 16);
    EXPECT_LE(box.Spin().State().SecondPartRect.bottom, area.Height());

    // Steps of the spin set the text; the range is 0..100.
    box.Model().StepSpinValue(-1);
    // A step of -1 on the empty text gives 1; five steps of +1 then bring it to 0 and hold it
    // there, the lower end of the range.
    EXPECT_EQ(box.Title(), "1");
    for (int i = 0; i < 5; ++i) box.Model().StepSpinValue(1);
    EXPECT_EQ(box.Title(), "0");

    // A move keeps the spin laid out for its size.
    box.Move({.left = 50, .top = 60});
    EXPECT_EQ(Placed(box.Spin()), (EditRect{area.right + 3, area.top, area.right + 19, area.bottom}));
    EXPECT_LE(box.Spin().State().FirstPartRect.right, 16);
    // A wider box moves the spin with the area's right edge.
    box.Width(160);
    // Only the spin's left edge is checked here; it stays 3 pixels past the area's moved right
    // edge.
    EXPECT_EQ(box.Spin().Left(), box.Model().TextArea().right + 3);
    EXPECT_LE(box.Spin().State().FirstPartRect.right, 16);

    EXPECT_FALSE(box.SpinShown(false));
    // With the spin off, the area's right edge is width 160 - 2 - padding 3 again.
    EXPECT_EQ(box.Model().TextArea().right, 160 - 2 - 3);
    EXPECT_EQ(box.Spin().GetVisibleFlag(), 0) << "a spin switched off is hidden";

    LayeredEditBox multi;
    ASSERT_GT(multi.Create(host, {.multiLine = true}), 0);
    // A multi-line box refuses the spin and reports false.
    EXPECT_FALSE(multi.SpinShown(true)) << "only single-line boxes have a spin";
    EXPECT_EQ(multi.Spin().GetVisibleFlag(), 0);
}

TEST_F(EditBoxTest, AttachedControlSitsInsideTheRightEdge) {
    LayeredEditBox box;
    ASSERT_EQ(box.Create(host, {.left = 10, .top = 20, .width = 150, .height = 30}), 1);
    sbtest::ProbeControl probe;
    const int probeId = probe.Create(host, RECT{0, 0, 20, 10});
    ASSERT_GT(probeId, 0);
    const EditRect before = box.Model().TextArea();
    // Id 0, an id with no control and the box's own id are all refused.
    EXPECT_FALSE(box.AttachControl(0));
    EXPECT_FALSE(box.AttachControl(99));
    EXPECT_FALSE(box.AttachControl(1)) << "not the box itself";
    ASSERT_TRUE(box.AttachControl(probeId));
    // The area gives up the probe's 20 pixels plus a 2-pixel gap.
    EXPECT_EQ(box.Model().TextArea().right, before.right - 22);
    // Centred in the area, at the right edge; the probe lies on the window, so the place is the
    // box's own plus the box's position.
    const EditRect area = box.Model().TextArea();
    // The probe's left is box left 10 + width 150 - 2 - probe width 20 - 2 = 136, in window
    // coordinates.
    EXPECT_EQ(probe.Left(), 10 + 150 - 2 - 20 - 2);
    // Vertically centred: box top plus area top plus half the area height left over by the probe's
    // 10 pixels.
    EXPECT_EQ(probe.Top(), 20 + area.top + (area.Height() - 10) / 2);
    EXPECT_EQ(probe.Width(), 20);
    // While a control is attached, a further attach is refused and the first stays.
    EXPECT_FALSE(box.AttachControl(probeId)) << "one attached control at a time";
    EXPECT_EQ(box.AttachedControl(), probeId);
}

TEST_F(EditBoxTest, FontSizeAndFaceMeasureAgain) {
    LayeredEditBox box;
    ASSERT_GT(box.Create(host, {.width = 200, .height = 40, .text = "ab中"}), 0);
    // The widths of the font's measurer: the cells of the face (6, 6, 12) where it fills them.
    const auto fontWidths = [](float size) {
        std::vector<float> widths(3);
        MakeEditCharMeasurer("宋体", size)(L"ab\u4E2D", widths.data());
        return widths;
    };
    const EditLine* line = box.Model().Lines().Line(1);
    // At creation the line was measured at the default size 12.
    EXPECT_EQ(line->widths, fontWidths(12.0f));
    box.SetFont({.face = "宋体", .size = 16});
    EXPECT_EQ(box.Model().FontSize(), 16.0f);
    line = box.Model().Lines().Line(1);
    EXPECT_EQ(line->widths, fontWidths(16.0f));
    EXPECT_NE(line->widths, fontWidths(12.0f));
    // The row height and the caret height both follow the new size 16.
    EXPECT_EQ(line->rows[0].height, 16);
    EXPECT_EQ(box.Model().CaretHeight(), 16);
    EXPECT_EQ(box.BuildFontRecord().Size, 16);

    // A face that does not exist falls back to one of two faces, and the size set before stays.
    box.SetFont({.face = "没有这种字体"});
    const std::string face = box.BuildFontRecord().FaceName;
    EXPECT_TRUE(face == "微软雅黑" || face == "宋体") << face;
    EXPECT_EQ(box.BuildFontRecord().Size, 16) << "values not given are kept";
}

TEST_F(EditBoxTest, AFontChangeKeepsTheBarsWheelStep) {
    LayeredEditBox box;
    ASSERT_EQ(box.Create(host, {.multiLine = true}), 1);
    ASSERT_GT(box.Bar().GetControlId(), 0);
    // The wheel step is taken from the font at creation and does not follow the later change to
    // 20.
    EXPECT_EQ(box.Bar().WheelStep(), 12) << "the font size at creation";
    box.SetFont({.size = 20});
    ASSERT_EQ(box.Model().FontSize(), 20.0f);
    EXPECT_EQ(box.Bar().WheelStep(), 12);

    // Text past the area: the line step follows the font, a wheel notch still scrolls 12 pixels.
    box.Title("1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n9");
    ASSERT_EQ(box.Bar().GetDisabledFlag(), 0);
    // The line step follows the new font size, 20, while a wheel notch scrolls by the 12 fixed at
    // creation.
    EXPECT_EQ(box.Bar().State().SmallStep, 20);
    box.Bar().Scroll(1, kScrollModeWheel);
    EXPECT_EQ(box.Model().ScrollY(), 12);
}

TEST_F(EditBoxTest, InputModesAndPassword) {
    LayeredEditBox multi;
    ASSERT_GT(multi.Create(host, {.inputMode = kEditPassword, .multiLine = true}), 0);
    // A multi-line box falls back to normal input when asked for password mode.
    EXPECT_EQ(multi.InputMode(), kEditNormal) << "password is single-line only";
    EXPECT_EQ(multi.InputMode(kEditPassword), kEditNormal);
    // An unknown mode is refused in the same way and the call returns normal.
    EXPECT_EQ(multi.InputMode(7), kEditNormal);

    LayeredEditBox single;
    ASSERT_GT(single.Create(host, {.text = "abc"}), 0);
    EXPECT_EQ(single.InputMode(kEditPassword), kEditPassword);
    EXPECT_EQ(single.Title(), "abc");
    // The title keeps the real text while the shown line holds one mask character for each
    // character.
    EXPECT_EQ(single.Model().Lines().Line(1)->text, L"***");
    EXPECT_EQ(single.PasswordChar("#"), "#");
    EXPECT_EQ(single.InputMode(kEditNormal), kEditNormal);
    // Back in normal mode, the shown line is the real text again.
    EXPECT_EQ(single.Model().Lines().Line(1)->text, L"abc");
}

TEST_F(EditBoxTest, PropertiesStoreWhatTheyAreGiven) {
    LayeredEditBox box;
    ASSERT_GT(box.Create(host, {.caretColor = 0x123456, .caretAlpha = 90, .maxLength = 8, .paddingX = 5}), 0);
    EXPECT_EQ(box.CaretColor(), 0x123456);
    EXPECT_EQ(box.CaretAlpha(), 90);
    EXPECT_EQ(box.MaxLength(), 8);
    EXPECT_EQ(box.PaddingX(), 5);
    // A padding of 0 is ignored and the old value 5 is returned.
    EXPECT_EQ(box.PaddingX(0), 5) << "0 is ignored";
    EXPECT_EQ(box.PaddingX(7), 7);
    // Area left is border 2 + padding + 1: 8 with the old padding, 10 once the layout is redone.
    EXPECT_EQ(box.Model().TextArea().left, 2 + 5 + 1) << "no new layout until the next one";
    box.UpdateLayout();
    EXPECT_EQ(box.Model().TextArea().left, 2 + 7 + 1);
    EXPECT_EQ(box.PaddingTop(4), 4);
    EXPECT_FALSE(box.IsMultiLine());
}

TEST_F(EditBoxTest, TitleMessagesAndPropertyText) {
    LayeredEditBox box;
    const int id = box.Create(host, {.text = "old"});
    ASSERT_GT(id, 0);
    int changes = 0;
    box.SetChangedHandler([&](std::intptr_t changedId) {
        EXPECT_EQ(changedId, id);
        ++changes;
    });
    // The escape and the line break are both dropped on the way into a single-line box.
    const std::string text = "新的\x1B\r\n标题";
    SendControlMessage(id, host, kSetTitleMessage, reinterpret_cast<WPARAM>(text.c_str()), 0);
    EXPECT_EQ(box.Title(), "新的标题") << "control characters never reach a single-line box";
    // The answer is a pointer to the box's text carried back as the message result.
    const auto* answer = reinterpret_cast<const char*>(SendControlMessage(id, host, kGetTitleMessage, 0, 0));
    ASSERT_NE(answer, nullptr);
    EXPECT_STREQ(answer, "新的标题");

    // Pairs are separated by '|'; the name without a known meaning is skipped, and the text and
    // the left edge are set from the others.
    const std::string property = "标题_：abc|未知_：1|左边_：10";
    changes = 0;
    SendControlMessage(id, host, kSetPropertyTextMessage, reinterpret_cast<WPARAM>(property.c_str()), 0);
    EXPECT_EQ(box.Title(), "abc");
    EXPECT_EQ(box.Left(), 10);
    EXPECT_EQ(changes, 1) << "the text is set once";
}

TEST_F(EditBoxTest, DestructionResetsTheBoxButKeepsItsSettings) {
    LayeredEditBox box;
    ASSERT_GT(box.Create(host, {.text = "abc", .inputMode = kEditPassword, .passwordChar = "#", .maxLength = 9,
                                .paddingX = 4}),
              0);
    int changes = 0;
    int chars = 0;
    box.SetChangedHandler([&] { ++changes; });
    box.SetCharHandler([&] { ++chars; });
    box.SpinShown(true);
    sbtest::ProbeControl probe;
    ASSERT_GT(probe.Create(host, RECT{0, 0, 10, 10}), 0);
    ASSERT_TRUE(box.AttachControl(probe.GetControlId()));
    // Focused, blinking, with typed characters waiting for their flush.
    ASSERT_EQ(window.SetFocusControl(box.GetControlId()), 1);
    // A typed character on the focused box waits for a flush, so two timers run: the caret blink
    // and the flush.
    SendControlMessage(box.GetControlId(), host, WM_CHAR, 'q', 1);
    const UINT_PTR caretTimer = box.CaretTimer();
    const UINT_PTR flushTimer = box.FlushTimer();
    ASSERT_NE(caretTimer, 0u);
    ASSERT_NE(flushTimer, 0u);
    ASSERT_EQ(ThreadTimerCount(box), 2u);
    ASSERT_EQ(box.Model().TypedText(), "q");
    // Reset so that only characters typed after the re-creation are counted.
    chars = 0;

    // Destruction stops both timers, drops the waiting characters, resets the mode, the spin and
    // the attachment, and keeps the maximum length, the padding and the mask character.
    box.DestroyControl();
    EXPECT_EQ(box.CaretTimer(), 0u);
    EXPECT_EQ(box.FlushTimer(), 0u);
    EXPECT_EQ(ThreadTimerOwner(caretTimer), nullptr) << "the blink timer is gone";
    EXPECT_EQ(ThreadTimerOwner(flushTimer), nullptr) << "the flush timer is gone";
    EXPECT_EQ(ThreadTimerCount(box), 0u);
    EXPECT_EQ(box.Model().TypedText(), "") << "the waiting characters are dropped";
    EXPECT_FALSE(box.CaretShown());
    EXPECT_EQ(box.GetControlId(), 0);
    EXPECT_FALSE(box.Model().IsCreated());
    EXPECT_EQ(box.Model().GetLineCount(), 0);
    EXPECT_EQ(box.InputMode(), kEditNormal);
    EXPECT_FALSE(box.SpinShown());
    EXPECT_EQ(box.AttachedControl(), 0);
    // The stored real text behind the mask is cleared along with the lines.
    EXPECT_EQ(box.Model().PasswordTextW(), L"") << "the hidden text is wiped";
    EXPECT_EQ(box.MaxLength(), 9);
    EXPECT_EQ(box.PaddingX(), 4);
    EXPECT_EQ(box.PasswordChar(), "#");

    // Created again: the changed routine is gone, the character routine stays.
    ASSERT_GT(box.Create(host, {}), 0);
    // The character goes straight into the title of the re-created box.
    SendControlMessage(box.GetControlId(), host, WM_CHAR, 'x', 0x1E0001);
    EXPECT_EQ(box.Title(), "x");
    // The changed routine was dropped with the old box, while the character routine survived the
    // re-creation.
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(chars, 1);
}

}  // namespace
