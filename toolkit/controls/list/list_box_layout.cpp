// The list control's layouts: the tile grid with its vertical bar, the detail view's rows, cells,
// header cells and both bars, the bars fitted to each other, and an item scrolled into view.
#include <algorithm>
#include <cmath>

#include "toolkit/controls/list/generic_list_box.h"
#include "toolkit/controls/list/list_cell_layout.h"
#include "toolkit/controls/list/list_progress.h"
#include "toolkit/window/paint_numbers.h"

namespace toolkit {
namespace {

// Floor for every scroll thumb length computed in this file.
constexpr int kMinThumb = 10;

// Division rounded toward minus infinity.
int FloorDiv(int a, int b) {
    // A zero divisor gives 0. FloorDiv(-5, 20) is -1, where integer division would give 0.
    return b == 0 ? 0 : static_cast<int>(std::floor(static_cast<double>(a) / b));
}

// The rows (or tile rows) that fit `span` pixels with a pitch of `pitch`, rounded up.
int FittingRows(int span, int pitch) {
    // For example, span 205 with pitch 20 gives 10 + 1 = 11 rows.
    if (pitch <= 0) return 0;
    return FloorDiv(span, pitch) + (span % pitch != 0 ? 1 : 0);
}

// Clears a flag for as long as it lives.
class FlagScope {
public:
    // Sets the flag to true on construction and back to false on destruction. LayoutDetail uses it
    // on layingOut_ so that a nested call returns at once.
    explicit FlagScope(bool& flag) : flag_(flag) { flag_ = true; }
    ~FlagScope() { flag_ = false; }
    FlagScope(const FlagScope&) = delete;
    FlagScope& operator=(const FlagScope&) = delete;

private:
    bool& flag_;
};

}  // namespace

// ---- Tiles ----------------------------------------------------------------------------------------

void GenericListBox::LayoutTiles() {
    // Computes ItemsPerRow, VisibleRows, TileRowCount and TileGapX and shows or hides the vertical
    // bar. PlaceTiles then positions the items from these values.
    if (!IsCreated()) return;
    ++layoutSerial_;
    const int W = Width();
    const int H = Height();
    const int b = vBar_.Width();
    LaidOutCount = GetItemCount();
    // For example, W 500, bar 17 and MarginX 5 with tiles 100 wide give floor(471/100) = 4 tiles
    // per row. There is always at least 1.
    ItemsPerRow = TileWidth > 0 ? FloorDiv(W - b - 2 - 2 * MarginX, TileWidth) : 0;
    if (ItemsPerRow < 1) ItemsPerRow = 1;
    // The vertical pitch adds one pixel to the tile height.
    const int pitch = TileHeight + 1;
    VisibleRows = pitch > 0 ? FloorDiv(H - MarginY, pitch) + (H % pitch != 0 ? 1 : 0) : 0;
    // Rounds up: 9 items at 4 per row need 3 tile rows.
    TileRowCount = LaidOutCount == 0 ? 0 : (LaidOutCount + ItemsPerRow - 1) / ItemsPerRow;
    if (ItemsPerRow > 1) {
        // Spreads the leftover width over the gaps. With the numbers above, (500-17-8-5-400)/3 ≈
        // 23.3. TileGapAdjustAdds decides whether TileGapAdjust widens or narrows the gap, and the
        // gap never drops below 1. A single tile per row leaves TileGapX unchanged.
        const double g = static_cast<double>(W - b - 8 - MarginX - ItemsPerRow * TileWidth) / (ItemsPerRow - 1);
        double gap = TileGapAdjustAdds != 0 ? g + TileGapAdjust : g - TileGapAdjust;
        if (gap < 1.0 - kTolerance) gap = 1.0;
        TileGapX = static_cast<float>(gap);
    }
    const bool needed = TileRowCount > VisibleRows ||
                        static_cast<double>(TileRowCount) * pitch + MarginY - H > kTolerance;
    if (needed) {
        VScrollShown = 1;
        if (VScrollPlaced == 0) {
            VScrollPlaced = 1;
            vBar_.Move({.left = W - b - 2, .top = 2, .height = H - MarginY + 2});
        }
        // A lower maximum holds the position inside the new range.
        const int maximum = TileRowCount * pitch - (H - MarginY) + 3;
        vBar_.SetRange(std::nullopt, maximum, std::nullopt, H - MarginY, std::nullopt, TileHeight);
        if (vBar_.Position() > maximum) vBar_.Position(std::max(maximum, 1), 0);
        if (vBar_.GetVisibleFlag() == 0) vBar_.Visible(1);
        const std::array<RECT, 4> parts = vBar_.GetPartRects();
        const int h = parts[0].bottom - parts[0].top;
        const int a = vBar_.GetArrowSize();
        const double denominator = static_cast<double>(TileRowCount) * TileHeight + 1;
        // The thumb is the first part rect's height less both arrows, scaled by the visible height
        // over the total tile height, and at least kMinThumb.
        vBar_.SetThumbLength(std::max(Truncate((h - 2.0 * a) * (H - MarginY) / denominator), kMinThumb));
        vBar_.UpdateThumb();
    } else {
        VScrollShown = 0;
        vBar_.SetRange(std::nullopt, std::nullopt, std::nullopt, std::nullopt, 1);
        vBar_.UpdateThumb();
        // VScrollAlwaysShown keeps an unneeded bar on screen.
        if (vBar_.GetVisibleFlag() != 0 && VScrollAlwaysShown == 0) vBar_.Visible(0);
    }
}

void GenericListBox::PlaceTiles(std::optional<int> first) {
    // Relies on LayoutTiles having set ItemsPerRow.
    if (!IsCreated() || ItemsPerRow < 1) return;
    ++layoutSerial_;
    const int W = Width();
    const int B = Height();
    int s = 1;
    int n = LaidOutCount;
    // A valid first item places only that item and those after it. Otherwise every laid-out item
    // is placed.
    if (first && *first >= 1 && *first <= LaidOutCount) {
        s = *first;
        n = LaidOutCount - s + 1;
    }
    // c counts the tiles already in the row and is raised before use. First 6 at 4 per row gives r
    // 1, c 1, so item 6 lands in column 2 of row 2.
    int r = (s - 1) / ItemsPerRow;
    int c = (s - 1) % ItemsPerRow;
    // Starts as if all items were visible, and is cut back only when the loop stops below the
    // bottom.
    LastVisible = LaidOutCount;
    const int p = vBar_.Position();
    bool firstFound = false;
    for (int i = s; i <= s + n - 1; ++i) {
        ListItem* item = Item(i);
        if (item == nullptr) break;
        ++c;
        if (Truncate(MarginX + (c - 1) * (TileWidth + static_cast<double>(TileGapX))) > W) {
            c = 1;
            ++r;
        }
        const float x = static_cast<float>(MarginX + (c - 1) * (TileWidth + static_cast<double>(TileGapX)));
        // Rows move up by the vertical bar position.
        const float y = static_cast<float>(MarginY + r * (TileHeight + static_cast<double>(TileGapY)) - p);
        item->Rect = drawing::RectF(x, y, static_cast<float>(TileWidth), static_cast<float>(TileHeight));
        // FirstVisible is the first tile whose bottom reaches the top margin. If none does, it
        // keeps its old value.
        if (!firstFound && static_cast<double>(y) + TileHeight - MarginY >= -kTolerance) {
            FirstVisible = i;
            firstFound = true;
        }
        if (c == ItemsPerRow) {
            c = 0;
            ++r;
        }
        // A tile whose top lies below the bottom has already been placed, but it ends the list of
        // visible items.
        if (static_cast<double>(y) - B > kTolerance) {
            LastVisible = i - 1;
            break;
        }
    }
    LastVisible = std::clamp(LastVisible, 0, LaidOutCount);
}

// ---- Detail view ----------------------------------------------------------------------------------

void GenericListBox::LayoutDetail(std::optional<int> item, std::optional<int> keepCurrent) {
    // Given a valid item, only that row is laid out. keepCurrent spares the current item in step
    // 11.
    if (layingOut_ || !IsCreated()) return;
    const FlagScope scope(layingOut_);
    ++layoutSerial_;
    const int W = Width();
    const int H = Height();
    const int vb = vBar_.Width();
    const int hb = hBar_.Height();
    const int hdr = HeaderShown != 0 ? HeaderHeight : 0;
    const int N = LaidOutCount = GetItemCount();
    const int C = GetColumnCount();

    // 1-2. A lone column follows the width; the horizontal bar when the columns are wider.
    if (C == 1) Columns[0].Width = W - MarginX - 2 - (VScrollShown != 0 ? vb : 0);
    long long total = 0;
    for (const ListColumn& column : Columns) total += column.Width;
    // Summed in long long and held to half the int range, so that later subtractions such as T -
    // (W - MarginX) cannot overflow.
    const int T = static_cast<int>(std::clamp<long long>(total, INT_MIN / 2, INT_MAX / 2));
    HScrollShown = T > W ? 1 : 0;
    if (HScrollShown != 0) {
        if (hBar_.GetVisibleFlag() == 0) hBar_.Visible(1);
    } else if (hBar_.GetVisibleFlag() != 0) {
        hBar_.Visible(0);
    }

    // 3. Rows in view.
    ItemsPerRow = C;
    VisibleRows = FittingRows(H - MarginY - vb, RowHeight);

    // 4. Vertical bar.
    int page;
    bool needed;
    if (HScrollShown != 0) {
        // A hidden horizontal bar clears both placed flags, so the vertical bar is moved again
        // here.
        if (hBar_.GetVisibleFlag() == 0) VScrollPlaced = HScrollPlaced = 0;
        if (VScrollPlaced == 0) {
            VScrollPlaced = 1;
            vBar_.Move({.left = W - vb - 2, .height = H - MarginY - 2 - (hBar_.GetVisibleFlag() != 0 ? hb : 0)});
        }
        // For example, N 20, RowHeight 20, MarginY 2, H 300, header 24 and vb 17 give 400 + 2 + 17
        // - 276 > 0, so the bar is needed. page is then 257 and the maximum 143.
        needed = N > VisibleRows || static_cast<double>(N) * RowHeight + MarginY + vb - (H - hdr) > kTolerance;
        page = H - MarginY - vb - hdr;
    } else {
        if (hBar_.GetVisibleFlag() != 0) VScrollPlaced = 0;
        if (VScrollPlaced == 0) {
            VScrollPlaced = 1;
            vBar_.Move({.left = W - vb - 2, .height = H - MarginY - 2});
        }
        needed = N > VisibleRows || static_cast<double>(N) * RowHeight + MarginY - (H - hdr) > kTolerance;
        page = H - MarginY - hdr;
    }
    if (needed) {
        VScrollShown = 1;
        const int maximum = N * RowHeight - page;
        vBar_.SetRange(std::nullopt, maximum, RowHeight, page, std::nullopt, RowHeight);
        // A lower maximum (items deleted while scrolled down) holds the position inside the range.
        if (vBar_.Position() > std::max(maximum, 1)) vBar_.Position(std::max(maximum, 1), 0);
        if (vBar_.GetVisibleFlag() == 0) vBar_.Visible(1);
    } else {
        VScrollShown = 0;
        vBar_.SetRange(std::nullopt, std::nullopt, std::nullopt, std::nullopt, 1);
        if (vBar_.GetVisibleFlag() != 0 && VScrollAlwaysShown == 0) vBar_.Visible(0);
    }

    // 5. Horizontal bar.
    if (VScrollShown != 0) {
        if (vBar_.GetVisibleFlag() == 0) HScrollPlaced = VScrollPlaced = 0;
        if (HScrollShown != 0) {
            if (HScrollPlaced == 0) {
                HScrollPlaced = 1;
                hBar_.Move({.top = H - hb, .width = W - MarginX - vb});
            }
            // The horizontal range is the total column width beyond what fits.
            hBar_.SetRange(std::nullopt, T - (W - MarginX - hb));
        }
    } else {
        if (vBar_.GetVisibleFlag() != 0) HScrollPlaced = 0;
        if (HScrollShown != 0) {
            if (HScrollPlaced == 0) {
                HScrollPlaced = 1;
                hBar_.Move({.top = H - hb, .width = W - MarginX - 2 - (vBar_.GetVisibleFlag() != 0 ? vb : 0)});
            }
            hBar_.SetRange(std::nullopt, T - (W - MarginX));
        }
    }
    if (HScrollShown == 0) {
        hBar_.SetRange(std::nullopt, std::nullopt, std::nullopt, std::nullopt, 1);
    } else if (hBar_.Position() > std::max(hBar_.GetMaximum(), 1)) {
        hBar_.Position(std::max(hBar_.GetMaximum(), 1), 0);
    }

    // 6. The bars fitted to each other.
    FitScrollBars();

    // 7. Header cells.
    const int vpos = vBar_.Position();
    const int hpos = hBar_.Position();
    int before = 0;
    for (ListColumn& column : Columns) {
        // Headers shift left by the horizontal position, plus one pixel. With widths 100 and 80,
        // MarginX 0 and hpos 30, they start at -29 and 71.
        column.Rect = drawing::RectF(static_cast<float>(MarginX + before - hpos + 1), static_cast<float>(MarginY),
                                     static_cast<float>(column.Width), static_cast<float>(HeaderHeight));
        before += column.Width;
    }

    // 8. The rows to lay out.
    int s;
    int n;
    const bool single = item && *item >= 1 && *item <= N;
    if (single) {
        s = *item;
        n = 1;
    } else {
        if (N > 1) {
            // Clears the rects of the rows previously in view, so rows scrolled out keep no stale
            // place.
            for (int i = std::max(FirstVisible, 1); i <= std::min(LastVisible, N); ++i) Item(i)->Rect = drawing::RectF();
        }
        // With vpos 130 and RowHeight 20, floor(6.5) + 1 makes row 7 the first. H 300 then lays
        // out 15 + 2 rows, capped at N.
        s = N == 0 ? 0 : std::clamp(FloorDiv(vpos, std::max(RowHeight, 1)) + 1, 1, N);
        FirstVisible = s;
        n = std::min(FloorDiv(H, std::max(RowHeight, 1)) + 2, N);
        LastVisible = std::min(s + n - 1, N);
    }

    // 9. The rows with their cells. (The list has one tooltip tool, its own: the hot item's tip is
    // put on it as the mouse moves, so the rows keep no tools of their own.)
    int A = 0;
    int Bn = 0;
    float y = 0;
    float previousHeight = 0;
    for (int j = 1; j <= n; ++j) {
        const int i = s + j - 1;
        ListItem* row = Item(i);
        if (row == nullptr) break;
        // The current row, when selected, takes CurrentRowHeight.
        const int h = row->Selected != 0 && i == CurrentItem ? CurrentRowHeight : RowHeight;
        const float x = static_cast<float>(HScrollShown != 0 ? MarginX - hpos + 1 : MarginX);
        if (j == 1) {
            // The first row's y comes from its index. Later rows stack on the previous row's
            // height. Those later rows add their real height to A and RowHeight to Bn, so E = A -
            // Bn is their extra height. One later current row of 40 at RowHeight 20 gives E 20.
            y = static_cast<float>(MarginY + hdr + (i - 1) * RowHeight - (VScrollShown != 0 ? vpos : 0));
            A = Bn = Truncate(y) + RowHeight;
        } else {
            y += previousHeight;
            A += h;
            Bn += RowHeight;
        }
        previousHeight = static_cast<float>(h);
        row->Rect = drawing::RectF(x, y, static_cast<float>(T), static_cast<float>(h));
        if (row->CellState.ProgressShown != 0) PlaceCellProgress(i, 1);
        int S = 0;
        for (int k = 1; k <= C; ++k) {
            if (k < C) {
                S += Columns[static_cast<std::size_t>(k - 1)].Width;
                // Cell k+1 starts after the widths of columns 1..k. Widths 100 and 80 put cell 2
                // at x+100 and cell 3 at x+180.
                if (ListCell* cell = row->Cell(k + 1)) {
                    cell->Rect = drawing::RectF(x + static_cast<float>(S), y,
                                                static_cast<float>(Columns[static_cast<std::size_t>(k)].Width),
                                                static_cast<float>(h));
                }
            }
            LayoutCell(i, k);
            const ListCellContent* content = CellContent(i, k);
            if (content != nullptr && content->CellState.ProgressShown != 0) PlaceCellProgress(i, k);
        }
        if (static_cast<double>(y) - H > kTolerance) break;
        // A shorter row lets one more row into the loop.
        if (h < RowHeight && !single) {
            ++n;
            LastVisible = std::min(LastVisible + 1, N);
        }
    }
    const int E = A - Bn;
    LastVisible = std::clamp(LastVisible, 0, N);

    // 11. Selected rows out of view have no place.
    if (FirstVisible > 0 && LastVisible > 0) {
        for (int selected : Selection) {
            if (selected >= FirstVisible && selected <= LastVisible) continue;
            if (selected < 1 || selected > N) continue;
            if (keepCurrent.value_or(0) != 0 && selected == CurrentItem) continue;
            Item(selected)->Rect = drawing::RectF();
        }
    }

    // 12. Taller rows lengthen the range.
    if (VScrollShown != 0 && E != 0) {
        const int v = HScrollShown != 0 ? vb : 0;
        vBar_.SetRange(std::nullopt, N * RowHeight - (H - MarginY - hdr - v) + E);
    }

    // 13. Thumbs.
    if (ViewMode == kDetailView) {
        if (VScrollShown != 0) {
            const std::array<RECT, 4> parts = vBar_.GetPartRects();
            const int hb_ = parts[0].bottom - parts[0].top;
            const int a = vBar_.GetArrowSize();
            const double content = static_cast<double>(N) * RowHeight + E;
            const double span = H - MarginY - (HScrollShown != 0 ? hb : 0) - hdr;
            // Track less arrows, scaled by visible over content. For example, track 260 and arrows
            // 17 with span 257 over 400 give Truncate(226 × 0.6425) = 145.
            const int length = content > 0 ? Truncate((hb_ - 2.0 * a) * span / content) : kMinThumb;
            vBar_.SetThumbLength(std::max(length, kMinThumb));
        }
        if (HScrollShown != 0) {
            const std::array<RECT, 4> parts = hBar_.GetPartRects();
            const int wb = parts[0].right - parts[0].left;
            const int a = hBar_.GetArrowSize();
            const double content = static_cast<double>(MarginX) + T;
            const double span = W - MarginX - (VScrollShown != 0 ? vb : 0);
            const int length = content > 0 ? Truncate((wb - 2.0 * a) * span / content) : kMinThumb;
            hBar_.SetThumbLength(std::max(length, kMinThumb));
        }
        vBar_.UpdateThumb();
        hBar_.UpdateThumb();
    }

    // 14. The positions this layout used.
    VScrollPos = vBar_.Position();
    HScrollPos = hBar_.Position();
    // Only a full layout moves the cell edit along.
    if (!single) FollowCellEdit();
}

void GenericListBox::FitScrollBars() {
    if (!IsCreated()) return;
    const bool vShown = vBar_.IsCreated() && vBar_.GetVisibleFlag() != 0;
    const bool hShown = hBar_.IsCreated() && hBar_.GetVisibleFlag() != 0;
    if (vShown) {
        VScrollShown = 1;
        // With both bars shown, the vertical bar reaches the bottom of the horizontal bar.
        // Otherwise it reaches 2 pixels above the bottom edge.
        const int height = hShown ? hBar_.Top() + hBar_.Height() : Height() - 2;
        vBar_.Move({.top = 0, .height = height});
    } else {
        VScrollShown = 0;
    }
    if (hShown) {
        HScrollShown = 1;
        // The horizontal bar leaves 3 pixels, and also the vertical bar's width when that bar is
        // shown.
        const int width = vShown ? Width() - vBar_.Width() - 3 : Width() - 3;
        hBar_.Move({.width = width});
    } else {
        HScrollShown = 0;
    }
}

void GenericListBox::ScrollIntoView(std::optional<int> item) {
    const int target = item.value_or(CurrentItem);
    if (Item(target) == nullptr || !IsCreated()) return;
    if (ViewMode == kDetailView) {
        // Lays out the target alone first, so that its rect reflects the current scroll.
        LayoutDetail(target, 1);
    } else {
        PlaceTiles(target);
    }
    const RECT r = GetItemRect(target);
    const int h = Height();
    const int header = HeaderShown != 0 ? HeaderHeight : 0;
    const int position = vBar_.Position();
    int moved;
    if (r.bottom <= 0) {
        // Above the view: with position 200, top -30 and header 24, the position becomes 200 - 54
        // = 146.
        moved = Truncate(static_cast<double>(position) - (-r.top + header));
    } else if (r.top >= h) {
        moved = Truncate(static_cast<double>(position) + (r.bottom - h + header));
    } else {
        // A row at least partly on screen leaves the position unchanged.
        return;
    }
    vBar_.Position(moved);
    // Notify receives the position the bar holds after the move.
    Notify(vBar_.Position());
}

}  // namespace toolkit
