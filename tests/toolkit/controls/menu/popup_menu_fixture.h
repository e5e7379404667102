// Popup menus of the tests: real menu windows under Xvfb, driven by sent messages (the tests move,
// press and release the mouse and send keys to the menu window itself).
#pragma once

#include <gtest/gtest.h>

#include <windows.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "tests/toolkit/support/toolkit_test_support.h"
#include "toolkit/controls/menu/popup_menu.h"
#include "toolkit/window/message_delivery.h"

class PopupMenuTest : public sbtest::ToolkitTest {
protected:
    void SetUp() override {
        ToolkitTest::SetUp();
        toolkit::SetMenuShownFlag(0);
    }
    void TearDown() override {
        toolkit::SetMenuShownFlag(0);
        ToolkitTest::TearDown();
    }

    // The tray menu: 120 wide, flat, grey body and black highlight, eleven items with separators
    // at 5 and 10.
    static HWND BuildTrayMenu(toolkit::PopupMenu& menu, HWND owner = nullptr, bool flat = true) {
        const HWND window = menu.Create(owner, {.width = 120, .flat = flat});
        menu.SetLook({.highlightColour = 0x000000, .backgroundColour = 0x808080});
        for (const char* text : {"窗口置顶", "取消置顶", "窗口显示", "窗口隐藏", "", "还原配置", "删除热键", "选项设置",
                                 "关于我们", "", "退出程序"}) {
            menu.InsertItem({.text = text, .separator = *text == '\0'});
        }
        return window;
    }

    // A menu of two items, "more" (with child as its sub-menu) and "plain"; the child holds
    // "child 1" and "child 2".
    static void BuildParentAndChild(toolkit::PopupMenu& parent, toolkit::PopupMenu& child) {
        child.Create(nullptr, {.width = 100});
        child.InsertItem({.text = "child 1"});
        child.InsertItem({.text = "child 2"});
        parent.Create(nullptr, {.width = 120});
        parent.InsertItem({.text = "more", .submenu = child.GetWindow()});
        parent.InsertItem({.text = "plain"});
    }

    // The middle row of an item of the tray menu.
    static int TrayRowY(int item) {
        if (item <= 4) return 5 + 22 * (item - 1) + 11;
        if (item <= 9) return 103 + 22 * (item - 6) + 11;
        return 201 + 11;
    }
    // The middle row of item n of a menu without separators.
    static int RowY(int item) { return 5 + 22 * (item - 1) + 11; }

    static LRESULT Send(const toolkit::PopupMenu& menu, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
        return SendMessageA(menu.GetWindow(), message, wParam, lParam);
    }
    static void Move(const toolkit::PopupMenu& menu, int x, int y) { Send(menu, WM_MOUSEMOVE, 0, MAKELPARAM(x, y)); }
    // A move to (x, y), a left press there and a release at (upX, upY).
    static void Click(const toolkit::PopupMenu& menu, int x, int y, int upX, int upY) {
        Move(menu, x, y);
        Send(menu, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
        Move(menu, upX, upY);
        Send(menu, WM_LBUTTONUP, 0, MAKELPARAM(upX, upY));
    }
    static void Click(const toolkit::PopupMenu& menu, int x, int y) { Click(menu, x, y, x, y); }

    static bool Shown(const toolkit::PopupMenu& menu) { return IsWindowVisible(menu.GetWindow()) != FALSE; }
};

// What an item-chosen routine received, and whether the menu window was visible at that moment.
struct ChosenRecord {
    std::vector<std::pair<HWND, int>> calls;
    std::vector<bool> shownAtCall;

    toolkit::EventRoutine Routine() {
        return toolkit::EventRoutine([this](std::intptr_t window, std::intptr_t index) {
            const HWND w = reinterpret_cast<HWND>(window);
            calls.emplace_back(w, static_cast<int>(index));
            shownAtCall.push_back(IsWindowVisible(w) != FALSE);
            return 0;
        });
    }
};
