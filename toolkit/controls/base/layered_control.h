// LayeredControl: the base of every control class. A control is a windowless object inside one
// toolkit window: the window knows it by its control ID, the 1-based number of its entry in the
// window's control table (ControlRecord, window_list.h), and reaches it through that entry.
//
// IDs are handed out by one rule (AddControlRecord): the first free entry, else a new one at the
// end. Creating the same controls in the same order therefore gives the same IDs; the settings
// file keys the board's slots by them.
//
// A class derives from it, overrides OnMessage (its own handling inside the message frame of
// HandleMessage: answer to end a message, 0 when it consumed it, or nothing to go on to the
// default processing, DefaultMessageProc) and Redraw, and its create operation ends in Create
// with the class's ControlKind. Destroying the object destroys the control (its entry is freed and
// its children destroyed); the object can be created again after a destruction.
#pragma once

#include <windows.h>

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "drawing/conversions.h"

#include "platform/unique_handle.h"
#include "toolkit/controls/base/control_kind.h"
#include "toolkit/window/layered_object.h"
#include "toolkit/window/layered_output.h"
#include "toolkit/window/method_thunk.h"
#include "toolkit/window/toolkit_startup.h"

namespace drawing {
class Graphics;
}

namespace toolkit {

// The text colour of a disabled control.
inline constexpr COLORREF kDisabledTextColour = 0x808080;

// The font values of SetFont and SetFontDefaultMode; those not given keep the control's.
struct FontSettings {
    std::optional<std::string> face{};
    std::optional<int> textColor{};  // 0x00BBGGRR
    std::optional<int> size{};
    std::optional<int> style{};       // GDI+ style bits
    std::optional<int> textEffect{};  // non-zero: effect text (glow and outline)
    std::optional<int> effectColor{};
    std::optional<int> effectBlur{};
};

// The values of Move and SetBounds, relative to the container. Position and size not given stay;
// repaint (the window or the container shows the change) and redraw (the control redraws its
// surface) default to 0 in Move and to 1 in SetBounds; repaint implies redraw.
struct ControlBounds {
    std::optional<int> left{};
    std::optional<int> top{};
    std::optional<int> width{};
    std::optional<int> height{};
    std::optional<int> repaint{};
    std::optional<int> redraw{};
};

// One running fade: a picture blended over the control's surface in steps of constant alpha.
struct AnimationItem {
    int Id = 1;
    int Done = 0;       // 1 once the last frame is drawn; the item may be taken again
    DibSurface Image{};   // the new picture; released after the last frame
    int Alpha = 25;     // of the next frame; above 200 the picture is copied whole
    int Radius = 0;     // corner size of a rounded clip; 0 = none
    int X = 0;          // where the picture goes in the control's surface
    int Y = 0;
    int Width = 0;
    int Height = 0;
    int ParentWidth = 0;  // the size of the host window's parent when the fade started
    int ParentHeight = 0;
};

// The options of StartFade; each not given takes the default noted.
struct FadeOptions {
    std::optional<int> radius{};      // 0: no clip
    std::optional<int> startAlpha{};  // 25
    std::optional<int> id{};          // 1
    int x = 0;
    int y = 0;
    std::optional<int> width{};   // the control's width
    std::optional<int> height{};  // the control's height
    std::optional<int> period{};  // 45 ms
};

// The arguments of LayeredControl::Create.
struct ControlCreateOptions {
    HWND host = nullptr;  // a toolkit window
    int container = 0;    // the containing control; 0 (or an ID outside the table) = the window
    int left = 0;         // relative to the container
    int top = 0;
    std::optional<int> width{};   // 100
    std::optional<int> height{};  // 60
    std::string title{};
    std::optional<int> backColor{};  // -1 (none)
    int backAlpha = 0;
    int tabStop = 0;
    std::optional<int> visible{};  // 1
    int disabled = 0;
    const drawing::SkinImage* skin = nullptr;
    int kind = 0;
    int clipInset = 0;   // a container clips its children to its rectangle shrunk by this
    int clipCorner = 0;  // with rounded corners of this size
    const char* typeName = nullptr;  // the class's name, announced once the control is entered
};

class LayeredControl : public LayeredObject {
public:
    LayeredControl() = default;
    ~LayeredControl() override;

    // --- Message handling (control_message_frame.cpp) ---
    // Every control's message handler, one frame for all classes: the message hook when it runs
    // before; the first link of the handler chain (DefaultHandleMessage; an answer of 1 ends the
    // message with 0); the class's own handling (OnMessage); the hook when it runs after; last the
    // default processing, whose answer is the answer.
    std::intptr_t HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) final;
    // The class's own handling of a message. An answer ends the message with it (0: consumed);
    // none goes on to the hook and the default processing. The base class handles nothing.
    virtual std::optional<std::intptr_t> OnMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    // The default processing: the shared handling of window messages and of the private control
    // messages (private_messages.h); 1 for the messages it does not know.
    virtual std::intptr_t DefaultMessageProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    // Every message is offered to the routine with [host window, control ID, message, wParam,
    // lParam] before (mode 0) or after (mode 1) the class's own handling; its answer is not used.
    void SetMessageHook(EventRoutine routine, int mode);
    // For a message a class ends itself without the default processing: the hook that runs after
    // the class's own handling (mode 1) still hears it.
    void CallAfterHook(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    // Enters the control in its host window (see ControlCreateOptions): its new ID, its ID when it
    // is created already (nothing changes), 0 when the host is no toolkit window.
    int Create(const ControlCreateOptions& options);
    // Takes the control's entry (AddControlRecord) and stores the object in it; the ID, 0 when the
    // host is no toolkit window.
    int Register(HWND host, int kind, const RECT& rect, int container, int tabStop, int clipInset, int clipCorner);
    // Destroys the control: WM_DESTROY to itself, which ends in OnDestroy.
    void DestroyControl();
    // The control's part of WM_DESTROY: hidden, children destroyed, entry freed, fields reset.
    void OnDestroy();
    // Back to the defaults of a control that is not created (font, colours, cursor, timers, the
    // routines handed out, the object's fields and event routines). What the control keeps across
    // a destruction stays: the message hook, the lock, the answers and the spare texts and number.
    virtual void ResetDefaults();
    // A memory surface of the control's size; empty when the size is 0.
    DibSurface CreateSurfaceDC() const;
    void OnHostReleased() override { ResetDefaults(); }

    // The control versions of the window operations: they change the control's entry, never the
    // host window. Visible answers 1 when the control was shown.
    int Disabled(std::optional<int> value = std::nullopt) override;
    int Visible(std::optional<int> value = std::nullopt) override { return Visible(value, 1); }
    int Visible(std::optional<int> value, int redraw);
    std::string Title(std::optional<std::string> text = std::nullopt,
                      std::optional<int> notify = std::nullopt) override;

    // --- Geometry, surfaces and presenting (control_geometry.cpp, control_surface.cpp) ---
    // Without a value: the stored position or size. A new left or top moves the control by a
    // WM_MOVE to itself (lParam: the address of its new rectangle relative to its container); a
    // new width or height is stored in the object and the entry and announced by a WM_SIZE to
    // itself, after which the window (or the container) repaints. 0 for a control not created.
    int Left(std::optional<int> value = std::nullopt) override;
    int Top(std::optional<int> value = std::nullopt) override;
    int Width(std::optional<int> value = std::nullopt) override;
    int Height(std::optional<int> value = std::nullopt) override;
    // The first half of a class's Redraw: a fresh, transparent surface of the control's size in
    // its entry, to draw into. A hidden control gets none (null): its old surface goes, and with
    // present non-zero the window is recomposed without it.
    HDC PrepareSurface(int present);
    // PrepareSurface that keeps the control's surface when it has the control's size already:
    // cleared to transparent, as a new one would be.
    HDC ReuseSurface(int present);
    // The second half: the control's rectangle of the window is recomposed from the cached
    // surfaces and put on screen, only that rectangle. Nothing before the window's first show;
    // a presentation of the same window that is under way is not entered again. While a show or
    // close effect plays the rectangle is only recomposed: the effect's frames show it.
    void Present();
    // The same for any rectangle of the host window (client coordinates): where the control was
    // before a move, or its place once it is gone.
    void PresentRect(const RECT& rect);

    // --- Fonts and colours (control_fonts.cpp) ---
    int GetUserValue() const { return UserValue; }
    void SetUserValue(int value) { UserValue = value; }
    // Stores each given value; a face that is not installed becomes "微软雅黑" when that is
    // installed, else "宋体" (an empty face stays empty). Nothing is redrawn.
    void SetFont(const FontSettings& font);
    // As SetFont, except that the effect blur becomes 2 when it is not given.
    void SetFontDefaultMode(FontSettings font);
    // Stores the given values; nothing is redrawn.
    void SetBackground(std::optional<int> colour, std::optional<int> alpha = std::nullopt);
    // The font a painter draws with: the control's fields with the gaps filled ("宋体", 12) and,
    // for a control whose face and size were never set, the default font of its kind and window
    // (which the control then keeps).
    FontRecord BuildFontRecord();
    // Without a colour: the background colour (-1 none). With one: stored, the control refreshed
    // unless refresh is given as 0, and 0 answered. BackAlpha likewise for the alpha.
    int BackColor(std::optional<int> colour = std::nullopt, std::optional<int> refresh = std::nullopt);
    int BackAlpha(std::optional<int> alpha = std::nullopt, std::optional<int> refresh = std::nullopt);
    int GetBackAlpha() const { return BackgroundAlpha; }

    // --- Bounds and refresh (control_bounds.cpp) ---
    // SetBounds with quiet defaults (neither repaint nor redraw), then a WM_MOVE notice (wParam 3)
    // to the control with its new rectangle relative to the container.
    void Move(const ControlBounds& bounds = {});
    // The one change of geometry: the object and the entry's rectangle (host-window client
    // coordinates), a WM_SIZE to the control when its size changed, every contained control
    // placed again, then redraw and repaint as asked (both by default). Nothing for a control
    // that is not created.
    void SetBounds(const ControlBounds& bounds = {});
    // Redraws the control and shows it (Redraw 9); 1. A control that was never created shows the
    // notice "组件未创建" (ShowUserNotice) and answers the notifier's answer.
    int Refresh();
    // Leaves the rectangles of the shown children out of the clip of a dc or graphics that
    // covers the window's picture.
    void ExcludeChildren(HDC dc) const;
    void ExcludeChildrenFromGraphics(drawing::Graphics& graphics) const;

    // --- Timers and fades (control_timers.cpp) ---
    // A thread timer whose ticks reach OnTimer; its ID, 0 for a control that is not created.
    // It runs until StopTimer (or the control's destruction).
    UINT_PTR StartTimer(UINT period);
    BOOL StopTimer(UINT_PTR timerId);
    // 1-based index of the first finished fade item, 0 when none; of the first running fade with
    // that id, 0 when none.
    int FindFreeAnimation() const;
    int FindAnimation(int id) const;
    // Fades image (which the fade owns from now on) into the control's surface: the first frame
    // at once, the others on the control's animation timer (one per control, 45 ms unless given).
    // A running fade of the same id is finished first. False when the host is no toolkit window.
    bool StartFade(DibSurface image, const FadeOptions& options = {});
    // Draws the next frame of item index: 1 after a frame, 0 when it was done or the blend failed.
    int StepFade(int index);
    // Finishes the running fade of that id at once; without an id finishes every fade, stops the
    // timer and empties the list.
    void StopFade(std::optional<int> id = std::nullopt);
    void OnAnimationTimer(HWND window, UINT message, UINT_PTR timerId, DWORD time) override;
    const std::vector<AnimationItem>& Animations() const { return AnimationList; }

    // --- Queries ---
    // 1 when the control is its window's hot control (the one under the mouse).
    int IsHot() const;
    // 1 when the host window has an update region pending.
    int HasUpdateRegion() const;
    // 1 when the host window's focused control is this one.
    int IsFocused() const;
    // Asks the host window to move the focus here; 1 when it did.
    int TakeFocus();
    // Host-window client coordinates in the control's own.
    int WindowToLocalX(int x) const;
    int WindowToLocalY(int y) const;
    // The control's cursor (shown by the host while the mouse is over the control), from the
    // first form given: a .cur/.ani file (an empty path changes nothing and answers 0), cursor
    // bytes (one byte: a built-in cursor by CursorForByte; more: a .cur image), else a built-in
    // cursor by CursorForShape (the number, 0 when not given). Nothing at all: no cursor, 0.
    // 1 when set; a file or bytes that give no cursor keep the old one and answer 0. While the
    // control is hot the host's class cursor follows at once (shown at once in the bytes form).
    // Only a cursor the control made itself is destroyed, once it is replaced.
    int SetCursor(std::optional<int> number = std::nullopt, std::optional<std::string> path = std::nullopt,
                  std::optional<std::vector<std::uint8_t>> bytes = std::nullopt);
    // A cursor handle as the control's cursor, used as it is and not destroyed by the control
    // (such as the host window's own cursor, to put it back; the control's own made cursor given
    // back stays its own). While the control is hot the host's class cursor follows, shown at
    // once when the pointer shows the one it replaces. Null: no cursor, as SetCursor() (0). 1
    // when set.
    int SetCursorHandle(HCURSOR cursor);
    void SetLock(CRITICAL_SECTION* lock) { Lock = lock; }
    void ClearLock() { Lock = nullptr; }
    CRITICAL_SECTION* GetLock() const { return Lock; }
    // The containing control's ID; below 1 when the control lies directly on the window.
    int GetContainerId() const { return GetContainer(); }
    // A copy of skin becomes the control's skin, and the skin mode follows it (1 when the skin
    // is loaded, else 0: the plain look); redrawn and shown when show is non-zero, else only
    // redrawn. 1.
    int SetSkin(const drawing::SkinImage& skin, int show = 0);
    // Redraws the surface without showing it.
    int RedrawQuiet();
    // The control as its window shows it, scaled to width x height (its own size when not given),
    // encoded in the format given (an image-format GUID text; BMP when not given). Empty when the
    // control is not created or a size is below 1.
    drawing::Bytes Snapshot(std::optional<std::string> format = std::nullopt, std::optional<int> width = std::nullopt,
                            std::optional<int> height = std::nullopt);

    // --- Routine addresses for callers that take a plain routine (control_routines.cpp) ---
    // The control's operations as routines: HandleMessage (window, message, wParam, lParam),
    // OnTimer and OnAnimationTimer (TIMERPROC), Notify (one value) and Redraw (reason and two
    // values, all given). Each is made on first request and kept until the control is reset or
    // destroyed. 0 while the control is not entered in a toolkit window.
    std::uintptr_t LookupMessageThunk() { return LookupRecordRoutine(kMessageRoutine); }
    std::uintptr_t LookupTimerThunk() { return LookupRecordRoutine(kTimerRoutine); }
    std::uintptr_t LookupAnimationTimerThunk() { return LookupRecordRoutine(kAnimationTimerRoutine); }
    std::uintptr_t LookupNotifyThunk() { return LookupRecordRoutine(kNotifyRoutine); }
    std::uintptr_t LookupRedrawThunk() { return LookupRecordRoutine(kRedrawRoutine); }
    // The routine of the class's own operation n (1 = the first; MakeOwnMethodThunk), made once
    // and kept in ThunkCache until the control is reset or destroyed: a later request for n gets
    // the same routine whatever its argument count. 0 when the class has no operation n taking
    // argumentCount arguments.
    std::uintptr_t GetMethodThunk(int n, int argumentCount);
    MethodThunkCache ThunkCache;

    // --- Common fields of every control ---
    std::string FontFace;
    int TextColor = 0;
    int FontSize = 0;
    int FontStyle = 0;
    int TextEffect = 0;
    int EffectColor = 0;
    int EffectBlur = 0;
    int BackgroundColor = 0;  // 0x00BBGGRR, -1 = none
    int BackgroundAlpha = 0;
    int UserValue = 0;
    int TabStop = 0;
    HCURSOR Cursor = nullptr;  // the control's cursor (0 = none)
    UniqueCursor OwnedCursor;  // a cursor the control made itself, destroyed with the control
    UINT_PTR AnimationTimerId = 0;
    std::vector<AnimationItem> AnimationList;  // the fades, in start order; items are reused
    CRITICAL_SECTION* Lock = nullptr;  // an optional lock owned by the caller

    // --- State of the message handling (kept when the control is destroyed) ---
    EventRoutine MessageHookRoutine;
    int MessageHookMode = 0;
    std::string PropertyTextPrefix;  // the type name a create operation announces
    // Answers of the messages that answer a text: the address stays valid until the same message
    // is answered again.
    std::string PropertyTextAnswer;
    std::string TitleAnswer;
    std::string TagAnswer;
    std::string UserText1;  // the spare texts of the user-text messages
    std::string UserText2;
    std::string UserText3;
    int SpareNumber = 0;  // the spare number of the spare-number messages, apart from UserValue

protected:
    // The class's own operations by number, which GetMethodThunk hands out: a thunk of operation n
    // when it takes argumentCount arguments (MakeMethodThunk), else an empty one. A class with own
    // operations overrides it with its numbered table; the base class has none.
    virtual MethodThunk MakeOwnMethodThunk(int n, int argumentCount);

private:
    enum RecordRoutineKind : std::size_t {
        kMessageRoutine,
        kTimerRoutine,
        kAnimationTimerRoutine,
        kNotifyRoutine,
        kRedrawRoutine,
        kRecordRoutineCount
    };
    std::uintptr_t LookupRecordRoutine(RecordRoutineKind kind);
    // Redraw in the form of a three-argument routine.
    void RedrawRoutine(int reason, int value1, int value2) { Redraw(reason, value1, value2); }
    std::array<MethodThunk, kRecordRoutineCount> RecordRoutines;
    // Releases every routine handed out (a routine called afterwards does nothing and answers 0).
    void ReleaseRoutines();

private:
    // Present (no rectangle: the control's own) and PresentRect.
    void PresentPart(const std::optional<RECT>& rect);
    // Kills the animation timer and every plain timer, releases the fade pictures.
    void StopTimersAndFades();
    // The control's cursor becomes cursor (made: the control made it and destroys it once
    // replaced), followed by the host's class cursor while hot, and shown at once when asked.
    void UseCursor(HCURSOR cursor, UniqueCursor made, bool showNow);
};

// Holds the presents of one window's controls for as long as it lives: a control's Present
// inside adds the control's rectangle, and the end puts the union of those rectangles on screen
// with one composition (a list that scrolls, and its bar that follows, show in one step). Presents
// of other windows go through at once; a batch of the same window inside another adds to it.
// User-interface thread only.
class PresentBatch {
public:
    explicit PresentBatch(HWND host);
    ~PresentBatch();
    PresentBatch(const PresentBatch&) = delete;
    PresentBatch& operator=(const PresentBatch&) = delete;

private:
    bool counted_ = false;  // a batch of the window that holds the presents
};

// The entry taken by the ID rule: the first free entry of the host's table, else a new one
// appended; initialised in use and shown. Its ID, 0 when the host is no toolkit window.
int AddControlRecord(HWND host, int kind, const RECT& rect, int container, int tabStop, int clipInset, int clipCorner);
// The ControlKind of control id; -1 for a window that is no toolkit window, an ID outside the table
// or a free entry.
int GetControlKind(HWND host, int id);
// The first child of container (in the order it took its children) of that kind; 0 when none is,
// -1 when the container has no children or is no control.
int FindChildOfKind(int container, HWND host, int kind);

}  // namespace toolkit
