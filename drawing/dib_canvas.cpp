#include "drawing/dib_canvas.h"

#include "drawing/bitmap.h"
#include "drawing/blits.h"

namespace drawing {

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
    Bitmap bitmap;
    DIBSECTION section{};
    const int width = GetWidth(), height = GetHeight();
    bool alpha = false;
    if (GetObjectA(GetHBITMAP(), sizeof(section), &section) == sizeof(section) && section.dsBm.bmBits) {
        const auto* bytes = static_cast<const BYTE*>(section.dsBm.bmBits);
        const std::size_t size = static_cast<std::size_t>(section.dsBm.bmWidthBytes) * static_cast<std::size_t>(height);
        for (std::size_t i = 3; i < size && !alpha; i += 4) alpha = bytes[i] != 0;
    }
    if (alpha) {
        // The section holds premultiplied alpha, as GDI+ leaves it when it draws through the
        // canvas's device context; its rows are stored bottom first.
        const int stride = section.dsBm.bmWidthBytes;
        auto* top = static_cast<BYTE*>(section.dsBm.bmBits) + static_cast<std::size_t>(height - 1) * stride;
        if (!bitmap.CreateFromScan0(width, height, -stride, PixelFormat32bppPARGB, top)) return Bytes();
    } else if (!bitmap.CreateFromHBITMAP(GetHBITMAP(), nullptr)) {
        // Drawn by GDI alone (its alpha bytes stay 0), or nothing drawn: an opaque picture.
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
