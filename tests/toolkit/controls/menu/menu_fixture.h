// Menus of the popup menu tests: the tray menu's eleven items with its look, and a plain
// created menu to fill case by case.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "tests/drawing/gdiplus_fixture.h"
#include "toolkit/controls/menu/menu_model.h"

// GDI+ runs (the glyphs and skins need it); a created menu 120 wide, as the tray menu is.
class MenuModelTest : public GdiplusTest {
protected:
    void SetUp() override {
        GdiplusTest::SetUp();
        menu.Create({.width = 120});
    }

    // Appends one ordinary item with that text.
    int Add(const std::string& text) { return menu.InsertItem({.text = text}); }
    int AddSeparator() { return menu.InsertItem({.separator = true}); }

    // Item 1 spans y 5..27, item n y 5 + 22 (n - 1) .. 27 + 22 (n - 1) while no separator is above it.
    static int RowY(int item) { return 5 + 22 * (item - 1) + 11; }

    // The tray menu: 120 wide, flat, grey body and black highlight, eleven items with
    // separators at 5 and 10.
    static void BuildTrayMenu(toolkit::MenuModel& tray) {
        tray.Create({.width = 120, .flat = true});
        tray.SetLook({.highlightColour = 0x000000, .backgroundColour = 0x808080});
        for (const char* text : {"窗口置顶", "取消置顶", "窗口显示", "窗口隐藏", "", "还原配置", "删除热键", "选项设置",
                                 "关于我们", "", "退出程序"}) {
            const bool separator = *text == '\0';
            EXPECT_EQ(tray.InsertItem({.text = text, .separator = separator}), -1);
        }
    }

    toolkit::MenuModel menu;
};
