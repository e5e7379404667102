// The detail view's row painter: cell backgrounds and back pictures, the hover or selection
// highlight, each cell's picture, text and second text, the cells' elements and progress bars, and
// the grid lines. After every element and progress bar, and after a cell's back picture, the row's
// visible rectangle is the clip again, so nothing of the row paints over the header or the border.
#include <algorithm>
#include <cmath>
#include <memory>

#include "drawing/brush.h"
#include "drawing/gradient_brush.h"
#include "drawing/graphics_path.h"
#include "drawing/pen.h"
#include "toolkit/controls/base/face_painter.h"
#include "toolkit/controls/list/generic_list_box.h"
#include "toolkit/controls/list/list_box_painting.h"
#include "toolkit/controls/list/list_cell_layout.h"
#include "toolkit/controls/list/list_progress.h"
#include "toolkit/window/effect_text.h"
#include "toolkit/window/frame_painter.h"
#include "toolkit/window/layered_output.h"
#include "toolkit/window/paint_numbers.h"

namespace toolkit {
namespace {

// String-format flag word given to the second texts of cells of column 2 and later; the first
// cell's second text uses the generic typographic format instead.
constexpr INT kLineLimit = 0x2000;

// Makes r the clip, turning its right and bottom edges into width and height; the painters call it
// after each part that changes or resets the clip.
void ClipTo(drawing::Graphics& graphics, const RECT& r) {
    graphics.SetClipRectI(r.left, r.top, r.right - r.left, r.bottom - r.top);
}

// Whether an element of the cell has one of the two layouts.
bool HasElementLaidOut(const ListCellContent& cell, int layout, int otherLayout) {
    // Every entry counts, the placeholder and hidden elements too, so a layout code left on an
    // unused entry still makes the text be measured.
    return std::any_of(cell.Elements.begin(), cell.Elements.end(),
                       [&](const ListElement& e) { return e.Layout == layout || e.Layout == otherLayout; });
}

// A face's own clip (its box and one pixel more) kept inside the row's clip: no element paints
// over the header or the border.
RECT WithinClip(const FaceArguments& face, const RECT& clip) {
    // One pixel more to the right and below than the face's size. Example: a face at (10, 10) of
    // 20 x 16 gives {10, 10, 31, 27}; with the row clip {0, 20, 100, 50} the face may paint in
    // {10, 20, 31, 27}.
    const RECT box{face.Left, face.Top, face.Left + face.Width + 1, face.Top + face.Height + 1};
    RECT inside{};
    // No overlap: an empty rectangle at the face's corner, so the face paints nothing.
    if (!IntersectRect(&inside, &box, &clip)) return RECT{box.left, box.top, box.left, box.top};
    return inside;
}

// A highlight alpha plus 20, at most 255.
int OutlineAlpha(int alpha) { return std::min(alpha + 20, 255); }

// A back picture placed in (x, y, w, h) by its mode: 4 tiled, 3 stretched, 2 centred, 1 right,
// other left (centred and right within placeW); a tiled picture starts at origin when given.
void DrawBackPicture(drawing::Graphics& graphics, const drawing::Bitmap& image, int mode, float x, float y, float w,
                     float h, float placeW, float yOffset, std::optional<drawing::PointF> origin) {
    const float pw = static_cast<float>(image.GetWidth());
    const float ph = static_cast<float>(image.GetHeight());
    switch (mode) {
    case 4: {
        drawing::TextureBrush texture;
        if (texture.Create(image, Gdiplus::WrapModeTile)) {
            // Shifting the tile brush makes the tiles start at origin; without origin they line up
            // with the surface. If the brush can't be made, nothing is drawn.
            if (origin) texture.TranslateTransform(origin->X, origin->Y);
            graphics.FillRectangle(texture, x, y + yOffset, w, h);
        }
        break;
    }
    case 3: graphics.DrawImageRect(image, x, y + yOffset, w, h); break;
    // Centred across placeW and within h; this mode ignores yOffset.
    case 2: graphics.DrawImageRect(image, x + (placeW - pw) / 2, y + (h - ph) / 2, pw, ph); break;
    // Its right edge lands at x + placeW, which need not be x + w.
    case 1: graphics.DrawImageRect(image, x + placeW - pw, y + yOffset, pw, ph); break;
    default: graphics.DrawImageRect(image, x, y + yOffset, pw, ph); break;
    }
}

// Picture limits of a cell: a square one shrinks to the height first, then to the width.
void LimitPicture(int& pw, int& ph, int heightLimit, int widthLimit, int widthTest) {
    // A square picture stays square: both sides become heightLimit once the height reaches it,
    // then both become widthLimit once the width reaches widthTest. Example: 128 x 128 in a first
    // cell with H 200 and C1 100: 128 < 196 stays, then 128 >= 100 gives 96 x 96.
    if (pw == ph) {
        if (ph >= heightLimit) pw = ph = heightLimit;
        if (pw >= widthTest) pw = ph = widthLimit;
    } else {
        // Otherwise each side is limited on its own, so the proportions can change (a 300 x 20
        // picture in that cell becomes 96 x 20).
        if (ph >= heightLimit) ph = heightLimit;
        if (pw >= widthTest) pw = widthLimit;
    }
}

}  // namespace

// Draws a progress bar into graphics (see list_progress.h for its geometry).
void DrawProgressBar(drawing::Graphics& graphics, int x, int y, int w, int h, int maximum, int value, int showPercent,
                     int backColour, int backAlpha, int barColour, int barAlpha, int textColour, int square,
                     int noBorder) {
    const ProgressBarGeometry g = MeasureProgressBar(x, y, w, h, maximum, value, showPercent, square, noBorder);
    // The clip is narrowed to the bar box plus one pixel, intersected with the caller's clip, so
    // the bar stays inside the row's visible part.
    graphics.SetClipRect(g.clip.X, g.clip.Y, g.clip.Width, g.clip.Height, Gdiplus::CombineModeIntersect);
    drawing::GraphicsPath frame;
    frame.Create();
    if (g.rounded) {
        AppendRoundedRect(frame, g.frame.X, g.frame.Y, g.frame.Width, g.frame.Height, 3);
    } else {
        frame.AddRectangle(g.frame.X, g.frame.Y, g.frame.Width, g.frame.Height);
    }
    drawing::Pen pen;
    // The border pen is black at alpha 100; if it can't be made, no border is stroked and the rest
    // is still drawn.
    const bool pen_ok = pen.Create(ListArgb(0, 100), 1.0f);
    if (g.border && pen_ok) graphics.DrawPath(pen, frame);
    // From here on, background, fill and text are cut to the frame path, which also rounds the
    // fill's corners on a rounded bar.
    graphics.SetClipPath(frame, Gdiplus::CombineModeIntersect);
    const float top = static_cast<float>(y);
    const float bottom = static_cast<float>(y + h);
    if (g.rounded) {
        // Only a rounded bar gets a background, a vertical gradient between the back colour and
        // white at alpha 80 over the bar's height; a square bar shows what lies under it.
        FillPathGradient(graphics, frame, static_cast<float>(x), top, bottom, ListArgb(backColour, backAlpha),
                         ListArgb(0xFFFFFF, 80));
    }
    // A fill width of 0 (an empty bar, or a maximum of 0) draws no fill at all.
    if (g.fill.Width > 0) {
        if (g.rounded) {
            drawing::LinearGradientBrush brush;
            // Rounded bars fill with a vertical gradient between white at alpha 220 and the bar
            // colour; square bars use the bar colour flat.
            if (brush.Create(drawing::PointF(static_cast<float>(x), top), drawing::PointF(static_cast<float>(x), bottom),
                             ListArgb(0xFFFFFF, 220), ListArgb(barColour, barAlpha))) {
                graphics.FillRectangle(brush, g.fill.X, g.fill.Y, g.fill.Width, g.fill.Height);
            }
        } else {
            FillSolid(graphics, g.fill.X, g.fill.Y, g.fill.Width, g.fill.Height, ListArgb(barColour, barAlpha));
        }
    }
    // Stroked a second time, now under the frame clip, so the inner half of the border shows again
    // over the fill.
    if (g.border && pen_ok) graphics.DrawPath(pen, frame);
    if (!g.text.empty()) {
        drawing::Font font;
        drawing::SolidBrush brush;
        drawing::StringFormat format;
        format.Create();
        format.SetAlign(Gdiplus::StringAlignmentCenter);
        format.SetLineAlign(Gdiplus::StringAlignmentCenter);
        // The percentage is written in a fixed 12-pt face in the text colour at alpha 254, centred
        // both ways in the box; if the font or brush can't be made, there is no text.
        if (CreateToolkitFont(font, "宋体", 12.0f, 0) && brush.Create(ListArgb(textColour, 254))) {
            graphics.DrawString(g.text, font, brush,
                                drawing::RectF(static_cast<float>(x), top, static_cast<float>(w), static_cast<float>(h)),
                                &format);
        }
    }
    // Clears every clip, the row's too; each caller makes the row rectangle the clip again after
    // the bar.
    graphics.ResetClip();
}

void GenericListBox::PaintCellProgress(int item, int column, drawing::Graphics& graphics) {
    const ListCellContent* cell = CellContent(item, column);
    // Nothing for a missing cell or a hidden bar. The bar is drawn at ProgressRect as it is
    // stored; nothing here places it.
    if (cell == nullptr || cell->CellState.ProgressShown == 0) return;
    const ListCellState& s = cell->CellState;
    const RECT& r = s.ProgressRect;
    // ProgressSquare is passed as 0 or 1; the other flags go as they are, and MeasureProgressBar
    // only tests them against 0.
    DrawProgressBar(graphics, r.left, r.top, r.right - r.left, r.bottom - r.top, s.ProgressMax, s.ProgressValue,
                    s.ProgressShowPercent, s.ProgressBackColour, s.ProgressBackAlpha, s.ProgressBarColour,
                    s.ProgressBarAlpha, s.ProgressTextColour, s.ProgressSquare != 0 ? 1 : 0, s.ProgressNoBorder);
}

void GenericListBox::PlaceBesideText(ListItem& row, int column, int element) {
    // Column 1 is the item itself; a column without a cell gives nullptr and returns.
    ListCellContent* cell = column == 1 ? static_cast<ListCellContent*>(&row) : row.Cell(column);
    if (cell == nullptr || cell->ElementRect(element) == nullptr) return;
    const ListElement* e = cell->Element(element);
    // Only a used, visible element with layout 3..6 moves; the others keep the box the cell layout
    // gave them.
    if (e == nullptr || e->InUse == 0 || e->Hidden != 0) return;
    const bool text = e->Layout == kElementLeftOfText || e->Layout == kElementRightOfText;
    const bool subText = e->Layout == kElementLeftOfSubText || e->Layout == kElementRightOfSubText;
    if (!text && !subText) return;
    // The box is moved beside TextBounds or SubTextBounds as measured in this paint, then the
    // button is placed again because it follows the box. The first cell goes through the ListItem
    // overloads, the others through the ListCell ones.
    if (column == 1) {
        if (text) {
            AlignElementToText(row, element);
        } else {
            AlignElementToSubText(row, element);
        }
        PlaceElement(row, element);
        return;
    }
    ListCell& other = *row.Cell(column);
    if (text) {
        AlignElementToText(other, element);
    } else {
        AlignElementToSubText(other, element);
    }
    PlaceElement(other, element);
}

void GenericListBox::PaintCellElement(int item, int column, int element, drawing::Graphics& graphics,
                                      const RECT& clip) {
    ListCellContent* cell = CellContent(item, column);
    if (cell == nullptr) return;
    ListElement* e = cell->Element(element);
    RECT* box = cell->ElementRect(element);
    // Nothing for a missing element or box, the placeholder (InUse 0) or a hidden element.
    if (e == nullptr || box == nullptr || e->InUse == 0 || e->Hidden != 0) return;
    ClipTo(graphics, clip);
    const bool first = column == 1;
    // Must run after the cell's texts were drawn and measured; PaintRowContent paints a cell's
    // elements only after its texts.
    PlaceBesideText(*Item(item), column, element);

    FaceArguments face;
    face.Left = box->left;
    face.Top = box->top;
    // The first cell paints the element at its laid-out box size; other cells use the element's
    // own Width and Height from the box's corner.
    face.Width = first ? box->right - box->left : e->Width;
    face.Height = first ? box->bottom - box->top : e->Height;
    face.Text = e->Text;
    face.Icon = e->Picture;
    face.DisabledIcon = e->GreyPicture;
    face.HighlightColor = static_cast<COLORREF>(e->HighlightColour);
    face.TextColor = static_cast<COLORREF>(e->TextColour);
    face.DisabledTextColor = static_cast<COLORREF>(e->DisabledTextColour);
    face.PlainAlign = e->Layout;
    face.HoverFrame = e->UnderlineOnHover;
    face.FaceKind = e->FaceKind;
    face.NormalImage = e->FaceImage;
    face.HotImage = e->FaceHotImage;
    face.PressedImage = e->FacePressedImage;
    face.DisabledImage = e->FaceDisabledImage;
    face.Hot = e->Hot;
    face.Pressed = e->Pressed;
    face.Disabled = e->Disabled;
    face.IconAbove = e->WordWrap;
    face.ShowText = 1;
    // TextAlign 1 and 2 pass as they are; any other value becomes 0 (left).
    face.TextAlign = e->TextAlign == 1 ? 1 : e->TextAlign == 2 ? 2 : 0;
    // The list's skin image goes to every face except four-image faces, and only when a skin was
    // given and has loaded.
    if (e->FaceKind != kFaceImages && SkinGiven != 0 && skin_.IsLoaded()) face.SkinImage = &skin_;
    // Only cells of column 2 and later take the list's font and glow and the element's colour
    // skin; the first cell's faces keep FaceArguments' defaults for these.
    if (!first) {
        const FontRecord font = BuildFontRecord();
        face.FontFace = font.FaceName;
        face.FontSize = font.Size;
        face.FontStyle = font.Style;
        face.TextEffect = font.GlowOn;
        face.EffectColor = static_cast<COLORREF>(font.GlowColour);
        face.EffectBlur = font.GlowBlur;
        face.Skin = e->FaceSkin;
    }
    // The face may paint only in its box plus one pixel, and only where that lies inside the row's
    // visible part.
    face.ClipRect = WithinClip(face, clip);
    FacePainter(graphics, face);
    // Row clip again before the button, whatever the face painter left.
    ClipTo(graphics, clip);

    if (e->HasButton == 0) return;
    // A button is painted while the element is hot unless AlwaysShown, with the four button images
    // and no text; its hot, pressed and disabled states are the button's own.
    if (e->Button.AlwaysShown != 0 || e->Hot != 0) {
        FaceArguments button;
        button.Left = e->ButtonRect.left;
        button.Top = e->ButtonRect.top;
        // Same size rule as the face: the placed ButtonRect in the first cell, the button's Width
        // and Height elsewhere.
        button.Width = first ? e->ButtonRect.right - e->ButtonRect.left : e->Button.Width;
        button.Height = first ? e->ButtonRect.bottom - e->ButtonRect.top : e->Button.Height;
        button.HighlightColor = 0;
        button.TextColor = 0;
        button.DisabledTextColor = 0;
        button.FaceKind = kFaceImages;
        button.NormalImage = e->Button.Image;
        button.HotImage = e->Button.HotImage;
        button.PressedImage = e->Button.PressedImage;
        button.DisabledImage = e->Button.DisabledImage;
        button.Hot = e->ButtonHot;
        button.Pressed = e->ButtonPressed;
        button.Disabled = e->ButtonDisabled;
        button.ShowText = 0;
        button.ClipRect = WithinClip(button, clip);
        FacePainter(graphics, button);
    }
    ClipTo(graphics, clip);
}

RECT GenericListBox::RowVisibleRect(const drawing::RectF& rect) const {
    const RECT bounds = GetBounds();
    const int width = bounds.right - bounds.left;
    const int height = bounds.bottom - bounds.top;
    RECT visible{Trunc(rect.X), Trunc(rect.Y), Trunc(static_cast<double>(rect.X) + rect.Width),
                 Trunc(static_cast<double>(rect.Y) + rect.Height)};
    // With a border the left edge keeps clear of it: any left at or before MarginX becomes MarginX
    // + 1; without one, only negative lefts move, to 0.
    if (BorderShown != 0) {
        if (visible.left <= MarginX) visible.left = MarginX + 1;
    } else if (visible.left < 0) {
        visible.left = 0;
    }
    // The right limit leaves room for a shown vertical bar (kBarAllowance), else 2 px for a
    // border. Example: width 300, border, no bar: a row reaching 310 ends at 298.
    const int rightLimit = VScrollShown != 0 ? width - kBarAllowance : BorderShown != 0 ? width - 2 : width;
    visible.right = std::min(static_cast<int>(visible.right), rightLimit);
    // With a header, a row starting at or above HeaderHeight starts at MarginY + HeaderHeight + 1;
    // without one, tops at or above MarginY go to MarginY + 1 with a border, else 0.
    if (HeaderShown != 0) {
        if (visible.top <= HeaderHeight) visible.top = MarginY + HeaderHeight + 1;
    } else if (visible.top <= MarginY) {
        visible.top = BorderShown != 0 ? MarginY + 1 : 0;
    }
    const int bottomLimit = HScrollShown != 0 ? height - kBarAllowance : BorderShown != 0 ? height - 2 : height;
    visible.bottom = std::min(static_cast<int>(visible.bottom), bottomLimit);
    return visible;
}

void GenericListBox::PaintRow(int row, drawing::Graphics* painter, int fromPainter, int skipWhenPending,
                              int present) {
    // With skipWhenPending set, a row is not painted while the window has an update region.
    if (skipWhenPending != 0 && HasUpdateRegion() != 0) return;
    // paintingRow_ stops a nested paint of a row while one is under way.
    if (Item(row) == nullptr || IsRowVisible(row) == 0 || paintingRow_) return;
    // single: the row paints on its own surface and presents it, rather than drawing into the
    // painter's graphics.
    const bool single = fromPainter == 0 || painter == nullptr;
    // A full redraw that makes the surface paints this row too: it runs before the guard.
    if (single && !EnsureSurface()) return;
    // Sets paintingRow_ for the rest of the call and clears it on every return.
    struct Guard {
        bool& flag;
        explicit Guard(bool& f) : flag(f) { flag = true; }
        ~Guard() { flag = false; }
    } guard(paintingRow_);

    const RECT visible = RowVisibleRect(Item(row)->Rect);

    drawing::Graphics own;
    drawing::Graphics* g = painter;
    if (single) {
        if (!OpenSingle(own)) return;
        NoteSinglePaint();
        g = &own;
        // Only the row's visible part is cleared to colour 0 and gets the list background again,
        // so nothing of the earlier paint remains under the row.
        ClipTo(own, visible);
        own.Clear(0);
        own.ResetClip();
        PaintBackground(own, visible);
    }
    PaintRowContent(row, *g, visible);
    if (single) {
        own.Flush(Gdiplus::FlushIntentionSync);
        own.Delete();
        // The own graphics is flushed and released before the surface is presented, and only when
        // present is non-zero.
        if (present != 0) Present();
    }
}

void GenericListBox::PaintRowContent(int row, drawing::Graphics& graphics, const RECT& visible) {
    ListItem& item = *Item(row);
    ++paintedRows_;
    const int C = GetColumnCount();
    const int X = Trunc(item.Rect.X);
    const int Y = Trunc(item.Rect.Y);
    const int W = Trunc(item.Rect.Width);
    const int H = Trunc(item.Rect.Height);
    // C1, the first column's width, bounds the first cell; 0 with no columns.
    const int C1 = C >= 1 ? Columns[0].Width : 0;
    const auto column = [&](int k) -> const ListColumn* { return Column(k); };
    ClipTo(graphics, visible);

    // 6-7. First cell: background and back picture.
    {
        // Colour -1 means no background. The item's RowColour (with RowAlpha) wins over column 1's
        // back colour, which takes the list's ListAlpha.
        int colour = -1;
        int alpha = 0;
        if (item.RowColour >= 0) {
            colour = item.RowColour;
            alpha = item.RowAlpha;
        } else if (column(1) != nullptr && column(1)->ColumnBackColour >= 0) {
            colour = column(1)->ColumnBackColour;
            alpha = ListAlpha;
        }
        if (colour >= 0) {
            // With a border the fill starts 2 px in and is 4 px narrower than the column; without
            // one it starts at X and is 2 px narrower.
            if (BorderShown != 0) {
                FillSolid(graphics, static_cast<float>(X + 2), static_cast<float>(Y), static_cast<float>(C1 - 4),
                          static_cast<float>(H), ListArgb(colour, alpha));
            } else {
                FillSolid(graphics, static_cast<float>(X), static_cast<float>(Y), static_cast<float>(C1 - 2),
                          static_cast<float>(H), ListArgb(colour, alpha));
            }
        }
        drawing::Bitmap image;
        if (DecodeListPicture(item.BackPicture, image)) {
            // The back picture is cut to the first cell (C1 - 2 wide) inside the row's clip.
            graphics.SetClipRectI(X, Y, C1 - 2, H, Gdiplus::CombineModeIntersect);
            // Placed 1 px lower, with tiles starting at (X, Y + 1) so they move with the row;
            // right and centred pictures line up with the full column width C1.
            DrawBackPicture(graphics, image, item.BackPictureMode, static_cast<float>(X), static_cast<float>(Y),
                            static_cast<float>(C1 - 2), static_cast<float>(H), static_cast<float>(C1), 1.0f,
                            drawing::PointF(static_cast<float>(X), static_cast<float>(Y + 1)));
            ClipTo(graphics, visible);
        }
    }

    // 8. The other cells' backgrounds.
    for (int k = 1; k <= static_cast<int>(item.Cells.size()); ++k) {
        const ListCell& cell = item.Cells[static_cast<std::size_t>(k - 1)];
        // Cells are filled and pictured from 2 px left of their rectangle.
        const float x = static_cast<float>(Trunc(cell.Rect.X));
        const float y = static_cast<float>(Trunc(cell.Rect.Y));
        const float w = static_cast<float>(Trunc(cell.Rect.Width));
        const float h = static_cast<float>(Trunc(cell.Rect.Height));
        int colour = -1;
        int alpha = 0;
        // Same rule as the first cell: the cell's own colour and alpha, else its column's colour
        // with ListAlpha, else none.
        if (cell.CellBackColour >= 0) {
            colour = cell.CellBackColour;
            alpha = cell.CellBackAlpha;
        } else if (column(k + 1) != nullptr && column(k + 1)->ColumnBackColour >= 0) {
            colour = column(k + 1)->ColumnBackColour;
            alpha = ListAlpha;
        }
        if (colour >= 0) FillSolid(graphics, x - 2, y, w, h, ListArgb(colour, alpha));
        drawing::Bitmap image;
        if (DecodeListPicture(cell.BackPicture, image)) {
            // Inside the cell and the row's visible part (not over the header or the border).
            ClipTo(graphics, visible);
            // The row clip is set first so the intersection starts from it, not from a clip left
            // by an earlier step.
            graphics.SetClipRect(x - 2, y, w, h, Gdiplus::CombineModeIntersect);
            // No tile origin and no 1 px drop here: tiles line up with the surface, and right and
            // centred pictures use the cell's width.
            DrawBackPicture(graphics, image, cell.BackPictureMode, x - 2, y, w, h, w, 0.0f, std::nullopt);
            ClipTo(graphics, visible);
        }
    }

    // 9. Highlight.
    const bool hot = item.Hot != 0 && item.Selected == 0 && HoverHighlight != 0;
    // Selection wins over hover: a selected row never gets the hover colours, and hover needs
    // HoverHighlight on.
    const bool selected = item.Selected != 0;
    if (hot || selected) {
        const int colour = hot ? HoverColour : SelectColour;
        const int alpha = hot ? HoverAlpha : SelectAlpha;
        // The gradient's first colour takes this share of the alpha. Example: alpha 200 gives 60
        // for hover and 100 for selection, with an outline of 220.
        const double topShare = hot ? 0.3 : 0.5;
        drawing::GraphicsPath path;
        path.Create();
        float px = static_cast<float>(X + 1);
        float py;
        float pw = static_cast<float>(W - 3);
        float ph;
        // With horizontal grid lines (styles 1 and 3) the highlight starts 1 px higher and is 1 px
        // taller, keeping the same bottom at Y + H - 1.
        if (GridLineStyle == 1 || GridLineStyle == 3) {
            py = static_cast<float>(Y - 1);
            ph = static_cast<float>(H);
        } else {
            py = static_cast<float>(Y);
            ph = static_cast<float>(H - 1);
        }
        if (FlatHighlight != 0) {
            path.AddRectangle(px, py, pw, ph);
        } else {
            AddRoundRectToPath(path, px, py, pw, ph, 5.0f);
        }
        // A white base at alpha 80 goes under the colour whenever the highlight alpha is not 0.
        if (alpha != 0) FillPathSolid(graphics, path, ListArgb(0xFFFFFF, 80));
        if (FlatHighlight != 0) {
            FillPathSolid(graphics, path, ListArgb(colour, alpha));
        } else {
            // Rounded highlights get a vertical gradient from Y - 1 to Y + H - 2 and an outline 20
            // alpha stronger; flat ones are one solid colour without outline.
            FillPathGradient(graphics, path, static_cast<float>(X), static_cast<float>(Y - 1),
                             static_cast<float>(Y + H - 2), ListArgb(colour, Trunc(alpha * topShare)),
                             ListArgb(colour, alpha));
            OutlinePath(graphics, path, ListArgb(colour, OutlineAlpha(alpha)));
        }
    }

    // Own colour first: any value of 0 or more, black (0) included; only a negative one falls back
    // to the column's text colour, then to the list's FontColour.
    const auto textColour = [&](int own, int columnNumber) {
        if (own >= 0) return own;
        const ListColumn* c = column(columnNumber);
        if (c != nullptr && c->ColumnTextColour >= 0) return c->ColumnTextColour;
        return FontColour;
    };
    // CellVerticalAlign: 0 top, 1 middle, any other value bottom.
    const auto verticalAlign = [&](int align) {
        return align == 0 ? Gdiplus::StringAlignmentNear
               : align == 1 ? Gdiplus::StringAlignmentCenter
                            : Gdiplus::StringAlignmentFar;
    };
    // The column's CellAlign: 1 centre, 2 far, anything else (or no column) near.
    const auto horizontalAlign = [&](int columnNumber) {
        const ListColumn* c = column(columnNumber);
        const int align = c != nullptr ? c->CellAlign : 0;
        return align == 1 ? Gdiplus::StringAlignmentCenter
               : align == 2 ? Gdiplus::StringAlignmentFar
                            : Gdiplus::StringAlignmentNear;
    };
    // A text is measured only where its bounds are used: an element beside it, or a second text
    // below it or below a text of a later cell.
    int lastSubTextColumn = item.SubText.empty() ? 0 : 1;
    // lastSubTextColumn ends as the highest column with a second text (1 for the first cell, 0 for
    // none).
    for (int k = 1; k <= static_cast<int>(item.Cells.size()); ++k) {
        if (!item.Cells[static_cast<std::size_t>(k - 1)].SubText.empty()) lastSubTextColumn = k + 1;
    }
    // A second text sits under the latest text drawn before it, possibly of an earlier cell, so
    // every text up to the last second text is measured. Example: only column 3 has a second text:
    // columns 1 to 3 are measured, column 4's text only if an element sits beside it.
    const auto measureText = [&](const ListCellContent& cell, int columnNumber) {
        return columnNumber <= lastSubTextColumn || HasElementLaidOut(cell, kElementLeftOfText, kElementRightOfText);
    };
    // A second text's bounds are only used to place elements beside it.
    const auto measureSubText = [](const ListCellContent& cell) {
        return HasElementLaidOut(cell, kElementLeftOfSubText, kElementRightOfSubText);
    };
    // Draws a cell's text into box and, when asked, measures it into bounds.
    const auto drawText = [&](const ListCellContent& cell, int ownColour, int columnNumber, const drawing::RectF& box,
                              bool hasSubText, drawing::RectF& bounds) {
        // A selected row uses SelectedTextColour unless the cell glows; glowing text keeps its own
        // colour.
        const int colour = selected && cell.GlowText == 0 ? SelectedTextColour : textColour(ownColour, columnNumber);
        drawing::StringFormat format;
        format.Create(kNoWrap);
        // With a second text the text sits at the bottom of its box, right above the second text;
        // otherwise CellVerticalAlign decides.
        format.SetLineAlign(hasSubText ? Gdiplus::StringAlignmentFar : verticalAlign(CellVerticalAlign));
        format.SetAlign(horizontalAlign(columnNumber));
        format.SetTrimming(Gdiplus::StringTrimmingEllipsisCharacter);
        const std::shared_ptr<const drawing::Font> font =
            SharedFont(cell.FontFace, static_cast<float>(cell.FontSize), cell.FontStyle);
        const bool fontOk = font != nullptr;
        // Glow text is drawn with a blur of 4 through DrawTextBlock and needs no shared font;
        // measuring still does.
        if (cell.GlowText != 0) {
            TextBlockOptions options;
            options.blur = 4;
            options.face = cell.FontFace;
            options.style = cell.FontStyle;
            options.size = static_cast<float>(cell.FontSize);
            options.format = &format;
            DrawTextBlock(graphics, cell.Text, box, textColour(ownColour, columnNumber), cell.GlowColour, options);
        } else if (fontOk) {
            drawing::SolidBrush brush;
            if (brush.Create(ListArgb(colour, 254))) graphics.DrawString(cell.Text, *font, brush, box, &format);
        }
        // Bounds are emptied first, so an unmeasured or fontless text leaves empty bounds, not the
        // last paint's.
        bounds = drawing::RectF();
        if (fontOk && measureText(cell, columnNumber)) graphics.MeasureString(cell.Text, *font, box, &format, bounds);
    };
    const auto drawSubText = [&](const ListCellContent& cell, const drawing::RectF& box, bool generic,
                                 drawing::RectF& bounds) {
        drawing::StringFormat format;
        // The first cell uses a copy of the generic typographic format, or a default one if it
        // cannot be had; later cells use kLineLimit.
        if (generic) {
            drawing::StringFormat typographic;
            if (!typographic.GetGenericTypographic() || !typographic.Clone(format)) format.Create();
        } else {
            format.Create(kLineLimit);
        }
        format.SetLineAlign(Gdiplus::StringAlignmentNear);
        format.SetTrimming(Gdiplus::StringTrimmingEllipsisCharacter);
        // Second texts always use this fixed 12-pt face, whatever the cell's font; MeasureFaceText
        // is given the same face and size.
        const std::shared_ptr<const drawing::Font> font = SharedFont("宋体", 12.0f, 0);
        drawing::SolidBrush brush;
        bounds = drawing::RectF();
        if (!font) return;
        if (brush.Create(ListArgb(cell.SubTextColour, 254))) {
            graphics.DrawString(cell.SubText, *font, brush, box, &format);
        }
        if (measureSubText(cell)) graphics.MeasureString(cell.SubText, *font, box, &format, bounds);
    };

    // 10. First-cell picture.
    item.PictureBounds = RECT{};
    int pw = 0;
    int ph = 0;
    {
        drawing::Bitmap image;
        if (DecodeListPicture(item.Picture, image)) {
            pw = static_cast<int>(image.GetWidth());
            ph = static_cast<int>(image.GetHeight());
            // Height limited to H - 4; width to C1 - 4 once it reaches the column's width.
            LimitPicture(pw, ph, H - 4, C1 - 4, C1);
            // Without text the picture is centred in the first column; with text it sits 3 px in
            // and the text follows it.
            const double x = item.Text.empty() ? X + (C1 - pw) / 2.0 : X + 3.0;
            // CellVerticalAlign 1 centres it, 0 puts it 2 px below the top, any other value 2 px
            // above the bottom.
            const double y = CellVerticalAlign == 1 ? Y + (H - ph) / 2.0 : CellVerticalAlign == 0 ? Y + 2.0
                                                                                                  : Y + H - ph - 2.0;
            graphics.DrawImageRect(image, static_cast<float>(x), static_cast<float>(y), static_cast<float>(pw),
                                   static_cast<float>(ph));
            // PictureBounds stays empty when the item has no picture or it cannot be decoded.
            item.PictureBounds = RECT{Trunc(x), Trunc(y), Trunc(x + pw), Trunc(y + ph)};
        } else {
            // No picture: the text starts at X + 2 with no gap for one.
            pw = ph = 0;
        }
    }

    // 11. First-cell texts.
    drawing::RectF lastTextBounds{};
    bool textMeasured = false;
    if (!item.Text.empty()) {
        // Room is left for an element registered left of the text. Example: X 0, C1 200, a 24 px
        // picture and a 16 px element give a text box at x 42, 158 px wide.
        const int el = BesideTextElementWidth(item, kElementLeftOfText);
        double x = X + pw + el + 2;
        double y = Y + 2;
        const double w = C1 - pw - 2 - el;
        double h = H - 4;
        const bool hasSub = !item.SubText.empty();
        if (hasSub) {
            // The second text is measured first, in the fixed face at the text's width, so text
            // and second text can be placed as one block.
            const SIZE sub = MeasureFaceText(item.SubText, "宋体", 12, 0, static_cast<int>(w), H - item.FontSize - 4);
            const int sh = sub.cy;
            h = item.FontSize + 4;
            // The block of text (FontSize + 4) and second text (sh) is centred or put at the
            // bottom; top alignment keeps Y + 2. Example: H 60, FontSize 12, sh 14: centred y is Y
            // + 17, bottom Y + 30.
            if (CellVerticalAlign == 1) {
                y = Y + (H - sh - item.FontSize - 4) / 2.0 + 2;
            } else if (CellVerticalAlign == 2) {
                y = Y + H - sh - item.FontSize - 4;
            }
        }
        drawText(item, item.ItemTextColour, 1,
                 drawing::RectF(static_cast<float>(x), static_cast<float>(y), static_cast<float>(w),
                                static_cast<float>(h)),
                 hasSub, item.TextBounds);
        lastTextBounds = item.TextBounds;
        textMeasured = true;
        // The second text starts 2 px below the measured text; a first-cell second text makes
        // lastSubTextColumn at least 1, so TextBounds was measured. Its left edge leaves room for
        // an element registered left of the second text.
        if (hasSub) {
            const int er = BesideTextElementWidth(item, kElementLeftOfSubText);
            const drawing::RectF box(static_cast<float>(X + pw + er + 2),
                                     item.TextBounds.Y + item.TextBounds.Height + 2,
                                     static_cast<float>(C1 - pw - 2 - er),
                                     static_cast<float>(H - (item.FontSize + 4) - 4));
            drawSubText(item, box, true, item.SubTextBounds);
        }
    }

    // 12. First-cell progress bar and elements.
    PaintCellProgress(row, 1, graphics);
    // The bar drawn just before resets the clip; the row clip is restored before the elements.
    ClipTo(graphics, visible);
    // Elements come after the texts because beside-text elements are placed against the bounds
    // just measured; every entry goes to PaintCellElement, which skips unused ones.
    for (int e = 1; e <= item.ElementCount(); ++e) {
        PaintCellElement(row, 1, e, graphics, visible);
        ClipTo(graphics, visible);
    }

    // 13. The other cells.
    if (C > 1) {
        // Each cell of columns 2 and later in order, only when the list has more than one column.
        for (int k = 1; k <= static_cast<int>(item.Cells.size()); ++k) {
            ListCell& cell = item.Cells[static_cast<std::size_t>(k - 1)];
            const int cx = Trunc(cell.Rect.X);
            const int cy = Trunc(cell.Rect.Y);
            const int cw = Trunc(cell.Rect.Width);
            const int ch = Trunc(cell.Rect.Height);
            int cpw = 0;
            int cph = 0;
            // px stays at cx + 2 when the cell has no picture, and the second text's x starts from
            // it.
            double px = cx + 2;
            drawing::Bitmap image;
            if (DecodeListPicture(cell.Picture, image)) {
                cpw = static_cast<int>(image.GetWidth());
                cph = static_cast<int>(image.GetHeight());
                // Unlike the first cell, both limits and the width test come from the cell's own
                // size less 4.
                LimitPicture(cpw, cph, ch - 4, cw - 4, cw - 4);
                px = cell.Text.empty() ? cx + (cw - cpw) / 2.0 : cx + 2.0;
                const double py = CellVerticalAlign == 1   ? cy + (ch - cph) / 2.0
                                  : CellVerticalAlign == 0 ? cy + 2.0
                                                           : cy + ch - cph - 2.0;
                graphics.DrawImageRect(image, static_cast<float>(px), static_cast<float>(py), static_cast<float>(cpw),
                                       static_cast<float>(cph));
            }
            double textHeight = 0;
            const bool hasSub = !cell.SubText.empty();
            if (!cell.Text.empty()) {
                const int el = BesideTextElementWidth(cell, kElementLeftOfText);
                // The text starts 4 px in plus the picture width and any element registered left
                // of the text.
                const double x = cx + 2 + cpw + el + 2;
                double y = cy + 2;
                const double w = cw - cpw - 2 - el;
                double h = ch - 2;
                if (hasSub) {
                    // The second text is measured against the row's height H, and the block below
                    // is centred or bottomed within H from the cell's top.
                    const SIZE sub =
                        MeasureFaceText(cell.SubText, "宋体", 12, 0, static_cast<int>(w), H - cell.FontSize - 4);
                    const int sh = sub.cy;
                    h = cell.FontSize + 4;
                    if (CellVerticalAlign == 1) {
                        y = cy + (H - sh - cell.FontSize - 4) / 2.0 + 2;
                    } else if (CellVerticalAlign == 2) {
                        y = cy + H - sh - cell.FontSize - 4;
                    }
                }
                // textHeight stays 0 for a cell without text, so its second text gets the full
                // cell height less 4.
                textHeight = h;
                drawText(cell, cell.CellTextColour, k + 1,
                         drawing::RectF(static_cast<float>(x), static_cast<float>(y), static_cast<float>(w),
                                        static_cast<float>(h)),
                         hasSub, cell.TextBounds);
                lastTextBounds = cell.TextBounds;
                textMeasured = true;
            }
            // A second text is drawn even when the cell has no text.
            if (hasSub) {
                const int er = BesideTextElementWidth(cell, kElementLeftOfSubText);
                // It goes 2 px below the latest text drawn in the row, which may belong to an
                // earlier cell; with no text drawn yet in the row it starts at y 2.
                const float below = textMeasured ? lastTextBounds.Y + lastTextBounds.Height + 2 : 2.0f;
                const drawing::RectF box(static_cast<float>(px + cpw + er + 2), below,
                                         static_cast<float>(cw - cpw - 2 - er),
                                         static_cast<float>(ch - textHeight - 4));
                drawSubText(cell, box, false, cell.SubTextBounds);
            }
            // In these cells the elements come before the progress bar, so the bar paints over
            // them; in the first cell it is the other way round.
            for (int e = 1; e <= cell.ElementCount(); ++e) {
                PaintCellElement(row, k + 1, e, graphics, visible);
                ClipTo(graphics, visible);
            }
            PaintCellProgress(row, k + 1, graphics);
            ClipTo(graphics, visible);
        }
    }

    // 14. Grid lines.
    if (GridLineStyle >= 1 && GridLineStyle <= 3) {
        // Grid lines: style 1 horizontal, 2 vertical, 3 both, in GridLineColour at alpha 80; no
        // lines if the pen can't be made.
        drawing::Pen pen;
        if (pen.Create(ListArgb(GridLineColour, 80), 1.0f)) {
            // The horizontal line runs along the row's last pixel row, from X to 2 px short of the
            // row's right edge.
            if (GridLineStyle == 1 || GridLineStyle == 3) {
                graphics.DrawLine(pen, static_cast<float>(X), static_cast<float>(Y + H - 1), static_cast<float>(X + W - 2),
                                  static_cast<float>(Y + H - 1));
            }
            // Vertical lines only with two or more columns, one at each column's right edge less 2
            // px, the last column's included, spanning the row.
            if ((GridLineStyle == 2 || GridLineStyle == 3) && C >= 2) {
                for (const ListColumn& c : Columns) {
                    const float lx = c.Rect.X + c.Rect.Width - 2;
                    graphics.DrawLine(pen, lx, static_cast<float>(Y), lx, static_cast<float>(Y + H - 1));
                }
            }
        }
    }
}

}  // namespace toolkit
