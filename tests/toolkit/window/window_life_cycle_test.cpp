// The window procedure's geometry and life cycle: closing, showing and hiding, the system
// commands, the title-bar buttons, size limits and position changes, erasing, dropped files and
// the cross-fade timer.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <shlobj.h>

#include <atomic>
#include <cstring>
#include <memory>
#include <set>
#include <thread>
#include <string>
#include <vector>

#include "tests/toolkit/support/toolkit_test_support.h"
#include "toolkit/window/message_delivery.h"
#include "toolkit/window/private_messages.h"
#include "toolkit/window/window_list.h"
#include "toolkit/window/window_properties.h"

namespace {

using namespace toolkit;
using sbtest::ProbeControl;
using ::testing::ElementsAre;

// Title buttons as the window sees them.
class FakeTitleBar : public TitleButtonBar {
public:
    // Indices are 1-based, matching the index passed to PressTitleButton in the tests. Zero,
    // negatives and indices past the list give an empty tooltip instead of reading out of range.
    std::string Tooltip(int index) const override {
        return index >= 1 && index <= static_cast<int>(tooltips.size()) ? tooltips[static_cast<std::size_t>(index) - 1]
                                                                          : std::string();
    }
    // 95 is the group width the geometry cases use, so a 775-wide client puts the group at x 775 -
    // 95 = 680.
    int Width() const override { return width; }
    // Moves and updates are kept in call order, so tests can check the latest one or count them.
    void MoveTo(int left, int top) override { moves.push_back({left, top}); }
    void UpdateButton(int index, const TitleButtonLook& look) override { updates.push_back({index, look}); }

    struct Update {
        int index;
        TitleButtonLook look;
    };
    std::vector<std::string> tooltips;
    int width = 95;
    std::vector<POINT> moves;
    std::vector<Update> updates;
};

// Each test gets a hidden 300 x 200 toolkit window in host. TearDown drops the window's routines
// before the base fixture tears down.
class LifeCycleTest : public sbtest::ToolkitTest {
protected:
    void SetUp() override {
        sbtest::ToolkitTest::SetUp();
        host = window.Create(sbtest::HiddenWindow(300, 200));
        ASSERT_TRUE(host);
    }
    void TearDown() override {
        sbtest::DropRoutines(window);
        sbtest::ToolkitTest::TearDown();
    }
    // SendMessageA is synchronous, so the window procedure has finished by the time Send returns,
    // and the test can check state right away.
    std::intptr_t Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
        return SendMessageA(host, message, wParam, lParam);
    }
    LayeredWindow window;
    HWND host = nullptr;
};

// A form taken over whose own procedure swallows the system commands: the toolkit's bookkeeping
// runs, but the window is never really maximised or minimised (nor closed by SC_CLOSE).
class TakenOverTest : public sbtest::ToolkitTest {
protected:
    void SetUp() override {
        sbtest::ToolkitTest::SetUp();
        form = std::make_unique<sbtest::PlainWindow>(
            RECT{0, 0, 300, 200}, false, [this](HWND, UINT message, WPARAM wParam, LPARAM) -> std::optional<LRESULT> {
                if (message != WM_SYSCOMMAND) return std::nullopt;
                commands.push_back(wParam);
                return 0;
            });
        AdoptOptions o;
        o.layered = 0;
        // Adopting must hand back the form's own handle; host is then set from the form so that
        // both name the same window.
        ASSERT_EQ(window.AdoptTopLevelWindow(*form, o), form->get());
        host = *form;
        // Title-button moves and look updates go to the fake bar, where the tests can read them.
        window.TitleButtons = &bar;
    }
    std::intptr_t Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
        return SendMessageA(host, message, wParam, lParam);
    }

    // Destroyed in reverse: the window object first, which gives the form its procedure back.
    std::vector<WPARAM> commands;
    std::unique_ptr<sbtest::PlainWindow> form;
    FakeTitleBar bar;
    LayeredWindow window;
    HWND host = nullptr;
};

// --- Closing ---

TEST_F(LifeCycleTest, OnlyACloseQueryAnswerOfOneClosesTheWindow) {
    // Answers 0, 2, -1 and 1 are tried, each on a fresh window because a closed one cannot be
    // reused. Only exactly 1 lets the window close and runs the close handler, and WM_CLOSE
    // returns 0 every time.
    for (std::intptr_t answer : {0, 2, -1, 1}) {
        LayeredWindow other;
        HWND made = other.Create(sbtest::HiddenWindow());
        ASSERT_TRUE(made);
        int closeRoutine = 0;
        other.CloseVetoRoutine = [answer](std::intptr_t) { return answer; };
        other.SetCloseHandler([&] { ++closeRoutine; });
        EXPECT_EQ(SendMessageA(made, WM_CLOSE, 0, 0), 0);
        EXPECT_EQ(IsWindow(made) != FALSE, answer != 1) << answer;
        EXPECT_EQ(closeRoutine, answer == 1 ? 1 : 0) << answer;
    }
}

TEST_F(LifeCycleTest, WithoutACloseQueryTheWindowCloses) {
    int closeRoutine = 0;
    // The handler adds 1 only when it receives host's own handle and 100 otherwise, so a wrong
    // argument shows up as a total far from 1.
    window.SetCloseHandler([&](std::intptr_t w) { closeRoutine += w == ToArg(host) ? 1 : 100; });
    Send(WM_CLOSE);
    EXPECT_FALSE(IsWindow(host));
    EXPECT_EQ(closeRoutine, 1);
}

// --- Painting messages ---

TEST_F(LifeCycleTest, EraseAnswersOneForEveryWindowAndCopiesThePictureAfterARestore) {
    LayeredWindow layered;
    CreateOptions o = sbtest::HiddenWindow(40, 30);
    o.layered = 1;
    HWND layeredHost = layered.Create(o);
    ASSERT_TRUE(layeredHost);
    DibSurface target = DibSurface::Create(40, 30);
    ASSERT_TRUE(target);
    // Both a layered window and the plain host answer WM_ERASEBKGND with 1.
    EXPECT_EQ(SendMessageA(layeredHost, WM_ERASEBKGND, reinterpret_cast<WPARAM>(target.GetHDC()), 0), 1);
    EXPECT_EQ(Send(WM_ERASEBKGND, reinterpret_cast<WPARAM>(target.GetHDC())), 1);
    EXPECT_EQ(target.GetPixel(5, 5), 0u) << "nothing is copied unless the window came back from minimised";

    // Once PaintOnErase is set, the composite picture, filled red here, is copied into the erase
    // DC. The mask drops the top byte, so only the colour is compared.
    window.CompositeDC = DibSurface::Create(300, 200);
    const RECT all{0, 0, 300, 200};
    UniqueGdi<HBRUSH> red(CreateSolidBrush(RGB(255, 0, 0)));
    FillRect(window.CompositeDC.GetHDC(), &all, red.get());
    window.PaintOnErase = 1;
    EXPECT_EQ(Send(WM_ERASEBKGND, reinterpret_cast<WPARAM>(target.GetHDC())), 1);
    EXPECT_EQ(target.GetPixel(5, 5) & 0xFFFFFF, 0xFF0000u);
}

TEST_F(LifeCycleTest, APaintClearsTheRepaintMark) {
    // Neither a WM_PAINT with lParam 5 nor one to a plain top-level window may leave
    // RepaintPending set.
    window.RepaintPending = 1;
    EXPECT_EQ(Send(WM_PAINT, 0, 5), 0);
    EXPECT_EQ(window.RepaintPending, 0);
    window.RepaintPending = 1;
    window.PlainTopLevel = 1;
    EXPECT_EQ(Send(WM_PAINT), 0);
    EXPECT_EQ(window.RepaintPending, 0) << "a suppressed paint still clears the mark";
}

TEST_F(LifeCycleTest, TheCrossFadeTimerRunsTenFramesThenEnds) {
    // Only the timer whose id equals FadeTimer (768) advances the fade, and each tick adds 25. Ten
    // ticks take alpha from 25 to 275; the tenth ends the fade, releasing FadeDC and zeroing both
    // properties. FadeDC is checked before each tick, so it must survive ticks 1 to 9.
    window.FadeTimer = 768;
    window.FadeAlpha = 25;
    window.FadeDC = DibSurface::Create(4, 4);
    SetPropValue(host, kPropFadeRunning, 1);
    SetPropValue(host, kPropFadeAlpha, 25);
    Send(WM_TIMER, 769);
    EXPECT_EQ(window.FadeAlpha, 25) << "another timer is not the fade's";
    for (int tick = 1; tick <= 10; ++tick) {
        EXPECT_TRUE(window.FadeDC) << tick;
        Send(WM_TIMER, 768);
    }
    EXPECT_EQ(window.FadeAlpha, 275);
    EXPECT_FALSE(window.FadeDC);
    EXPECT_EQ(GetPropInt(host, kPropFadeRunning), 0);
    EXPECT_EQ(GetPropInt(host, kPropFadeAlpha), 0);
}

// --- Showing and hiding ---

TEST_F(LifeCycleTest, ShowingAndHidingTellsTheControlsOnTheWindow) {
    // Ids are given in creation order, 1 to 4; the control called inside is created inside the
    // container, id 3.
    ProbeControl shown, hiddenBySelf, container, inside;
    ASSERT_EQ(shown.Create(host, {0, 0, 10, 10}), 1);
    ASSERT_EQ(hiddenBySelf.Create(host, {20, 0, 30, 10}), 2);
    ASSERT_EQ(container.Create(host, {0, 50, 100, 100}), 3);
    ASSERT_EQ(inside.Create(host, {0, 0, 10, 10}, false, 3), 4);
    hiddenBySelf.Visible(0);
    // The container keeps its children out of it: what they get, they get from the window.
    container.answers[WM_SHOWWINDOW] = 1;
    // Clearing the logs leaves only the WM_SHOWWINDOW messages caused below.
    for (ProbeControl* c : {&shown, &hiddenBySelf, &container, &inside}) c->messages.clear();

    // A hide, then a show.
    Send(WM_SHOWWINDOW, 0, 0);
    Send(WM_SHOWWINDOW, 1, 0);
    const auto showMessages = [](const ProbeControl& c) {
        std::vector<std::pair<WPARAM, LPARAM>> out;
        for (const sbtest::ReceivedMessage& m : c.messages) {
            if (m.message == WM_SHOWWINDOW) out.emplace_back(m.wParam, m.lParam);
        }
        return out;
    };
    using Show = std::pair<WPARAM, LPARAM>;
    // A visible control gets the hide with lParam 0x10000 and the show with 0. One hidden by
    // itself gets only the hide, with lParam 0, and stays hidden. A control inside another control
    // gets nothing from the window.
    EXPECT_THAT(showMessages(shown), ElementsAre(Show{0, 0x10000}, Show{1, 0}));
    EXPECT_THAT(showMessages(hiddenBySelf), ElementsAre(Show{0, 0}));
    EXPECT_THAT(showMessages(container), ElementsAre(Show{0, 0x10000}, Show{1, 0}));
    EXPECT_TRUE(showMessages(inside).empty());
    EXPECT_EQ(shown.GetVisibleFlag(), 1);
    EXPECT_EQ(hiddenBySelf.GetVisibleFlag(), 0);
}

// Hiding releases the picture DC and clears its property, and showing again marks the window for a
// repaint.
TEST_F(LifeCycleTest, AHiddenWindowKeepsNoPicture) {
    window.PictureDC = DibSurface::Create(10, 10);
    SetPropValue(host, kPropPictureDC, window.PictureDC.GetHDC());
    Send(WM_SHOWWINDOW, 0, 0);
    EXPECT_FALSE(window.PictureDC);
    EXPECT_EQ(GetPropValue(host, kPropPictureDC), 0);
    window.RepaintPending = 0;
    Send(WM_SHOWWINDOW, 1, 0);
    EXPECT_EQ(window.RepaintPending, 1);
}

// --- Title-bar buttons ---

TEST_F(TakenOverTest, LockedTitleButtonsDoNothingButSkinAndMenuStillFire) {
    std::vector<std::string> calls;
    // Builds a routine that logs the given name and answers 0, so no routine vetoes anything.
    const auto record = [&](const char* name) {
        return [&calls, name](EventArgsView) {
            calls.push_back(name);
            return 0;
        };
    };
    window.CloseButtonRoutine = record("close");
    window.MinimizeButtonRoutine = record("minimise");
    window.MaximizeButtonRoutine = record("maximise");
    window.SkinButtonRoutine = record("skin");
    window.MenuButtonRoutine = record("menu");
    window.TitleButtonsLocked = 1;
    // The first six tooltips are the ones the unlocked run below maps to close, minimise, maximise
    // and restore, plus the skin and menu tooltips whose routines are logged. The copy with a
    // trailing space and the empty string match no button. While locked, each call answers 1 but
    // only skin and menu run, and no system command is sent.
    for (const char* tooltip : {"关闭", "最小化", "最大化", "还原", "换肤", "菜单", "关闭 ", ""}) {
        EXPECT_EQ(window.RunTitleButtonAction(3, tooltip), 1) << tooltip;
    }
    ProcessEvents();
    EXPECT_THAT(calls, ElementsAre("skin", "menu"));
    EXPECT_TRUE(commands.empty());
    EXPECT_EQ(window.MaximizeButtonIndex, 3) << "the maximise button is known even while locked";

    window.TitleButtonsLocked = 0;
    calls.clear();
    // Unlocked, the maximise and restore tooltips both run MaximizeButtonRoutine, and each action
    // also sends its system command. ProcessEvents lets any work the actions queued finish before
    // the checks, and the commands are compared unordered.
    for (const char* tooltip : {"关闭", "最小化", "最大化", "还原"}) window.RunTitleButtonAction(2, tooltip);
    ProcessEvents();
    EXPECT_THAT(calls, ElementsAre("close", "minimise", "maximise", "maximise"));
    EXPECT_THAT(commands, ::testing::UnorderedElementsAre(SC_CLOSE, SC_MINIMIZE, SC_MAXIMIZE, SC_RESTORE));
}

TEST_F(TakenOverTest, TheMaximiseRoutineTellsTheTwoButtonsApartAndCanVeto) {
    std::vector<std::vector<std::intptr_t>> seen;
    // The routine gets the window and 1 for the maximise tooltip, or 0 for restore. Because it
    // answers 1, both actions are vetoed.
    window.MaximizeButtonRoutine = [&](EventArgsView a) {
        seen.emplace_back(a.begin(), a.end());
        return 1;
    };
    window.RunTitleButtonAction(1, "最大化");
    window.RunTitleButtonAction(1, "还原");
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_THAT(seen[0], ElementsAre(ToArg(host), 1));
    EXPECT_THAT(seen[1], ElementsAre(ToArg(host), 0));
    EXPECT_TRUE(commands.empty()) << "a non-zero answer vetoes the action";
}

TEST_F(TakenOverTest, ACloseRoutineAnsweringOneTurnsTheCloseButtonIntoSomethingElse) {
    // An answer of 1 suppresses SC_CLOSE and an answer of 0 lets it through. The form swallows
    // SC_CLOSE, so host is still there for the second call.
    window.CloseButtonRoutine = [] { return 1; };
    window.RunTitleButtonAction(1, "关闭");
    ProcessEvents();
    EXPECT_TRUE(commands.empty());
    window.CloseButtonRoutine = [] { return 0; };
    window.RunTitleButtonAction(1, "关闭");
    ProcessEvents();
    EXPECT_THAT(commands, ElementsAre(SC_CLOSE));
}

TEST_F(TakenOverTest, ATitleButtonIsPressedOnlyByAPressAndReleaseOnItsGroup) {
    ProbeControl other, group;
    ASSERT_EQ(other.Create(host, {20, 50, 80, 80}, true), 1);
    const int groupId = group.Create(host, {200, 0, 295, 20});
    ASSERT_EQ(groupId, 2);
    bar.tooltips = {"菜单"};
    // The group calls PressTitleButton on every release it hears, so PressTitleButton itself must
    // tell whether the press began on the group. Index 1 is the menu tooltip.
    group.onMessage = [&](UINT message, WPARAM, LPARAM) {
        if (message == WM_LBUTTONUP) window.PressTitleButton(groupId, 1);
    };
    int menu = 0;
    window.MenuButtonRoutine = [&] { ++menu; };

    const LPARAM onGroup = MAKELPARAM(250, 10);
    const auto releaseOnGroup = [&] {
        Send(WM_MOUSEMOVE, MK_LBUTTON, onGroup);
        Send(WM_LBUTTONUP, 0, onGroup);
    };
    // A press and release on the group runs the menu routine once. A press in open space at (150,
    // 150) or on the other control at (40, 60), followed by a release on the group, adds nothing.
    Send(WM_LBUTTONDOWN, MK_LBUTTON, onGroup);
    releaseOnGroup();
    EXPECT_EQ(menu, 1);
    Send(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(150, 150));
    releaseOnGroup();
    Send(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(40, 60));
    releaseOnGroup();
    EXPECT_EQ(menu, 1) << "a press that began elsewhere is no click on the group";
    EXPECT_EQ(group.Count(WM_LBUTTONUP), 3) << "the group still hears every release";
}

TEST_F(TakenOverTest, APressOnAWindowThatIsNoToolkitWindowAnyMoreDoesNothing) {
    int menu = 0;
    window.MenuButtonRoutine = [&] { ++menu; };
    // With the record number property at 0, host no longer counts as a toolkit window, so both
    // calls answer 0 and the menu routine never runs. The number is put back so the fixture can
    // tear the window down.
    SetPropValue(host, kPropRecordNumber, 0);
    EXPECT_EQ(window.RunTitleButtonAction(1, "菜单"), 0);
    EXPECT_EQ(window.PressTitleButton(1, 1), 0);
    SetPropValue(host, kPropRecordNumber, window.GetControlId());
    EXPECT_EQ(menu, 0);
}

TEST(TitleButtonGeometry, LooksAndPlaces) {
    // The arguments are the style and whether the window is maximised. Style 0 has four image
    // numbers (23 to 26 when maximised, 19 to 22 otherwise), style 1 has three, and style 2 has no
    // look at all. The tooltip follows the state.
    EXPECT_EQ(MaximizeButtonLook(0, true), (TitleButtonLook{23, 24, 25, 26, "还原"}));
    EXPECT_EQ(MaximizeButtonLook(0, false), (TitleButtonLook{19, 20, 21, 22, "最大化"}));
    EXPECT_EQ(MaximizeButtonLook(1, true), (TitleButtonLook{7, 8, 9, std::nullopt, "还原"}));
    EXPECT_EQ(MaximizeButtonLook(1, false), (TitleButtonLook{4, 5, 6, std::nullopt, "最大化"}));
    EXPECT_FALSE(MaximizeButtonLook(2, false));

    struct Case {
        int style, client, group, border;
        std::optional<POINT> origin;
    };
    // With no border, x is client minus group, 775 - 95 = 680, and y is -1 for style 1 and 0 for
    // style 0. A border moves the group left and down: 3 gives (679, 1), and style 1 with 5 on a
    // 400-wide client with a 60-wide group gives (337, 2). Style 2 has no origin.
    for (const Case& c : {Case{1, 775, 95, 0, POINT{680, -1}}, Case{0, 775, 95, 0, POINT{680, 0}},
                          Case{0, 775, 95, 3, POINT{679, 1}}, Case{1, 400, 60, 5, POINT{337, 2}},
                          Case{2, 775, 95, 0, std::nullopt}}) {
        const std::optional<POINT> origin = TitleButtonsOrigin(c.style, c.client, c.group, c.border);
        ASSERT_EQ(origin.has_value(), c.origin.has_value()) << c.style;
        if (origin) {
            EXPECT_EQ(origin->x, c.origin->x) << c.style << "/" << c.border;
            EXPECT_EQ(origin->y, c.origin->y) << c.style << "/" << c.border;
        }
    }
}

TEST_F(TakenOverTest, AResizePlacesTheTitleButtonsAtTheRightEdge) {
    window.TitleButtonStyle = 1;
    // A width of 775 with the fake bar's 95 puts the group at (680, -1), the same as the geometry
    // case for style 1.
    Send(WM_SIZE, SIZE_RESTORED, MAKELPARAM(775, 490));
    ASSERT_EQ(bar.moves.size(), 1u);
    EXPECT_EQ(bar.moves[0].x, 680);
    EXPECT_EQ(bar.moves[0].y, -1);
    window.TitleButtonStyle = 2;
    Send(WM_SIZE, SIZE_RESTORED, MAKELPARAM(775, 490));
    EXPECT_EQ(bar.moves.size(), 1u) << "another style leaves the group where it is";
}

// --- System commands ---

TEST_F(TakenOverTest, SystemCommandsKeepTheStateAndTheMaximiseButtonsLook) {
    window.TitleButtonStyle = 1;
    // Look updates go to this index.
    window.MaximizeButtonIndex = 2;
    const auto lastTooltip = [&] { return bar.updates.empty() ? std::string() : bar.updates.back().look.tooltip; };

    Send(WM_SYSCOMMAND, SC_MAXIMIZE | 2);  // the low four bits are the system's own
    EXPECT_EQ(window.Maximized, 1);
    EXPECT_EQ(lastTooltip(), "还原");
    EXPECT_EQ(bar.updates.back().index, 2);
    EXPECT_EQ(bar.updates.back().look, *MaximizeButtonLook(1, true));

    Send(WM_SYSCOMMAND, SC_MINIMIZE);
    EXPECT_EQ(window.Minimized, 1);
    EXPECT_EQ(window.Maximized, 0);
    // SC_MINIMIZE clears Maximized but keeps CaptionMaximized at 1.
    EXPECT_EQ(window.CaptionMaximized, 1) << "the state to return to";

    // The restore carries system bits in its low four bits, and because CaptionMaximized is 1 it
    // returns the window to maximised.
    Send(WM_SYSCOMMAND, SC_RESTORE | 0xF);
    EXPECT_EQ(window.Minimized, 0);
    EXPECT_EQ(window.Maximized, 1);
    EXPECT_EQ(lastTooltip(), "还原") << "maximised again: the button restores";

    // Restore clears both flags and gives the button its maximise look again.
    window.Restore();
    EXPECT_EQ(window.Maximized, 0);
    EXPECT_EQ(window.CaptionMaximized, 0);
    EXPECT_EQ(lastTooltip(), "最大化");
    // The form receives every wParam unchanged, low bits included.
    EXPECT_THAT(commands, ElementsAre(SC_MAXIMIZE | 2, SC_MINIMIZE, SC_RESTORE | 0xF, SC_RESTORE));
}

// A double click at most the caption height down toggles the window's state, whatever its title
// buttons; a second one restores it. A window without a caption band (height 0, as Create leaves
// it) would take its top row for the band: there only a window with a maximise button toggles.
TEST_F(TakenOverTest, ACaptionDoubleClickTogglesByItsHeightAlone) {
    struct Case {
        const char* name;
        int captionHeight;
        int titleButtonFlags;
        int y;
        bool toggles;
    };
    for (const Case& c : {Case{"caption, no maximise button", 30, 1 | 4 | 8, 10, true},
                          Case{"caption, no title buttons, on its last row", 30, 0, 30, true},
                          Case{"caption, maximise button", 30, 2, 30, true},
                          Case{"caption, below it", 30, 1 | 2, 31, false},
                          Case{"no caption band, top row", 0, 0, 0, false},
                          Case{"no caption band, top row, close button", 0, 1, 0, false},
                          Case{"caption height 0 with the maximise button, top row", 0, 2, 0, true},
                          Case{"taken over without a band", -1, 2, 0, false}}) {
        // Each case double-clicks twice at x 50. The second click must always leave both flags at
        // 0, and commands reach the form only for a case that toggles, as a maximise followed by a
        // restore.
        SCOPED_TRACE(c.name);
        commands.clear();
        window.CaptionHeight = c.captionHeight;
        window.TitleButtonFlags = c.titleButtonFlags;
        Send(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(50, c.y));
        EXPECT_EQ(window.CaptionMaximized, c.toggles ? 1 : 0);
        EXPECT_EQ(window.Maximized, c.toggles ? 1 : 0);
        Send(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(50, c.y));
        EXPECT_EQ(window.CaptionMaximized, 0);
        EXPECT_EQ(window.Maximized, 0);
        if (c.toggles) {
            EXPECT_THAT(commands, ElementsAre(SC_MAXIMIZE, SC_RESTORE));
        } else {
            EXPECT_TRUE(commands.empty());
        }
    }
}

// --- Size limits and position changes ---

TEST_F(LifeCycleTest, SizeLimitsAndTheMaximisedSizeAnswerTheMinMaxQuery) {
    // Distinct values in every field show that, with no limits set, nothing is written.
    const MINMAXINFO untouched{{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}};
    MINMAXINFO info = untouched;
    Send(WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
    EXPECT_EQ(std::memcmp(&info, &untouched, sizeof info), 0);

    // With limits set, 100 x 80 becomes the minimum track size and 640 x 480 the maximum.
    window.SizeLimits = {1, 100, 80, 640, 480};
    Send(WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
    EXPECT_EQ(info.ptMinTrackSize.x, 100);
    EXPECT_EQ(info.ptMinTrackSize.y, 80);
    EXPECT_EQ(info.ptMaxTrackSize.x, 640);
    EXPECT_EQ(info.ptMaxSize.y, 480);

    // When maximised, the maximised position and size and the maximum track size come from the
    // work area, while the minimum track size keeps its limit.
    window.Maximized = 1;
    RECT area{};
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0);
    Send(WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
    EXPECT_EQ(info.ptMaxPosition.x, area.left);
    EXPECT_EQ(info.ptMaxSize.x, area.right - area.left);
    EXPECT_EQ(info.ptMaxTrackSize.y, area.bottom - area.top);
    EXPECT_EQ(info.ptMinTrackSize.x, 100);
}

TEST_F(LifeCycleTest, APositionChangeCallsTheMovingRoutineASizeChangeTheSizingRoutine) {
    // The second routine is collected as moving. While hidden, a position change without
    // SWP_NOSIZE calls it with x and y even when the size changes, and records the new size as the
    // picture size. The SWP_NOSIZE change causes no call at all.
    std::vector<std::vector<std::intptr_t>> sizing, moving;
    window.SizingRoutine = [&](EventArgsView a) { sizing.emplace_back(a.begin(), a.end()); };
    window.HiddenSizingRoutine = [&](EventArgsView a) { moving.emplace_back(a.begin(), a.end()); };
    WINDOWPOS same{host, nullptr, 30, 40, 300, 200, 0};
    Send(WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&same));
    WINDOWPOS keepsSize{host, nullptr, 50, 60, 999, 999, SWP_NOSIZE};
    Send(WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&keepsSize));
    WINDOWPOS hiddenResize{host, nullptr, 1, 2, 320, 210, 0};
    Send(WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&hiddenResize));
    ASSERT_EQ(moving.size(), 2u);
    EXPECT_THAT(moving[0], ElementsAre(ToArg(host), 30, 40));
    EXPECT_THAT(moving[1], ElementsAre(ToArg(host), 1, 2)) << "a hidden window is only moved";
    EXPECT_TRUE(sizing.empty());
    EXPECT_EQ(window.PictureWidth, 320);
    EXPECT_EQ(window.PictureHeight, 210);

    // Shown far outside the screen, where no other test's pointer goes.
    SetWindowPos(host, nullptr, -4000, -4000, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    ShowWindow(host, SW_SHOWNA);
    moving.clear();
    sizing.clear();
    // Once shown, a resize calls SizingRoutine with the new width and height and does not call the
    // moving routine.
    WINDOWPOS resize{host, nullptr, -4000, -4000, 350, 250, 0};
    Send(WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&resize));
    ASSERT_EQ(sizing.size(), 1u);
    EXPECT_THAT(sizing[0], ElementsAre(ToArg(host), 350, 250));
    EXPECT_TRUE(moving.empty());

    // A caption drag that pushes the top above the screen keeps the height.
    window.SizingActive = 1;
    RECT client{};
    GetClientRect(host, &client);
    WINDOWPOS dragged{host, nullptr, 10, -10, 350, 900, 0};
    Send(WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&dragged));
    // The height of the dragged position is reset to the window's current client height, not the
    // 900 asked for.
    EXPECT_EQ(dragged.cy, client.bottom);
    ShowWindow(host, SW_HIDE);
}

// --- Dropped files ---

HGLOBAL MakeDrop(const std::vector<std::string>& names) {
    // The layout is a DROPFILES header followed by each ANSI name with its terminator, then one
    // more zero to end the list. The extra byte and GHND's zero fill supply those terminators, and
    // pFiles is the offset of the first name. The caller owns the handle until a window releases
    // it.
    std::size_t bytes = sizeof(DROPFILES) + 1;
    for (const std::string& name : names) bytes += name.size() + 1;
    HGLOBAL drop = GlobalAlloc(GHND, bytes);
    auto* files = static_cast<DROPFILES*>(GlobalLock(drop));
    files->pFiles = sizeof(DROPFILES);
    files->fWide = FALSE;
    char* out = reinterpret_cast<char*>(files + 1);
    for (const std::string& name : names) {
        std::memcpy(out, name.data(), name.size());
        out += name.size() + 1;
    }
    GlobalUnlock(drop);
    return drop;
}

TEST_F(LifeCycleTest, DroppedFilesReachTheRoutineWholeAndInOrder) {
    // A name of more than 300 characters, longer than MAX_PATH, checks that names arrive whole and
    // are not cut down.
    const std::string longName = "C:\\" + std::string(300, 'x') + ".mp3";
    const std::vector<std::string> names{"C:\\音效\\一.mp3", longName, "D:\\b.wav"};
    struct Drop {
        std::string name;
        std::intptr_t lParam;
        std::intptr_t hovered;
    };
    std::vector<Drop> drops;
    window.SetAcceptFiles(1);
    // The routine gets the window, a pointer to one name, the message's lParam and the last
    // hovered control.
    window.SetDropHandler([&](EventArgsView a) {
        EXPECT_EQ(a[0], ToArg(host));
        drops.push_back({reinterpret_cast<const char*>(a[1]), a[2], a[3]});
    });
    SetLastHoveredControl(3);
    EXPECT_EQ(Send(WM_DROPFILES, reinterpret_cast<WPARAM>(MakeDrop(names)), 42), 0);
    ASSERT_EQ(drops.size(), 3u);
    for (std::size_t i = 0; i < names.size(); ++i) {
        EXPECT_EQ(drops[i].name, names[i]);
        EXPECT_EQ(drops[i].lParam, 42);
        EXPECT_EQ(drops[i].hovered, 3);
    }
    // The hovered control is reset to 0 so that later tests see none.
    SetLastHoveredControl(0);
}

TEST_F(LifeCycleTest, AWindowThatTakesFilesReleasesEveryDropAndAnyOtherTouchesNone) {
    // Anybody can post WM_DROPFILES with any handle: a window that takes no files neither reads
    // nor frees it. One that takes files releases each drop, also without a routine to read it.
    int calls = 0;
    const EventRoutine routine = [&](EventArgsView) { ++calls; };
    const struct Case {
        int accept;
        bool routine;
        bool read;
        bool released;
    } cases[] = {{0, true, false, false}, {1, false, false, true}, {0, false, false, false}, {1, true, true, true}};
    for (const Case& c : cases) {
        window.SetAcceptFiles(c.accept);
        window.SetDropHandler(c.routine ? routine : EventRoutine{});
        calls = 0;
        HGLOBAL drop = MakeDrop({"C:\\a.wav"});
        EXPECT_EQ(Send(WM_DROPFILES, reinterpret_cast<WPARAM>(drop), 0), 0);
        EXPECT_EQ(calls, c.read ? 1 : 0) << c.accept << c.routine;
        if (c.released) {
            // DragFinish freed the block: the handle names nothing any more.
            EXPECT_EQ(GlobalSize(drop), 0u) << c.accept << c.routine;
        } else {
            // Still the caller's: its bytes are there and it is freed here.
            ASSERT_NE(GlobalSize(drop), 0u) << c.accept << c.routine;
            EXPECT_EQ(GlobalFree(drop), nullptr);
        }
    }
    // A window made to take files takes them; once asked to close it takes none.
    LayeredWindow taking;
    CreateOptions o = sbtest::HiddenWindow(60, 40);
    o.acceptFiles = 1;
    HWND w = taking.Create(o);
    ASSERT_TRUE(w);
    EXPECT_EQ(taking.AcceptFiles, 1);
    taking.Close();
    EXPECT_EQ(taking.AcceptFiles, 0);
    DestroyWindow(w);
}

// A mark whose copies note where they live: a routine can tell whether the closure it runs in
// still exists.
struct LiveMark {
    // A function-local static set holding the address of every LiveMark that currently exists.
    static std::set<const LiveMark*>& Live() {
        static std::set<const LiveMark*> live;
        return live;
    }
    LiveMark() { Live().insert(this); }
    // A copy registers its own address. Assignment changes no addresses, so it leaves the set as
    // it is.
    LiveMark(const LiveMark&) { Live().insert(this); }
    LiveMark& operator=(const LiveMark&) = default;
    ~LiveMark() { Live().erase(this); }
};

TEST_F(LifeCycleTest, ACreatedRoutineMayDestroyItsOwnWindow) {
    // Statics, because the routine captures only its mark; they are reset here since they outlive
    // each test run.
    static bool runningClosureLived = false;
    static HWND made = nullptr;
    runningClosureLived = false;
    LayeredWindow destroyed;
    CreateOptions o = sbtest::HiddenWindow(60, 40);
    // The routine destroys the window from inside Create, then checks whether its own mark's
    // address is still in the set, which is true only if the closure object running it still
    // exists.
    o.createdRoutine = [mark = LiveMark{}](std::intptr_t w) {
        made = reinterpret_cast<HWND>(w);
        DestroyWindow(made);
        // Only the address of the closure's own mark is taken: no freed memory is read.
        runningClosureLived = LiveMark::Live().count(&mark) == 1;
    };
    // After the window has gone, Create returns null and clears both the handle and
    // CreatedRoutine.
    EXPECT_EQ(destroyed.Create(o), nullptr) << "the window went during its creation";
    EXPECT_TRUE(runningClosureLived) << "the routine ran on a copy";
    EXPECT_FALSE(IsWindow(made));
    EXPECT_EQ(destroyed.WindowHandle, nullptr);
    EXPECT_FALSE(destroyed.CreatedRoutine);

    // The object makes a window again afterwards.
    EXPECT_TRUE(destroyed.Create(sbtest::HiddenWindow(60, 40)));
}

TEST_F(LifeCycleTest, DestructionMessagesSentFromAnotherThreadTearNothingDown) {
    ProbeControl control;
    ASSERT_EQ(control.Create(host, {10, 10, 50, 40}), 1);
    const int number = WindowRecordNumber(host);
    ASSERT_GT(number, 0);
    std::atomic<bool> done{false};
    // The messages are sent from another thread, as a caller of SendMessageA from outside could
    // send them. The window must neither tear down nor start again.
    std::thread sender([&] {
        SendMessageA(host, WM_DESTROY, 0, 0);
        SendMessageA(host, WM_NCDESTROY, 0, 0);
        SendMessageA(host, WM_CREATE, 0, 0);
        done = true;
    });
    // The sent messages are delivered while this thread waits for messages.
    while (!done) {
        // The wait wakes up on an incoming sent message or after 50 ms. PeekMessageA delivers
        // pending sent messages on this thread, which owns host; without this pumping, the
        // sender's SendMessageA calls would never return.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_SENDMESSAGE);
        MSG msg;
        PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE);
    }
    sender.join();
    // The record, the handle, the control entry and the FromHandle lookup are all unchanged.
    EXPECT_EQ(WindowRecordOf(host), GetWindowRecord(number)) << "the record is kept";
    EXPECT_EQ(window.WindowHandle, host);
    const ControlRecord* entry = ControlEntry(host, 1);
    ASSERT_NE(entry, nullptr);
    EXPECT_FALSE(entry->Free) << "the control lives";
    EXPECT_EQ(entry->ControlId, 1);
    EXPECT_EQ(LayeredWindow::FromHandle(host), &window);

    // Destroyed for real, the window is torn down as ever.
    DestroyWindow(host);
    EXPECT_EQ(window.WindowHandle, nullptr);
    EXPECT_TRUE(GetWindowRecord(number)->RecordFree);
}

// --- Handles that may name another window by now ---

TEST_F(LifeCycleTest, ARecordNumberOnAnotherWindowNamesNoRecord) {
    // The property is readable and writable by anybody: a window carrying this window's number is
    // not this window.
    sbtest::PlainWindow other;
    // Only the properties are copied onto the plain window. Every lookup rejects it, and
    // SendWindowMessage answers -1, while host still maps to its own object.
    SetPropValue(other, kPropRecordNumber, WindowRecordNumber(host));
    SetPropValue(other, kPropToolkitWindow, 1);
    EXPECT_EQ(WindowRecordOf(other), nullptr);
    EXPECT_EQ(LayeredWindow::FromHandle(other), nullptr);
    EXPECT_EQ(ControlEntry(other, 1), nullptr);
    EXPECT_EQ(SendWindowMessage(other, kRequestRepaintMessage, 0, 0), -1);
    EXPECT_EQ(LayeredWindow::FromHandle(host), &window);
}

TEST_F(LifeCycleTest, OnlyWindowsStillAttachedMoveWithTheOwner) {
    LayeredWindow attached;
    CreateOptions o = sbtest::HiddenWindow(60, 40);
    // The window is attached to host at (10, 10), in the first attach slot.
    o.parent = host;
    o.attachToOwner = 1;
    o.left = 10;
    o.top = 10;
    HWND a = attached.Create(o);
    ASSERT_TRUE(a);
    ASSERT_EQ(attached.AttachIndex, 1);
    // Two entries whose handles name windows that are not attached here (as a reused handle
    // would): a closed one, and a toolkit window of no owner.
    sbtest::PlainWindow reused(RECT{500, 500, 540, 540});
    LayeredWindow strangerWindow;
    CreateOptions so = sbtest::HiddenWindow(40, 40);
    so.left = 600;
    so.top = 600;
    const HWND stranger = strangerWindow.Create(so);
    ASSERT_TRUE(stranger);
    LayeredWindowRecord* record = WindowRecordOf(host);
    ASSERT_NE(record, nullptr);
    // Both entries are appended directly to host's record, so moving host has to deal with handles
    // it did not attach itself.
    record->AttachedWindows.push_back({reused, true, 0, 0});
    record->AttachedWindows.push_back({stranger, false, 0, 0});

    RECT before{};
    GetWindowRect(host, &before);
    // Host moves by (30, 20), and the attached window follows with its offset of 10 kept.
    MoveWindow(host, before.left + 30, before.top + 20, 300, 200, FALSE);
    RECT r{};
    GetWindowRect(a, &r);
    EXPECT_EQ(r.left, before.left + 30 + 10) << "the attached window follows";
    EXPECT_EQ(r.top, before.top + 20 + 10);
    GetWindowRect(reused, &r);
    EXPECT_EQ(r.left, 500) << "a closed entry moves nothing";
    GetWindowRect(stranger, &r);
    EXPECT_EQ(r.left, 600) << "a window attached to nothing stays";
    DestroyWindow(a);
}

TEST_F(LifeCycleTest, AModalWindowEnablesAgainOnlyTheWindowsItDisabled) {
    // The windows a modal window disabled, noted as it notes them; the second handle is taken by a
    // window of another class by the time the modal window goes.
    sbtest::PlainWindow same;
    sbtest::PlainWindow replaced;
    for (HWND w : {same.get(), replaced.get()}) EnableWindow(w, FALSE);
    // Each entry records the handle, the thread that owns the window and a class atom. The second
    // entry is noted with an atom one above the real class, so it does not match the window now
    // behind the handle. Destroying host enables again only the entry whose class still matches,
    // then empties the list.
    const auto note = [](HWND w, ATOM classAtom) {
        return DisabledWindowEntry{w, GetWindowThreadProcessId(w, nullptr), classAtom};
    };
    const ATOM plainClass = static_cast<ATOM>(GetClassLongA(same, GCW_ATOM));
    window.Modal = 1;
    window.DisabledWindows = {note(same, plainClass), note(replaced, static_cast<ATOM>(plainClass + 1))};
    DestroyWindow(host);
    EXPECT_TRUE(IsWindowEnabled(same));
    EXPECT_FALSE(IsWindowEnabled(replaced)) << "another window with the handle is left alone";
    EXPECT_TRUE(window.DisabledWindows.empty());
}

// --- The window class ---

TEST_F(LifeCycleTest, TheToolkitsWindowClassReportsDoubleClicks) {
    // Without CS_DBLCLKS, Windows reports two single clicks instead of WM_LBUTTONDBLCLK, which the
    // caption double-click handling tested above reacts to.
    EXPECT_NE(GetClassLongPtrA(host, GCL_STYLE) & CS_DBLCLKS, 0);
}

}  // namespace
