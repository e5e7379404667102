// Layered output helpers and shadow windows.
#include "toolkit/window/layered_output.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/drawing/picture_bytes.h"
#include "tests/toolkit/support/toolkit_test_support.h"
#include "toolkit/window/message_delivery.h"
#include "toolkit/window/shadow_window.h"
#include "toolkit/window/window_properties.h"

namespace {

using namespace toolkit;

class LayeredOutputTest : public sbtest::ToolkitTest {};

// The path's points, in order.
std::vector<drawing::PointF> PointsOf(const drawing::GraphicsPath& path) {
    // Copies the path's points out so they can be compared as a list.
    std::vector<drawing::PointF> points;
    path.GetPoints(points);
    return points;
}

// Whether the expected points occur in the list in this order (others may lie between them).
::testing::AssertionResult ContainsInOrder(const std::vector<drawing::PointF>& points,
                                           const std::vector<drawing::PointF>& expected) {
    // next counts the expected points matched so far; a point matches within 0.01 in both
    // coordinates, and since next only grows, extra points between matches are skipped.
    std::size_t next = 0;
    for (const drawing::PointF& p : points) {
        if (next < expected.size() && std::fabs(p.X - expected[next].X) < 0.01f &&
            std::fabs(p.Y - expected[next].Y) < 0.01f) {
            ++next;
        }
    }
    // On failure the message names the first expected point that was never found.
    if (next == expected.size()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "missing point " << next << " (" << expected[next].X << ", "
                                         << expected[next].Y << ") among " << points.size();
}

TEST_F(LayeredOutputTest, RoundRectangleArcsLieInTheirCorners) {
    drawing::GraphicsPath path;
    ASSERT_TRUE(path.Create());
    EXPECT_TRUE(AddRoundRectToPath(path, 0, 0, 100, 50, 10));
    // Top right (90, 0, 10, 10) from 270 degrees, bottom right (89, 39, 11, 11) from 0, bottom left
    // (0, 40, 10, 10) from 90, top left (0, 0, 10, 10) from 180: each arc's start and end.
    EXPECT_TRUE(ContainsInOrder(PointsOf(path),
                                {{95, 0}, {100, 5}, {100, 44.5f}, {94.5f, 50}, {5, 50}, {0, 45}, {0, 5}, {5, 0}}));
}

TEST_F(LayeredOutputTest, TheCornerIsClampedOrGivesARectangle) {
    struct Case {
        float corner;
        drawing::PointF first;
        int points;  // 0: any
    };
    // Each case gives a corner, the expected first point and an optional count. Corners of 0 or
    // 1e-8 give a four-point rectangle; the first point lies at x = 100 - corner / 2, so the
    // clamped 1 gives 99.5, 10 gives 95, and 250 clamped to 100 gives 50.
    const Case cases[] = {
        {0, {0, 0}, 4},      {1e-8f, {0, 0}, 4},     // a plain rectangle
        {-5, {99.5f, 0}, 0}, {0.5f, {99.5f, 0}, 0},  // 1
        {10, {95, 0}, 0},    {250, {50, 0}, 0},      // 100
    };
    for (const Case& c : cases) {
        drawing::GraphicsPath path;
        ASSERT_TRUE(path.Create());
        AddRoundRectToPath(path, 0, 0, 100, 50, c.corner);
        const std::vector<drawing::PointF> points = PointsOf(path);
        ASSERT_FALSE(points.empty()) << c.corner;
        EXPECT_NEAR(points[0].X, c.first.X, 0.01f) << c.corner;
        EXPECT_NEAR(points[0].Y, c.first.Y, 0.01f) << c.corner;
        // Cases with a count of 0 check only the first point, since the number of arc points is
        // not fixed.
        if (c.points) {
            EXPECT_EQ(static_cast<int>(points.size()), c.points) << c.corner;
        }
    }
}

TEST_F(LayeredOutputTest, ASurfaceOwnsItsBitmapAndReleasesIt) {
    // Counting GUI objects before and after a thousand cycles catches a handle leak that one cycle
    // would hide.
    const sbtest::GuiObjectCounts before = sbtest::CountGuiObjects();
    for (int i = 0; i < 1000; ++i) {
        DibSurface surface = CreateDibDC(RECT{0, 0, 40, 30});
        ASSERT_TRUE(surface);
        ASSERT_EQ(surface.GetWidth(), 40);
        ASSERT_EQ(surface.GetHeight(), 30);
        HDC dc = surface.GetHDC();
        HBITMAP bitmap = surface.GetHBITMAP();
        ASSERT_EQ(GetCurrentObject(dc, OBJ_BITMAP), bitmap);
        // After Reset, GetObjectType answering 0 shows that neither the bitmap nor the DC handle
        // is valid any more.
        surface.Reset();
        // Both handles are gone: the section was selected out before it was deleted.
        ASSERT_EQ(GetObjectType(bitmap), 0u) << "cycle " << i;
        ASSERT_EQ(GetObjectType(dc), 0u) << "cycle " << i;
    }
    const sbtest::GuiObjectCounts after = sbtest::CountGuiObjects();
    // When the counts are not available, only the per-cycle checks apply.
    if (before.available) {
        EXPECT_EQ(after.gdi, before.gdi);
    }
}

TEST_F(LayeredOutputTest, ASurfaceStartsTransparentAndReadsItsPixelsFromTheTop) {
    DibSurface surface = DibSurface::Create(4, 3);
    ASSERT_TRUE(surface);
    // A fresh surface reads all zero; the pixel set at (1, 0) is read back at (1, 0) and not at
    // row 2, so rows count from the top. 0x0A141E is RGB(10, 20, 30) with red in the high byte,
    // the byte order of 32-bit DIB pixels.
    EXPECT_EQ(surface.GetPixel(0, 0), 0u);
    SetPixelV(surface.GetHDC(), 1, 0, RGB(10, 20, 30));
    EXPECT_EQ(surface.GetPixel(1, 0) & 0xFFFFFF, 0x0A141Eu);
    EXPECT_EQ(surface.GetPixel(1, 2) & 0xFFFFFF, 0u);
    // Reads outside the surface, such as x = 4 on a width of 4, answer 0.
    EXPECT_EQ(surface.GetPixel(4, 0), 0u);
    EXPECT_EQ(surface.GetPixel(-1, 0), 0u);
    // A zero width or a negative size gives an empty surface.
    EXPECT_FALSE(CreateDibDC(RECT{0, 0, 0, 10}));
    EXPECT_FALSE(DibSurface::Create(-3, 5));

    // Moving hands the pixels over and leaves the source empty.
    DibSurface moved = std::move(surface);
    EXPECT_FALSE(surface);
    EXPECT_EQ(moved.GetPixel(1, 0) & 0xFFFFFF, 0x0A141Eu);
}

TEST_F(LayeredOutputTest, UpdateLayeredFromDCPutsThePictureOnALayeredWindow) {
    // The same picture goes to a window with WS_EX_LAYERED and to one without; only the layered
    // one accepts it.
    sbtest::PlainWindow layered({10, 10, 50, 40}, true, nullptr, WS_POPUP, WS_EX_LAYERED);
    sbtest::PlainWindow plain({10, 10, 50, 40}, true);
    DibSurface surface = DibSurface::Create(40, 30);
    EXPECT_TRUE(UpdateLayeredFromDC(layered, surface.GetHDC()));
    // An alpha of 0x1FF, more than one byte holds, is still accepted.
    EXPECT_TRUE(UpdateLayeredFromDC(layered, surface.GetHDC(), {.alpha = 0x1FF}));
    EXPECT_FALSE(UpdateLayeredFromDC(plain, surface.GetHDC()));
}

// --- Shadows ---------------------------------------------------------------------------------

drawing::SkinImage LoadedSkin() {
    // Loads a 30 by 30 picture of one fill value, so the shadow tests have a skin with a picture.
    drawing::SkinImage skin;
    EXPECT_TRUE(skin.Load(MakeFilledPicture(30, 30, 0x80000000)));
    return skin;
}

TEST_F(LayeredOutputTest, AShadowLiesAroundAndBelowItsOwner) {
    sbtest::PlainWindow owner({100, 100, 400, 300}, true);
    const drawing::SkinImage skin = LoadedSkin();
    // The skin's inset of 3 sets the margin: the owner (100, 100)-(400, 300) is 300 by 200, so the
    // shadow starts at 97 and is 300 + 2 * 3 = 306 by 206.
    ASSERT_EQ(skin.GetInset(), 3);
    HWND shadow = CreateShadowWindow(owner, skin);
    ASSERT_TRUE(shadow);
    RECT r{};
    GetWindowRect(shadow, &r);
    EXPECT_EQ(r.left, 97);
    EXPECT_EQ(r.top, 97);
    EXPECT_EQ(r.right - r.left, 306);
    EXPECT_EQ(r.bottom - r.top, 206);
    EXPECT_EQ(GetWindow(shadow, GW_OWNER), owner.get());
    EXPECT_EQ(GetPropWindow(owner, kPropShadowOfOwner), shadow);
    // Properties link owner and shadow both ways; the transparent and tool-window styles let
    // clicks pass through and keep the shadow off the task bar.
    EXPECT_EQ(GetPropInt(shadow, kPropShadowWidth), 3);
    EXPECT_EQ(GetPropInt(shadow, kPropShadowCorner), 10);
    const LONG_PTR ex = GetWindowLongPtrA(shadow, GWL_EXSTYLE);
    EXPECT_TRUE(ex & WS_EX_LAYERED);
    EXPECT_TRUE(ex & WS_EX_TRANSPARENT);
    EXPECT_TRUE(ex & WS_EX_TOOLWINDOW);
    EXPECT_FALSE(IsWindowEnabled(shadow));
    EXPECT_EQ(ShadowWindowOf(owner), shadow);

    // It follows its owner.
    MoveWindow(owner, 200, 150, 100, 50, FALSE);
    // After the owner moves to (200, 150) at 100 by 50, the shadow goes to 197, 147 and is 106
    // wide; the calls with the second flag set then change visibility according to the first.
    MoveShadow(owner, true, false);
    GetWindowRect(shadow, &r);
    EXPECT_EQ(r.left, 197);
    EXPECT_EQ(r.top, 147);
    EXPECT_EQ(r.right - r.left, 106);
    MoveShadow(owner, false, true);
    EXPECT_FALSE(IsWindowVisible(shadow));
    MoveShadow(owner, true, true);
    EXPECT_TRUE(IsWindowVisible(shadow));
}

TEST_F(LayeredOutputTest, AFreedShadowEntryIsTakenAgain) {
    const drawing::SkinImage skin = LoadedSkin();
    sbtest::PlainWindow owner({0, 0, 50, 50});
    HWND first = CreateShadowWindow(owner, skin);
    // Each shadow keeps its table entry in a property, numbered from 1, so a property of 0 means
    // no entry.
    const int entry = GetPropInt(first, kPropShadowEntry);
    ASSERT_GE(entry, 1);
    const int count = ShadowEntryCount();
    EXPECT_EQ(GetShadowEntry(entry)->Window, first);
    // Destroying the shadow marks its entry free, and FindFreeShadowEntry then returns that entry.
    DestroyWindow(first);
    EXPECT_TRUE(GetShadowEntry(entry)->Free);
    EXPECT_EQ(FindFreeShadowEntry(), entry);

    // The next shadow takes the same entry, so the table does not grow.
    HWND second = CreateShadowWindow(owner, skin);
    EXPECT_EQ(GetPropInt(second, kPropShadowEntry), entry);
    EXPECT_EQ(ShadowEntryCount(), count);
    EXPECT_FALSE(GetShadowEntry(entry)->Free);
    EXPECT_TRUE(GetShadowEntry(entry)->Skin.IsLoaded());

    // An owner whose skin has no picture gets a shadow without an entry.
    HWND bare = CreateShadowWindow(owner, drawing::SkinImage());
    ASSERT_TRUE(bare);
    EXPECT_EQ(GetPropInt(bare, kPropShadowEntry), 0);
    EXPECT_EQ(ShadowEntryCount(), count);
}

}  // namespace
