// Background picture helpers.
#include "toolkit/window/picture_helpers.h"

#include <gtest/gtest.h>

#include "drawing/image_encoders.h"
#include "tests/drawing/picture_bytes.h"
#include "tests/toolkit/support/toolkit_test_support.h"

namespace {

using namespace toolkit;

constexpr drawing::Argb kMagenta = 0xFFFF00FF;
constexpr drawing::Argb kOpaqueWhite = 0xFFFFFFFF;

class PictureHelpersTest : public sbtest::ToolkitTest {};

// A white w x h PNG with opaque magenta at the given points.
drawing::Bytes MarkedPicture(int w, int h, std::vector<POINT> marks) {
    // The marks are captured by reference, and each pixel scans the whole list, which is cheap for
    // the few marks used here.
    return MakePicture(w, h, [&](int x, int y) {
        for (const POINT& p : marks) {
            if (p.x == x && p.y == y) return kMagenta;
        }
        return kOpaqueWhite;
    });
}

TEST_F(PictureHelpersTest, NineGridMarksAreFoundOnlyInTheMarkLines) {
    struct Case {
        int w, h;
        std::vector<POINT> marks;
        int expected;
        const char* what;
    };
    // Only row 1 and column 1 are searched for a mark. The 2 x 2 cases show that (1, 1) is then
    // the one position where a mark counts.
    const Case cases[] = {
        {10, 10, {{3, 1}}, 1, "a mark in row 1"},
        {10, 10, {{8, 1}}, 1, "a mark in row 1 near the right end"},
        {10, 10, {{1, 6}}, 1, "a mark in column 1"},
        {10, 10, {{0, 1}}, 0, "column 0 is never searched"},
        {10, 10, {{4, 0}, {0, 4}}, 0, "nor row 0"},
        {10, 10, {{5, 5}}, 0, "inside the picture"},
        {10, 10, {}, 0, "no mark"},
        {10, 10, {{1, 1}}, 1, "the corner (1, 1) lies on both mark lines"},
        {2, 2, {{1, 1}}, 1, "a 2 x 2 picture's one mark position is (1, 1)"},
        {2, 2, {{0, 0}, {1, 0}, {0, 1}}, 0, "and none other"},
    };
    for (const Case& c : cases) EXPECT_EQ(IsNineGridPicture(MarkedPicture(c.w, c.h, c.marks)), c.expected) << c.what;
}

TEST_F(PictureHelpersTest, OnlyPngPicturesUnderTheLimitAreSkins) {
    drawing::Bitmap magenta;
    ASSERT_TRUE(magenta.CreateBlank(10, 10, PixelFormat24bppRGB));
    for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 10; ++x) magenta.SetPixel(x, y, kMagenta);
    }
    // A JPEG is refused even though every pixel is magenta.
    const drawing::Bytes jpeg = magenta.SaveToBytes(drawing::kJpegFormat);
    ASSERT_FALSE(jpeg.empty());
    EXPECT_EQ(IsNineGridPicture(jpeg), 0);

    // A marked PNG with bytes after its end: still a skin below the limit, never looked at from it.
    drawing::Bytes padded = MarkedPicture(10, 10, {{3, 1}});
    // Padding to one byte under the limit still counts as a skin. The push_back then reaches the
    // limit, which the size check shows is 1024001 bytes, and at that size the answer is 0.
    padded.resize(kNineGridPictureLimit - 1, 0);
    EXPECT_EQ(IsNineGridPicture(padded), 1);
    padded.push_back(0);
    EXPECT_EQ(padded.size(), 1024001u);
    EXPECT_EQ(IsNineGridPicture(padded), 0);

    // Empty and undecodable bytes both answer 0.
    EXPECT_EQ(IsNineGridPicture({}), 0);
    EXPECT_EQ(IsNineGridPicture({1, 2, 3}), 0);
}

TEST_F(PictureHelpersTest, TheSampleColourOfAOneColourPictureIsThatColour) {
    // The answer is a COLORREF, so ARGB 0xFF336699 comes back as RGB(0x33, 0x66, 0x99).
    // Undecodable bytes give 0.
    EXPECT_EQ(PictureSampleColour(MakeFilledPicture(8, 6, 0xFF336699)), RGB(0x33, 0x66, 0x99));
    EXPECT_EQ(PictureSampleColour({9, 9, 9}), 0u);
}

TEST_F(PictureHelpersTest, FadedBandsBeginAtTheirEdgesOffsets) {
    const drawing::Bytes black = MakeFilledPicture(100, 40, 0xFF000000);
    // With no edge given, the right and bottom bands are faded. On the 100 x 40 picture they begin
    // at x 71 and y 11, and they reach near white at the far edge.
    const DecodedPicture right(FadePictureEdges(black, std::nullopt, RGB(255, 255, 255)));
    ASSERT_EQ(right.Width(), 100);
    ASSERT_EQ(right.Height(), 40);
    EXPECT_EQ(right.Pixel(70, 5), 0xFF000000u) << "the right band starts at x 71";
    EXPECT_NE(right.Pixel(71, 5), 0xFF000000u);
    EXPECT_GE(right.Pixel(99, 5) & 0xFF, 0xE0u) << "it ends near the colour";
    EXPECT_EQ(right.Pixel(5, 10), 0xFF000000u) << "the bottom band starts at y 11";
    EXPECT_NE(right.Pixel(5, 11), 0xFF000000u);
    EXPECT_GE(right.Pixel(5, 39) & 0xFF, 0xE0u);

    // Edge 0 fades the left band instead. It starts in the colour at x 0 and is black again by x
    // 30, while the right edge stays black.
    const DecodedPicture left(FadePictureEdges(black, std::nullopt, RGB(255, 255, 255), 0));
    EXPECT_GE(left.Pixel(0, 5) & 0xFF, 0xE0u) << "the left band starts in the colour";
    EXPECT_EQ(left.Pixel(30, 5), 0xFF000000u);
    EXPECT_EQ(left.Pixel(99, 5), 0xFF000000u);

    // Undecodable bytes give empty output.
    EXPECT_TRUE(FadePictureEdges({1, 2}, 10, 0).empty());
}

}  // namespace
