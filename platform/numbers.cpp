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

    // Digits go through long double so that ordinary decimals ("0.1", "12.5") come out as the
    // nearest double.
    long double mantissa = 0;
    int exponent = 0;
    bool anyDigit = false;
    for (; i < text.size() && IsDigit(text[i]); ++i) {
        mantissa = mantissa * 10 + (text[i] - '0');
        anyDigit = true;
    }
    if (i < text.size() && text[i] == '.') {
        ++i;
        for (; i < text.size() && IsDigit(text[i]); ++i) {
            mantissa = mantissa * 10 + (text[i] - '0');
            --exponent;
            anyDigit = true;
        }
    }
    if (!anyDigit) return std::nullopt;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        std::size_t j = i + 1;
        bool expNegative = false;
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) expNegative = text[j++] == '-';
        if (j < text.size() && IsDigit(text[j])) {
            int value = 0;
            for (; j < text.size() && IsDigit(text[j]); ++j) {
                if (value < 100000) value = value * 10 + (text[j] - '0');
            }
            exponent += expNegative ? -value : value;
        }
    }
    long double result = mantissa;
    if (exponent != 0 && mantissa != 0) result = mantissa * std::pow(10.0L, exponent);
    double value = static_cast<double>(result);
    if (std::isinf(value)) value = std::numeric_limits<double>::max();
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
