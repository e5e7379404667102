/*
 * Builds a PNG file by hand: the picture's rows are rearranged into RGBA bytes with a filter byte
 * each, wrapped in a zlib stream of stored deflate blocks, and written as IHDR, IDAT and IEND
 * chunks, each closed by a CRC-32. EncodePngUncompressed only locks a bitmap's pixels as 32-bit
 * ARGB and passes them on to EncodeArgbPng.
 */
#include "drawing/png_writer.h"

#include <array>
#include <string_view>

namespace drawing {
namespace {

const std::array<std::uint32_t, 256>& CrcTable() {
    // The CRC-32 lookup table over the reflected polynomial that PNG uses, built once on the first
    // call.
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    return table;
}

void AppendBigEndian(Bytes& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(value >> shift));
}

// A chunk: length, type, data, and the CRC of type and data.
void AppendChunk(Bytes& out, std::string_view type, const Bytes& data) {
    AppendBigEndian(out, static_cast<std::uint32_t>(data.size()));
    const std::size_t crcFrom = out.size();
    out.insert(out.end(), type.begin(), type.end());
    out.insert(out.end(), data.begin(), data.end());
    // Starts from all ones and ends with a XOR by all ones, as CRC-32 requires.
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = crcFrom; i < out.size(); ++i) crc = CrcTable()[(crc ^ out[i]) & 0xFF] ^ (crc >> 8);
    AppendBigEndian(out, crc ^ 0xFFFFFFFFu);
}

// A zlib stream of stored deflate blocks holding raw.
Bytes StoredZlib(const Bytes& raw) {
    constexpr std::size_t kBlock = 65535;
    Bytes out;
    // Room for the two-byte header, five header bytes per block and the four-byte checksum: e.g.
    // 100 bytes need 2 + 5 + 100 + 4 = 111, within 100 + 0 + 11.
    out.reserve(raw.size() + raw.size() / kBlock * 5 + 11);
    out.push_back(0x78);  // deflate, 32K window
    out.push_back(0x01);  // no dictionary, lowest level; (0x78 << 8 | 0x01) is a multiple of 31
    std::size_t at = 0;
    // A do-while, so that empty input still gets one final block of length 0.
    do {
        const std::size_t length = std::min(kBlock, raw.size() - at);
        const bool last = at + length == raw.size();
        out.push_back(last ? 1 : 0);
        // LEN in little-endian order, then its ones' complement NLEN; e.g. length 10 gives 0A 00
        // F5 FF.
        out.push_back(static_cast<std::uint8_t>(length));
        out.push_back(static_cast<std::uint8_t>(length >> 8));
        out.push_back(static_cast<std::uint8_t>(~length));
        out.push_back(static_cast<std::uint8_t>(~length >> 8));
        out.insert(out.end(), raw.begin() + static_cast<std::ptrdiff_t>(at),
                   raw.begin() + static_cast<std::ptrdiff_t>(at + length));
        at += length;
    } while (at < raw.size());
    // Adler-32 of the raw data, which zlib places big-endian after the blocks.
    std::uint32_t a = 1, b = 0;
    for (const std::uint8_t byte : raw) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    AppendBigEndian(out, (b << 16) | a);
    return out;
}

}  // namespace

Bytes EncodeArgbPng(int width, int height, const std::uint8_t* pixels, int stride) {
    if (width <= 0 || height <= 0 || !pixels) return {};
    // Each row: filter type 0 (none), then red, green, blue, alpha per pixel.
    Bytes raw;
    raw.reserve(static_cast<std::size_t>(height) * (static_cast<std::size_t>(width) * 4 + 1));
    for (int y = 0; y < height; ++y) {
        // stride may exceed width * 4 because of row padding, so each row starts from its own
        // offset.
        const std::uint8_t* row = pixels + static_cast<std::ptrdiff_t>(y) * stride;
        raw.push_back(0);
        for (int x = 0; x < width; ++x) {
            const std::uint8_t* p = row + static_cast<std::ptrdiff_t>(x) * 4;
            // Memory holds blue, green, red, alpha; PNG wants red, green, blue, alpha.
            raw.insert(raw.end(), {p[2], p[1], p[0], p[3]});
        }
    }
    Bytes header;
    AppendBigEndian(header, static_cast<std::uint32_t>(width));
    AppendBigEndian(header, static_cast<std::uint32_t>(height));
    header.insert(header.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, adaptive filters, no interlace

    Bytes png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    AppendChunk(png, "IHDR", header);
    AppendChunk(png, "IDAT", StoredZlib(raw));
    AppendChunk(png, "IEND", {});
    return png;
}

Bytes EncodePngUncompressed(Bitmap& picture) {
    const int width = static_cast<int>(picture.GetWidth());
    const int height = static_cast<int>(picture.GetHeight());
    if (width <= 0 || height <= 0) return {};
    Gdiplus::BitmapData data{};
    const Rect whole(0, 0, width, height);
    // LockBits is asked for 32-bit ARGB, so GDI+ hands the pixels over in that layout whatever the
    // bitmap's own format.
    if (!picture.LockBits(whole, Gdiplus::ImageLockModeRead, PixelFormat32bppARGB, data)) return {};
    Bytes png = EncodeArgbPng(width, height, static_cast<const std::uint8_t*>(data.Scan0), data.Stride);
    picture.UnlockBits(data);
    return png;
}

}  // namespace drawing
