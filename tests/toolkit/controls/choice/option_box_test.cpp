/*
 * Exercises the option box model while it sits on a real control entry in a hidden layered window,
 * then checks its face setup and paint rules on their own. TestOption is at once the control, the
 * view and the model: the model is given this object as its view, so every redraw, fade stop,
 * group rule and tooltip move it asks for comes back to the overrides here, which record them for
 * the assertions. The fixture's panel takes the first control ID, so a box made next gets 2. Click
 * feeds a press and a release straight to a box with no position, so the window's hit testing
 * plays no part.
 */
#include <gtest/gtest.h>

#include <vector>

#include "tests/toolkit/support/toolkit_test_support.h"
#include "toolkit/controls/base/layered_control.h"
#include "toolkit/controls/choice/option_box_model.h"
#include "toolkit/controls/choice/option_box_painter.h"
#include "toolkit/window/layered_window.h"

using namespace toolkit;

namespace {

// An option box of the tests: the model on a real control entry, its redraws recorded.
class TestOption : public LayeredControl, public OptionBoxView, public OptionBoxModel {
public:
    // OptionBoxView is declared as a base before OptionBoxModel, so it is already constructed when
    // the model takes it as its view.
    TestOption() : OptionBoxModel(static_cast<OptionBoxView&>(*this)) {}
    // Runs while the object is still a TestOption, so any virtual call made during the destruction
    // still reaches these overrides rather than a base's.
    ~TestOption() override { DestroyControl(); }
    int Make(HWND host, int container, int kind, RECT rect) {
        // Returns the ID Create reports; the tests expect 2 for the first box made after the
        // panel.
        return Create(sbtest::ControlOptionsAt(host, rect, true, container, kind));
    }
    // Hands every message the control gets to the model and returns the model's answer unchanged.
    std::optional<std::intptr_t> OnMessage(HWND, UINT message, WPARAM wParam, LPARAM lParam) override {
        return OnOptionMessage(message, wParam, lParam);
    }
    // Only the reason is recorded; the two optional arguments are dropped, so the tests compare
    // reasons alone.
    void Redraw(int reason, std::optional<int>, std::optional<int>) override { redraws.push_back(reason); }
    int CheckState() const override { return GetState(); }
    void SetCheckState(int state) override { SetState(state); }
    // Funnels the model's redraw requests into Redraw, so both paths end up in the same redraws
    // list.
    void RedrawOption(int reason) override { Redraw(reason, std::nullopt, std::nullopt); }
    void StopOptionFades() override { ++fadeStops; }
    // Applies the group rule through the free function with this box's window and ID, the same
    // call GroupRuleIgnoresBadIdsAndWindows makes directly.
    void ApplyGroupRule() override { CheckOptionInGroup(GetHostWindow(), GetControlId()); }
    void MoveTooltipTool(bool shown) override { toolMoves.push_back(shown); }
    void DestroyTooltip() override {}

    std::vector<int> redraws;
    std::vector<bool> toolMoves;
    int fadeStops = 0;
};

class OptionBoxTest : public sbtest::ToolkitTest {
protected:
    void SetUp() override {
        sbtest::ToolkitTest::SetUp();
        host = window.Create(sbtest::HiddenWindow(400, 300));
        ASSERT_TRUE(host);
        // The panel takes control ID 1; container 1 in the tests below means this panel, and the
        // first box made after it gets ID 2.
        ASSERT_EQ(panel.Create(host, {0, 150, 400, 300}), 1);
    }
    void Click(TestOption& box) {
        // lParam is 0 for both messages: the box gets them directly, so the position plays no
        // part.
        box.HandleMessage(host, WM_LBUTTONDOWN, MK_LBUTTON, 0);
        box.HandleMessage(host, WM_LBUTTONUP, 0, 0);
    }

    LayeredWindow window;
    HWND host = nullptr;
    sbtest::ProbeControl panel;  // a container
};

TEST_F(OptionBoxTest, CheckMessagesAndCheckedKeepTheirOwnRules) {
    TestOption box;
    ASSERT_EQ(box.Make(host, 0, kKindOptionBoxWithFont, {10, 10, 90, 35}), 2);
    EXPECT_EQ(box.Make(host, 0, kKindOptionBoxWithFont, {50, 50, 90, 90}), 2);  // a second create changes nothing
    // BM_SETCHECK with 2 leaves the box unchecked, as the BM_GETCHECK of 0 shows, while Checked(2)
    // does set state 2; BM_GETCHECK then reports 1, not 2.
    box.HandleMessage(host, BM_SETCHECK, 2, 0);
    EXPECT_EQ(box.HandleMessage(host, BM_GETCHECK, 0, 0), 0);
    EXPECT_EQ(box.Checked(2), 2);
    EXPECT_EQ(box.GetState(), 2);
    EXPECT_EQ(box.HandleMessage(host, BM_GETCHECK, 0, 0), 1);
    // Checked requests a redraw with reason 9 and stops the box's fades exactly once.
    EXPECT_EQ(box.redraws.back(), 9);
    EXPECT_EQ(box.fadeStops, 1);
    box.HandleMessage(host, BM_SETCHECK, 1, 0);
    EXPECT_EQ(box.GetState(), 1);
}

TEST_F(OptionBoxTest, GlyphBoxesFormARadioGroupPerContainer) {
    TestOption a, b, c, other, slot;
    ASSERT_GT(a.Make(host, 1, kKindOptionBoxWithFont, {10, 10, 90, 35}), 0);
    ASSERT_GT(b.Make(host, 1, kKindOptionBoxWithFont, {100, 10, 180, 35}), 0);
    ASSERT_GT(c.Make(host, 1, kKindOptionBoxWithFont, {200, 10, 280, 35}), 0);
    ASSERT_GT(other.Make(host, 0, kKindOptionBoxWithFont, {10, 10, 90, 35}), 0);
    ASSERT_GT(slot.Make(host, 1, kKindOptionBox, {300, 10, 380, 35}), 0);
    b.SetState(1);
    other.SetState(1);
    slot.SetState(1);
    // Only boxes of the font kind in the same container as a lose their check: b does, other sits
    // in container 0 and slot is another kind.
    Click(a);
    EXPECT_EQ(a.GetState(), 1);
    EXPECT_EQ(b.GetState(), 0);
    EXPECT_EQ(b.redraws.back(), 2);
    EXPECT_EQ(a.redraws.back(), 1);
    EXPECT_EQ(other.GetState(), 1);  // another container
    EXPECT_EQ(slot.GetState(), 1);   // kind 42 takes no part
    // Re-clicking the checked box: unchecked and redrawn normal, then checked and redrawn hot.
    a.redraws.clear();
    Click(a);
    EXPECT_EQ(a.GetState(), 1);
    EXPECT_EQ(a.redraws, (std::vector<int>{3, 2, 1}));
}

TEST_F(OptionBoxTest, SlotBoxesNeverUncheckOthers) {
    TestOption first, second, glyph;
    ASSERT_GT(first.Make(host, 0, kKindOptionBox, {10, 10, 110, 40}), 0);
    ASSERT_GT(second.Make(host, 0, kKindImageOptionBox, {120, 10, 220, 40}), 0);
    ASSERT_GT(glyph.Make(host, 0, kKindOptionBoxWithFont, {230, 10, 300, 40}), 0);
    glyph.SetState(1);
    // Boxes of both non-font kinds check on a click without unchecking each other or the checked
    // font-kind box.
    Click(first);
    Click(second);
    EXPECT_EQ(first.GetState(), 1);
    EXPECT_EQ(second.GetState(), 1);
    EXPECT_EQ(glyph.GetState(), 1);
    // The font-kind box's click leaves the checked non-font boxes alone as well.
    Click(glyph);
    EXPECT_EQ(first.GetState(), 1);
    EXPECT_EQ(second.GetState(), 1);
}

TEST_F(OptionBoxTest, PressLeaveAndReleaseElsewhereChangesNothing) {
    TestOption box;
    ASSERT_GT(box.Make(host, 0, kKindOptionBox, {10, 10, 110, 40}), 0);
    box.HandleMessage(host, WM_LBUTTONDOWN, MK_LBUTTON, 0);
    // The leave between press and release cancels the press, so the release checks nothing.
    box.HandleMessage(host, WM_MOUSELEAVE, 0, 0);
    box.HandleMessage(host, WM_LBUTTONUP, 0, 0);
    EXPECT_EQ(box.GetState(), 0);
    box.HandleMessage(host, WM_LBUTTONUP, 0, 0);  // no press at all
    EXPECT_EQ(box.GetState(), 0);
}

TEST_F(OptionBoxTest, TheWindowsClickEventSeesTheBoxChecked) {
    TestOption box;
    ASSERT_GT(box.Make(host, 0, kKindOptionBox, {10, 10, 110, 40}), 0);
    int seen = -1;
    box.SetClickHandler([&] { seen = box.GetState(); });
    // Real messages sent to the host window, which routes them by position: the move to (20, 20)
    // lands inside the box's rectangle {10, 10, 110, 40} before the press and release.
    SendMessageA(host, WM_MOUSEMOVE, 0, MAKELPARAM(20, 20));
    SendMessageA(host, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(20, 20));
    SendMessageA(host, WM_LBUTTONUP, 0, MAKELPARAM(20, 20));
    // The handler read state 1, so the check is applied before the click handler runs.
    EXPECT_EQ(seen, 1);
}

TEST_F(OptionBoxTest, GroupRuleIgnoresBadIdsAndWindows) {
    TestOption box;
    ASSERT_GT(box.Make(host, 0, kKindOptionBoxWithFont, {10, 10, 110, 40}), 0);
    // Unknown ID 99, a negative ID and the desktop window, which is not a toolkit window, must
    // each be ignored without touching the box.
    CheckOptionInGroup(host, 99);
    CheckOptionInGroup(host, -1);
    CheckOptionInGroup(GetDesktopWindow(), 2);
    RedrawOptionState(host, 99, 1);
    EXPECT_EQ(box.GetState(), 0);
}

TEST_F(OptionBoxTest, ShowingMovesTheTooltipTool) {
    TestOption box;
    ASSERT_GT(box.Make(host, 0, kKindOptionBox, {10, 10, 110, 40}), 0);
    // wParam 1 then 0 reach MoveTooltipTool as true then false, in that order.
    box.OnOptionMessage(WM_SHOWWINDOW, 1, 0);
    box.OnOptionMessage(WM_SHOWWINDOW, 0, 0);
    EXPECT_EQ(box.toolMoves, (std::vector<bool>{true, false}));
}

TEST(OptionBoxModelTest, FaceSetupStoresPicturesOrShowsTheTitleWithASkin) {
    // A view whose methods do nothing, enough for a model that has no control behind it.
    struct View : OptionBoxView {
        int CheckState() const override { return 0; }
        void SetCheckState(int) override {}
        void RedrawOption(int) override {}
        void StopOptionFades() override {}
        void ApplyGroupRule() override {}
        void MoveTooltipTool(bool) override {}
        void DestroyTooltip() override {}
    } view;
    OptionBoxModel pictures(view);
    // One picture with the skin flag off: it fills background slots 1 and 3, and ShowTitle becomes
    // 0.
    pictures.SetupFace({{drawing::Bytes{7}}, false, std::nullopt, "", 0});
    EXPECT_EQ(pictures.ShowTitle, 0);
    EXPECT_EQ(pictures.BackgroundImages[1], drawing::Bytes{7});
    EXPECT_EQ(pictures.BackgroundImages[3], drawing::Bytes{7});
    OptionBoxModel skinned(view);
    // No pictures but the skin flag on: ShowTitle becomes 1.
    skinned.SetupFace({{}, true, std::nullopt, "", 0});
    EXPECT_EQ(skinned.ShowTitle, 1);
    OptionBoxModel icon(view);
    icon.SetupIcon({drawing::Bytes{1}, std::nullopt, 1, 0});
    EXPECT_EQ(icon.HighlightColor, 0xFFFFFFu);
    EXPECT_EQ(icon.FaceKind, 0);
}

TEST(OptionBoxPaintRulesTest, GlyphCellsAndPictures) {
    // Pure paint rules checked without a window: each line pins one combination of flags to the
    // cells or the image sequence the painter is to use.
    EXPECT_EQ(OptionGlyphCells(true, true, false), (std::pair<int, int>{4, 3}));
    EXPECT_EQ(OptionGlyphCells(false, true, true), (std::pair<int, int>{5, 2}));
    EXPECT_EQ(OptionGlyphCells(false, true, false), (std::pair<int, int>{1, 2}));
    EXPECT_EQ(OptionGlyphCells(false, false, false), (std::pair<int, int>{1, 0}));
    EXPECT_EQ(OptionImageSequence(true, false, false, true), std::vector<int>{});  // hot and disabled: none
    EXPECT_EQ(OptionImageSequence(false, true, true, false), (std::vector<int>{2, 0}));
    EXPECT_EQ(OptionImageSequence(true, false, false, false), std::vector<int>{1});
}

}  // namespace
