// A 32-bit picture to draw on in the drawing tests, read back pixel by pixel: a blank ARGB
// bitmap with a Graphics opened on it.
#pragma once

#include <gtest/gtest.h>

#include "drawing/bitmap.h"
#include "drawing/graphics.h"

struct ImageSurface {
    drawing::Bitmap bitmap;
    drawing::Graphics graphics;
    ImageSurface(int width, int height) {
        EXPECT_TRUE(bitmap.CreateBlank(width, height));
        EXPECT_TRUE(graphics.CreateFromImage(bitmap));
    }
    ~ImageSurface() { graphics.Delete(); }
    drawing::Argb Pixel(int x, int y) const { return bitmap.GetPixel(x, y); }
    bool Inked(int x, int y) const { return (Pixel(x, y) >> 24) != 0; }
};

// Colour channels of an ARGB value.
inline int Alpha(drawing::Argb c) { return int(c >> 24); }
inline int Red(drawing::Argb c) { return int((c >> 16) & 0xFF); }
inline int Green(drawing::Argb c) { return int((c >> 8) & 0xFF); }
inline int Blue(drawing::Argb c) { return int(c & 0xFF); }
