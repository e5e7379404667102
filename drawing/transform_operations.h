// The transform operations that pens and brushes share, each class with its own GDI+ functions:
//   class Pen : public NativeObject<...>,
//               public TransformOperations<Pen, Gdiplus::GpPen, &GdiplusApi::GdipGetPenTransform, ...>
// The class's native object is its handle (DrawingObject::GetHandle).
#pragma once

#include "drawing/matrix.h"

namespace drawing {

template <class Derived, class Native, auto GetFn, auto SetFn, auto ResetFn, auto MultiplyFn, auto TranslateFn,
          auto ScaleFn, auto RotateFn>
class TransformOperations {
public:
    // Fills the target's own matrix; false when the target holds none.
    bool GetTransform(Matrix& target) const {
        return target.native() && Call(Gdip().*GetFn, self(), target.native());
    }
    bool SetTransform(const Matrix& matrix) { return Call(Gdip().*SetFn, self(), matrix.native()); }
    bool ResetTransform() { return Call(Gdip().*ResetFn, self()); }
    bool MultiplyTransform(const Matrix& matrix, MatrixOrder order = MatrixOrderPrepend) {
        return Call(Gdip().*MultiplyFn, self(), matrix.native(), order);
    }
    bool TranslateTransform(float dx, float dy, MatrixOrder order = MatrixOrderPrepend) {
        return Call(Gdip().*TranslateFn, self(), dx, dy, order);
    }
    bool ScaleTransform(float sx, float sy, MatrixOrder order = MatrixOrderPrepend) {
        return Call(Gdip().*ScaleFn, self(), sx, sy, order);
    }
    bool ScaleTransformAt(float sx, float sy, PointF center, MatrixOrder order = MatrixOrderPrepend) {
        return CallAboutPoint(Gdip().*TranslateFn, Gdip().*ScaleFn, self(), center, order, sx, sy);
    }
    bool RotateTransform(float angle, MatrixOrder order = MatrixOrderPrepend) {
        return Call(Gdip().*RotateFn, self(), angle, order);
    }
    bool RotateTransformAt(float angle, PointF center, MatrixOrder order = MatrixOrderPrepend) {
        return CallAboutPoint(Gdip().*TranslateFn, Gdip().*RotateFn, self(), center, order, angle);
    }

protected:
    TransformOperations() = default;

private:
    Native* self() const { return reinterpret_cast<Native*>(static_cast<const Derived*>(this)->GetHandle()); }
};

}  // namespace drawing
