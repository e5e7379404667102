/*
 * Reads a matrix's six elements through GDI+; the offset getters take dx and dy from them and give
 * 0 when the read fails.
 */
#include "drawing/matrix.h"

namespace drawing {

bool Matrix::GetElements(std::array<float, 6>& elements) const {
    elements = {};
    return Call(Gdip().GdipGetMatrixElements, native(), elements.data());
}

float Matrix::GetOffsetX() const {
    std::array<float, 6> elements{};
    GetElements(elements);
    return elements[4];
}

float Matrix::GetOffsetY() const {
    std::array<float, 6> elements{};
    GetElements(elements);
    return elements[5];
}

}  // namespace drawing
