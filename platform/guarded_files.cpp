/*
 * Reads a whole file up to a size cap, and decides from a path's text and its drive's type whether
 * the path lies on a local drive. LocalDrivePaths keeps one answer per drive letter, so the system
 * is asked about each drive at most once.
 */
#include "platform/guarded_files.h"

#include <windows.h>

#include "platform/unique_handle.h"

std::optional<std::string> ReadFileBytesUpTo(const std::string& path, std::uint64_t maxBytes) {
    UniqueHandle file(CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                  nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return std::nullopt;
    LARGE_INTEGER size{};
    // Sizes above maxBytes or above 0x7FFFFFFF are refused before the buffer is allocated, so the
    // DWORD cast in the read below cannot truncate.
    if (!GetFileSizeEx(file.get(), &size) || size.QuadPart < 0 || static_cast<std::uint64_t>(size.QuadPart) > maxBytes ||
        size.QuadPart > 0x7FFFFFFF) {
        return std::nullopt;
    }
    std::string bytes(static_cast<std::size_t>(size.QuadPart), '\0');
    std::size_t done = 0;
    while (done < bytes.size()) {
        DWORD got = 0;
        if (!ReadFile(file.get(), bytes.data() + done, static_cast<DWORD>(bytes.size() - done), &got, nullptr)) {
            return std::nullopt;
        }
        if (got == 0) break;  // the file shrank while we read it
        done += got;
    }
    // If the file shrinks during the read, only the bytes actually read are kept. For example, a
    // 100-byte file that yields 60 bytes returns 60.
    bytes.resize(done);
    return bytes;
}

namespace {

// The drive letter of an absolute drive path ("C:\..." or "C:/..."), upper-cased; none otherwise.
std::optional<char> DriveLetterOf(std::string_view path) {
    // "c:/x" gives 'C'. "\\host\share" fails at path[1], and "C:x" fails at path[2].
    if (path.size() < 3 || path[1] != ':' || (path[2] != '\\' && path[2] != '/')) return std::nullopt;
    const char drive = path[0];
    if (drive >= 'a' && drive <= 'z') return static_cast<char>(drive - 'a' + 'A');
    if (drive >= 'A' && drive <= 'Z') return drive;
    return std::nullopt;
}

bool IsLocalDrive(char drive) {
    const char root[] = {drive, ':', '\\', '\0'};
    switch (GetDriveTypeA(root)) {
        case DRIVE_FIXED:
        case DRIVE_REMOVABLE:
        case DRIVE_CDROM:
        case DRIVE_RAMDISK: return true;
        default: return false;  // a network drive, no such drive, unknown
    }
}

}  // namespace

bool IsLocalDrivePath(std::string_view path) {
    const std::optional<char> drive = DriveLetterOf(path);
    return drive && IsLocalDrive(*drive);
}

bool LocalDrivePaths::Holds(std::string_view path) {
    const std::optional<char> drive = DriveLetterOf(path);
    if (!drive) return false;
    // A new letter is first stored as false, then set from IsLocalDrive.
    const auto [known, added] = drives_.try_emplace(*drive, false);
    if (added) known->second = IsLocalDrive(*drive);
    return known->second;
}
