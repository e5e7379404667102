// Fixtures of the drawing tests: GDI+ started, LastStatus cleared, and a drawing surface.
#pragma once

#include <gtest/gtest.h>

#include "drawing/drawing_object.h"

class GdiplusTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(drawing::StartGdiplus());
        drawing::LastStatus = Gdiplus::Ok;
    }
};

// A transparent 32-bit ARGB bitmap with a graphics context on it, made straight through the flat
// API: the graphics argument of region and path questions, and a place to draw images.
class TestSurface
    : public drawing::NativeObject<Gdiplus::GpGraphics, &drawing::GdiplusApi::GdipDeleteGraphics> {
public:
    TestSurface(int width, int height) {
        using drawing::Gdip;
        Gdip().GdipCreateBitmapFromScan0(width, height, 0, PixelFormat32bppARGB, nullptr, &bitmap_);
        Gdiplus::GpGraphics* graphics = nullptr;
        if (bitmap_) Gdip().GdipGetImageGraphicsContext(bitmap_, &graphics);
        SetHandle(reinterpret_cast<drawing::NativeHandle>(graphics));
    }
    ~TestSurface() override {
        ReleaseNative();  // the context before its bitmap
        if (bitmap_) drawing::Gdip().GdipDisposeImage(bitmap_);
    }
    Gdiplus::GpGraphics* graphics() const { return native(); }
    Gdiplus::GpBitmap* bitmap() const { return bitmap_; }
    drawing::Argb Pixel(int x, int y) const {
        Gdiplus::ARGB argb = 0;
        drawing::Gdip().GdipBitmapGetPixel(bitmap_, x, y, &argb);
        return argb;
    }

private:
    Gdiplus::GpBitmap* bitmap_ = nullptr;
};
