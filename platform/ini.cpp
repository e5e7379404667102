#include "platform/ini.h"

#include <windows.h>

#include <vector>

#include "platform/files.h"

std::string SkipLeadingControlAndSpace(const std::string& text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 1 || c > 32) break;
        ++i;
    }
    return text.substr(i);
}

namespace {

// The private-profile functions give a value back without the blanks at either end and without one
// pair of quotes around it. A value they would change so is stored inside double quotes, which they
// take off again.
std::string StoredValue(const std::string& value) {
    if (value.empty()) return value;
    const auto first = static_cast<unsigned char>(value.front());
    const auto last = static_cast<unsigned char>(value.back());
    const bool quoted = value.size() >= 2 && (first == '"' || first == '\'') && first == last;
    if (first <= 32 || last <= 32 || quoted) return '"' + value + '"';
    return value;
}

}  // namespace

std::string ReadIniText(const std::string& file, const std::string& section, const std::string& key,
                        const std::string& defaultText) {
    const std::string f = SkipLeadingControlAndSpace(file);
    const std::string s = SkipLeadingControlAndSpace(section);
    const std::string k = SkipLeadingControlAndSpace(key);
    if (f.empty() || s.empty() || k.empty()) return {};
    std::vector<char> buffer(kIniValueLimit + 1);
    const DWORD n = GetPrivateProfileStringA(s.c_str(), k.c_str(), defaultText.c_str(), buffer.data(),
                                             static_cast<DWORD>(buffer.size()), f.c_str());
    return std::string(buffer.data(), n);
}

bool WriteIniText(const std::string& file, const std::string& section, const std::string& key,
                  const std::string& value) {
    const std::string f = SkipLeadingControlAndSpace(file);
    const std::string s = SkipLeadingControlAndSpace(section);
    const std::string k = SkipLeadingControlAndSpace(key);
    if (f.empty() || s.empty() || k.empty()) return false;
    const bool written = WritePrivateProfileStringA(s.c_str(), k.c_str(), StoredValue(value).c_str(), f.c_str()) != FALSE;
    CountOwnFileWrite();
    return written;
}

bool DeleteIniKey(const std::string& file, const std::string& section, const std::string& key) {
    const std::string f = SkipLeadingControlAndSpace(file);
    const std::string s = SkipLeadingControlAndSpace(section);
    const std::string k = SkipLeadingControlAndSpace(key);
    if (f.empty() || s.empty() || k.empty()) return false;
    if (GetFileAttributesA(f.c_str()) == INVALID_FILE_ATTRIBUTES) return true;
    const bool removed = WritePrivateProfileStringA(s.c_str(), k.c_str(), nullptr, f.c_str()) != FALSE;
    CountOwnFileWrite();
    return removed;
}
