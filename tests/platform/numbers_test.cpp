/*
 * Tests ParseNumber, which reads the number at the start of a text after leading whitespace and
 * stops at the first character that cannot continue it, giving no value when no digit comes first.
 * It also tests TextToInt, which truncates toward zero and clamps to the int range, and IntToText.
 * Digit runs thousands of characters long must still give a finite double near the written value.
 */
#include "platform/numbers.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <string>

namespace {

TEST(NumbersTest, ParsesTheLeadingNumber) {
    struct Case { const char* text; std::optional<double> value; };
    // "0x10" gives 0 because the "x" ends the number, "1e" gives 1 because an exponent with no
    // digits is dropped, and the full-width "１" is not an ASCII digit, so it gives no value.
    const Case cases[] = {
        {"0", 0.0},        {"55", 55.0},      {"-3", -3.0},        {"+7", 7.0},       {"  12", 12.0},
        {"\t\r\n4", 4.0},  {"55abc", 55.0},   {"2.75", 2.75},      {".5", 0.5},       {"5.", 5.0},
        {"1e3", 1000.0},   {"1e", 1.0},       {"2E-2", 0.02},      {"0x10", 0.0},     {"", std::nullopt},
        {"abc", std::nullopt}, {"-", std::nullopt}, {".", std::nullopt}, {" ", std::nullopt},
        {"e5", std::nullopt},  {"１", std::nullopt},
    };
    for (const Case& c : cases) {
        const auto value = ParseNumber(c.text);
        // ASSERT ends this test on a mismatch, so *c.value below is only read when both sides hold
        // a value.
        ASSERT_EQ(value.has_value(), c.value.has_value()) << c.text;
        if (value) {
            EXPECT_DOUBLE_EQ(*value, *c.value) << c.text;
        }
    }
}

// Numbers with thousands of digits: the value stays finite and near what the text says.
TEST(NumbersTest, LongDigitRunsStayFinite) {
    struct Case {
        std::string text;
        double value;
    };
    // Worked example: 5050 nines is just under 10^5050, so e-5049 gives about 10 and e-5050 gives
    // about 1. A negative run past the double range gives the lowest finite double, not infinity,
    // and e-99999 underflows to 0.
    const Case cases[] = {
        {std::string(5050, '9') + "e-5049", 10.0},
        {std::string(5050, '9') + "e-5050", 1.0},
        {"1" + std::string(400, '0') + "e-400", 1.0},
        {"0." + std::string(500, '0') + "1e500", 0.1},
        {"-" + std::string(5000, '9'), -1.7976931348623157e308},
        {std::string(5000, '9') + "e-99999", 0.0},
        {"0." + std::string(6000, '0') + "5", 0.0},
        {"12345678901234567890123", 1.2345678901234568e22},
        {"3." + std::string(3000, '3'), 3.3333333333333335},
    };
    for (const Case& c : cases) {
        const auto value = ParseNumber(c.text);
        ASSERT_TRUE(value.has_value()) << c.text.substr(0, 20);
        EXPECT_TRUE(std::isfinite(*value)) << c.text.substr(0, 20);
        // Only the first 20 characters go into the message, which keeps failures on huge inputs
        // readable.
        EXPECT_DOUBLE_EQ(*value, c.value) << c.text.substr(0, 20) << "... (" << c.text.size() << " bytes)";
    }
}

TEST(NumbersTest, TextToIntTruncatesAndHoldsToRange) {
    struct Case { const char* text; int value; };
    // 1e300 and 1e999999 clamp to INT_MAX, unparsable or empty text gives 0, and the space after
    // 42 is ignored.
    const Case cases[] = {{"3.9", 3},        {"-3.9", -3},      {"abc", 0},         {"", 0},
                          {"1e300", INT_MAX}, {"-1e300", INT_MIN}, {"1e999999", INT_MAX}, {"42 ", 42}};
    for (const Case& c : cases) EXPECT_EQ(TextToInt(c.text), c.value) << c.text;
    EXPECT_EQ(IntToText(-12), "-12");
}

}  // namespace
