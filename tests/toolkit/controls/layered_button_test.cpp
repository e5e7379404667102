// The button: its three creates, hover fades, the pressed face, Space, tooltips and skins.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include "embedded/window_artwork.h"
#include "tests/toolkit/support/toolkit_test_support.h"
#include "toolkit/controls/layered_button.h"
#include "toolkit/window/message_delivery.h"

namespace {

using namespace toolkit;
using sbtest::SurfacePixel;

// A 28 x 20 picture: a cell of the style 1 title strip.
drawing::Bytes CellPicture(int cell) {
    // Each call reloads the embedded strip and returns one cell's bytes. The tests compare these
    // bytes by value against another call's result, so the same cell must give the same bytes.
    const auto bytes = embedded::TitleStripStyle1();
    drawing::ImageStrip strip;
    strip.Load(drawing::Bytes(bytes.begin(), bytes.end()));
    return strip.GetBytes(cell);
}

// Each test gets a fresh hidden 300 x 200 host. Controls created on it are numbered from 1, as the
// first test's ids show.
class ButtonTest : public sbtest::ToolkitTest {
protected:
    void SetUp() override {
        sbtest::ToolkitTest::SetUp();
        host_ = window_.Create(sbtest::HiddenWindow(300, 200));
        // The assertion in SetUp stops the test before any control is created on a null host.
        ASSERT_TRUE(host_);
    }
    // Reaches the button through its control id on host_ rather than through a window handle of
    // its own.
    std::intptr_t Send(const LayeredButton& button, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
        return SendControlMessage(button.GetControlId(), host_, message, wParam, lParam);
    }
    // The surface of the button's entry in the host, whose pixels the pressed-face test compares.
    HDC Surface(const LayeredButton& button) const {
        return ControlEntry(host_, button.GetControlId())->Surface.GetHDC();
    }

    LayeredWindow window_;
    HWND host_ = nullptr;
};

TEST_F(ButtonTest, TheThreeCreatesAndTheirDefaults) {
    LayeredButton skin, icon, images;
    const int skinId = skin.Create(host_, {.title = "确定"});
    const int iconId = icon.CreateWithIcon(host_, {.left = 70, .title = "图标", .icon = CellPicture(4)});
    const int imagesId = images.CreateWithStateImages(host_, {.left = 140, .normal = CellPicture(4), .title = "字"});
    // Ids follow creation order on the fresh host: 1, 2, 3.
    ASSERT_EQ(skinId, 1);
    ASSERT_EQ(iconId, 2);
    ASSERT_EQ(imagesId, 3);
    EXPECT_EQ(GetControlKind(host_, skinId), kKindButton);
    EXPECT_EQ(GetControlKind(host_, iconId), kKindIconButton);
    EXPECT_EQ(GetControlKind(host_, imagesId), kKindStateImageButton);
    // With no size given, the skin and icon buttons take 60 x 25. The state-image button instead
    // takes its normal image's 28 x 20.
    for (LayeredButton* b : {&skin, &icon}) {
        EXPECT_EQ(b->LayeredObject::Width(), 60);
        EXPECT_EQ(b->LayeredObject::Height(), 25);
    }
    EXPECT_EQ(images.LayeredObject::Width(), 28) << "the normal image's size";
    EXPECT_EQ(images.LayeredObject::Height(), 20);
    EXPECT_EQ(images.GetShowText(), 1);
    // Only the normal image was given, so the pressed image falls back to it.
    EXPECT_EQ(images.GetStateImages().pressed, CellPicture(4)) << "images not given are the normal one";
    EXPECT_EQ(skin.GetFaceMode(), kButtonColourSkin);
    EXPECT_EQ(skin.GetPlainFrame(), 1);
    // With no skin given the default skin applies; accent 0, highlight 0xFFFFFF and hover frame 1
    // are the other defaults read here.
    EXPECT_EQ(skin.GetSkin(), DefaultButtonSkin());
    EXPECT_EQ(skin.GetAccentColor(), 0);
    EXPECT_EQ(icon.GetHighlightColor(), 0xFFFFFF);
    EXPECT_EQ(icon.GetHoverFrame(), 1);
    // A second Create on a created button returns its existing id.
    EXPECT_EQ(skin.Create(host_, {}), skinId) << "created already";
    EXPECT_TRUE(ControlEntry(host_, skinId)->TabStop);

    LayeredButton nowhere;
    // Create with a null parent returns 0.
    EXPECT_EQ(nowhere.Create(nullptr, {}), 0);
}

TEST_F(ButtonTest, SkinsGivenAtCreation) {
    // Only element 5 is set, so the first three entries are zero and the whole skin becomes the
    // default; the 99 is dropped too.
    ButtonSkin blank{};
    blank[5] = 99;
    LayeredButton defaulted;
    defaulted.Create(host_, {.buttonSkin = blank});
    EXPECT_EQ(defaulted.GetSkin(), DefaultButtonSkin()) << "first three values 0: the default skin";
    ButtonSkin own = DefaultButtonSkin();
    // This skin differs from the default only at index 2, so its first three entries are not all
    // zero and it is kept as given.
    own[2] = 0x123456;
    LayeredButton custom;
    custom.Create(host_, {.top = 30, .buttonSkin = own});
    EXPECT_EQ(custom.GetSkin(), own);
    custom.ResetSkin();
    EXPECT_EQ(custom.GetSkin(), DefaultButtonSkin());
    // SetSkin returns the skin the button now holds.
    EXPECT_EQ(custom.SetSkin(own), own);

    LayeredButton framed;
    // hoverFrame 0 is asked for, but plainFrame 1 overrides it.
    framed.CreateWithIcon(host_, {.top = 60, .icon = CellPicture(4), .hoverFrame = 0, .plainFrame = 1});
    EXPECT_EQ(framed.GetHoverFrame(), 1) << "a plain frame forces the hover frame";
    // A single colour sets both the highlight and the accent.
    framed.SetHighlightColors(0x00FF00);
    EXPECT_EQ(framed.GetHighlightColor(), 0x00FF00);
    EXPECT_EQ(framed.GetAccentColor(), 0x00FF00) << "one colour sets both";
}

TEST_F(ButtonTest, StateImagesOnlyForAStateImageButton) {
    LayeredButton skin, images;
    skin.Create(host_, {});
    images.CreateWithStateImages(host_, {.top = 30, .normal = CellPicture(4)});
    // A colour-skin button refuses state images with 0.
    EXPECT_EQ(skin.SetStateImages(CellPicture(5)), 0);
    // std::nullopt leaves the normal image alone while the second argument replaces the hot one;
    // the call returns 1.
    EXPECT_EQ(images.SetStateImages(std::nullopt, CellPicture(5)), 1);
    EXPECT_EQ(images.GetStateImages().hot, CellPicture(5));
    EXPECT_EQ(images.GetStateImages().normal, CellPicture(4));
}

TEST_F(ButtonTest, HoverFadesInAndLeaveFadesOut) {
    LayeredButton button;
    button.Create(host_, {.title = "按钮"});
    // Redraw(0) draws the normal face, which the hover fade then starts from.
    button.Redraw(0);
    Send(button, WM_MOUSEHOVER);
    EXPECT_EQ(button.GetIsHot(), 1);
    // One fade entry, with radius 5 in colour-skin mode, and a non-zero timer id while it runs.
    ASSERT_EQ(button.Animations().size(), 1u) << "the hot face fades in";
    EXPECT_EQ(button.Animations()[0].Radius, 5) << "rounded in the colour-skin mode";
    EXPECT_NE(button.AnimationTimerId, 0u);
    Send(button, WM_MOUSELEAVE);
    EXPECT_EQ(button.GetIsHot(), 0);
    // The fade back to normal reuses animation id 1 instead of adding a second entry.
    EXPECT_EQ(button.FindAnimation(1), 1) << "the fade back to normal took the same id";
}

TEST_F(ButtonTest, APressShowsThePressedFaceAtOnce) {
    LayeredButton button, reference;
    button.Create(host_, {.title = "按"});
    reference.Create(host_, {.top = 50, .title = "按"});
    button.Redraw(0);
    Send(button, WM_MOUSEHOVER);
    ASSERT_FALSE(button.Animations().empty());
    // The press drops the running fade, clears the timer id to 0 and draws the pressed face
    // directly.
    Send(button, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    EXPECT_TRUE(button.Animations().empty()) << "the fade is stopped";
    EXPECT_EQ(button.AnimationTimerId, 0u);
    // In this test Redraw(3) draws the pressed face that the button is compared against.
    reference.Redraw(3);
    const HDC pressed = Surface(button);
    const HDC expected = Surface(reference);
    int differing = 0;
    // Compares every pixel of the 60 x 25 default size, so any leftover blend of the fade would
    // count.
    for (int y = 0; y < 25; ++y) {
        for (int x = 0; x < 60; ++x) differing += SurfacePixel(pressed, x, y) != SurfacePixel(expected, x, y);
    }
    EXPECT_EQ(differing, 0) << "the pressed face, not a blend";
    // `expected` is the same handle read again after the redraw. The second loop therefore
    // compares against the normal face.
    reference.Redraw(0);
    int fromNormal = 0;
    for (int y = 0; y < 25; ++y) {
        for (int x = 0; x < 60; ++x) fromNormal += SurfacePixel(pressed, x, y) != SurfacePixel(expected, x, y);
    }
    EXPECT_GT(fromNormal, 0) << "the pressed face differs from the normal one";
}

TEST_F(ButtonTest, SpaceReleasedClicks) {
    LayeredButton button;
    const int id = button.Create(host_, {});
    std::vector<std::intptr_t> clicks;
    // The handler records the control id passed to it.
    button.SetClickHandler([&](std::intptr_t control) { clicks.push_back(control); });
    Send(button, WM_KEYDOWN, VK_SPACE);
    EXPECT_TRUE(clicks.empty()) << "pressing alone does nothing";
    // Only the Space key-up clicks. The Return key-up adds nothing, so exactly one id is recorded.
    Send(button, WM_KEYUP, VK_SPACE);
    Send(button, WM_KEYUP, VK_RETURN);
    EXPECT_EQ(clicks, std::vector<std::intptr_t>{id});
}

TEST_F(ButtonTest, ATooltipFollowsTheButton) {
    LayeredButton plain, tipped;
    plain.Create(host_, {});
    // A button with no tip text has no tooltip window.
    EXPECT_EQ(plain.Tooltip().GetWindow(), nullptr) << "no tip, no tooltip window";
    tipped.Create(host_, {.left = 20, .top = 30, .tooltip = "提示"});
    const HWND tip = tipped.Tooltip().GetWindow();
    ASSERT_TRUE(tip);
    // The tooltip window holds exactly one tool, the button's.
    EXPECT_EQ(SendMessageA(tip, TTM_GETTOOLCOUNT, 0, 0), 1);
    EXPECT_EQ(tipped.GetTooltip(), "提示");

    // A first text set after creation makes the tooltip window on demand.
    plain.SetTooltip("后来");
    EXPECT_TRUE(plain.Tooltip().GetWindow()) << "a first text makes the window";
    EXPECT_EQ(plain.GetTooltip(), "后来");

    // DestroyControl removes the tooltip window, clears the tip text and resets the face mode to
    // 0.
    tipped.DestroyControl();
    EXPECT_FALSE(IsWindow(tip)) << "destroyed with the control";
    EXPECT_EQ(tipped.GetTooltip(), "");
    EXPECT_EQ(tipped.GetFaceMode(), 0);
}

}  // namespace
