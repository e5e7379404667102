/*
 * Checks the GraphicsPath wrapper against GDI+ paths built step by step. AddRoundRect and
 * AddCircle are tested by comparing their outlines, through OutlineOf and ExpectSameOutline, with
 * a path made of four 90-degree arcs. The getters, rebuilding from points, cloning, hit tests and
 * transforms are tested on small figures. Each test runs on GdiplusTest, so GDI+ is started and
 * LastStatus is cleared first. Failure cases check both the result and what the objects hold
 * afterwards.
 */
#include <gtest/gtest.h>

#include "drawing/graphics_path.h"
#include "tests/drawing/gdiplus_fixture.h"
#include "tests/drawing/path_outline.h"

using namespace drawing;

namespace {

using GraphicsPathTest = GdiplusTest;

// The table expects corner boxes of w * roundness / 100 by h * roundness / 100, truncated, with
// roundness held to 1..100. For example, 100 x 40 at 20 gives 20 x 8, 99 x 50 at 50 gives 49.5 ->
// 49 by 25, and 300 x 200 at 0 or -5 acts as 1 and gives 3 x 2.
TEST_F(GraphicsPathTest, RoundRectIsFourQuarterArcsInOneClosedFigure) {
    struct Case {
        const char* name;
        float x, y, w, h;
        int roundness;
        float cw, ch;  // the corner box the arcs must use
    } cases[] = {
        {"20 per cent", 0, 0, 100, 40, 20, 20, 8},
        {"clamped to 100", 0, 0, 10, 10, 250, 10, 10},
        {"0 behaves as 1", 0, 0, 300, 200, 0, 3, 2},
        {"negative behaves as 1", 0, 0, 300, 200, -5, 3, 2},
        {"products truncated", 0, 0, 99, 50, 50, 49, 25},
        {"offset origin", 5, 7, 40, 20, 50, 20, 10},
    };
    for (const auto& c : cases) {
        GraphicsPath path, expected;
        ASSERT_TRUE(path.Create());
        ASSERT_TRUE(expected.Create());
        ASSERT_TRUE(path.AddRoundRect(c.x, c.y, c.w, c.h, c.roundness)) << c.name;
        // r and b are the right and bottom edges. The arcs run clockwise from the top-right corner
        // (start 270), then bottom-right (0), bottom-left (90) and top-left (180), and CloseFigure
        // joins the last arc back to the first.
        const float r = c.x + c.w, b = c.y + c.h;
        expected.AddArc(r - c.cw, c.y, c.cw, c.ch, 270, 90);
        expected.AddArc(r - c.cw, b - c.ch, c.cw, c.ch, 0, 90);
        expected.AddArc(c.x, b - c.ch, c.cw, c.ch, 90, 90);
        expected.AddArc(c.x, c.y, c.cw, c.ch, 180, 90);
        expected.CloseFigure();
        ExpectSameOutline(OutlineOf(path), OutlineOf(expected), c.name);
        // The flag on the last point type shows that AddRoundRect closes its figure itself.
        EXPECT_EQ(OutlineOf(path).types.back() & Gdiplus::PathPointTypeCloseSubpath,
                  Gdiplus::PathPointTypeCloseSubpath) << c.name;
    }
}

// At roundness 100 each corner box is the whole 20 x 20, so the four arcs make the circle of
// diameter 20 at (5, 5), and its bounds are that square.
TEST_F(GraphicsPathTest, CircleIsTheFullRoundRect) {
    GraphicsPath circle, round;
    ASSERT_TRUE(circle.Create());
    ASSERT_TRUE(round.Create());
    ASSERT_TRUE(circle.AddCircle(5, 5, 20));
    ASSERT_TRUE(round.AddRoundRect(5, 5, 20, 20, 100));
    ExpectSameOutline(OutlineOf(circle), OutlineOf(round), "circle");
    const RectF bounds = circle.GetWorldBounds();
    EXPECT_NEAR(bounds.X, 5, 0.01);
    EXPECT_NEAR(bounds.Y, 5, 0.01);
    EXPECT_NEAR(bounds.Width, 20, 0.01);
    EXPECT_NEAR(bounds.Height, 20, 0.01);
}

// The line leaves an open figure. AddRoundRect continues it instead of starting a new one, so only
// types[0] may carry the start type.
TEST_F(GraphicsPathTest, RoundRectJoinsAnOpenFigure) {
    GraphicsPath path;
    ASSERT_TRUE(path.Create());
    ASSERT_TRUE(path.AddLine(0, 0, 1, 0));
    ASSERT_TRUE(path.AddRoundRect(10, 10, 20, 20, 50));
    Bytes types;
    ASSERT_TRUE(path.GetTypes(types));
    // One figure: only the very first point starts one.
    for (size_t i = 1; i < types.size(); ++i)
        EXPECT_NE(types[i] & Gdiplus::PathPointTypePathTypeMask, Gdiplus::PathPointTypeStart) << i;
}

// A float line and an integer line make four points, and GetPointsI, GetData and GetLastPoint must
// all agree on them. points[2] is where AddLineI starts, at (5, 6).
TEST_F(GraphicsPathTest, PointsTypesAndData) {
    GraphicsPath path;
    ASSERT_TRUE(path.Create());
    ASSERT_TRUE(path.AddLine(1, 2, 3, 4));
    ASSERT_TRUE(path.AddLineI(5, 6, 7, 8));
    EXPECT_EQ(path.GetPointCount(), 4);
    std::vector<Point> points;
    ASSERT_TRUE(path.GetPointsI(points));
    ASSERT_EQ(points.size(), 4u);
    EXPECT_EQ(points[3].X, 7);
    EXPECT_EQ(points[3].Y, 8);
    PathData data;
    ASSERT_TRUE(path.GetData(data));
    EXPECT_EQ(data.count, 4);
    ASSERT_EQ(data.types.size(), 4u);
    EXPECT_EQ(data.types[0], Gdiplus::PathPointTypeStart);
    EXPECT_EQ(data.types[1], Gdiplus::PathPointTypeLine);
    EXPECT_FLOAT_EQ(data.points[2].X, 5);
    const PointF last = path.GetLastPoint();
    EXPECT_FLOAT_EQ(last.X, 7);
    EXPECT_FLOAT_EQ(last.Y, 8);

    // Feeding GetData's points and types back through CreateFromPoints must reproduce the same
    // outline.
    GraphicsPath rebuilt;
    ASSERT_TRUE(rebuilt.CreateFromPoints(data.points, data.types));
    ExpectSameOutline(OutlineOf(rebuilt), OutlineOf(path), "rebuilt");
}

// On an empty path, GetData fails and resets data to empty. GetPoints and GetTypes fail and leave
// their vectors at the sizes they had.
TEST_F(GraphicsPathTest, EmptyPathGettersFailAndKeepTheVariables) {
    GraphicsPath path;
    ASSERT_TRUE(path.Create());
    PathData data;
    data.count = 3;
    data.points.resize(3);
    EXPECT_FALSE(path.GetData(data));
    EXPECT_EQ(data.count, 0);
    EXPECT_TRUE(data.points.empty());
    EXPECT_TRUE(data.types.empty());
    std::vector<PointF> points(2);
    Bytes types(5);
    EXPECT_FALSE(path.GetPoints(points));
    EXPECT_FALSE(path.GetTypes(types));
    EXPECT_EQ(points.size(), 2u);
    EXPECT_EQ(types.size(), 5u);
}

// Two points with one type is refused with InvalidParameter. The path created before is released
// ahead of the attempt, so nothing is held afterwards.
TEST_F(GraphicsPathTest, MismatchedPointsAndTypesAreRefused) {
    GraphicsPath path;
    ASSERT_TRUE(path.Create());
    const PointF points[] = {{0, 0}, {1, 1}};
    const BYTE types[] = {0};
    EXPECT_FALSE(path.CreateFromPoints(points, types));
    EXPECT_EQ(LastStatus, Gdiplus::InvalidParameter);
    EXPECT_FALSE(path.IsCreated());  // the held path went first, as with any creation
}

// Cloning from the uncreated `never` fails and leaves the target's handle as it was. A real clone
// gives the target the rectangle's 4 points.
TEST_F(GraphicsPathTest, CloneIntoTarget) {
    GraphicsPath source, target, never;
    ASSERT_TRUE(source.Create());
    ASSERT_TRUE(source.AddRectangle(0, 0, 10, 10));
    ASSERT_TRUE(target.Create());
    const NativeHandle old = target.GetHandle();
    EXPECT_FALSE(never.Clone(target));
    EXPECT_EQ(target.GetHandle(), old);
    ASSERT_TRUE(source.Clone(target));
    EXPECT_EQ(target.GetPointCount(), 4);
}

// (1, 1) lies in the circle's box but about 12.7 from its centre (10, 10), which is beyond the
// radius of 10. Translating by 100 moves both the hit test and the bounds 100 to the right.
TEST_F(GraphicsPathTest, VisibilityAndTransform) {
    GraphicsPath path;
    ASSERT_TRUE(path.Create());
    ASSERT_TRUE(path.AddEllipse(0, 0, 20, 20));
    EXPECT_TRUE(path.IsVisiblePoint(10, 10));
    EXPECT_FALSE(path.IsVisiblePoint(1, 1));  // outside the circle, inside its box
    Matrix m;
    ASSERT_TRUE(m.Create());
    ASSERT_TRUE(m.Translate(100, 0));
    ASSERT_TRUE(path.Transform(m));
    EXPECT_TRUE(path.IsVisiblePointI(110, 10));
    EXPECT_FALSE(path.IsVisiblePointI(10, 10));
    const Rect bounds = path.GetWorldBoundsI();
    EXPECT_EQ(bounds.X, 100);
}

}  // namespace
