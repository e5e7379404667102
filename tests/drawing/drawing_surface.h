// A 32-bit picture to draw on in the drawing tests, read back pixel by pixel: a blank ARGB
// bitmap with a Graphics opened on it.
#pragma once

#include <gtest/gtest.h>

#include "drawing/bitmap.h"
#include "drawing/graphics.h"
#include "tests/support/picture_files.h"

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
using picture_files::Alpha;
using picture_files::Blue;
using picture_files::Green;
using picture_files::Red;
