// The scroll bar controls in a window: creation, the mouse through the window's routing (arrows,
// track, thumb drag, wheel), the real repeat timer, the container notice, pixels and handles.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <windows.h>

#include <array>
#include <string>
#include <functional>
#include <memory>
#include <vector>

#include "drawing/graphics.h"
#include "tests/support/gui_support.h"
#include "tests/toolkit/controls/base/window_input.h"
#include "tests/toolkit/support/toolkit_test_support.h"
#include "toolkit/controls/scroll/layered_scroll_bar.h"
#include "toolkit/controls/scroll/scroll_bar_painter.h"
#include "toolkit/window/message_delivery.h"
#include "toolkit/window/private_messages.h"
#include "toolkit/window/thread_timers.h"
#include "toolkit/window/window_list.h"

namespace {

using namespace toolkit;
using ::testing::ElementsAre;
using window_input::PumpFor;
using window_input::PumpUntil;

using window_input::EdgeList;
using window_input::Edges;
using Args = std::vector<std::intptr_t>;

// Keeps the arguments of each call, in order, as a vector of its own, so a test can compare them
// after the event. The routine captures this, so the recorder must outlive any call the bar makes
// through it.
struct CallRecorder {
    std::vector<Args> calls;
    EventRoutine Routine() {
        return EventRoutine([this](EventArgsView a) { calls.emplace_back(a.begin(), a.end()); });
    }
};

// A plain routine a container can answer with: it records the five scroll arguments.
std::vector<Args>& AnsweredCalls() {
    // A plain function pointer carries no state, so the calls land in this function-local static.
    // Tests clear it before relying on what it holds.
    static std::vector<Args> calls;
    return calls;
}
// Has the five-argument CALLBACK signature a container hands out as its scroll routine. It records
// its arguments and returns 0.
std::intptr_t CALLBACK AnsweredRoutine(std::intptr_t a, std::intptr_t b, std::intptr_t c, std::intptr_t d,
                                       std::intptr_t e) {
    AnsweredCalls().push_back({a, b, c, d, e});
    return 0;
}

class ScrollBarWindowTest : public sbtest::HostWindowTest {
protected:
    // Sends a mouse message at host client coordinates through the window's routing and returns
    // the result. The helpers below wrap the same HostMouse, built afresh for the host on each
    // call.
    std::intptr_t Send(UINT message, int x, int y, WPARAM wParam = 0) { return Mouse().Send(message, x, y, wParam); }
    void Move(int x, int y) { Mouse().Move(x, y); }
    void Press(int x, int y) { Mouse().Press(x, y); }
    void Release(int x, int y) { Mouse().Release(x, y); }
    window_input::HostMouse Mouse() const { return {host}; }
    // The id of the control holding the mouse capture in the host's record, or 0 when none does.
    int Captured() const { return WindowRecordOf(host)->CapturedControl; }
    // The HDC of the control's own surface, which the pixel tests read back.
    HDC Surface(int id) const { return ControlEntry(host, id)->Surface.GetHDC(); }
};

TEST_F(ScrollBarWindowTest, CreatesBothBarsWithTheirDefaults) {
    LayeredVScrollBar vertical;
    LayeredHScrollBar horizontal;
    // The default bar is 14 thick and 100 long. The vertical one at (20, 10) gets the rect
    // 20,10,34,110, and the horizontal one at (100, 200) gets 100,200,200,214.
    const int v = vertical.Create(host, {.left = 20, .top = 10});
    const int h = horizontal.Create(host, {.left = 100, .top = 200, .arrowSize = -5});
    // Ids count up from 1 in creation order on the host.
    ASSERT_EQ(v, 1);
    ASSERT_EQ(h, 2);
    EXPECT_EQ(GetControlKind(host, v), kKindVScrollBar);
    EXPECT_EQ(GetControlKind(host, h), kKindHScrollBar);
    EXPECT_EQ(Edges(window.GetControlRect(v)), (EdgeList{20, 10, 34, 110}));
    EXPECT_EQ(Edges(window.GetControlRect(h)), (EdgeList{100, 200, 200, 214}));
    EXPECT_FALSE(ControlEntry(host, v)->TabStop);

    const ScrollBarState& s = vertical.State();
    EXPECT_EQ(s.HostWindow, host);
    EXPECT_EQ(s.Minimum, 1);
    EXPECT_EQ(s.Maximum, 100);
    EXPECT_EQ(s.Position, 1);
    EXPECT_EQ(s.HotPart, kScrollPartNone);
    // A range of 1..100 at position 1 puts the 30-pixel thumb at y 16. The second arrow begins at
    // 84, which is 16 before the bar's end.
    EXPECT_EQ(s.ThumbRect.X, 1.0f);
    EXPECT_EQ(s.ThumbRect.Y, 16.0f);
    EXPECT_EQ(s.ThumbRect.Width, 12.0f);
    EXPECT_EQ(s.ThumbRect.Height, 30.0f);
    EXPECT_EQ(s.SecondArrowRect.Y, 84.0f);
    EXPECT_EQ(horizontal.GetArrowSize(), -5) << "the horizontal bar keeps a negative arrow size";
    EXPECT_FALSE(s.ArrowGlyph.empty());

    // A second Create returns the existing id and makes no new control. A null host gives 0 and
    // leaves the id at 0.
    EXPECT_EQ(vertical.Create(host, {}), v) << "created already";
    LayeredVScrollBar nowhere;
    EXPECT_EQ(nowhere.Create(nullptr, {}), 0);
    EXPECT_EQ(nowhere.GetControlId(), 0);
}

TEST_F(ScrollBarWindowTest, ABarInsideAContainerLiesRelativeToIt) {
    sbtest::ProbeControl box;
    const int container = box.Create(host, RECT{50, 40, 250, 240});
    LayeredVScrollBar bar;
    // The left is taken within the container, so 50 + 186 = 236. With no top given, the bar starts
    // at the container's top, 40. Its length of 200 puts the second arrow at 184, again 16 before
    // the end.
    const int id = bar.Create(host, {.container = container, .left = 186, .height = 200});
    ASSERT_GT(id, 0);
    EXPECT_EQ(Edges(window.GetControlRect(id)), (EdgeList{236, 40, 250, 240}));
    EXPECT_EQ(bar.ContainerId(), container);
    EXPECT_EQ(bar.State().SecondArrowRect.Y, 184.0f);
}

TEST_F(ScrollBarWindowTest, ArrowAndTrackPressesStepThroughTheWindow) {
    LayeredVScrollBar bar;
    ASSERT_EQ(bar.Create(host, {.left = 20, .top = 10}), 1);
    CallRecorder changes;
    bar.SetPositionChangedHandler(changes.Routine());

    // Local y 90 lies on the second arrow, so one line step takes the position from 1 to 2. The
    // press also takes the capture and starts the repeat timer, and the release drops both.
    Press(27, 10 + 90);  // the second arrow
    EXPECT_EQ(bar.Position(), 2);
    EXPECT_EQ(Captured(), 1) << "the bar holds the mouse while the button is down";
    EXPECT_NE(bar.RepeatTimerId(), 0u);
    Release(27, 10 + 90);
    EXPECT_EQ(Captured(), 0);
    EXPECT_EQ(bar.RepeatTimerId(), 0u);

    // Local y 70 lies in the track below the thumb, so a page of 10 takes the position from 2 to
    // 12. The first arrow at y 5 then steps it back to 11.
    Press(27, 10 + 70);  // the track below the thumb
    EXPECT_EQ(bar.Position(), 12);
    Release(27, 10 + 70);
    Press(27, 10 + 5);  // the first arrow
    EXPECT_EQ(bar.Position(), 11);
    Release(27, 10 + 5);
    // The changed handler gets one argument, the new position, once for each step.
    EXPECT_THAT(changes.calls, ElementsAre(Args{2}, Args{12}, Args{11}));
    EXPECT_EQ(bar.RepeatTimerId(), 0u);
}

TEST_F(ScrollBarWindowTest, TheThumbFollowsADragOutsideTheBar) {
    LayeredVScrollBar bar;
    ASSERT_EQ(bar.Create(host, {.left = 20, .top = 10}), 1);
    // Local y 20 falls inside the thumb (16..46), so the press starts a drag anchored at that y.
    Press(27, 10 + 20);
    EXPECT_EQ(bar.State().PressMode, kScrollModeThumbDrag);
    EXPECT_EQ(bar.State().DragAnchor, 20);
    // A move of 10 pixels moves the thumb 10, from 16 to 26. The thumb travels 39 pixels (16 to
    // 55) for 99 steps, so y 26 maps to position 27.
    Move(27, 10 + 30);
    EXPECT_EQ(bar.State().ThumbRect.Y, 26.0f);
    EXPECT_EQ(bar.Position(), 27);
    // The thumb stops at 55, which is position 100, and the overshoot is not kept. The next move
    // back by 10 gives y 45 and position 75, not a thumb still pinned at the end.
    Move(300, 10 + 200);  // far off the bar: the capture keeps the moves coming
    EXPECT_EQ(bar.State().ThumbRect.Y, 55.0f);
    EXPECT_EQ(bar.Position(), 100);
    Move(300, 10 + 190);
    EXPECT_EQ(bar.State().ThumbRect.Y, 45.0f);
    EXPECT_EQ(bar.Position(), 75);
    Release(300, 10 + 190);
    EXPECT_EQ(Captured(), 0);
    Move(27, 10 + 30);
    EXPECT_EQ(bar.Position(), 75) << "after the release moves no longer drag";
}

TEST_F(ScrollBarWindowTest, HoldingAnArrowRepeatsUntilTheRelease) {
    LayeredHScrollBar bar;
    ASSERT_EQ(bar.Create(host, {.left = 10, .top = 10}), 1);
    // On the horizontal bar, local x 90 is the second arrow. The press steps once, and PumpUntil
    // then waits on the real timer for the later steps.
    Press(10 + 90, 17);  // the second arrow
    EXPECT_EQ(bar.Position(), 2);
    ASSERT_TRUE(PumpUntil([&] { return bar.Position() >= 6; })) << "the repeat steps on";
    Release(10 + 90, 17);
    EXPECT_EQ(bar.RepeatTimerId(), 0u);
    const int released = bar.Position();
    // Pumping for 200 ms after the release checks that no queued tick still steps the bar.
    PumpFor(200);
    EXPECT_EQ(bar.Position(), released) << "no step after the release";

    // Pressed again after leaving with the button held: still one timer, stopped by the release.
    Press(10 + 90, 17);
    // A leave while the button is held ends the repeat. The next press must start a fresh timer,
    // and its release must stop that timer.
    SendControlMessage(1, host, WM_MOUSELEAVE, 0, 0);
    EXPECT_EQ(bar.RepeatTimerId(), 0u) << "leaving ends the repeat";
    Press(10 + 90, 17);
    const UINT_PTR timer = bar.RepeatTimerId();
    EXPECT_NE(timer, 0u);
    Release(10 + 90, 17);
    EXPECT_EQ(bar.RepeatTimerId(), 0u);
    const int settled = bar.Position();
    PumpFor(200);
    EXPECT_EQ(bar.Position(), settled);
}

TEST_F(ScrollBarWindowTest, DestroyingAHeldBarStopsItsTimer) {
    auto bar = std::make_unique<LayeredVScrollBar>();
    ASSERT_EQ(bar->Create(host, {}), 1);
    // The default bar sits at 0,0, so y 90 is on its second arrow and the press starts a repeat
    // timer owned by the bar.
    Press(7, 90);
    const UINT_PTR timer = bar->RepeatTimerId();
    ASSERT_NE(timer, 0u);
    ASSERT_EQ(ThreadTimerOwner(timer), bar.get());
    // Destroying the bar while it is held removes its control entry and gives back the capture. It
    // also unregisters and kills the thread timer, so no tick reaches the freed object.
    bar.reset();
    EXPECT_EQ(GetControlKind(host, 1), -1);
    EXPECT_EQ(Captured(), 0) << "the mouse is given back";
    EXPECT_EQ(ThreadTimerOwner(timer), nullptr) << "no timer routed to the dead bar";
    EXPECT_FALSE(KillTimer(nullptr, timer)) << "the thread timer itself is gone";
}

TEST_F(ScrollBarWindowTest, TheWheelStepsTheVerticalBarOnly) {
    LayeredVScrollBar vertical;
    LayeredHScrollBar horizontal;
    ASSERT_EQ(vertical.Create(host, {.position = 50}), 1);
    ASSERT_EQ(horizontal.Create(host, {.left = 100, .top = 200, .position = 50}), 2);
    // With a step of 3, a forward notch takes the position from 50 to 47, and two backward notches
    // take it on to 53.
    vertical.WheelStep(3);
    Move(7, 50);
    Send(WM_MOUSEWHEEL, 7, 50, MAKEWPARAM(0, WHEEL_DELTA));
    EXPECT_EQ(vertical.Position(), 47) << "forward steps toward the minimum";
    Send(WM_MOUSEWHEEL, 7, 50, MAKEWPARAM(0, static_cast<WORD>(-WHEEL_DELTA)));
    Send(WM_MOUSEWHEEL, 7, 50, MAKEWPARAM(0, static_cast<WORD>(-WHEEL_DELTA)));
    EXPECT_EQ(vertical.Position(), 53);
    // The same notch over the horizontal bar leaves it at 50.
    Move(150, 207);
    Send(WM_MOUSEWHEEL, 150, 207, MAKEWPARAM(0, WHEEL_DELTA));
    EXPECT_EQ(horizontal.Position(), 50);
}

TEST_F(ScrollBarWindowTest, ScrollActionsTellTheContainer) {
    sbtest::ProbeControl box;
    const int container = box.Create(host, RECT{50, 40, 250, 240});
    LayeredVScrollBar vertical;
    LayeredHScrollBar horizontal;
    const int v = vertical.Create(host, {.container = container, .left = 186, .height = 186});
    const int h = horizontal.Create(host, {.container = container, .top = 186, .width = 186});
    ASSERT_GT(v, 0);
    ASSERT_GT(h, 0);

    // With its own routine the bar does not ask.
    CallRecorder own;
    vertical.SetScrollHandler(own.Routine());
    vertical.Scroll(0, kScrollModeLineForward);
    // With a handler of its own, the bar calls that handler with the new position 2, then 1, the
    // step 1, the host and the container. It never sends the container the query for a routine.
    EXPECT_THAT(own.calls, ElementsAre(Args{2, 1, 1, ToArg(host), container}));
    EXPECT_EQ(box.Count(kGetVerticalScrollRoutineMessage), 0);

    // Without one it calls the routine the container answers for its axis.
    AnsweredCalls().clear();
    // The container answers the horizontal query with a pointer to AnsweredRoutine. A page forward
    // from 1 reaches 11, and the routine gets 11, 1, 10, the host and the container.
    box.answers[kGetHorizontalScrollRoutineMessage] = reinterpret_cast<std::intptr_t>(&AnsweredRoutine);
    horizontal.Scroll(1, kScrollModePage);
    EXPECT_EQ(box.Count(kGetHorizontalScrollRoutineMessage), 1);
    EXPECT_THAT(AnsweredCalls(), ElementsAre(Args{11, 1, 10, ToArg(host), container}));

    // An answer of 1 (a message the container does not know) or below is no routine.
    for (const std::intptr_t answer : {std::intptr_t{1}, std::intptr_t{0}, std::intptr_t{-1}}) {
        box.answers[kGetHorizontalScrollRoutineMessage] = answer;
        horizontal.Scroll(0, kScrollModePage);
    }
    EXPECT_EQ(AnsweredCalls().size(), 1u);
    EXPECT_EQ(horizontal.Position(), 1);

    // A bar on the window itself tells nobody.
    LayeredVScrollBar loose;
    // With no container, the bar's own scroll handler stays silent, while the position-changed
    // handler still fires.
    loose.Create(host, {.left = 300});
    CallRecorder looseOwn, looseChanges;
    loose.SetScrollHandler(looseOwn.Routine());
    loose.SetPositionChangedHandler(looseChanges.Routine());
    loose.Scroll(0, kScrollModeLineForward);
    EXPECT_TRUE(looseOwn.calls.empty());
    EXPECT_THAT(looseChanges.calls, ElementsAre(Args{2}));
}

// --- Pixels ---

TEST_F(ScrollBarWindowTest, TheDefaultVerticalBarsPixels) {
    LayeredVScrollBar bar;
    ASSERT_EQ(bar.Create(host, {.baseColor = RGB(255, 0, 0)}), 1);
    bar.Redraw(0);
    const HDC surface = Surface(1);
    ASSERT_NE(surface, nullptr);
    // The track capsule over (0, 15, 14, 68): the base colour at alpha 40, premultiplied.
    EXPECT_TRUE(sbtest::Near(sbtest::SurfacePixel(surface, 7, 70), 0x28280000))
        << std::hex << sbtest::SurfacePixel(surface, 7, 70);
    EXPECT_EQ(sbtest::SurfacePixel(surface, 0, 16), 0u) << "outside the capsule's round end";
    EXPECT_EQ(sbtest::SurfacePixel(surface, 7, 99), 0u) << "below the track";
    // A thumb alpha above the track's 0x28 shows that the thumb is drawn on top of the track.
    const std::uint32_t thumb = sbtest::SurfacePixel(surface, 7, 30);
    EXPECT_GT(thumb >> 24, 0x28u) << "the thumb lies over the track";

    // Disabled: the track shows where the thumb was.
    bar.Disabled(1);
    // A disabled bar draws no thumb, so at y 30 only the track's premultiplied red is left.
    bar.Redraw(0);
    EXPECT_TRUE(sbtest::Near(sbtest::SurfacePixel(Surface(1), 7, 30), 0x28280000));

    // A range that ends at 1 draws nothing at all.
    bar.Disabled(0);
    // With the minimum and maximum both 1 there is nothing to scroll, and arrows, thumb and track
    // all stay fully transparent.
    bar.SetRange(1, 1);
    bar.Redraw(0);
    for (const POINT p : {POINT{7, 30}, POINT{7, 70}, POINT{7, 5}}) {
        EXPECT_EQ(sbtest::SurfacePixel(Surface(1), p.x, p.y), 0u) << p.x << "," << p.y;
    }
}

// Paint without a graphics context paints the bar anew over its last picture, whatever was drawn
// on it since: the picture becomes that of a whole paint on a cleared picture.
TEST_F(ScrollBarWindowTest, PaintRepaintsTheLastPicture) {
    LayeredVScrollBar vertical;
    LayeredHScrollBar horizontal;
    ASSERT_EQ(vertical.Create(host, {.left = 10, .top = 10, .height = 180, .baseColor = RGB(200, 30, 0)}), 1);
    ASSERT_EQ(horizontal.Create(host, {.left = 40, .top = 250, .width = 300, .baseColor = RGB(0, 90, 200)}), 2);
    // Builds the reference by painting the bar once into a fresh surface of the same size.
    // Flushing with the sync intent makes GDI+ finish before the pixels are read.
    const auto check = [&](auto& bar, const char* name) {
        SCOPED_TRACE(name);
        bar.Redraw(0);
        const ControlRecord* entry = ControlEntry(host, bar.GetControlId());
        ASSERT_TRUE(entry && entry->Surface);
        const HDC surface = entry->Surface.GetHDC();
        const int width = entry->Surface.GetWidth();
        const int height = entry->Surface.GetHeight();
        DibSurface whole = DibSurface::Create(width, height);
        drawing::Graphics graphics;
        ASSERT_TRUE(graphics.CreateFromHDC(whole.GetHDC()));
        PaintScrollBar(graphics, bar, false);
        graphics.Flush(Gdiplus::FlushIntentionSync);
        graphics.Delete();
        const std::vector<std::uint32_t> painted = sbtest::SurfacePixels(whole.GetHDC());

        // Whiteness makes the surface differ from the reference, so the equality that follows
        // shows Paint drew the whole picture again.
        PatBlt(surface, 0, 0, width, height, WHITENESS);  // something else drawn over the bar
        ASSERT_NE(sbtest::SurfacePixels(surface), painted);
        bar.Paint();
        EXPECT_EQ(sbtest::SurfacePixels(surface), painted);
    };
    check(vertical, "vertical");
    check(horizontal, "horizontal");
}

// A redraw starts from the kept picture of the track (painted again when its look changes): the
// bar's picture stays that of a whole paint, whatever moves or changes.
TEST_F(ScrollBarWindowTest, ARedrawOverTheKeptTrackEqualsAWholePaint) {
    LayeredVScrollBar vertical;
    LayeredHScrollBar horizontal;
    ASSERT_EQ(vertical.Create(host, {.left = 10, .top = 10, .height = 180, .baseColor = RGB(200, 30, 0)}), 1);
    // The horizontal bar uses roundedStyle 0, so the comparison covers a second style alongside
    // the vertical bar's default.
    ASSERT_EQ(horizontal.Create(host, {.left = 40, .top = 250, .width = 300, .baseColor = RGB(0, 90, 200),
                                       .roundedStyle = 0}),
              2);
    // Returns an empty string when the shown pixels match a whole paint into a fresh surface,
    // passing the disabled state as the paint's third argument. Otherwise it names the first
    // differing pixel index or reports that the sizes differ.
    const auto differsFromWholePaint = [&](auto& bar) -> std::string {
        const ControlRecord* entry = ControlEntry(host, bar.GetControlId());
        if (!entry || !entry->Surface) return "no surface";
        DibSurface whole = DibSurface::Create(entry->Surface.GetWidth(), entry->Surface.GetHeight());
        drawing::Graphics graphics;
        if (!graphics.CreateFromHDC(whole.GetHDC())) return "no graphics";
        PaintScrollBar(graphics, bar, bar.GetDisabledFlag() != 0);
        graphics.Flush(Gdiplus::FlushIntentionSync);
        graphics.Delete();
        const std::vector<std::uint32_t> shown = sbtest::SurfacePixels(entry->Surface.GetHDC());
        const std::vector<std::uint32_t> painted = sbtest::SurfacePixels(whole.GetHDC());
        for (std::size_t i = 0; i < shown.size() && i < painted.size(); ++i) {
            if (shown[i] != painted[i]) return "pixel " + std::to_string(i) + " differs";
        }
        return shown.size() == painted.size() ? "" : "sizes differ";
    };
    struct Step {
        const char* name;
        std::function<void()> change;
    };
    // Each step builds on the ones before it. After each step both bars redraw and must match a
    // whole paint, through moves, a shorter length, a hot part, disabling, a one-value range and a
    // wide range again.
    const Step steps[] = {
        {"first paint", [] {}},
        {"moved", [&] {
             vertical.Position(40);
             horizontal.Position(70);
         }},
        {"moved again", [&] {
             vertical.Position(99);
             horizontal.Position(2);
         }},
        {"shorter", [&] {
             vertical.SetLength(120);
             horizontal.SetLength(200);
         }},
        {"hot thumb", [&] { Move(17, 10 + vertical.GetPartRects()[3].top + 3); }},
        {"disabled", [&] {
             vertical.Disabled(1);
             horizontal.Disabled(1);
         }},
        {"range of one", [&] {
             vertical.Disabled(0);
             // Only the vertical bar gets the one-value range; the horizontal one still redraws
             // and is checked at each step.
             vertical.SetRange(1, 1);
         }},
        {"range again", [&] { vertical.SetRange(1, 300); }},
    };
    for (const Step& step : steps) {
        step.change();
        vertical.Redraw(0);
        horizontal.Redraw(0);
        EXPECT_EQ(differsFromWholePaint(vertical), "") << "vertical, " << step.name;
        EXPECT_EQ(differsFromWholePaint(horizontal), "") << "horizontal, " << step.name;
    }
}

TEST_F(ScrollBarWindowTest, AHoverOnlyBarFadesInWhenHot) {
    LayeredVScrollBar bar;
    // With hoverOnly set, the redraw leaves the track transparent until some part is hot.
    ASSERT_EQ(bar.Create(host, {.baseColor = RGB(255, 0, 0), .hoverOnly = 1}), 1);
    bar.Redraw(0);
    EXPECT_EQ(sbtest::SurfacePixel(Surface(1), 7, 70), 0u) << "nothing shows while nothing is hot";
    // Moving onto the track makes the bar the hot part and starts an animation. PumpUntil waits
    // until the pixel reaches the same 0x28280000 a plain bar shows.
    Move(7, 70);
    EXPECT_EQ(bar.State().HotPart, kScrollPartBar);
    EXPECT_FALSE(bar.Animations().empty()) << "the new picture fades in";
    ASSERT_TRUE(PumpUntil([&] { return sbtest::Near(sbtest::SurfacePixel(Surface(1), 7, 70), 0x28280000); }));
}

TEST_F(ScrollBarWindowTest, CreateAndDestroyCyclesReleaseTheirHandles) {
    const sbtest::GuiObjectCounts before = sbtest::CountGuiObjects();
    // Runs 200 cycles, alternating hoverOnly with i % 2. Each cycle hovers and redraws, so a
    // surface and any animation exist before the destroy.
    for (int i = 0; i < 200; ++i) {
        LayeredHScrollBar bar;
        ASSERT_EQ(bar.Create(host, {.hoverOnly = i % 2}), 1);
        Move(50, 7);
        bar.Redraw(0);
        const HDC surface = Surface(1);
        ASSERT_NE(surface, nullptr);
        // Takes the selected bitmap before destroying the bar, so GetObjectType can then show both
        // the DC and the bitmap deleted by returning 0.
        const HGDIOBJ bitmap = GetCurrentObject(surface, OBJ_BITMAP);
        bar.DestroyControl();
        ASSERT_EQ(GetObjectType(surface), 0u) << i;
        ASSERT_EQ(GetObjectType(bitmap), 0u) << i;
        ASSERT_TRUE(bar.Animations().empty());
    }
    const sbtest::GuiObjectCounts after = sbtest::CountGuiObjects();
    // The counts may be unavailable. When they are available, the GDI count after 200 cycles must
    // stay within 10 of where it started.
    if (before.available) {
        EXPECT_NEAR(static_cast<double>(after.gdi), static_cast<double>(before.gdi), 10.0);
    }
}

}  // namespace
