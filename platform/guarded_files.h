// Files the program reads without trusting them: a whole-file read with a size cap, and paths
// told to be on this machine's drives from their text alone, before anything opens them.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

// The whole content of a file, every byte (NULs included); nothing when it is missing, cannot be
// read or holds more than maxBytes, so that a refused or failed read is told apart from an empty
// file.
std::optional<std::string> ReadFileBytesUpTo(const std::string& path, std::uint64_t maxBytes);

// Whether path is an absolute path on a drive of this machine ("C:\..."), told from its text and
// the drive's type alone, so that nothing on a network host or a device is ever touched: UNC paths
// ("\\host\share\..."), device paths ("\\.\...", "\\?\..."), relative paths and paths on network
// drives are not.
bool IsLocalDrivePath(std::string_view path);

// IsLocalDrivePath for a run of paths: each drive's type is asked of the system once (every answer
// is a trip to the system's mount manager), so a drive that changes meanwhile is not seen.
class LocalDrivePaths {
public:
    bool Holds(std::string_view path);

private:
    std::map<char, bool> drives_;  // by upper-case letter
};
