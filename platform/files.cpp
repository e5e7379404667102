/*
 * File, folder and path helpers over the ANSI Win32 API, plus a message pump. Writes go through
 * WriteAll in bounded chunks, and each write bumps a process-wide counter through CountedWrite.
 * Path scans go through ForEachPathCharacter, so a double-byte character whose trail byte equals a
 * separator is never taken for one. LastPathSeparator feeds FolderOfPath, which ProgramFolder and
 * ReplaceFileContent build on.
 */
#include "platform/files.h"

#include <windows.h>
#include <shlobj.h>
#include <shlwapi.h>

#include <algorithm>
#include <atomic>
#include <cstring>

#include "platform/guarded_files.h"
#include "platform/system_library.h"
#include "platform/unique_handle.h"

bool FileExists(const std::string& path) {
    const DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool FolderExists(const std::string& path) {
    const DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool CreateFolder(const std::string& path) {
    if (path.empty()) return false;
    // CreateDirectoryA fails for a folder that already exists, which still counts as success; an
    // existing file of that name does not.
    return CreateDirectoryA(path.c_str(), nullptr) || FolderExists(path);
}

bool RemoveFile(const std::string& path) { return DeleteFileA(path.c_str()) != FALSE; }

std::string ReadWholeFile(const std::string& path) { return ReadFileBytes(path).value_or(std::string()); }

// Reads at most 0x7FFFFFFF bytes, the largest signed 32-bit count.
std::optional<std::string> ReadFileBytes(const std::string& path) { return ReadFileBytesUpTo(path, 0x7FFFFFFF); }

namespace {

bool WriteAll(HANDLE file, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        // At most 16 MiB per call, so each chunk fits a DWORD.
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - done, 1u << 24));
        DWORD written = 0;
        // A write that reports no bytes ends the loop instead of repeating forever.
        if (!WriteFile(file, bytes.data() + done, chunk, &written, nullptr) || written == 0) return false;
        done += written;
    }
    return true;
}

}  // namespace

namespace {

// Atomic, so writes from any thread are counted.
std::atomic<std::uint64_t> ownFileWrites{0};

// Counted when the write ends, however it ends (a failed one may have changed the file too).
class CountedWrite {
public:
    CountedWrite() = default;
    ~CountedWrite() { CountOwnFileWrite(); }
    CountedWrite(const CountedWrite&) = delete;
    CountedWrite& operator=(const CountedWrite&) = delete;
};

}  // namespace

std::uint64_t OwnFileWriteCount() { return ownFileWrites.load(); }

void CountOwnFileWrite() { ++ownFileWrites; }

bool WriteWholeFile(const std::string& path, const std::string& bytes) {
    const CountedWrite counted;
    UniqueHandle file(CreateFileA(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS,
                                  FILE_ATTRIBUTE_NORMAL, nullptr));
    // CREATE_ALWAYS truncates an existing file, and others may still read it while it is written.
    return file && WriteAll(file.get(), bytes);
}

bool ReplaceFileContent(const std::string& path, const std::string& bytes) {
    const CountedWrite counted;
    const std::string folder = FolderOfPath(path);
    char temporary[MAX_PATH + 1] = "";
    // The temporary file sits in the target's folder, so the move is a rename within one volume; a
    // bare file name uses the current folder. A unique value of 0 makes GetTempFileNameA create
    // the file, which is why it is opened with TRUNCATE_EXISTING.
    if (!GetTempFileNameA(folder.empty() ? "." : folder.c_str(), "sb", 0, temporary)) return false;
    bool written = false;
    {
        // The inner scope closes the handle before the move.
        UniqueHandle file(CreateFileA(temporary, GENERIC_WRITE, 0, nullptr, TRUNCATE_EXISTING, FILE_ATTRIBUTE_NORMAL,
                                      nullptr));
        // On disk before it takes the old file's place: a crash leaves one whole file or the other.
        written = file && WriteAll(file.get(), bytes) && FlushFileBuffers(file.get());
    }
    if (written && MoveFileExA(temporary, path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        return true;
    }
    // On any failure the temporary file is removed and the target file is not replaced.
    DeleteFileA(temporary);
    return false;
}

namespace {

bool IsPathSeparator(char c) {
    return c == '\\' || c == '/';
}

// Calls visit(position) for the position of every character of the path, walking double-byte
// characters of the ANSI code page as one.
template <typename Visit>
void ForEachPathCharacter(std::string_view path, Visit visit) {
    for (std::size_t i = 0; i < path.size();) {
        visit(i);
        // A lead byte that is the last byte is stepped over on its own.
        i += (IsDBCSLeadByte(static_cast<BYTE>(path[i])) && i + 1 < path.size()) ? 2 : 1;
    }
}

// Position of the last separator character; npos when there is none.
std::size_t LastPathSeparator(std::string_view path) {
    std::size_t last = std::string_view::npos;
    ForEachPathCharacter(path, [&](std::size_t i) {
        if (IsPathSeparator(path[i])) last = i;
    });
    return last;
}

}  // namespace

bool EndsWithPathSeparator(std::string_view path) {
    bool ends = false;
    // The last character visited decides, so a separator value that is the trail byte of a
    // double-byte character does not count.
    ForEachPathCharacter(path, [&](std::size_t i) { ends = IsPathSeparator(path[i]); });
    return ends;
}

std::size_t CountBackslashes(std::string_view path) {
    std::size_t count = 0;
    ForEachPathCharacter(path, [&](std::size_t i) { count += path[i] == '\\' ? 1 : 0; });
    return count;
}

std::string FolderOfPath(std::string_view path) {
    const std::size_t last = LastPathSeparator(path);
    // The separator is kept: "C:\a\b.txt" gives "C:\a\", and "b.txt" gives "".
    return last == std::string_view::npos ? std::string() : std::string(path.substr(0, last + 1));
}

std::string WithTrailingBackslash(std::string path) {
    if (!path.empty() && !EndsWithPathSeparator(path)) path += '\\';
    return path;
}

std::string ProgramFolder() {
    std::string path(MAX_PATH, '\0');
    for (;;) {
        const DWORD n = GetModuleFileNameA(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (n == 0) return {};
        // A return equal to the buffer size means the name was cut, so the buffer is doubled (260,
        // 520, ...) and the name read again.
        if (n < path.size()) {
            path.resize(n);
            break;
        }
        path.resize(path.size() * 2);
    }
    return FolderOfPath(path);
}

std::string TemporaryFolder() {
    char buffer[MAX_PATH + 1];
    const DWORD n = GetTempPathA(sizeof buffer, buffer);
    // A result over MAX_PATH is the size needed, not a path.
    if (n == 0 || n > MAX_PATH) return {};
    return WithTrailingBackslash(std::string(buffer, n));
}

std::string AppDataFolder() {
    // The shell's library is loaded on the first ask, not with the program.
    static const auto folderPath = SystemExport<decltype(SHGetFolderPathA)>("shell32.dll", "SHGetFolderPathA");
    char buffer[MAX_PATH];
    if (!folderPath || FAILED(folderPath(nullptr, CSIDL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, buffer))) return {};
    return WithTrailingBackslash(buffer);
}

std::vector<std::string> FindFileNames(const std::string& pattern, FindKind kind) {
    std::vector<std::string> names;
    WIN32_FIND_DATAA data;
    HANDLE found = FindFirstFileA(pattern.c_str(), &data);
    if (found == INVALID_HANDLE_VALUE) return names;
    do {
        const bool isFolder = (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
        // Files lists every entry that is not a folder; Folders lists folders other than "." and
        // "..".
        if (kind == FindKind::Files && !isFolder) {
            names.emplace_back(data.cFileName);
        } else if (kind == FindKind::Folders && isFolder && strcmp(data.cFileName, ".") != 0 &&
                   strcmp(data.cFileName, "..") != 0) {
            names.emplace_back(data.cFileName);
        }
    } while (FindNextFileA(found, &data));
    FindClose(found);
    return names;
}

bool ProcessEvents() {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            // WM_QUIT is posted again so the caller's own message loop also sees it and ends.
            PostQuitMessage(static_cast<int>(msg.wParam));
            return true;
        }
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    return false;
}

// The extension includes its dot and is empty when the name has none.
std::string FileExtension(const std::string& path) { return PathFindExtensionA(path.c_str()); }

std::string FileTitle(const std::string& path, bool keepExtension) {
    const std::string name = PathFindFileNameA(path.c_str());
    if (keepExtension) return name;
    // Example: "C:\a\b.txt" gives "b.txt", or "b" without the extension.
    return name.substr(0, name.size() - FileExtension(name).size());
}
