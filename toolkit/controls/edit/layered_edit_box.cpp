// The edit box's creation, properties, layout of the embedded controls, caret, clipboard binding
// and message handling. Painting is in edit_box_painter.cpp.
#include "toolkit/controls/edit/layered_edit_box.h"

#include <imm.h>

#include <algorithm>

#include "drawing/graphics.h"
#include "drawing/pen.h"
#include "platform/clipboard_text.h"
#include "toolkit/controls/edit/edit_text_services.h"
#include "toolkit/window/layered_window.h"
#include "toolkit/window/message_delivery.h"
#include "toolkit/window/private_messages.h"
#include "toolkit/window/window_list.h"

namespace toolkit {
namespace {

// Wraps EditTextModel in a layered control that paints on its host window's surface and embeds a
// scroll bar, a spin and optionally one attached control. Create builds the control, then the bar
// and spin, then the model, and WireModel routes the model's events back into the box. Those
// events cover redraws, the caret, bar values, layout, timers, clipboard and the user routines.
// OnMessage turns window messages into model calls. TypingScope defers the picture during
// character input so that a burst of typing yields one paint and one present through EndTypedInput
// and ShowTypedPicture. OnTimer dispatches the caret, flush and typed-picture timers.
constexpr char kEditBoxTypeName[] = "分层_编辑框";
// The caret toggles on each tick, so one full on-and-off cycle takes two ticks.
constexpr UINT kCaretBlinkMs = 500;
// Period of the timer the model starts and stops through its events; each tick runs FlushTick
// inside a TypingScope.
constexpr UINT kFlushMs = 20;
// The picture of typed characters while typed input is queued: tried again after this wait (a
// thread timer ticks only once the queue is empty), made at once when it has waited the frame
// limit.
constexpr UINT kTypedPictureRetryMs = 10;
constexpr ULONGLONG kTypedPictureFrameMs = 100;
constexpr int kIBeamCursor = 3;
constexpr COLORREF kSpinColour = 0xC0C0C0;

}  // namespace

// Sets `typing_` while in scope and restores the outer value on exit, so scopes may nest. Only the
// outermost exit calls EndTypedInput. Redraws, caret shows and bar changes raised by nested
// handling therefore collapse into a single deferred picture.
class LayeredEditBox::TypingScope {
public:
    explicit TypingScope(LayeredEditBox& box) : box_(box), outer_(box.typing_) { box_.typing_ = true; }
    ~TypingScope() {
        box_.typing_ = outer_;
        if (!outer_) box_.EndTypedInput();
    }
    TypingScope(const TypingScope&) = delete;
    TypingScope& operator=(const TypingScope&) = delete;

private:
    LayeredEditBox& box_;
    bool outer_;
};

// The model's events are wired before Create, so any event the model fires later already reaches
// this box.
LayeredEditBox::LayeredEditBox() { WireModel(); }

LayeredEditBox::~LayeredEditBox() {
    // The control goes while the model, the bar and the spin still exist: its destruction reaches
    // all of them.
    if (GetControlId() > 0) DestroyControl();
    // Stopped after the control is gone; StopTimer is called even when the id is 0.
    StopTimer(caretTimer_);
    StopTimer(flushTimer_);
    StopTimer(typedPictureTimer_);
}

void LayeredEditBox::WireModel() {
    EditModelEvents& e = model_.Events();
    e.changed = [this] { Fire(changedRoutine_, {GetControlId()}); };
    e.selectionChanged = [this](int startLine, int startPosition, int endLine, int endPosition) {
        Fire(selectionChangedRoutine_, {GetControlId(), startLine, startPosition, endLine, endPosition});
    };
    e.scrolled = [this](int position, int maximum, int down) {
        Fire(scrolledRoutine_, {GetControlId(), position, maximum, down});
    };
    e.spinChanged = [this](int step) { Fire(spinChangedRoutine_, {GetControlId(), step}); };
    // While typing, a redraw is only recorded; ShowTypedPicture paints it later.
    e.redraw = [this] {
        if (typing_)
            typedRedraw_ = true;
        else
            Redraw(9);
    };
    // `caretShown_` is set even while typing, so the deferred picture shows the caret in its
    // visible phase.
    e.showCaret = [this] {
        caretShown_ = true;
        if (typing_)
            typedShow_ = true;
        else
            DrawCaret();
    };
    e.barChanged = [this] { OnBarChanged(); };
    e.layoutUpdated = [this] { OnLayoutUpdated(); };
    // Stopping first replaces a running flush timer instead of leaving a second one ticking.
    e.startFlushTimer = [this] {
        StopTimer(flushTimer_);
        flushTimer_ = StartTimer(kFlushMs);
    };
    e.stopFlushTimer = [this] {
        StopTimer(flushTimer_);
        flushTimer_ = 0;
    };
    // Without a char routine every character is accepted; otherwise a nonzero answer from the
    // routine, given the control id and code, accepts it.
    e.acceptChar = [this](unsigned code) {
        return !charRoutine_ || charRoutine_({GetControlId(), static_cast<std::intptr_t>(code)}) != 0;
    };
    e.setClipboardText = [this](const std::wstring& text) {
        platform::SetClipboardUnicodeText(GetHostWindow(), text);
    };
    e.getClipboardText = [this] { return platform::GetClipboardUnicodeText(GetHostWindow()); };
    e.isDisabled = [this] { return GetDisabledFlag() != 0; };
}

// A second call returns the existing id unchanged. It returns 0 when the host is not a known
// layered window or the control cannot be made. Zero or absent options fall back to the defaults
// below, and a scroll bar is only possible for a multi-line box.
int LayeredEditBox::Create(HWND host, const EditBoxCreateOptions& o) {
    if (GetControlId() > 0) return GetControlId();
    if (!WindowRecordOf(host)) return 0;

    paddingX_ = o.paddingX == 0 ? 3 : o.paddingX;
    paddingTop_ = o.paddingTop;
    caretColor_ = o.caretColor == 0 ? 0x808080 : o.caretColor;
    caretAlpha_ = o.caretAlpha == 0 ? 254 : o.caretAlpha;
    selectionColor_ = o.selectionColor.value_or(0xB26600);
    selectionAlpha_ = o.selectionAlpha.value_or(255);
    scrollBarWidth_ = o.scrollBarWidth.value_or(12);
    scrollBarWanted_ = o.multiLine && o.scrollBarWanted.value_or(1) != 0;
    barArrowSize_ = o.scrollBarArrows.value_or(1) != 0 ? 15 : 0;
    skinCorner_ = 0;
    // A loaded skin supplies the border width and corner size. Otherwise `borderShown` 0 gives no
    // border and colour -1, and anything else gives a 2-pixel border.
    if (o.skin && o.skin->IsLoaded()) {
        borderWidth_ = o.skin->GetInset();
        skinCorner_ = o.skin->GetCornerSize();
    } else if (o.borderShown.value_or(1) == 0) {
        borderWidth_ = 0;
        borderColor_ = -1;
    } else {
        borderWidth_ = 2;
        borderColor_ = o.borderColor;
    }

    const int width = o.width.value_or(100);
    const int height = o.height.value_or(80);
    const int id = LayeredControl::Create({.host = host,
                                           .container = o.container,
                                           .left = o.left,
                                           .top = o.top,
                                           .width = width,
                                           .height = height,
                                           .title = {},
                                           .backColor = o.backColor.value_or(0xFFFFFF),
                                           .backAlpha = o.backAlpha.value_or(200),
                                           .tabStop = 1,
                                           .visible = 1,
                                           .disabled = 0,
                                           .skin = o.skin,
                                           .kind = kKindEditBox,
                                           .clipInset = borderWidth_,
                                           .clipCorner = skinCorner_,
                                           .typeName = kEditBoxTypeName});
    if (id == 0) return 0;
    LayeredControl::SetCursor(kIBeamCursor);
    const FontRecord font = BuildFontRecord();

    if (scrollBarWanted_) {
        bar_.Create(host, {.host = host,
                           .container = id,
                           .left = width - borderWidth_ - scrollBarWidth_,
                           .top = borderWidth_ + 1,
                           .width = scrollBarWidth_,
                           .height = height - 2 * borderWidth_ - 2,
                           .baseColor = o.scrollBarColor,
                           .hoverOnly = 0,
                           .roundedStyle = o.scrollBarRounded.value_or(1),
                           .arrowSize = barArrowSize_});
        bar_.SetRange(std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt, font.Size);
        // The bar starts disabled and hidden; OnBarChanged enables and shows it once the model
        // reports it enabled.
        bar_.Disabled(1);
        bar_.Visible(0, 0);
        // Dragging the bar scrolls the model, which moves `scrollY_` and fires `scrolled`.
        bar_.SetPositionChangedHandler(
            [this](std::intptr_t position) { model_.ScrollToBarPosition(static_cast<int>(position)); });
    }
    spin_.Create(host, {.host = host, .container = id, .vertical = 1, .colour = kSpinColour});
    spin_.FlatStyle(1);
    // Only the step reaches the model; the first argument of the handler is ignored.
    spin_.SetChangeHandler([this](std::intptr_t, std::intptr_t step) { model_.StepSpinValue(static_cast<int>(step)); });
    spin_.Visible(0, 0);

    // The measurer and the layout come from the control's current font and bounds, so the model
    // measures text as it will be painted.
    EditBoxOptions m;
    m.multiLine = o.multiLine;
    m.inputMode = o.inputMode;
    m.lineGap = o.lineGap;
    m.textAlign = o.textAlign;
    m.scrollBarWanted = scrollBarWanted_;
    m.passwordChar = o.passwordChar;
    m.maxLength = o.maxLength;
    m.fontSize = static_cast<float>(font.Size);
    m.measurer = MakeEditCharMeasurer(font.FaceName, static_cast<float>(font.Size), font.Style);
    m.layout = CurrentLayout();
    m.text = o.text;
    model_.Create(m);
    return id;
}

// ---- Properties -------------------------------------------------------------------------------

int LayeredEditBox::InputMode(std::optional<int> mode) { return model_.InputMode(mode); }

// An absent or 0 value only reads. A new value passes the layout to the model without recomputing
// it here.
int LayeredEditBox::PaddingX(std::optional<int> pixels) {
    if (pixels && *pixels != 0) {
        paddingX_ = *pixels;
        model_.SetLayout(CurrentLayout());
    }
    return paddingX_;
}

int LayeredEditBox::PaddingTop(std::optional<int> pixels) {
    if (pixels && *pixels != 0) {
        paddingTop_ = *pixels;
        model_.SetLayout(CurrentLayout());
    }
    return paddingTop_;
}

int LayeredEditBox::CaretColor(std::optional<int> colour) {
    if (colour) caretColor_ = *colour;
    return caretColor_;
}

int LayeredEditBox::CaretAlpha(std::optional<int> alpha) {
    if (alpha) caretAlpha_ = *alpha;
    return caretAlpha_;
}

// A nonzero refresh repaints at once; an absent alpha keeps the current one.
void LayeredEditBox::SetSelectionColor(std::optional<int> colour, std::optional<int> alpha, int refresh) {
    selectionColor_ = colour.value_or(0);
    if (alpha) selectionAlpha_ = *alpha;
    if (refresh != 0) Refresh();
}

// Absent `shown`, or a multi-line box, only reads. The layout is passed first so the model sizes
// the spin's room from the current bounds.
bool LayeredEditBox::SpinShown(std::optional<bool> shown, std::optional<int> minimum, std::optional<int> maximum) {
    if (!shown || model_.IsMultiLine()) return model_.SpinShown();
    model_.SetLayout(CurrentLayout());
    const bool result = model_.SpinShown(shown, minimum, maximum);
    // A spin switched off goes out of sight with the room it took.
    if (!result && HasSpin() && spin_.GetVisibleFlag() != 0) spin_.Visible(0, 1);
    return result;
}

// Rejects a missing host record, an id outside 1 to the record count, a second attachment, or the
// box itself; the entry must also be live. Clearing `attachedPlaced_` before UpdateLayout makes
// OnLayoutUpdated place the control.
bool LayeredEditBox::AttachControl(int id, std::optional<int> top) {
    const HWND host = GetHostWindow();
    const LayeredWindowRecord* record = WindowRecordOf(host);
    if (!record || id < 1 || id > static_cast<int>(record->ControlRecords.size()) || attachedControl_ != 0 ||
        id == GetControlId()) {
        return false;
    }
    const ControlRecord* entry = ControlEntry(host, id);
    if (!entry || entry->Free || !entry->Control) return false;
    attachedTop_ = top.value_or(0);
    attachedControl_ = id;
    attachedPlaced_ = false;
    UpdateLayout();
    Redraw(9);
    return true;
}

// Keeps the attached control's size and asks the model where it goes in the box. The result is
// shifted into the container's coordinates: a box at absolute left 100, a container at 40 and a
// model left of 60 give 120. Without a live container the origin stays 0.
void LayeredEditBox::PlaceAttachedControl() {
    if (attachedControl_ <= 0) return;
    const HWND host = GetHostWindow();
    const ControlRecord* entry = ControlEntry(host, attachedControl_);
    if (!entry || entry->Free || !entry->Control) return;
    const int cw = entry->Rect.right - entry->Rect.left;
    const int ch = entry->Rect.bottom - entry->Rect.top;
    const EditRect r = model_.AttachedRect(cw, ch, attachedTop_);
    // The rectangle in the box's coordinates, moved into those of the attached control's container.
    const RECT box = GetAbsoluteBounds();
    POINT origin{0, 0};
    if (const ControlRecord* container = ControlEntry(host, entry->ContainerId); container && !container->Free) {
        origin = {container->Rect.left, container->Rect.top};
    }
    RECT moved{r.left + box.left - origin.x, r.top + box.top - origin.y, r.right + box.left - origin.x,
               r.bottom + box.top - origin.y};
    // The moved rectangle is passed by address in lParam, so it only has to live for the duration
    // of this send.
    SendControlMessage(attachedControl_, host, WM_MOVE, 0, reinterpret_cast<LPARAM>(&moved));
}

// Empty bytes drop the icon. The layout is recomputed because the icon width is part of it.
void LayeredEditBox::SetIconImage(const drawing::Bytes& picture) {
    if (picture.empty())
        icon_.Release();
    else
        icon_.LoadFromBytes(picture);
    UpdateLayout();
    Redraw(9);
}

// Each absent field keeps the current value. The placed flags are cleared so the bar, spin and
// attached control are moved again on the next layout update.
void LayeredEditBox::SetFont(const FontSettings& font) {
    const FontRecord old = BuildFontRecord();
    LayeredControl::SetFontDefaultMode({.face = font.face.value_or(old.FaceName),
                                        .textColor = font.textColor.value_or(old.TextColour),
                                        .size = font.size.value_or(old.Size),
                                        .style = font.style.value_or(old.Style),
                                        .textEffect = font.textEffect.value_or(old.GlowOn),
                                        .effectColor = font.effectColor.value_or(old.GlowColour),
                                        .effectBlur = font.effectBlur.value_or(old.GlowBlur)});
    const FontRecord now = BuildFontRecord();
    barPlaced_ = spinPlaced_ = attachedPlaced_ = false;
    model_.SetLayout(CurrentLayout());
    // The bar's wheel step stays as Create set it; the line step follows the size in the layout.
    model_.SetFont(static_cast<float>(now.Size),
                   MakeEditCharMeasurer(now.FaceName, static_cast<float>(now.Size), now.Style));
}

// ---- Layout -----------------------------------------------------------------------------------

EditLayout LayeredEditBox::CurrentLayout() const {
    // Gathers geometry from the control's bounds and options. The arrow size comes from the bar
    // once it exists, and the attached width only from a live entry.
    EditLayout l;
    const RECT bounds = GetBounds();
    l.width = bounds.right - bounds.left;
    l.height = bounds.bottom - bounds.top;
    l.borderWidth = borderWidth_;
    l.paddingX = paddingX_;
    l.paddingTop = paddingTop_;
    l.scrollBarWanted = scrollBarWanted_;
    l.scrollBarWidth = scrollBarWidth_;
    l.barArrowSize = HasBar() ? bar_.GetArrowSize() : barArrowSize_;
    l.iconWidth = icon_.GetWidth();
    if (attachedControl_ > 0) {
        if (const ControlRecord* entry = ControlEntry(GetHostWindow(), attachedControl_); entry && !entry->Free) {
            l.attachedWidth = entry->Rect.right - entry->Rect.left;
        }
    }
    return l;
}

void LayeredEditBox::UpdateLayout() {
    model_.SetLayout(CurrentLayout());
    // Recomputing in the model reports back through `layoutUpdated`, which runs OnLayoutUpdated.
    model_.UpdateLayout();
}

// Each embedded control is moved only once after its placed flag is cleared. The spin is shown
// whenever the model reserves width for it; hiding it is left to SpinShown.
void LayeredEditBox::OnLayoutUpdated() {
    if (GetControlId() <= 0) return;
    if (model_.SpinWidth() > 0 && HasSpin()) {
        if (!spinPlaced_) {
            spinPlaced_ = true;
            const EditRect r = model_.SpinRect();
            spin_.Move({.left = r.left, .top = r.top, .width = r.Width(), .height = r.Height()});
            spin_.Layout();
        }
        if (spin_.GetVisibleFlag() == 0) spin_.Visible(1, 0);
    }
    if (!barPlaced_ && HasBar()) {
        barPlaced_ = true;
        const EditRect r = model_.BarRect();
        bar_.Move({.left = r.left, .top = r.top, .width = r.Width(), .height = r.Height()});
        bar_.Layout();
        bar_.UpdateThumb();
    }
    if (attachedControl_ > 0 && !attachedPlaced_) {
        attachedPlaced_ = true;
        PlaceAttachedControl();
    }
}

// Copies the model's bar values to the bar control, then enables and shows the bar together, or
// disables and hides it.
void LayeredEditBox::OnBarChanged() {
    if (!HasBar()) return;
    const EditBarValues& v = model_.Bar();
    bar_.SetRange(v.minimum, v.maximum, v.smallStep, v.pageStep, std::nullopt, std::nullopt);
    bar_.SetThumbLength(v.thumbLength);
    // The bar is shown while the text overflows the area and can be scrolled with it.
    const bool enable = v.enabled && scrollBarWanted_;
    if ((bar_.GetDisabledFlag() == 0) != enable) bar_.Disabled(enable ? 0 : 1);
    if ((bar_.GetVisibleFlag() != 0) != enable) bar_.Visible(enable ? 1 : 0, 1);
    // While typing, the bar's picture comes with the typed picture.
    if (typing_) typedBar_ = true;
    // While typing, the bar is not repainted here; `typedBar_` makes ShowTypedPicture repaint it.
    bar_.Position(v.position, typing_ ? 0 : 1);
}

// Does nothing before Create. Clearing the placed flags makes the next layout update move the
// embedded controls to the new size.
void LayeredEditBox::OnResize() {
    if (!model_.IsCreated()) return;
    barPlaced_ = spinPlaced_ = attachedPlaced_ = false;
    model_.SetLayout(CurrentLayout());
    model_.OnResize();
}

// Timer ids go back to 0 so OnTimer can no longer match a stopped timer. Of the user routines,
// only the changed and selection-changed ones are cleared here.
void LayeredEditBox::Reset() {
    model_.Reset();
    StopTimer(caretTimer_);
    StopTimer(flushTimer_);
    StopTimer(typedPictureTimer_);
    caretTimer_ = flushTimer_ = typedPictureTimer_ = 0;
    caretShown_ = false;
    typedRedraw_ = typedShow_ = typedBar_ = false;
    caretFree_.Reset();
    baseLayer_.Reset();
    icon_.Release();
    borderWidth_ = 0;
    borderColor_ = 0;
    skinCorner_ = 0;
    scrollBarWanted_ = false;
    scrollBarWidth_ = 0;
    barPlaced_ = spinPlaced_ = attachedPlaced_ = false;
    attachedControl_ = 0;
    attachedTop_ = 0;
    changedRoutine_ = {};
    selectionChangedRoutine_ = {};
}

// ---- Text -------------------------------------------------------------------------------------

std::string LayeredEditBox::Title(std::optional<std::string> text, std::optional<int> notify) {
    // Absent text reads. Notify defaults to 1, and the return value is the text as passed, not as
    // the model stored it.
    if (!text) return model_.Text();
    model_.SetText(*text, notify.value_or(1) != 0);
    return *text;
}

// ---- Caret ------------------------------------------------------------------------------------

void LayeredEditBox::PlaceCaretAndDraw() {
    // Without focus, neither the caret nor the blink is touched.
    if (IsFocused() == 0) return;
    model_.PlaceCaretAtCaret();
    StartCaretBlink();
}

int LayeredEditBox::SetCaretInLine(int line, int position) {
    // A 0 from the model leaves the caret where it was and is passed on.
    if (model_.SetCaretInLine(line, position) == 0) return 0;
    PlaceCaretAndDraw();
    return 1;
}

int LayeredEditBox::SetCaretPosition(int line, int row, int position) {
    if (model_.SetCaretPosition(line, row, position) == 0) return 0;
    PlaceCaretAndDraw();
    return 1;
}

// Restores the surface from `caretFree_`, clipped to the smaller of the two sizes. When
// `caretShown_` is set it draws the line on top, so hiding the caret takes the same path without
// the line. Does nothing before the control or its surfaces exist.
void LayeredEditBox::DrawCaret() {
    // Typed text not painted yet: the caret goes over the new picture, not the old one.
    if (typedRedraw_) Paint(0);
    typedShow_ = false;
    const ControlRecord* entry = GetControlId() > 0 ? ControlEntry(GetHostWindow(), GetControlId()) : nullptr;
    if (!entry || !entry->Surface || !caretFree_) return;
    const HDC surface = entry->Surface.GetHDC();
    const int width = std::min(entry->Surface.GetWidth(), caretFree_.GetWidth());
    const int height = std::min(entry->Surface.GetHeight(), caretFree_.GetHeight());
    BitBlt(surface, 0, 0, width, height, caretFree_.GetHDC(), 0, 0, SRCCOPY);
    if (caretShown_) DrawCaretLine(surface);
    SelectClipRgn(surface, nullptr);
    Present();
}

void LayeredEditBox::DrawCaretLine(HDC surface) {
    if (model_.CaretHeight() <= 0) return;
    drawing::Graphics graphics;
    if (!graphics.CreateFromHDC(surface)) return;
    drawing::Pen pen;
    if (pen.Create(drawing::RgbToArgb(static_cast<COLORREF>(caretColor_), static_cast<BYTE>(caretAlpha_ & 0xFF)),
                   1.0f)) {
        const EditCharPoint p = model_.CaretPoint();
        // The line is drawn one pixel longer than the caret height, or two when the font's glow is
        // on. Only the low byte of `caretAlpha_` is used as alpha.
        const int extra = BuildFontRecord().GlowOn != 0 ? 2 : 1;
        graphics.DrawLine(pen, p.x, p.y, p.x, p.y + static_cast<float>(model_.CaretHeight() + extra));
        pen.Delete();
    }
    graphics.Flush(Gdiplus::FlushIntentionSync);
    graphics.Delete();
}

bool LayeredEditBox::FocusComesWithPress(HWND window) const {
    const LayeredWindowRecord* record = WindowRecordOf(window);
    // True when the host window records this box as its pressed control.
    return record && record->WindowObject && record->WindowObject->PressedControl == GetControlId();
}

// Shows the caret at once and restarts the timer, so each move begins with a full visible phase.
// The timer is only started while the host window still has a record.
void LayeredEditBox::StartCaretBlink() {
    caretShown_ = true;
    StopTimer(caretTimer_);
    caretTimer_ = 0;
    DrawCaret();
    if (WindowRecordOf(GetHostWindow())) caretTimer_ = StartTimer(kCaretBlinkMs);
}

// Draws once with the caret hidden and leaves it hidden.
void LayeredEditBox::StopCaretBlink() {
    StopTimer(caretTimer_);
    caretTimer_ = 0;
    caretShown_ = false;
    DrawCaret();
}

// ---- Selection --------------------------------------------------------------------------------

void LayeredEditBox::SetSelection(int startLine, int startRow, int startColumn, int endLine, int endRow,
                                  int endColumn) {
    // Ignored for a disabled box, before Create, or when the text is empty (one line holding no
    // characters). Focus is taken before selecting.
    if (GetDisabledFlag() != 0 || !model_.IsCreated()) return;
    const EditTextModel& m = model_;
    if (m.GetLineCount() == 1 && m.GetCharCount(1) == 0) return;
    TakeFocus();
    model_.SetSelection(startLine, startRow, startColumn, endLine, endRow, endColumn);
    StartCaretBlink();
}

// ---- Input ------------------------------------------------------------------------------------

int LayeredEditBox::HandleChar(unsigned code, LPARAM lParam) {
    // Any redraw the character causes waits for the scope's end.
    const TypingScope typing(*this);
    return model_.HandleChar(code, static_cast<std::intptr_t>(lParam), static_cast<unsigned>(ModifierBits()));
}

void LayeredEditBox::EndTypedInput() {
    // With a timer already waiting, the picture comes from its tick once the queue is empty, or
    // here when it has waited 100 ms. Without one, pending key or posted messages start it.
    if (!TypedPictureWaits()) return;
    if (typedPictureTimer_ != 0) {
        // The picture waits for the queue already: it comes once the queue is empty, or now when
        // it has waited a frame.
        if (GetTickCount64() - typedWaitStart_ < kTypedPictureFrameMs) return;
    } else if (HIWORD(GetQueueStatus(QS_KEY | QS_POSTMESSAGE)) != 0) {
        // Typed input queued behind the character: the picture waits for the stream's last one.
        typedPictureTimer_ = StartTimer(kTypedPictureRetryMs);
        // When the timer cannot start, the code falls through and shows the picture at once.
        if (typedPictureTimer_ != 0) {
            typedWaitStart_ = GetTickCount64();
            return;
        }
    }
    ShowTypedPicture();
}

// The batch lives until the function returns, so the bar's repaint and the box's paint or caret
// drawing share it.
void LayeredEditBox::ShowTypedPicture() {
    StopTimer(typedPictureTimer_);
    typedPictureTimer_ = 0;
    // A bar that follows the text reaches the screen in one present with the box.
    std::optional<PresentBatch> batch;
    if (typedBar_ && HasBar()) {
        batch.emplace(GetHostWindow());
        // Setting the current position again with repaint 1 draws the bar change that OnBarChanged
        // held back.
        bar_.Position(bar_.Position(), 1);
    }
    typedBar_ = false;
    // The picture holds the caret in its blink phase at its new place: one paint, one present.
    if (typedRedraw_)
        Paint(9);
    else if (typedShow_)
        DrawCaret();
}

void LayeredEditBox::HandleKeyDown(unsigned virtualKey) {
    model_.HandleKeyDown(virtualKey, static_cast<unsigned>(ModifierBits()));
}

void LayeredEditBox::ScrollDownOneStep() {
    if (HasBar()) bar_.Scroll(1, kScrollModeWheel);
}

void LayeredEditBox::ScrollUpOneStep() {
    if (HasBar()) bar_.Scroll(0, kScrollModeWheel);
}

// The wheel routine hears the control id, the bar position and maximum, and 0 for up or 1 for down
// before any scrolling.
void LayeredEditBox::OnWheel(int delta) {
    Fire(wheelRoutine_, {GetControlId(), model_.ScrollPosition(), model_.Bar().maximum, delta > 0 ? 0 : 1});
    // A box without a bar (single-line, or multi-line without one) does not scroll by the wheel.
    if (delta > 0)
        ScrollUpOneStep();
    else
        ScrollDownOneStep();
}

// Unless the input method forced its own position, the composition window is put at the caret in
// absolute coordinates. A box left of 200 and a caret x of 35.7 give 235.
void LayeredEditBox::PlaceCompositionWindow(HWND window) const {
    HIMC context = ImmGetContext(window);
    if (!context) return;
    COMPOSITIONFORM form{};
    if (!ImmGetCompositionWindow(context, &form)) form = COMPOSITIONFORM{};
    if ((form.dwStyle & CFS_FORCE_POSITION) == 0) {
        const RECT bounds = GetAbsoluteBounds();
        const EditCharPoint caret = model_.CaretPoint();
        form.dwStyle = CFS_POINT;
        form.ptCurrentPos.x = TruncToInt(static_cast<double>(bounds.left) + caret.x);
        form.ptCurrentPos.y = TruncToInt(static_cast<double>(bounds.top) + caret.y);
        ImmSetCompositionWindow(context, &form);
    }
    ImmReleaseContext(window, context);
}

// An empty result lets the default processing go on; a value ends the message with that answer.
std::optional<std::intptr_t> LayeredEditBox::OnMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    const auto localX = [&] { return WindowToLocalX(PointX(lParam)); };
    const auto localY = [&] { return WindowToLocalY(PointY(lParam)); };
    switch (message) {
        case WM_DESTROY:
            Reset();
            return std::nullopt;
        case WM_SIZE:
            OnResize();
            return std::nullopt;
        case WM_SETFOCUS:
            model_.PlaceCaretAtCaret();
            Redraw(9);
            // A focus that comes with a press: the press starts the blink where it lands. Any
            // other (a focus request, Tab, the window activated again) starts it here.
            if (wParam == 0 || !FocusComesWithPress(window)) StartCaretBlink();
            return std::nullopt;
        case WM_KILLFOCUS:
            // Drops a held first byte, so half of a two-byte character cannot join the first
            // character typed after focus returns.
            model_.DropHeldLeadByte();
            StopCaretBlink();
            Redraw(9);
            return std::nullopt;
        case WM_KEYDOWN:
            HandleKeyDown(static_cast<unsigned>(wParam));
            return std::nullopt;
        case WM_CHAR:
        case WM_IME_CHAR: {
            std::optional<unsigned> code = static_cast<unsigned>(wParam);
            // A two-byte character typed into this ANSI window arrives as two WM_CHAR messages.
            if (message == WM_CHAR) code = model_.JoinDoubleByte(*code);
            // An empty code means the first byte is being held; the message is answered 1 and
            // nothing is typed yet.
            if (!code) return 1;
            const TypingScope typing(*this);
            if (const std::optional<int> taken = model_.OnChar(*code, static_cast<std::intptr_t>(lParam),
                                                               static_cast<unsigned>(ModifierBits()))) {
                return *taken;
            }
            return std::nullopt;
        }
        case WM_IME_COMPOSITION:
            PlaceCompositionWindow(window);
            return std::nullopt;
        case WM_MOUSEMOVE:
            if (model_.MouseSelecting()) model_.MouseMove(localX(), localY());
            return std::nullopt;
        case WM_LBUTTONDOWN:
            // Capture keeps mouse moves reaching the box while a selection is dragged outside it.
            if (model_.MouseDown(localX(), localY())) {
                SetCapturedControl(window, GetControlId());
                StartCaretBlink();
            }
            return std::nullopt;
        case WM_LBUTTONUP:
            // Capture is released before the model ends the press.
            ReleaseCapturedControl(window);
            model_.MouseUp(localX(), localY());
            return std::nullopt;
        case WM_LBUTTONDBLCLK:
            ReleaseCapturedControl(window);
            model_.EndMouseSelection();
            StopCaretBlink();
            return std::nullopt;
        case WM_MOUSEWHEEL:
            OnWheel(GET_WHEEL_DELTA_WPARAM(wParam));
            // Ends here with the default processing's answer but without it: it would hand the
            // turn to the box's bar a second time. A hook that runs after the box's own handling
            // still hears the turn.
            CallAfterHook(window, message, wParam, lParam);
            return 1;
        case WM_MOUSEHOVER:
            mouseOver_ = true;
            Paint(9);
            return std::nullopt;
        case WM_MOUSELEAVE:
            model_.EndMouseSelection();
            mouseOver_ = false;
            ReleaseCapturedControl(window);
            Paint(9);
            return std::nullopt;
        default:
            // The title and property-text messages reach Title through the default processing.
            return std::nullopt;
    }
}

void LayeredEditBox::OnTimer(HWND, UINT, UINT_PTR timerId, DWORD) {
    // Ignored because stopped timer fields hold 0 and would otherwise match.
    if (timerId == 0) return;
    if (timerId == caretTimer_) {
        caretShown_ = !caretShown_;
        DrawCaret();
    } else if (timerId == flushTimer_) {
        // The flush runs inside a TypingScope so its redraws collapse into one typed picture.
        const TypingScope typing(*this);
        model_.FlushTick();
    } else if (timerId == typedPictureTimer_) {
        ShowTypedPicture();
    }
}

}  // namespace toolkit
