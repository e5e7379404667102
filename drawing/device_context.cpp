/*
 * Clips and blends onto a device context held by the caller. ClipPath turns a GDI+ path into a GDI
 * region through a short-lived GDI+ context on the same device context, then hands the region to
 * ClipRegion. Every drawing path ends in Blend. The Placed operations go through Place, which
 * picks a corner from the mode, or passes stretch to Blend and tile to Tile. Tile first builds the
 * tiled picture on a DibCanvas. KeepLastStatus guards leave the library's GDI+ status as it was
 * before each operation.
 */
#include "drawing/device_context.h"

#include <algorithm>

#include "drawing/blits.h"
#include "drawing/dib_canvas.h"
#include "drawing/graphics.h"
#include "drawing/region.h"
#include "platform/numbers.h"

namespace drawing {

namespace {

// The class reports through its results only: the GDI+ status of the library stays as it was.
class KeepLastStatus {
public:
    // Scope guard: it saves LastStatus on construction and restores it on destruction, so GDI+
    // calls made in its scope never change what callers see.
    KeepLastStatus() : status_(LastStatus) {}
    ~KeepLastStatus() { LastStatus = status_; }
    KeepLastStatus(const KeepLastStatus&) = delete;
    KeepLastStatus& operator=(const KeepLastStatus&) = delete;

private:
    Gdiplus::Status status_;
};

// start + (area - size) / 2, truncated toward zero.
int Centred(int start, int area, int size) {
    // Computed in double so the sum cannot overflow int. Examples: Centred(10, 100, 30) = 10 + 35
    // = 45; Centred(0, 5, 10) = -2.5, which truncates to -2.
    return TruncateToInt(double(start) + (double(area) - double(size)) / 2.0);
}

// start + area - size, held to the int range.
int FarEdge(int start, int area, int size) {
    // Examples: FarEdge(0, 100, 30) = 70; a picture wider than its area starts to the left of it,
    // as FarEdge(0, 20, 30) = -10.
    return TruncateToInt(double(start) + double(area) - double(size));
}

}  // namespace

HDC DeviceContext::SetDC(HDC dc) {
    const HDC previous = dc_;
    dc_ = dc;
    return previous;
}

void DeviceContext::ClipRect(int x, int y, int width, int height, bool exclude) {
    // The right and bottom edges are added in double so large values do not overflow. Example: x =
    // 10, width = 20 gives right = 30, which the GDI calls treat as exclusive.
    const int right = TruncateToInt(double(x) + width), bottom = TruncateToInt(double(y) + height);
    if (exclude) {
        ExcludeClipRect(dc_, x, y, right, bottom);
    } else {
        IntersectClipRect(dc_, x, y, right, bottom);
    }
}

void DeviceContext::ClipRegion(HRGN region, int mode) {
    // Mode 0 is tested first because it needs no region. Numbers outside 0 and RGN_AND..RGN_COPY
    // fall through both branches and change nothing.
    if (mode == 0) {
        SelectClipRgn(dc_, nullptr);
    } else if (mode >= RGN_AND && mode <= RGN_COPY) {
        ExtSelectClipRgn(dc_, region, mode);
    }
}

void DeviceContext::ClipPath(const GraphicsPath& path, int mode) {
    // Rejected before the mode-0 test, so an invalid mode never resets the clip.
    if (mode < 0 || mode > RGN_COPY) return;
    if (mode == 0) {
        ResetClip();
        return;
    }
    HRGN region = nullptr;
    {
        KeepLastStatus keep;
        Graphics graphics;
        Region pathRegion;
        // A region is made only when both the context and the path region are created; otherwise
        // region stays null and the clip is left untouched.
        if (graphics.CreateFromHDC(dc_) && pathRegion.CreateFromPath(path)) region = pathRegion.GetHRgn(&graphics);
        graphics.Delete();
    }
    // Selected once the GDI+ context on the DC is gone, so that nothing it restores undoes it.
    if (!region) return;
    ClipRegion(region, mode);
    DeleteObject(region);  // the DC keeps its own copy
}

void DeviceContext::ResetClip() { SelectClipRgn(dc_, nullptr); }

bool DeviceContext::Blend(int x, int y, int width, int height, HDC source, int srcX, int srcY, int srcWidth,
                          int srcHeight, int alpha) const {
    KeepLastStatus keep;
    // Only the low byte of alpha is used (256 becomes 0, 511 becomes 255); the last argument asks
    // for the source's per-pixel alpha.
    return AlphaBlendCopy(dc_, x, y, width, height, source, srcX, srcY, srcWidth, srcHeight, alpha & 0xFF, 1);
}

bool DeviceContext::DrawImageAt(const DcPicture& image, int x, int y, int alpha) {
    const HDC source = image.GetDc();
    if (!source) return false;
    const int w = image.GetWidth(), h = image.GetHeight();
    Blend(x, y, w, h, source, 0, 0, w, h, alpha);
    return true;
}

bool DeviceContext::DrawImageStretched(const DcPicture& image, int x, int y, int width, int height, int alpha) {
    const HDC source = image.GetDc();
    if (!source) return false;
    Blend(x, y, width, height, source, 0, 0, image.GetWidth(), image.GetHeight(), alpha);
    return true;
}

bool DeviceContext::DrawImagePart(const DcPicture& image, int x, int y, int width, int height, int srcX, int srcY,
                                  int srcWidth, int srcHeight, int alpha) {
    const HDC source = image.GetDc();
    if (!source) return false;
    return Blend(x, y, width, height, source, srcX, srcY, srcWidth, srcHeight, alpha);
}

bool DeviceContext::DrawImagePlaced(const DcPicture& image, int x, int y, int width, int height, int mode,
                                    int alpha) {
    const HDC source = image.GetDc();
    if (!source) return false;
    Place(source, x, y, width, height, 0, 0, image.GetWidth(), image.GetHeight(), mode, alpha);
    return true;
}

bool DeviceContext::DrawImagePartPlaced(const DcPicture& image, int x, int y, int width, int height, int srcX,
                                        int srcY, int srcWidth, int srcHeight, int mode, int alpha) {
    const HDC source = image.GetDc();
    if (!source) return false;
    return Place(source, x, y, width, height, srcX, srcY, srcWidth, srcHeight, mode, alpha);
}

bool DeviceContext::Place(HDC source, int x, int y, int width, int height, int srcX, int srcY, int pw, int ph,
                          int mode, int alpha) const {
    // Stretch and tile fill the whole area. Every other mode blends the picture at its own size,
    // pw x ph, at a corner chosen below.
    if (mode == kPlaceStretch) return Blend(x, y, width, height, source, srcX, srcY, pw, ph, alpha);
    if (mode == kPlaceTile) return Tile(source, x, y, width, height, srcX, srcY, pw, ph, alpha);
    int left = x, top = y;
    switch (mode) {
        case kPlaceTopRight: left = FarEdge(x, width, pw); break;
        case kPlaceCentre: left = Centred(x, width, pw), top = Centred(y, height, ph); break;
        case kPlaceBottomLeft: top = FarEdge(y, height, ph); break;
        case kPlaceBottomRight: left = FarEdge(x, width, pw), top = FarEdge(y, height, ph); break;
        case kPlaceBottomCentre: left = Centred(x, width, pw), top = FarEdge(y, height, ph); break;
        case kPlaceRightMiddle: left = FarEdge(x, width, pw), top = Centred(y, height, ph); break;
        case kPlaceTopCentre: left = Centred(x, width, pw); break;
        case kPlaceLeftMiddle: top = Centred(y, height, ph); break;
        default: break;  // top-left, and every number outside the modes
    }
    return Blend(left, top, pw, ph, source, srcX, srcY, pw, ph, alpha);
}

bool DeviceContext::Tile(HDC source, int x, int y, int width, int height, int srcX, int srcY, int pw, int ph,
                         int alpha) const {
    // An empty area or an empty source fails before any surface is allocated.
    if (width < 1 || height < 1 || pw < 1 || ph < 1) return false;
    KeepLastStatus keep;
    DibCanvas surface;  // zero-filled: transparent where no tile lands
    if (!surface.Create(width, height)) return false;
    const HDC tiles = surface.GetHDC();
    // One tile copied as it is (alpha bytes included), then the tiled part doubled across and
    // down: the same pixels as a copy per tile, in a few blits.
    if (!StretchCopy(tiles, 0, 0, pw, ph, source, srcX, srcY, pw, ph)) return false;
    // Only the first band of rows is doubled across, and it is never taller than the area.
    // Example: width 50 with pw 8 copies 8, then 16, then 18 columns, reaching 8, 16, 32, then 50.
    const int rowHeight = std::min(ph, height);
    for (int done = pw; done < width;) {
        const int more = std::min(done, width - done);
        if (!StretchCopy(tiles, done, 0, more, rowHeight, tiles, 0, 0, more, rowHeight)) return false;
        done += more;
    }
    for (int done = ph; done < height;) {
        const int more = std::min(done, height - done);
        // The full-width first band is then doubled downward in the same way, so n rows take about
        // log2(n) blits.
        if (!StretchCopy(tiles, 0, done, width, more, tiles, 0, 0, width, more)) return false;
        done += more;
    }
    // The finished surface is blended one to one, so the constant alpha applies once over the
    // whole area instead of once per tile.
    return Blend(x, y, width, height, tiles, 0, 0, width, height, alpha);
}

}  // namespace drawing
