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

// Encoded picture decoded for reading its size and pixels.
struct DecodedPicture {
    drawing::Bitmap bitmap;
    explicit DecodedPicture(const drawing::Bytes& bytes) { bitmap.CreateFromBytes(bytes); }
    int Width() const { return static_cast<int>(bitmap.GetWidth()); }
    int Height() const { return static_cast<int>(bitmap.GetHeight()); }
    drawing::Argb Pixel(int x, int y) const { return bitmap.GetPixel(x, y); }
};
