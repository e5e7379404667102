// LayeredWindow: the toolkit's top-level window. Its whole picture (frame, background, caption and
// every control) is composed into one 32-bit bitmap and put on screen either as a layered window
// with per-pixel alpha (UpdateLayeredWindow) or, for a window that is not layered, by BitBlt when
// Windows asks it to paint.
//
// An object gets its window in one of two ways: Create makes a new window of the toolkit's own
// class "zelkWindow_<record number>", or AdoptTopLevelWindow takes over a window that exists
// (replacing its procedure). Either way the window gets a record in the window list
// (window_list.h), whose number is the object's ControlId and the window's "Fc_lbID", the window
// properties of window_properties.h, and as procedure a MethodThunk of HandleMessage.
//
// The window's state is kept in the public fields below, under the names its callers use;
// they are written by the window's own operations. The window is destroyed by Windows
// (WM_NCDESTROY releases the record and resets the object, which can then take another window);
// destroying the object destroys a window it created and gives a taken-over window its procedure
// back. The object can be neither copied nor moved (its address is bound into its window routine).
#pragma once

#include <windows.h>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "drawing/bitmap.h"
#include "drawing/canvas.h"
#include "drawing/graphics.h"
#include "drawing/image_strip.h"
#include "drawing/skin_image.h"
#include "platform/unique_handle.h"
#include "toolkit/window/event_routine.h"
#include "toolkit/window/layered_object.h"
#include "toolkit/window/layered_output.h"
#include "toolkit/window/method_thunk.h"
#include "toolkit/window/title_button_bar.h"

namespace toolkit {

class TitleButtonGroup;

// The arguments of LayeredWindow::Create, each with its default. Values that are 0 when not given
// are plain ints; the others are optional because "not given" and "given as 0" differ.
struct CreateOptions {
    HWND parent = nullptr;    // owner; ignored unless IsWindow accepts it
    std::optional<int> left;  // centred on the parent, else on the work area
    std::optional<int> top;
    std::optional<int> width;    // 420
    std::optional<int> height;   // 300
    std::optional<int> visible;  // given as 0: created hidden
    std::string title;
    drawing::Bytes backgroundPicture;
    std::optional<int> backgroundMode;  // 0; also 0 without a picture
    std::optional<int> backColor;       // -1 (none)
    std::optional<int> backAlpha;       // 255
    std::optional<int> draggable;       // 1
    int resizable = 0;
    int mouseTransparent = 0;                  // non-zero adds WS_EX_TRANSPARENT
    int attachToOwner = 0;                     // only with a parent
    std::optional<int> layered;                // 1: WS_EX_LAYERED, UpdateLayeredWindow
    int modal = 0;                             // disables the thread's other windows; Create returns
                                               // when the window has closed
    EventRoutine createdRoutine;               // called with [window] on WM_CREATE
    const drawing::SkinImage* skin = nullptr;  // frame skin; its inset is the border width
    int bordered = 0;
    int borderColor = 0;
    int roundCorners = 0;
    int showEffect = 0;
    int closeEffect = 0;
    std::optional<int> showCaptionText;  // 1
    drawing::Bytes captionIcon;
    int topmost = 0;
    std::optional<int> taskbarButton;  // not given or non-zero: WS_EX_APPWINDOW; 0: tool window
    int titleButtonFlags = 0;          // 16 skin, 8 menu, 4 minimise, 2 maximise, 1 close
    int titleButtonStyle = 0;
    int thinBorder = 0;
    int captionHeight = 0;  // forced to 0 with the maximise button
    int acceptFiles = 0;    // exactly 1: DragAcceptFiles
    int borderAlpha = 0;    // 0 is 255
    int innerBorderColor = 0;
    int innerBorderAlpha = 0;
    int frameCornerSize = 0;
    std::string iconName;           // an icon resource; empty: the program icons
    int iconSize = 0;               // 0 is 32
    std::optional<int> iconType;    // IMAGE_ICON
    std::optional<int> resizeBand;  // 2
};

// The arguments of LayeredWindow::AdoptTopLevelWindow after the window, each with its default.
struct AdoptOptions {
    HWND owner = nullptr;  // the window this one is placed relative to
    drawing::Bytes backgroundPicture;
    int backgroundMode = 0;        // only with a picture
    std::optional<int> backColor;  // -1 (none)
    std::optional<int> backAlpha;  // 255
    std::optional<int> draggable;  // 1
    int resizable = 0;
    int mouseTransparent = 0;                       // layered windows: WS_EX_TRANSPARENT too
    int attachToOwner = 0;                          // moves with the owner
    std::optional<int> layered;                     // 1; 0: painted by BitBlt on WM_PAINT
    const drawing::SkinImage* frameSkin = nullptr;  // border width, corner size, shadow
    int bordered = 0;
    int borderColor = 0;
    int roundCorners = 0;
    int showEffect = 0;
    int closeEffect = 0;
    std::optional<int> showCaptionText;  // 1
    drawing::Bytes captionIcon;
    int titleButtonFlags = 0;  // 16 skin, 8 menu, 4 minimise, 2 maximise, 1 close
    int titleButtonStyle = 0;
    int thinBorder = 0;
    int captionHeight = 0;  // 0 is -1 (no caption band)
    int acceptFiles = 0;    // exactly 1: DragAcceptFiles
    int borderAlpha = 0;    // 0 is 255
    int innerBorderColor = 0;
    int innerBorderAlpha = 0;
    int frameCornerSize = 0;
    std::array<float, 4> captionIconRect{};  // x, y, width, height
    std::optional<int> resizeBand;           // 2
    int keepFrame = 0;                       // 1: the style stays; not layered, no title buttons
};

// One picture layer drawn over the background.
struct PictureLayer {
    drawing::SkinImage Image;  // an image layer's picture; empty for a DC layer
    int X = 0;
    int Y = 0;
    int Width = 0;
    int Height = 0;
    int Kind = 0;  // 0 image layer, 1 DC layer
    HDC SourceDC = nullptr;
    int SourceWidth = 0;
    int SourceHeight = 0;
    int Alpha = 255;
};

// The arguments of LayeredWindow::AdoptChildWindow after the window, each with its default.
struct ChildAdoptOptions {
    HWND newParent = nullptr;  // the parent a popup window is made a child of (required for one)
    drawing::Bytes backgroundPicture;
    int backgroundMode = 0;
    std::optional<int> backColor;  // -1 (none)
    int backAlpha = 0;
    int draggable = 0;
    int resizable = 0;
    const drawing::SkinImage* frameSkin = nullptr;  // border width, corner size
    int bordered = 0;
    int borderColor = 0;
    int titleButtonFlags = 0;  // 16 skin, 8 menu, 4 minimise, 2 maximise, 1 close
    int titleButtonStyle = 0;
    int thinBorder = 0;
    int roundCorners = 0;
    int captionHeight = 0;  // 0 is -1 (no caption band); forced to 0 with the maximise button
    int acceptFiles = 0;    // exactly 1: DragAcceptFiles
    int borderAlpha = 0;    // 0 is 255
    int innerBorderColor = 0;
    int innerBorderAlpha = 0;
    int frameCornerSize = 0;
    std::optional<int> resizeBand;  // 2
};

// A window a modal window disabled, with what tells it apart from a later window that is given
// the same handle: its thread and its class.
struct DisabledWindowEntry {
    HWND Window = nullptr;
    DWORD Thread = 0;
    ATOM Class = 0;
};

struct SizeLimitValues {
    int LimitsOn = 0;
    int MinTrackWidth = 0;
    int MinTrackHeight = 0;
    int MaxWidth = 0;
    int MaxHeight = 0;
};

class LayeredWindow : public LayeredObject {
public:
    LayeredWindow();
    ~LayeredWindow() override;

    // The window procedure of the window (through WindowRoutine) and of SendWindowMessage.
    std::intptr_t HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;
    // Default processing: the replaced procedure of a taken-over window, DefWindowProcA otherwise.
    std::intptr_t DefaultProcessing(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    // The window's close routine, called with [window] on WM_CLOSE once the close goes on.
    void SetCloseHandler(EventRoutine routine) override { CloseRoutine = std::move(routine); }
    // Setting a position or size moves the window there (Move with that value).
    int Left(std::optional<int> value = std::nullopt) override;
    int Top(std::optional<int> value = std::nullopt) override;
    int Width(std::optional<int> value = std::nullopt) override;
    int Height(std::optional<int> value = std::nullopt) override;

    // Makes a new toolkit window; its handle, or null when the object has a window already or
    // the window cannot be made. A modal window returns when it has closed.
    HWND Create(const CreateOptions& options = {});
    // Completes a window made by Create, on its WM_CREATE: properties, record, shadow, caption.
    void OnCreate(HWND window);
    // Takes over an existing top-level window as this object's window, so that controls can be
    // created in it: record, properties, frame, background, shadow, caption, title buttons, and
    // the window routine in place of its procedure. The window, or null when refused (the window
    // is a toolkit window already, or the object has a window); a refused window is left as it was.
    HWND AdoptTopLevelWindow(HWND window, const AdoptOptions& options = {});
    // The control ID under a point of the window picture; 0 for none (hit_test.h).
    int HitTest(int x, int y);
    // The message loop of a modal window: runs until the window is destroyed and the queue is
    // empty, or until WM_QUIT (posted again for the outer loop). A WM_NULL posted to the window
    // asks it to close.
    void RunModalLoop();
    // Asks the window to close (WM_SYSCOMMAND SC_CLOSE; a modal window through WM_NULL).
    BOOL PostClose();
    // Moves the window; values not given keep the current ones (relative to the parent or owner
    // when the window has one; left and top are offsets from the owner for an attached window).
    // 1 when moved.
    int Move(std::optional<int> left = std::nullopt, std::optional<int> top = std::nullopt,
             std::optional<int> width = std::nullopt, std::optional<int> height = std::nullopt);
    // WM_NCDESTROY: releases timers, pictures, the record and its routines, gives a taken-over
    // window its procedure back, and resets the object.
    void OnNcDestroy();

    // The object of a toolkit window; null for any other window.
    static LayeredWindow* FromHandle(HWND window);
    // The window object at an address handed out as a number (a routine's answer, an event
    // argument): the caller designates it by the pointer answered; null for address 0. The address
    // must be that of a LayeredWindow.
    static LayeredWindow* AttachObject(std::uintptr_t address);

    // --- Operations of the painting, title bar and region code (see toolkit/README.md) ---
    // The caption font; a face that is not installed becomes "微软雅黑", else "宋体".
    void SetFont(std::optional<std::string> face, std::optional<int> textColor, std::optional<int> size,
                 std::optional<int> style, std::optional<int> textMode, std::optional<int> effectColor,
                 std::optional<int> textOption = std::nullopt, int redraw = 0);
    // Builds the background picture surface from the picture bytes.
    void PreparePictureSurface(const drawing::Bytes& picture);
    // Gives a window that is not layered its rounded window region.
    void UpdateRegion();
    // Computes the caption text rectangle.
    void LayoutCaption();
    // --- Title-bar buttons (title_buttons.cpp) ---
    // Creates the title-bar buttons for the flags (16 skin, 8 menu, 4 minimise, 2 maximise,
    // 1 close; none for 0) in the window's button style, and the window's minimum size. Called
    // again, the old buttons give way to the new set. The first argument is not used.
    void SetTitleButtons(int recordNumber, int flags);
    // The group's rectangle in the window's client area; empty without buttons or a record.
    RECT GetTitleButtonsRect() const;
    // The style (when given) and the buttons of flags (when given), then the window redrawn.
    void SetTitleButtonStyle(std::optional<int> flags = std::nullopt, std::optional<int> style = std::nullopt);
    // 1: presses of close, minimise, maximise and restore do nothing.
    void SetTitleButtonsLocked(int locked) { TitleButtonsLocked = locked; }
    int GetTitleButtonStyle() const { return TitleButtonStyle; }
    int GetTitleButtonFlags() const { return TitleButtonFlags; }
    // Renders the window picture; pushes it to the screen when push is 1, has every control redraw
    // first when redrawControls is 1. True when the picture was rendered.
    bool Repaint(std::optional<int> push = std::nullopt, std::optional<int> redrawControls = std::nullopt);

    // --- Painting (frame_painter.cpp, window_caption.cpp, window_composition.cpp, paint_handling.cpp) ---
    // The window picture is PictureDC (background, frame, layers, caption), rebuilt by Repaint; the
    // composite is CompositeDC, kept for the window's life and recomposed in place, whole or in
    // part, by the composition (window_composition.h).
    // Draws background, frame skin, picture layers and border into the picture through graphics.
    void DrawFrame(drawing::Graphics& graphics);
    // Draws the caption text through graphics during a repaint (inRender true). The form without
    // a graphics redraws the caption alone on the picture and puts the window on screen.
    void DrawCaptionText(drawing::Graphics& graphics, bool inRender);
    void DrawCaptionText();
    // Draws the caption icon, when the window has one.
    void DrawCaptionIcon(drawing::Graphics& graphics);
    // Copies the source's picture-sized part into the composite.
    void SetCompositePicture(HDC source);
    // Plays show effect 1..10 (2 when not given) from the window's composed picture; any other
    // number only redraws (RedrawAll with 0). True when an effect was played.
    bool PlayShowEffect(std::optional<int> effect = std::nullopt);
    // The plain full redraw: the picture rebuilt (redraw 1, the default) and put on screen; a
    // window painted by BitBlt with 0 only asks for a paint.
    void RedrawAll(std::optional<int> redraw = std::nullopt);
    // The two paint routes that WM_PAINT takes while RepaintPending is set (window_life_cycle.cpp):
    // an ordinary repaint (lParam 5) and the first paint (any other), which plays the show effect
    // once and shows the shadow.
    void OnPaint();
    void OnPaintFirst();
    // Until the window is first composed, its controls' redraws paint nothing: the first
    // composition paints every shown control once (a window built hidden is drawn once, not once
    // per change of each control). A window that has been composed is not affected.
    void DeferControlPaintsUntilShown();
    // Ends the deferral: every shown control paints itself once (its surface, nothing pushed).
    void PaintDeferredControls();
    // Copies the composite onto dc at (0, 0), size wide and high (PictureWidth x PictureHeight
    // when not given), with the child windows excluded: WM_PAINT without a repaint, WM_ERASEBKGND.
    void CopyCompositeTo(HDC dc, std::optional<SIZE> size = std::nullopt);
    // Picture layers drawn over the background: an image (stretched into the rectangle) or a
    // device context (the caller's, which must outlive the layer). The new number of layers.
    int AddImageLayer(const drawing::Bytes& picture, std::optional<int> x = std::nullopt,
                      std::optional<int> y = std::nullopt, std::optional<int> width = std::nullopt,
                      std::optional<int> height = std::nullopt, std::optional<int> alpha = std::nullopt,
                      int redraw = 0);
    int AddDcLayer(HDC source, int sourceWidth, int sourceHeight, std::optional<int> x = std::nullopt,
                   std::optional<int> y = std::nullopt, std::optional<int> width = std::nullopt,
                   std::optional<int> height = std::nullopt, std::optional<int> alpha = std::nullopt, int redraw = 0);
    // Moves or sizes layer index (1 when not given); 0 for an index outside the list, else 1.
    int SetLayerBounds(std::optional<int> index = std::nullopt, std::optional<int> x = std::nullopt,
                       std::optional<int> y = std::nullopt, std::optional<int> width = std::nullopt,
                       std::optional<int> height = std::nullopt, std::optional<int> redraw = std::nullopt);
    // Where the next PreparePictureSurface draws the picture into its surface.
    void SetPictureOffset(int x, int y);
    // The window's draw hook, handed to every graphics context that draws its picture.
    void SetDrawHook(std::uintptr_t routine, int mode);
    // The window as composed, scaled to width x height (the picture size when not given), encoded
    // in the format given (an image-format GUID text; BMP when not given). Empty on failure.
    drawing::Bytes Snapshot(std::optional<std::string> format = std::nullopt, std::optional<int> width = std::nullopt,
                            std::optional<int> height = std::nullopt);
    // Sets or clears WS_EX_LAYERED on the given window (this one when null) when on is given;
    // LayeredStyleFlag.
    int SetLayeredStyle(HWND window = nullptr, std::optional<int> on = std::nullopt, int redraw = 0);
    // Puts the window picture on screen as the layered window's content while LayeredStyleFlag is set.
    void UpdateFromPicture(const RECT& rectangle);
    // True while a control of the window is being presented (what the property "Fc_Gxzy" stands
    // for; only the presenting reads it, so it is kept here alone): a nested presentation of the
    // same window does nothing.
    bool PresentationRunning = false;
    // 1 when the composite's pixel is black (transparent counts as black), else 0.
    int IsPixelBlack(int x, int y);
    // The composed colour (0x00BBGGRR) at a point; -1 for a window without a record or outside.
    int GetColourAt(int x, int y);

    // --- Close effect, cross-fade, embedded children, region, cursors and the other window
    // operations (window_close_effect.cpp, background_fade.cpp, window_child_takeover.cpp,
    // window_region.cpp, window_cursor.cpp, window_queries.cpp) ---
    // Starts the background cross-fade from oldPicture (the window picture as it was, of the
    // window's size; the window has its new picture already): window timer 768 every interval
    // milliseconds (60 when not given) draws ten frames, the new picture over the old one at
    // alpha 25, 50, ..., 225, then the new picture alone. A fade under way starts again from 25
    // with the new old picture (the one it had is freed). False for a window without a record or
    // without an old picture.
    bool StartBackgroundFade(DibSurface oldPicture, std::optional<int> interval = std::nullopt);
    // Takes over a child window (or a popup window, which becomes a child of options.newParent)
    // as an embedded child of its top-level toolkit window: record, properties, frame and
    // background, caption font, title buttons and the window routine. The window, or null when
    // refused: the window is a toolkit window already, the object has a window, a popup window
    // has no new parent, or a child window has no top-level window above it. A refused window is
    // left as it was.
    HWND AdoptChildWindow(HWND window, const ChildAdoptOptions& options = {});
    // A round window region for a window painted by BitBlt with the ellipse size corner - 1 (the
    // client size of target, this window when null); nothing for a layered window.
    void SetRoundRegion(HWND target, int corner);
    // {BorderWidth, BorderWidth, client right - BorderWidth, client bottom - BorderWidth}.
    RECT GetInnerRect() const;
    // The window's cursor: a cursor file for another window (its class cursor), else a cursor
    // file or a built-in shape (1 cross, 2 help, 3 I-beam, 4 no, 5 size all, 6 size NE-SW,
    // 7 size N-S, 8 size NW-SE, 9 size W-E, 10 up arrow, 11 wait, 12 hand, any other arrow).
    // 1 when set, 0 when the file cannot be loaded.
    int SetCursor(std::optional<int> shape = std::nullopt, std::optional<std::string> path = std::nullopt,
                  HWND target = nullptr);
    // The window's cursor from bytes: none for empty bytes (answer 0; the cursor property names
    // ClassCursor again), a built-in cursor for a single byte (1 arrow, 2 cross, 3 I-beam, 4 wait,
    // 5 help, 6 app starting, 7 no, 8 size all, 9 size NE-SW, 10 size N-S, 11 size NW-SE, 12 size
    // W-E, 13 up arrow, 14 hand, any other arrow), else the image of a .cur file (CursorFromBytes).
    // 1 when set, 0 otherwise.
    int SetCursorBytes(std::span<const std::uint8_t> bytes);
    // Passes a message of the registered list on to the control that holds the mouse, else the
    // focused one, else the hot one; nothing for any other message or window.
    void ForwardRegisteredMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    // 0 for an embedded child window. With on given, puts the window in or out of the topmost band
    // (SetWindowPos: Windows sets WS_EX_TOPMOST only so) and answers on; else 1 when it is topmost.
    int SetTopmost(std::optional<int> on = std::nullopt);
    // The cursor position relative to the window rectangle's corner.
    int GetMouseX() const;
    int GetMouseY() const;
    // Mouse capture for a drag the application drives: dragging by mouse is off and the window
    // holds the mouse until EndDrag, which gives dragging by mouse its value before the first
    // BeginDrag. BeginDrag answers whether the thread input could be detached again.
    int BeginDrag();
    void EndDrag();
    int IsDragging() const { return Dragging; }
    // WM_DROPFILES is handled only while set; DragAcceptFiles is not called here.
    void SetAcceptFiles(int flag) { AcceptFiles = flag; }
    void SetResizable(int flag) { Resizable = flag; }
    int IsResizable() const { return Resizable; }
    int GetBackColor() const { return BackColor; }
    int GetBackAlpha() const { return BackAlpha; }
    int GetBackgroundMode() const { return BackgroundMode; }
    int GetFocusedControlId() const { return FocusedControl; }
    int GetHotControl() const { return HotControl; }
    // True while this window's close effect plays: a close asked for meanwhile is not taken up.
    bool CloseEffectRunning = false;
    // While a show or close effect plays: the window's own size. Its composite keeps that size
    // whatever size the frames give the window, presents only compose into it (nothing is pushed
    // between frames), and every frame is drawn from it as it is then.
    std::optional<SIZE> EffectSize;
    // The cursors this window made from files or bytes: each lives while it is the window's cursor
    // or its class cursor (window_cursor.cpp).
    std::vector<UniqueCursor> OwnedCursors;
    // Destroys the cursors of OwnedCursors that are neither WindowCursor nor the class cursor.
    void ReleaseUnusedCursors();
    // The window is no longer ours: a class cursor it made gives way to ClassCursor again, and its
    // cursors are destroyed.
    void ReleaseWindowCursors();

    // --- The window's state ---
    std::vector<PictureLayer> PictureLayers;
    HWND OwnerWindow = nullptr;
    HWND WindowHandle = nullptr;
    int CaptionMaximized = 0;
    int Maximized = 0;
    int Minimized = 0;
    WNDPROC OldWindowProc = nullptr;
    drawing::Bytes BackgroundPicture;
    int BackgroundMode = 0;
    int BackgroundIsSkin = 0;
    drawing::SkinImage BackgroundSkin;
    int BackColor = -1;
    int BackAlpha = 255;
    DibSurface PictureDC;
    DibSurface CompositeDC;
    int PreviousControl = 0;
    int HotControl = 0;
    int FocusedControl = 0;
    // 1 once WM_MOUSEHOVER has come, until WM_MOUSELEAVE: until then every move asks again for
    // the hover and the leave.
    int MouseTracking = 0;
    // A move (or a press, release or wheel turn taken as one) has come since the pointer last left.
    bool PointerInside = false;
    int Resizable = 0;
    int BorderColor = 0;
    int Draggable = 0;
    int BorderWidth = 0;
    int AttachToOwner = 0;
    int AttachIndex = 0;
    std::string CaptionFontFace = "宋体";
    int CaptionTextColor = 0xFFFFFF;
    int CaptionFontSize = 14;
    int CaptionFontStyle = 0;
    int CaptionTextMode = 1;
    int CaptionEffectColor = 0;
    int RepaintPending = 0;
    int IsEmbeddedChild = 0;
    int Reparented = 0;
    int Modal = 0;
    EventRoutine CreatedRoutine;
    EventRoutine CloseVetoRoutine;
    EventRoutine SizingRoutine;
    EventRoutine HiddenSizingRoutine;
    EventRoutine SkinButtonRoutine;
    EventRoutine MenuButtonRoutine;
    int ShowEffect = 0;
    int CloseEffect = 0;
    int Layered = 0;
    int Bordered = 0;
    int RoundCorners = 0;
    int ThinBorder = 0;
    SizeLimitValues SizeLimits;
    int PictureWidth = 0;
    int PictureHeight = 0;
    int SizeChanged = 0;
    UINT_PTR FadeTimer = 0;
    int FadeAlpha = 0;
    DibSurface FadeDC;
    int SizingActive = 0;
    int FirstPaintPending = 0;
    bool ControlPaintsDeferred = false;  // DeferControlPaintsUntilShown
    std::string ClassName;
    int ShowCaptionText = 0;
    RECT CaptionTextRect{};
    DibSurface CaptionBackgroundDC;
    drawing::Bytes CaptionIcon;
    HCURSOR WindowCursor = nullptr;
    int PaintOnErase = 0;
    int OthersReenabled = 0;
    int LeftButtonOnFrame = 0;
    int TitleButtonStyle = 0;
    std::vector<DisabledWindowEntry> DisabledWindows;
    DibSurface PictureSurfaceDC;
    int PictureSurfaceWidth = 0;
    int PictureSurfaceHeight = 0;
    int PlainTopLevel = 0;
    int MaximizeButtonIndex = 0;
    int PressedResizeZone = 0;
    EventRoutine CloseRoutine;
    int CaptionHeight = 0;
    int LayeredStyleFlag = 0;
    EventRoutine MessageHookRoutine;
    int MessageHookMode = 0;
    std::uintptr_t DrawHookRoutine = 0;  // a routine address, as the drawing library calls hooks
    int AcceptFiles = 0;
    int BorderAlpha = 0;
    int InnerBorderColor = 0;
    int InnerBorderAlpha = 0;
    int FrameCornerSize = 0;
    int CaptionTextOption = 0;
    int PictureSurfaceValueA = 0;
    int PictureSurfaceValueB = 0;
    std::array<float, 4> CaptionMargins{};
    int CaptionTextPlacement = 0;
    int TitleButtonsLocked = 0;
    EventRoutine MinimizeButtonRoutine;
    EventRoutine MaximizeButtonRoutine;
    EventRoutine CloseButtonRoutine;
    int TitleButtonFlags = 0;
    int DragSavedDraggable = 0;
    int Dragging = 0;
    drawing::Canvas PictureCanvas;
    drawing::Bitmap WorkBitmap;
    drawing::ImageStrip TitleButtonStrip;
    int DrawHookMode = 0;
    int ResizeBand = 0;
    int CursorZoneActive = 0;

    // --- The window procedure and input ---
    // The procedure Windows calls (the record's window routine). Messages numbered above 0xFFFF
    // are the toolkit's in-process messages (some carry or hand out addresses): coming from
    // Windows they get default processing only. Creation and destruction messages sent by another
    // thread or process are answered 0 unread. Every other message goes to HandleMessage.
    std::intptr_t WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    // Every message is offered to the routine with [window, HotControl, message, wParam, lParam]
    // before (mode 0) or after (mode 1) the window's own handling; its answer is not used.
    void SetMessageHook(EventRoutine routine, int mode);
    // Dropped files go to the routine, one call per file in the shell's order, with [window,
    // address of the file name (valid during the call), the message's lParam, the control that
    // last had the mouse over it]. A window that accepts files (AcceptFiles) releases every drop,
    // with or without a routine; any other window leaves the message's handle alone, as it may be
    // no drop of its own.
    void SetDropHandler(EventRoutine routine);
    // The window's own cursor: the one set for it, else its class cursor when it became a
    // toolkit window. Controls with a cursor of their own put it back when the mouse leaves them.
    HCURSOR OwnCursor() const { return WindowCursor ? WindowCursor : ClassCursor; }
    // The IDs of the window's control entries in table order, 0 for a free entry.
    std::vector<int> ListControlIds() const;

    // Mouse routing. The button operations answer 0 when the message was consumed (by the control
    // or by an event routine); the window procedure then ends the message.
    void RouteMouseMove(HWND window, LPARAM lParam);
    void RouteMouseWheel(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    std::intptr_t OnLeftButtonDown(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    std::intptr_t OnLeftButtonUp(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    std::intptr_t OnLeftButtonDoubleClick(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    std::intptr_t OnRightButtonDown(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    std::intptr_t OnRightButtonUp(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    std::intptr_t OnRightButtonDoubleClick(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    // WM_SIZE and WM_MOVE: the window's event 12 or 13 (and the controls' notices, see source).
    void OnSize(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void OnMove(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    // The window's events 8 (mouse enter) and 9 (mouse leave).
    void OnMouseHover(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void OnMouseLeave(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    // The routine control controlId keeps for event; empty for an ID that names no control.
    EventRoutine GetControlEventHandler(int controlId, int event) const;
    // The rectangle of the control's entry; empty for an ID outside the table.
    RECT GetControlRect(int controlId) const;
    // The resize zone under a client point (packed as in a mouse message): 0 none, 1 left, 2 top,
    // 3 right, 4 bottom, 5 top-left, 6 top-right, 7 bottom-right, 8 bottom-left; -1 while a
    // control is hot.
    int GetResizeZone(HWND window, LPARAM lParam);

    // Keyboard focus among the controls. SetFocusControl: 1 when the control has the focus (also
    // when it had it already: it is told again), 0 when refused (an ID outside the table, a free
    // entry, no tab stop, a hidden control, a disabled container; the control's own disabled flag
    // is not looked at).
    int SetFocusControl(int controlId);
    int GetFocusControl() const { return FocusedControl; }
    int IsFocusControl(int controlId) const { return controlId == FocusedControl ? 1 : 0; }
    // The focus to the next tab-stop control in table order, wrapping to the first.
    void TabToNextControl();

    // The click routine of the title-bar buttons: button buttonIndex of the group controlId was
    // released over. Only a release on the group that took the press counts. 0 when the window is
    // no toolkit window any more, else 1.
    int PressTitleButton(int controlId, int buttonIndex);
    // The action of a title button with that tooltip (see title_button_bar.h): 0 when the window
    // is no toolkit window any more, else 1.
    int RunTitleButtonAction(int buttonIndex, std::string_view tooltip);
    // The window's part of WM_SHOWWINDOW: its top-level controls, embedded children and picture.
    void OnShowWindow(HWND window, WPARAM shown, LPARAM lParam);

    // State commands: the system command sent to the window, with the window's flags.
    LRESULT Maximize();
    LRESULT Minimize();
    LRESULT Restore();
    // WM_CLOSE's first step: the close-query routine may keep the window (any answer but 1); the
    // shadow goes and the close effect plays. 1 when the close goes on, else 0.
    int PlayCloseEffect(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    // --- Operations of the effects that the window procedure calls (see toolkit/README.md);
    // each does nothing until its code replaces it ---
    void PlayCloseAnimation();
    void FadeStep(int alpha);
    // Runs an effect over the window's composite: composed whole first (with the running
    // cross-fade), then kept at the window's size while play runs (EffectSize). play is handed the
    // picture to draw each frame from (null once the window is gone). play's answer; false when
    // the window cannot be composed.
    bool PlayOverComposite(const std::function<bool(const std::function<HDC()>&)>& play);

    // --- Window setters (window_setters.cpp) ---
    // Routines the window calls: on a size change while visible ({window, width, height}), the
    // same while hidden, and on WM_CLOSE before it closes ({window}; only an answer of 1 lets the
    // window close).
    void SetSizingHandler(EventRoutine routine) { SizingRoutine = std::move(routine); }
    void SetHiddenSizingHandler(EventRoutine routine) { HiddenSizingRoutine = std::move(routine); }
    void SetCloseVetoHandler(EventRoutine routine) { CloseVetoRoutine = std::move(routine); }
    // Event 16, called with {window} on WM_DESTROY (the window hidden, its controls not yet
    // destroyed); kept when the window goes, for the object's next window.
    void SetDestroyedHandler(EventRoutine routine) { SetEventHandler(kEventDestroyed, std::move(routine)); }
    // The title-bar buttons' routines; every call stores all five (one not given is none).
    void SetTitleButtonHandlers(EventRoutine menu = {}, EventRoutine skin = {}, EventRoutine minimize = {},
                                EventRoutine maximize = {}, EventRoutine close = {});
    // The window's events 12 (resized) and 13 (moved), as SetResizedHandler and SetMovedHandler.
    void SetResizedHandlerAlias(EventRoutine routine) { SetResizedHandler(std::move(routine)); }
    void SetMovedHandlerAlias(EventRoutine routine) { SetMovedHandler(std::move(routine)); }
    // The background mode (0 when not given); redraw non-zero redraws the window.
    void SetBackgroundMode(std::optional<int> mode = std::nullopt, int redraw = 0);
    // Layered painting (UpdateLayeredWindow) on for a non-zero flag, BitBlt on WM_PAINT for 0.
    // Nothing is redrawn: the next presentation follows the new mode.
    void SetLayered(int flag);
    // Asks the window to close (asynchronously): no more dropped files, then PostClose.
    void Close();

    // --- State commands and background (window_state_commands.cpp, window_background.cpp) ---
    // ShowWindowAsync of any window: minimised for 1, else restored. No flag changes.
    static BOOL ShowMinimizedAsync(HWND window, int minimize);
    int IsMaximized() const { return Maximized; }
    int IsMinimized() const { return Minimized; }
    // Removes the rectangle of every shown control lying directly on the window from dc's clip
    // region; intersects the clip region with the rectangle of every entry lying directly on the
    // window, shown or not, free or not.
    void ExcludeControls(HDC dc) const;
    void IntersectControls(HDC dc) const;
    // The window picture (background, frame, layers, caption); null before the first repaint.
    HDC GetPictureDC() const { return PictureDC.GetHDC(); }
    // Changes the background: colour, alpha, picture (encoded bytes), mode, each when given; with
    // crossFade non-zero the window cross-fades from its old picture (every fadeInterval ms, 60
    // when not given).
    void SetBackground(std::optional<int> backColor = std::nullopt, std::optional<int> backAlpha = std::nullopt,
                       std::optional<drawing::Bytes> picture = std::nullopt,
                       std::optional<int> mode = std::nullopt, std::optional<int> crossFade = std::nullopt,
                       std::optional<int> fadeInterval = std::nullopt);

    // --- Resizing and dragging (window_resize_drag.cpp) ---
    // On a mouse move without a captured control: the sizing cursor and CursorZoneActive (1 right,
    // 2 bottom, 3 left, 4 top) of a resizable window that is not maximised.
    void UpdateResizeCursor(HWND window, LPARAM lParam);
    // The same cursor with the corner squares ResizeBand wide; CursorZoneActive is not touched.
    void UpdateResizeCursorClient(HWND window, LPARAM lParam);
    // On a mouse move after a press that may drag (LeftButtonOnFrame): the system move loop
    // (dragging the picture) or sizing loop (a press on the resize band); both run inside the call.
    void DragOrResize(HWND window, LPARAM lParam);
    // The same for a press recorded in a resize zone (PressedResizeZone), with corner squares
    // ResizeBand wide.
    void StartSystemResize(HWND window, LPARAM lParam);
    // --- Method thunks and size limits (window_method_thunks.cpp) ---
    // The routine address of the window's operation n for argumentCount arguments, made once per
    // window and kept (ThunkCache) until the window is destroyed. The operations are numbered in
    // the order of the class's own table: 1 PressTitleButton, 2 OnShowWindow, 3 Create, ...,
    // 116 IsDragging (window_method_thunks.cpp lists them and says how each argument and answer
    // travels as a pointer-sized integer). 0 for a number without operation, or for an argument
    // count the operation does not take.
    std::uintptr_t GetMethodThunk(int n, int argumentCount);
    // Operation Op called with its arguments as pointer-sized integers (what GetMethodThunk's
    // routines run).
    template <auto Op, class... Slots>
    std::intptr_t CallOperation(Slots... slots);
    // The last answer of an operation called through its routine that answers a value other than
    // a number (a rectangle, bytes, a routine): its address is the routine's answer.
    std::shared_ptr<void> OperationAnswer;
    // Dragging by mouse: sets it when a value is given; the value in force.
    int DraggableFlag(std::optional<int> value = std::nullopt);
    // The caption band's height: a value other than 0 is stored; the height in force.
    int SetCaptionHeight(int value);
    // The window's minimum track size and maximum size (the work area's when not given), which
    // WM_GETMINMAXINFO answers.
    void SetSizeLimits(int minWidth, int minHeight, std::optional<int> maxWidth = std::nullopt,
                       std::optional<int> maxHeight = std::nullopt);
    MethodThunkCache ThunkCache;

    // --- State of the window procedure ---
    TitleButtonBar* TitleButtons = nullptr;  // the title-bar buttons; none without
    // The group behind TitleButtons once SetTitleButtons made it; kept with the object (a window
    // made again by the same object takes it again).
    std::unique_ptr<TitleButtonGroup> OwnedTitleButtons;
    EventRoutine DropRoutine;
    HCURSOR ClassCursor = nullptr;  // the class cursor when the window became a toolkit window
    int KeyDownSeen = 0;            // a key went down here since the last key-up event
    std::string UserText;           // kept for GetUserTextMessage and SetUserTextMessage
    int PressedControl = -1;        // what the last left press went to: a control, 0 the window,
                                    // -1 none since the last release

private:
    // The steps of HandleMessage: the message's own handler, when it ends the message its answer.
    std::optional<std::intptr_t> RunMessageHandler(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    std::optional<std::intptr_t> HandlePrivateMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    std::optional<std::intptr_t> HandleKeyMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    std::optional<std::intptr_t> HandleMouseMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    std::optional<std::intptr_t> HandleLifeCycleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void CallMessageHook(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void OnCaptionDoubleClick(LPARAM lParam);
    void OnActivate(HWND window, WPARAM wParam, LPARAM lParam);
    void OnMouseMove(HWND window, LPARAM lParam);
    // WM_MOUSEHOVER: the pointer came into the window and rests there; the window's own cursor is
    // put back and event 8 fires.
    void OnPointerEntered(HWND window, WPARAM wParam, LPARAM lParam);
    void OnWindowPosChanging(HWND window, WINDOWPOS& position);
    void OnWindowPosChanged(HWND window, const WINDOWPOS& position);
    void OnMoveMessage(HWND window, WPARAM wParam, LPARAM lParam);
    void OnSizeMessage(HWND window, WPARAM wParam, LPARAM lParam);
    void OnShowWindowMessage(HWND window, WPARAM wParam, LPARAM lParam);
    void OnSystemCommand(HWND window, WPARAM wParam);
    void OnQueryOpen(HWND window);
    void OnEraseBackground(HWND window, HDC dc);
    void OnPaintMessage(HWND window, LPARAM lParam);
    void OnTimerMessage(HWND window, WPARAM timerId);
    void OnDropFiles(HWND window, WPARAM wParam, LPARAM lParam);
    void OnGetMinMaxInfo(MINMAXINFO& info) const;
    void OnDestroyMessage(HWND window);
    void OnNcDestroyMessage(HWND window);
    // The button body shared by the double clicks and the right button.
    std::intptr_t RouteButton(HWND window, UINT message, WPARAM wParam, LPARAM lParam, int event);
    // The private messages that name a control: a valid ID (0 included when allowed) or nothing.
    std::optional<int> ControlIdFromMessage(WPARAM wParam, bool allowNone) const;

    // --- Painting ---
    // The picture's rectangle: the client rectangle, or PictureWidth x PictureHeight when both are set.
    RECT PictureRect() const;
    // The caption text rectangle cut to the picture: what the caption background keeps.
    RECT CaptionBackgroundRect() const;
    // Draws the picture layers onto target (a surface of the picture's size).
    void DrawPictureLayers(HDC target, const RECT& frame);

    // Frees the record and everything the window was given, as the window is no longer ours.
    void ReleaseWindow(bool restoreProcedure);
    // The part of the take-over and of OnCreate that enters the window in its owner's list of
    // attached windows (left and top: its offset); false when the owner is no toolkit window.
    bool AttachToOwnerWindow(int left, int top);
    // The background picture (a copy), whether it is a nine-grid skin (then loaded into
    // BackgroundSkin), and its mode (0 without a picture).
    void TakeBackgroundPicture(const drawing::Bytes& picture, int mode);
    // A plain picture (mode 0 or 1, no skin) on a window painted by BitBlt fades into a colour
    // sampled from it, which becomes the opaque back colour; rightSide as FadePictureEdges takes it.
    void FlattenPlainPicture(int rightSide);
    // Border properties of the rounded clip.
    void SetBorderProperties(int skinCornerSize);
    // Re-enables the windows a modal show disabled, once.
    void ReenableOtherWindows();
    // Disables the thread's enabled windows and notes each; EnableDisabledWindows enables those
    // that are still the windows noted and still disabled, and forgets the list.
    void DisableThreadWindows();
    void EnableDisabledWindows();
    // The caption move of dragging: the system move loop when the window may be dragged from
    // here (not over a tab-stop control, not maximised; refuseResizable: not over the background
    // of a resizable window). True when it ran.
    bool StartCaptionMove(HWND window, bool refuseResizable);
    // The resize edge width: 5 on a window with a frame skin that is not layered, else BorderWidth.
    int ResizeEdgeWidth() const;
    // Sets the zone's sizing cursor and runs the system sizing loop for it.
    void RunSizingLoop(HWND window, int zone);
};

}  // namespace toolkit
