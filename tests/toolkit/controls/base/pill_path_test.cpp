/*
 * Checks AddPillPath, which adds a closed figure made of two half circles joined by straight
 * edges. Each case is compared against a path built from two 180-degree arcs. The end diameter is
 * the box height or the given diameter, truncated to a whole number, so 10.9 gives 10 and 20.5
 * gives 20. It stays the same even when the box is narrower than the ends. Input that gives no
 * diameter, or that is not finite, adds no figure and returns false.
 */
#include <gtest/gtest.h>

#include <limits>

#include "tests/drawing/drawing_surface.h"
#include "tests/drawing/gdiplus_fixture.h"
#include "tests/drawing/path_outline.h"
#include "toolkit/controls/base/pill_path.h"

using namespace toolkit;
using drawing::GraphicsPath;

namespace {

using PillPathTest = GdiplusTest;

TEST_F(PillPathTest, TwoHalfCirclesJoinedIntoOneClosedFigure) {
    const struct Case {
        const char* name;
        float x, y, w, h;
        std::optional<float> diameter;
        float d;  // the side of the squares the ends must use
    } cases[] = {
        {"40 x 10", 0, 0, 40, 10, std::nullopt, 10},
        {"offset", 5, 7, 40, 10, std::nullopt, 10},
        {"height truncated", 0, 0, 40, 10.9f, std::nullopt, 10},
        {"diameter given", 2, 3, 60, 26, 20.5f, 20},
        {"narrower than the ends", 0, 0, 6, 10, std::nullopt, 10},
    };
    for (const Case& c : cases) {
        GraphicsPath path, expected;
        ASSERT_TRUE(path.Create());
        ASSERT_TRUE(expected.Create());
        ASSERT_TRUE(AddPillPath(path, c.x, c.y, c.w, c.h, c.diameter)) << c.name;
        // The right arc starts at 270 degrees (the top) and sweeps 180 degrees round the right
        // end. The left arc starts at 90 degrees (the bottom), so the two straight edges come from
        // joining the arcs.
        expected.AddArc(c.x + c.w - c.d, c.y, c.d, c.d, 270, 180);
        expected.AddArc(c.x, c.y, c.d, c.d, 90, 180);
        expected.CloseFigure();
        ExpectSameOutline(OutlineOf(path), OutlineOf(expected), c.name);
    }
}

// Filling a 40 x 10 pill in black checks the coverage: the straight edges and the mid-height ends
// are inked, the box corners are not.
TEST_F(PillPathTest, FillsARoundedBar) {
    GraphicsPath path;
    ASSERT_TRUE(path.Create());
    ASSERT_TRUE(AddPillPath(path, 0, 0, 40, 10));
    ImageSurface surface(40, 10);
    drawing::SolidBrush brush;
    ASSERT_TRUE(brush.Create(0xFF000000));
    ASSERT_TRUE(surface.graphics.FillPath(brush, path));
    EXPECT_TRUE(surface.Inked(20, 0));   // the straight top edge
    EXPECT_TRUE(surface.Inked(20, 9));   // and bottom edge
    EXPECT_TRUE(surface.Inked(1, 5));    // the round ends reach the sides at mid-height
    EXPECT_TRUE(surface.Inked(38, 5));
    EXPECT_FALSE(surface.Inked(0, 0));   // but not the corners
    EXPECT_FALSE(surface.Inked(39, 9));
}

// Each case must return false and leave the path with no points at all.
TEST_F(PillPathTest, NoFigureWithoutADiameter) {
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    const struct Case {
        const char* name;
        float x, w, h;
        std::optional<float> diameter;
    } cases[] = {
        {"height 0", 0, 40, 0, std::nullopt}, {"height below 1", 0, 40, 0.9f, std::nullopt},
        {"negative diameter", 0, 40, 10, -4}, {"not a number", 0, 40, nan, std::nullopt},
        {"infinite width", 0, inf, 10, std::nullopt}, {"infinite x", -inf, 40, 10, std::nullopt},
    };
    for (const Case& c : cases) {
        GraphicsPath path;
        ASSERT_TRUE(path.Create());
        EXPECT_FALSE(AddPillPath(path, c.x, 0, c.w, c.h, c.diameter)) << c.name;
        EXPECT_EQ(path.GetPointCount(), 0) << c.name;
    }
}

}  // namespace
