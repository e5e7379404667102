// SkinImage: the skin picture of a window or control, in up to four states (what a state means is
// the user's choice), each drawn at any size in one of three ways:
// - nine-grid: the picture carries opaque magenta (0xFFFF00FF) marks on row 1 and column 1 that
//   cut it into corners (copied at their own size), edges and a centre (tiled);
// - whole: a picture without marks is drawn once at its own size;
// - by margins (draw mode 1): four margins cut the picture, whose edges and centre are
//   stretched over the state's own margin rectangle.
//
// Marks: the search on row 1 starts at the middle and looks left and right alternately (left
// first) until it has two marks; a single mark gives two columns and no middle one. The mark
// columns a <= b, the column a - 1 and the mark rows (likewise c - 1) belong to no cell. Marks in
// row 0 or column 0 are never seen.
//
// Use: Load once; for each drawing SetDestRect (Load resets it), then DrawState0..3.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "drawing/bitmap.h"
#include "drawing/graphics_operations.h"

namespace drawing {

struct SkinMargins {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    bool operator==(const SkinMargins&) const = default;
};

// Cell numbers of a state's nine rectangles.
enum SkinCell : int {
    kSkinTopLeft = 0,
    kSkinBottomLeft = 1,
    kSkinTopRight = 2,
    kSkinBottomRight = 3,
    kSkinLeftEdge = 4,
    kSkinTopEdge = 5,
    kSkinRightEdge = 6,
    kSkinBottomEdge = 7,
    kSkinCentre = 8,
};

struct SkinStateRecord {
    std::vector<RectF> cells;  // nine after an analysis (pixels of the picture); empty before
    Bytes image;               // the whole encoded picture
    int noGrid = 0;            // 1: no marks on either axis
    int drawMode = 0;          // 1: by margins; anything else: nine cells
    SkinMargins margins;
    RectF marginRect;  // destination of the drawing by margins
};

class SkinImage {
public:
    static constexpr int kStates = 4;

    SkinImage() = default;
    // Deep copies of the states and the text.
    explicit SkinImage(const SkinImage&) = default;
    SkinImage& operator=(const SkinImage&) = delete;
    SkinImage(SkinImage&&) noexcept = default;
    SkinImage& operator=(SkinImage&&) noexcept = default;

    // State 0 from image0; a state 1..3 without a picture copies state 0. True when state 0 decodes
    // to a non-empty picture (a picture of another state that does not decode leaves that state
    // with size 0 and no grid). Draw mode, margins and margin rectangle go to all four states.
    bool Load(const Bytes& image0, const std::optional<Bytes>& image1 = std::nullopt,
              const std::optional<Bytes>& image2 = std::nullopt, const std::optional<Bytes>& image3 = std::nullopt,
              std::optional<int> cornerSize = std::nullopt, std::optional<int> inset = std::nullopt,
              int drawMode = 0, const SkinMargins& margins = {}, const RectF& marginRect = {});
    // Analyses picture into the state record; width | height << 16 of the picture, 0 when it
    // does not decode.
    std::int32_t AnalyseNineGrid(const Bytes& picture, SkinStateRecord& state);

    SIZE GetSize(int state) const;
    SIZE GetSize0() const { return GetSize(0); }
    SIZE GetSize1() const { return GetSize(1); }
    SIZE GetSize2() const { return GetSize(2); }
    SIZE GetSize3() const { return GetSize(3); }
    bool IsLoaded() const { return loaded_ != 0; }
    int GetInset() const { return inset_; }
    int GetCornerSize() const { return cornerSize_; }
    void SetDestRect(int x, int y, int width, int height);

    // Draws one state into graphics (left in SmoothingModeNone). Nothing is reported; GDI+ failures
    // only reach LastStatus.
    void DrawRecord(GraphicsOperations& graphics, const SkinStateRecord& state);
    void DrawState(int state, GraphicsOperations& graphics);
    void DrawState0(GraphicsOperations& graphics) { DrawState(0, graphics); }
    void DrawState1(GraphicsOperations& graphics) { DrawState(1, graphics); }
    void DrawState2(GraphicsOperations& graphics) { DrawState(2, graphics); }
    void DrawState3(GraphicsOperations& graphics) { DrawState(3, graphics); }
    // Nine stretched parts of picture into (x, y, width, height), cut by the margins; sizes are
    // not clamped (too wide margins draw nothing).
    static void DrawNineGridByMargins(GraphicsOperations& graphics, const Bitmap& picture, int x, int y, int width,
                                      int height, const SkinMargins& margins);

    // Not loaded, no pictures, no cells; draw modes, margins and margin rectangles stay.
    void Clear();
    SkinImage* GetPointer() { return this; }

    void SetMarginsAll(const SkinMargins& margins, const RectF& marginRect);
    // For states 0..3 stores margins when given; returns that state's margins (any other state:
    // nothing stored, state 0's returned).
    SkinMargins StateMargins(int state, const std::optional<SkinMargins>& margins = std::nullopt);
    RectF StateMarginRect(int state, const std::optional<RectF>& marginRect = std::nullopt);
    std::string Text(const std::optional<std::string>& text = std::nullopt);

    // The record of state 0..3; any other state gives an empty record.
    const SkinStateRecord& GetState(int state) const;

private:
    struct PictureSize {
        int width = 0;
        int height = 0;
    };
    SkinStateRecord* StateOrNull(int state);

    int loaded_ = 0;
    int cornerSize_ = 10;
    int inset_ = 3;
    std::array<SkinStateRecord, kStates> states_;
    int destX_ = 0;
    int destY_ = 0;
    int destWidth_ = 0;
    int destHeight_ = 0;
    std::array<PictureSize, kStates> sizes_;
    // The decoded picture of one analysis or drawing; empty between them.
    Bitmap scratchBitmap_;
    std::string text_;
};

}  // namespace drawing
