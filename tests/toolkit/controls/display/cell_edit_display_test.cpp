// The lists' in-place edit box on a shown window with the X keyboard and mouse: the caller's
// routines end the edit through the list, storing text typed with xdotool on Enter and on a click
// elsewhere in the list, and dropping it on Escape; without them Enter ends nothing.
#include <gtest/gtest.h>

#include <windows.h>

#include <functional>
#include <memory>
#include <string>

#include "tests/support/display_pointer.h"
#include "tests/support/gui_support.h"
#include "tests/support/test_support.h"
#include "tests/toolkit/controls/list/list_under_edit.h"
#include "tests/toolkit/support/toolkit_test_support.h"
#include "toolkit/window/layered_window.h"

namespace {

using namespace toolkit;
using namespace list_under_edit;

constexpr int kLeft = 320;
constexpr int kTop = 220;

class CellEditDisplayTest : public sbtest::ToolkitTest, public ::testing::WithParamInterface<ListKind> {
protected:
    void SetUp() override {
        sbtest::ToolkitTest::SetUp();
        CreateOptions o = sbtest::HiddenWindow(400, 300);
        o.left = kLeft;
        o.top = kTop;
        o.visible = 1;
        host = window.Create(o);
        ASSERT_TRUE(host);
        list = GetParam().make(host);
        ASSERT_GT(list->Control().GetControlId(), 0);
        SetForegroundWindow(host);
        Settle();
        // A click on the list gives the window the keyboard.
        ASSERT_TRUE(ClickRow(6));
        ASSERT_TRUE(sbtest::PumpMessagesUntil(
            [&] { return window.GetFocusControl() == list->Control().GetControlId(); }, 5000));
    }
    void TearDown() override {
        sbtest::ParkPointer();
        // The routines a case handed to the box may hold the case's locals: taken back first.
        if (list) {
            list->Box().SetKeyDownHandler({});
            list->Box().SetDeactivatedHandler({});
        }
        list.reset();
        sbtest::ToolkitTest::TearDown();
    }
    static void Settle() { sbtest::PumpMessagesUntil([] { return false; }, 150); }
    static bool Xdo(const std::string& arguments) { return sbtest::StartHostProgram("/usr/bin/xdotool " + arguments); }
    // A click in the middle of the row's first cell.
    bool ClickRow(int row) {
        const RECT r = list->BoxBounds(row);
        return Xdo("mousemove " + std::to_string(kLeft + (r.left + r.right) / 2) + " " +
                   std::to_string(kTop + (r.top + r.bottom) / 2) + " click 1");
    }
    bool WaitFor(const std::function<bool()>& done) { return sbtest::PumpMessagesUntil(done, 5000); }
    // Opens the box over the row and waits until the typed text shows in it.
    bool EditAndType(int row, const std::string& typed, EventRoutine keyDown = {}, EventRoutine deactivated = {}) {
        list->Begin(row, std::move(keyDown), std::move(deactivated));
        if (list->Box().GetControlId() <= 0) return false;
        const std::string expected = list->Box().Title() + typed;
        return Xdo("key End") && Xdo("type --delay 40 " + typed) &&
               WaitFor([&] { return list->Box().Title() == expected; });
    }
    bool BoxClosed() { return WaitFor([&] { return list->Box().GetControlId() == 0; }); }

    LayeredWindow window;
    HWND host = nullptr;
    std::unique_ptr<ListUnderEdit> list;
};

TEST_P(CellEditDisplayTest, TheCallersRoutinesEndTheEditOnEnterEscapeAndAClickElsewhere) {
    // Routines as a program hands them to BeginCellEdit: Enter stores, Escape puts the text the
    // edit began with back first, a focus loss stores.
    ListUnderEdit* l = list.get();
    std::string began;
    const EventRoutine keys([l, &began](EventArgsView a) -> std::intptr_t {
        if (a.size() < 2) return 1;
        if (a[1] == VK_ESCAPE) l->Box().Title(began);
        if (a[1] == VK_RETURN || a[1] == VK_ESCAPE) l->End();
        return 1;
    });
    const EventRoutine focusLost([l](EventArgsView) -> std::intptr_t {
        l->End();
        return 1;
    });

    began = "r1";
    ASSERT_TRUE(EditAndType(1, "ab", keys, focusLost));
    ASSERT_TRUE(Xdo("key Return"));
    ASSERT_TRUE(BoxClosed());
    EXPECT_EQ(list->Cell(1), "r1ab");

    began = "r2";
    ASSERT_TRUE(EditAndType(2, "cd", keys, focusLost));
    ASSERT_TRUE(Xdo("key Escape"));
    ASSERT_TRUE(BoxClosed());
    EXPECT_EQ(list->Cell(2), "r2");

    began = "r3";
    ASSERT_TRUE(EditAndType(3, "ef", keys, focusLost));
    ASSERT_TRUE(ClickRow(5));
    ASSERT_TRUE(BoxClosed());
    EXPECT_EQ(list->Cell(3), "r3ef");
    EXPECT_EQ(list->Cell(5), "r5");

    // Without routines the real Enter ends nothing: the box stays with its text.
    ASSERT_TRUE(EditAndType(4, "gh"));
    ASSERT_TRUE(Xdo("key Return"));
    Settle();
    ASSERT_GT(list->Box().GetControlId(), 0);
    EXPECT_EQ(list->Box().Title(), "r4gh");
    EXPECT_EQ(list->Cell(4), "r4");
    list->End();
    EXPECT_EQ(list->Cell(4), "r4gh");
}

INSTANTIATE_TEST_SUITE_P(Lists, CellEditDisplayTest, ::testing::ValuesIn(kListKinds), ListKindName);

}  // namespace
