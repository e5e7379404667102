// The button: its three creates, hover fades, the pressed face, Space, tooltips and skins.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include "embedded/window_artwork.h"
#include "tests/drawing/picture_bytes.h"
#include "tests/toolkit/support/toolkit_test_support.h"
#include "toolkit/controls/button/layered_button.h"
#include "toolkit/window/message_delivery.h"

namespace {

using namespace toolkit;
using sbtest::Near;
using sbtest::SurfacePixel;

// The middle of a 60 x 25 button of the default colour skin, by look (stored premultiplied):
// normal: 0xECECEC filled opaque, then the vertical gradient half way (white at alpha 80 to black
// at alpha 30) over it; hot: only the hot look, white fills at alpha 60 and 30, then its gradient
// half way (white at 100 to black at 40), so the face is see-through; pressed: the normal look
// with the pressed look over it (white at 100, 0xECECEC at 60, the gradient black at 60 to white
// at 30 half way).
constexpr std::uint32_t kNormalMiddle = 0xFFE1E1E1;
// These are the middle pixels of the three faces as stored; the hot face's alpha of 0x82 leaves it
// partly see-through, unlike the opaque normal and pressed faces.
constexpr std::uint32_t kHotMiddle = 0x826E6E6E;
constexpr std::uint32_t kPressedMiddle = 0xFFD1D1D1;
// This is the middle of the 60 x 25 face: 60 / 2 and 25 / 2, rounded down.
constexpr int kMiddleX = 30;
constexpr int kMiddleY = 12;

// A frame of a fade: over the picture at hand, the new one at constant alpha.
std::uint32_t FadeFrame(std::uint32_t under, std::uint32_t over, int alpha) {
    std::uint32_t mixed = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const int a = static_cast<int>((under >> shift) & 0xFF);
        const int b = static_cast<int>((over >> shift) & 0xFF);
        mixed |= static_cast<std::uint32_t>((b * alpha + a * (255 - alpha)) / 255) << shift;
    }
    return mixed;
}

// A 28 x 20 picture: a cell of the style 1 title strip.
drawing::Bytes CellPicture(int cell) {
    // Each call loads the whole strip again and keeps only one cell's bytes, so two calls for the
    // same cell compare equal as byte vectors.
    const auto bytes = embedded::TitleStripStyle1();
    drawing::ImageStrip strip;
    strip.Load(drawing::Bytes(bytes.begin(), bytes.end()));
    return strip.GetBytes(cell);
}

class ButtonTest : public sbtest::ToolkitTest {
protected:
    void SetUp() override {
        sbtest::ToolkitTest::SetUp();
        host_ = window_.Create(sbtest::HiddenWindow(300, 200));
        ASSERT_TRUE(host_);
    }
    // Sends a message to this button through its control id on the host and returns what the
    // control answers.
    std::intptr_t Send(const LayeredButton& button, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
        return SendControlMessage(button.GetControlId(), host_, message, wParam, lParam);
    }
    HDC Surface(const LayeredButton& button) const {
        // Returns the surface kept in the host's entry for the button, which is where its faces
        // are drawn.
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
    // Ids follow creation order on the host, starting at 1.
    ASSERT_EQ(skinId, 1);
    ASSERT_EQ(iconId, 2);
    ASSERT_EQ(imagesId, 3);
    EXPECT_EQ(GetControlKind(host_, skinId), kKindButton);
    EXPECT_EQ(GetControlKind(host_, iconId), kKindIconButton);
    EXPECT_EQ(GetControlKind(host_, imagesId), kKindStateImageButton);
    // Skin and icon buttons default to 60 by 25, while a state-image button takes its normal
    // image's size.
    for (LayeredButton* b : {&skin, &icon}) {
        EXPECT_EQ(b->LayeredObject::Width(), 60);
        EXPECT_EQ(b->LayeredObject::Height(), 25);
    }
    EXPECT_EQ(images.LayeredObject::Width(), 28) << "the normal image's size";
    EXPECT_EQ(images.LayeredObject::Height(), 20);
    EXPECT_EQ(images.GetShowText(), 1);
    EXPECT_EQ(images.GetStateImages().pressed, CellPicture(4)) << "images not given are the normal one";
    EXPECT_EQ(skin.GetFaceMode(), kButtonColourSkin);
    EXPECT_EQ(skin.GetPlainFrame(), 1);
    EXPECT_EQ(skin.GetSkin(), DefaultButtonSkin());
    EXPECT_EQ(skin.GetAccentColor(), 0);
    EXPECT_EQ(icon.GetHighlightColor(), 0xFFFFFF);
    EXPECT_EQ(icon.GetHoverFrame(), 1);
    EXPECT_EQ(skin.Create(host_, {}), skinId) << "created already";
    EXPECT_TRUE(ControlEntry(host_, skinId)->TabStop);

    LayeredButton nowhere;
    // With a null host, Create makes nothing and returns 0 as the id.
    EXPECT_EQ(nowhere.Create(nullptr, {}), 0);
}

TEST_F(ButtonTest, SkinsGivenAtCreation) {
    ButtonSkin blank{};
    // Only index 5 is set; because the first three values are 0, the whole skin is replaced by the
    // default and the 99 is dropped.
    blank[5] = 99;
    LayeredButton defaulted;
    defaulted.Create(host_, {.buttonSkin = blank});
    EXPECT_EQ(defaulted.GetSkin(), DefaultButtonSkin()) << "first three values 0: the default skin";
    ButtonSkin own = DefaultButtonSkin();
    own[2] = 0x123456;
    LayeredButton custom;
    custom.Create(host_, {.top = 30, .buttonSkin = own});
    EXPECT_EQ(custom.GetSkin(), own);
    // ResetSkin goes back to the default skin, and SetSkin returns the skin it sets.
    custom.ResetSkin();
    EXPECT_EQ(custom.GetSkin(), DefaultButtonSkin());
    EXPECT_EQ(custom.SetSkin(own), own);

    LayeredButton framed;
    framed.CreateWithIcon(host_, {.top = 60, .icon = CellPicture(4), .hoverFrame = 0, .plainFrame = 1});
    EXPECT_EQ(framed.GetHoverFrame(), 1) << "a plain frame forces the hover frame";
    framed.SetHighlightColors(0x00FF00);
    EXPECT_EQ(framed.GetHighlightColor(), 0x00FF00);
    EXPECT_EQ(framed.GetAccentColor(), 0x00FF00) << "one colour sets both";
}

TEST_F(ButtonTest, StateImagesOnlyForAStateImageButton) {
    LayeredButton skin, images;
    skin.Create(host_, {});
    images.CreateWithStateImages(host_, {.top = 30, .normal = CellPicture(4)});
    // A colour-skin button refuses state images and answers 0; on the image button, a nullopt
    // first argument keeps the normal image while the hot one is replaced.
    EXPECT_EQ(skin.SetStateImages(CellPicture(5)), 0);
    EXPECT_EQ(images.SetStateImages(std::nullopt, CellPicture(5)), 1);
    EXPECT_EQ(images.GetStateImages().hot, CellPicture(5));
    EXPECT_EQ(images.GetStateImages().normal, CellPicture(4));
}

TEST_F(ButtonTest, TheFacesOfTheDefaultSkin) {
    LayeredButton button;
    button.Create(host_, {});
    struct Case {
        int reason;
        std::uint32_t middle;
    };
    // Redraw's reason picks the face: 0 and 2 give normal, 1 gives hot and 3 gives pressed; reason
    // 2 comes right after 3, which shows the pressed face does not stay.
    for (const Case c : {Case{0, kNormalMiddle}, Case{1, kHotMiddle}, Case{3, kPressedMiddle}, Case{2, kNormalMiddle}}) {
        button.Redraw(c.reason);
        EXPECT_TRUE(Near(SurfacePixel(Surface(button), kMiddleX, kMiddleY), c.middle))
            << "reason " << c.reason << ": " << std::hex << SurfacePixel(Surface(button), kMiddleX, kMiddleY);
    }
}

TEST_F(ButtonTest, HoverFadesInAndLeaveFadesOut) {
    LayeredButton button;
    button.Create(host_, {});
    button.Redraw(0);
    const auto middle = [&] { return SurfacePixel(Surface(button), kMiddleX, kMiddleY); };
    ASSERT_TRUE(Near(middle(), kNormalMiddle));
    // WM_MOUSEHOVER sets the hot flag and starts one fade on a timer, and the first frame is drawn
    // before any timer tick.
    Send(button, WM_MOUSEHOVER);
    EXPECT_EQ(button.GetIsHot(), 1);
    ASSERT_EQ(button.Animations().size(), 1u) << "the hot face fades in";
    EXPECT_EQ(button.Animations()[0].Radius, 5) << "rounded in the colour-skin mode";
    EXPECT_NE(button.AnimationTimerId, 0u);
    // The first frame at once: the hot face at alpha 25 over the normal one; the frames step up
    // by 25 and the last one (past 200) copies the hot face whole.
    std::uint32_t expected = FadeFrame(kNormalMiddle, kHotMiddle, 25);
    EXPECT_TRUE(Near(middle(), expected, 3)) << std::hex << middle();
    // Each step blends over the previous frame rather than the normal face, so rounding builds up
    // and the tolerance widens from 3 to 4; seven steps cover alphas 50 to 200.
    for (int alpha = 50; alpha <= 200; alpha += 25) {
        ASSERT_EQ(button.StepFade(1), 1) << alpha;
        expected = FadeFrame(expected, kHotMiddle, alpha);
        EXPECT_TRUE(Near(middle(), expected, 4)) << alpha << " " << std::hex << middle();
    }
    // The eighth step copies the hot face and ends the fade, so a further step answers 0.
    button.StepFade(1);
    EXPECT_TRUE(Near(middle(), kHotMiddle)) << "the hot face itself at the end: " << std::hex << middle();
    EXPECT_EQ(button.StepFade(1), 0) << "done";

    Send(button, WM_MOUSELEAVE);
    EXPECT_EQ(button.GetIsHot(), 0);
    EXPECT_EQ(button.FindAnimation(1), 1) << "the fade back to normal took the same id";
    // The fade out starts the same way: the normal face at alpha 25 over the hot face, drawn at
    // once.
    EXPECT_TRUE(Near(middle(), FadeFrame(kHotMiddle, kNormalMiddle, 25), 3)) << std::hex << middle();
    button.StopFade();
    EXPECT_TRUE(Near(middle(), kNormalMiddle)) << "the normal face again: " << std::hex << middle();
}

TEST_F(ButtonTest, APressShowsThePressedFaceAtOnce) {
    LayeredButton button;
    button.Create(host_, {});
    button.Redraw(0);
    Send(button, WM_MOUSEHOVER);
    ASSERT_FALSE(button.Animations().empty());
    // Pressing stops the running fade and kills its timer, then draws the pressed face directly.
    Send(button, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    EXPECT_TRUE(button.Animations().empty()) << "the fade is stopped";
    EXPECT_EQ(button.AnimationTimerId, 0u);
    const HDC pressed = Surface(button);
    EXPECT_TRUE(Near(SurfacePixel(pressed, kMiddleX, kMiddleY), kPressedMiddle))
        << "the pressed face, not a blend: " << std::hex << SurfacePixel(pressed, kMiddleX, kMiddleY);
}

TEST_F(ButtonTest, ASkinSetLaterIsDrawnAndAnEmptyOneGivesThePlainLookBack) {
    drawing::SkinImage green;
    // The solid green skin is 60 x 25, the button's own size, so its middle pixel is exactly the
    // skin's colour.
    ASSERT_TRUE(green.Load(MakeFilledPicture(60, 25, 0xFF00FF00)));
    LayeredButton plain, skinned;
    plain.Create(host_, {});
    skinned.Create(host_, {.top = 40, .skin = &green});
    plain.Redraw(0);
    skinned.Redraw(0);
    const auto middle = [&](const LayeredButton& b) { return SurfacePixel(Surface(b), kMiddleX, kMiddleY); };
    ASSERT_TRUE(Near(middle(plain), kNormalMiddle)) << std::hex << middle(plain);
    ASSERT_EQ(middle(skinned), 0xFF00FF00u);
    EXPECT_EQ(plain.SkinMode(), 0);
    EXPECT_EQ(skinned.SkinMode(), 1);

    // SetSkin with a loaded image switches to skin mode and redraws at once, with no Redraw call
    // needed.
    EXPECT_EQ(plain.SetSkin(green, 1), 1);
    EXPECT_EQ(plain.SkinMode(), 1);
    EXPECT_EQ(middle(plain), 0xFF00FF00u) << "the skin set after creation is drawn";

    // An empty image switches back to the colour-skin face; the image skin and the colour skin are
    // read through separate GetSkin overloads.
    EXPECT_EQ(skinned.SetSkin(drawing::SkinImage()), 1);
    EXPECT_EQ(skinned.SkinMode(), 0);
    EXPECT_TRUE(Near(middle(skinned), kNormalMiddle)) << "the plain face again: " << std::hex << middle(skinned);
    drawing::SkinImage kept;
    EXPECT_EQ(skinned.GetSkin(kept), 0);
    EXPECT_FALSE(kept.IsLoaded());
    EXPECT_EQ(skinned.GetSkin(), DefaultButtonSkin()) << "the colour skin is another thing";
}

TEST_F(ButtonTest, SpaceReleasedClicks) {
    LayeredButton button;
    const int id = button.Create(host_, {});
    std::vector<std::intptr_t> clicks;
    button.SetClickHandler([&](std::intptr_t control) { clicks.push_back(control); });
    // Only releasing Space clicks; pressing Space alone or releasing Return does not, so exactly
    // one click is logged.
    Send(button, WM_KEYDOWN, VK_SPACE);
    EXPECT_TRUE(clicks.empty()) << "pressing alone does nothing";
    Send(button, WM_KEYUP, VK_SPACE);
    Send(button, WM_KEYUP, VK_RETURN);
    EXPECT_EQ(clicks, std::vector<std::intptr_t>{id});
}

TEST_F(ButtonTest, ATooltipFollowsTheButton) {
    LayeredButton plain, tipped;
    plain.Create(host_, {});
    EXPECT_EQ(plain.Tooltip().GetWindow(), nullptr) << "no tip, no tooltip window";
    // When a tip is given at creation, the button makes its tooltip window and its one tool right
    // away.
    tipped.Create(host_, {.left = 20, .top = 30, .tooltip = "提示"});
    const HWND tip = tipped.Tooltip().GetWindow();
    ASSERT_TRUE(tip);
    EXPECT_EQ(SendMessageA(tip, TTM_GETTOOLCOUNT, 0, 0), 1);
    EXPECT_EQ(tipped.GetTooltip(), "提示");

    plain.SetTooltip("后来");
    EXPECT_TRUE(plain.Tooltip().GetWindow()) << "a first text makes the window";
    EXPECT_EQ(plain.GetTooltip(), "后来");

    // DestroyControl takes the tooltip window with it, clears the tip text and resets the face
    // mode to 0.
    tipped.DestroyControl();
    EXPECT_FALSE(IsWindow(tip)) << "destroyed with the control";
    EXPECT_EQ(tipped.GetTooltip(), "");
    EXPECT_EQ(tipped.GetFaceMode(), 0);
}

TEST_F(ButtonTest, ATooltipTextGivenBeforeTheCreateMakesNoWindow) {
    LayeredButton button;
    // Text set before Create is only stored, because there is no host yet to attach a window to.
    button.SetTooltip("先给");
    EXPECT_EQ(button.Tooltip().GetWindow(), nullptr) << "no host window yet, so no tooltip window";
    EXPECT_EQ(button.GetTooltip(), "先给");

    // Created without a tip, the button gets its tool from the first text set after.
    const int id = button.Create(host_, {});
    ASSERT_GT(id, 0);
    // Create does not turn the text stored earlier into a tool; only a later SetTooltip makes the
    // window.
    EXPECT_EQ(button.Tooltip().GetWindow(), nullptr);
    button.SetTooltip("后来");
    const HWND tip = button.Tooltip().GetWindow();
    ASSERT_TRUE(tip);
    TOOLINFOA info{};
    // The version-1 size asks only for the base TOOLINFOA fields, and the tool is looked up by the
    // host and the button's id.
    info.cbSize = TTTOOLINFOA_V1_SIZE;
    info.hwnd = host_;
    info.uId = static_cast<UINT_PTR>(id);
    EXPECT_TRUE(SendMessageA(tip, TTM_GETTOOLINFOA, 0, reinterpret_cast<LPARAM>(&info))) << "a tool for the button";
    EXPECT_EQ(SendMessageA(tip, TTM_GETTOOLCOUNT, 0, 0), 1);
}

}  // namespace
