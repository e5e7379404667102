/*
 * Checks the geometry and scrolling of the edit text model through the fixture's Box, whose
 * recorder counts redraws, bar changes, scroll notices and spin steps. The text area is derived
 * from the layout's border, padding, scroll bar, icon and attached control, and spin buttons
 * narrow it further. Vertical scrolling keeps a bar position that starts at 1 while the scroll
 * offset starts at 0. It can be driven by a bar position, by a text position to bring into view,
 * or by a point outside the area. Horizontal offsets follow the same from-1 rule in pixels. The
 * remaining tests pin row rectangles, character x positions and how rows wrap again after a resize
 * or a new font.
 */
#include "toolkit/controls/edit/edit_text_model.h"

#include <gtest/gtest.h>

#include <climits>

#include "tests/toolkit/controls/edit/edit_model_fixture.h"

namespace {

using edit_test::AreaLayout;
using edit_test::Box;
using edit_test::MultiLine;
using edit_test::SingleLine;

// n lines of one character each: 12 px apart, the text ending at 3 + 12 n.
std::string OneCharLines(int n) {
    // The first line has no break before it, so n lines hold n - 1 "\r\n" pairs.
    std::string text;
    for (int i = 0; i < n; ++i) text += i ? "\r\nx" : "x";
    return text;
}

// Two one-row lines whose text ends at y 200 (line gap 173).
EditBoxOptions EndingAt200(int height) {
    EditBoxOptions options = MultiLine(100, 12.0f, height);
    options.scrollBarWanted = true;
    options.layout.width = 100;
    options.lineGap = 173;
    options.text = "a\r\nb";
    return options;
}

// Each case changes one thing from plain, so its rectangle can be compared with plain's
// single-line {6, 3, 95, 77}.
TEST(EditLayoutArea, Table) {
    struct Case {
        const char* name;
        bool multiLine;
        EditLayout layout;
        EditRect area;
    };
    EditLayout plain;  // 100 x 80, border 2, padding 3
    EditLayout withBar = plain;
    withBar.scrollBarWanted = true;
    EditLayout icon = plain;
    icon.iconWidth = 20;
    EditLayout bigIcon = plain;
    bigIcon.iconWidth = 200;
    EditLayout attached = plain;
    attached.attachedWidth = 30;
    EditLayout padded = plain;
    padded.paddingTop = 5;
    padded.borderWidth = 0;
    // The bar takes 11 px from the right, 95 becoming 84. An icon of 20 moves the left from 6 to 6
    // + 20 + 2, and a wider icon is cut to the area height 77 - 3 = 74. An attached control of 30
    // moves the right to 95 - 30 - 2. No border moves both sides out by 2.
    for (const Case& c : std::vector<Case>{
             {"multi-line with its bar", true, withBar, {6, 3, 84, 77}},
             {"single-line without a bar", false, plain, {6, 3, 95, 77}},
             {"icon", false, icon, {28, 3, 95, 77}},
             {"icon cut to the area height", false, bigIcon, {6 + 74 + 2, 3, 95, 77}},
             {"attached control", false, attached, {6, 3, 63, 77}},
             {"no border, top padding", false, padded, {4, 6, 97, 79}},
         }) {
        EditBoxOptions options;
        options.multiLine = c.multiLine;
        options.layout = c.layout;
        Box box(options);
        EXPECT_EQ(box.model.TextArea(), c.area) << c.name;
    }
}

TEST(EditLayoutArea, BarWantedOnlyOnMultiLine) {
    EditBoxOptions options;
    options.layout.scrollBarWanted = true;
    // The single-line area keeps its right edge at 95, while BarRect still reports where a bar
    // would stand.
    Box single(options);  // a single-line box never keeps room for a bar
    EXPECT_EQ(single.model.TextArea().right, 95);
    EXPECT_EQ(single.model.BarRect(), (EditRect{86, 3, 98, 77}));
}

TEST(EditLayoutSpin, ShownNarrowsTheAreaAndSteps) {
    Box box(SingleLine());
    const int right = box.model.TextArea().right;
    // Showing the spin takes 20 px from the area's right, places the buttons 17 to 1 px in from
    // the old right edge and redraws once.
    EXPECT_TRUE(box.model.SpinShown(true));
    EXPECT_EQ(box.model.TextArea().right, right - 20);
    EXPECT_EQ(box.model.SpinRect(), (EditRect{right - 17, 3, right - 1, 21}));
    EXPECT_EQ(box.recorder.redraws, 1);

    // A negative step counts up by one and a positive step counts down, and the value is written
    // to the text.
    box.model.StepSpinValue(-1);  // first part counts up
    EXPECT_EQ(box.model.SpinValue(), 1);
    EXPECT_EQ(box.model.Text(), "1");
    box.model.StepSpinValue(1);
    box.model.StepSpinValue(1);  // not below the minimum 0
    EXPECT_EQ(box.model.SpinValue(), 0);
    EXPECT_EQ(box.model.Text(), "0");
    // 105 steps up stop at 100, and every call is reported, clamped or not: 1 + 2 + 105 = 108.
    for (int i = 0; i < 105; ++i) box.model.StepSpinValue(-1);
    EXPECT_EQ(box.model.SpinValue(), 100);  // the default maximum
    EXPECT_EQ(box.recorder.spinSteps.size(), 108u);

    // Hiding gives the 20 px back. A step on a hidden spin leaves the value but is still reported.
    EXPECT_FALSE(box.model.SpinShown(false));
    EXPECT_EQ(box.model.TextArea().right, right);
    box.model.StepSpinValue(-1);  // hidden: no change, the routine still runs
    EXPECT_EQ(box.model.SpinValue(), 100);
    EXPECT_EQ(box.recorder.spinSteps.size(), 109u);

    Box multi(MultiLine());
    // A multi-line box refuses the spin, and its width stays 0.
    EXPECT_FALSE(multi.model.SpinShown(true));
    EXPECT_EQ(multi.model.SpinWidth(), 0);
}

TEST(EditLayoutSpin, GivenRange) {
    Box box(SingleLine());
    // With the range 5 to 7, a positive step gives 5, the minimum, and nine steps up clamp to 7.
    box.model.SpinShown(true, 5, 7);
    box.model.StepSpinValue(1);
    EXPECT_EQ(box.model.SpinValue(), 5);
    box.model.StepSpinValue(-9);
    EXPECT_EQ(box.model.SpinValue(), 7);
}

TEST(EditLayoutAttached, Placement) {
    EditBoxOptions options = SingleLine();
    options.layout.attachedWidth = 30;
    Box box(options);
    const EditRect area = box.model.TextArea();
    const int boxWidth = options.layout.width;
    // With the third argument 0, the rectangle hangs 4 px below the area's top, its right 4 px in
    // from the box's right; with 2, its top is 2 instead.
    EXPECT_EQ(box.model.AttachedRect(30, 10, 0), (EditRect{boxWidth - 2 - 32, area.top + 4, boxWidth - 4, area.top + 14}));
    EXPECT_EQ(box.model.AttachedRect(30, 10, 2), (EditRect{boxWidth - 34, 2, boxWidth - 4, 12}));
}

TEST(EditViewBar, RangeAndThumb) {
    struct Case {
        int height;
        int maximum;
        int thumb;
    };
    // The maximum is the text's bottom less the area height: 200 - 74 = 126 for height 80 and 200
    // - 134 = 66 for height 140. The small and wheel steps are the 12-px row height.
    for (const Case& c : {Case{80, 126, 10}, Case{140, 66, 54}}) {
        Box box(EndingAt200(c.height));
        const EditBarValues& bar = box.model.Bar();
        EXPECT_EQ(bar.maximum, c.maximum) << c.height;
        EXPECT_EQ(bar.thumbLength, c.thumb) << c.height;
        EXPECT_EQ(bar.smallStep, 12);
        EXPECT_EQ(bar.wheelStep, 12);
        EXPECT_TRUE(bar.enabled);
    }
}

TEST(EditViewBar, FittingTextResetsTheBar) {
    Box box(EndingAt200(80));
    // The scroll offset is the bar position less 1, so 100 gives 99.
    box.model.ScrollToBarPosition(100);
    EXPECT_EQ(box.model.ScrollY(), 99);
    // A text that fits sets the maximum and position to 1, resets the offset and disables the bar,
    // with the change reported to the recorder.
    box.model.SetText("short");
    EXPECT_EQ(box.model.Bar().maximum, 1);
    EXPECT_EQ(box.model.Bar().position, 1);
    EXPECT_EQ(box.model.ScrollY(), 0);
    EXPECT_FALSE(box.model.Bar().enabled);
    EXPECT_GT(box.recorder.barChanges, 0);
}

TEST(EditViewScroll, ToBarPosition) {
    Box box(EndingAt200(80));
    // The routine gets the asked position, the maximum and a third value that is 1 here and 0 in
    // the calls below.
    box.model.ScrollToBarPosition(51);
    EXPECT_EQ(box.model.ScrollY(), 50);
    EXPECT_EQ(box.recorder.scrolls.back(), std::make_tuple(51, 126, 1));
    EXPECT_EQ(box.recorder.redraws, 1);

    box.model.ScrollToBarPosition(0);  // acts as 1; the routine is told 0
    EXPECT_EQ(box.model.ScrollY(), 0);
    EXPECT_EQ(box.recorder.scrolls.back(), std::make_tuple(0, 126, 0));
    EXPECT_EQ(box.recorder.redraws, 2);

    box.model.ScrollToBarPosition(1);  // where it is: nothing drawn, the routine still told
    EXPECT_EQ(box.recorder.redraws, 2);
    EXPECT_EQ(box.recorder.scrolls.size(), 3u);
    EXPECT_EQ(box.recorder.scrolls.back(), std::make_tuple(1, 126, 0));

    // Positions past the maximum are clamped: 500 becomes 126 and the offset 125.
    box.model.ScrollToBarPosition(500);
    EXPECT_EQ(box.model.ScrollY(), 125);
    EXPECT_EQ(box.model.Bar().position, 126);
}

TEST(EditViewScroll, PositionMovesOnlyTheBar) {
    Box box(EndingAt200(80));
    int firstLine, firstRow, lastLine, lastRow;
    box.model.GetVisibleRows(firstLine, firstRow, lastLine, lastRow);
    // ScrollPosition with a value sets and returns only the bar position. The offset and the
    // visible rows stay, and no scroll notice is sent.
    EXPECT_EQ(box.model.ScrollPosition(10), 10);
    EXPECT_EQ(box.model.ScrollY(), 0);
    int a, b, c, d;
    box.model.GetVisibleRows(a, b, c, d);
    EXPECT_EQ(std::make_tuple(a, b, c, d), std::make_tuple(firstLine, firstRow, lastLine, lastRow));
    EXPECT_EQ(box.model.ScrollPosition(), 10);
    // 0 reads the position without changing it; values out of range clamp to 1 and to the maximum.
    EXPECT_EQ(box.model.ScrollPosition(0), 10);
    EXPECT_EQ(box.model.ScrollPosition(999), 126);
    EXPECT_EQ(box.model.ScrollPosition(-4), 1);
    EXPECT_TRUE(box.recorder.scrolls.empty());
    int maximum, position, smallStep, pageStep;
    // GetScrollInfo returns the bar position 10 set above, while its position out-parameter
    // reports 1.
    EXPECT_EQ(box.model.GetScrollInfo(maximum, position, smallStep, pageStep), 10);
    EXPECT_EQ(std::make_tuple(maximum, position, smallStep), std::make_tuple(126, 1, 12));
}

TEST(EditViewScroll, ToPositionBelowAndAbove) {
    EditBoxOptions options = MultiLine();
    options.text = OneCharLines(10);
    Box box(options);
    box.model.ScrollToBarPosition(1);
    box.recorder.redraws = 0;
    // Line 8's row (top 87, 12 high) reaches below the area (74 high).
    EXPECT_EQ(box.model.ScrollToPosition(8, 1, 0), 1);
    EXPECT_EQ(box.model.Bar().position, 87 + 12 - 74);
    EXPECT_EQ(box.model.ScrollY(), 24);
    EXPECT_GE(box.recorder.redraws, 1);
    // A row in view does not scroll.
    EXPECT_EQ(box.model.ScrollToPosition(7, 1, 0), 0);
    // Line 2 (top 15) lies above the area by 15 - 24 - 1 = -10 against top 3: 13 pixels up.
    EXPECT_EQ(box.model.ScrollToPosition(2, 1, 0), 1);
    EXPECT_EQ(box.model.Bar().position, 25 - 13);
    EXPECT_EQ(box.model.ScrollY(), 11);
    EXPECT_EQ(box.model.ScrollToPosition(1, 1, 0), 1);
    EXPECT_EQ(box.model.Bar().position, 1);
    EXPECT_EQ(box.model.ScrollY(), 0);
    // Bad places and a disabled box do not scroll.
    EXPECT_EQ(box.model.ScrollToPosition(11, 1, 0), 0);
    EXPECT_EQ(box.model.ScrollToPosition(1, 2, 0), 0);
    box.recorder.disabled = true;
    EXPECT_EQ(box.model.ScrollToPosition(10, 1, 0), 0);
    EXPECT_EQ(box.model.ScrollY(), 0);
}

TEST(EditViewScroll, ToPositionPullsTheTextDownAtTheEnd) {
    EditBoxOptions options = MultiLine();
    options.text = OneCharLines(10);
    Box box(options);
    // This leaves the bar at 49 and the offset at 48.
    box.model.ScrollToPosition(10, 1, 0);  // 111 + 12 - 74 = 49
    ASSERT_EQ(box.model.ScrollY(), 48);
    box.model.DeleteLines(9, 10);  // the text now ends at 99, 48 up: far above the bottom
    // The layout is updated after the deletion, before the scroll reads the text's new end.
    box.model.UpdateLayout();
    EXPECT_EQ(box.model.ScrollToPosition(8, 1, 0), 1);
    // End row bottom 99 - 48 - 1 = 50: gap 77 - 50 - 2 = 25; the bar goes to 49 - 25.
    EXPECT_EQ(box.model.Bar().position, 24);
    EXPECT_EQ(box.model.ScrollY(), 23);
}

TEST(EditViewScroll, VisibleRowsAfterTheTextShrank) {
    EditBoxOptions options = MultiLine();
    options.text = OneCharLines(20);
    Box box(options);
    int a, b, c, d;
    box.model.ScrollToBarPosition(1);
    box.model.GetVisibleRows(a, b, c, d);
    EXPECT_EQ(std::make_tuple(a, b, c, d), std::make_tuple(1, 1, 7, 1));
    box.model.ScrollToBarPosition(box.model.Bar().maximum);
    ASSERT_EQ(box.model.ScrollY(), 168);
    box.model.GetVisibleRows(a, b, c, d);
    EXPECT_EQ(std::make_tuple(a, b, c, d), std::make_tuple(15, 1, 20, 1));
    box.model.DeleteLines(11, 20);
    // With half the lines gone, the offset 168 passes the end of the text, and the visible rows
    // fall back to the last line, 10.
    box.model.UpdateVisibleRows(1);  // the offset now points past the end
    box.model.GetVisibleRows(a, b, c, d);
    EXPECT_EQ(std::make_tuple(a, b, c, d), std::make_tuple(10, 1, 10, 1));
}

TEST(EditViewHorizontal, AutoScrollLeftWithoutRedraw) {
    Box box(SingleLine(100, 6.0f));
    box.model.InsertText(std::string(40, 'a'));  // 240 px in 100
    // The horizontal offset is given from 1, like the bar: 4 sets ScrollX to 3.
    box.model.SetHorizontalOffset(4);
    ASSERT_EQ(box.model.ScrollX(), 3);
    box.recorder.redraws = 0;
    const EditRect area = box.model.TextArea();
    // A point left of the area scrolls straight to 0, and this move draws nothing.
    box.model.AutoScrollToPoint(area.left - 5, area.top + 5);
    EXPECT_EQ(box.model.ScrollX(), 0);
    EXPECT_EQ(box.recorder.redraws, 0);
    // Right of the area: as far as the text goes, then no further.
    box.model.AutoScrollToPoint(area.right + 30, 0);
    EXPECT_EQ(box.model.ScrollX(), 30);
    EXPECT_EQ(box.recorder.redraws, 1);
    box.model.AutoScrollToPoint(area.right + 500, 0);
    EXPECT_EQ(box.model.ScrollX(), 140);
    box.model.AutoScrollToPoint(area.left + 1, 0);  // inside: nothing
    EXPECT_EQ(box.model.ScrollX(), 140);
    EXPECT_EQ(box.recorder.redraws, 2);
}

TEST(EditViewHorizontal, AutoScrollVertically) {
    EditBoxOptions options = MultiLine();
    options.text = OneCharLines(20);
    Box box(options);
    box.model.ScrollToBarPosition(1);
    // A point 20 px below the area scrolls down by 20; a point 5 px above scrolls back by 5.
    box.model.AutoScrollToPoint(0, 77 + 20);  // 20 below the area
    EXPECT_EQ(box.model.Bar().position, 21);
    EXPECT_EQ(box.model.ScrollY(), 20);
    box.model.AutoScrollToPoint(0, 3 - 5);
    EXPECT_EQ(box.model.Bar().position, 16);
    // A step that would leave the range is dropped whole rather than clamped, so the bar stays at
    // 16.
    box.model.AutoScrollToPoint(0, 3 - 50);  // would go below 1: not taken
    EXPECT_EQ(box.model.Bar().position, 16);
    box.model.AutoScrollToPoint(0, 77 + 500);  // would pass the maximum: not taken
    EXPECT_EQ(box.model.Bar().position, 16);
}

TEST(EditViewHorizontal, OffsetStaysInRange) {
    Box box(SingleLine(100, 6.0f));
    box.model.InsertText(std::string(40, 'a'));
    // Offsets out of range clamp to 0 and 140, and INT_MIN ends at 0 too.
    box.model.SetHorizontalOffset(1000);
    EXPECT_EQ(box.model.ScrollX(), 140);
    box.model.SetHorizontalOffset(-1000);
    EXPECT_EQ(box.model.ScrollX(), 0);
    box.model.SetHorizontalOffset(INT_MIN);
    EXPECT_EQ(box.model.ScrollX(), 0);
}

// A text set over one that was scrolled sideways shows from its start, whatever the old text's
// scroll was: a short text and one that fits whole, its caret at its end in view; a long one
// with its caret, at its end, beyond the box's right edge until the box scrolls to it.
TEST(EditViewHorizontal, SettingTheTextShowsItFromItsStart) {
    struct Case {
        const char* name;
        int chars;
        bool caretInView;
    };
    // 10 and 16 characters take 60 and 96 px and fit. 30 characters take 180 px, so the caret
    // after them lies past the area's right.
    for (const Case& c : {Case{"short", 10, true}, Case{"fits exactly", 16, true}, Case{"long", 30, false}}) {
        SCOPED_TRACE(c.name);
        Box box(SingleLine(100, 6.0f));
        box.model.SetText(std::string(60, 'a'));  // 360 px in 100
        box.model.SetHorizontalOffset(1000);
        // 360 px of text scrolls at most 260 px in this box.
        ASSERT_EQ(box.model.ScrollX(), 260);
        box.model.SetText(std::string(static_cast<size_t>(c.chars), 'b'));
        EXPECT_EQ(box.model.ScrollX(), 0);
        const EditRect area = box.model.TextArea();
        // With false as the last argument, the x is the character's left edge, here the area's
        // left.
        EXPECT_EQ(box.model.GetCharX(1, 1, 1, false), area.left) << "the first character at the box's left";
        EXPECT_EQ(box.model.Caret(), (EditPosition{1, 1, c.chars})) << "the caret after the text";
        const int caretX = box.model.GetCharX(1, 1, c.chars);
        EXPECT_GE(caretX, area.left);
        EXPECT_EQ(caretX <= area.right, c.caretInView);
    }
}

// A text set over one that was scrolled shows the new text from its start (its caret at its
// end): a multi-line box from its first line, a single-line box from its first character; the
// box is drawn once when the caller asks for it and not at all when it does not.
TEST(EditViewSetText, ABoxOpensOnItsStartAndOnlyTheCallerRedraws) {
    struct Case {
        const char* name;
        bool multiLine;
        bool redraw;
    };
    for (const Case& c : {Case{"multi-line, redrawn", true, true}, Case{"multi-line, no redraw", true, false},
                          Case{"single-line, redrawn", false, true}, Case{"single-line, no redraw", false, false}}) {
        SCOPED_TRACE(c.name);
        EditBoxOptions options = c.multiLine ? MultiLine(100, 12.0f) : SingleLine(100, 6.0f);
        options.scrollBarWanted = c.multiLine;
        Box box(options);
        // The old text, scrolled to its end.
        if (c.multiLine) {
            box.model.SetText(OneCharLines(30));
            box.model.ScrollToBarPosition(box.model.Bar().maximum);
            ASSERT_GT(box.model.ScrollY(), 0);
        } else {
            box.model.SetText(std::string(60, 'a'));
            box.model.SetHorizontalOffset(1000);
            ASSERT_GT(box.model.ScrollX(), 0);
        }
        box.recorder.redraws = 0;

        // The second argument asks for the redraw; without it, SetText draws nothing.
        box.model.SetText(c.multiLine ? OneCharLines(20) : std::string(30, 'b'), c.redraw);
        EXPECT_EQ(box.recorder.redraws, c.redraw ? 1 : 0);
        EXPECT_EQ(box.model.ScrollY(), 0);
        EXPECT_EQ(box.model.Bar().position, 1);
        EXPECT_EQ(box.model.ScrollX(), 0);
        int firstLine = 0, firstRow = 0, lastLine = 0, lastRow = 0;
        box.model.GetVisibleRows(firstLine, firstRow, lastLine, lastRow);
        EXPECT_EQ(firstLine, 1);
        EXPECT_EQ(firstRow, 1);
        if (c.multiLine) {
            EXPECT_LT(lastLine, 20) << "the text overflows the box";
            EXPECT_EQ(box.model.Caret(), (EditPosition{20, 1, 1})) << "the caret after the text";
        }
    }
}

TEST(EditViewGeometry, RowRectangleAlignment) {
    struct Case {
        int align;
        int chars;
        int left;
    };
    // Left alignment starts at 6; centring 18 px of text starts at 47, and right alignment at 88.
    // 30 characters take 180 px, wider than the area, so every alignment starts at 6.
    for (const Case& c : {Case{0, 3, 6}, Case{1, 3, 6 + 41}, Case{2, 3, 106 - 18}, Case{1, 30, 6}, Case{2, 30, 6}}) {
        EditBoxOptions options = SingleLine(100, 6.0f);
        options.textAlign = c.align;
        options.text = std::string(static_cast<size_t>(c.chars), 'a');
        Box box(options);
        const EditRect r = box.model.GetRowRect(1, 1);
        EXPECT_EQ(r.left, c.left) << c.align << " " << c.chars;
        EXPECT_EQ(r.right, c.left + 6 * c.chars);
        EXPECT_EQ(r.top, 6 - 1);  // centred in the 18-px area: top 3 + 3, less 1
        // The row is 12 px high, from 5 to 17.
        EXPECT_EQ(r.bottom, 5 + 12);
    }
    Box box(SingleLine());
    EXPECT_EQ(box.model.GetRowRect(1, 2), EditRect{});
    EXPECT_EQ(box.model.GetRowRect(0, 1), EditRect{});
    EXPECT_EQ(box.model.GetRowRect(1, 1).Width(), 0);  // the empty row
}

TEST(EditViewGeometry, CharacterPositions) {
    Box box(MultiLine(100, 12.0f));
    box.model.SetText("ab\xD6\xD0");
    // Letters a and b measure 7.6 px each; the two-byte character keeps 12 px.
    box.model.SetFont(12.0f, edit_test::FixedWidths(12.0f, {{L'a', 7.6f}, {L'b', 7.6f}}));
    // Integer sums, cut after each addition: 7, 14, 26.
    int width = -1;
    // Column 0 is the row's left. Each later column gives the right edge of that character, and
    // width receives the character's own width.
    EXPECT_EQ(box.model.GetCharX(1, 1, 0), 6);
    EXPECT_EQ(box.model.GetCharX(1, 1, 1), 13);
    EXPECT_EQ(box.model.GetCharX(1, 1, 2, true, &width), 20);
    EXPECT_EQ(width, 7);
    EXPECT_EQ(box.model.GetCharX(1, 1, 3, true, &width), 32);
    EXPECT_EQ(width, 12);
    // With false, the same call gives the character's left edge, which is the previous character's
    // right edge.
    EXPECT_EQ(box.model.GetCharX(1, 1, 3, false), 20);
    EXPECT_EQ(box.model.GetCharX(1, 1, 1, false), 6);
    // A column past the row's end, or a line that does not exist, gives 0.
    EXPECT_EQ(box.model.GetCharX(1, 1, 4), 0);
    EXPECT_EQ(box.model.GetCharX(2, 1, 0), 0);

    std::vector<EditCharPoint> points;
    // There is one point per character, each at its left edge and on the row's bottom less 1. The
    // call returns 1 when the row exists.
    EXPECT_EQ(box.model.GetRowCharPositions(1, 1, points), 1);
    ASSERT_EQ(points.size(), 3u);
    EXPECT_EQ(points[0].x, 6.0f);
    EXPECT_EQ(points[1].x, 13.0f);
    EXPECT_EQ(points[2].x, 20.0f);
    EXPECT_EQ(points[0].y, static_cast<float>(box.model.GetRowRect(1, 1).bottom - 1));
    points.clear();
    // The extra arguments 1 and 2 give one point, the second character's, at 13.
    EXPECT_EQ(box.model.GetRowCharPositions(1, 1, points, 1, 2), 1);
    ASSERT_EQ(points.size(), 1u);
    EXPECT_EQ(points[0].x, 13.0f);
    EXPECT_EQ(box.model.GetRowCharPositions(1, 2, points), 0);
}

TEST(EditViewResize, CaretStaysBeforeTheSameCharacter) {
    Box box(MultiLine(100, 12.0f));
    box.model.SetText(std::string(20, 'a'));
    // Offset 10 in the line is row 2 column 2 here, so row 1 holds 8 characters.
    box.model.SetCaretInLine(1, 10);
    ASSERT_EQ(box.model.Caret(), (EditPosition{1, 2, 2}));
    EditLayout narrow = AreaLayout(60);
    box.model.SetLayout(narrow);
    // OnResize wraps the rows again after SetLayout. The caret stays before the eleventh
    // character, which in rows of 5 is the end of row 2.
    box.model.OnResize();
    EXPECT_EQ(box.model.GetLineRowCount(1), 4);  // rows of 5
    EXPECT_EQ(box.model.Caret(), (EditPosition{1, 2, 5}));
    EXPECT_EQ(box.model.CaretPoint().x, 6.0f + 60.0f);
}

TEST(EditViewResize, NewFontMeasuresAgain) {
    EditBoxOptions options = MultiLine(100, 12.0f);
    options.measurer = nullptr;  // the cell rule
    options.text = std::string(20, 'a');
    Box box(options);
    EXPECT_EQ(box.model.GetLineRowCount(1), 2);  // 6 px each: 16 + 4
    // A new font measures every character again. Under the cell rule a letter at 24 px is 12 px
    // wide, 20 letters need three rows, and the line's height is the rows times the size plus 2.
    box.model.SetFont(24.0f, nullptr);
    EXPECT_EQ(box.model.Lines().Line(1)->widths[0], 12.0f);
    EXPECT_EQ(box.model.GetLineRowCount(1), 3);
    EXPECT_EQ(box.model.Lines().Line(1)->height, 24 * 3 + 2);
    EXPECT_EQ(box.model.CaretHeight(), 24);
}

}  // namespace
