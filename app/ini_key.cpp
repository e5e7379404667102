/*
 * Maps names to INI keys, keeping any name the profile functions read back unchanged and otherwise
 * encoding it behind a leading "%" marker.
 */
#include "app/ini_key.h"

namespace {

bool IsBlankOrControl(char c) { return static_cast<unsigned char>(c) <= 32; }

bool StoresVerbatim(const std::string& name) {
    if (name.empty()) return true;
    const char first = name.front();
    // A leading "%" always forces encoding, so an encoded key can never equal a name stored as is.
    if (first == ';' || first == '[' || first == '%') return false;
    if (IsBlankOrControl(first) || IsBlankOrControl(name.back())) return false;
    return name.find_first_of("=\r\n") == std::string::npos;
}

}  // namespace

std::string IniKeyFor(const std::string& name) {
    if (StoresVerbatim(name)) return name;
    static const char kHex[] = "0123456789ABCDEF";
    std::string key = "%";
    for (char c : name) {
        const auto byte = static_cast<unsigned char>(c);
        // E.g. "a=b" becomes "%a%3Db"; a space gives "%20" and "%" itself gives "%25".
        if (c == '%' || c == '=' || byte <= 32) {
            key += '%';
            key += kHex[byte >> 4];
            key += kHex[byte & 15];
        } else {
            key += c;
        }
    }
    return key;
}
