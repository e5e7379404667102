/*
 * Tests CallWithArguments, which calls the routine at an address with a list of pointer-sized
 * arguments and returns its result, together with IntArrayToMemory and TextAddress, which turn
 * data into addresses that can be passed in such a list. The routines are WINAPI except one
 * __cdecl routine, which is called with the third argument true. The weighted sums make any
 * swapped argument order change the result. Repeated calls that pass more arguments than a routine
 * takes check that the stack stays balanced.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <numeric>

#include "drawing/call_with_arguments.h"

using namespace drawing;

namespace {

// Returns a non-zero constant, so a real call with an empty list can be told apart from the 0 that
// a refused call gives.
std::intptr_t WINAPI NoArguments() { return 42; }
std::intptr_t WINAPI Negate(std::intptr_t a) { return -a; }
// Weighted so that a swapped order shows: sum of a_k * k.
std::intptr_t WINAPI Weighted5(std::intptr_t a, std::intptr_t b, std::intptr_t c, std::intptr_t d,
                               std::intptr_t e) {
    // For {1, 2, 3, 4, 5} this gives 1 + 4 + 9 + 16 + 25 = 55, and swapping any two arguments
    // changes the sum.
    return a * 1 + b * 2 + c * 3 + d * 4 + e * 5;
}
std::intptr_t WINAPI Weighted16(std::intptr_t a1, std::intptr_t a2, std::intptr_t a3,
                                std::intptr_t a4, std::intptr_t a5, std::intptr_t a6,
                                std::intptr_t a7, std::intptr_t a8, std::intptr_t a9,
                                std::intptr_t a10, std::intptr_t a11, std::intptr_t a12,
                                std::intptr_t a13, std::intptr_t a14, std::intptr_t a15,
                                std::intptr_t a16) {
    const std::intptr_t v[] = {a1, a2, a3, a4, a5, a6, a7, a8, a9, a10, a11, a12, a13, a14, a15, a16};
    std::intptr_t sum = 0;
    // With arguments 1 to 16 the sum is 1 + 4 + ... + 256 = 1496, the figure that the test
    // rebuilds in expected.
    for (int k = 0; k < 16; ++k) sum += v[k] * (k + 1);
    return sum;
}
// Caller-cleans; the digits show the order, so (3, 4) gives 304 and (4, 3) would give 403.
std::intptr_t __cdecl CdeclPair(std::intptr_t a, std::intptr_t b) { return a * 100 + b; }
// A pointer that does not fit 32 bits on x64 must arrive whole.
std::intptr_t WINAPI FirstByte(std::intptr_t address) {
    return *reinterpret_cast<const unsigned char*>(address);
}

// Turns a function pointer into the integer address form that CallWithArguments takes.
template <class F>
std::uintptr_t Address(F* f) { return reinterpret_cast<std::uintptr_t>(f); }

TEST(CallWithArguments, PassesArgumentsInOrderAndReturnsTheResult) {
    // An empty argument list still calls the routine.
    EXPECT_EQ(CallWithArguments(Address(NoArguments), {}), 42);
    const EventArgs one{7};
    EXPECT_EQ(CallWithArguments(Address(Negate), one), -7);  // negative results come back
    const EventArgs five{1, 2, 3, 4, 5};
    EXPECT_EQ(CallWithArguments(Address(Weighted5), five), 1 + 4 + 9 + 16 + 25);
    EventArgs sixteen(16);
    // Fills the sixteen arguments with 1, 2, ..., 16.
    std::iota(sixteen.begin(), sixteen.end(), 1);
    std::intptr_t expected = 0;
    for (int k = 1; k <= 16; ++k) expected += k * k;
    EXPECT_EQ(CallWithArguments(Address(Weighted16), sixteen), expected);
}

TEST(CallWithArguments, CallerCleansForm) {
    const EventArgs pair{3, 4};
    // True selects the caller-cleans form; 3 * 100 + 4 = 304.
    EXPECT_EQ(CallWithArguments(Address(CdeclPair), pair, true), 304);
}

TEST(CallWithArguments, RoutineOfFewerArgumentsGetsTheFirstOnesAndTheStackStays) {
    const EventArgs three{5, 6, 7};
    std::intptr_t total = 0;
    for (int k = 0; k < 100; ++k) {  // an unbalanced stack would not survive many calls
        // Negate takes only the first argument (gives -5), CdeclPair takes the first two (gives
        // 506) and NoArguments takes none (gives 42).
        total += CallWithArguments(Address(Negate), three);
        total += CallWithArguments(Address(CdeclPair), three, true);
        total += CallWithArguments(Address(NoArguments), three);
    }
    // Each round adds -5 + 506 + 42 = 543, so a wrong result in any call shows in the total.
    EXPECT_EQ(total, 100 * (-5 + 506 + 42));
}

TEST(CallWithArguments, PointerSizedArguments) {
    static const unsigned char byte = 0x5A;
    const EventArgs args{reinterpret_cast<std::intptr_t>(&byte)};
    EXPECT_EQ(CallWithArguments(Address(FirstByte), args), 0x5A);
}

TEST(CallWithArguments, NoRoutineOrTooManyArgumentsCallsNothing) {
    // Address 0 returns 0 without calling anything.
    EXPECT_EQ(CallWithArguments(0, EventArgs{1, 2}), 0);
    // One argument more than kMaxCallArguments, all set to 1.
    const EventArgs tooMany(kMaxCallArguments + 1, 1);
    EXPECT_EQ(CallWithArguments(Address(NoArguments), tooMany), 0);
}

TEST(IntArrayToMemory, WritesLittleEndian32BitValues) {
    const std::int32_t values[] = {1, -1};
    const std::uintptr_t address = IntArrayToMemory(values);
    ASSERT_NE(address, 0u);
    HGLOBAL block = reinterpret_cast<HGLOBAL>(address);
    // Two 32-bit values make an 8-byte HGLOBAL block.
    EXPECT_EQ(GlobalSize(block), 8u);
    // 1 and -1 as little-endian two's-complement bytes.
    const unsigned char expected[] = {1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF};
    EXPECT_EQ(std::memcmp(reinterpret_cast<const void*>(address), expected, 8), 0);
    // GlobalFree returns null when it succeeds; the test frees the block itself, so the caller
    // owns the block.
    EXPECT_EQ(GlobalFree(block), nullptr);
}

TEST(TextAddress, PointsAtTheCharactersOrIsZero) {
    const std::string text = "abc";
    const std::uintptr_t address = TextAddress(text);
    ASSERT_NE(address, 0u);
    EXPECT_STREQ(reinterpret_cast<const char*>(address), "abc");
    // An empty string gives 0 rather than an address.
    EXPECT_EQ(TextAddress(std::string()), 0u);
    const std::uint8_t bytes[] = {9, 8};
    // A byte span gives its own data pointer.
    EXPECT_EQ(TextAddress(std::span<const std::uint8_t>(bytes)), reinterpret_cast<std::uintptr_t>(bytes));
}

}  // namespace
