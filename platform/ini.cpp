/*
 * Wraps the ANSI private-profile functions so that each read, write and delete first skips leading
 * codes 1 to 32 in the file name, section and key, and refuses to act when any of them is then
 * empty. Writes pass the value through StoredValue so that it reads back unchanged, and each write
 * or delete that reaches the file is counted with CountOwnFileWrite, which lets cached readers
 * notice it. IniKeysMatch puts a question to the profile functions on a scratch file and remembers
 * each answer for its ordered pair of keys.
 */
#include "platform/ini.h"

#include <windows.h>

#include <map>
#include <utility>
#include <vector>

#include "platform/code_page.h"
#include "platform/files.h"

// NUL (code 0) and every byte above 32 stop the skip, so GBK lead bytes are kept; a text made only
// of codes 1 to 32 gives "".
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
    // Example: "  x" is written as "\"  x\"" and "'a'" as "\"'a'\""; a lone quote character or
    // "'a\"" is no matching pair and is written as it is.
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
    // The extra byte holds the terminating NUL; n excludes it, so at most kIniValueLimit bytes
    // come back.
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
    // Counted whether or not the write succeeded, so kept answers are dropped after any attempt.
    CountOwnFileWrite();
    return written;
}

bool IniKeysMatch(const std::string& a, const std::string& b) {
    // Blanks and control characters at either end are no part of a key.
    const auto trimmed = [](const std::string& key) {
        std::string text = SkipLeadingControlAndSpace(key);
        while (!text.empty() && static_cast<unsigned char>(text.back()) >= 1 && static_cast<unsigned char>(text.back()) <= 32) {
            text.pop_back();
        }
        return text;
    };
    const std::string first = trimmed(a);
    const std::string second = trimmed(b);
    // Equal trimmed keys match without asking, and keys whose case folding differs never match, so
    // only keys that differ in letter case reach the scratch file.
    if (first.empty() || second.empty()) return false;
    if (first == second) return true;
    if (CaseFolded(first) != CaseFolded(second)) return false;
    // Keyed by the ordered pair, so (b, a) is asked separately from (a, b); kept for the life of
    // the program.
    static std::map<std::pair<std::string, std::string>, bool> answers;
    const auto pair = std::make_pair(first, second);
    if (const auto known = answers.find(pair); known != answers.end()) return known->second;
    char scratch[MAX_PATH] = "";
    // With 0 as the unique number, GetTempFileNameA creates an empty file of that name.
    if (!GetTempFileNameA(TemporaryFolder().c_str(), "ini", 0, scratch)) return false;
    const bool written = WritePrivateProfileStringA("keys", first.c_str(), "1", scratch) != FALSE;
    // One character plus NUL is enough to tell "1" from the empty default.
    char found[2] = "";
    GetPrivateProfileStringA("keys", second.c_str(), "", found, sizeof found, scratch);
    // Out of the profile functions' keeping before it goes.
    WritePrivateProfileStringA(nullptr, nullptr, nullptr, scratch);
    DeleteFileA(scratch);
    // A failed write is not remembered, so the pair is asked again on the next call.
    if (!written) return false;
    return answers[pair] = found[0] == '1';
}

bool DeleteIniKey(const std::string& file, const std::string& section, const std::string& key) {
    const std::string f = SkipLeadingControlAndSpace(file);
    const std::string s = SkipLeadingControlAndSpace(section);
    const std::string k = SkipLeadingControlAndSpace(key);
    if (f.empty() || s.empty() || k.empty()) return false;
    // A missing file already lacks the key; returning here leaves the file uncreated and counts no
    // write.
    if (GetFileAttributesA(f.c_str()) == INVALID_FILE_ATTRIBUTES) return true;
    // A null value makes the profile function remove only this key.
    const bool removed = WritePrivateProfileStringA(s.c_str(), k.c_str(), nullptr, f.c_str()) != FALSE;
    CountOwnFileWrite();
    return removed;
}
