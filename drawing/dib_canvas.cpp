#include "drawing/dib_canvas.h"

#include <cstring>
#include <vector>

#include "drawing/bitmap.h"
#include "drawing/blits.h"

namespace drawing {

namespace {

// The pixels of a canvas's section (rows bottom-up), rows from the top, as premultiplied ARGB;
// empty when no alpha byte is set, that is when GDI alone drew (or nothing was drawn): such a
// picture is read as opaque, as GDI drew it.
// GDI+ stores its pixels premultiplied; GDI stores its colours with alpha 0. So once GDI+ has
// drawn, each pixel is told apart by itself: one of alpha 0 whose colour is not black cannot be
// premultiplied (its colour would be 0), so GDI drew it and it is opaque. Black of alpha 0 reads
// transparent: GDI's black is stored as a pixel nothing drew, or one cleared. Pixels GDI+ drew
// stay exactly as stored.
std::vector<Argb> PremultipliedPixels(const DIBSECTION& section) {
    const int width = section.dsBm.bmWidth, height = section.dsBm.bmHeight;
    if (!section.dsBm.bmBits || section.dsBm.bmBitsPixel != 32 || width <= 0 || height <= 0) return {};
    const auto* bits = static_cast<const BYTE*>(section.dsBm.bmBits);
    const auto stride = static_cast<std::size_t>(section.dsBm.bmWidthBytes);
    std::vector<Argb> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    bool alpha = false;
    for (int y = 0; y < height; ++y) {
        const BYTE* row = bits + static_cast<std::size_t>(height - 1 - y) * stride;
        Argb* out = pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
        std::memcpy(out, row, static_cast<std::size_t>(width) * sizeof(Argb));
        for (int x = 0; x < width; ++x) {
            Argb& p = out[x];
            if (p >> 24 != 0) {
                alpha = true;
            } else if (p != 0) {
                p |= 0xFF000000u;
            }
        }
    }
    if (!alpha) pixels.clear();
    return pixels;
}

}  // namespace

DibCanvas::~DibCanvas() {
    if (surface_ && surface_.use_count() == 1) {
        const Gdiplus::Status status = LastStatus;
        Release();
        LastStatus = status;
    }
}

DibCanvas& DibCanvas::operator=(DibCanvas&& other) noexcept {
    if (this != &other) {
        if (surface_ && surface_.use_count() == 1) Release();
        Graphics::operator=(std::move(other));
        surface_ = std::move(other.surface_);
    }
    return *this;
}

HBITMAP CreateDibSection32(int width, int height, void** bits) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* pixels = nullptr;
    HBITMAP section = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &pixels, nullptr, 0);
    if (bits) *bits = section ? pixels : nullptr;
    return section;
}

bool DibCanvas::MakeSection(int width, int height) {
    Surface& s = *surface_;
    s.dib = s.dc ? CreateDibSection32(width, height) : nullptr;
    bool ok = false;
    if (!s.dib) {
        // GDI refused the device context or a section of that size (none, or too big): no
        // canvas claims a size it has no pixels for.
        LastStatus = Gdiplus::GenericError;
    } else {
        s.width = width;
        s.height = height;
        s.oldBitmap = SelectObject(s.dc, s.dib);
        SetBkMode(s.dc, TRANSPARENT);
        Gdiplus::GpGraphics* made = nullptr;
        ok = Call(Gdip().GdipCreateFromHDC, s.dc, &made);
        SetHandle(reinterpret_cast<NativeHandle>(made));
    }
    if (!ok) {
        // Nothing half-made stays behind, the device context included: the canvas counts as not
        // created, so no Release would free it later.
        const Gdiplus::Status status = LastStatus;
        DropSection();
        DropDeviceContext();
        LastStatus = status;
    }
    return ok;
}

bool DibCanvas::DropSection() {
    // The graphics context goes before the device context it draws on.
    const bool ok = Graphics::Delete();
    Surface& s = *surface_;
    if (s.dc && s.oldBitmap) SelectObject(s.dc, s.oldBitmap);
    if (s.dib) DeleteObject(s.dib);
    s.dib = nullptr;
    s.oldBitmap = nullptr;
    s.width = 0;
    s.height = 0;
    return ok;
}

void DibCanvas::DropDeviceContext() {
    if (surface_->dc) DeleteDC(surface_->dc);
    surface_->dc = nullptr;
    surface_.reset();
}

bool DibCanvas::Release() {
    if (!IsCreated()) return false;
    const bool ok = DropSection();
    DropDeviceContext();
    return ok;
}

bool DibCanvas::Create(int width, int height) {
    if (IsCreated()) Release();
    surface_ = std::make_shared<Surface>();
    surface_->dc = CreateCompatibleDC(nullptr);
    return MakeSection(width, height);
}

bool DibCanvas::Resize(int width, int height) {
    if (!IsCreated()) return false;
    DropSection();
    return MakeSection(width, height);
}

bool DibCanvas::FillBlack(int penStyle) {
    if (!IsCreated()) return false;
    HDC dc = GetHDC();
    HPEN pen = CreatePen(penStyle, 0, RGB(0, 0, 0));
    HGDIOBJ oldPen = SelectObject(dc, pen);
    HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(BLACK_BRUSH));
    Rectangle(dc, 0, 0, GetWidth(), GetHeight());
    SelectObject(dc, oldBrush);
    SelectObject(dc, oldPen);
    DeleteObject(pen);
    return true;
}

bool DibCanvas::ClearRect(int x, int y, int width, int height) {
    if (!IsCreated()) return false;
    DibCanvas blank;
    blank.Create(width, height);
    // Constant alpha 255 without per-pixel alpha: the zero pixels replace the destination's.
    return AlphaBlendCopy(GetHDC(), x, y, width, height, blank.GetHDC(), 0, 0, blank.GetWidth(),
                          blank.GetHeight(), 255, 0);
}

Bytes DibCanvas::ToBytes(const std::string& format) const {
    if (!IsCreated()) return Bytes();
    GdiFlush();  // what GDI drew is in the section before it is read
    DIBSECTION section{};
    std::vector<Argb> pixels;
    if (GetObjectA(GetHBITMAP(), sizeof(section), &section) == sizeof(section)) pixels = PremultipliedPixels(section);
    Bitmap bitmap;  // reads the pixels above until it is disposed
    if (!pixels.empty()) {
        const int width = section.dsBm.bmWidth;
        if (!bitmap.CreateFromScan0(width, section.dsBm.bmHeight, width * 4, PixelFormat32bppPARGB,
                                    reinterpret_cast<BYTE*>(pixels.data()))) {
            return Bytes();
        }
    } else if (!bitmap.CreateFromHBITMAP(GetHBITMAP(), nullptr)) {
        return Bytes();
    }
    return bitmap.SaveToBytes(format.empty() ? kPngFormat : format);
}

bool DibCanvas::HitTest(int x, int y) const {
    if (!GetHDC() || GetWidth() == 0 || GetHeight() == 0 || x < 0 || y < 0 || x > GetWidth() || y > GetHeight())
        return false;
    const COLORREF c = GetPixel(x, y);
    if (c == CLR_INVALID) return false;
    if (c != 0) return true;
    // Black of some alpha: blend it over white and see whether the white darkens.
    DibCanvas probe;
    if (!probe.Create(1, 1)) return false;
    probe.SetPixel(0, 0, 0xFFFFFF);
    if (!AlphaBlendCopy(probe.GetHDC(), 0, 0, 1, 1, GetHDC(), x, y, 1, 1, 255, 1)) return false;
    return probe.GetPixel(0, 0) != 0xFFFFFF;
}

}  // namespace drawing
