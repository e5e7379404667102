/*
 * Converts between GDI+'s encoder structures and plain lists of text and bytes. ListEncoders
 * copies GDI+'s codec table into EncoderInfo values, and FindEncoderClsid searches that list.
 * NativeEncoderParameters lays a list out as a native block whose value pointers point into the
 * list, and ReadEncoderParameters copies a native block back. Value byte counts are always the
 * value count times EncoderValueSize, checked by ByteCount.
 */
#include "drawing/image_encoders.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>

#include "drawing/gdiplus_api.h"

namespace drawing {

namespace {

// count * size in bytes, worked out in 64 bits (two 32-bit factors cannot wrap there); nothing
// when the product does not fit this program's address space, as no block can hold that much.
std::optional<size_t> ByteCount(std::uint64_t count, std::uint64_t size) {
    // Example: 300,000,000 values of 16 bytes make 4.8e9 bytes, which exceeds a 32-bit size_t and
    // gives nothing.
    const std::uint64_t bytes = count * size;
    if (bytes > std::numeric_limits<size_t>::max()) return std::nullopt;
    return static_cast<size_t>(bytes);
}

Bytes CopyBytes(const BYTE* data, size_t size) {
    // A null source yields size zero bytes rather than no bytes.
    return data ? Bytes(data, data + size) : Bytes(size, 0);
}

// The bytes of count values of size bytes each; none when their size cannot be real.
Bytes CopyValues(const BYTE* data, std::uint64_t count, std::uint64_t size) {
    const std::optional<size_t> bytes = ByteCount(count, size);
    return bytes ? CopyBytes(data, *bytes) : Bytes();
}

size_t ParametersBytes(size_t n) {
    // Bytes of the header up to the parameter array plus n parameters; with n = 0 it is the header
    // alone.
    return offsetof(Gdiplus::EncoderParameters, Parameter) + n * sizeof(Gdiplus::EncoderParameter);
}

}  // namespace

size_t EncoderValueSize(UINT valueType) {
    switch (valueType) {
        case Gdiplus::EncoderParameterValueTypeByte:
        case Gdiplus::EncoderParameterValueTypeASCII:
        case Gdiplus::EncoderParameterValueTypeUndefined: return 1;
        case Gdiplus::EncoderParameterValueTypeShort: return 2;
        case Gdiplus::EncoderParameterValueTypeLong: return 4;
        case Gdiplus::EncoderParameterValueTypeRational:
        case Gdiplus::EncoderParameterValueTypeLongRange: return 8;
        case Gdiplus::EncoderParameterValueTypeRationalRange: return 16;
        // Unknown types give 0, so their values count as 0 bytes: none are copied and any value
        // passes the size check.
        default: return 0;
    }
}

int ListEncoders(std::vector<EncoderInfo>& encoders) {
    UINT count = 0, size = 0;
    if (!Call(Gdip().GdipGetImageEncodersSize, &count, &size)) return 0;
    // Rounds size up to whole 64-bit words and adds one more, so the table the codec pointers
    // reach into is 8-byte aligned; size 1000 gives 126 words.
    std::vector<std::uint64_t> buffer((size + sizeof(std::uint64_t) - 1) / sizeof(std::uint64_t) + 1);
    auto* codecs = reinterpret_cast<Gdiplus::ImageCodecInfo*>(buffer.data());
    std::vector<EncoderInfo> list(count);
    // If this call fails, list keeps count default entries and still replaces encoders.
    if (count > 0 && Call(Gdip().GdipGetImageEncoders, count, size, codecs)) {
        for (UINT i = 0; i < count; ++i) {
            const Gdiplus::ImageCodecInfo& c = codecs[i];
            EncoderInfo& e = list[i];
            e.clsid = GuidToText(c.Clsid);
            e.formatId = GuidToText(c.FormatID);
            e.codecName = WideToText(c.CodecName);
            e.dllName = WideToText(c.DllName);
            e.formatDescription = WideToText(c.FormatDescription);
            e.filenameExtension = WideToText(c.FilenameExtension);
            e.mimeType = WideToText(c.MimeType);
            e.flags = c.Flags;
            e.version = c.Version;
            e.sigCount = c.SigCount;
            e.sigSize = c.SigSize;
            e.sigPattern = CopyValues(c.SigPattern, c.SigCount, c.SigSize);
            e.sigMask = CopyValues(c.SigMask, c.SigCount, c.SigSize);
        }
    }
    encoders = std::move(list);
    return static_cast<int>(count);
}

std::string FindEncoderClsid(const std::string& format) {
    std::vector<EncoderInfo> encoders;
    // A failed listing leaves encoders empty, so the result is then empty.
    ListEncoders(encoders);
    for (const auto& e : encoders)
        if (e.formatId == format) return e.clsid;
    return std::string();
}

NativeEncoderParameters::NativeEncoderParameters(const EncoderParameterList& list)
    : buffer_((ParametersBytes(list.entries.size()) + sizeof(std::uint64_t) - 1) / sizeof(std::uint64_t)) {
    auto* block = reinterpret_cast<Gdiplus::EncoderParameters*>(buffer_.data());
    // Count never exceeds the entries laid out, even when list.count is larger.
    block->Count = std::min<UINT>(list.count, static_cast<UINT>(list.entries.size()));
    for (size_t i = 0; i < list.entries.size(); ++i) {
        const EncoderParameterEntry& e = list.entries[i];
        const std::optional<size_t> needed = ByteCount(e.numberOfValues, EncoderValueSize(e.valueType));
        // The block is marked invalid but the entry is still laid out.
        if (!needed || e.value.size() < *needed) valid_ = false;
        Gdiplus::EncoderParameter& p = block->Parameter[i];
        p.Guid = TextToGuid(e.category);
        p.NumberOfValues = e.numberOfValues;
        p.Type = e.valueType;
        // Points into the list's own bytes, which is why the list must outlive this block;
        // const_cast only fits the native field's type.
        p.Value = e.value.empty() ? nullptr : const_cast<BYTE*>(e.value.data());
    }
}

EncoderParameterList ReadEncoderParameters(const Gdiplus::EncoderParameters* block, size_t bufferSize) {
    EncoderParameterList list;
    // A buffer too small to hold Count gives an empty list with count 0.
    if (!block || bufferSize < sizeof(UINT)) return list;
    // fits is how many whole parameters follow the header within bufferSize; a buffer shorter than
    // the header fits none.
    const size_t fits = bufferSize < ParametersBytes(0)
                            ? 0
                            : (bufferSize - ParametersBytes(0)) / sizeof(Gdiplus::EncoderParameter);
    // count keeps the block's own Count even when fewer entries fit.
    list.count = block->Count;
    list.entries.resize(std::min<size_t>(block->Count, fits));
    for (size_t i = 0; i < list.entries.size(); ++i) {
        const Gdiplus::EncoderParameter& p = block->Parameter[i];
        EncoderParameterEntry& e = list.entries[i];
        e.category = GuidToText(p.Guid);
        e.numberOfValues = p.NumberOfValues;
        e.valueType = p.Type;
        e.value = CopyValues(static_cast<const BYTE*>(p.Value), p.NumberOfValues, EncoderValueSize(p.Type));
    }
    return list;
}

}  // namespace drawing
