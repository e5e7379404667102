/*
 * Checks the planning functions behind window show and close animations. ShowEffectPlan and
 * CloseEffectPlan turn an effect number, a window rectangle and a client size into an EffectPlan:
 * a list of frames, each with a screen rectangle, an alpha, a picture placement and a pause, and
 * for some effects a veil or a flip card. FlipFrames builds the card frames that effect 10
 * carries, and TraceLinePoints, ProjectPoint and MakeBlendFunction are checked as standalone
 * helpers. Every expectation is an exact integer on one 450 x 250 window at (100, 100), so any
 * change in rounding or truncation in the planners shows up here.
 */
#include "toolkit/window/window_effects.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <numeric>

namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using toolkit::CloseEffectPlan;
using toolkit::EffectFrame;
using toolkit::EffectPlan;
using toolkit::EffectRect;
using toolkit::FlipFrame;
using toolkit::FrameFill;
using toolkit::ShowEffectPlan;

// The window of the examples: 450 x 250 at (100, 100), its client area as large.
constexpr RECT kWindow{100, 100, 550, 350};
constexpr SIZE kClient{450, 250};

// Compares only the x and y fields, so it matches any point type with those members without
// needing an equality operator.
MATCHER_P2(PointIs, x, y, "") { return arg.x == x && arg.y == y; }

// POINT has no == or printer, so vectors of points are turned into int pairs that gmock can
// compare and print as a whole.
std::vector<std::pair<int, int>> Pairs(const std::vector<POINT>& points) {
    std::vector<std::pair<int, int>> pairs;
    for (const POINT& p : points) pairs.emplace_back(p.x, p.y);
    return pairs;
}

// Collects each frame's pause in frame order, so a plan's timing can be checked as a single list.
std::vector<unsigned> Delays(const EffectPlan& plan) {
    std::vector<unsigned> delays;
    for (const EffectFrame& frame : plan.frames) delays.push_back(frame.delayMs);
    return delays;
}

// Effect 1 grows about the window centre: the first frame, 166 x 92 at (241, 178), has its centre
// at (324, 224), which is the window centre (325, 225) less truncation.
TEST(ShowEffects, ZoomGrowsFromTheCentreAndEndsWithTheWholeWindow) {
    const EffectPlan plan = ShowEffectPlan(1, kWindow, kClient);
    ASSERT_EQ(plan.frames.size(), 10u);
    EXPECT_EQ(plan.fill, FrameFill::Stretch);
    EXPECT_EQ(plan.source, (EffectRect{0, 0, 450, 250}));
    EXPECT_EQ(plan.surface.cx, 450);
    EXPECT_EQ(plan.surface.cy, 250);

    const EffectFrame& first = plan.frames[0];
    EXPECT_EQ(first.screen, (EffectRect{241, 178, 166, 92}));
    EXPECT_EQ(first.alpha, 25);
    EXPECT_EQ(first.placement, (EffectRect{0, 0, 166, 92}));
    // Alpha rises by 25 a frame, so frame 9 is 225 and frame 1 is 25, but the last frame is 255
    // rather than 250.
    EXPECT_EQ(plan.frames[8].alpha, 225);
    const EffectFrame& last = plan.frames[9];
    EXPECT_EQ(last.screen, (EffectRect{100, 100, 450, 250}));
    EXPECT_EQ(last.alpha, 255);
    EXPECT_EQ(last.placement, (EffectRect{0, 0, 450, 250}));
    // The pause is 2 ms times the frame number, which sums to 110, the total the table below
    // expects for show effect 1.
    EXPECT_THAT(Delays(plan), ElementsAre(2, 4, 6, 8, 10, 12, 14, 16, 18, 20));
}

// Frame 6 reaches 449 x 249, and frames 7 to 9 each sit 3 pixels inside the one before on every
// side, so frame 9 is 431 x 231 before frame 10 jumps to the whole window.
TEST(ShowEffects, ZoomSmallNearlyFillsAtFrameSixThenSettles) {
    const EffectPlan plan = ShowEffectPlan(3, kWindow, kClient);
    ASSERT_EQ(plan.frames.size(), 10u);
    const EffectRect six = plan.frames[5].screen;
    EXPECT_EQ(six.width, 449);
    EXPECT_EQ(six.height, 249);
    for (int k = 7; k <= 9; ++k) {
        const EffectRect before = plan.frames[k - 2].screen;
        const EffectRect now = plan.frames[k - 1].screen;
        EXPECT_EQ(now, (EffectRect{before.x + 3, before.y + 3, before.width - 6, before.height - 6})) << "frame " << k;
    }
    EXPECT_EQ(plan.frames[9].screen, (EffectRect{100, 100, 450, 250}));
    // Room for 24 more pixels each way that no frame uses.
    EXPECT_EQ(plan.surface.cx, 474);
    EXPECT_EQ(plan.surface.cy, 274);
}

TEST(ShowEffects, WipesAndSplitsStretchFromAnEdgeOrTheMiddle) {
    struct Case {
        int effect;
        EffectRect first;
    };
    // sw = 45, sh = 25 on the example window.
    const Case cases[] = {
        {2, {100, 100, 450, 250}},  // fade: the whole window throughout
        {4, {100, 100, 45, 250}},   // from the left edge
        {5, {505, 100, 45, 250}},   // from the right edge
        {6, {100, 325, 450, 25}},   // from the bottom edge
        {7, {100, 100, 450, 25}},   // from the top edge
        {8, {100, 212, 450, 25}},   // from the middle row: 225 - 12.5, truncated
        {9, {302, 100, 45, 250}},   // from the middle column: 325 - 22.5, truncated
    };
    // With sw = 45 and sh = 25, every wipe and split starts with one tenth of the window at alpha
    // 25; the fade is the only case that starts with the whole rectangle.
    for (const Case& c : cases) {
        const EffectPlan plan = ShowEffectPlan(c.effect, kWindow, kClient);
        ASSERT_EQ(plan.frames.size(), 10u) << c.effect;
        EXPECT_EQ(plan.frames[0].screen, c.first) << "effect " << c.effect;
        EXPECT_EQ(plan.frames[0].alpha, 25) << c.effect;
    }
}

// No show effect from 1 to 9 ends by leaving the picture in place; only the flip effect sets
// endsWithPicture, as the flip test shows.
TEST(ShowEffects, EveryEffectEndsWithTheWholeWindowAtFullAlpha) {
    for (int effect = 1; effect <= 9; ++effect) {
        const EffectPlan plan = ShowEffectPlan(effect, kWindow, kClient);
        ASSERT_EQ(plan.frames.size(), 10u);
        EXPECT_EQ(plan.frames.back().screen, (EffectRect{100, 100, 450, 250})) << effect;
        EXPECT_EQ(plan.frames.back().alpha, 255) << effect;
        EXPECT_FALSE(plan.endsWithPicture) << effect;
    }
}

// The totals follow from the delay lists: show 1 is 2+4+...+20 = 110, close 1 is 19+18+...+10 =
// 145, close 3 is 77+71+62+50+35+17 plus four 1s = 316, close 11 is 112+123 = 235, and either flip
// is 1+2+...+20 = 210.
TEST(Effects, FrameCountsAndTotalPauses) {
    struct Case {
        bool show;
        int effect;
        std::size_t frames;
        unsigned totalMs;
    };
    const Case cases[] = {
        {true, 1, 10, 110},   {true, 2, 10, 220},   {true, 3, 10, 275},   {true, 4, 10, 110},
        {true, 5, 10, 110},   {true, 6, 10, 110},   {true, 7, 10, 110},   {true, 8, 10, 110},
        {true, 9, 10, 110},   {true, 10, 20, 210},  {false, 1, 10, 145},  {false, 2, 10, 190},
        {false, 3, 10, 316},  {false, 4, 10, 145},  {false, 5, 10, 145},  {false, 6, 10, 145},
        {false, 7, 10, 145},  {false, 8, 10, 145},  {false, 9, 10, 145},  {false, 10, 20, 210},
        {false, 11, 10, 235},
    };
    for (const Case& c : cases) {
        const EffectPlan plan =
            c.show ? ShowEffectPlan(c.effect, kWindow, kClient) : CloseEffectPlan(c.effect, kWindow, kClient);
        EXPECT_EQ(plan.frames.size(), c.frames) << (c.show ? "show " : "close ") << c.effect;
        EXPECT_EQ(plan.TotalDelayMs(), c.totalMs) << (c.show ? "show " : "close ") << c.effect;
        // The plan carries back the effect number it was asked for.
        EXPECT_EQ(plan.effect, c.effect);
    }
}

// An effect number outside the accepted range gives an empty plan rather than an error; 11 is a
// close effect but not a show effect.
TEST(Effects, NumbersWithoutAnEffectGiveNoFrames) {
    for (int effect : {0, 11, -1, 1000}) EXPECT_TRUE(ShowEffectPlan(effect, kWindow, kClient).frames.empty());
    for (int effect : {0, 12, -5}) EXPECT_TRUE(CloseEffectPlan(effect, kWindow, kClient).frames.empty());
}

// Each frame loses 45 pixels of width and 25 of height and moves by the truncated half steps, 22
// and 12, so frame 9 is at (100 + 9 * 22, 100 + 9 * 12) = (298, 208), and its alpha is 255 - 9 *
// 25 = 30.
TEST(CloseEffects, ShrinkToTheCentreWithFallingAlpha) {
    const EffectPlan plan = CloseEffectPlan(1, kWindow, kClient);
    ASSERT_EQ(plan.frames.size(), 10u);
    EXPECT_EQ(plan.frames[0].screen, (EffectRect{122, 112, 405, 225}));
    EXPECT_EQ(plan.frames[0].alpha, 230);
    EXPECT_EQ(plan.frames[8].screen, (EffectRect{298, 208, 45, 25}));
    EXPECT_EQ(plan.frames[8].alpha, 30);
    // Width and height 0: the tenth frame is not shown, but its pause is kept.
    EXPECT_EQ(plan.frames[9].screen.width, 0);
    EXPECT_FALSE(plan.frames[9].IsPresented());
    EXPECT_THAT(Delays(plan), ElementsAre(19, 18, 17, 16, 15, 14, 13, 12, 11, 10));
}

// Frame 5 is 405 x 225, and frame 10 is back to the full 450 x 250 with alpha 5.
TEST(CloseEffects, PulseShrinksForFiveFramesThenGrowsBack) {
    const EffectPlan plan = CloseEffectPlan(2, kWindow, kClient);
    EXPECT_EQ(plan.frames[4].screen.width, 405);
    EXPECT_EQ(plan.frames[4].screen.height, 225);
    EXPECT_EQ(plan.frames[9].screen.width, 450);
    EXPECT_EQ(plan.frames[9].screen.height, 250);
    EXPECT_EQ(plan.frames[9].alpha, 5);
}

TEST(CloseEffects, SlowFadeEndsInvisibleWithShorteningPauses) {
    const EffectPlan plan = CloseEffectPlan(3, kWindow, kClient);
    // The pauses shrink to a floor of 1 ms from frame 7 on, while every rectangle stays the whole
    // window, so only alpha changes, ending at 0.
    EXPECT_THAT(Delays(plan), ElementsAre(77, 71, 62, 50, 35, 17, 1, 1, 1, 1));
    EXPECT_EQ(plan.frames[8].alpha, 30);
    EXPECT_EQ(plan.frames[9].alpha, 0);
    for (const EffectFrame& frame : plan.frames) EXPECT_EQ(frame.screen, (EffectRect{100, 100, 450, 250}));
}

TEST(CloseEffects, CollapsesTowardsEdgesAndMiddles) {
    struct Case {
        int effect;
        FrameFill fill;
        EffectRect first;
    };
    // Effect 4 collapses about the horizontal middle (y 112), 5 keeps the top edge, 6 the bottom
    // (y 125), 7 the left, 8 the right (x 145) and 9 the vertical middle (x 122), each one step of
    // 45 or 25 in on the first frame.
    const Case cases[] = {
        {4, FrameFill::BlendOver, {100, 112, 450, 225}}, {5, FrameFill::Stretch, {100, 100, 450, 225}},
        {6, FrameFill::Stretch, {100, 125, 450, 225}},   {7, FrameFill::Stretch, {100, 100, 405, 250}},
        {8, FrameFill::Stretch, {145, 100, 405, 250}},   {9, FrameFill::Stretch, {122, 100, 405, 250}},
    };
    for (const Case& c : cases) {
        const EffectPlan plan = CloseEffectPlan(c.effect, kWindow, kClient);
        EXPECT_EQ(plan.fill, c.fill) << c.effect;
        EXPECT_EQ(plan.frames[0].screen, c.first) << c.effect;
        EXPECT_FALSE(plan.frames[9].IsPresented()) << c.effect;  // collapsed to nothing
    }
}

// Frames 1 to 7 close vertically about the centre, y rising by 12 and height falling by 25 per
// frame. Frames 8 and 9 switch to full alpha with a veil whose line halves from the full 450 to
// 225, and the pauses jump to 42, 41 and 40 for the last three frames.
TEST(CloseEffects, TintFadeCollapsesThenTurnsIntoAVeilWithAShorteningLine) {
    const EffectPlan plan = CloseEffectPlan(11, kWindow, kClient);
    ASSERT_EQ(plan.frames.size(), 10u);
    EXPECT_EQ(plan.fill, FrameFill::BlendOver);
    std::vector<int> ys, heights;
    for (int k = 1; k <= 7; ++k) {
        ys.push_back(plan.frames[k - 1].screen.y);
        heights.push_back(plan.frames[k - 1].screen.height);
        EXPECT_FALSE(plan.frames[k - 1].veil) << k;
        EXPECT_EQ(plan.frames[k - 1].alpha, 255 - 25 * k);
    }
    EXPECT_THAT(ys, ElementsAre(112, 124, 136, 148, 160, 172, 184));
    EXPECT_THAT(heights, ElementsAre(225, 200, 175, 150, 125, 100, 75));

    const EffectFrame& eight = plan.frames[7];
    EXPECT_EQ(eight.screen, (EffectRect{100, 196, 450, 33}));
    EXPECT_EQ(eight.placement, (EffectRect{0, 0, 450, 50}));  // the picture goes in before the cut
    EXPECT_EQ(eight.alpha, 255);
    ASSERT_TRUE(eight.veil);
    EXPECT_EQ(eight.veil->veilAlpha, 50);
    EXPECT_FLOAT_EQ(eight.veil->lineWidth, 450);
    EXPECT_FLOAT_EQ(eight.veil->lineX, 0);
    // 16.5 is half of the frame's 33-pixel screen height.
    EXPECT_FLOAT_EQ(eight.veil->lineY, 16.5f);

    const EffectFrame& nine = plan.frames[8];
    EXPECT_EQ(nine.screen, (EffectRect{100, 208, 450, 5}));
    EXPECT_EQ(nine.alpha, 255);
    ASSERT_TRUE(nine.veil);
    EXPECT_EQ(nine.veil->veilAlpha, 30);
    EXPECT_FLOAT_EQ(nine.veil->lineWidth, 225);
    // 112.5 is (450 - 225) / 2, so the shortened line stays centred.
    EXPECT_FLOAT_EQ(nine.veil->lineX, 112.5f);

    // A negative height: the ninth frame is the last one seen.
    EXPECT_LT(plan.frames[9].screen.height, 0);
    EXPECT_FALSE(plan.frames[9].IsPresented());
    EXPECT_THAT(Delays(plan), ElementsAre(19, 18, 17, 16, 15, 14, 13, 42, 41, 40));
}

TEST(Flip, OpeningFrameOneIsASlantedCard) {
    // The third argument selects the closing order. Opening frame k stands at 9 * k degrees, so
    // frame 1 is a card turned 9 degrees: its left edge runs from y 22 to 228 and its right edge
    // from 29 to 221.
    const std::vector<FlipFrame> frames = toolkit::FlipFrames(450, 250, false);
    ASSERT_EQ(frames.size(), 20u);
    const FlipFrame& one = frames[0];
    EXPECT_EQ(one.angle, 9);
    EXPECT_THAT(one.corners, ElementsAre(PointIs(47, 22), PointIs(47, 228), PointIs(402, 221), PointIs(402, 29)));
    EXPECT_EQ(one.topEdge.size(), 9u);
    EXPECT_EQ(one.bottomEdge.size(), 9u);
    EXPECT_EQ(one.stripAlpha, 84);
    EXPECT_EQ(one.squeezedWidth, 355);
    // The strips run from edge point to edge point and cover the squeezed picture once.
    ASSERT_FALSE(one.strips.empty());
    int source = 0;
    // Each strip starts in the source where the last one ended, so together they tile the squeezed
    // picture exactly once, from the top-left corner at x 47 to the right edge at x 402.
    for (const toolkit::FlipStrip& strip : one.strips) {
        EXPECT_EQ(strip.sourceX, source);
        source += strip.target.width;
    }
    EXPECT_EQ(source, one.squeezedWidth);
    EXPECT_EQ(one.strips.front().target.x, 47);
    EXPECT_EQ(one.strips.front().target.y, 22);
    EXPECT_EQ(one.strips.back().target.x + one.strips.back().target.width, 402);
}

// At 90 degrees the card is edge-on, with no width and no strips. At frame 20 it is face-on, 360 x
// 200, inset by a tenth (45 and 25) on every side, and drawn as a single strip.
TEST(Flip, EdgeOnFrameIsEmptyAndTheLastFrameIsFaceOn) {
    const std::vector<FlipFrame> frames = toolkit::FlipFrames(450, 250, false);
    const FlipFrame& ten = frames[9];
    EXPECT_EQ(ten.angle, 90);
    EXPECT_EQ(ten.squeezedWidth, 0);
    EXPECT_TRUE(ten.strips.empty());
    const FlipFrame& twenty = frames[19];
    EXPECT_THAT(twenty.corners, ElementsAre(PointIs(45, 25), PointIs(45, 225), PointIs(405, 225), PointIs(405, 25)));
    EXPECT_EQ(twenty.stripAlpha, 255);
    ASSERT_EQ(twenty.strips.size(), 1u);  // a face-on card is one strip
    EXPECT_EQ(twenty.strips[0].target, (EffectRect{45, 25, 360, 200}));
}

TEST(Flip, ClosingRunsTheOpeningBackwards) {
    const std::vector<FlipFrame> opening = toolkit::FlipFrames(450, 250, false);
    const std::vector<FlipFrame> closing = toolkit::FlipFrames(450, 250, true);
    ASSERT_EQ(closing.size(), 20u);
    // Closing frame k is compared with opening frame 20 - k, so closing turns from 171 degrees
    // down towards 0. For k = 20 that index would be -1, so it is compared with opening frame 20,
    // the face-on card. Strip alpha falls from 246 to 75.
    for (int k = 1; k <= 20; ++k) {
        const FlipFrame& c = closing[k - 1];
        const FlipFrame& o = opening[k == 20 ? 19 : 19 - k];
        EXPECT_EQ(c.angle, 180 - 9 * k);
        EXPECT_EQ(c.stripAlpha, 255 - 9 * k) << k;
        EXPECT_EQ(Pairs({std::begin(c.corners), std::end(c.corners)}),
                  Pairs({std::begin(o.corners), std::end(o.corners)}))
            << "frame " << k;
        EXPECT_EQ(c.strips, o.strips) << "frame " << k;
    }
}

// Every flip frame covers the whole window at alpha 255, with the card drawn inside it. Showing
// pauses 1 to 20 ms, matching each frame's number; closing pauses 20 down to 1 and does not end
// with the picture.
TEST(Flip, EffectsPlayTheCardAtTheWindowsPlace) {
    const EffectPlan show = ShowEffectPlan(10, kWindow, kClient);
    EXPECT_EQ(show.fill, FrameFill::Flip);
    EXPECT_TRUE(show.endsWithPicture);
    ASSERT_EQ(show.frames.size(), 20u);
    for (const EffectFrame& frame : show.frames) {
        EXPECT_EQ(frame.screen, (EffectRect{100, 100, 450, 250}));
        EXPECT_EQ(frame.alpha, 255);
        ASSERT_TRUE(frame.flip);
        EXPECT_EQ(frame.delayMs, unsigned(frame.number));
    }
    EXPECT_EQ(show.frames[0].flip->stripAlpha, 84);

    const EffectPlan close = CloseEffectPlan(10, kWindow, kClient);
    EXPECT_FALSE(close.endsWithPicture);
    EXPECT_EQ(close.frames[0].flip->stripAlpha, 246);
    EXPECT_EQ(close.frames[19].flip->stripAlpha, 75);
    EXPECT_EQ(close.frames[0].delayMs, 20u);
    EXPECT_EQ(close.frames[19].delayMs, 1u);
}

TEST(Effects, DegenerateWindowsGiveFramesThatAreNotShown) {
    // A wipe on a window narrower than 10 pixels has a step of 0: only the last frame shows.
    const EffectPlan narrow = ShowEffectPlan(4, RECT{0, 0, 8, 100}, SIZE{8, 100});
    for (int k = 1; k <= 9; ++k) EXPECT_FALSE(narrow.frames[k - 1].IsPresented()) << k;
    EXPECT_TRUE(narrow.frames[9].IsPresented());

    // A window of zero size presents no frame for any close effect, and its flip frames have no
    // strips; neither do the frames FlipFrames makes for a 1 x 1 card.
    for (int effect = 1; effect <= 11; ++effect) {
        const EffectPlan plan = CloseEffectPlan(effect, RECT{5, 5, 5, 5}, SIZE{0, 0});
        for (const EffectFrame& frame : plan.frames) {
            EXPECT_FALSE(frame.IsPresented()) << effect;
            if (frame.flip) {
                EXPECT_TRUE(frame.flip->strips.empty());
            }
        }
    }
    for (const FlipFrame& frame : toolkit::FlipFrames(1, 1, false)) EXPECT_TRUE(frame.strips.empty());
}

// The points begin with the start, add one each time the minor coordinate steps, and always end
// with the end point, even when the last step already reached it. That is why (4, 4) to (4, 4)
// gives two points and the diagonal repeats (10, 10). For (0, 0) to (10, 3), y steps at x 2, 5 and
// 9; run backwards, those become x 8, 5 and 1.
TEST(TraceLinePoints, GivesEachStepOfTheMinorCoordinateAndBothEnds) {
    using toolkit::TraceLinePoints;
    using P = std::pair<int, int>;
    EXPECT_THAT(Pairs(TraceLinePoints(0, 0, 10, 0)), ElementsAre(P{0, 0}, P{10, 0}));
    EXPECT_THAT(Pairs(TraceLinePoints(0, 0, 10, 3)), ElementsAre(P{0, 0}, P{2, 1}, P{5, 2}, P{9, 3}, P{10, 3}));
    EXPECT_THAT(Pairs(TraceLinePoints(0, 0, 3, 10)), ElementsAre(P{0, 0}, P{1, 2}, P{2, 5}, P{3, 9}, P{3, 10}));
    EXPECT_THAT(Pairs(TraceLinePoints(0, 0, 0, 7)), ElementsAre(P{0, 0}, P{0, 7}));
    EXPECT_THAT(Pairs(TraceLinePoints(4, 4, 4, 4)), ElementsAre(P{4, 4}, P{4, 4}));
    std::vector<P> diagonal;
    for (int i = 0; i <= 10; ++i) diagonal.emplace_back(i, i);
    diagonal.emplace_back(10, 10);
    EXPECT_THAT(Pairs(TraceLinePoints(0, 0, 10, 10)), ElementsAreArray(diagonal));
    // Backwards and upwards the steps mirror.
    EXPECT_THAT(Pairs(TraceLinePoints(10, 3, 0, 0)), ElementsAre(P{10, 3}, P{8, 2}, P{5, 1}, P{1, 0}, P{0, 0}));
}

TEST(ProjectPoint, FullTurnCountsAsNoTurn) {
    using toolkit::ProjectPoint;
    // The arguments are a 3D point, two angles and a viewing distance of 450. An angle of 6.283184
    // returns the point unchanged.
    EXPECT_THAT(ProjectPoint({-100, -50, 0}, 6.283184, 0, 450), PointIs(-100, -50));
    // Just outside the tolerance the turn is real and the truncation shows it.
    EXPECT_THAT(ProjectPoint({-100, -50, 0}, 6.2831845, 0, 450), PointIs(-99, -49));
    // The second call goes through the rotation arithmetic, where coordinates land a hair inside
    // -100 and -50 and are truncated towards zero.
    EXPECT_THAT(ProjectPoint({-100, -50, 0}, 0, 0, 450), PointIs(-100, -50));
}

TEST(ProjectPoint, NearerPointsGrowAndPointsBehindTheViewerVanish) {
    using toolkit::ProjectPoint;
    // The scale is 450 / (450 + z), truncated: 100 * 1.125 = 112.5 gives 112, and 100 * 0.9 gives
    // 90.
    EXPECT_THAT(ProjectPoint({100, 100, -50}, 0, 0, 450), PointIs(112, 112));  // 450 / 400 nearer
    EXPECT_THAT(ProjectPoint({100, 100, 50}, 0, 0, 450), PointIs(90, 90));     // 450 / 500 farther
    EXPECT_THAT(ProjectPoint({100, 100, -500}, 0, 0, 450), PointIs(0, 0));     // behind the viewer
    // A turn of 30 degrees about the x axis tips the point away: y 86.6, z 50, seen at 0.9.
    EXPECT_THAT(ProjectPoint({0, 100, 0}, 0, 3.141592653589793 / 6, 450), PointIs(0, 77));
}

// By default the constant alpha is 255 and AC_SRC_ALPHA makes the source's own per-pixel alpha
// count. The constant is a single byte, so 330 wraps to 330 - 256 = 74.
TEST(MakeBlendFunction, SourceOverWithPerPixelAlpha) {
    const BLENDFUNCTION plain = toolkit::MakeBlendFunction();
    EXPECT_EQ(plain.BlendOp, AC_SRC_OVER);
    EXPECT_EQ(plain.BlendFlags, 0);
    EXPECT_EQ(plain.SourceConstantAlpha, 255);
    EXPECT_EQ(plain.AlphaFormat, AC_SRC_ALPHA);
    EXPECT_EQ(toolkit::MakeBlendFunction(84).SourceConstantAlpha, 84);
    EXPECT_EQ(toolkit::MakeBlendFunction(330).SourceConstantAlpha, 74);  // the low byte
}

}  // namespace
