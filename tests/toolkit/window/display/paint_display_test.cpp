// Toolkit windows on the display: what WM_PAINT and a control's presentation put on screen, read
// back from captures of the window and the screen.
#include <gtest/gtest.h>

#include "drawing/screen_capture.h"
#include "tests/support/test_support.h"
#include "tests/toolkit/support/toolkit_test_support.h"
#include "toolkit/window/painter_helpers.h"
#include "toolkit/window/window_properties.h"

namespace {

using namespace toolkit;
using sbtest::FillSurface;
using sbtest::SurfacePixel;

constexpr std::uint32_t kBack = 0xFF302010;  // back colour 0x102030
constexpr std::uint32_t kRed = 0xFFFF0000;
constexpr std::uint32_t kBlue = 0xFF0000FF;
constexpr RECT kControl{20, 10, 60, 40};

void SettlePaint() {
    sbtest::PumpMessagesUntil([] { return false; }, 100);
}

// The colour (0xRRGGBB) of a captured pixel.
std::uint32_t Rgb(const drawing::DibCanvas& capture, int x, int y) {
    return SurfacePixel(capture.GetHDC(), x, y) & 0xFFFFFF;
}

class PaintDisplayTest : public sbtest::ToolkitTest {
protected:
    HWND Show(LayeredWindow& window, int layered) {
        CreateOptions o;
        o.left = 300;
        o.top = 200;
        o.width = 120;
        o.height = 80;
        o.backColor = 0x102030;
        o.layered = layered;
        HWND made = window.Create(o);
        EXPECT_TRUE(made);
        EXPECT_TRUE(IsWindowVisible(made));
        // The first paint (a layered window gets none from Windows: it is asked for).
        if (layered) SendMessageA(made, WM_PAINT, 0, 0);
        SettlePaint();
        EXPECT_EQ(GetPropInt(made, kPropFirstShown), 1);
        return made;
    }
    drawing::DibCanvas CaptureClient(HWND window) {
        drawing::DibCanvas capture;
        EXPECT_TRUE(drawing::CaptureWindowPixels(window, {}, 0, capture));
        return capture;
    }
    drawing::DibCanvas CaptureScreen(HWND window) {
        RECT r{};
        GetWindowRect(window, &r);
        drawing::DibCanvas capture;
        drawing::CaptureArea area;
        area.x = r.left;
        area.y = r.top;
        area.width = r.right - r.left;
        area.height = r.bottom - r.top;
        EXPECT_TRUE(drawing::CaptureScreenPixels(area, capture));
        return capture;
    }
};

// The window pictures a window rendered (its draw hook hears of each one finished).
int g_picturesRendered = 0;
std::intptr_t CALLBACK CountPictures(std::intptr_t, std::intptr_t, std::intptr_t, std::intptr_t, std::intptr_t,
                                     std::intptr_t code) {
    if (code == kDrawHookPictureDone) ++g_picturesRendered;
    return 0;
}

// A window's first show renders its picture once, in its first paint (the show itself rendered
// it too, only for the paint to render it again); shown again after a hide, which drops the
// picture, it renders it anew, and both times the screen shows it.
TEST_F(PaintDisplayTest, TheFirstShowRendersThePictureOnceAndAShowAfterAHideAgain) {
    for (const int layered : {0, 1}) {
        SCOPED_TRACE(layered ? "layered" : "painted by BitBlt");
        LayeredWindow window;
        CreateOptions o = sbtest::HiddenWindow(120, 80);
        o.left = 300;
        o.top = 200;
        o.backColor = 0x102030;
        o.layered = layered;
        const HWND w = window.Create(o);
        ASSERT_TRUE(w);
        window.SetDrawHook(reinterpret_cast<std::uintptr_t>(&CountPictures), 0);
        g_picturesRendered = 0;
        ShowWindow(w, SW_SHOW);
        if (layered) SendMessageA(w, WM_PAINT, 0, 0);
        SettlePaint();
        EXPECT_EQ(GetPropInt(w, kPropFirstShown), 1);
        EXPECT_EQ(g_picturesRendered, 1);
        EXPECT_EQ(Rgb(CaptureScreen(w), 60, 40), kBack & 0xFFFFFF);

        ShowWindow(w, SW_HIDE);
        EXPECT_FALSE(window.PictureDC) << "a hidden window keeps no picture";
        ShowWindow(w, SW_SHOW);
        EXPECT_TRUE(window.PictureDC) << "rendered by the show";
        SettlePaint();
        EXPECT_EQ(g_picturesRendered, 2);
        EXPECT_EQ(Rgb(CaptureScreen(w), 60, 40), kBack & 0xFFFFFF);
        window.SetDrawHook(0, 0);
    }
}

TEST_F(PaintDisplayTest, APaintOfAWindowPaintedByBitBltCopiesItsComposite) {
    LayeredWindow window;
    HWND w = Show(window, 0);
    EXPECT_EQ(Rgb(CaptureClient(w), 60, 40), kBack & 0xFFFFFF);

    // Without a repaint asked for, WM_PAINT copies the composite as it stands.
    FillSurface(window.CompositeDC.GetHDC(), RECT{0, 0, 30, 30}, kRed);
    InvalidateRect(w, nullptr, FALSE);
    UpdateWindow(w);
    const drawing::DibCanvas capture = CaptureClient(w);
    EXPECT_EQ(Rgb(capture, 10, 10), 0xFF0000u);
    EXPECT_EQ(Rgb(capture, 60, 40), kBack & 0xFFFFFF);
}

TEST_F(PaintDisplayTest, AControlOfAWindowPaintedByBitBltPresentsOnlyItsRectangle) {
    LayeredWindow window;
    HWND w = Show(window, 0);
    sbtest::SolidControl control;
    ASSERT_GT(control.Create(w, kControl, kRed), 0);
    // The composite changes outside the control without being shown; the present must not show it.
    FillSurface(window.CompositeDC.GetHDC(), RECT{0, 0, 120, 80}, kBlue);
    control.Redraw(9);
    EXPECT_FALSE(window.PresentationRunning);
    const drawing::DibCanvas capture = CaptureClient(w);
    EXPECT_EQ(Rgb(capture, 20, 10), 0xFF0000u);
    EXPECT_EQ(Rgb(capture, 59, 39), 0xFF0000u);
    EXPECT_EQ(Rgb(capture, 60, 39), kBack & 0xFFFFFF) << "outside the control's rectangle";
    EXPECT_EQ(Rgb(capture, 19, 10), kBack & 0xFFFFFF);
    EXPECT_EQ(SurfacePixel(window.CompositeDC.GetHDC(), 30, 20), kRed) << "the composite has the control";
}

TEST_F(PaintDisplayTest, AControlOfALayeredWindowPushesOnlyItsRectangle) {
    LayeredWindow window;
    HWND w = Show(window, 1);
    EXPECT_EQ(Rgb(CaptureScreen(w), 60, 40), kBack & 0xFFFFFF);
    sbtest::SolidControl control;
    ASSERT_GT(control.Create(w, kControl, kRed), 0);
    FillSurface(window.CompositeDC.GetHDC(), RECT{0, 0, 120, 80}, kBlue);
    control.Redraw(9);
    SettlePaint();
    const drawing::DibCanvas capture = CaptureScreen(w);
    EXPECT_EQ(Rgb(capture, 30, 20), 0xFF0000u);
    EXPECT_EQ(Rgb(capture, 80, 60), kBack & 0xFFFFFF) << "outside the dirty rectangle the screen is unchanged";

    // A whole repaint with push shows all of it again.
    ASSERT_TRUE(window.Repaint(1));
    SettlePaint();
    const drawing::DibCanvas after = CaptureScreen(w);
    EXPECT_EQ(Rgb(after, 80, 60), kBack & 0xFFFFFF);
    EXPECT_EQ(Rgb(after, 30, 20), 0xFF0000u);
}

}  // namespace
