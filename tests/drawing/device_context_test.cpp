/*
 * Tests DeviceContext, a wrapper that alpha-blends DcPicture sources onto an HDC and sets its
 * clip. The fixture makes a 30 x 30 DIB target and points dc_ at its HDC; pixels are read raw
 * through DcPixel, so 0 (transparent black) marks an untouched pixel. Inked finds the rectangle
 * that drawing touched, and ExpectRect compares it with each case. The tests cover the placement
 * modes, tiling and parts, stretching, per-pixel and constant alpha, pictures with no device
 * context, and clipping by rectangle, region and path.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "drawing/device_context.h"
#include "drawing/dib_canvas.h"
#include "tests/drawing/dc_pixels.h"
#include "tests/drawing/gdiplus_fixture.h"

using namespace drawing;

namespace {

// Opaque, so it blends as drawn.
constexpr Argb kInk = 0xFF112233;

// A picture in a memory device context whose pixel (x, y) is colour(x, y), stored as given.
class TestPicture : public DcPicture {
public:
    // Pixels are stored raw through SetDcPixel, so any translucent colour must already be
    // premultiplied.
    TestPicture(int width, int height, const std::function<Argb(int, int)>& colour) {
        EXPECT_TRUE(canvas_.Create(width, height));
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) SetDcPixel(canvas_.GetHDC(), x, y, colour(x, y));
        }
    }
    // DeviceContext reads the source's HDC and size only through these overrides.
    HDC GetDc() const override { return canvas_.GetHDC(); }
    int GetWidth() const override { return canvas_.GetWidth(); }
    int GetHeight() const override { return canvas_.GetHeight(); }

private:
    DibCanvas canvas_;
};

// A picture that holds no device context (nothing loaded), whatever size it states.
class NoPicture : public DcPicture {
public:
    // A null context makes every drawing call fail, even though the size given is 4 x 4.
    HDC GetDc() const override { return nullptr; }
    int GetWidth() const override { return 4; }
    int GetHeight() const override { return 4; }
};

// Tiles and parts tell by colour which picture pixel landed where.
Argb PatternColour(int x, int y) {
    // For x, y up to 3 both red and green reach at most 130, and each position gets its own
    // colour, so a misplaced pixel shows.
    return 0xFF000000u | Argb(x * 40 + 10) << 16 | Argb(y * 60 + 10) << 8 | 0x55;
}

class DeviceContextTest : public GdiplusTest {
protected:
    void SetUp() override {
        GdiplusTest::SetUp();
        ASSERT_TRUE(target_.Create(30, 30));
        // dc_ draws straight onto the target's device context.
        dc_.SetDC(target_.GetHDC());
    }
    Argb Pixel(int x, int y) const { return DcPixel(target_.GetHDC(), x, y); }
    // The smallest rectangle holding every pixel that is not transparent black.
    RECT Inked() const {
        // Starts inverted, so a blank target leaves LONG_MAX and LONG_MIN, which the tests check
        // as "nothing drawn".
        RECT r{LONG_MAX, LONG_MAX, LONG_MIN, LONG_MIN};
        for (int y = 0; y < target_.GetHeight(); ++y) {
            for (int x = 0; x < target_.GetWidth(); ++x) {
                // 0 is transparent black, the cleared value.
                if (Pixel(x, y) == 0) continue;
                r.left = std::min<LONG>(r.left, x), r.top = std::min<LONG>(r.top, y);
                r.right = std::max<LONG>(r.right, x + 1), r.bottom = std::max<LONG>(r.bottom, y + 1);
            }
        }
        return r;
    }
    std::vector<Argb> AllPixels() const {
        std::vector<Argb> pixels;
        for (int y = 0; y < target_.GetHeight(); ++y) {
            for (int x = 0; x < target_.GetWidth(); ++x) pixels.push_back(Pixel(x, y));
        }
        return pixels;
    }
    void ClearTarget() { ASSERT_TRUE(target_.ClearRect(0, 0, target_.GetWidth(), target_.GetHeight())); }

    DibCanvas target_;
    DeviceContext dc_;
};

void ExpectRect(const RECT& r, LONG left, LONG top, LONG right, LONG bottom, const char* name) {
    EXPECT_EQ(r.left, left) << name;
    EXPECT_EQ(r.top, top) << name;
    EXPECT_EQ(r.right, right) << name;
    EXPECT_EQ(r.bottom, bottom) << name;
}

TEST_F(DeviceContextTest, SetDCReturnsThePreviousContext) {
    DeviceContext fresh;
    EXPECT_EQ(fresh.GetDC(), nullptr);
    // The first SetDC returns the previous context, null.
    EXPECT_EQ(fresh.SetDC(target_.GetHDC()), nullptr);
    EXPECT_EQ(fresh.GetDC(), target_.GetHDC());
    EXPECT_EQ(fresh.SetDC(nullptr), target_.GetHDC());
}

TEST_F(DeviceContextTest, EveryPlacementModeInItsArea) {
    // A 3 x 2 picture in an area 10 x 9 at (5, 6): right-aligned it starts at 5 + 10 - 3 = 12,
    // bottom-aligned at 6 + 9 - 2 = 13.
    const TestPicture picture(3, 2, [](int, int) { return kInk; });
    // Area (5, 6, 10, 9); free space 7 across and 7 down, so centred means +3 (3.5 truncated).
    const struct Case {
        const char* name;
        int mode;
        LONG left, top, right, bottom;
    } cases[] = {
        {"0 top-left", 0, 5, 6, 8, 8},          {"1 top-right", 1, 12, 6, 15, 8},
        {"2 centre", 2, 8, 9, 11, 11},          {"3 stretch", 3, 5, 6, 15, 15},
        {"4 tile", 4, 5, 6, 15, 15},            {"5 bottom-left", 5, 5, 13, 8, 15},
        {"6 bottom-right", 6, 12, 13, 15, 15},  {"7 bottom-centre", 7, 8, 13, 11, 15},
        {"8 right-middle", 8, 12, 9, 15, 11},   {"9 top-centre", 9, 8, 6, 11, 8},
        {"10 left-middle", 10, 5, 9, 8, 11},    {"11 acts as 0", 11, 5, 6, 8, 8},
        {"-1 acts as 0", -1, 5, 6, 8, 8},
    };
    // Each mode is drawn both whole and as a part that covers the whole picture, and both must
    // touch the same rectangle.
    for (const Case& c : cases) {
        ClearTarget();
        EXPECT_TRUE(dc_.DrawImagePlaced(picture, 5, 6, 10, 9, c.mode)) << c.name;
        ExpectRect(Inked(), c.left, c.top, c.right, c.bottom, c.name);
        ClearTarget();
        EXPECT_TRUE(dc_.DrawImagePartPlaced(picture, 5, 6, 10, 9, 0, 0, 3, 2, c.mode)) << c.name;
        ExpectRect(Inked(), c.left, c.top, c.right, c.bottom, c.name);
    }
    ClearTarget();
    // The default mode acts as top-left.
    EXPECT_TRUE(dc_.DrawImagePlaced(picture, 5, 6, 10, 9));  // mode omitted
    ExpectRect(Inked(), 5, 6, 8, 8, "omitted");
}

TEST_F(DeviceContextTest, CentringTruncatesTowardZero) {
    const TestPicture picture(2, 2, [](int, int) { return kInk; });
    // Logical (0, 0) at device (20, 20), so that negative coordinates can be seen.
    SetWindowOrgEx(target_.GetHDC(), -20, -20, nullptr);
    // Area width 5, picture width 2: 0 + 1.5 gives 1; -10 + 1.5 = -8.5 gives -8 (not -9).
    EXPECT_TRUE(dc_.DrawImagePlaced(picture, 0, 0, 5, 5, kPlaceCentre));
    // Logical 1 shows at device 1 + 20 = 21.
    ExpectRect(Inked(), 21, 21, 23, 23, "at 0");
    ClearTarget();
    EXPECT_TRUE(dc_.DrawImagePlaced(picture, -10, -10, 5, 5, kPlaceCentre));
    // Logical -8 shows at device -8 + 20 = 12.
    ExpectRect(Inked(), 12, 12, 14, 14, "at -10");
    SetWindowOrgEx(target_.GetHDC(), 0, 0, nullptr);
}

TEST_F(DeviceContextTest, TilesRepeatFromTheAreaCornerAndAreCutAtItsEdges) {
    const TestPicture picture(4, 3, PatternColour);
    // A 10 x 7 area at (2, 1): tiles at x 0, 4, 8 and y 0, 3, 6; the last ones 2 wide, 1 high.
    ASSERT_TRUE(dc_.DrawImagePartPlaced(picture, 2, 1, 10, 7, 0, 0, 4, 3, kPlaceTile));
    for (int y = 0; y < 12; ++y) {
        for (int x = 0; x < 14; ++x) {
            const bool inArea = x >= 2 && x < 12 && y >= 1 && y < 8;
            // Inside the area, the offset from the area corner modulo the tile size names the
            // picture pixel; outside it nothing is drawn.
            const Argb expected = inArea ? PatternColour((x - 2) % 4, (y - 1) % 3) : 0;
            ASSERT_EQ(Pixel(x, y), expected) << "at " << x << "," << y;
        }
    }
    // A part of the picture is tiled the same way.
    ClearTarget();
    // The 2 x 2 part at (1, 1) tiles a 5 x 3 area from the origin, so target x maps to picture x 1
    // + x % 2.
    ASSERT_TRUE(dc_.DrawImagePartPlaced(picture, 0, 0, 5, 3, 1, 1, 2, 2, kPlaceTile));
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 5; ++x) EXPECT_EQ(Pixel(x, y), PatternColour(1 + x % 2, 1 + y % 2)) << x << "," << y;
    }
    // Just past the area's right and bottom edges, nothing is drawn.
    EXPECT_EQ(Pixel(5, 0), 0u);
    EXPECT_EQ(Pixel(0, 3), 0u);
}

TEST_F(DeviceContextTest, TilingNothingFailsOnlyForThePartOperation) {
    const TestPicture picture(4, 3, PatternColour);
    // An area of zero width fails for the part operation but succeeds for the whole-picture one.
    EXPECT_FALSE(dc_.DrawImagePartPlaced(picture, 0, 0, 0, 7, 0, 0, 4, 3, kPlaceTile));
    EXPECT_TRUE(dc_.DrawImagePlaced(picture, 0, 0, 0, 7, kPlaceTile));
    EXPECT_FALSE(dc_.DrawImagePartPlaced(picture, 0, 0, 10, 7, 0, 0, 0, 3, kPlaceTile));  // empty source
    // None of the three calls drew anything.
    ExpectRect(Inked(), LONG_MAX, LONG_MAX, LONG_MIN, LONG_MIN, "nothing drawn");
}

TEST_F(DeviceContextTest, StretchAndTopLeftModesEqualTheirOwnOperations) {
    const TestPicture picture(2, 2, PatternColour);
    // The same constant alpha, 200, is passed to both calls, so the two results must match pixel
    // for pixel.
    ASSERT_TRUE(dc_.DrawImageStretched(picture, 3, 4, 8, 6, 200));
    const std::vector<Argb> stretched = AllPixels();
    ExpectRect(Inked(), 3, 4, 11, 10, "stretched");
    ClearTarget();
    ASSERT_TRUE(dc_.DrawImagePlaced(picture, 3, 4, 8, 6, kPlaceStretch, 200));
    EXPECT_EQ(AllPixels(), stretched);

    ClearTarget();
    ASSERT_TRUE(dc_.DrawImageAt(picture, 3, 4, 200));
    const std::vector<Argb> atPoint = AllPixels();
    ExpectRect(Inked(), 3, 4, 5, 6, "at");
    ClearTarget();
    // Top-left mode draws at the picture's own 2 x 2 size, whatever the area's size.
    ASSERT_TRUE(dc_.DrawImagePlaced(picture, 3, 4, 8, 6, kPlaceTopLeft, 200));
    EXPECT_EQ(AllPixels(), atPoint);
}

TEST_F(DeviceContextTest, PartOfThePicture) {
    const TestPicture picture(4, 3, PatternColour);
    // The 2 x 2 part at picture (1, 1) lands at (10, 10).
    ASSERT_TRUE(dc_.DrawImagePart(picture, 10, 10, 2, 2, 1, 1, 2, 2));
    EXPECT_EQ(Pixel(10, 10), PatternColour(1, 1));
    EXPECT_EQ(Pixel(11, 11), PatternColour(2, 2));
    ExpectRect(Inked(), 10, 10, 12, 12, "part");
    // A part outside the picture is refused by the blend, and so reported.
    EXPECT_FALSE(dc_.DrawImagePart(picture, 0, 0, 2, 2, 3, 2, 2, 2));
}

TEST_F(DeviceContextTest, BlendsWithPerPixelAndConstantAlpha) {
    // Opaque blue below; a picture whose left pixel is transparent and right pixel opaque white.
    const TestPicture below(30, 30, [](int, int) { return 0xFF0000FFu; });
    // Fills the target with opaque blue.
    ASSERT_TRUE(dc_.DrawImageAt(below, 0, 0));
    const TestPicture picture(2, 1, [](int x, int) { return x == 0 ? 0u : 0xFFFFFFFFu; });
    ASSERT_TRUE(dc_.DrawImageAt(picture, 5, 5));
    // The transparent pixel leaves the blue below unchanged.
    EXPECT_EQ(Pixel(5, 5), 0xFF0000FFu);
    EXPECT_EQ(Pixel(6, 5), 0xFFFFFFFFu);
    // Constant alpha 128 (only the low byte of 384 counts): half white over blue.
    ASSERT_TRUE(dc_.DrawImageAt(picture, 5, 6, 384));
    const Argb half = Pixel(6, 6);
    // Half white over blue gives red near 255 / 2 and blue near 128 + 127 = 255.
    EXPECT_NEAR(int(half >> 16 & 0xFF), 128, 2);
    EXPECT_NEAR(int(half & 0xFF), 255, 1);
    // A transparent pixel stays transparent at any constant alpha.
    EXPECT_EQ(Pixel(5, 6), 0xFF0000FFu);
}

TEST_F(DeviceContextTest, APictureWithoutContextDrawsNothing) {
    const NoPicture none;
    EXPECT_FALSE(dc_.DrawImageAt(none, 0, 0));
    EXPECT_FALSE(dc_.DrawImageStretched(none, 0, 0, 5, 5));
    EXPECT_FALSE(dc_.DrawImagePart(none, 0, 0, 2, 2, 0, 0, 2, 2));
    EXPECT_FALSE(dc_.DrawImagePlaced(none, 0, 0, 5, 5, kPlaceTile));
    EXPECT_FALSE(dc_.DrawImagePartPlaced(none, 0, 0, 5, 5, 0, 0, 2, 2));
    ExpectRect(Inked(), LONG_MAX, LONG_MAX, LONG_MIN, LONG_MIN, "nothing drawn");
}

// Whether the device context clips anything, and where.
bool HasClip(HDC dc) {
    // GetClipRgn needs an existing region to fill and returns 1 only when a clip is set.
    HRGN probe = CreateRectRgn(0, 0, 0, 0);
    const int result = GetClipRgn(dc, probe);
    DeleteObject(probe);
    return result == 1;
}

TEST_F(DeviceContextTest, ClipByRectangle) {
    const HDC dc = target_.GetHDC();
    dc_.ClipRect(2, 3, 4, 5);  // intersect: (2, 3) to (6, 8), right and bottom excluded
    EXPECT_TRUE(PtVisible(dc, 2, 3));
    EXPECT_TRUE(PtVisible(dc, 5, 7));
    EXPECT_FALSE(PtVisible(dc, 6, 7));
    EXPECT_FALSE(PtVisible(dc, 5, 8));
    dc_.ClipRect(2, 3, 1, 5, true);  // exclude the left column
    EXPECT_FALSE(PtVisible(dc, 2, 3));
    EXPECT_TRUE(PtVisible(dc, 3, 3));
    // Blends are clipped.
    const TestPicture picture(30, 30, [](int, int) { return kInk; });
    // The 30 x 30 picture is inked only inside the clip, from (3, 3) to (6, 8).
    ASSERT_TRUE(dc_.DrawImageAt(picture, 0, 0));
    ExpectRect(Inked(), 3, 3, 6, 8, "clipped blend");
    // ResetClip removes the clip altogether.
    dc_.ResetClip();
    EXPECT_FALSE(HasClip(dc));
}

TEST_F(DeviceContextTest, ClipByRegionModes) {
    const HDC dc = target_.GetHDC();
    HRGN left = CreateRectRgn(0, 0, 10, 30), top = CreateRectRgn(0, 0, 30, 10);
    // RGN_COPY replaces the clip with the left strip.
    dc_.ClipRegion(left, RGN_COPY);
    EXPECT_TRUE(PtVisible(dc, 5, 20));
    EXPECT_FALSE(PtVisible(dc, 15, 5));
    // RGN_OR adds the top strip.
    dc_.ClipRegion(top, RGN_OR);
    EXPECT_TRUE(PtVisible(dc, 15, 5));
    // RGN_DIFF takes the top strip away again.
    dc_.ClipRegion(top, RGN_DIFF);
    EXPECT_FALSE(PtVisible(dc, 5, 5));
    EXPECT_TRUE(PtVisible(dc, 5, 20));
    // Numbers outside the modes leave the clip as it was; mode 0 (and an omitted mode) removes it.
    dc_.ClipRegion(top, 6);
    dc_.ClipRegion(top, -1);
    EXPECT_FALSE(PtVisible(dc, 5, 5));
    EXPECT_TRUE(PtVisible(dc, 5, 20));
    // With the mode omitted, the clip is removed.
    dc_.ClipRegion(top);
    EXPECT_FALSE(HasClip(dc));
    // The regions stay the caller's.
    EXPECT_EQ(GetObjectType(left), DWORD(OBJ_REGION));
    EXPECT_EQ(GetObjectType(top), DWORD(OBJ_REGION));
    DeleteObject(left);
    DeleteObject(top);
}

TEST_F(DeviceContextTest, ClipByPath) {
    const HDC dc = target_.GetHDC();
    GraphicsPath path;
    ASSERT_TRUE(path.Create());
    // A 10 x 10 rectangle at (4, 4) covers pixels 4 to 13.
    ASSERT_TRUE(path.AddRectangle(4, 4, 10, 10));
    dc_.ClipPath(path, RGN_COPY);
    EXPECT_TRUE(PtVisible(dc, 4, 4));
    EXPECT_TRUE(PtVisible(dc, 13, 13));
    EXPECT_FALSE(PtVisible(dc, 3, 4));
    EXPECT_FALSE(PtVisible(dc, 14, 14));
    const TestPicture picture(30, 30, [](int, int) { return kInk; });
    // Drawing is confined to the path's rectangle.
    ASSERT_TRUE(dc_.DrawImageAt(picture, 0, 0));
    ExpectRect(Inked(), 4, 4, 14, 14, "clipped to the path");
    dc_.ClipPath(path);  // mode omitted: the clip goes
    EXPECT_FALSE(HasClip(dc));
}

}  // namespace
