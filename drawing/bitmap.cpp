/*
 * Wraps GDI+ image calls for a Bitmap that already holds a native image. Saving picks an encoder
 * CLSID from format text and turns an optional EncoderParameterList into a native block:
 * SaveToBytes saves to a memory stream, and GetRawPixels builds on SaveToBytes by saving as BMP
 * and dropping the headers. Reads of variable-sized data (encoder lists, property items, palettes,
 * frame dimensions) first ask GDI+ for a size or count, then fill a buffer of that size. Decoding
 * keeps the MemoryStream adopted together with the bitmap. Rotate and GetThumbnail hand a new
 * native image to a target through PutInto.
 */
#include "drawing/bitmap.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "drawing/dib_canvas.h"
#include "drawing/matrix.h"

namespace drawing {

namespace {

// 14 bytes of file header plus 40 of info header; GetRawPixels cuts exactly this many bytes from
// the front of the BMP it saves, so only the pixel rows remain.
constexpr size_t kBmpHeadersSize = 54;  // BITMAPFILEHEADER + BITMAPINFOHEADER
// Property id whose value GetFrameDelays reads as a run of 32-bit integers.
constexpr PROPID kFrameDelayProperty = 0x5100;

// The encoder CLSID of a format; an empty format means PNG. No encoder gives the zero GUID,
// which GDI+ refuses.
CLSID EncoderFor(const std::string& format) {
    return TextToGuid(FindEncoderClsid(format.empty() ? kPngFormat : format));
}

// Runs fn with the native parameter block of a list (null without a list); InvalidParameter
// without calling when a value is shorter than its count and type say.
template <class Fn>
bool WithParameters(const EncoderParameterList* list, Fn fn) {
    // A null list passes null to fn. Any non-null list, even an empty one, is converted to a
    // native block; GetRawPixels relies on this to send an empty block rather than none.
    if (!list) return fn(static_cast<const Gdiplus::EncoderParameters*>(nullptr));
    NativeEncoderParameters native(*list);
    // A list whose values are shorter than their count and type need sets InvalidParameter and
    // returns false without calling GDI+.
    if (!native.valid()) {
        LastStatus = Gdiplus::InvalidParameter;
        return false;
    }
    return fn(native.get());
}

// A graphics context on an image, deleted at scope end.
class ImageGraphics {
public:
    // If GDI+ cannot give a context, graphics_ stays null; callers check get() before drawing.
    explicit ImageGraphics(Gdiplus::GpImage* image) { Call(Gdip().GdipGetImageGraphicsContext, image, &graphics_); }
    ~ImageGraphics() {
        // The context is deleted only if it was made, and copying is deleted below so this runs
        // once per context.
        if (graphics_) CallQuiet(Gdip().GdipDeleteGraphics, graphics_);
    }
    ImageGraphics(const ImageGraphics&) = delete;
    ImageGraphics& operator=(const ImageGraphics&) = delete;
    Gdiplus::GpGraphics* get() const { return graphics_; }

private:
    Gdiplus::GpGraphics* graphics_ = nullptr;
};

}  // namespace

bool Bitmap::SaveToStream(IStream* stream, const std::string& format,
                          const EncoderParameterList* parameters) const {
    // EncoderFor maps an empty format to PNG; the CLSID outlives the lambda call because both live
    // in this frame.
    const CLSID clsid = EncoderFor(format);
    return WithParameters(parameters, [&](const Gdiplus::EncoderParameters* p) {
        return Call(Gdip().GdipSaveImageToStream, image(), stream, &clsid, p);
    });
}

bool Bitmap::SaveToFileW(const std::wstring& fileName, const std::string& format,
                         const EncoderParameterList* parameters) const {
    const CLSID clsid = EncoderFor(format);
    return WithParameters(parameters, [&](const Gdiplus::EncoderParameters* p) {
        return Call(Gdip().GdipSaveImageToFile, image(), fileName.c_str(), &clsid, p);
    });
}

Bytes Bitmap::SaveToBytes(const std::string& format, const EncoderParameterList* parameters) const {
    MemoryStream temporary;
    // The stream starts empty and collects the encoded image; if it cannot be made, the result is
    // empty and LastStatus is OutOfMemory.
    IStream* stream = temporary.CreateFromBytes({});
    if (!stream) {
        LastStatus = Gdiplus::OutOfMemory;
        return Bytes();
    }
    // The save's result is not checked here: whatever the stream holds afterwards is returned.
    SaveToStream(stream, format, parameters);
    return temporary.ReadAll();
}

bool Bitmap::SaveAdd(const EncoderParameterList& parameters) {
    return WithParameters(&parameters, [&](const Gdiplus::EncoderParameters* p) {
        return Call(Gdip().GdipSaveAdd, image(), p);
    });
}

bool Bitmap::SaveAddImage(const Bitmap& other, const EncoderParameterList& parameters) {
    return WithParameters(&parameters, [&](const Gdiplus::EncoderParameters* p) {
        return Call(Gdip().GdipSaveAddImage, image(), other.image(), p);
    });
}

bool Bitmap::GetEncoderParameterList(const std::string& format, EncoderParameterList& list) const {
    // Unlike EncoderFor, an empty format is not mapped to PNG here.
    const CLSID clsid = TextToGuid(FindEncoderClsid(format));
    UINT size = 0;
    if (!Call(Gdip().GdipGetEncoderParameterListSize, image(), &clsid, &size)) return false;
    // size/8 + 1 eight-byte elements give at least size bytes, aligned for the native struct: size
    // 100 gives 13 elements, 104 bytes.
    std::vector<std::uint64_t> buffer(size / sizeof(std::uint64_t) + 1);
    auto* block = reinterpret_cast<Gdiplus::EncoderParameters*>(buffer.data());
    if (!Call(Gdip().GdipGetEncoderParameterList, image(), &clsid, size, block)) return false;
    list = ReadEncoderParameters(block, size);
    return true;
}

// An empty option gives the BMP rows as saved, "OpenGL" gives 24- or 48-bit rows with the first
// and third byte of each group of three swapped, and any other option gives nothing.
Bytes Bitmap::GetRawPixels(const std::string& option) const {
    const EncoderParameterList none;  // an empty parameter block, not a missing one
    auto rows = [&](const Bitmap& source) {
        Bytes bmp = source.SaveToBytes(kBmpFormat, &none);
        // A BMP no longer than its headers has no rows, so the result is empty.
        if (bmp.size() <= kBmpHeadersSize) return Bytes();
        return Bytes(bmp.begin() + kBmpHeadersSize, bmp.end());
    };
    if (option.empty()) return rows(*this);
    if (option != "OpenGL") return Bytes();
    const PixelFormat format = GetPixelFormat();
    Bytes result;
    // 24- and 48-bit images are saved directly; any other format is first drawn onto a blank
    // 48-bit bitmap of the same size.
    if (format == PixelFormat24bppRGB || format == PixelFormat48bppRGB) {
        result = rows(*this);
    } else {
        const int width = static_cast<int>(GetWidth()), height = static_cast<int>(GetHeight());
        Bitmap deep;
        if (!deep.CreateBlank(width, height, PixelFormat48bppRGB)) return Bytes();
        ImageGraphics graphics(deep.image());
        if (!graphics.get() ||
            !Call(Gdip().GdipDrawImageRectI, graphics.get(), image(), 0, 0, width, height))
            return Bytes();
        result = rows(deep);
    }
    // For 24-bit rows this turns each B,G,R triple into R,G,B.
    SwapRedBlue(result);
    return result;
}

void Bitmap::SwapRedBlue(Bytes& bytes) {
    // i + 2 < size stops before a trailing group of one or two bytes: with 7 bytes it swaps at 0
    // and 3 and leaves byte 6 alone.
    for (size_t i = 0; i + 2 < bytes.size(); i += 3) std::swap(bytes[i], bytes[i + 2]);
}

// The unit starts as world and is written to the caller only when unit is non-null.
RectF Bitmap::GetBounds(Gdiplus::Unit* unit) const {
    RectF bounds;
    Gdiplus::Unit u = Gdiplus::UnitWorld;
    Call(Gdip().GdipGetImageBounds, image(), &bounds, &u);
    if (unit) *unit = u;
    return bounds;
}

Gdiplus::SizeF Bitmap::GetDimension() const {
    Gdiplus::SizeF size;
    Call(Gdip().GdipGetImageDimension, image(), &size.Width, &size.Height);
    return size;
}

bool Bitmap::GetThumbnail(UINT width, UINT height, Bitmap& target) const {
    Gdiplus::GpImage* thumbnail = nullptr;
    // Fails when the call fails or gives no image; no abort callback is passed.
    if (!Call(Gdip().GdipGetImageThumbnail, image(), width, height, &thumbnail, nullptr, nullptr) || !thumbnail)
        return false;
    return PutInto(target, reinterpret_cast<NativeHandle>(thumbnail));
}

bool Bitmap::GetFrameDimensionsList(std::vector<std::string>& dimensions) const {
    std::vector<GUID> ids;
    if (!GetArray<GUID, UINT>(ids, Gdip().GdipImageGetFrameDimensionsCount, Gdip().GdipImageGetFrameDimensionsList, image()))
        return false;
    dimensions.clear();
    // Each frame dimension GUID is returned as text, in the order GDI+ lists them.
    for (const GUID& id : ids) dimensions.push_back(GuidToText(id));
    return true;
}

bool Bitmap::GetFrameDelays(std::vector<std::int32_t>& delays) const {
    PropertyItemRecord item;
    if (!GetPropertyItem(kFrameDelayProperty, item)) return false;
    // One value per 4 bytes, trailing bytes dropped: a 10-byte value gives 2 delays. memcpy avoids
    // reading misaligned integers.
    std::vector<std::int32_t> values(item.value.size() / 4);
    if (!values.empty()) std::memcpy(values.data(), item.value.data(), values.size() * 4);
    delays = std::move(values);
    return true;
}

bool Bitmap::GetPropertyItem(PROPID id, PropertyItemRecord& item) const {
    UINT size = 0;
    if (!Call(Gdip().GdipGetPropertyItemSize, image(), id, &size)) return false;
    // Same sizing as the encoder list: at least size bytes, 8-byte aligned.
    std::vector<std::uint64_t> buffer(size / sizeof(std::uint64_t) + 1);
    auto* native = reinterpret_cast<Gdiplus::PropertyItem*>(buffer.data());
    if (!Call(Gdip().GdipGetPropertyItem, image(), id, size, native)) return false;
    item.id = native->id;
    item.length = native->length;
    item.type = native->type;
    // GDI+ places the value in the same buffer, behind the record.
    const size_t available = size > sizeof(Gdiplus::PropertyItem) ? size - sizeof(Gdiplus::PropertyItem) : 0;
    const auto* value = static_cast<const BYTE*>(native->value);
    item.value = value ? Bytes(value, value + std::min<size_t>(native->length, available)) : Bytes();
    return true;
}

bool Bitmap::SetPropertyItem(const PropertyItemRecord& item) {
    // The vector must hold at least length bytes; bytes beyond length are not passed, since
    // native.length is item.length.
    if (item.value.size() < item.length) {
        LastStatus = Gdiplus::InvalidParameter;
        return false;
    }
    Gdiplus::PropertyItem native;
    native.id = item.id;
    native.length = item.length;
    native.type = item.type;
    // The native struct takes a non-const pointer; it points into item's vector only for this
    // call.
    native.value = const_cast<BYTE*>(item.value.data());
    return Call(Gdip().GdipSetPropertyItem, image(), &native);
}

UINT Bitmap::GetPropertyIdList(std::vector<PROPID>& ids) const {
    UINT count = 0;
    // If the count cannot be read, 0 is returned and ids is left as it was.
    if (!Call(Gdip().GdipGetPropertyCount, image(), &count)) return 0;
    std::vector<PROPID> list(count);
    if (count > 0) Call(Gdip().GdipGetPropertyIdList, image(), count, list.data());
    ids = std::move(list);
    return count;
}

bool Bitmap::GetPalette(Palette& palette) const {
    INT size = 0;
    // A negative size is refused before any buffer is made.
    if (!Call(Gdip().GdipGetImagePaletteSize, image(), &size) || size < 0) return false;
    NativePalette native(static_cast<size_t>(size));
    if (!Call(Gdip().GdipGetImagePalette, image(), native.get(), size)) return false;
    palette = native.ToPalette();
    return true;
}

bool Bitmap::SetPalette(const Palette& palette) {
    NativePalette native(palette);
    return Call(Gdip().GdipSetImagePalette, image(), native.get());
}

bool Bitmap::CreateFromBytes(std::span<const std::uint8_t> bytes, bool colourManaged) {
    // The previous image is released first, so a failed decode leaves this Bitmap empty.
    ReleaseNative();
    MemoryStream stream;
    IStream* source = stream.CreateFromBytes(bytes);
    Gdiplus::GpBitmap* made = nullptr;
    // colourManaged picks the GDI+ variant that applies embedded colour management.
    const bool ok = Call(colourManaged ? Gdip().GdipCreateBitmapFromStreamICM : Gdip().GdipCreateBitmapFromStream,
                         source, &made);
    // GDI+ reads the stream for as long as the bitmap lives: they are released together.
    if (made) Adopt(reinterpret_cast<NativeHandle>(made), std::move(stream));
    return ok;
}

bool Bitmap::DecodeOffThread(std::span<const std::uint8_t> bytes) {
    // Only decodes into an empty Bitmap, and calls the function pointer directly, comparing with
    // Ok itself instead of going through Call.
    if (IsCreated() || !Gdip().GdipCreateBitmapFromStream) return false;
    MemoryStream stream;
    IStream* source = stream.CreateFromBytes(bytes);
    if (!source) return false;
    Gdiplus::GpBitmap* made = nullptr;
    const bool ok = Gdip().GdipCreateBitmapFromStream(source, &made) == Gdiplus::Ok;
    if (made) Adopt(reinterpret_cast<NativeHandle>(made), std::move(stream));
    // Success needs both an Ok status and a bitmap.
    return ok && made;
}

HBITMAP Bitmap::CopyToSection() const {
    const GdiplusApi& api = Gdip();
    // Needs a created image, the four GDI+ entry points and a size of at least 1 x 1; otherwise
    // null.
    if (!IsCreated() || !api.GdipGetImageWidth || !api.GdipGetImageHeight || !api.GdipBitmapLockBits ||
        !api.GdipBitmapUnlockBits) {
        return nullptr;
    }
    UINT width = 0;
    UINT height = 0;
    if (api.GdipGetImageWidth(image(), &width) != Gdiplus::Ok ||
        api.GdipGetImageHeight(image(), &height) != Gdiplus::Ok || width < 1 || height < 1) {
        return nullptr;
    }
    void* bits = nullptr;
    HBITMAP section = CreateDibSection32(static_cast<int>(width), static_cast<int>(height), &bits);
    // A section made without a bits pointer is deleted so nothing leaks.
    if (!section || !bits) {
        if (section) DeleteObject(section);
        return nullptr;
    }
    // The section's rows run bottom-up: GDI+ writes them from the top row on with a negative stride.
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
    Gdiplus::BitmapData rows{};
    rows.Width = width;
    rows.Height = height;
    rows.Stride = -static_cast<INT>(rowBytes);
    rows.PixelFormat = PixelFormat32bppPARGB;
    // Example: width 2, height 3 give rowBytes 8, Scan0 at bits + 16 and stride -8, so GDI+'s top
    // row lands in the section's last row, which a bottom-up section shows at the top.
    rows.Scan0 = static_cast<BYTE*>(bits) + static_cast<std::size_t>(height - 1) * rowBytes;
    const Rect whole(0, 0, static_cast<INT>(width), static_cast<INT>(height));
    // With ImageLockModeUserInputBuf GDI+ fills the caller's buffer, here the section, converted
    // to premultiplied ARGB; on failure the section is deleted.
    if (api.GdipBitmapLockBits(bitmap(), &whole, Gdiplus::ImageLockModeRead | Gdiplus::ImageLockModeUserInputBuf,
                               PixelFormat32bppPARGB, &rows) != Gdiplus::Ok) {
        DeleteObject(section);
        return nullptr;
    }
    api.GdipBitmapUnlockBits(bitmap(), &rows);
    return section;
}

HBITMAP Bitmap::GetHBITMAP(Argb background) const {
    HBITMAP handle = nullptr;
    // handle stays null unless GDI+ sets it.
    Call(Gdip().GdipCreateHBITMAPFromBitmap, bitmap(), &handle, background);
    return handle;
}

bool Bitmap::ApplyEffect(ImageEffect& effect, const RECT* rect) {
    // Aux data from an earlier call is freed and cleared first, then replaced by what this call
    // returns.
    if (effect.auxData) {
        Free(effect.auxData);
        effect.auxData = nullptr;
        effect.auxDataSize = 0;
    }
    // A null rect passes null, which applies the effect to the whole bitmap.
    RECT area = rect ? *rect : RECT{};
    void* auxData = nullptr;
    INT auxDataSize = 0;
    const bool ok = Call(Gdip().GdipBitmapApplyEffect, bitmap(), effect.native, rect ? &area : nullptr,
                         BOOL(effect.useAuxData), &auxData, &auxDataSize);
    effect.auxData = auxData;
    effect.auxDataSize = auxDataSize;
    return ok;
}

bool Bitmap::Rotate(float angle, Bitmap& target, std::optional<Argb> background,
                    std::optional<Gdiplus::InterpolationMode> interpolation,
                    std::optional<Gdiplus::SizeF> size) const {
    const auto w = static_cast<float>(GetWidth());
    const auto h = static_cast<float>(GetHeight());
    Gdiplus::SizeF turned;
    // A given size is used as is; otherwise the angle is truncated to whole degrees for the size
    // only, while the transform below uses the full float angle.
    if (size) turned = *size;
    else GetRotatedSize(w, h, static_cast<int>(angle), turned.Width, turned.Height);

    Bitmap made;
    if (!made.CreateBlank(static_cast<int>(turned.Width), static_cast<int>(turned.Height))) return false;
    made.SetResolution(GetHorizontalResolution(), GetVerticalResolution());
    ImageGraphics graphics(made.image());
    if (!graphics.get()) return false;
    // The background, if any, fills the whole new area before the image is drawn over it.
    if (background) {
        Gdiplus::GpSolidFill* brush = nullptr;
        if (!Call(Gdip().GdipCreateSolidFill, *background, &brush)) return false;
        CallQuiet(Gdip().GdipFillRectangle, graphics.get(), brush, 0.0f, 0.0f, turned.Width, turned.Height);
        CallQuiet(Gdip().GdipDeleteBrush, brush);
    }
    if (interpolation) CallQuiet(Gdip().GdipSetInterpolationMode, graphics.get(), *interpolation);
    Matrix transform;
    if (!transform.Create()) return false;
    // The last translation centres the source in the turned area: 100 x 50 into 120 x 80 gives an
    // offset of (10, 15) around a centre of (60, 40).
    const float cx = turned.Width / 2, cy = turned.Height / 2;
    transform.Translate(cx, cy);
    transform.Rotate(angle);
    transform.Translate(-cx, -cy);
    transform.Translate((turned.Width - w) / 2, (turned.Height - h) / 2);
    CallQuiet(Gdip().GdipSetWorldTransform, graphics.get(), transform.native());
    const bool drawn = Call(Gdip().GdipDrawImage, graphics.get(), image(), 0.0f, 0.0f);
    // The transform is reset whether or not drawing succeeded.
    CallQuiet(Gdip().GdipResetWorldTransform, graphics.get());
    if (!drawn) return false;
    // made hands its bitmap over: forget it there, then store it in the target.
    const NativeHandle turnedBitmap = made.GetHandle();
    ReleaseOnReset = false;
    made.SetHandle(0);
    return PutInto(target, turnedBitmap);
}

// Rotates the four corners of a (width - 1) x (height - 1) box about its centre and takes the
// larger span of each pair of diagonal corners. Example: 101 x 51 at 90 degrees gives corners (25,
// 50), (25, -50), (-25, 50), (-25, -50), so 50 wide and 100 high.
void Bitmap::GetRotatedSize(float width, float height, int angle, float& newWidth, float& newHeight) {
    const auto r = static_cast<float>(angle * 3.1415926535 / 180);
    const auto c = static_cast<float>(std::cos(r));
    const auto s = static_cast<float>(std::sin(r));
    const float hw = (width - 1) / 2, hh = (height - 1) / 2;
    const PointF corners[4] = {{-hw, hh}, {hw, hh}, {-hw, -hh}, {hw, -hh}};
    PointF q[4];
    for (int i = 0; i < 4; ++i)
        q[i] = PointF(c * corners[i].X + s * corners[i].Y, -s * corners[i].X + c * corners[i].Y);
    newWidth = std::max(std::fabs(q[3].X - q[0].X), std::fabs(q[2].X - q[1].X));
    newHeight = std::max(std::fabs(q[3].Y - q[0].Y), std::fabs(q[2].Y - q[1].Y));
}

bool Bitmap::IsPixelVisible(int x, int y) const {
    // Negative coordinates are refused before the unsigned comparison, which would otherwise wrap
    // them to large values.
    if (!bitmap() || x < 0 || y < 0) return false;
    const UINT width = GetWidth(), height = GetHeight();
    if (static_cast<UINT>(x) >= width || static_cast<UINT>(y) >= height) return false;
    BYTE alpha = 0;
    // Only alpha is used: any non-zero alpha counts as visible.
    ArgbToRgb(GetPixel(x, y), &alpha);
    return alpha != 0;
}

}  // namespace drawing
