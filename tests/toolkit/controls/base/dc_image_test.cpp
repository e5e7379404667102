/*
 * Tests DcImage, which loads picture bytes or an already decoded bitmap into a device context the
 * picture's size, optionally turned by an angle. Checks sample sizes and pixels through DcPixel on
 * the image's own context. They cover empty and undecodable input, which leave the image empty
 * with a null context. Copies get a context of their own, while moves hand over the same handle.
 * Drawing through DeviceContext blends alpha, and reloading many times is checked against the GDI
 * object count for leaks.
 */
#include <gtest/gtest.h>

#include <limits>
#include <utility>

#include "drawing/device_context.h"
#include "tests/drawing/dc_pixels.h"
#include "tests/drawing/gdiplus_fixture.h"
#include "tests/drawing/picture_bytes.h"
#include "tests/support/gdi_objects.h"
#include "toolkit/controls/base/dc_image.h"

using namespace toolkit;
using drawing::Argb;
using drawing::Bytes;

namespace {

// Both colours are fully opaque: the top byte of an Argb is alpha.
constexpr Argb kImageRed = 0xFFFF0000, kImageBlue = 0xFF0000FF;

class DcImageTest : public GdiplusTest {
protected:
    // 40 x 20: red above row 10, blue below it.
    const Bytes picture_ = MakePicture(40, 20, [](int, int y) { return y < 10 ? kImageRed : kImageBlue; });
};

Argb Pixel(const DcImage& image, int x, int y) { return DcPixel(image.GetDc(), x, y); }

void ExpectEmpty(const DcImage& image, const char* name) {
    EXPECT_EQ(image.GetDc(), nullptr) << name;
    EXPECT_EQ(image.GetWidth(), 0) << name;
    EXPECT_EQ(image.GetHeight(), 0) << name;
}

// The sampled points are the corners and both sides of the red/blue boundary between rows 9 and
// 10. The ASSERTs end this helper early, so no pixel is read from a null context.
void ExpectUnturned(const DcImage& image, const char* name) {
    ASSERT_NE(image.GetDc(), nullptr) << name;
    ASSERT_EQ(image.GetWidth(), 40) << name;
    ASSERT_EQ(image.GetHeight(), 20) << name;
    for (const auto& [x, y] : {std::pair{0, 0}, {39, 9}, {20, 5}, {0, 10}, {39, 19}}) {
        EXPECT_EQ(Pixel(image, x, y), y < 10 ? kImageRed : kImageBlue) << name << " at " << x << "," << y;
    }
}

TEST_F(DcImageTest, LoadsThePictureAtItsOwnSize) {
    DcImage image;
    ExpectEmpty(image, "new");
    EXPECT_EQ(image.LoadFromBytes(picture_), 1);
    ExpectUnturned(image, "loaded");
    // Angles of 0, within 1e-7 of it, or not a number draw without turning.
    for (const float angle : {0.0f, 5e-8f, -5e-8f, std::numeric_limits<float>::quiet_NaN()}) {
        EXPECT_EQ(image.LoadFromBytes(picture_, angle), 1);
        ExpectUnturned(image, "no angle");
    }
    image.Release();
    ExpectEmpty(image, "released");
}

TEST_F(DcImageTest, TurnedPictureKeepsItsSizeAndIsCutToIt) {
    DcImage image;
    ASSERT_EQ(image.LoadFromBytes(picture_, 90.0f), 1);
    ASSERT_EQ(image.GetWidth(), 40);
    ASSERT_EQ(image.GetHeight(), 20);
    // Turned clockwise about (20, 10) the picture stands 20 wide from x 10 to 30, its top (red)
    // now on the right; the parts above and below the 20 rows are cut off.
    for (int y : {0, 10, 19}) {
        // The shift keeps only alpha. Columns 5 and 34 lie outside the 10 to 30 band the turned
        // picture covers, so they stay transparent.
        EXPECT_EQ(Pixel(image, 5, y) >> 24, 0u) << y;
        EXPECT_EQ(Pixel(image, 34, y) >> 24, 0u) << y;
        EXPECT_EQ(Pixel(image, 15, y), kImageBlue) << y;
        EXPECT_EQ(Pixel(image, 25, y), kImageRed) << y;
    }
}

TEST_F(DcImageTest, EmptyAndUndecodableBytes) {
    DcImage image;
    ASSERT_EQ(image.LoadFromBytes(picture_), 1);
    // Empty bytes return 0 and clear the previously loaded picture. The junk below returns 1 yet
    // still leaves the image empty.
    EXPECT_EQ(image.LoadFromBytes({}), 0);
    ExpectEmpty(image, "empty bytes");
    const std::uint8_t junk[] = {0x89, 'P', 'N', 'G', 1, 2, 3};
    ASSERT_EQ(image.LoadFromBytes(picture_), 1);
    EXPECT_EQ(image.LoadFromBytes(junk), 1);
    ExpectEmpty(image, "undecodable bytes");
    drawing::DeviceContext dc;
    // An empty image cannot be drawn.
    EXPECT_FALSE(dc.DrawImageAt(image, 0, 0));
}

TEST_F(DcImageTest, LoadsADecodedPictureAndLeavesItAlone) {
    const DecodedPicture decoded(picture_);
    DcImage image;
    // The checks after loading show the decoded source keeps its size and pixels.
    EXPECT_EQ(image.LoadFromImage(decoded.bitmap), 1);
    ExpectUnturned(image, "from an image");
    EXPECT_EQ(decoded.Width(), 40);
    EXPECT_EQ(decoded.Pixel(0, 0), kImageRed);
    drawing::Bitmap none;
    // A bitmap holding no picture returns 0 and empties the image.
    EXPECT_EQ(image.LoadFromImage(none), 0);
    ExpectEmpty(image, "image without a picture");
}

TEST_F(DcImageTest, CopiesHaveTheirOwnContext) {
    DcImage original;
    ASSERT_EQ(original.LoadFromBytes(picture_), 1);
    DcImage copy(original);
    ExpectUnturned(copy, "copy");
    EXPECT_NE(copy.GetDc(), original.GetDc());
    original.Release();
    ExpectUnturned(copy, "copy after the original's release");

    DcImage assigned;
    // The target already holds a 3 x 3 picture, so the assignment must replace it with a new
    // context.
    ASSERT_EQ(assigned.LoadFromBytes(MakeFilledPicture(3, 3, kImageBlue)), 1);
    assigned = copy;
    ExpectUnturned(assigned, "assigned");
    EXPECT_NE(assigned.GetDc(), copy.GetDc());
    const DcImage empty;
    assigned = empty;
    ExpectEmpty(assigned, "assigned an empty one");

    // A move hands over the same context handle, and the moved-from image ends up empty.
    const HDC dc = copy.GetDc();
    DcImage moved(std::move(copy));
    EXPECT_EQ(moved.GetDc(), dc);
    ExpectEmpty(copy, "moved from");
    DcImage target;
    ASSERT_EQ(target.LoadFromBytes(picture_), 1);
    target = std::move(moved);
    EXPECT_EQ(target.GetDc(), dc);
    ExpectUnturned(target, "moved into");
}

TEST_F(DcImageTest, BlendsThroughTheDeviceContext) {
    DcImage image;
    // The picture has a fully transparent pixel at x 0 and red at x 1. Placed bottom-right in the
    // 10 x 10 box, the red lands at (9, 9) and the transparent pixel leaves (8, 9) at 0.
    ASSERT_EQ(image.LoadFromBytes(MakePicture(2, 1, [](int x, int) { return x == 0 ? 0u : kImageRed; })), 1);
    drawing::DibCanvas target;
    ASSERT_TRUE(target.Create(10, 10));
    drawing::DeviceContext dc(target.GetHDC());
    ASSERT_TRUE(dc.DrawImagePlaced(image, 0, 0, 10, 10, drawing::kPlaceBottomRight));
    EXPECT_EQ(DcPixel(target.GetHDC(), 9, 9), kImageRed);
    EXPECT_EQ(DcPixel(target.GetHDC(), 8, 9), 0u);  // the transparent pixel
}

TEST_F(DcImageTest, ReloadingFreesTheOldContext) {
    const Bytes small = MakeFilledPicture(8, 8, kImageRed);
    const DecodedPicture decoded(picture_);
    DcImage image, other;
    ASSERT_EQ(image.LoadFromBytes(small), 1);
    // The baseline is taken with one image already loaded, so loading a replacement must keep the
    // count equal.
    const int before = sbtest::CountGdiObjects();
    ASSERT_GT(before, 0);
    EXPECT_EQ(image.LoadFromBytes(picture_), 1);
    EXPECT_EQ(sbtest::CountGdiObjects(), before);
    // Over 1000 rounds this cycles angles 0, 90, 180 and 270 and alternates byte and bitmap loads
    // with copy and move assignment. A single leaked object per round would show in the count.
    for (int i = 0; i < 1000; ++i) {
        ASSERT_EQ(image.LoadFromBytes(small, float(i % 4 * 90)), 1);
        ASSERT_EQ(image.LoadFromImage(decoded.bitmap), 1);
        other = image;
        image = std::move(other);
    }
    ASSERT_NE(image.GetDc(), nullptr);
    EXPECT_EQ(sbtest::CountGdiObjects(), before);
    image.Release();
    // Releasing frees the last context, so the count drops below the baseline.
    EXPECT_LT(sbtest::CountGdiObjects(), before);
}

}  // namespace
