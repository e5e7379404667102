// DeviceContext: clipping and picture blends on a GDI device context that somebody else owns.
//
// It sets and removes the context's clip region (from a rectangle, a GDI region or the region of
// a GDI+ path) and blends a picture held in a memory device context onto it with the picture's
// per-pixel alpha and a constant alpha: at its own size, stretched, a part of it, or placed in an
// area by one of eleven placement modes (see PlaceMode). The device context is never created,
// selected into or deleted here; copies work on the same context.
//
// Every blend is GdiAlphaBlend with {AC_SRC_OVER, 0, constant alpha (its low byte), AC_SRC_ALPHA}.
// Coordinates and sizes are the device context's logical pixels.
#pragma once

#include <windows.h>

#include "drawing/graphics_path.h"

namespace drawing {

// A picture already drawn into a memory device context: a 32-bit bitmap whose colours are
// premultiplied by their alpha, as AlphaBlend with AC_SRC_ALPHA reads it.
class DcPicture {
public:
    // The memory device context holding the picture; null when no picture is held.
    virtual HDC GetDc() const = 0;
    virtual int GetWidth() const = 0;
    virtual int GetHeight() const = 0;

protected:
    DcPicture() = default;
    DcPicture(const DcPicture&) = default;
    DcPicture& operator=(const DcPicture&) = default;
    ~DcPicture() = default;
};

// Where a placed picture goes in its area. A number outside 1..10 acts as TopLeft. Centred
// coordinates are the area's left (or top) plus half the free space, truncated toward zero.
enum PlaceMode : int {
    kPlaceTopLeft = 0,
    kPlaceTopRight = 1,
    kPlaceCentre = 2,
    kPlaceStretch = 3,  // scaled to the area
    kPlaceTile = 4,     // repeated from the area's top-left corner, cut at its right and bottom
    kPlaceBottomLeft = 5,
    kPlaceBottomRight = 6,
    kPlaceBottomCentre = 7,
    kPlaceRightMiddle = 8,
    kPlaceTopCentre = 9,
    kPlaceLeftMiddle = 10,
};

class DeviceContext {
public:
    DeviceContext() = default;
    explicit DeviceContext(HDC dc) : dc_(dc) {}

    // Stores the context to work on (unchecked); returns the previous one.
    HDC SetDC(HDC dc);
    HDC GetDC() const { return dc_; }

    // Intersects the clip region with (x, y)-(x + width, y + height), right and bottom edges
    // excluded, or excludes that rectangle from it.
    void ClipRect(int x, int y, int width, int height, bool exclude = false);
    // Modes 1..5 combine the region with the clip region as RGN_AND, RGN_OR, RGN_XOR, RGN_DIFF,
    // RGN_COPY; mode 0 removes the clip region (the region is not used). Any other mode changes
    // nothing. The region stays the caller's.
    void ClipRegion(HRGN region, int mode = 0);
    // ClipRegion with the region that the path encloses, in device pixels.
    void ClipPath(const GraphicsPath& path, int mode = 0);
    void ResetClip();

    // Each draws nothing and returns false when the picture holds no device context.
    // The whole picture at its own size; true whatever the blend did.
    bool DrawImageAt(const DcPicture& image, int x, int y, int alpha = 255);
    // The whole picture scaled onto the rectangle; true whatever the blend did.
    bool DrawImageStretched(const DcPicture& image, int x, int y, int width, int height, int alpha = 255);
    // The source rectangle onto the destination rectangle; the blend's success.
    bool DrawImagePart(const DcPicture& image, int x, int y, int width, int height, int srcX, int srcY,
                       int srcWidth, int srcHeight, int alpha = 255);
    // The whole picture placed in the area (x, y, width, height); true whatever the blends did.
    bool DrawImagePlaced(const DcPicture& image, int x, int y, int width, int height, int mode = kPlaceTopLeft,
                         int alpha = 255);
    // The source rectangle placed in the area as a picture of srcWidth x srcHeight; the success
    // of the blend (in tile mode false when nothing could be tiled: an empty area or source).
    bool DrawImagePartPlaced(const DcPicture& image, int x, int y, int width, int height, int srcX, int srcY,
                             int srcWidth, int srcHeight, int mode = kPlaceTopLeft, int alpha = 255);

private:
    bool Blend(int x, int y, int width, int height, HDC source, int srcX, int srcY, int srcWidth,
               int srcHeight, int alpha) const;
    // The placement of both Placed operations: the picture is (srcX, srcY, pw, ph) of source.
    bool Place(HDC source, int x, int y, int width, int height, int srcX, int srcY, int pw, int ph, int mode,
               int alpha) const;
    // Tile mode: the picture repeated over a width x height surface, blended at (x, y).
    bool Tile(HDC source, int x, int y, int width, int height, int srcX, int srcY, int pw, int ph,
              int alpha) const;

    HDC dc_ = nullptr;
};

}  // namespace drawing
