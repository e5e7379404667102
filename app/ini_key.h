// The form in which effect titles and key names are stored as keys of the settings file.
#pragma once

#include <string>

// The INI key that stands for `name`. A name that the private-profile functions store and find
// again unchanged is its own key, so files written before keep working. Any other name (one that
// holds "=" or a line break, begins with ";", "[" or "%", or has blanks or control characters at
// either end) becomes "%" followed by the name with every "%", "=" and byte of code 0 to 32
// written as "%XX" (two upper-case hex digits). Distinct names give distinct keys. An empty
// name stays empty (no key).
std::string IniKeyFor(const std::string& name);
