// Test pictures made pixel by pixel and encoded as PNG, and decoded again for reading.
#pragma once

#include <gtest/gtest.h>

#include <functional>

#include "drawing/bitmap.h"

// A width x height 32-bit ARGB picture whose pixel (x, y) is colour(x, y), as PNG bytes.
inline drawing::Bytes MakePicture(int width, int height, const std::function<drawing::Argb(int, int)>& colour) {
    drawing::Bitmap picture;
    EXPECT_TRUE(picture.CreateBlank(width, height));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) picture.SetPixel(x, y, colour(x, y));
    }
    return picture.SaveToBytes();
}

// One opaque colour all over.
inline drawing::Bytes MakeFilledPicture(int width, int height, drawing::Argb colour) {
    return MakePicture(width, height, [colour](int, int) { return colour; });
}

// A size x size nine-grid skin picture: opaque magenta marks at a third and two thirds of row 1
// and of column 1, every other pixel tint with an alpha and a shade that change from pixel to
// pixel (so that a cell drawn in the wrong place or blended twice shows).
inline drawing::Bytes MakeNineGridPicture(int size, drawing::Argb tint) {
    const int first = size / 3, second = 2 * size / 3;
    return MakePicture(size, size, [=](int x, int y) -> drawing::Argb {
        if ((y == 1 && (x == first || x == second)) || (x == 1 && (y == first || y == second))) return 0xFFFF00FF;
        const drawing::Argb alpha = 96 + drawing::Argb((x * 7 + y * 13) % 160);
        const drawing::Argb shade = drawing::Argb((x * 11 + y * 5) % 64);
        return alpha << 24 | ((tint & 0xFFFFFF) ^ (shade << 16 | shade << 8 | shade));
    });
}

// Little-endian numbers appended to a file under construction.
inline void PutLittle16(drawing::Bytes& b, unsigned v) {
    b.push_back(std::uint8_t(v));
    b.push_back(std::uint8_t(v >> 8));
}
inline void PutLittle32(drawing::Bytes& b, unsigned v) {
    PutLittle16(b, v & 0xFFFF);
    PutLittle16(b, v >> 16);
}

// An icon file with one 32-bit image of width x height, every pixel the colour given.
inline drawing::Bytes MakeIcon(int width, int height, drawing::Argb colour) {
    const unsigned maskRow = unsigned((width + 31) / 32 * 4);
    const unsigned imageSize = 40 + unsigned(width * height * 4) + maskRow * unsigned(height);
    drawing::Bytes b;
    PutLittle16(b, 0), PutLittle16(b, 1), PutLittle16(b, 1);  // icon directory: one image
    b.push_back(std::uint8_t(width)), b.push_back(std::uint8_t(height)), b.push_back(0), b.push_back(0);
    PutLittle16(b, 1), PutLittle16(b, 32), PutLittle32(b, imageSize), PutLittle32(b, 6 + 16);
    PutLittle32(b, 40), PutLittle32(b, unsigned(width)), PutLittle32(b, unsigned(height * 2));  // colour and mask rows
    PutLittle16(b, 1), PutLittle16(b, 32), PutLittle32(b, BI_RGB);
    for (int i = 0; i < 5; ++i) PutLittle32(b, 0);
    for (int i = 0; i < width * height; ++i) PutLittle32(b, colour);
    b.insert(b.end(), maskRow * unsigned(height), 0);  // nothing masked out
    return b;
}

// Encoded picture decoded for reading its size and pixels.
struct DecodedPicture {
    drawing::Bitmap bitmap;
    explicit DecodedPicture(const drawing::Bytes& bytes) { bitmap.CreateFromBytes(bytes); }
    int Width() const { return static_cast<int>(bitmap.GetWidth()); }
    int Height() const { return static_cast<int>(bitmap.GetHeight()); }
    drawing::Argb Pixel(int x, int y) const { return bitmap.GetPixel(x, y); }
};
