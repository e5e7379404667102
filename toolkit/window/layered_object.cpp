/*
 * Implements the state shared by windows and controls: the getters answer stored fields, and the
 * setters store through SetAttributes or the flag setters, then reach the host window with Win32
 * calls where that applies. ApplyVisible joins the object to its window record: it updates this
 * control's entry, passes the visibility on to each child through WM_SHOWWINDOW with
 * kShowFromContainer, and then redraws. Destruction frees the control-table entry, and
 * OnHostReleased clears the fields through ResetFields, so a stale window record never points at a
 * dead object. The default virtuals do nothing, answer 0, or hand the message to DefWindowProcA.
 */
#include "toolkit/window/layered_object.h"

#include <algorithm>

#include "toolkit/window/layered_window.h"
#include "toolkit/window/message_delivery.h"
#include "toolkit/window/window_list.h"
#include "toolkit/window/window_properties.h"

namespace toolkit {

LayeredObject::~LayeredObject() {
    LeaveControlTable();
}

// Only an entry that still points at this object is freed. When the ID now belongs to another
// control, that entry is left as it is, and when no entry is found nothing changes.
void LayeredObject::LeaveControlTable() {
    ControlRecord* entry = ControlEntry(hostWindow_, controlId_);
    if (entry && entry->Control == this) {
        entry->Control = nullptr;
        entry->Free = true;
    }
}

std::intptr_t LayeredObject::HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcA(window, message, wParam, lParam);
}

void LayeredObject::Redraw(int, std::optional<int>, std::optional<int>) {}
void LayeredObject::OnTimer(HWND, UINT, UINT_PTR, DWORD) {}
void LayeredObject::OnAnimationTimer(HWND, UINT, UINT_PTR, DWORD) {}
void LayeredObject::Notify(std::intptr_t) {}
std::intptr_t LayeredObject::DefaultHandleMessage(HWND, UINT, WPARAM, LPARAM) {
    return 0;
}
void LayeredObject::OnHostReleased() {
    ResetFields();
}

// Out-of-range numbers get a reference to a static empty routine, so the returned reference stays
// valid for callers.
const EventRoutine& LayeredObject::GetEventHandler(int event) const {
    static const EventRoutine none;
    if (event < 0 || event >= kEventCount) return none;
    return eventRoutines_[static_cast<std::size_t>(event)];
}

void LayeredObject::SetEventHandler(int event, EventRoutine routine) {
    // Out-of-range numbers and kEventUnused are ignored silently, leaving the array unchanged.
    if (event < 0 || event >= kEventCount || event == kEventUnused) return;
    eventRoutines_[static_cast<std::size_t>(event)] = std::move(routine);
}

// The value goes only into the stored position through SetAttributes, and the given value is
// returned, not a re-read of the field.
int LayeredObject::Left(std::optional<int> value) {
    if (!value) return posLeft_;
    SetAttributes({.left = value});
    return *value;
}

int LayeredObject::Top(std::optional<int> value) {
    if (!value) return posTop_;
    SetAttributes({.top = value});
    return *value;
}

int LayeredObject::Width(std::optional<int> value) {
    if (!value) return posWidth_;
    SetAttributes({.width = value});
    return *value;
}

int LayeredObject::Height(std::optional<int> value) {
    if (!value) return posHeight_;
    SetAttributes({.height = value});
    return *value;
}

int LayeredObject::Disabled(std::optional<int> value) {
    // Without a host window the answer is 0 and a given value is not stored.
    if (!hostWindow_) return 0;
    if (!value) return disabledFlag_;
    SetDisabledFlag(*value);
    // Only 0 enables: a value of 2 stores 2 and disables the window.
    EnableWindow(hostWindow_, *value == 0);
    return *value;
}

int LayeredObject::Visible(std::optional<int> value) {
    if (!hostWindow_) return 0;
    if (!value) return visibleFlag_;
    SetVisibleFlag(*value);
    // An embedded child records whether the program hid it: hiding stores 1 and showing stores 0.
    if (GetPropInt(hostWindow_, kPropEmbeddedChild) == 1) {
        SetPropValue(hostWindow_, kPropHiddenByProgram, *value ? 0 : 1);
    }
    const int command = *value ? SW_SHOWNA : SW_HIDE;
    // ShowWindow answers whether the window was visible before; a window that was hidden is
    // asked once more, asynchronously, as a window of another thread would need.
    if (!ShowWindow(hostWindow_, command)) ShowWindowAsync(hostWindow_, command);
    return *value;
}

int LayeredObject::ApplyVisible(std::optional<int> visible, std::optional<int> redraw,
                                std::optional<int> fromContainer) {
    // An object without a control ID answers 0, and one without a record or entry answers its flag
    // unchanged.
    if (controlId_ == 0) return 0;
    if (!visible) return visibleFlag_;
    LayeredWindowRecord* record = WindowRecordOf(hostWindow_);
    ControlRecord* entry = record ? record->Control(controlId_) : nullptr;
    if (!entry) return visibleFlag_;

    if (fromContainer.value_or(0) == 0) {
        visibleFlag_ = *visible;
        // Only bit 0 decides HiddenBySelf: visible 2 counts as hidden by itself, even though Shown
        // becomes true below.
        entry->HiddenBySelf = (*visible & 1) == 0;
    } else if (!entry->HiddenBySelf) {
        visibleFlag_ = *visible;
    } else {
        // Hidden by itself: the container's change does not show it, nor its children.
        visibleFlag_ = 0;
        entry->Shown = false;
        return 0;
    }
    entry->Shown = *visible != 0;

    // The children follow; a child list may change while it is walked (a child destroyed by
    // its handler), so a copy is walked.
    const std::vector<int> children = childIds_;
    // When this control is not hidden by itself, each child gets the new visibility; otherwise
    // each child's entry is marked not shown and the child is told 0.
    for (int child : children) {
        // The entry is looked up again: a handler may have grown the table.
        ControlRecord* self = record->Control(controlId_);
        if (self && !self->HiddenBySelf) {
            SendControlMessage(child, hostWindow_, WM_SHOWWINDOW, *visible != 0, kShowFromContainer);
        } else {
            if (ControlRecord* childEntry = record->Control(child)) childEntry->Shown = false;
            SendControlMessage(child, hostWindow_, WM_SHOWWINDOW, 0, kShowFromContainer);
        }
    }

    // A hidden control gives the keyboard focus up.
    if (LayeredWindow* window = record->WindowObject) {
        if (window->FocusedControl == controlId_ && visibleFlag_ == 0) window->FocusedControl = 0;
    }

    // Reason 9 (property changed) is used unless redraw is given as 0, which asks for reason 0
    // (surface only).
    Redraw(redraw.value_or(1) != 0 ? 9 : 0);
    return visibleFlag_;
}

RECT LayeredObject::GetAbsoluteBounds() const {
    // The absolute origin is paired with the same stored size as GetBounds.
    return RECT{absLeft_, absTop_, absLeft_ + posWidth_, absTop_ + posHeight_};
}

RECT LayeredObject::GetBounds() const {
    return RECT{posLeft_, posTop_, posLeft_ + posWidth_, posTop_ + posHeight_};
}

void LayeredObject::SetAttributes(const ObjectAttributes& a) {
    if (a.absLeft) absLeft_ = *a.absLeft;
    if (a.absTop) absTop_ = *a.absTop;
    if (a.left) posLeft_ = *a.left;
    if (a.top) posTop_ = *a.top;
    if (a.width) posWidth_ = *a.width;
    if (a.height) posHeight_ = *a.height;
    if (a.skinMode) skinMode_ = *a.skinMode;
    // The skin is copied unless the pointer is this object's own skin, which would be a self-copy.
    if (a.skin && a.skin != &skin_) skin_ = drawing::SkinImage(*a.skin);
    if (a.visible) visibleFlag_ = *a.visible;
    if (a.disabled) disabledFlag_ = *a.disabled;
    if (a.clipInset) clipInset_ = *a.clipInset;
    if (a.clipCorner) clipCorner_ = *a.clipCorner;
}

int LayeredObject::GetSkin(drawing::SkinImage& out) const {
    if (&out != &skin_) out = drawing::SkinImage(skin_);
    return skinMode_;
}

std::string LayeredObject::Title(std::optional<std::string> text, std::optional<int> notify) {
    if (!text) return titleText_;
    SetTitleText(*text);
    if (notify.value_or(1) != 0 && hostWindow_)
        SendMessageA(hostWindow_, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(titleText_.c_str()));
    return titleText_;
}

std::string LayeredObject::Tag(std::optional<std::string> text) {
    if (text) tagText_ = std::move(*text);
    return tagText_;
}

int LayeredObject::GetChildIds(std::vector<int>& out) const {
    out = childIds_;
    return static_cast<int>(out.size());
}

int LayeredObject::RemoveChildId(int id) {
    const auto it = std::find(childIds_.begin(), childIds_.end(), id);
    if (it == childIds_.end()) return static_cast<int>(childIds_.size());
    childIds_.erase(it);
    return 1;
}

int LayeredObject::GetOverlappingControls(int controlId, std::vector<int>& out) const {
    const LayeredWindowRecord* record = WindowRecordOf(hostWindow_);
    if (!record) return 0;
    out.clear();
    const ControlRecord* self = record->Control(controlId);
    if (!self) return 0;
    // Entries are read from the highest ID down to 1 and dereferenced without a check, so every ID
    // up to ControlCount must have an entry.
    for (int f = record->ControlCount(); f >= 1; --f) {
        if (f == controlId) continue;
        const ControlRecord& other = *record->Control(f);
        RECT overlap;
        // IntersectRect fails for rectangles that only share an edge: {0,0,10,10} and {10,0,20,10}
        // do not count as overlapping.
        if (other.Shown && !other.Free && other.ContainerId == self->ContainerId &&
            IntersectRect(&overlap, &other.Rect, &self->Rect)) {
            out.push_back(f);
        }
    }
    return static_cast<int>(out.size());
}

void LayeredObject::ResetFields() {
    hostWindow_ = nullptr;
    childIds_.clear();
    stateValue_ = 0;
    containerId_ = 0;
    controlId_ = 0;
    absLeft_ = absTop_ = posLeft_ = posTop_ = posWidth_ = posHeight_ = 0;
    clipInset_ = 0;
    visibleFlag_ = 0;
    titleText_.clear();
    skinMode_ = 0;
    skin_.Clear();
    // The loop stops before kEventDestroyed, so the destroyed routine survives a reset.
    for (int event = 0; event < kEventDestroyed; ++event) eventRoutines_[static_cast<std::size_t>(event)] = {};
}

}  // namespace toolkit
