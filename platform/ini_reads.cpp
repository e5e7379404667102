/*
 * IniFileReads keeps each answer under its section, key and default, and drops all of them on the
 * first Read whose stamp of the file (existence, size, write and creation times, this program's
 * own-write count) differs from the one kept. IniSectionReads parses a section once into entries
 * with case-folded keys. Its Look decides, key by key, whether that parse can give exactly what
 * ReadIniText would give; Read otherwise asks the file, and Holds answers false.
 */
#include "platform/ini_reads.h"

#include <algorithm>

#include "platform/code_page.h"
#include "platform/files.h"
#include "platform/ini.h"
#include "platform/text_search.h"

// FILETIME has no ==, so the times are compared through CompareFileTime.
bool IniFileReads::Stamp::operator==(const Stamp& other) const {
    return exists == other.exists && size == other.size && CompareFileTime(&written, &other.written) == 0 &&
           CompareFileTime(&created, &other.created) == 0 && ownWrites == other.ownWrites;
}

IniFileReads::Stamp IniFileReads::Current() const {
    Stamp stamp;
    // Taken first: a write of this program that ends while the attributes are read counts as new.
    stamp.ownWrites = OwnFileWriteCount();
    WIN32_FILE_ATTRIBUTE_DATA data{};
    const std::string path = SkipLeadingControlAndSpace(file_);
    if (!path.empty() && GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data)) {
        stamp.exists = true;
        stamp.size = (static_cast<std::uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
        stamp.written = data.ftLastWriteTime;
        stamp.created = data.ftCreationTime;
    }
    return stamp;
}

std::string IniFileReads::Read(const std::string& section, const std::string& key, const std::string& defaultText) {
    const Stamp now = Current();
    // The first Read, or any change of the stamp, starts an empty cache under the new stamp.
    if (!stamped_ || !(now == stamp_)) {
        values_.clear();
        stamp_ = now;
        stamped_ = true;
    }
    // The default is part of the cache key because a missing key reads as its default, so one key
    // read with two defaults gives two answers.
    auto wanted = std::make_tuple(section, key, defaultText);
    if (const auto kept = values_.find(wanted); kept != values_.end()) return kept->second;
    std::string value = ReadIniText(file_, section, key, defaultText);
    values_.emplace(std::move(wanted), value);
    return value;
}

namespace {

bool BlankAtAnEnd(const std::string& text) {
    return !text.empty() && (static_cast<unsigned char>(text.front()) <= 32 || static_cast<unsigned char>(text.back()) <= 32);
}

}  // namespace

IniSectionReads::IniSectionReads(const std::string& file, const std::string& section)
    : file_(file), section_(section) {
    const std::string f = SkipLeadingControlAndSpace(file);
    const std::string s = SkipLeadingControlAndSpace(section);
    if (f.empty() || s.empty()) return;
    // The whole section, as "key=value" texts each ended by a NUL; a buffer the section fills to
    // its last two bytes may have cut it: a larger one is tried.
    std::vector<char> buffer(64 * 1024);
    DWORD n = 0;
    for (;;) {
        n = GetPrivateProfileSectionA(s.c_str(), buffer.data(), static_cast<DWORD>(buffer.size()), f.c_str());
        // The buffer grows from 64 KiB by fourfold steps up to 16 MiB; a section that still fills
        // it there is given up on.
        if (n + 2 < buffer.size() || buffer.size() >= 16 * 1024 * 1024) break;
        buffer.resize(buffer.size() * 4);
    }
    // taken_ then stays false, as it does for an empty file name or section, and every Read goes
    // to ReadIniText.
    if (n + 2 >= buffer.size()) return;
    TakeLines(std::string_view(buffer.data(), n));
}

IniSectionReads::IniSectionReads(const std::string& file, const std::string& section, std::string_view sectionText)
    : file_(file), section_(section) {
    TakeLines(sectionText);
}

void IniSectionReads::TakeLines(std::string_view sectionText) {
    while (!sectionText.empty()) {
        // Without a further NUL, find gives npos and end becomes the text's size, so a last line
        // without its NUL is still taken.
        const std::size_t end = std::min(sectionText.find('\0'), sectionText.size());
        // Blanks around the line, its key and its value are no part of them.
        const std::string line = TrimBlanks(sectionText.substr(0, end));
        sectionText.remove_prefix(std::min(end + 1, sectionText.size()));
        if (line.empty() || line.front() == ';') continue;  // a comment
        Entry entry;
        const std::size_t equals = line.find('=');
        // Without "=", equals is npos and the whole line becomes the key.
        entry.key = TrimBlanks(std::string_view(line).substr(0, equals));
        entry.hasValue = equals != std::string::npos;
        if (entry.hasValue) entry.value = TrimBlanks(std::string_view(line).substr(equals + 1));
        entry.foldedKey = CaseFolded(entry.key);
        entries_.push_back(std::move(entry));
    }
    taken_ = true;
}

IniSectionReads::KeyStanding IniSectionReads::Look(const std::string& key, const Entry** plain) const {
    const std::string k = SkipLeadingControlAndSpace(key);
    // Keys the parsed lines cannot stand for (blank at an end, holding "=", beginning with ";" or
    // "[") and sections never taken are all left to the file.
    if (!taken_ || k.empty() || BlankAtAnEnd(k) || k.find('=') != std::string::npos || k.front() == ';' ||
        k.front() == '[') {
        return KeyStanding::kAskTheFile;
    }
    const std::wstring folded = CaseFolded(k);
    const Entry* found = nullptr;
    for (const Entry& entry : entries_) {
        if (entry.foldedKey != folded) continue;
        // Two entries of the key, or one in other letters' case: the file decides.
        if (found || entry.key != k) return KeyStanding::kAskTheFile;
        found = &entry;
    }
    if (!found) return KeyStanding::kMissing;
    const std::string& value = found->value;
    const bool quoted = !value.empty() && (value.front() == '"' || value.front() == '\'');
    // ReadIniText takes one pair of quotes off and cuts values beyond kIniValueLimit, so such
    // values may read back differently from the parsed text.
    if (!found->hasValue || quoted || BlankAtAnEnd(value) || value.size() > kIniValueLimit) {
        return KeyStanding::kAskTheFile;
    }
    *plain = found;
    return KeyStanding::kPlain;
}

std::string IniSectionReads::Read(const std::string& key, const std::string& defaultText) const {
    const Entry* plain = nullptr;
    switch (Look(key, &plain)) {
        case KeyStanding::kPlain: return plain->value;
        case KeyStanding::kMissing:
            // A default with a blank at an end goes to ReadIniText, which may not return it as
            // given.
            if (!BlankAtAnEnd(defaultText)) return defaultText;
            break;
        case KeyStanding::kAskTheFile: break;
    }
    return ReadIniText(file_, section_, key, defaultText);
}

bool IniSectionReads::Holds(const std::string& key, const std::string& value) const {
    const Entry* plain = nullptr;
    // False also when the file must decide, even if it does hold this value.
    return Look(key, &plain) == KeyStanding::kPlain && plain->value == value;
}
