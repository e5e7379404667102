/*
 * Keeps the memory file as one byte vector with an open flag. Every change checks the flag first,
 * and every offset goes through Position, so reads, inserts and cuts stay inside 0..Length().
 */
#include "toolkit/controls/base/data_file.h"

#include <algorithm>

namespace toolkit {

void DataFile::OpenMemoryFile() {
    bytes_.clear();
    open_ = true;
}

void DataFile::Close() {
    // Swapping with an empty vector gives the memory back, which clear alone would keep as
    // capacity.
    Bytes().swap(bytes_);
    open_ = false;
}

std::size_t DataFile::Position(std::int64_t offset) const {
    // For a 10-byte file, -3 gives 0 and 15 gives 10.
    return static_cast<std::size_t>(std::clamp<std::int64_t>(offset, 0, Length()));
}

DataFile::Bytes DataFile::Read(std::optional<std::int64_t> offset, std::optional<std::int64_t> length) const {
    if (!offset && !length) return bytes_;
    const std::size_t from = Position(offset.value_or(0));
    const std::int64_t wanted = length.value_or(0);
    if (wanted < 1) return Bytes();
    // The count is capped twice, by the file's length and by what lies after from; in a 10-byte
    // file, offset 8 and length 5 give bytes 8 and 9.
    const std::size_t count = std::min(static_cast<std::size_t>(std::min<std::int64_t>(wanted, Length())),
                                       bytes_.size() - from);
    return Bytes(bytes_.begin() + from, bytes_.begin() + from + count);
}

bool DataFile::Overwrite(std::span<const std::uint8_t> bytes) {
    if (!open_) return false;
    bytes_.assign(bytes.begin(), bytes.end());
    return true;
}

bool DataFile::Clear() {
    if (!open_) return false;
    bytes_.clear();
    return true;
}

bool DataFile::Append(std::span<const std::uint8_t> bytes) {
    if (!open_) return false;
    bytes_.insert(bytes_.end(), bytes.begin(), bytes.end());
    return true;
}

bool DataFile::Insert(std::int64_t offset, std::span<const std::uint8_t> bytes) {
    if (!open_) return false;
    bytes_.insert(bytes_.begin() + Position(offset), bytes.begin(), bytes.end());
    return true;
}

bool DataFile::DeleteRange(std::int64_t offset, std::int64_t count) {
    if (!open_ || count < 1) return false;
    const std::size_t from = Position(offset);
    const std::size_t n = std::min(static_cast<std::size_t>(std::min<std::int64_t>(count, Length())),
                                   bytes_.size() - from);
    // An offset at or past the end leaves nothing to remove.
    if (n == 0) return false;
    bytes_.erase(bytes_.begin() + from, bytes_.begin() + from + n);
    return true;
}

}  // namespace toolkit
