// The combo box's drop-down (the popup window with its list, the pick and the close) and its
// painting (face, icon, text and arrow glyph).
#include <windows.h>

#include <algorithm>
#include <cmath>

#include "drawing/brush.h"
#include "drawing/decoded_image_cache.h"
#include "drawing/graphics_path.h"
#include "drawing/image_encoders.h"
#include "drawing/pen.h"
#include "drawing/text_objects.h"
#include "embedded/control_artwork.h"
#include "platform/code_page.h"
#include "platform/unique_handle.h"
#include "toolkit/controls/choice/choice_control.h"
#include "toolkit/controls/base/glyph_images.h"
#include "toolkit/controls/base/grey_image.h"
#include "toolkit/controls/combo/layered_combo_box.h"
#include "toolkit/window/effect_text.h"
#include "toolkit/window/layered_output.h"
#include "toolkit/window/paint_numbers.h"
#include "toolkit/window/window_list.h"

namespace toolkit {
namespace {

// Shows the combo box's drop list and paints the box. DropDown sizes and places a layered popup
// below the box, or above it when it would pass the screen's bottom edge. The popup's created,
// destroyed and deactivated events come back through method thunks to BuildDropList, OnListGone
// and CloseUp, and a row click comes back to OnItemPicked. `dropped_` and `closedByDeactivation_`
// are shared with the mouse handlers, which use them to open or not open the list again. Painting
// is done either whole, through Redraw and Paint, or in part: OpenPartial redraws only the arrow
// or text rectangle and then presents it.
constexpr int kPopupBackAlpha = 230;
constexpr int kFrameAlpha = 200;
constexpr int kListBarColour = 0xC0C0C0;
constexpr int kCollapseUp = 5;    // the popup below the box shrinks towards its top edge
constexpr int kCollapseDown = 6;  // the popup above the box shrinks towards its bottom edge

float F(LONG value) { return static_cast<float>(value); }

}  // namespace

// ---- Drop-down --------------------------------------------------------------------------------

void LayeredComboBox::DropDown() {
    const HWND host = GetHostWindow();
    // An unplaced control, a missing host or a list that is already open opens nothing.
    if (GetControlId() <= 0 || !host || dropped_) return;
    // A popup that is still closing goes at once: each drop-down fills a list of its own.
    if (popup_.WindowHandle && IsWindow(popup_.WindowHandle)) DestroyWindow(popup_.WindowHandle);
    // If DestroyWindow failed, a second popup is never made beside the first.
    if (popup_.WindowHandle) return;  // the old window would not go

    drawing::SkinImage skin;
    // The popup takes the box's skin only when the box draws its own arrow glyph (`arrowSize_` 0)
    // and a loaded skin is found; otherwise it gets a plain border.
    const bool withSkin = arrowSize_ == 0 && GetSkin(skin) != 0 && skin.IsLoaded();

    const RECT box = GetAbsoluteBounds();
    RECT hostRect{};
    GetWindowRect(host, &hostRect);
    const int left = hostRect.left + box.left;
    // Screen coordinates: the host window's origin plus the box's bottom, one pixel below it.
    int top = hostRect.top + box.bottom + 1;
    const int width = box.right - box.left;
    // The height is taken from the item count before the drop-down event fires, so items the
    // handler adds do not change the popup's size.
    const int height = ComboPopupHeight(GetItemCount(), itemHeight_, borderWidth_, maxListHeight_);

    Fire(dropDownRoutine_, {GetControlId()});

    int closeEffect = kCollapseUp;
    // The popup is flipped above the box once its bottom reaches the screen height. Example: top
    // 700, height 104, screen 768 gives 804 - 768 >= 0, so with a box 22 high the new top is 700 -
    // 104 - 22 = 574, and the popup shrinks towards its bottom edge as it closes.
    if (static_cast<double>(top) + height - GetSystemMetrics(SM_CYSCREEN) >= -1e-7) {
        top = top - height - (box.bottom - box.top);
        closeEffect = kCollapseDown;
    }
    CreateOptions options;
    options.parent = host;
    options.left = left;
    options.top = top;
    options.width = width;
    options.height = height;
    options.visible = 1;
    options.backColor = 0xFFFFFF;
    options.backAlpha = kPopupBackAlpha;
    options.draggable = 0;
    options.resizable = 0;
    options.layered = 1;
    options.modal = 0;
    // The created event builds the list inside the new window, and the destroyed handler on
    // `popup_` reports the list's end.
    options.createdRoutine = EventRoutine::FromAddress(GetMethodThunk(kBuildDropListOperation, 1));
    popup_.SetDestroyedHandler(EventRoutine::FromAddress(GetMethodThunk(kListGoneOperation, 1)));
    options.skin = withSkin ? &skin : nullptr;
    options.bordered = withSkin ? 0 : 1;
    options.borderColor = frameColour_;
    options.closeEffect = closeEffect;
    // A drop list is no window of its own on the taskbar.
    options.taskbarButton = 0;
    const HWND window = popup_.Create(options);
    // `dropped_` becomes true only in BuildDropList, so a failed creation leaves the box closed
    // and a later press can try again.
    if (!window) dropped_ = false;
}

std::intptr_t LayeredComboBox::BuildDropList(HWND window) {
    RECT area{};
    // A skinned popup keeps the list inside the skin's inner rectangle so the list does not cover
    // the frame.
    if (popup_.Skin().IsLoaded()) {
        area = popup_.GetInnerRect();
    } else {
        GetClientRect(window, &area);
    }
    // A list left from an earlier popup (its window went without destroying it) starts again.
    if (dropList_.GetControlId() > 0) dropList_.DestroyControl();
    dropList_.CreateDetailView({.parent = window,
                                .left = area.left,
                                .top = area.top,
                                .width = area.right - area.left,
                                .height = area.bottom - area.top,
                                .rowHeight = itemHeight_,
                                .headerShown = 0,
                                .multiSelect = 0,
                                .hoverHighlight = 1,
                                .gridLineStyle = 0,
                                .border = 0,
                                .backAlpha = 0,
                                .flatHighlight = 1,
                                .headerHeight = 0,
                                .barColour = kListBarColour,
                                .vScrollAlwaysShown = 0});
    dropList_.SetFont(BoxFont());
    // The hover colour and the selection colour are the same, so the row under the mouse looks
    // like the chosen row.
    dropList_.SetColours({.hoverColour = selectionColour_, .hoverAlpha = BackgroundAlpha, .selectColour = selectionColour_});
    // Filled without a layout or a repaint per item: one of each at the end.
    dropList_.ClearItems(0);
    // Rows are added in item order, so row n shows `items_[n-1]`; OnItemPicked relies on this when
    // it maps a clicked row back to an item.
    for (const ComboItem& item : items_) {
        ListItemFields fields{.text = item.Text};
        if (!item.Icon.empty()) fields.picture = item.Icon;
        dropList_.InsertItem(-1, fields, 0);
    }
    // Only a real current item (1-based) is selected; -1 (none) and 0 (after destroy) select
    // nothing.
    if (currentIndex_ > 0) dropList_.SelectItem(currentIndex_);
    dropList_.SetAutoScroll(1);
    dropList_.RedrawQuiet();
    // The scroll comes after the redraw, once the rows have their layout.
    if (currentIndex_ > 0) dropList_.ScrollIntoView(currentIndex_);

    // The list counts as open only from here, once its rows exist.
    dropped_ = true;
    closedByDeactivation_ = false;
    // The arrow points up while the list is open.
    DrawArrow(false, arrowPressed_, nullptr, false);
    dropList_.SetItemClickHandler(EventRoutine::FromAddress(GetMethodThunk(kItemPickedOperation, 2)));
    // Losing activation, for example to a click outside the popup, closes the list through
    // CloseUp.
    popup_.SetDeactivatedHandler(EventRoutine::FromAddress(GetMethodThunk(kCloseUpOperation, 1)));
    return 0;
}

// `picked` is the clicked 1-based row number.
std::intptr_t LayeredComboBox::OnItemPicked(std::intptr_t, std::intptr_t picked) {
    // A row that no longer shows the item of its number (the items changed while the list was
    // open) picks nothing.
    const auto rowMatches = [&] {
        // Runs only after the range checks on its left have passed, since `&&` and `||` stop
        // early, so the index is always inside `items_`.
        const ComboItem& item = items_[static_cast<std::size_t>(picked - 1)];
        return dropList_.GetItemText(static_cast<int>(picked)) == item.Text &&
               dropList_.GetItemPicture(static_cast<int>(picked)) == item.Icon;
    };
    if (picked < 1 || picked > GetItemCount() || !rowMatches()) {
        CloseUp(0);
        // CloseUp marks the list as closed by deactivation; that mark is cleared here so the next
        // press on the box is not mistaken for the press that closed it.
        closedByDeactivation_ = false;
        return 1;
    }
    const int index = static_cast<int>(picked);
    const std::string text = dropList_.GetItemText(index);
    SetTitleText(text);
    if (style_ == kComboEditable) {
        if (HasEdit()) {
            editBox_.Title(text);
            if (selectAllOnPick_) editBox_.SelectAll();
        }
    } else {
        // Title with 1 also repaints the box; the editable box shows the text in its edit box
        // instead.
        Title(text, 1);
    }
    // State is cleared before the events fire, so the handlers see a closed box with its new
    // current item.
    dropped_ = false;
    closedByDeactivation_ = false;
    currentIndex_ = index;
    // The repaint inside SetIcon also redraws the arrow, now pointing down because `dropped_` is
    // false.
    SetIcon(dropList_.GetItemPicture(index), 1);
    Fire(selectedRoutine_, {GetControlId(), index});
    // The close is posted, so the window can still exist for a while; DropDown destroys such a
    // window before it opens a new list.
    popup_.PostClose();
    Fire(closeUpRoutine_, {GetControlId()});
    FocusEdit();
    return 1;
}

std::intptr_t LayeredComboBox::CloseUp(std::intptr_t) {
    // A deactivation that follows a pick, which already cleared `dropped_`, does nothing.
    if (!dropped_) return 0;
    dropped_ = false;
    // OnLeftButtonDown reads this flag while the popup window still exists, so the press that took
    // the activation does not reopen the list.
    closedByDeactivation_ = true;
    popup_.PostClose();
    DrawArrow(false, false, nullptr, false);
    Fire(closeUpRoutine_, {GetControlId()});
    FocusEdit();
    return 0;
}

std::intptr_t LayeredComboBox::OnListGone(std::intptr_t) {
    Fire(listGoneRoutine_, {GetControlId()});
    return 0;
}

bool LayeredComboBox::ListOnScreen() const {
    return popup_.WindowHandle && IsWindowVisible(popup_.WindowHandle);
}

std::intptr_t LayeredComboBox::OnEditTextChanged(std::intptr_t) {
    // Keeps the box's title equal to what is typed, so GetTitle and the text-changed handler see
    // the typed text.
    SetTitleText(editBox_.Title());
    Fire(textChangedRoutine_, {GetControlId()});
    return 0;
}

// ---- Painting ---------------------------------------------------------------------------------

void LayeredComboBox::Redraw(int reason, std::optional<int>, std::optional<int>) {
    // Only a full paint (0) and a paint-and-present (9) are handled; `painting_` stops a nested
    // repaint from starting while one is under way.
    if ((reason != 0 && reason != 9) || painting_) return;
    painting_ = true;
    if (const HDC surface = PrepareSurface(reason)) {
        PaintHooked(surface, {drawHookRoutine_, drawHookMode_}, GetControlId(), [&](drawing::Graphics& graphics) {
            graphics.SetTextRenderingHint(Gdiplus::TextRenderingHintAntiAliasGridFit);
            Paint(graphics, surface);
        });
        // Only reason 9 copies the finished surface to the screen.
        if (reason == 9) Present();
    }
    painting_ = false;
}

void LayeredComboBox::Paint(drawing::Graphics& graphics, HDC dc) {
    const int w = LayeredObject::Width();
    const int h = LayeredObject::Height();
    const int b = borderWidth_;
    const drawing::SkinImage& skin = Skin();
    if (skin.IsLoaded()) {
        drawing::GraphicsPath clip;
        clip.Create();
        // The background is clipped to the skin's rounded corners, inset by the border width, so
        // the fill does not show outside the corners.
        AddRoundRectToPath(clip, static_cast<float>(b), static_cast<float>(b), static_cast<float>(w - 2 * b - 1),
                           static_cast<float>(h - 2 * b - 1), static_cast<float>(skin.GetCornerSize()));
        graphics.SetClipPath(clip);
    }
    if (BackgroundColor != -1) {
        drawing::SolidBrush back;
        if (back.Create(Colour(BackgroundColor, BackgroundAlpha))) {
            graphics.FillRectangle(back, 0, 0, static_cast<float>(w), static_cast<float>(h));
        }
    }
    if (skin.IsLoaded()) {
        graphics.ResetClip();
        drawing::SkinImage face(skin);
        face.SetDestRect(0, 0, w, h);
        // The face state has a priority: disabled (3) wins over pressed or focused (2), which wins
        // over hover (1), then normal (0).
        face.DrawState(GetDisabledFlag() != 0 ? 3 : pressedLook_ ? 2 : hovering_ ? 1 : 0, graphics);
    } else {
        drawing::Pen pen;
        if (pen.Create(Colour(frameColour_, kFrameAlpha), 1.0f, Gdiplus::UnitPixel)) {
            graphics.DrawRectangle(pen, 0, 0, static_cast<float>(w - 1), static_cast<float>(h - 1));
        }
    }
    if (!icon_.empty()) PaintIcon(graphics, dc);
    // The editable box leaves its text to its edit box.
    if (style_ != kComboEditable) DrawText(&graphics, true);
    // With `arrowSize_` of 1 or more no glyph is drawn; the pressed face stands for the arrow.
    if (arrowSize_ == 0) DrawArrow(arrowHot_, arrowPressed_, &graphics, true);
}

void LayeredComboBox::PaintIcon(drawing::Graphics& graphics, HDC dc) {
    drawing::Bitmap picture;
    if (!drawing::DecodedImageCache::Decode(icon_, picture)) return;
    // The picture is shrunk to fit the icon rectangle and drawn as a square of the smaller side,
    // centred. Example: a 32x24 picture in an 18x18 rectangle gives 18x18 at offset 0; a 16x16
    // picture gives 16 at offset trunc(2 / 2) = 1.
    const double rw = iconRect_.right - iconRect_.left;
    const double rh = iconRect_.bottom - iconRect_.top;
    double iw = picture.GetWidth();
    double ih = picture.GetHeight();
    if (iw - rw > 1e-7) iw = rw;
    if (ih - rh > 1e-7) ih = rh;
    const int size = static_cast<int>(std::min(iw, ih));
    if (size < 1) return;
    const int x = iconRect_.left + static_cast<int>(std::trunc((rw - size) / 2));
    const int y = iconRect_.top + static_cast<int>(std::trunc((rh - size) / 2));
    if (picture.GetRawFormat() == drawing::kIconFormat) {
        // Icons keep their transparency only when drawn as icons.
        UniqueIcon icon(picture.GetHICON());
        if (!icon) return;
        // Drawing still pending in GDI+ is flushed first so that the GDI icon lands on top of it.
        graphics.Flush(Gdiplus::FlushIntentionSync);
        DrawIconEx(dc, x, y, icon.get(), size, size, 0, nullptr, DI_NORMAL);
        return;
    }
    graphics.DrawImageRect(picture, static_cast<float>(x), static_cast<float>(y), static_cast<float>(size),
                           static_cast<float>(size));
}

bool LayeredComboBox::OpenPartial(drawing::Graphics& graphics, const RECT& area) {
    const ControlRecord* entry = ControlEntry(GetHostWindow(), GetControlId());
    // Fails when the control has no record, is hidden, or has no drawing surface.
    if (!entry || !entry->Shown || !entry->Surface.GetHDC()) return false;
    if (!graphics.CreateFromHDC(entry->Surface.GetHDC())) return false;
    graphics.SetTextRenderingHint(Gdiplus::TextRenderingHintAntiAliasGridFit);
    // Only the area is drawn again: it is made transparent, then given the box's background.
    graphics.SetClipRect(F(area.left), F(area.top), F(area.right - area.left), F(area.bottom - area.top));
    // The clipped area is cleared to fully transparent first, so a translucent background does not
    // build up over the old pixels.
    graphics.Clear(0);
    if (BackgroundColor != -1) {
        drawing::SolidBrush back;
        if (back.Create(Colour(BackgroundColor, BackgroundAlpha))) {
            graphics.FillRectangle(back, F(area.left), F(area.top), F(area.right - area.left),
                                   F(area.bottom - area.top));
        }
    }
    // On success `graphics` is left open on the control's surface; the caller flushes it, deletes
    // it and presents.
    graphics.ResetClip();
    return true;
}

const LayeredComboBox::ArrowPair* LayeredComboBox::LoadArrow() {
    const bool grey = GetDisabledFlag() != 0;
    // Normal and grey glyphs are cached in separate pairs and decoded once each, on first use.
    ArrowPair& pair = grey ? greyArrowPair_ : arrow_;
    if (!pair.loaded) {
        // The grey glyph bytes are built once from the embedded glyph and kept.
        if (grey && greyArrow_.empty()) greyArrow_ = MakeGreyImage(embedded::ArrowGlyph());
        const std::span<const std::uint8_t> bytes = grey ? std::span<const std::uint8_t>(greyArrow_)
                                                         : embedded::ArrowGlyph();
        // The glyph points right as stored: a quarter turn clockwise points it down, three up.
        pair.loaded = DecodeGlyph(bytes, Gdiplus::Rotate90FlipNone, pair.down) &&
                      DecodeGlyph(bytes, Gdiplus::Rotate270FlipNone, pair.up);
        // A failed decode leaves `loaded` false, so the next call tries again.
        if (!pair.loaded) return nullptr;
    }
    return &pair;
}

// Reads only the cached pairs; a pair that LoadArrow never decoded is returned as it is.
const drawing::Bitmap& LayeredComboBox::ArrowImage(bool up, bool grey) const {
    const ArrowPair& pair = grey ? greyArrowPair_ : arrow_;
    return up ? pair.up : pair.down;
}

void LayeredComboBox::DrawArrow(bool, bool pressed, drawing::Graphics* graphics, bool fromPaint) {
    // A box with a set arrow size has no glyph: the press shows only as the pressed face, drawn
    // through a full repaint.
    if (arrowSize_ >= 1) {
        pressedLook_ = pressed;
        Redraw(9);
        return;
    }
    if (GetControlId() <= 0) return;
    drawing::Graphics own;
    drawing::Graphics* target = graphics;
    // Outside a full paint the arrow area alone is redrawn on the control's surface and presented.
    if (!fromPaint || !graphics) {
        if (!OpenPartial(own, arrowRect_)) return;
        target = &own;
    }
    if (const ArrowPair* pair = LoadArrow()) {
        // The glyph points up while pressed or while the list is open.
        const drawing::Bitmap& glyph = (pressed || dropped_) ? pair->up : pair->down;
        const int gw = static_cast<int>(glyph.GetWidth());
        const int gh = static_cast<int>(glyph.GetHeight());
        // Centred in the arrow rectangle: for example, an area 16 wide and a glyph 8 wide gives an
        // x of left + 4.
        const int x = arrowRect_.left + (arrowRect_.right - arrowRect_.left - gw) / 2;
        const int y = arrowRect_.top + (arrowRect_.bottom - arrowRect_.top - gh) / 2;
        target->DrawImageRect(glyph, static_cast<float>(x), static_cast<float>(y), static_cast<float>(gw),
                              static_cast<float>(gh));
    }
    if (target == &own) {
        own.Flush(Gdiplus::FlushIntentionSync);
        own.Delete();
        Present();
    }
}

void LayeredComboBox::DrawText(drawing::Graphics* graphics, bool fromPaint) {
    if (GetControlId() <= 0) return;
    drawing::Graphics own;
    drawing::Graphics* target = graphics;
    if (!fromPaint || !graphics) {
        if (!OpenPartial(own, textRect_)) return;
        target = &own;
    }
    drawing::StringFormat generic;
    drawing::StringFormat format;
    // Generic typographic layout without wrapping, centred vertically and aligned to the left edge
    // of the text rectangle.
    if (generic.GetGenericTypographic() && generic.Clone(format)) {
        format.SetLineAlign(Gdiplus::StringAlignmentCenter);
        format.SetAlign(Gdiplus::StringAlignmentNear);
        format.SetFlags(kNoWrap);
        // Device and item names are shown as they are: an '&' is no hot-key mark.
        format.SetHotkeyPrefix(Gdiplus::HotkeyPrefixNone);
        const FontRecord font = BuildFontRecord();
        const int colour = GetDisabledFlag() != 0 ? static_cast<int>(kDisabledTextColour) : font.TextColour;
        const drawing::RectF box(F(textRect_.left), F(textRect_.top), F(textRect_.right - textRect_.left),
                                 F(textRect_.bottom - textRect_.top));
        // The title is held in the GBK code page; bytes it cannot convert are replaced rather than
        // stopping the draw.
        const std::wstring text = GbkToWideReplacingInvalid(GetTitle());
        // Glowing text goes through the effect renderer with the glow colour and blur; plain text
        // uses a shared font and a solid brush. If no font is found, no text is drawn.
        if (font.GlowOn != 0) {
            TextBlockOptions options;
            options.blur = font.GlowBlur;
            options.face = font.FaceName;
            options.style = font.Style;
            options.size = static_cast<float>(font.Size);
            options.format = &format;
            DrawTextBlock(*target, WideToAnsi(text), box, colour, font.GlowColour, options);
        } else if (const auto face = SharedFont(font.FaceName, static_cast<float>(font.Size), font.Style)) {
            drawing::SolidBrush brush;
            if (brush.Create(Colour(colour, kTextAlpha))) target->DrawStringW(text, *face, brush, box, &format);
        }
    }
    if (target == &own) {
        own.Flush(Gdiplus::FlushIntentionSync);
        own.Delete();
        Present();
    }
}

}  // namespace toolkit
