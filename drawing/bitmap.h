// Bitmap: one GDI+ bitmap made from image bytes, a file, a GDI handle, a resource, raw pixels or
// blank, with size and format queries, pixels, properties, frames, palette, cloning, rotation,
// encoding to files or bytes, and an export of the raw pixel rows.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "drawing/drawing_object.h"
#include "drawing/image_encoders.h"
#include "drawing/palette.h"

namespace drawing {

using Gdiplus::PixelFormat;

struct PropertyItemRecord {
    PROPID id = 0;
    ULONG length = 0;
    WORD type = 0;
    Bytes value;
};

// A GDI+ effect for ApplyEffect, with the auxiliary data GDI+ hands back; the effect object itself
// belongs to the caller.
struct ImageEffect {
    Gdiplus::CGpEffect* native = nullptr;
    bool useAuxData = false;
    void* auxData = nullptr;  // freed with GdipFree when the next result replaces it
    INT auxDataSize = 0;
};

class Bitmap : public NativeObject<Gdiplus::GpImage, &GdiplusApi::GdipDisposeImage> {
public:
    Bitmap() = default;
    explicit Bitmap(const Bitmap&) = default;
    Bitmap(Bitmap&&) noexcept = default;
    Bitmap& operator=(Bitmap&&) noexcept = default;

    Gdiplus::GpImage* image() const { return native(); }
    Gdiplus::GpBitmap* bitmap() const { return Native<Gdiplus::GpBitmap>(); }

    // Into target (a Bitmap or a class derived from it); the target is untouched on failure.
    bool Clone(Bitmap& target) const {
        return MakeInto<Gdiplus::GpImage>(target, Gdip().GdipCloneImage, image());
    }
    // format: an image-format GUID text, PNG when empty; no parameters when null.
    bool SaveToFile(const std::string& fileName, const std::string& format = "",
                    const EncoderParameterList* parameters = nullptr) const {
        return SaveToFileW(TextToWideZ(fileName), format, parameters);
    }
    bool SaveToFileW(const std::wstring& fileName, const std::string& format = "",
                     const EncoderParameterList* parameters = nullptr) const;
    // The pixel rows as a BMP file holds them (bottom row first, rows padded to 4 bytes), without
    // the headers. option "OpenGL": 24-bit (or 48-bit) rows with red first. Other options: empty.
    Bytes GetRawPixels(const std::string& option) const;
    // Swaps bytes 0 and 2 of every whole 3-byte group; a last partial group stays as it is.
    static void SwapRedBlue(Bytes& bytes);
    // The encoded image; empty when it cannot be encoded (a format without encoder included).
    Bytes SaveToBytes(const std::string& format = "", const EncoderParameterList* parameters = nullptr) const;
    bool SaveAdd(const EncoderParameterList& parameters);
    bool SaveAddImage(const Bitmap& other, const EncoderParameterList& parameters);
    // The parameters the encoder of format (taken as it is) supports.
    bool GetEncoderParameterList(const std::string& format, EncoderParameterList& list) const;

    std::string GetRawFormat() const { return GuidToText(Get<GUID>(Gdip().GdipGetImageRawFormat, image())); }
    RectF GetBounds(Gdiplus::Unit* unit = nullptr) const;
    Gdiplus::SizeF GetDimension() const;
    Gdiplus::ImageType GetType() const { return Get<Gdiplus::ImageType>(Gdip().GdipGetImageType, image()); }
    UINT GetWidth() const { return Get<UINT>(Gdip().GdipGetImageWidth, image()); }
    UINT GetHeight() const { return Get<UINT>(Gdip().GdipGetImageHeight, image()); }
    float GetHorizontalResolution() const { return Get<float>(Gdip().GdipGetImageHorizontalResolution, image()); }
    float GetVerticalResolution() const { return Get<float>(Gdip().GdipGetImageVerticalResolution, image()); }
    UINT GetFlags() const { return Get<UINT>(Gdip().GdipGetImageFlags, image()); }
    PixelFormat GetPixelFormat() const { return Get<PixelFormat>(Gdip().GdipGetImagePixelFormat, image()); }
    bool GetThumbnail(UINT width, UINT height, Bitmap& target) const;
    UINT GetFrameCount(const std::string& dimension) const {
        const GUID id = TextToGuid(dimension);
        return Get<UINT>(Gdip().GdipImageGetFrameCount, image(), &id);
    }
    bool GetFrameDimensionsList(std::vector<std::string>& dimensions) const;
    bool SelectActiveFrame(const std::string& dimension, UINT index) {
        const GUID id = TextToGuid(dimension);
        return Call(Gdip().GdipImageSelectActiveFrame, image(), &id, index);
    }
    // One delay per frame in hundredths of a second; false (list untouched) without them.
    bool GetFrameDelays(std::vector<std::int32_t>& delays) const;
    bool GetPropertyItem(PROPID id, PropertyItemRecord& item) const;
    bool SetPropertyItem(const PropertyItemRecord& item);
    bool RemovePropertyItem(PROPID id) { return Call(Gdip().GdipRemovePropertyItem, image(), id); }
    // The count (0 when it cannot be read).
    UINT GetPropertyIdList(std::vector<PROPID>& ids) const;
    bool RotateFlip(Gdiplus::RotateFlipType type) { return Call(Gdip().GdipImageRotateFlip, image(), type); }
    bool GetPalette(Palette& palette) const;
    bool SetPalette(const Palette& palette);
    bool Dispose() { return ReleaseNative(); }

    bool CreateFromFile(const std::string& fileName, bool colourManaged = false) {
        return CreateFromFileW(TextToWideZ(fileName), colourManaged);
    }
    bool CreateFromFileW(const std::wstring& fileName, bool colourManaged = false) {
        return CreateInto<Gdiplus::GpBitmap>(
            colourManaged ? Gdip().GdipCreateBitmapFromFileICM : Gdip().GdipCreateBitmapFromFile,
            fileName.c_str());
    }
    // Decodes a whole encoded image file (PNG, GIF, JPEG, ICO, BMP); keeps its own copy.
    bool CreateFromBytes(std::span<const std::uint8_t> bytes, bool colourManaged = false);
    // CreateFromBytes (not colour-managed) into an empty bitmap, for a thread other than the one
    // drawing: LastStatus, which that thread reads after each of its calls, is left alone.
    bool DecodeOffThread(std::span<const std::uint8_t> bytes);
    // A new 32-bit DIB section (CreateDibSection32's layout: rows bottom-up) holding the picture's
    // pixels premultiplied, as LockBits hands them over in PixelFormat32bppPARGB; the caller
    // deletes it. Null for an empty picture, when GDI refuses the section, or when GDI+ cannot hand
    // the pixels over in that format. LastStatus is left alone, as DecodeOffThread leaves it.
    HBITMAP CopyToSection() const;
    bool CreateFromScan0(int width, int height, int stride, PixelFormat format, BYTE* scan0) {
        return CreateInto<Gdiplus::GpBitmap>(Gdip().GdipCreateBitmapFromScan0, width, height, stride, format, scan0);
    }
    // Every pixel transparent (in formats with alpha).
    bool CreateBlank(int width, int height, PixelFormat format = PixelFormat32bppARGB) {
        return CreateFromScan0(width, height, 0, format, nullptr);
    }
    bool CreateFromGraphics(int width, int height, const DrawingObject* graphics) {
        return CreateInto<Gdiplus::GpBitmap>(Gdip().GdipCreateBitmapFromGraphics, width, height,
                                             NativeOf<Gdiplus::GpGraphics>(graphics));
    }
    bool CreateFromGdiDib(const BITMAPINFO* info, void* bits) {
        return CreateInto<Gdiplus::GpBitmap>(Gdip().GdipCreateBitmapFromGdiDib, info, bits);
    }
    bool CreateFromHBITMAP(HBITMAP bitmap, HPALETTE palette = nullptr) {
        return CreateInto<Gdiplus::GpBitmap>(Gdip().GdipCreateBitmapFromHBITMAP, bitmap, palette);
    }
    bool CreateFromHICON(HICON icon) { return CreateInto<Gdiplus::GpBitmap>(Gdip().GdipCreateBitmapFromHICON, icon); }
    bool CreateFromResource(HINSTANCE instance, const std::string& name) {
        return CreateInto<Gdiplus::GpBitmap>(Gdip().GdipCreateBitmapFromResource, instance, TextToWideZ(name).c_str());
    }

    Argb GetPixel(int x, int y) const { return Get<Gdiplus::ARGB>(Gdip().GdipBitmapGetPixel, bitmap(), x, y); }
    bool SetPixel(int x, int y, Argb argb) { return Call(Gdip().GdipBitmapSetPixel, bitmap(), x, y, argb); }
    // A GDI bitmap the caller deletes; null on failure.
    HBITMAP GetHBITMAP(Argb background) const;
    HICON GetHICON() const { return Get<HICON>(Gdip().GdipCreateHICONFromBitmap, bitmap()); }
    bool CloneArea(const RectF& r, PixelFormat format, Bitmap& target) const {
        return MakeInto<Gdiplus::GpBitmap>(target, Gdip().GdipCloneBitmapArea, r.X, r.Y, r.Width, r.Height,
                                           format, bitmap());
    }
    bool CloneAreaI(const Rect& r, PixelFormat format, Bitmap& target) const {
        return MakeInto<Gdiplus::GpBitmap>(target, Gdip().GdipCloneBitmapAreaI, r.X, r.Y, r.Width, r.Height,
                                           format, bitmap());
    }
    bool LockBits(const Rect& rect, UINT flags, PixelFormat format, Gdiplus::BitmapData& data) {
        return Call(Gdip().GdipBitmapLockBits, bitmap(), &rect, flags, format, &data);
    }
    bool UnlockBits(Gdiplus::BitmapData& data) { return Call(Gdip().GdipBitmapUnlockBits, bitmap(), &data); }
    bool SetResolution(float x, float y) { return Call(Gdip().GdipBitmapSetResolution, bitmap(), x, y); }
    bool ApplyEffect(ImageEffect& effect, const RECT* rect = nullptr);
    // A new bitmap holding this one turned by angle degrees about its centre, into target (which
    // may be this bitmap). size: the new size, else GetRotatedSize for the whole degrees.
    bool Rotate(float angle, Bitmap& target, std::optional<Argb> background = std::nullopt,
                std::optional<Gdiplus::InterpolationMode> interpolation = std::nullopt,
                std::optional<Gdiplus::SizeF> size = std::nullopt) const;
    // The extent of a w x h picture turned by angle degrees (w - 1 by h - 1 at 0 degrees).
    static void GetRotatedSize(float width, float height, int angle, float& newWidth, float& newHeight);
    // Whether (x, y) lies in the bitmap and its pixel has a non-zero alpha.
    bool IsPixelVisible(int x, int y) const;

private:
    // Encodes into a stream; status in LastStatus.
    bool SaveToStream(IStream* stream, const std::string& format, const EncoderParameterList* parameters) const;
};

}  // namespace drawing
