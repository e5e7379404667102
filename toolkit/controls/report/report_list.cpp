/*
 * A layered report list control: a header, rows and two member scroll bars, whose ReportListModel
 * owns the layout, the mouse and the keys, and is given this list as its view. Redraw paints the
 * whole picture, keeps a copy of its back and border (frame_), and keeps a snapshot of what was
 * shown (shown_). When a later redraw differs from that snapshot only in the vertical offset and
 * some rows, RedrawByMoving shifts the surface lines and repaints just the rows that changed.
 * RepaintRow and RepaintHeader repaint parts, a row optionally fading in, and NoteRowRepainted
 * keeps the snapshot in step with them. Window messages reach the model through OnMessage, and
 * cell editing goes through editor_, which is ownEditor_ unless another is set.
 */
#include "toolkit/controls/report/report_list.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "drawing/decoded_image_cache.h"
#include "drawing/graphics.h"
#include "toolkit/controls/choice/choice_control.h"
#include "toolkit/controls/base/control_kind.h"
#include "toolkit/controls/report/report_list_painter.h"
#include "toolkit/controls/base/surface_lines.h"
#include "toolkit/window/message_delivery.h"
#include "toolkit/window/private_messages.h"
#include "toolkit/window/toolkit_startup.h"
#include "toolkit/window/window_list.h"
#include "toolkit/window/window_properties.h"

namespace toolkit {
namespace {

constexpr char kReportListTypeName[] = "分层_列表框";
constexpr int kSizingCursor = 9;  // the west-east sizing cursor of LayeredControl::SetCursor

// An empty frame releases the image and fails; otherwise success means the decoded image has a
// width above 0.
bool LoadFrame(DcImage& image, const drawing::ImageStrip& strip, int frame) {
    const drawing::Bytes bytes = strip.GetBytes(frame);
    if (bytes.empty()) {
        image.Release();
        return false;
    }
    image.LoadFromBytes(bytes);
    return image.GetWidth() > 0;
}

}  // namespace

// loaded is set before anything is loaded, so a failed load is not retried on later asks. Each
// LoadFrame call stands before "&& ok", so an earlier failure never skips a later frame.
bool ReportGlyphs::Load() {
    loaded = true;
    const ToolkitResources& t = Toolkit();
    bool ok = LoadFrame(CheckBox, t.CheckGlyphStrip, 2);
    ok = LoadFrame(CheckMark, t.CheckGlyphStrip, 3) && ok;
    ok = LoadFrame(OptionCircle, t.OptionGlyphStrip, 1) && ok;
    return LoadFrame(OptionDot, t.OptionGlyphStrip, 3) && ok;
}

// The member bars go with the list, as contained controls do.
ReportList::~ReportList() {
    // The edit box is closed before the control and its member bars go.
    CloseEdit();
    DestroyControl();
}

int ReportList::Create(const ReportListCreateOptions& o) {
    // A list that already has a control id answers that id and changes nothing. A parent that has
    // no window record fails with 0.
    if (GetControlId() > 0) return GetControlId();
    if (!WindowRecordOf(o.parent)) return 0;
    // Nothing painted before belongs to this list.
    shown_ = {};
    frame_.Reset();
    // The model is built from the options first, because the control's width and height come from
    // it.
    model_.Create(o);
    const ReportListLook& look = model_.Look();
    const int id = LayeredControl::Create({.host = o.parent,
                                           .container = o.container,
                                           .left = o.left,
                                           .top = o.top,
                                           .width = model_.Width(),
                                           .height = model_.Height(),
                                           .backColor = static_cast<int>(o.backColour.value_or(kReportBackColour)),
                                           .backAlpha = o.backAlpha.value_or(kReportBackAlpha),
                                           .tabStop = 1,
                                           .visible = 1,
                                           .skin = o.skin,
                                           .kind = kKindReportList,
                                           .typeName = kReportListTypeName});
    if (id == 0) return 0;

    // The bars sit 2 pixels inside the border, the vertical one along the right edge and the
    // horizontal one along the bottom. For example, width 200, height 100, border 1 and bar width
    // 12 give a vertical bar at left 185, top 3, height 95; negative lengths are clamped to 0.
    const int barW = look.ScrollBarWidth;
    const std::optional<int> arrows = look.BarArrowSize;
    vBar_.Create(o.parent, {.container = id,
                            .left = model_.Width() - look.BorderWidth - barW - 2,
                            .top = look.BorderWidth + 2,
                            .width = barW,
                            .height = std::max(0, model_.Height() - 2 * look.BorderWidth - 3),
                            .baseColor = look.ScrollBarColour,
                            .roundedStyle = look.BarStyle,
                            .arrowSize = arrows});
    hBar_.Create(o.parent, {.container = id,
                            .left = look.BorderWidth + 2,
                            .top = model_.Height() - look.BorderWidth - barW - 2,
                            .width = std::max(0, model_.Width() - 2 * look.BorderWidth - 3),
                            .height = barW,
                            .baseColor = look.ScrollBarColour,
                            .roundedStyle = look.BarStyle,
                            .arrowSize = arrows});
    // The bars move the list through their position routines; they have nothing of their own to
    // scroll inside it.
    vBar_.SetScrollHandler([](std::intptr_t, std::intptr_t) { return 0; });
    hBar_.SetScrollHandler([](std::intptr_t, std::intptr_t) { return 0; });
    // The vertical position goes to the model's Notify and the horizontal one to OnHScroll; both
    // routines answer 0.
    vBar_.SetPositionChangedHandler([this](std::intptr_t position) {
        model_.Notify(static_cast<int>(position));
        return 0;
    });
    hBar_.SetPositionChangedHandler([this](std::intptr_t position) {
        model_.OnHScroll(static_cast<int>(position));
        return 0;
    });
    // A wheel notch and a small step both move one row height.
    vBar_.WheelStep(look.RowHeight);
    vBar_.SmallStep(look.RowHeight);
    hBar_.SmallStep(look.RowHeight);
    // Both bars start hidden; ApplyScrollBar shows one when the model's state asks for it.
    vBar_.Visible(0, 0);
    hBar_.Visible(0, 0);

    // The model gets the id and this view before its first Layout, once the bars exist to receive
    // the bar states.
    model_.SetControlId(id);
    model_.SetView(this);
    model_.Layout();
    return id;
}

// Columns are numbered from 1; a single column whose check mode is not kReportNoChecks is enough.
bool ReportList::HasCheckColumn() const {
    for (int c = 1; c <= model_.GetColumnCount(); ++c) {
        if (model_.Column(c)->CheckMode != kReportNoChecks) return true;
    }
    return false;
}

// The glyphs load on the first ask only, whether or not that load succeeded.
const ReportGlyphs& ReportList::Glyphs() const {
    if (!glyphs_.loaded) glyphs_.Load();
    return glyphs_;
}

// A null editor means the list's own. Switching ends any edit in progress before the new editor is
// put in place; setting the same editor changes nothing.
void ReportList::SetCellEditor(ReportCellEditor* editor) {
    ReportCellEditor* next = editor != nullptr ? editor : &ownEditor_;
    if (editor_ == next) return;
    model_.EndCellEdit();
    editor_ = next;
}

// The routines live only for the length of the model's call: OpenEdit copies them into its
// placement, so only a box opened from inside this call gets them, and later opens get empty
// routines.
int ReportList::BeginCellEdit(int column, int row, EventRoutine keyDownRoutine, EventRoutine deactivatedRoutine,
                              bool endOnScroll) {
    editKeyDownRoutine_ = std::move(keyDownRoutine);
    editDeactivatedRoutine_ = std::move(deactivatedRoutine);
    const int result = model_.BeginCellEdit(column, row, endOnScroll);
    editKeyDownRoutine_ = {};
    editDeactivatedRoutine_ = {};
    return result;
}

ReportPaintContext ReportList::PaintContext(HDC surface) {
    const bool disabled = GetDisabledFlag() != 0;
    // Disabled wins over focus and focus over hot: 3 disabled, 2 focused, 1 hot, 0 otherwise.
    const int skinState = disabled ? 3 : IsFocused() != 0 ? 2 : IsHot() != 0 ? 1 : 0;
    // The glyphs are loaded by the first paint that draws them.
    ReportPaintContext context{model_,   HasCheckColumn() ? Glyphs() : glyphs_, surface, BuildFontRecord(), static_cast<COLORREF>(BackColor()),
                               GetBackAlpha(), disabled, &Skin(), skinState};
    context.rowsPainted = &paintedRows_;
    return context;
}

// vOffset, first, rows and looks are left out, because a difference in those is exactly what
// RedrawByMoving can make up for. Both pictures must be valid.
bool ReportList::ShownPicture::SameFrame(const ShownPicture& o) const {
    return valid && o.valid && surface == o.surface && width == o.width && height == o.height && look == o.look &&
           columns == o.columns && EqualRect(&content, &o.content) && hOffset == o.hOffset &&
           rowCount == o.rowCount && pressedHeader == o.pressedHeader && resizing == o.resizing && font == o.font && backColour == o.backColour &&
           backAlpha == o.backAlpha && disabled == o.disabled;
}

// The snapshot copies the look, every column, and each row in view with its look bits: 1 when the
// row is selected, 2 when it is hot, so a row that is both gives 3. When LastVisible is below the
// first row, no rows are taken.
ReportList::ShownPicture ReportList::TakePicture(HDC surface) {
    ShownPicture p;
    p.valid = surface != nullptr;
    p.surface = surface;
    p.width = model_.Width();
    p.height = model_.Height();
    p.look = model_.Look();
    for (int c = 1; c <= model_.GetColumnCount(); ++c) p.columns.push_back(*model_.Column(c));
    p.content = model_.ContentRect();
    p.hOffset = model_.HOffset();
    p.vOffset = model_.VOffset();
    p.rowCount = model_.GetRowCount();
    p.pressedHeader = model_.Mouse().PressedHeaderColumn;
    p.resizing = model_.Mouse().Resizing;
    p.font = BuildFontRecord();
    p.backColour = static_cast<COLORREF>(BackColor());
    p.backAlpha = GetBackAlpha();
    p.disabled = GetDisabledFlag() != 0;
    p.first = model_.FirstVisible();
    for (int row = std::max(1, p.first); row >= 1 && row <= model_.LastVisible(); ++row) {
        p.rows.push_back(*model_.Row(row));
        p.looks.push_back((row == model_.SelectedRow() ? 1 : 0) | (row == model_.HotRow() ? 2 : 0));
    }
    return p;
}

void ReportList::Redraw(int reason, std::optional<int>, std::optional<int>) {
    // Only reasons 0 and 9 paint, and 9 also presents the result. A redraw asked for while one is
    // running is dropped.
    if ((reason != 0 && reason != 9) || redrawing_) return;
    // A row still fading in would go on blending its old picture over the new one.
    const bool fading = !Animations().empty();
    if (fading) StopFade();
    const ControlRecord* entry = ControlEntry(GetHostWindow(), GetControlId());
    // Only a surface held by this control's own record is used for moving.
    const HDC kept = entry && entry->Control == this && entry->Surface ? entry->Surface.GetHDC() : nullptr;
    // Moving is tried only when the list is visible and no fade was stopped just now. When it
    // fails, the whole picture is painted.
    if (!fading && GetVisibleFlag() && kept && RedrawByMoving(TakePicture(kept))) {
        if (reason == 9) Present();
        return;
    }
    // The snapshot is marked invalid while the whole paint runs and is taken anew once it ends.
    shown_.valid = false;
    const HDC surface = ReuseSurface(reason);
    if (!surface) return;
    redrawing_ = true;
    std::vector<SIZE> sizes;
    const ReportPaintContext context = PaintContext(surface);
    // Only a picture no draw hook watched can be moved later, and a skinned one never is.
    const bool keepFrame = model_.DrawHook() == 0 && !Skin().IsLoaded();
    // Without a kept frame, RedrawByMoving declines until a paint keeps one again.
    if (!keepFrame) frame_.Reset();
    PaintHooked(surface, {model_.DrawHook(), model_.DrawHookMode()}, GetControlId(),
                [&](drawing::GraphicsOperations& g) {
                    g.SetTextRenderingHint(Gdiplus::TextRenderingHintAntiAliasGridFit);
                    // The frame is copied at the point where PaintReportList calls back, and
                    // RedrawByMoving later lays that copy under the rows.
                    sizes = PaintReportList(g, context, [&] {
                        if (keepFrame) KeepFrame(g, surface);
                    });
                });
    model_.SetPictureSizes(sizes);
    redrawing_ = false;
    shown_ = TakePicture(surface);
    if (reason == 9) Present();
}

// The frame is remade only when the list's size changed. The flush makes sure the GDI+ drawing is
// in the surface before BitBlt copies it, and a failed copy drops the frame, so a partial copy is
// never reused.
void ReportList::KeepFrame(drawing::GraphicsOperations& g, HDC surface) {
    const int width = model_.Width(), height = model_.Height();
    if (!frame_ || frame_.GetWidth() != width || frame_.GetHeight() != height) {
        frame_ = DibSurface::Create(width, height);
    }
    g.Flush(Gdiplus::FlushIntentionSync);
    if (frame_ && !BitBlt(frame_.GetHDC(), 0, 0, width, height, surface, 0, 0, SRCCOPY)) frame_.Reset();
}

// Moving repaints whole row lines only, so every check glyph must fit inside its row. With row
// height 20 and a glyph placed at y 3, a height of 16 fits (3 + 16 = 19), while a height of 18
// does not (21 > 20).
bool ReportList::GlyphsInsideRows() const {
    const int rowHeight = model_.Look().RowHeight;
    for (int c = 1; c <= model_.GetColumnCount(); ++c) {
        const int mode = model_.Column(c)->CheckMode;
        if (!ShowsCheckGlyph(mode)) continue;
        const bool box = mode == kReportCheckBoxes;
        const ReportGlyphs& glyphs = Glyphs();
        const int height = std::max((box ? glyphs.CheckBox : glyphs.OptionCircle).GetHeight(),
                                    (box ? glyphs.CheckMark : glyphs.OptionDot).GetHeight());
        const POINT at = ReportListModel::CheckGlyphPosition(RECT{0, 0, 1, rowHeight}, mode);
        if (at.y < 0 || at.y + height > rowHeight) return false;
    }
    return true;
}

bool ReportList::RedrawByMoving(const ShownPicture& now) {
    const ShownPicture& was = shown_;
    // Any change beyond offset and rows, a draw hook, free pictures, a skin, or a missing or
    // wrongly sized frame sends the caller to a whole paint.
    if (!was.SameFrame(now) || model_.DrawHook() != 0 || model_.GetPictureCount() > 0 || Skin().IsLoaded() ||
        !frame_ || frame_.GetWidth() != now.width || frame_.GetHeight() != now.height || !GlyphsInsideRows()) {
        return false;
    }
    // An animation that is still running blocks the move.
    if (std::any_of(AnimationList.begin(), AnimationList.end(), [](const AnimationItem& a) { return a.Done == 0; })) {
        return false;
    }
    const RECT content = now.content;
    const int top = content.top;
    const int bottom = content.bottom;
    const int rowHeight = now.look.RowHeight;
    if (bottom <= top || content.right <= content.left || rowHeight <= 0) return false;
    const int width = now.width;
    // Rows move down when the offset falls.
    const long long distance = static_cast<long long>(was.vOffset) - now.vOffset;

    // The lines to paint afresh: those the move leaves, and the lines of every row in view whose
    // picture is not the one moved there (a row new to the view, or one that changed). A row
    // paints its own lines and the first line below it (its grid).
    std::vector<std::pair<int, int>> areas;
    // A move as large as the content or larger leaves nothing to reuse, so the whole content is
    // repainted.
    if (std::llabs(distance) >= bottom - top) {
        areas.emplace_back(top, bottom);
    } else if (distance != 0) {
        const int dy = static_cast<int>(distance);
        const ControlRecord* entry = ControlEntry(GetHostWindow(), GetControlId());
        // When the lines cannot be moved, the method answers false before anything is drawn.
        if (!entry || !MoveSurfaceLines(entry->Surface.GetHBITMAP(), top, bottom, dy)) return false;
        areas.emplace_back(dy < 0 ? bottom + dy : top, dy < 0 ? bottom : top + dy);
    }
    for (int i = 0; i < static_cast<int>(now.rows.size()); ++i) {
        const int row = now.first + i;
        const int k = row - was.first;
        const bool same = k >= 0 && k < static_cast<int>(was.rows.size()) && was.rows[static_cast<std::size_t>(k)] ==
                                                                              now.rows[static_cast<std::size_t>(i)] &&
                          was.looks[static_cast<std::size_t>(k)] == now.looks[static_cast<std::size_t>(i)];
        const std::optional<RECT> rect = model_.GetRowRect(row);
        if (same || !rect) continue;
        // Its grid's line below it is the next row's top line, which that row draws over.
        const bool last = row >= model_.LastVisible() || !model_.GetRowRect(row + 1);
        areas.emplace_back(std::max(top, static_cast<int>(rect->top)),
                           std::min(bottom, static_cast<int>(rect->bottom) + (last ? 1 : 0)));
    }
    // Ranges are sorted, empty ones are dropped, and overlapping or touching ones are joined:
    // (10,30), (25,40) and (40,50) become (10,50).
    std::sort(areas.begin(), areas.end());
    std::vector<std::pair<int, int>> merged;
    for (const auto& a : areas) {
        if (a.second <= a.first) continue;
        if (!merged.empty() && a.first <= merged.back().second) {
            merged.back().second = std::max(merged.back().second, a.second);
        } else {
            merged.push_back(a);
        }
    }

    redrawing_ = true;
    // Under the rows: the back and the border, as the whole paint drew them on every line here.
    for (const auto& [from, to] : merged) {
        // Each range first gets the kept frame, full width, so rows are painted over the same back
        // and border a whole paint would show.
        BitBlt(now.surface, 0, from, width, to - from, frame_.GetHDC(), 0, from, SRCCOPY);
    }
    // No draw hook is passed: moving only ever runs when the model has none.
    PaintHooked(now.surface, {}, GetControlId(), [&](drawing::GraphicsOperations& g) {
        g.SetTextRenderingHint(Gdiplus::TextRenderingHintAntiAliasGridFit);
        for (const auto& [from, to] : merged) {
            // Each range paints with its own context, limited to its lines and skipping blank
            // fills. Grid boxes are collected while the rows paint and drawn after them.
            ReportPaintContext context = PaintContext(now.surface);
            const RECT lines{content.left, from, content.right, to};
            context.limit = lines;
            context.skipBlankFills = true;
            std::vector<drawing::Rect> boxes;
            context.gridBoxes = &boxes;
            g.SetClipRectI(lines.left, lines.top, lines.right - lines.left, lines.bottom - lines.top);
            // A row's grid reaches the first line below it, which the next row, when it paints
            // there, draws over.
            const auto crosses = [&](const std::optional<RECT>& r) { return r && r->top < to && r->bottom > from; };
            for (int row = model_.FirstVisible(); row >= 1 && row <= model_.LastVisible(); ++row) {
                const std::optional<RECT> rect = model_.GetRowRect(row);
                if (!rect) continue;
                // A row whose bottom grid line falls inside the range also paints, unless the next
                // row crosses the range and draws that line itself.
                const bool gridLine = rect->bottom >= from && rect->bottom < to &&
                                      !(row < model_.LastVisible() && crosses(model_.GetRowRect(row + 1)));
                if (crosses(rect) || gridLine) PaintReportRow(g, context, row);
            }
            PaintReportGridBoxes(g, context, boxes);
            g.ResetClip();
        }
    });
    redrawing_ = false;
    // The moved picture becomes the snapshot that the next redraw is compared against.
    shown_ = now;
    return true;
}

// After one row is repainted, only its entry in the snapshot is updated, so a later move does not
// paint it again. Any other change since the snapshot invalidates it, and the next redraw is a
// whole paint.
void ReportList::NoteRowRepainted(int row) {
    if (!shown_.valid) return;
    const ShownPicture now = TakePicture(shown_.surface);
    if (!shown_.SameFrame(now) || now.vOffset != shown_.vOffset || now.first != shown_.first ||
        now.rows.size() != shown_.rows.size()) {
        shown_.valid = false;
        return;
    }
    const int k = row - shown_.first;
    if (k < 0 || k >= static_cast<int>(shown_.rows.size())) return;
    shown_.rows[static_cast<std::size_t>(k)] = now.rows[static_cast<std::size_t>(k)];
    shown_.looks[static_cast<std::size_t>(k)] = now.looks[static_cast<std::size_t>(k)];
}

template <class Paint>
void ReportList::RepaintPart(const RECT& clip, Paint&& paint, std::optional<int> fadeId) {
    // A part asked for during a redraw is skipped, and so is an empty clip.
    if (redrawing_) return;
    ControlRecord* entry = ControlEntry(GetHostWindow(), GetControlId());
    if (!entry || !entry->Surface || clip.right <= clip.left || clip.bottom <= clip.top) return;
    // A fading part is painted on a picture of the control's size and then fades into the cached
    // surface from there.
    bool fade = fadeId.has_value();
    DibSurface picture;
    if (fade) {
        // When the whole-size picture cannot be made, the part is painted straight onto the
        // surface with no fade.
        picture = DibSurface::Create(entry->Surface.GetWidth(), entry->Surface.GetHeight());
        if (!picture) fade = false;
    }
    const HDC surface = fade ? picture.GetHDC() : entry->Surface.GetHDC();
    redrawing_ = true;
    const ReportPaintContext context = PaintContext(surface);
    PaintHooked(surface, {model_.DrawHook(), model_.DrawHookMode()}, GetControlId(),
                [&](drawing::GraphicsOperations& g) {
                    g.SetTextRenderingHint(Gdiplus::TextRenderingHintAntiAliasGridFit);
                    g.SetClipRectI(clip.left, clip.top, clip.right - clip.left, clip.bottom - clip.top);
                    // The background is laid under the clip before the part's own painting.
                    PaintReportBackground(g, context, clip);
                    paint(g, context);
                    g.ResetClip();
                });
    redrawing_ = false;
    if (!fade) {
        Present();
        return;
    }
    const int width = clip.right - clip.left, height = clip.bottom - clip.top;
    DibSurface part = DibSurface::Create(width, height);
    // Only the clipped area of the picture is cut out and handed to StartFade with the fade id;
    // the picture itself is released first.
    if (!part || !BitBlt(part.GetHDC(), 0, 0, width, height, surface, clip.left, clip.top, SRCCOPY)) {
        // No picture to fade: the part goes in at once.
        BitBlt(entry->Surface.GetHDC(), clip.left, clip.top, width, height, surface, clip.left, clip.top, SRCCOPY);
        Present();
        return;
    }
    picture.Reset();
    StartFade(std::move(part), {.id = *fadeId, .x = clip.left, .y = clip.top, .width = width, .height = height});
}

void ReportList::RepaintRow(int row, bool fade) {
    const std::optional<RECT> rect = model_.GetRowRect(row);
    if (!rect) return;
    RECT clip{};
    const RECT content = model_.ContentRect();
    // The clip is the row cut to the content; a row wholly outside it paints nothing.
    if (!IntersectRect(&clip, &*rect, &content)) return;
    // The destructor runs NoteRowRepainted once RepaintPart returns, on every path past this
    // point.
    const struct Noted {
        ReportList& list;
        int row;
        ~Noted() { list.NoteRowRepainted(row); }
    } noted{*this, row};
    RepaintPart(clip, [&](drawing::GraphicsOperations& g, const ReportPaintContext& c) {
        PaintReportRow(g, c, row);
        // The free pictures lie over the rows.
        for (int i = 1; i <= model_.GetPictureCount(); ++i) {
            drawing::Bitmap image;
            const POINT at = model_.PicturePosition(i);
            if (drawing::DecodedImageCache::Decode(model_.Picture(i), image)) {
                g.DrawImageRectI(image, at.x, at.y, static_cast<int>(image.GetWidth()),
                                 static_cast<int>(image.GetHeight()));
            }
        }
    }, fade ? std::optional<int>(row) : std::nullopt);
}

void ReportList::RepaintHeader(int column) {
    const std::optional<RECT> rect = model_.GetHeaderCellRect(column);
    if (!rect) return;
    const RECT content = model_.ContentRect();
    const int b = model_.Look().BorderWidth;
    // The band is the header strip, HeaderHeight tall, starting 2 pixels inside the border.
    const RECT band{content.left, b + 2, content.right, b + 2 + model_.Look().HeaderHeight};
    RECT clip{};
    // The cell's grid line on its right edge is one pixel outside its width.
    const RECT cell{rect->left, rect->top, rect->right + 1, rect->bottom + 1};
    if (!IntersectRect(&clip, &cell, &band)) return;
    RepaintPart(clip, [&](drawing::GraphicsOperations& g, const ReportPaintContext& c) {
        // The neighbours on each side are repainted with the cell, clamped to the column range:
        // column 1 of 3 paints columns 1 and 2.
        for (int i = std::max(1, column - 1); i <= std::min(model_.GetColumnCount(), column + 1); ++i) {
            PaintReportHeader(g, c, i);
        }
    });
}

void ReportList::ApplyScrollBar(ReportBar bar, const ReportScrollBar& state, bool place) {
    // The same bar object serves both as a control and as a scroll model.
    LayeredControl& control = bar == ReportBar::Vertical ? static_cast<LayeredControl&>(vBar_)
                                                         : static_cast<LayeredControl&>(hBar_);
    ScrollBarModel& model = bar == ReportBar::Vertical ? static_cast<ScrollBarModel&>(vBar_)
                                                       : static_cast<ScrollBarModel&>(hBar_);
    // Nothing happens for a bar that was never created.
    if (control.GetControlId() <= 0) return;
    if (state.Shown) {
        // The range always runs from 1 to at least 1; the bar's size and length change only when
        // place is set.
        model.SetRange(1, std::max(1, state.Maximum), std::nullopt, state.PageStep);
        model.SetThumbLength(state.ThumbLength);
        if (place) {
            control.Move({.left = state.Place.x, .top = state.Place.y, .width = state.Place.width,
                          .height = state.Place.height});
            model.SetLength(bar == ReportBar::Vertical ? state.Place.height : state.Place.width);
        }
        model.Position(state.Position, 0);
        if (control.LayeredControl::Visible() == 0) control.Visible(1, 0);
    } else {
        // A hidden bar goes back to position 1.
        model.Position(1, 0);
        if (control.LayeredControl::Visible() != 0) control.Visible(0, 0);
    }
}

void ReportList::RefreshScrollBar(ReportBar bar) {
    if (bar == ReportBar::Vertical) {
        if (vBar_.GetControlId() > 0) vBar_.Refresh();
    } else if (hBar_.GetControlId() > 0) {
        hBar_.Refresh();
    }
}

void ReportList::CaptureMouse() { SetCapturedControl(GetHostWindow(), GetControlId()); }

void ReportList::ReleaseMouse() { ReleaseCapturedControl(GetHostWindow()); }

void ReportList::ShowSizingCursor(bool sizing) {
    if (sizing) {
        SetCursor(kSizingCursor);
    } else {
        // The window's own cursor, which the host's class cursor takes back at once: no cursor
        // at all would leave the sizing one as the class cursor until the pointer leaves the list.
        SetCursorHandle(reinterpret_cast<HCURSOR>(GetPropValue(GetHostWindow(), kPropWindowCursor)));
    }
}

// The box is a control of the window itself, not of the list, placed over the cell in the
// window's client coordinates; its colours and border are the edit box's defaults.
void ReportList::OpenEdit(const ReportEditRequest& request) {
    // Request coordinates are relative to the list; the list's absolute bounds turn them into
    // window coordinates, so a list at (50,80) and a request at (10,24) give (60,104).
    const RECT bounds = GetAbsoluteBounds();
    ReportCellEditor::Placement placement;
    placement.host = GetHostWindow();
    placement.left = bounds.left + request.left;
    placement.top = bounds.top + request.top;
    placement.width = request.width;
    placement.height = request.height;
    placement.text = request.text;
    placement.keyDownRoutine = editKeyDownRoutine_;
    placement.deactivatedRoutine = editDeactivatedRoutine_;
    editor_->Open(placement);
}

// A given cell moves from list coordinates to window coordinates; an empty cell is passed on as it
// is.
void ReportList::PlaceEdit(std::optional<RECT> cell) {
    if (!editor_->IsOpen()) return;
    if (cell) {
        const RECT bounds = GetAbsoluteBounds();
        OffsetRect(&*cell, bounds.left, bounds.top);
    }
    editor_->Follow(cell);
}

void ReportList::CloseEdit() {
    if (editor_->IsOpen()) editor_->Close();
}

// std::nullopt lets the message go on to the default processing; mouse positions are converted
// from window to list coordinates first.
std::optional<std::intptr_t> ReportList::OnMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    const auto localX = [&] { return WindowToLocalX(PointX(lParam)); };
    const auto localY = [&] { return WindowToLocalY(PointY(lParam)); };
    switch (message) {
    case WM_DESTROY:
        CloseEdit();
        // The edit box is closed and the rows are freed as the window is destroyed.
        model_.FreeRows();
        break;
    case WM_MOUSEMOVE:
        model_.OnMouseMove(localX(), localY());
        break;
    case WM_LBUTTONDOWN:
        model_.OnLeftButtonDown(localX(), localY());
        break;
    case WM_LBUTTONUP:
        model_.OnLeftButtonUp(localX(), localY());
        break;
    case WM_LBUTTONDBLCLK:
        model_.OnLeftDoubleClick(localX(), localY());
        break;
    case WM_RBUTTONDOWN:
        model_.OnRightButtonDown(localX(), localY());
        break;
    case WM_RBUTTONUP:
        model_.OnRightButtonUp(localX(), localY());
        break;
    case WM_MOUSELEAVE:
        model_.OnMouseLeave();
        break;
    case WM_MOUSEWHEEL: {
        // The list scrolls itself: the default processing would hand the turn to the bar as well.
        // The rows and the bar's thumb that follows them reach the screen together; the after-hook
        // still sees the message.
        const PresentBatch batch(GetHostWindow());
        const int position = vBar_.Position();
        // The high word is the signed wheel turn, such as 120 or -120.
        model_.OnMouseWheel(static_cast<short>(HIWORD(wParam)));
        // The vertical bar is redrawn (reason 9) only when the turn moved its position.
        if (vBar_.GetControlId() > 0 && vBar_.Position() != position) vBar_.Redraw(9);
        CallAfterHook(window, message, wParam, lParam);
        return 0;
    }
    case WM_SIZE:
        // The control's own size goes to the model; the message's lParam is not read.
        model_.OnSize(LayeredControl::Width(), LayeredControl::Height());
        break;
    case WM_KEYDOWN:
        model_.OnKey(wParam);
        break;
    default:
        break;
    }
    return std::nullopt;
}

}  // namespace toolkit
