// Image encoders and their parameters, as the save operations of images take them.
#pragma once

#include <windows.h>
#include <gdiplus.h>

#include <string>
#include <vector>

#include "drawing/conversions.h"

namespace drawing {

// Image formats (GUID texts in registry form, upper case, as GuidToText writes them).
inline constexpr char kPngFormat[] = "{B96B3CAF-0728-11D3-9D7B-0000F81EF32E}";
inline constexpr char kBmpFormat[] = "{B96B3CAB-0728-11D3-9D7B-0000F81EF32E}";
inline constexpr char kGifFormat[] = "{B96B3CB0-0728-11D3-9D7B-0000F81EF32E}";
inline constexpr char kJpegFormat[] = "{B96B3CAE-0728-11D3-9D7B-0000F81EF32E}";
inline constexpr char kIconFormat[] = "{B96B3CB5-0728-11D3-9D7B-0000F81EF32E}";
// Frame dimensions.
inline constexpr char kFrameDimensionTime[] = "{6AEDBD6D-3FB5-418A-83A6-7F45229DC872}";
inline constexpr char kFrameDimensionPage[] = "{7462DC86-6180-4C7E-8E3F-EE7333A7A483}";

struct EncoderInfo {
    std::string clsid, formatId, codecName, dllName, formatDescription, filenameExtension, mimeType;
    DWORD flags = 0, version = 0, sigCount = 0, sigSize = 0;
    Bytes sigPattern, sigMask;
};

struct EncoderParameterEntry {
    std::string category;  // GUID text
    UINT numberOfValues = 0;
    UINT valueType = 0;  // Gdiplus::EncoderParameterValueType
    Bytes value;
};

struct EncoderParameterList {
    UINT count = 0;  // entries GDI+ is told about (never more than there are)
    std::vector<EncoderParameterEntry> entries;
};

// Bytes of one value of an encoder parameter type (0 for a type GDI+ does not define).
size_t EncoderValueSize(UINT valueType);

// The installed image encoders; their number, 0 (list untouched) when GDI+ cannot say.
int ListEncoders(std::vector<EncoderInfo>& encoders);
// The CLSID text of the first encoder whose format text equals format exactly; empty for none.
std::string FindEncoderClsid(const std::string& format);

// A GDI+ EncoderParameters block built from a list, which must outlive it.
class NativeEncoderParameters {
public:
    // valid() is false when an entry's value holds fewer bytes than its count and type need.
    explicit NativeEncoderParameters(const EncoderParameterList& list);
    bool valid() const { return valid_; }
    const Gdiplus::EncoderParameters* get() const {
        return reinterpret_cast<const Gdiplus::EncoderParameters*>(buffer_.data());
    }

private:
    std::vector<std::uint64_t> buffer_;  // aligned for the value pointers
    bool valid_ = true;
};

// Reads a GDI+ EncoderParameters block of bufferSize bytes.
EncoderParameterList ReadEncoderParameters(const Gdiplus::EncoderParameters* block, size_t bufferSize);

}  // namespace drawing
