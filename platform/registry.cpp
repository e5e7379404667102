/*
 * Reads, writes, deletes and tests values under HKEY_CURRENT_USER with the ANSI registry calls.
 * Each function opens its key through OpenUserKey with only the access it needs, and the UniqueKey
 * closes it when the function returns; only writing creates a missing key. The path forms split
 * one path at its last backslash and pass the two parts to the matching key-and-name function.
 */
#include "platform/registry.h"

#include <windows.h>

#include <vector>

#include "platform/unique_handle.h"

namespace {

// An open key under HKEY_CURRENT_USER; none when it cannot be opened (or made).
UniqueKey OpenUserKey(const std::string& subKey, REGSAM access, bool create) {
    HKEY key = nullptr;
    LONG status;
    if (create) {
        status = RegCreateKeyExA(HKEY_CURRENT_USER, subKey.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, access,
                                 nullptr, &key, nullptr);
    } else {
        status = RegOpenKeyExA(HKEY_CURRENT_USER, subKey.c_str(), 0, access, &key);
    }
    // A failed open or create gives an empty UniqueKey, so callers test !key instead of reading
    // status.
    return UniqueKey(status == ERROR_SUCCESS ? key : nullptr);
}

}  // namespace

std::string ReadRegistryText(const std::string& subKey, const std::string& valueName,
                             const std::string& defaultText) {
    const UniqueKey key = OpenUserKey(subKey, KEY_QUERY_VALUE, false);
    if (!key) return defaultText;
    DWORD type = 0;
    DWORD size = 0;
    // This first query passes no buffer and only learns the value's type and the byte size it
    // needs.
    if (RegQueryValueExA(key.get(), valueName.c_str(), nullptr, &type, nullptr, &size) != ERROR_SUCCESS) {
        return defaultText;
    }
    // The value can change between the two calls: retry while it grows.
    for (int attempt = 0; attempt < 4; ++attempt) {
        std::vector<BYTE> data(size + 1);
        // got starts as the buffer's usable length; on return it holds the bytes written, or the
        // size now needed.
        DWORD got = size;
        const LONG status = RegQueryValueExA(key.get(), valueName.c_str(), nullptr, &type, data.data(), &got);
        // ERROR_MORE_DATA means the value grew after the last query; got holds its new size and
        // the loop allocates again, at most four times in all, before falling back to defaultText.
        if (status == ERROR_MORE_DATA) {
            size = got;
            continue;
        }
        if (status != ERROR_SUCCESS) return defaultText;
        // A four-byte REG_DWORD becomes decimal text, so 1 gives "1"; a REG_DWORD of another size
        // fails the string-type check below and returns defaultText.
        if (type == REG_DWORD && got == sizeof(DWORD)) {
            DWORD number;
            memcpy(&number, data.data(), sizeof number);
            return std::to_string(number);
        }
        if (type != REG_SZ && type != REG_EXPAND_SZ) return defaultText;
        // Stored strings need not end with a terminator, or may end with several.
        std::string text(reinterpret_cast<const char*>(data.data()), got);
        // Cutting at the first NUL turns "abc\0\0" (got 5) into "abc"; with no NUL all got bytes
        // are kept.
        const auto end = text.find('\0');
        if (end != std::string::npos) text.resize(end);
        return text;
    }
    return defaultText;
}

bool WriteRegistryText(const std::string& subKey, const std::string& valueName, const std::string& value) {
    const UniqueKey key = OpenUserKey(subKey, KEY_SET_VALUE, true);
    if (!key) return false;
    // The size counts the terminator, as REG_SZ data does: "abc" is stored as 4 bytes.
    return RegSetValueExA(key.get(), valueName.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                          static_cast<DWORD>(value.size() + 1)) == ERROR_SUCCESS;
}

bool DeleteRegistryValue(const std::string& subKey, const std::string& valueName) {
    // Deleting never creates the key, so a missing key returns false.
    const UniqueKey key = OpenUserKey(subKey, KEY_SET_VALUE, false);
    if (!key) return false;
    return RegDeleteValueA(key.get(), valueName.c_str()) == ERROR_SUCCESS;
}

bool RegistryValueExists(const std::string& subKey, const std::string& valueName) {
    const UniqueKey key = OpenUserKey(subKey, KEY_QUERY_VALUE, false);
    if (!key) return false;
    // No buffer or type is asked for: success alone shows that a value of that name exists, of any
    // kind.
    return RegQueryValueExA(key.get(), valueName.c_str(), nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS;
}

RegistryValuePath SplitRegistryValuePath(const std::string& path) {
    // CharNextA steps over whole characters of the ANSI code page.
    const char* last = nullptr;
    // Stepping with CharNextA keeps a GBK trail byte that equals the backslash code from being
    // taken as a separator.
    for (const char* p = path.c_str(); *p; p = CharNextA(p)) {
        if (*p == '\\') last = p;
    }
    // With no backslash the whole path is a value name of HKEY_CURRENT_USER itself: "x" gives {"",
    // "x"}.
    if (!last) return {"", path};
    const std::size_t at = static_cast<std::size_t>(last - path.c_str());
    // "a\b\c" splits at offset 3 into subKey "a\b" and valueName "c"; a trailing backslash leaves
    // valueName empty, the key's default value.
    return {path.substr(0, at), path.substr(at + 1)};
}

std::string ReadRegistryPathText(const std::string& path, const std::string& defaultText) {
    const RegistryValuePath value = SplitRegistryValuePath(path);
    return ReadRegistryText(value.subKey, value.valueName, defaultText);
}

bool WriteRegistryPathText(const std::string& path, const std::string& text) {
    const RegistryValuePath value = SplitRegistryValuePath(path);
    return WriteRegistryText(value.subKey, value.valueName, text);
}

bool DeleteRegistryPathValue(const std::string& path) {
    const RegistryValuePath value = SplitRegistryValuePath(path);
    return DeleteRegistryValue(value.subKey, value.valueName);
}

bool RegistryPathExists(const std::string& path) {
    const RegistryValuePath value = SplitRegistryValuePath(path);
    return RegistryValueExists(value.subKey, value.valueName);
}
