/*
 * Reads an adjusted palette, overwriting the caller's only when GDI+ succeeds, and sets opacity
 * through the colour matrix setter.
 */
#include "drawing/image_attributes.h"

namespace drawing {

bool ImageAttributes::GetAdjustedPalette(Palette& palette, ColorAdjustType type) const {
    NativePalette adjusted(palette);
    if (!Call(Gdip().GdipGetImageAttributesAdjustedPalette, native(), adjusted.get(), type)) return false;
    palette = adjusted.ToPalette();
    return true;
}

void ImageAttributes::SetOpacity(int alpha) {
    ColorMatrix m = IdentityColorMatrix();
    // Index 18 is the alpha entry of the diagonal: alpha 128 gives about 0.502.
    m[18] = static_cast<float>(alpha / 255.0);
    SetColorMatrix(m, nullptr, Gdiplus::ColorMatrixFlagsDefault, Gdiplus::ColorAdjustTypeBitmap);
}

}  // namespace drawing
