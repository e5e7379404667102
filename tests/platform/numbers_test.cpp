#include "platform/numbers.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

TEST(NumbersTest, ParsesTheLeadingNumber) {
    struct Case { const char* text; std::optional<double> value; };
    const Case cases[] = {
        {"0", 0.0},        {"55", 55.0},      {"-3", -3.0},        {"+7", 7.0},       {"  12", 12.0},
        {"\t\r\n4", 4.0},  {"55abc", 55.0},   {"2.75", 2.75},      {".5", 0.5},       {"5.", 5.0},
        {"1e3", 1000.0},   {"1e", 1.0},       {"2E-2", 0.02},      {"0x10", 0.0},     {"", std::nullopt},
        {"abc", std::nullopt}, {"-", std::nullopt}, {".", std::nullopt}, {" ", std::nullopt},
        {"e5", std::nullopt},  {"１", std::nullopt},
    };
    for (const Case& c : cases) {
        const auto value = ParseNumber(c.text);
        ASSERT_EQ(value.has_value(), c.value.has_value()) << c.text;
        if (value) {
            EXPECT_DOUBLE_EQ(*value, *c.value) << c.text;
        }
    }
}

TEST(NumbersTest, TextToIntTruncatesAndHoldsToRange) {
    struct Case { const char* text; int value; };
    const Case cases[] = {{"3.9", 3},        {"-3.9", -3},      {"abc", 0},         {"", 0},
                          {"1e300", INT_MAX}, {"-1e300", INT_MIN}, {"1e999999", INT_MAX}, {"42 ", 42}};
    for (const Case& c : cases) EXPECT_EQ(TextToInt(c.text), c.value) << c.text;
    EXPECT_EQ(IntToText(-12), "-12");
}

}  // namespace
