// Pictures taken from the screen, a window or any device context into a 32-bit DIB section, and
// the visible pixels of a picture as a path or a region. A canvas takes the captured section over
// with its CreateFromHBITMAP; the outlines read any bitmap (a canvas included).
//
// Output size rule of the captures: an output size not given is the captured size; one given as
// 0 or less becomes 1. Every device context a capture obtains is released on every path; on a
// failure (no section, a failed blit: GenericError in LastStatus) the result is false.
#pragma once

#include <windows.h>

#include <optional>
#include <span>

#include "drawing/bitmap.h"
#include "drawing/canvas.h"
#include "drawing/dib_canvas.h"
#include "drawing/graphics_path.h"
#include "drawing/region.h"

namespace drawing {

// x, y, width, height: the area captured (missing sizes: the whole window or client area, or the
// primary screen); outWidth, outHeight: the size of the result.
struct CaptureArea {
    std::optional<int> x, y, width, height;
    std::optional<int> outWidth, outHeight;
};

// wholeWindow 1: the window with its frame (its window DC); anything else: the client area.
bool CaptureWindowPixels(HWND window, const CaptureArea& area, int wholeWindow, DibCanvas& result);
// The caller's device context, which stays the caller's.
bool CaptureDCPixels(HDC dc, int x, int y, int width, int height, std::optional<int> outWidth,
                     std::optional<int> outHeight, DibCanvas& result);
// The screen, always copied through AlphaBlend (constant alpha 255, no source alpha).
bool CaptureScreenPixels(const CaptureArea& area, DibCanvas& result);

// The same captures into a canvas, which takes the copied pixels over (CreateFromHBITMAP) only
// once every blit succeeded: on an earlier failure it keeps what it held.
bool CaptureWindow(Canvas& canvas, HWND window, const CaptureArea& area = {}, int wholeWindow = 0);
bool CaptureDC(Canvas& canvas, HDC dc, int x, int y, int width, int height, std::optional<int> outWidth = std::nullopt,
               std::optional<int> outHeight = std::nullopt);
bool CaptureScreen(Canvas& canvas, const CaptureArea& area = {});

// GetWindowRect's and GetClientRect's sizes; false (sizes untouched) when the call fails.
bool GetWindowSize(HWND window, int& width, int& height);
bool GetClientSize(HWND window, int& width, int& height);
inline RectF MakeRect(float x, float y, float width = 0, float height = 0) { return RectF(x, y, width, height); }

// Pixels with a non-zero alpha are candidates. Without colours every candidate is selected;
// colourMode 0 leaves out candidates of a listed colour (ARGB), any other mode takes only those.
struct PixelSelection {
    int colourMode = 0;
    std::span<const Argb> colours;
};

// The path becomes one closed 1 x 1 square per selected pixel, column by column (x, then y).
// False without a bitmap (path untouched) or when the path cannot be made (old path gone).
bool VisiblePixelsToPath(const Bitmap& picture, GraphicsPath& path, const PixelSelection& selection = {});
// area 1: the picture's rectangle without the selected pixels; anything else: the selected
// pixels. A picture without a bitmap gives an empty region (true). False when a region cannot be
// made.
bool VisiblePixelsToRegion(const Bitmap& picture, Region& region, int area = 0, const PixelSelection& selection = {});

}  // namespace drawing
