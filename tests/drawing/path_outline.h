// The points and point types of a path, to compare a path with one built by hand.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "drawing/graphics_path.h"

struct Outline {
    std::vector<drawing::PointF> points;
    drawing::Bytes types;
};

inline Outline OutlineOf(const drawing::GraphicsPath& path) {
    Outline o;
    EXPECT_TRUE(path.GetPoints(o.points));
    EXPECT_TRUE(path.GetTypes(o.types));
    return o;
}

inline void ExpectSameOutline(const Outline& a, const Outline& b, const char* name) {
    ASSERT_EQ(a.points.size(), b.points.size()) << name;
    for (size_t i = 0; i < a.points.size(); ++i) {
        EXPECT_FLOAT_EQ(a.points[i].X, b.points[i].X) << name << " point " << i;
        EXPECT_FLOAT_EQ(a.points[i].Y, b.points[i].Y) << name << " point " << i;
    }
    EXPECT_EQ(a.types, b.types) << name;
}
