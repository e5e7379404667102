// Reading stored picture files as their formats lay them out, for the tests of the program's
// artwork: the PNG header, the GIF screen descriptor, the ICO directory and the JPEG frame type,
// and ARGB channels of decoded pixels.
#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace picture_files {

using Span = std::span<const std::uint8_t>;

inline std::vector<std::uint8_t> ToBytes(Span bytes) { return {bytes.begin(), bytes.end()}; }

inline std::uint32_t BigEndian32(Span bytes, size_t at) {
    return std::uint32_t(bytes[at]) << 24 | std::uint32_t(bytes[at + 1]) << 16 | std::uint32_t(bytes[at + 2]) << 8 |
           bytes[at + 3];
}
inline std::uint32_t LittleEndian16(Span bytes, size_t at) { return bytes[at] | std::uint32_t(bytes[at + 1]) << 8; }
inline std::uint32_t LittleEndian32(Span bytes, size_t at) {
    return LittleEndian16(bytes, at) | LittleEndian16(bytes, at + 2) << 16;
}

struct PngHeader {
    int width = 0;
    int height = 0;
    int bitDepth = 0;
    int colourType = 0;  // 2 RGB, 3 palette, 6 RGBA
};

// The IHDR of a PNG file; nothing without the signature and IHDR first.
inline std::optional<PngHeader> ReadPngHeader(Span bytes) {
    static constexpr std::uint8_t kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (bytes.size() < 33 || !std::equal(std::begin(kSignature), std::end(kSignature), bytes.begin())) return {};
    if (BigEndian32(bytes, 8) != 13 || bytes[12] != 'I' || bytes[13] != 'H' || bytes[14] != 'D' || bytes[15] != 'R') {
        return {};
    }
    return PngHeader{int(BigEndian32(bytes, 16)), int(BigEndian32(bytes, 20)), bytes[24], bytes[25]};
}

struct GifHeader {
    int width = 0;
    int height = 0;
    int globalColours = 0;  // entries of the global colour table, 0 without one
};

inline std::optional<GifHeader> ReadGifHeader(Span bytes) {
    if (bytes.size() < 13 || !std::equal(bytes.begin(), bytes.begin() + 6, "GIF89a")) return {};
    const std::uint8_t flags = bytes[10];
    return GifHeader{int(LittleEndian16(bytes, 6)), int(LittleEndian16(bytes, 8)),
                     (flags & 0x80) ? 2 << (flags & 7) : 0};
}

struct IconEntry {
    int width = 0;  // 0 in the file means 256
    int height = 0;
    int bitCount = 0;
    Span image;  // the entry's bytes
};

// The entries of an ICO file; empty when the directory is malformed or an entry lies outside it.
inline std::vector<IconEntry> ReadIconDirectory(Span bytes) {
    if (bytes.size() < 6 || LittleEndian16(bytes, 0) != 0 || LittleEndian16(bytes, 2) != 1) return {};
    const size_t count = LittleEndian16(bytes, 4);
    if (bytes.size() < 6 + 16 * count) return {};
    std::vector<IconEntry> entries;
    for (size_t i = 0; i < count; ++i) {
        const size_t at = 6 + 16 * i;
        const std::uint64_t size = LittleEndian32(bytes, at + 8), offset = LittleEndian32(bytes, at + 12);
        if (offset > bytes.size() || size > bytes.size() - offset) return {};
        entries.push_back({bytes[at] ? bytes[at] : 256, bytes[at + 1] ? bytes[at + 1] : 256,
                           int(LittleEndian16(bytes, at + 6)), bytes.subspan(offset, size)});
    }
    return entries;
}

// The start-of-frame marker of a JPEG file (0xC0 baseline, 0xC2 progressive...), 0 when none
// comes before the first scan.
inline int JpegFrameMarker(Span bytes) {
    if (bytes.size() < 4 || bytes[0] != 0xFF || bytes[1] != 0xD8) return 0;
    size_t at = 2;
    while (at + 4 <= bytes.size() && bytes[at] == 0xFF) {
        const int marker = bytes[at + 1];
        if (marker == 0xDA) return 0;
        if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC) return marker;
        at += 2 + ((size_t(bytes[at + 2]) << 8) | bytes[at + 3]);
    }
    return 0;
}

// Channels of a 0xAARRGGBB pixel.
inline int Alpha(std::uint32_t argb) { return int(argb >> 24); }
inline int Red(std::uint32_t argb) { return int(argb >> 16 & 0xFF); }
inline int Green(std::uint32_t argb) { return int(argb >> 8 & 0xFF); }
inline int Blue(std::uint32_t argb) { return int(argb & 0xFF); }
inline std::uint32_t Rgb(std::uint32_t argb) { return argb & 0xFFFFFF; }

}  // namespace picture_files
