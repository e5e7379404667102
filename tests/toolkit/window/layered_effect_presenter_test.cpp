#include "toolkit/window/layered_effect_presenter.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>

#include "drawing/drawing_object.h"
#include "tests/drawing/picture_bytes.h"
#include "tests/support/gdi_objects.h"
#include "tests/support/test_support.h"
#include "tests/toolkit/window/effect_test_support.h"
#include "toolkit/window/layered_style.h"

namespace {

using effecttest::AlphaOf;
using effecttest::PopupWindow;
using effecttest::RecordingPacer;
using effecttest::StoredPixel;
using effecttest::WatchingPresenter;
using toolkit::EffectFrame;
using toolkit::EffectPlan;
using toolkit::LayeredEffectPresenter;

constexpr RECT kPresenterWindow{100, 100, 550, 350};
constexpr std::uint32_t kPictureColour = 0x336699;
constexpr std::uint32_t kOpaquePicture = 0xFF000000u | kPictureColour;

class LayeredEffects : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(drawing::StartGdiplus());
        ASSERT_TRUE(window_.Handle());
        ASSERT_TRUE(effecttest::MakeOpaquePicture(picture_, 450, 250, kPictureColour));
    }

    // Plays the plan through the real presenter and keeps, per frame number, the stored pixels at
    // the points asked for.
    std::map<int, std::vector<std::uint32_t>> Play(const EffectPlan& plan, const std::vector<POINT>& points,
                                                   std::span<const std::uint8_t> lightLine = {}) {
        LayeredEffectPresenter presenter(window_.Handle(), picture_.GetHDC(), true, lightLine);
        std::map<int, std::vector<std::uint32_t>> seen;
        WatchingPresenter watcher(presenter, [&](const EffectFrame& frame) {
            for (const POINT& p : points) seen[frame.number].push_back(StoredPixel(presenter.FrameSurface(), p.x, p.y));
        });
        RecordingPacer pacer;
        EXPECT_TRUE(toolkit::PlayEffect(plan, watcher, pacer));
        EXPECT_FALSE(presenter.FrameSurface().IsCreated());  // released at the end
        return seen;
    }

    EffectPlan Show(int effect) const { return toolkit::ShowEffectPlan(effect, kPresenterWindow, SIZE{450, 250}); }
    EffectPlan Close(int effect) const { return toolkit::CloseEffectPlan(effect, kPresenterWindow, SIZE{450, 250}); }

    PopupWindow window_{kPresenterWindow, WS_EX_LAYERED | WS_EX_TOOLWINDOW};
    drawing::DibCanvas picture_;
};

TEST_F(LayeredEffects, ZoomStretchesThePictureIntoTheFramesCorner) {
    const auto seen = Play(Show(1), {{10, 10}, {160, 90}, {200, 100}, {449, 249}});
    // Frame 1 is 166 x 92: the picture fills that corner and nothing else.
    EXPECT_EQ(seen.at(1)[0], kOpaquePicture);
    EXPECT_EQ(seen.at(1)[1], kOpaquePicture);
    EXPECT_EQ(seen.at(1)[2], 0u);
    EXPECT_EQ(seen.at(10)[3], kOpaquePicture);
    EXPECT_TRUE(toolkit::HasLayeredStyle(window_.Handle()));
}

TEST_F(LayeredEffects, CollapseToTheMiddleRowBlendsOverEarlierFrames) {
    const auto seen = Play(Close(4), {{10, 10}, {10, 210}});
    // Frame 2 puts the picture into 450 x 200; below it frame 1's picture is still there.
    EXPECT_EQ(seen.at(2)[0], kOpaquePicture);
    EXPECT_EQ(seen.at(2)[1], kOpaquePicture);
}

TEST_F(LayeredEffects, TintFadeEndsInAVeilWithTheLightLine) {
    const drawing::Bytes line = MakeFilledPicture(8, 7, 0xFFFF0000);
    // (5, 5): veil only at frame 8; the line's rows are 16.5 to 23.5 at frame 8 (a strip 33 high)
    // and 2.5 to 9.5 at frame 9 (5 high): (225, 20), (50, 20), then (225, 5), (50, 5).
    const auto seen = Play(Close(11), {{5, 5}, {225, 20}, {50, 20}, {225, 5}, {50, 5}}, line);
    ASSERT_TRUE(seen.count(7));
    EXPECT_EQ(seen.at(7)[0], kOpaquePicture);
    ASSERT_TRUE(seen.count(8));
    EXPECT_NEAR(AlphaOf(seen.at(8)[0]), 50, 1);
    const std::uint32_t veil = seen.at(8)[0];  // white: the three colour bytes alike
    EXPECT_EQ(veil & 0xFF, (veil >> 8) & 0xFF);
    EXPECT_EQ(veil & 0xFF, (veil >> 16) & 0xFF);
    EXPECT_GT(veil & 0xFF, 0u);
    EXPECT_NEAR(AlphaOf(seen.at(8)[1]), 255, 1);
    EXPECT_GT((seen.at(8)[1] >> 16) & 0xFF, 200u);  // red
    EXPECT_LT(seen.at(8)[1] & 0xFF, 40u);
    EXPECT_NEAR(AlphaOf(seen.at(8)[2]), 255, 1);     // the line is the full width at frame 8
    ASSERT_TRUE(seen.count(9));
    EXPECT_NEAR(AlphaOf(seen.at(9)[1]), 30, 1);      // the veil alone below the shorter strip's line
    EXPECT_NEAR(AlphaOf(seen.at(9)[3]), 255, 1);
    EXPECT_NEAR(AlphaOf(seen.at(9)[4]), 30, 1);      // half the width: x 50 is outside it
    EXPECT_FALSE(seen.count(10));
}

TEST_F(LayeredEffects, TintFadeWithAPictureThatDoesNotDecodeShowsTheVeilAlone) {
    const std::uint8_t broken[] = {0x89, 'P', 'N', 'G', 1, 2, 3};
    const auto seen = Play(Close(11), {{225, 20}}, broken);
    ASSERT_TRUE(seen.count(8));
    EXPECT_NEAR(AlphaOf(seen.at(8)[0]), 50, 1);
}

TEST_F(LayeredEffects, FlipDrawsTheCardWithItsAlphaAndNothingEdgeOn) {
    const auto seen = Play(Show(10), {{225, 125}, {20, 125}, {50, 125}});
    // Frame 1: the card spans x 47 .. 402 at constant alpha 84.
    EXPECT_NEAR(AlphaOf(seen.at(1)[0]), 84, 1);
    EXPECT_EQ(seen.at(1)[1], 0u);
    EXPECT_NEAR(AlphaOf(seen.at(1)[2]), 84, 1);
    // Frame 10: edge-on, an empty frame.
    EXPECT_EQ(seen.at(10)[0], 0u);
    EXPECT_EQ(seen.at(10)[2], 0u);
    // Frame 20: face-on from x 45, opaque.
    EXPECT_EQ(seen.at(20)[0], kOpaquePicture);
    EXPECT_EQ(seen.at(20)[1], 0u);
}

TEST_F(LayeredEffects, PlainStyleIsLeftAloneWhenThereIsNothingToPlay) {
    PopupWindow plain(kPresenterWindow, WS_EX_TOOLWINDOW);
    RecordingPacer pacer;
    EXPECT_FALSE(toolkit::RunShowEffect(plain.Handle(), picture_.GetHDC(), false, 0, pacer));
    EXPECT_FALSE(toolkit::RunShowEffect(plain.Handle(), picture_.GetHDC(), false, 11, pacer));
    EXPECT_FALSE(toolkit::RunCloseEffect(plain.Handle(), picture_.GetHDC(), 12, {}, pacer));
    // No picture, or a client area without size: the effect cannot be shown.
    EXPECT_FALSE(toolkit::RunShowEffect(plain.Handle(), nullptr, false, 1, pacer));
    PopupWindow empty(RECT{0, 0, 0, 0}, WS_EX_TOOLWINDOW);
    EXPECT_FALSE(toolkit::RunCloseEffect(empty.Handle(), picture_.GetHDC(), 1, {}, pacer));
    EXPECT_FALSE(toolkit::RunShowEffect(nullptr, picture_.GetHDC(), false, 1, pacer));
    EXPECT_FALSE(toolkit::HasLayeredStyle(plain.Handle()));
    EXPECT_FALSE(toolkit::HasLayeredStyle(empty.Handle()));
    EXPECT_TRUE(pacer.delays.empty());
}

TEST_F(LayeredEffects, CloseEffectsLeaveThePlainWindowLayered) {
    PopupWindow plain(kPresenterWindow, WS_EX_TOOLWINDOW);
    RecordingPacer pacer;
    EXPECT_TRUE(toolkit::RunCloseEffect(plain.Handle(), picture_.GetHDC(), 3, {}, pacer));
    EXPECT_TRUE(toolkit::HasLayeredStyle(plain.Handle()));
    EXPECT_EQ(pacer.Total(), 316u);
}

TEST_F(LayeredEffects, AWindowThatGoesAwayMidEffectEndsIt) {
    auto doomed = std::make_unique<PopupWindow>(kPresenterWindow, WS_EX_LAYERED | WS_EX_TOOLWINDOW);
    LayeredEffectPresenter presenter(doomed->Handle(), picture_.GetHDC(), true);
    int frames = 0;
    WatchingPresenter watcher(presenter, [&](const EffectFrame&) {
        if (++frames == 3) doomed.reset();
    });
    RecordingPacer pacer;
    EXPECT_FALSE(toolkit::PlayEffect(Close(2), watcher, pacer));
    EXPECT_EQ(frames, 4);                // the fourth frame finds no window
    EXPECT_EQ(pacer.delays.size(), 3u);  // and no pause follows it
    EXPECT_FALSE(presenter.FrameSurface().IsCreated());
}

TEST_F(LayeredEffects, EachFrameIsDrawnFromThePictureAsItIsThen) {
    // The picture is asked for at every frame: what changes between two frames shows in the next.
    int asked = 0;
    LayeredEffectPresenter presenter(window_.Handle(), [&] { return ++asked, picture_.GetHDC(); }, true);
    std::map<int, std::uint32_t> seen;
    WatchingPresenter watcher(presenter, [&](const EffectFrame& frame) {
        seen[frame.number] = StoredPixel(presenter.FrameSurface(), 10, 10);
        if (frame.number == 4) {
            ASSERT_TRUE(effecttest::MakeOpaquePicture(picture_, 450, 250, 0x00FF00));
        }
    });
    RecordingPacer pacer;
    EXPECT_TRUE(toolkit::PlayEffect(Show(1), watcher, pacer));
    EXPECT_EQ(seen.at(4), kOpaquePicture);
    EXPECT_EQ(seen.at(5), 0xFF00FF00u) << "the frame after the change";
    EXPECT_EQ(seen.at(10), 0xFF00FF00u);
    EXPECT_GE(asked, 10);

    // A picture that is gone (the window's composite once the window is) ends the effect.
    LayeredEffectPresenter ending(window_.Handle(), [&, frames = 0]() mutable -> HDC {
        return ++frames <= 3 ? picture_.GetHDC() : nullptr;
    }, true);
    int shown = 0;
    WatchingPresenter counting(ending, [&](const EffectFrame&) { ++shown; });
    EXPECT_FALSE(toolkit::PlayEffect(Close(2), counting, pacer));
    EXPECT_EQ(shown, 3) << "Begin and two frames had the picture; the third found none";
    LayeredEffectPresenter none(window_.Handle(), [] { return HDC{}; }, true);
    EXPECT_FALSE(none.Begin(Close(2))) << "nothing to draw from: no effect at all";
}

TEST_F(LayeredEffects, FiftyEffectsLeaveNoGdiObjectsBehind) {
    const drawing::Bytes line = MakeFilledPicture(8, 7, 0xFFFFFFFF);
    RecordingPacer pacer;
    auto runOne = [&](int i) {
        const int show = i % 10 + 1, close = i % 11 + 1;
        toolkit::RunShowEffect(window_.Handle(), picture_.GetHDC(), true, show, pacer);
        toolkit::RunCloseEffect(window_.Handle(), picture_.GetHDC(), close, line, pacer);
    };
    for (int i = 0; i < 11; ++i) runOne(i);  // every effect once: whatever is made once is made now
    const int before = sbtest::CountGdiObjects();
    ASSERT_GT(before, 0);
    ASSERT_GT(before, 0);
    {
        // The count does see a device context with its bitmap.
        drawing::DibCanvas probe;
        ASSERT_TRUE(probe.Create(4, 4));
        EXPECT_GE(sbtest::CountGdiObjects(), before + 2);
    }
    for (int i = 0; i < 25; ++i) runOne(i);
    EXPECT_EQ(sbtest::CountGdiObjects(), before);
}

}  // namespace
