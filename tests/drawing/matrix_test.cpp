/*
 * Checks the drawing Matrix wrapper against GDI+ under the GdiplusTest fixture. Each test first
 * builds a matrix with Create, CreateFromElements or a CreateFromRectPoints form, then checks
 * elements, offsets, transforms, inversion and equality, reading LastStatus where a call's status
 * matters.
 */
#include <gtest/gtest.h>

#include "drawing/matrix.h"
#include "tests/drawing/gdiplus_fixture.h"

using namespace drawing;

namespace {

using MatrixTest = GdiplusTest;

TEST_F(MatrixTest, CreateGivesTheIdentity) {
    Matrix m;
    ASSERT_TRUE(m.Create());
    EXPECT_TRUE(m.IsIdentity());
    // Filled with 9s so that a GetElements which wrote nothing could not pass.
    std::array<float, 6> e{9, 9, 9, 9, 9, 9};
    ASSERT_TRUE(m.GetElements(e));
    EXPECT_EQ(e, (std::array<float, 6>{1, 0, 0, 1, 0, 0}));
}

TEST_F(MatrixTest, OffsetsFollowTranslateAndReset) {
    Matrix m;
    ASSERT_TRUE(m.Create());
    ASSERT_TRUE(m.Translate(5, 7));
    EXPECT_EQ(m.GetOffsetX(), 5.0f);
    EXPECT_EQ(m.GetOffsetY(), 7.0f);
    std::array<PointF, 1> v{PointF(1, 2)};
    ASSERT_TRUE(m.VectorTransformPoints(v));  // offsets do not move vectors
    EXPECT_EQ(v[0].X, 1.0f);
    EXPECT_EQ(v[0].Y, 2.0f);
    ASSERT_TRUE(m.Reset());
    EXPECT_EQ(m.GetOffsetX(), 0.0f);
    EXPECT_EQ(m.GetOffsetY(), 0.0f);
}

// The translation by (100, 0) is in place first. Prepend turns (20, 10) 90 degrees about (10, 10)
// to (10, 20), then moves it to (110, 20); append moves it to (120, 10), then turns it to (10,
// 120). Scaling x by 2 gives (30, 10) then (130, 10), or (120, 10) then 10 + 2 x 110 = 230.
TEST_F(MatrixTest, TransformsAboutAPoint) {
    // Rotation and scaling about (10, 10), prepended and appended to a translation.
    struct Case {
        const char* name;
        bool rotate;
        MatrixOrder order;
        PointF in, out;
    } cases[] = {
        {"rotate prepend", true, Gdiplus::MatrixOrderPrepend, {20, 10}, {10 + 100, 20}},
        {"rotate append", true, Gdiplus::MatrixOrderAppend, {20, 10}, {10, 120}},
        {"scale prepend", false, Gdiplus::MatrixOrderPrepend, {20, 10}, {30 + 100, 10}},
        {"scale append", false, Gdiplus::MatrixOrderAppend, {20, 10}, {230, 10}},
    };
    for (const auto& c : cases) {
        Matrix m;
        ASSERT_TRUE(m.Create());
        ASSERT_TRUE(m.Translate(100, 0));
        const bool ok = c.rotate ? m.RotateAt(90, PointF(10, 10), c.order)
                                 : m.ScaleAt(2, 1, PointF(10, 10), c.order);
        ASSERT_TRUE(ok) << c.name;
        std::array<PointF, 1> p{c.in};
        ASSERT_TRUE(m.TransformPoints(p));
        EXPECT_NEAR(p[0].X, c.out.X, 1e-3) << c.name;
        EXPECT_NEAR(p[0].Y, c.out.Y, 1e-3) << c.name;
    }
}

TEST_F(MatrixTest, RotateAtLeavesTheCentreInPlace) {
    Matrix m;
    ASSERT_TRUE(m.Create());
    ASSERT_TRUE(m.RotateAt(90, PointF(10, 10)));
    std::array<PointF, 2> p{PointF(20, 10), PointF(10, 10)};
    ASSERT_TRUE(m.TransformPoints(p));
    EXPECT_NEAR(p[0].X, 10, 1e-4);
    EXPECT_NEAR(p[0].Y, 20, 1e-4);
    EXPECT_NEAR(p[1].X, 10, 1e-4);
    EXPECT_NEAR(p[1].Y, 10, 1e-4);
    std::array<Point, 1> i{Point(20, 10)};
    ASSERT_TRUE(m.TransformPointsI(i));
    EXPECT_EQ(i[0].X, 10);
    EXPECT_EQ(i[0].Y, 20);
}

TEST_F(MatrixTest, SingularMatrixIsNotInvertible) {
    Matrix m;
    // With m22 zero the determinant 1 x 0 - 0 x 0 is 0, so Invert fails and leaves a status other
    // than Ok.
    ASSERT_TRUE(m.CreateFromElements(1, 0, 0, 0, 0, 0));
    EXPECT_FALSE(m.IsInvertible());
    EXPECT_FALSE(m.Invert());
    EXPECT_NE(LastStatus, Gdiplus::Ok);
}

TEST_F(MatrixTest, InvertMultiplyAndEquality) {
    Matrix a, b;
    // Scales by (2, 4) and moves by (6, 8); multiplying by its inverted clone gives back the
    // identity.
    ASSERT_TRUE(a.CreateFromElements(2, 0, 0, 4, 6, 8));
    ASSERT_TRUE(a.Clone(b));
    EXPECT_TRUE(a.IsEqual(b));
    ASSERT_TRUE(b.Invert());
    EXPECT_FALSE(a.IsEqual(b));
    ASSERT_TRUE(a.Multiply(b));
    EXPECT_TRUE(a.IsIdentity());
}

TEST_F(MatrixTest, CreateFromRectPointsMapsTheRectangle) {
    Matrix m;
    // The rectangle's top-left, top-right and bottom-left corners go to the three points, so its
    // bottom-right (10, 10) lands at (25, 15); in the integer case (10, 0) goes to (0, 10).
    ASSERT_TRUE(m.CreateFromRectPoints(RectF(0, 0, 10, 10), {PointF(5, 5), PointF(25, 5), PointF(5, 15)}));
    std::array<PointF, 1> p{PointF(10, 10)};
    ASSERT_TRUE(m.TransformPoints(p));
    EXPECT_NEAR(p[0].X, 25, 1e-4);
    EXPECT_NEAR(p[0].Y, 15, 1e-4);
    Matrix i;
    ASSERT_TRUE(i.CreateFromRectPointsI(Rect(0, 0, 10, 10), {Point(0, 0), Point(0, 10), Point(-10, 0)}));
    std::array<Point, 1> q{Point(10, 0)};
    ASSERT_TRUE(i.TransformPointsI(q));
    EXPECT_EQ(q[0].X, 0);
    EXPECT_EQ(q[0].Y, 10);
}

// A matrix never created answers 0 with LastStatus InvalidParameter, and GetElements fails after
// zeroing the caller's array.
TEST_F(MatrixTest, NeverCreatedMatrixAnswersZero) {
    Matrix m;
    EXPECT_EQ(m.GetOffsetX(), 0.0f);
    EXPECT_EQ(LastStatus, Gdiplus::InvalidParameter);
    std::array<float, 6> e{1, 1, 1, 1, 1, 1};
    EXPECT_FALSE(m.GetElements(e));
    EXPECT_EQ(e, (std::array<float, 6>{}));
}

}  // namespace
