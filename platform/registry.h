// Text values under HKEY_CURRENT_USER. Key paths and value names are ANSI (GBK) text; an empty
// value name addresses the key's default value.
#pragma once

#include <string>

// The value's text (a REG_DWORD as decimal text), or defaultText when the key or value is missing
// or holds another kind of data.
std::string ReadRegistryText(const std::string& subKey, const std::string& valueName,
                             const std::string& defaultText = "");

// Stores value as a REG_SZ, creating the key when needed. False when it cannot.
bool WriteRegistryText(const std::string& subKey, const std::string& valueName, const std::string& value);

// Removes the value. False when it was not there or cannot be removed.
bool DeleteRegistryValue(const std::string& subKey, const std::string& valueName);

// Whether the key holds a value of that name (of any kind).
bool RegistryValueExists(const std::string& subKey, const std::string& valueName);

// A registry path whose last component is the value name
// ("software\microsoft\windows\CurrentVersion\Run\鸣盒"), split at its last "\" (read by
// characters: a GBK trail byte is never taken for one). A path without "\" names a value of
// HKEY_CURRENT_USER itself; a path ending in "\" names the key's default value.
struct RegistryValuePath {
    std::string subKey;
    std::string valueName;
};
RegistryValuePath SplitRegistryValuePath(const std::string& path);

// The four commands above, given one such path.
std::string ReadRegistryPathText(const std::string& path, const std::string& defaultText = "");
bool WriteRegistryPathText(const std::string& path, const std::string& value);
bool DeleteRegistryPathValue(const std::string& path);
bool RegistryPathExists(const std::string& path);
