// Fixture of the drawing tests: GDI+ started, LastStatus cleared.
#pragma once

#include <gtest/gtest.h>

#include "drawing/gdiplus_api.h"

class GdiplusTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(drawing::StartGdiplus());
        drawing::LastStatus = Gdiplus::Ok;
    }
};
