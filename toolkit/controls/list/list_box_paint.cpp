// The list control's painters: the background, the border, the tile view with its tiles, the
// detail view with its header cells, and the overlay pictures over both.
//
// Pictures come from the decoded-image cache; brushes, pens, paths and fonts are locals of each
// call. A single repaint (one tile or header cell) clears its own area of the control's surface
// and presents the control.
#include <algorithm>
#include <cmath>

#include "drawing/bitmap.h"
#include "drawing/brush.h"
#include "drawing/decoded_image_cache.h"
#include "drawing/gradient_brush.h"
#include "drawing/graphics_path.h"
#include "drawing/pen.h"
#include "toolkit/controls/list/generic_list_box.h"
#include "toolkit/controls/list/list_box_painting.h"
#include "toolkit/window/effect_text.h"
#include "toolkit/window/layered_output.h"
#include "toolkit/window/paint_numbers.h"
#include "toolkit/window/window_list.h"

namespace toolkit {

namespace {

// Paints the list control onto a drawing::Graphics in two views. PaintTiles draws the border, each
// visible tile through PaintItem, then the overlays. PaintDetail draws the border, the kept
// chrome, each header cell through PaintHeader, the visible rows through PaintRow, then the
// overlays. PaintItem and PaintHeader also do single repaints: called without a painter, or with
// fromPainter 0, they open their own Graphics on paintDC_ through OpenSingle, which may first
// force a full Redraw so paintDC_ matches the entry's surface. They then clear their area to
// transparent, draw, flush and Present. The small helpers create brushes and pens locally, and a
// failed Create just skips that fill or stroke.
constexpr char kIconFormat[] = "B96B3CB5-0728-11D3-9D7B-0000F81EF32E";

// Uppercases the bitmap's raw format string before searching, so a lowercase spelling of
// kIconFormat still matches. A match makes PaintItem draw the picture through DrawIconEx instead
// of DrawImageRect.
bool IsIconFormat(const drawing::Bitmap& image) {
    std::string format = image.GetRawFormat();
    std::transform(format.begin(), format.end(), format.begin(), [](unsigned char c) { return std::toupper(c); });
    return format.find(kIconFormat) != std::string::npos;
}

}  // namespace

// ---- Shared drawing steps -------------------------------------------------------------------------

int Trunc(double value) { return static_cast<int>(std::trunc(value)); }

// Only the low byte of alpha is kept, so an alpha of 300 becomes 44 rather than being clamped to
// 255.
drawing::Argb ListArgb(int colour, int alpha) {
    return drawing::RgbToArgb(static_cast<COLORREF>(colour), static_cast<BYTE>(alpha & 0xFF));
}

// The brush is local to the call; if it cannot be created, nothing is filled.
void FillSolid(drawing::Graphics& graphics, float x, float y, float w, float h, drawing::Argb colour) {
    drawing::SolidBrush brush;
    if (brush.Create(colour)) graphics.FillRectangle(brush, x, y, w, h);
}

void FillPathSolid(drawing::Graphics& graphics, const drawing::GraphicsPath& path, drawing::Argb colour) {
    drawing::SolidBrush brush;
    if (brush.Create(colour)) graphics.FillPath(brush, path);
}

// Both gradient points share x, so the colour changes only with y, from top to bottom; callers
// pass the tile's own top and bottom.
void FillPathGradient(drawing::Graphics& graphics, const drawing::GraphicsPath& path, float x, float top,
                      float bottom, drawing::Argb from, drawing::Argb to) {
    drawing::LinearGradientBrush brush;
    if (brush.Create(drawing::PointF(x, top), drawing::PointF(x, bottom), from, to)) graphics.FillPath(brush, path);
}

// Strokes the path with a 1-pixel pen, or draws nothing if the pen cannot be created.
void OutlinePath(drawing::Graphics& graphics, const drawing::GraphicsPath& path, drawing::Argb colour) {
    drawing::Pen pen;
    if (pen.Create(colour, 1.0f)) graphics.DrawPath(pen, path);
}

// Empty bytes return false without touching the cache, so callers treat a missing picture and an
// undecodable one alike.
bool DecodeListPicture(const drawing::Bytes& bytes, drawing::Bitmap& image) {
    return !bytes.empty() && drawing::DecodedImageCache::Decode(bytes, image);
}

// ---- Background and border ------------------------------------------------------------------------

void GenericListBox::PaintBackground(drawing::Graphics& graphics, const RECT& rect) {
    // Stores the control's back colour and alpha in shared state before filling. A colour of 0 is
    // bumped to 1, so BackColour is never 0 after a background paint.
    BackColour = BackColor();
    if (BackColour == 0) BackColour = 1;
    ListBoxState::BackAlpha = GetBackAlpha();
    FillSolid(graphics, static_cast<float>(rect.left), static_cast<float>(rect.top),
              static_cast<float>(rect.right - rect.left), static_cast<float>(rect.bottom - rect.top),
              ListArgb(BackColour, ListBoxState::BackAlpha));
}

void GenericListBox::PaintBorder(drawing::Graphics& graphics) {
    // Draws two 1-pixel frames: a dark translucent one at the control's edge and a lighter one
    // inset by a pixel. Subtracting 1 and 3 keeps both strokes inside a w by h control.
    if (BorderShown == 0) return;
    const float w = static_cast<float>(Width());
    const float h = static_cast<float>(Height());
    drawing::Pen outer;
    if (outer.Create(ListArgb(0, 50), 1.0f)) graphics.DrawRectangle(outer, 0, 0, w - 1, h - 1);
    drawing::Pen inner;
    if (inner.Create(ListArgb(0xFFFFFF, 80), 1.0f)) graphics.DrawRectangle(inner, 1, 1, w - 3, h - 3);
}

bool GenericListBox::EnsureSurface() {
    // Single repaints draw on the surface of the last full redraw; without one (or when the entry
    // has another surface now) a full redraw makes it first.
    const ControlRecord* entry = ControlEntry(GetHostWindow(), GetControlId());
    // A missing or hidden control entry never gets a single repaint, and no redraw is forced for
    // it.
    if (entry == nullptr || !entry->Shown) return false;
    if (paintDC_ == nullptr || entry->Surface.GetHDC() != paintDC_) Redraw(0);
    // The check is repeated after Redraw(0); if paintDC_ is still null or differs from the entry's
    // surface, the single repaint gives up.
    return paintDC_ != nullptr && entry->Surface.GetHDC() == paintDC_;
}

bool GenericListBox::OpenSingle(drawing::Graphics& graphics) {
    if (!EnsureSurface()) return false;
    // Binds the Graphics to paintDC_ with the control's draw hook and id. On failure the caller
    // returns without drawing anything.
    if (!graphics.CreateFromHDC(paintDC_, std::nullopt, DrawHookRoutine, GetControlId(), DrawHookMode)) return false;
    graphics.SetTextRenderingHint(Gdiplus::TextRenderingHintAntiAliasGridFit);
    return true;
}

// Clears an area of a single repaint to transparent.
static void ClearArea(drawing::Graphics& graphics, const RECT& area) {
    // The clip limits Clear(0) to the area, so the rest of the surface from the last full redraw
    // is kept. The clip is then reset so later drawing is not confined to it.
    graphics.SetClipRectI(area.left, area.top, area.right - area.left, area.bottom - area.top);
    graphics.Clear(0);
    graphics.ResetClip();
}

// ---- Overlay pictures -----------------------------------------------------------------------------

void GenericListBox::PaintOverlays(drawing::Graphics& graphics) {
    // OverlayRects is rebuilt on every paint with one entry per picture, in Pictures order. A
    // picture that fails to decode still gets a 0 by 0 entry, so indices stay aligned with
    // Pictures.
    OverlayRects.clear();
    for (std::size_t i = 0; i < Pictures.size(); ++i) {
        // Pictures beyond the end of OverlayPositions are drawn at the origin.
        const POINT at = i < OverlayPositions.size() ? OverlayPositions[i] : POINT{};
        drawing::Bitmap image;
        float w = 0;
        float h = 0;
        if (DecodeListPicture(Pictures[i], image)) {
            graphics.DrawImageAt(image, static_cast<float>(at.x), static_cast<float>(at.y));
            w = static_cast<float>(image.GetWidth());
            h = static_cast<float>(image.GetHeight());
        }
        OverlayRects.emplace_back(static_cast<float>(at.x), static_cast<float>(at.y), w, h);
    }
    graphics.ResetClip();
}

// ---- Visibility -----------------------------------------------------------------------------------

int GenericListBox::IsRowVisible(int item) const {
    // Returns 1 when the item's rectangle, truncated to ints, reaches into the content area, and 0
    // otherwise or when there is no such item.
    const ListItem* row = Item(item);
    if (row == nullptr) return 0;
    const int left = Trunc(row->Rect.X);
    const int top = Trunc(row->Rect.Y);
    const int right = Trunc(static_cast<double>(row->Rect.X) + row->Rect.Width);
    const int bottom = Trunc(static_cast<double>(row->Rect.Y) + row->Rect.Height);
    const RECT bounds = GetBounds();
    const int width = bounds.right - bounds.left;
    const int height = bounds.bottom - bounds.top;
    // Each test compares a near edge against the far limit. With no horizontal bar and height 200,
    // a row whose top is 200 is rejected and one at 199 passes. A shown bar shrinks the limit by
    // kBarAllowance, and kTolerance shifts the cut.
    if (HScrollShown != 0 ? top - (height - kBarAllowance) > kTolerance : top >= height) return 0;
    if (VScrollShown != 0 ? left - (width - kBarAllowance) >= -kTolerance : left >= width) return 0;
    // Rows ending at or above the header's bottom, or above MarginY when there is no header, are
    // out of view upward. The last test drops rows ending at or left of MarginX.
    if (HeaderShown != 0 ? bottom <= HeaderHeight : bottom <= MarginY) return 0;
    return right > MarginX ? 1 : 0;
}

// ---- Tile view ------------------------------------------------------------------------------------

void GenericListBox::PaintTiles(drawing::Graphics& graphics) {
    PaintBorder(graphics);
    // Items are 1-based, so a FirstVisible below 1 is raised to 1. A LastVisible of 0 or less
    // draws no tiles but still draws the overlays.
    if (LastVisible > 0) {
        // Passing fromPainter 1 makes PaintItem draw into this shared Graphics instead of opening
        // its own.
        for (int i = std::max(FirstVisible, 1); i <= LastVisible; ++i) PaintItem(i, &graphics, 1);
    }
    PaintOverlays(graphics);
}

// Draws one tile's look, picture and text. With skipWhenPending set, it does nothing while
// HasUpdateRegion reports a pending region.
void GenericListBox::PaintItem(int item, drawing::Graphics* painter, int fromPainter, int skipWhenPending) {
    if (skipWhenPending != 0 && HasUpdateRegion() != 0) return;
    // Out-of-range and invisible items are skipped before any Graphics is opened.
    if (item < 1 || item > LaidOutCount || IsRowVisible(item) == 0) return;
    const ListItem* tile = Item(item);
    if (tile == nullptr) return;
    const int width = Width();
    const int height = Height();
    const int X = Trunc(tile->Rect.X);
    const int Y = Trunc(tile->Rect.Y);
    const int W = Trunc(tile->Rect.Width);
    const int H = Trunc(tile->Rect.Height);
    // visible starts as the tile rectangle and is clipped to the content area. The left edge goes
    // to MarginX, the right to the scroll bar or 2 pixels short of the width, the top below the
    // header or to MarginY minus 1, and the bottom likewise. Example: a tile at X 0 with MarginX 4
    // gets visible.left 4.
    RECT visible{X, Y, Trunc(static_cast<double>(tile->Rect.X) + tile->Rect.Width),
                 Trunc(static_cast<double>(tile->Rect.Y) + tile->Rect.Height)};
    if (MarginX >= visible.left) visible.left = MarginX;
    const int rightLimit = VScrollShown != 0 ? width - kBarAllowance : width - 2;
    // A right edge within kTolerance short of the limit also snaps to it, not only one that passes
    // it.
    if (visible.right - rightLimit >= -kTolerance) visible.right = rightLimit;
    if (HeaderShown != 0) {
        if (HeaderHeight >= visible.top) visible.top = HeaderHeight + 1;
    } else if (MarginY >= visible.top) {
        visible.top = MarginY - 1;
    }
    const int bottomLimit = HScrollShown != 0 ? height - kBarAllowance : height - 2;
    if (visible.bottom - bottomLimit >= -kTolerance) visible.bottom = bottomLimit;

    drawing::Graphics own;
    drawing::Graphics* g = painter;
    // A single repaint happens when fromPainter is 0 or no painter is passed.
    const bool single = fromPainter == 0 || painter == nullptr;
    if (single) {
        // In a single repaint only, a tile starting above y 1 has its area start at MarginY. This
        // overrides the header adjustment above.
        if (Y < 1) visible.top = MarginY;
        if (!OpenSingle(own)) return;
        NoteSinglePaint();
        g = &own;
        // The area is cleared and refilled with the background first. The looks use translucent
        // colours, so drawing them again over the old pixels would build up.
        ClearArea(own, visible);
        PaintBackground(own, visible);
    }
    drawing::Graphics& graphics = *g;
    // finish flushes synchronously, releases the Graphics and presents the control in a single
    // repaint. It does nothing when drawing into a caller's Graphics, and every exit after the
    // open must call it.
    const auto finish = [&] {
        if (!single) return;
        own.Flush(Gdiplus::FlushIntentionSync);
        own.Delete();
        Present();
    };
    graphics.SetClipRectI(visible.left, visible.top, visible.right - visible.left, visible.bottom - visible.top);
    // A tile with neither picture nor text gets only the cleared background, with no hover or
    // selection look.
    if (tile->Picture.empty() && tile->Text.empty()) {
        finish();
        return;
    }

    // The looks.
    drawing::GraphicsPath path;
    path.Create();
    // The path is one pixel narrower and shorter than the tile, so the 1-pixel outlines stay
    // within W by H.
    AddRoundRectToPath(path, static_cast<float>(X), static_cast<float>(Y), static_cast<float>(W - 1),
                       static_cast<float>(H - 1), 5.0f);
    const float top = static_cast<float>(Y);
    const float bottom = static_cast<float>(Y + H);
    // The looks are layered. Hover applies only to unselected tiles. A mark shows only while
    // CurrentTileMark is set and wins over selection. A plain tile gets a flat fill and frame only
    // when TileFillAlpha is nonzero. A hovered, marked, unselected tile gets both the hover and
    // the mark layers.
    if (tile->Hot != 0 && tile->Selected == 0) {
        FillPathSolid(graphics, path, ListArgb(0xFFFFFF, 120));
        // Both gradient ends are the same colour, so this is a flat tint over the white base.
        FillPathGradient(graphics, path, static_cast<float>(X), top, bottom, ListArgb(HoverColour, HoverAlpha),
                         ListArgb(HoverColour, HoverAlpha));
        OutlinePath(graphics, path, ListArgb(HoverColour, HoverAlpha));
    }
    if (tile->Marked != 0 && CurrentTileMark != 0) {
        FillPathSolid(graphics, path, ListArgb(0xFFFFFF, 120));
        FillPathGradient(graphics, path, static_cast<float>(X), top, bottom, ListArgb(SelectColour, HoverAlpha),
                         ListArgb(SelectColour, HoverAlpha));
        // Lays a shade over the tint that runs from dark at the top (alpha 50) to light at the
        // bottom (alpha 100).
        FillPathGradient(graphics, path, static_cast<float>(X), top, bottom, ListArgb(0, 50), ListArgb(0xFFFFFF, 100));
        // Two strokes on the same path: a dark one first, then the selection colour on top of it.
        OutlinePath(graphics, path, ListArgb(0, 150));
        OutlinePath(graphics, path, ListArgb(SelectColour, SelectAlpha));
    } else if (tile->Selected != 0) {
        FillPathSolid(graphics, path, ListArgb(0xFFFFFF, 120));
        FillPathGradient(graphics, path, static_cast<float>(X), top, bottom, ListArgb(SelectColour, SelectAlpha),
                         ListArgb(SelectColour, SelectAlpha));
        OutlinePath(graphics, path, ListArgb(0, 150));
        OutlinePath(graphics, path, ListArgb(SelectColour, SelectAlpha));
    } else if (TileFillAlpha != 0) {
        // A plain tile is filled over the clipped visible rectangle, not the rounded path.
        FillSolid(graphics, static_cast<float>(visible.left), static_cast<float>(visible.top),
                  static_cast<float>(visible.right - visible.left), static_cast<float>(visible.bottom - visible.top),
                  ListArgb(TileFillColour, TileFillAlpha));
        drawing::Pen frame;
        if (frame.Create(ListArgb(TileFrameColour, TileFrameAlpha), 1.0f)) {
            graphics.DrawRectangle(frame, static_cast<float>(visible.left), static_cast<float>(visible.top),
                                   static_cast<float>(visible.right - visible.left - 1),
                                   static_cast<float>(visible.bottom - visible.top - 1));
        }
    }

    // The picture.
    int picH = 0;
    double offY = 0;
    if (!tile->Picture.empty()) {
        const drawing::Bytes* bytes = &tile->Picture;
        // The marked picture is used when the tile is marked, even without CurrentTileMark.
        // Otherwise a hovered, unselected tile uses the hot picture. A missing variant falls back
        // to the plain picture.
        if (tile->Marked != 0 && !tile->MarkedPicture.empty()) {
            bytes = &tile->MarkedPicture;
        } else if (tile->Hot != 0 && tile->Selected == 0 && !tile->HotPicture.empty()) {
            bytes = &tile->HotPicture;
        }
        drawing::Bitmap image;
        if (DecodeListPicture(*bytes, image)) {
            int picW = static_cast<int>(image.GetWidth());
            // Height is capped at TilePictureHeight. When there is text, 28 pixels are reserved
            // below the picture before centring it vertically. Example: TileHeight 100 and a
            // 48-pixel picture with text give offY (100 - 48 - 28) / 2 = 12.
            picH = std::min(static_cast<int>(image.GetHeight()), TilePictureHeight);
            offY = tile->Text.empty() ? (TileHeight - picH) / 2.0 : (TileHeight - picH - 28) / 2.0;
            // A picture wider than TilePictureWidth is drawn square, with its width set to the
            // capped height.
            if (picW > TilePictureWidth) picW = picH;
            const double offX = (TileWidth - picW) / 2.0;
            // Pictures whose format matches kIconFormat are turned into an icon handle and drawn
            // with GDI on paintDC_ rather than through graphics. The handle is destroyed after
            // drawing.
            if (IsIconFormat(image)) {
                if (HICON icon = image.GetHICON()) {
                    DrawIconEx(paintDC_, Trunc(X + offX), Trunc(Y + offY), icon, picW, picH, 0, nullptr, DI_NORMAL);
                    DestroyIcon(icon);
                }
            } else {
                // A TilePictureRect component within kTolerance of 0 counts as unset and falls
                // back to the centred offset or the image size. When set, X and Y are relative to
                // the tile.
                const auto part = [](float value, double fallback) {
                    return std::fabs(value) <= kTolerance ? fallback : static_cast<double>(value);
                };
                const double x = X + part(TilePictureRect.X, offX);
                const double y = Y + part(TilePictureRect.Y, offY);
                const double w = std::fabs(TilePictureRect.Width) <= kTolerance ? picW : TilePictureRect.Width;
                const double h = std::fabs(TilePictureRect.Height) <= kTolerance ? picH : TilePictureRect.Height;
                graphics.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
                graphics.DrawImageRect(image, static_cast<float>(x), static_cast<float>(y), static_cast<float>(w),
                                       static_cast<float>(h));
            }
        }
    }

    // The text.
    if (!tile->Text.empty()) {
        // Unset parts of TileTextRect fall back to the tile inset by 3 pixels across and 1 pixel
        // down. Under a picture, they fall back to a 30-pixel band starting 1 pixel below it. Set
        // X and Y are relative to the tile, and set sizes are added to the tile width, tile height
        // or 30; for example, Width -10 with TileWidth 120 gives 110.
        const auto part = [](float value, double fallback, double base) {
            return std::fabs(value) <= kTolerance ? fallback : base + value;
        };
        const double x = part(TileTextRect.X, X + 3.0, X);
        const double w = part(TileTextRect.Width, TileWidth - 6.0, TileWidth);
        double y;
        double h;
        if (picH < 1) {
            y = part(TileTextRect.Y, Y + 1.0, Y);
            h = part(TileTextRect.Height, TileHeight - 2.0, TileHeight);
        } else {
            y = part(TileTextRect.Y, Y + offY + picH + 1, Y);
            h = part(TileTextRect.Height, 30.0, 30.0);
        }
        const drawing::RectF box(static_cast<float>(x), static_cast<float>(y), static_cast<float>(w),
                                 static_cast<float>(h));
        // Only an item colour above 0 is used, so an item colour of 0 falls back to the selected
        // or normal text colour.
        const int colour = tile->ItemTextColour > 0 ? tile->ItemTextColour
                           : tile->Selected != 0    ? SelectedTextColour
                                                    : FontColour;
        drawing::StringFormat format;
        format.Create();
        format.SetAlign(Gdiplus::StringAlignmentCenter);
        format.SetLineAlign(Gdiplus::StringAlignmentCenter);
        format.SetTrimming(Gdiplus::StringTrimmingEllipsisCharacter);
        // Glowing text goes through DrawTextBlock with a blur of 4, the tile's font and the tile's
        // glow colour.
        if (tile->GlowText != 0) {
            TextBlockOptions options;
            options.blur = 4;
            options.face = tile->FontFace;
            options.style = tile->FontStyle;
            options.size = static_cast<float>(tile->FontSize);
            options.format = &format;
            DrawTextBlock(graphics, tile->Text, box, tile->ItemTextColour, tile->GlowColour, options);
        } else {
            drawing::Font font;
            drawing::SolidBrush brush;
            if (CreateToolkitFont(font, tile->FontFace, static_cast<float>(tile->FontSize), tile->FontStyle) &&
                brush.Create(ListArgb(colour, 254))) {
                graphics.DrawString(tile->Text, font, brush, box, &format);
            }
        }
    }
    finish();
}

// ---- Detail view ----------------------------------------------------------------------------------

void GenericListBox::PaintDetail(drawing::Graphics& graphics) {
    PaintBorder(graphics);
    KeepChrome(graphics);
    // Header cells are painted before the rows, sharing this Graphics through fromPainter 1.
    if (HeaderShown != 0) {
        for (int c = 1; c <= GetColumnCount(); ++c) PaintHeader(c, &graphics, 1);
    }
    if (LastVisible >= 1 && LastVisible >= FirstVisible) {
        const float width = static_cast<float>(Width());
        const float height = static_cast<float>(Height());
        for (int j = FirstVisible; j <= LastVisible; ++j) {
            // The loop stops at the first index out of range or without an item. Rows that are not
            // visible are skipped, but the walk goes on.
            if (j <= 0 || j > LaidOutCount || Item(j) == nullptr) break;
            if (IsRowVisible(j) == 1) PaintRow(j, &graphics, 1, 0, 0);
            const drawing::RectF& r = Item(j)->Rect;
            // The walk also stops after a row that starts more than kTolerance past the right or
            // bottom edge.
            if (r.X - width > kTolerance || r.Y - height > kTolerance) break;
        }
    }
    PaintOverlays(graphics);
}

void GenericListBox::PaintHeader(int column, drawing::Graphics* painter, int fromPainter) {
    // Header cells are drawn only in detail view.
    if (ViewMode != kDetailView) return;
    const ListColumn* header = Column(column);
    if (header == nullptr) return;
    const drawing::RectF& r = header->Rect;
    int X = Trunc(r.X);
    const int Y = Trunc(r.Y);
    int W = Trunc(r.Width);
    const int H = Trunc(r.Height);
    // A cell starting at or left of MarginX is cut to begin at MarginX. Example: X 0, W 80 and
    // MarginX 4 give X 4, W 76.
    if (X <= MarginX) {
        W -= MarginX - X;
        X = MarginX;
    }
    drawing::Graphics own;
    drawing::Graphics* g = painter;
    const bool single = fromPainter == 0 || painter == nullptr;
    if (single) {
        if (!OpenSingle(own)) return;
        NoteSinglePaint();
        g = &own;
        // The cleared area is one pixel larger than the cell in each direction.
        ClearArea(own, RECT{X, Y, X + W + 1, Y + H + 1});
    }
    drawing::Graphics& graphics = *g;
    const int width = Width();
    graphics.ResetClip();
    // ResetClip drops any clip left by earlier drawing. A cell reaching past the vertical scroll
    // bar's edge is then clipped to end there.
    if (VScrollShown != 0 && X + W - (width - kBarAllowance) > kTolerance) {
        graphics.SetClipRectI(X, Y, width - kBarAllowance - X, H);
    }
    // A white base goes down first, then a vertical gradient of HeaderColour from half to full
    // HeaderAlpha.
    FillSolid(graphics, static_cast<float>(X), static_cast<float>(Y), static_cast<float>(W), static_cast<float>(H),
              ListArgb(0xFFFFFF, 80));
    {
        drawing::LinearGradientBrush gradient;
        if (gradient.Create(drawing::PointF(static_cast<float>(X), static_cast<float>(Y)),
                            drawing::PointF(static_cast<float>(X), static_cast<float>(Y + H)),
                            ListArgb(HeaderColour, HeaderAlpha / 2), ListArgb(HeaderColour, HeaderAlpha))) {
            graphics.FillRectangle(gradient, static_cast<float>(X), static_cast<float>(Y), static_cast<float>(W),
                                   static_cast<float>(H));
        }
    }
    if (GetColumnCount() >= 2 && header->Separator != 0) {
        const float sx = static_cast<float>(X + W - 2);
        drawing::LinearGradientBrush gradient;
        drawing::Pen pen;
        if (gradient.Create(drawing::PointF(sx, static_cast<float>(Y)),
                            drawing::PointF(static_cast<float>(HeaderHeight), static_cast<float>(Y + H)),
                            ListArgb(0, 80), ListArgb(0xFFFFFF, 10)) &&
            pen.CreateFromBrush(gradient, 1.0f)) {
            graphics.DrawLine(pen, sx, static_cast<float>(Y), sx, static_cast<float>(HeaderHeight));
        }
    }
    // A missing face name falls back to a fixed face, and a size of 0 falls back to 12. The
    // measured title width is used only to place the picture.
    const std::string face = HeaderFont.FaceName.empty() ? "宋体" : HeaderFont.FaceName;
    const int size = HeaderFont.Size == 0 ? 12 : HeaderFont.Size;
    const int textW = header->HeaderTitle.empty() ? 0 : MeasureTextSize(header->HeaderTitle, face, size, 0);
    int picX = 0;
    int pic = 0;
    bool pictureDrawn = false;
    if (!header->HeaderPicture.empty()) {
        drawing::Bitmap image;
        // The picture is square, 80% of HeaderHeight, and centred vertically. HeaderAlign 0 puts
        // it at the left, 1 centres picture and title together, 2 right-aligns them, and any other
        // value puts it at x 0. Example: HeaderHeight 25 gives 20; with W 100, textW 40 and align
        // 1, picX = r.X + (100 - 40 - 20 - 2) / 2 = r.X + 19.
        pic = Trunc(HeaderHeight * 0.8);
        switch (header->HeaderAlign) {
        case 0: picX = Trunc(r.X + 2.0); break;
        case 1: picX = Trunc(r.X + (W - textW - pic - 2) / 2.0); break;
        case 2: picX = Trunc(static_cast<double>(r.X) + W - textW - pic - 2); break;
        default: picX = 0; break;
        }
        const int picY = Trunc(r.Y + (HeaderHeight - pic) / 2.0);
        // pictureDrawn is set even when decoding fails, so the title is still placed after the
        // picture slot.
        pictureDrawn = true;
        if (DecodeListPicture(header->HeaderPicture, image)) {
            graphics.DrawImageRect(image, static_cast<float>(picX), static_cast<float>(picY), static_cast<float>(pic),
                                   static_cast<float>(pic));
        }
    }
    if (!header->HeaderTitle.empty()) {
        drawing::StringFormat format;
        format.Create();
        format.SetLineAlign(Gdiplus::StringAlignmentCenter);
        drawing::RectF box;
        // After a picture, the title box starts 2 pixels to its right and keeps near alignment.
        // Without one, HeaderAlign picks near, centre or far alignment within the whole cell.
        if (pictureDrawn) {
            box = drawing::RectF(static_cast<float>(picX + pic + 2), r.Y, r.Width - static_cast<float>(pic),
                                 static_cast<float>(HeaderHeight));
        } else {
            format.SetAlign(header->HeaderAlign == 1   ? Gdiplus::StringAlignmentCenter
                            : header->HeaderAlign == 2 ? Gdiplus::StringAlignmentFar
                                                       : Gdiplus::StringAlignmentNear);
            box = drawing::RectF(r.X, r.Y, r.Width, static_cast<float>(HeaderHeight));
        }
        drawing::Font font;
        drawing::SolidBrush brush;
        // The header font is created in pixel units, and the text is drawn with alpha 254 in
        // HeaderFont's colour.
        if (CreateToolkitFont(font, face, static_cast<float>(size), HeaderFont.Style, Gdiplus::UnitPixel) &&
            brush.Create(ListArgb(HeaderFont.TextColour, 254))) {
            graphics.DrawString(header->HeaderTitle, font, brush, box, &format);
        }
    }
    // Only a single repaint flushes, releases its own Graphics and presents the control.
    if (single) {
        own.Flush(Gdiplus::FlushIntentionSync);
        own.Delete();
        Present();
    }
}

}  // namespace toolkit
