// A window holding a picture box (with a running slide show) and a button, made and destroyed
// over and over: every device context, bitmap and timer it made is gone each time, whichever of
// the window and its control objects goes first.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "tests/drawing/picture_bytes.h"
#include "tests/support/gui_support.h"
#include "tests/toolkit/support/toolkit_test_support.h"
#include "toolkit/controls/button/layered_button.h"
#include "toolkit/controls/button/layered_picture_box.h"
#include "toolkit/window/window_list.h"

namespace {

using namespace toolkit;

class ControlTeardownTest : public sbtest::ToolkitTest {};

// The handles a cycle checks afterwards: DCs with the bitmaps selected into them.
struct HeldHandles {
    std::vector<HGDIOBJ> objects;
    void AddDC(HDC dc) {
        ASSERT_NE(dc, nullptr);
        objects.push_back(dc);
        objects.push_back(GetCurrentObject(dc, OBJ_BITMAP));
    }
};

TEST_F(ControlTeardownTest, TwoHundredWindowsWithAPictureBoxAndAButtonLeaveNothingBehind) {
    const drawing::Bytes picture = MakeFilledPicture(30, 20, 0xFFFF0000);
    const drawing::Bytes slide = MakeFilledPicture(30, 20, 0xFF00FF00);
    const sbtest::GuiObjectCounts before = sbtest::CountGuiObjects();
    // Records an earlier case of the program left in use stay; the cycles must not add to them.
    int recordsAfterFirstCycle = 0;
    int records = 0;
    for (int i = 0; i < 200; ++i) {
        std::optional<LayeredWindow> window(std::in_place);
        HWND w = window->Create(sbtest::HiddenWindow(120, 80));
        ASSERT_TRUE(w) << i;
        std::optional<LayeredPictureBox> box(std::in_place);
        std::optional<LayeredButton> button(std::in_place);
        const int boxId = box->Create(w, {.width = 60, .height = 40, .picture = picture});
        const int buttonId = button->Create(w, {.left = 60, .top = 50, .title = "确定", .tooltip = "确定"});
        ASSERT_GT(boxId, 0) << i;
        ASSERT_GT(buttonId, 0) << i;
        box->AddSlide(slide);
        box->AddSlide(picture);
        box->SetSlideInterval();
        const UINT_PTR slideTimer = box->GetSlideTimer();
        const UINT_PTR fadeTimer = box->GetFadeTimer();
        ASSERT_NE(slideTimer, 0u) << i;
        ASSERT_NE(fadeTimer, 0u) << i;
        SendMessageA(w, WM_PAINT, 0, 0);

        HeldHandles held;
        held.AddDC(ControlEntry(w, boxId)->Surface.GetHDC());
        held.AddDC(ControlEntry(w, buttonId)->Surface.GetHDC());
        held.AddDC(window->PictureDC.GetHDC());
        held.AddDC(window->CompositeDC.GetHDC());
        if (HasFatalFailure()) return;

        if (i % 2 == 0) {
            DestroyWindow(w);  // the window goes first; the objects outlive it
            box.reset();
            button.reset();
        } else {
            box.reset();  // the controls go first, then the window object with its window
            button.reset();
        }
        window.reset();
        EXPECT_FALSE(IsWindow(w)) << i;
        for (HGDIOBJ object : held.objects) ASSERT_EQ(GetObjectType(object), 0u) << "cycle " << i;
        EXPECT_FALSE(KillTimer(nullptr, slideTimer)) << "the slide timer is gone, cycle " << i;
        EXPECT_FALSE(KillTimer(nullptr, fadeTimer)) << "the fade timer is gone, cycle " << i;
        records = WindowRecordCount();
        if (i == 0) recordsAfterFirstCycle = records;
    }
    EXPECT_EQ(records, recordsAfterFirstCycle) << "window records are reused";
    const sbtest::GuiObjectCounts after = sbtest::CountGuiObjects();
    if (after.available) {
        EXPECT_LE(after.gdi, before.gdi + 5);
        EXPECT_LE(after.user, before.user + 5);
    }
}

}  // namespace
