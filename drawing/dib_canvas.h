// DibCanvas: a memory device context holding a 32-bit DIB section (blue, green, red, alpha;
// bottom-up; zero-filled when made) with a graphics context on it, so that the same pixels are
// drawn with GDI (blits, AlphaBlend, GetPixel) and with every Graphics operation.
// Copies share the device context, section and graphics context; the last holder releases them.
#pragma once

#include <memory>
#include <string>

#include "drawing/graphics.h"

namespace drawing {

// A new width x height 32-bit DIB section (blue, green, red, alpha; bottom-up; zero-filled) that
// the caller deletes; null when GDI refuses. bits, when given, receives its pixels.
HBITMAP CreateDibSection32(int width, int height, void** bits = nullptr);

class DibCanvas : public Graphics {
public:
    DibCanvas() = default;
    explicit DibCanvas(const DibCanvas&) = default;
    DibCanvas(DibCanvas&&) noexcept = default;
    DibCanvas& operator=(DibCanvas&&) noexcept;
    ~DibCanvas() override;

    // The canvas makes and releases its own context.
    bool CreateFromHWND(HWND, bool = false, std::uintptr_t = 0, std::intptr_t = 0, int = 0) = delete;
    bool CreateFromHDC(HDC, std::optional<HANDLE> = std::nullopt, std::uintptr_t = 0, std::intptr_t = 0,
                       int = 0) = delete;
    bool CreateFromImage(const Bitmap&, std::uintptr_t = 0, std::intptr_t = 0, int = 0) = delete;
    bool Delete() = delete;

    // False when the canvas was not created; else true when the graphics context was deleted Ok.
    bool Release();
    // A new width x height section (a created canvas is released first). True when the section
    // and the graphics context were made; otherwise nothing is left behind (LastStatus says why:
    // GenericError when GDI refused the section).
    bool Create(int width, int height);
    // Draws an opaque black rectangle over the whole canvas with a pen of that style.
    bool FillBlack(int penStyle = PS_SOLID);
    // The rectangle becomes transparent black (all four bytes 0).
    bool ClearRect(int x, int y, int width, int height);
    // A new blank section of that size on the same device context; false when not created. When
    // the new section or its graphics context cannot be made, the canvas is released entirely
    // (device context included) and counts as not created.
    bool Resize(int width, int height);
    HBITMAP GetHBITMAP() const { return surface_ ? surface_->dib : nullptr; }
    int GetWidth() const { return surface_ ? surface_->width : 0; }
    int GetHeight() const { return surface_ ? surface_->height : 0; }
    HDC GetHDC() const { return surface_ ? surface_->dc : nullptr; }
    // Encoded in the format given (a GUID text; PNG when empty); empty when not created or when
    // encoding fails. Each pixel as drawn: GDI+'s with their alpha, GDI's (stored with alpha 0)
    // opaque, but for black, which reads as transparent once GDI+ has drawn anything (a picture
    // that GDI alone drew is opaque all over).
    Bytes ToBytes(const std::string& format = "") const;
    // Whether the pixel shows anything (any colour other than transparent black).
    bool HitTest(int x, int y) const;
    COLORREF GetPixel(int x, int y) const { return ::GetPixel(GetHDC(), x, y); }
    bool SetPixel(int x, int y, COLORREF colour) { return ::SetPixel(GetHDC(), x, y, colour) != COLORREF(-1); }
    bool IsCreated() const { return native() != nullptr; }

private:
    struct Surface {
        HDC dc = nullptr;
        HBITMAP dib = nullptr;
        HGDIOBJ oldBitmap = nullptr;
        int width = 0;
        int height = 0;
    };
    // Makes the section and the graphics context on surface_->dc.
    bool MakeSection(int width, int height);
    // Deletes the graphics context, then puts the old bitmap back and deletes the section.
    bool DropSection();
    // Deletes the device context and lets go of the surface.
    void DropDeviceContext();

    std::shared_ptr<Surface> surface_;
};

}  // namespace drawing
