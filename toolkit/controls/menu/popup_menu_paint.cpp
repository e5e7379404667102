// The popup menu's painting: the whole picture (body, outline or background picture, strip, every
// item) on show, one item when the hot item changes; each pushed with UpdateLayeredWindow.
//
// The whole picture's items are drawn with grid-fitted anti-aliased text, anti-aliased smoothing
// and half-pixel offsets; an item repainted alone (the hot item changing) is drawn on a fresh
// context with GDI+'s own defaults for all three.
#include <cstdint>

#include "drawing/brush.h"
#include "drawing/decoded_image_cache.h"
#include "drawing/graphics_path.h"
#include "drawing/pen.h"
#include "embedded/control_artwork.h"
#include "toolkit/controls/menu/menu_geometry.h"
#include "toolkit/controls/menu/popup_menu.h"
#include "toolkit/window/effect_text.h"
#include "toolkit/window/paint_numbers.h"
#include "toolkit/window/painter_helpers.h"

namespace toolkit {

namespace {

// Black shades are drawn at these alphas under the look's own colours when the look is not flat:
// 30 under the strip, 100 under the hot item. The outline pass uses 50 for the outer shadow line,
// 100 for the black outline and 60 for the outline colour laid over it. Both separator lines use
// 100. kEffectSize is the blur handed to effect text.
constexpr BYTE kStripShadeAlpha = 30;
constexpr BYTE kHotShadeAlpha = 100;
constexpr BYTE kShadowLineAlpha = 50;
constexpr BYTE kOutlineAlpha = 100;
constexpr BYTE kOutlineColourAlpha = 60;
constexpr BYTE kSeparatorAlpha = 100;
constexpr int kEffectSize = 4;

// Keeps only the low eight bits of a look value, so 300 gives 44 and -1 gives 255.
BYTE Alpha(int value) { return static_cast<BYTE>(value & 0xFF); }

}  // namespace

// When the generic default cannot be had or cloned, the format comes back uncreated, and DrawItem
// then lays text out with no format at all.
drawing::StringFormat MenuItemFormat() {
    drawing::StringFormat generic;
    drawing::StringFormat format;
    if (!generic.GetGenericDefault() || !generic.Clone(format)) return format;
    format.SetHotkeyPrefix(Gdiplus::HotkeyPrefixShow);
    format.SetFlags(kNoWrap);
    format.SetLineAlign(Gdiplus::StringAlignmentCenter);
    format.SetTrimming(Gdiplus::StringTrimmingEllipsisCharacter);
    return format;
}

namespace {

// Each fill makes its own brush; when the brush cannot be made, nothing is drawn and no error is
// reported.
void FillRect(drawing::Graphics& graphics, const drawing::RectF& r, drawing::Argb colour) {
    drawing::SolidBrush brush;
    if (brush.Create(colour)) graphics.FillRectangle(brush, r.X, r.Y, r.Width, r.Height);
}

void DrawPathWith(drawing::Graphics& graphics, const drawing::GraphicsPath& path, drawing::Argb colour, float width) {
    drawing::Pen pen;
    if (pen.Create(colour, width)) graphics.DrawPath(pen, path);
}

void DrawLineWith(drawing::Graphics& graphics, const MenuLine& line, drawing::Argb colour) {
    drawing::Pen pen;
    if (pen.Create(colour, 1)) graphics.DrawLine(pen, line.from.X, line.from.Y, line.to.X, line.to.Y);
}

// The settings under which items are drawn.
void ItemSettings(drawing::Graphics& graphics) {
    // Only these two are set here; the grid-fitted text hint is set by Paint itself, so PaintItem,
    // which calls neither, draws with the defaults.
    graphics.SetPixelOffsetMode(Gdiplus::PixelOffsetModeHighQuality);
    graphics.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
}

// The client rectangle always starts at 0,0, so its right and bottom edges are the width and
// height; a failed call leaves the zero rectangle, which gives 0 x 0.
SIZE ClientSize(HWND window) {
    RECT client{};
    GetClientRect(window, &client);
    return SIZE{client.right, client.bottom};
}

}  // namespace

// Every drawing context of the menu is opened on the picture's DC and carries the draw hook with
// the menu window as its argument, so the hook sees single-item paints as well as whole ones.
bool PopupMenu::OpenGraphics(drawing::Graphics& graphics) {
    return graphics.CreateFromHDC(picture_.GetHDC(), std::nullopt, drawHookRoutine_, ToArg(window_), drawHookMode_);
}

// The order matters: body fill, then background picture or shadow and outline, then strip, items
// and the painted hook, then a flush before the push. Each layer covers the one drawn before it.
void PopupMenu::Paint() {
    if (!window_) return;
    const SIZE client = ClientSize(window_);
    // The old picture goes first, and the new one is made at the present client size, so a resize
    // since the last paint is picked up here.
    picture_.Reset();
    picture_ = CreateDibDC(RECT{0, 0, client.cx, client.cy});
    // With no picture, or no context, nothing is pushed and the window keeps what it last showed.
    if (!picture_) return;
    drawing::Graphics graphics;
    if (!OpenGraphics(graphics)) return;
    graphics.SetTextRenderingHint(Gdiplus::TextRenderingHintAntiAliasGridFit);
    const MenuLook& look = model_.Look();

    const MenuBodyShape body = MenuBody(model_, client.cx, client.cy);
    drawing::GraphicsPath path;
    path.Create();
    // A radius of 0 or less gives a plain rectangle with square corners.
    if (body.radius > 0) {
        AddRoundRectToPath(path, body.bounds.X, body.bounds.Y, body.bounds.Width, body.bounds.Height, body.radius);
    } else {
        path.AddRectangle(body.bounds.X, body.bounds.Y, body.bounds.Width, body.bounds.Height);
    }
    // The body; outside it the picture stays transparent.
    graphics.SetClipPath(path, Gdiplus::CombineModeReplace);
    graphics.Clear(drawing::RgbToArgb(look.backgroundColour, Alpha(look.alpha)));

    drawing::SkinImage& picture = model_.BackgroundPicture();
    // A loaded background picture replaces the shadow and outline entirely. The clip is dropped,
    // so the picture is stretched over the whole client, corners outside a rounded body included.
    if (picture.IsLoaded()) {
        graphics.ResetClip();
        picture.SetDestRect(0, 0, client.cx, client.cy);
        picture.DrawState0(graphics);
    } else {
        // Anti-aliasing is on only for the outline strokes and is reset to the defaults before the
        // strip.
        graphics.SetPixelOffsetMode(Gdiplus::PixelOffsetModeHighQuality);
        graphics.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
        // A soft shadow line: only the outer half of a 2-pixel line shows.
        graphics.ResetClip();
        graphics.SetClipPath(path, Gdiplus::CombineModeExclude);
        DrawPathWith(graphics, path, drawing::RgbToArgb(0, kShadowLineAlpha), 2);
        graphics.ResetClip();
        // A black 1-pixel outline is drawn first, then the look's outline colour at 60 over it,
        // both unclipped, so each straddles the edge of the body.
        DrawPathWith(graphics, path, drawing::RgbToArgb(0, kOutlineAlpha), 1);
        DrawPathWith(graphics, path, drawing::RgbToArgb(look.outlineColour, kOutlineColourAlpha), 1);
        graphics.SetPixelOffsetMode(Gdiplus::PixelOffsetModeDefault);
        graphics.SetSmoothingMode(Gdiplus::SmoothingModeDefault);
    }
    // The clip goes back to the body so the strip and the items cannot spill past rounded corners.
    graphics.SetClipPath(path, Gdiplus::CombineModeReplace);
    DrawStrip(graphics, client.cy);

    ItemSettings(graphics);
    const drawing::StringFormat format = MenuItemFormat();
    // Items are drawn 1..count in list order; DrawItem itself skips hidden items.
    for (int i = 1; i <= model_.GetItemCount(); ++i) DrawItem(i, graphics, format);

    // The hook runs after every item and before the flush, so whatever it draws on the native
    // context or the DC is part of the picture that gets pushed.
    CallDrawHookPainted(drawHookRoutine_, drawHookMode_, ToArg(window_),
                        reinterpret_cast<std::intptr_t>(graphics.graphicsNative()), picture_.GetHDC());
    // The flush must finish before UpdateLayeredWindow reads the DC, or GDI+ output still queued
    // would be missing from the push.
    graphics.Flush(Gdiplus::FlushIntentionSync);
    graphics.Delete();
    path.Delete();
    UpdateLayeredFromDC(window_, picture_.GetHDC());
}

void PopupMenu::PaintItem(int index) {
    const MenuItem* item = model_.Item(index);
    if (!window_ || !item || item->hidden || !picture_) return;
    const SIZE client = ClientSize(window_);
    // The window changed size since the picture was made (items added while shown): all anew.
    if (client.cx != picture_.GetWidth() || client.cy != picture_.GetHeight()) {
        Paint();
        return;
    }
    drawing::Graphics graphics;
    if (!OpenGraphics(graphics)) return;
    const MenuLook& look = model_.Look();

    // Only the item's clear area is wiped to the background. The background picture is drawn again
    // at full-client size, so the slice it shows here lines up with the whole paint, and the strip
    // is restored where the area overlaps it.
    const drawing::RectF area = ItemClearRect(model_, index);
    graphics.SetClipRect(area.X, area.Y, area.Width, area.Height, Gdiplus::CombineModeReplace);
    graphics.Clear(drawing::RgbToArgb(look.backgroundColour, Alpha(look.alpha)));
    drawing::SkinImage& picture = model_.BackgroundPicture();
    if (picture.IsLoaded()) {
        picture.SetDestRect(0, 0, client.cx, client.cy);
        picture.DrawState0(graphics);
    }
    DrawStrip(graphics, client.cy);
    // The clip is dropped before the item is drawn, so the item's marks and text are not cut to
    // the clear area.
    graphics.ResetClip();

    DrawItem(index, graphics, MenuItemFormat());
    graphics.Flush(Gdiplus::FlushIntentionSync);
    graphics.Delete();
    UpdateLayeredFromDC(window_, picture_.GetHDC());
}

// The strip's rectangle depends on the client height. With stripShown off nothing is drawn; a
// non-flat look puts the black shade under the strip colour.
void PopupMenu::DrawStrip(drawing::Graphics& graphics, int clientHeight) {
    const MenuLook& look = model_.Look();
    if (!look.stripShown) return;
    const drawing::RectF strip = MenuStripRect(model_, clientHeight);
    if (!look.flat) FillRect(graphics, strip, drawing::RgbToArgb(0, kStripShadeAlpha));
    FillRect(graphics, strip, drawing::RgbToArgb(look.stripColour, Alpha(look.stripAlpha)));
}

// The arrow glyph is decoded and turned 270 degrees once, then kept. When decoding fails nullptr
// is answered and turnedArrow_ stays uncreated, so the next call tries again.
const drawing::Bitmap* PopupMenu::TurnedArrow() {
    if (!turnedArrow_.IsCreated()) {
        drawing::Bitmap arrow;
        if (!arrow.CreateFromBytes(model_.ArrowGlyph())) return nullptr;
        arrow.RotateFlip(Gdiplus::Rotate270FlipNone);
        turnedArrow_ = std::move(arrow);
    }
    return &turnedArrow_;
}

void PopupMenu::DrawItem(int index, drawing::Graphics& graphics, const drawing::StringFormat& format) {
    const MenuItem* item = model_.Item(index);
    if (!item || item->hidden) return;
    const MenuLook& look = model_.Look();

    // A separator row draws its line twice, black and then the highlight colour, and returns, so
    // it never shows a hot fill, a mark or text.
    if (const auto line = SeparatorLine(model_, index)) {
        DrawLineWith(graphics, *line, drawing::RgbToArgb(0, kSeparatorAlpha));
        DrawLineWith(graphics, *line, drawing::RgbToArgb(look.highlightColour, kSeparatorAlpha));
        return;
    }

    // The hot fill covers the item before its mark, arrow and text are drawn on top of it.
    if (index == model_.HotItem()) {
        const drawing::RectF hot = ItemHotRect(model_, index);
        if (!look.flat) FillRect(graphics, hot, drawing::RgbToArgb(0, kHotShadeAlpha));
        FillRect(graphics, hot, drawing::RgbToArgb(look.highlightColour, Alpha(look.highlightAlpha)));
    }

    // The mark of a ticked item, else its icon.
    const MenuMark mark = ItemMark(model_, index);
    drawing::Bitmap image;
    // A tick uses the model's glyph and a radio dot uses the embedded artwork. Each is drawn at
    // its decoded size, at the spot MarkPosition gives for that size.
    if (mark == MenuMark::Tick || mark == MenuMark::RadioDot) {
        const bool decoded = mark == MenuMark::Tick ? drawing::DecodedImageCache::Decode(model_.TickGlyph(), image)
                                                    : drawing::DecodedImageCache::Decode(embedded::RadioDot(), image);
        if (decoded) {
            const int w = static_cast<int>(image.GetWidth());
            const int h = static_cast<int>(image.GetHeight());
            const POINT at = MarkPosition(model_, index, w, h);
            graphics.DrawImageRect(image, static_cast<float>(at.x), static_cast<float>(at.y), static_cast<float>(w),
                                   static_cast<float>(h));
        }
    } else if (mark == MenuMark::Icon) {
        // The icon's bytes come from the model's icon list by the item's index; an empty entry
        // draws no icon.
        const drawing::Bytes icon = model_.Icons().GetBytes(item->iconIndex);
        if (!icon.empty() && drawing::DecodedImageCache::Decode(icon, image)) {
            const drawing::RectF r = IconRect(model_, index);
            graphics.DrawImageRect(image, r.X, r.Y, r.Width, r.Height);
        }
    }

    // arrowWidth stays 0 without a sub-menu or when the arrow cannot be made, and the text box
    // then gets no room taken off for an arrow.
    int arrowWidth = 0;
    if (item->submenu) {
        if (const drawing::Bitmap* arrow = TurnedArrow()) {
            arrowWidth = static_cast<int>(arrow->GetWidth());
            const int arrowHeight = static_cast<int>(arrow->GetHeight());
            const POINT at = SubmenuArrowPosition(model_, index, arrowWidth, arrowHeight);
            graphics.DrawImageRect(*arrow, static_cast<float>(at.x), static_cast<float>(at.y),
                                   static_cast<float>(arrowWidth), static_cast<float>(arrowHeight));
        }
    }

    const drawing::RectF box = ItemTextRect(model_, index, arrowWidth);
    const MenuTextColour colour = ItemTextColour(model_, index);
    // When MenuItemFormat could not build its format, text is laid out with a null format.
    const drawing::StringFormat* layout = format.IsCreated() ? &format : nullptr;
    // Effect text goes through DrawTextBlock with the item's own font fields, blurred by
    // kEffectSize in the effect colour. Plain text instead needs a shared font, and without one
    // the item shows no text.
    if (item->effectOn) {
        TextBlockOptions options;
        options.blur = kEffectSize;
        options.face = item->fontName;
        options.style = item->fontStyle;
        options.size = static_cast<float>(item->fontSize);
        options.format = layout;
        DrawTextBlock(graphics, item->text, box, static_cast<int>(colour.colour), static_cast<int>(item->effectColour),
                      options);
    } else if (const auto font = SharedFont(item->fontName, static_cast<float>(item->fontSize), item->fontStyle)) {
        drawing::SolidBrush brush;
        if (brush.Create(drawing::RgbToArgb(colour.colour, Alpha(colour.alpha)))) {
            graphics.DrawString(item->text, *font, brush, box, layout);
        }
    }
}

}  // namespace toolkit
