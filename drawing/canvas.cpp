#include "drawing/canvas.h"

namespace drawing {

Canvas::Context::~Context() {
    if (graphics) CallQuiet(Gdip().GdipDeleteGraphics, graphics);
}

Canvas& Canvas::operator=(Canvas&& other) noexcept {
    if (this != &other) {
        context_.reset();  // the context before the bitmap it draws on
        Bitmap::operator=(std::move(other));
        GraphicsOperations::operator=(other);
        context_ = std::move(other.context_);
    }
    return *this;
}

void Canvas::OnHandleChanged() {
    context_.reset();
    auto opened = std::make_shared<Context>();
    // GDI+ refuses a context on some bitmaps (indexed formats): the canvas then holds the bitmap
    // without one, and its drawing operations fail. That refusal is not the create's result.
    if (CallQuiet(Gdip().GdipGetImageGraphicsContext, image(), &opened->graphics) == Gdiplus::Ok &&
        opened->graphics)
        context_ = std::move(opened);
}

}  // namespace drawing
