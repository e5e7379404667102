/*
 * Tests the capture functions, which copy pixels from a window, a device context or the screen
 * into a DibCanvas or a Canvas. PaintedWindow opens a topmost window at a fixed screen position
 * and blits a known pattern into its client area, so captured pixels can be checked against
 * Painted. CaptureArea's x, y, width and height pick a part of the source, a missing size falls
 * back to the full source, and outWidth and outHeight scale the result. A failed capture must
 * leave the target as it was and set LastStatus.
 */
#include "drawing/screen_capture.h"

#include <gtest/gtest.h>

#include "tests/drawing/gdiplus_fixture.h"
#include "tests/support/test_support.h"

namespace {

// The client area's size, which is also the picture's size, so the whole client area shows the
// pattern.
constexpr int kClientWidth = 32;
constexpr int kClientHeight = 24;

// The colour the test window paints at (x, y) of its client area.
COLORREF Painted(int x, int y) { return RGB(x * 7, y * 9, 0x40); }

// A window that paints a known picture by BitBlt from a memory DC, in a corner of the screen that
// the other tests leave alone.
class PaintedWindow {
public:
    // The picture is filled before the window exists, because WM_PAINT, which may arrive during
    // UpdateWindow, blits from it.
    explicit PaintedWindow(DWORD style) {
        picture_.Create(kClientWidth, kClientHeight);
        for (int y = 0; y < kClientHeight; ++y) {
            // Red is 7x and green is 9y; at most 7 * 31 = 217 and 9 * 23 = 207, so neither wraps a
            // byte.
            for (int x = 0; x < kClientWidth; ++x) picture_.SetPixel(x, y, Painted(x, y));
        }
        WNDCLASSA wc{};
        wc.lpfnWndProc = &Proc;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.lpszClassName = "SbCaptureTestWindow";
        // Every PaintedWindow uses this one class name.
        RegisterClassA(&wc);
        RECT r{0, 0, kClientWidth, kClientHeight};
        // Grows the rectangle so that the client area is exactly 32 x 24 after this style's frame
        // and caption are added.
        AdjustWindowRectEx(&r, style, FALSE, WS_EX_TOPMOST);
        // Passing this as the creation parameter lets Proc find the object when WM_NCCREATE
        // arrives.
        window_ = CreateWindowExA(WS_EX_TOPMOST, wc.lpszClassName, "capture", style, kLeft, kTop, r.right - r.left,
                                  r.bottom - r.top, nullptr, nullptr, wc.hInstance, this);
        // SW_SHOWNOACTIVATE shows the window without taking the focus from the test runner.
        ShowWindow(window_, SW_SHOWNOACTIVATE);
        UpdateWindow(window_);
        // The predicate is never true, so messages are pumped for the full 100 ms, long enough for
        // the paint to be handled before any capture.
        sbtest::PumpMessagesUntil([] { return false; }, 100);
    }
    ~PaintedWindow() { DestroyWindow(window_); }
    HWND get() const { return window_; }

    // Fixed screen coordinates; the Screen test captures at exactly this spot.
    static constexpr int kLeft = 1100;
    static constexpr int kTop = 640;

private:
    static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        // WM_NCCREATE comes before WM_PAINT, so the object pointer taken from lpCreateParams is
        // stored in GWLP_USERDATA before the paint handler reads it.
        if (message == WM_NCCREATE) {
            SetWindowLongPtrA(window, GWLP_USERDATA,
                              reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTA*>(lParam)->lpCreateParams));
        }
        if (message == WM_PAINT) {
            auto* self = reinterpret_cast<PaintedWindow*>(GetWindowLongPtrA(window, GWLP_USERDATA));
            PAINTSTRUCT ps;
            HDC dc = BeginPaint(window, &ps);
            // Copies the whole picture to the client origin.
            BitBlt(dc, 0, 0, kClientWidth, kClientHeight, self->picture_.GetHDC(), 0, 0, SRCCOPY);
            EndPaint(window, &ps);
            return 0;
        }
        return DefWindowProcA(window, message, wParam, lParam);
    }

    drawing::DibCanvas picture_;
    HWND window_ = nullptr;
};

class ScreenCaptureTest : public GdiplusTest {
protected:
    // The offsets place the client area inside a larger capture, such as one that includes the
    // window frame.
    static void ExpectPainted(const drawing::DibCanvas& dib, int offsetX = 0, int offsetY = 0) {
        // The four corners and two inner points of the 32 x 24 pattern.
        for (auto [x, y] : {std::pair{0, 0}, {5, 3}, {31, 0}, {0, 23}, {31, 23}, {17, 11}}) {
            EXPECT_EQ(dib.GetPixel(x + offsetX, y + offsetY), Painted(x, y)) << x << "," << y;
        }
    }
};

TEST_F(ScreenCaptureTest, ClientAreaOfAPaintedWindow) {
    PaintedWindow window(WS_POPUP);
    drawing::DibCanvas dib;
    // An empty area with mode 0 captures the whole client area.
    ASSERT_TRUE(drawing::CaptureWindowPixels(window.get(), {}, 0, dib));
    EXPECT_EQ(dib.GetWidth(), kClientWidth);
    EXPECT_EQ(dib.GetHeight(), kClientHeight);
    ExpectPainted(dib);

    // A part of it, with only the height missing.
    drawing::CaptureArea part;
    part.x = 4;
    part.y = 2;
    part.width = 10;
    ASSERT_TRUE(drawing::CaptureWindowPixels(window.get(), part, 0, dib));
    EXPECT_EQ(dib.GetWidth(), 10);
    EXPECT_EQ(dib.GetHeight(), kClientHeight);
    // The capture starts at source (4, 2), so its pixel (9, 5) is source (13, 7).
    EXPECT_EQ(dib.GetPixel(0, 0), Painted(4, 2));
    EXPECT_EQ(dib.GetPixel(9, 5), Painted(13, 7));
}

TEST_F(ScreenCaptureTest, WholeWindowIncludesTheFrame) {
    // The caption and border make the outer window larger than its client area.
    PaintedWindow window(WS_OVERLAPPED | WS_CAPTION | WS_BORDER);
    int outerWidth = 0, outerHeight = 0;
    ASSERT_TRUE(drawing::GetWindowSize(window.get(), outerWidth, outerHeight));
    int clientWidth = 0, clientHeight = 0;
    ASSERT_TRUE(drawing::GetClientSize(window.get(), clientWidth, clientHeight));
    EXPECT_GT(outerHeight, clientHeight);  // (a captioned window may be wider than asked)

    drawing::DibCanvas dib;
    // Mode 1 captures the whole window, frame included.
    ASSERT_TRUE(drawing::CaptureWindowPixels(window.get(), {}, 1, dib));
    EXPECT_EQ(dib.GetWidth(), outerWidth);
    EXPECT_EQ(dib.GetHeight(), outerHeight);
    POINT client{0, 0};
    ClientToScreen(window.get(), &client);
    RECT outer;
    GetWindowRect(window.get(), &outer);
    // The client origin's offset inside the window rectangle.
    ExpectPainted(dib, client.x - outer.left, client.y - outer.top);

    ASSERT_TRUE(drawing::CaptureWindowPixels(window.get(), {}, 0, dib));
    EXPECT_EQ(dib.GetWidth(), clientWidth);
    EXPECT_EQ(dib.GetHeight(), clientHeight);
    ExpectPainted(dib);
}

TEST_F(ScreenCaptureTest, OutputSizes) {
    PaintedWindow window(WS_POPUP);
    drawing::DibCanvas dib;
    drawing::CaptureArea area;
    area.outWidth = 16;
    area.outHeight = 12;
    ASSERT_TRUE(drawing::CaptureWindowPixels(window.get(), area, 0, dib));
    EXPECT_EQ(dib.GetWidth(), 16);
    EXPECT_EQ(dib.GetHeight(), 12);
    // Blue is the constant 0x40 everywhere, so it survives scaling; red grows with x, so the right
    // edge is redder than the middle.
    EXPECT_EQ(GetBValue(dib.GetPixel(8, 6)), 0x40);
    EXPECT_GT(GetRValue(dib.GetPixel(15, 0)), GetRValue(dib.GetPixel(8, 0)));

    area.outWidth = 0;
    // Zero and negative output sizes give a 1 x 1 result.
    area.outHeight = -3;
    ASSERT_TRUE(drawing::CaptureWindowPixels(window.get(), area, 0, dib));
    EXPECT_EQ(dib.GetWidth(), 1);
    EXPECT_EQ(dib.GetHeight(), 1);
}

TEST_F(ScreenCaptureTest, DeviceContextStaysTheCallers) {
    drawing::DibCanvas source;
    ASSERT_TRUE(source.Create(20, 20));
    source.SetPixel(2, 3, RGB(10, 200, 30));
    source.SetPixel(5, 7, RGB(1, 2, 3));
    drawing::DibCanvas dib;
    // With no output sizes given, the result is the size of the 4 x 5 source area taken from (2,
    // 3).
    ASSERT_TRUE(drawing::CaptureDCPixels(source.GetHDC(), 2, 3, 4, 5, std::nullopt, std::nullopt, dib));
    EXPECT_EQ(dib.GetWidth(), 4);
    EXPECT_EQ(dib.GetHeight(), 5);
    EXPECT_EQ(dib.GetPixel(0, 0), RGB(10, 200, 30));
    EXPECT_EQ(dib.GetPixel(3, 4), RGB(1, 2, 3));
    EXPECT_EQ(source.GetPixel(2, 3), RGB(10, 200, 30));  // still usable
    // The whole 20 x 20 source is scaled to 40 x 10.
    ASSERT_TRUE(drawing::CaptureDCPixels(source.GetHDC(), 0, 0, 20, 20, 40, 10, dib));
    EXPECT_EQ(dib.GetWidth(), 40);
    EXPECT_EQ(dib.GetHeight(), 10);
}

TEST_F(ScreenCaptureTest, CanvasTakesTheCapturedPixels) {
    PaintedWindow window(WS_POPUP);
    drawing::Canvas canvas;
    ASSERT_TRUE(drawing::CaptureWindow(canvas, window.get()));
    EXPECT_EQ(canvas.GetWidth(), UINT(kClientWidth));
    EXPECT_EQ(canvas.GetHeight(), UINT(kClientHeight));
    // An opaque ARGB pixel made from Painted(5, 3): red 35, green 27, blue 0x40.
    EXPECT_EQ(canvas.GetPixel(5, 3), 0xFF000000u | (5 * 7) << 16 | (3 * 9) << 8 | 0x40);
    EXPECT_TRUE(canvas.HasGraphics());
    drawing::Region region;
    // The capture is fully opaque, so the region covers the whole canvas.
    ASSERT_TRUE(drawing::VisiblePixelsToRegion(canvas, region, 0));
    EXPECT_TRUE(region.IsVisibleRect(drawing::RectF(0, 0, kClientWidth, kClientHeight)));

    drawing::CaptureArea area;
    area.outWidth = 8;
    // Only the width is given, so the height falls back to the screen's.
    ASSERT_TRUE(drawing::CaptureScreen(canvas, area));
    EXPECT_EQ(canvas.GetWidth(), 8u);
    EXPECT_EQ(canvas.GetHeight(), UINT(GetSystemMetrics(SM_CYSCREEN)));

    drawing::DibCanvas source;
    ASSERT_TRUE(source.Create(4, 4));
    source.SetPixel(1, 1, RGB(9, 8, 7));
    ASSERT_TRUE(drawing::CaptureDC(canvas, source.GetHDC(), 1, 1, 2, 2));
    // The pixel (9, 8, 7) at source (1, 1) lands at (0, 0) and is made opaque.
    EXPECT_EQ(canvas.GetPixel(0, 0), 0xFF090807u);

    // A failed capture leaves the canvas as it was.
    EXPECT_FALSE(drawing::CaptureDC(canvas, nullptr, 0, 0, 5, 5));
    // Still 2 x 2, the size of the capture before.
    EXPECT_EQ(canvas.GetWidth(), 2u);
    EXPECT_TRUE(canvas.HasGraphics());
}

TEST_F(ScreenCaptureTest, FailuresKeepTheResultAsItWas) {
    drawing::DibCanvas dib;
    ASSERT_TRUE(dib.Create(3, 3));
    const HBITMAP before = dib.GetHBITMAP();
    // A null device context fails with GenericError.
    EXPECT_FALSE(drawing::CaptureDCPixels(nullptr, 0, 0, 5, 5, std::nullopt, std::nullopt, dib));
    EXPECT_EQ(drawing::LastStatus, Gdiplus::GenericError);
    // A zero-sized area also fails.
    EXPECT_FALSE(drawing::CaptureDCPixels(dib.GetHDC(), 0, 0, 0, 0, std::nullopt, std::nullopt, dib));
    EXPECT_FALSE(drawing::CaptureWindowPixels(reinterpret_cast<HWND>(0x7FFF0), {}, 0, dib));
    // The same section handle shows that the DibCanvas was not recreated.
    EXPECT_EQ(dib.GetHBITMAP(), before);
    EXPECT_EQ(dib.GetWidth(), 3);
}

TEST_F(ScreenCaptureTest, Screen) {
    drawing::DibCanvas dib;
    // An empty area gives the full primary screen.
    ASSERT_TRUE(drawing::CaptureScreenPixels({}, dib));
    EXPECT_EQ(dib.GetWidth(), GetSystemMetrics(SM_CXSCREEN));
    EXPECT_EQ(dib.GetHeight(), GetSystemMetrics(SM_CYSCREEN));

    PaintedWindow window(WS_POPUP);
    drawing::CaptureArea area;
    area.x = PaintedWindow::kLeft;
    area.y = PaintedWindow::kTop;
    area.width = kClientWidth;
    area.height = kClientHeight;
    // A WS_POPUP window has no frame, so its client area sits exactly at kLeft, kTop on the
    // screen.
    ASSERT_TRUE(drawing::CaptureScreenPixels(area, dib));
    ExpectPainted(dib);
}

}  // namespace
