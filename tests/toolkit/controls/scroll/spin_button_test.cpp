// The spin button: layout, hit test, the press and its 200 ms repeat, and the picture by pixel.
#include <gtest/gtest.h>

#include <cstdint>
#include <tuple>
#include <vector>

#include "drawing/graphics.h"
#include "tests/drawing/drawing_surface.h"
#include "tests/drawing/gdiplus_fixture.h"
#include "tests/toolkit/controls/base/fake_timers.h"
#include "toolkit/controls/scroll/spin_button_model.h"
#include "toolkit/window/layered_output.h"

using namespace toolkit;
using drawing::Argb;

namespace {

class RecordingSpinView : public SpinButtonView {
public:
    UINT_PTR StartTimer(int milliseconds) override { return clock.Start(milliseconds); }
    void StopTimer(UINT_PTR id) override { clock.Stop(id); }
    POINT ControlOrigin() const override { return origin; }
    SIZE ControlSize() const override { return size; }
    int ControlId() const override { return 9; }
    void RedrawSpin(int reason) override { redraws.push_back(reason); }

    fake_timers::FakeClock clock;
    POINT origin{40, 50};
    SIZE size{60, 25};
    std::vector<int> redraws;
};

struct TestSpin {
    explicit TestSpin(SpinButtonCreateOptions options = {}, SIZE size = {60, 25}) : model(view) {
        view.size = size;
        model.Configure(options);
        model.Init();
        model.SetChangeHandler([this](std::intptr_t id, std::intptr_t step) {
            EXPECT_EQ(id, 9);
            steps.push_back(static_cast<int>(step));
        });
    }
    // A packed host-window point from control coordinates.
    std::intptr_t At(int x, int y) const {
        const int wx = x + view.origin.x, wy = y + view.origin.y;
        return static_cast<std::intptr_t>(static_cast<std::uint32_t>((wy & 0xFFFF) << 16 | (wx & 0xFFFF)));
    }
    void Tick(long long milliseconds) {
        view.clock.Advance(milliseconds, [this](UINT_PTR id) { model.OnRepeatTimer(id); });
    }
    void Press(int x, int y) {
        model.OnMouseHover();
        model.OnMouseMove(At(x, y));
        model.OnLeftButtonDown();
    }

    RecordingSpinView view;
    SpinButtonModel model;
    std::vector<int> steps;
};

bool SameRect(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

class SpinButtonTest : public GdiplusTest {
protected:
    DibSurface Paint(const TestSpin& spin) {
        DibSurface surface = DibSurface::Create(spin.view.size.cx, spin.view.size.cy);
        EXPECT_TRUE(surface);
        drawing::Graphics g;
        EXPECT_TRUE(g.CreateFromHDC(surface.GetHDC()));
        PaintSpinButton(g, spin.model);
        g.Delete();
        return surface;
    }
};

TEST_F(SpinButtonTest, PartsSideBySideOrStacked) {
    TestSpin wide;
    EXPECT_TRUE(SameRect(wide.model.State().FirstPartRect, RECT{0, 0, 29, 25}));
    EXPECT_TRUE(SameRect(wide.model.State().SecondPartRect, RECT{31, 0, 60, 25}));
    EXPECT_EQ(wide.model.State().BaseColor, kSpinDefaultColour);
    TestSpin tall({.vertical = 1, .colour = 0x123456}, {16, 20});
    EXPECT_TRUE(SameRect(tall.model.State().FirstPartRect, RECT{0, 0, 16, 9}));
    EXPECT_TRUE(SameRect(tall.model.State().SecondPartRect, RECT{0, 11, 16, 20}));
    EXPECT_EQ(tall.model.State().BaseColor, 0x123456u);
    // A resize lays the parts out again.
    tall.view.size = {16, 30};
    tall.model.OnSize();
    EXPECT_TRUE(SameRect(tall.model.State().SecondPartRect, RECT{0, 16, 16, 30}));
}

TEST_F(SpinButtonTest, HitTestIncludesEveryEdge) {
    TestSpin tall({.vertical = 1}, {16, 20});
    const POINT o = tall.view.origin;
    struct Case {
        int x, y, part;
    };
    const Case cases[] = {{0, 0, 1},  {16, 9, 1},  {8, 10, 0}, {0, 11, 2},
                          {16, 20, 2}, {17, 5, 0}, {8, 21, 0}, {-1, 5, 0}};
    for (const Case& c : cases) EXPECT_EQ(tall.model.HitTest(c.x + o.x, c.y + o.y), c.part) << c.x << "," << c.y;
}

TEST_F(SpinButtonTest, ShortPressStepsOnce) {
    TestSpin spin;
    spin.Press(45, 10);
    spin.Tick(150);
    spin.model.OnLeftButtonUp();
    spin.Tick(1000);
    EXPECT_EQ(spin.steps, std::vector<int>({1}));
    EXPECT_EQ(spin.view.clock.Alive(), 0u);
}

TEST_F(SpinButtonTest, HoldingStepsOnEveryTickAndFollowsThePart) {
    TestSpin spin;
    spin.Press(10, 10);
    EXPECT_EQ(spin.steps, std::vector<int>({-1}));
    spin.Tick(400);
    EXPECT_EQ(spin.steps, std::vector<int>({-1, -1, -1}));
    // Onto the other part with the button held: the next ticks step the other way.
    spin.model.OnMouseMove(spin.At(45, 10));
    spin.Tick(200);
    EXPECT_EQ(spin.steps, std::vector<int>({-1, -1, -1, 1}));
    // Leaving the control stops at once.
    spin.model.OnMouseLeave();
    EXPECT_EQ(spin.view.clock.Alive(), 0u);
    spin.Tick(1000);
    EXPECT_EQ(spin.steps.size(), 4u);
    EXPECT_EQ(spin.model.State().Pressed, 0);
    EXPECT_EQ(spin.model.State().Hovered, 0);
}

TEST_F(SpinButtonTest, PressInTheGapFiresOnlyOnceOnAPart) {
    TestSpin spin;
    spin.Press(30, 10);  // between the parts
    EXPECT_TRUE(spin.steps.empty());
    spin.Tick(400);
    EXPECT_TRUE(spin.steps.empty());
    EXPECT_EQ(spin.view.clock.Alive(), 1u);  // the timer runs, firing nothing
    spin.model.OnMouseMove(spin.At(50, 10));
    spin.Tick(200);
    EXPECT_EQ(spin.steps, std::vector<int>({1}));
    spin.model.OnLeftButtonUp();
}

TEST_F(SpinButtonTest, NoTimerOutlivesTheControl) {
    TestSpin spin;
    spin.Press(10, 10);
    spin.model.OnLeftButtonDown();  // a second press without a release replaces the timer
    EXPECT_EQ(spin.view.clock.Alive(), 1u);
    const UINT_PTR foreign = spin.view.clock.StartForeign(50);
    spin.model.OnRepeatTimer(foreign);
    EXPECT_FALSE(spin.view.clock.IsAlive(foreign));
    EXPECT_EQ(spin.steps, std::vector<int>({-1, -1}));
    spin.model.OnDestroy();
    EXPECT_EQ(spin.view.clock.Alive(), 0u);
    EXPECT_EQ(spin.model.State().BaseColor, 0u);
    EXPECT_EQ(spin.model.State().HotPart, 0);
    spin.Tick(1000);
    EXPECT_EQ(spin.steps.size(), 2u);
}

TEST_F(SpinButtonTest, RedrawsOnEveryStateChange) {
    TestSpin spin;
    spin.model.OnMouseHover();
    spin.model.OnMouseMove(spin.At(5, 5));
    spin.model.OnMouseMove(spin.At(6, 6));  // same part: no redraw
    spin.model.OnLeftButtonDown();
    spin.model.OnLeftButtonUp();
    spin.model.OnMouseLeave();
    EXPECT_EQ(spin.view.redraws, std::vector<int>(5, 9));
    EXPECT_EQ(spin.model.FlatStyle(1), 1);
    EXPECT_EQ(spin.view.redraws.size(), 6u);
    EXPECT_EQ(spin.model.FlatStyle(), 1);
}

TEST_F(SpinButtonTest, SideBySideArrowsOverGradients) {
    TestSpin spin;
    const DibSurface s = Paint(spin);
    // The left-pointing arrow (5 x 7) at (12, 9): base in column 16, tip in column 13; the
    // right-pointing one at (43, 9): base in column 43, tip in column 46.
    for (const auto& [x, y, grey] : {std::tuple{16, 9, 102}, {13, 12, 65}, {43, 15, 102}, {46, 12, 65}}) {
        const Argb p = s.GetPixel(x, y);
        EXPECT_EQ(Alpha(p), 255) << x << "," << y;
        EXPECT_NEAR(Red(p), grey, 2) << x << "," << y;
        EXPECT_NEAR(Blue(p), grey, 2) << x << "," << y;
    }
    // Behind them white 180 and the base colour (blue 0xFF, red 0) rising from alpha 100 to 180.
    const Argb left = s.GetPixel(3, 12), right = s.GetPixel(26, 12);
    EXPECT_GT(Alpha(left), 190);
    EXPECT_GT(Red(left), Red(right));  // more orange toward the far end
    // The gap stays clear.
    EXPECT_EQ(s.GetPixel(30, 12), 0u);
}

TEST_F(SpinButtonTest, FlatStackedTrianglesTintWhileHovered) {
    TestSpin spin({.vertical = 1}, {16, 20});
    spin.model.FlatStyle(1);
    const DibSurface s = Paint(spin);
    // The upward triangle (11 x 6) at (2, 2), its tip at (7, 2) in RGB(3, 120, 170); the
    // downward one at (2, 12), its tip at (7, 17). No backgrounds.
    EXPECT_EQ(s.GetPixel(7, 2), 0xFF0378AAu);
    EXPECT_EQ(s.GetPixel(7, 17), 0xFF0378AAu);
    EXPECT_EQ(s.GetPixel(2, 7), 0xFF0386D1u);   // the base's first pixel, palette entry 10
    EXPECT_EQ(s.GetPixel(12, 12), 0xFF0386D1u);
    EXPECT_EQ(s.GetPixel(0, 0), 0u);
    EXPECT_EQ(s.GetPixel(15, 19), 0u);
    // Hovering the second part turns its triangle's red full; the first stays.
    spin.model.OnMouseHover();
    spin.model.OnMouseMove(spin.At(8, 15));
    const DibSurface hot = Paint(spin);
    EXPECT_EQ(hot.GetPixel(7, 17), 0xFFFF78AAu);
    EXPECT_EQ(hot.GetPixel(7, 2), 0xFF0378AAu);
    // Pressing changes nothing visible.
    spin.model.OnLeftButtonDown();
    const DibSurface pressed = Paint(spin);
    EXPECT_EQ(pressed.GetPixel(7, 17), 0xFFFF78AAu);
    spin.model.OnLeftButtonUp();
}

}  // namespace
