// Embedded child windows: a child or popup window taken over as part of its top-level toolkit
// window, and the take-overs that are refused, which leave the window as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "tests/drawing/picture_bytes.h"
#include "tests/toolkit/support/toolkit_test_support.h"
#include "toolkit/window/embedded_child.h"
#include "toolkit/window/window_list.h"
#include "toolkit/window/window_properties.h"

namespace {

using namespace toolkit;

// The frame style bits given to test windows. A take-over removes the caption and border bits and
// keeps the thick frame.
constexpr LONG_PTR kFramed = WS_CAPTION | WS_BORDER | WS_THICKFRAME;

class ChildTakeoverTest : public sbtest::ToolkitTest {
protected:
    void SetUp() override {
        sbtest::ToolkitTest::SetUp();
        // Every test runs under a hidden 300 x 200 toolkit window, which serves as the top of the
        // parent chain.
        top = topWindow.Create(sbtest::HiddenWindow(300, 200));
        ASSERT_TRUE(top);
    }
    void TearDown() override {
        // Some tests destroy their windows themselves, so IsWindow keeps a handle from being
        // destroyed twice.
        for (HWND w : made) {
            if (IsWindow(w)) DestroyWindow(w);
        }
        sbtest::ToolkitTest::TearDown();
    }
    // Every window made here is a STATIC window at (10, 20), 80 x 60. It is recorded in made for
    // TearDown.
    HWND Make(LONG_PTR style, HWND parent, LONG_PTR exStyle = 0) {
        HWND w = CreateWindowExA(static_cast<DWORD>(exStyle), "STATIC", "child", static_cast<DWORD>(style), 10, 20, 80, 60,
                                 parent, nullptr, GetModuleHandleA(nullptr), nullptr);
        made.push_back(w);
        return w;
    }
    LayeredWindow topWindow;
    HWND top = nullptr;
    std::vector<HWND> made;
};

TEST_F(ChildTakeoverTest, AChildBecomesPartOfItsTopLevelWindow) {
    const HWND panel = Make(WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, top);
    const HWND inner = Make(WS_CHILD | WS_VISIBLE | kFramed, panel, WS_EX_CLIENTEDGE | WS_EX_WINDOWEDGE);
    ASSERT_TRUE(inner);
    LayeredWindow child;
    ChildAdoptOptions o;
    o.backColor = 0x00FF00;
    ASSERT_EQ(child.AdoptChildWindow(inner, o), inner);
    // The inner window's direct parent is panel, yet the owner is the toolkit window at the top of
    // the chain.
    EXPECT_EQ(child.OwnerWindow, top) << "the top of the parent chain";
    EXPECT_EQ(GetParent(inner), panel) << "a child keeps its parent";
    // The take-over marks the child through window properties: the embedding parent, the embedded
    // flag, a positive record number and the toolkit flag.
    EXPECT_EQ(GetPropWindow(inner, kPropEmbeddingParent), top);
    EXPECT_EQ(GetPropInt(inner, kPropEmbeddedChild), 1);
    EXPECT_GT(GetPropInt(inner, kPropRecordNumber), 0);
    EXPECT_EQ(GetPropInt(inner, kPropToolkitWindow), 1);
    EXPECT_EQ(child.IsEmbeddedChild, 1);
    EXPECT_EQ(child.Reparented, 0);
    EXPECT_EQ(child.Layered, 0);
    EXPECT_EQ(child.BackAlpha, 0);
    EXPECT_EQ(child.BackColor, 0x00FF00);
    EXPECT_EQ(child.CaptionHeight, -1);
    EXPECT_EQ(child.ResizeBand, 2);
    EXPECT_EQ(child.BorderAlpha, 255);
    EXPECT_EQ(child.FirstPaintPending, 1);
    const LONG_PTR style = GetWindowLongPtrA(inner, GWL_STYLE);
    EXPECT_EQ(style & (WS_CAPTION | WS_BORDER), 0);
    EXPECT_TRUE(style & WS_THICKFRAME) << "other bits stay";
    // (Windows itself gives a window with a thick frame WS_EX_WINDOWEDGE again.)
    EXPECT_EQ(GetWindowLongPtrA(inner, GWL_EXSTYLE) & WS_EX_CLIENTEDGE, 0);
    const LayeredWindowRecord* record = WindowRecordOf(top);
    ASSERT_TRUE(record);
    // The top window's record lists the child exactly once among its embedded windows.
    EXPECT_EQ(std::count(record->EmbeddedWindows.begin(), record->EmbeddedWindows.end(), inner), 1);
    // The handle maps back to the object that took it over.
    EXPECT_EQ(LayeredWindow::FromHandle(inner), &child);
}

TEST_F(ChildTakeoverTest, APopupWithANewParentIsMadeAChildOfIt) {
    const HWND popup = Make(WS_POPUP | WS_CLIPCHILDREN | WS_CAPTION, nullptr);
    ASSERT_TRUE(popup);
    LayeredWindow child;
    ChildAdoptOptions o;
    o.newParent = top;
    o.titleButtonFlags = 2;
    o.captionHeight = 30;
    // With newParent given, the popup becomes a WS_CHILD of it. The popup, clip-children and
    // caption bits are cleared, and Reparented is set.
    ASSERT_EQ(child.AdoptChildWindow(popup, o), popup);
    const LONG_PTR style = GetWindowLongPtrA(popup, GWL_STYLE);
    EXPECT_TRUE(style & WS_CHILD);
    EXPECT_EQ(style & (WS_POPUP | WS_CLIPCHILDREN | WS_CAPTION), 0);
    EXPECT_EQ(GetParent(popup), top);
    EXPECT_EQ(child.OwnerWindow, top);
    EXPECT_EQ(child.Reparented, 1);
    // The caption height of 30 given in the options is overridden to -1, because flags 2 give a
    // maximise button.
    EXPECT_EQ(child.CaptionHeight, -1) << "the maximise button takes the caption band away";
}

TEST_F(ChildTakeoverTest, ThePictureSurfaceIsMadeFromTheFadedPicture) {
    // A plain two-coloured picture fades into its sampled colour at the right and bottom edges:
    // the surface the child draws from holds that faded picture, not the one given.
    const drawing::Bytes picture =
        MakePicture(40, 30, [](int x, int) { return x < 20 ? drawing::Argb{0xFF204060} : drawing::Argb{0xFFC0C0C0}; });
    const HWND panel = Make(WS_CHILD | WS_VISIBLE, top);
    LayeredWindow child;
    ChildAdoptOptions o;
    o.backgroundPicture = picture;
    ASSERT_EQ(child.AdoptChildWindow(panel, o), panel);
    // The stored BackgroundPicture differs from the one given, which shows it was replaced by the
    // faded copy.
    ASSERT_NE(child.BackgroundPicture, picture) << "faded";
    ASSERT_TRUE(child.PictureSurfaceDC);
    const DecodedPicture faded(child.BackgroundPicture);
    // Points on the right edge, on the bottom edge and in the untouched interior all match the
    // faded picture.
    for (const POINT p : {POINT{39, 5}, POINT{30, 29}, POINT{5, 5}}) {
        EXPECT_TRUE(sbtest::Near(sbtest::SurfacePixel(child.PictureSurfaceDC.GetHDC(), p.x, p.y), faded.Pixel(p.x, p.y)))
            << p.x << "," << p.y << ": " << std::hex << sbtest::SurfacePixel(child.PictureSurfaceDC.GetHDC(), p.x, p.y)
            << " " << faded.Pixel(p.x, p.y);
    }
    EXPECT_NE(sbtest::SurfacePixel(child.PictureSurfaceDC.GetHDC(), 39, 5), 0xFFC0C0C0u) << "the edge is faded";
}

// A top-level window of the foreign kind ("Hw_lbID") hears of each child taken over inside it:
// message 1079 with the background alpha and colour as given (alpha << 16 | colour), the child
// in lParam.
TEST_F(ChildTakeoverTest, AForeignTopLevelWindowHearsTheGivenAlphaAndColour) {
    std::vector<std::pair<WPARAM, LPARAM>> heard;
    sbtest::PlainWindow foreign({0, 0, 200, 150}, false, [&](HWND, UINT message, WPARAM wParam, LPARAM lParam) {
        if (message == 1079) heard.emplace_back(wParam, lParam);
        return std::optional<LRESULT>();
    });
    ASSERT_TRUE(foreign.get());
    // The kPropForeignRecord property marks this plain window as the foreign kind that receives
    // message 1079.
    SetPropValue(foreign, kPropForeignRecord, 1);
    const struct {
        const char* what;
        std::optional<int> colour;
        int alpha;
        bool picture;
        WPARAM expected;
    } cases[] = {
        {"nothing given: colour -1", std::nullopt, 0, false, 0xFFFFFFFFu},
        {"colour and alpha", 0x123456, 200, false, 0x00DA3456u},
        {"a plain picture, whose sampled colour the child takes", 0x000010, 5, true, 0x00050010u},
    };
    for (const auto& c : cases) {
        const HWND panel = Make(WS_CHILD | WS_VISIBLE, foreign);
        LayeredWindow child;
        ChildAdoptOptions o;
        o.backColor = c.colour;
        o.backAlpha = c.alpha;
        if (c.picture) o.backgroundPicture = MakeFilledPicture(20, 20, 0xFF204060);
        // Each case hears only its own take-over.
        heard.clear();
        ASSERT_EQ(child.AdoptChildWindow(panel, o), panel) << c.what;
        if (c.picture) {
            ASSERT_NE(child.BackColor, 0x000010) << "flattened: " << c.what;
        }
        ASSERT_EQ(heard.size(), 1u) << c.what;
        EXPECT_EQ(heard[0].first, c.expected) << c.what << ": " << std::hex << heard[0].first;
        EXPECT_EQ(heard[0].second, reinterpret_cast<LPARAM>(panel)) << c.what;
        // Each case uses a fresh panel and destroys it, so the foreign window holds one child at a
        // time.
        DestroyWindow(panel);
    }
}

TEST_F(ChildTakeoverTest, RefusalsLeaveTheWindowAsItWas) {
    LayeredWindow taken;
    const HWND takenChild = Make(WS_CHILD, top);
    // takenChild is taken over here, so a second object must be refused it.
    ASSERT_EQ(taken.AdoptChildWindow(takenChild), takenChild);

    struct Case {
        const char* what;
        HWND window;
        LayeredWindow* object;
    };
    LayeredWindow fresh;
    LayeredWindow busy;
    // busy already has its own window, so it may not take over another.
    ASSERT_TRUE(busy.Create(sbtest::HiddenWindow(50, 50)));
    const HWND popup = Make(WS_POPUP | kFramed, nullptr, WS_EX_CLIENTEDGE);
    const HWND lone = Make(WS_OVERLAPPED | kFramed, nullptr, WS_EX_CLIENTEDGE);
    const HWND plainChild = Make(WS_CHILD | kFramed, top, WS_EX_CLIENTEDGE);
    LayeredWindow second;
    for (const Case c : {Case{"popup without a new parent", popup, &fresh}, Case{"window without a parent", lone, &fresh},
                         Case{"object that has a window", plainChild, &busy},
                         Case{"window taken over already", takenChild, &second}}) {
        // Style, extended style and both properties are recorded before each attempt. A refusal
        // must leave all four as they were.
        const LONG_PTR style = GetWindowLongPtrA(c.window, GWL_STYLE);
        const LONG_PTR exStyle = GetWindowLongPtrA(c.window, GWL_EXSTYLE);
        const int record = GetPropInt(c.window, kPropRecordNumber);
        const int embedded = GetPropInt(c.window, kPropEmbeddedChild);
        EXPECT_EQ(c.object->AdoptChildWindow(c.window), nullptr) << c.what;
        EXPECT_EQ(GetWindowLongPtrA(c.window, GWL_STYLE), style) << c.what;
        EXPECT_EQ(GetWindowLongPtrA(c.window, GWL_EXSTYLE), exStyle) << c.what;
        EXPECT_EQ(GetPropInt(c.window, kPropRecordNumber), record) << c.what;
        EXPECT_EQ(GetPropInt(c.window, kPropEmbeddedChild), embedded) << c.what;
    }
    EXPECT_EQ(fresh.WindowHandle, nullptr);
    // fresh was refused twice and still has no window and no caption value.
    EXPECT_EQ(fresh.CaptionHeight, 0) << "no caption value was set";
}

TEST(FrameStyles, StripOnlyTheFrameBits) {
    // WS_EX_PALETTEWINDOW includes WS_EX_WINDOWEDGE and WS_EX_TOOLWINDOW, so one window carries
    // every extended frame bit together with an unrelated bit.
    const HWND w = CreateWindowExA(WS_EX_PALETTEWINDOW | WS_EX_CLIENTEDGE | WS_EX_DLGMODALFRAME | WS_EX_ACCEPTFILES,
                                   "STATIC", "", WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 10, 10, nullptr, nullptr,
                                   GetModuleHandleA(nullptr), nullptr);
    ASSERT_TRUE(w);
    StripFrameStyles(w);
    const LONG_PTR style = GetWindowLongPtrA(w, GWL_STYLE);
    const LONG_PTR ex = GetWindowLongPtrA(w, GWL_EXSTYLE);
    EXPECT_EQ(style & (WS_CAPTION | WS_BORDER), 0);
    // Bits that are not frame bits, WS_SYSMENU and WS_EX_ACCEPTFILES, must survive.
    EXPECT_TRUE(style & WS_SYSMENU);
    EXPECT_EQ(ex & (WS_EX_TOOLWINDOW | WS_EX_CLIENTEDGE | WS_EX_DLGMODALFRAME | WS_EX_WINDOWEDGE), 0);
    EXPECT_TRUE(ex & WS_EX_ACCEPTFILES);
    DestroyWindow(w);
}

}  // namespace
