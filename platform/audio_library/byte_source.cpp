/*
 * Gives decoders their bytes through one interface, whether they lie in a range of a file or in a
 * private copy of a memory block. OpenFileSource and OpenMemorySource build the sources. A
 * ByteReader wraps one source, keeps its own position and a 16384-byte read-ahead cache, and
 * answers small sequential reads from the cache while passing large reads straight through.
 */
#include "platform/audio_library/byte_source.h"

#include <windows.h>

#include <algorithm>
#include <cstring>

namespace {

class FileSource : public ByteSource {
public:
    FileSource(UniqueHandle file, std::uint64_t offset, std::uint64_t size)
        : file_(std::move(file)), offset_(offset), size_(size) {}

    std::uint64_t Size() const override { return size_; }

    // The absolute file position is given in the OVERLAPPED structure, so the read does not depend
    // on the handle's own file pointer. The count is held first to the end of the range and then
    // to 1 GiB per call so that it fits a DWORD; a caller asking for more gets a short count.
    std::size_t ReadAt(std::uint64_t position, void* buffer, std::size_t count) override {
        if (position >= size_) return 0;
        count = static_cast<std::size_t>(std::min<std::uint64_t>(count, size_ - position));
        OVERLAPPED at{};
        const std::uint64_t absolute = offset_ + position;
        at.Offset = static_cast<DWORD>(absolute);
        at.OffsetHigh = static_cast<DWORD>(absolute >> 32);
        DWORD got = 0;
        if (!ReadFile(file_.get(), buffer, static_cast<DWORD>(std::min<std::size_t>(count, 1u << 30)), &got, &at)) {
            return 0;
        }
        return got;
    }

private:
    UniqueHandle file_;
    std::uint64_t offset_;
    std::uint64_t size_;
};

class MemorySource : public ByteSource {
public:
    // The block is copied at once, so the caller's memory need not outlive the stream.
    MemorySource(const void* data, std::uint64_t length)
        : bytes_(static_cast<const unsigned char*>(data), static_cast<const unsigned char*>(data) + length) {}

    std::uint64_t Size() const override { return bytes_.size(); }

    std::size_t ReadAt(std::uint64_t position, void* buffer, std::size_t count) override {
        if (position >= bytes_.size()) return 0;
        count = static_cast<std::size_t>(std::min<std::uint64_t>(count, bytes_.size() - position));
        memcpy(buffer, bytes_.data() + position, count);
        return count;
    }

private:
    std::vector<unsigned char> bytes_;
};

constexpr std::size_t kReadAhead = 16384;

}  // namespace

// Others may keep reading, renaming or deleting the file while it is open. A length of 0, or one
// reaching past the end, is cut to what the file holds: offset 100 and length 1000 in a 600-byte
// file give a 500-byte source, and an offset equal to the size gives an empty one.
std::unique_ptr<ByteSource> OpenFileSource(const std::string& path, std::uint64_t offset, std::uint64_t length) {
    UniqueHandle file(CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
    if (!file) return nullptr;
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(file.get(), &size)) return nullptr;
    const auto total = static_cast<std::uint64_t>(size.QuadPart);
    if (offset > total) return nullptr;
    std::uint64_t available = total - offset;
    if (length != 0) available = std::min(available, length);
    return std::make_unique<FileSource>(std::move(file), offset, available);
}

std::unique_ptr<ByteSource> OpenMemorySource(const void* data, std::uint64_t length) {
    // A null pointer and a block over 2 GiB are refused.
    if (!data || length > (std::uint64_t{1} << 31)) return nullptr;
    return std::make_unique<MemorySource>(data, length);
}

// Each pass copies from the cache when the position lies inside it. Otherwise a remaining request
// of at least kReadAhead bytes goes straight to the source, and a smaller one refills the cache at
// the position. Example: with the cache holding bytes 0..16383 and the position at 16380, a
// 10-byte read copies 4 bytes, loads 16384 bytes from 16384, then copies 6. A source read of 0
// ends the loop with a short count.
std::size_t ByteReader::Read(void* buffer, std::size_t count) {
    auto* out = static_cast<unsigned char*>(buffer);
    std::size_t done = 0;
    while (done < count) {
        if (position_ >= cacheStart_ && position_ < cacheStart_ + cache_.size()) {
            const std::size_t at = static_cast<std::size_t>(position_ - cacheStart_);
            const std::size_t n = std::min(count - done, cache_.size() - at);
            memcpy(out + done, cache_.data() + at, n);
            done += n;
            position_ += n;
            continue;
        }
        if (count - done >= kReadAhead) {  // large reads go straight to the source
            const std::size_t n = source_.ReadAt(position_, out + done, count - done);
            if (n == 0) break;
            done += n;
            position_ += n;
            continue;
        }
        cache_.resize(kReadAhead);
        const std::size_t n = source_.ReadAt(position_, cache_.data(), kReadAhead);
        cache_.resize(n);
        cacheStart_ = position_;
        if (n == 0) break;
    }
    return done;
}

// On failure the buffer may already hold the bytes that were read; only the position goes back.
bool ByteReader::ReadExact(void* buffer, std::size_t count) {
    const std::uint64_t start = position_;
    if (Read(buffer, count) == count) return true;
    position_ = start;
    return false;
}
