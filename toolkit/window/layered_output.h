// Layered output helpers: the 32-bit surfaces into which window and control pictures are
// composed, the rounded outline of windows and faces, and the call that puts a picture with
// per-pixel alpha on screen as a layered window.
#pragma once

#include <windows.h>

#include <cstdint>
#include <optional>

#include "drawing/graphics_path.h"
#include "platform/unique_handle.h"

namespace toolkit {

// A memory device context with its bitmap selected: one owner for both. Releasing selects the
// context's own bitmap back, deletes the context, then the bitmap. Surfaces made here hold a
// 32-bit DIB section (premultiplied B, G, R, A bytes, rows bottom-up, zero-filled: transparent
// black). Move-only.
class DibSurface {
public:
    DibSurface() = default;
    ~DibSurface() { Reset(); }
    DibSurface(DibSurface&& other) noexcept;
    DibSurface& operator=(DibSurface&& other) noexcept;
    DibSurface(const DibSurface&) = delete;
    DibSurface& operator=(const DibSurface&) = delete;

    // A new width x height 32-bit section in a new memory context; empty when GDI refuses (a
    // size below 1 included).
    static DibSurface Create(int width, int height);
    // A new memory context holding the given bitmap, which the surface then owns; empty (the
    // bitmap deleted) when no context can be made.
    static DibSurface Adopt(UniqueGdi<HBITMAP> bitmap);

    explicit operator bool() const { return dc_ != nullptr; }
    HDC GetHDC() const { return dc_; }
    HBITMAP GetHBITMAP() const { return bitmap_; }
    int GetWidth() const { return width_; }
    int GetHeight() const { return height_; }
    // The pixel at (x, y) counted from the top left, as stored: 0xAARRGGBB with premultiplied
    // colour. 0 outside the surface or for a bitmap whose bits cannot be read (not 32-bit).
    std::uint32_t GetPixel(int x, int y) const;
    // Releases the context and the bitmap; the surface is empty afterwards.
    void Reset();

private:
    HDC dc_ = nullptr;
    HBITMAP bitmap_ = nullptr;
    HGDIOBJ oldBitmap_ = nullptr;
    int width_ = 0;
    int height_ = 0;
    const std::uint8_t* bits_ = nullptr;  // the section's pixels when it is a 32-bit DIB section
    int stride_ = 0;
    bool bottomUp_ = true;
};

// A width x height 32-bit DIB section (bottom-up, BI_RGB, zero-filled); none when GDI refuses.
UniqueGdi<HBITMAP> CreateDib32(int width, int height, void** bits = nullptr);
// A memory context over a new 32-bit section of the rectangle's size; empty for an empty rectangle.
DibSurface CreateDibDC(const RECT& rectangle);

// Adds a closed rounded rectangle to the path: four arcs whose bounding squares have the side
// corner (clamped to 1..100; within 1e-7 of 0 a plain rectangle), the bottom-right one a pixel
// larger. The result is whether the last path call succeeded.
bool AddRoundRectToPath(drawing::GraphicsPath& path, float x, float y, float width, float height, float corner);

// Puts the picture in source on screen as the layered window's content (UpdateLayeredWindow with
// per-pixel alpha, constant alpha = the low byte of alpha, 255 when not given). Position and size
// default to the window's rectangle, the source point to (0, 0). True when Windows took it.
struct LayeredUpdate {
    std::optional<int> alpha = std::nullopt;
    std::optional<int> x = std::nullopt;
    std::optional<int> y = std::nullopt;
    std::optional<int> width = std::nullopt;
    std::optional<int> height = std::nullopt;
    std::optional<int> sourceX = std::nullopt;
    std::optional<int> sourceY = std::nullopt;
};
bool UpdateLayeredFromDC(HWND window, HDC source, const LayeredUpdate& update = {});

}  // namespace toolkit
