/*
 * A windowless control showing a row or column of image buttons, each drawing its states from
 * cells of one image strip, with an optional check mode. Buttons live in buttons_ under 1-based
 * public indexes. Layout recomputes rects_ after list or content changes, and DrawButton paints
 * one button into a memory surface and then fades it in or copies it onto the control's surface.
 * OnMessage drives the hot, pressed and checked looks from mouse messages, moves a single tooltip
 * tool (the control ID) over the hot button, and calls the click routine on release.
 */
#include "toolkit/controls/button/graphic_button_group.h"

#include "drawing/graphics.h"
#include "toolkit/controls/base/face_painter.h"
#include "toolkit/window/message_delivery.h"
#include "toolkit/window/painter_helpers.h"
#include "toolkit/window/window_list.h"

namespace toolkit {
namespace {

// The type name handed to the base Create.
constexpr char kGroupTypeName[] = "分层_图形按钮组";

// Half of a difference as the group centres its buttons: divided by 2.0, truncated toward zero.
int Centred(int outer, int inner) {
    // Outer 25 and inner 10 give 7.5, then 7. Outer 10 and inner 25 give -7.5, then -7, so a
    // button larger than the group overhangs both edges.
    return static_cast<int>(static_cast<double>(outer - inner) / 2.0);
}

}  // namespace

int GraphicButtonGroup::Create(HWND host, const drawing::ImageStrip& strip, const GroupCreateOptions& o) {
    // A group that already exists answers its ID again and ignores the new options.
    if (GetControlId() > 0) return GetControlId();
    // The strip is copied before Create, because the default width and height are the strip's
    // total size.
    strip_ = drawing::ImageStrip(strip);
    const int id = LayeredControl::Create({.host = host,
                                           .container = o.container,
                                           .left = o.left,
                                           .top = o.top,
                                           .width = o.width.value_or(strip_.GetTotalWidth()),
                                           .height = o.height.value_or(strip_.GetTotalHeight()),
                                           .tabStop = 1,
                                           .visible = 1,
                                           .kind = kKindGraphicButtonGroup,
                                           .typeName = kGroupTypeName});
    if (id == 0) {
        // On failure the copied strip is dropped again.
        strip_.Clear();
        return 0;
    }
    SetFont({.face = "宋体", .textColor = 0, .size = 12, .effectColor = 0xFFFFFF});
    spacing_ = o.spacing;
    checkMode_ = o.checkMode;
    vertical_ = o.vertical;
    // The parent size is remembered for the comparison made on WM_MOUSELEAVE.
    const SIZE parent = ParentSize();
    parentWidth_ = parent.cx;
    parentHeight_ = parent.cy;
    return id;
}

SIZE GraphicButtonGroup::ParentSize() const {
    const HWND parent = GetHostWindow() ? GetParent(GetHostWindow()) : nullptr;
    RECT r{};
    // The answer is 0 x 0 with no host, no parent or a failed GetWindowRect.
    if (!parent || !GetWindowRect(parent, &r)) return SIZE{0, 0};
    return SIZE{r.right - r.left, r.bottom - r.top};
}

int GraphicButtonGroup::AddButton(int normalCell, const GroupButtonOptions& o) {
    const int count = ButtonCount();
    // An absent position or -1 appends. Any other value below 1 fails with 0, and one past the end
    // is clamped: with 3 buttons, position 7 becomes 4. The answer is the 1-based index used.
    int position = o.position.value_or(-1);
    if (position == -1) position = count + 1;
    if (position < 1) return 0;
    if (position > count) position = count + 1;
    GroupButtonItem item;
    // A checked state is kept only in check mode.
    item.Checked = checkMode_ != 0 ? o.checked : 0;
    // Size and state cells default to the normal cell's size and to the normal cell.
    item.Width = o.width.value_or(strip_.GetWidth(normalCell));
    item.Height = o.height.value_or(strip_.GetHeight(normalCell));
    item.Caption = o.text;
    item.Tooltip = o.tooltip;
    item.NormalCell = normalCell;
    item.HotCell = o.hot.value_or(normalCell);
    item.PressedCell = o.pressed.value_or(normalCell);
    item.DisabledCell = o.disabled.value_or(normalCell);
    item.UserValue = o.userValue;
    buttons_.insert(buttons_.begin() + (position - 1), std::move(item));
    Layout();
    Redraw(9);
    return position;
}

int GraphicButtonGroup::SetButtonDisabled(int index, std::optional<int> disabled) {
    if (!ValidIndex(index)) return 0;
    // An absent value means disabled (1).
    buttons_[static_cast<std::size_t>(index - 1)].Disabled = disabled.value_or(1);
    Redraw(9);
    return 1;
}

int GraphicButtonGroup::UpdateButton(int index, const GroupButtonChange& change) {
    if (!ValidIndex(index)) return 0;
    GroupButtonItem& item = buttons_[static_cast<std::size_t>(index - 1)];
    // Only the fields given in change are replaced.
    if (change.normal) item.NormalCell = *change.normal;
    if (change.hot) item.HotCell = *change.hot;
    if (change.pressed) item.PressedCell = *change.pressed;
    if (change.disabled) item.DisabledCell = *change.disabled;
    if (change.text) item.Caption = *change.text;
    if (change.tooltip) item.Tooltip = *change.tooltip;
    Layout();
    Redraw(9);
    return 1;
}

int GraphicButtonGroup::RemoveButton(int index) {
    if (!ValidIndex(index)) return 0;
    buttons_.erase(buttons_.begin() + (index - 1));
    // Any stored index past the new count is cleared to 0.
    if (hotButton_ > ButtonCount()) hotButton_ = 0;
    if (lastHotButton_ > ButtonCount()) lastHotButton_ = 0;
    if (pressedButton_ > ButtonCount()) pressedButton_ = 0;
    Layout();
    Redraw(9);
    return 1;
}

void GraphicButtonGroup::RemoveAllButtons() {
    // The fade stops first; nothing is laid out or redrawn here.
    StopFade();
    buttons_.clear();
    rects_.clear();
    hotButton_ = lastHotButton_ = pressedButton_ = 0;
}

void GraphicButtonGroup::ReplaceStrip(const drawing::ImageStrip& strip) {
    // Buttons keep their cell numbers, which now refer to the new strip; nothing is redrawn.
    strip_ = drawing::ImageStrip(strip);
}

void GraphicButtonGroup::Layout() {
    // rects_ is kept the same length as buttons_, even when it becomes empty.
    rects_.resize(buttons_.size());
    if (buttons_.empty()) return;
    const int width = LayeredObject::Width();
    const int height = LayeredObject::Height();
    for (std::size_t i = 0; i < buttons_.size(); ++i) {
        const GroupButtonItem& b = buttons_[i];
        RECT& r = rects_[i];
        if (vertical_ == 0) {
            // Horizontal layout: with spacing 4 and widths 30 and 20, the buttons cover 0..30 and
            // 34..54, each centred in the group's height.
            r.left = i == 0 ? 0 : rects_[i - 1].right + spacing_;
            r.right = r.left + b.Width;
            r.top = Centred(height, b.Height);
            r.bottom = r.top + b.Height;
        } else {
            r.top = i == 0 ? 0 : rects_[i - 1].bottom + spacing_;
            r.bottom = r.top + b.Height;
            r.left = Centred(width, b.Width);
            r.right = r.left + b.Width;
        }
    }
}

const GroupButtonItem* GraphicButtonGroup::Button(int index) const {
    // The pointer points into buttons_ and is invalidated by adding or removing buttons.
    return ValidIndex(index) ? &buttons_[static_cast<std::size_t>(index - 1)] : nullptr;
}

RECT GraphicButtonGroup::ButtonRect(int index) const {
    // Also checks rects_, so an index without a laid-out rectangle gives the empty rectangle.
    return ValidIndex(index) && static_cast<std::size_t>(index) <= rects_.size() ? rects_[static_cast<std::size_t>(index - 1)]
                                                                                 : RECT{};
}

RECT GraphicButtonGroup::ButtonRectInWindow(int index) const {
    RECT r = ButtonRect(index);
    // Moves the group-relative rectangle into host-window coordinates.
    OffsetRect(&r, GetAbsoluteLeft(), GetAbsoluteTop());
    return r;
}

int GraphicButtonGroup::HitTest(int x, int y) const {
    // Takes host-window coordinates. Edges are inclusive, so with spacing 0 a shared edge goes to
    // the lower index; disabled buttons never hit, and a miss answers 0.
    x -= GetAbsoluteLeft();
    y -= GetAbsoluteTop();
    for (int i = 1; i <= ButtonCount() && static_cast<std::size_t>(i) <= rects_.size(); ++i) {
        const RECT& r = rects_[static_cast<std::size_t>(i - 1)];
        if (x >= r.left && x <= r.right && y >= r.top && y <= r.bottom && buttons_[static_cast<std::size_t>(i - 1)].Disabled == 0) {
            return i;
        }
    }
    return 0;
}

void GraphicButtonGroup::DrawButton(int index, std::optional<int> present, std::optional<int> fade,
                                    std::optional<int> hot, std::optional<int> pressed) {
    if (!ValidIndex(index) || static_cast<std::size_t>(index) > rects_.size()) return;
    const RECT r = rects_[static_cast<std::size_t>(index - 1)];
    const int w = r.right - r.left;
    const int h = r.bottom - r.top;
    DibSurface picture = CreateMemoryDC(w, h);
    const GroupButtonItem& button = buttons_[static_cast<std::size_t>(index - 1)];
    // In check mode the pressed look follows Checked and the pressed argument is ignored.
    const int isPressed = checkMode_ != 0 ? button.Checked : pressed.value_or(0);
    const drawing::Bytes normal = strip_.GetBytes(button.NormalCell);
    const drawing::Bytes hotImage = strip_.GetBytes(button.HotCell);
    const drawing::Bytes pressedImage = strip_.GetBytes(button.PressedCell);
    const drawing::Bytes disabledImage = strip_.GetBytes(button.DisabledCell);
    // The state skin holds this button's images only during this draw and is cleared at the end.
    stateSkin_.Load(normal, hotImage, pressedImage, disabledImage);

    const int id = GetControlId();
    if (picture) {
        drawing::Graphics graphics;
        // The draw hook's routine and mode go to the graphics object, and the hook is called again
        // after the face is painted.
        if (graphics.CreateFromHDC(picture.GetHDC(), std::nullopt, drawHookRoutine_, id, drawHookMode_)) {
            const FontRecord font = BuildFontRecord();
            FaceArguments face;
            face.Width = w;
            face.Height = h;
            face.Text = button.Caption;
            face.FaceKind = kFaceImages;
            face.NormalImage = normal;
            face.HotImage = hotImage;
            face.PressedImage = pressedImage;
            face.DisabledImage = disabledImage;
            face.Hot = hot.value_or(0);
            face.Pressed = isPressed;
            face.Disabled = button.Disabled;
            face.SkinImage = &stateSkin_;
            face.ShowText = 1;
            face.TextColor = static_cast<COLORREF>(font.TextColour);
            face.FontFace = font.FaceName;
            face.FontSize = font.Size;
            face.FontStyle = font.Style;
            face.TextEffect = font.GlowOn;
            face.EffectColor = static_cast<COLORREF>(font.GlowColour);
            face.DisabledTextColor = 0x808080;
            FacePainter(graphics, face);
            CallDrawHookPainted(drawHookRoutine_, drawHookMode_, id, static_cast<std::intptr_t>(graphics.GetHandle()),
                                picture.GetHDC());
            // Flushed synchronously before Delete, so the drawing is in the picture before it is
            // faded or copied.
            graphics.Flush(Gdiplus::FlushIntentionSync);
            graphics.Delete();
        }
    }

    // A fade runs only when asked for and no update region is pending; the picture then passes to
    // StartFade.
    if (fade.value_or(0) != 0 && HasUpdateRegion() == 0) {
        StartFade(std::move(picture), {.id = index, .x = r.left, .y = r.top, .width = w, .height = h});
    } else {
        // The surface the control drew last, as its entry holds it now.
        const ControlRecord* entry = ControlEntry(GetHostWindow(), id);
        // Copies only while the window's record still points at this control.
        const HDC surface = entry && entry->Control == this ? entry->Surface.GetHDC() : nullptr;
        if (surface && picture) BitBlt(surface, r.left, r.top, w, h, picture.GetHDC(), 0, 0, SRCCOPY);
        picture.Reset();
        // Present runs when a fade was asked for but could not run, or when present was set.
        if (fade.value_or(0) != 0 || present.value_or(0) != 0) Present();
    }
    stateSkin_.Clear();
}

void GraphicButtonGroup::Redraw(int reason, std::optional<int>, std::optional<int>) {
    // Nothing is drawn when the surface cannot be prepared. Each button is drawn without fade or
    // present, followed by a single Present when reason is nonzero.
    if (!PrepareSurface(reason)) return;
    for (int i = 1; i <= ButtonCount(); ++i) DrawButton(i, 0);
    if (reason != 0) Present();
}

void GraphicButtonGroup::Reset() {
    // Runs on WM_DESTROY: the tooltip window, strip, buttons, states, click routine and layout
    // options are all dropped.
    tooltip_.DestroyWindow();
    StopFade();
    strip_.Clear();
    stateSkin_.Clear();
    buttons_.clear();
    rects_.clear();
    hotButton_ = lastHotButton_ = pressedButton_ = 0;
    clickRoutine_ = {};
    spacing_ = checkMode_ = vertical_ = 0;
    parentWidth_ = parentHeight_ = 0;
}

int GraphicButtonGroup::SetChecked(int index, int value) {
    if (checkMode_ == 0 || !ValidIndex(index)) return 0;
    GroupButtonItem& item = buttons_[static_cast<std::size_t>(index - 1)];
    // An unchanged value draws nothing and still answers 1.
    if (item.Checked != value) {
        item.Checked = value;
        DrawButton(index, 1, 0, 0, value);
    }
    return 1;
}

int GraphicButtonGroup::GetChecked(int index) const {
    if (checkMode_ == 0 || !ValidIndex(index)) return 0;
    return buttons_[static_cast<std::size_t>(index - 1)].Checked;
}

int GraphicButtonGroup::Uncheck(std::optional<int> index) {
    if (checkMode_ == 0) return 0;
    if (index && !ValidIndex(*index)) return 0;
    // Without index, every button is unchecked; with index, only that one.
    const int first = index.value_or(1);
    const int last = index.value_or(ButtonCount());
    for (int i = first; i <= last; ++i) {
        GroupButtonItem& item = buttons_[static_cast<std::size_t>(i - 1)];
        if (item.Checked == 0) continue;
        item.Checked = 0;
        DrawButton(i, 1, 0, 0, 0);
    }
    return 1;
}

std::string GraphicButtonGroup::GetTooltip(int index) const {
    return ValidIndex(index) ? buttons_[static_cast<std::size_t>(index - 1)].Tooltip : std::string();
}

int GraphicButtonGroup::SetButtonValue(int index, int value) {
    if (!ValidIndex(index)) return 0;
    buttons_[static_cast<std::size_t>(index - 1)].UserValue = value;
    return 1;
}

int GraphicButtonGroup::GetButtonValue(int index) const {
    return ValidIndex(index) ? buttons_[static_cast<std::size_t>(index - 1)].UserValue : 0;
}

void GraphicButtonGroup::SetDrawHook(std::uintptr_t routine, int mode) {
    drawHookRoutine_ = routine;
    drawHookMode_ = mode;
}

std::optional<std::intptr_t> GraphicButtonGroup::OnMessage(HWND, UINT message, WPARAM wParam, LPARAM lParam) {
    // The whole group uses one tooltip tool, whose ID is the control ID.
    const auto tool = static_cast<UINT_PTR>(GetControlId());
    switch (message) {
        case WM_DESTROY:
            Reset();
            break;
        case WM_MOVE:
            StopFade();
            break;
        case WM_SHOWWINDOW:
            // When the window is hidden, the tool's rectangle shrinks to empty, so no tip can
            // show.
            if (wParam != 1) tooltip_.SetToolRect(tool, RECT{0, 0, 0, 0});
            break;
        case WM_MOUSEMOVE:
            // When the hot button changes, the old one is redrawn not hot, with a fade, and the
            // new one hot, with a fade.
            hotButton_ = HitTest(PointX(lParam), PointY(lParam));
            if (hotButton_ != lastHotButton_) {
                if (ValidIndex(lastHotButton_)) DrawButton(lastHotButton_, 1, 1, 0, 0);
                if (ValidIndex(hotButton_)) {
                    // The tooltip window (and the common controls with the first one) is made
                    // when a button first turns hot: every window has a group, few are hovered.
                    // The tip shows from the next move on, as it would with a window made before.
                    if (!tooltip_.GetWindow()) {
                        tooltip_.Create(GetHostWindow());
                        // The tool starts with an empty rectangle; the real one is set just below.
                        tooltip_.AddTool(RECT{0, 0, 0, 0}, "", tool);
                    }
                    tooltip_.SetToolText(tool, GetTooltip(hotButton_));
                    DrawButton(hotButton_, 1, 1, 1);
                    tooltip_.SetToolRect(tool, ButtonRectInWindow(hotButton_));
                }
                lastHotButton_ = hotButton_;
            }
            break;
        case WM_LBUTTONDOWN:
            pressedButton_ = HitTest(PointX(lParam), PointY(lParam));
            if (ValidIndex(pressedButton_)) {
                // The button's fade is stopped so it cannot cover the pressed look.
                StopFade(pressedButton_);
                DrawButton(pressedButton_, 1, std::nullopt, std::nullopt, 1);
            }
            break;
        case WM_LBUTTONUP: {
            // The click is the enabled button under the release, wherever the press was.
            pressedButton_ = HitTest(PointX(lParam), PointY(lParam));
            if (ValidIndex(pressedButton_)) {
                StopFade(pressedButton_);
                // The released button is redrawn hot and not pressed, without a fade.
                DrawButton(pressedButton_, 1, 0, 1, 0);
            }
            // This may be 0 when the release is over no enabled button; the routine is still
            // called with it.
            const int clicked = pressedButton_;
            pressedButton_ = 0;
            if (clickRoutine_) {
                // Nothing of the group is touched after the call.
                const EventRoutine routine = clickRoutine_;  // the routine may close the window
                routine({GetControlId(), clicked});
            }
            break;
        }
        case WM_MOUSEHOVER: {
            // The parent size is stored when the pointer hovers.
            const SIZE parent = ParentSize();
            parentWidth_ = parent.cx;
            parentHeight_ = parent.cy;
            break;
        }
        case WM_MOUSELEAVE:
            if (ValidIndex(lastHotButton_)) {
                const SIZE parent = ParentSize();
                // The last hot button fades out only when the parent size is what was stored;
                // otherwise it is drawn at once.
                const bool unchanged = parent.cx == parentWidth_ && parent.cy == parentHeight_;
                DrawButton(lastHotButton_, 1, unchanged ? 1 : 0, 0, 0);
            }
            // Leaving clears the hot, last hot and pressed indexes.
            lastHotButton_ = hotButton_ = pressedButton_ = 0;
            break;
        default:
            break;
    }
    // Answers no result for every message.
    return std::nullopt;
}

}  // namespace toolkit
