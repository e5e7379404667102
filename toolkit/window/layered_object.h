// LayeredObject: the common base of toolkit windows (LayeredWindow) and controls (LayeredControl).
//
// It holds what both share: position and size, the visible and disabled flags, the title, an
// integer state value, a tag text, a skin image, the IDs of the controls it contains, and one
// event routine per EventNumber. A window and a control read a few fields differently: ControlId
// is a control's 1-based ID in its window's control table but a window's record number, and
// HostWindow is the window hosting a control but a window's own handle.
//
// An object is "created" while it has a host window: a window from its creation or take-over to
// its destruction, a control from LayeredControl::Create to its destruction. Destroying the window
// or control does not end the object: ResetFields returns it to the not-created state and it can
// be created again. Objects are known to their window's record by address, so they can be neither
// copied nor moved.
#pragma once

#include <windows.h>

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "drawing/skin_image.h"
#include "toolkit/window/event_routine.h"

namespace toolkit {

// The values of SetAttributes; only those given change.
struct ObjectAttributes {
    std::optional<int> absLeft = std::nullopt;
    std::optional<int> absTop = std::nullopt;
    std::optional<int> left = std::nullopt;
    std::optional<int> top = std::nullopt;
    std::optional<int> width = std::nullopt;
    std::optional<int> height = std::nullopt;
    std::optional<int> skinMode = std::nullopt;
    const drawing::SkinImage* skin = nullptr;  // copied when given
    std::optional<int> visible = std::nullopt;
    std::optional<int> disabled = std::nullopt;
    std::optional<int> clipInset = std::nullopt;
    std::optional<int> clipCorner = std::nullopt;
};

// The WM_SHOWWINDOW lParam by which a container passes its visibility on to its children.
inline constexpr LPARAM kShowFromContainer = 0x10000;

class LayeredObject {
public:
    LayeredObject() = default;
    // Leaves the control table it stands in (LeaveControlTable).
    virtual ~LayeredObject();
    LayeredObject(const LayeredObject&) = delete;
    LayeredObject& operator=(const LayeredObject&) = delete;

    // --- Behaviour that the classes supply ---
    // A window's procedure, or a control's message handler (answer 0 = consumed).
    virtual std::intptr_t HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    // Redraws a control (reasons: 0 surface only, 1 hot, 2 normal, 3 pressed, 9 property changed).
    virtual void Redraw(int reason, std::optional<int> value1 = std::nullopt, std::optional<int> value2 = std::nullopt);
    // Timer ticks of the object's own timers and of its move and size animations.
    virtual void OnTimer(HWND window, UINT message, UINT_PTR timerId, DWORD time);
    virtual void OnAnimationTimer(HWND window, UINT message, UINT_PTR timerId, DWORD time);
    virtual void Notify(std::intptr_t value);
    // The first link of a control handler's chain; answers 0.
    virtual std::intptr_t DefaultHandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    // The window record that held this object was released while the object was still entered
    // in it (its window went without destroying it): the object forgets its window.
    virtual void OnHostReleased();

    // --- Events ---
    // The routine of event 0..16; an empty routine for any other number.
    const EventRoutine& GetEventHandler(int event) const;
    void SetLeftButtonDownHandler(EventRoutine routine) { SetEventHandler(kEventLeftButtonDown, std::move(routine)); }
    void SetLeftButtonUpHandler(EventRoutine routine) { SetEventHandler(kEventLeftButtonUp, std::move(routine)); }
    void SetRightButtonDownHandler(EventRoutine routine) { SetEventHandler(kEventRightButtonDown, std::move(routine)); }
    void SetRightButtonUpHandler(EventRoutine routine) { SetEventHandler(kEventRightButtonUp, std::move(routine)); }
    void SetDoubleClickHandler(EventRoutine routine) { SetEventHandler(kEventDoubleClick, std::move(routine)); }
    void SetClickHandler(EventRoutine routine) { SetEventHandler(kEventClick, std::move(routine)); }
    void SetRightDoubleClickHandler(EventRoutine routine) {
        SetEventHandler(kEventRightDoubleClick, std::move(routine));
    }
    // A control's destroyed routine (event 16); a window keeps its close routine instead.
    virtual void SetCloseHandler(EventRoutine routine) { SetEventHandler(kEventDestroyed, std::move(routine)); }
    void SetMouseEnterHandler(EventRoutine routine) { SetEventHandler(kEventMouseEnter, std::move(routine)); }
    void SetMouseLeaveHandler(EventRoutine routine) { SetEventHandler(kEventMouseLeave, std::move(routine)); }
    void SetActivatedHandler(EventRoutine routine) { SetEventHandler(kEventActivated, std::move(routine)); }
    void SetDeactivatedHandler(EventRoutine routine) { SetEventHandler(kEventDeactivated, std::move(routine)); }
    void SetKeyDownHandler(EventRoutine routine) { SetEventHandler(kEventKeyDown, std::move(routine)); }
    void SetKeyUpHandler(EventRoutine routine) { SetEventHandler(kEventKeyUp, std::move(routine)); }
    void SetMovedHandler(EventRoutine routine) { SetEventHandler(kEventMoved, std::move(routine)); }
    void SetResizedHandler(EventRoutine routine) { SetEventHandler(kEventResized, std::move(routine)); }

    // --- State and geometry ---
    void SetState(int value) { stateValue_ = value; }
    int GetState() const { return stateValue_; }
    // Without a value: the stored position or size. With one (a window): the value is stored
    // and the window moved to it. Controls replace these.
    virtual int Left(std::optional<int> value = std::nullopt);
    virtual int Top(std::optional<int> value = std::nullopt);
    virtual int Width(std::optional<int> value = std::nullopt);
    virtual int Height(std::optional<int> value = std::nullopt);
    // A window's disabled flag (EnableWindow) and visibility (ShowWindow); 0 without a window.
    virtual int Disabled(std::optional<int> value = std::nullopt);
    virtual int Visible(std::optional<int> value = std::nullopt);
    // Makes a control's visibility take effect in its window's control table and in the
    // controls it contains (see the source for the rules); the visible flag.
    int ApplyVisible(std::optional<int> visible, std::optional<int> redraw = std::nullopt,
                     std::optional<int> fromContainer = std::nullopt);
    RECT GetAbsoluteBounds() const;
    RECT GetBounds() const;
    void SetHostWindow(HWND window) { hostWindow_ = window; }
    HWND GetHostWindow() const { return hostWindow_; }
    void SetAttributes(const ObjectAttributes& attributes);
    int GetContainer() const { return containerId_; }
    void SetContainer(int id) { containerId_ = id; }
    // A copy of the skin into out; the skin mode.
    int GetSkin(drawing::SkinImage& out) const;
    const drawing::SkinImage& Skin() const { return skin_; }
    int SkinMode() const { return skinMode_; }
    void ClearSkin() { skin_.Clear(); }
    // Without a text: the title. With one: stored, and a window is sent WM_SETTEXT unless notify
    // is given as 0; the title is returned.
    virtual std::string Title(std::optional<std::string> text = std::nullopt, std::optional<int> notify = std::nullopt);
    void SetTitleText(std::string text) { titleText_ = std::move(text); }
    std::string GetTitle() const { return titleText_; }
    int SetControlId(int id) { return controlId_ = id; }
    int GetControlId() const { return controlId_; }
    // Frees this object's entry in its window's control table when the entry still holds it: the
    // window's end (or a message) must not reach an object that is gone.
    void LeaveControlTable();
    int GetAbsoluteLeft() const { return absLeft_; }
    int GetAbsoluteTop() const { return absTop_; }
    bool IsCreated() const { return hostWindow_ != nullptr; }
    int GetVisibleFlag() const { return visibleFlag_; }
    void SetVisibleFlag(int value) { visibleFlag_ = value; }
    int GetDisabledFlag() const { return disabledFlag_; }
    void SetDisabledFlag(int value) { disabledFlag_ = value; }
    int GetClipInset() const { return clipInset_; }
    int GetClipCorner() const { return clipCorner_; }
    // With a text: stores it. Always the tag.
    std::string Tag(std::optional<std::string> text = std::nullopt);

    // --- Contained controls ---
    const std::vector<int>& ChildIds() const { return childIds_; }
    // out becomes a copy of the child IDs; their number.
    int GetChildIds(std::vector<int>& out) const;
    void AddChildId(int id) { childIds_.push_back(id); }
    // Removes the first occurrence: 1 when it was there, else the list's length and the list
    // unchanged.
    int RemoveChildId(int id);
    // The controls of the same container, other than controlId, that are shown, in use and meet
    // its rectangle, from the highest ID down; out is replaced, the result is their number (0
    // without a window record, out then untouched).
    int GetOverlappingControls(int controlId, std::vector<int>& out) const;

    // Back to the not-created state: host, children, state, container, ID, geometry, the first
    // clip value, visibility, title, skin and the routines of events 0..15 are cleared; the
    // disabled flag, the tag, the second clip value and the destroyed routine (event 16) stay.
    void ResetFields();

protected:
    void SetEventHandler(int event, EventRoutine routine);

private:
    std::vector<int> childIds_;
    HWND hostWindow_ = nullptr;
    int stateValue_ = 0;
    int containerId_ = 0;
    int controlId_ = 0;
    int absLeft_ = 0;
    int absTop_ = 0;
    int posLeft_ = 0;
    int posTop_ = 0;
    int posWidth_ = 0;
    int posHeight_ = 0;
    int clipInset_ = 0;
    int clipCorner_ = 0;
    int disabledFlag_ = 0;
    int visibleFlag_ = 0;
    std::string titleText_;
    int skinMode_ = 0;
    drawing::SkinImage skin_;
    std::string tagText_;
    std::array<EventRoutine, kEventCount> eventRoutines_;
};

}  // namespace toolkit
