/*
 * Cuts a skin picture into nine cells at magenta marks and draws each of up to four states at a
 * destination rectangle. Load resets every state and analyses each given picture through
 * AnalyseNineGrid, which decodes into scratchBitmap_, finds the cuts on row 1 and column 1 with
 * FindCuts, and stores the cell rectangles and the packed size; a state without a picture copies
 * state 0. After SetDestRect, DrawState picks a record and DrawRecord decodes its picture again,
 * then draws it by margins, whole, or as four corners plus tiled edges and centre. scratchBitmap_
 * is disposed after each analysis or drawing.
 */
#include "drawing/skin_image.h"

#include <algorithm>

#include "drawing/brush.h"
#include "drawing/decoded_image_cache.h"

namespace drawing {

namespace {

// Compared against GetPixel's ARGB value; any other alpha or colour is no mark.
constexpr Argb kMark = 0xFFFF00FF;  // opaque magenta
// Cells no wider or taller than this are skipped when drawing, including the empty RectF of a cell
// that was never set.
constexpr float kMinCellSize = 0.0000001f;

bool IsMark(const Bitmap& picture, int x, int y, int width, int height) {
    // Pixels outside the picture read as 0, which is no mark.
    if (x < 0 || y < 0 || x >= width || y >= height) return false;
    return picture.GetPixel(x, y) == kMark;
}

// The two cuts on one axis of length `length`: marks searched from the middle outwards at
// positions 1..length along the line read by `markAt`. Both are `length` when there is no mark.
template <class MarkAt>
void FindCuts(int length, MarkAt markAt, int& low, int& high) {
    // Search order for length 20: positions 10 and 11, then 9 and 12, then 8 and 13, and so on,
    // alternately below and above, each kept within 1..length.
    const int middle = length / 2;
    const int steps = std::max(middle, length - middle);
    int p = 0, q = 0;
    for (int k = 1; k <= steps; ++k) {
        const int before = middle - k + 1;
        // The first mark found fills p and the next fills q, except that a mark above the middle
        // fills q first. With marks at 5 and 15 in length 20, k = 5 sets q = 15, k = 6 sets p = 5,
        // and the loop stops.
        if (before >= 1 && markAt(before)) (p == 0 ? p : q) = before;
        const int after = middle + k;
        if (after <= length && markAt(after)) (q == 0 ? q : p) = after;
        if (p >= 1 && q >= 1) break;
    }
    // Two marks are ordered so that low <= high; a single mark gives low == high, which leaves
    // that axis without a middle.
    if (p != 0 && q != 0) {
        low = std::min(p, q);
        high = std::max(p, q);
    } else if (p != 0 || q != 0) {
        low = high = p != 0 ? p : q;
    } else {
        low = high = length;
    }
}

RectF Cell(int x, int y, int width, int height) {
    return RectF(static_cast<float>(x), static_cast<float>(y), static_cast<float>(width),
                 static_cast<float>(height));
}

bool Drawable(const RectF& cell) { return cell.Width > kMinCellSize && cell.Height > kMinCellSize; }

}  // namespace

std::int32_t SkinImage::AnalyseNineGrid(const Bytes& picture, SkinStateRecord& state) {
    // All nine cells are reset to empty rectangles first, so any cell not set below stays
    // undrawable.
    state.cells.assign(9, RectF());
    // The encoded bytes are kept, and every drawing decodes them again.
    state.image = picture;
    DecodedImageCache::Decode(picture, scratchBitmap_);
    const int w = static_cast<int>(scratchBitmap_.GetWidth());
    const int h = static_cast<int>(scratchBitmap_.GetHeight());

    int a = 0, b = 0, c = 0, d = 0;
    // Columns are cut by marks on row 1 and rows by marks on column 1. A picture that does not
    // decode has w = h = 0, so both cuts are 0 and the state is marked noGrid.
    FindCuts(w, [&](int x) { return IsMark(scratchBitmap_, x, 1, w, h); }, a, b);
    FindCuts(h, [&](int y) { return IsMark(scratchBitmap_, 1, y, w, h); }, c, d);
    // A cut below the length means a mark was found on that axis.
    const bool hm = a < w, vm = c < h;

    if (!hm && !vm) {
        state.noGrid = 1;
    } else {
        // For width 20 with marks at 5 and 15, the left column is 0..3 (lw = 4), the top edge is
        // 6..14 (width 9) and the right column is 16..19 (width 4); columns 4, 5 and 15 belong to
        // no cell.
        const int lw = hm ? a - 1 : w;  // the column before the first mark is no cell's
        const int th = vm ? c - 1 : h;
        auto& cells = state.cells;
        cells[kSkinTopLeft] = Cell(0, 0, lw, th);
        // Bottom and right cells start one past the second mark, at d + 1 and b + 1.
        if (vm) cells[kSkinBottomLeft] = Cell(0, d + 1, lw, h - d - 1);
        if (hm) cells[kSkinTopRight] = Cell(b + 1, 0, w - b - 1, th);
        if (vm) cells[kSkinBottomRight] = Cell(hm ? b + 1 : 0, d + 1, w - b - 1, h - d - 1);
        // Edges and the centre need two distinct marks on their axis; with a single mark they stay
        // empty and are not drawn.
        if (c != d) cells[kSkinLeftEdge] = Cell(0, c + 1, lw, d - c - 1);
        if (a != b) cells[kSkinTopEdge] = Cell(a + 1, 0, b - a - 1, th);
        if (c != d && hm) cells[kSkinRightEdge] = Cell(b + 1, c + 1, w - b - 1, d - c - 1);
        if (a != b && vm) cells[kSkinBottomEdge] = Cell(a + 1, d + 1, b - a - 1, h - d - 1);
        if (a != b && c != d) cells[kSkinCentre] = Cell(a + 1, c + 1, b - a - 1, d - c - 1);
    }
    scratchBitmap_.Dispose();
    return PackSize(w, h);
}

bool SkinImage::Load(const Bytes& image0, const std::optional<Bytes>& image1, const std::optional<Bytes>& image2,
                     const std::optional<Bytes>& image3, std::optional<int> cornerSize, std::optional<int> inset,
                     int drawMode, const SkinMargins& margins, const RectF& marginRect) {
    // Everything is reset before image0 is checked, so a failed Load leaves no state loaded and a
    // zero destination rectangle.
    loaded_ = 0;
    for (SkinStateRecord& state : states_) {
        state.cells.clear();
        state.image.clear();
        state.noGrid = 0;
        state.drawMode = drawMode;
        state.margins = margins;
        state.marginRect = marginRect;
    }
    cornerSize_ = 0;
    inset_ = 0;
    SetDestRect(0, 0, 0, 0);
    sizes_.fill({});
    if (image0.empty()) return false;

    // The defaults of 10 and 3 apply only when image0 is present.
    cornerSize_ = cornerSize.value_or(10);
    inset_ = inset.value_or(3);
    // Sizes are kept as the analysis packs them: 16-bit signed halves.
    auto unpack = [](std::int32_t size) {
        // Each half reads back through int16, so each size lies in -32768..32767.
        return PictureSize{static_cast<std::int16_t>(LowWord(size)), static_cast<std::int16_t>(HighWord(size))};
    };
    sizes_[0] = unpack(AnalyseNineGrid(image0, states_[0]));
    // State 0 must decode to a non-empty picture; otherwise loaded_ stays 0 and states 1..3 stay
    // as reset.
    if (sizes_[0].width == 0 || sizes_[0].height == 0) return false;

    const std::optional<Bytes>* more[] = {&image1, &image2, &image3};
    for (int k = 1; k < kStates; ++k) {
        const std::optional<Bytes>& image = *more[k - 1];
        if (image) {
            sizes_[k] = unpack(AnalyseNineGrid(*image, states_[k]));
        } else {
            // The whole record is copied, cells and encoded picture included, so the state draws
            // like state 0.
            states_[k] = states_[0];
            sizes_[k] = sizes_[0];
        }
    }
    loaded_ = 1;
    return true;
}

SIZE SkinImage::GetSize(int state) const {
    // States outside 0..3 report 0 x 0.
    if (state < 0 || state >= kStates) return SIZE{0, 0};
    const PictureSize& size = sizes_[static_cast<size_t>(state)];
    return SIZE{size.width, size.height};
}

void SkinImage::SetDestRect(int x, int y, int width, int height) {
    destX_ = x;
    destY_ = y;
    destWidth_ = width;
    destHeight_ = height;
}

void SkinImage::DrawState(int state, GraphicsOperations& graphics) {
    // An out-of-range state draws nothing.
    if (SkinStateRecord* record = StateOrNull(state)) DrawRecord(graphics, *record);
}

void SkinImage::DrawRecord(GraphicsOperations& graphics, const SkinStateRecord& state) {
    graphics.SetSmoothingMode(Gdiplus::SmoothingModeNone);

    // Draw mode 1 ignores the destination rectangle and draws by margins into the state's
    // marginRect, whose floats are cast to int (10.7 becomes 10).
    if (state.drawMode == 1) {
        DecodedImageCache::Decode(state.image, scratchBitmap_);
        DrawNineGridByMargins(graphics, scratchBitmap_, static_cast<int>(state.marginRect.X),
                              static_cast<int>(state.marginRect.Y), static_cast<int>(state.marginRect.Width),
                              static_cast<int>(state.marginRect.Height), state.margins);
        scratchBitmap_.Dispose();
        return;
    }

    DecodedImageCache::Decode(state.image, scratchBitmap_);
    const float x = static_cast<float>(destX_), y = static_cast<float>(destY_);
    const float wd = static_cast<float>(destWidth_), hd = static_cast<float>(destHeight_);

    // A picture without marks is drawn once at its own size, at the destination's top-left corner;
    // destWidth_ and destHeight_ play no part.
    if (state.noGrid == 1) {
        graphics.DrawImageRect(scratchBitmap_, x, y, static_cast<float>(scratchBitmap_.GetWidth()),
                               static_cast<float>(scratchBitmap_.GetHeight()), Gdiplus::UnitPixel, nullptr);
    } else if (state.cells.size() >= 9) {
        const auto& cells = state.cells;
        const RectF& c0 = cells[kSkinTopLeft];
        const RectF& c1 = cells[kSkinBottomLeft];
        const RectF& c2 = cells[kSkinTopRight];
        const RectF& c3 = cells[kSkinBottomRight];
        // Corners keep their own size and sit against the destination's corners: with a 100 x 40
        // destination at (0, 0), a 4 x 4 bottom-right cell goes to (96, 36). The array follows
        // cell numbers 0..3.
        const PointF corners[] = {{x, y}, {x, y + hd - c1.Height}, {x + wd - c2.Width, y},
                                  {x + wd - c3.Width, y + hd - c3.Height}};
        for (int n = kSkinTopLeft; n <= kSkinBottomRight; ++n) {
            const RectF& cell = cells[static_cast<size_t>(n)];
            if (!Drawable(cell)) continue;
            const PointF at = corners[n];
            graphics.DrawImageRectRect(scratchBitmap_, RectF(at.X, at.Y, cell.Width, cell.Height), cell,
                                       Gdiplus::UnitPixel, nullptr);
        }

        // One fill per cell 4..8, in enum order. Each edge fill takes its own cell's thickness
        // across and spans the gap between the corners along its length: with a destination height
        // of 40 and top-left and bottom-left cells 5 and 4 high, the left fill starts at y + 5 and
        // is 31 high.
        const RectF fills[] = {
            RectF(x, y + c0.Height, cells[kSkinLeftEdge].Width, hd - c0.Height - c1.Height),
            RectF(x + c0.Width, y, wd - c0.Width - c2.Width, cells[kSkinTopEdge].Height),
            RectF(x + wd - cells[kSkinRightEdge].Width, y + c2.Height, cells[kSkinRightEdge].Width,
                  hd - c2.Height - c3.Height),
            RectF(x + c0.Width, y + hd - cells[kSkinBottomEdge].Height, wd - c1.Width - c3.Width,
                  cells[kSkinBottomEdge].Height),
            RectF(x + c0.Width, y + c0.Height, wd - c0.Width - c2.Width, hd - c0.Height - c1.Height),
        };
        // One brush is reused: each cell rebuilds it from its own source rectangle and deletes it
        // before the next cell.
        TextureBrush brush;
        for (int n = kSkinLeftEdge; n <= kSkinCentre; ++n) {
            const RectF& cell = cells[static_cast<size_t>(n)];
            if (!Drawable(cell)) continue;
            const RectF& fill = fills[n - kSkinLeftEdge];
            brush.CreateFromRect(scratchBitmap_, cell.X, cell.Y, cell.Width, cell.Height, WrapModeTile);
            // Tiles start at the fill's own corner.
            brush.TranslateTransform(fill.X, fill.Y, MatrixOrderPrepend);
            graphics.FillRectangle(brush, fill.X, fill.Y, fill.Width, fill.Height);
            brush.Delete();
        }
    }
    scratchBitmap_.Dispose();
}

void SkinImage::DrawNineGridByMargins(GraphicsOperations& graphics, const Bitmap& picture, int x, int y, int width,
                                      int height, const SkinMargins& margins) {
    // Source parts are cut by the margins from the picture's size, and destination parts by the
    // same margins from width and height. A 30 x 30 picture with margins of 5, drawn at 100 x 50,
    // maps the centre (5, 5, 20, 20) onto (x + 5, y + 5, 90, 40), so only the edges and centre
    // stretch.
    const int iw = static_cast<int>(picture.GetWidth()), ih = static_cast<int>(picture.GetHeight());
    const int l = margins.left, t = margins.top, r = margins.right, b = margins.bottom;
    const int rx = x + width, by = y + height;
    const int midW = width - l - r, midH = height - t - b;
    const int srcMidW = iw - l - r, srcMidH = ih - t - b;
    const Rect parts[9][2] = {
        {Rect(x, y, l, t), Rect(0, 0, l, t)},
        {Rect(x + l, y, midW, t), Rect(l, 0, srcMidW, t)},
        {Rect(rx - r, y, r, t), Rect(iw - r, 0, r, t)},
        {Rect(x, y + t, l, midH), Rect(0, t, l, srcMidH)},
        {Rect(x + l, y + t, midW, midH), Rect(l, t, srcMidW, srcMidH)},
        {Rect(rx - r, y + t, r, midH), Rect(iw - r, t, r, srcMidH)},
        {Rect(x, by - b, l, b), Rect(0, ih - b, l, b)},
        {Rect(x + l, by - b, midW, b), Rect(l, ih - b, srcMidW, b)},
        {Rect(rx - r, by - b, r, b), Rect(iw - r, ih - b, r, b)},
    };
    // Parts are drawn row by row, from top-left to bottom-right.
    for (const auto& part : parts) {
        graphics.DrawImageRectRectI(picture, part[0], part[1], Gdiplus::UnitPixel, nullptr);
    }
}

void SkinImage::Clear() {
    loaded_ = 0;
    cornerSize_ = 0;
    inset_ = 0;
    for (SkinStateRecord& state : states_) {
        state.image.clear();
        state.noGrid = 0;
        state.cells.clear();
    }
    SetDestRect(0, 0, 0, 0);
    scratchBitmap_.Dispose();
    sizes_.fill({});
}

const SkinStateRecord& SkinImage::GetState(int state) const {
    // A function-local static gives out-of-range callers a record that outlives the call.
    static const SkinStateRecord empty{};
    return state >= 0 && state < kStates ? states_[static_cast<size_t>(state)] : empty;
}

SkinStateRecord* SkinImage::StateOrNull(int state) {
    return state >= 0 && state < kStates ? &states_[static_cast<size_t>(state)] : nullptr;
}

void SkinImage::SetMarginsAll(const SkinMargins& margins, const RectF& marginRect) {
    // Draw modes and cells are left as they are.
    for (SkinStateRecord& state : states_) {
        state.margins = margins;
        state.marginRect = marginRect;
    }
}

SkinMargins SkinImage::StateMargins(int state, const std::optional<SkinMargins>& margins) {
    SkinStateRecord* record = StateOrNull(state);
    if (!record) return states_[0].margins;
    if (margins) record->margins = *margins;
    return record->margins;
}

RectF SkinImage::StateMarginRect(int state, const std::optional<RectF>& marginRect) {
    SkinStateRecord* record = StateOrNull(state);
    // Same rule as StateMargins: an out-of-range state stores nothing and gets state 0's
    // rectangle.
    if (!record) return states_[0].marginRect;
    if (marginRect) record->marginRect = *marginRect;
    return record->marginRect;
}

std::string SkinImage::Text(const std::optional<std::string>& text) {
    // Setter and getter in one: a given text replaces text_, and the current text is returned
    // either way.
    if (text) text_ = *text;
    return text_;
}

}  // namespace drawing
