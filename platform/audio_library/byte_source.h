// Where a stream's encoded bytes come from: a range of a file or a block of memory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/unique_handle.h"

class ByteSource {
public:
    virtual ~ByteSource() = default;
    // Bytes in the source.
    virtual std::uint64_t Size() const = 0;
    // Copies up to count bytes from position into buffer; returns how many (0 at the end or on error).
    virtual std::size_t ReadAt(std::uint64_t position, void* buffer, std::size_t count) = 0;
};

// Bytes offset .. offset + length of a file (length 0: to the end of the file). Null when the
// file cannot be opened or the range starts past its end.
std::unique_ptr<ByteSource> OpenFileSource(const std::string& path, std::uint64_t offset, std::uint64_t length);

// A copy of length bytes of memory.
std::unique_ptr<ByteSource> OpenMemorySource(const void* data, std::uint64_t length);

// Sequential reading over a ByteSource, with a read-ahead buffer.
class ByteReader {
public:
    explicit ByteReader(ByteSource& source) : source_(source) {}

    std::uint64_t Position() const { return position_; }
    std::uint64_t Size() const { return source_.Size(); }
    void Seek(std::uint64_t position) { position_ = position; }
    void Skip(std::uint64_t count) { position_ += count; }
    // Reads up to count bytes; returns how many were read.
    std::size_t Read(void* buffer, std::size_t count);
    // Reads exactly count bytes; false (position unchanged) when the source ends first.
    bool ReadExact(void* buffer, std::size_t count);

private:
    ByteSource& source_;
    std::uint64_t position_ = 0;
    std::vector<unsigned char> cache_;
    std::uint64_t cacheStart_ = 0;
};
