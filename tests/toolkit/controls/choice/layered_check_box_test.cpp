// The check box control on a real window: its four creates, clicks through the window's routing,
// the tick animation on its thread timers (ticks delivered by hand), the switch's layout and
// composed picture, and the release of its timers, surfaces and tooltip.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "tests/drawing/picture_bytes.h"
#include "tests/support/gui_support.h"
#include "tests/toolkit/controls/choice/choice_fixture.h"
#include "tests/toolkit/support/toolkit_test_support.h"
#include "toolkit/controls/choice/layered_check_box.h"
#include "toolkit/window/layered_window.h"
#include "toolkit/window/message_delivery.h"
#include "toolkit/window/thread_timers.h"
#include "toolkit/window/window_list.h"
#include "toolkit/window/window_properties.h"

namespace {

using namespace toolkit;
using sbtest::SurfacePixel;

// Compares all four edges, so the TrackRect and KnobRect expectations below can compare RECT
// values directly.
bool operator==(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

class CheckBoxControlTest : public ChoiceWindowTest {
protected:
    // The frames the box shows on each tick of its running animation timer, until it stops.
    std::vector<int> Ticks(LayeredCheckBox& box) {
        std::vector<int> frames;
        // The cap of five ticks keeps a timer that never stops from looping forever.
        for (int i = 0; i < 5; ++i) {
            // CheckTimer is tried first; the loop ends once neither timer is running. For example,
            // a check run records 3, 1, 3 and then finds both timers zero.
            const UINT_PTR timer = box.CheckTimer ? box.CheckTimer : box.UncheckTimer;
            if (!timer) break;
            box.OnTimer(nullptr, WM_TIMER, timer, 0);
            frames.push_back(box.TickFrame);
        }
        return frames;
    }
};

TEST_F(CheckBoxControlTest, TheFourCreatesAndTheirKinds) {
    drawing::SkinImage skin;
    ASSERT_TRUE(skin.Load(MakeFilledPicture(20, 20, 0xFFFF0000)));
    LayeredCheckBox images, tick, glyph, drawn, toggle;
    // Only a box given a tooltip text gets a tooltip window; tick, created without one, has none.
    const int imagesId = images.CreateWithImages(host, {.skin = &skin}, {.tooltip = "提示"});
    const int tickId = tick.CreateWithTick(host, {.top = 30, .checked = 1}, {.tick = MakeFilledPicture(8, 8, 0xFF00FF00)});
    const int glyphId = glyph.CreateAnimated(host, {.top = 60, .title = "开启热键", .checked = 2});
    const int drawnId = drawn.CreateAnimated(host, {.top = 90}, {.animated = 0});
    const int switchId = toggle.CreateSwitch(host, {.left = 150});
    EXPECT_EQ(GetControlKind(host, imagesId), kKindImageCheckBox);
    EXPECT_EQ(GetControlKind(host, tickId), kKindTickCheckBox);
    EXPECT_EQ(GetControlKind(host, glyphId), kKindCheckBoxAnimated);
    EXPECT_EQ(GetControlKind(host, drawnId), kKindCheckBoxAnimated);
    EXPECT_EQ(GetControlKind(host, switchId), kKindSwitch);
    EXPECT_EQ(images.ShowTitle, 1);
    EXPECT_NE(images.Tooltip().GetWindow(), nullptr);
    EXPECT_EQ(tick.Tooltip().GetWindow(), nullptr);
    EXPECT_EQ(tick.GetState(), 1);
    EXPECT_EQ(glyph.GetState(), 2);
    EXPECT_EQ(glyph.Animated, 1);
    EXPECT_EQ(glyph.FocusMark, 1);
    EXPECT_EQ(drawn.Animated, 0);
    // Without a width, the image box is 80 wide; the switch is 65 by 26.
    EXPECT_EQ(images.LayeredObject::Width(), 80);
    EXPECT_EQ(toggle.LayeredObject::Width(), 65);
    EXPECT_EQ(toggle.LayeredObject::Height(), 26);
    EXPECT_EQ(toggle.TextColor, 0xFFFFFF);
    EXPECT_NE(toggle.Cursor, nullptr) << "the hand";
    // Unchecked, the knob sits at the right end (39 to 65), over a track inset to 5,4–60,22.
    EXPECT_TRUE(toggle.TrackRect == (RECT{5, 4, 60, 22}));
    EXPECT_TRUE(toggle.KnobRect == (RECT{39, 0, 65, 26}));
    EXPECT_EQ(toggle.OnText, "开启");
    // A second create on a box that already exists returns its existing id, and the new left is
    // not used to make another control.
    EXPECT_EQ(glyph.CreateAnimated(host, {.left = 200}), glyphId) << "created already";

    LayeredCheckBox nowhere;
    // With a null host, create returns 0 and SwitchMode stays 0.
    EXPECT_EQ(nowhere.CreateSwitch(nullptr, {}), 0);
    EXPECT_EQ(nowhere.SwitchMode, 0);
}

TEST_F(CheckBoxControlTest, AClickTogglesAndAnimatesTheTick) {
    LayeredCheckBox box;
    box.CreateAnimated(host, {.left = 10, .top = 10, .title = "开机启动"});
    // 20,20 lies inside the box placed at 10,10.
    Click(20, 20);
    EXPECT_EQ(box.GetState(), 1);
    EXPECT_EQ(box.TickFrame, kTickSmall);
    ASSERT_NE(box.CheckTimer, 0u) << "a real thread timer";
    EXPECT_EQ(ThreadTimerOwner(box.CheckTimer), &box);
    // A check run starts on kTickSmall, shows frames 3, 1, 3 and then kills its timer; an uncheck
    // run starts on kTickLarge and shows 3, 4, 0.
    EXPECT_EQ(Ticks(box), (std::vector<int>{3, 1, 3}));
    EXPECT_EQ(ThreadTimerCount(box), 0u) << "the run's timer is gone";

    Click(20, 20);
    EXPECT_EQ(box.GetState(), 0);
    EXPECT_EQ(box.TickFrame, kTickLarge);
    EXPECT_EQ(Ticks(box), (std::vector<int>{3, 4, 0}));
    EXPECT_EQ(ThreadTimerCount(box), 0u);
}

TEST_F(CheckBoxControlTest, AClickMidAnimationReversesFromTheLargeTick) {
    LayeredCheckBox box;
    box.CreateAnimated(host, {.left = 10, .top = 10});
    Click(20, 20);
    const UINT_PTR checking = box.CheckTimer;
    ASSERT_NE(checking, 0u);
    // One tick only, so the check run is still going when the second click arrives.
    box.OnTimer(nullptr, WM_TIMER, checking, 0);
    Click(20, 20);
    EXPECT_EQ(box.CheckTimer, 0u);
    EXPECT_NE(box.UncheckTimer, 0u);
    EXPECT_EQ(box.TickFrame, kTickLarge);
    // Reversing kills the check run's timer and starts an uncheck run from kTickLarge, leaving
    // exactly one live timer.
    EXPECT_EQ(ThreadTimerOwner(checking), nullptr) << "the check run's timer was stopped";
    EXPECT_EQ(ThreadTimerCount(box), 1u);
}

TEST_F(CheckBoxControlTest, CheckedTwiceLeavesOneLiveTimer) {
    LayeredCheckBox hotkeysOn, hotkeysOff;
    hotkeysOn.CreateAnimated(host, {.left = 10, .top = 10, .title = "开启热键"});
    hotkeysOff.CreateAnimated(host, {.left = 10, .top = 40, .title = "关闭热键", .checked = 1});
    // The application keeps a pair exclusive by setting both states.
    EXPECT_EQ(hotkeysOn.Checked(1), 1);
    hotkeysOff.Checked(0);
    ASSERT_NE(hotkeysOn.CheckTimer, 0u);
    hotkeysOn.Checked(1);  // the same state again replays the animation
    // The replay's timer is the box's only one (Windows may hand the killed timer's ID out again).
    EXPECT_EQ(ThreadTimerCount(hotkeysOn), 1u);
    ASSERT_NE(hotkeysOn.CheckTimer, 0u);
    EXPECT_EQ(ThreadTimerOwner(hotkeysOn.CheckTimer), &hotkeysOn);
    EXPECT_EQ(hotkeysOn.UncheckTimer, 0u);
    EXPECT_EQ(hotkeysOn.TickFrame, kTickSmall);
    EXPECT_EQ(ThreadTimerCount(hotkeysOff), 1u);
    // Played to its end, the animation leaves no timer behind.
    for (int i = 0; i < 10 && hotkeysOn.CheckTimer != 0; ++i)
        hotkeysOn.OnTimer(nullptr, WM_TIMER, hotkeysOn.CheckTimer, 0);
    EXPECT_EQ(hotkeysOn.CheckTimer, 0u);
    EXPECT_EQ(ThreadTimerCount(hotkeysOn), 0u);
}

TEST_F(CheckBoxControlTest, TheFocusMarkSurroundsTheCaptionAsDrawn) {
    LayeredCheckBox box;
    const int id = box.CreateAnimated(host, {.left = 10, .top = 10, .width = 120, .height = 25, .title = "WWWW"});
    ASSERT_GT(id, 0);
    box.SetFont({.textColor = 0x0000FF});
    ASSERT_EQ(window.SetFocusControl(id), 1);
    box.Redraw(0);
    const HDC surface = ControlEntry(host, id)->Surface.GetHDC();
    ASSERT_TRUE(surface);
    // Right of the glyph: red caption ink, and the mark's black dots.
    int inkTop = 1000, inkBottom = -1;
    std::vector<int> markRows;
    for (int y = 0; y < 25; ++y) {
        int dots = 0;
        // Columns from 24 onward skip the glyph. Ink is opaque enough (alpha over 100) with red
        // above green by more than 60. A dot is visible (alpha over 40) with every channel under a
        // quarter of alpha, that is, near black.
        for (int x = 24; x < 120; ++x) {
            const std::uint32_t p = SurfacePixel(surface, x, y);
            const int a = p >> 24, r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
            if (a > 100 && r > g + 60) {
                inkTop = std::min(inkTop, y);
                inkBottom = std::max(inkBottom, y);
            } else if (a > 40 && r * 4 < a && g * 4 < a && b * 4 < a) {
                ++dots;
            }
        }
        // A row needs at least five dots to count as a line of the mark, which keeps stray dark
        // pixels from counting.
        if (dots >= 5) markRows.push_back(y);
    }
    ASSERT_LE(inkTop, inkBottom) << "the caption is drawn";
    // Rows of dots in bands (an edge between two pixel rows is drawn on both).
    std::vector<std::pair<int, int>> bands;
    // Consecutive rows merge into one band. For example, rows 4, 5 and 20 become bands 4–5 and
    // 20–20.
    for (const int y : markRows) {
        if (!bands.empty() && bands.back().second == y - 1)
            bands.back().second = y;
        else
            bands.emplace_back(y, y);
    }
    ASSERT_EQ(bands.size(), 2u) << "the mark's top and bottom edges";
    EXPECT_LT(bands[0].second, inkTop) << "above the caption";
    // Each band must lie within six rows of the caption ink, so a mark drawn around the whole box
    // would fail.
    EXPECT_GE(bands[0].first, inkTop - 6);
    EXPECT_GT(bands[1].first, inkBottom) << "below the caption";
    EXPECT_LE(bands[1].second, inkBottom + 6);
}

TEST_F(CheckBoxControlTest, TheLowestBitTogglesAndAPressLeftBehindDoesNot) {
    LayeredCheckBox box;
    box.CreateAnimated(host, {.left = 10, .top = 10, .checked = 2}, {.animated = 0});
    Click(20, 20);
    // The click sets 1 rather than toggling to 3, since it goes by the lowest bit alone.
    EXPECT_EQ(box.GetState(), 1) << "2 has its lowest bit clear";
    EXPECT_EQ(box.Checked(2), 2);
    Move(20, 20);
    // The press starts on the box, but the release comes at 200,150, off the box, so the state
    // stays 2.
    Send(WM_LBUTTONDOWN, 20, 20, MK_LBUTTON);
    Move(200, 150);
    Send(WM_LBUTTONUP, 200, 150);
    EXPECT_EQ(box.GetState(), 2);
}

TEST_F(CheckBoxControlTest, TheSwitchMovesItsKnobAndShowsItsColours) {
    LayeredCheckBox toggle;
    toggle.CreateSwitch(host, {.left = 100, .top = 50});
    FirstShow();
    // Unchecked: the knob at the right end, the track red left of the text.
    std::uint32_t p = Composed(100 + 8, 50 + 13);
    EXPECT_GT((p >> 16) & 0xFF, ((p >> 8) & 0xFF) + 80) << std::hex << p;
    Click(110, 60);
    EXPECT_EQ(toggle.GetState(), 1);
    // Checked, the knob moves to the left end, 0 to 26.
    EXPECT_TRUE(toggle.KnobRect == (RECT{0, 0, 26, 26}));
    // Checked: green right of the text, where the knob was.
    p = Composed(100 + 56, 50 + 13);
    // Where the knob stood before, green must now exceed red by more than 80.
    EXPECT_GT((p >> 8) & 0xFF, ((p >> 16) & 0xFF) + 80) << std::hex << p;
    EXPECT_EQ(toggle.Checked(0), 0);
    EXPECT_TRUE(toggle.KnobRect == (RECT{39, 0, 65, 26}));
}

TEST_F(CheckBoxControlTest, AnImageStyleBoxShowsItsHotPictureWhileChecked) {
    LayeredCheckBox box;
    box.CreateWithImages(host, {.left = 10, .top = 10, .width = 40, .height = 20},
                         {.pictures = {MakeFilledPicture(40, 20, 0xFFFF0000), MakeFilledPicture(40, 20, 0xFF00FF00),
                                       MakeFilledPicture(40, 20, 0xFF0000FF), MakeFilledPicture(40, 20, 0xFF808080)}});
    FirstShow();
    EXPECT_EQ(Composed(30, 20), 0xFFFF0000u);
    box.Checked(1);
    EXPECT_EQ(Composed(30, 20), 0xFF00FF00u);
    // Hovering starts one fade animation, keyed by the box's control id.
    Move(30, 20);  // hover fades a new picture in
    ASSERT_EQ(box.Animations().size(), 1u);
    EXPECT_EQ(box.Animations()[0].Id, box.GetControlId());
}

TEST_F(CheckBoxControlTest, DestroyEmptiesTextsTooltipAndTimers) {
    LayeredCheckBox toggle, images, glyph;
    toggle.CreateSwitch(host, {});
    images.CreateWithImages(host, {.top = 40}, {.tooltip = "提示"});
    glyph.CreateAnimated(host, {.top = 80});
    glyph.Checked(1);
    // The handle is kept so the test can check, after destroy, that the window is gone.
    const HWND tip = images.Tooltip().GetWindow();
    ASSERT_TRUE(IsWindow(tip));
    toggle.DestroyControl();
    images.DestroyControl();
    glyph.DestroyControl();
    EXPECT_TRUE(toggle.OnText.empty());
    EXPECT_TRUE(toggle.OffText.empty());
    EXPECT_FALSE(IsWindow(tip));
    EXPECT_TRUE(images.TooltipText.empty());
    EXPECT_EQ(ThreadTimerCount(glyph), 0u);
    // glyph was mid-animation from Checked(1), so destroy must kill its timer and zero CheckTimer.
    EXPECT_EQ(glyph.CheckTimer, 0u);
}

TEST_F(CheckBoxControlTest, CreateAndDestroyCyclesReleaseEverything) {
    const sbtest::GuiObjectCounts before = sbtest::CountGuiObjects();
    // Forty cycles, so a leak per create would show up in the GDI count below.
    for (int i = 0; i < 40; ++i) {
        HDC surface = nullptr;
        UINT_PTR timer = 0;
        {
            LayeredCheckBox toggle, glyph;
            toggle.CreateSwitch(host, {});
            // The redraw makes sure the switch has a drawing surface before its handle is taken.
            toggle.Redraw(9);
            glyph.CreateAnimated(host, {.top = 40});
            glyph.Checked(1);
            surface = ControlEntry(host, toggle.GetControlId())->Surface.GetHDC();
            timer = glyph.CheckTimer;
            ASSERT_NE(surface, nullptr);
        }
        // Once both boxes leave scope, the surface's handle is no longer a GDI object and the
        // timer has no owner; i names the failing cycle.
        ASSERT_EQ(GetObjectType(surface), 0u) << i;
        ASSERT_EQ(ThreadTimerOwner(timer), nullptr) << i;
    }
    const sbtest::GuiObjectCounts after = sbtest::CountGuiObjects();
    // Counts may be unavailable; then only the per-cycle checks apply, and a drift of up to 10
    // objects is tolerated otherwise.
    if (before.available) {
        EXPECT_NEAR(double(after.gdi), double(before.gdi), 10.0);
    }
}

}  // namespace
