// Icons read from the bytes of an ICO file.
#pragma once

#include <string_view>

#include "platform/unique_handle.h"

// An icon of the given size made from one image of an ICO file: the image of that size, else the
// smallest larger one, else the largest; of images of one size the one with more colours. An image
// the system cannot read is passed over for the next best. Empty when the bytes are no ICO file
// or hold no readable image (the directory and every image are checked against the bytes).
UniqueIcon IconFromIcoFile(std::string_view bytes, int width, int height);
