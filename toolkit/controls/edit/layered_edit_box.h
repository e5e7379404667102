// LayeredEditBox: the windowless single- or multi-line text box. Its text, caret, selection, view
// and input rules live in the text model (EditTextModel, edit_text_model.h), which the box owns and
// binds to the toolkit: the box gives it the font's widths, the control's size and the embedded
// controls' widths, and answers its events (changed, redraw, caret shown, bar values, layout,
// flush timer, clipboard). What needs a window is here: creation with the embedded vertical
// scroll bar (multi-line) and spin button, their placement, painting, the blinking caret over a
// caret-free copy of the picture, focus, mouse capture, the clipboard, the input method's
// composition window, and the message handler.
//
//     LayeredEditBox title;
//     title.Create(host, {.left = 20, .top = 40, .width = 200, .height = 24, .maxLength = 20});
//     title.SetChangedHandler([](std::intptr_t id) { ... });
//     title.Title("开场");          // the whole text, as every generic title call
//     title.Model().SetSelection(...);
//
// Creating a box takes one entry of the window's control table, then one for its bar (multi-line
// with the bar wanted) and one for its spin button, in that order.
#pragma once

#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>

#include "drawing/conversions.h"
#include "drawing/skin_image.h"
#include "toolkit/controls/base/dc_image.h"
#include "toolkit/controls/edit/edit_box_painting.h"
#include "toolkit/controls/edit/edit_text_model.h"
#include "toolkit/controls/base/layered_control.h"
#include "toolkit/controls/scroll/layered_scroll_bar.h"
#include "toolkit/controls/scroll/layered_spin_button.h"
#include "toolkit/window/event_routine.h"

namespace drawing {
class Font;
class Graphics;
class GraphicsPath;
}

namespace toolkit {

// The arguments of LayeredEditBox::Create after the host window; a value left empty takes the
// default noted.
struct EditBoxCreateOptions {
    int container = 0;
    int left = 0;
    int top = 0;
    std::optional<int> width{};   // 100
    std::optional<int> height{};  // 80
    std::string text{};           // inserted after creation
    std::optional<int> backColor{};  // 0xFFFFFF
    std::optional<int> backAlpha{};  // 200
    std::optional<int> borderShown{};  // 1: a 2-pixel drawn border in borderColor; 0: none
    int borderColor = 0;
    const drawing::SkinImage* skin = nullptr;  // loaded: its inset is the border, its states the look
    int inputMode = kEditNormal;               // password (2) is single-line only
    std::optional<int> selectionColor{};       // 0xB26600
    std::optional<int> selectionAlpha{};       // 255
    bool multiLine = false;
    std::optional<int> lineGap{};  // pixels between lines; its low byte between wrapped rows (1)
    int textAlign = 0;             // single-line: 0 left, 1 centre, 2 right
    std::optional<int> scrollBarWanted{};   // multi-line: 1
    COLORREF scrollBarColor = 0;            // the bar's base colour
    std::optional<int> scrollBarRounded{};  // 1
    std::optional<int> scrollBarWidth{};    // 12
    std::optional<int> scrollBarArrows{};   // 1: arrows of 15 pixels; 0 none
    int caretColor = 0;  // 0: 0x808080
    int caretAlpha = 0;  // 0: 254
    std::string passwordChar{};  // password mode: empty gives "*"
    int maxLength = 0;           // characters as CountChars counts them; 0 no limit
    int paddingX = 0;            // 0: 3
    int paddingTop = 0;
};

class LayeredEditBox : public LayeredControl {
public:
    LayeredEditBox();
    ~LayeredEditBox() override;
    LayeredEditBox(const LayeredEditBox&) = delete;
    LayeredEditBox& operator=(const LayeredEditBox&) = delete;

    // Enters the box in host (kind 11, tab stop, visible) with its bar and spin button: its
    // control ID, its ID when it is created already, 0 when host is no toolkit window.
    int Create(HWND host, const EditBoxCreateOptions& options = {});

    // The text model: text, editing, caret moves, selection, view queries.
    EditTextModel& Model() { return model_; }
    const EditTextModel& Model() const { return model_; }

    // --- Properties ---
    // Set when given (0..4; not 2 on a multi-line box); entering or leaving password mode shows
    // the text hidden or plain. The mode.
    int InputMode(std::optional<int> mode = std::nullopt);
    int MaxLength(std::optional<int> count = std::nullopt) { return model_.MaxLength(count); }
    // A value of 0 is ignored; no new layout until the next one.
    int PaddingX(std::optional<int> pixels = std::nullopt);
    int PaddingTop(std::optional<int> pixels = std::nullopt);
    std::string PasswordChar(std::optional<std::string> text = std::nullopt) { return model_.PasswordChar(text); }
    int CaretColor(std::optional<int> colour = std::nullopt);
    int CaretAlpha(std::optional<int> alpha = std::nullopt);
    // The colour is always stored (0 when not given), the alpha when given; refresh non-zero
    // redraws.
    void SetSelectionColor(std::optional<int> colour, std::optional<int> alpha = std::nullopt, int refresh = 0);
    bool IsMultiLine() const { return model_.IsMultiLine(); }
    // Single-line only, when given: the spin button shown (range minimum..maximum, 0..100 when not
    // given) or hidden; the text area follows. Whether it is shown.
    bool SpinShown(std::optional<bool> shown = std::nullopt, std::optional<int> minimum = std::nullopt,
                   std::optional<int> maximum = std::nullopt);
    // Another control of the window placed inside the box's right edge (at top when given and
    // >= 1, else centred); the text area leaves room for it. False when the host has no control
    // table, the ID names no other control of it, or a control is attached already.
    bool AttachControl(int id, std::optional<int> top = std::nullopt);
    void PlaceAttachedControl();
    int AttachedControl() const { return attachedControl_; }
    // A picture drawn at the left of the text area (empty bytes: none).
    void SetIconImage(const drawing::Bytes& picture);
    // A new font (the values not given keep the box's); the text is measured again and laid out.
    // The embedded bar keeps the wheel step Create gave it.
    void SetFont(const FontSettings& font);
    void SetShortcutsDisabled(bool disabled) { model_.SetShortcutsDisabled(disabled); }
    void SetDrawHook(std::uintptr_t routine, int mode) {
        drawHookRoutine_ = routine;
        drawHookMode_ = mode;
    }

    // --- Event routines ---
    // Changed [control ID]; selection changed [control ID, start line, start position, end line,
    // end position]; character [control ID, code] (answer 0 drops it); spin step [control ID,
    // step]; wheel [control ID, bar position, bar maximum, 0 away from the user / 1 toward];
    // scrolled [control ID, bar position, bar maximum, 1 down / 0 up].
    void SetChangedHandler(EventRoutine routine) { changedRoutine_ = std::move(routine); }
    void SetSelectionChangedHandler(EventRoutine routine) { selectionChangedRoutine_ = std::move(routine); }
    void SetCharHandler(EventRoutine routine) { charRoutine_ = std::move(routine); }
    void SetSpinChangedHandler(EventRoutine routine) { spinChangedRoutine_ = std::move(routine); }
    void SetWheelHandler(EventRoutine routine) { wheelRoutine_ = std::move(routine); }
    void SetScrolledHandler(EventRoutine routine) { scrolledRoutine_ = std::move(routine); }

    // --- Text ---
    // The whole text (the real text of a password box). With a text: it replaces the whole text
    // and, unless notify is given as 0, the box is redrawn.
    std::string Title(std::optional<std::string> text = std::nullopt, std::optional<int> notify = std::nullopt) override;
    // The text area and the embedded controls laid out again.
    void UpdateLayout();
    // The state after the box's window went away (see EditTextModel::Reset); colours, padding,
    // password character, maximum length, hooks and the character, spin, wheel and scrolled
    // routines stay.
    void Reset();

    // --- Caret ---
    // The caret to (line, position) / (line, row, position); on a focused box it is placed and
    // blinks. 0 for a bad line.
    int SetCaretInLine(int line, int position);
    int SetCaretPosition(int line, int row, int position);
    // The caret-free picture copied back onto the surface, the caret line drawn over it in its
    // blink phase, and the control presented.
    void DrawCaret();
    void StartCaretBlink();
    void StopCaretBlink();
    bool CaretShown() const { return caretShown_; }
    UINT_PTR CaretTimer() const { return caretTimer_; }
    UINT_PTR FlushTimer() const { return flushTimer_; }
    // True while the picture of typed characters waits for the typed input queued behind them.
    bool TypedPictureWaits() const { return typedRedraw_ || typedShow_ || typedBar_; }
    UINT_PTR TypedPictureTimer() const { return typedPictureTimer_; }

    // --- Selection and clipboard ---
    // Selects for the application: the start scrolled into view, the focus taken, the caret at
    // the end and blinking.
    void SetSelection(int startLine, int startRow, int startColumn, int endLine, int endRow, int endColumn);
    void SelectAll() { model_.SelectAll(); }
    void CopySelection() { model_.CopySelection(); }
    void Cut() { model_.Cut(); }
    void Paste() { model_.Paste(); }

    // --- Input ---
    // Typed characters (WM_CHAR, WM_IME_CHAR, HandleChar, the flush of buffered ones) change the
    // text at once; the picture they ask for is made once at the end of the character, and only
    // when no keyboard or posted message waits behind it. While typed input is queued the picture
    // waits for the last character of the stream (a short timer catches a stream that ends in
    // other messages), though never longer than a frame limit, so that a long stream still shows
    // its progress. A lone character is painted and presented before its message returns.
    // A character as WM_CHAR brings it: 1 taken, 0 refused.
    int HandleChar(unsigned code, LPARAM lParam);
    void HandleKeyDown(unsigned virtualKey);
    // The key handling for a key code, with the modifier keys held now.
    void PressKey(unsigned virtualKey) { HandleKeyDown(virtualKey); }

    // --- Scrolling ---
    // One wheel step of the embedded bar toward the end or the start of the text.
    void ScrollDownOneStep();
    void ScrollUpOneStep();
    // Moves only the bar when a non-zero position is given; the bar's position.
    int ScrollPosition(std::optional<int> position = std::nullopt) { return model_.ScrollPosition(position); }

    // --- Painting ---
    // Paints the box; reason 9 presents it (a hidden box: any reason but 0 presents its place). A
    // paint started from inside a running one does nothing.
    void Redraw(int reason, std::optional<int> value1 = std::nullopt, std::optional<int> value2 = std::nullopt) override;
    void Paint(int reason);
    // The last painted picture without the caret; null before the first paint.
    HDC CaretFreeSurface() const { return caretFree_.GetHDC(); }

    std::optional<std::intptr_t> OnMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnTimer(HWND window, UINT message, UINT_PTR timerId, DWORD time) override;

    // The embedded controls (the bar exists only on a multi-line box that wants it).
    LayeredVScrollBar& Bar() { return bar_; }
    LayeredSpinButton& Spin() { return spin_; }

private:
    void WireModel();
    // The model's layout values from the control's size, border, bar, icon and attached control.
    EditLayout CurrentLayout() const;
    void OnLayoutUpdated();
    void OnBarChanged();
    void OnResize();
    void PlaceCaretAndDraw();
    // The window is handing the focus over with a left press on this box (its press is running).
    bool FocusComesWithPress(HWND window) const;
    void PlaceCompositionWindow(HWND window) const;
    void OnWheel(int delta);
    void DrawCaretLine(HDC surface);
    // Marks a typed character being handled for as long as it lives; the outermost one ends
    // with EndTypedInput.
    class TypingScope;
    // The end of a typed character: its picture now, or later while typed input is queued.
    void EndTypedInput();
    // The picture the typed characters asked for, painted and presented once.
    void ShowTypedPicture();
    // The background and the border (the skin's state or the two rings).
    void PaintBaseLayer(drawing::Graphics& graphics, drawing::GraphicsPath& path, drawing::SkinImage& skin,
                        bool focused);
    // One row's visible characters; rowFont: the font of plain text (none: it could not be made).
    void PaintRow(drawing::Graphics& graphics, const FontRecord& font, const drawing::Font* rowFont,
                  const EditSelectionSpan* span, int line, int row);
    bool HasBar() const { return bar_.GetControlId() > 0; }
    bool HasSpin() const { return spin_.GetControlId() > 0; }
    void Fire(const EventRoutine& routine, std::initializer_list<std::intptr_t> args) const {
        if (routine) routine(args);
    }

    EditTextModel model_;
    LayeredVScrollBar bar_;
    LayeredSpinButton spin_;
    DcImage icon_;
    DibSurface caretFree_;
    // The background and border rings of a box without a skin as last drawn, and what they were
    // drawn from.
    struct BaseLayerKey {
        int width = 0;
        int height = 0;
        int backColor = 0;
        int backAlpha = 0;
        int borderWidth = 0;
        int borderColor = 0;
        bool operator==(const BaseLayerKey&) const = default;
    };
    DibSurface baseLayer_;
    BaseLayerKey baseLayerKey_;

    int borderWidth_ = 0;
    int borderColor_ = 0;
    int skinCorner_ = 0;
    int paddingX_ = 3;
    int paddingTop_ = 0;
    bool scrollBarWanted_ = false;
    int scrollBarWidth_ = 12;
    int barArrowSize_ = 15;
    int selectionColor_ = 0xB26600;
    int selectionAlpha_ = 255;
    int caretColor_ = 0x808080;
    int caretAlpha_ = 254;
    bool mouseOver_ = false;
    bool caretShown_ = false;
    UINT_PTR caretTimer_ = 0;
    UINT_PTR flushTimer_ = 0;
    bool barPlaced_ = false;
    bool spinPlaced_ = false;
    int attachedControl_ = 0;
    int attachedTop_ = 0;
    bool attachedPlaced_ = false;
    bool painting_ = false;
    bool typing_ = false;           // a typed character is being handled
    bool typedRedraw_ = false;      // its text changed: the surface is to be painted again
    bool typedShow_ = false;        // its caret picture is to be put back and presented
    bool typedBar_ = false;         // the embedded bar's values changed: its picture is to follow
    UINT_PTR typedPictureTimer_ = 0;
    ULONGLONG typedWaitStart_ = 0;  // tick count when the typed picture began to wait

    EventRoutine changedRoutine_;
    EventRoutine selectionChangedRoutine_;
    EventRoutine charRoutine_;
    EventRoutine spinChangedRoutine_;
    EventRoutine wheelRoutine_;
    EventRoutine scrolledRoutine_;
    std::uintptr_t drawHookRoutine_ = 0;
    int drawHookMode_ = 0;
};

}  // namespace toolkit
