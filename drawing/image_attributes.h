// ImageAttributes: colour adjustments applied when an image is drawn or used by a texture brush.
// An object without a native object stands for no attributes at all.
#pragma once

#include <array>
#include <span>
#include <string>

#include "drawing/drawing_object.h"
#include "drawing/palette.h"

namespace drawing {

using Gdiplus::ColorAdjustType;
using Gdiplus::ColorAdjustTypeDefault;
using ColorMatrix = std::array<float, 25>;  // 5 x 5, row by row; [18] scales alpha

// Field order and size mirror Gdiplus::ColorMap (old colour, then new), so SetRemapTable can pass
// a span of these straight through; the assert below checks the size.
struct ColorMapEntry {
    Argb oldColor;
    Argb newColor;
};
static_assert(sizeof(ColorMapEntry) == sizeof(Gdiplus::ColorMap));

// Each method passes native() to the GDI+ call and returns whether Call reports success; the
// native object is disposed through GdipDisposeImageAttributes.
class ImageAttributes
    : public NativeObject<Gdiplus::GpImageAttributes, &GdiplusApi::GdipDisposeImageAttributes> {
public:
    // A default-made object has no native object until Create.
    ImageAttributes() = default;
    // Explicit, so an ImageAttributes cannot be copied implicitly, as by passing it by value.
    explicit ImageAttributes(const ImageAttributes&) = default;
    ImageAttributes(ImageAttributes&&) noexcept = default;
    ImageAttributes& operator=(ImageAttributes&&) noexcept = default;


    // Releases the native object; the result is ReleaseNative's.
    bool Dispose() { return ReleaseNative(); }
    // Makes a fresh native object through GdipCreateImageAttributes.
    bool Create() { return CreateInto<Gdiplus::GpImageAttributes>(Gdip().GdipCreateImageAttributes); }
    // The clone goes into target and this object is left unchanged.
    bool Clone(ImageAttributes& target) const {
        return MakeInto<Gdiplus::GpImageAttributes>(target, Gdip().GdipCloneImageAttributes, native());
    }
    // Each Set and Clear pair below calls one native setter, with TRUE to turn that adjustment on
    // for type and FALSE to turn it off.
    bool SetToIdentity(ColorAdjustType type = ColorAdjustTypeDefault) {
        return Call(Gdip().GdipSetImageAttributesToIdentity, native(), type);
    }
    bool Reset(ColorAdjustType type = ColorAdjustTypeDefault) {
        return Call(Gdip().GdipResetImageAttributes, native(), type);
    }
    bool SetThreshold(float threshold, ColorAdjustType type = ColorAdjustTypeDefault) {
        return Call(Gdip().GdipSetImageAttributesThreshold, native(), type, TRUE, threshold);
    }
    bool ClearThreshold(ColorAdjustType type = ColorAdjustTypeDefault) {
        return Call(Gdip().GdipSetImageAttributesThreshold, native(), type, FALSE, 0.0f);
    }
    bool SetNoOp(ColorAdjustType type = ColorAdjustTypeDefault) {
        return Call(Gdip().GdipSetImageAttributesNoOp, native(), type, TRUE);
    }
    bool ClearNoOp(ColorAdjustType type = ColorAdjustTypeDefault) {
        return Call(Gdip().GdipSetImageAttributesNoOp, native(), type, FALSE);
    }
    bool SetGamma(float gamma, ColorAdjustType type = ColorAdjustTypeDefault) {
        return Call(Gdip().GdipSetImageAttributesGamma, native(), type, TRUE, gamma);
    }
    bool ClearGamma(ColorAdjustType type = ColorAdjustTypeDefault) {
        return Call(Gdip().GdipSetImageAttributesGamma, native(), type, FALSE, 0.0f);
    }
    // Colours from low to high inclusive become transparent for type.
    bool SetColorKeys(Argb low, Argb high, ColorAdjustType type = ColorAdjustTypeDefault) {
        return Call(Gdip().GdipSetImageAttributesColorKeys, native(), type, TRUE, low, high);
    }
    bool ClearColorKeys(ColorAdjustType type = ColorAdjustTypeDefault) {
        return Call(Gdip().GdipSetImageAttributesColorKeys, native(), type, FALSE, Argb(0), Argb(0));
    }
    // channel picks the single output channel: C, M, Y or K.
    bool SetOutputChannel(Gdiplus::ColorChannelFlags channel, ColorAdjustType type = ColorAdjustTypeDefault) {
        return Call(Gdip().GdipSetImageAttributesOutputChannel, native(), type, TRUE, channel);
    }
    bool ClearOutputChannel(ColorAdjustType type = ColorAdjustTypeDefault) {
        return Call(Gdip().GdipSetImageAttributesOutputChannel, native(), type, FALSE,
                    Gdiplus::ColorChannelFlagsC);
    }
    // The wide text made from fileName lives until the full expression ends, so its pointer stays
    // good for the whole call.
    bool SetOutputChannelColorProfile(const std::string& fileName, ColorAdjustType type = ColorAdjustTypeDefault) {
        return Call(Gdip().GdipSetImageAttributesOutputChannelColorProfile, native(), type, TRUE,
                    TextToWideZ(fileName).c_str());
    }
    bool ClearOutputChannelColorProfile(ColorAdjustType type = ColorAdjustTypeDefault) {
        return Call(Gdip().GdipSetImageAttributesOutputChannelColorProfile, native(), type, FALSE, L"");
    }
    // The count is cast to UINT and the entries are reinterpreted as ColorMap, which rests on
    // ColorMapEntry's matching layout; an empty span passes size 0.
    bool SetRemapTable(std::span<const ColorMapEntry> map, ColorAdjustType type = ColorAdjustTypeDefault) {
        return Call(Gdip().GdipSetImageAttributesRemapTable, native(), type, TRUE, UINT(map.size()),
                    reinterpret_cast<const Gdiplus::ColorMap*>(map.data()));
    }
    bool ClearRemapTable(ColorAdjustType type = ColorAdjustTypeDefault) {
        return Call(Gdip().GdipSetImageAttributesRemapTable, native(), type, FALSE, UINT(0),
                    static_cast<const Gdiplus::ColorMap*>(nullptr));
    }
    // The clamp colour is used by WrapModeClamp.
    bool SetWrapMode(Gdiplus::WrapMode mode, Argb colour = 0) {
        // The fourth argument to the native call is always FALSE here; only mode and colour come
        // from the caller.
        return Call(Gdip().GdipSetImageAttributesWrapMode, native(), mode, colour, FALSE);
    }
    // palette is replaced only when the native call succeeds; otherwise it is left as passed in.
    bool GetAdjustedPalette(Palette& palette, ColorAdjustType type = ColorAdjustTypeDefault) const;
    // The 25 floats are reinterpreted as GDI+'s 5 x 5 matrix; grey stays null unless a second
    // matrix is given, and flags is passed through unchanged.
    bool SetColorMatrix(const ColorMatrix& colour, const ColorMatrix* grey = nullptr,
                        Gdiplus::ColorMatrixFlags flags = Gdiplus::ColorMatrixFlagsDefault,
                        ColorAdjustType type = ColorAdjustTypeDefault) {
        return Call(Gdip().GdipSetImageAttributesColorMatrix, native(), type, TRUE,
                    reinterpret_cast<const Gdiplus::ColorMatrix*>(colour.data()),
                    reinterpret_cast<const Gdiplus::ColorMatrix*>(grey ? grey->data() : nullptr), flags);
    }
    // Turns the colour matrix off for type, passing no matrices.
    bool ClearColorMatrix(ColorAdjustType type = ColorAdjustTypeDefault) {
        return Call(Gdip().GdipSetImageAttributesColorMatrix, native(), type, FALSE,
                    static_cast<const Gdiplus::ColorMatrix*>(nullptr),
                    static_cast<const Gdiplus::ColorMatrix*>(nullptr), Gdiplus::ColorMatrixFlagsDefault);
    }
    // Multiplies drawn alpha by alpha / 255 (not clamped); bitmaps only. Status in LastStatus.
    void SetOpacity(int alpha);
};

// The 5 x 5 identity colour matrix.
constexpr ColorMatrix IdentityColorMatrix() {
    // Stepping by 6 walks the diagonal, setting indices 0, 6, 12, 18 and 24 to 1; every other
    // entry stays 0 from value-initialisation.
    ColorMatrix m{};
    for (int i = 0; i < 5; ++i) m[i * 6] = 1.0f;
    return m;
}

}  // namespace drawing
