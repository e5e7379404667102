// LayeredWindow::AdoptTopLevelWindow: an existing top-level window becomes a toolkit window.
#include "toolkit/window/layered_window.h"
#include "toolkit/window/shadow_window.h"
#include "toolkit/window/toolkit_startup.h"
#include "toolkit/window/window_helpers.h"
#include "toolkit/window/window_list.h"
#include "toolkit/window/window_properties.h"
#include "toolkit/window/window_takeover_steps.h"

namespace toolkit {
namespace {

// The style a framed form gets unless its frame is kept.
constexpr LONG_PTR kPlainFormStyle = WS_CLIPSIBLINGS | WS_CLIPCHILDREN;

}  // namespace

int EnterWindowRecord(LayeredWindow& object, HWND window) {
    const int number = TakeWindowRecord();
    LayeredWindowRecord& record = *GetWindowRecord(number);
    SetPropValue(window, kPropRecordNumber, number);
    SetPropValue(window, kPropToolkitWindow, 1);
    object.ClassCursor = reinterpret_cast<HCURSOR>(GetClassLongPtrA(window, GCLP_HCURSOR));
    SetPropValue(window, kPropWindowCursor, object.ClassCursor);
    record.RecordWindow = window;
    record.WindowObject = &object;
    // The routine is only stored in the record here; InstallWindowRoutine puts it into the window
    // later.
    record.WindowRoutine = MethodThunk(&object, &LayeredWindow::WindowProcedure);
    object.SetControlId(number);
    return number;
}

void SetTakeOverCaptionFont(LayeredWindow& object) {
    if (FontInstalled("微软雅黑")) {
        object.SetFont("微软雅黑", 0xFFFFFF, 13, 0, 1, 0x808080);
    } else {
        object.SetFont("宋体", 0xFFFFFF, 13, 1, 1, 0x808080);
    }
}

// An invalid record number returns without any change, so the window keeps its own procedure.
// SetWindowLongPtrA hands back the previous procedure, which is kept for the object.
void InstallWindowRoutine(LayeredWindow& object, HWND window, int recordNumber) {
    LayeredWindowRecord* record = GetWindowRecord(recordNumber);
    if (!record) return;
    object.OldWindowProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(record->WindowRoutine.As<WNDPROC>())));
    SetPropValue(window, kPropOldProcedure, reinterpret_cast<std::intptr_t>(object.OldWindowProc));
}

HWND LayeredWindow::AdoptTopLevelWindow(HWND window, const AdoptOptions& o) {
    // Refusal comes first, so that a refused window is left exactly as it was.
    if (!IsWindow(window) || WindowHandle || GetPropInt(window, kPropForeignRecord) > 0 ||
        GetPropInt(window, kPropRecordNumber) > 0) {
        return nullptr;
    }

    // The style change applies only when the frame is not kept. A kept frame also gets no
    // title-button flags, layering, caption icon or button style below.
    if (GetWindowLongByKind(window, 1) != 0 && o.keepFrame == 0 && GetWindowLongByKind(window, 4) != kPlainFormStyle) {
        SetWindowLongByKind(window, kPlainFormStyle, 4);
    }
    const bool keepFrame = o.keepFrame == 1;
    const int flags = keepFrame ? 0 : o.titleButtonFlags;

    // Flag bit 2 removes the caption, and a height of 0 is stored as -1. For example, flags 2 with
    // captionHeight 30 gives CaptionHeight -1.
    const int captionHeight = (flags & 2) ? 0 : o.captionHeight;
    ResizeBand = o.resizeBand.value_or(2);
    CaptionHeight = captionHeight == 0 ? -1 : captionHeight;
    InnerBorderColor = o.innerBorderColor;
    InnerBorderAlpha = o.innerBorderAlpha;
    TitleButtonFlags = flags;
    CaptionMargins = o.captionIconRect;
    FrameCornerSize = o.frameCornerSize;
    // A border alpha of 0 means fully opaque, 255.
    BorderAlpha = o.borderAlpha == 0 ? 255 : o.borderAlpha;

    // The adopted window keeps its own class, so any class name this object registered earlier is
    // unregistered and forgotten.
    if (!ClassName.empty()) {
        UnregisterWindowClass(ClassName);
        ClassName.clear();
    }
    IsEmbeddedChild = 0;

    // A child window is measured relative to its parent, a top-level one in screen coordinates.
    // left and top later serve as offsets from the owner.
    HWND parent = GetParent(window);
    RECT r{};
    if (parent) {
        r = GetRectInParent(window);
    } else {
        GetWindowRect(window, &r);
    }
    const int left = r.left;
    const int top = r.top;
    const int width = r.right - r.left;
    const int height = r.bottom - r.top;

    FirstPaintPending = 1;
    PictureWidth = width;
    PictureHeight = height;
    ShowCaptionText = o.showCaptionText.value_or(1);
    Tag("0");

    TakeBackgroundPicture(o.backgroundPicture, o.backgroundMode);
    BackColor = o.backColor.value_or(-1);
    BackAlpha = o.backAlpha.value_or(255);
    Draggable = o.draggable.value_or(1);
    Resizable = o.resizable;
    BorderColor = o.borderColor;
    // Layering defaults to on, but a kept frame is never layered.
    Layered = keepFrame ? 0 : (o.layered.value_or(1) != 0 ? 1 : 0);
    OwnerWindow = o.owner;
    CloseEffect = o.closeEffect;
    ShowEffect = o.showEffect;
    Bordered = o.bordered;
    ThinBorder = o.thinBorder;
    CaptionIcon = keepFrame ? drawing::Bytes() : o.captionIcon;
    TitleButtonStyle = keepFrame ? 0 : o.titleButtonStyle;
    PlainTopLevel = !Layered && !parent ? 1 : 0;

    FlattenPlainPicture(BackgroundMode == 0 ? 1 : 0);
    PreparePictureSurface(BackgroundPicture);

    AttachToOwner = OwnerWindow ? o.attachToOwner : 0;

    const bool skinLoaded = o.frameSkin && o.frameSkin->IsLoaded();
    RoundCorners = o.roundCorners;
    if (skinLoaded) {
        BorderWidth = o.frameSkin->GetInset();
    } else if (Bordered) {
        // A loaded skin's inset takes precedence over the other cases. Without a skin, a bordered
        // window that is not thin is 3 wide when layered and 2 when not; a thin border is always 2
        // wide.
        BorderWidth = ThinBorder ? 2 : (Layered ? 3 : 2);
    } else {
        BorderWidth = 0;
    }
    WindowHandle = window;  // the property writers below act on it
    SetBorderProperties(skinLoaded ? o.frameSkin->GetCornerSize() : 0);
    UpdateRegion();
    // A shadow window is created only for a skinned window that is not layered.
    if (!Layered && skinLoaded) CreateShadowWindow(window, *o.frameSkin);
    if (Layered) {
        MakeLayeredStyle(window, o.mouseTransparent != 0);
        SetPropValue(window, kPropLayered, 1);
    }
    SetHostWindow(window);

    const int number = EnterWindowRecord(*this, window);
    SetTitleText(GetWindowTextAny(window));

    if (OwnerWindow && o.attachToOwner) {
        if (!AttachToOwnerWindow(left, top)) AttachToOwner = 0;
    }

    RECT screen{};
    GetWindowRect(window, &screen);
    SetAttributes({.absLeft = screen.left,
                   .absTop = screen.top,
                   .left = left,
                   .top = top,
                   .width = width,
                   .height = height,
                   .skinMode = skinLoaded ? 1 : 0,
                   .skin = o.frameSkin});

    const LONG_PTR style = GetWindowLongPtrA(window, GWL_STYLE);
    // The system menu is added and WS_CLIPCHILDREN is cleared, even when kPlainFormStyle, which
    // includes it, was applied above.
    SetWindowLongPtrA(window, GWL_STYLE, (style | WS_SYSMENU) & ~static_cast<LONG_PTR>(WS_CLIPCHILDREN));

    SetTakeOverCaptionFont(*this);
    PictureLayers.clear();
    RepaintPending = 1;
    LayoutCaption();
    if (Layered && Bordered && RoundCorners) SetPropValue(window, kPropClipCorner, 8);

    // The procedure is swapped only after the fields, the record, the font and the caption layout
    // are set, so the first message that reaches the object finds its state in place.
    InstallWindowRoutine(*this, window, number);

    SetTitleButtons(number, TitleButtonFlags);
    if (Layered) Repaint();
    // The window is placed at the owner's top-left corner plus the measured left and top offsets,
    // keeping its size, and is not repainted by the move.
    if (OwnerWindow && o.attachToOwner) {
        RECT owner{};
        GetWindowRect(OwnerWindow, &owner);
        MoveWindow(window, owner.left + left, owner.top + top, width, height, FALSE);
    }
    if (o.acceptFiles == 1) {
        AcceptDroppedFiles(window, true);
        AcceptFiles = 1;
    }
    return window;
}

}  // namespace toolkit
