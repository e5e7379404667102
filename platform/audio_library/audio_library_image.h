// The audio library (bass.dll) as the program carries it.
#pragma once

#include <string_view>

// The bytes of the library file.
std::string_view AudioLibraryImage();
