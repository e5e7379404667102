// Numbers in text, read the way the settings and the framework's number commands read them: leading
// white space is skipped, then an optional sign, digits with an optional fraction and an optional
// exponent are taken; whatever follows is ignored ("55abc" is 55). Text that starts with no number
// has no value ("abc", "", "-").
#pragma once

#include <optional>
#include <string>
#include <string_view>

// The number at the start of the text, or nothing when the text does not start with one.
std::optional<double> ParseNumber(std::string_view text);

// The number at the start of the text; 0 when there is none.
double TextToNumber(std::string_view text);

// The number at the start of the text truncated towards zero and held to the int range; 0 when
// there is none.
int TextToInt(std::string_view text);

// Truncates towards zero and holds the value to the int range.
int TruncateToInt(double value);

// Decimal text of an integer.
std::string IntToText(long long value);
