// Look keys: different values never give the same key, pictures large or small.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "toolkit/controls/base/kept_looks.h"

namespace {

using toolkit::LookKey;

// Builds a key from a title, the bytes and the fixed number 7, in that order. Changing any one
// input must change the key.
std::string KeyOf(const std::vector<std::uint8_t>& bytes, const std::string& title = "槽") {
    return LookKey().Add(title).Add(bytes).Add(7).Take();
}

TEST(LookKeyTest, AnyChangedValueGivesAnotherKey) {
    // The large input is eight times LookKey::kWholeBytes, so it takes the path for large
    // pictures, while 300 bytes stays small. Both are filled with a pattern so that no two
    // neighbouring bytes are likely to be equal, which the swap test below needs.
    std::vector<std::uint8_t> small(300), large(LookKey::kWholeBytes * 8);
    for (std::size_t i = 0; i < large.size(); ++i) large[i] = static_cast<std::uint8_t>(i * 31 + i / 7);
    for (std::size_t i = 0; i < small.size(); ++i) small[i] = static_cast<std::uint8_t>(i * 13);
    for (const auto* picture : {&small, &large}) {
        SCOPED_TRACE(picture->size());
        const std::string key = KeyOf(*picture);
        EXPECT_EQ(KeyOf(*picture), key) << "the same values, the same key";
        EXPECT_NE(KeyOf(*picture, "槽2"), key);
        // The first, middle and last bytes are each flipped by one bit, so a change is caught
        // wherever it falls.
        for (const std::size_t at : {std::size_t{0}, picture->size() / 2, picture->size() - 1}) {
            std::vector<std::uint8_t> changed = *picture;
            changed[at] ^= 1;
            EXPECT_NE(KeyOf(changed), key) << "one bit of byte " << at;
        }
        std::vector<std::uint8_t> swapped = *picture;
        std::swap(swapped[1], swapped[2]);
        EXPECT_NE(KeyOf(swapped), key) << "two bytes swapped";
        std::vector<std::uint8_t> longer = *picture;
        longer.push_back(0);
        EXPECT_NE(KeyOf(longer), key) << "one byte more";
    }
    // The values' boundaries count: a text and a number never run into each other.
    EXPECT_NE(LookKey().Add("ab").Add("c").Take(), LookKey().Add("a").Add("bc").Take());
    // The key stays short even though the input is many times kWholeBytes.
    EXPECT_LT(KeyOf(large).size(), 100u) << "a large picture goes in as digests";
}

}  // namespace
