// The small questions a control asks its host window (focus), coordinate conversion, the control's
// own cursor, its skin, a quiet redraw and a snapshot of its picture.
#include "drawing/bitmap.h"
#include "toolkit/controls/base/layered_control.h"
#include "toolkit/window/message_delivery.h"
#include "toolkit/window/paint_handling.h"
#include "toolkit/window/painter_helpers.h"
#include "toolkit/window/private_messages.h"
#include "toolkit/window/window_composition.h"
#include "toolkit/window/window_cursor.h"
#include "toolkit/window/window_list.h"

namespace toolkit {

int LayeredControl::IsFocused() const {
    const int id = GetControlId();
    return id > 0 && SendWindowMessage(GetHostWindow(), kGetFocusControlMessage, 0, 0) == id ? 1 : 0;
}

int LayeredControl::TakeFocus() {
    const int id = GetControlId();
    if (id <= 0) return 0;
    return SendWindowMessage(GetHostWindow(), kSetFocusControlMessage, static_cast<WPARAM>(id), 0) == 1 ? 1 : 0;
}

int LayeredControl::WindowToLocalX(int x) const {
    return x - GetAbsoluteBounds().left;
}

int LayeredControl::WindowToLocalY(int y) const {
    return y - GetAbsoluteBounds().top;
}

int LayeredControl::SetCursor(std::optional<int> number, std::optional<std::string> path,
                              std::optional<std::vector<std::uint8_t>> bytes) {
    if (!number && !path && !bytes) {
        // No cursor: the host's own applies. A cursor the control made stays alive while it is
        // still the host's class cursor.
        Cursor = nullptr;
        return 0;
    }
    HCURSOR cursor = nullptr;
    UniqueCursor made;
    bool showNow = false;
    if (path) {
        if (path->empty()) return 0;
        made = UniqueCursor(LoadCursorFromFileA(path->c_str()));
        if (!made) return 0;
        cursor = made.get();
    } else if (bytes && !bytes->empty()) {
        if (bytes->size() == 1) {
            cursor = CursorForByte((*bytes)[0]);
        } else {
            made = UniqueCursor(CursorFromBytes(*bytes));
            cursor = made.get();
        }
        if (!cursor) return 0;
        showNow = true;
    } else {
        cursor = CursorForShape(number.value_or(0));
    }
    UseCursor(cursor, std::move(made), showNow);
    return 1;
}

int LayeredControl::SetCursorHandle(HCURSOR cursor) {
    if (!cursor) return SetCursor();
    // Shown at once when the pointer shows the cursor it replaces.
    const HWND host = GetHostWindow();
    const bool showNow = host && ::GetCursor() == reinterpret_cast<HCURSOR>(GetClassLongPtrA(host, GCLP_HCURSOR));
    // The control's own made cursor given back stays the control's to destroy.
    UseCursor(cursor, cursor == OwnedCursor.get() ? std::move(OwnedCursor) : UniqueCursor(), showNow);
    return 1;
}

void LayeredControl::UseCursor(HCURSOR cursor, UniqueCursor made, bool showNow) {
    const HWND host = GetHostWindow();
    const HCURSOR classCursor =
        host ? reinterpret_cast<HCURSOR>(GetClassLongPtrA(host, GCLP_HCURSOR)) : nullptr;
    // The host's class cursor moves on to the new cursor while the control is hot, and also when
    // it still shows the control's old self-made cursor, which is about to be destroyed.
    if (host && (IsHot() != 0 || (OwnedCursor && classCursor == OwnedCursor.get()))) {
        SetClassLongPtrA(host, GCLP_HCURSOR, reinterpret_cast<LONG_PTR>(cursor));
        if (showNow || ::GetCursor() == OwnedCursor.get()) ::SetCursor(cursor);
    }
    Cursor = cursor;
    // Built-in cursors and the handles given are never destroyed here; the old self-made one
    // goes.
    OwnedCursor = std::move(made);
}

int LayeredControl::SetSkin(const drawing::SkinImage& skin, int show) {
    ClearSkin();
    // The skin mode the painters read follows the skin: a loaded one is drawn, an empty one
    // gives the plain look back.
    SetAttributes({.skinMode = skin.IsLoaded() ? 1 : 0, .skin = &skin});
    Redraw(show != 0 ? 9 : 0);
    return 1;
}

int LayeredControl::RedrawQuiet() {
    Redraw(0);
    return 1;
}

drawing::Bytes LayeredControl::Snapshot(std::optional<std::string> format, std::optional<int> width,
                                        std::optional<int> height) {
    const int id = GetControlId();
    const HWND host = GetHostWindow();
    const int ownWidth = LayeredObject::Width();
    const int ownHeight = LayeredObject::Height();
    const int w = width.value_or(ownWidth);
    const int h = height.value_or(ownHeight);
    if (id <= 0 || !WindowRecordOf(host) || w < 1 || h < 1 || ownWidth < 1 || ownHeight < 1) return {};
    const RECT at = GetAbsoluteBounds();
    DibSurface scaled = CreateMemoryDC(w, h);
    {
        const DibSurface rendered = RenderWindowTree(host, std::nullopt, {.controlId = id});
        if (!rendered || !scaled) return {};
        SetStretchBltMode(scaled.GetHDC(), COLORONCOLOR);
        StretchBlt(scaled.GetHDC(), 0, 0, w, h, rendered.GetHDC(), at.left, at.top, ownWidth, ownHeight, SRCCOPY);
    }
    const UniqueGdi<HBITMAP> bitmap = CaptureToBitmap(scaled.GetHDC(), w, h);
    drawing::Bitmap image;
    if (!bitmap || !image.CreateFromHBITMAP(bitmap.get())) return {};
    return image.SaveToBytes(format.value_or(kBmpFormat));
}

}  // namespace toolkit
