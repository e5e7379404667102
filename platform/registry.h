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
