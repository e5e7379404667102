/*
 * Thin wrappers over Win32 calls for work-area size, a thread's top-level windows, window
 * rectangles and text, style bits, font presence and file drops. FontInstalled keeps each answer
 * by face in a per-thread map until ForgetInstalledFonts empties it, so that must run whenever the
 * system's fonts change. The drop wrappers look up their shell32 export once, on first call, and
 * do nothing (or return 0) when the lookup failed. The by-kind accessors turn kinds 1 to 7 into
 * window-long indexes through a fixed table.
 */
#include "toolkit/window/window_helpers.h"

#include <map>

#include "drawing/conversions.h"
#include "platform/system_library.h"

namespace toolkit {

int WorkAreaWidth() {
    // Zero-initialised, so a call that writes nothing yields a width of 0.
    RECT area{};
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0);
    return area.right - area.left;
}

int WorkAreaHeight() {
    RECT area{};
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0);
    return area.bottom - area.top;
}

int ListThreadWindows(std::vector<HWND>& out) {
    const DWORD thread = GetCurrentThreadId();
    int added = 0;
    for (HWND window = FindWindowExA(nullptr, nullptr, nullptr, nullptr); window;
         window = FindWindowExA(nullptr, window, nullptr, nullptr)) {
        // FindWindowExA with no parent walks only top-level windows; out is appended to, never
        // cleared.
        if (GetWindowThreadProcessId(window, nullptr) != thread) continue;
        out.push_back(window);
        ++added;
    }
    return added;
}

int IsWindowDisabled(HWND window) {
    return (GetWindowLongPtrA(window, GWL_STYLE) & WS_DISABLED) ? 1 : 0;
}

RECT GetRectInParent(HWND window) {
    RECT r{};
    GetWindowRect(window, &r);
    RECT parent{};
    if (HWND p = GetParent(window)) GetWindowRect(p, &parent);
    // Without a parent, parent stays all zero and screen coordinates come back. A window at
    // (110,220) in a parent at (100,200) gives (10,20).
    return RECT{r.left - parent.left, r.top - parent.top, r.right - parent.left, r.bottom - parent.top};
}

std::string GetWindowTextAny(HWND window) {
    const int length = GetWindowTextLengthA(window);
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    // GetWindowTextA returns the characters copied without the terminator, so the resize drops the
    // spare slot.
    text.resize(static_cast<std::size_t>(GetWindowTextA(window, text.data(), length + 1)));
    if (!text.empty()) return text;
    // GetWindowTextA does not send WM_GETTEXT to another process's window, so the message is asked
    // for directly.
    const auto asked = SendMessageA(window, WM_GETTEXTLENGTH, 0, 0);
    if (asked <= 0) return {};
    text.assign(static_cast<std::size_t>(asked) + 1, '\0');
    const auto got =
        SendMessageA(window, WM_GETTEXT, static_cast<WPARAM>(asked) + 1, reinterpret_cast<LPARAM>(text.data()));
    // A reply outside 1..asked gives an empty string.
    text.resize(static_cast<std::size_t>(got > 0 && got <= asked ? got : 0));
    return text;
}

namespace {
// Stops the enumeration at the first font found.
int CALLBACK StopAtFirstFont(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM) {
    // This 0 becomes EnumFontsW's result, which FontInstalled reads as found.
    return 0;
}

// The answers so far, by face: every control paint asks, and each enumeration is a trip through
// the system's font list. Forgotten when the fonts change.
std::map<std::string, int>& KnownFaces() {
    // thread_local: each thread has its own map, and ForgetInstalledFonts clears only the
    // caller's.
    thread_local std::map<std::string, int> known;
    return known;
}
}  // namespace

int FontInstalled(const std::string& face) {
    if (face.empty()) return 0;
    // Kept 0 answers hit too, so a missing face is not looked up again until the map is cleared.
    if (const auto found = KnownFaces().find(face); found != KnownFaces().end()) return found->second;
    HDC screen = GetDC(nullptr);
    const std::wstring wide = drawing::TextToWide(face);
    const int result = EnumFontsW(screen, wide.c_str(), StopAtFirstFont, 0);
    ReleaseDC(nullptr, screen);
    return KnownFaces()[face] = result == 0 ? 1 : 0;
}

void ForgetInstalledFonts() { KnownFaces().clear(); }

namespace {
constexpr int kWindowLongIndex[] = {GWL_EXSTYLE,  GWLP_HINSTANCE,  GWLP_ID, GWL_STYLE,
                                    GWLP_WNDPROC, GWLP_HWNDPARENT, -26};
}

LONG_PTR GetWindowLongByKind(HWND window, int kind) {
    // Kind 4 reads kWindowLongIndex[3], GWL_STYLE.
    if (kind < 1 || kind > 7) return 0;
    return GetWindowLongPtrA(window, kWindowLongIndex[kind - 1]);
}

LONG_PTR SetWindowLongByKind(HWND window, LONG_PTR value, int kind) {
    if (kind < 1 || kind > 7) return 0;
    return SetWindowLongPtrA(window, kWindowLongIndex[kind - 1], value);
}

void MakeLayeredStyle(HWND window, bool transparent) {
    const LONG_PTR style = GetWindowLongPtrA(window, GWL_EXSTYLE);
    if (transparent) {
        // Both bits are added only when the style has neither.
        if (!(style & (WS_EX_LAYERED | WS_EX_TRANSPARENT))) {
            SetWindowLongPtrA(window, GWL_EXSTYLE, style | WS_EX_LAYERED | WS_EX_TRANSPARENT);
        }
    } else if (!(style & WS_EX_LAYERED)) {
        SetWindowLongPtrA(window, GWL_EXSTYLE, style | WS_EX_LAYERED);
    }
}

void AcceptDroppedFiles(HWND window, bool accept) {
    // The static keeps the first lookup's result, a failed one included, for every later call.
    static const auto accept_files = SystemExport<decltype(DragAcceptFiles)>("shell32.dll", "DragAcceptFiles");
    if (accept_files) accept_files(window, accept ? TRUE : FALSE);
}

UINT QueryDroppedFile(HDROP drop, UINT index, char* name, UINT size) {
    static const auto query = SystemExport<decltype(DragQueryFileA)>("shell32.dll", "DragQueryFileA");
    return query ? query(drop, index, name, size) : 0;
}

void FinishDrop(HDROP drop) {
    static const auto finish = SystemExport<decltype(DragFinish)>("shell32.dll", "DragFinish");
    if (finish) finish(drop);
}

}  // namespace toolkit
