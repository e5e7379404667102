// The window's public operations: setters (move, caption font, layered mode, background mode,
// routines, close), state commands and clipping to the controls, background changes with and
// without a cross-fade, dragging and resizing with the mouse, and what destruction releases.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "tests/drawing/picture_bytes.h"
#include "tests/support/gui_support.h"
#include "tests/toolkit/support/toolkit_test_support.h"
#include "toolkit/window/message_delivery.h"
#include "toolkit/window/resize_zones.h"
#include "toolkit/window/window_helpers.h"
#include "toolkit/window/window_list.h"
#include "toolkit/window/window_properties.h"

namespace {

using namespace toolkit;
using sbtest::SurfacePixel;

// Dispatches what is queued for this thread.
void Pump() {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}

// A form taken over whose own procedure records and swallows the system move and sizing
// commands, so that no system loop runs: WM_NCLBUTTONDOWN and WM_SYSCOMMAND.
class FormTest : public sbtest::ToolkitTest {
protected:
    // Replaces the procedure of a 300 x 200 plain form and adopts it with layering off, so that
    // mouse messages sent to host reach the toolkit first, and only what it passes on is recorded
    // or swallowed by the lambda; std::nullopt hands every other message back to the form.
    void Adopt(int draggable, int resizable, int titleButtonFlags = 0) {
        form = std::make_unique<sbtest::PlainWindow>(
            RECT{0, 0, 300, 200}, false, [this](HWND, UINT message, WPARAM wParam, LPARAM) -> std::optional<LRESULT> {
                if (message == WM_NCLBUTTONDOWN) {
                    captionPresses.push_back(wParam);
                    return 0;
                }
                if (message == WM_SYSCOMMAND) {
                    commands.push_back(wParam);
                    return 0;
                }
                return std::nullopt;
            });
        AdoptOptions o;
        o.layered = 0;
        o.draggable = draggable;
        o.resizable = resizable;
        o.titleButtonFlags = titleButtonFlags;
        ASSERT_EQ(window.AdoptTopLevelWindow(*form, o), form->get());
        host = *form;
        window.BorderWidth = 5;  // no frame skin: the edge is the border width
    }
    // Sent messages are handled at once, so each call's effect on the window's flags and on the
    // recorded vectors can be checked right after it returns; MK_LBUTTON marks the button as held.
    void Send(UINT message, int x, int y) { SendMessageA(host, message, MK_LBUTTON, MAKELPARAM(x, y)); }
    // The mouse comes to (x, y), is pressed there and moves by one pixel.
    void PressAndMove(int x, int y) {
        // The first move lets the window set its hover zone; the press alone starts nothing, and
        // the moved-by-one message after it is what begins a drag or a sizing.
        Send(WM_MOUSEMOVE, x, y);
        Send(WM_LBUTTONDOWN, x, y);
        Send(WM_MOUSEMOVE, x, y + 1);
    }
    // The window starts a drag by handing the form a WM_NCLBUTTONDOWN with HTCAPTION, so the
    // number of such presses counts the drags begun.
    int HtCaptionCount() const {
        int n = 0;
        for (WPARAM w : captionPresses) n += w == HTCAPTION ? 1 : 0;
        return n;
    }

    std::vector<WPARAM> captionPresses;
    std::vector<WPARAM> commands;
    std::unique_ptr<sbtest::PlainWindow> form;
    LayeredWindow window;  // destroyed first: the form gets its procedure back
    HWND host = nullptr;
};

class WindowOperationsTest : public sbtest::ToolkitTest {};

// --- Setters ---

TEST_F(WindowOperationsTest, MoveKeepsWhatIsNotGiven) {
    // A window without owner, and a popup owned by another window but not attached to it: both
    // are placed on the screen, whatever GetParent names.
    LayeredWindow owner;
    // The owner is placed at (100, 100) so that a screen position and a position relative to the
    // owner would differ; the checks then show which one Move uses.
    CreateOptions oo = sbtest::HiddenWindow(300, 200);
    oo.left = 100;
    oo.top = 100;
    HWND ownerWindow = owner.Create(oo);
    ASSERT_TRUE(ownerWindow);
    for (HWND parent : {HWND{}, ownerWindow}) {
        LayeredWindow window;
        CreateOptions o = sbtest::HiddenWindow(120, 80);
        o.parent = parent;
        o.left = 199;
        o.top = 175;
        HWND w = window.Create(o);
        ASSERT_TRUE(w);
        ASSERT_EQ(GetParent(w), parent);
        // Only the width is given: left 199, top 175 and height 80 must survive, and the width
        // becomes 200.
        EXPECT_EQ(window.Move(std::nullopt, std::nullopt, 200, std::nullopt), 1);
        RECT r{};
        GetWindowRect(w, &r);
        EXPECT_EQ(r.left, 199) << parent;
        EXPECT_EQ(r.top, 175) << parent;
        EXPECT_EQ(r.right - r.left, 200);
        EXPECT_EQ(r.bottom - r.top, 80);
        EXPECT_EQ(window.RepaintPending, 1) << "a window painted by BitBlt repaints after a move";

        // The second call gives left and height but not top or width, so top stays 175 and the
        // width stays the 200 set just before.
        EXPECT_EQ(window.Move(10, std::nullopt, std::nullopt, 60), 1);
        GetWindowRect(w, &r);
        EXPECT_EQ(r.left, 10);
        EXPECT_EQ(r.top, 175);
        EXPECT_EQ(r.right - r.left, 200);
        EXPECT_EQ(r.bottom - r.top, 60);

        DestroyWindow(w);
        // After DestroyWindow the object still exists but has no live handle, and Move answers 0
        // without touching anything.
        EXPECT_EQ(window.Move(1, 2, 3, 4), 0) << "no window, nothing moved";
    }
}

TEST_F(WindowOperationsTest, AnAttachedWindowMovesRelativeToItsOwnerAndRecordsTheOffsets) {
    LayeredWindow owner;
    CreateOptions oo = sbtest::HiddenWindow(300, 200);
    oo.left = 100;
    oo.top = 50;
    HWND ownerWindow = owner.Create(oo);
    ASSERT_TRUE(ownerWindow);
    LayeredWindow attached;
    CreateOptions o = sbtest::HiddenWindow(60, 40);
    o.parent = ownerWindow;
    o.attachToOwner = 1;
    HWND w = attached.Create(o);
    ASSERT_TRUE(w);
    ASSERT_GT(attached.AttachIndex, 0);

    // For an attached window the offsets are taken from the owner's top-left corner: owner at
    // (100, 50) plus (10, 20) gives the screen position (110, 70).
    EXPECT_EQ(attached.Move(10, 20), 1);
    RECT r{};
    GetWindowRect(w, &r);
    EXPECT_EQ(r.left, 110);
    EXPECT_EQ(r.top, 70);
    EXPECT_EQ(r.right - r.left, 60);
    const LayeredWindowRecord* record = WindowRecordOf(ownerWindow);
    ASSERT_NE(record, nullptr);
    // AttachIndex is counted from 1, so the owner's list is read at AttachIndex - 1; the entry
    // keeps the offsets given to Move, not screen coordinates.
    const AttachedWindowEntry& entry = record->AttachedWindows[static_cast<std::size_t>(attached.AttachIndex) - 1];
    EXPECT_EQ(entry.Window, w);
    EXPECT_EQ(entry.Dx, 10);
    EXPECT_EQ(entry.Dy, 20);

    // Destruction marks the owner's entry closed; the owner lives on.
    DestroyWindow(w);
    EXPECT_TRUE(record->AttachedWindows[0].Closed);
    EXPECT_TRUE(IsWindow(ownerWindow));
}

TEST_F(WindowOperationsTest, SetFontFallsBackForAFaceThatIsNotInstalledAndKeepsWhatIsNotGiven) {
    LayeredWindow window;
    ASSERT_TRUE(window.Create(sbtest::HiddenWindow()));
    // Fills every caption setting with a distinct value, so that the later call, which gives only
    // a face and a size, can show that the other five are kept.
    window.SetFont("宋体", 0x123456, 18, 1, 2, 0x654321, 3, 0);
    // The fallback face is taken only when installed; otherwise the expected face is the one
    // already in use, so the test holds on systems with either font set.
    const std::string fallback = FontInstalled("微软雅黑") ? "微软雅黑" : "宋体";

    window.SetFont("No Such Face 42", std::nullopt, 20, std::nullopt, std::nullopt, std::nullopt, std::nullopt, 1);
    EXPECT_EQ(window.CaptionFontFace, fallback);
    EXPECT_EQ(window.CaptionFontSize, 20);
    EXPECT_EQ(window.CaptionTextColor, 0x123456);
    EXPECT_EQ(window.CaptionFontStyle, 1);
    EXPECT_EQ(window.CaptionTextMode, 2);
    EXPECT_EQ(window.CaptionEffectColor, 0x654321);
    EXPECT_EQ(window.CaptionTextOption, 3);

    // Without a face the face stays whatever it is.
    window.CaptionFontFace = "Kept";
    // Only the colour is given, and the face is left out, so the face set by hand just before must
    // stay.
    window.SetFont(std::nullopt, 7, std::nullopt, std::nullopt, std::nullopt, std::nullopt);
    EXPECT_EQ(window.CaptionFontFace, "Kept");
    EXPECT_EQ(window.CaptionTextColor, 7);
}

TEST_F(WindowOperationsTest, SetLayeredSwitchesTheStyleThePropertyAndTheFlag) {
    LayeredWindow window;
    HWND w = window.Create(sbtest::HiddenWindow());
    ASSERT_TRUE(w);
    // The order 1, 0, 5, 0 checks both switching on and switching off, and that a nonzero flag
    // other than 1 is stored as 1 in the property, the field and the extended style alike.
    for (int flag : {1, 0, 5, 0}) {
        window.SetLayered(flag);
        const int on = flag != 0 ? 1 : 0;
        EXPECT_EQ(GetPropInt(w, kPropLayered), on) << flag;
        EXPECT_EQ(window.Layered, on) << flag;
        EXPECT_EQ((GetWindowLongPtrA(w, GWL_EXSTYLE) & WS_EX_LAYERED) != 0, on == 1) << flag;
    }
}

TEST_F(WindowOperationsTest, SetBackgroundModeWithoutAModeIsZero) {
    LayeredWindow window;
    ASSERT_TRUE(window.Create(sbtest::HiddenWindow()));
    window.SetBackgroundMode(3);
    EXPECT_EQ(window.BackgroundMode, 3);
    // A missing mode is taken as 0, not as keeping the current 3, even when the second argument is
    // given.
    window.SetBackgroundMode(std::nullopt, 1);
    EXPECT_EQ(window.BackgroundMode, 0);
}

TEST_F(WindowOperationsTest, EveryOperationOfTheTableIsServedAsARoutine) {
    LayeredWindow window;
    CreateOptions o = sbtest::HiddenWindow(120, 80);
    o.left = 30;
    o.top = 40;
    HWND w = window.Create(o);
    ASSERT_TRUE(w);
    // GetMethodThunk turns operation number n, called with count arguments, into a plain routine
    // address; 0 means there is no such operation, or no form of it that takes that many
    // arguments.
    const auto routine = [&](int n, int count) { return window.GetMethodThunk(n, count); };

    // Numbers, handles and optional numbers travel as they are.
    ASSERT_NE(routine(41, 4), 0u);
    // The width 100 given here is what GetInnerRect later measures its right edge against.
    EXPECT_EQ(CallRoutineByAddress(routine(41, 4), 10, 20, 100, 50), 1) << "Move";
    RECT r{};
    GetWindowRect(w, &r);
    EXPECT_EQ(r.left, 10);
    EXPECT_EQ(r.bottom - r.top, 50);
    EXPECT_EQ(CallRoutineByAddress(routine(96, 1), 0), 0) << "Draggable given as 0";
    EXPECT_EQ(window.Draggable, 0);
    EXPECT_EQ(CallRoutineByAddress(routine(98, 1), 30), 30) << "CaptionHeight";
    // A height of 0 leaves the stored 30 in place, and the answer is still the current height, not
    // the argument.
    EXPECT_EQ(CallRoutineByAddress(routine(98, 1), 0), 30) << "0 is not stored";
    EXPECT_EQ(window.CaptionHeight, 30);
    // FromHandle answers the address of the window object that owns the handle, as a number.
    EXPECT_EQ(CallRoutineByAddress(routine(82, 1), ToArg(w)), reinterpret_cast<std::intptr_t>(&window)) << "FromHandle";
    EXPECT_EQ(CallRoutineByAddress(routine(54, 0)), 0) << "IsMaximized";
    CallRoutineByAddress(routine(99, 1), 1);
    EXPECT_EQ(window.AcceptFiles, 1) << "SetAcceptFiles";

    // A value answer is kept by the window; its address is the answer.
    const auto* inner = reinterpret_cast<const RECT*>(CallRoutineByAddress(routine(74, 0)));
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(inner->right, 100 - window.BorderWidth) << "GetInnerRect";

    // Routines and option structures are given by address.
    struct Veto {
        int calls = 0;
        std::intptr_t Ask(std::intptr_t) {
            ++calls;
            return 7;
        }
    } veto;
    // MethodThunk binds a member function to an object and exposes it as a plain address, which is
    // how a routine is handed to the table as a single number.
    const MethodThunk vetoRoutine(&veto, &Veto::Ask);
    CallRoutineByAddress(routine(40, 1), static_cast<std::intptr_t>(vetoRoutine.Address()));
    ASSERT_TRUE(window.CloseVetoRoutine) << "SetCloseVetoHandler";
    // The stored routine is called with an argument list; the 7 and the call count prove the bound
    // member function was reached.
    EXPECT_EQ(window.CloseVetoRoutine({ToArg(w)}), 7);
    EXPECT_EQ(veto.calls, 1);
    LayeredWindow made;
    CreateOptions madeOptions = sbtest::HiddenWindow(50, 40);
    // Create is reached through the routine of a second object, with the options passed by
    // address, and the handle comes back as the routine's answer.
    const HWND madeWindow = reinterpret_cast<HWND>(
        CallRoutineByAddress(made.GetMethodThunk(3, 1), reinterpret_cast<std::intptr_t>(&madeOptions)));
    ASSERT_TRUE(madeWindow) << "Create";
    EXPECT_EQ(made.WindowHandle, madeWindow);

    // An operation that draws into a graphics context is not called without one.
    EXPECT_EQ(CallRoutineByAddress(routine(10, 1), 0), 0) << "DrawFrame";
    // The two forms of DrawCaptionText are told apart by their argument count.
    EXPECT_EQ(routine(12, 1), 0u) << "neither form takes one";
    EXPECT_NE(routine(12, 0), 0u);
    // The two-argument form is asked on the second object because a routine, once made, is kept
    // for its number whatever count is later given; asking the first object again would return its
    // zero-argument routine.
    EXPECT_NE(made.GetMethodThunk(12, 2), 0u);

    // AttachObject designates the window object at an address handed out as a number.
    ASSERT_NE(routine(83, 1), 0u);
    EXPECT_EQ(CallRoutineByAddress(routine(83, 1), reinterpret_cast<std::intptr_t>(&made)),
              reinterpret_cast<std::intptr_t>(&made)) << "AttachObject";
    // An address of 0 designates no object and answers 0.
    EXPECT_EQ(CallRoutineByAddress(routine(83, 1), 0), 0) << "AttachObject of address 0";
    EXPECT_EQ(LayeredWindow::AttachObject(reinterpret_cast<std::uintptr_t>(&window)), &window);
    // Feeding FromHandle's answer into AttachObject gives back the same object, so the two convert
    // in both directions.
    EXPECT_EQ(LayeredWindow::AttachObject(static_cast<std::uintptr_t>(CallRoutineByAddress(routine(82, 1), ToArg(w)))), &window)
        << "the address FromHandle answers";
    EXPECT_EQ(routine(117, 0), 0u) << "past the table";
    EXPECT_EQ(routine(0, 0), 0u);
    // FadeStep has not been made yet, so its count is still checked; two arguments do not match
    // its one.
    EXPECT_EQ(routine(65, 2), 0u) << "FadeStep takes one";
    // Operation 41 was made with count 4 earlier; the count is checked only the first time a
    // routine is made.
    EXPECT_EQ(routine(41, 4), routine(41, 3)) << "made once, then the kept routine whatever the count";
    EXPECT_NE(routine(71, 9), 0u) << "AddDcLayer takes nine";
}

TEST_F(WindowOperationsTest, RoutineSetters) {
    LayeredWindow window;
    ASSERT_TRUE(window.Create(sbtest::HiddenWindow()));
    const EventRoutine routine = [](std::intptr_t) { return 5; };
    // The five handlers are menu, skin, minimise, maximise and close, in that order; this first
    // call fills all of them.
    window.SetTitleButtonHandlers(routine, routine, routine, routine, routine);
    // The shorter call leaves the last two at their empty defaults and clears the ones set by the
    // first call.
    window.SetTitleButtonHandlers(routine, {}, routine);
    EXPECT_TRUE(window.MenuButtonRoutine);
    EXPECT_FALSE(window.SkinButtonRoutine) << "every call stores all five";
    EXPECT_TRUE(window.MinimizeButtonRoutine);
    EXPECT_FALSE(window.MaximizeButtonRoutine);
    EXPECT_FALSE(window.CloseButtonRoutine);

    window.SetSizingHandler(routine);
    window.SetHiddenSizingHandler(routine);
    EXPECT_TRUE(window.SizingRoutine);
    EXPECT_TRUE(window.HiddenSizingRoutine);
    window.SetResizedHandlerAlias(routine);
    window.SetMovedHandlerAlias(routine);
    // The alias setters store their routine as the handler of the resized and moved events, so it
    // is reached through GetEventHandler by event number.
    EXPECT_EQ(window.GetEventHandler(kEventResized)({}), 5);
    EXPECT_EQ(window.GetEventHandler(kEventMoved)({}), 5);
}

TEST_F(WindowOperationsTest, CloseGoesThroughTheCloseQuery) {
    // A veto answer of 0 lets the window close; a nonzero one keeps it open.
    for (std::intptr_t answer : {0, 1}) {
        LayeredWindow window;
        CreateOptions o = sbtest::HiddenWindow();
        o.acceptFiles = 1;
        HWND w = window.Create(o);
        ASSERT_TRUE(w);
        ASSERT_TRUE(GetWindowLongPtrA(w, GWL_EXSTYLE) & WS_EX_ACCEPTFILES);
        int asked = 0;
        // The lambda captures answer and asked by reference; they are read and written only inside
        // this iteration, while window and the handler are both alive.
        window.SetCloseVetoHandler([&](std::intptr_t) {
            ++asked;
            return answer;
        });
        window.Close();
        EXPECT_TRUE(IsWindow(w)) << "the close is asynchronous";
        // Close only queues the request, so the queue must be drained before the veto handler has
        // been asked and the window is gone.
        Pump();
        EXPECT_EQ(asked, 1) << answer;
        EXPECT_EQ(IsWindow(w) != FALSE, answer == 0) << answer;
        if (IsWindow(w)) {
            // A window kept alive by the veto no longer accepts dropped files, although it was
            // created with that style.
            EXPECT_FALSE(GetWindowLongPtrA(w, GWL_EXSTYLE) & WS_EX_ACCEPTFILES);
        }
    }
    LayeredWindow none;
    none.Close();  // no window: nothing happens
}

// --- State commands ---

TEST_F(FormTest, MaximiseMinimiseAndRestoreKeepTheirFlags) {
    // The title buttons come from the third argument, so that the maximise button's tooltip can
    // show the window's state.
    Adopt(1, 0, 1 | 2 | 4);  // close, maximise and minimise buttons
    ASSERT_NE(window.TitleButtons, nullptr);
    ASSERT_GT(window.MaximizeButtonIndex, 0);
    // What the title bar's maximise button offers: "还原" on a maximised window, else "最大化".
    const auto buttonOffers = [&] { return window.TitleButtons->Tooltip(window.MaximizeButtonIndex); };
    enum Step { kMax, kMin, kRestore, kTaskbarRestore };
    const struct Case {
        std::vector<Step> steps;
        int maximized, minimized;
    } cases[] = {
        {{kMax}, 1, 0},
        {{kMin}, 0, 1},
        {{kMax, kRestore}, 0, 0},
        {{kMax, kMin, kRestore}, 1, 0},  // restoring a minimised window that was maximised
        {{kMax, kMin, kTaskbarRestore}, 1, 0},
        {{kMin, kRestore}, 0, 0},
        {{kMax, kMin, kRestore, kRestore}, 0, 0},
        {{kMax, kMin, kRestore, kMin, kRestore}, 1, 0},
    };
    for (const Case& c : cases) {
        // A normal window with the maximise button to begin with.
        window.Maximized = window.Minimized = window.CaptionMaximized = 0;
        SendMessageA(host, WM_SYSCOMMAND, SC_RESTORE, 0);
        ASSERT_EQ(buttonOffers(), "最大化");
        for (Step s : c.steps) {
            if (s == kMax) window.Maximize();
            if (s == kMin) window.Minimize();
            if (s == kRestore) window.Restore();
            // A restore coming from the system, as from the taskbar, goes through WM_SYSCOMMAND
            // instead of Restore, and must bring back the maximised state just as Restore does.
            if (s == kTaskbarRestore) SendMessageA(host, WM_SYSCOMMAND, SC_RESTORE, 0);
        }
        EXPECT_EQ(window.IsMaximized(), c.maximized) << c.steps.size();
        EXPECT_EQ(window.IsMinimized(), c.minimized) << c.steps.size();
        // The tooltip is checked only when the window is not minimised.
        if (c.minimized == 0) {
            EXPECT_EQ(buttonOffers(), c.maximized ? "还原" : "最大化") << c.steps.size();
        }
    }
    // The form's procedure records every WM_SYSCOMMAND it is passed; the first entry is the
    // SC_RESTORE sent to reset the first case, so the second is the command produced by that
    // case's Maximize.
    EXPECT_EQ(commands.at(1), static_cast<WPARAM>(SC_MAXIMIZE));
}

// Excluding takes out the shown controls lying directly on the window; intersecting counts every
// entry lying directly on the window, hidden and free ones too.
TEST_F(WindowOperationsTest, ClippingToTheControls) {
    LayeredWindow window;
    HWND w = window.Create(sbtest::HiddenWindow());
    ASSERT_TRUE(w);
    // Create answers each control's number: 1 to 5 in the order made, and the fifth is placed
    // inside control 4 instead of directly on the window.
    sbtest::ProbeControl shown, hidden, freed, container, inside;
    ASSERT_EQ(shown.Create(w, {10, 10, 150, 100}), 1);
    ASSERT_EQ(hidden.Create(w, {30, 20, 200, 150}), 2);
    ASSERT_EQ(freed.Create(w, {0, 0, 120, 80}), 3);
    ASSERT_EQ(container.Create(w, {5, 5, 250, 190}), 4);
    ASSERT_EQ(inside.Create(w, {0, 0, 10, 10}, false, 4), 5);
    ControlEntry(w, 2)->Shown = false;
    // Destroying the third control through the control table marks its entry free while leaving
    // its rectangle in place.
    SendControlMessage(3, w, WM_DESTROY, 0, 0);
    ASSERT_TRUE(ControlEntry(w, 3)->Free);

    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    // Clipping can only be queried on a DC with a surface, so a 300 x 200 bitmap is selected into
    // a memory DC.
    HBITMAP bitmap = CreateCompatibleBitmap(screen, 300, 200);
    ReleaseDC(nullptr, screen);
    HGDIOBJ old = SelectObject(dc, bitmap);

    window.ExcludeControls(dc);
    // (20, 20) lies inside the shown control and (160, 160) inside the container, so both are cut
    // out; (2, 2) lies only inside the free control, whose rectangle is not excluded.
    EXPECT_FALSE(PtVisible(dc, 20, 20)) << "shown";
    EXPECT_FALSE(PtVisible(dc, 160, 160)) << "the container";
    EXPECT_TRUE(PtVisible(dc, 2, 2)) << "free";
    EXPECT_TRUE(PtVisible(dc, 260, 20));

    // The clip region is reset first, so the intersection starts from the whole surface and not
    // from what ExcludeControls left.
    SelectClipRgn(dc, nullptr);
    window.IntersectControls(dc);
    RECT box{};
    EXPECT_EQ(GetClipBox(dc, &box), SIMPLEREGION);
    // Shown, hidden, free and container share (30, 20)-(120, 80); the control inside the
    // container does not count.
    EXPECT_EQ(box.left, 30);
    EXPECT_EQ(box.top, 20);
    EXPECT_EQ(box.right, 120);
    EXPECT_EQ(box.bottom, 80);

    // A hidden control apart from the others leaves nothing.
    ControlEntry(w, 2)->Rect = RECT{260, 150, 290, 190};
    SelectClipRgn(dc, nullptr);
    window.IntersectControls(dc);
    EXPECT_EQ(GetClipBox(dc, &box), NULLREGION);

    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
}

// --- Background ---

class BackgroundTest : public sbtest::ToolkitTest {
protected:
    void SetUp() override {
        sbtest::ToolkitTest::SetUp();
        CreateOptions o = sbtest::HiddenWindow(40, 30);
        o.backColor = 0x0000FF;  // red
        host = window.Create(o);
        ASSERT_TRUE(host);
        // The picture DC is made by painting, so WM_PAINT is sent directly before the tests look
        // at it.
        SendMessageA(host, WM_PAINT, 0, 0);
        ASSERT_TRUE(window.PictureDC);
    }
    // Samples the middle of the 40 x 30 window; colours are given as 0x00BBGGRR and read back as
    // 0xAARRGGBB, so red 0x0000FF reads 0xFFFF0000.
    std::uint32_t Picture() const { return SurfacePixel(window.PictureDC.GetHDC(), 20, 15); }
    LayeredWindow window;
    HWND host = nullptr;
};

TEST_F(BackgroundTest, AColourChangeRepaintsAtOnce) {
    ASSERT_EQ(Picture(), 0xFFFF0000u);
    window.SetBackground(0xFF0000);  // blue
    EXPECT_EQ(window.BackColor, 0xFF0000);
    EXPECT_EQ(Picture(), 0xFF0000FFu);
    // Without the fade argument no timer is started and no second DC is kept; the new colour is in
    // the picture at once.
    EXPECT_EQ(window.FadeTimer, 0u);
    EXPECT_FALSE(window.FadeDC);
}

TEST_F(BackgroundTest, ACrossFadeKeepsTheOldPictureAndARestartFreesTheOneBefore) {
    // The fifth argument asks for a cross-fade: FadeDC keeps a copy of the old red picture, while
    // PictureDC already holds the new green one.
    window.SetBackground(0x00FF00, std::nullopt, std::nullopt, std::nullopt, 1);  // green
    ASSERT_TRUE(window.FadeDC);
    EXPECT_EQ(SurfacePixel(window.FadeDC.GetHDC(), 20, 15), 0xFFFF0000u) << "the old picture";
    EXPECT_EQ(Picture(), 0xFF00FF00u) << "the new picture, not yet shown";
    EXPECT_NE(window.FadeTimer, 0u);
    EXPECT_EQ(window.FadeAlpha, 25);
    // The running state and the alpha are mirrored into window properties, alongside the fields.
    EXPECT_EQ(GetPropInt(host, kPropFadeRunning), 1);
    EXPECT_EQ(GetPropInt(host, kPropFadeAlpha), 25);

    // A second change while the fade runs: the first old picture is released, not lost.
    const HDC first = window.FadeDC.GetHDC();
    // The alpha is moved away from its starting value so that the second call can show the fade
    // starting over at 25.
    window.FadeAlpha = 100;
    window.SetBackground(0xFF0000, std::nullopt, std::nullopt, std::nullopt, 1);  // blue
    // GetObjectType answers 0 for a handle that no longer exists, so the first fade's DC was
    // deleted; the new FadeDC holds the green picture that was current before this change.
    EXPECT_EQ(GetObjectType(first), 0u);
    EXPECT_EQ(SurfacePixel(window.FadeDC.GetHDC(), 20, 15), 0xFF00FF00u);
    EXPECT_EQ(window.FadeAlpha, 25) << "the fade starts again";
}

// The mode stays the window's until one is given, whatever picture comes or goes: a picture
// given later without a mode is drawn in it.
TEST_F(BackgroundTest, APictureWithoutAModeKeepsTheWindowsMode) {
    window.SetBackgroundMode(3, 0);  // stretched
    // An empty byte string is given as the picture with no mode; the stretched mode 3 must stay.
    window.SetBackground(std::nullopt, std::nullopt, drawing::Bytes());
    EXPECT_EQ(window.GetBackgroundMode(), 3) << "an empty picture leaves the mode";
    window.SetBackground(std::nullopt, std::nullopt, MakeFilledPicture(8, 6, 0xFF0000FF));
    EXPECT_EQ(window.GetBackgroundMode(), 3);
    // Drawn stretched, the 8 x 6 one-colour picture covers the whole 40 x 30 surface, so the
    // middle pixel takes its colour.
    EXPECT_EQ(Picture(), 0xFF0000FFu) << "the 8 x 6 picture stretched over the middle, " << std::hex << Picture();
    window.SetBackground(std::nullopt, std::nullopt, drawing::Bytes(), 2);
    EXPECT_EQ(window.GetBackgroundMode(), 2) << "a mode given with an empty picture is taken";
}

// --- Resize zones, dragging and sizing ---

TEST(ResizeZoneTable, ZonesOfA300By200Client) {
    // Each case is a point in a 300 x 200 client, the edge width and the corner size, with the
    // zone expected there.
    const struct Case {
        int x, y, edge, corner, zone;
    } cases[] = {
        {3, 100, 5, 10, kZoneLeft},       {3, 5, 5, 10, kZoneTopLeft},     {150, 193, 5, 10, kZoneBottom},
        {150, 192, 5, 10, kZoneNone},     {295, 100, 5, 10, kZoneRight},   {150, 3, 5, 10, kZoneTop},
        {295, 5, 5, 10, kZoneTopRight},   {295, 195, 5, 10, kZoneBottomRight}, {5, 195, 5, 10, kZoneBottomLeft},
        {150, 100, 5, 10, kZoneNone},     {-4, 100, 5, 10, kZoneLeft},     {4, 5, 5, 2, kZoneLeft},
        {1, 1, 5, 2, kZoneTopLeft},       {150, 0, 0, 10, kZoneTop},       {150, 1, 0, 10, kZoneNone},
    };
    for (const Case& c : cases) {
        // The table pins the boundaries: with edge 5, y 193 is in the bottom zone and 192 is not;
        // points outside the client, such as x = -4, still count; a corner of 2 makes (4, 5) a
        // plain left edge; and with edge 0 only the outermost row is the top.
        EXPECT_EQ(ResizeZoneAt(300, 200, c.x, c.y, c.edge, c.corner), c.zone) << c.x << "," << c.y;
    }
    for (int zone = kZoneLeft; zone <= kZoneBottomLeft; ++zone) {
        EXPECT_NE(SizingCursorFor(zone), nullptr);
        // Each zone's command is SC_SIZE with the low four bits picking the edge, in the standard
        // order of the WMSZ values.
        EXPECT_EQ(SizingCommandFor(zone) & 0xFFF0, static_cast<WPARAM>(SC_SIZE));
    }
    EXPECT_EQ(SizingCommandFor(kZoneNone), 0u);
}

TEST_F(FormTest, EverySideAndCornerCanBeReachedFromInside) {
    Adopt(0, 1);
    const struct Case {
        int x, y;
        WPARAM command;
        int side;
    } cases[] = {
        {3, 100, 0xF001, 3},   {296, 100, 0xF002, 1}, {150, 3, 0xF003, 4},   {150, 196, 0xF006, 2},
        {3, 3, 0xF004, 3},     {296, 3, 0xF005, 1},   {3, 196, 0xF007, 2},   {296, 196, 0xF008, 1},
    };
    for (const Case& c : cases) {
        commands.clear();
        // The hover sets the zone, the press records it, and the move after the press sends the
        // single sizing command; the button is released so the next case starts without a press.
        Send(WM_MOUSEMOVE, c.x, c.y);
        EXPECT_EQ(window.CursorZoneActive, c.side) << c.x << "," << c.y;
        Send(WM_LBUTTONDOWN, c.x, c.y);
        Send(WM_MOUSEMOVE, c.x, c.y);
        ASSERT_EQ(commands.size(), 1u) << c.x << "," << c.y;
        EXPECT_EQ(commands[0], c.command) << c.x << "," << c.y;
        Send(WM_LBUTTONUP, c.x, c.y);
    }
    EXPECT_TRUE(captionPresses.empty()) << "not draggable";

    // The middle of a window that cannot be dragged does nothing.
    commands.clear();
    PressAndMove(150, 100);
    EXPECT_EQ(window.CursorZoneActive, 0);
    EXPECT_TRUE(commands.empty());
}

TEST_F(FormTest, AMaximisedOrFixedWindowIsNeitherResizedNorMoved) {
    Adopt(1, 1);
    // The flags are set directly; a maximised window shows no sizing cursor, and neither an edge
    // press nor a middle press starts anything.
    window.Maximized = 1;
    window.CursorZoneActive = 0;
    PressAndMove(3, 100);
    PressAndMove(150, 100);
    EXPECT_EQ(window.CursorZoneActive, 0) << "no sizing cursor when maximised";
    EXPECT_TRUE(commands.empty());
    EXPECT_TRUE(captionPresses.empty());

    // Once no longer maximised, a window with both sizing and dragging turned off must still do
    // nothing.
    window.Maximized = 0;
    window.Resizable = 0;
    window.Draggable = 0;
    PressAndMove(3, 100);
    EXPECT_TRUE(commands.empty());
    EXPECT_TRUE(captionPresses.empty());
}

TEST_F(FormTest, APressOnTheBackgroundThenAMoveDragsTheWindowOnce) {
    Adopt(1, 0);
    PressAndMove(150, 100);
    EXPECT_EQ(HtCaptionCount(), 1);
    // SizingActive is raised when the drag begins, and the press stays used until the button is
    // released, so later moves start no second drag.
    EXPECT_EQ(window.SizingActive, 1);
    Send(WM_MOUSEMOVE, 152, 104);
    EXPECT_EQ(HtCaptionCount(), 1) << "the press is used up";
    EXPECT_TRUE(commands.empty());
}

TEST_F(FormTest, AResizableDraggableWindowResizesOnItsBandAndMovesElsewhere) {
    Adopt(1, 1);
    // On a window that is both resizable and draggable, the border band wins over dragging: the
    // right edge gives SC_SIZE | 2 and no caption press.
    PressAndMove(296, 100);
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0], static_cast<WPARAM>(0xF002));
    EXPECT_EQ(HtCaptionCount(), 0);
    // Releasing the button ends the first press so that the next press, in the middle, can start a
    // drag.
    Send(WM_LBUTTONUP, 296, 101);
    PressAndMove(150, 100);
    EXPECT_EQ(HtCaptionCount(), 1);
    EXPECT_EQ(commands.size(), 1u);
}

TEST_F(FormTest, APressOnATabStopControlDoesNotMoveTheWindowOneOnALabelDoes) {
    Adopt(1, 0);
    sbtest::ProbeControl button, label;
    // The third argument makes the first control a tab stop and the second not; a press on a
    // tab-stop control belongs to the control, while a press on a label drags the window.
    ASSERT_EQ(button.Create(host, {10, 10, 60, 40}, true), 1);
    ASSERT_EQ(label.Create(host, {100, 10, 160, 40}, false), 2);
    PressAndMove(20, 20);
    EXPECT_EQ(HtCaptionCount(), 0);
    Send(WM_LBUTTONUP, 20, 21);
    // GetResizeZone answers -1 when a control lies under the point, which keeps the zone lookup
    // from starting a sizing over it.
    EXPECT_EQ(window.GetResizeZone(host, MAKELPARAM(20, 20)), -1) << "a control is under the mouse";
    PressAndMove(120, 20);
    EXPECT_EQ(HtCaptionCount(), 1);
}

TEST_F(FormTest, StartSystemResizeNeedsAPressInAZone) {
    Adopt(0, 1);
    window.ResizeBand = 2;
    // With no zone recorded at the press, StartSystemResize does nothing, even at a point on the
    // left edge.
    window.PressedResizeZone = 0;
    window.StartSystemResize(host, MAKELPARAM(3, 100));
    EXPECT_TRUE(commands.empty());
    window.PressedResizeZone = kZoneLeft;
    // The recorded zone only permits the start; the edge is taken from the point itself, so (298,
    // 198) gives the bottom-right command even though the zone recorded was the left edge.
    window.StartSystemResize(host, MAKELPARAM(3, 100));
    window.StartSystemResize(host, MAKELPARAM(298, 198));
    window.StartSystemResize(host, MAKELPARAM(150, 100));  // no zone, and not draggable
    EXPECT_EQ(commands, (std::vector<WPARAM>{0xF001, 0xF008}));
    // Starting a system sizing this way does not raise SizingActive, unlike the drag started from
    // a press on the background.
    EXPECT_EQ(window.SizingActive, 0);
}

// --- Destruction ---

TEST_F(WindowOperationsTest, DestructionReleasesTheRecordTheRoutineAndThePictures) {
    LayeredWindow window;
    HWND w = window.Create(sbtest::HiddenWindow(60, 40));
    ASSERT_TRUE(w);
    sbtest::SolidControl a, b;
    // Two solid controls and a paint give the window a picture and a composite DC to release, and
    // SetFont gives caption settings to reset.
    ASSERT_GT(a.Create(w, {0, 0, 10, 10}, 0xFF0000FF), 0);
    ASSERT_GT(b.Create(w, {10, 0, 20, 10}, 0xFF00FF00), 0);
    SendMessageA(w, WM_PAINT, 0, 0);
    window.SetFont("宋体", 0x102030, 22, 1, 0, 0);
    const int number = WindowRecordNumber(w);
    ASSERT_GT(number, 0);
    // The address of the window's routine is kept so that, after destruction, the test can check
    // both that the record forgets it and that calling it does nothing.
    const uintptr_t routine = GetWindowRecord(number)->WindowRoutine.Address();
    ASSERT_NE(routine, 0u);
    const HDC picture = window.PictureDC.GetHDC();
    const HDC composite = window.CompositeDC.GetHDC();
    ASSERT_TRUE(picture && composite);

    DestroyWindow(w);
    EXPECT_EQ(GetObjectType(picture), 0u);
    EXPECT_EQ(GetObjectType(composite), 0u);
    EXPECT_EQ(GetWindowRecord(number)->WindowRoutine.Address(), 0u);
    // Calling the released address answers 0 instead of reaching the destroyed window.
    EXPECT_EQ(CallRoutineByAddress(routine, ToArg(w), WM_NULL, 0, 0), 0) << "the routine is released";
    // Destruction puts the caption font back to its defaults: this face, size 14 and white text.
    EXPECT_EQ(window.CaptionFontFace, "宋体");
    EXPECT_EQ(window.CaptionFontSize, 14);
    EXPECT_EQ(window.CaptionTextColor, 0xFFFFFF);
    EXPECT_EQ(window.WindowHandle, nullptr);

    // The next window takes the record again, with an empty table.
    LayeredWindow next;
    HWND n = next.Create(sbtest::HiddenWindow(60, 40));
    ASSERT_TRUE(n);
    // The freed record is the one handed to the next window, and its control table starts empty.
    EXPECT_EQ(WindowRecordNumber(n), number);
    EXPECT_EQ(WindowRecordOf(n)->ControlCount(), 0);
}

TEST_F(WindowOperationsTest, ManyWindowsMadeAndDestroyedLeaveNoObjects) {
    // Only what this test makes counts: other tests of the program may have left records, free or
    // in use, in the process-wide list.
    const sbtest::GuiObjectCounts before = sbtest::CountGuiObjects();
    const int recordsBefore = WindowRecordCount();
    std::set<int> numbersUsed;
    // Each pass makes a window with one control and a picture, then destroys it and checks that
    // the picture DC is gone and the record marked free before the next pass.
    for (int i = 0; i < 200; ++i) {
        LayeredWindow window;
        HWND w = window.Create(sbtest::HiddenWindow(40, 30));
        ASSERT_TRUE(w);
        const int number = WindowRecordNumber(w);
        numbersUsed.insert(number);
        sbtest::SolidControl control;
        ASSERT_GT(control.Create(w, {0, 0, 10, 10}, 0xFF0000FF), 0);
        SendMessageA(w, WM_PAINT, 0, 0);
        const HDC picture = window.PictureDC.GetHDC();
        DestroyWindow(w);
        ASSERT_EQ(GetObjectType(picture), 0u) << i;
        ASSERT_TRUE(GetWindowRecord(number)->RecordFree) << i;
    }
    // A single number across 200 windows shows each one took the record the previous one freed,
    // instead of growing the list.
    EXPECT_EQ(numbersUsed.size(), 1u) << "each window takes the record the one before it freed";
    EXPECT_LE(WindowRecordCount(), recordsBefore + 1) << "records are reused";
    const sbtest::GuiObjectCounts after = sbtest::CountGuiObjects();
    // Object counts are compared only when they could be read; the allowance of 5 leaves room for
    // objects the system or the test harness may create on its own.
    if (after.available) {
        EXPECT_LE(after.gdi, before.gdi + 5);
        EXPECT_LE(after.user, before.user + 5);
    }
}

}  // namespace
