#include "toolkit/controls/base/grey_image.h"

#include "drawing/bitmap.h"
#include "drawing/graphics.h"
#include "drawing/image_attributes.h"

namespace toolkit {

namespace {

// Rows: input red, green, blue, alpha, constant; columns: output red, green, blue, alpha, constant.
drawing::ColorMatrix LumaMatrix() {
    drawing::ColorMatrix m = drawing::IdentityColorMatrix();
    const float weights[] = {0.299f, 0.587f, 0.114f};
    for (int input = 0; input < 3; ++input) {
        for (int output = 0; output < 3; ++output) m[input * 5 + output] = weights[input];
    }
    return m;
}

}  // namespace

drawing::Bytes MakeGreyImage(std::span<const std::uint8_t> picture) {
    drawing::Bitmap source, grey;
    if (!source.CreateFromBytes(picture)) return {};
    const float w = static_cast<float>(source.GetWidth()), h = static_cast<float>(source.GetHeight());
    if (!grey.CreateBlank(static_cast<int>(w), static_cast<int>(h), PixelFormat32bppARGB)) return {};
    drawing::ImageAttributes attributes;
    if (!attributes.Create() || !attributes.SetColorMatrix(LumaMatrix())) return {};
    drawing::Graphics graphics;
    if (!graphics.CreateFromImage(grey)) return {};
    // The computed pixels replace the blank ones as they are (no blending over transparency).
    graphics.SetCompositingMode(Gdiplus::CompositingModeSourceCopy);
    const bool drawn = graphics.DrawImageRectRect(source, drawing::RectF(0, 0, w, h), drawing::RectF(0, 0, w, h),
                                                  Gdiplus::UnitPixel, &attributes);
    graphics.Delete();
    return drawn ? grey.SaveToBytes(drawing::kPngFormat) : drawing::Bytes();
}

}  // namespace toolkit
