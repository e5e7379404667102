/*
 * Tests for the drawing library's Bitmap wrapper over GDI+, run under the GdiplusTest fixture.
 * They cover creation, encoding and decoding through byte buffers and files, rotation, raw pixel
 * rows, animation frames, palettes, properties and GDI handle round trips. Most tests build the
 * same 4 x 3 picture with Pattern and check decoded results pixel by pixel with ExpectPattern,
 * skipping pixels a format cannot keep. Where a GDI+ build may lack a feature, a test first
 * confirms the lack (an empty result with a failing LastStatus, or a direct flat-API probe) and
 * then skips instead of failing. RefusedDrawing swaps one entry of the shared GDI+ function table
 * for its lifetime and puts it back on destruction.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <utility>

#include "drawing/bitmap.h"
#include "drawing/gdiplus_api.h"
#include "drawing/image_encoders.h"
#include "tests/drawing/gdiplus_fixture.h"
#include "platform/files.h"
#include "tests/support/test_support.h"

using namespace drawing;

namespace {

// Colours are 0xAARRGGBB, with alpha in the top byte as PatternPixel builds them; kClear is fully
// transparent black.
constexpr Argb kRed = 0xFFFF0000, kGreen = 0xFF00FF00, kBlue = 0xFF0000FF, kClear = 0;

class BitmapTest : public GdiplusTest {
protected:
    // A 4 x 3 ARGB picture: a colour per pixel, some half transparent, one fully transparent.
    static Bitmap Pattern() {
        Bitmap b;
        // EXPECT_ is used here because gtest's ASSERT_ macros can only be used in functions
        // returning void, and this helper returns the bitmap.
        EXPECT_TRUE(b.CreateBlank(4, 3));
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 4; ++x) EXPECT_TRUE(b.SetPixel(x, y, PatternPixel(x, y)));
        return b;
    }
    // Gives the value each pattern pixel should hold. Alpha alternates 0x80 and 0xFF by the parity
    // of x + y, red is x * 60, green is y * 100 and blue is always 0x33, except that (3, 2) is
    // fully transparent. For example, (1, 0) gives 0xFF3C0033 and (0, 0) gives 0x80000033; the
    // largest channel values, 180 and 200, still fit in a byte.
    static Argb PatternPixel(int x, int y) {
        if (x == 3 && y == 2) return kClear;
        const Argb alpha = (x + y) % 2 ? 0xFF : 0x80;
        return alpha << 24 | static_cast<Argb>(x * 60) << 16 | static_cast<Argb>(y * 100) << 8 | 0x33;
    }
    // The size is checked with ASSERT so a wrongly sized bitmap ends this check before the pixel
    // loop. With opaqueOnly set, only pixels of alpha 0xFF are compared, for formats that cannot
    // give back the half-transparent or clear pixels. `what` labels every failure.
    static void ExpectPattern(const Bitmap& b, bool opaqueOnly, const char* what) {
        ASSERT_EQ(b.GetWidth(), 4u) << what;
        ASSERT_EQ(b.GetHeight(), 3u) << what;
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 4; ++x) {
                const Argb want = PatternPixel(x, y);
                if (opaqueOnly && want >> 24 != 0xFF) continue;
                EXPECT_EQ(b.GetPixel(x, y), want) << what << " at " << x << "," << y;
            }
    }
};

// A blank bitmap is 32-bit ARGB with its pixels cleared, checked here at the far corner (15, 7).
// Its bounds are reported in pixels.
TEST_F(BitmapTest, CreateBlankIsTransparent32BitArgb) {
    Bitmap b;
    ASSERT_TRUE(b.CreateBlank(16, 8));
    EXPECT_EQ(b.GetWidth(), 16u);
    EXPECT_EQ(b.GetHeight(), 8u);
    EXPECT_EQ(b.GetPixelFormat(), PixelFormat32bppARGB);
    EXPECT_EQ(b.GetType(), Gdiplus::ImageTypeBitmap);
    EXPECT_EQ(b.GetPixel(15, 7), kClear);
    const Gdiplus::SizeF d = b.GetDimension();
    EXPECT_FLOAT_EQ(d.Width, 16);
    // Starting from UnitWorld lets the check below prove that GetBounds wrote the unit and did not
    // leave it unchanged.
    Gdiplus::Unit unit = Gdiplus::UnitWorld;
    const RectF bounds = b.GetBounds(&unit);
    EXPECT_EQ(unit, Gdiplus::UnitPixel);
    EXPECT_FLOAT_EQ(bounds.Height, 8);
}

// Each case encodes the pattern, compares the leading bytes with the format's signature, then
// decodes and compares pixels; an empty format string must behave as PNG.
TEST_F(BitmapTest, EncodesAndDecodesBack) {
    const Bitmap source = Pattern();
    struct Case {
        const char* name;
        std::string format;
        const char* signature;
        bool keepsAlpha;
    } cases[] = {
        {"default is PNG", "", "\x89PNG", true},
        {"PNG", kPngFormat, "\x89PNG", true},
        {"BMP", kBmpFormat, "BM", false},
    };
    for (const auto& c : cases) {
        const Bytes encoded = source.SaveToBytes(c.format);
        // At least 9 bytes keeps the signature comparison inside the buffer.
        ASSERT_GT(encoded.size(), 8u) << c.name;
        EXPECT_EQ(std::memcmp(encoded.data(), c.signature, std::strlen(c.signature)), 0) << c.name;
        Bitmap decoded;
        ASSERT_TRUE(decoded.CreateFromBytes(encoded)) << c.name;
        // BMP keeps no alpha, so only its opaque pixels are compared.
        ExpectPattern(decoded, !c.keepsAlpha, c.name);
    }
    // The decoded image reports the container format it was read from.
    Bitmap png;
    ASSERT_TRUE(png.CreateFromBytes(source.SaveToBytes()));
    EXPECT_EQ(png.GetRawFormat(), kPngFormat);
}

TEST_F(BitmapTest, FormatWithoutEncoderGivesNothing) {
    const Bitmap source = Pattern();
    // A lowercase copy of the PNG format text: the encoder lookup compares format strings exactly,
    // so a change of case alone finds no encoder.
    std::string lower = kPngFormat;
    for (char& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    EXPECT_TRUE(source.SaveToBytes(lower).empty());  // formats compare as texts
    EXPECT_NE(LastStatus, Gdiplus::Ok);
    EXPECT_TRUE(FindEncoderClsid(lower).empty());
    // The exact text still finds one, so the case is the only difference.
    EXPECT_FALSE(FindEncoderClsid(kPngFormat).empty());
}

TEST_F(BitmapTest, IconEncoding) {
    const Bytes icon = Pattern().SaveToBytes(kIconFormat);
    // The status is taken right after the save, before the encoder lookup runs, so the checks see
    // the save's own result.
    const Gdiplus::Status saved = LastStatus;
    if (FindEncoderClsid(kIconFormat).empty()) {
        // This GDI+ has no ICO encoder (Wine's has none): the failure result, with the status.
        EXPECT_TRUE(icon.empty());
        EXPECT_NE(saved, Gdiplus::Ok);
        GTEST_SKIP() << "this GDI+ has no ICO encoder";
    }
    ASSERT_FALSE(icon.empty()) << saved;
    Bitmap decoded;
    EXPECT_TRUE(decoded.CreateFromBytes(icon));
}

// The decoded bitmap must not depend on the caller's buffer: the bytes are zeroed and go out of
// scope before any pixel is read.
TEST_F(BitmapTest, DecodedBitmapKeepsItsOwnBytes) {
    Bitmap b;
    {
        Bytes encoded = Pattern().SaveToBytes();
        ASSERT_TRUE(b.CreateFromBytes(encoded));
        std::fill(encoded.begin(), encoded.end(), 0);
    }
    ExpectPattern(b, false, "after the caller's bytes are gone");
    Bitmap copy(b);  // shares the bitmap and its stream
    // Disposing the source clears only its own handle; the copy still reads the whole pattern.
    b.Dispose();
    EXPECT_FALSE(b.IsCreated());
    ExpectPattern(copy, false, "copy after the source's dispose");
}

// A failed decode leaves the bitmap empty, not holding its earlier 2 x 2 picture, and empty input
// fails the same way.
TEST_F(BitmapTest, BadBytesCreateNothing) {
    Bitmap b;
    ASSERT_TRUE(b.CreateBlank(2, 2));
    const Bytes garbage = {'n', 'o', 't', ' ', 'a', 'n', ' ', 'i', 'm', 'a', 'g', 'e'};
    EXPECT_FALSE(b.CreateFromBytes(garbage));
    EXPECT_NE(LastStatus, Gdiplus::Ok);
    EXPECT_FALSE(b.IsCreated());  // the old bitmap went first
    EXPECT_FALSE(b.CreateFromBytes(Bytes()));
    EXPECT_FALSE(b.IsCreated());
    Bytes truncated = Pattern().SaveToBytes();
    // Half a PNG may or may not decode on a given GDI+; the test only needs neither outcome to
    // crash.
    truncated.resize(truncated.size() / 2);
    Bitmap half;
    if (half.CreateFromBytes(truncated)) (void)half.GetPixel(0, 0);  // no crash either way
}

// Paths with non-ASCII characters go through both the narrow-text and the wide-text file calls.
TEST_F(BitmapTest, FilesWithGbkNames) {
    sbtest::TempFolder folder;
    const std::string path = folder / "图片.png";
    ASSERT_TRUE(Pattern().SaveToFile(path));
    Bitmap b;
    ASSERT_TRUE(b.CreateFromFile(path));
    ExpectPattern(b, false, "file");
    const std::string bmp = folder / "图片.bmp";
    ASSERT_TRUE(b.SaveToFileW(TextToWide(bmp), kBmpFormat));
    // The file written through the wide path must begin with the BMP signature.
    EXPECT_EQ(ReadWholeFile(bmp).substr(0, 2), "BM");
    Bitmap missing;
    // Opening a file that does not exist fails and leaves nothing created.
    EXPECT_FALSE(missing.CreateFromFile(folder / "没有.png"));
    EXPECT_FALSE(missing.IsCreated());
}

// The expected sizes use the width and height less one pixel. 100 x 50 at 0 or 180 degrees gives
// 99 x 49, at 90 degrees the two swap, and at 45 degrees each side is 99 * cos 45 + 49 * sin 45 =
// 148 * 0.7071, about 104.65.
TEST_F(BitmapTest, RotatedSizes) {
    struct Case {
        float w, h;
        int angle;
        float nw, nh;
    } cases[] = {
        {100, 50, 0, 99, 49}, {100, 50, 90, 49, 99}, {100, 50, 45, 104.65f, 104.65f}, {100, 50, 180, 99, 49},
    };
    for (const auto& c : cases) {
        float nw = 0, nh = 0;
        Bitmap::GetRotatedSize(c.w, c.h, c.angle, nw, nh);
        EXPECT_NEAR(nw, c.nw, 0.01) << c.angle;
        EXPECT_NEAR(nh, c.nh, 0.01) << c.angle;
    }
}

TEST_F(BitmapTest, RotateTurnsAboutTheCentre) {
    Bitmap source;
    // 21 x 11 source whose columns 0 to 9 are red and 10 to 20 blue.
    ASSERT_TRUE(source.CreateBlank(21, 11));
    for (int y = 0; y < 11; ++y)
        for (int x = 0; x < 21; ++x) source.SetPixel(x, y, x < 10 ? kRed : kBlue);  // red left half
    Bitmap turned;
    ASSERT_TRUE(source.Rotate(90, turned));
    ASSERT_EQ(turned.GetWidth(), 10u);  // 11 - 1 by 21 - 1
    ASSERT_EQ(turned.GetHeight(), 20u);
    // Clockwise on screen: the left half goes to the top.
    EXPECT_EQ(turned.GetPixel(5, 3), kRed);
    EXPECT_EQ(turned.GetPixel(5, 16), kBlue);

    Bitmap diamond;
    // At 45 degrees the result's corners lie outside the turned source, so (0, 0) shows the
    // background: the green given here, or transparent when none is given.
    ASSERT_TRUE(source.Rotate(45, diamond, kGreen));
    EXPECT_EQ(diamond.GetPixel(0, 0), kGreen);  // the background outside the turned picture
    Bitmap bare;
    ASSERT_TRUE(source.Rotate(45, bare));
    EXPECT_EQ(bare.GetPixel(0, 0), kClear);

    Bitmap sized;
    // A fractional angle yields the size that GetRotatedSize gives for its whole degrees (30
    // here), truncated to UINT.
    ASSERT_TRUE(source.Rotate(30.7f, sized));
    float w = 0, h = 0;
    Bitmap::GetRotatedSize(21, 11, 30, w, h);  // the size of the whole degrees
    EXPECT_EQ(sized.GetWidth(), static_cast<UINT>(w));
    EXPECT_EQ(sized.GetHeight(), static_cast<UINT>(h));

    // With an explicit 21 x 11 size, rotating a bitmap into itself keeps its dimensions. After 180
    // degrees the red half lies on the right, so (18, 5) is red.
    ASSERT_TRUE(source.Rotate(180, source, std::nullopt, std::nullopt, Gdiplus::SizeF(21, 11)));  // into itself
    EXPECT_EQ(source.GetWidth(), 21u);
    EXPECT_EQ(source.GetPixel(18, 5), kRed);
}

// Rotating a bitmap that was never created fails, and the target keeps its own handle, neither
// replaced nor released.
TEST_F(BitmapTest, RotateOfNothingFailsAndLeavesTheTarget) {
    Bitmap never, target;
    ASSERT_TRUE(target.CreateBlank(3, 3));
    const NativeHandle before = target.GetHandle();
    EXPECT_FALSE(never.Rotate(90, target));
    EXPECT_EQ(target.GetHandle(), before);
}

TEST_F(BitmapTest, RawPixelRows) {
    Bitmap b;
    // 24-bit RGB, 3 x 2, with a different red per column so the byte order can be read back. Row 0
    // has green 0x20 and blue 0x30; row 1 has green 0x50 and blue 0x60.
    ASSERT_TRUE(b.CreateBlank(3, 2, PixelFormat24bppRGB));
    for (int x = 0; x < 3; ++x) {
        b.SetPixel(x, 0, 0xFF000000 | static_cast<Argb>(0x10 + x) << 16 | 0x2000 | 0x30);
        b.SetPixel(x, 1, 0xFF000000 | static_cast<Argb>(0x40 + x) << 16 | 0x5000 | 0x60);
    }
    // An empty target name gives rows as a bottom-up 24-bit DIB stores them: the last row first,
    // each pixel as blue, green, red, and each 9-byte row padded to a multiple of 4. So pixel (0,
    // 1) = 0xFF405060 yields 0x60, 0x50, 0x40 first.
    const Bytes bmp = b.GetRawPixels("");
    ASSERT_EQ(bmp.size(), 24u);  // two rows of 9 bytes padded to 12
    const Bytes bottomFirst = {0x60, 0x50, 0x40, 0x60, 0x50, 0x41, 0x60, 0x50, 0x42, 0, 0, 0,
                               0x30, 0x20, 0x10, 0x30, 0x20, 0x11, 0x30, 0x20, 0x12, 0, 0, 0};
    EXPECT_EQ(bmp, bottomFirst);
    Bytes rgb = bottomFirst;
    Bitmap::SwapRedBlue(rgb);
    // "OpenGL" gives the same rows with red and blue swapped in each 3-byte group. The name is
    // matched case-sensitively, so "opengl" gives nothing.
    EXPECT_EQ(b.GetRawPixels("OpenGL"), rgb);
    EXPECT_TRUE(b.GetRawPixels("opengl").empty());
}

TEST_F(BitmapTest, RawPixelsOfAnArgbImageGoThroughA48BitCopy) {
    const Bitmap source = Pattern();
    const Bytes rows = source.GetRawPixels("OpenGL");
    Gdiplus::GpBitmap* deep = nullptr;
    // For an ARGB picture the "OpenGL" rows come from a 48-bit RGB copy, so GDI+ is asked directly
    // whether it can make one. If it cannot, the rows must be empty and the test skips.
    const Gdiplus::Status made = Gdip().GdipCreateBitmapFromScan0(4, 3, 0, PixelFormat48bppRGB, nullptr, &deep);
    // The probe bitmap is needed only for its status and is released at once.
    if (deep) Gdip().GdipDisposeImage(deep);
    if (made == Gdiplus::NotImplemented || made == Gdiplus::InvalidParameter) {
        // This GDI+ makes no 48-bit bitmaps at all.
        EXPECT_TRUE(rows.empty());
        GTEST_SKIP() << "this GDI+ cannot make a 48-bit RGB bitmap (status " << made << ")";
    }
    // Bottom row first; its opaque pixel 1 (60, 200, 0x33) comes red first.
    ASSERT_GE(rows.size(), 6u);
    EXPECT_EQ(rows[3], 60);
    EXPECT_EQ(rows[4], 200);
    EXPECT_EQ(rows[5], 0x33);
}

// GDI+ refuses every drawing of a picture onto another while it lives.
class RefusedDrawing {
public:
    // Swaps the table's GdipDrawImageRectI entry for Refuse and keeps the real pointer; the
    // destructor puts it back, so the replacement lasts exactly the object's scope. Copying is
    // deleted so the entry is restored only once.
    RefusedDrawing() { real_ = std::exchange(Table().GdipDrawImageRectI, &Refuse); }
    ~RefusedDrawing() { Table().GdipDrawImageRectI = real_; }
    RefusedDrawing(const RefusedDrawing&) = delete;
    RefusedDrawing& operator=(const RefusedDrawing&) = delete;

private:
    // Gdip() hands out the table as const; the const_cast lets the test write the entry.
    static GdiplusApi& Table() { return const_cast<GdiplusApi&>(Gdip()); }
    static Gdiplus::Status WINGDIPAPI Refuse(Gdiplus::GpGraphics*, Gdiplus::GpImage*, INT, INT, INT, INT) {
        return Gdiplus::GenericError;
    }
    // The real entry, restored on destruction.
    decltype(GdiplusApi::GdipDrawImageRectI) real_ = nullptr;
};

// When drawing is refused, the "OpenGL" request must give no rows at all, not rows of the blank
// 48-bit copy, while the "" request still works. The test skips first if no 48-bit copy is
// possible, since the result would then be empty anyway.
TEST_F(BitmapTest, RawPixelsAreNoneWhenThe48BitCopyCannotBeDrawn) {
    const Bitmap source = Pattern();
    if (source.GetRawPixels("OpenGL").empty()) GTEST_SKIP() << "this GDI+ makes no 48-bit copy";
    RefusedDrawing refused;
    EXPECT_TRUE(source.GetRawPixels("OpenGL").empty()) << "not the blank copy's rows";
    EXPECT_FALSE(source.GetRawPixels("").empty()) << "the picture's own rows need no drawing";
}

// The swap works on whole 3-byte groups: 1, 2, 3 and 4, 5, 6 become 3, 2, 1 and 6, 5, 4, while the
// trailing 7, 8 are too few for a group and stay.
TEST_F(BitmapTest, SwapRedBlueLeavesAPartialGroup) {
    Bytes bytes = {1, 2, 3, 4, 5, 6, 7, 8};
    Bitmap::SwapRedBlue(bytes);
    EXPECT_EQ(bytes, (Bytes{3, 2, 1, 6, 5, 4, 7, 8}));
}

// A GIF89a of 2 x 2 pixels, one frame per colour index, each with its delay. The image data
// is LZW without compression: a clear code before every pixel keeps the codes 3 bits wide.
Bytes MakeGif(const std::vector<int>& frameIndices, const std::vector<int>& delays) {
    Bytes g = {'G', 'I', 'F', '8', '9', 'a', 2, 0, 2, 0, 0xF1, 0, 0};
    const BYTE palette[] = {0xFF, 0, 0, 0, 0xFF, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF};
    g.insert(g.end(), palette, palette + sizeof palette);
    const BYTE loop[] = {0x21, 0xFF, 0x0B, 'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0', 3, 1, 0, 0, 0};
    g.insert(g.end(), loop, loop + sizeof loop);
    // One frame is written per entry of frameIndices, so delays needs at least as many entries;
    // each delay is written low byte first.
    for (size_t f = 0; f < frameIndices.size(); ++f) {
        const BYTE control[] = {0x21, 0xF9, 4, 0, static_cast<BYTE>(delays[f]), static_cast<BYTE>(delays[f] >> 8), 0, 0};
        g.insert(g.end(), control, control + sizeof control);
        const BYTE descriptor[] = {0x2C, 0, 0, 0, 0, 2, 0, 2, 0, 0, 2};
        g.insert(g.end(), descriptor, descriptor + sizeof descriptor);
        // Code 4 goes before each of the four pixels' index, and a final code 5 closes the list.
        std::vector<int> codes;
        for (int p = 0; p < 4; ++p) {
            codes.push_back(4);
            codes.push_back(frameIndices[f]);
        }
        codes.push_back(5);
        Bytes data;
        // Packs the 3-bit codes least significant bit first: each code is ORed in above the bits
        // still pending, and whole bytes are written as soon as 8 bits are available. For frame
        // index 0, the codes 4, 0, 4 leave bits = 260 at count 9, so byte 0x04 is written and 1
        // bit stays pending.
        unsigned bits = 0, count = 0;
        for (int code : codes) {
            bits |= static_cast<unsigned>(code) << count;
            count += 3;
            while (count >= 8) {
                data.push_back(static_cast<BYTE>(bits));
                bits >>= 8;
                count -= 8;
            }
        }
        // Nine 3-bit codes make 27 bits: three full bytes plus this partial fourth one.
        if (count) data.push_back(static_cast<BYTE>(bits));
        // The data goes out as one sub-block with its length byte first, followed by a zero-length
        // block.
        g.push_back(static_cast<BYTE>(data.size()));
        g.insert(g.end(), data.begin(), data.end());
        g.push_back(0);
    }
    g.push_back(0x3B);
    return g;
}

// Frame 0 uses palette index 0 and frame 1 uses index 2, read back as red and then blue, with
// delays 10 and 20 unchanged.
TEST_F(BitmapTest, GifFramesAndDelays) {
    Bitmap gif;
    ASSERT_TRUE(gif.CreateFromBytes(MakeGif({0, 2}, {10, 20})));
    EXPECT_EQ(gif.GetRawFormat(), kGifFormat);
    std::vector<std::string> dimensions;
    ASSERT_TRUE(gif.GetFrameDimensionsList(dimensions));
    ASSERT_EQ(dimensions, std::vector<std::string>{kFrameDimensionTime});
    EXPECT_EQ(gif.GetFrameCount(kFrameDimensionTime), 2u);
    EXPECT_EQ(gif.GetPixel(1, 1), kRed);
    // Selecting frame 1 changes what GetPixel reads.
    ASSERT_TRUE(gif.SelectActiveFrame(kFrameDimensionTime, 1));
    EXPECT_EQ(gif.GetPixel(1, 1), kBlue);
    std::vector<std::int32_t> delays;
    ASSERT_TRUE(gif.GetFrameDelays(delays));
    EXPECT_EQ(delays, (std::vector<std::int32_t>{10, 20}));
    std::vector<PROPID> ids;
    // The decoded GIF carries property items, among them the id checked below.
    EXPECT_GT(gif.GetPropertyIdList(ids), 0u);
    EXPECT_NE(std::find(ids.begin(), ids.end(), PROPID{0x5100}), ids.end());
}

// A PNG has no frame delays: GetFrameDelays fails and leaves the vector's old content, 7, in
// place.
TEST_F(BitmapTest, PngHasNoFrameDelays) {
    Bitmap png;
    ASSERT_TRUE(png.CreateFromBytes(Pattern().SaveToBytes()));
    std::vector<std::int32_t> delays{7};
    EXPECT_FALSE(png.GetFrameDelays(delays));
    EXPECT_EQ(delays, std::vector<std::int32_t>{7});
}

// Half-transparent pixels such as (0, 0) count as visible. The fully transparent (3, 2) does not,
// and neither does any coordinate outside 0..3 by 0..2; a bitmap never created has no visible
// pixel.
TEST_F(BitmapTest, PixelVisibility) {
    const Bitmap b = Pattern();
    struct Case {
        int x, y;
        bool visible;
    } cases[] = {{0, 0, true}, {1, 0, true}, {3, 2, false}, {4, 0, false}, {0, 3, false}, {-1, 0, false}, {0, -1, false}};
    for (const auto& c : cases) EXPECT_EQ(b.IsPixelVisible(c.x, c.y), c.visible) << c.x << "," << c.y;
    Bitmap never;
    EXPECT_FALSE(never.IsPixelVisible(0, 0));
}

TEST_F(BitmapTest, CloneThumbnailAndArea) {
    const Bitmap b = Pattern();
    Bitmap clone, thumb, area;
    // Clone makes a separate bitmap with its own handle and the same pixels.
    ASSERT_TRUE(b.Clone(clone));
    EXPECT_NE(clone.GetHandle(), b.GetHandle());
    ExpectPattern(clone, false, "clone");
    ASSERT_TRUE(b.GetThumbnail(2, 2, thumb));
    EXPECT_EQ(thumb.GetWidth(), 2u);
    // The area starts at (1, 1) and is 2 x 2, so its (0, 0) is the source's (1, 1).
    ASSERT_TRUE(b.CloneAreaI(Rect(1, 1, 2, 2), PixelFormat32bppARGB, area));
    EXPECT_EQ(area.GetWidth(), 2u);
    EXPECT_EQ(area.GetPixel(0, 0), PatternPixel(1, 1));
    ASSERT_TRUE(b.CloneArea(RectF(2, 0, 2, 1), PixelFormat32bppARGB, area));  // replaces area's bitmap
    // The 2 x 1 area taken from x = 2 has the source's (3, 0) at its (1, 0).
    EXPECT_EQ(area.GetPixel(1, 0), PatternPixel(3, 0));
}

TEST_F(BitmapTest, LockBitsReadsRows) {
    Bitmap b = Pattern();
    Gdiplus::BitmapData data{};
    // Locking only row 1 makes Scan0 point at that row's first pixel, so element 2 is pattern
    // pixel (2, 1). Each successful LockBits is paired with UnlockBits.
    ASSERT_TRUE(b.LockBits(Rect(0, 1, 4, 1), Gdiplus::ImageLockModeRead, PixelFormat32bppARGB, data));
    EXPECT_EQ(data.Width, 4u);
    EXPECT_EQ(static_cast<const Argb*>(data.Scan0)[2], PatternPixel(2, 1));
    EXPECT_TRUE(b.UnlockBits(data));
}

TEST_F(BitmapTest, GdiHandlesBothWays) {
    const Bitmap b = Pattern();
    // The HBITMAP is made over an opaque white background. The test owns it and frees it with
    // DeleteObject, and frees the icon with DestroyIcon.
    HBITMAP hbitmap = b.GetHBITMAP(0xFFFFFFFF);
    ASSERT_NE(hbitmap, nullptr);
    Bitmap back;
    ASSERT_TRUE(back.CreateFromHBITMAP(hbitmap));
    EXPECT_EQ(back.GetPixel(1, 0), PatternPixel(1, 0));  // opaque pixels come back unchanged
    DeleteObject(hbitmap);
    HICON icon = b.GetHICON();
    ASSERT_NE(icon, nullptr);
    Bitmap fromIcon;
    EXPECT_TRUE(fromIcon.CreateFromHICON(icon));
    EXPECT_EQ(fromIcon.GetWidth(), 4u);
    DestroyIcon(icon);
}

TEST_F(BitmapTest, PaletteOfAnIndexedBitmap) {
    Bitmap b;
    ASSERT_TRUE(b.CreateBlank(4, 4, PixelFormat8bppIndexed));
    // A palette of count 2 with two entries; it must read back with both entries in order.
    const Palette two{0, 2, {kRed, kBlue}};
    ASSERT_TRUE(b.SetPalette(two));
    Palette read;
    ASSERT_TRUE(b.GetPalette(read));
    EXPECT_EQ(read.count, 2u);
    EXPECT_EQ(read.entries, (std::vector<Argb>{kRed, kBlue}));
    const Palette shortList{0, 3, {kGreen}};  // missing entries go to GDI+ as 0
    EXPECT_TRUE(b.SetPalette(shortList));
}

TEST_F(BitmapTest, Resolution) {
    Bitmap b;
    ASSERT_TRUE(b.CreateBlank(2, 2));
    ASSERT_TRUE(b.SetResolution(72, 144));
    EXPECT_FLOAT_EQ(b.GetHorizontalResolution(), 72);
    EXPECT_FLOAT_EQ(b.GetVerticalResolution(), 144);
    Bitmap turned;
    ASSERT_TRUE(b.Rotate(90, turned));
    // The 90-degree rotation keeps the vertical resolution at 144; it does not swap the two
    // values.
    EXPECT_FLOAT_EQ(turned.GetVerticalResolution(), 144);
}

TEST_F(BitmapTest, EncoderList) {
    std::vector<EncoderInfo> encoders;
    // ListEncoders returns the count and fills a vector of that same size.
    const int n = ListEncoders(encoders);
    ASSERT_GT(n, 0);
    ASSERT_EQ(encoders.size(), static_cast<size_t>(n));
    bool png = false;
    for (const auto& e : encoders) {
        if (e.formatId != kPngFormat) continue;
        png = true;
        EXPECT_EQ(e.mimeType, "image/png");
        // Each signature pattern holds sigCount patterns of sigSize bytes.
        EXPECT_EQ(e.sigPattern.size(), size_t{e.sigCount} * e.sigSize);
    }
    EXPECT_TRUE(png);
}

// A count whose byte size wraps in 32 bits (0x10000000 values of 16 bytes: 4 GB, 0 when wrapped)
// is as short as any other: the block is not valid and never reaches GDI+.
TEST(EncoderParameters, ValueTooShortForItsCountIsInvalid) {
    struct Case {
        UINT count;
        UINT type;
        size_t bytes;
        bool valid;
    } cases[] = {
        {1, Gdiplus::EncoderParameterValueTypeLong, 4, true},
        {1, Gdiplus::EncoderParameterValueTypeLong, 1, false},
        {2, Gdiplus::EncoderParameterValueTypeRationalRange, 32, true},
        {0x10000000, Gdiplus::EncoderParameterValueTypeRationalRange, 16, false},
        {0x40000000, Gdiplus::EncoderParameterValueTypeLong, 4, false},
        {0xFFFFFFFF, Gdiplus::EncoderParameterValueTypeRational, 8, false},
    };
    // Runs without the GDI+ fixture. Each case builds a one-entry list whose value has `bytes`
    // bytes and asks whether the native block built from it is valid. A Long needs 4 bytes, so 1
    // byte fails, and 2 rational ranges of 16 bytes need 32. 0x40000000 Longs need 2^32 bytes,
    // which is 0 when wrapped, and 0xFFFFFFFF rationals of 8 bytes wrap to 0xFFFFFFF8.
    for (const Case& c : cases) {
        EncoderParameterList list;
        list.count = 1;
        list.entries.push_back({"{1D5BE4B5-FA4A-452D-9CDD-5DB35105E7EB}", c.count, c.type, Bytes(c.bytes, 1)});
        EXPECT_EQ(NativeEncoderParameters(list).valid(), c.valid) << c.count << " values of type " << c.type;
    }
}

TEST_F(BitmapTest, ShortParameterValueIsRefused) {
    EncoderParameterList list;
    list.count = 1;
    // The single value is 1 byte for a Long type; the encode is refused with InvalidParameter and
    // gives no bytes.
    list.entries.push_back({"{1D5BE4B5-FA4A-452D-9CDD-5DB35105E7EB}", 1, Gdiplus::EncoderParameterValueTypeLong, {80}});
    const Bytes out = Pattern().SaveToBytes(kJpegFormat, &list);  // quality needs 4 bytes, has 1
    EXPECT_TRUE(out.empty());
    EXPECT_EQ(LastStatus, Gdiplus::InvalidParameter);
    list.entries[0].value = {80, 0, 0, 0};
    list.count = 5;  // more than there are: only the entries that exist are passed
    const Bytes jpeg = Pattern().SaveToBytes(kJpegFormat, &list);
    // The corrected four-byte value encodes successfully.
    EXPECT_EQ(LastStatus, Gdiplus::Ok);
    EXPECT_GT(jpeg.size(), 2u);
}

TEST_F(BitmapTest, EncoderParameterListOfJpeg) {
    EncoderParameterList list;
    const bool ok = Pattern().GetEncoderParameterList(kJpegFormat, list);
    if (!ok && LastStatus == Gdiplus::NotImplemented)
        GTEST_SKIP() << "Wine's GDI+ has no GdipGetEncoderParameterListSize for JPEG";
    ASSERT_TRUE(ok) << LastStatus;
    // When GDI+ supports the query, the list's entries match its count.
    EXPECT_EQ(list.entries.size(), list.count);
}

// Whether this GDI+ keeps a property item it is given: set one through the flat API directly
// and ask for its size (Wine's GdipSetPropertyItem answers Ok and keeps nothing).
bool GdiplusKeepsPropertyItems() {
    Gdiplus::GpBitmap* probe = nullptr;
    if (Gdip().GdipCreateBitmapFromScan0(2, 2, 0, PixelFormat32bppARGB, nullptr, &probe) != Gdiplus::Ok) return false;
    // sizeof includes the terminating zero, so the item is 6 bytes long.
    char text[] = "probe";
    Gdiplus::PropertyItem item{};
    item.id = 0x010E;
    item.length = sizeof(text);
    item.type = PropertyTagTypeASCII;
    item.value = text;
    UINT size = 0;
    // The item counts as kept only when the set succeeds, the size query succeeds and the size is
    // non-zero.
    const bool kept = Gdip().GdipSetPropertyItem(probe, &item) == Gdiplus::Ok &&
                      Gdip().GdipGetPropertyItemSize(probe, 0x010E, &size) == Gdiplus::Ok && size > 0;
    // The probe is released whichever way the checks went.
    Gdip().GdipDisposeImage(probe);
    return kept;
}

TEST_F(BitmapTest, PropertyItems) {
    Bitmap b = Pattern();
    // The record is the id, a length of 6, the ASCII type and 6 value bytes including the
    // terminating zero.
    PropertyItemRecord item{0x010E, 6, PropertyTagTypeASCII, {'h', 'e', 'l', 'l', 'o', 0}};
    const bool set = b.SetPropertyItem(item);
    if (!set && LastStatus == Gdiplus::NotImplemented) GTEST_SKIP() << "this GDI+ has no GdipSetPropertyItem";
    ASSERT_TRUE(set) << LastStatus;
    // Skipping happens in two stages: first when the set call itself is unimplemented, then when
    // it reports success but the probe shows GDI+ keeps nothing.
    if (!GdiplusKeepsPropertyItems()) GTEST_SKIP() << "this GDI+'s GdipSetPropertyItem reports Ok but keeps nothing";
    PropertyItemRecord read;
    ASSERT_TRUE(b.GetPropertyItem(0x010E, read)) << LastStatus;
    EXPECT_EQ(read.value, item.value);
    EXPECT_TRUE(b.RemovePropertyItem(0x010E));
}

TEST_F(BitmapTest, PropertyValueShorterThanItsLengthIsRefused) {
    Bitmap b = Pattern();
    // A declared length of 100 with only 2 value bytes is refused with InvalidParameter.
    const PropertyItemRecord item{0x010E, 100, PropertyTagTypeASCII, {'x', 0}};
    EXPECT_FALSE(b.SetPropertyItem(item));
    EXPECT_EQ(LastStatus, Gdiplus::InvalidParameter);
}

TEST_F(BitmapTest, ApplyEffectReportsFailure) {
    Bitmap b = Pattern();
    ImageEffect none;  // no effect object: GDI+ refuses (Wine has no effects at all)
    // A default ImageEffect fails, and auxData stays null.
    EXPECT_FALSE(b.ApplyEffect(none));
    EXPECT_NE(LastStatus, Gdiplus::Ok);
    EXPECT_EQ(none.auxData, nullptr);
}

// Every query on a bitmap never created gives zero or empty. GetWidth sets LastStatus to
// InvalidParameter, and Dispose reports false since there is nothing to release.
TEST_F(BitmapTest, NeverCreatedBitmapAnswersZero) {
    Bitmap b;
    EXPECT_EQ(b.GetWidth(), 0u);
    EXPECT_EQ(LastStatus, Gdiplus::InvalidParameter);
    EXPECT_EQ(b.GetPixel(0, 0), 0u);
    EXPECT_TRUE(b.SaveToBytes().empty());
    EXPECT_TRUE(b.GetRawPixels("").empty());
    EXPECT_FALSE(b.Dispose());
}

}  // namespace
