/*
 * Copies pixels from a window, the screen or a caller's device context into a 32-bit DIB canvas,
 * and turns a picture's selected pixels into a GDI+ path or region. The window and DC captures
 * share CopyArea, which blits once at equal sizes or copies and then scales through AlphaBlend;
 * the screen capture always goes through AlphaBlend. The Canvas overloads capture into a local
 * DibCanvas and hand its HBITMAP on only after the capture succeeded. Both outline functions walk
 * the picture through ForEachSelectedRun, which reads every pixel once and reports the selected
 * ones column by column.
 */
#include "drawing/screen_capture.h"

#include <vector>

#include "drawing/blits.h"

namespace drawing {

namespace {

// A missing output size follows the captured one, and a given size is raised to at least 1: 640
// stays 640, while 0 or -5 becomes 1.
int OutputSize(std::optional<int> given, int captured) {
    if (!given) return captured;
    return *given <= 0 ? 1 : *given;
}

// A device context released when the capture ends, whatever its outcome.
class WindowDC {
public:
    WindowDC(HWND window, HDC dc) : window_(window), dc_(dc) {}
    // A null dc from a failed GetDC or GetWindowDC is not released; window must be the one the DC
    // came from, nullptr for the screen DC.
    ~WindowDC() {
        if (dc_) ReleaseDC(window_, dc_);
    }
    // Not copyable, so each DC is released exactly once.
    WindowDC(const WindowDC&) = delete;
    WindowDC& operator=(const WindowDC&) = delete;
    HDC get() const { return dc_; }

private:
    HWND window_;
    HDC dc_;
};

// True (GenericError in LastStatus) when a canvas was not made: GDI refused its section (a size
// CreateDIBSection takes no section for) or GDI+ its graphics context.
bool NotMade(bool created) {
    if (!created) LastStatus = Gdiplus::GenericError;
    return !created;
}

// (x, y, width, height) of source into result at the output size: copied once when the sizes are
// equal, else copied at its own size and then scaled.
bool CopyArea(HDC source, int x, int y, int width, int height, int outWidth, int outHeight, DibCanvas& result) {
    DibCanvas out;
    // Equal sizes need one 1:1 StretchCopy straight into the result; for example, 200 x 100 out of
    // 200 x 100 skips the intermediate canvas.
    if (outWidth == width && outHeight == height) {
        if (NotMade(out.Create(outWidth, outHeight))) return false;
        if (!StretchCopy(out.GetHDC(), 0, 0, outWidth, outHeight, source, x, y, width, height)) return false;
    } else {
        // Different sizes: the area is first copied 1:1 into copy, then AlphaBlend with constant
        // alpha 255 and no source alpha scales it into out, for example 200 x 100 down to 100 x
        // 50.
        DibCanvas copy;
        if (NotMade(copy.Create(width, height))) return false;
        if (!StretchCopy(copy.GetHDC(), 0, 0, width, height, source, x, y, width, height)) return false;
        if (NotMade(out.Create(outWidth, outHeight))) return false;
        if (!AlphaBlendCopy(out.GetHDC(), 0, 0, outWidth, outHeight, copy.GetHDC(), 0, 0, width, height, 255, 0)) {
            return false;
        }
    }
    // result is replaced only after every step succeeded; on any failure it keeps what it held.
    result = std::move(out);
    return true;
}

// The selected pixels, column by column, as vertical runs {x, y, 1, length}; each run is
// handed to `run`. The pixels are read once, as 32-bit ARGB.
template <class Run>
void ForEachSelectedRun(const Bitmap& picture, const PixelSelection& selection, bool singlePixels, Run run) {
    const int width = static_cast<int>(picture.GetWidth()), height = static_cast<int>(picture.GetHeight());
    if (width <= 0 || height <= 0) return;
    // The buffer receives a 32bppARGB copy with a stride of width * 4 bytes, so a 3-pixel row
    // takes 12.
    std::vector<Argb> pixels(static_cast<size_t>(width) * static_cast<size_t>(height));
    Gdiplus::BitmapData data{};
    data.Width = static_cast<UINT>(width);
    data.Height = static_cast<UINT>(height);
    data.Stride = width * 4;
    data.PixelFormat = PixelFormat32bppARGB;
    data.Scan0 = pixels.data();
    const Rect all(0, 0, width, height);
    // The pixel reads change nothing in the picture (a shared picture may be read this way too).
    auto& readable = const_cast<Bitmap&>(picture);
    // ImageLockModeUserInputBuf makes LockBits write into pixels rather than a buffer of its own,
    // so unlocking at once leaves the copy in the vector. A failed lock reports no run at all.
    if (!readable.LockBits(all, Gdiplus::ImageLockModeRead | Gdiplus::ImageLockModeUserInputBuf,
                           PixelFormat32bppARGB, data)) {
        return;
    }
    readable.UnlockBits(data);

    // Alpha is the top byte: 0x00FF0000 >> 24 is 0, so such a pixel is never selected, whatever
    // the colour list says.
    auto selected = [&](Argb pixel) {
        if ((pixel >> 24) == 0) return false;
        if (selection.colours.empty()) return true;
        for (Argb colour : selection.colours) {
            if (colour == pixel) return selection.colourMode != 0;
        }
        return selection.colourMode == 0;
    };
    for (int x = 0; x < width; ++x) {
        int start = -1;
        // y goes one past the last row, where on is false, so a run that reaches the column's
        // bottom is still reported: with height 5 and rows 3 and 4 selected, run(x, 3, 2) is
        // called at y = 5.
        for (int y = 0; y <= height; ++y) {
            const bool on = y < height && selected(pixels[static_cast<size_t>(y) * width + x]);
            // In single-pixel mode start stays -1, so each selected pixel is reported alone as
            // run(x, y, 1).
            if (on && singlePixels) {
                run(x, y, 1);
            } else if (on && start < 0) {
                start = y;
            } else if (!on && start >= 0) {
                run(x, start, y - start);
                start = -1;
            }
        }
    }
}

}  // namespace

// These sizes come from the window rectangle in screen coordinates, frame included.
bool GetWindowSize(HWND window, int& width, int& height) {
    RECT r{};
    if (!GetWindowRect(window, &r)) return false;
    width = r.right - r.left;
    height = r.bottom - r.top;
    return true;
}

bool GetClientSize(HWND window, int& width, int& height) {
    RECT r{};
    if (!GetClientRect(window, &r)) return false;
    // GetClientRect's left and top are 0, so right and bottom are the sizes.
    width = r.right;
    height = r.bottom;
    return true;
}

bool CaptureWindowPixels(HWND window, const CaptureArea& area, int wholeWindow, DibCanvas& result) {
    const bool whole = wholeWindow == 1;
    // Missing sizes come from the window rectangle (whole) or the client rectangle; if that call
    // fails, w and h stay 0 and so does the missing size.
    int width = area.width.value_or(0), height = area.height.value_or(0);
    if (!area.width || !area.height) {
        int w = 0, h = 0;
        whole ? GetWindowSize(window, w, h) : GetClientSize(window, w, h);
        if (!area.width) width = w;
        if (!area.height) height = h;
    }
    // GetWindowDC covers the frame, GetDC only the client area; WindowDC releases either one on
    // every return from CopyArea.
    const WindowDC source(window, whole ? GetWindowDC(window) : GetDC(window));
    return CopyArea(source.get(), area.x.value_or(0), area.y.value_or(0), width, height,
                    OutputSize(area.outWidth, width), OutputSize(area.outHeight, height), result);
}

bool CaptureDCPixels(HDC dc, int x, int y, int width, int height, std::optional<int> outWidth,
                     std::optional<int> outHeight, DibCanvas& result) {
    // The caller's dc is not wrapped in WindowDC, so it is never released here.
    return CopyArea(dc, x, y, width, height, OutputSize(outWidth, width), OutputSize(outHeight, height), result);
}

bool CaptureScreenPixels(const CaptureArea& area, DibCanvas& result) {
    // Missing sizes are the primary screen's.
    const int width = area.width.value_or(GetSystemMetrics(SM_CXSCREEN));
    const int height = area.height.value_or(GetSystemMetrics(SM_CYSCREEN));
    const int outWidth = OutputSize(area.outWidth, width), outHeight = OutputSize(area.outHeight, height);
    // The screen DC is obtained and released with the same null window.
    const WindowDC screen(nullptr, GetWindowDC(nullptr));
    DibCanvas out;
    if (NotMade(out.Create(outWidth, outHeight))) return false;
    // Unlike CopyArea, the screen is always blitted through AlphaBlend, whether it is scaled or
    // not.
    if (!AlphaBlendCopy(out.GetHDC(), 0, 0, outWidth, outHeight, screen.get(), area.x.value_or(0),
                        area.y.value_or(0), width, height, 255, 0)) {
        return false;
    }
    result = std::move(out);
    return true;
}

bool CaptureWindow(Canvas& canvas, HWND window, const CaptureArea& area, int wholeWindow) {
    DibCanvas pixels;
    return CaptureWindowPixels(window, area, wholeWindow, pixels) && canvas.CreateFromHBITMAP(pixels.GetHBITMAP());
}

bool CaptureDC(Canvas& canvas, HDC dc, int x, int y, int width, int height, std::optional<int> outWidth,
               std::optional<int> outHeight) {
    DibCanvas pixels;
    return CaptureDCPixels(dc, x, y, width, height, outWidth, outHeight, pixels) &&
           canvas.CreateFromHBITMAP(pixels.GetHBITMAP());
}

bool CaptureScreen(Canvas& canvas, const CaptureArea& area) {
    DibCanvas pixels;
    return CaptureScreenPixels(area, pixels) && canvas.CreateFromHBITMAP(pixels.GetHBITMAP());
}

bool VisiblePixelsToPath(const Bitmap& picture, GraphicsPath& path, const PixelSelection& selection) {
    // A picture without a bitmap fails before the path is touched.
    if (!picture.bitmap()) return false;
    // Any existing path is deleted first, so a failed Create leaves no path.
    if (path.IsCreated()) path.Delete();
    if (!path.Create()) return false;
    // singlePixels is true here, so a column with rows 2..4 selected adds three 1 x 1 squares, at
    // y = 2, 3 and 4.
    ForEachSelectedRun(picture, selection, true, [&](int x, int y, int) {
        path.AddRectangle(static_cast<float>(x), static_cast<float>(y), 1, 1);
    });
    return true;
}

bool VisiblePixelsToRegion(const Bitmap& picture, Region& region, int area, const PixelSelection& selection) {
    if (region.IsCreated()) region.Delete();
    const float width = static_cast<float>(picture.GetWidth()), height = static_cast<float>(picture.GetHeight());
    const RectF full = MakeRect(0, 0, width, height);
    Region rest;
    // Both start as the full picture rectangle, for example 0, 0, 32, 16 for a 32 x 16 picture.
    if (!rest.CreateFromRect(full) || !region.CreateFromRect(full)) return false;
    // Runs of a column leave out the same pixels as their squares one by one.
    ForEachSelectedRun(picture, selection, false, [&](int x, int y, int length) {
        rest.CombineRect(MakeRect(static_cast<float>(x), static_cast<float>(y), 1, static_cast<float>(length)),
                         Gdiplus::CombineModeExclude);
    });
    // rest now holds the unselected pixels. Replace makes region equal to rest; Exclude takes rest
    // away from the full rectangle, which leaves the selected pixels.
    region.CombineRegion(rest, area == 1 ? Gdiplus::CombineModeReplace : Gdiplus::CombineModeExclude);
    // rest is a working region only, deleted once its shape is in region.
    rest.Delete();
    return true;
}

}  // namespace drawing
