// The benchmarks' audio library (bass_bench.dll) as the timed program carries it.
#pragma once

#include <string_view>

// The bytes of the library file.
std::string_view BenchAudioLibraryImage();
