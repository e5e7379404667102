// DataFile: a memory file, a growable byte buffer that is read, overwritten, appended to, and
// inserted into or cut at byte offsets counted from its start.
//
// A new object is closed; OpenMemoryFile gives it a new, empty file and Close (or destruction)
// frees the bytes. On a closed file every read is empty and every change fails. A copy holds a
// copy of the bytes: the two files change independently.
//
// Offsets below 0 count as 0 (the start) and offsets past the end as the end, so no position
// ever lies outside the file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace toolkit {

class DataFile {
public:
    using Bytes = std::vector<std::uint8_t>;

    // Replaces whatever the object held by a new, empty open file.
    void OpenMemoryFile();
    // Frees the bytes; the file is closed.
    void Close();
    bool IsOpen() const { return open_; }

    std::int64_t Length() const { return static_cast<std::int64_t>(bytes_.size()); }
    // Without offset and length: the whole file. With a length: up to that many bytes from the
    // offset (the start when no offset is given). With an offset alone: nothing.
    Bytes Read(std::optional<std::int64_t> offset = std::nullopt,
               std::optional<std::int64_t> length = std::nullopt) const;
    // The file then holds exactly these bytes.
    bool Overwrite(std::span<const std::uint8_t> bytes);
    // The file is emptied.
    bool Clear();
    bool Append(std::span<const std::uint8_t> bytes);
    // The bytes go in before the byte at offset; what followed moves back.
    bool Insert(std::int64_t offset, std::span<const std::uint8_t> bytes);
    // count bytes from offset are removed (fewer when the file ends first; none for a count
    // below 1). False when nothing was removed.
    bool DeleteRange(std::int64_t offset, std::int64_t count);

private:
    // The offset held to 0..Length().
    std::size_t Position(std::int64_t offset) const;

    bool open_ = false;
    Bytes bytes_;
};

}  // namespace toolkit
