// The close effect on a toolkit window (the close query, the effect numbers, a close asked for
// while the effect plays) and the background cross-fade (its ten frames by pixel, its end and a
// restart).
#include <gtest/gtest.h>

#include <cstdint>

#include "platform/timer_routines.h"
#include "tests/toolkit/support/toolkit_test_support.h"
#include "toolkit/window/layered_style.h"
#include "toolkit/window/message_delivery.h"
#include "toolkit/window/window_composition.h"
#include "toolkit/window/window_list.h"
#include "toolkit/window/window_properties.h"

namespace {

using namespace toolkit;

// Fixture whose Make builds the shared hidden 120 x 80 window with the given close effect number.
// TearDown calls sbtest::DropRoutines on that window before the base class tears down.
class CloseEffectTest : public sbtest::ToolkitTest {
protected:
    HWND Make(int closeEffect) {
        CreateOptions o = sbtest::HiddenWindow(120, 80);
        o.closeEffect = closeEffect;
        return window.Create(o);
    }
    void TearDown() override {
        sbtest::DropRoutines(window);
        sbtest::ToolkitTest::TearDown();
    }
    LayeredWindow window;
};

// Each answer of the veto routine is asked for exactly once. Answers 0 and 2 make PlayCloseEffect
// return 0 and leave the window's extended style, its rectangle and the queued marker untouched.
// Answer 1 returns 1 and takes the marker out through the frames' waits.
TEST_F(CloseEffectTest, ARefusedCloseShowsNoFrame) {
    const HWND host = Make(1);
    ASSERT_TRUE(host);
    // Every frame of an effect is paced by a wait that handles the thread's queue: a message left
    // waiting there tells that no frame was put on screen.
    constexpr UINT kMarker = WM_APP + 17;
    // Removes the marker if it is still queued for the window. True means nothing pumped the queue
    // since it was posted.
    const auto markerLeftWaiting = [&] {
        MSG msg;
        return PeekMessageA(&msg, host, kMarker, kMarker, PM_REMOVE) != FALSE;
    };
    RECT before{};
    GetWindowRect(host, &before);
    const LONG_PTR exStyle = GetWindowLongPtrA(host, GWL_EXSTYLE);
    // The refusals come first because the accepted close plays the effect, and an effect can make
    // the window layered. Coming later, a refusal would be compared against a style and rectangle
    // the window no longer has.
    for (std::intptr_t answer : {0, 2, 1}) {
        int asked = 0;
        window.CloseVetoRoutine = [&asked, answer](std::intptr_t) {
            ++asked;
            return answer;
        };
        // A fresh marker for each answer. For a refusal it is taken out again by
        // markerLeftWaiting, so the next answer starts with an empty queue.
        PostMessageA(host, kMarker, 0, 0);
        const int goesOn = window.PlayCloseEffect(host, WM_CLOSE, 0, 0);
        EXPECT_EQ(asked, 1);
        if (answer != 1) {
            EXPECT_EQ(goesOn, 0) << answer;
            EXPECT_TRUE(markerLeftWaiting()) << "no frame was played for answer " << answer;
            EXPECT_EQ(GetWindowLongPtrA(host, GWL_EXSTYLE), exStyle) << answer;
            RECT after{};
            GetWindowRect(host, &after);
            EXPECT_TRUE(EqualRect(&before, &after)) << answer;
        } else {
            // The probe sees frames: a close that goes on plays them.
            EXPECT_EQ(goesOn, 1);
            EXPECT_FALSE(markerLeftWaiting()) << "the effect's frames handled the queue";
        }
    }
}

// The close always goes on, whatever the number. Effects 1, 10 and 11 leave the plain window
// layered, while 0, 12 and -3 leave its style alone. Each case has its own LayeredWindow, so one
// case's style cannot carry into the next, and CloseEffectRunning is false once each call returns.
TEST_F(CloseEffectTest, AnEffectLeavesThePlainWindowLayeredAndNumbersWithoutOneLeaveItAlone) {
    struct Case {
        int effect;
        bool plays;
    };
    for (const Case c : {Case{1, true}, Case{11, true}, Case{10, true}, Case{0, false}, Case{12, false},
                         Case{-3, false}}) {
        LayeredWindow other;
        CreateOptions o = sbtest::HiddenWindow(120, 80);
        o.closeEffect = c.effect;
        const HWND made = other.Create(o);
        ASSERT_TRUE(made);
        EXPECT_EQ(other.PlayCloseEffect(made, WM_CLOSE, 0, 0), 1) << c.effect;
        EXPECT_EQ(HasLayeredStyle(made), c.plays) << c.effect;
        EXPECT_FALSE(other.CloseEffectRunning);
    }
}

// The posted WM_CLOSE comes out of the queue while the sent one is playing its effect. It must
// neither ask the veto routine again nor run the close handler a second time, so each is counted
// once and the window ends destroyed.
TEST_F(CloseEffectTest, ACloseAskedForWhileTheEffectPlaysIsNotTakenUpAgain) {
    const HWND host = Make(1);
    ASSERT_TRUE(host);
    int closes = 0;
    int queries = 0;
    window.CloseVetoRoutine = [&](std::intptr_t) {
        ++queries;
        return 1;
    };
    window.SetCloseHandler([&] { ++closes; });
    // Handled by the effect's pumping wait, in the middle of the close.
    PostMessageA(host, WM_CLOSE, 0, 0);
    // Sent, so the close starts at once while the posted one still waits in the queue.
    SendMessageA(host, WM_CLOSE, 0, 0);
    EXPECT_FALSE(IsWindow(host));
    EXPECT_EQ(queries, 1);
    EXPECT_EQ(closes, 1);
}

// A thread timer that stands for a control's fade or caret while an effect plays: every tick
// repaints the control in a new colour and notes what the window and its composite were then.
struct TickingControl {
    // A timer routine gets no pointer of its own, so Tick reaches the control through this static.
    // The test sets it before the timer starts and clears it after the timer is killed.
    static inline TickingControl* current = nullptr;
    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD) {
        if (current) current->Repaint();
    }
    void Repaint() {
        RECT screen{};
        GetWindowRect(host, &screen);
        ++ticks;
        // The window's screen width falls below its 200 pixels only while an effect frame has
        // shrunk it.
        if (screen.right - screen.left < 200) ++ticksWhileSmaller;
        // A new opaque colour each tick from the low byte of the count, in the green channel. For
        // example, tick 3 gives 0xFF000300, so consecutive pictures differ until the count wraps
        // at 256.
        control.pixel = 0xFF000000u | static_cast<std::uint32_t>(ticks & 0xFF) << 8;
        control.Redraw(9);
        // Counts every tick at which the composite was not at the window's 200 x 120.
        if (window->CompositeDC.GetWidth() != 200 || window->CompositeDC.GetHeight() != 120) ++otherSizes;
    }

    LayeredWindow* window = nullptr;
    HWND host = nullptr;
    sbtest::SolidControl control;
    int ticks = 0;
    int ticksWhileSmaller = 0;
    int otherSizes = 0;
};

// Run once with the show effect and once with the close effect. Controls repainted during smaller
// frames must still compose into a 200 x 120 composite that ends with the control's last colour,
// and EffectSize must be cleared afterwards.
TEST_F(CloseEffectTest, ControlsChangingDuringAnEffectComposeAtTheWindowsOwnSize) {
    for (const bool closing : {false, true}) {
        LayeredWindow shown;
        CreateOptions o = sbtest::HiddenWindow(200, 120);
        o.layered = 1;
        o.backColor = 0x102030;
        o.closeEffect = 1;
        const HWND host = shown.Create(o);
        ASSERT_TRUE(host);
        if (closing) SendMessageA(host, WM_PAINT, 0, 0);  // shown before it closes
        TickingControl ticking;
        ticking.window = &shown;
        ticking.host = host;
        ticking.control.Create(host, RECT{10, 10, 60, 40}, 0xFFFF0000);
        TickingControl::current = &ticking;
        // A 1 ms thread timer, so its ticks arrive inside the effect's pumping waits.
        const UINT_PTR timer = SetTimerWithRoutine(nullptr, 0, 1, &TickingControl::Tick);
        // Effect 1 of either kind draws its frames smaller than the window.
        if (closing) {
            EXPECT_EQ(shown.PlayCloseEffect(host, WM_CLOSE, 0, 0), 1);
        } else {
            EXPECT_TRUE(shown.PlayShowEffect(1));
        }
        KillTimerWithRoutine(nullptr, timer);
        TickingControl::current = nullptr;

        EXPECT_GT(ticking.ticksWhileSmaller, 0) << "the control changed while a frame was smaller: " << closing;
        EXPECT_EQ(ticking.otherSizes, 0) << "the composite kept the window's size: " << closing;
        EXPECT_EQ(shown.CompositeDC.GetWidth(), 200) << closing;
        EXPECT_EQ(shown.CompositeDC.GetHeight(), 120) << closing;
        EXPECT_EQ(sbtest::SurfacePixel(shown.CompositeDC.GetHDC(), 20, 20), ticking.control.pixel)
            << "the composite holds the control's last picture: " << closing;
        EXPECT_FALSE(shown.EffectSize) << closing;
        // Only the show run goes on. The rest checks a present made after the show effect has
        // ended.
        if (closing) continue;
        // Once the show effect is over, a present composes at the window's size as always.
        SetPropValue(host, kPropFirstShown, 1);  // as the first paint does after its effect
        ticking.control.pixel = 0xFF0000FF;
        ticking.control.Redraw(9);
        EXPECT_EQ(sbtest::SurfacePixel(shown.CompositeDC.GetHDC(), 20, 20), 0xFF0000FFu);
    }
}

// --- Background cross-fade ---

constexpr std::uint32_t kOldPixel = 0xFFFF0000;  // opaque red, the picture before the change

// Fixture with a hidden 60 x 40 window on an opaque back colour. SetUp repaints and composes it,
// then keeps the pixel at (30, 20) as newPixel. It must be opaque and differ from kOldPixel, so
// every blend step can be told apart.
class FadeTest : public sbtest::ToolkitTest {
protected:
    void SetUp() override {
        sbtest::ToolkitTest::SetUp();
        CreateOptions o = sbtest::HiddenWindow(60, 40);
        o.backColor = 0xFF0000;  // blue (0x00BBGGRR)
        o.backAlpha = 255;
        host = window.Create(o);
        ASSERT_TRUE(host);
        ASSERT_TRUE(window.Repaint(0));
        ASSERT_TRUE(ComposeWindowTree(host));
        newPixel = sbtest::SurfacePixel(window.CompositeDC.GetHDC(), 30, 20);
        ASSERT_EQ(newPixel >> 24, 0xFFu);
        ASSERT_NE(newPixel, kOldPixel);
    }

    // A 60 x 40 surface filled with kOldPixel. If the surface cannot be created, it is returned
    // empty and unfilled.
    static DibSurface OldPicture() {
        DibSurface old = DibSurface::Create(60, 40);
        if (old) sbtest::FillSurface(old.GetHDC(), RECT{0, 0, 60, 40}, kOldPixel);
        return old;
    }

    // One fade step on demand: WM_TIMER with id 768, the id the fade stores in FadeTimer, so no
    // real timer period has to pass.
    void Tick() { SendMessageA(host, WM_TIMER, 768, 0); }

    std::uint32_t Shown() const { return sbtest::SurfacePixel(window.CompositeDC.GetHDC(), 30, 20); }

    // The new picture at alpha over the old one, channel by channel.
    std::uint32_t Blend(int alpha) const {
        // Alpha is fixed opaque, and only the three colour channels are blended.
        std::uint32_t out = 0xFF000000;
        for (int shift : {0, 8, 16}) {
            const int o = static_cast<int>((kOldPixel >> shift) & 0xFF);
            const int n = static_cast<int>((newPixel >> shift) & 0xFF);
            // Truncating integer blend per channel. With an old channel of 255, a new one of 0 and
            // alpha 25, it gives (0 + 255 * 230) / 255 = 230.
            out |= static_cast<std::uint32_t>((n * alpha + o * (255 - alpha)) / 255) << shift;
        }
        return out;
    }

    LayeredWindow window;
    HWND host = nullptr;
    std::uint32_t newPixel = 0;
};

// After the start the alpha property is already 25. Nine ticks then show alpha 25, 50, up to 225,
// with the property matching each one. The tenth tick shows newPixel exactly, clears the three
// properties and FadeDC, and leaves FadeAlpha at 275.
TEST_F(FadeTest, TenTicksBlendTheNewPictureOverTheOldThenShowItAlone) {
    ASSERT_TRUE(window.StartBackgroundFade(OldPicture(), 60000));
    EXPECT_EQ(window.FadeTimer, 768u);
    EXPECT_EQ(GetPropInt(host, kPropFadeRunning), 1);
    EXPECT_EQ(GetPropInt(host, kPropFadeAlpha), 25);
    EXPECT_EQ(GetPropWindow(host, kPropFadeDC) != nullptr, true);
    for (int alpha = 25; alpha <= 225; alpha += 25) {
        Tick();
        EXPECT_EQ(GetPropInt(host, kPropFadeAlpha), alpha);
        EXPECT_EQ(GetPropInt(host, kPropFadeRunning), 1);
        // Compared within 3 per channel, so the window's blend need not round exactly as Blend
        // truncates.
        EXPECT_TRUE(sbtest::Near(Shown(), Blend(alpha), 3)) << alpha << " " << std::hex << Shown() << " " << Blend(alpha);
    }
    Tick();
    EXPECT_EQ(Shown(), newPixel) << "the tenth frame is the new picture alone";
    EXPECT_EQ(GetPropInt(host, kPropFadeRunning), 0);
    EXPECT_EQ(GetPropInt(host, kPropFadeAlpha), 0);
    EXPECT_EQ(GetPropInt(host, kPropFadeDC), 0);
    EXPECT_FALSE(window.FadeDC);
    EXPECT_EQ(window.FadeAlpha, 275);
}

// After two ticks alpha 50 is on screen. A whole-window composition given the running fade must
// draw that same frame again, not the next one.
TEST_F(FadeTest, ARepaintDuringTheFadeDrawsTheSameFrame) {
    ASSERT_TRUE(window.StartBackgroundFade(OldPicture(), 60000));
    Tick();
    Tick();  // alpha 50 shown, 75 next
    const RECT whole{0, 0, 60, 40};
    ASSERT_TRUE(ComposeWindowTree(host, RunningFade(host), CompositionPart{.rect = whole}));
    EXPECT_TRUE(sbtest::Near(Shown(), Blend(50), 3)) << std::hex << Shown();
    // Stops the fade's timer, which the test leaves running.
    KillTimer(host, 768);
}

// A restart after three ticks frees the first old picture and starts over at alpha 25. Ten more
// ticks then finish the new fade as usual.
TEST_F(FadeTest, ARestartBeginsAgainAndFreesTheOldPictureItHad) {
    DibSurface first = OldPicture();
    // Kept before the move, because the handle is the only way to check afterwards that the first
    // picture's DC was destroyed.
    const HDC firstDC = first.GetHDC();
    ASSERT_TRUE(window.StartBackgroundFade(std::move(first), 60000));
    Tick();
    Tick();
    Tick();
    ASSERT_TRUE(window.StartBackgroundFade(OldPicture(), 60000));
    // GetObjectType returns 0 for a handle that no longer names a GDI object.
    EXPECT_EQ(GetObjectType(firstDC), 0u) << "the first fade's picture is released";
    EXPECT_EQ(window.FadeAlpha, 25);
    EXPECT_EQ(GetPropInt(host, kPropFadeAlpha), 25);
    EXPECT_NE(window.FadeDC.GetHDC(), firstDC);
    for (int i = 0; i < 10; ++i) Tick();
    EXPECT_FALSE(window.FadeDC);
    EXPECT_EQ(window.FadeAlpha, 275);
}

// An empty old picture, or a window that was never created, makes the start fail. The failed start
// does not mark a fade as running.
TEST_F(FadeTest, NothingStartsWithoutAnOldPictureOrAWindow) {
    EXPECT_FALSE(window.StartBackgroundFade(DibSurface{}));
    EXPECT_EQ(GetPropInt(host, kPropFadeRunning), 0);
    LayeredWindow none;
    EXPECT_FALSE(none.StartBackgroundFade(OldPicture()));
}

// A second LayeredWindow adopts a STATIC child of the host. RepaintPending is cleared, so a 1
// after a single tick can only come from that fade step.
TEST_F(FadeTest, APlainWindowAsksItsEmbeddedChildrenToRepaintAtEveryStep) {
    const HWND child = CreateWindowExA(0, "STATIC", "", WS_CHILD | WS_VISIBLE, 0, 0, 20, 20, host, nullptr,
                                       GetModuleHandleA(nullptr), nullptr);
    ASSERT_TRUE(child);
    LayeredWindow embedded;
    ASSERT_EQ(embedded.AdoptChildWindow(child), child);
    embedded.RepaintPending = 0;
    ASSERT_TRUE(window.StartBackgroundFade(OldPicture(), 60000));
    Tick();
    EXPECT_EQ(embedded.RepaintPending, 1);
    KillTimer(host, 768);
}

}  // namespace
