// LayeredWindow::AdoptChildWindow: a child window (or a popup window made one) becomes an embedded
// child of its top-level toolkit window. It gets a record, properties and a frame of its own like
// a top-level toolkit window, but is drawn into the top-level window's picture.
#include "toolkit/window/embedded_child.h"

#include <algorithm>

#include "toolkit/window/layered_window.h"
#include "toolkit/window/picture_helpers.h"
#include "toolkit/window/toolkit_startup.h"
#include "toolkit/window/window_helpers.h"
#include "toolkit/window/window_list.h"
#include "toolkit/window/window_properties.h"
#include "toolkit/window/window_takeover_steps.h"

namespace toolkit {
namespace {

// Sent to a window of the foreign kind ("Hw_lbID") when a child of it is taken over: wParam the
// background alpha and colour as given, alpha << 16 | colour (a colour not given is -1), lParam
// the child.
constexpr UINT kForeignChildTakenMessage = 1079;

// Clears bits when all of them are set.
LONG_PTR WithoutAll(LONG_PTR value, LONG_PTR bits) {
    return (value & bits) == bits ? (value & ~bits) : value;
}

}  // namespace

void StripFrameStyles(HWND window) {
    LONG_PTR style = GetWindowLongPtrA(window, GWL_STYLE);
    style = WithoutAll(style, WS_CAPTION);
    style &= ~static_cast<LONG_PTR>(WS_BORDER);
    SetWindowLongPtrA(window, GWL_STYLE, style);
    LONG_PTR extended = GetWindowLongPtrA(window, GWL_EXSTYLE);
    extended = WithoutAll(extended, WS_EX_PALETTEWINDOW);
    extended = WithoutAll(extended, WS_EX_OVERLAPPEDWINDOW);
    extended &= ~static_cast<LONG_PTR>(WS_EX_WINDOWEDGE | WS_EX_CLIENTEDGE | WS_EX_DLGMODALFRAME);
    SetWindowLongPtrA(window, GWL_EXSTYLE, extended);
}

void MakeChildWindowOf(HWND window, HWND parent) {
    LONG_PTR style = GetWindowLongPtrA(window, GWL_STYLE);
    if (style & WS_POPUP) style &= ~static_cast<LONG_PTR>(WS_POPUP | WS_CLIPCHILDREN);
    style |= WS_CHILD;
    SetWindowLongPtrA(window, GWL_STYLE, style);
    SetParent(window, parent);
}

HWND LayeredWindow::AdoptChildWindow(HWND window, const ChildAdoptOptions& o) {
    // Every refusal is decided before anything changes, so that a refused window keeps its styles.
    if (!IsWindow(window) || WindowHandle || GetPropInt(window, kPropForeignRecord) > 0 ||
        GetPropInt(window, kPropRecordNumber) > 0) {
        return nullptr;
    }
    const bool popup = (GetWindowLongPtrA(window, GWL_STYLE) & WS_POPUP) != 0;
    if (popup) {
        if (!o.newParent || !IsWindow(o.newParent) || o.newParent == window) return nullptr;
    } else {
        // A window without a parent chain is its own root: it has no top-level window to go in.
        const HWND root = GetAncestor(window, GA_ROOTOWNER);
        if (!root || root == window) return nullptr;
    }

    if (!ClassName.empty()) {
        UnregisterWindowClass(ClassName);
        ClassName.clear();
    }
    const int captionHeight = (o.titleButtonFlags & 2) ? 0 : o.captionHeight;
    ResizeBand = o.resizeBand.value_or(2);
    CaptionHeight = captionHeight == 0 ? -1 : captionHeight;
    BorderAlpha = o.borderAlpha == 0 ? 255 : o.borderAlpha;
    InnerBorderColor = o.innerBorderColor;
    InnerBorderAlpha = o.innerBorderAlpha;
    TitleButtonFlags = o.titleButtonFlags;
    FrameCornerSize = o.frameCornerSize;

    StripFrameStyles(window);
    if (popup) {
        MakeChildWindowOf(window, o.newParent);
        Reparented = 1;
    } else {
        Reparented = 0;
        const LONG_PTR style = GetWindowLongPtrA(window, GWL_STYLE);
        if (style & WS_CLIPCHILDREN) SetWindowLongPtrA(window, GWL_STYLE, style & ~static_cast<LONG_PTR>(WS_CLIPCHILDREN));
    }
    OwnerWindow = GetAncestor(window, GA_ROOTOWNER);

    SetPropValue(window, kPropEmbeddingParent, OwnerWindow);
    FirstPaintPending = 1;
    if (LayeredWindowRecord* top = WindowRecordOf(OwnerWindow)) {
        if (std::find(top->EmbeddedWindows.begin(), top->EmbeddedWindows.end(), window) == top->EmbeddedWindows.end()) {
            top->EmbeddedWindows.push_back(window);
        }
    }

    const RECT r = GetRectInParent(window);
    const int left = r.left;
    const int top = r.top;
    // The object's size is the window's own, as for a top-level take-over.
    const int width = r.right - r.left;
    const int height = r.bottom - r.top;
    PictureWidth = width;
    PictureHeight = height;
    Tag("0");
    IsEmbeddedChild = 1;

    TakeBackgroundPicture(o.backgroundPicture, o.backgroundMode);
    BackgroundMode = o.backgroundMode;
    BackColor = o.backColor.value_or(-1);
    BackAlpha = o.backAlpha;
    Layered = 0;
    PlainTopLevel = 0;
    Draggable = o.draggable;
    Resizable = o.resizable;
    BorderColor = o.borderColor;
    const bool skinLoaded = o.frameSkin && o.frameSkin->IsLoaded();
    Bordered = o.bordered;
    ThinBorder = o.thinBorder;
    RoundCorners = o.roundCorners;
    TitleButtonStyle = o.titleButtonStyle;

    if (skinLoaded) {
        BorderWidth = o.frameSkin->GetInset();
    } else {
        BorderWidth = Bordered ? 2 : 0;
    }
    WindowHandle = window;  // the property writers below act on it
    SetBorderProperties(skinLoaded ? o.frameSkin->GetCornerSize() : 0);
    // The surface is made from the picture as it will be drawn: after the edge fade.
    FlattenPlainPicture(1);
    PreparePictureSurface(BackgroundPicture);

    SetHostWindow(window);
    SetTitleText(GetWindowTextAny(window));
    SetPropValue(window, kPropEmbeddedChild, 1);
    SetTakeOverCaptionFont(*this);
    PictureLayers.clear();
    RepaintPending = 1;

    const int number = EnterWindowRecord(*this, window);

    SetAttributes({.absLeft = left,
                   .absTop = top,
                   .left = left,
                   .top = top,
                   .width = width,
                   .height = height,
                   .skinMode = skinLoaded ? 1 : 0,
                   .skin = o.frameSkin});
    UpdateRegion();
    if (GetPropInt(OwnerWindow, kPropForeignRecord) > 0) {
        const unsigned given =
            (static_cast<unsigned>(o.backAlpha) << 16) | static_cast<unsigned>(o.backColor.value_or(-1));
        const WPARAM colours = static_cast<WPARAM>(given);
        SendMessageA(OwnerWindow, kForeignChildTakenMessage, colours, reinterpret_cast<LPARAM>(window));
    }

    // From here on the window's messages reach HandleMessage.
    InstallWindowRoutine(*this, window, number);

    SetTitleButtons(number, TitleButtonFlags);
    if (o.acceptFiles == 1) {
        AcceptDroppedFiles(window, true);
        AcceptFiles = 1;
    }
    return window;
}

}  // namespace toolkit
