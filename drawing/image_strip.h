// ImageStrip: a list of small images (encoded bytes with their size), handed out by 1-based index.
//
// Its stored form is the strip: the images side by side in one picture, cell 1 from column 0,
// neighbouring cells parted by exactly one column of the key colour (fully opaque); every cell
// spans the strip's full height. Load cuts such a strip (only row 2 of each column is examined),
// Join writes one. Images can also be cut by a fixed cell size, added and removed one by one.
// Cut cells are 32-bit ARGB PNG files.
#pragma once

#include <string>
#include <vector>

#include "drawing/bitmap.h"
#include "drawing/canvas.h"

namespace drawing {

// The default key colour of strips (opaque magenta as 0x00BBGGRR).
constexpr COLORREF kStripKeyColour = 0xFF00FF;

struct StripEntry {
    Bytes bytes;
    int width = 0;
    int height = 0;
};

class ImageStrip {
public:
    ImageStrip() = default;
    // A deep copy of the entries, totals and key colour; the scratch members hold nothing
    // between operations, so the copy shares no native object with its source.
    explicit ImageStrip(const ImageStrip& other);
    ImageStrip& operator=(const ImageStrip&) = delete;
    ImageStrip(ImageStrip&&) noexcept = default;
    ImageStrip& operator=(ImageStrip&&) noexcept = default;

    // Replaces the entries by the cells of a strip in that key colour; the count.
    int Load(const Bytes& bytes, COLORREF keyColour = kStripKeyColour);
    // Replaces the entries by cells of cellWidth (cellHeight) pixels from the left (top); the last
    // cell keeps the full size and holds empty bytes where the image ends sooner. markers: draw
    // two magenta lines across each cell in both directions. A size below 1 cuts nothing.
    int SplitHorizontal(const Bytes& bytes, int cellWidth, bool markers = false);
    int SplitVertical(const Bytes& bytes, int cellHeight, bool markers = false);
    // Appends a copy of the bytes (0 x 0 when they do not decode); the new count, 0 for no bytes.
    int Add(const Bytes& bytes);
    // 1-based; false for an index outside the entries.
    bool Remove(int index);
    // Appends the cells of a strip in the current key colour; the count, 0 for no bytes.
    int SplitByKeyColour(const Bytes& bytes);
    // Copies; empty bytes or 0 for an index outside 1..count.
    Bytes GetBytes(int index) const;
    int GetWidth(int index) const;
    int GetHeight(int index) const;
    int GetCount() const { return count_; }
    int GetTotalWidth() const { return totalWidth_; }
    int GetTotalHeight() const { return totalHeight_; }
    // Empties the strip and restores the default key colour.
    void Clear();
    // The entries as one strip in the key colour, PNG; empty without entries.
    Bytes Join() const;
    // Stores a colour when given; returns the key colour.
    COLORREF KeyColour(std::optional<COLORREF> colour = std::nullopt);

private:
    void Reset();
    // Cuts (x, y, width, height) of sourceBitmap_ into a PNG entry; empty bytes when GDI+ refuses.
    void AppendCell(int x, int y, int width, int height, bool markers);
    int Split(const Bytes& bytes, int cellSize, bool horizontal, bool markers);
    const StripEntry* Entry(int index) const;

    int totalWidth_ = 0;
    int totalHeight_ = 0;
    Bitmap cellBitmap_;
    int count_ = 0;
    std::vector<StripEntry> entries_;
    Bitmap sourceBitmap_;
    Canvas decoder_;
    COLORREF keyColour_ = 0;
};

// The images side by side, parted by one key-colour column, as one PNG strip as high as the
// highest image (an image that does not decode counts as 0 x 0). Empty for no images.
Bytes JoinImages(const std::vector<Bytes>& images, COLORREF keyColour = kStripKeyColour);
// A fully transparent 32-bit ARGB picture of that size as PNG; empty when GDI+ refuses the size.
Bytes CreateBlankImageBytes(int width, int height);

}  // namespace drawing
