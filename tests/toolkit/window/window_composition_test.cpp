// Window composition: the composite of the window picture, the control surfaces in z-order with
// their clips, the cross-fade underlay, and partial compositions that give the pixels of a whole one.
#include "toolkit/window/window_composition.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "tests/drawing/picture_bytes.h"
#include "tests/toolkit/support/toolkit_test_support.h"
#include "toolkit/window/window_list.h"
#include "toolkit/window/window_properties.h"

namespace {

using namespace toolkit;
using sbtest::FillSurface;
using sbtest::SurfacePixel;

constexpr std::uint32_t kRed = 0xFFFF0000;
constexpr std::uint32_t kGreen = 0xFF00FF00;
constexpr std::uint32_t kBlue = 0xFF0000FF;
constexpr std::uint32_t kBack = 0xFF302010;  // back colour 0x102030

// Whether two regions hold the same pixels of a 200 x 200 area (the rectangles that make them up
// can differ: Wine cuts a region into bands its own way).
bool SameRegion(HRGN a, HRGN b) {
    for (int y = -1; y < 200; ++y) {
        for (int x = -1; x < 200; ++x) {
            if ((PtInRegion(a, x, y) != FALSE) != (PtInRegion(b, x, y) != FALSE)) return false;
        }
    }
    return true;
}

class CompositionTest : public sbtest::ToolkitTest {
protected:
    HWND Make(LayeredWindow& window, int width = 120, int height = 80, int layered = 0) {
        CreateOptions o = sbtest::HiddenWindow(width, height);
        o.backColor = 0x102030;
        o.layered = layered;
        HWND made = window.Create(o);
        EXPECT_TRUE(made);
        return made;
    }
    // An object entered in the window's table with a surface of its rectangle's size, one pixel
    // value all over (or from a function of the surface's x and y).
    int Add(HWND window, RECT rect, std::uint32_t pixel, int container = 0) {
        objects_.push_back(std::make_unique<sbtest::RecordingObject>());
        const int id = sbtest::EnterControl(window, *objects_.back(), rect, container);
        ControlRecord& entry = *ControlEntry(window, id);
        entry.Surface = DibSurface::Create(rect.right - rect.left, rect.bottom - rect.top);
        FillSurface(entry.Surface.GetHDC(), RECT{0, 0, rect.right - rect.left, rect.bottom - rect.top}, pixel);
        return id;
    }
    static std::uint32_t Composed(const LayeredWindow& window, int x, int y) {
        return SurfacePixel(window.CompositeDC.GetHDC(), x, y);
    }
    // Every pixel of the composite, rows from the top.
    static std::vector<std::uint32_t> Pixels(const LayeredWindow& window) {
        std::vector<std::uint32_t> pixels;
        const HDC dc = window.CompositeDC.GetHDC();
        for (int y = 0; y < window.CompositeDC.GetHeight(); ++y) {
            for (int x = 0; x < window.CompositeDC.GetWidth(); ++x) pixels.push_back(SurfacePixel(dc, x, y));
        }
        return pixels;
    }

    std::vector<std::unique_ptr<sbtest::RecordingObject>> objects_;
};

TEST_F(CompositionTest, WithoutControlsTheCompositeIsThePicture) {
    LayeredWindow window;
    HWND w = Make(window);
    window.AddImageLayer(MakePicture(40, 30, [](int x, int y) { return drawing::Argb(0x80000000 | (x * 6) << 8 | y); }),
                         10, 10, 40, 30, 200);
    ASSERT_TRUE(window.Repaint());
    EXPECT_FALSE(window.CompositeDC) << "a repaint without push composes nothing";
    const std::optional<RECT> composed = ComposeWindowTree(w);
    ASSERT_TRUE(composed);
    EXPECT_EQ(composed->right, 120);
    EXPECT_EQ(composed->bottom, 80);
    EXPECT_EQ(GetPropValue(w, kPropCompositeDC), reinterpret_cast<std::intptr_t>(window.CompositeDC.GetHDC()));
    for (int y = 0; y < 80; ++y) {
        for (int x = 0; x < 120; ++x) {
            ASSERT_EQ(Composed(window, x, y), SurfacePixel(window.PictureDC.GetHDC(), x, y)) << x << "," << y;
        }
    }
}

TEST_F(CompositionTest, ARunningCrossFadeLiesUnderThePicture) {
    LayeredWindow window;
    HWND w = Make(window, 60, 40);
    window.FadeDC = DibSurface::Create(60, 40);
    FillSurface(window.FadeDC.GetHDC(), RECT{0, 0, 60, 40}, kRed);
    SetPropValue(w, kPropFadeRunning, 1);
    SetPropValue(w, kPropFadeAlpha, 0);
    ASSERT_TRUE(ComposeWindowTree(w, RunningFade(w)));
    EXPECT_EQ(Composed(window, 30, 20), kRed) << "alpha 0: the old picture alone";
    SetPropValue(w, kPropFadeAlpha, 255);
    ASSERT_TRUE(ComposeWindowTree(w, RunningFade(w)));
    EXPECT_EQ(Composed(window, 30, 20), kBack);
    SetPropValue(w, kPropFadeRunning, 0);
    EXPECT_FALSE(RunningFade(w));
}

TEST_F(CompositionTest, APartComposedFirstMakesACompositeOfThatPartOnly) {
    LayeredWindow window;
    HWND w = Make(window);
    const int id = Add(w, RECT{20, 10, 50, 30}, kGreen);
    ASSERT_FALSE(window.CompositeDC);
    const std::optional<RECT> composed = ComposeWindowTree(w, std::nullopt, CompositionPart{.controlId = id});
    ASSERT_TRUE(composed);
    EXPECT_TRUE(EqualRect(&*composed, &ControlEntry(w, id)->Rect));
    ASSERT_TRUE(window.CompositeDC);
    EXPECT_EQ(window.CompositeDC.GetWidth(), 120);
    EXPECT_EQ(Composed(window, 20, 10), kGreen);
    EXPECT_EQ(Composed(window, 49, 29), kGreen);
    EXPECT_EQ(Composed(window, 19, 10), 0u) << "outside the part nothing was composed";
    EXPECT_EQ(Composed(window, 50, 29), 0u);

    // A part outside the window composes nothing; an ID outside the table is refused.
    const std::optional<RECT> outside = ComposeWindowTree(w, std::nullopt, CompositionPart{.rect = RECT{200, 0, 300, 10}});
    ASSERT_TRUE(outside);
    EXPECT_TRUE(IsRectEmpty(&*outside));
    EXPECT_FALSE(ComposeWindowTree(w, std::nullopt, CompositionPart{.controlId = 99}));
    EXPECT_FALSE(ComposeWindowTree(nullptr));
}

TEST_F(CompositionTest, LaterEntriesAreDrawnOver) {
    LayeredWindow window;
    HWND w = Make(window);
    Add(w, RECT{10, 10, 60, 40}, kRed);
    Add(w, RECT{40, 20, 90, 60}, kBlue);
    Add(w, RECT{0, 0, 20, 20}, 0x80008000);  // half-transparent green over the red and the back
    ASSERT_TRUE(ComposeWindowTree(w));
    EXPECT_EQ(Composed(window, 30, 15), kRed);
    EXPECT_EQ(Composed(window, 45, 30), kBlue) << "the later entry covers the earlier one";
    EXPECT_EQ(Composed(window, 80, 50), kBlue);
    EXPECT_TRUE(sbtest::Near(Composed(window, 15, 15), 0xFF7F8000, 1)) << std::hex << Composed(window, 15, 15);
    EXPECT_TRUE(sbtest::Near(Composed(window, 5, 5), 0xFF189008, 1)) << std::hex << Composed(window, 5, 5);

    // A hidden entry and an entry without a surface are passed over.
    ControlEntry(w, 2)->Shown = false;
    ControlEntry(w, 1)->Surface.Reset();
    ASSERT_TRUE(ComposeWindowTree(w));
    EXPECT_EQ(Composed(window, 45, 30), kBack);
}

TEST_F(CompositionTest, AControlHangingOverTheLeftEdgeIsDrawnFromItsOwnX) {
    LayeredWindow window;
    HWND w = Make(window);
    const int id = Add(w, RECT{-10, 5, 20, 15}, 0);
    // Each surface column its own colour.
    HDC surface = ControlEntry(w, id)->Surface.GetHDC();
    for (int x = 0; x < 30; ++x) FillSurface(surface, RECT{x, 0, x + 1, 10}, 0xFF000000 | static_cast<std::uint32_t>(x * 8));
    for (const CompositionPart part : {CompositionPart{}, CompositionPart{.controlId = id}}) {
        ASSERT_TRUE(ComposeWindowTree(w, std::nullopt, part));
        EXPECT_EQ(Composed(window, 0, 5), 0xFF000000u | 80u) << "window x 0 is surface x 10";
        EXPECT_EQ(Composed(window, 19, 14), 0xFF000000u | (29u * 8u));
        EXPECT_EQ(Composed(window, 20, 10), kBack) << "up to the control's own right edge";
    }
}

TEST_F(CompositionTest, ASurfaceSmallerThanItsEntryIsDrawnWhereItHasPixels) {
    LayeredWindow window;
    HWND w = Make(window);
    // The entry grew (a resize without a redraw) while the surface kept its old size.
    const int id = Add(w, RECT{10, 10, 30, 25}, kRed);
    ControlEntry(w, id)->Rect = RECT{10, 10, 60, 50};
    for (const CompositionPart part : {CompositionPart{}, CompositionPart{.controlId = id}}) {
        ASSERT_TRUE(ComposeWindowTree(w, std::nullopt, part));
        EXPECT_EQ(Composed(window, 10, 10), kRed) << "the surface's pixels are drawn";
        EXPECT_EQ(Composed(window, 29, 24), kRed);
        EXPECT_EQ(Composed(window, 30, 24), kBack) << "beyond them the window picture shows";
        EXPECT_EQ(Composed(window, 45, 40), kBack);
    }
}

TEST_F(CompositionTest, ContainersClipTheControlsInside) {
    LayeredWindow window;
    HWND w = Make(window);
    const int container = Add(w, RECT{20, 20, 80, 60}, 0);
    ControlEntry(w, container)->ClipInset = 2;
    ControlEntry(w, container)->ClipCorner = 6;
    const int child = Add(w, RECT{10, 10, 100, 70}, kGreen, container);

    DibSurface probe = DibSurface::Create(120, 80);
    SetRoundClipRegion(w, child, probe.GetHDC());
    HRGN clip = CreateRectRgn(0, 0, 0, 0);
    ASSERT_EQ(GetClipRgn(probe.GetHDC(), clip), 1);
    HRGN expected = CreateRoundRectRgn(22, 22, 78, 58, 6, 6);
    EXPECT_TRUE(SameRegion(clip, expected));
    DeleteObject(expected);

    ASSERT_TRUE(ComposeWindowTree(w));
    EXPECT_EQ(Composed(window, 50, 40), kGreen);
    EXPECT_EQ(Composed(window, 21, 40), kBack) << "the clip inset";
    EXPECT_EQ(Composed(window, 22, 40), kGreen);
    EXPECT_EQ(Composed(window, 76, 40), kGreen);
    EXPECT_EQ(Composed(window, 77, 40), kBack) << "a rounded region leaves out its last column";
    EXPECT_EQ(Composed(window, 22, 22), kBack) << "the rounded corner";
    EXPECT_EQ(SurfacePixel(window.CompositeDC.GetHDC(), 21, 21), kBack);

    // Clip corner 0: the plain shrunk rectangle.
    ControlEntry(w, container)->ClipCorner = 0;
    SelectClipRgn(probe.GetHDC(), nullptr);
    SetRoundClipRegion(w, child, probe.GetHDC());
    ASSERT_EQ(GetClipRgn(probe.GetHDC(), clip), 1);
    expected = CreateRectRgn(22, 22, 78, 58);
    EXPECT_TRUE(SameRegion(clip, expected));
    DeleteObject(expected);
    ASSERT_TRUE(ComposeWindowTree(w));
    EXPECT_EQ(Composed(window, 22, 22), kGreen);
    EXPECT_EQ(Composed(window, 77, 40), kGreen);
    EXPECT_EQ(Composed(window, 78, 40), kBack);
    // The container's own clip never cuts its own surface.
    SelectClipRgn(probe.GetHDC(), nullptr);
    SetRoundClipRegion(w, container, probe.GetHDC());
    EXPECT_EQ(GetClipRgn(probe.GetHDC(), clip), 0) << "no clip at all";
    DeleteObject(clip);
}

TEST_F(CompositionTest, TheWindowOutlineClipsEverySurface) {
    LayeredWindow window;
    HWND w = Make(window, 120, 80);
    const int id = Add(w, RECT{0, 0, 120, 80}, kGreen);
    struct Case {
        int cornerProperty, corner;
    };
    for (const Case c : {Case{10, 8}, Case{2, 2}}) {
        SetPropValue(w, kPropClipBorder, 3);
        SetPropValue(w, kPropClipCorner, c.cornerProperty);
        DibSurface probe = DibSurface::Create(120, 80);
        SetRoundClipRegion(w, id, probe.GetHDC());
        HRGN clip = CreateRectRgn(0, 0, 0, 0);
        ASSERT_EQ(GetClipRgn(probe.GetHDC(), clip), 1);
        HRGN expected = CreateRoundRectRgn(3, 3, 118, 78, c.corner, c.corner);
        EXPECT_TRUE(SameRegion(clip, expected)) << "corner property " << c.cornerProperty;
        DeleteObject(expected);
        DeleteObject(clip);
    }
    ASSERT_TRUE(ComposeWindowTree(w));
    EXPECT_EQ(Composed(window, 2, 40), kBack);
    EXPECT_EQ(Composed(window, 3, 40), kGreen);
    EXPECT_EQ(Composed(window, 116, 40), kGreen);
    EXPECT_EQ(Composed(window, 117, 40), kBack);
    EXPECT_EQ(Composed(window, 60, 76), kGreen);
    EXPECT_EQ(Composed(window, 60, 77), kBack);
}

// A window full of what a partial composition must get right: a picture, overlapping controls
// with half-transparent faces, a control over the edge, a clipping container, the window outline.
class PartialCompositionTest : public CompositionTest {
protected:
    HWND Build(LayeredWindow& window, int layered) {
        HWND w = Make(window, 160, 100, layered);
        window.AddImageLayer(
            MakePicture(160, 100, [](int x, int y) { return drawing::Argb(0xC0000000 | (x << 16) | (y << 8) | 0x40); }), 0,
            0, 160, 100, 230);
        EXPECT_TRUE(window.Repaint());
        SetPropValue(w, kPropClipBorder, 2);
        SetPropValue(w, kPropClipCorner, 9);
        ids.push_back(Add(w, RECT{-10, 10, 40, 50}, 0x80400000));
        ids.push_back(Add(w, RECT{30, 20, 90, 70}, 0xFF2060A0));
        const int container = Add(w, RECT{70, 5, 150, 95}, 0x40101010);
        ControlEntry(w, container)->ClipInset = 3;
        ControlEntry(w, container)->ClipCorner = 10;
        ids.push_back(container);
        ids.push_back(Add(w, RECT{60, 0, 160, 40}, 0xC0008040, container));
        ids.push_back(Add(w, RECT{100, 60, 170, 110}, 0x60600060, container));
        return w;
    }
    std::vector<int> ids;
};

TEST_F(PartialCompositionTest, APartGivesThePixelsOfAWholeComposition) {
    for (int layered : {0, 1}) {
        LayeredWindow window;
        HWND w = Build(window, layered);
        window.FadeDC = DibSurface::Create(160, 100);
        FillSurface(window.FadeDC.GetHDC(), RECT{0, 0, 160, 100}, 0xFF8080FF);
        const std::optional<FadeUnderlay> fade = FadeUnderlay{window.FadeDC.GetHDC(), 170};
        ASSERT_TRUE(ComposeWindowTree(w, fade));
        std::uint32_t face = 0x20FFFFFF;
        for (int id : ids) {
            // The control changes its face; only its rectangle is composed again.
            const RECT& r = ControlEntry(w, id)->Rect;
            FillSurface(ControlEntry(w, id)->Surface.GetHDC(), RECT{0, 0, r.right - r.left, r.bottom - r.top}, face);
            face = (face + 0x1F103050) | 0x10000000;
            ASSERT_TRUE(ComposeWindowTree(w, fade, CompositionPart{.controlId = id}));
            const std::vector<std::uint32_t> partial = Pixels(window);
            ASSERT_TRUE(ComposeWindowTree(w, fade));
            const std::vector<std::uint32_t> whole = Pixels(window);
            ASSERT_EQ(partial.size(), whole.size());
            int differing = 0;
            for (std::size_t i = 0; i < whole.size(); ++i) differing += partial[i] != whole[i];
            EXPECT_EQ(differing, 0) << "control " << id << " layered " << layered;
        }
        // A rectangle part likewise.
        FillSurface(ControlEntry(w, ids[1])->Surface.GetHDC(), RECT{0, 0, 60, 50}, 0xFF000080);
        ASSERT_TRUE(ComposeWindowTree(w, fade, CompositionPart{.rect = RECT{0, 0, 100, 100}}));
        const std::vector<std::uint32_t> partial = Pixels(window);
        ASSERT_TRUE(ComposeWindowTree(w, fade));
        EXPECT_EQ(partial, Pixels(window)) << "layered " << layered;
    }
}

TEST_F(CompositionTest, TheRenderedCopyHoldsTheWholeWindow) {
    LayeredWindow window;
    HWND w = Make(window);
    const int id = Add(w, RECT{20, 10, 50, 30}, kGreen);
    ASSERT_TRUE(ComposeWindowTree(w));
    FillSurface(ControlEntry(w, id)->Surface.GetHDC(), RECT{0, 0, 30, 20}, kRed);
    const DibSurface rendered = RenderWindowTree(w, std::nullopt, CompositionPart{.controlId = id});
    ASSERT_TRUE(rendered);
    EXPECT_EQ(rendered.GetWidth(), 120);
    EXPECT_EQ(SurfacePixel(rendered.GetHDC(), 25, 15), kRed);
    EXPECT_EQ(SurfacePixel(rendered.GetHDC(), 5, 5), kBack) << "outside the part: the kept composite";
    EXPECT_NE(rendered.GetHDC(), window.CompositeDC.GetHDC());

    // Any other window: a transparent surface of its size.
    sbtest::PlainWindow plain(RECT{0, 0, 30, 20});
    const DibSurface other = RenderWindowTree(plain);
    ASSERT_TRUE(other);
    EXPECT_EQ(other.GetWidth(), 30);
    EXPECT_EQ(SurfacePixel(other.GetHDC(), 5, 5), 0u);
}

TEST_F(CompositionTest, ReadingTheWindowLeavesTheCompositeAsTheScreenHasIt) {
    // A layered window shown with a green control, whose surface then turns red unpresented: the
    // pixel query and the snapshot see red, the composite (what the screen shows) keeps green
    // until a present, so that a later partial present cannot leave the screen behind it.
    LayeredWindow window;
    HWND w = Make(window, 120, 80, 1);
    const int id = Add(w, RECT{20, 10, 50, 30}, kGreen);
    ASSERT_TRUE(ComposeWindowTree(w));
    FillSurface(ControlEntry(w, id)->Surface.GetHDC(), RECT{0, 0, 30, 20}, kRed);

    EXPECT_EQ(window.GetColourAt(25, 15), 0x0000FF) << "the query sees the control as it is now";
    const drawing::Bytes snapshot = window.Snapshot();
    const DecodedPicture picture(snapshot);
    ASSERT_EQ(picture.Width(), 120);
    EXPECT_EQ(picture.Pixel(25, 15) & 0xFFFFFF, 0xFF0000u);
    const DibSurface rendered = RenderWindowTree(w);
    EXPECT_EQ(SurfacePixel(rendered.GetHDC(), 25, 15), kRed);
    EXPECT_EQ(Composed(window, 25, 15), kGreen) << "the kept composite is not changed by reading";

    // A partial render likewise: the part is drawn into the copy only.
    const DibSurface part = RenderWindowTree(w, std::nullopt, CompositionPart{.controlId = id});
    EXPECT_EQ(SurfacePixel(part.GetHDC(), 25, 15), kRed);
    EXPECT_EQ(Composed(window, 25, 15), kGreen);
}

TEST_F(CompositionTest, ASizeChangeKeepsTheCompositeWhereItOverlaps) {
    LayeredWindow window;
    HWND w = Make(window);
    Add(w, RECT{0, 0, 30, 20}, kGreen);
    ASSERT_TRUE(ComposeWindowTree(w));
    SetWindowPos(w, nullptr, 0, 0, 150, 90, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    const std::optional<RECT> composed = ComposeWindowTree(w, std::nullopt, CompositionPart{.rect = RECT{100, 60, 150, 90}});
    ASSERT_TRUE(composed);
    EXPECT_EQ(window.CompositeDC.GetWidth(), 150);
    EXPECT_EQ(window.CompositeDC.GetHeight(), 90);
    EXPECT_EQ(Composed(window, 10, 10), kGreen) << "kept from before";
}

// --- Embedded child windows ---

// A parent window (layered or painted by BitBlt) whose picture is a gradient, and a child window
// inside it at (20, 10), 40 x 30, taken over as an embedded child.
class EmbeddedCompositionTest : public CompositionTest {
protected:
    static drawing::Argb Gradient(int x, int y) { return drawing::Argb(0xFF000000 | (x << 16) | (y << 8) | 0x40); }
    void Build(int layered, std::optional<int> childBackColor, HWND owner = nullptr) {
        CreateOptions o = sbtest::HiddenWindow(120, 80);
        o.left = 50;
        o.top = 60;
        o.layered = layered;
        o.parent = owner;
        o.visible = 1;  // a child is composed only while it is visible
        parent = parentWindow.Create(o);
        ASSERT_TRUE(parent);
        parentWindow.AddImageLayer(MakePicture(120, 80, Gradient), 0, 0, 120, 80, 255);
        ASSERT_TRUE(parentWindow.Repaint(0));
        childHandle = CreateWindowExA(0, "STATIC", "", WS_CHILD | WS_VISIBLE, 20, 10, 40, 30, parent, nullptr,
                                      GetModuleHandleA(nullptr), nullptr);
        ASSERT_TRUE(childHandle);
        ChildAdoptOptions c;
        c.backColor = childBackColor;
        c.backAlpha = 255;
        ASSERT_EQ(child.AdoptChildWindow(childHandle, c), childHandle);
        ASSERT_TRUE(child.Repaint(0));
    }
    void TearDown() override {
        if (IsWindow(parent)) DestroyWindow(parent);
        CompositionTest::TearDown();
    }
    LayeredWindow parentWindow;
    LayeredWindow child;
    HWND parent = nullptr;
    HWND childHandle = nullptr;
};

TEST_F(EmbeddedCompositionTest, AnEmbeddedChildIsComposedIntoItsLayeredParent) {
    Build(1, 0x00FF00);
    // A control of the child, in the child's coordinates.
    const int id = Add(childHandle, RECT{5, 5, 15, 15}, kBlue);
    ASSERT_GT(id, 0);
    ASSERT_TRUE(ComposeWindowTree(parent));
    EXPECT_EQ(Composed(parentWindow, 40, 35), kGreen) << "the child's picture";
    EXPECT_EQ(Composed(parentWindow, 30, 20), kBlue) << "the child's control";
    EXPECT_TRUE(sbtest::Near(Composed(parentWindow, 10, 5), Gradient(10, 5))) << "the parent around it";
    EXPECT_TRUE(sbtest::Near(Composed(parentWindow, 61, 41), Gradient(61, 41)));

    // A part of the parent that covers part of the child recomposes that part of the child too.
    FillSurface(ControlEntry(childHandle, id)->Surface.GetHDC(), RECT{0, 0, 10, 10}, kRed);
    ASSERT_TRUE(ComposeWindowTree(parent, std::nullopt, CompositionPart{.rect = RECT{0, 0, 30, 20}}));
    EXPECT_EQ(Composed(parentWindow, 27, 17), kRed);
    EXPECT_EQ(Composed(parentWindow, 33, 23), kBlue) << "outside the part: as composed before";

    // A hidden child is left out.
    ShowWindow(childHandle, SW_HIDE);
    ASSERT_TRUE(ComposeWindowTree(parent));
    EXPECT_TRUE(sbtest::Near(Composed(parentWindow, 40, 35), Gradient(40, 35)));
}

TEST_F(EmbeddedCompositionTest, AChildOfAPaintedParentShowsTheParentsPictureUnderItsOwn) {
    Build(0, std::nullopt);  // a child without back colour: the parent's picture shows through
    DibSurface under = DibSurface::Create(40, 30);
    ASSERT_TRUE(under);
    RenderParentBackground(childHandle, under.GetHDC());
    for (const POINT p : {POINT{0, 0}, POINT{39, 29}, POINT{17, 8}}) {
        EXPECT_TRUE(sbtest::Near(SurfacePixel(under.GetHDC(), p.x, p.y), Gradient(20 + p.x, 10 + p.y))) << p.x << "," << p.y;
    }
    // The child's own composition lays its picture over that background.
    ASSERT_TRUE(ComposeWindowTree(childHandle));
    EXPECT_TRUE(sbtest::Near(Composed(child, 17, 8), Gradient(37, 18)));

    // A running cross-fade of the parent lies under the parent's picture.
    parentWindow.FadeDC = DibSurface::Create(120, 80);
    FillSurface(parentWindow.FadeDC.GetHDC(), RECT{0, 0, 120, 80}, kRed);
    SetPropValue(parent, kPropFadeRunning, 1);
    SetPropValue(parent, kPropFadeAlpha, 255);
    DibSurface faded = DibSurface::Create(40, 30);
    RenderParentBackground(childHandle, faded.GetHDC());
    EXPECT_TRUE(sbtest::Near(SurfacePixel(faded.GetHDC(), 5, 5), Gradient(25, 15))) << "at alpha 255 the picture covers it";
    parentWindow.PictureDC.Reset();
    DibSurface fadeOnly = DibSurface::Create(40, 30);
    RenderParentBackground(childHandle, fadeOnly.GetHDC());
    EXPECT_EQ(SurfacePixel(fadeOnly.GetHDC(), 5, 5), kRed) << "without a picture the old one shows";
    SetPropValue(parent, kPropFadeRunning, 0);
}

TEST_F(EmbeddedCompositionTest, AnOwnersPictureNeverLiesUnderTheChildOfAnOwnedWindow) {
    // The owner lies where the parent lies, its picture one colour all over.
    LayeredWindow ownerWindow;
    CreateOptions o = sbtest::HiddenWindow(120, 80);
    o.left = 50;
    o.top = 60;
    o.backColor = 0x0000FF;
    const HWND owner = ownerWindow.Create(o);
    ASSERT_TRUE(owner);
    ASSERT_TRUE(ownerWindow.Repaint(0));
    Build(0, std::nullopt, owner);
    ASSERT_EQ(GetWindow(parent, GW_OWNER), owner);
    // Where the parent's picture has no pixels, nothing is under the child.
    parentWindow.PictureDC.Reset();
    DibSurface under = DibSurface::Create(40, 30);
    ASSERT_TRUE(under);
    RenderParentBackground(childHandle, under.GetHDC());
    for (const POINT p : {POINT{0, 0}, POINT{39, 29}, POINT{17, 8}}) {
        EXPECT_EQ(SurfacePixel(under.GetHDC(), p.x, p.y), 0u) << p.x << "," << p.y;
    }
    DestroyWindow(parent);
    DestroyWindow(owner);
}

// --- Presenting ---

// Replaces, while it lives, the address through which this program calls a routine of a system
// module (its import table entry), so that a test can make the system refuse a call.
class ImportReplacement {
public:
    ImportReplacement(const char* module, const char* routine, void* replacement) {
        const HMODULE system = GetModuleHandleA(module);
        const auto original = reinterpret_cast<ULONG_PTR>(system ? GetProcAddress(system, routine) : nullptr);
        auto* base = reinterpret_cast<std::uint8_t*>(GetModuleHandleA(nullptr));
        const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
        const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
        const IMAGE_DATA_DIRECTORY& imports = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
        if (!original || imports.VirtualAddress == 0) return;
        // Every entry that holds the routine (a program may import a module more than once).
        for (auto* d = reinterpret_cast<IMAGE_IMPORT_DESCRIPTOR*>(base + imports.VirtualAddress); d->Name; ++d) {
            for (auto* slot = reinterpret_cast<IMAGE_THUNK_DATA*>(base + d->FirstThunk); slot->u1.Function; ++slot) {
                if (slot->u1.Function != original) continue;
                slots_.push_back(&slot->u1.Function);
                Write(slots_.back(), reinterpret_cast<ULONG_PTR>(replacement));
            }
        }
        old_ = original;
    }
    ~ImportReplacement() {
        for (ULONG_PTR* slot : slots_) Write(slot, old_);
    }
    ImportReplacement(const ImportReplacement&) = delete;
    ImportReplacement& operator=(const ImportReplacement&) = delete;
    bool Active() const { return !slots_.empty(); }

private:
    static void Write(ULONG_PTR* slot, ULONG_PTR value) {
        DWORD protection = 0;
        VirtualProtect(slot, sizeof *slot, PAGE_READWRITE, &protection);
        *slot = value;
        VirtualProtect(slot, sizeof *slot, protection, &protection);
    }
    std::vector<ULONG_PTR*> slots_;
    ULONG_PTR old_ = 0;
};

struct RefusedPartialUpdate {
    static inline int calls = 0;
    static inline bool lastHadDirtyRect = false;
    static BOOL WINAPI Refuse(HWND, const UPDATELAYEREDWINDOWINFO* info) {
        ++calls;
        lastHadDirtyRect = info && info->prcDirty != nullptr;
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
};

TEST_F(CompositionTest, APartTheSystemRefusesIsPresentedWhole) {
    LayeredWindow window;
    CreateOptions o = sbtest::HiddenWindow(120, 80);
    o.backColor = 0x102030;
    o.layered = 1;
    o.visible = 1;
    HWND w = window.Create(o);
    ASSERT_TRUE(w);
    ASSERT_TRUE(ComposeWindowTree(w));
    ASSERT_TRUE(PresentCompositePart(w, RECT{10, 10, 30, 30})) << "taken as it is";

    RefusedPartialUpdate::calls = 0;
    const ImportReplacement refuse("user32.dll", "UpdateLayeredWindowIndirect",
                                   reinterpret_cast<void*>(&RefusedPartialUpdate::Refuse));
    ASSERT_TRUE(refuse.Active());
    EXPECT_TRUE(PresentCompositePart(w, RECT{10, 10, 30, 30})) << "the whole picture instead";
    EXPECT_EQ(RefusedPartialUpdate::calls, 1);
    EXPECT_TRUE(RefusedPartialUpdate::lastHadDirtyRect) << "the part was asked for first";
    EXPECT_TRUE(PresentCompositePart(w, RECT{0, 0, 120, 80}));
    EXPECT_FALSE(RefusedPartialUpdate::lastHadDirtyRect) << "the whole window goes without a dirty rectangle";

    // A window that is not layered any more refuses both: the failure is reported.
    SetWindowLongPtrA(w, GWL_EXSTYLE, GetWindowLongPtrA(w, GWL_EXSTYLE) & ~static_cast<LONG_PTR>(WS_EX_LAYERED));
    EXPECT_FALSE(PresentCompositePart(w, RECT{10, 10, 30, 30}));
    DestroyWindow(w);
}

}  // namespace
