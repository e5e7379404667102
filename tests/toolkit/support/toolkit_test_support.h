// Helpers of the toolkit tests: the toolkit started for each test, objects entered in a window's
// control table by hand, and recording objects that show what reached them.
#pragma once

#include <gtest/gtest.h>

#include <windows.h>

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/gui_support.h"
#include "tests/support/test_support.h"
#include "toolkit/controls/base/layered_control.h"
#include "toolkit/window/layered_object.h"
#include "toolkit/window/layered_window.h"
#include "toolkit/window/user_notice.h"
#include "toolkit/window/window_list.h"

namespace sbtest {

// GDI+ and the toolkit started; messages left by a test are dispatched after it.
class ToolkitTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
};

// A ToolkitTest with a hidden 400 x 300 toolkit window for the case's controls.
class HostWindowTest : public ToolkitTest {
protected:
    void SetUp() override;

    toolkit::LayeredWindow window;
    HWND host = nullptr;
};

// Takes every routine a test may give a window off it: its message hook and its event, close,
// close query, size and drop routines, which may refer to the test body's locals. A fixture whose
// window outlives the test body calls it first thing in its TearDown: what still reaches the
// window then (the messages left in the queue, its deactivation and destruction) must not reach
// locals that are gone.
void DropRoutines(toolkit::LayeredWindow& window);

// A message as an object received it.
struct ReceivedMessage {
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
};

// A toolkit object that records the messages and redraws that reach it. It answers WM_SHOWWINDOW
// from its container (lParam kShowFromContainer) with ApplyVisible, as controls do, and 1 to
// everything else.
class RecordingObject : public toolkit::LayeredObject {
public:
    std::intptr_t HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;
    void Redraw(int reason, std::optional<int> value1, std::optional<int> value2) override;
    int Count(UINT message) const;

    std::vector<ReceivedMessage> messages;
    std::vector<int> redraws;
};

// A control of the tests, made through LayeredControl::Create: it records the messages that reach
// its own handling (inside the message frame, before the default processing) and its redraws.
// A message named in `answers` is answered with that value there; `onMessage` sees each message
// first.
// The create options of a test control on host at rect (container 0 = on the window).
toolkit::ControlCreateOptions ControlOptionsAt(HWND host, RECT rect, bool tabStop, int container, int kind);

class ProbeControl : public toolkit::LayeredControl {
public:
    // Enters the control in host at rect (window client coordinates, or relative to container).
    // Its ID, 0 when refused.
    int Create(HWND host, RECT rect, bool tabStop = false, int container = 0, int kind = toolkit::kKindLabel);
    std::optional<std::intptr_t> OnMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;
    void Redraw(int reason, std::optional<int> value1, std::optional<int> value2) override;
    int Count(UINT message) const;
    // The messages received, in order, keeping only those of the given numbers.
    std::vector<UINT> Sequence(std::initializer_list<UINT> numbers) const;
    // Drops every routine a case gave the control (onMessage, the message hook, the event
    // routines): they capture the case's own locals, which are gone by the time the window's
    // destruction reaches the control.
    void ForgetRoutines();

    std::vector<ReceivedMessage> messages;
    std::vector<int> redraws;
    std::map<UINT, std::intptr_t> answers;
    std::function<void(UINT, WPARAM, LPARAM)> onMessage;
};

// Enters object in the control table of a toolkit window as the next entry (the free ones are not
// reused): its rectangle in window coordinates, its container, shown. The new ID.
int EnterControl(HWND window, toolkit::LayeredObject& object, RECT rect, int container = 0);

// A hidden toolkit window made by Create: painted by BitBlt unless layered is given.
toolkit::CreateOptions HiddenWindow(int width = 300, int height = 200);

// Sets the rectangle of a 32-bit surface to one stored value (0xAARRGGBB, premultiplied).
void FillSurface(HDC surface, RECT rect, std::uint32_t pixel);
// The stored pixel of a 32-bit surface (0xAARRGGBB, premultiplied); 0xDEADBEEF outside it.
std::uint32_t SurfacePixel(HDC surface, int x, int y);
// Every pixel of a 32-bit surface as stored, line by line from the top; empty for another kind.
std::vector<std::uint32_t> SurfacePixels(HDC surface);
// Whether two colours differ by at most tolerance in every channel, alpha included.
bool Near(std::uint32_t a, std::uint32_t b, int tolerance = 2);

// A tool of a tooltip window as the tooltip holds it: its area in the owner, text and flags;
// found is false when the tooltip has no tool of that owner and ID.
struct HeldTool {
    bool found = false;
    RECT rect{};
    std::string text;
    UINT flags = 0;
};
HeldTool ToolOf(HWND tooltip, HWND owner, UINT_PTR toolId);

// A draw hook routine for mode 0 (called once with every finished picture) that counts the
// pictures in FinishedPictures.
std::uintptr_t PictureCountingHook();
int& FinishedPictures();

// A control whose face is one stored pixel value all over: its Redraw prepares its surface, fills
// it and, for a reason other than 0, presents it.
class SolidControl : public toolkit::LayeredControl {
public:
    void Redraw(int reason, std::optional<int> value1 = std::nullopt, std::optional<int> value2 = std::nullopt) override;
    // Creates it at (left, top) of its container with that size and face.
    int Create(HWND host, RECT rect, std::uint32_t face, int container = 0);

    std::uint32_t pixel = 0xFF000000;
    int redraws = 0;
};

// Keys held down in the thread's keyboard state while it lives (GetKeyState reads them); the state
// before is put back.
class HeldKeys {
public:
    explicit HeldKeys(std::initializer_list<BYTE> keys) {
        GetKeyboardState(saved_.data());
        std::array<BYTE, 256> state = saved_;
        for (BYTE key : keys) state[key] = 0x80;
        SetKeyboardState(state.data());
    }
    ~HeldKeys() { SetKeyboardState(saved_.data()); }
    HeldKeys(const HeldKeys&) = delete;
    HeldKeys& operator=(const HeldKeys&) = delete;

private:
    std::array<BYTE, 256> saved_{};
};

// While it lives, the toolkit's notices go to `texts` instead of a message box (answered IDOK).
class RecordedNotices {
public:
    RecordedNotices();
    ~RecordedNotices();
    RecordedNotices(const RecordedNotices&) = delete;
    RecordedNotices& operator=(const RecordedNotices&) = delete;

    std::vector<std::string> texts;
    // Called as each notice is shown, for a look at what is on the screen at that moment.
    std::function<void()> whenTold;

private:
    toolkit::UserNotifier previous_;
};

}  // namespace sbtest
