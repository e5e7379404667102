// Forms on the display: place, class and styles, the created event before the first show, a
// take-over that subclasses the form, the visible, top-most and position properties, and modal
// shows.
#include "platform/form.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/message_loop.h"
#include "platform/timer_routines.h"

namespace {

FormDescription Description(int left, int top, int width, int height, HWND owner = nullptr) {
    FormDescription description;
    description.left = left;
    description.top = top;
    description.width = width;
    description.height = height;
    description.owner = owner;
    return description;
}

// The main form of the program: (50, 50), 775 x 490, no title.
FormDescription MainForm() { return Description(50, 50, 775, 490); }

RECT PlaceOf(HWND window) {
    RECT place{};
    GetWindowRect(window, &place);
    return place;
}

void ExpectPlace(HWND window, int left, int top, int width, int height) {
    const RECT place = PlaceOf(window);
    EXPECT_EQ(place.left, left);
    EXPECT_EQ(place.top, top);
    EXPECT_EQ(place.right - place.left, width);
    EXPECT_EQ(place.bottom - place.top, height);
}

TEST(FormTest, MainFormIsMadeHiddenAtItsPlaceAndRaisesCreatedBeforeItShows) {
    Form form;
    std::vector<std::string> events;
    bool visibleWhenCreated = true;
    HWND handleWhenCreated = nullptr;
    form.SetControlsRoutine([&](Form&) { events.push_back("controls"); });
    form.SetCreatedHandler([&](Form& created) {
        events.push_back("created");
        handleWhenCreated = created.Handle();
        visibleWhenCreated = IsWindowVisible(created.Handle()) != FALSE;
    });
    ASSERT_TRUE(form.Create(MainForm()));
    const HWND window = form.Handle();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(events, (std::vector<std::string>{"controls", "created"}));
    EXPECT_EQ(handleWhenCreated, window);
    EXPECT_FALSE(visibleWhenCreated);

    ExpectPlace(window, 50, 50, 775, 490);
    EXPECT_EQ(GetWindowTextLengthA(window), 0);
    EXPECT_NE(GetClassLongPtrA(window, GCL_STYLE) & CS_DBLCLKS, 0u);
    // Not 0, so that the toolkit's take-over writes its own window style.
    EXPECT_NE(GetWindowLongPtrA(window, GWL_EXSTYLE), 0);
    EXPECT_EQ(GetWindowLongPtrA(window, GWL_EXSTYLE) & WS_EX_LAYERED, 0);
    EXPECT_EQ(GetParent(window), nullptr);
    EXPECT_EQ(GetWindow(window, GW_OWNER), nullptr);
    EXPECT_FALSE(IsWindowVisible(window));
    EXPECT_FALSE(form.IsVisible());

    EXPECT_FALSE(form.Create(MainForm())) << "a form has one window";
    form.SetVisible(true);
    EXPECT_TRUE(IsWindowVisible(window));
    EXPECT_TRUE(form.IsVisible());
    form.SetVisible(false);
    EXPECT_FALSE(IsWindowVisible(window));
}

// A take-over as the toolkit makes it: subclassing in the created event, calling the form's
// procedure for everything it leaves alone.
WNDPROC formProcedure = nullptr;
int takenOverMessages = 0;

LRESULT CALLBACK TakeOverProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_APP + 7) {
        ++takenOverMessages;
        return 77;
    }
    const WNDPROC previous = formProcedure;
    if (message == WM_NCDESTROY) SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previous));
    return CallWindowProcA(previous, window, message, wParam, lParam);
}

TEST(FormTest, TakeOverInTheCreatedEventChainsToTheFormsProcedure) {
    Form form;
    int destroying = 0;
    HWND handleWhenDestroying = nullptr;
    form.SetCreatedHandler([](Form& created) {
        const HWND window = created.Handle();
        formProcedure = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&TakeOverProcedure)));
        // The style the toolkit writes for a window with an extended style.
        SetWindowLongPtrA(window, GWL_STYLE, (WS_CLIPSIBLINGS | WS_SYSMENU));
    });
    form.SetDestroyingHandler([&](Form& going) {
        ++destroying;
        handleWhenDestroying = going.Handle();
    });
    ASSERT_TRUE(form.Create(MainForm()));
    const HWND window = form.Handle();
    ASSERT_NE(formProcedure, nullptr);

    takenOverMessages = 0;
    EXPECT_EQ(SendMessageA(window, WM_APP + 7, 0, 0), 77);
    EXPECT_EQ(takenOverMessages, 1);
    // Messages the take-over leaves alone get the form's (default) handling.
    EXPECT_TRUE(SetWindowTextA(window, "x"));
    EXPECT_EQ(GetWindowTextLengthA(window), 1);
    EXPECT_EQ(static_cast<DWORD>(GetWindowLongPtrA(window, GWL_STYLE)) & ~(WS_VISIBLE | WS_MINIMIZE), 0x04080000u);

    // Destroyed by someone else: the form raises its event and lets the handle go.
    EXPECT_TRUE(DestroyWindow(window));
    EXPECT_EQ(destroying, 1);
    EXPECT_EQ(handleWhenDestroying, window);
    EXPECT_EQ(form.Handle(), nullptr);
    EXPECT_FALSE(form.IsVisible());
    form.SetVisible(true);  // no window: nothing happens
    EXPECT_TRUE(form.Create(MainForm())) << "a form can be made again";
}

TEST(FormTest, DestroyRaisesTheEventAndTheObjectsEndDestroysQuietly) {
    int destroying = 0;
    HWND survivor = nullptr;
    {
        Form form;
        form.SetDestroyingHandler([&](Form&) { ++destroying; });
        ASSERT_TRUE(form.Create(MainForm()));
        form.Destroy();
        EXPECT_EQ(destroying, 1);
        EXPECT_EQ(form.Handle(), nullptr);
        ASSERT_TRUE(form.Create(MainForm()));
        survivor = form.Handle();
    }
    EXPECT_EQ(destroying, 1) << "the object's end raises no event";
    EXPECT_FALSE(IsWindow(survivor));
}

// Two visible forms; the other one is active. The form's window moves are recorded by a procedure
// that subclasses it, as the toolkit does.
std::vector<UINT>* movesSeen = nullptr;
WNDPROC spiedProcedure = nullptr;

LRESULT CALLBACK MoveSpy(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_WINDOWPOSCHANGING && movesSeen) movesSeen->push_back(reinterpret_cast<WINDOWPOS*>(lParam)->flags);
    return CallWindowProcA(spiedProcedure, window, message, wParam, lParam);
}

class VisibleFormTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(form.Create(MainForm()));
        ASSERT_TRUE(other.Create(Description(0, 0, 200, 100)));
        spiedProcedure = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrA(form.Handle(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&MoveSpy)));
        form.SetVisible(true);
        other.SetVisible(true);
        SetActiveWindow(other.Handle());
        ASSERT_EQ(GetActiveWindow(), other.Handle());
        movesSeen = &moves;
    }
    void TearDown() override {
        movesSeen = nullptr;
        SetWindowLongPtrA(form.Handle(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(spiedProcedure));
    }

    // Where position 1 puts the main form.
    static POINT Centre() {
        return {(GetSystemMetrics(SM_CXSCREEN) - 775) / 2, (GetSystemMetrics(SM_CYSCREEN) - 490) / 2};
    }

    // Every move since the last call asked not to activate the form nor change its z-order.
    void ExpectMovesNeitherActivateNorReorder() {
        EXPECT_FALSE(moves.empty());
        for (const UINT flags : moves) {
            EXPECT_EQ(flags & SWP_NOACTIVATE, static_cast<UINT>(SWP_NOACTIVATE)) << std::hex << flags;
            EXPECT_EQ(flags & SWP_NOZORDER, static_cast<UINT>(SWP_NOZORDER)) << std::hex << flags;
        }
        moves.clear();
    }

    Form form;
    Form other;
    std::vector<UINT> moves;
};

TEST_F(VisibleFormTest, CentringMovesAVisibleFormWithoutActivatingOrSizingIt) {
    form.SetPosition(kFormCentred);
    ExpectPlace(form.Handle(), Centre().x, Centre().y, 775, 490);
    EXPECT_EQ(GetActiveWindow(), other.Handle());
    ExpectMovesNeitherActivateNorReorder();
    EXPECT_EQ(form.Position(), kFormCentred);

    form.SetPosition(kFormCentred);
    EXPECT_TRUE(moves.empty()) << "there already: not moved again";
}

TEST_F(VisibleFormTest, CentringRestoresAMinimisedForm) {
    ShowWindow(form.Handle(), SW_SHOWMINNOACTIVE);
    ASSERT_TRUE(IsIconic(form.Handle()));
    moves.clear();

    form.SetPosition(kFormCentred);
    EXPECT_FALSE(IsIconic(form.Handle()));
    EXPECT_TRUE(IsWindowVisible(form.Handle()));
    ExpectPlace(form.Handle(), Centre().x, Centre().y, 775, 490);
    // Restored without activation as Windows does it; Wine's display driver activates a window it
    // un-minimises whatever was asked, so the request is what can be checked here.
    ExpectMovesNeitherActivateNorReorder();
}

TEST_F(VisibleFormTest, CentringRestoresAMaximisedFormToItsSize) {
    form.SetPosition(kFormMaximised);
    ASSERT_TRUE(IsZoomed(form.Handle()));
    moves.clear();
    form.SetPosition(kFormCentred);
    EXPECT_FALSE(IsZoomed(form.Handle()));
    ExpectPlace(form.Handle(), Centre().x, Centre().y, 775, 490);
    ExpectMovesNeitherActivateNorReorder();
}

TEST_F(VisibleFormTest, PositionsApplyWhileVisibleAndAHiddenFormOnlyTakesTheValue) {
    form.SetPosition(kFormMinimised);
    EXPECT_TRUE(IsIconic(form.Handle()));
    EXPECT_EQ(GetActiveWindow(), other.Handle());
    form.SetPosition(kFormNormal);
    EXPECT_FALSE(IsIconic(form.Handle()));
    ExpectPlace(form.Handle(), 50, 50, 775, 490);
    form.SetPosition(kFormMaximised);
    EXPECT_TRUE(IsZoomed(form.Handle()));
    form.SetPosition(kFormNormal);
    EXPECT_FALSE(IsZoomed(form.Handle()));
    ExpectPlace(form.Handle(), 50, 50, 775, 490);

    for (int ignored : {-1, 4, 100}) {
        form.SetPosition(ignored);
        EXPECT_EQ(form.Position(), kFormNormal) << ignored;
    }

    form.SetVisible(false);
    moves.clear();
    form.SetPosition(kFormCentred);
    EXPECT_EQ(form.Position(), kFormCentred);
    EXPECT_FALSE(IsWindowVisible(form.Handle()));
    ExpectPlace(form.Handle(), 50, 50, 775, 490);
    form.SetPosition(kFormMinimised);
    EXPECT_FALSE(IsIconic(form.Handle()));
    EXPECT_TRUE(moves.empty());
}

TEST_F(VisibleFormTest, TopMostTogglesWithoutMovingOrActivating) {
    EXPECT_FALSE(form.IsTopmost());
    form.SetTopmost(true);
    EXPECT_TRUE(form.IsTopmost());
    EXPECT_NE(GetWindowLongPtrA(form.Handle(), GWL_EXSTYLE) & WS_EX_TOPMOST, 0);
    EXPECT_EQ(GetActiveWindow(), other.Handle());
    ExpectPlace(form.Handle(), 50, 50, 775, 490);
    form.SetTopmost(false);
    EXPECT_FALSE(form.IsTopmost());
    EXPECT_EQ(GetActiveWindow(), other.Handle());
}

// What the user does while a modal form runs, from a thread timer of the modal loop.
struct ModalScript {
    Form* main = nullptr;
    Form* editor = nullptr;
    bool mainEnabledDuringShow = true;
    bool editorVisibleDuringShow = false;
    int quitCode = -1;  // >= 0: post a quit instead of closing the editor
    bool closeMessage = false;  // closed with WM_CLOSE instead of Destroy
    // Whether the main form was enabled when the editor was hidden on its way out: the system
    // passes the activation on then.
    std::vector<bool> mainEnabledWhenHiding;
};
ModalScript* script = nullptr;

LRESULT CALLBACK WatchEditorHide(int code, WPARAM wParam, LPARAM lParam) {
    const auto* sent = reinterpret_cast<const CWPSTRUCT*>(lParam);
    if (code == HC_ACTION && script && sent->message == WM_WINDOWPOSCHANGING && sent->hwnd == script->editor->Handle() &&
        (reinterpret_cast<const WINDOWPOS*>(sent->lParam)->flags & SWP_HIDEWINDOW)) {
        script->mainEnabledWhenHiding.push_back(IsWindowEnabled(script->main->Handle()) != FALSE);
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

void CALLBACK ActDuringModalShow(HWND, UINT, UINT_PTR timer, DWORD) {
    KillTimerWithRoutine(nullptr, timer);
    script->mainEnabledDuringShow = IsWindowEnabled(script->main->Handle()) != FALSE;
    script->editorVisibleDuringShow = IsWindowVisible(script->editor->Handle()) != FALSE;
    if (script->quitCode >= 0) {
        PostQuitMessage(script->quitCode);
    } else if (script->closeMessage) {
        SendMessageA(script->editor->Handle(), WM_CLOSE, 0, 0);
    } else {
        script->editor->Destroy();
    }
}

class ModalFormTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(main.Create(MainForm()));
        main.SetVisible(true);
        editor.SetDestroyingHandler([this](Form&) {
            ++destroying;
            mainEnabledWhenDestroying = IsWindowEnabled(main.Handle()) != FALSE;
        });
        ASSERT_TRUE(editor.Create(Description(50, 50, 450, 250, main.Handle())));
        state.main = &main;
        state.editor = &editor;
        script = &state;
        SetTimerWithRoutine(nullptr, 0, 20, ActDuringModalShow);
    }
    void TearDown() override { script = nullptr; }

    Form main;
    Form editor;
    ModalScript state;
    int destroying = 0;
    bool mainEnabledWhenDestroying = false;
};

TEST_F(ModalFormTest, SecondFormDisablesItsOwnerUntilItIsDestroyed) {
    ExpectPlace(editor.Handle(), 50, 50, 450, 250);
    EXPECT_EQ(GetWindow(editor.Handle(), GW_OWNER), main.Handle());

    EXPECT_TRUE(editor.ShowModal());
    EXPECT_FALSE(state.mainEnabledDuringShow);
    EXPECT_TRUE(state.editorVisibleDuringShow);
    EXPECT_EQ(destroying, 1);
    EXPECT_TRUE(mainEnabledWhenDestroying) << "enabled before the form goes, to take the activation";
    EXPECT_TRUE(IsWindowEnabled(main.Handle()));
    EXPECT_EQ(editor.Handle(), nullptr);
    EXPECT_FALSE(editor.ShowModal()) << "no window";
}

// Destroyed or closed, the editor enables its owner before it is hidden on its way out, so that
// the system passes the activation to the owner and not to another window.
TEST_F(ModalFormTest, TheOwnerIsEnabledBeforeTheFormGoesAndTakesTheActivation) {
    const std::unique_ptr<std::remove_pointer_t<HHOOK>, decltype(&UnhookWindowsHookEx)> hook(
        SetWindowsHookExA(WH_CALLWNDPROC, WatchEditorHide, nullptr, GetCurrentThreadId()), &UnhookWindowsHookEx);
    ASSERT_TRUE(hook);
    for (const bool closeMessage : {false, true}) {
        SCOPED_TRACE(closeMessage ? "WM_CLOSE" : "Destroy");
        if (!editor.Handle()) {
            ASSERT_TRUE(editor.Create(Description(50, 50, 450, 250, main.Handle())));
            SetTimerWithRoutine(nullptr, 0, 20, ActDuringModalShow);
        }
        SetForegroundWindow(main.Handle());
        state.closeMessage = closeMessage;
        state.mainEnabledWhenHiding.clear();
        EXPECT_TRUE(editor.ShowModal());
        EXPECT_FALSE(state.mainEnabledDuringShow);
        EXPECT_EQ(state.mainEnabledWhenHiding, std::vector<bool>{true});
        EXPECT_EQ(GetActiveWindow(), main.Handle());
    }
}

TEST_F(ModalFormTest, QuitDuringAModalShowDestroysTheFormAndReachesTheProgramsLoop) {
    state.quitCode = 5;
    EXPECT_FALSE(editor.ShowModal());
    EXPECT_FALSE(state.mainEnabledDuringShow);
    EXPECT_EQ(destroying, 1);
    EXPECT_EQ(editor.Handle(), nullptr);
    EXPECT_TRUE(IsWindowEnabled(main.Handle()));
    EXPECT_EQ(RunMessageLoop(), 5);
}

}  // namespace
