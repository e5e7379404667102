// A block of movable global memory with a COM stream over it: GDI+ decodes images from such a
// stream and encodes them into one.
#pragma once

#include <windows.h>
#include <objidl.h>

#include <memory>
#include <span>

#include "drawing/conversions.h"

namespace drawing {

// Calls IUnknown::Release on an interface; returns its result (0 for null).
ULONG ReleaseInterface(IUnknown* object);

class MemoryStream {
public:
    MemoryStream() = default;
    // A copy shares the block and the stream; they are freed when the last holder lets go.
    explicit MemoryStream(const MemoryStream&) = default;
    MemoryStream& operator=(const MemoryStream&) = delete;
    MemoryStream(MemoryStream&&) noexcept = default;
    MemoryStream& operator=(MemoryStream&&) noexcept = default;
    ~MemoryStream() = default;

    // Gives up what was held, then copies the bytes into a new block with a stream over it
    // (position 0). Returns the stream, null when none could be made.
    IStream* CreateFromBytes(std::span<const std::uint8_t> bytes);
    // Gives up the block and the stream (frees them unless a copy still holds them).
    void Release();
    // Bytes in the block (it grows while an encoder writes into the stream); 0 without one.
    SIZE_T GetSize() const;
    IStream* GetStream() const;
    HGLOBAL GetHGlobal() const;
    // Gives up what was held, then takes over the caller's reference to the stream, whatever it
    // is made over: Release gives it up. True when a global memory block is found under it (a
    // stream made with delete-on-release off; Release frees the block); without one the object
    // holds the stream alone, and GetSize and ReadAll give nothing. Null holds nothing.
    bool Attach(IStream* stream);
    // A copy of the block up to the stream's size (the block may be rounded up); empty without one.
    Bytes ReadAll() const;

private:
    struct Held {
        HGLOBAL block = nullptr;
        IStream* stream = nullptr;
        Held() = default;
        Held(const Held&) = delete;
        Held& operator=(const Held&) = delete;
        ~Held();
    };
    std::shared_ptr<Held> held_;
};

}  // namespace drawing
