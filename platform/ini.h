// INI files, read and written key by key through the private-profile functions.
//
// The rules every caller relies on:
// - Leading characters with codes 1 to 32 in the file name, section and key are skipped first.
// - A read with an empty file name, section or key (after that skip) returns "" without looking at
//   the file; the default is not returned either.
// - A read returns at most kIniValueLimit bytes of the value.
// - A value reads back as written, also one that begins or ends with blanks or stands between a
//   pair of quotes (the file then holds it inside double quotes, which the reads take off).
// - A write never passes a null key or value, so it never deletes a key or a whole section; a write
//   with an empty file name, section or key writes nothing and returns false.
// Text is in the ANSI code page (GBK), as stored in the file.
#pragma once

#include <cstddef>
#include <string>

// Longest value a read returns, in bytes.
inline constexpr std::size_t kIniValueLimit = 10239;

// The value of [section] key in file, or defaultText when the key is missing.
std::string ReadIniText(const std::string& file, const std::string& section, const std::string& key,
                        const std::string& defaultText = "");

// Writes [section] key = value, creating the file, section or key as needed. False when the file
// cannot be written (for example when its folder does not exist).
bool WriteIniText(const std::string& file, const std::string& section, const std::string& key,
                  const std::string& value);

// The text with its leading characters of codes 1 to 32 removed.
std::string SkipLeadingControlAndSpace(const std::string& text);

// Whether the private-profile functions take keys a and b for the same key: an entry written
// under a is read under b. They match keys without regard to the case of letters, and which
// letters fold is theirs to say (Wine's fold ASCII letters alone), so they are asked, once per
// pair, on a scratch file of their own in the temporary folder; keys that differ beyond the case
// of letters (CaseFolded) never match. False for an empty key, or when no scratch file can be made.
bool IniKeysMatch(const std::string& a, const std::string& b);

// Removes [section] key from file, never more than that key. True when it is gone, also when the
// file, section or key never existed; false for an empty file name, section or key (nothing is
// removed) or a file that cannot be written.
bool DeleteIniKey(const std::string& file, const std::string& section, const std::string& key);
