#include "platform/system_library.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <mutex>

#include "platform/files.h"

namespace {

HMODULE LoadFromSystemFolder(const std::string& name) {
    const std::string folder = SystemFolder();
    if (folder.empty()) return nullptr;
    // With a full path, this flag makes the loader look for the library's own imports in the
    // library's folder (the system folder) instead of the program's.
    return LoadLibraryExA((folder + "\\" + name).c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
}

bool UseRestricted(LibrarySearch search) {
    return search == LibrarySearch::Restricted ||
           (search == LibrarySearch::Automatic && RestrictedLibrarySearchAvailable());
}

// A bare file name: no folder, no drive, nothing that could lead out of the system folder.
bool IsBareName(const std::string& name) {
    return !name.empty() && name.find_first_of("\\/:") == std::string::npos && name != "." && name != "..";
}

// Reads a plain structure at offset; false when the bytes end first.
template <typename T>
bool ReadAt(const std::string& bytes, std::size_t offset, T& out) {
    if (offset > bytes.size() || bytes.size() - offset < sizeof(T)) return false;
    std::memcpy(&out, bytes.data() + offset, sizeof(T));
    return true;
}

}  // namespace

bool RunningUnderWine() {
    static const bool wine = GetProcAddress(GetModuleHandleA("ntdll.dll"), "wine_get_version") != nullptr;
    return wine;
}

bool RestrictedLibrarySearchAvailable() {
    // The restricted search came with AddDllDirectory (documented test for the flags).
    const HMODULE kernel = GetModuleHandleA("kernel32.dll");
    return kernel && GetProcAddress(kernel, "AddDllDirectory") != nullptr;
}

std::string SystemFolder() {
    char buffer[MAX_PATH];
    const UINT n = GetSystemDirectoryA(buffer, MAX_PATH);
    if (n == 0 || n >= MAX_PATH) return {};
    std::string folder(buffer, n);
    if (EndsWithPathSeparator(folder)) folder.pop_back();
    return folder;
}

HMODULE LoadSystemLibrary(const std::string& name, LibrarySearch search) {
    if (!IsBareName(name)) return nullptr;
    if (UseRestricted(search)) return LoadLibraryExA(name.c_str(), nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    return LoadFromSystemFolder(name);
}

HMODULE LoadLibraryWithSystemImports(const std::string& path, LibrarySearch search) {
    if (UseRestricted(search)) return LoadLibraryExA(path.c_str(), nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    // Without the restricted search, a library's imports are looked for in the program's folder
    // first. A library that is loaded already is used whatever its folder: load every import that
    // the system folder has from there first; the library then binds to those.
    std::vector<HMODULE> imports;
    for (const std::string& name : ImportedLibraryNames(ReadWholeFile(path))) {
        if (!IsBareName(name)) continue;
        if (HMODULE module = LoadFromSystemFolder(name)) imports.push_back(module);
    }
    HMODULE module = LoadLibraryExA(path.c_str(), nullptr, 0);
    // The library holds its own references on what it imports.
    for (HMODULE import : imports) FreeLibrary(import);
    return module;
}

FARPROC SystemLibraryExport(const char* library, const char* name) {
    static std::mutex guard;
    static std::map<std::string, HMODULE> loaded;  // a library that failed stays null
    HMODULE module = nullptr;
    {
        const std::lock_guard<std::mutex> lock(guard);
        const auto found = loaded.find(library);
        module = found != loaded.end() ? found->second : (loaded[library] = LoadSystemLibrary(library));
    }
    return module ? GetProcAddress(module, name) : nullptr;
}

std::vector<std::string> ImportedLibraryNames(const std::string& bytes) {
    std::vector<std::string> names;
    IMAGE_DOS_HEADER dos;
    if (!ReadAt(bytes, 0, dos) || dos.e_magic != IMAGE_DOS_SIGNATURE || dos.e_lfanew < 0) return names;
    const auto nt = static_cast<std::size_t>(dos.e_lfanew);
    DWORD signature = 0;
    IMAGE_FILE_HEADER file;
    WORD magic = 0;
    if (!ReadAt(bytes, nt, signature) || signature != IMAGE_NT_SIGNATURE || !ReadAt(bytes, nt + sizeof(DWORD), file) ||
        !ReadAt(bytes, nt + sizeof(DWORD) + sizeof(file), magic)) {
        return names;
    }
    const std::size_t optional = nt + sizeof(DWORD) + sizeof(file);
    IMAGE_DATA_DIRECTORY directory{};
    if (magic == IMAGE_NT_OPTIONAL_HDR32_MAGIC) {
        IMAGE_OPTIONAL_HEADER32 header;
        if (!ReadAt(bytes, optional, header) || header.NumberOfRvaAndSizes <= IMAGE_DIRECTORY_ENTRY_IMPORT)
            return names;
        directory = header.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    } else if (magic == IMAGE_NT_OPTIONAL_HDR64_MAGIC) {
        IMAGE_OPTIONAL_HEADER64 header;
        if (!ReadAt(bytes, optional, header) || header.NumberOfRvaAndSizes <= IMAGE_DIRECTORY_ENTRY_IMPORT)
            return names;
        directory = header.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    } else {
        return names;
    }
    if (directory.VirtualAddress == 0) return names;

    // Addresses in the loaded image become offsets in the file through the section table.
    const std::size_t sections = optional + file.SizeOfOptionalHeader;
    auto fileOffset = [&](DWORD address, std::size_t& offset) {
        for (WORD i = 0; i < file.NumberOfSections; ++i) {
            IMAGE_SECTION_HEADER section;
            if (!ReadAt(bytes, sections + i * sizeof(section), section)) return false;
            const DWORD size = std::max(section.Misc.VirtualSize, section.SizeOfRawData);
            if (address >= section.VirtualAddress && address - section.VirtualAddress < size) {
                offset = static_cast<std::size_t>(section.PointerToRawData) + (address - section.VirtualAddress);
                return offset < bytes.size();
            }
        }
        return false;
    };
    std::size_t at = 0;
    if (!fileOffset(directory.VirtualAddress, at)) return names;
    for (;; at += sizeof(IMAGE_IMPORT_DESCRIPTOR)) {
        IMAGE_IMPORT_DESCRIPTOR entry;
        if (!ReadAt(bytes, at, entry) || entry.Name == 0) break;
        std::size_t name = 0;
        if (!fileOffset(entry.Name, name)) break;
        const std::size_t end = bytes.find('\0', name);
        if (end == std::string::npos || end - name > MAX_PATH) break;
        names.push_back(bytes.substr(name, end - name));
        if (names.size() > 1024) break;
    }
    return names;
}
