// A control's position and size. The control sends its changes to itself as window messages, so
// that its class's handler and the default processing see every one.
#include "drawing/graphics.h"
#include "toolkit/controls/base/layered_control.h"
#include "toolkit/window/message_delivery.h"
#include "toolkit/window/private_messages.h"
#include "toolkit/window/user_notice.h"
#include "toolkit/window/window_list.h"

namespace toolkit {
namespace {

// Sends the control a WM_MOVE whose lParam is the address of its rectangle relative to its
// container with the new left or top in it. The rectangle stays valid until the next move of the
// same kind (one per property, as the message's readers expect). The move redraws the control's
// surface without a repaint; the window then shows the place it left and the place it took.
void SendMove(LayeredControl& control, RECT& rect, int left, int top) {
    const RECT before = control.GetAbsoluteBounds();
    const bool shown = control.GetVisibleFlag() != 0;
    rect = RECT{left, top, left + control.LayeredObject::Width(), top + control.LayeredObject::Height()};
    SendControlMessage(control.GetControlId(), control.GetHostWindow(), WM_MOVE, 1, reinterpret_cast<LPARAM>(&rect));
    if (!shown && !control.GetVisibleFlag()) return;
    const RECT after = control.GetAbsoluteBounds();
    RECT overlap{};
    if (IntersectRect(&overlap, &before, &after)) {
        RECT both{};
        UnionRect(&both, &before, &after);
        control.PresentRect(both);
    } else {
        control.PresentRect(before);
        control.PresentRect(after);
    }
}

// After a size change: the control's picture is recomposed where it lies.
void RepaintAfterResize(const LayeredControl& control) {
    const HWND host = control.GetHostWindow();
    if (control.GetContainer() < 1) {
        SendWindowMessage(host, kRequestRepaintMessage, 0, 0);
        SendMessageA(host, WM_PAINT, 0, 5);
    } else {
        SendControlMessage(control.GetContainer(), host, kRepaintChildMessage, 0, 0);
    }
}

LPARAM SizeParameter(int width, int height) {
    return static_cast<LPARAM>((static_cast<std::uint32_t>(height) << 16) | (static_cast<std::uint32_t>(width) & 0xFFFF));
}

// The object of control id in host's table; null for a free entry or an ID outside it.
LayeredObject* ControlObject(HWND host, int id) {
    const ControlRecord* entry = ControlEntry(host, id);
    return entry && !entry->Free ? entry->Control : nullptr;
}

// The rectangles of the shown children of control, in host-window client coordinates.
template <class Exclude>
void ForEachShownChild(const LayeredControl& control, Exclude exclude) {
    for (int child : control.ChildIds()) {
        const ControlRecord* entry = ControlEntry(control.GetHostWindow(), child);
        if (entry && !entry->Free && entry->Shown) exclude(entry->Rect);
    }
}

}  // namespace

void LayeredControl::Move(const ControlBounds& b) {
    const int left = b.left.value_or(Left());
    const int top = b.top.value_or(Top());
    const int width = b.width.value_or(Width());
    const int height = b.height.value_or(Height());
    const int repaint = b.repaint.value_or(0);
    const int redraw = repaint != 0 ? 1 : b.redraw.value_or(0);
    // The notice's rectangle: one for every control, valid until the next move.
    static RECT moved;
    moved = RECT{left, top, left + width, top + height};
    SetBounds({left, top, width, height, repaint, redraw});
    SendControlMessage(GetControlId(), GetHostWindow(), WM_MOVE, 3, reinterpret_cast<LPARAM>(&moved));
}

void LayeredControl::SetBounds(const ControlBounds& b) {
    const HWND host = GetHostWindow();
    const int id = GetControlId();
    if (id == 0) return;
    const int repaint = b.repaint.value_or(1);
    int redraw = b.redraw.value_or(1);
    const int oldWidth = LayeredObject::Width();
    const int oldHeight = LayeredObject::Height();

    int offsetLeft = 0;
    int offsetTop = 0;
    if (GetContainer() > 0) {
        if (const LayeredObject* container = ControlObject(host, GetContainer())) {
            const RECT bounds = container->GetAbsoluteBounds();
            offsetLeft = bounds.left;
            offsetTop = bounds.top;
        }
    }
    const int left = b.left.value_or(LayeredObject::Left());
    const int top = b.top.value_or(LayeredObject::Top());
    const int width = b.width.value_or(oldWidth);
    const int height = b.height.value_or(oldHeight);
    const int absLeft = left + offsetLeft;
    const int absTop = top + offsetTop;
    if (ControlRecord* entry = ControlEntry(host, id); entry && entry->Control == this) {
        entry->Rect = RECT{absLeft, absTop, absLeft + width, absTop + height};
    }
    SetAttributes({.absLeft = absLeft, .absTop = absTop, .left = left, .top = top, .width = width, .height = height});
    if (width != oldWidth || height != oldHeight) SendControlMessage(id, host, WM_SIZE, 0, SizeParameter(width, height));

    // The contained controls take their places under the new position, without redrawing.
    const std::vector<int> children = ChildIds();
    for (int child : children) {
        const LayeredObject* object = ControlObject(host, child);
        if (!object) continue;
        RECT relative = object->GetBounds();
        SendControlMessage(child, host, WM_MOVE, 0, reinterpret_cast<LPARAM>(&relative));
    }

    if (repaint != 0) redraw = 1;
    if (!GetVisibleFlag()) return;
    if (redraw != 0) Redraw(0);
    if (repaint != 0) RepaintAfterResize(*this);
}

int LayeredControl::Refresh() {
    if (GetControlId() == 0) return ShowUserNotice("组件未创建");
    Redraw(9);
    return 1;
}

void LayeredControl::ExcludeChildren(HDC dc) const {
    ForEachShownChild(*this, [dc](const RECT& r) { ExcludeClipRect(dc, r.left, r.top, r.right, r.bottom); });
}

void LayeredControl::ExcludeChildrenFromGraphics(drawing::Graphics& graphics) const {
    ForEachShownChild(*this, [&graphics](const RECT& r) {
        graphics.SetClipRect(static_cast<float>(r.left), static_cast<float>(r.top), static_cast<float>(r.right - r.left),
                             static_cast<float>(r.bottom - r.top), Gdiplus::CombineModeExclude);
    });
}

int LayeredControl::Left(std::optional<int> value) {
    if (GetControlId() == 0) return 0;
    if (value) {
        static RECT moved;
        SendMove(*this, moved, *value, LayeredObject::Top());
    }
    return LayeredObject::Left();
}

int LayeredControl::Top(std::optional<int> value) {
    if (GetControlId() == 0) return 0;
    if (value) {
        static RECT moved;
        SendMove(*this, moved, LayeredObject::Left(), *value);
    }
    return LayeredObject::Top();
}

int LayeredControl::Width(std::optional<int> value) {
    if (GetControlId() == 0) return 0;
    if (value && *value != LayeredObject::Width()) {
        LayeredObject::Width(*value);
        if (ControlRecord* entry = ControlEntry(GetHostWindow(), GetControlId()); entry && entry->Control == this) {
            entry->Rect.right = entry->Rect.left + *value;
        }
        SendControlMessage(GetControlId(), GetHostWindow(), WM_SIZE, 1, SizeParameter(*value, LayeredObject::Height()));
        RepaintAfterResize(*this);
    }
    return LayeredObject::Width();
}

int LayeredControl::Height(std::optional<int> value) {
    if (GetControlId() == 0) return 0;
    if (value && *value != LayeredObject::Height()) {
        LayeredObject::Height(*value);
        if (ControlRecord* entry = ControlEntry(GetHostWindow(), GetControlId()); entry && entry->Control == this) {
            entry->Rect.bottom = entry->Rect.top + *value;
        }
        SendControlMessage(GetControlId(), GetHostWindow(), WM_SIZE, 1, SizeParameter(LayeredObject::Width(), *value));
        RepaintAfterResize(*this);
    }
    return LayeredObject::Height();
}

}  // namespace toolkit
