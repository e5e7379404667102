// Small routines every painter of the toolkit shares: a 32-bit memory surface, blends of one
// device context into another with or without per-pixel alpha, the draw hook's "picture finished"
// call, and the rectangle arithmetic of window composition.
#pragma once

#include <windows.h>

#include <cstdint>
#include <optional>
#include <span>

#include "drawing/bitmap.h"
#include "drawing/conversions.h"
#include "toolkit/window/layered_output.h"

namespace toolkit {

// Without a picture: a width x height 32-bit DIB section (transparent black). With one: the
// picture decoded at its own size (width and height are not used); an empty surface when it does
// not decode.
DibSurface CreateMemoryDC(int width, int height, const std::optional<drawing::Bytes>& picture = std::nullopt);

// The picture at its own size on a new 32-bit surface: the premultiplied pixels that a draw of it
// at (0, 0) onto a transparent surface leaves, written by GDI+ straight into the section (a draw
// through a device context costs several times as much here). Empty when GDI refuses.
DibSurface SurfaceOfPicture(drawing::Bitmap& picture);
// The same for the picture these bytes decode to (decoded: that picture, from the cache): the
// surface the decoding thread made ahead of time when it was asked for one (taken once), else one
// made here.
DibSurface SurfaceOfPicture(std::span<const std::uint8_t> bytes, drawing::Bitmap& decoded);
// Draws picture at its own size at (0, 0) onto surface through GDI+, turned by angle degrees about
// its centre when angle is not 0.
void DrawPictureOn(const DibSurface& surface, drawing::Bitmap& picture, double angle = 0);

// The source rectangle blended onto the destination rectangle (stretched when the sizes differ)
// with the source's premultiplied per-pixel alpha and a constant alpha (255 when not given);
// GdiAlphaBlend's result.
BOOL AlphaBlendDC(HDC destination, int x, int y, int width, int height, HDC source, int sourceX, int sourceY,
                  int sourceWidth, int sourceHeight, std::optional<int> alpha = std::nullopt);
// The same with the source's alpha channel ignored: only the constant alpha counts.
BOOL BlendDCConstantAlpha(HDC destination, int x, int y, int width, int height, HDC source, int sourceX, int sourceY,
                          int sourceWidth, int sourceHeight, std::optional<int> alpha = std::nullopt);

// The operation code by which a draw hook hears that its owner's picture is finished.
inline constexpr int kDrawHookPictureDone = 20;
// Tells a draw hook that the owner's picture is complete: the routine (a routine address, as the
// drawing library calls hooks) gets {user value, graphics handle, dc, 0, 0, 20}. Without a routine,
// or in modes 1 and 2 (where the drawing library calls it around each operation), nothing is
// called and the answer is true; otherwise true when the routine answered 0.
bool CallDrawHookPainted(std::uintptr_t routine, int mode, std::intptr_t userValue, std::intptr_t graphics, HDC dc);

inline RECT MakeIntRect(int left, int top, int right, int bottom) {
    return RECT{left, top, right, bottom};
}
// The overlap of two rectangles into out; false (out untouched) when they do not overlap, even
// when they touch along an edge.
bool GetRegionBox(const RECT& a, const RECT& b, RECT& out);
// The window's screen rectangle moved by the reference window's top-left corner.
RECT GetRelativeWindowRect(HWND window, HWND reference);
// The window's rectangle cut to its parent's (the given one, else GetParent), in the parent's
// window coordinates.
RECT GetVisibleChildRect(HWND window, HWND parent = nullptr);

}  // namespace toolkit
