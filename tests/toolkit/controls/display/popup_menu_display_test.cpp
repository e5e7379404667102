// A popup menu and its sub-menu under the display's own pointer (xdotool): with close-on-leave
// the chain stays open while the pointer is on any of its menus and closes, every menu of it,
// once the pointer has left them all.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "tests/support/display_pointer.h"
#include "tests/support/test_support.h"
#include "tests/toolkit/controls/menu/popup_menu_fixture.h"
#include "toolkit/window/message_delivery.h"

namespace {

using namespace toolkit;

class PopupMenuPointerTest : public PopupMenuTest {
protected:
    void SetUp() override {
        PopupMenuTest::SetUp();
        BuildParentAndChild(parent, child);
        PointerTo(20, 20);
    }
    void TearDown() override {
        parent.Close(1);
        child.Close(1);
        PointerTo(5, 5);
        PopupMenuTest::TearDown();
    }
    static void PointerTo(int x, int y) { EXPECT_TRUE(sbtest::MovePointerTo(x, y)); }
    static void Settle(DWORD ms) {
        sbtest::PumpMessagesUntil([] { return false; }, ms);
    }

    PopupMenu child;
    PopupMenu parent;
};

TEST_F(PopupMenuPointerTest, ThePointerOnAnyMenuOfTheChainKeepsItOpenAndLeavingThemAllClosesIt) {
    parent.Popup(100, 100, 1);
    // Onto the item with the sub-menu: the sub-menu opens beside it.
    PointerTo(100 + 60, 100 + RowY(1));
    ASSERT_TRUE(sbtest::PumpMessagesUntil([&] { return Shown(child); }, 3000));
    RECT sub{};
    GetWindowRect(child.GetWindow(), &sub);

    // Into the sub-menu: the parent's leave closes nothing.
    PointerTo(sub.left + 50, sub.top + RowY(2));
    Settle(400);
    EXPECT_TRUE(Shown(parent));
    EXPECT_TRUE(Shown(child));
    EXPECT_EQ(MenuShownFlag(), 1);

    // Back on the parent's item and into the sub-menu again: still open.
    PointerTo(100 + 60, 100 + RowY(1));
    Settle(300);
    PointerTo(sub.left + 50, sub.top + RowY(1));
    Settle(300);
    EXPECT_TRUE(Shown(parent));
    EXPECT_TRUE(Shown(child));

    // Off every menu: the whole chain closes.
    PointerTo(700, 600);
    EXPECT_TRUE(sbtest::PumpMessagesUntil([&] { return !Shown(parent) && !Shown(child); }, 3000));
    EXPECT_EQ(MenuShownFlag(), 0);
}

TEST_F(PopupMenuPointerTest, LeavingTheParentStraightOutsideClosesItAsBefore) {
    parent.Popup(100, 100, 1);
    PointerTo(100 + 60, 100 + RowY(2));
    Settle(300);
    EXPECT_TRUE(Shown(parent));
    PointerTo(700, 600);
    EXPECT_TRUE(sbtest::PumpMessagesUntil([&] { return !Shown(parent); }, 3000));
    EXPECT_FALSE(Shown(child));
    EXPECT_EQ(MenuShownFlag(), 0);
}

}  // namespace
