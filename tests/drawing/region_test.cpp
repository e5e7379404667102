/*
 * Checks the drawing Region wrapper over GDI+. The tests cover combining in each mode, infinite
 * and empty regions, scans, paths and transforms, the data form, GDI region handles, Delete and
 * Clone. The fixture's 4 x 4 TestSurface is passed to each call that measures or compares against
 * a surface.
 */
#include <gtest/gtest.h>

#include "drawing/region.h"
#include "tests/drawing/gdiplus_fixture.h"

using namespace drawing;

namespace {

class RegionTest : public GdiplusTest {
protected:
    TestSurface surface_{4, 4};
};

TEST_F(RegionTest, CombineModes) {
    // (0, 0, 10, 10) combined with (5, 5, 10, 10).
    struct Case {
        const char* name;
        int mode;  // -1: omitted
        RectF bounds;
        bool at2, at7, at12;  // visibility of (2, 2), (7, 7), (12, 12)
    } cases[] = {
        {"omitted intersects", -1, {5, 5, 5, 5}, false, true, false},
        {"replace", Gdiplus::CombineModeReplace, {5, 5, 10, 10}, false, true, true},
        {"intersect", Gdiplus::CombineModeIntersect, {5, 5, 5, 5}, false, true, false},
        {"union", Gdiplus::CombineModeUnion, {0, 0, 15, 15}, true, true, true},
        {"xor", Gdiplus::CombineModeXor, {0, 0, 15, 15}, true, false, true},
        {"exclude", Gdiplus::CombineModeExclude, {0, 0, 10, 10}, true, false, false},
        {"complement", Gdiplus::CombineModeComplement, {5, 5, 10, 10}, false, false, true},
    };
    // Exclude keeps this minus the other and complement the other minus this. So (7, 7), in both,
    // is out of xor, exclude and complement, and complement's bounds are the other rectangle's.
    for (const auto& c : cases) {
        Region r;
        ASSERT_TRUE(r.CreateFromRect(RectF(0, 0, 10, 10)));
        const RectF other(5, 5, 10, 10);
        // With the mode omitted the result matches intersect.
        ASSERT_TRUE(c.mode < 0 ? r.CombineRect(other) : r.CombineRect(other, CombineMode(c.mode))) << c.name;
        const RectF b = r.GetBounds(&surface_);
        EXPECT_EQ(LastStatus, Gdiplus::Ok) << c.name;
        EXPECT_FLOAT_EQ(b.X, c.bounds.X) << c.name;
        EXPECT_FLOAT_EQ(b.Y, c.bounds.Y) << c.name;
        EXPECT_FLOAT_EQ(b.Width, c.bounds.Width) << c.name;
        EXPECT_FLOAT_EQ(b.Height, c.bounds.Height) << c.name;
        EXPECT_EQ(r.IsVisiblePoint(PointF(2, 2)), c.at2) << c.name;
        EXPECT_EQ(r.IsVisiblePointI(Point(7, 7)), c.at7) << c.name;
        EXPECT_EQ(r.IsVisiblePoint(PointF(12, 12)), c.at12) << c.name;
    }
}

TEST_F(RegionTest, InfiniteAndEmpty) {
    Region r;
    ASSERT_TRUE(r.Create());
    EXPECT_TRUE(r.IsInfinite(&surface_));
    ASSERT_TRUE(r.SetEmpty());
    EXPECT_TRUE(r.IsEmpty(&surface_));
    EXPECT_FALSE(r.IsInfinite(&surface_));
    std::vector<RectF> scans(3);
    Matrix identity;
    ASSERT_TRUE(identity.Create());
    // The vector is sized 3 beforehand so GetScans is seen to shrink it to the empty region's 0
    // scans.
    EXPECT_EQ(r.GetScans(identity, scans), 0);
    EXPECT_TRUE(scans.empty());
    ASSERT_TRUE(r.SetInfinite());
    EXPECT_TRUE(r.IsInfinite(&surface_));
}

TEST_F(RegionTest, ScansOfTwoRectangles) {
    Region r;
    ASSERT_TRUE(r.CreateFromRectI(Rect(0, 0, 10, 10)));
    ASSERT_TRUE(r.CombineRectI(Rect(20, 0, 5, 10), Gdiplus::CombineModeUnion));
    Matrix identity;
    ASSERT_TRUE(identity.Create());
    EXPECT_EQ(r.GetScansCount(identity), 2u);
    std::vector<Rect> scans;
    // The rectangles share rows but not columns, so they stay two scans ordered by x, the second
    // being (20, 0, 5, 10).
    ASSERT_EQ(r.GetScansI(identity, scans), 2);
    EXPECT_EQ(scans[1].X, 20);
    EXPECT_EQ(scans[1].Width, 5);
}

TEST_F(RegionTest, PathTranslateAndTransform) {
    GraphicsPath path;
    ASSERT_TRUE(path.Create());
    ASSERT_TRUE(path.AddRectangle(0, 0, 10, 10));
    Region r;
    ASSERT_TRUE(r.CreateFromPath(path));
    // The square moves to 5..15, so (2, 2) falls out. Scaling by 2 gives 10..30, so bounds X is 10
    // and width 20, and the union with the unmoved path brings (1, 1) back.
    ASSERT_TRUE(r.TranslateI(5, 0));
    EXPECT_TRUE(r.IsVisibleRectI(Rect(6, 1, 2, 2)));
    EXPECT_FALSE(r.IsVisiblePoint(PointF(2, 2)));
    Matrix m;
    ASSERT_TRUE(m.Create());
    ASSERT_TRUE(m.Scale(2, 2));
    ASSERT_TRUE(r.Transform(m));
    const Rect b = r.GetBoundsI(&surface_);
    EXPECT_EQ(b.X, 10);
    EXPECT_EQ(b.Width, 20);
    ASSERT_TRUE(r.CombinePath(path, Gdiplus::CombineModeUnion));
    EXPECT_TRUE(r.IsVisibleRect(RectF(1, 1, 2, 2)));
}

TEST_F(RegionTest, DataRoundTripAndEquality) {
    Region r;
    ASSERT_TRUE(r.CreateFromRect(RectF(1, 2, 3, 4)));
    const UINT size = r.GetDataSize();
    ASSERT_GT(size, 0u);
    UINT filled = 0;
    // GetData fills a buffer of the size asked for and reports the bytes written; asking for 0
    // gives none.
    const Bytes data = r.GetData(size, &filled);
    EXPECT_EQ(filled, size);
    Region copy;
    ASSERT_TRUE(copy.CreateFromData(data, data.size()));
    EXPECT_TRUE(copy.IsEqual(r, &surface_));
    EXPECT_TRUE(r.GetData(0).empty());
    EXPECT_FALSE(copy.CreateFromData(data, data.size() + 1));  // would read past the bytes
    // A failed CreateFromData leaves no region held, though copy held one before.
    EXPECT_FALSE(copy.IsCreated());
}

TEST_F(RegionTest, GdiRegionBothWays) {
    Region r;
    ASSERT_TRUE(r.CreateFromRectI(Rect(2, 3, 4, 5)));
    HRGN hrgn = r.GetHRgn(&surface_);
    ASSERT_NE(hrgn, nullptr);
    RECT box{};
    GetRgnBox(hrgn, &box);
    EXPECT_EQ(box.left, 2);
    // Rectangle (2, 3, 4, 5) ends at y 3 + 5 = 8.
    EXPECT_EQ(box.bottom, 8);
    Region back;
    ASSERT_TRUE(back.CreateFromHrgn(hrgn));
    EXPECT_TRUE(back.IsEqual(r, &surface_));
    DeleteObject(hrgn);
}

TEST_F(RegionTest, DeleteWithoutRegionLeavesTheStatus) {
    Region r;
    // Set beforehand so that any status written by Delete would show.
    LastStatus = Gdiplus::OutOfMemory;
    EXPECT_FALSE(r.Delete());
    EXPECT_EQ(LastStatus, Gdiplus::OutOfMemory);
}

TEST_F(RegionTest, CloneIntoTarget) {
    Region a, b;
    ASSERT_TRUE(a.CreateFromRectI(Rect(0, 0, 3, 3)));
    ASSERT_TRUE(b.Create());
    ASSERT_TRUE(a.Clone(b));
    EXPECT_TRUE(b.IsEqual(a, &surface_));
    // b already held a region; the clone replaces it with an equal one under its own handle.
    EXPECT_NE(a.GetHandle(), b.GetHandle());
}

}  // namespace
