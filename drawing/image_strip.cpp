/*
 * Keeps an ordered, 1-based list of encoded images with their sizes, made by cutting one source
 * image into cells or by adding images one at a time, and joins them back into one PNG. Cutting
 * decodes the source into sourceBitmap_, clones each cell area into cellBitmap_, encodes it as
 * uncompressed PNG and hands the cell to DecodedImageCache with those bytes. Splitting by key
 * colour cuts at separator columns; JoinImages places images side by side with one-pixel
 * key-colour lines between them.
 */
#include "drawing/image_strip.h"

#include <algorithm>

#include "drawing/canvas.h"
#include "drawing/decoded_image_cache.h"
#include "drawing/graphics.h"
#include "drawing/pen.h"
#include "drawing/png_writer.h"

namespace drawing {

namespace {

// Cells are cut and joins made in 32-bit ARGB, and stored as PNG.
constexpr PixelFormat kCellFormat = PixelFormat32bppARGB;

Bytes EncodePng(const Bitmap& picture) { return picture.SaveToBytes(kPngFormat); }

// Two opaque magenta lines across the cell each way, one pixel either side of its middle.
void DrawMarkers(Bitmap& cell, int width, int height) {
    // Without a graphics object no markers are drawn and the cell is left as cloned.
    Graphics graphics;
    if (!graphics.CreateFromImage(cell)) return;
    Pen pen;
    pen.Create(RgbToArgb(0xFF00FF), 1.0f);
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    // For a 10 x 6 cell, midX is 5 and midY 3, so lines run at y = 2 and 4 and at x = 4 and 6.
    const float midX = w / 2, midY = h / 2;
    graphics.DrawLine(pen, 0, midY - 1, w, midY - 1);
    graphics.DrawLine(pen, 0, midY + 1, w, midY + 1);
    graphics.DrawLine(pen, midX - 1, 0, midX - 1, h);
    graphics.DrawLine(pen, midX + 1, 0, midX + 1, h);
    pen.Delete();
    graphics.Delete();
}

}  // namespace

ImageStrip::ImageStrip(const ImageStrip& other)
    : totalWidth_(other.totalWidth_),
      totalHeight_(other.totalHeight_),
      cellBitmap_(other.cellBitmap_),
      count_(other.count_),
      entries_(other.entries_),
      sourceBitmap_(other.sourceBitmap_),
      decoder_(other.decoder_),
      keyColour_(other.keyColour_) {}

// Leaves the key colour and both bitmaps alone; Clear also restores the default key colour.
void ImageStrip::Reset() {
    totalWidth_ = 0;
    totalHeight_ = 0;
    count_ = 0;
    entries_.clear();
}

// Returns the number of cells, or 0 for empty bytes.
int ImageStrip::Load(const Bytes& bytes, COLORREF keyColour) {
    Reset();
    keyColour_ = keyColour;
    return SplitByKeyColour(bytes);
}

void ImageStrip::AppendCell(int x, int y, int width, int height, bool markers) {
    // The entry keeps the requested width and height even when the clone fails, and is then added
    // with empty bytes.
    StripEntry entry{{}, width, height};
    const RectF area(static_cast<float>(x), static_cast<float>(y), static_cast<float>(width),
                     static_cast<float>(height));
    if (sourceBitmap_.CloneArea(area, kCellFormat, cellBitmap_)) {
        if (markers) DrawMarkers(cellBitmap_, width, height);
        // Uncompressed: strips are cut by the dozen at start-up, and the system's encoder costs
        // a millisecond or more a cell.
        entry.bytes = EncodePngUncompressed(cellBitmap_);
        // The cell is what its bytes decode to (the encoding is lossless, 32-bit with alpha): the
        // first drawing of the cell takes it as it is instead of decoding it again.
        DecodedImageCache::Keep(entry.bytes, std::move(cellBitmap_));
    }
    // Runs on both paths, so no cell image stays held between calls.
    cellBitmap_.Dispose();
    entries_.push_back(std::move(entry));
}

int ImageStrip::SplitByKeyColour(const Bytes& bytes) {
    if (bytes.empty()) return 0;
    sourceBitmap_.Dispose();
    sourceBitmap_.CreateFromBytes(bytes);
    const int width = static_cast<int>(sourceBitmap_.GetWidth());
    const int height = static_cast<int>(sourceBitmap_.GetHeight());
    cellBitmap_.Dispose();
    totalWidth_ = width;
    totalHeight_ = height;

    // Column 0 always belongs to the first cell; a separator in the last column leaves an empty
    // last cell, which GDI+ refuses to cut (an entry of width 0 with empty bytes).
    const Argb separator = RgbToArgb(keyColour_, 255);
    int start = 0;
    for (int x = 1; x < width; ++x) {
        // A column is a separator when its pixel in row 2 equals the key colour at full alpha.
        if (sourceBitmap_.GetPixel(x, 2) != separator) continue;
        // Example: width 10 with a separator at x = 4 gives a cell of width 4 from 0, then start
        // becomes 5 and the final cell covers 5 to 9, width 5.
        AppendCell(start, 0, x - start, height, false);
        start = x + 1;
    }
    AppendCell(start, 0, width - start, height, false);

    sourceBitmap_.Dispose();
    count_ = static_cast<int>(entries_.size());
    return count_;
}

int ImageStrip::Split(const Bytes& bytes, int cellSize, bool horizontal, bool markers) {
    count_ = 0;
    entries_.clear();
    sourceBitmap_.CreateFromBytes(bytes);
    const int width = static_cast<int>(sourceBitmap_.GetWidth());
    const int height = static_cast<int>(sourceBitmap_.GetHeight());
    totalWidth_ = width;
    totalHeight_ = height;
    // A cell size below 1 gives no cells and a count of 0.
    if (cellSize >= 1) {
        const int extent = horizontal ? width : height;
        // Cells start every cellSize pixels: width 10 with cellSize 4 asks for cells at 0, 4 and
        // 8, each 4 wide.
        for (int at = 0; at < extent; at += cellSize) {
            if (horizontal) {
                AppendCell(at, 0, cellSize, height, markers);
            } else {
                AppendCell(0, at, width, cellSize, markers);
            }
        }
    }
    sourceBitmap_.Dispose();
    count_ = static_cast<int>(entries_.size());
    return count_;
}

int ImageStrip::SplitHorizontal(const Bytes& bytes, int cellWidth, bool markers) {
    return Split(bytes, cellWidth, true, markers);
}

int ImageStrip::SplitVertical(const Bytes& bytes, int cellHeight, bool markers) {
    return Split(bytes, cellHeight, false, markers);
}

int ImageStrip::Add(const Bytes& bytes) {
    if (bytes.empty()) return 0;
    // Decodes only to read the size; the entry keeps the bytes as given, and the width adds to
    // totalWidth_ while totalHeight_ is unchanged.
    decoder_.CreateFromBytes(bytes);
    const int width = static_cast<int>(decoder_.GetWidth());
    const int height = static_cast<int>(decoder_.GetHeight());
    decoder_.Dispose();
    entries_.push_back({bytes, width, height});
    count_ += 1;
    totalWidth_ += width;
    return count_;
}

bool ImageStrip::Remove(int index) {
    // Indices are 1-based; an index out of range returns false and changes nothing.
    if (index < 1 || index > static_cast<int>(entries_.size())) return false;
    // The entry's sizes are read before erase, while the reference is still valid.
    const StripEntry& entry = entries_[static_cast<size_t>(index - 1)];
    count_ -= 1;
    totalWidth_ -= entry.width;
    totalHeight_ -= entry.height;
    entries_.erase(entries_.begin() + (index - 1));
    return true;
}

const StripEntry* ImageStrip::Entry(int index) const {
    // Bounded by the entries actually held as well as by count.
    const int held = std::min(count_, static_cast<int>(entries_.size()));
    return index >= 1 && index <= held ? &entries_[static_cast<size_t>(index - 1)] : nullptr;
}

Bytes ImageStrip::GetBytes(int index) const {
    const StripEntry* entry = Entry(index);
    return entry ? entry->bytes : Bytes();
}

int ImageStrip::GetWidth(int index) const {
    const StripEntry* entry = Entry(index);
    return entry ? entry->width : 0;
}

int ImageStrip::GetHeight(int index) const {
    const StripEntry* entry = Entry(index);
    return entry ? entry->height : 0;
}

void ImageStrip::Clear() {
    Reset();
    keyColour_ = kStripKeyColour;
}

Bytes ImageStrip::Join() const {
    std::vector<Bytes> images;
    images.reserve(entries_.size());
    for (const StripEntry& entry : entries_) images.push_back(entry.bytes);
    return JoinImages(images, keyColour_);
}

// With a colour given, sets it first; either way returns the colour now in use.
COLORREF ImageStrip::KeyColour(std::optional<COLORREF> colour) {
    if (colour) keyColour_ = *colour;
    return keyColour_;
}

Bytes JoinImages(const std::vector<Bytes>& images, COLORREF keyColour) {
    if (images.empty()) return Bytes();
    std::vector<Canvas> decoded(images.size());
    int height = 0;
    // Starts at one pixel per gap between images: two images of widths 3 and 5 give 1 + 3 + 5 = 9,
    // and height is the tallest image.
    int width = static_cast<int>(images.size()) - 1;
    for (size_t i = 0; i < images.size(); ++i) {
        decoded[i].CreateFromBytes(images[i]);
        width += static_cast<int>(decoded[i].GetWidth());
        height = std::max(height, static_cast<int>(decoded[i].GetHeight()));
    }

    Canvas strip;
    // The blank strip is made by encoding a blank bitmap and decoding those bytes again.
    strip.CreateFromBytes(CreateBlankImageBytes(width, height));
    strip.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
    Pen pen;
    pen.Create(RgbToArgb(keyColour, 255), 1.0f, Gdiplus::UnitPixel);

    float x = 0;
    for (size_t i = 0; i < decoded.size(); ++i) {
        const float w = static_cast<float>(decoded[i].GetWidth());
        strip.DrawImageAt(decoded[i], x, 0);
        // The line sits in the gap column at x + w, and the next image starts one past it: for
        // widths 3 and 5 the line is at x = 3 and the second image at 4.
        if (i + 1 < decoded.size()) strip.DrawLine(pen, x + w, 0, x + w, static_cast<float>(height));
        x += w + 1;
        decoded[i].Dispose();
    }

    Bytes result = EncodePng(strip);
    strip.Dispose();
    pen.Delete();
    return result;
}

Bytes CreateBlankImageBytes(int width, int height) {
    Bitmap blank;
    Bytes bytes;
    // The bytes stay empty when the blank bitmap cannot be made.
    if (blank.CreateBlank(width, height, kCellFormat)) bytes = EncodePng(blank);
    blank.Dispose();
    return bytes;
}

}  // namespace drawing
