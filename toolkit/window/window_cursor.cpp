// The window cursor: a built-in shape, a cursor file or the bytes of one. Cursors the window makes
// are owned by it (OwnedCursors) and destroyed once neither the window nor its class uses them;
// shared built-in cursors are never destroyed.
#include "toolkit/window/window_cursor.h"

#include <algorithm>
#include <array>
#include <map>
#include <mutex>
#include <vector>

#include "toolkit/window/layered_window.h"
#include "toolkit/window/window_properties.h"

namespace toolkit {
namespace {

// The built-in cursors by the number of their name, each loaded once: shared cursors are never
// destroyed, and the system looks a cursor up in its resources under the loader's lock, which
// waits for any library another thread is loading meanwhile.
HCURSOR BuiltInCursor(LPCSTR name) {
    static std::mutex mutex;
    static std::map<std::uintptr_t, HCURSOR> loaded;
    const std::lock_guard lock(mutex);
    HCURSOR& cursor = loaded[reinterpret_cast<std::uintptr_t>(name)];
    if (!cursor) cursor = LoadCursorA(nullptr, name);
    return cursor;
}

HCURSOR ClassCursorOf(HWND window) {
    return reinterpret_cast<HCURSOR>(GetClassLongPtrA(window, GCLP_HCURSOR));
}

void SetClassCursor(HWND window, HCURSOR cursor) {
    SetClassLongPtrA(window, GCLP_HCURSOR, reinterpret_cast<LONG_PTR>(cursor));
}

std::uint32_t ReadWord(std::span<const std::uint8_t> bytes, std::size_t at) {
    return static_cast<std::uint32_t>(bytes[at]) | (static_cast<std::uint32_t>(bytes[at + 1]) << 8);
}

std::uint32_t ReadDword(std::span<const std::uint8_t> bytes, std::size_t at) {
    return ReadWord(bytes, at) | (ReadWord(bytes, at + 2) << 16);
}

// Cursors loaded from files for other windows' classes: kept, one per window, for the program's
// life, since the other window's class goes on using it. Setting another replaces the earlier.
std::map<HWND, UniqueCursor>& CursorsOfOtherWindows() {
    static std::map<HWND, UniqueCursor> cursors;
    return cursors;
}

constexpr std::size_t kCursorHeaderSize = 22;  // the file header and the first directory entry

}  // namespace

HCURSOR CursorForShape(int shape) {
    static const std::array<LPCSTR, 12> kShapes{IDC_CROSS,    IDC_HELP,   IDC_IBEAM,    IDC_NO,
                                                    IDC_SIZEALL,  IDC_SIZENESW, IDC_SIZENS, IDC_SIZENWSE,
                                                    IDC_SIZEWE,   IDC_UPARROW, IDC_WAIT,   IDC_HAND};
    if (shape >= 1 && shape <= static_cast<int>(kShapes.size())) return BuiltInCursor(kShapes[shape - 1]);
    return BuiltInCursor(IDC_ARROW);
}

HCURSOR CursorForByte(int value) {
    static const std::array<LPCSTR, 14> kBytes{IDC_ARROW,   IDC_CROSS,   IDC_IBEAM,    IDC_WAIT,    IDC_HELP,
                                                   IDC_APPSTARTING, IDC_NO,  IDC_SIZEALL,  IDC_SIZENESW, IDC_SIZENS,
                                                   IDC_SIZENWSE, IDC_SIZEWE, IDC_UPARROW,  IDC_HAND};
    if (value >= 1 && value <= static_cast<int>(kBytes.size())) return BuiltInCursor(kBytes[value - 1]);
    return BuiltInCursor(IDC_ARROW);
}

HCURSOR CursorFromBytes(std::span<const std::uint8_t> bytes) {
    if (bytes.size() <= kCursorHeaderSize) return nullptr;
    if (ReadWord(bytes, 0) != 0 || ReadWord(bytes, 2) != 2 || ReadWord(bytes, 4) == 0) return nullptr;
    const int width = bytes[6];
    const int height = bytes[7];
    const std::uint32_t hotspotX = ReadWord(bytes, 10);
    const std::uint32_t hotspotY = ReadWord(bytes, 12);
    const std::uint64_t size = ReadDword(bytes, 14);
    const std::uint64_t offset = ReadDword(bytes, 18);
    const std::uint64_t length = bytes.size();
    // In 64 bits, so that an offset and size that wrap around in 32 bits cannot pass.
    if (size == 0 || offset > length || size > length - offset || size > length - kCursorHeaderSize) return nullptr;
    // The resource form of a cursor: its hotspot, then the image.
    std::vector<std::uint8_t> resource(static_cast<std::size_t>(size) + 4);
    const std::uint32_t hotspot = hotspotX | (hotspotY << 16);
    for (int i = 0; i < 4; ++i) resource[i] = static_cast<std::uint8_t>(hotspot >> (8 * i));
    std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(offset), static_cast<std::size_t>(size), resource.begin() + 4);
    return reinterpret_cast<HCURSOR>(CreateIconFromResourceEx(resource.data(), static_cast<DWORD>(resource.size()), FALSE,
                                                              0x30000, width, height, LR_DEFAULTCOLOR));
}

int LayeredWindow::SetCursor(std::optional<int> shape, std::optional<std::string> path, HWND target) {
    if (target && path && !path->empty()) {
        // Another window's class cursor, from a file.
        UniqueCursor cursor(LoadCursorFromFileA(path->c_str()));
        if (!cursor) return 0;
        SetClassCursor(target, cursor.get());
        SetPropValue(target, kPropWindowCursor, cursor.get());
        CursorsOfOtherWindows()[target] = std::move(cursor);
        return 1;
    }
    HCURSOR cursor = nullptr;
    if (path) {
        UniqueCursor loaded(LoadCursorFromFileA(path->c_str()));
        if (!loaded) return 0;  // WindowCursor stays as it was
        cursor = loaded.get();
        OwnedCursors.push_back(std::move(loaded));
    } else {
        cursor = CursorForShape(shape.value_or(0));
    }
    if (!cursor) return 0;
    const HWND window = WindowHandle;
    // While a control is hot the window's cursor waits for the mouse to come back to the window.
    if (HotControl == 0 && window) SetClassCursor(window, cursor);
    WindowCursor = cursor;
    ReleaseUnusedCursors();
    SetPropValue(window, kPropWindowCursor, cursor);
    return 1;
}

int LayeredWindow::SetCursorBytes(std::span<const std::uint8_t> bytes) {
    if (bytes.empty()) {
        WindowCursor = nullptr;
        ReleaseUnusedCursors();
        // The mirror goes back to the cursor the window had before one was chosen: it may not
        // go on naming a cursor just destroyed, which a control would put back as the class
        // cursor.
        SetPropValue(WindowHandle, kPropWindowCursor, ClassCursor);
        return 0;
    }
    HCURSOR cursor = nullptr;
    if (bytes.size() == 1) {
        cursor = CursorForByte(bytes[0]);
    } else {
        UniqueCursor made(CursorFromBytes(bytes));
        cursor = made.get();
        if (made) OwnedCursors.push_back(std::move(made));
    }
    if (!cursor) return 0;
    const HWND window = WindowHandle;
    WindowCursor = cursor;
    if (HotControl == 0 && window) {
        SetClassCursor(window, cursor);
        ::SetCursor(cursor);
    }
    ReleaseUnusedCursors();
    SetPropValue(window, kPropWindowCursor, cursor);
    return 1;
}

void LayeredWindow::ReleaseUnusedCursors() {
    const HCURSOR classCursor = WindowHandle ? ClassCursorOf(WindowHandle) : nullptr;
    std::erase_if(OwnedCursors, [&](const UniqueCursor& c) { return c.get() != WindowCursor && c.get() != classCursor; });
}

void LayeredWindow::ReleaseWindowCursors() {
    const HWND window = WindowHandle;
    if (window && IsWindow(window)) {
        const HCURSOR classCursor = ClassCursorOf(window);
        const bool ours = std::any_of(OwnedCursors.begin(), OwnedCursors.end(),
                                      [&](const UniqueCursor& c) { return c.get() == classCursor; });
        if (ours) {
            if (ClassCursor && ::GetCursor() == classCursor) ::SetCursor(ClassCursor);
            SetClassCursor(window, ClassCursor);
        }
    }
    WindowCursor = nullptr;
    OwnedCursors.clear();
}

}  // namespace toolkit
