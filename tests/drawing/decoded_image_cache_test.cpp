/*
 * Tests DecodedImageCache, which decodes image bytes and keeps the resulting bitmaps, and whose
 * DecodeAhead hands bytes to a background thread for decoding. Decode takes what the thread has
 * made, or decodes the bytes itself. AheadCount counts requests that Decode has not yet taken, and
 * Count counts the bitmaps kept. A request may also ask the thread for a premultiplied DIB
 * section, which TakeSectionAhead hands over once. The fixture clears the cache before and after
 * each test, so every count starts at zero.
 */
#include "drawing/decoded_image_cache.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "tests/drawing/gdiplus_fixture.h"
#include "tests/drawing/picture_bytes.h"
#include "tests/support/test_support.h"

using drawing::Argb;
using drawing::Bytes;
using drawing::DecodedImageCache;

namespace {

class DecodeAheadTest : public GdiplusTest {
protected:
    void SetUp() override {
        GdiplusTest::SetUp();
        // The cache is cleared only after GDI+ is up.
        DecodedImageCache::Clear();
    }
    void TearDown() override { DecodedImageCache::Clear(); }
};

// The colour depends only on seed and position; for the seeds used here (at most 7) blue stays at
// or below 210.
Argb Colour(int seed, int x, int y) {
    return 0xFF000000u | static_cast<Argb>((x * 5 + seed * 40) % 256) << 16 | static_cast<Argb>((y * 9) % 256) << 8 |
           static_cast<Argb>(seed * 30);
}

// Decodes the bytes through the cache and counts the pixels that differ from colour's.
int WrongPixels(const Bytes& bytes, int seed, int width, int height) {
    drawing::Bitmap decoded;
    // -1 for a failed decode and -2 for a wrong size, so neither can be mistaken for a count of 0
    // wrong pixels.
    if (!DecodedImageCache::Decode(bytes, decoded)) return -1;
    if (static_cast<int>(decoded.GetWidth()) != width || static_cast<int>(decoded.GetHeight()) != height) return -2;
    int wrong = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) wrong += decoded.GetPixel(x, y) != Colour(seed, x, y) ? 1 : 0;
    }
    return wrong;
}

TEST_F(DecodeAheadTest, PicturesDecodedAheadAreTakenOnceWithTheirPixels) {
    // Kept for the life of the process, as the program's artwork is.
    static const Bytes first = MakePicture(300, 200, [](int x, int y) { return Colour(1, x, y); });
    static const Bytes second = MakePicture(40, 30, [](int x, int y) { return Colour(2, x, y); });
    // A PNG signature start followed by junk, which does not decode.
    static const Bytes broken{0x89, 'P', 'N', 'G', 1, 2, 3};
    DecodedImageCache::DecodeAhead({first, broken, second});
    // All three requests are counted, the broken one included.
    EXPECT_EQ(DecodedImageCache::AheadCount(), 3u);

    // Asked for out of order, while the thread may still be at work on any of them.
    EXPECT_EQ(WrongPixels(second, 2, 40, 30), 0);
    EXPECT_EQ(drawing::LastStatus, Gdiplus::Ok);
    EXPECT_EQ(WrongPixels(first, 1, 300, 200), 0);
    drawing::Bitmap none;
    EXPECT_FALSE(DecodedImageCache::Decode(broken, none)) << "bytes that do not decode fail as they would here";
    EXPECT_NE(drawing::LastStatus, Gdiplus::Ok);
    // After all three have been asked for, nothing is waiting; only the two that decoded are kept.
    EXPECT_EQ(DecodedImageCache::AheadCount(), 0u);
    EXPECT_EQ(DecodedImageCache::Count(), 2u);

    // Later asks come from the cache as before.
    EXPECT_EQ(WrongPixels(first, 1, 300, 200), 0);
    // Asking for the same bytes again adds no entry.
    EXPECT_EQ(DecodedImageCache::Count(), 2u);
}

TEST_F(DecodeAheadTest, PicturesAddedWhileTheThreadDecodesAreTakenWithTheirPixels) {
    // A large picture keeps the thread at work while many more are added one call at a time, far
    // more than the first block of the waiting list holds.
    static const Bytes large = MakePicture(900, 600, [](int x, int y) { return Colour(4, x, y); });
    // Widths 8 to 127, with seeds cycling through 0 to 7.
    static const std::vector<Bytes> small = [] {
        std::vector<Bytes> pictures;
        for (int i = 0; i < 120; ++i) {
            pictures.push_back(MakePicture(8 + i, 6, [i](int x, int y) { return Colour(i % 8, x, y); }));
        }
        return pictures;
    }();
    DecodedImageCache::DecodeAhead({large});
    // One call per picture, made while the thread is busy with the large one.
    for (const Bytes& picture : small) DecodedImageCache::DecodeAhead({picture});

    EXPECT_EQ(WrongPixels(large, 4, 900, 600), 0);
    for (int i = 0; i < static_cast<int>(small.size()); ++i) {
        EXPECT_EQ(WrongPixels(small[static_cast<std::size_t>(i)], i % 8, 8 + i, 6), 0) << i;
    }
    // Every waiting request has been taken.
    EXPECT_EQ(DecodedImageCache::AheadCount(), 0u);
}

// The section's pixels, top row first.
std::vector<std::uint32_t> SectionPixels(HBITMAP section) {
    DIBSECTION d{};
    // GetObjectA fills the whole DIBSECTION only for a DIB section, which the size check confirms.
    if (GetObjectA(section, sizeof d, &d) != sizeof d || !d.dsBm.bmBits) return {};
    const auto* bits = static_cast<const std::uint32_t*>(d.dsBm.bmBits);
    const auto width = static_cast<std::size_t>(d.dsBm.bmWidth);
    const auto height = static_cast<std::size_t>(d.dsBm.bmHeight);
    std::vector<std::uint32_t> pixels;
    // Walks the stored rows from last to first, which for a bottom-up section puts the top row
    // first.
    for (std::size_t row = height; row-- > 0;) {
        pixels.insert(pixels.end(), bits + row * width, bits + (row + 1) * width);
    }
    return pixels;
}

// Waits (up to 10 s, TestTime) until the thread has made this many sections.
bool SectionsMade(std::size_t count) {
    sbtest::WaitUntil([count] { return DecodedImageCache::SectionsAheadCount() >= count; }, 10000);
    // Checks for the exact count after the wait, so more sections than expected also fail.
    return DecodedImageCache::SectionsAheadCount() == count;
}

TEST_F(DecodeAheadTest, ASectionMadeAheadHoldsThePicturesPremultipliedPixelsAndIsHandedOverOnce) {
    static const Bytes translucent = MakePicture(200, 90, [](int x, int y) {
        // Alpha is (x + y) % 256 over the RGB of seed 5, so alpha varies across the picture.
        return (static_cast<Argb>(x + y) % 256) << 24 | (Colour(5, x, y) & 0xFFFFFF);
    });
    static const Bytes plain = MakePicture(20, 10, [](int x, int y) { return Colour(6, x, y); });
    static const Bytes broken{0x89, 'P', 'N', 'G', 4, 5, 6};
    // The flag asks for a section: given for the translucent and broken bytes, not for the plain
    // ones.
    DecodedImageCache::DecodeAhead(std::vector<DecodedImageCache::AheadRequest>{
        {translucent, true}, {broken, true}, {plain, false}});
    ASSERT_TRUE(SectionsMade(1)) << "one of the two asked for decodes";

    // Decode takes the picture and leaves the section where it is.
    drawing::Bitmap decoded;
    ASSERT_TRUE(DecodedImageCache::Decode(translucent, decoded));
    // Decode took the bitmap but left the section in place.
    EXPECT_EQ(DecodedImageCache::SectionsAheadCount(), 1u);
    // A marker status, so the next checks can show that the hand-over and the copy leave
    // LastStatus alone.
    drawing::LastStatus = Gdiplus::WrongState;
    const UniqueGdi<HBITMAP> section = DecodedImageCache::TakeSectionAhead(translucent);
    ASSERT_TRUE(section);
    EXPECT_EQ(drawing::LastStatus, Gdiplus::WrongState) << "the hand-over is no GDI+ call of this thread";
    const UniqueGdi<HBITMAP> here(decoded.CopyToSection());
    ASSERT_TRUE(here);
    EXPECT_EQ(drawing::LastStatus, Gdiplus::WrongState) << "nor is the copy";
    const std::vector<std::uint32_t> pixels = SectionPixels(section.get());
    ASSERT_EQ(pixels.size(), 200u * 90u);
    EXPECT_TRUE(pixels == SectionPixels(here.get()));
    // Pixel (0, 0) has alpha 0, so premultiplying makes it 0.
    EXPECT_EQ(pixels[0], 0u) << "alpha 0 leaves transparent black";
    // Index 89 * 200 + 199 is the last pixel of the bottom row; its alpha is (89 + 199) % 256 =
    // 32.
    EXPECT_EQ(pixels[89 * 200 + 199] >> 24, (89u + 199u) % 256u) << "the bottom row last";

    EXPECT_FALSE(DecodedImageCache::TakeSectionAhead(translucent)) << "handed over once";
    EXPECT_FALSE(DecodedImageCache::TakeSectionAhead(broken));
    EXPECT_FALSE(DecodedImageCache::TakeSectionAhead(plain)) << "not asked for";
    EXPECT_FALSE(DecodedImageCache::TakeSectionAhead(Bytes{}));
    EXPECT_EQ(DecodedImageCache::SectionsAheadCount(), 0u);
    EXPECT_EQ(WrongPixels(plain, 6, 20, 10), 0);
    EXPECT_EQ(DecodedImageCache::AheadCount(), 1u) << "the broken bytes, never asked for by Decode";
    drawing::Bitmap none;
    // The broken bytes fail when Decode finally asks for them too.
    EXPECT_FALSE(DecodedImageCache::Decode(broken, none));
}

TEST_F(DecodeAheadTest, NothingIsDecodedAheadWhileTheCacheIsOff) {
    static const Bytes picture = MakePicture(10, 10, [](int x, int y) { return Colour(3, x, y); });
    // While the cache is disabled, DecodeAhead queues nothing, but Decode still works.
    DecodedImageCache::SetEnabled(false);
    DecodedImageCache::DecodeAhead({picture});
    EXPECT_EQ(DecodedImageCache::AheadCount(), 0u);
    EXPECT_EQ(WrongPixels(picture, 3, 10, 10), 0);
    // Re-enabled so that the cache's global state does not carry into later tests.
    DecodedImageCache::SetEnabled(true);
}

}  // namespace
