// DcImage: a picture drawn once into a memory device context of its own size (a 32-bit DIB with
// premultiplied alpha), so that painters blend it (drawing::DeviceContext) without decoding it
// again on every paint.
//
// The object owns its device context and bitmap as one: a load or Release frees the previous
// pair, and so does the destructor. A copy is deep (a new device context holding the same
// pixels); a move hands the context over.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "drawing/bitmap.h"
#include "drawing/device_context.h"
#include "drawing/dib_canvas.h"

namespace toolkit {

class DcImage final : public drawing::DcPicture {
public:
    DcImage() = default;
    DcImage(const DcImage& other);
    DcImage& operator=(const DcImage& other);
    DcImage(DcImage&& other) noexcept;
    DcImage& operator=(DcImage&& other) noexcept;
    ~DcImage() = default;

    // Decodes a whole encoded picture (PNG, GIF, JPEG, ICO, BMP) and draws it into a new context
    // of the picture's size, turned by angle degrees (clockwise) about its centre when the angle
    // is given and further than 1e-7 from 0; corners that turn outside the size are cut off.
    // The previous picture is released first. 0 for empty bytes (the object stays empty); 1
    // otherwise, also for bytes that do not decode, which leave the object empty (size 0 x 0).
    int LoadFromBytes(std::span<const std::uint8_t> bytes, std::optional<float> angle = std::nullopt);
    // The same with a picture already decoded (a Bitmap or a Canvas), which is left as it is.
    // 0 when it holds no picture (the object is then empty), else 1.
    int LoadFromImage(const drawing::Bitmap& image, std::optional<float> angle = std::nullopt);
    // Frees the context; the object is empty afterwards.
    void Release();

    HDC GetDc() const override { return surface_.GetHDC(); }
    int GetWidth() const override { return surface_.GetWidth(); }
    int GetHeight() const override { return surface_.GetHeight(); }

private:
    // Draws image (of its own size) into a new surface; an empty object when that fails.
    void Draw(const drawing::Bitmap& image, std::optional<float> angle);

    drawing::DibCanvas surface_;
};

}  // namespace toolkit
