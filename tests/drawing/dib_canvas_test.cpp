#include <gtest/gtest.h>

#include "drawing/blits.h"
#include "drawing/dib_canvas.h"
#include "drawing/gradient_brush.h"
#include "tests/drawing/dc_pixels.h"
#include "tests/drawing/drawing_surface.h"
#include "tests/drawing/gdiplus_fixture.h"
#include "tests/drawing/picture_bytes.h"
#include "tests/support/gdi_objects.h"

using namespace drawing;

namespace {

// The stored pixel (x, y counted from the top) as 0xAARRGGBB, straight from the section's bits.
Argb Raw(const DibCanvas& c, int x, int y) { return DcPixel(c.GetHDC(), x, y); }

class DibCanvasTest : public GdiplusTest {
protected:
    void SetUp() override {
        GdiplusTest::SetUp();
        ASSERT_TRUE(canvas_.Create(40, 30));
    }
    DibCanvas canvas_;
};

TEST_F(DibCanvasTest, CreateAndRelease) {
    DibCanvas c;
    EXPECT_FALSE(c.IsCreated());
    EXPECT_FALSE(c.Release());
    EXPECT_FALSE(c.Resize(5, 5));
    EXPECT_FALSE(c.FillBlack());
    EXPECT_FALSE(c.ClearRect(0, 0, 1, 1));
    EXPECT_TRUE(c.ToBytes().empty());
    EXPECT_EQ(c.GetPixel(0, 0), CLR_INVALID);
    ASSERT_TRUE(c.Create(100, 50));
    EXPECT_EQ(c.GetWidth(), 100);
    EXPECT_EQ(c.GetHeight(), 50);
    EXPECT_NE(c.GetHDC(), nullptr);
    EXPECT_NE(c.GetHBITMAP(), nullptr);
    EXPECT_NE(c.GetHandle(), 0u);
    EXPECT_TRUE(c.IsCreated());
    EXPECT_EQ(Raw(c, 3, 3), 0u);  // zero-filled
    ASSERT_TRUE(c.Release());
    EXPECT_EQ(c.GetWidth(), 0);
    EXPECT_EQ(c.GetHeight(), 0);
    EXPECT_EQ(c.GetHDC(), nullptr);
    EXPECT_EQ(c.GetHBITMAP(), nullptr);
    EXPECT_FALSE(c.IsCreated());
    // A created canvas made again, and resized: a blank section of the new size on the same DC.
    ASSERT_TRUE(c.Create(10, 10));
    ASSERT_TRUE(c.Create(12, 8));
    const HDC dc = c.GetHDC();
    ASSERT_TRUE(c.FillBlack());
    ASSERT_TRUE(c.Resize(20, 6));
    EXPECT_EQ(c.GetHDC(), dc);
    EXPECT_EQ(c.GetWidth(), 20);
    EXPECT_EQ(c.GetHeight(), 6);
    EXPECT_EQ(Raw(c, 1, 1), 0u);
    // A copy shares everything; the last holder releases.
    {
        DibCanvas copy(c);
        EXPECT_EQ(copy.GetHDC(), dc);
    }
    EXPECT_EQ(GetObjectType(c.GetHDC()), DWORD(OBJ_MEMDC));
}

// A create or resize to a size GDI has no section for fails: the canvas is then not created, and
// its device context went with the rest, so the process holds no more GDI objects than before.
TEST_F(DibCanvasTest, FailedResizeLeavesNoHandleBehind) {
    const struct {
        int width, height;
    } sizes[] = {{1 << 20, 1 << 20}, {-5, 5}, {0, 0}};
    const int before = sbtest::CountGdiObjects();
    ASSERT_GT(before, 0);
    for (const auto& size : sizes) {
        DibCanvas resized, made;
        ASSERT_TRUE(resized.Create(10, 10));
        EXPECT_FALSE(resized.Resize(size.width, size.height)) << size.width << " x " << size.height;
        EXPECT_FALSE(made.Create(size.width, size.height)) << size.width << " x " << size.height;
        for (DibCanvas* c : {&resized, &made}) {
            EXPECT_FALSE(c->IsCreated());
            EXPECT_EQ(c->GetHDC(), nullptr);
            EXPECT_EQ(c->GetHBITMAP(), nullptr);
            EXPECT_EQ(c->GetWidth(), 0);
            EXPECT_FALSE(c->Release());
        }
        EXPECT_EQ(sbtest::CountGdiObjects(), before) << size.width << " x " << size.height;
    }
    // The canvas takes a new size after all.
    DibCanvas c;
    ASSERT_TRUE(c.Create(10, 10));
    ASSERT_FALSE(c.Resize(-5, 5));
    ASSERT_TRUE(c.Create(4, 3));
    EXPECT_EQ(c.GetWidth(), 4);
}

TEST_F(DibCanvasTest, ClearRectClearsExactlyItsPixels) {
    SolidBrush white;
    ASSERT_TRUE(white.Create(0xFFFFFFFF));
    ASSERT_TRUE(canvas_.FillRectangle(white, 0, 0, 40, 30));
    ASSERT_EQ(Raw(canvas_, 0, 0), 0xFFFFFFFFu);
    ASSERT_TRUE(canvas_.ClearRect(10, 10, 20, 15));
    int cleared = 0;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x) {
            const bool inside = x >= 10 && x < 30 && y >= 10 && y < 25;
            const Argb p = Raw(canvas_, x, y);
            if (inside) {
                EXPECT_EQ(p, 0u) << x << "," << y;
                cleared += p == 0;
            } else {
                EXPECT_EQ(p, 0xFFFFFFFFu) << x << "," << y;
            }
        }
    EXPECT_EQ(cleared, 300);
}

TEST_F(DibCanvasTest, HitTest) {
    for (int y = 0; y < 30; y += 3)
        for (int x = 0; x < 40; x += 3) EXPECT_FALSE(canvas_.HitTest(x, y));
    ASSERT_TRUE(canvas_.SetPixel(3, 4, 0x0000FF));
    EXPECT_TRUE(canvas_.HitTest(3, 4));
    EXPECT_FALSE(canvas_.HitTest(4, 4));
    EXPECT_FALSE(canvas_.HitTest(40, 0));
    EXPECT_FALSE(canvas_.HitTest(-1, 0));
    EXPECT_FALSE(canvas_.HitTest(0, 30));
    // Opaque black shows; transparent black does not.
    SolidBrush black;
    ASSERT_TRUE(black.Create(0xFF000000));
    ASSERT_TRUE(canvas_.FillRectangle(black, 20, 20, 5, 5));
    EXPECT_EQ(canvas_.GetPixel(22, 22), 0u);
    EXPECT_TRUE(canvas_.HitTest(22, 22));
    EXPECT_FALSE(canvas_.HitTest(26, 22));
}

TEST_F(DibCanvasTest, GdiplusDrawsPremultipliedAlphaThroughTheDC) {
    SolidBrush halfRed;
    ASSERT_TRUE(halfRed.Create(0x80FF0000));
    ASSERT_TRUE(canvas_.FillRectangle(halfRed, 0, 0, 10, 10));
    const Argb p = Raw(canvas_, 5, 5);
    EXPECT_NEAR(Alpha(p), 128, 1);
    EXPECT_NEAR(Red(p), 128, 1);  // 255 x 128 / 255
    EXPECT_EQ(Green(p), 0);
    EXPECT_EQ(Blue(p), 0);
    // Blended over white by AlphaBlend with the source alpha: red again, half strength on white.
    DibCanvas white;
    ASSERT_TRUE(white.Create(10, 10));
    SolidBrush opaque;
    ASSERT_TRUE(opaque.Create(0xFFFFFFFF));
    ASSERT_TRUE(white.FillRectangle(opaque, 0, 0, 10, 10));
    ASSERT_TRUE(AlphaBlendCopy(white.GetHDC(), 0, 0, 10, 10, canvas_.GetHDC(), 0, 0, 10, 10, 255, 1));
    const Argb q = Raw(white, 5, 5);
    EXPECT_NEAR(Red(q), 255, 1);
    EXPECT_NEAR(Green(q), 127, 2);
    EXPECT_NEAR(Blue(q), 127, 2);
}

// Alpha included: opaque, half-transparent and untouched (transparent) pixels come back as they
// were drawn, and the picture is not upside down.
TEST_F(DibCanvasTest, ToBytesRoundTrip) {
    SolidBrush green, halfRed;
    ASSERT_TRUE(green.Create(0xFF00FF00));
    ASSERT_TRUE(halfRed.Create(0x80FF0000));
    ASSERT_TRUE(canvas_.FillRectangle(green, 0, 0, 10, 10));
    ASSERT_TRUE(canvas_.FillRectangle(halfRed, 30, 20, 10, 10));
    const Bytes png = canvas_.ToBytes();
    ASSERT_GT(png.size(), 8u);
    EXPECT_EQ(png[1], 'P');
    Bitmap back;
    ASSERT_TRUE(back.CreateFromBytes(png));
    EXPECT_EQ(back.GetWidth(), 40u);
    EXPECT_EQ(back.GetHeight(), 30u);
    EXPECT_EQ(back.GetPixel(5, 5), 0xFF00FF00u);
    EXPECT_EQ(back.GetPixel(20, 20) >> 24, 0u);
    const Argb half = back.GetPixel(35, 25);
    EXPECT_NEAR(static_cast<int>(half >> 24), 0x80, 1);
    EXPECT_NEAR(static_cast<int>(half >> 16 & 0xFF), 0xFF, 2);
    EXPECT_EQ(half & 0xFFFF, 0u);
    const Bytes bmp = canvas_.ToBytes(kBmpFormat);
    ASSERT_GT(bmp.size(), 2u);
    EXPECT_EQ(bmp[0], 'B');
}

// Drawn by GDI alone, the section's alpha stays 0: the picture comes out opaque, as GDI drew it.
TEST_F(DibCanvasTest, ToBytesOfAGdiDrawingIsOpaque) {
    ASSERT_TRUE(canvas_.FillBlack());
    ASSERT_NE(SetPixel(canvas_.GetHDC(), 3, 2, RGB(0, 0, 255)), static_cast<COLORREF>(-1));
    Bitmap back;
    ASSERT_TRUE(back.CreateFromBytes(canvas_.ToBytes()));
    EXPECT_EQ(back.GetPixel(3, 2), 0xFF0000FFu);
    EXPECT_EQ(back.GetPixel(10, 10), 0xFF000000u);
}

// GDI leaves alpha 0 in the pixels it draws, GDI+ premultiplied alpha: in the bytes every pixel
// is what was drawn there, by either.
TEST_F(DibCanvasTest, ToBytesKeepsGdiPixelsBesideGdiplusPixels) {
    SolidBrush halfBlue;
    ASSERT_TRUE(halfBlue.Create(0x800000FF));
    ASSERT_TRUE(canvas_.FillRectangle(halfBlue, 20, 0, 20, 30));
    const HDC dc = canvas_.GetHDC();
    const RECT left{0, 0, 10, 30};
    const HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    ASSERT_NE(red, nullptr);
    EXPECT_NE(FillRect(dc, &left, red), 0);
    DeleteObject(red);
    ASSERT_TRUE(canvas_.SetPixel(30, 5, RGB(0, 255, 0)));  // over the GDI+ fill
    ASSERT_TRUE(canvas_.SetPixel(12, 5, RGB(1, 1, 1)));    // the darkest grey GDI draws
    // Black that GDI drew is stored as a pixel nothing drew (all four bytes 0), and so reads.
    ASSERT_TRUE(canvas_.SetPixel(14, 5, RGB(0, 0, 0)));

    const DecodedPicture back(canvas_.ToBytes());
    ASSERT_EQ(back.Width(), 40);
    ASSERT_EQ(back.Height(), 30);
    const struct {
        int x, y;
        Argb expected;
        const char* what;
    } exact[] = {
        {5, 5, 0xFFFF0000, "GDI fill"},
        {9, 29, 0xFFFF0000, "GDI fill, bottom right"},
        {30, 5, 0xFF00FF00, "GDI pixel over the GDI+ fill"},
        {12, 5, 0xFF010101, "GDI grey"},
        {14, 5, 0x00000000, "GDI black"},
        {15, 15, 0x00000000, "nothing drawn"},
    };
    for (const auto& p : exact) EXPECT_EQ(back.Pixel(p.x, p.y), p.expected) << p.what;
    for (const POINT& at : {POINT{25, 10}, POINT{39, 0}, POINT{20, 29}}) {
        const Argb half = back.Pixel(at.x, at.y);
        EXPECT_NEAR(static_cast<int>(half >> 24), 0x80, 1) << "GDI+ fill " << at.x << "," << at.y;
        EXPECT_NEAR(static_cast<int>(half & 0xFF), 0xFF, 2);
        EXPECT_EQ(half & 0xFFFF00, 0u);
    }
}

TEST_F(DibCanvasTest, FillsLinesAndPaths) {
    SolidBrush blue;
    ASSERT_TRUE(blue.Create(0xFF0000FF));
    Pen red;
    ASSERT_TRUE(red.Create(0xFFFF0000, 1));
    ASSERT_TRUE(canvas_.FillRectangleI(blue, 2, 2, 4, 4));
    EXPECT_EQ(Raw(canvas_, 2, 2), 0xFF0000FFu);
    EXPECT_EQ(Raw(canvas_, 5, 5), 0xFF0000FFu);
    EXPECT_EQ(Raw(canvas_, 6, 6), 0u);
    ASSERT_TRUE(canvas_.DrawLineI(red, 0, 20, 39, 20));
    EXPECT_EQ(Raw(canvas_, 15, 20), 0xFFFF0000u);
    EXPECT_EQ(Raw(canvas_, 15, 22), 0u);
    GraphicsPath triangle;
    ASSERT_TRUE(triangle.Create());
    const PointF corners[] = {PointF(20, 0), PointF(38, 0), PointF(38, 18)};
    ASSERT_TRUE(triangle.AddPolygon(corners));
    ASSERT_TRUE(canvas_.FillPath(blue, triangle));
    EXPECT_EQ(Raw(canvas_, 35, 3), 0xFF0000FFu);  // inside
    EXPECT_EQ(Raw(canvas_, 22, 15), 0u);          // below the diagonal
}

TEST_F(DibCanvasTest, GradientFills) {
    LinearGradientBrush g;
    ASSERT_TRUE(g.Create(PointF(0, 0), PointF(40, 0), 0xFFFF0000, 0xFF0000FF));
    ASSERT_TRUE(canvas_.FillRectangle(g, 0, 0, 40, 10));
    const Argb left = Raw(canvas_, 1, 5), mid = Raw(canvas_, 20, 5), right = Raw(canvas_, 38, 5);
    EXPECT_GT(Red(left), 230);
    EXPECT_LT(Blue(left), 25);
    EXPECT_GT(Blue(right), 230);
    EXPECT_LT(Red(right), 25);
    EXPECT_NEAR(Red(mid), 128, 20);
    EXPECT_NEAR(Blue(mid), 128, 20);
    // A path gradient: the centre colour in the middle, the surround colour at the edge.
    PathGradientBrush p;
    const std::vector<PointF> square = {PointF(0, 10), PointF(20, 10), PointF(20, 30), PointF(0, 30)};
    ASSERT_TRUE(p.Create(square));
    ASSERT_TRUE(p.SetCenterColor(0xFFFFFFFF));
    ASSERT_TRUE(p.SetSurroundColorsWithCount({0xFF000000}));
    ASSERT_TRUE(canvas_.FillRectangle(p, 0, 10, 20, 20));
    EXPECT_GT(Red(Raw(canvas_, 10, 20)), 200);
    EXPECT_LT(Red(Raw(canvas_, 1, 11)), 60);
}

TEST_F(DibCanvasTest, TextureFillsTile) {
    Bitmap tile;
    ASSERT_TRUE(tile.CreateBlank(2, 2));
    ASSERT_TRUE(tile.SetPixel(0, 0, 0xFFFF0000));
    ASSERT_TRUE(tile.SetPixel(1, 1, 0xFFFF0000));
    ASSERT_TRUE(tile.SetPixel(1, 0, 0xFF00FF00));
    ASSERT_TRUE(tile.SetPixel(0, 1, 0xFF00FF00));
    TextureBrush brush;
    ASSERT_TRUE(brush.Create(tile));
    EXPECT_EQ(brush.GetWrapMode(), Gdiplus::WrapModeTile);
    ASSERT_TRUE(canvas_.FillRectangle(brush, 0, 0, 8, 8));
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            EXPECT_EQ(Raw(canvas_, x, y), (x + y) % 2 ? 0xFF00FF00u : 0xFFFF0000u) << x << "," << y;
}

TEST(BlitTest, StretchCopyAndAlphaBlendCopy) {
    ASSERT_TRUE(StartGdiplus());
    DibCanvas source, dest;
    ASSERT_TRUE(source.Create(4, 4));
    ASSERT_TRUE(dest.Create(8, 8));
    SolidBrush red;
    ASSERT_TRUE(red.Create(0xFFFF0000));
    ASSERT_TRUE(source.FillRectangle(red, 0, 0, 4, 4));
    ASSERT_TRUE(StretchCopy(dest.GetHDC(), 0, 0, 8, 8, source.GetHDC(), 0, 0, 4, 4));
    EXPECT_EQ(Raw(dest, 7, 7) & 0xFFFFFF, 0xFF0000u);
    ASSERT_TRUE(dest.ClearRect(0, 0, 8, 8));
    ASSERT_TRUE(AlphaBlendCopy(dest.GetHDC(), 2, 2, 4, 4, source.GetHDC(), 0, 0, 4, 4));
    EXPECT_EQ(Raw(dest, 3, 3), 0xFFFF0000u);
    EXPECT_EQ(Raw(dest, 1, 1), 0u);
    // A blit between no device contexts fails with GenericError.
    LastStatus = Gdiplus::Ok;
    EXPECT_FALSE(AlphaBlendCopy(nullptr, 0, 0, 1, 1, nullptr, 0, 0, 1, 1));
    EXPECT_EQ(LastStatus, Gdiplus::GenericError);
    LastStatus = Gdiplus::Ok;
    EXPECT_FALSE(StretchCopy(nullptr, 0, 0, 1, 1, nullptr, 0, 0, 1, 1));
    EXPECT_EQ(LastStatus, Gdiplus::GenericError);
}

}  // namespace
