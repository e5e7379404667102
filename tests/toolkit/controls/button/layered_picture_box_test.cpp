// The picture box: its layouts, the background over the picture, the slide show with its fades,
// pause on hide, rotation, the mouse routine, and what a destroyed box leaves behind.
#include <gtest/gtest.h>

#include <vector>

#include "tests/drawing/picture_bytes.h"
#include "tests/support/gdi_objects.h"
#include "tests/toolkit/support/toolkit_test_support.h"
#include "toolkit/controls/button/layered_picture_box.h"
#include "toolkit/window/message_delivery.h"

namespace {

using namespace toolkit;
using sbtest::SurfacePixel;

// ARGB values with alpha in the top byte, as SurfacePixel returns them. kClear is a fully
// transparent pixel.
constexpr std::uint32_t kClear = 0x00000000;
constexpr std::uint32_t kRed = 0xFFFF0000;
constexpr std::uint32_t kGreen = 0xFF00FF00;
constexpr std::uint32_t kBlue = 0xFF0000FF;

class PictureBoxTest : public sbtest::ToolkitTest {
protected:
    void SetUp() override {
        sbtest::ToolkitTest::SetUp();
        host_ = window_.Create(sbtest::HiddenWindow(400, 300));
        ASSERT_TRUE(host_);
    }
    HDC Surface(const LayeredPictureBox& box) const {
        return ControlEntry(host_, box.GetControlId())->Surface.GetHDC();
    }
    // OnTimer is called directly with a null window, so the tests drive both timers by hand
    // without a message loop. The id picks which timer the box handles.
    void Tick(LayeredPictureBox& box, UINT_PTR timer) { box.OnTimer(nullptr, WM_TIMER, timer, 0); }
    // A box showing the red picture with three slides (green, blue, green) and its show started.
    void StartShow(LayeredPictureBox& box) {
        ASSERT_GT(box.Create(host_, {.width = 40, .height = 30, .picture = MakeFilledPicture(40, 30, kRed)}), 0);
        // The red base picture is drawn before any slide is added, so later checks can tell the
        // base picture from the slides. SetSlideInterval with no argument then starts both the
        // slide timer and the fade timer.
        box.Redraw(0);
        box.AddSlide(MakeFilledPicture(40, 30, kGreen));
        box.AddSlide(MakeFilledPicture(40, 30, kBlue));
        box.AddSlide(MakeFilledPicture(40, 30, kGreen));
        box.SetSlideInterval();
        ASSERT_NE(box.GetFadeTimer(), 0u);
        ASSERT_NE(box.GetSlideTimer(), 0u);
    }

    LayeredWindow window_;
    HWND host_ = nullptr;
};

// Defaults: a 200 x 160 entry rect, the picture-box kind, back colour -1 and display mode 0. A
// null host yields 0, and a second Create returns the existing id.
TEST_F(PictureBoxTest, ABoxWithoutSizeIs200By160OfKindEight) {
    LayeredPictureBox box;
    const int id = box.Create(host_, {.left = 5, .top = 6});
    ASSERT_EQ(id, 1);
    EXPECT_EQ(box.Create(host_, {}), 1) << "created already";
    EXPECT_EQ(GetControlKind(host_, id), kKindPictureBox);
    const RECT rect = ControlEntry(host_, id)->Rect;
    EXPECT_EQ(rect.right - rect.left, 200);
    EXPECT_EQ(rect.bottom - rect.top, 160);
    EXPECT_EQ(box.BackColor(), -1);
    EXPECT_EQ(box.GetDisplayMode(), 0);

    LayeredPictureBox nowhere;
    EXPECT_EQ(nowhere.Create(nullptr, {}), 0);
}

struct LayoutCase {
    int mode;
    POINT inside[2];   // red
    POINT outside[2];  // clear
};

// How the 100 x 50 red picture lands in the 200 x 160 box. Mode 0 covers 0..99 x 0..49. Mode 1
// starts at x = 200 - 100 = 100. Mode 2 is centred at x = (200 - 100) / 2 = 50 and y = (160 - 50)
// / 2 = 55, so it covers 50..149 x 55..104. Mode 3 covers the whole box, and mode 4 covers columns
// 100..199 over the full height.
TEST_F(PictureBoxTest, EachDisplayModePlacesThePicture) {
    // A 100 x 50 picture in a 200 x 160 box.
    const LayoutCase cases[] = {
        {0, {{0, 0}, {99, 49}}, {{100, 0}, {0, 50}}},
        {1, {{100, 0}, {199, 49}}, {{99, 0}, {150, 50}}},
        {2, {{50, 55}, {149, 104}}, {{49, 55}, {50, 105}}},
        {3, {{0, 0}, {199, 159}}, {{0, 0}, {0, 0}}},
        {4, {{100, 0}, {199, 159}}, {{0, 0}, {0, 0}}},
    };
    const drawing::Bytes picture = MakeFilledPicture(100, 50, kRed);
    for (const LayoutCase& c : cases) {
        LayeredPictureBox box;
        ASSERT_GT(box.Create(host_, {.picture = picture, .displayMode = c.mode}), 0);
        box.Redraw(0);
        for (const POINT& p : c.inside) {
            EXPECT_EQ(SurfacePixel(Surface(box), p.x, p.y), kRed) << "mode " << c.mode << " at " << p.x << "," << p.y;
        }
        // The outside points of modes 3 and 4 are zero placeholders, so only modes 0 to 2 are
        // checked for clear pixels.
        if (c.mode < 3) {
            for (const POINT& p : c.outside) {
                EXPECT_EQ(SurfacePixel(Surface(box), p.x, p.y), kClear) << "mode " << c.mode << " at " << p.x << "," << p.y;
            }
        }
    }
}

TEST_F(PictureBoxTest, TheBackgroundColourIsPaintedOverThePicture) {
    LayeredPictureBox opaque, half;
    opaque.Create(host_, {.width = 20, .height = 20, .picture = MakeFilledPicture(20, 20, kRed),
                          .backColor = 0xFF0000, .backAlpha = 255});  // COLORREF blue
    half.Create(host_, {.top = 30, .width = 20, .height = 20, .picture = MakeFilledPicture(20, 20, kRed),
                        .backColor = 0xFF0000, .backAlpha = 128});
    opaque.Redraw(0);
    half.Redraw(0);
    EXPECT_EQ(SurfacePixel(Surface(opaque), 10, 10), kBlue);
    EXPECT_TRUE(sbtest::Near(SurfacePixel(Surface(half), 10, 10), 0xFF7F0080, 3))
        << std::hex << SurfacePixel(Surface(half), 10, 10);
}

TEST_F(PictureBoxTest, ABrokenPictureDrawsNothing) {
    LayeredPictureBox box;
    // Four bytes that do not decode still let Create succeed. The box then draws nothing and
    // reports a picture width of 0.
    ASSERT_GT(box.Create(host_, {.width = 20, .height = 20, .picture = drawing::Bytes{1, 2, 3, 4}}), 0);
    box.Redraw(0);
    EXPECT_EQ(SurfacePixel(Surface(box), 5, 5), kClear);
    EXPECT_EQ(box.GetPictureWidth(), 0);
}

TEST_F(PictureBoxTest, TheSlideIntervalIsAtLeastOneSecondAndThreeByDefault) {
    LayeredPictureBox box;
    box.Create(host_, {});
    box.AddSlide(MakeFilledPicture(4, 4, kGreen));
    // 500 ms is raised to the 1000 ms floor. Calling with no argument gives 3000 ms. Once a slide
    // exists, setting an interval turns the show on.
    box.SetSlideInterval(500);
    EXPECT_EQ(box.GetSlideInterval(), 1000);
    EXPECT_EQ(box.IsSlideShowOn(), 1);
    box.SetSlideInterval();
    EXPECT_EQ(box.GetSlideInterval(), 3000);
}

// Each fade tick adds 21 to the alpha: 21 × 11 = 231 on the eleventh tick. The twelfth tick sets
// 255 rather than 252, drawing the slide opaque. The thirteenth tick stops the fade timer and
// resets the alpha to 0.
TEST_F(PictureBoxTest, AFadeRunsTwelveStepsEndingAt255AndStopsOnTheThirteenthTick) {
    LayeredPictureBox box;
    StartShow(box);
    EXPECT_EQ(box.CurrentSlide(), 1) << "the first fade shows slide 1";
    std::vector<int> alphas;
    const UINT_PTR fade = box.GetFadeTimer();
    for (int i = 0; i < 12; ++i) {
        Tick(box, fade);
        alphas.push_back(box.GetFadeAlpha());
    }
    const std::vector<int> expected{21, 42, 63, 84, 105, 126, 147, 168, 189, 210, 231, 255};
    EXPECT_EQ(alphas, expected);
    EXPECT_EQ(SurfacePixel(Surface(box), 20, 15), kGreen) << "the last step draws the slide whole";
    EXPECT_NE(box.GetFadeTimer(), 0u);
    Tick(box, fade);
    EXPECT_EQ(box.GetFadeTimer(), 0u);
    EXPECT_EQ(box.GetFadeAlpha(), 0);
}

// Slides are numbered from 1, and CurrentSlide reads 0 once the slides are cleared. Each slide
// tick advances 1 → 2 → 3, wraps back to 1, and starts a new fade at alpha 0.
TEST_F(PictureBoxTest, SlidesCycleAndEachSlideStartsAFreshFade) {
    LayeredPictureBox box;
    StartShow(box);
    std::vector<int> order{box.CurrentSlide()};
    for (int i = 0; i < 3; ++i) {
        Tick(box, box.GetSlideTimer());
        order.push_back(box.CurrentSlide());
        EXPECT_NE(box.GetFadeTimer(), 0u);
        EXPECT_EQ(box.GetFadeAlpha(), 0);
    }
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 1}));
}

TEST_F(PictureBoxTest, HidingPausesTheShowAndRestoresThePictureShowingRestartsIt) {
    LayeredPictureBox box;
    StartShow(box);
    // Six fade ticks leave the alpha at 126, so the surface shows a blend rather than pure red.
    for (int i = 0; i < 6; ++i) Tick(box, box.GetFadeTimer());
    ASSERT_NE(SurfacePixel(Surface(box), 20, 15), kRed) << "half faded";
    // WM_SHOWWINDOW with wParam 0 (a hide) stops both timers but leaves the show on. Visible(1)
    // restarts both timers, and TurnOffSlideShow puts the red base picture back.
    SendControlMessage(box.GetControlId(), host_, WM_SHOWWINDOW, 0, 0);
    EXPECT_EQ(box.GetFadeTimer(), 0u);
    EXPECT_EQ(box.GetSlideTimer(), 0u);
    EXPECT_EQ(box.IsSlideShowOn(), 1) << "paused, not off";
    box.Visible(1);
    EXPECT_NE(box.GetFadeTimer(), 0u);
    EXPECT_NE(box.GetSlideTimer(), 0u);
    box.TurnOffSlideShow();
    EXPECT_EQ(box.IsSlideShowOn(), 0);
    EXPECT_EQ(SurfacePixel(Surface(box), 20, 15), kRed) << "the base picture is back";
}

TEST_F(PictureBoxTest, AShowWithoutSlidesStartsNoTimerAndStrayTicksDrawNothing) {
    LayeredPictureBox box;
    box.Create(host_, {.width = 20, .height = 20, .picture = MakeFilledPicture(20, 20, kRed)});
    box.Redraw(0);
    // With no slides, SetSlideInterval starts neither timer. PaintFade and a tick with an unknown
    // id leave the red picture untouched.
    box.SetSlideInterval();
    EXPECT_EQ(box.GetSlideTimer(), 0u);
    EXPECT_EQ(box.GetFadeTimer(), 0u);
    box.PaintFade();
    Tick(box, 12345);
    EXPECT_EQ(SurfacePixel(Surface(box), 5, 5), kRed);

    LayeredPictureBox cleared;
    StartShow(cleared);
    const UINT_PTR fade = cleared.GetFadeTimer();
    // ClearSlides stops the fade timer and sets the current slide to 0. A tick carrying the old
    // fade id, as if already queued, then draws nothing.
    cleared.ClearSlides();
    EXPECT_EQ(cleared.GetFadeTimer(), 0u);
    EXPECT_EQ(cleared.CurrentSlide(), 0);
    Tick(cleared, fade);  // a tick already queued
    cleared.PaintFade();
    EXPECT_EQ(SurfacePixel(Surface(cleared), 5, 5), kRed);
}

TEST_F(PictureBoxTest, TheRotationSurvivesANewPictureWhichIsShownUnrotated) {
    LayeredPictureBox box;
    box.Create(host_, {.width = 60, .height = 60, .picture = MakeFilledPicture(40, 40, kRed), .displayMode = 2});
    EXPECT_DOUBLE_EQ(box.RotationAngle(45), 45);
    EXPECT_EQ(SurfacePixel(Surface(box), 11, 11), kClear) << "the rotated corner is empty";
    box.SetPicture(MakeFilledPicture(40, 40, kGreen));
    EXPECT_DOUBLE_EQ(box.RotationAngle(), 45);
    EXPECT_EQ(SurfacePixel(Surface(box), 11, 11), kGreen);
}

TEST_F(PictureBoxTest, TheMouseRoutineGetsTheIdAndThePoint) {
    LayeredPictureBox box;
    const int id = box.Create(host_, {});
    std::vector<std::intptr_t> got;
    box.SetMouseMoveHandler([&got](EventArgsView args) {
        got.assign(args.begin(), args.end());
        return std::intptr_t{0};
    });
    // The handler receives the control id followed by the x and y packed by MAKELPARAM, here 10
    // and 20.
    SendControlMessage(id, host_, WM_MOUSEMOVE, 0, MAKELPARAM(10, 20));
    EXPECT_EQ(got, (std::vector<std::intptr_t>{id, 10, 20}));
}

TEST_F(PictureBoxTest, DestroyedBoxesLeaveNoGdiObjectsBehind) {
    const drawing::Bytes picture = MakeFilledPicture(30, 20, kRed);
    const drawing::Bytes slide = MakeFilledPicture(30, 20, kGreen);
    // Each cycle builds a box with a slide, runs one fade tick so that a blended frame is drawn,
    // and destroys the box at scope end.
    auto cycle = [&] {
        LayeredPictureBox box;
        box.Create(host_, {.width = 30, .height = 20, .picture = picture});
        box.Redraw(0);
        box.AddSlide(slide);
        box.SetSlideInterval();
        box.OnTimer(nullptr, WM_TIMER, box.GetFadeTimer(), 0);
    };
    // One cycle runs before the baseline, so objects made once on first use are already counted.
    // After that, 200 cycles may add at most 2 GDI objects.
    cycle();
    const int before = sbtest::CountGdiObjects();
    ASSERT_GT(before, 0);
    for (int i = 0; i < 200; ++i) cycle();
    EXPECT_LE(sbtest::CountGdiObjects(), before + 2);

    LayeredPictureBox box;
    const int id = box.Create(host_, {.picture = picture});
    box.Redraw(0);
    // DestroyControl drops the surface and the picture, and clears the entry's surface. The entry
    // itself remains, and the next Create reuses its id.
    box.DestroyControl();
    EXPECT_EQ(box.GetSurface(), nullptr);
    EXPECT_EQ(box.GetPictureWidth(), 0);
    EXPECT_FALSE(ControlEntry(host_, id) && ControlEntry(host_, id)->Surface);
    EXPECT_EQ(box.Create(host_, {}), id) << "the entry is reused";
}

}  // namespace
