// LayeredWindow::AdoptTopLevelWindow: what a form window becomes when the toolkit takes it over.
#include <gtest/gtest.h>

#include "tests/drawing/picture_bytes.h"
#include "tests/toolkit/support/toolkit_test_support.h"
#include "toolkit/window/message_delivery.h"
#include "toolkit/window/picture_helpers.h"
#include "toolkit/window/shadow_window.h"
#include "toolkit/window/window_properties.h"

namespace {

using namespace toolkit;
using sbtest::PlainWindow;

// A form as the application framework makes it: a popup with a caption and an extended style.
class Form : public PlainWindow {
public:
    // The default bounds give a 200 by 100 window at (50, 50); the take-over tests below derive
    // their expected picture sizes and attach offsets from these rectangles.
    explicit Form(RECT bounds = {50, 50, 250, 150}, HWND owner = nullptr)
        : PlainWindow(bounds, false, nullptr, WS_POPUP | WS_CAPTION | WS_CLIPCHILDREN, WS_EX_APPWINDOW, owner) {}
};

class TakeoverTest : public sbtest::ToolkitTest {};

// Walks every top-level window of the shadow class by passing each found window back as the start
// of the next FindWindowExA search, and counts those whose owner is the given window. Shadows of
// other tests' windows are not counted.
int ShadowsOwnedBy(HWND owner) {
    int count = 0;
    for (HWND w = FindWindowExA(nullptr, nullptr, kShadowClassName, nullptr); w;
         w = FindWindowExA(nullptr, w, kShadowClassName, nullptr)) {
        if (GetWindow(w, GW_OWNER) == owner) ++count;
    }
    return count;
}

// Builds a frame skin from a 30 by 30 filled picture, with only the inset given. A failed load
// fails the calling test through EXPECT_TRUE, but the skin is still returned.
drawing::SkinImage SkinWithInset(int inset) {
    drawing::SkinImage skin;
    EXPECT_TRUE(skin.Load(MakeFilledPicture(30, 30, 0xFF404040), std::nullopt, std::nullopt, std::nullopt, std::nullopt,
                          inset));
    return skin;
}

TEST_F(TakeoverTest, TheFormBecomesAToolkitWindow) {
    Form form;
    SetWindowTextA(form, "窗体");
    const LONG_PTR oldProcedure = GetWindowLongPtrA(form, GWLP_WNDPROC);
    LayeredWindow window;
    // The default options make the form layered, as the layered property check below confirms.
    ASSERT_EQ(window.AdoptTopLevelWindow(form), form.get());

    const int number = window.GetControlId();
    ASSERT_GE(number, 1);
    EXPECT_EQ(GetPropInt(form, kPropRecordNumber), number);
    EXPECT_EQ(GetPropInt(form, kPropToolkitWindow), 1);
    EXPECT_EQ(GetPropInt(form, kPropLayered), 1);
    EXPECT_EQ(GetPropValue(form, kPropOldProcedure), oldProcedure);
    EXPECT_TRUE(GetWindowLongPtrA(form, GWL_EXSTYLE) & WS_EX_LAYERED);
    // The whole style is replaced: WS_POPUP, WS_CAPTION and WS_CLIPCHILDREN are all gone, and only
    // WS_CLIPSIBLINGS and WS_SYSMENU are left.
    EXPECT_EQ(GetWindowLongPtrA(form, GWL_STYLE), static_cast<LONG_PTR>(WS_CLIPSIBLINGS | WS_SYSMENU));
    EXPECT_EQ(LayeredWindow::FromHandle(form), &window);
    EXPECT_EQ(WindowRecordOf(form)->RecordWindow, form.get());
    EXPECT_EQ(window.WindowHandle, form.get());
    EXPECT_EQ(window.GetHostWindow(), form.get());
    EXPECT_EQ(window.GetTitle(), "窗体");
    EXPECT_EQ(window.Tag(), "0");
    EXPECT_TRUE(window.ClassName.empty());
    // The picture size is the window size, from the default bounds: 250 - 50 = 200 wide and 150 -
    // 50 = 100 high.
    EXPECT_EQ(window.PictureWidth, 200);
    EXPECT_EQ(window.PictureHeight, 100);
    EXPECT_EQ(window.Width(), 200) << "width is right - left";
    EXPECT_EQ(window.RepaintPending, 1);

    // The window procedure is now the toolkit's; what it does not handle reaches the old one.
    EXPECT_NE(GetWindowLongPtrA(form, GWLP_WNDPROC), oldProcedure);
    // The toolkit procedure does not handle WM_USER + 7, so the message must reach the form's own
    // procedure exactly once, which the count records.
    SendMessageA(form, WM_USER + 7, 0, 0);
    EXPECT_EQ(form.Count(WM_USER + 7), 1);
}

TEST_F(TakeoverTest, AWindowIsTakenOverOnceAndARefusalChangesNothing) {
    Form form;
    LayeredWindow first, second;
    ASSERT_TRUE(first.AdoptTopLevelWindow(form));
    // The style is changed after the first take-over, so the check below shows that the refused
    // second take-over wrote nothing, not that it wrote the same value.
    SetWindowLongPtrA(form, GWL_STYLE, WS_POPUP | WS_CAPTION | WS_VISIBLE);
    const LONG_PTR style = GetWindowLongPtrA(form, GWL_STYLE);
    EXPECT_EQ(second.AdoptTopLevelWindow(form), nullptr);
    EXPECT_EQ(GetWindowLongPtrA(form, GWL_STYLE), style) << "a refused take-over rewrote the style";
    EXPECT_EQ(second.WindowHandle, nullptr);
    EXPECT_EQ(LayeredWindow::FromHandle(form), &first);

    Form other;
    // An object that already holds a window refuses another, even a fresh form that no object
    // holds.
    EXPECT_EQ(first.AdoptTopLevelWindow(other), nullptr) << "the object has a window already";

    Form foreign;
    // A window carrying a foreign record property is refused, and its style stays untouched.
    SetPropValue(foreign, kPropForeignRecord, 3);
    const LONG_PTR foreignStyle = GetWindowLongPtrA(foreign, GWL_STYLE);
    EXPECT_EQ(second.AdoptTopLevelWindow(foreign), nullptr);
    EXPECT_EQ(GetWindowLongPtrA(foreign, GWL_STYLE), foreignStyle);

    EXPECT_EQ(second.AdoptTopLevelWindow(reinterpret_cast<HWND>(0x4444)), nullptr);
}

TEST_F(TakeoverTest, FrameSettings) {
    struct Case {
        const char* what;
        int captionHeight, flags, borderAlpha;
        int expectedCaption, expectedAlpha;
    };
    // A caption height is kept only when no title-button flags are set; a zero height, or any
    // flag, gives -1. A border alpha of 0 becomes 255, and the resize band is always 2.
    const Case cases[] = {
        {"no caption height", 0, 0, 0, -1, 255},
        {"a caption height", 25, 0, 100, 25, 100},
        {"the maximise button", 25, 2, 0, -1, 255},
        {"close and maximise", 25, 3, 0, -1, 255},
    };
    for (const Case& c : cases) {
        Form form;
        LayeredWindow window;
        AdoptOptions o;
        o.captionHeight = c.captionHeight;
        o.titleButtonFlags = c.flags;
        o.borderAlpha = c.borderAlpha;
        ASSERT_TRUE(window.AdoptTopLevelWindow(form, o)) << c.what;
        EXPECT_EQ(window.CaptionHeight, c.expectedCaption) << c.what;
        EXPECT_EQ(window.BorderAlpha, c.expectedAlpha) << c.what;
        EXPECT_EQ(window.TitleButtonFlags, c.flags) << c.what;
        EXPECT_EQ(window.ResizeBand, 2);
    }
}

TEST_F(TakeoverTest, BorderWidthAndTheRoundedClipProperties) {
    const drawing::SkinImage skin = SkinWithInset(5);
    struct Case {
        const char* what;
        const drawing::SkinImage* skin;
        int bordered, thin, layered, round;
        int width, clipBorder, clipCorner;
    };
    // Trace of the cases: a skin with inset 5 gives border 5, clip border 5 and corner 10 (twice
    // the inset); adding a border drops the clip to 4 and the corner to 0. Without a skin, a
    // layered border is 3 with clip 2, and a painted or thin border is 2 with clip 1. Round
    // corners clip 8 when layered and 5 when painted. With no frame, all three stay 0 even with
    // round corners.
    const Case cases[] = {
        {"frame skin", &skin, 0, 0, 1, 0, 5, 5, 10},
        {"frame skin and border", &skin, 1, 0, 1, 0, 5, 4, 0},
        {"thin border", nullptr, 1, 1, 1, 0, 2, 1, 0},
        {"layered border", nullptr, 1, 0, 1, 0, 3, 2, 0},
        {"painted border", nullptr, 1, 0, 0, 0, 2, 1, 0},
        {"painted round border", nullptr, 1, 0, 0, 1, 2, 1, 5},
        {"layered round border", nullptr, 1, 0, 1, 1, 3, 2, 8},
        {"no frame", nullptr, 0, 0, 1, 1, 0, 0, 0},
    };
    for (const Case& c : cases) {
        Form form;
        LayeredWindow window;
        AdoptOptions o;
        o.frameSkin = c.skin;
        o.bordered = c.bordered;
        o.thinBorder = c.thin;
        o.layered = c.layered;
        o.roundCorners = c.round;
        ASSERT_TRUE(window.AdoptTopLevelWindow(form, o)) << c.what;
        EXPECT_EQ(window.BorderWidth, c.width) << c.what;
        EXPECT_EQ(GetPropInt(form, kPropClipBorder), c.clipBorder) << c.what;
        EXPECT_EQ(GetPropInt(form, kPropClipCorner), c.clipCorner) << c.what;
        EXPECT_EQ(GetPropInt(form, kPropLayered), c.layered) << c.what;
    }
}

TEST_F(TakeoverTest, APaintedWindowWithASkinGetsOneShadowALayeredOneNone) {
    const drawing::SkinImage skin = SkinWithInset(3);
    Form painted, layered;
    LayeredWindow a, b;
    AdoptOptions o;
    o.frameSkin = &skin;
    o.layered = 0;
    ASSERT_TRUE(a.AdoptTopLevelWindow(painted, o));
    // Only the painted window gets a shadow owned by it; the layered form in the second take-over
    // gets none.
    EXPECT_EQ(ShadowsOwnedBy(painted), 1);
    EXPECT_EQ(a.SkinMode(), 1);
    EXPECT_TRUE(a.Skin().IsLoaded());
    o.layered = 1;
    ASSERT_TRUE(b.AdoptTopLevelWindow(layered, o));
    EXPECT_EQ(ShadowsOwnedBy(layered), 0);
}

TEST_F(TakeoverTest, APlainPictureOnAPaintedWindowFadesIntoItsOwnColour) {
    const drawing::Bytes picture =
        MakePicture(40, 30, [](int x, int) { return x < 20 ? drawing::Argb{0xFF204060} : drawing::Argb{0xFFC0C0C0}; });
    const COLORREF sampled = PictureSampleColour(picture);
    struct Case {
        int mode, layered;
        bool flattened;
    };
    // Background modes 0 and 1 on a painted window flatten the picture into its sampled colour at
    // full alpha. Mode 3, or any layered window, keeps the given colour, alpha and picture.
    for (const Case c : {Case{0, 0, true}, Case{1, 0, true}, Case{3, 0, false}, Case{0, 1, false}}) {
        Form form;
        LayeredWindow window;
        AdoptOptions o;
        o.backgroundPicture = picture;
        o.backgroundMode = c.mode;
        o.backColor = 0x123456;
        o.backAlpha = 100;
        o.layered = c.layered;
        ASSERT_TRUE(window.AdoptTopLevelWindow(form, o));
        EXPECT_EQ(window.BackgroundMode, c.mode);
        if (c.flattened) {
            EXPECT_EQ(window.BackColor, static_cast<int>(sampled)) << "mode " << c.mode;
            EXPECT_EQ(window.BackAlpha, 255);
            // The check shows only that the stored picture is no longer the given one; its content
            // is not compared.
            EXPECT_NE(window.BackgroundPicture, picture) << "the faded copy replaces the picture";
        } else {
            EXPECT_EQ(window.BackColor, 0x123456) << "mode " << c.mode << " layered " << c.layered;
            EXPECT_EQ(window.BackAlpha, 100);
            EXPECT_EQ(window.BackgroundPicture, picture);
        }
    }
}

TEST_F(TakeoverTest, ALayeredFormIsDrawnAtOnce) {
    Form form;
    SetWindowTextA(form, "窗体");
    LayeredWindow window;
    AdoptOptions o;
    o.backgroundPicture = MakeFilledPicture(50, 40, 0xFF0000FF);
    o.backColor = 0x102030;
    ASSERT_TRUE(window.AdoptTopLevelWindow(form, o));
    // The picture surface, the caption layout and the window picture.
    ASSERT_TRUE(window.PictureSurfaceDC);
    EXPECT_EQ(window.PictureSurfaceWidth, 50);
    EXPECT_EQ(window.PictureSurfaceHeight, 40);
    // The caption text starts 6 pixels in from the left and top, and its right edge shows that the
    // title text was measured.
    EXPECT_EQ(window.CaptionTextRect.left, 6);
    EXPECT_EQ(window.CaptionTextRect.top, 6);
    EXPECT_GT(window.CaptionTextRect.right, 6) << "the title is measured";
    ASSERT_TRUE(window.PictureDC);
    EXPECT_EQ(GetPropValue(form, kPropPictureDC), reinterpret_cast<std::intptr_t>(window.PictureDC.GetHDC()));
    EXPECT_EQ(window.PictureDC.GetWidth(), 200);
    EXPECT_EQ(window.PictureDC.GetHeight(), 100);
    // The 50 by 40 picture sits at the top left, so (45, 35) falls inside it. The point (150, 80)
    // lies outside it and shows the back colour: 0x102030 is read as 0x00BBGGRR, so it becomes the
    // ARGB pixel 0xFF302010.
    EXPECT_EQ(sbtest::SurfacePixel(window.PictureDC.GetHDC(), 45, 35), 0xFF0000FFu) << "the picture, top left";
    EXPECT_EQ(sbtest::SurfacePixel(window.PictureDC.GetHDC(), 150, 80), 0xFF302010u) << "the back colour";
    EXPECT_FALSE(window.CompositeDC) << "shown at the first paint, not before";
}

TEST_F(TakeoverTest, APaintedFormPaintsAfterItsFirstSizeChange) {
    Form form;
    LayeredWindow window;
    AdoptOptions o;
    o.layered = 0;
    o.backColor = 0x102030;
    ASSERT_TRUE(window.AdoptTopLevelWindow(form, o));
    // A painted window has no picture yet after the take-over; it draws at its first paint.
    EXPECT_FALSE(window.PictureDC) << "a painted window draws at its first paint";
    EXPECT_EQ(window.PlainTopLevel, 1);
    SendMessageA(form, WM_PAINT, 0, 0);
    // While PlainTopLevel is 1, WM_PAINT composes nothing, yet it still clears RepaintPending.
    EXPECT_FALSE(window.CompositeDC) << "a plain top-level window waits for its first size change";
    EXPECT_EQ(window.RepaintPending, 0);

    // Setting these two fields by hand stands for the state that the first WM_SIZE leaves, so that
    // the next paint composes.
    window.PlainTopLevel = 0;  // as its first WM_SIZE leaves it
    window.RepaintPending = 1;
    SendMessageA(form, WM_PAINT, 0, 0);
    ASSERT_TRUE(window.CompositeDC);
    EXPECT_EQ(sbtest::SurfacePixel(window.CompositeDC.GetHDC(), 100, 50), 0xFF302010u);
    EXPECT_EQ(GetPropInt(form, kPropFirstShown), 1);
    EXPECT_EQ(window.FirstPaintPending, 0);
    // The toolkit handles WM_PAINT itself, so the form's old procedure never sees it.
    EXPECT_EQ(form.Count(WM_PAINT), 0) << "the toolkit paints the form itself";
}

TEST_F(TakeoverTest, APaintedFormPaintsWhenItIsShown) {
    Form form;
    LayeredWindow window;
    AdoptOptions o;
    o.layered = 0;
    o.backColor = 0x102030;
    ASSERT_TRUE(window.AdoptTopLevelWindow(form, o));
    ASSERT_EQ(window.PlainTopLevel, 1);
    // The form is shown as the framework shows it; the size and paint messages of the show follow.
    ShowWindow(form, SW_SHOW);
    // Pumping after each step lets the size and paint messages of the show arrive before the
    // checks, in the order the framework would deliver them.
    PumpMessages();
    UpdateWindow(form);
    PumpMessages();
    EXPECT_EQ(window.PlainTopLevel, 0) << "the first size change of the shown window";
    EXPECT_EQ(GetPropInt(form, kPropFirstShown), 1);
    ASSERT_TRUE(window.CompositeDC);
    EXPECT_EQ(sbtest::SurfacePixel(window.CompositeDC.GetHDC(), 100, 50), 0xFF302010u);
    ShowWindow(form, SW_HIDE);
}

TEST_F(TakeoverTest, AttachedWindowsKeepTheirSizeAndEachItsOwnEntry) {
    LayeredWindow owner;
    CreateOptions ownerOptions = sbtest::HiddenWindow(400, 300);
    ownerOptions.left = 200;
    ownerOptions.top = 100;
    HWND ownerWindow = owner.Create(ownerOptions);
    ASSERT_TRUE(ownerWindow);

    // The forms stand at their offsets from the owner; the take-over puts them there, at their size.
    Form first({10, 20, 110, 70}), second({30, 40, 80, 60});
    LayeredWindow a, b;
    AdoptOptions o;
    o.owner = ownerWindow;
    o.attachToOwner = 1;
    ASSERT_TRUE(a.AdoptTopLevelWindow(first, o));
    ASSERT_TRUE(b.AdoptTopLevelWindow(second, o));
    RECT r{};
    GetWindowRect(first, &r);
    EXPECT_EQ(r.left, 210);
    EXPECT_EQ(r.top, 120);
    EXPECT_EQ(r.right - r.left, 100) << "the take-over grew the window";
    EXPECT_EQ(r.bottom - r.top, 50);

    const LayeredWindowRecord& record = *WindowRecordOf(ownerWindow);
    ASSERT_EQ(record.AttachedWindows.size(), 2u);
    // Attach indexes count from 1, in the order of the take-overs, while the vector is indexed
    // from 0.
    EXPECT_EQ(a.AttachIndex, 1);
    EXPECT_EQ(b.AttachIndex, 2);
    EXPECT_EQ(record.AttachedWindows[0].Window, first.get());
    EXPECT_EQ(record.AttachedWindows[1].Window, second.get());
    // The offsets are stored from the form's own bounds (30, 40), not from its screen place.
    EXPECT_EQ(record.AttachedWindows[1].Dx, 30);
    EXPECT_EQ(record.AttachedWindows[1].Dy, 40);

    // The owner moves: the attached windows follow at their offsets.
    MoveWindow(ownerWindow, 0, 0, 400, 300, FALSE);
    // MoveWindow alone does not move the attached windows; MoveAttachedWindows places each one at
    // its stored offset from the owner's new position.
    MoveAttachedWindows(ownerWindow, 0);
    GetWindowRect(second, &r);
    EXPECT_EQ(r.left, 30);
    EXPECT_EQ(r.top, 40);

    // A destroyed attached window's entry is closed and taken by the next one.
    DestroyWindow(first);
    EXPECT_TRUE(record.AttachedWindows[0].Closed);
    Form third({5, 5, 25, 25});
    LayeredWindow c;
    // The closed first entry is reused, so the third form gets index 1 and the list stays at two
    // entries.
    ASSERT_TRUE(c.AdoptTopLevelWindow(third, o));
    EXPECT_EQ(c.AttachIndex, 1);
    EXPECT_EQ(record.AttachedWindows.size(), 2u);
}

TEST_F(TakeoverTest, ADestroyedWindowGivesBackItsProcedureAndRecord) {
    Form form;
    LayeredWindow window;
    ASSERT_TRUE(window.AdoptTopLevelWindow(form));
    const int number = window.GetControlId();
    DestroyWindow(form);
    EXPECT_EQ(window.WindowHandle, nullptr);
    EXPECT_EQ(window.GetControlId(), 0);
    // The window's record is marked free once the window is destroyed. The same object can then
    // take over another window and gets the same number back.
    EXPECT_TRUE(GetWindowRecord(number)->RecordFree);
    EXPECT_EQ(form.Count(WM_NCDESTROY), 1) << "the old procedure sees the last message too";

    Form next;
    EXPECT_TRUE(window.AdoptTopLevelWindow(next)) << "the object takes another window";
    EXPECT_EQ(window.GetControlId(), number);

    // An object that goes while its window lives gives the window back as it was.
    Form lasting;
    const LONG_PTR lastingProcedure = GetWindowLongPtrA(lasting, GWLP_WNDPROC);
    {
        LayeredWindow shortLived;
        ASSERT_TRUE(shortLived.AdoptTopLevelWindow(lasting));
    }
    EXPECT_TRUE(IsWindow(lasting));
    EXPECT_EQ(GetWindowLongPtrA(lasting, GWLP_WNDPROC), lastingProcedure);
    EXPECT_EQ(GetPropInt(lasting, kPropRecordNumber), 0);
    EXPECT_EQ(LayeredWindow::FromHandle(lasting), nullptr);
}

}  // namespace
