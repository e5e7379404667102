/*
 * Tests the Graphics wrapper on ImageSurface bitmaps: draw hooks, transforms, clips, arrow heads,
 * angle helpers, image placement, text, driver strings, character-range regions and saved state.
 * RecordHook is the hook routine under test. It writes each call into the global g_hook and reads
 * the global g_surface to see whether the line was already inked when it was called.
 * GraphicsHookTest fills both in SetUp, and cases that make their own surface point g_surface at
 * it. RegionsRunOut swaps the region entries of the GDI+ function table so that creating a region
 * fails after a set count, and it puts them back on destruction.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "drawing/call_with_arguments.h"
#include "drawing/dib_canvas.h"
#include "drawing/graphics.h"
#include "tests/drawing/drawing_surface.h"
#include "tests/drawing/gdiplus_fixture.h"

using namespace drawing;

namespace {

// What the last hook call received; the block is copied and freed as its owner must.
struct HookCall {
    // code starts at -1 so that a recorded 0 shows a call was made. The block holds the argument
    // values as 32-bit integers, in the order the hooked operation passes them.
    int calls = 0;
    std::intptr_t userData = 0, graphics = 0, hookValue = 0, text = 0, code = -1;
    bool hadBlock = false;
    std::vector<std::int32_t> block;
    Bytes textBytes;  // the first bytes at the text address
    std::intptr_t result = 0;
    bool inkWhenCalled = false;
};
// These are globals because the hook is a plain function pointer with nothing to carry a context.
// Each test or case resets g_hook before drawing.
HookCall g_hook;
const ImageSurface* g_surface = nullptr;

// The six arguments arrive as integers: user data, context handle, hook value, the HGLOBAL of the
// argument block, a text address and an operation code. The block handle is read directly as a
// pointer to its values.
std::intptr_t WINAPI RecordHook(std::intptr_t userData, std::intptr_t graphics, std::intptr_t hookValue,
                                std::intptr_t block, std::intptr_t text, std::intptr_t code) {
    ++g_hook.calls;
    g_hook.userData = userData;
    g_hook.graphics = graphics;
    g_hook.hookValue = hookValue;
    g_hook.text = text;
    g_hook.code = code;
    g_hook.hadBlock = block != 0;
    if (block) {
        // The number of values is the block's size divided by 4. For example, a 16-byte block
        // holds four coordinates.
        const SIZE_T n = GlobalSize(reinterpret_cast<HGLOBAL>(block)) / sizeof(std::int32_t);
        const auto* values = reinterpret_cast<const std::int32_t*>(block);
        g_hook.block.assign(values, values + n);
        // The routine frees the block itself once it has copied the values.
        GlobalFree(reinterpret_cast<HGLOBAL>(block));
    }
    if (text) {
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(text);
        // Eight bytes are enough to hold a PNG signature, which is what image hooks point at.
        g_hook.textBytes.assign(bytes, bytes + 8);
    }
    // (5, 10) lies on the test line. Ink there at call time means the routine ran after the
    // drawing.
    if (g_surface) g_hook.inkWhenCalled = g_surface->Inked(5, 10);
    return g_hook.result;
}

// SetDrawHook and CreateFromHDC take the routine's address as an integer.
const auto kRoutine = reinterpret_cast<std::uintptr_t>(&RecordHook);

class GraphicsHookTest : public GdiplusTest {
protected:
    // A fresh record, and g_surface pointed at this fixture's surface, before every test.
    void SetUp() override {
        GdiplusTest::SetUp();
        g_hook = HookCall();
        g_surface = &surface_;
        ASSERT_TRUE(pen_.Create(0xFF000000, 1));
    }
    void TearDown() override { g_surface = nullptr; }
    // A horizontal line through y = 10.
    bool Line() { return surface_.graphics.DrawLine(pen_, 0.7f, 10.2f, 19.9f, 10.2f); }
    bool LineDrawn() const { return surface_.Inked(5, 10); }

    ImageSurface surface_{20, 20};
    Pen pen_;
};

// In mode 1 the routine is called before the drawing, and a nonzero result skips it. Mode 2 draws,
// then calls, and ignores the result. Mode 3 neither draws nor calls for a hooked operation. User
// data 0 turns off the call but still draws.
TEST_F(GraphicsHookTest, ModesDecideWhetherToDrawAndWhenToCall) {
    struct Case {
        const char* name;
        int mode;
        std::intptr_t userData, result;
        bool drawn;
        int calls;
        bool inkAtCall;
    } cases[] = {
        {"before, routine says no", 1, 77, 1, false, 1, false},
        {"before, routine says yes", 1, 77, 0, true, 1, false},
        {"after, result ignored", 2, 77, 1, true, 1, true},
        {"other mode: nothing at all", 3, 77, 0, false, 0, false},
        {"user data 0: drawn without a call", 1, 0, 1, true, 0, false},
    };
    for (const auto& c : cases) {
        // Each case gets its own surface, so ink left by one case cannot show in the next.
        ImageSurface surface(20, 20);
        g_surface = &surface;
        g_hook = HookCall();
        g_hook.result = c.result;
        ASSERT_TRUE(surface.graphics.SetDrawHook(kRoutine, c.userData, 5, c.mode)) << c.name;
        surface.graphics.DrawLine(pen_, 0.7f, 10.2f, 19.9f, 10.2f);
        EXPECT_EQ(surface.Inked(5, 10), c.drawn) << c.name;
        EXPECT_EQ(g_hook.calls, c.calls) << c.name;
        if (c.calls) {
            EXPECT_EQ(g_hook.inkWhenCalled, c.inkAtCall) << c.name;
        }
    }
}

// The routine returns 1 in before mode, so it is called but the line is not drawn.
TEST_F(GraphicsHookTest, RoutineReceivesTheArgumentBlockOfALine) {
    g_hook.result = 1;
    ASSERT_TRUE(surface_.graphics.SetDrawHook(kRoutine, 77, 5, kHookBefore));
    Line();
    EXPECT_EQ(g_hook.userData, 77);
    EXPECT_EQ(g_hook.graphics, static_cast<std::intptr_t>(surface_.graphics.GetHandle()));
    EXPECT_EQ(g_hook.hookValue, 5);
    EXPECT_EQ(g_hook.text, 0);
    EXPECT_EQ(g_hook.code, kHookDrawLine);
    // The float ends (0.7, 10.2) and (19.9, 10.2) are truncated to 0, 10, 19, 10.
    EXPECT_EQ(g_hook.block, (std::vector<std::int32_t>{0, 10, 19, 10}));
    EXPECT_FALSE(LineDrawn());
}

// The rectangle 1.9, -1.9, 10.5, 3 becomes 1, -1, 10, 3, each value moved toward zero.
// TruncateToInt turns NaN into 0 and holds values outside the int range to its ends.
TEST_F(GraphicsHookTest, BlocksTruncateTowardZero) {
    ASSERT_TRUE(surface_.graphics.SetDrawHook(kRoutine, 1, 0, kHookAfter));
    ASSERT_TRUE(surface_.graphics.DrawRectangle(pen_, 1.9f, -1.9f, 10.5f, 3));
    EXPECT_EQ(g_hook.code, kHookDrawRectangle);
    EXPECT_EQ(g_hook.block, (std::vector<std::int32_t>{1, -1, 10, 3}));
    EXPECT_EQ(TruncateToInt(-2.99), -2);
    EXPECT_EQ(TruncateToInt(NAN), 0);
    EXPECT_EQ(TruncateToInt(1e30), 2147483647);
    EXPECT_EQ(TruncateToInt(-1e30), -2147483647 - 1);
}

// In after mode, each hooked operation reports its own code, and the block holds its position
// values truncated.
TEST_F(GraphicsHookTest, EachHookedOperationTellsItsCodeAndText) {
    ASSERT_TRUE(surface_.graphics.SetDrawHook(kRoutine, 1, 0, kHookAfter));
    SolidBrush brush;
    ASSERT_TRUE(brush.Create(0xFF00FF00));
    Font font;
    ASSERT_TRUE(font.CreateFromName(kDefaultFontFace, 12));
    GraphicsPath path;
    ASSERT_TRUE(path.Create());
    ASSERT_TRUE(path.AddLine(1.5f, 2.5f, 7.9f, 3.1f));
    Bitmap image;
    ASSERT_TRUE(image.CreateBlank(4, 3));
    const std::string text = "Ab";
    const std::wstring wide = L"Ab";
    const PointF glyphs[] = {PointF(1.5f, 9.9f), PointF(8.2f, 9.9f)};

    // The layout rectangle (1.5, 2.5, 30, 10.9) becomes 1, 2, 30, 10. For a narrow string, the
    // text argument is the address that TextAddress gives.
    surface_.graphics.DrawString(text, font, brush, RectF(1.5f, 2.5f, 30, 10.9f));
    EXPECT_EQ(g_hook.code, kHookDrawString);
    EXPECT_EQ(g_hook.block, (std::vector<std::int32_t>{1, 2, 30, 10}));
    EXPECT_EQ(g_hook.text, static_cast<std::intptr_t>(TextAddress(text)));

    // Without a layout rectangle the block is all zeros, and the wide form passes the string's own
    // buffer.
    surface_.graphics.DrawStringW(wide, font, brush);
    EXPECT_EQ(g_hook.code, kHookDrawStringW);
    EXPECT_EQ(g_hook.block, (std::vector<std::int32_t>{0, 0, 0, 0}));
    EXPECT_EQ(g_hook.text, reinterpret_cast<std::intptr_t>(wide.c_str()));

    surface_.graphics.DrawDriverString(text, font, brush, glyphs);
    EXPECT_EQ(g_hook.code, kHookDrawDriverString);
    // Both glyph positions, (1.5, 9.9) and (8.2, 9.9), come out as 1, 9, 8, 9.
    EXPECT_EQ(g_hook.block, (std::vector<std::int32_t>{1, 9, 8, 9}));
    surface_.graphics.DrawDriverStringW(wide, font, brush, glyphs);
    EXPECT_EQ(g_hook.code, kHookDrawDriverStringW);

    surface_.graphics.FillRectangle(brush, 1, 2, 3, 4);
    EXPECT_EQ(g_hook.code, kHookFillRectangle);
    surface_.graphics.DrawPath(pen_, path);
    EXPECT_EQ(g_hook.code, kHookDrawPath);
    // A path reports its bounds: the line ends (1.5, 2.5) and (7.9, 3.1) truncate to 1, 2, 7, 3.
    EXPECT_EQ(g_hook.block, (std::vector<std::int32_t>{1, 2, 7, 3}));
    surface_.graphics.FillPath(brush, path);
    EXPECT_EQ(g_hook.code, kHookFillPath);

    const Bytes pngSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // For image operations, the text argument points at the image's bytes, which start with the
    // PNG signature.
    surface_.graphics.DrawImageAt(image, 2.5f, 3.5f);
    EXPECT_EQ(g_hook.code, kHookDrawImageAt);
    EXPECT_EQ(g_hook.block, (std::vector<std::int32_t>{2, 3}));
    EXPECT_EQ(g_hook.textBytes, pngSignature);
    surface_.graphics.DrawImageRect(image, 1, 2);
    EXPECT_EQ(g_hook.code, kHookDrawImageRect);
    // Without a width and height, DrawImageRect reports size 0 x 0.
    EXPECT_EQ(g_hook.block, (std::vector<std::int32_t>{1, 2, 0, 0}));
    EXPECT_EQ(g_hook.textBytes, pngSignature);
    // Nine hooked calls: four string forms, FillRectangle, DrawPath, FillPath and the two image
    // placements.
    EXPECT_EQ(g_hook.calls, 9);

    // Unhooked forms never call.
    surface_.graphics.DrawLineI(pen_, 0, 0, 5, 5);
    // DrawLineI and DrawImageAtI are not hooked, so the count stays at 9.
    surface_.graphics.DrawImageAtI(image, 0, 0);
    EXPECT_EQ(g_hook.calls, 9);
}

// Mode 3 holds back only hooked operations. DrawLineI is not hooked, so it draws.
TEST_F(GraphicsHookTest, UnhookedOperationsDrawInModeThree) {
    ASSERT_TRUE(surface_.graphics.SetDrawHook(kRoutine, 1, 0, 3));
    EXPECT_TRUE(surface_.graphics.DrawLineI(pen_, 0, 10, 19, 10));
    EXPECT_TRUE(LineDrawn());
    EXPECT_EQ(g_hook.calls, 0);
}

// CreateFromHDC with hook arguments stores the device context as the hook value, and the 9 is kept
// as user data.
TEST_F(GraphicsHookTest, CreateKeepsOrReplacesTheHook) {
    DibCanvas canvas;
    ASSERT_TRUE(canvas.Create(4, 4));
    Graphics g;
    ASSERT_TRUE(g.CreateFromHDC(canvas.GetHDC(), std::nullopt, kRoutine, 9, kHookAfter));
    EXPECT_EQ(g.GetDrawHook().hookValue, reinterpret_cast<std::intptr_t>(canvas.GetHDC()));
    ASSERT_TRUE(g.Delete());
    // Creating again without hook arguments keeps the stored routine and user data.
    ASSERT_TRUE(g.CreateFromHDC(canvas.GetHDC()));  // no hook arguments: the hook stays
    EXPECT_EQ(g.GetDrawHook().routine, kRoutine);
    EXPECT_EQ(g.GetDrawHook().userData, 9);
    ASSERT_TRUE(g.Delete());
    // From an image after a device context: that device context is still the hook value.
    Bitmap image;
    ASSERT_TRUE(image.CreateBlank(2, 2));
    // CreateFromImage takes the new user data 10 but keeps the hook value of the earlier device
    // context.
    ASSERT_TRUE(g.CreateFromImage(image, kRoutine, 10, kHookBefore));
    EXPECT_EQ(g.GetDrawHook().hookValue, reinterpret_cast<std::intptr_t>(canvas.GetHDC()));
    EXPECT_EQ(g.GetDrawHook().userData, 10);
    EXPECT_TRUE(g.Delete());
    // A second Delete makes no GDI+ call and leaves LastStatus alone.
    LastStatus = Gdiplus::Aborted;
    // The second Delete finds no context, so it returns false and leaves the Aborted status in
    // place.
    EXPECT_FALSE(g.Delete());
    EXPECT_EQ(LastStatus, Gdiplus::Aborted);
}

// Copies share one handle. Deleting through `second` clears the handle that `other.graphics` sees,
// so its own Delete then fails.
TEST_F(GraphicsHookTest, DeleteThroughOneCopyEndsItForAll) {
    Graphics copy(surface_.graphics);
    EXPECT_EQ(copy.GetHandle(), surface_.graphics.GetHandle());
    ImageSurface other(2, 2);
    Graphics second(other.graphics);
    EXPECT_TRUE(second.Delete());
    EXPECT_EQ(other.graphics.GetHandle(), 0u);
    EXPECT_FALSE(other.graphics.Delete());
}

using GraphicsTest = GdiplusTest;

TEST_F(GraphicsTest, TransformsAboutAPoint) {
    ImageSurface s(40, 40);
    Graphics& g = s.graphics;
    // Scaling by 2 about (10, 10) leaves that point in place. (20, 10) becomes 10 + 2 * 10 = 30.
    ASSERT_TRUE(g.ScaleWorldTransformAt(2, 2, PointF(10, 10)));
    PointF p[] = {PointF(10, 10), PointF(20, 10)};
    ASSERT_TRUE(g.TransformPoints(Gdiplus::CoordinateSpaceDevice, Gdiplus::CoordinateSpaceWorld, p));
    EXPECT_FLOAT_EQ(p[0].X, 10);
    EXPECT_FLOAT_EQ(p[0].Y, 10);
    EXPECT_FLOAT_EQ(p[1].X, 30);
    EXPECT_FLOAT_EQ(p[1].Y, 10);
    // Drawn: a 5 x 5 square at (10, 10) covers device pixels 10 to 19.
    SolidBrush red;
    ASSERT_TRUE(red.Create(0xFFFF0000));
    // The 5 x 5 square at (10, 10) covers device pixels 10..19. So 18 is inked, while 21 and 9 are
    // not.
    ASSERT_TRUE(g.FillRectangle(red, 10, 10, 5, 5));
    EXPECT_TRUE(s.Inked(18, 18));
    EXPECT_FALSE(s.Inked(21, 21));
    EXPECT_FALSE(s.Inked(9, 9));

    ASSERT_TRUE(g.ResetWorldTransform());
    // Turning (20, 10) by 90 degrees about (10, 10): the offset (10, 0) becomes (0, 10), giving
    // (10, 20).
    ASSERT_TRUE(g.RotateWorldTransformAt(90, PointF(10, 10)));
    PointF q[] = {PointF(20, 10)};
    ASSERT_TRUE(g.TransformPoints(Gdiplus::CoordinateSpaceDevice, Gdiplus::CoordinateSpaceWorld, q));
    EXPECT_NEAR(q[0].X, 10, 1e-4);
    EXPECT_NEAR(q[0].Y, 20, 1e-4);

    // GetWorldTransform into an uncreated matrix fails and leaves it without a native handle.
    Matrix never;
    EXPECT_FALSE(g.GetWorldTransform(never));
    EXPECT_EQ(never.native(), nullptr);
    Matrix m;
    ASSERT_TRUE(m.Create());
    ASSERT_TRUE(g.GetWorldTransform(m));
    std::array<float, 6> e{};
    ASSERT_TRUE(m.GetElements(e));
    // e[1] of a 90-degree rotation is its sine, which is 1.
    EXPECT_NEAR(e[1], 1, 1e-5);  // rotated by 90 degrees
}

// Without a context, GetNearestColor returns the colour it was given and sets a failing status.
// Drawing fails, and the clip bounds are empty.
TEST_F(GraphicsTest, ContextlessOperationsFailQuietly) {
    Graphics none;
    EXPECT_EQ(none.GetNearestColor(0x12345678), 0x12345678u);
    EXPECT_NE(LastStatus, Gdiplus::Ok);
    Pen pen;
    EXPECT_FALSE(none.DrawLine(pen, 0, 0, 1, 1));
    EXPECT_EQ(none.GetClipBounds().Width, 0);
    EXPECT_FALSE(none.SetDrawHook(kRoutine, 1, 0, 1));  // stored, but no context
    EXPECT_EQ(none.GetDrawHook().routine, kRoutine);
}

// The first clip is 0..20 and the second is 10..30. (5, 5) lies only in the first, (15, 15) in
// both, and (25, 25) only in the second. So xor inks 5 and 25, exclude keeps 5, and complement
// keeps 25.
TEST_F(GraphicsTest, ClipsByRectanglePathAndCombineModes) {
    SolidBrush red;
    ASSERT_TRUE(red.Create(0xFFFF0000));
    struct Case {
        const char* name;
        CombineMode second;
        bool at5, at15, at25;  // ink at (5, 5), (15, 15), (25, 25)
    } cases[] = {
        {"replace", Gdiplus::CombineModeReplace, false, true, true},
        {"intersect", Gdiplus::CombineModeIntersect, false, true, false},
        {"union", Gdiplus::CombineModeUnion, true, true, true},
        {"xor", Gdiplus::CombineModeXor, true, false, true},
        {"exclude", Gdiplus::CombineModeExclude, true, false, false},
        {"complement", Gdiplus::CombineModeComplement, false, false, true},
    };
    for (const auto& c : cases) {
        ImageSurface s(30, 30);
        ASSERT_TRUE(s.graphics.SetClipRect(0, 0, 20, 20)) << c.name;
        ASSERT_TRUE(s.graphics.SetClipRectI(10, 10, 20, 20, c.second)) << c.name;
        ASSERT_TRUE(s.graphics.FillRectangle(red, 0, 0, 30, 30)) << c.name;
        EXPECT_EQ(s.Inked(5, 5), c.at5) << c.name;
        EXPECT_EQ(s.Inked(15, 15), c.at15) << c.name;
        EXPECT_EQ(s.Inked(25, 25), c.at25) << c.name;
    }
    // A path clip: a disc in the middle.
    ImageSurface s(30, 30);
    GraphicsPath disc;
    ASSERT_TRUE(disc.Create());
    ASSERT_TRUE(disc.AddEllipse(5, 5, 20, 20));
    ASSERT_TRUE(s.graphics.SetClipPath(disc));
    EXPECT_FALSE(s.graphics.IsClipEmpty());
    EXPECT_TRUE(s.graphics.IsVisiblePoint(15, 15));
    EXPECT_FALSE(s.graphics.IsVisiblePointI(6, 6));
    ASSERT_TRUE(s.graphics.FillRectangle(red, 0, 0, 30, 30));
    EXPECT_TRUE(s.Inked(15, 15));
    EXPECT_FALSE(s.Inked(6, 6));
    EXPECT_FALSE(s.Inked(1, 15));
    Region clip;
    ASSERT_TRUE(clip.Create());
    ASSERT_TRUE(s.graphics.GetClip(clip));
    EXPECT_TRUE(clip.IsVisiblePoint(PointF(15, 15)));
    Region never;
    // GetClip into an uncreated region fails. After ResetClip, corners outside the disc are
    // visible again.
    EXPECT_FALSE(s.graphics.GetClip(never));
    ASSERT_TRUE(s.graphics.ResetClip());
    EXPECT_TRUE(s.graphics.IsVisiblePoint(1, 1));
}

// The tip is (x + dx, y + dy), and each barb sits 9 back from the tip and 5 to the side. For
// example, (0, 0, 100, 0) gives (91, 5) and (91, -5). A zero direction at (7, 9) gives the barbs
// (12, 4) and (2, 14).
TEST_F(GraphicsTest, ArrowHeads) {
    struct Case {
        int x, y, dx, dy;
        PointF tip, barb1, barb2;
    } cases[] = {
        {0, 0, 100, 0, {100, 0}, {91, 5}, {91, -5}},
        {7, 9, 0, 0, {7, 9}, {12, 4}, {2, 14}},
        {0, 0, -100, 0, {-100, 0}, {-91, -5}, {-91, 5}},
        {0, 0, 0, 100, {0, 100}, {-5, 91}, {5, 91}},
        {0, 0, 0, -100, {0, -100}, {5, -91}, {-5, -91}},
    };
    for (const auto& c : cases) {
        // The vector starts with one point and must come back with exactly the three points of the
        // head.
        std::vector<PointF> head{PointF(1, 1)};
        Graphics::GetArrowHead(c.x, c.y, c.dx, c.dy, head);
        ASSERT_EQ(head.size(), 3u);
        const PointF want[] = {c.tip, c.barb1, c.barb2};
        for (int i = 0; i < 3; ++i) {
            EXPECT_FLOAT_EQ(head[i].X, want[i].X) << c.dx << "," << c.dy << " point " << i;
            EXPECT_FLOAT_EQ(head[i].Y, want[i].Y) << c.dx << "," << c.dy << " point " << i;
        }
    }
    // Drawn: the shaft and the head's outline.
    ImageSurface s(40, 40);
    Pen pen;
    ASSERT_TRUE(pen.Create(0xFF000000, 1));
    // The tip is at (32, 20), so the upper barb ends near (23, 15). The check allows a
    // neighbouring pixel.
    s.graphics.DrawArrow(pen, PointF(2, 20), PointF(32, 20));
    EXPECT_TRUE(s.Inked(10, 20));
    EXPECT_TRUE(s.Inked(23, 15) || s.Inked(23, 16) || s.Inked(24, 15));  // on the upper barb
    EXPECT_FALSE(s.Inked(10, 10));
}

TEST_F(GraphicsTest, AngleHelpers) {
    // An input just above 1 still gives the helpers' value for a right angle, 1.57079632675.
    // ArcCos(-1) gives their 3.1415926535, and 2 gives NaN.
    EXPECT_DOUBLE_EQ(Graphics::ArcSin(1.00000005), 1.57079632675);
    EXPECT_DOUBLE_EQ(Graphics::ArcSin(-1), -1.57079632675);
    EXPECT_DOUBLE_EQ(Graphics::ArcCos(-1), 3.1415926535);
    EXPECT_DOUBLE_EQ(Graphics::ArcCos(1), 0);
    EXPECT_DOUBLE_EQ(Graphics::ArcCos(0), 2 * std::atan(1.0));
    EXPECT_NEAR(Graphics::ArcSin(0.5), std::asin(0.5), 1e-12);
    EXPECT_TRUE(std::isnan(Graphics::ArcSin(2)));
}

TEST_F(GraphicsTest, PointsAndCircles) {
    ImageSurface s(40, 40);
    Pen pen;
    ASSERT_TRUE(pen.Create(0xFF0000FF, 2.7f));
    // A disc of diameter 2.4 whose bounding square starts at (5, 5).
    ASSERT_TRUE(s.graphics.DrawPoint(pen, 5, 5));
    EXPECT_TRUE(s.Inked(6, 6));
    EXPECT_EQ(s.Pixel(6, 6), 0xFF0000FFu);
    EXPECT_FALSE(s.Inked(4, 4));
    EXPECT_FALSE(s.Inked(8, 8));
    Pen thin;
    ASSERT_TRUE(thin.Create(0xFF000000, 1));
    // The circle's box is (10, 10) to (30, 30): centre (20, 20), radius 10. The edges at x 10 and
    // 30 and at y 10 are inked, each allowing a neighbouring pixel, while the centre and x 32 are
    // not.
    ASSERT_TRUE(s.graphics.DrawCircle(thin, 10, 10, 20));
    EXPECT_TRUE(s.Inked(10, 20) || s.Inked(11, 20));
    EXPECT_TRUE(s.Inked(30, 20) || s.Inked(29, 20));
    EXPECT_TRUE(s.Inked(20, 10) || s.Inked(20, 11));
    EXPECT_FALSE(s.Inked(20, 20));
    EXPECT_FALSE(s.Inked(32, 20));
    SolidBrush brush;
    ASSERT_TRUE(brush.Create(0xFF00FF00));
    ASSERT_TRUE(s.graphics.FillCircleI(brush, 10, 10, 20));
    EXPECT_TRUE(s.Inked(20, 20));
}

// A w x h image, opaque red.
Bitmap RedImage(int w, int h) {
    // The context is deleted before the bitmap is returned, so nothing is left open on the image.
    Bitmap image;
    EXPECT_TRUE(image.CreateBlank(w, h));
    Graphics g;
    EXPECT_TRUE(g.CreateFromImage(image));
    g.Clear(0xFFFF0000);
    g.Delete();
    return image;
}

// Given only one dimension, the image keeps its 2:1 aspect. A height of 50 gives a width of 100,
// and a width of 50 gives a height of 25. Given both, the image is stretched to them.
TEST_F(GraphicsTest, ImagePlacementsAndTheAspectRule) {
    const Bitmap image = RedImage(200, 100);
    struct Case {
        const char* name;
        std::optional<float> width, height;
        int drawnWidth, drawnHeight;
    } cases[] = {
        {"own size", std::nullopt, std::nullopt, 200, 100},
        {"height only", std::nullopt, 50.0f, 100, 50},
        {"width only", 50.0f, std::nullopt, 50, 25},
        {"both", 30.0f, 60.0f, 30, 60},
    };
    for (const auto& c : cases) {
        for (bool integers : {false, true}) {
            ImageSurface s(220, 120);
            const bool ok = integers
                                ? s.graphics.DrawImageScaledI(image, 0, 0,
                                                              c.width ? std::optional<int>(int(*c.width)) : std::nullopt,
                                                              c.height ? std::optional<int>(int(*c.height)) : std::nullopt)
                                : s.graphics.DrawImageScaled(image, 0, 0, c.width, c.height);
            ASSERT_TRUE(ok) << c.name;
            // Inside near the drawn corner, and just past the right edge and below the bottom,
            // both of which must stay clear.
            EXPECT_TRUE(s.Inked(c.drawnWidth - 2, c.drawnHeight - 2)) << c.name;
            EXPECT_FALSE(s.Inked(c.drawnWidth + 2, c.drawnHeight / 2)) << c.name;
            EXPECT_FALSE(s.Inked(c.drawnWidth / 2, c.drawnHeight + 2)) << c.name;
        }
    }
    ImageSurface s(220, 120);
    // The 200 x 100 image placed at (5, 5) ends at 205, 105.
    ASSERT_TRUE(s.graphics.DrawImageRect(image, 5, 5));  // own size without width and height
    EXPECT_TRUE(s.Inked(203, 103));
    EXPECT_FALSE(s.Inked(4, 4));
    ImageSurface part(50, 50);
    const Bitmap small = RedImage(20, 10);
    // Source x 5, y 0, 10 x 10 lands at 10..19 on the surface, so 22 stays clear. The 20 x 10
    // image at (30, 30) covers y 30..39, so 41 stays clear.
    ASSERT_TRUE(part.graphics.DrawImagePart(small, 10, 10, 5, 0, 10, 10));  // 10 x 10 of it
    EXPECT_TRUE(part.Inked(18, 18));
    EXPECT_FALSE(part.Inked(22, 15));
    ASSERT_TRUE(part.graphics.DrawImageAt(small, 30, 30));
    EXPECT_TRUE(part.Inked(48, 38));
    EXPECT_FALSE(part.Inked(48, 41));
}

TEST_F(GraphicsTest, ImagesWithColourMatrixAndOpacity) {
    const Bitmap image = RedImage(10, 10);
    ImageAttributes half;
    ASSERT_TRUE(half.Create());
    // The matrix is 5 x 5, row-major, at index row * 5 + column. m[6] keeps green, m[18] halves
    // alpha, and m[24] is the constant row's 1.
    ColorMatrix m{};
    m[0] = 0;  // red -> none
    m[2] = 1;  // red -> blue (row 0, column 2)
    m[6] = 1;
    m[18] = 0.5f;  // alpha halved
    m[24] = 1;
    ASSERT_TRUE(half.SetColorMatrix(m));
    ImageSurface s(20, 20);
    ASSERT_TRUE(s.graphics.DrawImageRect(image, 0, 0, std::nullopt, std::nullopt, Gdiplus::UnitPixel, &half));
    // Red turned to blue at half alpha. The surface stores unpremultiplied ARGB, so blue stays
    // high.
    const Argb p = s.Pixel(5, 5);
    EXPECT_NEAR(Alpha(p), 128, 2);
    EXPECT_EQ(Red(p), 0);
    EXPECT_GT(Blue(p), 200);
}

TEST_F(GraphicsTest, TextLeavesInkInsideItsMeasuredBox) {
    ImageSurface s(120, 40);
    Font font;
    ASSERT_TRUE(font.CreateFromName(kDefaultFontFace, 16, 0, Gdiplus::UnitPixel)) << LastStatus;
    SolidBrush black;
    ASSERT_TRUE(black.Create(0xFF000000));
    // A zero-size layout gives a box with no wrapping, and the drawing must stay inside the
    // measured box plus one pixel on each side.
    const RectF layout(4, 4, 0, 0);
    const std::string text = "测试 Ab";
    ASSERT_TRUE(s.graphics.DrawString(text, font, black, layout));
    RectF box;
    ASSERT_TRUE(s.graphics.MeasureString(text, font, layout, nullptr, box));
    EXPECT_GT(box.Width, 20);
    EXPECT_GT(box.Height, 10);
    int inside = 0, outside = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 120; ++x) {
            if (!s.Inked(x, y)) continue;
            const bool in = x >= box.X - 1 && x <= box.X + box.Width + 1 && y >= box.Y - 1 &&
                            y <= box.Y + box.Height + 1;
            ++(in ? inside : outside);
        }
    EXPECT_GT(inside, 20);
    EXPECT_EQ(outside, 0);
}

// Under CmapLookup alone, "abc" needs a position for each character: 3 draws, while 2 or 1 fail
// with InvalidParameter. With RealizedAdvance a single position is enough, but 0 still fails. The
// wide form must behave the same way.
TEST_F(GraphicsTest, DriverStringNeedsAPositionPerCharacter) {
    Font font;
    ASSERT_TRUE(font.CreateFromName(kDefaultFontFace, 16, 0, Gdiplus::UnitPixel));
    SolidBrush black;
    ASSERT_TRUE(black.Create(0xFF000000));
    const std::vector<PointF> three = {PointF(4, 20), PointF(14, 20), PointF(24, 20)};
    const int cmap = Gdiplus::DriverStringOptionsCmapLookup;
    const int advance = cmap | Gdiplus::DriverStringOptionsRealizedAdvance;
    const struct {
        size_t positions;
        int flags;
        bool drawn;
    } cases[] = {{3, cmap, true}, {2, cmap, false}, {1, cmap, false}, {1, advance, true}, {0, advance, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.positions << " positions, flags " << c.flags);
        const std::span<const PointF> positions(three.data(), c.positions);
        ImageSurface s(40, 30);
        EXPECT_EQ(s.graphics.DrawDriverString("abc", font, black, positions, c.flags), c.drawn);
        ImageSurface w(40, 30);
        EXPECT_EQ(w.graphics.DrawDriverStringW(L"abc", font, black, positions, c.flags), c.drawn);
        if (!c.drawn) {
            EXPECT_EQ(LastStatus, Gdiplus::InvalidParameter);
        }
    }
}

TEST_F(GraphicsTest, CharacterRangesBecomeRegions) {
    ImageSurface s(200, 40);
    Font font;
    ASSERT_TRUE(font.CreateFromName(kDefaultFontFace, 16, 0, Gdiplus::UnitPixel));
    StringFormat format;
    ASSERT_TRUE(format.Create());
    ASSERT_TRUE(format.SetMeasurableCharacterRanges({{0, 2}, {4, 2}}));
    const RectF layout(0, 0, 200, 40);
    std::vector<Region> regions(1);
    LastStatus = Gdiplus::Ok;
    // A count of 0 against two ranges is refused with InvalidParameter, and the vector keeps its
    // single region.
    EXPECT_FALSE(s.graphics.MeasureCharacterRanges("abcdef", font, layout, format, 0, regions));
    EXPECT_EQ(LastStatus, Gdiplus::InvalidParameter);
    EXPECT_EQ(regions.size(), 1u);
    // With a count of 2 the vector is resized to 2 regions. The "ef" region starts at or after the
    // end of "ab".
    ASSERT_TRUE(s.graphics.MeasureCharacterRanges("abcdef", font, layout, format, 2, regions));
    ASSERT_EQ(regions.size(), 2u);
    const RectF first = regions[0].GetBounds(&s.graphics), second = regions[1].GetBounds(&s.graphics);
    EXPECT_GT(first.Width, 0);
    EXPECT_GT(second.Width, 0);
    EXPECT_GE(second.X, first.X + first.Width);
}


// GDI+ makes only the first `allowed` regions asked for while it lives, and the regions deleted
// meanwhile are recorded.
class RegionsRunOut {
public:
    // current_ is static so that the static replacements can find the live instance, which means
    // only one may exist at a time. The real entries are saved so they can be called through and
    // put back.
    explicit RegionsRunOut(int allowed) {
        current_ = this;
        allowed_ = allowed;
        realCreate_ = std::exchange(Table().GdipCreateRegion, &Create);
        realDelete_ = std::exchange(Table().GdipDeleteRegion, &Delete);
    }
    ~RegionsRunOut() {
        Table().GdipCreateRegion = realCreate_;
        Table().GdipDeleteRegion = realDelete_;
        current_ = nullptr;
    }
    RegionsRunOut(const RegionsRunOut&) = delete;
    RegionsRunOut& operator=(const RegionsRunOut&) = delete;
    std::vector<Gdiplus::GpRegion*> made, deleted;

private:
    // Gdip() hands out the table as const, and the cast lets the test replace its entries.
    static GdiplusApi& Table() { return const_cast<GdiplusApi&>(Gdip()); }
    static Gdiplus::Status WINGDIPAPI Create(Gdiplus::GpRegion** region) {
        // allowed_ is counted down after the test. With 2, the first two calls pass (2, then 1)
        // and the third sees 0 and fails with OutOfMemory.
        if (current_->allowed_-- <= 0) return Gdiplus::OutOfMemory;
        const Gdiplus::Status status = current_->realCreate_(region);
        if (status == Gdiplus::Ok) current_->made.push_back(*region);
        return status;
    }
    // Every deletion is recorded, whoever made the region, and then passed on to the real
    // function.
    static Gdiplus::Status WINGDIPAPI Delete(Gdiplus::GpRegion* region) {
        current_->deleted.push_back(region);
        return current_->realDelete_(region);
    }
    static inline RegionsRunOut* current_ = nullptr;
    int allowed_ = 0;
    decltype(GdiplusApi::GdipCreateRegion) realCreate_ = nullptr;
    decltype(GdiplusApi::GdipDeleteRegion) realDelete_ = nullptr;
};

// Three one-character ranges need three regions, but only two can be made. The third fails with
// OutOfMemory.
TEST_F(GraphicsTest, RegionsMadeBeforeOneThatFailsAreFreed) {
    ImageSurface s(200, 40);
    Font font;
    ASSERT_TRUE(font.CreateFromName(kDefaultFontFace, 16, 0, Gdiplus::UnitPixel));
    StringFormat format;
    ASSERT_TRUE(format.Create());
    ASSERT_TRUE(format.SetMeasurableCharacterRanges({{0, 1}, {1, 1}, {2, 1}}));
    std::vector<Region> regions(1);
    const NativeHandle kept = regions[0].GetHandle();
    std::vector<Gdiplus::GpRegion*> made, deleted;
    {
        RegionsRunOut runOut(2);
        EXPECT_FALSE(s.graphics.MeasureCharacterRanges("abc", font, RectF(0, 0, 200, 40), format, 3, regions));
        EXPECT_EQ(LastStatus, Gdiplus::OutOfMemory);
        made = runOut.made;
        deleted = runOut.deleted;
    }
    ASSERT_EQ(made.size(), 2u);
    // The order of deletion is not fixed, so both lists are sorted before comparing them.
    std::sort(made.begin(), made.end());
    std::sort(deleted.begin(), deleted.end());
    EXPECT_EQ(deleted, made) << "the two regions made are deleted";
    ASSERT_EQ(regions.size(), 1u) << "the caller's array as it was";
    // On failure the caller's vector keeps its size and its original region handle.
    EXPECT_EQ(regions[0].GetHandle(), kept);
}
}  // namespace

namespace {

TEST_F(GraphicsTest, StateSaveAndContainers) {
    ImageSurface s(10, 10);
    Graphics& g = s.graphics;
    ASSERT_TRUE(g.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias));
    EXPECT_EQ(g.GetSmoothingMode(), Gdiplus::SmoothingModeAntiAlias);
    ASSERT_TRUE(g.SetCompositingMode(Gdiplus::CompositingModeSourceCopy));
    EXPECT_EQ(g.GetCompositingMode(), Gdiplus::CompositingModeSourceCopy);
    ASSERT_TRUE(g.SetRenderingOrigin(3, 4));
    int x = 0, y = 0;
    ASSERT_TRUE(g.GetRenderingOrigin(x, y));
    EXPECT_EQ(x, 3);
    EXPECT_EQ(y, 4);
    ASSERT_TRUE(g.SetPageUnit(Gdiplus::UnitPixel));
    EXPECT_EQ(g.GetPageUnit(), Gdiplus::UnitPixel);
    // Restore undoes the translation made after Save, so (1, 1) maps to itself again.
    const Gdiplus::GraphicsState state = g.Save();
    ASSERT_TRUE(g.TranslateWorldTransform(5, 0));
    ASSERT_TRUE(g.Restore(state));
    PointF p[] = {PointF(1, 1)};
    ASSERT_TRUE(g.TransformPoints(Gdiplus::CoordinateSpaceDevice, Gdiplus::CoordinateSpaceWorld, p));
    EXPECT_FLOAT_EQ(p[0].X, 1);
    // The clip set inside the container ends with EndContainer, so (5, 5) is visible again.
    const Gdiplus::GraphicsContainer container = g.BeginContainer2();
    ASSERT_TRUE(g.SetClipRectI(0, 0, 2, 2));
    ASSERT_TRUE(g.EndContainer(container));
    EXPECT_TRUE(g.IsVisiblePointI(5, 5));  // the clip ended with its container
    ASSERT_TRUE(g.Clear(0xFF102030));
    // Flush before reading, so the cleared colour is in the bitmap.
    ASSERT_TRUE(g.Flush());
    EXPECT_EQ(s.Pixel(9, 9), 0xFF102030u);
}

TEST_F(GraphicsTest, GdiDrawingThroughTheContext) {
    DibCanvas canvas;
    ASSERT_TRUE(canvas.Create(8, 8));
    Graphics g;
    ASSERT_TRUE(g.CreateFromHDC(canvas.GetHDC()));
    // GetDC hands out a GDI device context for the canvas. The pixel GDI sets there reads back
    // from the canvas as the COLORREF RGB(255, 0, 0).
    HDC dc = g.GetDC();
    ASSERT_NE(dc, nullptr);
    EXPECT_NE(SetPixel(dc, 2, 2, RGB(255, 0, 0)), COLORREF(-1));
    EXPECT_TRUE(g.ReleaseDC(dc));
    EXPECT_EQ(canvas.GetPixel(2, 2), RGB(255, 0, 0));
    EXPECT_GT(g.GetDpiX(), 0);
    EXPECT_TRUE(g.Delete());
}

}  // namespace
