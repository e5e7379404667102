// Scrolling the detail view by moving its picture: when the list scrolls and nothing else changed
// since its surface was painted whole, the rows that stay in view are moved by the scroll distance
// inside the surface and only the rows that came into view are painted. The pixels are those of a
// full redraw: below the header and inside the border every line of the list's picture is the
// background and the border's sides, the same on every line, with the rows over them, and each
// row paints inside its own rectangle.
#include <algorithm>
#include <cmath>
#include <optional>

#include "toolkit/controls/list/generic_list_box.h"
#include "toolkit/controls/list/list_box_painting.h"
#include "toolkit/controls/list/list_cell_layout.h"
#include "toolkit/controls/base/surface_lines.h"
#include "toolkit/window/paint_numbers.h"
#include "toolkit/window/window_list.h"

namespace toolkit {
namespace {

bool IsEmpty(const drawing::RectF& r) { return r.Width == 0 && r.Height == 0; }

}  // namespace

GenericListBox::PaintedState GenericListBox::CurrentPaintedState() {
    PaintedState state;
    state.valid = true;
    state.layoutSerial = layoutSerial_;
    state.unpaintedChanges = UnpaintedChanges();
    const RECT bounds = GetBounds();
    state.width = bounds.right - bounds.left;
    state.height = bounds.bottom - bounds.top;
    state.backColour = BackColor();
    state.backAlpha = GetBackAlpha();
    state.font = BuildFontRecord();
    return state;
}

void GenericListBox::NotePaintedWhole() { painted_ = CurrentPaintedState(); }

void GenericListBox::NoteSinglePaint() {
    if (painted_.layoutSerial != layoutSerial_) painted_.valid = false;
}

GenericListBox::ShownRows GenericListBox::TakeShownRows() {
    ShownRows shown;
    const PaintedState now = CurrentPaintedState();
    shown.current = painted_.valid && painted_.layoutSerial == now.layoutSerial &&
                    painted_.unpaintedChanges == now.unpaintedChanges && painted_.width == now.width &&
                    painted_.height == now.height && painted_.backColour == now.backColour &&
                    painted_.backAlpha == now.backAlpha && painted_.font == now.font;
    shown.hScroll = hBar_.Position();
    shown.vShown = VScrollShown;
    shown.hShown = HScrollShown;
    if (!shown.current) return shown;
    for (int i = std::max(FirstVisible, 1); i <= std::min(LastVisible, LaidOutCount); ++i) {
        const ListItem* row = Item(i);
        if (row != nullptr && !IsEmpty(row->Rect)) shown.rows.emplace_back(i, row->Rect);
    }
    return shown;
}

GenericListBox::RowBand GenericListBox::RowLines() const {
    RowBand band;
    band.top = HeaderShown != 0 ? MarginY + HeaderHeight : 0;
    band.clamp = HeaderShown != 0 ? MarginY + HeaderHeight + 1 : 0;
    if (BorderShown != 0) {
        band.top = std::max(band.top, 2);
        band.clamp = std::max(band.clamp, 2);
    }
    const RECT bounds = GetBounds();
    const int height = bounds.bottom - bounds.top;
    band.bottom = HScrollShown != 0 ? height - kBarAllowance : BorderShown != 0 ? height - 2 : height;
    return band;
}

void GenericListBox::MoveRowBounds(int row, int dy) {
    ListItem* item = Item(row);
    if (item == nullptr) return;
    const float d = static_cast<float>(dy);
    const auto move = [d](drawing::RectF& r) {
        if (!IsEmpty(r)) r.Y += d;
    };
    // What the row painter writes, where it writes it.
    if (!item->Text.empty()) {
        move(item->TextBounds);
        if (!item->SubText.empty()) move(item->SubTextBounds);
    }
    if (!IsRectEmpty(&item->PictureBounds)) OffsetRect(&item->PictureBounds, 0, dy);
    for (ListCell& cell : item->Cells) {
        if (!cell.Text.empty()) move(cell.TextBounds);
        if (!cell.SubText.empty()) move(cell.SubTextBounds);
    }
    for (int e = 1; e <= item->ElementCount(); ++e) PlaceBesideText(*item, 1, e);
    for (int k = 1; k <= static_cast<int>(item->Cells.size()); ++k) {
        for (int e = 1; e <= item->Cells[static_cast<std::size_t>(k - 1)].ElementCount(); ++e) {
            PlaceBesideText(*item, k + 1, e);
        }
    }
}

void GenericListBox::KeepChrome(drawing::Graphics& graphics) {
    const RECT bounds = GetBounds();
    const int width = bounds.right - bounds.left;
    const int height = bounds.bottom - bounds.top;
    if (paintDC_ == nullptr || width <= 0 || height <= 0) return;
    if (!chrome_ || chrome_.GetWidth() != width || chrome_.GetHeight() != height) {
        chrome_ = DibSurface::Create(width, height);
    }
    if (!chrome_) return;
    graphics.Flush(Gdiplus::FlushIntentionSync);
    BitBlt(chrome_.GetHDC(), 0, 0, width, height, paintDC_, 0, 0, SRCCOPY);
}

void GenericListBox::RedrawScrolled(const ShownRows& before, int reason) {
    const auto fullRedraw = [&] { Redraw(reason); };
    if (ViewMode != kDetailView || !before.current || painting_ || layingOut_ || redrawPending_ || !Pictures.empty() ||
        DrawHookRoutine || before.hScroll != hBar_.Position() || before.vShown != VScrollShown ||
        before.hShown != HScrollShown) {
        return fullRedraw();
    }
    const ControlRecord* entry = ControlEntry(GetHostWindow(), GetControlId());
    const RECT bounds = GetBounds();
    const int width = bounds.right - bounds.left;
    if (entry == nullptr || !entry->Shown || paintDC_ == nullptr || entry->Surface.GetHDC() != paintDC_ ||
        entry->Surface.GetWidth() != width || entry->Surface.GetHeight() != bounds.bottom - bounds.top ||
        !chrome_ || chrome_.GetWidth() != width || chrome_.GetHeight() != entry->Surface.GetHeight()) {
        return fullRedraw();
    }

    // The rows now in view, as the full painter takes them.
    std::vector<int> rows;
    {
        const float w = static_cast<float>(width);
        const float h = static_cast<float>(bounds.bottom - bounds.top);
        for (int j = FirstVisible; LastVisible >= 1 && j <= LastVisible; ++j) {
            if (j <= 0 || j > LaidOutCount || Item(j) == nullptr) break;
            if (IsRowVisible(j) == 1) rows.push_back(j);
            const drawing::RectF& r = Item(j)->Rect;
            if (r.X - w > 1e-7 || r.Y - h > 1e-7) break;
        }
    }

    // One distance for every row that stays, each row inside the band before and after.
    const RowBand band = RowLines();
    const auto insideBand = [&band](const RECT& r) {
        return r.top >= r.bottom || r.left >= r.right || (r.top >= band.top && r.bottom <= band.bottom);
    };
    std::optional<int> distance;
    for (const auto& [i, old] : before.rows) {
        if (!insideBand(RowVisibleRect(old))) return fullRedraw();
        const ListItem* row = Item(i);
        if (row == nullptr) return fullRedraw();
        const drawing::RectF& now = row->Rect;
        if (IsEmpty(now)) continue;
        const float d = now.Y - old.Y;
        if (now.X != old.X || now.Width != old.Width || now.Height != old.Height || d != std::trunc(d) ||
            std::fabs(d) > 1e6f) {
            return fullRedraw();
        }
        if (distance && *distance != static_cast<int>(d)) return fullRedraw();
        distance = static_cast<int>(d);
    }
    if (!distance) return fullRedraw();
    for (int j : rows) {
        if (!insideBand(RowVisibleRect(Item(j)->Rect))) return fullRedraw();
    }
    const int dy = *distance;

    // The lines to paint afresh: those the move leaves, and those between the header and where
    // rows under it start (a row shows there only when its top is there), before the move (they
    // come down with it) and after.
    std::vector<std::pair<int, int>> areas;
    const int under = band.clamp - band.top;
    if (std::abs(dy) + under >= band.bottom - band.top) {
        areas.emplace_back(band.top, band.bottom);
    } else {
        if (!MoveSurfaceLines(entry->Surface.GetHBITMAP(), band.top, band.bottom, dy)) return fullRedraw();
        if (under > 0) areas.emplace_back(band.top, band.clamp);
        if (dy > 0) areas.emplace_back(band.top, band.top + dy + under);
        if (dy < 0) areas.emplace_back(band.bottom + dy, band.bottom);
        if (areas.size() == 2 && areas[1].first <= areas[0].second) {
            areas[0].second = std::max(areas[0].second, areas[1].second);
            areas.pop_back();
        }
    }
    const auto crosses = [](const RECT& r, const std::pair<int, int>& area) {
        return r.top < r.bottom && r.left < r.right && r.top < area.second && r.bottom > area.first;
    };
    // A row new to the view lies wholly in the lines that came into view.
    for (int j : rows) {
        if (std::any_of(before.rows.begin(), before.rows.end(), [j](const auto& row) { return row.first == j; })) {
            continue;
        }
        const RECT r = RowVisibleRect(Item(j)->Rect);
        if (r.top >= r.bottom || r.left >= r.right) continue;
        if (!std::any_of(areas.begin(), areas.end(), [&](const auto& a) {
                return r.top >= a.first && r.bottom <= a.second;
            })) {
            return fullRedraw();
        }
    }

    // Under the rows: the background and the border, as the full redraw left them.
    for (const auto& [from, to] : areas) BitBlt(paintDC_, 0, from, width, to - from, chrome_.GetHDC(), 0, from, SRCCOPY);
    std::vector<int> painted;
    {
        drawing::Graphics graphics;
        if (!graphics.CreateFromHDC(paintDC_, std::nullopt, DrawHookRoutine, GetControlId(), DrawHookMode)) {
            return fullRedraw();
        }
        const struct Guard {
            bool& flag;
            explicit Guard(bool& f) : flag(f) { flag = true; }
            ~Guard() { flag = false; }
        } guard(painting_);
        graphics.SetTextRenderingHint(Gdiplus::TextRenderingHintAntiAliasGridFit);
        for (const auto& area : areas) {
            const RECT lines{0, area.first, width, area.second};
            // Each row that crosses the lines, painted only there.
            for (int j : rows) {
                const RECT r = RowVisibleRect(Item(j)->Rect);
                if (!crosses(r, area)) continue;
                RECT part{};
                IntersectRect(&part, &r, &lines);
                PaintRowContent(j, graphics, part);
                painted.push_back(j);
            }
        }
        graphics.ResetClip();
        graphics.Flush(Gdiplus::FlushIntentionSync);
        graphics.Delete();
    }
    for (int j : rows) {
        if (std::find(painted.begin(), painted.end(), j) == painted.end()) MoveRowBounds(j, dy);
    }
    NotePaintedWhole();
    if (reason == 9) Present();
}

}  // namespace toolkit
