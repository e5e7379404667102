#include "toolkit/controls/base/layered_control.h"

#include <vector>

#include "toolkit/controls/base/scroll_layout.h"
#include "toolkit/window/message_delivery.h"
#include "toolkit/window/private_messages.h"
#include "toolkit/window/window_list.h"
#include "toolkit/window/window_properties.h"

namespace toolkit {
namespace {

// The entry of this object's control, when the entry still holds it.
ControlRecord* OwnEntry(const LayeredControl& control) {
    ControlRecord* entry = ControlEntry(control.GetHostWindow(), control.GetControlId());
    return entry && entry->Control == &control ? entry : nullptr;
}

}  // namespace

LayeredControl::~LayeredControl() {
    StopTimersAndFades();
    if (!OwnEntry(*this)) return;
    DestroyControl();
    // A class whose handler kept the control: its entry must not point at a dead object, not even
    // while the members go.
    LeaveControlTable();
}

int AddControlRecord(HWND host, int kind, const RECT& rect, int container, int tabStop, int clipInset, int clipCorner) {
    LayeredWindowRecord* record = WindowRecordOf(host);
    if (!record) return 0;
    int id = 0;
    for (int i = 1; i <= record->ControlCount() && id == 0; ++i) {
        if (record->Control(i)->Free) id = i;
    }
    if (id == 0) {
        record->ControlRecords.emplace_back();
        id = record->ControlCount();
    }
    ControlRecord& entry = *record->Control(id);
    entry.Free = false;
    entry.ContainerId = container;
    entry.ControlId = id;
    entry.Shown = true;
    entry.Disabled = false;
    entry.HiddenBySelf = false;
    entry.TabStop = tabStop != 0;
    entry.Kind = kind;
    entry.Rect = rect;
    entry.ClipInset = clipInset;
    entry.ClipCorner = clipCorner;
    return id;
}

int GetControlKind(HWND host, int id) {
    const ControlRecord* entry = ControlEntry(host, id);
    return entry && !entry->Free ? entry->Kind : -1;
}

int LayeredControl::Register(HWND host, int kind, const RECT& rect, int container, int tabStop, int clipInset,
                             int clipCorner) {
    if (!WindowRecordOf(host)) return 0;
    const int id = AddControlRecord(host, kind, rect, container, tabStop, clipInset, clipCorner);
    if (id == 0) return 0;
    SetContainer(container);
    SetControlId(id);
    ControlEntry(host, id)->Control = this;
    if (container >= 1 && GetControlKind(host, container) == kKindNotifiedContainer) {
        // The container is told the child's rectangle relative to it, kept in one rectangle of the
        // module until the next such notice (an in-process message).
        static RECT childRect;
        childRect = GetBounds();
        SendControlMessage(container, host, kContainerChildAddedMessage, static_cast<WPARAM>(id),
                           reinterpret_cast<LPARAM>(&childRect));
    }
    return id;
}

int LayeredControl::Create(const ControlCreateOptions& o) {
    if (GetControlId() > 0) return GetControlId();
    LayeredWindowRecord* record = WindowRecordOf(o.host);
    if (!record) return 0;
    const int container = o.container < 0 || o.container > record->ControlCount() ? 0 : o.container;

    SetHostWindow(o.host);
    const int width = o.width.value_or(100);
    const int height = o.height.value_or(60);
    const int visible = o.visible.value_or(1);
    Tag("0");

    int absLeft = o.left;
    int absTop = o.top;
    if (container > 0) {
        if (const ControlRecord* c = record->Control(container); c && c->Control) {
            const RECT bounds = c->Control->GetAbsoluteBounds();
            absLeft += bounds.left;
            absTop += bounds.top;
        }
    }
    const RECT rect{absLeft, absTop, absLeft + width, absTop + height};
    const bool skinLoaded = o.skin && o.skin->IsLoaded();
    SetAttributes({.absLeft = absLeft,
                   .absTop = absTop,
                   .left = o.left,
                   .top = o.top,
                   .width = width,
                   .height = height,
                   .skinMode = skinLoaded ? 1 : 0,
                   .skin = o.skin,
                   .visible = visible,
                   .disabled = o.disabled,
                   .clipInset = o.clipInset,
                   .clipCorner = o.clipCorner});
    SetTitleText(o.title);
    BackgroundColor = o.backColor.value_or(-1);
    BackgroundAlpha = o.backAlpha;

    const int id = Register(o.host, o.kind, rect, container, o.tabStop, o.clipInset, o.clipCorner);
    if (id <= 0) {
        ResetDefaults();
        return 0;
    }
    ControlRecord& entry = *record->Control(id);
    entry.Shown = visible != 0;
    entry.Disabled = o.disabled != 0;
    TabStop = o.tabStop;
    if (visible == 0) {
        entry.HiddenBySelf = true;
    } else if (container > 0 && !record->Control(container)->Shown) {
        // Created visible inside a hidden container: hidden until the container is shown.
        entry.Shown = false;
        SetVisibleFlag(0);
    }
    if (container > 0) SendControlMessage(container, o.host, kChildAddedMessage, static_cast<WPARAM>(id), 0);
    if (o.typeName) SendControlMessage(id, o.host, kTypeNameMessage, reinterpret_cast<WPARAM>(o.typeName), 0);
    return id;
}

void LayeredControl::DestroyControl() {
    SendControlMessage(GetControlId(), GetHostWindow(), WM_DESTROY, 0, 0);
}

void LayeredControl::OnDestroy() {
    if (!IsCreated()) return;
    OwnedCursor.reset();
    Cursor = nullptr;
    const HWND host = GetHostWindow();
    const int container = GetContainer();
    const int id = GetControlId();
    const ControlRecord* own = OwnEntry(*this);
    const bool shown = own && own->Shown;
    const RECT place = own ? own->Rect : GetAbsoluteBounds();
    // Hidden without a presentation: the class's Redraw may be gone already (the base's
    // destructor destroys a control whose class did not), so the window is shown without the
    // control below, here, once.
    if (container < 1) Visible(0, 0);
    if (container >= 1) SendControlMessage(container, host, kChildRemovedMessage, static_cast<WPARAM>(id), 0);
    // Each child removes itself from the list while it is destroyed: a copy is walked.
    const std::vector<int> children = ChildIds();
    for (int child : children) SendControlMessage(child, host, WM_DESTROY, 0, 0);
    StopTimersAndFades();
    ForgetScrollLayout(host, id);
    if (ControlRecord* entry = OwnEntry(*this)) entry->Surface.Reset();
    if (container >= 1 && GetControlKind(host, container) == kKindNotifiedContainer) {
        SendControlMessage(container, host, kContainerChildRemovedMessage, static_cast<WPARAM>(id), 0);
    }
    if (ControlRecord* entry = OwnEntry(*this)) {
        entry->Free = true;
        entry->ContainerId = 0;
        entry->ControlId = 0;
        entry->Control = nullptr;
    }
    // The place the control showed, recomposed without it.
    if (shown) PresentRect(place);
    ResetDefaults();
}

void LayeredControl::ResetDefaults() {
    StopTimersAndFades();
    UserValue = 0;
    FontFace = "宋体";
    TextColor = 0;
    FontSize = 12;
    FontStyle = 0;
    TextEffect = 0;
    EffectColor = 0xFFFFFF;
    EffectBlur = 4;
    BackgroundColor = 0;
    BackgroundAlpha = 0;
    TabStop = 0;
    Cursor = nullptr;
    OwnedCursor.reset();
    ReleaseRoutines();
    ResetFields();
}

DibSurface LayeredControl::CreateSurfaceDC() const {
    const RECT bounds = GetBounds();
    return DibSurface::Create(bounds.right - bounds.left, bounds.bottom - bounds.top);
}

int LayeredControl::Disabled(std::optional<int> value) {
    if (GetControlId() == 0) return 0;
    if (!value) return GetDisabledFlag();
    SetDisabledFlag(*value);
    if (ControlRecord* entry = OwnEntry(*this)) entry->Disabled = *value != 0;
    // A fade under way runs toward a look drawn in the old state (a hover fading out of a
    // disabled tab ends on the disabled look): it ends first, and the new state is drawn over it.
    StopFade();
    Redraw(9);
    return GetDisabledFlag();
}

int LayeredControl::Visible(std::optional<int> value, int redraw) {
    if (GetControlId() == 0) return 0;
    if (!value) return GetVisibleFlag();
    const HWND host = GetHostWindow();
    const int id = GetControlId();
    const LPARAM redrawFlag = redraw ? 1 : 0;
    if (*value == 0) {
        SendControlMessage(id, host, WM_SHOWWINDOW, 0, redrawFlag);
        return 0;
    }
    LayeredWindowRecord* record = WindowRecordOf(host);
    int container = GetContainer();
    for (int steps = 0; record && container >= 1 && steps <= record->ControlCount(); ++steps) {
        const ControlRecord* c = record->Control(container);
        if (!c) break;
        if (!c->Shown) {
            // Kept hidden by a container: it shows when the container does.
            if (ControlRecord* entry = OwnEntry(*this)) entry->HiddenBySelf = false;
            SendControlMessage(id, host, WM_SHOWWINDOW, 0, redrawFlag + kShowFromContainer);
            return 0;
        }
        container = c->ContainerId;
    }
    SendControlMessage(id, host, WM_SHOWWINDOW, 1, redrawFlag);
    return 1;
}

std::string LayeredControl::Title(std::optional<std::string> text, std::optional<int> notify) {
    if (!text) return GetTitle();
    SetTitleText(*text);
    if (notify.value_or(1) != 0) {
        SendControlMessage(GetControlId(), GetHostWindow(), kTitleChangedMessage, 0, 0);
        Redraw(9);
    }
    return GetTitle();
}

}  // namespace toolkit
