/*
 * Tests for the drawing library's brush and pen wrappers over GDI+, covering solid, texture,
 * linear gradient and path gradient brushes and pens. They check creation, cloning, property and
 * array round trips, transforms about a point, and drawing onto an ImageSurface. Transform checks
 * read a matrix's six elements with Elements and compare them within 1e-4, either against fixed
 * numbers or against a Matrix given the same operation. BrushDeletions patches the GDI+ function
 * table to record which brush handles get deleted while it lives. Calls on objects never created
 * are checked to fail and to leave their output arguments unchanged.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "drawing/gradient_brush.h"
#include "drawing/pen.h"
#include "tests/drawing/drawing_surface.h"
#include "tests/drawing/gdiplus_fixture.h"

using namespace drawing;

namespace {

// Returns the six elements by value so two matrices can be compared directly.
std::array<float, 6> Elements(const Matrix& m) {
    std::array<float, 6> e{};
    m.GetElements(e);
    return e;
}

void ExpectElementsNear(const std::array<float, 6>& got, const std::array<float, 6>& want, const char* what) {
    for (int i = 0; i < 6; ++i) EXPECT_NEAR(got[i], want[i], 1e-4) << what << " element " << i;
}

using BrushTest = GdiplusTest;

// The brushes GDI+ is asked to delete while it lives: a recording function in front of the
// drawing library's GdipDeleteBrush entry.
class BrushDeletions {
public:
    // current_ is set before the entry is swapped so Record always finds an instance; since
    // current_ is a single static, only one BrushDeletions may exist at a time.
    BrushDeletions() {
        current_ = this;
        real_ = std::exchange(Table().GdipDeleteBrush, &Record);
    }
    // The real entry goes back first, then current_ is cleared.
    ~BrushDeletions() {
        Table().GdipDeleteBrush = real_;
        current_ = nullptr;
    }
    std::vector<NativeHandle> deleted;

private:
    static GdiplusApi& Table() { return const_cast<GdiplusApi&>(Gdip()); }
    // Records the handle, then forwards to the real entry so the brush is still freed and its
    // status returned.
    static Gdiplus::Status WINGDIPAPI Record(Gdiplus::GpBrush* brush) {
        current_->deleted.push_back(reinterpret_cast<NativeHandle>(brush));
        return current_->real_(brush);
    }
    static inline BrushDeletions* current_ = nullptr;
    decltype(GdiplusApi::GdipDeleteBrush) real_ = nullptr;
};

TEST_F(BrushTest, SolidBrushLifecycle) {
    SolidBrush b;
    EXPECT_FALSE(b.IsCreated());
    // RgbToArgb takes red in the low byte: 0x0000FF with alpha 128 gives 0x80FF0000.
    ASSERT_TRUE(b.Create(RgbToArgb(0x0000FF, 128)));
    EXPECT_EQ(b.GetColor(), 0x80FF0000u);
    EXPECT_EQ(b.GetType(), Gdiplus::BrushTypeSolidColor);
    const NativeHandle first = b.GetHandle();
    {
        BrushDeletions deletions;
        ASSERT_TRUE(b.Create(0xFF00FF00));  // the old brush is deleted first
        // Exactly one deletion happened, of the first handle.
        EXPECT_EQ(deletions.deleted, std::vector<NativeHandle>{first});
    }
    EXPECT_NE(b.GetHandle(), 0u);
    EXPECT_TRUE(b.SetColor(0xFF123456));
    EXPECT_EQ(b.GetColor(), 0xFF123456u);
    ImageSurface s(4, 4);
    SolidBrush half;
    ASSERT_TRUE(half.Create(0x80FF0000));
    ASSERT_TRUE(s.graphics.FillRectangle(half, 0, 0, 4, 4));
    // A fill with half-transparent red gives alpha of about 128, allowing 1 for rounding, with
    // full red.
    EXPECT_NEAR(Alpha(s.Pixel(1, 1)), 128, 1);
    EXPECT_EQ(Red(s.Pixel(1, 1)), 255);
    EXPECT_TRUE(b.Delete());
    EXPECT_FALSE(b.IsCreated());
    // LastStatus is preset so the check shows that deleting an already deleted brush fails without
    // writing the status.
    LastStatus = Gdiplus::Aborted;
    EXPECT_FALSE(b.Delete());
    EXPECT_EQ(LastStatus, Gdiplus::Aborted);
    // A deleted brush reports colour 0.
    EXPECT_EQ(b.GetColor(), 0u);
}

TEST_F(BrushTest, CloneIntoAnotherBrush) {
    SolidBrush a;
    ASSERT_TRUE(a.Create(0xFF0000FF));
    SolidBrush b;
    // The clone gets its own handle and the same colour.
    ASSERT_TRUE(a.Clone(b));
    EXPECT_NE(a.GetHandle(), b.GetHandle());
    EXPECT_EQ(b.GetColor(), 0xFF0000FFu);
    SolidBrush none, target;
    ASSERT_TRUE(target.Create(0xFF111111));
    EXPECT_FALSE(none.Clone(target));  // a failed clone leaves the target alone
    EXPECT_EQ(target.GetColor(), 0xFF111111u);
}

TEST_F(BrushTest, TextureTransformsAboutAPoint) {
    Bitmap image;
    ASSERT_TRUE(image.CreateBlank(4, 4));
    TextureBrush t;
    ASSERT_TRUE(t.Create(image));
    EXPECT_EQ(t.GetType(), Gdiplus::BrushTypeTextureFill);
    // A texture brush starts with tile wrapping.
    EXPECT_EQ(t.GetWrapMode(), Gdiplus::WrapModeTile);
    Matrix never;
    // GetTransform into a matrix that was never created fails.
    EXPECT_FALSE(t.GetTransform(never));
    Matrix m;
    ASSERT_TRUE(m.Create());
    ASSERT_TRUE(t.ScaleTransformAt(2, 2, PointF(10, 10)));
    ASSERT_TRUE(t.GetTransform(m));
    // Scaling by 2 about (10, 10) maps each point p to 2p - 10, so (10, 10) stays fixed; hence the
    // elements 2, 0, 0, 2, -10, -10.
    ExpectElementsNear(Elements(m), {2, 0, 0, 2, -10, -10}, "scale about (10, 10)");
    // Appended: the rotation about (5, 5) comes after the existing transform.
    ASSERT_TRUE(t.ResetTransform());
    ASSERT_TRUE(t.TranslateTransform(3, 0));
    ASSERT_TRUE(t.RotateTransformAt(90, PointF(5, 5), Gdiplus::MatrixOrderAppend));
    ASSERT_TRUE(t.GetTransform(m));
    std::array<PointF, 1> p{PointF(0, 0)};  // -> (3, 0) -> about (5, 5) by 90 degrees -> (10, 3)
    ASSERT_TRUE(m.TransformPoints(p));
    EXPECT_NEAR(p[0].X, 10, 1e-4);
    EXPECT_NEAR(p[0].Y, 3, 1e-4);
    Bitmap back;
    ASSERT_TRUE(t.GetImage(back));
    EXPECT_EQ(back.GetWidth(), 4u);
    TextureBrush part;
    // Takes the 2 x 2 part at (1, 1) with the wrap mode given.
    ASSERT_TRUE(part.CreateFromRectI(image, 1, 1, 2, 2, Gdiplus::WrapModeClamp));
    EXPECT_EQ(part.GetWrapMode(), Gdiplus::WrapModeClamp);
}

TEST_F(BrushTest, LinearGradient) {
    LinearGradientBrush g;
    ASSERT_TRUE(g.Create(PointF(0, 0), PointF(0, 100), 0xFFFF0000, 0xFF0000FF));
    EXPECT_EQ(g.GetWrapMode(), Gdiplus::WrapModeTile);
    EXPECT_EQ(g.GetType(), Gdiplus::BrushTypeLinearGradient);
    Argb c1 = 0, c2 = 0;
    ASSERT_TRUE(g.GetColors(c1, c2));
    EXPECT_EQ(c1, 0xFFFF0000u);
    EXPECT_EQ(c2, 0xFF0000FFu);
    // Factors come first, then positions, three each; they must read back unchanged.
    ASSERT_TRUE(g.SetBlend({0, 0.5f, 1}, {0, 0.3f, 1}));
    std::vector<float> factors, positions;
    EXPECT_EQ(g.GetBlend(factors, positions), 3);
    EXPECT_EQ(factors, (std::vector<float>{0, 0.5f, 1}));
    EXPECT_EQ(positions, (std::vector<float>{0, 0.3f, 1}));
    // Arrays of different lengths are refused before GDI+ could read past one.
    EXPECT_FALSE(g.SetBlend({0, 1}, {0}));
    EXPECT_EQ(LastStatus, Gdiplus::InvalidParameter);
    // Three preset colours at positions 0, 0.5 and 1.
    ASSERT_TRUE(g.SetPresetBlend({0xFFFF0000, 0xFF00FF00, 0xFF0000FF}, {0, 0.5f, 1}));
    std::vector<Argb> colours;
    EXPECT_EQ(g.GetPresetBlend(colours, positions), 3);
    EXPECT_EQ(colours[1], 0xFF00FF00u);
    const RectF r = g.GetRect();
    EXPECT_FLOAT_EQ(r.Height, 100);
    // A brush never created gives an empty rect and a count of 0, and leaves the output vectors
    // untouched.
    LinearGradientBrush none;
    EXPECT_EQ(none.GetRect().Width, 0);
    EXPECT_EQ(none.GetBlend(factors, positions), 0);
    EXPECT_EQ(factors.size(), 3u);  // left alone
}

TEST_F(BrushTest, PathGradient) {
    PathGradientBrush p;
    ASSERT_TRUE(p.Create({PointF(0, 0), PointF(10, 0), PointF(10, 10), PointF(0, 10)}));
    // A path gradient brush starts with clamp wrapping and one point per boundary vertex.
    EXPECT_EQ(p.GetWrapMode(), Gdiplus::WrapModeClamp);
    EXPECT_EQ(p.GetPointCount(), 4);
    int given = 1;
    // `given` goes in as the number of colours supplied and comes back as the number accepted.
    ASSERT_TRUE(p.SetSurroundColorsWithCount({0xFF00FF00}, &given));
    EXPECT_EQ(given, 1);
    // Wine counts one surround colour per boundary point, the last one given repeated.
    EXPECT_GE(p.GetSurroundColorCount(), 1);
    std::vector<Argb> colours(4, 0);
    int count = 4;
    ASSERT_TRUE(p.GetSurroundColorsWithCount(colours, count));
    EXPECT_EQ(colours[0], 0xFF00FF00u);
    int tooMany = 5;
    // Five colours claimed for a four-point boundary are refused.
    EXPECT_FALSE(p.SetSurroundColorsWithCount({0xFF00FF00}, &tooMany));
    ASSERT_TRUE(p.SetCenterPointI(Point(3, 7)));
    EXPECT_EQ(p.GetCenterPointI().X, 3);
    EXPECT_EQ(p.GetCenterPointI().Y, 7);
    float fx = 0, fy = 0;
    ASSERT_TRUE(p.SetFocusScales(0.25f, 0.5f));
    ASSERT_TRUE(p.GetFocusScales(fx, fy));
    EXPECT_FLOAT_EQ(fx, 0.25f);
    EXPECT_FLOAT_EQ(fy, 0.5f);
    GraphicsPath boundary, never;
    ASSERT_TRUE(boundary.Create());
    // GetPath into a path never created fails; with a created path, either the four boundary
    // points come back or the call is unimplemented.
    EXPECT_FALSE(p.GetPath(never));
    if (p.GetPath(boundary)) {
        std::vector<PointF> points;
        ASSERT_TRUE(boundary.GetPoints(points));
        EXPECT_EQ(points.size(), 4u);
    } else {
        EXPECT_EQ(LastStatus, Gdiplus::NotImplemented);  // Wine's GDI+ lacks it
    }
    // The path brush turns about a point as a matrix does.
    Matrix mp, want;
    ASSERT_TRUE(mp.Create());
    ASSERT_TRUE(want.Create());
    ASSERT_TRUE(p.ResetTransform());
    ASSERT_TRUE(p.RotateTransformAt(30, PointF(4, 6)));
    ASSERT_TRUE(want.RotateAt(30, PointF(4, 6)));
    ASSERT_TRUE(p.GetTransform(mp));
    ExpectElementsNear(Elements(mp), Elements(want), "path brush about (4, 6)");
}

TEST_F(BrushTest, LinearGradientTransformsAboutAPoint) {
    LinearGradientBrush l;
    ASSERT_TRUE(l.Create(PointF(0, 0), PointF(10, 0), 0xFF000000, 0xFFFFFFFF));
    Matrix never, ml, want;
    EXPECT_FALSE(l.GetTransform(never));
    ASSERT_TRUE(ml.Create());
    ASSERT_TRUE(want.Create());
    // Scaling 2 by 3 about (4, 6) must equal Matrix::ScaleAt with the same arguments, that is x' =
    // 2x - 4 and y' = 3y - 12.
    ASSERT_TRUE(l.ScaleTransformAt(2, 3, PointF(4, 6)));
    ASSERT_TRUE(want.ScaleAt(2, 3, PointF(4, 6)));
    ASSERT_TRUE(l.GetTransform(ml));
    ExpectElementsNear(Elements(ml), Elements(want), "linear brush scaled about (4, 6)");
}

using PenTest = GdiplusTest;

TEST_F(PenTest, PropertiesAndArrays) {
    Pen pen;
    ASSERT_TRUE(pen.Create(0xFF000000, 1));
    EXPECT_EQ(pen.GetUnit(), Gdiplus::UnitWorld);
    EXPECT_FLOAT_EQ(pen.GetWidth(), 1);
    if (pen.SetUnit(2.9f)) {
        EXPECT_EQ(pen.GetUnit(), Gdiplus::UnitPixel);  // the integer part
    } else {
        EXPECT_EQ(LastStatus, Gdiplus::NotImplemented);  // Wine's GdipSetPenUnit is a stub
    }
    // dashes starts with one entry so the check proves that a created pen with no dashes clears
    // it, while the pen never created below leaves it alone.
    std::vector<float> dashes{9};
    EXPECT_EQ(pen.GetDashArray(dashes), 0);
    EXPECT_TRUE(dashes.empty());
    ASSERT_TRUE(pen.SetDashArray({3, 1}));
    EXPECT_EQ(pen.GetDashArray(dashes), 2);
    EXPECT_EQ(dashes, (std::vector<float>{3, 1}));
    ASSERT_TRUE(pen.SetLineCap2(Gdiplus::LineCapTriangle, Gdiplus::LineCapTriangle, Gdiplus::DashCapFlat));
    EXPECT_EQ(pen.GetStartCap(), Gdiplus::LineCapTriangle);
    EXPECT_EQ(pen.GetEndCap(), Gdiplus::LineCapTriangle);
    EXPECT_EQ(pen.GetDashCap2(), Gdiplus::DashCapFlat);
    // A compound array of four values must be reported back with count 4.
    ASSERT_TRUE(pen.SetCompoundArray({0, 0.25f, 0.75f, 1}));
    std::vector<float> compound;
    EXPECT_EQ(pen.GetCompoundArray(compound), 4);
    ASSERT_TRUE(pen.SetColor(0xFF00FF00));
    EXPECT_EQ(pen.GetColor(), 0xFF00FF00u);
    Pen none;
    EXPECT_EQ(none.GetDashArray(dashes), 0);
    EXPECT_EQ(dashes.size(), 2u);  // left alone
    // Deleting a pen that was never created reports false.
    EXPECT_FALSE(none.Delete());
}

TEST_F(PenTest, Transforms) {
    Pen pen;
    ASSERT_TRUE(pen.Create(0xFF000000, 1));
    Matrix never, m;
    EXPECT_FALSE(pen.GetTransform(never));
    ASSERT_TRUE(m.Create());
    ASSERT_TRUE(pen.ScaleTransform(2, 3));
    ASSERT_TRUE(pen.GetTransform(m));
    // Scaling 2 by 3 gives those values on the diagonal and no offset.
    ExpectElementsNear(Elements(m), {2, 0, 0, 3, 0, 0}, "scale");
    ASSERT_TRUE(pen.ResetTransform());
    ASSERT_TRUE(pen.RotateTransformAt(90, PointF(10, 10)));
    ASSERT_TRUE(pen.GetTransform(m));
    Matrix want;
    ASSERT_TRUE(want.Create());
    ASSERT_TRUE(want.RotateAt(90, PointF(10, 10)));  // (10, 10) stays, (20, 10) goes to (10, 20)
    ExpectElementsNear(Elements(m), Elements(want), "rotate about (10, 10)");
}

TEST_F(PenTest, FromBrushAndBrushFill) {
    SolidBrush red;
    ASSERT_TRUE(red.Create(0xFFFF0000));
    Pen pen;
    // A pen made from a solid brush reports a solid fill and gives back the brush's colour; its
    // 3-pixel-wide line along y = 5 covers (4, 5) fully in red.
    ASSERT_TRUE(pen.CreateFromBrush(red, 3));
    EXPECT_EQ(pen.GetFillType(), Gdiplus::PenTypeSolidColor);
    SolidBrush fill;
    ASSERT_TRUE(pen.GetBrushFill(fill));
    EXPECT_EQ(fill.GetColor(), 0xFFFF0000u);
    ImageSurface s(10, 10);
    ASSERT_TRUE(s.graphics.DrawLineI(pen, 0, 5, 9, 5));
    EXPECT_EQ(s.Pixel(4, 5), 0xFFFF0000u);
}

}  // namespace
