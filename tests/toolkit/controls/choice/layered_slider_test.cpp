// The slider control on a real window: creation, the mouse through the window's routing (drag,
// track presses, wheel, leave), keys to the focused slider, the change routine, the composed
// picture and the release of its surfaces.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdint>
#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/support/gui_support.h"
#include "tests/toolkit/controls/choice/choice_fixture.h"
#include "tests/toolkit/support/toolkit_test_support.h"
#include "toolkit/controls/choice/layered_slider.h"
#include "toolkit/window/layered_window.h"
#include "toolkit/window/message_delivery.h"
#include "toolkit/window/window_list.h"
#include "toolkit/window/window_properties.h"

namespace {

using namespace toolkit;
using sbtest::SurfacePixel;

using Call = std::vector<std::intptr_t>;

// The volume slider of the main window: 0 to 100 on a panel, 220 x 14 at (20, 30).
constexpr int kLeft = 20;
constexpr int kTop = 30;

// MakeVolume builds the volume slider, 0 to 100 at the given value, and records each change as its
// first two arguments, the id and the new value.
class SliderTest : public ChoiceWindowTest {
protected:
    int MakeVolume(LayeredSlider& slider, int value = 50) {
        const int id = slider.Create(host, {.left = kLeft,
                                            .top = kTop,
                                            .width = 220,
                                            .height = 14,
                                            .setup = {.minimum = 0, .maximum = 100, .value = value, .panel = 1}});
        slider.SetChangeHandler([this](EventArgsView a) {
            changes.emplace_back(a.begin(), a.begin() + 2);
            return 0;
        });
        return id;
    }
    // The id of the control holding the host's capture, 0 when none does.
    int Captured() const { return WindowRecordOf(host)->CapturedControl; }

    std::vector<Call> changes;
};

TEST_F(SliderTest, CreateLaysOutTrackAndThumb) {
    LayeredSlider plain;
    const int id = plain.Create(host);
    // Defaults: the first control gets id 1, 100 x 16, a track from 5 to 95 along and 6 to 10
    // across, value 1 with the thumb at the track's start, and a tab stop.
    ASSERT_EQ(id, 1);
    EXPECT_EQ(GetControlKind(host, id), kKindSlider);
    EXPECT_EQ(plain.Width(), 100);
    EXPECT_EQ(plain.Height(), 16);
    EXPECT_EQ(plain.Track, (SliderTrack{5, 6, 95, 10}));
    EXPECT_EQ(plain.Value(), 1);
    EXPECT_EQ(plain.ThumbRect.left, 5);
    EXPECT_TRUE(ControlEntry(host, id)->TabStop);
    // Created already: the id comes back and the left of 50 is ignored.
    EXPECT_EQ(plain.Create(host, {.left = 50}), id) << "created already: nothing changes";
    EXPECT_EQ(plain.LayeredObject::Left(), 0);

    LayeredSlider volume;
    ASSERT_EQ(MakeVolume(volume), 2);
    // The 220 x 14 volume slider lays its track from 5 to 215, and at value 50 its thumb sits at
    // 108 with its rectangle's top at -1.
    EXPECT_EQ(volume.Track, (SliderTrack{5, 5, 215, 9}));
    EXPECT_EQ(volume.ThumbRect.left, 108);
    EXPECT_EQ(volume.ThumbRect.top, -1);
    EXPECT_EQ(volume.ShowPanel, 1);

    LayeredSlider nowhere;
    // With no host 0 is returned, yet the setup values are stored.
    EXPECT_EQ(nowhere.Create(nullptr, {.setup = {.maximum = 20}}), 0);
    EXPECT_EQ(nowhere.GetMaximum(), 20) << "the values are set all the same";
}

TEST_F(SliderTest, DraggingTheThumbFollowsThePointerWhileCaptured) {
    LayeredSlider slider;
    const int id = MakeVolume(slider);
    // x 113 lies on the thumb, which starts at 108.
    Move(kLeft + 113, kTop + 6);
    EXPECT_EQ(slider.Hot, 1);
    Press(kLeft + 113, kTop + 6);
    EXPECT_EQ(Captured(), id);
    EXPECT_TRUE(changes.empty()) << "a press on the thumb changes nothing yet";
    // While captured the thumb follows the pointer: moved to x 110, it sits at 110 and the value
    // is 49.
    Move(kLeft + 110, kTop + 6);
    EXPECT_EQ(slider.Value(), 49);
    EXPECT_EQ(slider.ThumbRect.left, 110);
    // The capture routes the move here though the pointer is outside; the value stops at the
    // maximum 100 and the thumb at 203.
    Move(kLeft + 260, kTop + 100);  // far outside the slider: still its move
    EXPECT_EQ(slider.Value(), 100);
    EXPECT_EQ(slider.ThumbRect.left, 203);
    Send(WM_LBUTTONUP, kLeft + 260, kTop + 100);
    EXPECT_EQ(Captured(), 0);
    EXPECT_EQ(slider.Pressed, 0);
    // One change per value reached, none for the press.
    EXPECT_EQ(changes, (std::vector<Call>{{id, 49}, {id, 100}}));
    Move(kLeft + 20, kTop + 6);
    EXPECT_EQ(slider.Value(), 100) << "no drag after the release";
}

TEST_F(SliderTest, APressBesideTheThumbPagesOnceAndOffTheBandDoesNothing) {
    LayeredSlider slider;
    const int id = MakeVolume(slider);
    Move(kLeft + 180, kTop + 6);
    // A press right of the thumb pages up once by 5, from 50 to 55; holding and moving neither
    // repeats nor drags. The press left of it then pages back to 50.
    Press(kLeft + 180, kTop + 6);
    Move(kLeft + 181, kTop + 6);  // held: no repeat, no drag
    Release(kLeft + 181, kTop + 6);
    Move(kLeft + 30, kTop + 6);
    Press(kLeft + 30, kTop + 6);
    Release(kLeft + 30, kTop + 6);
    EXPECT_EQ(changes, (std::vector<Call>{{id, 55}, {id, 50}}));
    // Row 12 is off the track band: the press is taken and the capture with it, but the value does
    // not change.
    Press(kLeft + 180, kTop + 12);  // below the track band
    EXPECT_EQ(slider.Pressed, 1);
    EXPECT_EQ(Captured(), id) << "the capture is taken all the same";
    Release(kLeft + 180, kTop + 12);
    EXPECT_EQ(changes.size(), 2u);
}

TEST_F(SliderTest, WheelAndKeysStepAndEveryUserStepFires) {
    LayeredSlider slider;
    const int id = MakeVolume(slider, 99);
    Move(kLeft + 50, kTop + 6);
    // From 99 one wheel notch up reaches 100; the next, already at the maximum, still reports 100;
    // a notch down gives 99.
    Send(WM_MOUSEWHEEL, kLeft + 50, kTop + 6, MAKEWPARAM(0, WHEEL_DELTA));
    Send(WM_MOUSEWHEEL, kLeft + 50, kTop + 6, MAKEWPARAM(0, WHEEL_DELTA));  // at the maximum: fires again
    Send(WM_MOUSEWHEEL, kLeft + 50, kTop + 6, MAKEWPARAM(0, static_cast<WORD>(-WHEEL_DELTA)));
    ASSERT_EQ(window.SetFocusControl(id), 1);
    // Keys go to the focused slider: Page Up lowers by 5 (94), Page Down raises by 5 (99), Left
    // lowers by 1 (98), and 'A' does nothing.
    SendMessageA(host, WM_KEYDOWN, VK_PRIOR, 0);
    SendMessageA(host, WM_KEYDOWN, VK_NEXT, 0);
    SendMessageA(host, WM_KEYDOWN, VK_LEFT, 0);
    SendMessageA(host, WM_KEYDOWN, 'A', 0);
    EXPECT_EQ(changes, (std::vector<Call>{{id, 100}, {id, 100}, {id, 99}, {id, 94}, {id, 99}, {id, 98}}));
    // Values set by the program are stored as given even outside the range; -5 puts the thumb at
    // the track's start, and no change is reported.
    slider.Value(150);
    slider.Value(-5);
    EXPECT_EQ(slider.Value(), -5);
    EXPECT_EQ(slider.ThumbRect.left, 5);
    EXPECT_EQ(changes.size(), 6u) << "values set by the program fire nothing";
}

TEST_F(SliderTest, AVerticalSliderMovesUpWithTheUpKey) {
    LayeredSlider slider;
    const int id = slider.Create(host, {.width = 16, .height = 100, .setup = {.vertical = 1, .value = 5}});
    // The track is laid out along the 100-pixel height just as along a default slider's width.
    EXPECT_EQ(slider.Track, (SliderTrack{5, 6, 95, 10}));
    const int top = slider.ThumbRect.top;
    EXPECT_EQ(slider.ThumbRect.left, 0);
    ASSERT_EQ(window.SetFocusControl(id), 1);
    // Up lowers the value, from 5 to 4, and moves the thumb up.
    SendMessageA(host, WM_KEYDOWN, VK_UP, 0);
    EXPECT_EQ(slider.Value(), 4);
    EXPECT_LT(slider.ThumbRect.top, top);
}

TEST_F(SliderTest, LeavingTheWindowMidDragEndsTheDrag) {
    LayeredSlider slider;
    const int id = MakeVolume(slider);
    Move(kLeft + 113, kTop + 6);
    Press(kLeft + 113, kTop + 6);
    ASSERT_EQ(Captured(), id);
    // Leaving the window ends the capture and clears pressed and hot, so the later move does not
    // drag.
    SendMessageA(host, WM_MOUSELEAVE, 0, 0);
    EXPECT_EQ(Captured(), 0);
    EXPECT_EQ(slider.Pressed, 0);
    EXPECT_EQ(slider.Hot, 0);
    Move(kLeft + 150, kTop + 6);
    EXPECT_EQ(slider.Value(), 50) << "the drag is over";
    EXPECT_TRUE(changes.empty());
}

TEST_F(SliderTest, DegenerateRangesAndSizesHoldTheMinimum) {
    LayeredSlider empty, tiny;
    // empty has a minimum above its maximum; tiny is only 10 pixels wide.
    const int emptyId = empty.Create(host, {.width = 100, .setup = {.minimum = 5, .maximum = 4}});
    const int tinyId = tiny.Create(host, {.top = 40, .width = 10, .setup = {.minimum = 0, .maximum = 100}});
    for (LayeredSlider* s : {&empty, &tiny}) {
        const int top = s->LayeredObject::Top();
        // A press at x 8 on each slider's thumb and a drag to x 60 leave the value at the minimum;
        // after a Page Down the thumb is still at the track's start.
        Move(8, top + 8);
        Press(8, top + 8);  // on the thumb: a drag
        Move(60, top + 8);
        Release(60, top + 8);
        EXPECT_EQ(s->Value(), s->GetMinimum());
        ASSERT_EQ(window.SetFocusControl(s->GetControlId()), 1);
        SendMessageA(host, WM_KEYDOWN, VK_NEXT, 0);
        EXPECT_EQ(s->ThumbRect.left, s->Track.AlongStart) << "placed from the value: at the start";
    }
    // empty still holds 5, its minimum; tiny has paged from 0 to 5.
    EXPECT_EQ(empty.Value(), 5) << "no values in the range: the minimum";
    EXPECT_EQ(tiny.Value(), 5) << "a page up from 0";
    EXPECT_GT(emptyId, 0);
    EXPECT_GT(tinyId, 0);
}

TEST_F(SliderTest, TheComposedPictureShowsFillThumbAndGroove) {
    LayeredSlider slider;
    MakeVolume(slider);
    FirstShow();
    // Value(51) draws and presents, so the composed picture read below is current.
    slider.Value(51);  // reason 9: drawn and presented
    // The thumb's circle (10 pixels, 1 in from the thumb square, rows 2 to 11): its centre is
    // white.
    const std::uint32_t thumb = Composed(kLeft + slider.ThumbRect.left + 6, kTop + 7);
    EXPECT_TRUE(sbtest::Near(thumb, 0xFFFFFFFF, 12)) << std::hex << thumb;
    // The fill bar before the thumb is the fill colour 0xDDCA22 (blue and green over red).
    const std::uint32_t fill = Composed(kLeft + 50, kTop + 6);
    const int r = (fill >> 16) & 0xFF, g = (fill >> 8) & 0xFF, b = fill & 0xFF;
    // Blue and green each above red by more than 60 identify the fill colour.
    EXPECT_GT(b, r + 60) << std::hex << fill;
    EXPECT_GT(g, r + 60) << std::hex << fill;
    // The groove after the thumb is grey.
    const std::uint32_t groove = Composed(kLeft + 180, kTop + 6);
    const int gr = (groove >> 16) & 0xFF, gb = groove & 0xFF;
    // Red and blue within 16 of each other and above 0x60 mean grey.
    EXPECT_LT(std::abs(gr - gb), 16) << std::hex << groove;
    EXPECT_GT(gr, 0x60) << std::hex << groove;
    // x 230 and 260 both lie beside the control, which ends at 240, and compose the same.
    EXPECT_EQ(Composed(kLeft + 230, kTop + 7), Composed(kLeft + 260, kTop + 7)) << "nothing beside the slider";
}

// The thumb's circle shows its round shape alone: on every row off the track band, the pixels
// where the thumb differs from the panel beside it end at the circle's grey rim on both sides,
// never at a white pixel of the circle's ground sticking out beside the rim.
TEST_F(SliderTest, TheThumbShowsItsRimAtBothEndsOfEveryRow) {
    struct Case {
        int value;
        bool hot;
        int circleLeft, circleTop, diameter;  // the circle the painter draws, in control pixels
    };
    LayeredSlider slider;
    MakeVolume(slider);
    FirstShow();
    // Values 0, 50 and 100, each plain and hot; the hot circle is 12 across and starts one pixel
    // further up and left than the plain 10-pixel one.
    for (const Case c : {Case{50, false, 109, 2, 10}, Case{50, true, 108, 1, 12}, Case{0, false, 5, 2, 10},
                         Case{0, true, 5, 1, 12}, Case{100, false, 206, 2, 10}, Case{100, true, 204, 1, 12}}) {
        // Off the slider first, so the hot flag is clear before the value is set.
        Move(kLeft + 260, kTop + 100);  // off the slider: not hot
        slider.Value(c.value);
        if (c.hot) Move(kLeft + slider.ThumbRect.left + 6, kTop + 7);
        ASSERT_EQ(slider.Hot, c.hot ? 1 : 0);
        // Samples the panel at x 180 for circles starting left of 110 and at x 40 otherwise, away
        // from the thumb.
        const int panelX = kLeft + (c.circleLeft < 110 ? 180 : 40);  // the panel away from the thumb
        for (int y = c.circleTop; y < c.circleTop + c.diameter; ++y) {
            if (y >= 5 && y <= 9) continue;  // the groove and its outline
            const std::uint32_t panel = Composed(panelX, kTop + y);
            std::vector<int> thumb;
            // Columns where the thumb differs from the panel; they must form one run whose two
            // ends are darker than 0xC8 in every channel.
            for (int x = c.circleLeft; x < c.circleLeft + c.diameter; ++x) {
                if (Composed(kLeft + x, kTop + y) != panel) thumb.push_back(x);
            }
            const std::string at = "value " + std::to_string(c.value) + (c.hot ? " hot" : "") + ", row " + std::to_string(y);
            ASSERT_FALSE(thumb.empty()) << at;
            EXPECT_EQ(thumb.back() - thumb.front() + 1, static_cast<int>(thumb.size())) << at << ": one run";
            for (const int end : {thumb.front(), thumb.back()}) {
                const std::uint32_t p = Composed(kLeft + end, kTop + y);
                const int brightest = std::max({(p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF});
                EXPECT_LT(brightest, 0xC8) << at << ", x " << end << std::hex << ": " << p;
            }
        }
    }
}

TEST_F(SliderTest, RedrawReasonsAndTheDrawHook) {
    LayeredSlider slider;
    const int id = MakeVolume(slider);
    slider.SetDrawHook(sbtest::PictureCountingHook(), 0);
    sbtest::FinishedPictures() = 0;
    const HDC before = ControlEntry(host, id)->Surface.GetHDC();
    // For this slider reasons 1, 2 and 3 draw nothing and keep the surface; 0 and 9 each finish a
    // picture.
    for (int reason : {1, 2, 3}) slider.Redraw(reason);
    EXPECT_EQ(sbtest::FinishedPictures(), 0) << "reasons 1, 2 and 3 draw nothing";
    EXPECT_EQ(ControlEntry(host, id)->Surface.GetHDC(), before);
    slider.Redraw(0);
    slider.Redraw(9);
    EXPECT_EQ(sbtest::FinishedPictures(), 2);
    slider.Visible(0);
    // Hidden, the slider draws nothing even for reason 9.
    slider.Redraw(9);
    EXPECT_EQ(sbtest::FinishedPictures(), 2) << "a hidden slider draws nothing";
}

TEST_F(SliderTest, CreateAndDestroyCyclesReleaseTheSurfaces) {
    const sbtest::GuiObjectCounts before = sbtest::CountGuiObjects();
    // Sixty rounds at values 0 to 59; the change routine is emptied before the slider leaves its
    // block.
    for (int i = 0; i < 60; ++i) {
        HDC surface = nullptr;
        int id = 0;
        {
            LayeredSlider slider;
            id = MakeVolume(slider, i);
            slider.Redraw(9);
            surface = ControlEntry(host, id)->Surface.GetHDC();
            ASSERT_NE(surface, nullptr);
            slider.SetChangeHandler({});
        }
        // The surface DC no longer names a GDI object and the entry is free.
        ASSERT_EQ(GetObjectType(surface), 0u) << i;
        ASSERT_TRUE(ControlEntry(host, id)->Free) << i;
    }
    const sbtest::GuiObjectCounts after = sbtest::CountGuiObjects();
    if (before.available) {
        EXPECT_NEAR(double(after.gdi), double(before.gdi), 10.0);
    }
}

TEST_F(SliderTest, DestroyingTheControlResetsTheSliderAndItsRoutine) {
    LayeredSlider slider;
    const int id = MakeVolume(slider);
    // Destroying clears the id and the setup values.
    slider.DestroyControl();
    EXPECT_EQ(slider.GetControlId(), 0);
    EXPECT_EQ(slider.GetMaximum(), 0);
    // Created again, the slider takes the freed entry's id and the setup's value.
    EXPECT_EQ(MakeVolume(slider), id) << "created again in the freed entry";
    EXPECT_EQ(slider.Value(), 50);
}

}  // namespace
