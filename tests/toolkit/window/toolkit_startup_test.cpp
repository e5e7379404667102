// Toolkit start-up: the glyph strips, the default font, the icon and the window classes.
#include "toolkit/window/toolkit_startup.h"

#include <gtest/gtest.h>

#include "tests/toolkit/support/toolkit_test_support.h"

namespace {

using namespace toolkit;

class ToolkitStartupTest : public sbtest::ToolkitTest {};

// GetIconInfo hands back bitmaps that the caller must delete. The width is read from the colour
// bitmap, or from the mask when the icon has no colour bitmap. A failed call gives a zero size.
SIZE IconSize(HICON icon) {
    ICONINFO info{};
    if (!GetIconInfo(icon, &info)) return {};
    BITMAP bitmap{};
    GetObjectA(info.hbmColor ? info.hbmColor : info.hbmMask, sizeof bitmap, &bitmap);
    if (info.hbmColor) DeleteObject(info.hbmColor);
    if (info.hbmMask) DeleteObject(info.hbmMask);
    return SIZE{bitmap.bmWidth, bitmap.bmHeight};
}

TEST_F(ToolkitStartupTest, TheGlyphStripsAreCutIntoTheirFrames) {
    const ToolkitResources& r = Toolkit();
    // Six 21-pixel frames plus five one-pixel key columns between them make the total of 131.
    ASSERT_EQ(r.CheckGlyphStrip.GetCount(), 6);
    for (int i = 1; i <= 6; ++i) {
        EXPECT_EQ(r.CheckGlyphStrip.GetWidth(i), 21) << i;
        EXPECT_EQ(r.CheckGlyphStrip.GetHeight(i), 16) << i;
    }
    EXPECT_EQ(r.CheckGlyphStrip.GetTotalWidth(), 131);
    ASSERT_EQ(r.OptionGlyphStrip.GetCount(), 5);
    for (int i = 1; i <= 5; ++i) {
        EXPECT_EQ(r.OptionGlyphStrip.GetWidth(i), 14) << i;
        EXPECT_EQ(r.OptionGlyphStrip.GetHeight(i), 14) << i;
    }
    // Five 14-pixel frames plus four separator columns: 70 + 4 = 74.
    EXPECT_EQ(r.OptionGlyphStrip.GetTotalWidth(), 74);
    // Frames 3 and 4 of the check strip are the same tick.
    EXPECT_EQ(r.CheckGlyphStrip.GetBytes(3), r.CheckGlyphStrip.GetBytes(4));
}

TEST_F(ToolkitStartupTest, OneDefaultFontAndASecondStartChangesNothing) {
    const ToolkitResources& r = Toolkit();
    // The expected record is the single default font, compared field by field with the one
    // start-up made.
    const FontRecord expected{"宋体", 12, 0, 0x000000, 0, 0xFFFFFF, 4};
    ASSERT_EQ(r.DefaultFontList.size(), 1u);
    EXPECT_EQ(r.DefaultFontList[0], expected);
    EXPECT_EQ(r.DefaultFontKinds, std::vector<int>{0});
    EXPECT_EQ(r.DefaultFontHosts, std::vector<HWND>{nullptr});

    const HICON icon = r.ToolkitIcon;
    const drawing::Bytes frame = r.CheckGlyphStrip.GetBytes(1);
    // A second start-up must add no font, cut no new frames and leave the same icon handle.
    InitToolkit();
    EXPECT_EQ(r.DefaultFontList.size(), 1u);
    EXPECT_EQ(r.CheckGlyphStrip.GetCount(), 6);
    EXPECT_EQ(r.CheckGlyphStrip.GetBytes(1), frame);
    EXPECT_EQ(r.ToolkitIcon, icon);
}

TEST_F(ToolkitStartupTest, TheIconsComeFromTheProgramsIconGroup) {
    const ToolkitResources& r = Toolkit();
    ASSERT_TRUE(r.ToolkitIcon) << "the test program carries DEFAULT_ICON";
    EXPECT_EQ(IconSize(r.ToolkitIcon).cx, 16);
    // ProgramIcon picks an image of the requested size from the program's icon group.
    EXPECT_EQ(IconSize(ProgramIcon(16)).cx, 16);
    EXPECT_EQ(IconSize(ProgramIcon(32)).cx, 32);
    EXPECT_TRUE(r.HandCursor);
    EXPECT_TRUE(r.SizeWECursor);
    EXPECT_TRUE(r.IBeamCursor);
}

// Two procedures that differ only in address, so the test can tell which one the class kept.
LRESULT CALLBACK FirstProcedure(HWND h, UINT m, WPARAM w, LPARAM l) {
    return DefWindowProcA(h, m, w, l);
}
LRESULT CALLBACK SecondProcedure(HWND h, UINT m, WPARAM w, LPARAM l) {
    return DefWindowProcA(h, m, w, l);
}

TEST_F(ToolkitStartupTest, AClassNameIsRegisteredOnce) {
    EXPECT_TRUE(RegisterWindowClass("StartupTestClass", FirstProcedure));
    // Registering the name again fails and keeps the first procedure.
    EXPECT_FALSE(RegisterWindowClass("StartupTestClass", SecondProcedure));
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof wc;
    ASSERT_TRUE(GetClassInfoExA(ProgramModule(), "StartupTestClass", &wc));
    EXPECT_EQ(wc.lpfnWndProc, FirstProcedure);
    EXPECT_EQ(wc.style, static_cast<UINT>(CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS));
    // Registered classes take the toolkit icon and redraw on every resize.
    EXPECT_EQ(wc.hIcon, Toolkit().ToolkitIcon);
    UnregisterWindowClass("StartupTestClass");
    EXPECT_FALSE(GetClassInfoExA(ProgramModule(), "StartupTestClass", &wc));

    // The shadow class comes from start-up and stays registered after the test class is removed.
    EXPECT_TRUE(GetClassInfoExA(ProgramModule(), "FCckyy", &wc)) << "the shadow class";
}

}  // namespace
