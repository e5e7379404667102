/*
 * Tests CheckBoxModel through FakeCheckBox, which stands in as its CheckBoxView. The fake records
 * each redraw request, counts fade stops and tooltip destruction, and keeps timers as a set of
 * live IDs. Clicks reach OnCheckMessage as a button-down followed by a button-up, and the tests
 * deliver timer ticks to OnCheckTimer by hand. Because nothing is queued, state, frames and timers
 * can be read right after each step. The last test calls CheckRedrawFades on bare CheckBoxState
 * values with no view at all.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "toolkit/controls/choice/check_box_model.h"
#include "toolkit/controls/choice/check_box_painter.h"

using namespace toolkit;

namespace {

// One RedrawCheck call as received. animating and frame stay empty whenever the model passes
// nullopt.
struct Redraw {
    int reason;
    std::optional<int> animating, frame;
};

// A check box whose timers are a set of live IDs that the test ticks by hand.
class FakeCheckBox : public CheckBoxView, public CheckBoxModel {
public:
    // Bases are built in declaration order, so the CheckBoxView base already exists when the model
    // takes a reference to it. The cast picks that base out of the fake.
    FakeCheckBox() : CheckBoxModel(static_cast<CheckBoxView&>(*this)) {}
    int CheckState() const override { return state; }
    void SetCheckState(int value) override { state = value; }
    SIZE CheckBoxSize() const override { return size; }
    void RedrawCheck(int reason, std::optional<int> animating, std::optional<int> frame) override {
        redraws.push_back({reason, animating, frame});
    }
    void StopCheckFades() override { ++fadeStops; }
    UINT_PTR StartCheckTimer(UINT milliseconds) override {
        // Every timer the model starts here must ask for 50 ms. Ids start at 101 because lastTimer
        // is incremented before use.
        EXPECT_EQ(milliseconds, 50u);
        live.insert(++lastTimer);
        return lastTimer;
    }
    void StopCheckTimer(UINT_PTR id) override { live.erase(id); }
    void MoveTooltipTool(bool shown) override { toolShown = shown; }
    void DestroyTooltip() override { ++tooltipDestroyed; }

    // Frames redrawn with the animation flag, in order.
    std::vector<int> Frames() const {
        std::vector<int> frames;
        for (const auto& r : redraws) {
            // Only redraws flagged as animating count, and their frame is read without a check, so
            // each such redraw must carry a frame.
            if (r.animating == 1) frames.push_back(*r.frame);
        }
        return frames;
    }
    // Ticks every live timer once (in ID order), as many rounds as asked.
    void Tick(int rounds) {
        for (int i = 0; i < rounds; ++i) {
            // The set is copied first because OnCheckTimer may stop or start timers. Erasing from
            // the live set during iteration would invalidate the loop's iterator.
            const std::set<UINT_PTR> now = live;
            for (const UINT_PTR id : now) OnCheckTimer(id);
        }
    }
    void Click() {
        OnCheckMessage(WM_LBUTTONDOWN, MK_LBUTTON, 0);
        OnCheckMessage(WM_LBUTTONUP, 0, 0);
    }

    int state = 0;
    SIZE size{80, 25};
    std::vector<Redraw> redraws;
    int fadeStops = 0;
    std::set<UINT_PTR> live;
    UINT_PTR lastTimer = 100;
    bool toolShown = false;
    int tooltipDestroyed = 0;
};

TEST(CheckBoxModelTest, ClickTogglesOnTheLowestBitOnlyAfterAPressOnTheBox) {
    FakeCheckBox box;
    box.SetupAnimated(0, 0);
    // State 2 has a clear lowest bit, so a click sets the state to 1 rather than 3. The next click
    // clears it back to 0.
    box.state = 2;
    box.Click();
    EXPECT_EQ(box.state, 1);
    box.Click();
    EXPECT_EQ(box.state, 0);
    // A release without a press, or after the press was cancelled, changes nothing.
    box.OnCheckMessage(WM_LBUTTONUP, 0, 0);
    EXPECT_EQ(box.state, 0);
    // WM_MOUSELEAVE or WM_KILLFOCUS between the press and the release cancels the press, so the
    // release does not toggle.
    for (const UINT cancel : {UINT(WM_MOUSELEAVE), UINT(WM_KILLFOCUS)}) {
        box.OnCheckMessage(WM_LBUTTONDOWN, MK_LBUTTON, 0);
        box.OnCheckMessage(cancel, 0, 0);
        box.OnCheckMessage(WM_LBUTTONUP, 0, 0);
        EXPECT_EQ(box.state, 0) << cancel;
    }
    // Checked stores the given value unmasked and returns it.
    EXPECT_EQ(box.Checked(7), 7);  // stored as given
    EXPECT_EQ(box.Checked(), 7);
}

TEST(CheckBoxModelTest, TickAnimationFramesBothWays) {
    FakeCheckBox box;
    box.SetupAnimated(std::nullopt, 0);
    box.Click();
    box.Tick(5);
    // Checking yields the frames 4, 3, 1, 3, and unchecking yields 1, 3, 4, 0. In both directions
    // the timer is stopped and its member cleared before five rounds end.
    EXPECT_EQ(box.Frames(), (std::vector<int>{4, 3, 1, 3}));
    EXPECT_TRUE(box.live.empty());
    EXPECT_EQ(box.CheckTimer, 0u);
    box.redraws.clear();
    box.Click();
    box.Tick(5);
    EXPECT_EQ(box.Frames(), (std::vector<int>{1, 3, 4, 0}));
    EXPECT_TRUE(box.live.empty());
    EXPECT_EQ(box.UncheckTimer, 0u);
}

TEST(CheckBoxModelTest, ClickMidAnimationReversesFromTheLargeTick) {
    FakeCheckBox box;
    box.SetupAnimated(1, 0);
    box.Click();
    box.Tick(1);
    box.redraws.clear();
    // Clicking again after one checking tick stops the check timer and leaves a single live timer.
    // That timer plays the full unchecking sequence.
    box.Click();
    EXPECT_EQ(box.live.size(), 1u);
    EXPECT_EQ(box.CheckTimer, 0u);
    box.Tick(4);
    EXPECT_EQ(box.Frames(), (std::vector<int>{1, 3, 4, 0}));
}

TEST(CheckBoxModelTest, CheckedTwiceLeavesOneLiveTimer) {
    FakeCheckBox box;
    box.SetupAnimated(1, 0);
    box.Checked(1);
    // The second Checked(1) replaces the running timer instead of adding one. The only live id is
    // CheckTimer, and three ticks finish the animation.
    box.Checked(1);
    EXPECT_EQ(box.live.size(), 1u);
    EXPECT_EQ(*box.live.begin(), box.CheckTimer);
    box.Tick(3);
    EXPECT_TRUE(box.live.empty());
    // A foreign tick changes nothing.
    box.redraws.clear();
    box.OnCheckTimer(9999);
    EXPECT_TRUE(box.redraws.empty());
}

TEST(CheckBoxModelTest, OtherLooksRedrawInsteadOfAnimating) {
    FakeCheckBox box;
    // With a first argument of 0 a click never starts a timer. It requests redraws with reasons 3
    // and then 1, and Checked(0) requests reason 9.
    box.SetupAnimated(0, 0);
    box.Click();
    ASSERT_EQ(box.redraws.size(), 2u);
    EXPECT_EQ(box.redraws[0].reason, 3);
    EXPECT_EQ(box.redraws[1].reason, 1);
    EXPECT_TRUE(box.live.empty());
    EXPECT_EQ(box.Checked(0), 0);
    EXPECT_EQ(box.redraws.back().reason, 9);
}

TEST(CheckBoxModelTest, SwitchLaysOutItsKnobByState) {
    FakeCheckBox box;
    // In a 65 x 26 switch the knob is 26 square. Unchecked it sits at 65 - 26 = 39..65; checked it
    // moves to 0..26. The track is inset to 5, 4 .. 60, 22.
    box.size = SIZE{65, 26};
    box.SetupSwitch({});
    box.LayoutSwitch();
    EXPECT_EQ(box.OnText, "开启");
    EXPECT_EQ(box.OffText, "关闭");
    EXPECT_EQ(box.OnColor, RGB(0, 204, 0));
    // 0x0000FF is red as a COLORREF.
    EXPECT_EQ(box.OffColor, 0x0000FFu);
    const RECT track{5, 4, 60, 22};
    EXPECT_TRUE(EqualRect(&box.TrackRect, &track));
    const RECT off{39, 0, 65, 26};
    EXPECT_TRUE(EqualRect(&box.KnobRect, &off));
    box.Click();
    const RECT on{0, 0, 26, 26};
    EXPECT_TRUE(EqualRect(&box.KnobRect, &on));
    EXPECT_EQ(box.redraws.back().reason, 9);
    EXPECT_TRUE(box.live.empty());
    // When on, the text box runs from the knob's right edge at 26 to 26 + 29 = 55. When off, it
    // runs from 5 to 5 + 39 = 44. In both cases it spans 18 rows from y = 5.
    const drawing::RectF onText = SwitchTextBox(box, 65, true);
    EXPECT_EQ(onText.X, 26);
    EXPECT_EQ(onText.Y, 5);
    EXPECT_EQ(onText.Width, 29);
    EXPECT_EQ(onText.Height, 18);
    box.Checked(0);
    const drawing::RectF offText = SwitchTextBox(box, 65, false);
    EXPECT_EQ(offText.X, 5);
    EXPECT_EQ(offText.Y, 5);
    EXPECT_EQ(offText.Width, 39);
    EXPECT_EQ(offText.Height, 18);
}

TEST(CheckBoxModelTest, DestroyEmptiesTextsTimersAndTooltip) {
    FakeCheckBox box;
    box.SetupImages({{drawing::Bytes{1, 2}}, false, std::nullopt, "tip", 0});
    // A one-picture list given to SetupImages lands in slot 3. With pictures and no skin flag, the
    // title is hidden.
    EXPECT_EQ(box.BackgroundImages[3], (drawing::Bytes{1, 2}));
    EXPECT_EQ(box.ShowTitle, 0);
    box.SetupSwitch({});
    box.Animated = 1;
    box.SwitchMode = 0;
    box.FaceMode = 0;
    box.Checked(1);
    ASSERT_FALSE(box.live.empty());
    // WM_DESTROY stops every live timer, empties the tooltip and switch texts, asks the view once
    // to destroy the tooltip, and clears the images.
    box.OnCheckMessage(WM_DESTROY, 0, 0);
    EXPECT_TRUE(box.live.empty());
    EXPECT_EQ(box.TooltipText, "");
    EXPECT_EQ(box.OnText, "");
    EXPECT_EQ(box.OffText, "");
    EXPECT_EQ(box.tooltipDestroyed, 1);
    EXPECT_TRUE(box.BackgroundImages[0].empty());
}

TEST(CheckBoxModelTest, ImageStyleShowsTheTitleWithASkinOnly) {
    FakeCheckBox skinned;
    // The title is shown when the skin flag is true and no pictures are given, but hidden when
    // pictures are given without the flag.
    skinned.SetupImages({{}, true, std::nullopt, "", 0});
    EXPECT_EQ(skinned.ShowTitle, 1);
    FakeCheckBox pictures;
    pictures.SetupImages({{drawing::Bytes{1}}, false, std::nullopt, "", 0});
    EXPECT_EQ(pictures.ShowTitle, 0);
}

TEST(CheckBoxModelTest, HoverFadesExceptInTheAnimatedGlyphStyle) {
    CheckBoxState glyph;
    glyph.Animated = 1;
    // Animated alone turns off the fade for reason 1. A default state fades on reasons 1 and 2 but
    // not 9. Animated together with FaceMode 1 fades on reason 2.
    EXPECT_FALSE(CheckRedrawFades(1, glyph));
    CheckBoxState drawn;
    EXPECT_TRUE(CheckRedrawFades(1, drawn));
    EXPECT_TRUE(CheckRedrawFades(2, drawn));
    EXPECT_FALSE(CheckRedrawFades(9, drawn));
    CheckBoxState face;
    face.Animated = 1;
    face.FaceMode = 1;
    EXPECT_TRUE(CheckRedrawFades(2, face));
}

}  // namespace
