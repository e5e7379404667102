// The popup menu's window: creation, popping up inside the work area, mouse and key choice,
// closing with the parent chain, the shown flag, destruction, and WaitPumping.
#include "toolkit/controls/menu/popup_menu.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "platform/unique_handle.h"
#include "tests/support/gui_support.h"
#include "tests/toolkit/controls/menu/popup_menu_fixture.h"
#include "toolkit/window/message_delivery.h"
#include "toolkit/window/window_list.h"
#include "toolkit/window/window_properties.h"

using namespace toolkit;

namespace {

// Reads the class name into a zeroed 64-byte buffer, so a failed lookup still gives a terminated
// string; longer names come back cut to 63 characters.
std::string ClassOf(HWND window) {
    char name[64] = {};
    GetClassNameA(window, name, sizeof(name));
    return name;
}

// The outer rectangle in screen coordinates. The tests read placement from left and top, and size
// from right - left and bottom - top.
RECT WindowRect(HWND window) {
    RECT r{};
    GetWindowRect(window, &r);
    return r;
}

// The primary monitor's work area, the screen less any taskbars. The popup cases below expect the
// menu to flip against its right and bottom edges.
RECT WorkArea() {
    RECT work{};
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    return work;
}

// ---- Creation ---------------------------------------------------------------------------------------

TEST_F(PopupMenuTest, CreateMakesALayeredTopMostToolWindowOfItsOwnClass) {
    PopupMenu menu;
    // With no window yet, an insert answers 0. BuildTrayMenu later reports eleven items, so this
    // early item is not kept.
    EXPECT_EQ(menu.InsertItem({.text = "a"}), 0);
    const HWND window = BuildTrayMenu(menu);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(menu.GetWindow(), window);
    // Create on an existing window returns that window and ignores the new width; the rectangle
    // checked below is still 120 wide.
    EXPECT_EQ(menu.Create(nullptr, {.width = 300}), window);  // a second create changes nothing

    // The entry number indexes the layered-window record list, starting at 1. The window class is
    // a fixed prefix followed by this number, so each menu gets a class of its own: entry 3 would
    // give the prefix plus "3".
    const int entry = menu.EntryNumber();
    ASSERT_GE(entry, 1);
    EXPECT_EQ(ClassOf(window), "MeCDck_" + std::to_string(entry));
    EXPECT_EQ(menu.ClassName(), ClassOf(window));
    // The menu's record is taken (not free) but has no window object attached, and the window
    // carries record number 0 in its property.
    const LayeredWindowRecord* record = GetWindowRecord(entry);
    ASSERT_NE(record, nullptr);
    EXPECT_FALSE(record->RecordFree);
    EXPECT_EQ(record->WindowObject, nullptr);
    EXPECT_EQ(GetPropInt(window, kPropRecordNumber), 0);

    const auto exStyle = static_cast<DWORD>(GetWindowLongPtrA(window, GWL_EXSTYLE));
    // Each extended-style bit is checked on its own, so a failure names the missing bit in hex.
    for (const DWORD bit : std::initializer_list<DWORD>{WS_EX_LAYERED, WS_EX_TOOLWINDOW, WS_EX_TOPMOST, WS_EX_NOACTIVATE}) {
        EXPECT_EQ(exStyle & bit, bit) << std::hex << bit;
    }
    EXPECT_TRUE(GetWindowLongPtrA(window, GWL_STYLE) & WS_POPUP);
    EXPECT_FALSE(IsWindowVisible(window));

    // The tray menu's eleven items with two separators: 2 x 2 + 9 x 22 + 2 x 10 + 6.
    const RECT r = WindowRect(window);
    EXPECT_EQ(r.right - r.left, 120);
    // 4 + 198 + 20 + 6 = 228.
    EXPECT_EQ(r.bottom - r.top, 228);
    menu.ClearItems();
    // After clearing, Layout recomputes the size: only the border and padding remain, 2 x 2 + 6 =
    // 10.
    menu.Layout();
    EXPECT_EQ(WindowRect(window).bottom - WindowRect(window).top, 10);
}

TEST_F(PopupMenuTest, HidingAnItemResizesTheWindow) {
    PopupMenu menu;
    menu.Create(nullptr, {.width = 120});
    menu.InsertItem({.text = "only"});
    // One 22-high item: 4 + 22 + 6 = 32.
    EXPECT_EQ(WindowRect(menu.GetWindow()).bottom - WindowRect(menu.GetWindow()).top, 2 * 2 + 22 + 6);
    // Hiding item 1 drops its 22 rows and leaves 10; showing it again gives 32 back. The window
    // follows each change without an explicit Layout.
    menu.Hidden(1, 1);
    EXPECT_EQ(WindowRect(menu.GetWindow()).bottom - WindowRect(menu.GetWindow()).top, 2 * 2 + 6);
    menu.Hidden(1, 0);
    EXPECT_EQ(WindowRect(menu.GetWindow()).bottom - WindowRect(menu.GetWindow()).top, 2 * 2 + 22 + 6);
}

TEST_F(PopupMenuTest, ARefusedWindowLeavesTheMenuUncreated) {
    PopupMenu menu;
    {
        // While this object lives, windows whose class starts with the prefix fail to be created.
        // The braces end the refusal before the retry below.
        sbtest::FailWindowCreation refuse("MeCDck_");
        EXPECT_EQ(BuildTrayMenu(menu), nullptr);
        EXPECT_GE(refuse.Refused(), 1);
    }
    // After a refused window the menu is back where it started: no window, entry 0 and no items,
    // even though BuildTrayMenu tried to insert eleven.
    EXPECT_EQ(menu.GetWindow(), nullptr);
    EXPECT_EQ(menu.EntryNumber(), 0);
    EXPECT_EQ(menu.GetItemCount(), 0);
    // It can be created afterwards.
    EXPECT_NE(BuildTrayMenu(menu), nullptr);
    EXPECT_EQ(menu.GetItemCount(), 11);
}

TEST_F(PopupMenuTest, DestroyingTheWindowResetsTheMenuAndFreesItsEntry) {
    PopupMenu menu;
    BuildTrayMenu(menu);
    menu.CloseOnLeave(1);
    const HWND window = menu.GetWindow();
    const int entry = menu.EntryNumber();
    const std::string className = menu.ClassName();

    // Destroying resets the window, entry number, class name, items and model width. It frees the
    // record in the list and unregisters the class, which is why GetClassInfoExA finds nothing
    // afterwards.
    menu.DestroyMenuWindow();
    EXPECT_FALSE(IsWindow(window));
    EXPECT_EQ(menu.GetWindow(), nullptr);
    EXPECT_EQ(menu.EntryNumber(), 0);
    EXPECT_EQ(menu.ClassName(), "");
    EXPECT_EQ(menu.GetItemCount(), 0);
    EXPECT_EQ(menu.Model().Width(), 0);
    EXPECT_EQ(menu.InsertItem({.text = "a"}), 0);
    EXPECT_EQ(menu.CloseOnLeave(), 1);  // kept
    EXPECT_TRUE(GetWindowRecord(entry)->RecordFree);
    WNDCLASSEXA info{};
    // GetClassInfoExA needs cbSize set to the structure's size.
    info.cbSize = sizeof(info);
    EXPECT_FALSE(GetClassInfoExA(GetModuleHandleA(nullptr), className.c_str(), &info));

    // Nothing is left to fail a second destroy or a popup.
    menu.DestroyMenuWindow();
    // Popup and Close on a menu with no window must simply return; a fresh BuildTrayMenu then
    // makes a new window.
    menu.Popup(10, 10);
    menu.Close(1);
    EXPECT_NE(BuildTrayMenu(menu), nullptr);
}

TEST_F(PopupMenuTest, AnOwnersDestructionTakesTheMenuWindowWithIt) {
    PopupMenu menu;
    {
        // The system destroys owned windows along with their owner. Leaving this scope destroys
        // the owner, and the menu must notice that its window is gone, reset itself and clear the
        // shown flag.
        sbtest::PlainWindow owner;
        BuildTrayMenu(menu, owner);
        menu.Popup(100, 100);
        EXPECT_EQ(MenuShownFlag(), 1);
    }
    EXPECT_EQ(menu.GetWindow(), nullptr);
    EXPECT_EQ(menu.GetItemCount(), 0);
    EXPECT_EQ(MenuShownFlag(), 0);
    EXPECT_NE(BuildTrayMenu(menu), nullptr);
}

// ---- Popup --------------------------------------------------------------------------------------------

TEST_F(PopupMenuTest, PopupFlipsAtTheWorkAreasRightAndBottomEdges) {
    PopupMenu menu;
    BuildTrayMenu(menu);
    const RECT work = WorkArea();
    struct Case {
        POINT at;
        POINT expected;
    };
    // Each case is worked through with the menu's size of 120 x 228. At work.right - 120 the right
    // edge meets the work area exactly, so the menu stays put. At work.right - 10 it would
    // overflow, so it opens leftwards from x - 120. At bottom - 10 it opens upwards from y - 228.
    // At the corner both flip: right - 1 - 120 = right - 121.
    const Case cases[] = {
        {{100, 100}, {100, 100}},
        {{work.right - 120, 100}, {work.right - 120, 100}},             // just fits
        {{work.right - 10, 100}, {work.right - 10 - 120, 100}},         // opens to the left
        {{100, work.bottom - 10}, {100, work.bottom - 10 - 228}},       // opens upwards
        {{work.right - 1, work.bottom - 1}, {work.right - 121, work.bottom - 229}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.at.x << "," << c.at.y);
        menu.Popup(c.at.x, c.at.y);
        const RECT r = WindowRect(menu.GetWindow());
        EXPECT_EQ(r.left, c.expected.x);
        EXPECT_EQ(r.top, c.expected.y);
        EXPECT_TRUE(Shown(menu));
        menu.Close(1);
    }
}

TEST_F(PopupMenuTest, ShowingSetsTheShownFlagAndPaints) {
    PopupMenu menu;
    BuildTrayMenu(menu);
    // No picture exists before the first show; showing makes it.
    EXPECT_FALSE(menu.Picture());
    menu.Popup(200, 200, 1);
    EXPECT_EQ(menu.CloseOnLeave(), 1);
    EXPECT_TRUE(Shown(menu));
    EXPECT_EQ(MenuShownFlag(), 1);
    ASSERT_TRUE(menu.Picture());
    EXPECT_EQ(menu.Picture().GetWidth(), 120);
    EXPECT_EQ(menu.Picture().GetHeight(), 228);

    // A second popup only moves the shown menu: the picture is the same one.
    const HBITMAP picture = menu.Picture().GetHBITMAP();
    menu.Popup(300, 250);
    EXPECT_EQ(WindowRect(menu.GetWindow()).left, 300);
    EXPECT_EQ(menu.Picture().GetHBITMAP(), picture);
    EXPECT_EQ(menu.CloseOnLeave(), 1);  // not given: unchanged

    menu.Close(1);
    EXPECT_FALSE(Shown(menu));
    EXPECT_EQ(MenuShownFlag(), 0);
    // Closing releases the picture, not just the window's visibility.
    EXPECT_FALSE(menu.Picture());
}

// ---- Mouse ----------------------------------------------------------------------------------------------

TEST_F(PopupMenuTest, PressAndReleaseOnOneItemHideTheMenuThenReportIt) {
    PopupMenu menu;
    BuildTrayMenu(menu);
    ChosenRecord chosen;
    menu.SetItemChosenHandler(chosen.Routine());
    menu.Popup(100, 100);

    // Press and release on item 3. The routine receives the menu's window and the index counted
    // from 1, and the menu is already hidden when the routine runs.
    Click(menu, 60, TrayRowY(3));
    ASSERT_EQ(chosen.calls.size(), 1u);
    EXPECT_EQ(chosen.calls[0], std::make_pair(menu.GetWindow(), 3));
    EXPECT_FALSE(chosen.shownAtCall[0]);  // hidden before the event
    EXPECT_FALSE(Shown(menu));
    EXPECT_EQ(MenuShownFlag(), 0);

    // After a separator the indices go on counting it.
    menu.Popup(100, 100);
    // Item 11 comes after two separators and is reported as 11, not 9.
    Click(menu, 60, TrayRowY(11));
    ASSERT_EQ(chosen.calls.size(), 2u);
    EXPECT_EQ(chosen.calls[1].second, 11);
}

TEST_F(PopupMenuTest, ReleasesThatChooseNothing) {
    struct Case {
        const char* name;
        int downX, downY, upX, upY;
        bool disableItem3;
    };
    // Each case fails one condition for a choice. The press and release land on different items. x
    // 2 is left of the items, which start at x 5. y 98 falls in separator 5 (rows 93..103). The
    // item is disabled.
    const Case cases[] = {
        {"press on 3, release on 4", 60, TrayRowY(3), 60, TrayRowY(4), false},
        {"release in the left margin", 2, TrayRowY(3), 2, TrayRowY(3), false},
        {"release on a separator", 60, 98, 60, 98, false},
        {"release on a disabled item", 60, TrayRowY(3), 60, TrayRowY(3), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PopupMenu menu;
        BuildTrayMenu(menu);
        if (c.disableItem3) menu.Disabled(3, 1);
        ChosenRecord chosen;
        menu.SetItemChosenHandler(chosen.Routine());
        menu.Popup(100, 100);
        Click(menu, c.downX, c.downY, c.upX, c.upY);
        EXPECT_TRUE(chosen.calls.empty());
        EXPECT_TRUE(Shown(menu));
        // The menu was not chosen and stays open, so each case closes it before the next one
        // builds a new menu.
        menu.Close(1);
    }
}

TEST_F(PopupMenuTest, RightButtonsAndAReleaseWithoutPressChooseNothing) {
    PopupMenu menu;
    BuildTrayMenu(menu);
    ChosenRecord chosen;
    menu.SetItemChosenHandler(chosen.Routine());
    menu.Popup(100, 100);
    Move(menu, 60, TrayRowY(2));
    // Right-button messages do not count as a press. The left release that follows therefore has
    // no pressed item (0) to match.
    Send(menu, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(60, TrayRowY(2)));
    Send(menu, WM_RBUTTONUP, 0, MAKELPARAM(60, TrayRowY(2)));
    Send(menu, WM_LBUTTONUP, 0, MAKELPARAM(60, TrayRowY(2)));  // the last press was none: item 0
    EXPECT_TRUE(chosen.calls.empty());
    EXPECT_TRUE(Shown(menu));
}

TEST_F(PopupMenuTest, LeavingClosesOnlyWithCloseOnLeave) {
    for (int closeOnLeave : {0, 1}) {
        SCOPED_TRACE(closeOnLeave);
        PopupMenu menu;
        BuildTrayMenu(menu);
        // Away from the pointer: a menu under it has not been left.
        POINT cursor{};
        GetCursorPos(&cursor);
        // The menu is placed far from wherever the real cursor is: at 1400 when the cursor is left
        // of 960, otherwise at 100.
        menu.Popup(cursor.x < 960 ? 1400 : 100, 100, closeOnLeave);
        Move(menu, 60, TrayRowY(2));
        // A hover message marks the menu as hovered. The leave message then clears the hot item to
        // 0 while remembering 2 as the last hot item.
        Send(menu, WM_MOUSEHOVER, 0, MAKELPARAM(60, TrayRowY(2)));
        EXPECT_EQ(menu.IsHovered(), 1);
        Send(menu, WM_MOUSELEAVE);
        EXPECT_EQ(menu.IsHovered(), 0);
        EXPECT_EQ(menu.Model().HotItem(), 0);
        EXPECT_EQ(menu.Model().LastHotItem(), 2);
        EXPECT_EQ(Shown(menu), closeOnLeave == 0);
        // The repaint that follows a close is skipped: no picture is made again.
        EXPECT_EQ(static_cast<bool>(menu.Picture()), closeOnLeave == 0);
    }
}

TEST_F(PopupMenuTest, LosingTheActivationClosesTheMenu) {
    PopupMenu menu;
    BuildTrayMenu(menu);
    menu.Popup(100, 100);
    // Two deactivation paths, the application losing activation and the window itself becoming
    // inactive; each one closes the menu.
    Send(menu, WM_ACTIVATEAPP, FALSE, 0);
    EXPECT_FALSE(Shown(menu));
    EXPECT_EQ(MenuShownFlag(), 0);

    menu.Popup(100, 100);
    Send(menu, WM_ACTIVATE, WA_INACTIVE, 0);
    EXPECT_FALSE(Shown(menu));
}

TEST_F(PopupMenuTest, ABeforeCloseRoutineKeepsTheMenuShownOnlyByAnsweringOne) {
    struct Case {
        const char* name;
        bool answers;  // false: the routine returns nothing
        std::intptr_t answer;
        bool kept;
    };
    // Only an answer of exactly 1 keeps the menu. Other numbers, and a routine with no return
    // value, let it close. In every case the choice is still reported once.
    const Case cases[] = {
        {"answers 1", true, 1, true},
        {"answers 0", true, 0, false},
        {"answers 2", true, 2, false},
        {"answers nothing", false, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PopupMenu menu;
        BuildTrayMenu(menu);
        ChosenRecord chosen;
        menu.SetItemChosenHandler(chosen.Routine());
        std::vector<std::intptr_t> asked;
        if (c.answers) {
            // One handler returns a number and the other returns nothing. SetBeforeCloseHandler
            // takes both, and the void form counts as answering nothing.
            menu.SetBeforeCloseHandler([&](std::intptr_t window) {
                asked.push_back(window);
                return c.answer;
            });
        } else {
            menu.SetBeforeCloseHandler([&](std::intptr_t window) { asked.push_back(window); });
        }
        menu.Popup(100, 100);
        Click(menu, 60, TrayRowY(2));
        EXPECT_EQ(asked, std::vector<std::intptr_t>{ToArg(menu.GetWindow())});
        ASSERT_EQ(chosen.calls.size(), 1u);
        EXPECT_EQ(chosen.calls[0].second, 2);
        EXPECT_EQ(Shown(menu), c.kept);

        // A forced close asks nobody (counted from here: a kept menu may meanwhile have been asked
        // again by the activation moving elsewhere).
        const std::size_t askedBefore = asked.size();
        // Close(1) is the forced close: it hides the menu without asking the routine.
        menu.Close(1);
        EXPECT_EQ(asked.size(), askedBefore);
        EXPECT_FALSE(Shown(menu));
    }
}

TEST_F(PopupMenuTest, ACloseRequestedWhileTheRoutineIsAwaitedAsksOnce) {
    PopupMenu menu;
    BuildTrayMenu(menu);
    std::vector<std::intptr_t> asked;
    menu.SetBeforeCloseHandler([&](std::intptr_t window) {
        asked.push_back(window);
        return std::intptr_t{0};
    });
    menu.Popup(100, 100);
    // Handled during the close's wait: the menu losing the activation asks for a close too.
    PostMessageA(menu.GetWindow(), WM_ACTIVATE, WA_INACTIVE, 0);
    // Close(0) asks the routine and pumps messages while it waits, which delivers the queued
    // deactivation. A single entry in asked shows that this nested close request does not ask a
    // second time.
    menu.Close(0);
    EXPECT_EQ(asked.size(), 1u);
    EXPECT_FALSE(Shown(menu));
}

// ---- Sub-menus ------------------------------------------------------------------------------------------

class SubmenuTest : public PopupMenuTest {
protected:
    void SetUp() override {
        PopupMenuTest::SetUp();
        // Both menus are built fresh for each test. child is declared before parent, so parent is
        // destroyed first.
        BuildParentAndChild(parent, child);
        parent.SetItemChosenHandler(parentChosen.Routine());
        child.SetItemChosenHandler(childChosen.Routine());
    }

    PopupMenu child;
    PopupMenu parent;
    ChosenRecord parentChosen;
    ChosenRecord childChosen;
};

TEST_F(SubmenuTest, HoveringAnItemOpensItsSubmenuBesideIt) {
    // Adding an item with a sub-menu records the parent's window on the child as its sub-menu
    // owner.
    EXPECT_EQ(GetPropWindow(child.GetWindow(), kPropSubmenuOwner), parent.GetWindow());
    parent.Popup(100, 100);
    Move(parent, 60, RowY(1));
    ASSERT_TRUE(Shown(child));
    // Right of the item, overlapping the outline: x = left + R.right - b + 2; y = top + R.top - b.
    const RECT r = WindowRect(child.GetWindow());
    // Item 1's right edge is 115 and the border is 2: 100 + 115 - 2 + 2 = 215 across, and 100 + 5
    // - 2 = 103 down.
    EXPECT_EQ(r.left, 100 + 115 - 2 + 2);
    EXPECT_EQ(r.top, 100 + 5 - 2);

    // The margin beside the item keeps it open; another item hides it.
    Move(parent, 2, RowY(1));
    EXPECT_TRUE(Shown(child));
    Move(parent, 60, RowY(2));
    EXPECT_FALSE(Shown(child));
    EXPECT_TRUE(Shown(parent));
}

TEST_F(SubmenuTest, TheShownFlagStaysWhileTheParentIsShown) {
    parent.Popup(100, 100);
    Move(parent, 60, RowY(1));
    EXPECT_EQ(MenuShownFlag(), 1);
    Move(parent, 60, RowY(2));  // hides the sub-menu
    EXPECT_FALSE(Shown(child));
    // The shown flag is shared by all menus. Hiding the sub-menu leaves it at 1 while the parent
    // is still shown.
    EXPECT_EQ(MenuShownFlag(), 1);
    parent.Close(1);
    EXPECT_EQ(MenuShownFlag(), 0);
}

TEST_F(SubmenuTest, AChoiceInTheSubmenuHidesTheParentChain) {
    parent.Popup(100, 100);
    Move(parent, 60, RowY(1));
    ASSERT_TRUE(Shown(child));
    // The child reports its own window and index 2; the parent's routine is not called, and the
    // choice hides the whole chain.
    Click(child, 50, RowY(2));
    EXPECT_FALSE(Shown(child));
    EXPECT_FALSE(Shown(parent));
    EXPECT_EQ(MenuShownFlag(), 0);
    ASSERT_EQ(childChosen.calls.size(), 1u);
    EXPECT_EQ(childChosen.calls[0], std::make_pair(child.GetWindow(), 2));
    EXPECT_TRUE(parentChosen.calls.empty());
}

TEST_F(SubmenuTest, AnInactiveMenuStaysOpenWhileItsHotItemHasASubmenu) {
    parent.Popup(100, 100);
    Move(parent, 60, RowY(1));
    // While the hot item owns a sub-menu, CloseUnlessSubmenu answers 1, and a deactivation leaves
    // the parent open. Once the hot item has no sub-menu, the same call answers 0 and closes the
    // menu.
    EXPECT_EQ(parent.CloseUnlessSubmenu(), 1);
    Send(parent, WM_ACTIVATE, WA_INACTIVE, 0);
    EXPECT_TRUE(Shown(parent));
    Move(parent, 60, RowY(2));
    EXPECT_EQ(parent.CloseUnlessSubmenu(), 0);
    EXPECT_FALSE(Shown(parent));
}

TEST_F(SubmenuTest, AParentChainThatLoopsIsFollowedOnce) {
    // The parent marks the child as its own parent: the chain would never end.
    SetPropValue(parent.GetWindow(), kPropSubmenuOwner, child.GetWindow());
    parent.Popup(100, 100);
    child.Popup(300, 100);
    // Closing the child walks the owner chain. Both menus ending up hidden, and the test returning
    // at all, show that the loop is followed once.
    child.Close(1);
    EXPECT_FALSE(Shown(child));
    EXPECT_FALSE(Shown(parent));
}

// ---- Keys and out-of-range numbers ---------------------------------------------------------------------

TEST_F(PopupMenuTest, KeysChooseTheirEnabledItem) {
    PopupMenu menu;
    menu.Create(nullptr, {.width = 120});
    // The character after '&' is the item's key letter.
    menu.InsertItem({.text = "&Alpha"});
    menu.InsertItem({.text = "&Beta", .disabled = true});
    menu.InsertItem({.text = "&x small"});
    ChosenRecord chosen;
    menu.SetItemChosenHandler(chosen.Routine());
    menu.Popup(100, 100);

    Send(menu, WM_KEYUP, 'B');  // disabled
    // Letter keys report capital codes, so 'X' does not match the lower-case key letter x and
    // nothing is chosen.
    Send(menu, WM_KEYUP, 'X');  // the key code of x is the capital
    EXPECT_TRUE(chosen.calls.empty());
    EXPECT_TRUE(Shown(menu));
    // 'A' matches enabled item 1, which is chosen, and the menu closes.
    Send(menu, WM_KEYUP, 'A');
    ASSERT_EQ(chosen.calls.size(), 1u);
    EXPECT_EQ(chosen.calls[0].second, 1);
    EXPECT_FALSE(Shown(menu));
}

TEST_F(PopupMenuTest, DeletingTheHotItemLeavesNothingOutOfRange) {
    PopupMenu menu;
    BuildTrayMenu(menu);
    menu.Popup(100, 100);
    Move(menu, 60, TrayRowY(11));
    Send(menu, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(60, TrayRowY(11)));
    ASSERT_EQ(menu.Model().HotItem(), 11);
    // Item 11 was both hot and pressed. After it is deleted, the hot, last-hot and pressed numbers
    // must all be at most the new count of 10.
    EXPECT_EQ(menu.DeleteItem(11), 1);
    for (int n : {menu.Model().HotItem(), menu.Model().LastHotItem(), menu.Model().PressedItem()}) {
        EXPECT_LE(n, menu.GetItemCount());
    }
    Send(menu, WM_MOUSEHOVER);
    // These mouse messages run on the shortened menu. The release at y 150 must not reach the
    // deleted item.
    Move(menu, 60, 150);
    Send(menu, WM_LBUTTONUP, 0, MAKELPARAM(60, 150));
    Send(menu, WM_MOUSELEAVE);

    menu.Popup(100, 100);
    Move(menu, 60, TrayRowY(2));
    // The items are cleared while item 2 is hot. The later move, key and leave find no items, and
    // the hot and last-hot numbers end at 0.
    menu.ClearItems();
    Send(menu, WM_MOUSEHOVER);
    Move(menu, 60, TrayRowY(3));
    Send(menu, WM_KEYUP, 'A');
    Send(menu, WM_MOUSELEAVE);
    EXPECT_EQ(menu.Model().HotItem(), 0);
    EXPECT_EQ(menu.Model().LastHotItem(), 0);
}

TEST_F(PopupMenuTest, TheMessageHookSeesEveryMessageBeforeOrAfter) {
    for (int mode : {0, 1}) {
        SCOPED_TRACE(mode);
        PopupMenu menu;
        BuildTrayMenu(menu);
        std::vector<std::intptr_t> seen;
        int hotWhenSeen = -1;
        // The hook receives the window, -1, the message, wParam and lParam, with the message at
        // index 2. Mode 0 runs it before the menu handles the message, so the hot item is still 0.
        // Mode 1 runs it after, so the hot item is already 2.
        menu.SetMessageHook(EventRoutine([&](EventArgsView a) {
                                if (a[2] != WM_MOUSEMOVE) return 0;
                                seen.assign(a.begin(), a.end());
                                hotWhenSeen = menu.Model().HotItem();
                                return 0;
                            }),
                            mode);
        Move(menu, 60, TrayRowY(2));
        EXPECT_EQ(seen, (std::vector<std::intptr_t>{ToArg(menu.GetWindow()), -1, WM_MOUSEMOVE, 0,
                                                    MAKELPARAM(60, TrayRowY(2))}));
        EXPECT_EQ(hotWhenSeen, mode == 0 ? 0 : 2);
    }
}

// ---- Resources ------------------------------------------------------------------------------------------

TEST_F(PopupMenuTest, ShowAndHideCyclesReleaseEveryPicture) {
    PopupMenu menu;
    BuildTrayMenu(menu);
    const sbtest::GuiObjectCounts before = sbtest::CountGuiObjects();
    // 250 show-and-close cycles. Every 50th cycle also moves over an item to force a single-item
    // repaint; 1 + i % 4 gives items 1, 3, 1, 3, 1 for i = 0, 50, 100, 150, 200.
    for (int i = 0; i < 250; ++i) {
        menu.Popup(100, 100);
        if (i % 50 == 0) Move(menu, 60, TrayRowY(1 + i % 4));
        const HDC dc = menu.Picture().GetHDC();
        const HBITMAP bitmap = menu.Picture().GetHBITMAP();
        ASSERT_NE(dc, nullptr);
        menu.Close(1);
        // GetObjectType answers 0 for a handle that no longer exists, so Close must already have
        // deleted both the DC and the bitmap.
        ASSERT_EQ(GetObjectType(dc), 0u) << i;
        ASSERT_EQ(GetObjectType(bitmap), 0u) << i;
        ASSERT_FALSE(menu.Picture());
        Send(menu, WM_MOUSELEAVE);  // a late repaint after the hide draws nothing
        ASSERT_FALSE(menu.Picture());
    }
    const sbtest::GuiObjectCounts after = sbtest::CountGuiObjects();
    // Counts that could not be read skip the check. Otherwise drift of up to 10 objects is
    // allowed.
    if (before.available) {
        EXPECT_NEAR(static_cast<double>(after.gdi), static_cast<double>(before.gdi), 10.0);
        EXPECT_NEAR(static_cast<double>(after.user), static_cast<double>(before.user), 10.0);
    }
}

// ---- WaitPumping ----------------------------------------------------------------------------------------

TEST(WaitPumpingTest, NoAmountReturnsAtOnce) {
    // A zero amount returns 0 without waiting, whether or not a unit is given.
    EXPECT_EQ(WaitPumping(0, 1), 0);
    EXPECT_EQ(WaitPumping(0), 0);
}

TEST(WaitPumpingTest, WaitsWhileDispatchingMessages) {
    sbtest::PlainWindow window;
    // The message is queued before the wait. WaitPumping(60) must dispatch it exactly once and
    // return 1 after about 60 ms; the limit of 50 allows for tick granularity.
    PostMessageA(window, WM_USER + 5, 0, 0);
    const ULONGLONG start = GetTickCount64();
    EXPECT_EQ(WaitPumping(60), 1);
    EXPECT_GE(GetTickCount64() - start, 50u);
    EXPECT_EQ(window.Count(WM_USER + 5), 1);
}

// The timer set for each unit: the due time is the amount in that unit, in 100-ns steps before now.
TEST(WaitPumpingTest, EachUnitSetsItsDueTime) {
    struct Case {
        int amount;
        int unit;
        double milliseconds;
    };
    // A negative due time is relative. Worked through: 30 ms gives -300,000; 2 s gives
    // -20,000,000; 4 in unit 250 is 4 x 250 = 1000 ms, giving -10,000,000.
    const Case cases[] = {
        {30, 0, 30},              // milliseconds
        {2, 1, 2000},             // seconds
        {3, 2, 180000},           // minutes
        {1, 3, 3600000},          // hours
        {4, 250, 1000},           // another number is its own milliseconds per unit
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.amount) + " in unit " + std::to_string(c.unit));
        EXPECT_EQ(WaitPumpingDueTime(c.amount, c.unit), static_cast<std::int64_t>(-c.milliseconds * 10000.0));
    }
    // Far beyond what a timer takes: kept inside the 64-bit range.
    EXPECT_LT(WaitPumpingDueTime(2147483647, 3), 0);
}

TEST(WaitPumpingTest, ASecondIsWaitedInFull) {
    sbtest::PlainWindow window;
    PostMessageA(window, WM_USER + 6, 0, 0);
    const ULONGLONG start = GetTickCount64();
    // Unit 1 is seconds. The limit of 990 ms allows for timer granularity.
    EXPECT_EQ(WaitPumping(1, 1), 1);
    const ULONGLONG waited = GetTickCount64() - start;
    EXPECT_GE(waited, 990u);
    EXPECT_EQ(window.Count(WM_USER + 6), 1) << "messages dispatched while waiting";
}

TEST(WaitPumpingTest, ATimerThatCannotBeUsedEndsTheWait) {
    // A null handle, a handle that is not a timer, and a closed timer each make the wait end with
    // 0.
    EXPECT_EQ(WaitPumpingOnTimer(nullptr, -10000), 0);
    // A handle that is no timer cannot be set; one that was closed cannot be waited on.
    UniqueHandle event(CreateEventA(nullptr, TRUE, FALSE, nullptr));
    ASSERT_TRUE(event);
    EXPECT_EQ(WaitPumpingOnTimer(event.get(), -10000), 0);
    HANDLE closed = CreateWaitableTimerA(nullptr, FALSE, nullptr);
    ASSERT_NE(closed, nullptr);
    CloseHandle(closed);
    EXPECT_EQ(WaitPumpingOnTimer(closed, -10000), 0);
}

}  // namespace
