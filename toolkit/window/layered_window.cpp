/*
 * Carries a LayeredWindow through its window's life: where the window sits, how it is closed and
 * released, and how the object is reset for another window. Every position setter goes through
 * Move. Move reads the current rectangle in the coordinates MoveWindow needs, records the new one
 * and, for an attached window, keeps the owner's entry offset in step. A modal window disables the
 * thread's enabled windows and notes each one, and ReleaseWindow enables them again. ReleaseWindow
 * is shared by the destructor and OnNcDestroy; OnNcDestroy then puts the fields back to their
 * defaults.
 */
#include "toolkit/window/layered_window.h"

#include "toolkit/window/message_delivery.h"
#include "toolkit/window/picture_helpers.h"
#include "toolkit/window/title_buttons.h"
#include "toolkit/window/toolkit_startup.h"
#include "toolkit/window/window_helpers.h"
#include "toolkit/window/window_list.h"
#include "toolkit/window/window_properties.h"

namespace toolkit {

// The message that tells a foreign owner that a window attached to it is gone.
constexpr UINT kForeignAttachedGoneMessage = WM_USER + 54;

LayeredWindow::LayeredWindow() = default;

// A non-empty ClassName marks a window of the object's own class, which is destroyed. An adopted
// window survives with its old procedure restored, and it never sees WM_NCDESTROY, so the base
// fields are reset here instead.
LayeredWindow::~LayeredWindow() {
    if (WindowHandle && IsWindow(WindowHandle)) {
        if (!ClassName.empty()) {
            DestroyWindow(WindowHandle);  // a window of our own class goes with its object
        } else {
            ReleaseWindow(true);  // a taken-over window lives on as it was before
            LayeredObject::ResetFields();
        }
    }
    // The class goes too (Windows refuses while another window of that name exists).
    if (!ClassName.empty()) UnregisterWindowClass(ClassName);
}

LayeredWindow* LayeredWindow::FromHandle(HWND window) {
    // The object is found through the window-list record, so any window without a record answers
    // null.
    LayeredWindowRecord* record = WindowRecordOf(window);
    return record ? record->WindowObject : nullptr;
}

LayeredWindow* LayeredWindow::AttachObject(std::uintptr_t address) {
    return reinterpret_cast<LayeredWindow*>(address);
}

std::intptr_t LayeredWindow::DefaultProcessing(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // A window of the own class uses DefWindowProcA. An adopted window uses the procedure it
    // replaced, and without a saved procedure the message is answered 0.
    if (!ClassName.empty()) return DefWindowProcA(window, message, wParam, lParam);
    if (!OldWindowProc) return 0;
    return CallWindowProcA(OldWindowProc, window, message, wParam, lParam);
}

int LayeredWindow::Left(std::optional<int> value) {
    // Only a given value moves the window; the read form answers the base object's value and
    // leaves the window alone.
    if (value) Move(value, std::nullopt, std::nullopt, std::nullopt);
    return LayeredObject::Left(value);
}

int LayeredWindow::Top(std::optional<int> value) {
    if (value) Move(std::nullopt, value, std::nullopt, std::nullopt);
    return LayeredObject::Top(value);
}

int LayeredWindow::Width(std::optional<int> value) {
    if (value) Move(std::nullopt, std::nullopt, value, std::nullopt);
    return LayeredObject::Width(value);
}

int LayeredWindow::Height(std::optional<int> value) {
    if (value) Move(std::nullopt, std::nullopt, std::nullopt, value);
    return LayeredObject::Height(value);
}

BOOL LayeredWindow::PostClose() {
    // The modal form posts WM_NULL, which RunModalLoop turns into SC_CLOSE when it pulls it from
    // the queue.
    if (Modal) return PostMessageA(WindowHandle, WM_NULL, 0, 0);
    return PostMessageA(WindowHandle, WM_SYSCOMMAND, SC_CLOSE, 0);
}

void LayeredWindow::RunModalLoop() {
    // The handle is kept aside because OnNcDestroy clears WindowHandle. The loop ends only once
    // WindowHandle is null and the queue is empty, so messages posted during teardown are still
    // dispatched.
    const HWND modalWindow = WindowHandle;
    for (;;) {
        MSG msg;
        if (!PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (!WindowHandle) break;
            WaitMessage();
            continue;
        }
        if (msg.message == WM_QUIT) {
            PostQuitMessage(static_cast<int>(msg.wParam));  // the program's own loop ends too
            break;
        }
        // PostClose of a modal window: only a WM_NULL addressed to the window itself closes it;
        // WM_NULL is a common wake-up message of other windows.
        if (msg.message == WM_NULL && msg.hwnd && msg.hwnd == modalWindow) {
            PostMessageA(msg.hwnd, WM_SYSCOMMAND, SC_CLOSE, 0);
        }
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}

int LayeredWindow::Move(std::optional<int> left, std::optional<int> top, std::optional<int> width,
                        std::optional<int> height) {
    // Answers 0 and changes nothing when the handle no longer names a window.
    if (!IsWindow(WindowHandle)) return 0;
    // The rectangle in the coordinates MoveWindow takes for this window: a child's in its parent,
    // an attached window's as its offset from the owner, any other window's (an owned popup's
    // too, which GetParent would name) on the screen.
    const bool attached = OwnerWindow && AttachToOwner;
    RECT current{};
    if (GetWindowLongPtrA(WindowHandle, GWL_STYLE) & WS_CHILD) {
        current = GetRectInParent(WindowHandle);
    } else {
        GetWindowRect(WindowHandle, &current);
        if (attached) {
            RECT owner{};
            GetWindowRect(OwnerWindow, &owner);
            // Example: the window at screen (300, 200) and the owner at (100, 50) gives
            // current.left 200 and current.top 150, the window's offset from the owner.
            OffsetRect(&current, -owner.left, -owner.top);
        }
    }
    // A value that is not given keeps the current one: Move with only a width of 500 on that
    // window keeps left 200 and top 150.
    const int newLeft = left.value_or(current.left);
    const int newTop = top.value_or(current.top);
    const int newWidth = width.value_or(current.right - current.left);
    const int newHeight = height.value_or(current.bottom - current.top);
    SetAttributes({.absLeft = current.left,
                   .absTop = current.top,
                   .left = newLeft,
                   .top = newTop,
                   .width = newWidth,
                   .height = newHeight});
    // A window without the layered property is marked for the repaint that WM_PAINT performs while
    // RepaintPending is set.
    if (GetPropInt(WindowHandle, kPropLayered) == 0) RepaintPending = 1;
    if (attached) {
        // AttachIndex is 1-based, with 0 meaning no entry. The owner's entry gets the new offset
        // so the owner's list stays in step; the bounds check skips an index the list no longer
        // covers.
        if (GetPropInt(OwnerWindow, kPropToolkitWindow) == 1 && AttachIndex > 0) {
            LayeredWindowRecord* owner = WindowRecordOf(OwnerWindow);
            if (owner && AttachIndex <= static_cast<int>(owner->AttachedWindows.size())) {
                AttachedWindowEntry& entry = owner->AttachedWindows[static_cast<std::size_t>(AttachIndex) - 1];
                entry.Dx = newLeft;
                entry.Dy = newTop;
            }
        }
        RECT owner{};
        GetWindowRect(OwnerWindow, &owner);
        // Screen position is the owner's corner plus the offset: an owner at (100, 50) and newLeft
        // 200 gives x 300.
        return MoveWindow(WindowHandle, owner.left + newLeft, owner.top + newTop, newWidth, newHeight, TRUE) ? 1 : 0;
    }
    return MoveWindow(WindowHandle, newLeft, newTop, newWidth, newHeight, TRUE) ? 1 : 0;
}

bool LayeredWindow::AttachToOwnerWindow(int left, int top) {
    if (GetPropInt(OwnerWindow, kPropToolkitWindow) == 1) {
        if (LayeredWindowRecord* owner = WindowRecordOf(OwnerWindow)) {
            std::vector<AttachedWindowEntry>& list = owner->AttachedWindows;
            // This window's own entry, else a closed one, else a new one: a second window attached
            // to the same owner never takes the first one's entry.
            int index = 0;
            // Entries are searched in three passes: first this window's own open entry, so
            // re-attaching keeps its slot.
            for (std::size_t i = 0; i < list.size() && index == 0; ++i) {
                if (list[i].Window == WindowHandle && !list[i].Closed) index = static_cast<int>(i) + 1;
            }
            for (std::size_t i = 0; i < list.size() && index == 0; ++i) {
                // Second pass: the first entry that is closed or whose window is gone is reused.
                if (list[i].Closed || !IsWindow(list[i].Window)) index = static_cast<int>(i) + 1;
            }
            if (index == 0) {
                list.emplace_back();
                index = static_cast<int>(list.size());
            }
            // The whole entry is overwritten, so a reused slot starts open with the new offset.
            list[static_cast<std::size_t>(index) - 1] = AttachedWindowEntry{WindowHandle, false, left, top};
            AttachIndex = index;
            return true;
        }
    }
    if (GetPropInt(OwnerWindow, kPropForeignRecord) > 0) {
        constexpr UINT kForeignAttachedMessage = WM_USER + 53;
        // A foreign owner gets left in the low 16 bits and top in the high 16 bits: left 10 and
        // top 20 give 0x0014000A. Negative values keep only their low 16 bits.
        SendMessageA(OwnerWindow, kForeignAttachedMessage,
                     static_cast<WPARAM>((static_cast<unsigned>(top) << 16) | (static_cast<unsigned>(left) & 0xFFFF)),
                     reinterpret_cast<LPARAM>(WindowHandle));
        return true;
    }
    // False when the owner has neither a toolkit record nor a foreign record.
    return false;
}

void LayeredWindow::TakeBackgroundPicture(const drawing::Bytes& picture, int mode) {
    BackgroundPicture = picture;
    // The skin state is cleared first so a plain picture never keeps an earlier picture's skin.
    BackgroundIsSkin = 0;
    BackgroundSkin.Clear();
    if (BackgroundPicture.empty()) {
        BackgroundMode = 0;
        return;
    }
    BackgroundIsSkin = IsNineGridPicture(BackgroundPicture);
    if (BackgroundIsSkin) BackgroundSkin.Load(BackgroundPicture);
    BackgroundMode = mode;
}

void LayeredWindow::FlattenPlainPicture(int rightSide) {
    // Only a window painted by BitBlt with a plain picture in mode 0 or 1 is flattened; skins,
    // layered windows and other modes are left alone.
    if (Layered || BackgroundPicture.empty() || BackgroundIsSkin || (BackgroundMode != 0 && BackgroundMode != 1)) {
        return;
    }
    BackColor = static_cast<int>(PictureSampleColour(BackgroundPicture));
    BackAlpha = 255;
    BackgroundPicture = FadePictureEdges(BackgroundPicture, std::nullopt, static_cast<COLORREF>(BackColor), rightSide);
}

void LayeredWindow::SetBorderProperties(int skinCornerSize) {
    // A window without a border gets no clip properties at all.
    if (BorderWidth <= 0) return;
    if (Bordered) {
        // A bordered window clips one pixel inside its border: a BorderWidth of 3 gives 2.
        SetPropValue(WindowHandle, kPropClipBorder, BorderWidth - 1);
        if (RoundCorners) SetPropValue(WindowHandle, kPropClipCorner, 5);
    } else {
        SetPropValue(WindowHandle, kPropClipBorder, BorderWidth);
        SetPropValue(WindowHandle, kPropClipCorner, skinCornerSize);
    }
}

void LayeredWindow::ReenableOtherWindows() {
    if (!Modal || OthersReenabled) return;
    // The flag is set before enabling, so only the first call after a modal show does the work.
    OthersReenabled = 1;
    EnableDisabledWindows();
}

namespace {

DisabledWindowEntry DescribeWindow(HWND window) {
    // The thread and class atom are noted with the handle so a later window that reuses the handle
    // can be told apart.
    return {window, GetWindowThreadProcessId(window, nullptr), static_cast<ATOM>(GetClassLongA(window, GCW_ATOM))};
}

}  // namespace

void LayeredWindow::DisableThreadWindows() {
    std::vector<HWND> windows;
    ListThreadWindows(windows);
    for (HWND window : windows) {
        // Windows that were already disabled are not noted, so EnableDisabledWindows never enables
        // them.
        if (IsWindowDisabled(window)) continue;
        DisabledWindows.push_back(DescribeWindow(window));
        EnableWindow(window, FALSE);
    }
}

void LayeredWindow::EnableDisabledWindows() {
    // A handle noted may have been destroyed and given to another window meanwhile: only the same
    // window, still disabled, is enabled again.
    for (const DisabledWindowEntry& entry : DisabledWindows) {
        if (!IsWindow(entry.Window) || IsWindowEnabled(entry.Window)) continue;
        const DisabledWindowEntry now = DescribeWindow(entry.Window);
        if (now.Thread == entry.Thread && now.Class == entry.Class) EnableWindow(entry.Window, TRUE);
    }
    // The list is forgotten even for entries that were skipped.
    DisabledWindows.clear();
}

void LayeredWindow::ReleaseWindow(bool restoreProcedure) {
    HWND window = WindowHandle;
    // A modal window that goes without a WM_CLOSE (destroyed directly, or with its owner) gives
    // the other windows back too.
    ReenableOtherWindows();
    if (FadeTimer) KillTimer(window, FadeTimer);
    FadeTimer = 0;
    FadeDC.Reset();
    ReleaseWindowCursors();
    PictureSurfaceDC.Reset();
    PictureSurfaceWidth = PictureSurfaceHeight = 0;
    TitleButtonStrip.Clear();

    if (OwnerWindow) {
        if (GetPropInt(OwnerWindow, kPropToolkitWindow) == 1) {
            if (LayeredWindowRecord* owner = WindowRecordOf(OwnerWindow)) {
                for (AttachedWindowEntry& entry : owner->AttachedWindows) {
                    if (entry.Window == window) {
                        // Marking the entry closed lets AttachToOwnerWindow hand the slot to
                        // another window.
                        entry.Closed = true;
                        break;
                    }
                }
            }
        } else if (GetPropInt(OwnerWindow, kPropForeignRecord) > 0) {
            SendMessageA(OwnerWindow, kForeignAttachedGoneMessage, 0, reinterpret_cast<LPARAM>(window));
        }
    }

    PictureDC.Reset();
    CompositeDC.Reset();
    CaptionBackgroundDC.Reset();
    // Once the surfaces are freed, the window's properties stop naming them.
    SetPropValue(window, kPropPictureDC, 0);
    SetPropValue(window, kPropCompositeDC, 0);

    // The procedure goes back only on request, only for an adopted window, and only when one was
    // saved.
    if (restoreProcedure && ClassName.empty() && OldWindowProc) {
        SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(OldWindowProc));
    }
    const int number = WindowRecordNumber(window);
    // The record is released only while it still names this object, so a record now naming another
    // object is left in place.
    if (LayeredWindowRecord* record = GetWindowRecord(number); record && record->WindowObject == this) {
        ReleaseWindowRecord(number);
        SetPropValue(window, kPropRecordNumber, 0);
        SetPropValue(window, kPropToolkitWindow, 0);
    }
}

void LayeredWindow::OnNcDestroy() {
    // ReleaseWindow needs WindowHandle, OwnerWindow and Modal, so it runs before they are cleared.
    // ClassName is not reset here, so the destructor can still unregister the class.
    ReleaseWindow(true);

    OwnerWindow = nullptr;
    WindowHandle = nullptr;
    CaptionMaximized = Maximized = Minimized = 0;
    BackgroundPicture.clear();
    BackgroundMode = BackgroundIsSkin = 0;
    BackgroundSkin.Clear();
    BackColor = BackAlpha = 0;
    PreviousControl = HotControl = FocusedControl = MouseTracking = 0;
    PointerInside = false;
    Resizable = BorderColor = Draggable = BorderWidth = AttachToOwner = AttachIndex = 0;
    CaptionFontFace = "宋体";
    CaptionTextColor = 0xFFFFFF;
    CaptionFontSize = 14;
    CaptionFontStyle = 0;
    CaptionTextMode = 1;
    CaptionEffectColor = 0;
    RepaintPending = IsEmbeddedChild = Reparented = Modal = 0;
    CreatedRoutine = {};
    CloseVetoRoutine = {};
    SizingRoutine = {};
    HiddenSizingRoutine = {};
    SkinButtonRoutine = {};
    MenuButtonRoutine = {};
    ShowEffect = CloseEffect = Layered = Bordered = RoundCorners = ThinBorder = 0;
    SizeLimits = {};
    PictureWidth = PictureHeight = SizeChanged = FadeAlpha = SizingActive = FirstPaintPending = 0;
    ShowCaptionText = 0;
    SetRectEmpty(&CaptionTextRect);
    CaptionIcon.clear();
    WindowCursor = nullptr;
    PaintOnErase = OthersReenabled = LeftButtonOnFrame = PressedResizeZone = TitleButtonStyle = 0;
    PictureLayers.clear();
    ThunkCache.clear();
    OperationAnswer.reset();
    TitleButtons = nullptr;
    ClassCursor = nullptr;
    KeyDownSeen = 0;
    AcceptFiles = 0;
    UserText.clear();
    // -1 means no left press has been taken since the last release.
    PressedControl = -1;
    // The base object's fields are reset last.
    LayeredObject::ResetFields();
}

}  // namespace toolkit
