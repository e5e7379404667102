#include "platform/numbers.h"

#include <cmath>
#include <limits>

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

}  // namespace

std::optional<double> ParseNumber(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && IsSpace(text[i])) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';

    // The first digits that long double holds exactly make the mantissa; later digits of the whole
    // part only scale it, later fraction digits are dropped. Ordinary decimals ("0.1", "12.5")
    // thus come out as the nearest double, and no count of digits can overflow the mantissa.
    constexpr int kMantissaDigits = 19;
    long double mantissa = 0;
    int digits = 0;          // significant digits taken into the mantissa
    long long exponent = 0;  // power of ten the mantissa is scaled by
    bool anyDigit = false;
    auto take = [&](char c, bool fraction) {
        anyDigit = true;
        if (digits == 0 && c == '0') {
            if (fraction) --exponent;  // leading zeros carry no digit
            return;
        }
        if (digits < kMantissaDigits) {
            mantissa = mantissa * 10 + (c - '0');
            ++digits;
            if (fraction) --exponent;
        } else if (!fraction) {
            ++exponent;
        }
    };
    for (; i < text.size() && IsDigit(text[i]); ++i) take(text[i], false);
    if (i < text.size() && text[i] == '.') {
        ++i;
        for (; i < text.size() && IsDigit(text[i]); ++i) take(text[i], true);
    }
    if (!anyDigit) return std::nullopt;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        std::size_t j = i + 1;
        bool expNegative = false;
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) expNegative = text[j++] == '-';
        if (j < text.size() && IsDigit(text[j])) {
            long long value = 0;
            for (; j < text.size() && IsDigit(text[j]); ++j) {
                if (value < 1000000000) value = value * 10 + (text[j] - '0');
            }
            exponent += expNegative ? -value : value;
        }
    }
    double value = 0;
    if (mantissa != 0) {
        // Far beyond the range of a double either way; within it, long double has room for the
        // product (its range reaches 10^4932).
        if (exponent > 400) {
            value = std::numeric_limits<double>::max();
        } else if (exponent >= -400) {
            value = static_cast<double>(mantissa * std::pow(10.0L, static_cast<int>(exponent)));
            if (std::isinf(value)) value = std::numeric_limits<double>::max();
        }
    }
    return negative ? -value : value;
}

double TextToNumber(std::string_view text) { return ParseNumber(text).value_or(0.0); }

int TruncateToInt(double value) {
    if (std::isnan(value)) return 0;
    if (value >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (value <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

int TextToInt(std::string_view text) { return TruncateToInt(TextToNumber(text)); }

std::string IntToText(long long value) { return std::to_string(value); }
