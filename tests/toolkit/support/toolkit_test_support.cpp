/*
 * Implements the toolkit test helpers: fixtures that start GDI+ and the toolkit and dispatch
 * leftover messages, objects entered by hand in a window's control table, recording objects and
 * controls that log each message and redraw, pixel readers and fillers over a surface's DIB
 * section, a draw hook that counts pictures, a notifier swap and a tooltip query. HostWindowTest
 * builds on ToolkitTest, so its SetUp starts the toolkit before it creates the hidden window.
 * RecordingObject and ProbeControl both log ReceivedMessage entries, and their Count and Sequence
 * filter that log by message number.
 */
#include "tests/toolkit/support/toolkit_test_support.h"

#include <commctrl.h>

#include <algorithm>
#include <cstdlib>

#include "drawing/gdiplus_api.h"
#include "platform/files.h"
#include "tests/drawing/dc_pixels.h"
#include "toolkit/window/toolkit_startup.h"

namespace sbtest {

// ASSERT_TRUE returns from SetUp on failure, so InitToolkit runs only after GDI+ has started.
void ToolkitTest::SetUp() {
    ASSERT_TRUE(drawing::StartGdiplus());
    toolkit::InitToolkit();
}

void ToolkitTest::TearDown() {
    // The messages a test left in the queue are dispatched here, while the fixture's members still
    // exist.
    ProcessEvents();
}

void HostWindowTest::SetUp() {
    // The base SetUp runs first, so the toolkit is started before the window is created.
    ToolkitTest::SetUp();
    host = window.Create(HiddenWindow(400, 300));
    ASSERT_TRUE(host);
}

void DropRoutines(toolkit::LayeredWindow& window) {
    // Each setter gets an empty routine, so whatever reaches the window after the test body runs
    // none of the test's callables.
    window.SetMessageHook({}, 0);
    window.SetLeftButtonDownHandler({});
    window.SetLeftButtonUpHandler({});
    window.SetRightButtonDownHandler({});
    window.SetRightButtonUpHandler({});
    window.SetDoubleClickHandler({});
    window.SetClickHandler({});
    window.SetRightDoubleClickHandler({});
    window.SetCloseHandler({});
    window.SetMouseEnterHandler({});
    window.SetMouseLeaveHandler({});
    window.SetActivatedHandler({});
    window.SetDeactivatedHandler({});
    window.SetKeyDownHandler({});
    window.SetKeyUpHandler({});
    window.SetMovedHandler({});
    window.SetResizedHandler({});
    window.SetCloseVetoHandler({});
    window.SetSizingHandler({});
    window.SetDropHandler({});
}

std::intptr_t RecordingObject::HandleMessage(HWND, UINT message, WPARAM wParam, LPARAM lParam) {
    messages.push_back({message, wParam, lParam});
    // Only a WM_SHOWWINDOW whose high word of lParam is 1, the show from the container, reaches
    // ApplyVisible. wParam 1 shows the object and any other value hides it.
    if (message == WM_SHOWWINDOW && HIWORD(lParam) == 1) {
        ApplyVisible(wParam == 1 ? 1 : 0, LOWORD(lParam) == 1 ? 1 : 0, 1);
    }
    return 1;
}

void RecordingObject::Redraw(int reason, std::optional<int>, std::optional<int>) {
    redraws.push_back(reason);
}

int RecordingObject::Count(UINT message) const {
    return static_cast<int>(std::count_if(messages.begin(), messages.end(),
                                          [message](const ReceivedMessage& m) { return m.message == message; }));
}

toolkit::ControlCreateOptions ControlOptionsAt(HWND host, RECT rect, bool tabStop, int container, int kind) {
    toolkit::ControlCreateOptions o;
    o.host = host;
    o.container = container;
    o.left = rect.left;
    o.top = rect.top;
    o.width = rect.right - rect.left;
    o.height = rect.bottom - rect.top;
    o.tabStop = tabStop ? 1 : 0;
    o.kind = kind;
    return o;
}

int ProbeControl::Create(HWND host, RECT rect, bool tabStop, int container, int kind) {
    return LayeredControl::Create(ControlOptionsAt(host, rect, tabStop, container, kind));
}

std::optional<std::intptr_t> ProbeControl::OnMessage(HWND, UINT message, WPARAM wParam, LPARAM lParam) {
    messages.push_back({message, wParam, lParam});
    // onMessage sees the message before the answers lookup. A message not named in answers returns
    // nullopt and is left to the default processing.
    if (onMessage) onMessage(message, wParam, lParam);
    if (const auto answer = answers.find(message); answer != answers.end()) return answer->second;
    return std::nullopt;
}

void ProbeControl::Redraw(int reason, std::optional<int>, std::optional<int>) {
    redraws.push_back(reason);
}

void ProbeControl::ForgetRoutines() {
    onMessage = nullptr;
    SetMessageHook({}, 0);
    // Clears the handler of each event index from 0 up to kEventCount - 1.
    for (int event = 0; event < toolkit::kEventCount; ++event) SetEventHandler(event, {});
}

int ProbeControl::Count(UINT message) const {
    return static_cast<int>(std::count_if(messages.begin(), messages.end(),
                                          [message](const ReceivedMessage& m) { return m.message == message; }));
}

// Keeps the order of arrival: messages A, B, A, C filtered by {A, C} give A, A, C.
std::vector<UINT> ProbeControl::Sequence(std::initializer_list<UINT> numbers) const {
    std::vector<UINT> out;
    for (const ReceivedMessage& m : messages) {
        if (std::find(numbers.begin(), numbers.end(), m.message) != numbers.end()) out.push_back(m.message);
    }
    return out;
}

int EnterControl(HWND window, toolkit::LayeredObject& object, RECT rect, int container) {
    toolkit::LayeredWindowRecord* record = toolkit::WindowRecordOf(window);
    if (!record) return 0;
    // The new entry is appended and its ID is the count after that: with two entries before, the
    // ID is 3.
    record->ControlRecords.emplace_back();
    const int id = record->ControlCount();
    toolkit::ControlRecord& entry = *record->Control(id);
    entry.ControlId = id;
    entry.ContainerId = container;
    entry.Rect = rect;
    entry.Shown = true;
    // The table keeps only the object's address, so the object must outlive its use through the
    // table.
    entry.Control = &object;
    object.SetHostWindow(window);
    object.SetControlId(id);
    object.SetContainer(container);
    // Left and top come from rect as they stand, and width and height from its extents: {10, 20,
    // 50, 45} gives 40 x 25.
    object.SetAttributes({.absLeft = rect.left,
                          .absTop = rect.top,
                          .width = rect.right - rect.left,
                          .height = rect.bottom - rect.top,
                          .visible = 1});
    return id;
}

toolkit::CreateOptions HiddenWindow(int width, int height) {
    toolkit::CreateOptions options;
    options.width = width;
    options.height = height;
    options.visible = 0;
    options.layered = 0;
    return options;
}

void FillSurface(HDC surface, RECT rect, std::uint32_t pixel) {
    const dcpixels::Section section = dcpixels::SectionOf(surface);
    for (int y = rect.top; y < rect.bottom; ++y) {
        for (int x = rect.left; x < rect.right; ++x) {
            // Pixels where At gives null are skipped, so the part of rect that lies beyond the
            // surface is left alone.
            if (std::uint32_t* p = section.At(x, y)) *p = pixel;
        }
    }
}

namespace {

std::intptr_t WINAPI CountPicture(std::intptr_t, std::intptr_t, std::intptr_t, std::intptr_t, std::intptr_t,
                                  std::intptr_t) {
    ++FinishedPictures();
    return 0;
}

}  // namespace

std::uintptr_t PictureCountingHook() { return reinterpret_cast<std::uintptr_t>(&CountPicture); }

int& FinishedPictures() {
    // One counter for the whole process, shared by every caller; nothing in this file resets it.
    static int pictures = 0;
    return pictures;
}

std::uint32_t SurfacePixel(HDC surface, int x, int y) {
    return DcPixel(surface, x, y);
}

std::vector<std::uint32_t> SurfacePixels(HDC surface) {
    const dcpixels::Section section = dcpixels::SectionOf(surface);
    std::vector<std::uint32_t> pixels;
    // A surface without DIB bits yields an empty vector.
    if (!section.bits) return pixels;
    // The product is taken in size_t so large surfaces don't overflow int.
    pixels.reserve(static_cast<std::size_t>(section.width) * static_cast<std::size_t>(section.height));
    for (int y = 0; y < section.height; ++y) {
        const std::uint32_t* line = section.At(0, y);
        pixels.insert(pixels.end(), line, line + section.width);
    }
    return pixels;
}

bool Near(std::uint32_t a, std::uint32_t b, int tolerance) {
    // Shifts 0, 8, 16 and 24 cover blue, green, red and alpha. For example, 0xFF102030 and
    // 0xFF122030 differ by 2 in green, which passes at the default tolerance but fails at 1.
    for (int shift = 0; shift < 32; shift += 8) {
        const int ca = static_cast<int>((a >> shift) & 0xFF);
        const int cb = static_cast<int>((b >> shift) & 0xFF);
        if (std::abs(ca - cb) > tolerance) return false;
    }
    return true;
}

void SolidControl::Redraw(int reason, std::optional<int>, std::optional<int>) {
    ++redraws;
    // The redraw is counted even when no surface is prepared.
    HDC surface = PrepareSurface(reason);
    if (!surface) return;
    FillSurface(surface, RECT{0, 0, LayeredObject::Width(), LayeredObject::Height()}, pixel);
    // Reason 0 only fills the surface. Create relies on this to paint the first face without
    // presenting it.
    if (reason != 0) Present();
}

int SolidControl::Create(HWND host, RECT rect, std::uint32_t face, int container) {
    pixel = face;
    toolkit::ControlCreateOptions o;
    o.host = host;
    o.container = container;
    o.left = rect.left;
    o.top = rect.top;
    o.width = rect.right - rect.left;
    o.height = rect.bottom - rect.top;
    const int id = LayeredControl::Create(o);
    // The first fill happens only when creation gave a positive ID.
    if (id > 0) Redraw(0);
    return id;
}

RecordedNotices::RecordedNotices()
    : previous_(toolkit::SetUserNotifier([this](const std::string& text) {
          texts.push_back(text);
          if (whenTold) whenTold();
          return IDOK;
      })) {}

RecordedNotices::~RecordedNotices() {
    toolkit::SetUserNotifier(std::move(previous_));
}

HeldTool ToolOf(HWND tooltip, HWND owner, UINT_PTR toolId) {
    char text[256] = {};
    TTTOOLINFOA info{};
    info.cbSize = TTTOOLINFOA_V1_SIZE;
    info.hwnd = owner;
    info.uId = toolId;
    info.lpszText = text;
    HeldTool tool;
    // A nonzero reply means the tool exists. Only then are rect, text and flags read, with text
    // limited to the 256-byte buffer.
    tool.found = SendMessageA(tooltip, TTM_GETTOOLINFOA, 0, reinterpret_cast<LPARAM>(&info)) != 0;
    if (!tool.found) return tool;
    tool.rect = info.rect;
    tool.text = text;
    tool.flags = info.uFlags;
    return tool;
}

}  // namespace sbtest
