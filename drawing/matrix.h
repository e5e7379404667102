// Matrix: a GDI+ 3 x 2 affine matrix (m11, m12, m21, m22, dx, dy).
#pragma once

#include <array>
#include <span>

#include "drawing/drawing_object.h"

namespace drawing {

using Gdiplus::MatrixOrder;
using Gdiplus::MatrixOrderPrepend;

// Owns a GDI+ matrix handle; Create or one of the CreateFrom methods supplies it, and each other
// method forwards to one GDI+ call on it and returns whether that call succeeded.
class Matrix : public NativeObject<Gdiplus::GpMatrix, &GdiplusApi::GdipDeleteMatrix> {
public:
    Matrix() = default;
    explicit Matrix(const Matrix&) = default;
    Matrix(Matrix&&) noexcept = default;
    Matrix& operator=(Matrix&&) noexcept = default;


    bool Delete() { return ReleaseNative(); }
    bool Create() { return CreateInto<Gdiplus::GpMatrix>(Gdip().GdipCreateMatrix); }
    // Elements in GDI+ order: a point (x, y) maps to (m11*x + m21*y + dx, m12*x + m22*y + dy);
    // e.g. 2, 0, 0, 1, 5, 0 maps (1, 1) to (7, 1).
    bool CreateFromElements(float m11, float m12, float m21, float m22, float dx, float dy) {
        return CreateInto<Gdiplus::GpMatrix>(Gdip().GdipCreateMatrix2, m11, m12, m21, m22, dx, dy);
    }
    // Maps the rectangle onto the parallelogram of its upper-left, upper-right and lower-left corners.
    bool CreateFromRectPoints(const Gdiplus::RectF& rect, const std::array<Gdiplus::PointF, 3>& points) {
        return CreateInto<Gdiplus::GpMatrix>(Gdip().GdipCreateMatrix3, &rect, points.data());
    }
    bool CreateFromRectPointsI(const Gdiplus::Rect& rect, const std::array<Gdiplus::Point, 3>& points) {
        return CreateInto<Gdiplus::GpMatrix>(Gdip().GdipCreateMatrix3I, &rect, points.data());
    }
    // Makes a separate GDI+ matrix in target, so later changes to either leave the other as it is.
    bool Clone(Matrix& target) const {
        return MakeInto<Gdiplus::GpMatrix>(target, Gdip().GdipCloneMatrix, native());
    }
    bool SetElements(float m11, float m12, float m21, float m22, float dx, float dy) {
        return Call(Gdip().GdipSetMatrixElements, native(), m11, m12, m21, m22, dx, dy);
    }
    // m11, m12, m21, m22, dx, dy; all zero when the call fails.
    bool GetElements(std::array<float, 6>& elements) const;
    // Prepend, the default, applies other before this matrix's current transform when points are
    // mapped; MatrixOrderAppend applies it after. The order parameter means the same for
    // Translate, Rotate, Scale and Shear.
    bool Multiply(const Matrix& other, MatrixOrder order = MatrixOrderPrepend) {
        return Call(Gdip().GdipMultiplyMatrix, native(), other.native(), order);
    }
    bool Translate(float dx, float dy, MatrixOrder order = MatrixOrderPrepend) {
        return Call(Gdip().GdipTranslateMatrix, native(), dx, dy, order);
    }
    float GetOffsetX() const;
    float GetOffsetY() const;
    // angle is in degrees, turning clockwise in a y-down space.
    bool Rotate(float angle, MatrixOrder order = MatrixOrderPrepend) {
        return Call(Gdip().GdipRotateMatrix, native(), angle, order);
    }
    // Turns about center rather than the origin: CallAboutPoint is handed the translate call
    // together with the rotate call, the centre, the order and the angle.
    bool RotateAt(float angle, Gdiplus::PointF center, MatrixOrder order = MatrixOrderPrepend) {
        return CallAboutPoint(Gdip().GdipTranslateMatrix, Gdip().GdipRotateMatrix, native(), center,
                              order, angle);
    }
    // Replaces the elements by those of the inverse; IsInvertible tells beforehand whether one
    // exists.
    bool Invert() { return Call(Gdip().GdipInvertMatrix, native()); }
    bool Scale(float sx, float sy, MatrixOrder order = MatrixOrderPrepend) {
        return Call(Gdip().GdipScaleMatrix, native(), sx, sy, order);
    }
    bool ScaleAt(float sx, float sy, Gdiplus::PointF center, MatrixOrder order = MatrixOrderPrepend) {
        return CallAboutPoint(Gdip().GdipTranslateMatrix, Gdip().GdipScaleMatrix, native(), center,
                              order, sx, sy);
    }
    bool Shear(float shearX, float shearY, MatrixOrder order = MatrixOrderPrepend) {
        return Call(Gdip().GdipShearMatrix, native(), shearX, shearY, order);
    }
    // Back to the identity: unit scale, no rotation or shear, zero offset.
    bool Reset() { return SetElements(1, 0, 0, 1, 0, 0); }
    // Maps the points in place through the whole matrix, offsets included; TransformPointsI does
    // the same with integer points.
    bool TransformPoints(std::span<Gdiplus::PointF> points) const {
        return Call(Gdip().GdipTransformMatrixPoints, native(), points.data(), Count(points));
    }
    bool TransformPointsI(std::span<Gdiplus::Point> points) const {
        return Call(Gdip().GdipTransformMatrixPointsI, native(), points.data(), Count(points));
    }
    // As TransformPoints without the offsets.
    bool VectorTransformPoints(std::span<Gdiplus::PointF> points) const {
        return Call(Gdip().GdipVectorTransformMatrixPoints, native(), points.data(), Count(points));
    }
    bool VectorTransformPointsI(std::span<Gdiplus::Point> points) const {
        return Call(Gdip().GdipVectorTransformMatrixPointsI, native(), points.data(), Count(points));
    }
    // GDI+ answers through a BOOL; any non-zero value counts as true.
    bool IsInvertible() const { return Get<BOOL>(Gdip().GdipIsMatrixInvertible, native()) != FALSE; }
    bool IsIdentity() const { return Get<BOOL>(Gdip().GdipIsMatrixIdentity, native()) != FALSE; }
    bool IsEqual(const Matrix& other) const {
        return Get<BOOL>(Gdip().GdipIsMatrixEqual, native(), other.native()) != FALSE;
    }
};

}  // namespace drawing
