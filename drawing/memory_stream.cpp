/*
 * Keeps a global memory block and the COM stream over it in one shared Held record, so copies of a
 * MemoryStream share both and the last holder frees them. CreateFromBytes builds the pair from
 * bytes, Attach adopts an existing stream, and ReadAll copies the written bytes back out.
 */
#include "drawing/memory_stream.h"

#include <cstring>

namespace drawing {

ULONG ReleaseInterface(IUnknown* object) { return object ? object->Release() : 0; }

// The stream is released first: it was made not to free its block, so the block is freed only
// after nothing reads it any more.
MemoryStream::Held::~Held() {
    ReleaseInterface(stream);
    if (block) GlobalFree(block);
}

IStream* MemoryStream::CreateFromBytes(std::span<const std::uint8_t> bytes) {
    Release();
    auto held = std::make_shared<Held>();
    held->block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, bytes.size());
    if (!held->block) return nullptr;
    // FALSE keeps the block alive when the stream is released; Held frees it itself.
    if (FAILED(CreateStreamOnHGlobal(held->block, FALSE, &held->stream))) {
        held->stream = nullptr;
        return nullptr;
    }
    if (!bytes.empty()) {
        void* data = GlobalLock(held->block);
        if (!data) return nullptr;
        std::memcpy(data, bytes.data(), bytes.size());
        GlobalUnlock(held->block);
    }
    // Stored only on success, so on any earlier failure the local record is dropped and this
    // object holds nothing.
    held_ = std::move(held);
    return held_->stream;
}

void MemoryStream::Release() { held_.reset(); }

SIZE_T MemoryStream::GetSize() const { return held_ ? GlobalSize(held_->block) : 0; }

IStream* MemoryStream::GetStream() const { return held_ ? held_->stream : nullptr; }

HGLOBAL MemoryStream::GetHGlobal() const { return held_ ? held_->block : nullptr; }

bool MemoryStream::Attach(IStream* stream) {
    Release();
    if (!stream) return false;
    HGLOBAL block = nullptr;
    if (FAILED(GetHGlobalFromStream(stream, &block))) block = nullptr;
    held_ = std::make_shared<Held>();
    held_->block = block;
    held_->stream = stream;
    return block != nullptr;
}

Bytes MemoryStream::ReadAll() const {
    if (!held_) return Bytes();
    SIZE_T size = GlobalSize(held_->block);
    // The system may round the block up; the stream knows how many bytes were written.
    STATSTG stat{};
    if (held_->stream && SUCCEEDED(held_->stream->Stat(&stat, STATFLAG_NONAME)) &&
        stat.cbSize.QuadPart < size)
        size = static_cast<SIZE_T>(stat.cbSize.QuadPart);
    const void* data = GlobalLock(held_->block);
    if (!data) return Bytes();
    const auto* first = static_cast<const std::uint8_t*>(data);
    Bytes bytes(first, first + size);
    GlobalUnlock(held_->block);
    return bytes;
}

}  // namespace drawing
