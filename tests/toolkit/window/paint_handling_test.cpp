// The window's paint routes, picture surface, snapshots, pixel queries and layered style, on
// hidden windows (the ones shown on the display are in display/).
#include "toolkit/window/paint_handling.h"

#include <gtest/gtest.h>

#include "tests/drawing/picture_bytes.h"
#include "tests/toolkit/support/toolkit_test_support.h"
#include "toolkit/window/message_delivery.h"
#include "toolkit/window/window_composition.h"
#include "toolkit/window/window_properties.h"

namespace {

using namespace toolkit;
using sbtest::SurfacePixel;

// The back colour is given as a COLORREF, laid out as 0x00BBGGRR, so 0x102030 means red 0x30,
// green 0x20 and blue 0x10. Read back as an opaque surface pixel in 0xAARRGGBB order, that is
// 0xFF302010, which is the value the pixel checks compare against.
constexpr std::uint32_t kBack = 0xFF302010;  // back colour 0x102030

// Counts, on this thread, the extended-style changes that add or remove WS_EX_LAYERED on a window:
// a show effect makes a window painted by BitBlt layered for its run.
class LayeredStyleChanges {
public:
    // The watched window and the count are static because the hook routine is a plain static
    // callback with no object to reach. As a result only one counter can be live at a time, and
    // constructing one resets the count. The hook is installed for the calling thread only.
    explicit LayeredStyleChanges(HWND window) {
        watched_ = window;
        count_ = 0;
        hook_ = SetWindowsHookExA(WH_CALLWNDPROC, Hook, nullptr, GetCurrentThreadId());
    }
    // Unhooking in the destructor stops a finished test's hook from counting changes for a later
    // test.
    ~LayeredStyleChanges() { UnhookWindowsHookEx(hook_); }
    // Copying is deleted so that exactly one object unhooks the handle.
    LayeredStyleChanges(const LayeredStyleChanges&) = delete;
    LayeredStyleChanges& operator=(const LayeredStyleChanges&) = delete;
    int Count() const { return count_; }

private:
    // Only WM_STYLECHANGED for GWL_EXSTYLE on the watched window is looked at. A change counts
    // only if the XOR of the old and new styles has the layered bit set. So rewriting the style
    // with the bit unchanged counts nothing, and turning layered on and then off counts 2. The
    // message is always passed on with CallNextHookEx.
    static LRESULT CALLBACK Hook(int code, WPARAM wParam, LPARAM lParam) {
        const auto* message = reinterpret_cast<const CWPSTRUCT*>(lParam);
        if (code == HC_ACTION && message->hwnd == watched_ && message->message == WM_STYLECHANGED &&
            message->wParam == static_cast<WPARAM>(GWL_EXSTYLE)) {
            const auto* change = reinterpret_cast<const STYLESTRUCT*>(message->lParam);
            if ((change->styleOld ^ change->styleNew) & WS_EX_LAYERED) ++count_;
        }
        return CallNextHookEx(nullptr, code, wParam, lParam);
    }
    static inline HWND watched_ = nullptr;
    static inline int count_ = 0;
    HHOOK hook_ = nullptr;
};

class PaintHandlingTest : public sbtest::ToolkitTest {
protected:
    // Creates a hidden window with back colour 0x102030 and the given layered and show-effect
    // numbers. A failed creation is recorded as a test failure, but the null handle is still
    // returned.
    HWND Make(LayeredWindow& window, int layered = 0, int showEffect = 0, int width = 120, int height = 80) {
        CreateOptions o = sbtest::HiddenWindow(width, height);
        o.backColor = 0x102030;
        o.layered = layered;
        o.showEffect = showEffect;
        HWND made = window.Create(o);
        EXPECT_TRUE(made);
        return made;
    }
};

// With show effect 1, creation leaves both the first-paint and repaint marks set and
// kPropFirstShown at 0. One WM_PAINT uses up both marks and sets the first-shown and effect-played
// properties.
TEST_F(PaintHandlingTest, TheFirstPaintShowsTheWindowAndPlaysTheShowEffectOnce) {
    LayeredWindow window;
    HWND w = Make(window, 0, 1);
    EXPECT_EQ(window.FirstPaintPending, 1);
    EXPECT_EQ(window.RepaintPending, 1);
    EXPECT_EQ(GetPropInt(w, kPropFirstShown), 0);
    LayeredStyleChanges changes(w);

    SendMessageA(w, WM_PAINT, 0, 0);
    EXPECT_EQ(GetPropInt(w, kPropFirstShown), 1);
    EXPECT_EQ(GetPropInt(w, kPropShowEffectPlayed), 1);
    EXPECT_EQ(window.FirstPaintPending, 0);
    EXPECT_EQ(window.RepaintPending, 0);
    EXPECT_EQ(changes.Count(), 2) << "made layered for the effect and plain again afterwards";
    EXPECT_FALSE(GetWindowLongPtrA(w, GWL_EXSTYLE) & WS_EX_LAYERED);
    // The composite is checked at the window's centre, (60, 40) of 120 x 80, where it must hold
    // the back colour.
    ASSERT_TRUE(window.CompositeDC) << "the effect's picture is the window composed";
    EXPECT_EQ(SurfacePixel(window.CompositeDC.GetHDC(), 60, 40), kBack);

    // A later first paint of the same window repaints without the effect.
    window.FirstPaintPending = 1;
    window.RepaintPending = 1;
    SendMessageA(w, WM_PAINT, 0, 0);
    // kPropShowEffectPlayed is already 1 here, so the count staying at 2 shows the effect was not
    // played again.
    EXPECT_EQ(changes.Count(), 2);
    EXPECT_EQ(window.FirstPaintPending, 0);
}

// The green square is a marker. It survives any WM_PAINT that does not recompose, and it is
// overwritten with the back colour by one that does.
TEST_F(PaintHandlingTest, PaintsOnlyWhileARepaintIsAskedFor) {
    LayeredWindow window;
    HWND w = Make(window);
    SendMessageA(w, WM_PAINT, 0, 0);
    ASSERT_TRUE(window.CompositeDC);
    // The ordinary route composes again (the picture itself stays).
    sbtest::FillSurface(window.CompositeDC.GetHDC(), RECT{0, 0, 10, 10}, 0xFF00FF00);
    SendMessageA(w, WM_PAINT, 0, 5);
    EXPECT_EQ(SurfacePixel(window.CompositeDC.GetHDC(), 5, 5), 0xFF00FF00u) << "no repaint was asked for";
    // The request message answers 0 and only sets RepaintPending. The painting itself waits for
    // the next WM_PAINT.
    EXPECT_EQ(SendWindowMessage(w, kRequestRepaintMessage, 0, 0), 0);
    EXPECT_EQ(window.RepaintPending, 1);
    SendMessageA(w, WM_PAINT, 0, 5);
    EXPECT_EQ(SurfacePixel(window.CompositeDC.GetHDC(), 5, 5), kBack);
    EXPECT_EQ(window.RepaintPending, 0);

    // A plain top-level window paints nothing until its first size change, yet the mark is used up.
    window.PlainTopLevel = 1;
    // With PlainTopLevel set, WM_PAINT clears RepaintPending without recomposing, so the green
    // marker is still there afterwards.
    window.RepaintPending = 1;
    sbtest::FillSurface(window.CompositeDC.GetHDC(), RECT{0, 0, 10, 10}, 0xFF00FF00);
    SendMessageA(w, WM_PAINT, 0, 5);
    EXPECT_EQ(SurfacePixel(window.CompositeDC.GetHDC(), 5, 5), 0xFF00FF00u);
    EXPECT_EQ(window.RepaintPending, 0);
}

TEST_F(PaintHandlingTest, NothingIsPaintedBeforeTheFirstShow) {
    LayeredWindow window;
    Make(window, 1);
    // OnPaint is called directly on a layered window that has not been shown yet. Because of that,
    // no composite surface is made.
    window.OnPaint();
    EXPECT_FALSE(window.CompositeDC);
}

TEST_F(PaintHandlingTest, ShowEffectNumbers) {
    LayeredWindow window;
    HWND w = Make(window);
    LayeredStyleChanges changes(w);
    // The mark is cleared first, so each check below sees only the mark set by that PlayShowEffect
    // call and not one left over from creation.
    window.RepaintPending = 0;
    // Numbers without an effect only ask for a repaint.
    for (int number : {0, 11, -1}) {
        EXPECT_FALSE(window.PlayShowEffect(number)) << number;
        EXPECT_EQ(window.RepaintPending, 1) << number;
        window.RepaintPending = 0;
    }
    EXPECT_EQ(changes.Count(), 0);
    // The flip needs a toolkit window's mark.
    SetPropValue(w, kPropToolkitWindow, 0);
    // Number 10 fails while kPropToolkitWindow is 0. With it set to 1, number 4 plays and toggles
    // the layered style twice.
    EXPECT_FALSE(window.PlayShowEffect(10));
    EXPECT_EQ(changes.Count(), 0);
    SetPropValue(w, kPropToolkitWindow, 1);
    EXPECT_TRUE(window.PlayShowEffect(4));
    EXPECT_EQ(changes.Count(), 2);
}

TEST_F(PaintHandlingTest, RedrawAllEndsAFirstPaintWithoutEffect) {
    LayeredWindow window;
    HWND w = Make(window, 1);
    ASSERT_EQ(window.FirstPaintPending, 1);
    // RedrawAll clears the first-paint mark, sets kPropFirstShown and composes the back colour,
    // all without a WM_PAINT.
    window.RedrawAll();
    EXPECT_EQ(window.FirstPaintPending, 0);
    EXPECT_EQ(GetPropInt(w, kPropFirstShown), 1);
    ASSERT_TRUE(window.CompositeDC);
    EXPECT_EQ(SurfacePixel(window.CompositeDC.GetHDC(), 60, 40), kBack);
}

TEST_F(PaintHandlingTest, Snapshots) {
    LayeredWindow window;
    Make(window);
    const drawing::Bytes bmp = window.Snapshot();
    // 54 bytes is a BMP file header (14 bytes) plus a BITMAPINFOHEADER (40 bytes), so the check
    // asks for pixel data beyond the headers. The default format starts with the "BM" signature.
    ASSERT_GT(bmp.size(), 54u);
    EXPECT_EQ(bmp[0], 'B');
    EXPECT_EQ(bmp[1], 'M');
    const DecodedPicture decodedBmp(bmp);
    EXPECT_EQ(decodedBmp.Width(), 120);
    EXPECT_EQ(decodedBmp.Height(), 80);
    // Only the colour is compared, because the alpha byte is masked off.
    EXPECT_EQ(decodedBmp.Pixel(60, 40) & 0xFFFFFF, kBack & 0xFFFFFF);

    // Asking for 100 x 50 from a 120 x 80 window gives a picture of the asked size. The second
    // byte of the PNG signature is 'P'.
    const drawing::Bytes png = window.Snapshot(kPngFormat, 100, 50);
    ASSERT_GT(png.size(), 8u);
    EXPECT_EQ(png[1], 'P');
    const DecodedPicture decodedPng(png);
    EXPECT_EQ(decodedPng.Width(), 100);
    EXPECT_EQ(decodedPng.Height(), 50);

    // A zero width gives empty bytes, and so does a window object that was never created.
    EXPECT_TRUE(window.Snapshot(std::nullopt, 0, 10).empty());
    LayeredWindow none;
    EXPECT_TRUE(none.Snapshot().empty());
}

TEST_F(PaintHandlingTest, CaptureToBitmapCopiesTheCorner) {
    DibSurface source = DibSurface::Create(20, 10);
    sbtest::FillSurface(source.GetHDC(), RECT{0, 0, 20, 10}, 0xFF123456);
    // Only the top-left 8 x 4 of the 20 x 10 source is copied. Its last pixel, (7, 3), holds the
    // fill colour, and a zero width gives a null bitmap.
    const UniqueGdi<HBITMAP> bitmap = CaptureToBitmap(source.GetHDC(), 8, 4);
    ASSERT_TRUE(bitmap);
    const sbtest::BitmapPixels pixels(bitmap.get());
    EXPECT_EQ(pixels.Width(), 8);
    EXPECT_EQ(pixels.Height(), 4);
    EXPECT_EQ(pixels.At(7, 3) & 0xFFFFFF, 0x123456u);
    EXPECT_FALSE(CaptureToBitmap(source.GetHDC(), 0, 4));
}

TEST_F(PaintHandlingTest, PixelQueries) {
    LayeredWindow window;
    HWND w = Make(window);
    // Before anything is composed, GetColourAt answers CLR_INVALID.
    EXPECT_EQ(window.GetColourAt(5, 5), static_cast<int>(CLR_INVALID)) << "no composite yet";
    ASSERT_TRUE(ComposeWindowTree(w));
    sbtest::FillSurface(window.CompositeDC.GetHDC(), RECT{0, 0, 4, 4}, 0xFF000000);
    // The 4 x 4 black square covers (1, 1). The point (10, 10) still holds the back colour, and x
    // 500 lies beyond the 120-wide picture, so both answer 0.
    EXPECT_EQ(window.IsPixelBlack(1, 1), 1);
    EXPECT_EQ(window.IsPixelBlack(10, 10), 0);
    EXPECT_EQ(window.IsPixelBlack(500, 10), 0) << "outside the picture";
    // The answer is a COLORREF equal to the back colour as it was given, not the surface's ARGB
    // value.
    EXPECT_EQ(window.GetColourAt(10, 10), 0x102030);

    LayeredWindow layered;
    HWND l = Make(layered, 1);
    EXPECT_EQ(layered.GetColourAt(10, 10), 0x102030) << "a layered window is composed for the query";
    EXPECT_FALSE(layered.CompositeDC) << "into a copy: the kept composite stays what the screen shows";
    (void)l;
    LayeredWindow none;
    // A window that was never created answers -1, which is CLR_INVALID (0xFFFFFFFF) read as an
    // int.
    EXPECT_EQ(none.GetColourAt(1, 1), -1);
}

TEST_F(PaintHandlingTest, APictureSurfaceReplacesTheOneBefore) {
    LayeredWindow window;
    Make(window);
    // The offset places the picture at (5, 3). The pixel just before it, (4, 2), stays 0, yet the
    // recorded width is the picture's 30 and not 30 plus the offset.
    window.SetPictureOffset(5, 3);
    window.PreparePictureSurface(MakeFilledPicture(30, 20, 0xFF0000FF));
    ASSERT_TRUE(window.PictureSurfaceDC);
    const HDC first = window.PictureSurfaceDC.GetHDC();
    const HBITMAP firstBitmap = window.PictureSurfaceDC.GetHBITMAP();
    EXPECT_EQ(window.PictureSurfaceWidth, 30);
    EXPECT_EQ(SurfacePixel(first, 4, 2), 0u) << "the picture starts at the offset";
    EXPECT_EQ(SurfacePixel(first, 5, 3), 0xFF0000FFu);

    window.PreparePictureSurface(MakeFilledPicture(12, 8, 0xFFFF0000));
    EXPECT_EQ(window.PictureSurfaceWidth, 12);
    EXPECT_EQ(window.PictureSurfaceHeight, 8);
    // GetObjectType returns 0 for a handle that no longer names a GDI object, which shows the
    // first bitmap was deleted.
    EXPECT_EQ(GetObjectType(firstBitmap), 0u) << "the earlier surface is released";

    // Bytes that do not decode drop the surface and reset the recorded width to 0, so the old
    // picture is not kept.
    window.PreparePictureSurface(drawing::Bytes{1, 2, 3});
    EXPECT_FALSE(window.PictureSurfaceDC);
    EXPECT_EQ(window.PictureSurfaceWidth, 0);
}

TEST_F(PaintHandlingTest, ACompositePictureReplacesThePictureSizedPart) {
    LayeredWindow window;
    HWND w = Make(window, 0, 0, 60, 40);
    window.SetCompositePicture(nullptr);  // no composite yet: nothing happens
    ASSERT_TRUE(ComposeWindowTree(w));
    DibSurface source = DibSurface::Create(80, 50);
    sbtest::FillSurface(source.GetHDC(), RECT{0, 0, 80, 50}, 0xFF00FF00);
    // The 80 x 50 green source covers the whole 60 x 40 composite, so both the corner (0, 0) and
    // the corner (59, 39) turn green.
    window.SetCompositePicture(source.GetHDC());
    EXPECT_EQ(SurfacePixel(window.CompositeDC.GetHDC(), 59, 39), 0xFF00FF00u);
    EXPECT_EQ(SurfacePixel(window.CompositeDC.GetHDC(), 0, 0), 0xFF00FF00u);
}

TEST_F(PaintHandlingTest, TheLayeredStyleSwitch) {
    LayeredWindow window;
    HWND w = Make(window);
    // Called with no window and no value, SetLayeredStyle changes nothing and answers the current
    // flag.
    EXPECT_EQ(window.SetLayeredStyle(), 0) << "without a value only the flag is answered";
    // A null window means the object's own window. The answer is the value just set.
    EXPECT_EQ(window.SetLayeredStyle(nullptr, 1), 1);
    EXPECT_TRUE(GetWindowLongPtrA(w, GWL_EXSTYLE) & WS_EX_LAYERED);
    EXPECT_EQ(window.SetLayeredStyle(nullptr, 0), 0);
    EXPECT_FALSE(GetWindowLongPtrA(w, GWL_EXSTYLE) & WS_EX_LAYERED);

    sbtest::PlainWindow other;
    // Given another window, only that window's style changes, and the object's own window stays
    // plain.
    EXPECT_EQ(window.SetLayeredStyle(other, 1), 1);
    EXPECT_TRUE(GetWindowLongPtrA(other, GWL_EXSTYLE) & WS_EX_LAYERED);
    EXPECT_FALSE(GetWindowLongPtrA(w, GWL_EXSTYLE) & WS_EX_LAYERED);
}

TEST_F(PaintHandlingTest, TheDrawHookHearsThatThePictureIsFinished) {
    // The hook's routine is a static member of a local struct and cannot capture locals, so the
    // calls are recorded in a static vector. The vector is cleared at the start in case an earlier
    // run left entries.
    static std::vector<std::intptr_t> calls;
    calls.clear();
    struct Hook {
        static std::intptr_t CALLBACK Routine(std::intptr_t user, std::intptr_t, std::intptr_t dc, std::intptr_t, std::intptr_t,
                                     std::intptr_t code) {
            calls.push_back(user);
            calls.push_back(dc);
            calls.push_back(code);
            return 0;
        }
    };
    LayeredWindow window;
    HWND w = Make(window);
    window.SetDrawHook(reinterpret_cast<std::uintptr_t>(&Hook::Routine), 0);
    // One Repaint calls the hook exactly once. It passes the window handle as the first argument,
    // the picture DC as the third and 20 as the last, and leaves DrawHookMode at 0.
    ASSERT_TRUE(window.Repaint());
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0], reinterpret_cast<std::intptr_t>(w));
    EXPECT_EQ(calls[1], reinterpret_cast<std::intptr_t>(window.PictureDC.GetHDC()));
    EXPECT_EQ(calls[2], 20);
    EXPECT_EQ(window.DrawHookMode, 0);
}

}  // namespace
