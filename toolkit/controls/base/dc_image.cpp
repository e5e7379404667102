/*
 * Fills the image's DIB surface by drawing a decoded picture into it, turned when asked, and
 * flushes that drawing. A copy duplicates the pixels with BitBlt, and a move hands the surface
 * over.
 */
#include "toolkit/controls/base/dc_image.h"

#include <cmath>
#include <utility>

namespace toolkit {

namespace {

constexpr double kAngleTolerance = 1e-7;

}  // namespace

DcImage::DcImage(const DcImage& other) : DcPicture(other) {
    const int w = other.GetWidth(), h = other.GetHeight();
    // A source without a context, or a surface that cannot be made, leaves the copy empty.
    if (!other.GetDc() || !surface_.Create(w, h)) return;
    // The pixels as they are, alpha included.
    if (!BitBlt(surface_.GetHDC(), 0, 0, w, h, other.GetDc(), 0, 0, SRCCOPY)) surface_.Release();
}

DcImage& DcImage::operator=(const DcImage& other) {
    // Builds the copy first and then moves it in, so the old surface is freed by the move
    // assignment.
    if (this != &other) *this = DcImage(other);
    return *this;
}

DcImage::DcImage(DcImage&& other) noexcept : DcPicture(other), surface_(std::move(other.surface_)) {}

DcImage& DcImage::operator=(DcImage&& other) noexcept {
    if (this != &other) {
        Release();
        surface_ = std::move(other.surface_);
    }
    return *this;
}

void DcImage::Release() { surface_.Release(); }

int DcImage::LoadFromBytes(std::span<const std::uint8_t> bytes, std::optional<float> angle) {
    Release();
    if (bytes.empty()) return 0;
    drawing::Bitmap picture;
    if (picture.CreateFromBytes(bytes)) Draw(picture, angle);
    return 1;
}

int DcImage::LoadFromImage(const drawing::Bitmap& image, std::optional<float> angle) {
    Release();
    if (!image.IsCreated()) return 0;
    Draw(image, angle);
    return 1;
}

void DcImage::Draw(const drawing::Bitmap& image, std::optional<float> angle) {
    const int w = static_cast<int>(image.GetWidth()), h = static_cast<int>(image.GetHeight());
    if (w < 1 || h < 1 || !surface_.Create(w, h)) {
        Release();
        return;
    }
    const float turn = angle.value_or(0.0f);
    // A non-finite angle, or one within 1e-7 of 0, draws the picture unturned.
    const bool turned = std::isfinite(turn) && std::fabs(turn) > kAngleTolerance;
    // Turning about (w/2, h/2) keeps the centre fixed; for a 100 x 60 picture that is (50, 30).
    if (turned) surface_.RotateWorldTransformAt(turn, drawing::PointF(w / 2.0f, h / 2.0f));
    surface_.DrawImageRect(image, 0, 0, static_cast<float>(w), static_cast<float>(h));
    // The rotation is reset so that it does not carry over to later drawing on this surface.
    if (turned) surface_.ResetWorldTransform();
    // Everything GDI+ drew is in the bitmap before anyone blits from it.
    surface_.Flush(Gdiplus::FlushIntentionSync);
    GdiFlush();
}

}  // namespace toolkit
