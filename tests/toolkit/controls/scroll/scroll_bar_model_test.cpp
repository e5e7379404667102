// The scroll bars' model: range, thumb placement, part rectangles, hit tests, hot part, reset.
#include <gtest/gtest.h>

#include "tests/drawing/gdiplus_fixture.h"
#include "tests/drawing/picture_bytes.h"
#include "tests/toolkit/controls/scroll/scroll_bar_fixture.h"

using namespace toolkit;
using scroll_test::TestBar;

namespace {

using ScrollBarModelTest = GdiplusTest;

// Compares each float field of a RectF; the name tells failing rectangles apart.
void ExpectRect(const drawing::RectF& r, float x, float y, float w, float h, const char* name) {
    EXPECT_FLOAT_EQ(r.X, x) << name;
    EXPECT_FLOAT_EQ(r.Y, y) << name;
    EXPECT_FLOAT_EQ(r.Width, w) << name;
    EXPECT_FLOAT_EQ(r.Height, h) << name;
}

// Field-by-field equality for two RECTs.
bool SameBarRect(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

TEST_F(ScrollBarModelTest, DefaultsLayTheBarOut) {
    TestBar v(true);
    const ScrollBarState& s = v.model.State();
    // A 14 by 100 bar: arrows 15 long at 0 and at 100 - 15 - 1 = 84, and a 30-pixel thumb inset
    // one pixel on each side of the breadth, starting at 16 just past the first arrow.
    ExpectRect(s.BarRect, 0, 0, 14, 100, "vertical bar");
    ExpectRect(s.FirstArrowRect, 0, 0, 14, 15, "vertical first arrow");
    ExpectRect(s.SecondArrowRect, 0, 84, 14, 15, "vertical second arrow");
    ExpectRect(s.ThumbRect, 1, 16, 12, 30, "vertical thumb");
    EXPECT_EQ(s.HotPart, kScrollPartNone);
    EXPECT_EQ(s.Minimum, 1);
    EXPECT_EQ(s.Maximum, 100);
    EXPECT_EQ(s.Position, 1);
    EXPECT_EQ(s.WheelStep, 1);
    EXPECT_EQ(s.RoundedStyle, 1);
    EXPECT_FALSE(s.ArrowGlyph.empty());
    EXPECT_FALSE(s.ChevronGlyph.empty());

    TestBar h(false);
    const ScrollBarState& t = h.model.State();
    ExpectRect(t.BarRect, 0, 0, 100, 14, "horizontal bar");
    ExpectRect(t.FirstArrowRect, 0, 0, 15, 14, "horizontal first arrow");
    ExpectRect(t.SecondArrowRect, 84, 0, 15, 14, "horizontal second arrow");
    ExpectRect(t.ThumbRect, 16, 1, 30, 12, "horizontal thumb");
    // WheelStep(5) on the horizontal bar answers 0.
    EXPECT_EQ(h.model.WheelStep(5), 0);  // the horizontal bar has no wheel step
}

TEST_F(ScrollBarModelTest, ThumbFollowsThePosition) {
    struct Case {
        bool vertical;
        int position;
        float thumb;
    };
    // The vertical thumb lies one pixel nearer its first arrow than the horizontal one.
    const Case cases[] = {
        {true, 1, 16},   {true, 5, 16},   {true, 8, 16},   {true, 9, 17},    {true, 50, 33},  {true, 100, 54},
        {false, 1, 16},  {false, 5, 16},  {false, 6, 17},  {false, 50, 34},  {false, 100, 55},
    };
    // With 15-pixel arrows and a 40-pixel track the horizontal thumb starts at 15 +
    // floor((position - 1) * 40 / 99) and the vertical one a pixel less, never before 16 nor past
    // 55 or 54: position 9 gives 15 + 3 - 1 = 17 vertically, 6 gives 15 + 2 = 17 horizontally, and
    // 50 gives 34 or 33.
    TestBar v(true), h(false);
    for (const Case& c : cases) {
        TestBar& bar = c.vertical ? v : h;
        // Position with 0 as its second argument stores the value and moves the thumb to match.
        bar.model.Position(c.position, 0);
        EXPECT_FLOAT_EQ(bar.ThumbStart(), c.thumb) << (c.vertical ? "vertical " : "horizontal ") << c.position;
    }
}

TEST_F(ScrollBarModelTest, PositionIsHeldToTheRangeByBothBars) {
    for (const bool vertical : {true, false}) {
        SCOPED_TRACE(vertical ? "vertical" : "horizontal");
        TestBar bar(vertical);
        // Position answers the stored value after clamping: 500 becomes the maximum 100 and -3 the
        // minimum 1.
        EXPECT_EQ(bar.model.Position(500, 0), 100);
        EXPECT_FLOAT_EQ(bar.ThumbStart(), vertical ? 54 : 55) << "at the far end of the track, not beyond the bar";
        EXPECT_EQ(bar.model.Position(-3, 0), 1);
        EXPECT_EQ(bar.model.Position(), 1);
        EXPECT_FLOAT_EQ(bar.ThumbStart(), 16);
    }
}

TEST_F(ScrollBarModelTest, APositionOutsideTheRangeKeepsTheThumbOnTheTrack) {
    // SetRange stores a position as given; the thumb still stays between the arrows.
    for (const bool vertical : {true, false}) {
        TestBar bar(vertical);
        // SetRange stores the position 900 unclamped.
        bar.model.SetRange(std::nullopt, std::nullopt, std::nullopt, std::nullopt, 900);
        // UpdateThumb places the thumb from the stored position, held on the track at 54 or 55.
        bar.model.UpdateThumb();
        EXPECT_FLOAT_EQ(bar.ThumbStart(), vertical ? 54 : 55) << vertical;
        bar.model.SetRange(std::nullopt, std::nullopt, std::nullopt, std::nullopt, -900);
        bar.model.UpdateThumb();
        EXPECT_FLOAT_EQ(bar.ThumbStart(), 16) << vertical;
    }
}

TEST_F(ScrollBarModelTest, RangeOfWidthZeroKeepsTheThumbAtTheFirstArrow) {
    for (const bool vertical : {true, false}) {
        TestBar bar(vertical);
        bar.model.SetRange(50, 50);
        for (const int position : {1, 50, 51, 100000, -7}) {
            bar.model.Position(position, 0);
            EXPECT_FLOAT_EQ(bar.ThumbStart(), 16) << vertical << " " << position;
        }
    }
}

TEST_F(ScrollBarModelTest, BarTooShortForItsThumbKeepsItAtTheFirstArrow) {
    for (const bool vertical : {true, false}) {
        ScrollBarCreateOptions options;
        (vertical ? options.height : options.width) = 10;
        // A 10-pixel bar has a track of 10 - 30 - 30 = -50 pixels, and the thumb stays at 16 for
        // any position.
        TestBar bar(vertical, options);
        for (const int position : {1, 50, 100}) {
            bar.model.Position(position, 0);
            EXPECT_FLOAT_EQ(bar.ThumbStart(), 16) << vertical << " " << position;
        }
    }
}

TEST_F(ScrollBarModelTest, ThumbCountsItsOffsetFromTheMinimum) {
    struct Case {
        int minimum, maximum, position;
        float vertical, horizontal;
    };
    // A 100-pixel bar: arrows of 15, a thumb of 30, a track of 40.
    const Case cases[] = {
        {5, 100, 5, 16, 16},       // at the minimum: against the first arrow
        {5, 100, 100, 54, 55},     // at the maximum: against the second arrow
        {50, 100, 100, 54, 55},    // the far end, not 15 + floor(99 * 40 / 50) - 1 = 93
        {50, 100, 75, 34, 35},     // half way: 15 + 20 (- 1)
        {50, 150, 100, 34, 35},
        {-20, 20, 0, 34, 35},
    };
    for (const Case& c : cases) {
        for (const bool vertical : {true, false}) {
            // The thumb counts from the minimum: 75 in 50..100 gives 15 + floor(25 * 40 / 50) = 35
            // horizontally and one less vertically.
            TestBar bar(vertical, {.minimum = c.minimum, .maximum = c.maximum, .position = c.position});
            bar.model.Position(c.position, 0);
            EXPECT_FLOAT_EQ(bar.ThumbStart(), vertical ? c.vertical : c.horizontal)
                << (vertical ? "vertical " : "horizontal ") << c.minimum << ".." << c.maximum << " at " << c.position;
        }
    }
}

TEST_F(ScrollBarModelTest, PartAtAPoint) {
    TestBar v(true);
    struct Case {
        int x, y, part;
    };
    // Parts include their far edges: the first arrow covers y 0..15, the thumb 16..46 and the
    // second arrow 84..99, while the bar reaches x 14 and y 100; any other point is no part.
    const Case cases[] = {
        {5, 15, kScrollPartFirstArrow},   // the arrow's lower edge belongs to it
        {5, 16, kScrollPartThumb},        // the thumb wins where it touches the arrow
        {5, 46, kScrollPartThumb},
        {5, 50, kScrollPartBar},          {5, 84, kScrollPartSecondArrow}, {5, 99, kScrollPartSecondArrow},
        {5, 100, kScrollPartBar},         {14, 50, kScrollPartBar},        {15, 50, kScrollPartNone},
        {-1, 50, kScrollPartNone},        {5, 101, kScrollPartNone},
    };
    for (const Case& c : cases) {
        // GetPartAt takes bar points, HitTest the same point shifted by the view's origin (20,
        // 30).
        EXPECT_EQ(v.model.GetPartAt(c.x, c.y), c.part) << c.x << "," << c.y;
        // The hit test takes host-window points.
        EXPECT_EQ(v.model.HitTest(c.x + v.view.origin.x, c.y + v.view.origin.y), c.part) << c.x << "," << c.y;
    }
}

TEST_F(ScrollBarModelTest, PartRectanglesAreTruncatedEdges) {
    TestBar v(true);
    // GetPartRects answers the bar, first arrow, second arrow and thumb as RECTs with truncated
    // edges, so the second arrow ends at 84 + 15 = 99 and the thumb spans 1..13 by 16..46.
    const auto rects = v.model.GetPartRects();
    EXPECT_TRUE(SameBarRect(rects[0], RECT{0, 0, 14, 100}));
    EXPECT_TRUE(SameBarRect(rects[1], RECT{0, 0, 14, 15}));
    EXPECT_TRUE(SameBarRect(rects[2], RECT{0, 84, 14, 99}));
    EXPECT_TRUE(SameBarRect(rects[3], RECT{1, 16, 13, 46}));
}

TEST_F(ScrollBarModelTest, HotBarRepaintsOnceOtherPartsEveryTime) {
    TestBar v(true);
    // Setting the bar hot twice repaints once with reason 9, while the thumb repaints on each call
    // even when it is already hot.
    v.model.SetHotPart(kScrollPartBar);
    v.model.SetHotPart(kScrollPartBar);
    EXPECT_EQ(v.view.redraws, std::vector<int>({9}));
    v.view.Clear();
    v.model.SetHotPart(kScrollPartThumb);
    v.model.SetHotPart(kScrollPartThumb);
    EXPECT_EQ(v.view.redraws, std::vector<int>({9, 9}));
    EXPECT_EQ(v.model.State().HotPart, kScrollPartThumb);

    // A hover-only bar fades its new picture in instead.
    TestBar hover(true, {.hoverOnly = 1});
    // On a hover-only bar each change counts one fade and no redraw.
    hover.model.SetHotPart(kScrollPartFirstArrow);
    hover.model.SetHotPart(kScrollPartNone);
    EXPECT_EQ(hover.view.fades, 2);
    EXPECT_TRUE(hover.view.redraws.empty());
}

TEST_F(ScrollBarModelTest, NegativeArrowSizeIsZeroOnlyForTheVerticalBar) {
    TestBar v(true, {.arrowSize = -5}), h(false, {.arrowSize = -5});
    // The vertical bar reads a negative arrow size as 0 and lays its second arrow at 100 - 0 - 1 =
    // 99 with no height; the horizontal bar keeps -5.
    EXPECT_EQ(v.model.GetArrowSize(), 0);
    EXPECT_EQ(h.model.GetArrowSize(), -5);
    ExpectRect(v.model.State().SecondArrowRect, 0, 99, 14, 0, "vertical second arrow");
}

TEST_F(ScrollBarModelTest, ResizeKeepsTheThumbsPlaceAlongTheAxis) {
    TestBar v(true);
    v.model.Position(50, 0);
    v.view.size = {20, 200};
    // OnSize rereads the view's size and lays the parts out for 20 by 200: the second arrow at 200
    // - 15 - 1 = 184, the thumb keeping its start 33 and taking a breadth of 20 - 2.
    v.model.OnSize();
    const ScrollBarState& s = v.model.State();
    ExpectRect(s.BarRect, 0, 0, 20, 200, "bar");
    ExpectRect(s.SecondArrowRect, 0, 184, 20, 15, "second arrow");
    ExpectRect(s.ThumbRect, 1, 33, 18, 30, "thumb");
    // Only UpdateThumb moves the thumb to suit the longer track of 200 - 60 = 140 pixels.
    v.model.UpdateThumb();
    EXPECT_FLOAT_EQ(v.ThumbStart(), 15 + 69 - 1);  // floor(49 * 140 / 99) = 69
}

TEST_F(ScrollBarModelTest, SettersStoreWithoutChecking) {
    TestBar v(true);
    // SetRange takes minimum, maximum, small step, page step, position and wheel step, and answers
    // 1 even for a minimum above the maximum.
    EXPECT_EQ(v.model.SetRange(200, 10, 0, -4, 300, 3), 1);
    const ScrollBarState& s = v.model.State();
    EXPECT_EQ(s.Minimum, 200);
    EXPECT_EQ(s.Maximum, 10);
    EXPECT_EQ(s.SmallStep, 0);
    EXPECT_EQ(s.PageStep, -4);
    EXPECT_EQ(s.Position, 300);
    EXPECT_EQ(s.WheelStep, 3);
    EXPECT_FLOAT_EQ(v.ThumbStart(), 16);  // no thumb update
    EXPECT_TRUE(v.view.redraws.empty());
    // SmallStep with a value stores it and answers it; PageStep without one reads back.
    EXPECT_EQ(v.model.SmallStep(4), 4);
    EXPECT_EQ(v.model.PageStep(), -4);
    EXPECT_EQ(v.model.GetMaximum(), 10);

    // On the vertical bar the thumb length is its height, here 50.
    EXPECT_EQ(v.model.SetThumbLength(50), 1);
    EXPECT_FLOAT_EQ(v.model.State().ThumbRect.Height, 50);
    // SetLength resizes through the view and lays the parts out again, moving the second arrow to
    // 160 - 15 - 1 = 144.
    EXPECT_EQ(v.model.SetLength(160), 1);
    EXPECT_EQ(v.view.size.cy, 160);
    ExpectRect(v.model.State().SecondArrowRect, 0, 144, 14, 15, "second arrow after SetLength");

    TestBar h(false);
    h.model.SetLength(300);
    EXPECT_EQ(h.view.size.cx, 300);
    ExpectRect(h.model.State().SecondArrowRect, 284, 0, 15, 14, "horizontal second arrow");
}

TEST_F(ScrollBarModelTest, PositionRefreshesAsEachBarDoes) {
    TestBar v(true);
    // Position with one argument repaints a visible vertical bar once with reason 9; hidden, or
    // with 0 as its second argument, it does not repaint.
    v.model.Position(10);
    EXPECT_EQ(v.view.redraws, std::vector<int>({9}));
    v.view.Clear();
    v.view.visible = false;
    v.model.Position(20);
    EXPECT_TRUE(v.view.redraws.empty());
    v.model.Position(30, 0);
    EXPECT_TRUE(v.view.redraws.empty());

    TestBar h(false);
    h.view.visible = false;
    // The horizontal bar reapplies its bounds through the view instead of checking visibility, and
    // does not redraw while hidden.
    h.model.Position(10);
    EXPECT_EQ(h.view.boundsReapplied, 1);  // no visibility test of its own
    EXPECT_TRUE(h.view.redraws.empty());
}

TEST_F(ScrollBarModelTest, ResetClearsTheRangeAndSkins) {
    for (const bool vertical : {true, false}) {
        // Reset zeroes the range, steps, position, hot parts, host window and bar rectangle and
        // unloads the skins, but keeps the arrow size, rounded style and glyphs.
        TestBar bar(vertical, {.roundedStyle = 0, .arrowSize = 12});
        drawing::SkinImage skin;
        ASSERT_TRUE(skin.Load(MakeFilledPicture(6, 6, 0xFF00FF00)));
        bar.model.SetImages(skin, skin, skin, skin);
        ASSERT_TRUE(bar.model.Skins().Track.IsLoaded());
        bar.model.SetHotPart(kScrollPartBar);
        bar.model.Reset();
        const ScrollBarState& s = bar.model.State();
        EXPECT_EQ(s.Minimum, 0);
        EXPECT_EQ(s.Maximum, 0);
        EXPECT_EQ(s.Position, 0);
        EXPECT_EQ(s.SmallStep, 0);
        EXPECT_EQ(s.PageStep, 0);
        EXPECT_EQ(s.HotPart, 0);
        EXPECT_EQ(s.PreviousHotPart, 0);
        EXPECT_EQ(s.HostWindow, nullptr);
        ExpectRect(s.BarRect, 0, 0, 0, 0, "bar");
        EXPECT_EQ(s.ArrowSize, 12);
        EXPECT_EQ(s.RoundedStyle, 0);
        EXPECT_FALSE(s.ArrowGlyph.empty());
        EXPECT_FALSE(bar.model.Skins().Track.IsLoaded());
        // The vertical bar clears its thumb rectangle, while the horizontal one keeps its first
        // arrow at the arrow size 12.
        if (vertical) {
            ExpectRect(s.ThumbRect, 0, 0, 0, 0, "vertical thumb");
        } else {
            ExpectRect(s.FirstArrowRect, 0, 0, 12, 14, "horizontal first arrow stays");
        }
    }
}

}  // namespace
