/*
 * Checks that MakeGreyImage turns pictures into grey PNGs: each colour becomes its luma in all
 * three channels while the alpha is kept, GIF and icon inputs come back as PNG, and bytes that do
 * not decode give an empty result. MakeGif builds its GIF by hand, packing the LZW codes itself,
 * so the test does not depend on an encoder.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "tests/drawing/drawing_surface.h"
#include "tests/drawing/gdiplus_fixture.h"
#include "tests/drawing/picture_bytes.h"
#include "toolkit/controls/base/grey_image.h"

using namespace toolkit;
using drawing::Argb;
using drawing::Bytes;

namespace {

using GreyImageTest = GdiplusTest;

// Checks the eight-byte PNG signature, and also needs at least one byte after it.
bool IsPng(const Bytes& bytes) {
    static const std::uint8_t signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    return bytes.size() > sizeof(signature) && std::memcmp(bytes.data(), signature, sizeof(signature)) == 0;
}

// A GIF file of width x height pixels, all the (opaque) colour given. Wine's GIF encoder writes
// no pixels, so the file is put together here: LZW codes of 3 bits, with a clear code before
// every second pixel so that the code size never grows.
Bytes MakeGif(int width, int height, COLORREF colour) {
    Bytes b = {'G', 'I', 'F', '8', '9', 'a'};
    // The comma operator lets two appends share a line. The width and height go in as 16-bit
    // little-endian values.
    PutLittle16(b, unsigned(width)), PutLittle16(b, unsigned(height));
    b.insert(b.end(), {0x80, 0, 0});  // a global table of two colours
    b.insert(b.end(), {GetRValue(colour), GetGValue(colour), GetBValue(colour), 0, 0, 0});
    b.push_back(0x2C);
    PutLittle16(b, 0), PutLittle16(b, 0), PutLittle16(b, unsigned(width)), PutLittle16(b, unsigned(height));
    b.push_back(0);
    // Each pair of pixels gives the codes 4, 0, 0, and a 5 closes the list. For a 6 x 4 picture
    // that is 12 clears, 24 zeros and the end code: 37 codes of 3 bits, which is 111 bits packed
    // into (111 + 7) / 8 = 14 bytes.
    std::vector<int> codes;
    for (int i = 0; i < width * height; ++i) {
        if (i % 2 == 0) codes.push_back(4);  // clear
        codes.push_back(0);
    }
    codes.push_back(5);  // end
    Bytes data((codes.size() * 3 + 7) / 8, 0);
    for (size_t i = 0; i < codes.size(); ++i) {
        for (int bit = 0; bit < 3; ++bit) {
            // Bits are packed low bit first. Code i, bit b goes to bit (3i + b) % 8 of byte (3i +
            // b) / 8, so a code can straddle two bytes.
            if (codes[i] >> bit & 1) data[(i * 3 + bit) / 8] |= std::uint8_t(1 << ((i * 3 + bit) % 8));
        }
    }
    b.push_back(2);  // the minimum code size
    // The data goes out in chunks of at most 255 bytes, each led by its length. The zero pushed
    // after the loop is an empty chunk that ends the data.
    for (size_t at = 0; at < data.size(); at += 255) {
        const size_t n = std::min<size_t>(255, data.size() - at);
        b.push_back(std::uint8_t(n));
        b.insert(b.end(), data.begin() + std::ptrdiff_t(at), data.begin() + std::ptrdiff_t(at + n));
    }
    b.push_back(0);
    b.push_back(0x3B);
    return b;
}

TEST_F(GreyImageTest, ColoursBecomeTheirLumaAndAlphaStays) {
    const Argb pixels[] = {0xFFFF0000, 0xFFFFFFFF, 0x00FF0000, 0x8000FF00, 0xFF000000};
    // Expected greys: red gives 0.299 x 255 = 76.2, so 76, and green gives 0.587 x 255 = 149.7, so
    // 150. A tolerance of 1 allows for rounding.
    const Bytes grey = MakeGreyImage(MakePicture(5, 1, [&](int x, int) { return pixels[x]; }));
    ASSERT_TRUE(IsPng(grey));
    const DecodedPicture picture(grey);
    ASSERT_EQ(picture.Width(), 5);
    ASSERT_EQ(picture.Height(), 1);
    const struct {
        const char* name;
        int alpha, grey;
    } expected[] = {
        {"red: 0.299 x 255", 255, 76},
        {"white kept", 255, 255},
        {"transparent kept", 0, -1},
        {"half-transparent green: 0.587 x 255", 128, 150},
        {"black kept", 255, 0},
    };
    for (int x = 0; x < 5; ++x) {
        const Argb p = picture.Pixel(x, 0);
        EXPECT_NEAR(Alpha(p), expected[x].alpha, 1) << expected[x].name;
        // A fully transparent pixel has no defined colour once encoded, so only its alpha is
        // checked.
        if (expected[x].grey < 0) continue;
        EXPECT_NEAR(Red(p), expected[x].grey, 1) << expected[x].name;
        EXPECT_EQ(Green(p), Red(p)) << expected[x].name;
        EXPECT_EQ(Blue(p), Red(p)) << expected[x].name;
    }
}

TEST_F(GreyImageTest, GifAndIconInputsComeBackAsPng) {
    const Bytes gif = MakeGif(6, 4, RGB(255, 0, 0));
    ASSERT_EQ(DecodedPicture(gif).Width(), 6) << "the GIF must decode";
    const Bytes icon = MakeIcon(16, 16, 0xFFFF0000);
    ASSERT_EQ(DecodedPicture(icon).Width(), 16) << "the icon must decode";
    const struct {
        const char* name;
        const Bytes& input;
        int width, height;
    } cases[] = {{"GIF", gif, 6, 4}, {"ICO", icon, 16, 16}};
    for (const auto& c : cases) {
        const Bytes grey = MakeGreyImage(c.input);
        EXPECT_TRUE(IsPng(grey)) << c.name;
        const DecodedPicture picture(grey);
        EXPECT_EQ(picture.Width(), c.width) << c.name;
        EXPECT_EQ(picture.Height(), c.height) << c.name;
        // Both inputs are pure red, so the pixel at (1, 1) must come out at red's luma of 76 and
        // stay opaque.
        EXPECT_NEAR(Red(picture.Pixel(1, 1)), 76, 1) << c.name;
        EXPECT_EQ(Alpha(picture.Pixel(1, 1)), 255) << c.name;
    }
}

TEST_F(GreyImageTest, APictureThatDoesNotDecodeGivesNothing) {
    const std::uint8_t junk[] = {'G', 'I', 'F', '8', '9', 'a', 0};
    // A bare GIF header with nothing after it, and an empty input, both give empty bytes and not a
    // picture.
    EXPECT_TRUE(MakeGreyImage(junk).empty());
    EXPECT_TRUE(MakeGreyImage({}).empty());
}

}  // namespace
