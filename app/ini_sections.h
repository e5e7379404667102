// Whole sections of an INI text, found by name as the private-profile functions find them.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

// The text without the named sections: each header line "[name]" (blanks before the "[" allowed,
// the name compared without regard to ASCII case) and every line after it up to the next section
// header go; every other byte stays as it was, line ends included. A section named twice goes
// both times.
std::string RemoveIniSections(std::string_view text, std::initializer_list<std::string_view> names);
