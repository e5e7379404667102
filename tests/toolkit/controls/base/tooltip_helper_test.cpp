/*
 * Each test gets a fresh popup STATIC owner window, made in SetUp and destroyed in TearDown.
 * ToolTipHelper is then checked against the tooltip control it drives: the class, balloon style
 * and wrap width after Create; tools being added, moved, retitled and deleted; zero answers before
 * any Create; and that the helper owns its window through a second Create, a move and its
 * destructor.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>

#include <utility>

#include "tests/toolkit/support/toolkit_test_support.h"
#include "toolkit/controls/base/tooltip_helper.h"

using namespace toolkit;

namespace {

class ToolTipHelperTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The owner is 200 by 120, so a tool added without a rectangle can be checked against that
        // client size.
        owner_ = CreateWindowExA(0, "STATIC", "host", WS_POPUP, 0, 0, 200, 120, nullptr, nullptr,
                                 GetModuleHandleA(nullptr), nullptr);
        ASSERT_NE(owner_, nullptr);
    }
    void TearDown() override { DestroyWindow(owner_); }
    HWND owner_ = nullptr;
};

TEST_F(ToolTipHelperTest, CreateMakesATipThatWrapsAt600) {
    for (bool balloon : {false, true}) {
        ToolTipHelper tips;
        const HWND window = tips.Create(owner_, balloon);
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(tips.GetWindow(), window);
        char cls[64] = {};
        GetClassNameA(window, cls, sizeof cls);
        EXPECT_STREQ(cls, TOOLTIPS_CLASSA);
        EXPECT_EQ((GetWindowLongA(window, GWL_STYLE) & TTS_BALLOON) != 0, balloon);
        // Both styles get the same 600-pixel wrap width, and each pass of the loop makes and drops
        // its own helper.
        EXPECT_EQ(SendMessageA(window, TTM_GETMAXTIPWIDTH, 0, 0), 600);
    }
}

TEST_F(ToolTipHelperTest, ToolsAreAddedMovedRetitledAndDeleted) {
    ToolTipHelper tips;
    ASSERT_NE(tips.Create(owner_), nullptr);
    // With no rectangle given, the tool spans the owner's client area, and the rectangle used is
    // returned.
    const RECT whole = tips.AddTool(std::nullopt, "整个", 3);
    EXPECT_EQ(whole.right, 200);
    EXPECT_EQ(whole.bottom, 120);
    tips.AddTool(RECT{10, 10, 50, 30}, "最小化", 4);
    EXPECT_EQ(tips.GetToolCount(), 2);

    tips.SetToolRect(4, RECT{60, 5, 90, 25});
    tips.SetToolText(4, "关闭");
    const sbtest::HeldTool tool = sbtest::ToolOf(tips.GetWindow(), owner_, 4);
    ASSERT_TRUE(tool.found);
    EXPECT_EQ(tool.rect.left, 60);
    EXPECT_EQ(tool.rect.right, 90);
    EXPECT_EQ(tool.text, "关闭");

    tips.DeleteTool(3);
    EXPECT_EQ(tips.GetToolCount(), 1);
}

TEST_F(ToolTipHelperTest, WithoutAWindowEverythingAnswersZero) {
    ToolTipHelper tips;
    // Without a window, AddTool still returns the rectangle it was given but adds nothing, and
    // every counted answer is 0.
    EXPECT_EQ(tips.AddTool(RECT{0, 0, 5, 5}, "x", 1).right, 5);
    EXPECT_EQ(tips.GetToolCount(), 0);
    EXPECT_EQ(tips.SetMaxWidth(100), 0);
    EXPECT_EQ(tips.SetBackColor(0xFFFFFF), 0);
    tips.SetToolText(1, "y");
    tips.DeleteTool(1);
    EXPECT_EQ(tips.GetWindow(), nullptr);
}

TEST_F(ToolTipHelperTest, OwnsItsWindow) {
    HWND first = nullptr;
    {
        ToolTipHelper tips;
        first = tips.Create(owner_);
        tips.AddTool(std::nullopt, "a", 1);
        // A second Create replaces the window, tools and all.
        const HWND second = tips.Create(owner_);
        // The second Create destroys the first window, and its tool goes with it.
        EXPECT_FALSE(IsWindow(first));
        EXPECT_EQ(tips.GetToolCount(), 0);
        // Moving hands the window on; the moved-from helper answers 0.
        ToolTipHelper moved(std::move(tips));
        EXPECT_EQ(moved.GetWindow(), second);
        EXPECT_EQ(tips.GetWindow(), nullptr);
        first = second;
    }
    EXPECT_FALSE(IsWindow(first));  // destroyed with its helper
}

}  // namespace
