// Brushes: the part every brush class shares (Brush), a single colour (SolidBrush) and an image
// repeated or clamped over the filled area under a transform of its own (TextureBrush).
// Image arguments are any object that holds a GDI+ image (a Bitmap or a Canvas).
#pragma once

#include "drawing/drawing_object.h"
#include "drawing/image_attributes.h"
#include "drawing/matrix.h"
#include "drawing/transform_operations.h"

namespace drawing {

using Gdiplus::WrapMode;
using Gdiplus::WrapModeTile;

class Brush : public NativeObject<Gdiplus::GpBrush, &GdiplusApi::GdipDeleteBrush> {
public:
    Brush() = default;
    explicit Brush(const Brush&) = default;
    Brush(Brush&&) noexcept = default;
    Brush& operator=(Brush&&) noexcept = default;

    bool Delete() { return ReleaseNative(); }
    // A copy of the native brush into target (untouched on failure).
    bool Clone(Brush& target) const { return MakeInto<Gdiplus::GpBrush>(target, Gdip().GdipCloneBrush, native()); }
    // 0 solid, 1 hatch, 2 texture, 3 path gradient, 4 linear gradient.
    Gdiplus::BrushType GetType() const { return Get<Gdiplus::BrushType>(Gdip().GdipGetBrushType, native()); }
};

class SolidBrush : public Brush {
public:
    SolidBrush() = default;
    explicit SolidBrush(const SolidBrush&) = default;
    SolidBrush(SolidBrush&&) noexcept = default;
    SolidBrush& operator=(SolidBrush&&) noexcept = default;

    Gdiplus::GpSolidFill* fill() const { return Native<Gdiplus::GpSolidFill>(); }

    bool Create(Argb colour) { return CreateInto<Gdiplus::GpSolidFill>(Gdip().GdipCreateSolidFill, colour); }
    bool SetColor(Argb colour) { return Call(Gdip().GdipSetSolidFillColor, fill(), colour); }
    Argb GetColor() const { return Get<Gdiplus::ARGB>(Gdip().GdipGetSolidFillColor, fill()); }
};

class TextureBrush
    : public Brush,
      public TransformOperations<TextureBrush, Gdiplus::GpTexture, &GdiplusApi::GdipGetTextureTransform,
                                 &GdiplusApi::GdipSetTextureTransform, &GdiplusApi::GdipResetTextureTransform,
                                 &GdiplusApi::GdipMultiplyTextureTransform, &GdiplusApi::GdipTranslateTextureTransform,
                                 &GdiplusApi::GdipScaleTextureTransform, &GdiplusApi::GdipRotateTextureTransform> {
public:
    TextureBrush() = default;
    explicit TextureBrush(const TextureBrush&) = default;
    TextureBrush(TextureBrush&&) noexcept = default;
    TextureBrush& operator=(TextureBrush&&) noexcept = default;

    Gdiplus::GpTexture* texture() const { return Native<Gdiplus::GpTexture>(); }

    bool Create(const DrawingObject& image, WrapMode wrap = WrapModeTile) {
        return CreateInto<Gdiplus::GpTexture>(Gdip().GdipCreateTexture, Image(image), wrap);
    }
    // The part (x, y, width, height) of the image is used.
    bool CreateFromRect(const DrawingObject& image, float x, float y, float width, float height,
                        WrapMode wrap = WrapModeTile) {
        return CreateInto<Gdiplus::GpTexture>(Gdip().GdipCreateTexture2, Image(image), wrap, x, y, width, height);
    }
    bool CreateFromRectI(const DrawingObject& image, int x, int y, int width, int height,
                         WrapMode wrap = WrapModeTile) {
        return CreateInto<Gdiplus::GpTexture>(Gdip().GdipCreateTexture2I, Image(image), wrap, x, y, width, height);
    }
    bool CreateWithAttributes(const DrawingObject& image, float x, float y, float width, float height,
                              const ImageAttributes& attributes) {
        return CreateInto<Gdiplus::GpTexture>(Gdip().GdipCreateTextureIA, Image(image), attributes.native(), x, y,
                                              width, height);
    }
    bool CreateWithAttributesI(const DrawingObject& image, int x, int y, int width, int height,
                               const ImageAttributes& attributes) {
        return CreateInto<Gdiplus::GpTexture>(Gdip().GdipCreateTextureIAI, Image(image), attributes.native(), x, y,
                                              width, height);
    }
    WrapMode GetWrapMode() const { return Get<WrapMode>(Gdip().GdipGetTextureWrapMode, texture()); }
    bool SetWrapMode(WrapMode wrap) { return Call(Gdip().GdipSetTextureWrapMode, texture(), wrap); }
    // GDI+'s copy of the brush's image, into an image object (untouched on failure).
    bool GetImage(DrawingObject& target) const {
        return MakeInto<Gdiplus::GpImage>(target, Gdip().GdipGetTextureImage, texture());
    }

private:
    static Gdiplus::GpImage* Image(const DrawingObject& image) { return NativeOf<Gdiplus::GpImage>(&image); }
};

}  // namespace drawing
