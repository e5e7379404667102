#include "platform/icon_file.h"

#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

std::uint32_t Read16(std::string_view bytes, std::size_t at) {
    return static_cast<std::uint8_t>(bytes[at]) | static_cast<std::uint32_t>(static_cast<std::uint8_t>(bytes[at + 1])) << 8;
}
std::uint32_t Read32(std::string_view bytes, std::size_t at) { return Read16(bytes, at) | Read16(bytes, at + 2) << 16; }

struct IcoImage {
    int size = 0;       // the larger of width and height
    int bitCount = 0;
    std::string_view data;
};

// Whether the image's bytes hold all that its header promises, so that the system never reads
// past them: a PNG (its own reader checks the rest) or an uncompressed device-independent bitmap
// with its colour table, its colour rows and its mask rows (32-bit images may go without a mask).
bool IsCompleteImage(std::string_view data) {
    static constexpr std::string_view kPngSignature("\x89PNG\r\n\x1a\n", 8);
    if (data.substr(0, kPngSignature.size()) == kPngSignature) return true;
    if (data.size() < sizeof(BITMAPINFOHEADER)) return false;
    const std::uint64_t headerSize = Read32(data, 0);
    const auto width = static_cast<std::int32_t>(Read32(data, 4));
    const auto doubleHeight = static_cast<std::int32_t>(Read32(data, 8));
    const std::uint32_t planes = Read16(data, 12);
    const std::uint32_t bits = Read16(data, 14);
    const std::uint32_t compression = Read32(data, 16);
    const std::uint64_t coloursUsed = Read32(data, 32);
    if (headerSize < sizeof(BITMAPINFOHEADER) || headerSize > data.size()) return false;
    if (width < 1 || width > 256 || doubleHeight < 2 || doubleHeight > 512 || planes != 1 || compression != BI_RGB) {
        return false;
    }
    if (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32) return false;
    const std::uint64_t colours = bits <= 8 ? (coloursUsed ? coloursUsed : 1u << bits) : 0;
    if (colours > 256) return false;
    const std::uint64_t rows = static_cast<std::uint64_t>(doubleHeight) / 2;
    const std::uint64_t colourStride = (static_cast<std::uint64_t>(width) * bits + 31) / 32 * 4;
    const std::uint64_t maskStride = (static_cast<std::uint64_t>(width) + 31) / 32 * 4;
    const std::uint64_t withoutMask = headerSize + colours * 4 + colourStride * rows;
    const std::uint64_t needed = bits == 32 ? withoutMask : withoutMask + maskStride * rows;
    return needed <= data.size();
}

// The images of the file's directory whose bytes lie inside the file; empty when it is no ICO.
std::vector<IcoImage> ReadDirectory(std::string_view bytes) {
    constexpr std::size_t kHeader = 6;
    constexpr std::size_t kEntry = 16;
    std::vector<IcoImage> images;
    if (bytes.size() < kHeader || Read16(bytes, 0) != 0 || Read16(bytes, 2) != 1) return images;
    const std::size_t count = Read16(bytes, 4);
    if (count == 0 || bytes.size() < kHeader + count * kEntry) return images;
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t entry = kHeader + i * kEntry;
        const int width = static_cast<std::uint8_t>(bytes[entry]) ? static_cast<std::uint8_t>(bytes[entry]) : 256;
        const int height = static_cast<std::uint8_t>(bytes[entry + 1]) ? static_cast<std::uint8_t>(bytes[entry + 1]) : 256;
        const std::uint64_t length = Read32(bytes, entry + 8);
        const std::uint64_t offset = Read32(bytes, entry + 12);
        if (length == 0 || offset + length > bytes.size()) continue;
        const std::string_view data = bytes.substr(static_cast<std::size_t>(offset), static_cast<std::size_t>(length));
        if (!IsCompleteImage(data)) continue;
        images.push_back({std::max(width, height), static_cast<int>(Read16(bytes, entry + 6)), data});
    }
    return images;
}

}  // namespace

UniqueIcon IconFromIcoFile(std::string_view bytes, int width, int height) {
    std::vector<IcoImage> images = ReadDirectory(bytes);
    const int wanted = std::max(width, height);
    // Best first: the wanted size, then larger ones from the smallest up, then smaller ones from
    // the largest down; more colours first within a size.
    auto rank = [wanted](const IcoImage& image) {
        if (image.size == wanted) return 0;
        return image.size > wanted ? 1 + (image.size - wanted) : 100000 + (wanted - image.size);
    };
    std::stable_sort(images.begin(), images.end(), [&](const IcoImage& a, const IcoImage& b) {
        if (rank(a) != rank(b)) return rank(a) < rank(b);
        return a.bitCount > b.bitCount;
    });
    for (const IcoImage& image : images) {
        // The system reads the image's own header (a device-independent bitmap or a PNG) and
        // scales it to the asked size.
        std::vector<BYTE> data(image.data.begin(), image.data.end());
        UniqueIcon icon(CreateIconFromResourceEx(data.data(), static_cast<DWORD>(data.size()), TRUE, 0x00030000,
                                                 width, height, LR_DEFAULTCOLOR));
        if (icon) return icon;
    }
    return UniqueIcon();
}
