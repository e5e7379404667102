// Canvas: a bitmap that carries its own graphics context. It answers every image operation of
// Bitmap and every drawing operation of GraphicsOperations, the latter on a context opened on its
// own bitmap. A canvas has no draw hook.
//
// The context follows the bitmap: every new bitmap (a create operation, or a make-into-target
// operation with the canvas as target) gets a new context, and the context is deleted before
// its bitmap is released or replaced. Copies share the bitmap and the context; both go when the
// last holder lets go.
#pragma once

#include <memory>

#include "drawing/bitmap.h"
#include "drawing/graphics_operations.h"

namespace drawing {

class Canvas : public Bitmap, public GraphicsOperations {
public:
    Canvas() = default;
    explicit Canvas(const Canvas& other) : Bitmap(other), GraphicsOperations(other), context_(other.context_) {}
    Canvas(Canvas&&) noexcept = default;
    Canvas& operator=(Canvas&&) noexcept;
    ~Canvas() override = default;

    // The resolution of the canvas's graphics context (0 without one).
    using GraphicsOperations::GetDpiX;
    using GraphicsOperations::GetDpiY;
    // Whether a graphics context is open on the bitmap (an indexed bitmap gets none).
    bool HasGraphics() const { return context() != nullptr; }

protected:
    Gdiplus::GpGraphics* context() const override { return context_ ? context_->graphics : nullptr; }
    void OnHandleChanging() override { context_.reset(); }
    void OnHandleChanged() override;

private:
    struct Context {
        Gdiplus::GpGraphics* graphics = nullptr;
        Context() = default;
        Context(const Context&) = delete;
        Context& operator=(const Context&) = delete;
        ~Context();
    };
    std::shared_ptr<Context> context_;  // declared after the bases: goes before the bitmap
};

}  // namespace drawing
