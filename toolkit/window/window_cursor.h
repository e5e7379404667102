// Cursors of toolkit windows: the built-in shapes by number and cursors read from .cur file bytes.
#pragma once

#include <windows.h>

#include <cstdint>
#include <span>

namespace toolkit {

// The built-in cursor that LayeredWindow::SetCursor's shape number names (IDC_ARROW for any
// number without a shape of its own). Each built-in cursor is loaded from the system once.
HCURSOR CursorForShape(int shape);
// The built-in cursor that a single byte names for LayeredWindow::SetCursorBytes (a numbering of
// its own; IDC_ARROW for any other value).
HCURSOR CursorForByte(int value);
// The first image of a .cur file as a cursor (the caller destroys it), or null for bytes that are
// no cursor file: 22 bytes or fewer, a reserved word other than 0, a type other than 2, no image,
// or an image that does not lie wholly within the bytes.
HCURSOR CursorFromBytes(std::span<const std::uint8_t> bytes);

}  // namespace toolkit
