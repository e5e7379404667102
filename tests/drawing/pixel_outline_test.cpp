/*
 * Checks that VisiblePixelsToRegion and VisiblePixelsToPath turn a picture's pixels with nonzero
 * alpha into a region or a path, with a PixelSelection keeping or leaving out given colours, and
 * checks MakeRect. The fixture decodes one 6 x 5 picture. InRegion probes each of its pixels and a
 * one-pixel border around it, so a region spilling past the picture shows.
 */
#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

#include "drawing/screen_capture.h"
#include "tests/drawing/gdiplus_fixture.h"
#include "tests/drawing/picture_bytes.h"

using drawing::Argb;
using drawing::PixelSelection;

namespace {

constexpr Argb kBlack = 0xFF000000;
constexpr Argb kOutlineRed = 0xFFFF0000;
constexpr Argb kFaint = 0x01123456;  // alpha 1 is visible

using Pixels = std::set<std::pair<int, int>>;

class PixelOutlineTest : public GdiplusTest {
protected:
    // 6 x 5: black at column 0 rows 1..3 and at (5, 4), red at (2, 0) and (3, 2), faint at (4, 4).
    drawing::Bitmap picture;
    void SetUp() override {
        GdiplusTest::SetUp();
        ASSERT_TRUE(picture.CreateFromBytes(MakePicture(6, 5, [](int x, int y) -> Argb {
            if (x == 0 && y >= 1 && y <= 3) return kBlack;
            if (x == 5 && y == 4) return kBlack;
            if ((x == 2 && y == 0) || (x == 3 && y == 2)) return kOutlineRed;
            if (x == 4 && y == 4) return kFaint;
            return 0x00FFFFFF;  // transparent, whatever its colour
        })));
    }
    // Probes from -1 to width and height so pixels just outside the picture are counted; no
    // expected set holds them.
    static Pixels InRegion(const drawing::Region& region, int width, int height) {
        Pixels in;
        for (int y = -1; y <= height; ++y) {
            for (int x = -1; x <= width; ++x) {
                // (Wine rounds the point to a pixel, so the centre itself is not used.)
                if (region.IsVisiblePoint(drawing::PointF(x + 0.3f, y + 0.3f))) in.insert({x, y});
            }
        }
        return in;
    }
    // The picture's 30 pixels minus those given: what the inverted region should hold.
    static Pixels AllBut(const Pixels& out) {
        Pixels all;
        for (int y = 0; y < 5; ++y) {
            for (int x = 0; x < 6; ++x) {
                if (!out.count({x, y})) all.insert({x, y});
            }
        }
        return all;
    }
};

// Every pixel of the fixture picture with alpha above zero, the faint one at (4, 4) included.
const Pixels kVisible = {{0, 1}, {0, 2}, {0, 3}, {2, 0}, {3, 2}, {4, 4}, {5, 4}};

TEST_F(PixelOutlineTest, RegionHoldsExactlyTheSelectedPixels) {
    const std::vector<Argb> black = {kBlack};
    const std::vector<Argb> blackAndRed = {kOutlineRed, kBlack};
    struct Case {
        const char* name;
        PixelSelection selection;
        Pixels selected;
    };
    // The cases show mode 0 leaving out the listed colours and modes 1 and 7 keeping only them; an
    // empty selection keeps every visible pixel.
    const Case cases[] = {
        {"every visible pixel", {}, kVisible},
        {"leave out black", {0, black}, {{2, 0}, {3, 2}, {4, 4}}},
        {"only black", {1, black}, {{0, 1}, {0, 2}, {0, 3}, {5, 4}}},
        {"only black and red", {7, blackAndRed}, {{0, 1}, {0, 2}, {0, 3}, {2, 0}, {3, 2}, {5, 4}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        drawing::Region region;
        ASSERT_TRUE(drawing::VisiblePixelsToRegion(picture, region, 0, c.selection));
        EXPECT_EQ(InRegion(region, 6, 5), c.selected);
        // Passing 1 instead of 0 inverts the result within the picture's bounds; the border
        // outside stays out.
        ASSERT_TRUE(drawing::VisiblePixelsToRegion(picture, region, 1, c.selection));
        EXPECT_EQ(InRegion(region, 6, 5), AllBut(c.selected));
    }
}

TEST_F(PixelOutlineTest, PathHasOneSquarePerPixelColumnByColumn) {
    drawing::Bitmap opaque;
    ASSERT_TRUE(opaque.CreateFromBytes(MakeFilledPicture(2, 2, kOutlineRed)));
    drawing::GraphicsPath path;
    ASSERT_TRUE(path.Create());
    path.AddRectangle(50, 50, 5, 5);  // replaced
    ASSERT_TRUE(drawing::VisiblePixelsToPath(opaque, path));
    // Each opaque pixel adds a four-point square, so 2 x 2 pixels give 16 points, and the
    // rectangle added beforehand is gone.
    std::vector<drawing::PointF> points(static_cast<size_t>(path.GetPointCount()));
    ASSERT_EQ(points.size(), 16u);
    ASSERT_EQ(drawing::Gdip().GdipGetPathPoints(path.native(), points.data(), 16), Gdiplus::Ok);
    // Squares come column by column; point 4i is a square's top-left and point 4i + 2 its opposite
    // corner.
    const std::pair<float, float> corners[] = {{0, 0}, {0, 1}, {1, 0}, {1, 1}};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(points[4 * i].X, corners[i].first);
        EXPECT_EQ(points[4 * i].Y, corners[i].second);
        EXPECT_EQ(points[4 * i + 2].X, corners[i].first + 1);
        EXPECT_EQ(points[4 * i + 2].Y, corners[i].second + 1);
    }

    // Only the red pixels at (2, 0) and (3, 2) are kept: two squares, eight points.
    ASSERT_TRUE(drawing::VisiblePixelsToPath(picture, path, {1, std::vector<Argb>{kOutlineRed}}));
    EXPECT_EQ(path.GetPointCount(), 8);
    EXPECT_TRUE(path.IsVisiblePoint(2.3f, 0.3f));
    EXPECT_TRUE(path.IsVisiblePoint(3.3f, 2.3f));
    EXPECT_FALSE(path.IsVisiblePoint(0.3f, 1.3f));
}

TEST_F(PixelOutlineTest, TransparentOrMissingPictures) {
    drawing::Bitmap clear;
    // A blank bitmap has no visible pixel, so the path and plain region are empty while the
    // inverted region holds all 4 x 3 = 12 pixels.
    ASSERT_TRUE(clear.CreateBlank(4, 3));
    drawing::GraphicsPath path;
    ASSERT_TRUE(drawing::VisiblePixelsToPath(clear, path));
    EXPECT_EQ(path.GetPointCount(), 0);
    drawing::Region region;
    ASSERT_TRUE(drawing::VisiblePixelsToRegion(clear, region, 0));
    EXPECT_TRUE(InRegion(region, 4, 3).empty());
    ASSERT_TRUE(drawing::VisiblePixelsToRegion(clear, region, 1));
    EXPECT_EQ(InRegion(region, 4, 3).size(), 12u);

    // No bitmap: the path is left alone; the region is empty.
    const drawing::Bitmap none;
    path.AddRectangle(0, 0, 2, 2);
    EXPECT_FALSE(drawing::VisiblePixelsToPath(none, path));
    EXPECT_EQ(path.GetPointCount(), 4);
    EXPECT_TRUE(drawing::VisiblePixelsToRegion(none, region, 1));
    EXPECT_TRUE(InRegion(region, 4, 3).empty());
}

TEST(MakeRectTest, HoldsItsFloatsInOrder) {
    const drawing::RectF r = drawing::MakeRect(1, 2, 3, 4);
    EXPECT_EQ(r.X, 1.0f);
    EXPECT_EQ(r.Y, 2.0f);
    EXPECT_EQ(r.Width, 3.0f);
    EXPECT_EQ(r.Height, 4.0f);
    // Given only a position, the width is 0.
    EXPECT_EQ(drawing::MakeRect(5, 6).Width, 0.0f);
}

}  // namespace
