// LayeredWindow::Create and the completion of a created window on its WM_CREATE.
#include <cmath>

#include "toolkit/window/layered_window.h"
#include "toolkit/window/shadow_window.h"
#include "toolkit/window/toolkit_startup.h"
#include "toolkit/window/window_helpers.h"
#include "toolkit/window/window_list.h"
#include "toolkit/window/window_properties.h"

namespace toolkit {
namespace {

// The class name is this prefix followed by the window's record number (see ClassName below), so
// each window registers its own class.
constexpr char kClassPrefix[] = "zelkWindow_";

// Centred: the origin plus half the free space, computed in floating point and truncated toward
// zero at the end.
int Centred(double origin, double space, double size) {
    // Truncation goes toward zero, not down: origin -100, space 301, size 420 gives -100 +
    // (-119)/2 = -159.5, which becomes -159, not -160; origin 0, space 1920, size 420 gives 750.
    return static_cast<int>(std::trunc(origin + (space - size) / 2));
}

}  // namespace

HWND LayeredWindow::Create(const CreateOptions& o) {
    // An object that already holds a window creates no second one.
    if (WindowHandle) return nullptr;
    if (!ClassName.empty()) {
        UnregisterWindowClass(ClassName);
        ClassName.clear();
    }
    HWND parent = o.parent && IsWindow(o.parent) ? o.parent : nullptr;
    OwnerWindow = parent;

    // With bit 2 of the title button flags set, the window has no caption height, whatever
    // captionHeight says.
    CaptionHeight = (o.titleButtonFlags & 2) ? 0 : o.captionHeight;
    InnerBorderColor = o.innerBorderColor;
    InnerBorderAlpha = o.innerBorderAlpha;
    TitleButtonFlags = o.titleButtonFlags;
    ResizeBand = o.resizeBand.value_or(2);
    FrameCornerSize = o.frameCornerSize;
    // A border alpha of 0 stands for fully opaque.
    BorderAlpha = o.borderAlpha == 0 ? 255 : o.borderAlpha;
    IsEmbeddedChild = 0;

    const int width = o.width.value_or(420);
    const int height = o.height.value_or(300);
    int left;
    int top;
    if (parent) {
        RECT p{};
        GetWindowRect(parent, &p);
        // A missing left or top centres the window on its owner's rectangle: an owner at left 100
        // and 800 wide, with a window 420 wide, gives 100 + 380/2 = 290.
        left = o.left ? *o.left : Centred(p.left, p.right - p.left, width);
        top = o.top ? *o.top : Centred(p.top, p.bottom - p.top, height);
    } else {
        left = o.left ? *o.left : Centred(0, WorkAreaWidth(), width);
        top = o.top ? *o.top : Centred(0, WorkAreaHeight(), height);
    }

    PictureWidth = width;
    PictureHeight = height;
    ShowCaptionText = o.showCaptionText.value_or(1);
    FirstPaintPending = 1;
    Tag("0");

    TakeBackgroundPicture(o.backgroundPicture, o.backgroundMode.value_or(0));

    BackColor = o.backColor.value_or(-1);
    BackAlpha = o.backAlpha.value_or(255);
    Draggable = o.draggable.value_or(1);
    Resizable = o.resizable;
    BorderColor = o.borderColor;
    Layered = o.layered.value_or(1) != 0 ? 1 : 0;
    Modal = o.modal != 0 ? 1 : 0;
    CreatedRoutine = o.createdRoutine;
    CloseEffect = o.closeEffect;
    ShowEffect = o.showEffect;
    Bordered = o.bordered;
    RoundCorners = o.roundCorners;
    ThinBorder = o.thinBorder;
    CaptionIcon = o.captionIcon;
    TitleButtonStyle = o.titleButtonStyle;
    OthersReenabled = 0;
    // While the window is being created, a window that is not layered counts as a plain top-level
    // one; OnCreate clears this before its first Repaint.
    PlainTopLevel = Layered ? 0 : 1;

    FlattenPlainPicture(1);
    PreparePictureSurface(BackgroundPicture);

    AttachToOwner = parent ? o.attachToOwner : 0;
    const bool skinLoaded = o.skin && o.skin->IsLoaded();
    // A loaded skin supplies the border width through its inset; otherwise a bordered window gets
    // 2 and an unbordered one 0.
    BorderWidth = skinLoaded ? o.skin->GetInset() : (Bordered ? 2 : 0);

    DWORD exStyle = 0;
    if (Layered) exStyle |= WS_EX_LAYERED;
    if (o.mouseTransparent) exStyle |= WS_EX_TRANSPARENT;
    exStyle |= o.taskbarButton.value_or(1) != 0 ? WS_EX_APPWINDOW : WS_EX_TOOLWINDOW;
    if (o.topmost) exStyle |= WS_EX_TOPMOST;

    // The record number is taken before the window exists, because it names the class and is kept
    // as the control ID, and OnCreate reads it back through GetControlId during WM_CREATE.
    const int number = TakeWindowRecord();
    LayeredWindowRecord& record = *GetWindowRecord(number);
    record.WindowRoutine = MethodThunk(this, &LayeredWindow::WindowProcedure);
    ClassName = kClassPrefix + std::to_string(number);
    // A class left under this name is unregistered, or the registration that follows could fail.
    UnregisterWindowClass(ClassName);
    RegisterWindowClass(ClassName, record.WindowRoutine.As<WNDPROC>());
    OldWindowProc = record.WindowRoutine.As<WNDPROC>();
    SetControlId(number);

    SetAttributes(
        {.left = left, .top = top, .width = width, .height = height, .skinMode = skinLoaded ? 1 : 0, .skin = o.skin});
    SetTitleText(o.title);

    DWORD style = WS_POPUP | WS_CLIPCHILDREN | WS_MINIMIZEBOX | WS_SYSMENU;
    // Other windows of the thread are disabled before creation; a modal window is shown whatever
    // the visible option says.
    if (Modal) {
        DisableThreadWindows();
        style |= 0x40 | WS_VISIBLE;
    } else if (!(o.visible && *o.visible == 0)) {
        style |= WS_VISIBLE;
    }

    HWND window = CreateWindowExA(exStyle, ClassName.c_str(), o.title.c_str(), style, left, top, width, height, parent,
                                  nullptr, ProgramModule(), nullptr);
    // Creation failed: the disabled windows, the record (when it is still taken and belongs to
    // this object or to none), the class and the fields are all undone.
    if (!window) {
        // Nothing stays disabled or taken for a window that does not exist.
        EnableDisabledWindows();
        if (LayeredWindowRecord* taken = GetWindowRecord(number);
            taken && !taken->RecordFree && (taken->WindowObject == this || taken->WindowObject == nullptr)) {
            ReleaseWindowRecord(number);
        }
        UnregisterWindowClass(ClassName);
        ClassName.clear();
        OldWindowProc = nullptr;
        WindowHandle = nullptr;
        Modal = 0;
        LayeredObject::ResetFields();
        return nullptr;
    }
    WindowHandle = window;
    SetTitleButtons(number, TitleButtonFlags);

    if (!o.iconName.empty()) {
        // An icon size of 0 means 32; a named icon is set only as the small icon.
        const int size = o.iconSize == 0 ? 32 : o.iconSize;
        // A shared image: the system keeps it, nothing to release.
        HANDLE icon = LoadImageA(GetModuleHandleA(nullptr), o.iconName.c_str(), o.iconType.value_or(IMAGE_ICON), size,
                                 size, LR_SHARED);
        SendMessageA(window, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon));
    } else {
        SendMessageA(window, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(ProgramIcon(16)));
        SendMessageA(window, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(ProgramIcon(32)));
    }
    // Dropped files are accepted only when acceptFiles is exactly 1.
    if (o.acceptFiles == 1) {
        AcceptDroppedFiles(window, true);
        AcceptFiles = 1;
    }

    // The modal flag is first cleared on the record and then set only for a modal window. In that
    // case Create returns only once RunModalLoop returns.
    if (LayeredWindowRecord* current = WindowRecordOf(window)) current->RecordModal = false;
    if (Modal) {
        if (LayeredWindowRecord* current = WindowRecordOf(window)) current->RecordModal = true;
        RunModalLoop();
    }
    return window;
}

void LayeredWindow::OnCreate(HWND window) {
    const int number = GetControlId();
    SetHostWindow(window);
    WindowHandle = window;

    // The properties mirror this object's state for code that has only the window to go on.
    SetPropValue(window, kPropOldProcedure, reinterpret_cast<std::intptr_t>(OldWindowProc));
    SetPropValue(window, kPropRecordNumber, number);
    SetPropValue(window, kPropToolkitWindow, 1);
    // The class cursor at creation is kept so that the cursor code can restore it.
    ClassCursor = reinterpret_cast<HCURSOR>(GetClassLongPtrA(window, GCLP_HCURSOR));
    SetPropValue(window, kPropWindowCursor, ClassCursor);
    if (Layered) SetPropValue(window, kPropLayered, 1);

    // From here the record is bound to this window and object, which the failure path in Create
    // checks before releasing it.
    if (LayeredWindowRecord* record = GetWindowRecord(number)) {
        record->RecordWindow = window;
        record->WindowObject = this;
    }

    SetBorderProperties(Skin().GetCornerSize());
    UpdateRegion();
    if (!Layered && Skin().IsLoaded()) CreateShadowWindow(window, Skin());

    RECT r{};
    GetWindowRect(window, &r);
    // When attaching fails, AttachToOwner is cleared. For an owner that is a toolkit window, left
    // and top become offsets from the owner's rectangle, and r is read again after the move.
    if (OwnerWindow && AttachToOwner) {
        const int left = LayeredObject::Left();
        const int top = LayeredObject::Top();
        if (!AttachToOwnerWindow(left, top)) {
            AttachToOwner = 0;
        } else if (GetPropInt(OwnerWindow, kPropToolkitWindow) == 1) {
            RECT owner{};
            GetWindowRect(OwnerWindow, &owner);
            MoveWindow(window, owner.left + left, owner.top + top, LayeredObject::Width(), LayeredObject::Height(),
                       FALSE);
            GetWindowRect(window, &r);
        }
    }
    // The absolute position is recorded only after any move to the owner.
    SetAttributes({.absLeft = r.left, .absTop = r.top});

    // The second font is used when the first is not installed.
    if (FontInstalled("微软雅黑")) {
        SetFont("微软雅黑", 0xFFFFFF, 13, 0, 1, 0x808080);
    } else {
        SetFont("宋体", 0xFFFFFF, 13, 1, 1, 0x808080);
    }
    PictureLayers.clear();
    // A corner clip of 8 is set only for a layered window that is both bordered and rounded.
    if (Layered && Bordered && RoundCorners) SetPropValue(window, kPropClipCorner, 8);
    LayoutCaption();
    RepaintPending = 1;
    if (!Layered) PlainTopLevel = 0;
    Repaint();
}

}  // namespace toolkit
