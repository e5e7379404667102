// Conversions, GDI+ start-up, the wrapper convention and the handle protocol.
#include <gtest/gtest.h>

#include <cstring>

#include "drawing/conversions.h"
#include "drawing/matrix.h"
#include "tests/drawing/gdiplus_fixture.h"

using namespace drawing;

namespace {

// One case for RgbToArgb. An alpha of -1 selects the one-argument overload, which the second case
// shows gives alpha 0xFF. For example, COLORREF 0x00336699 with alpha 128 puts 0x80 on top and
// swaps the red and blue bytes, giving 0x80996633.
struct ArgbCase {
    COLORREF colour;
    int alpha;  // -1: not given
    Argb argb;
};

TEST(Conversions, RgbToArgb) {
    const ArgbCase cases[] = {
        {0x00336699, 128, 0x80996633},
        {0x00336699, -1, 0xFF996633},
        {0x00FF0000, -1, 0xFF0000FF},
        {0x12345678, 0, 0x00785634},  // byte 3 of the colour is dropped
    };
    for (const auto& c : cases) {
        // The cast to BYTE is safe here because every given alpha lies in 0..255.
        const Argb argb = c.alpha < 0 ? RgbToArgb(c.colour) : RgbToArgb(c.colour, static_cast<BYTE>(c.alpha));
        EXPECT_EQ(argb, c.argb) << std::hex << c.colour;
    }
}

TEST(Conversions, ArgbToRgb) {
    // These are the reverse cases of the table above. ArgbToRgb drops the top byte into the
    // optional alpha out-parameter and swaps red and blue back.
    const struct {
        Argb argb;
        COLORREF colour;
        BYTE alpha;
    } cases[] = {{0x80996633, 0x00336699, 128}, {0xFF0000FF, 0x00FF0000, 255}, {0, 0, 0}};
    for (const auto& c : cases) {
        // The value starts at 7 rather than 0, so the zero-alpha case still shows that the
        // out-parameter was written.
        BYTE alpha = 7;
        EXPECT_EQ(ArgbToRgb(c.argb, &alpha), c.colour);
        EXPECT_EQ(alpha, c.alpha);
        // The overload without the out-parameter must give the same colour.
        EXPECT_EQ(ArgbToRgb(c.argb), c.colour);
    }
}

TEST(Conversions, PackedWords) {
    // For 0x80000001 the low word is 1, and the high word 0x8000 comes back as -32768, so HighWord
    // sign-extends.
    EXPECT_EQ(LowWord(static_cast<std::int32_t>(0x80000001u)), 1);
    EXPECT_EQ(HighWord(static_cast<std::int32_t>(0x80000001u)), -32768);
    // PackSize puts its first argument in the low word and its second in the high word.
    const std::int32_t packed = PackSize(300, 200);
    EXPECT_EQ(LowWord(packed), 300);
    EXPECT_EQ(HighWord(packed), 200);
}

TEST(Conversions, TextAndWide) {
    // Each conversion below runs through the process's ANSI code page, so the expected results
    // hold only under code page 936.
    ASSERT_EQ(GetACP(), 936u) << "tests run with the GBK code page";
    EXPECT_EQ(TextToWide(""), L"");
    EXPECT_EQ(TextToWideZ(""), L"");
    const std::wstring ab = TextToWide("ab");
    ASSERT_EQ(ab.size(), 2u);
    // This is UTF-16 little-endian for the two letters plus a zero terminator, so the comparison
    // also checks that c_str() is terminated.
    const unsigned char expected[] = {0x61, 0, 0x62, 0, 0, 0};
    EXPECT_EQ(std::memcmp(ab.c_str(), expected, sizeof expected), 0);

    const std::string gbk = "退出程序";  // GBK bytes in this build
    // The source literal must have the bytes shown before its conversion can be checked, because
    // the build's source encoding decides them.
    ASSERT_EQ(gbk, "\xcd\xcb\xb3\xf6\xb3\xcc\xd0\xf2");
    EXPECT_EQ(TextToWide(gbk), L"\u9000\u51fa\u7a0b\u5e8f");
    EXPECT_EQ(WideToText(TextToWide(gbk)), gbk);
    // A null pointer converts to an empty string instead of failing.
    EXPECT_EQ(WideToText(nullptr), "");
}

TEST(Conversions, GuidRoundTrip) {
    const std::string png = "{557CF406-1A04-11D3-9A73-0000F81EF32E}";
    EXPECT_EQ(GuidToText(TextToGuid(png)), png);
    EXPECT_EQ(GuidToText(GUID{}), "{00000000-0000-0000-0000-000000000000}");
    const GUID zero{};
    // Each malformed text, including a brace-wrapped text with too few groups, must parse to the
    // value-initialised GUID, compared byte by byte.
    for (const char* bad : {"", "not a guid", "VBScript.RegExp", "{557CF406-1A04-11D3-9A73}"}) {
        const GUID g = TextToGuid(bad);
        EXPECT_EQ(std::memcmp(&g, &zero, sizeof g), 0) << bad;
    }
}

// A second call must succeed without starting GDI+ again, so the token stays the same.
TEST(Gdiplus, StartsOnceAndStaysStarted) {
    ASSERT_TRUE(StartGdiplus());
    const ULONG_PTR token = GdiplusToken();
    EXPECT_NE(token, 0u);
    EXPECT_TRUE(StartGdiplus());
    EXPECT_EQ(GdiplusToken(), token);  // no second GdiplusStartup
}

using WrapperConvention = GdiplusTest;

// A Matrix that holds no native object passes a null handle through. Getters then return their
// zero value and record GDI+'s status in LastStatus.
TEST_F(WrapperConvention, ValueGetterGivesZeroAndStatusOnFailure) {
    Matrix never;  // no native matrix: GDI+ rejects the null pointer
    EXPECT_EQ(never.GetOffsetX(), 0.0f);
    EXPECT_EQ(LastStatus, Gdiplus::InvalidParameter);
    EXPECT_FALSE(never.IsIdentity());
    EXPECT_EQ(LastStatus, Gdiplus::InvalidParameter);
}

// Each method's bool result mirrors the status it stores: false with InvalidParameter before
// Create, true with Ok after it.
TEST_F(WrapperConvention, BoolFollowsStatus) {
    Matrix m;
    EXPECT_FALSE(m.Translate(1, 2));
    EXPECT_EQ(LastStatus, Gdiplus::InvalidParameter);
    ASSERT_TRUE(m.Create());
    EXPECT_TRUE(m.Translate(1, 2));
    EXPECT_EQ(LastStatus, Gdiplus::Ok);
}

// Call checks the function pointer first and reports NotImplemented instead of calling through
// null.
TEST_F(WrapperConvention, MissingFunctionFailsWithNotImplemented) {
    Gdiplus::Status (*missing)(Gdiplus::GpMatrix*) = nullptr;
    EXPECT_FALSE(Call(missing, static_cast<Gdiplus::GpMatrix*>(nullptr)));
    EXPECT_EQ(LastStatus, Gdiplus::NotImplemented);
}

using HandleProtocol = GdiplusTest;

// Native objects of a matrix are told apart by their elements.
float OffsetOf(NativeHandle h) {
    // GDI+ gives the six elements as m11, m12, m21, m22, dx, dy. Reading them straight from the
    // handle works even when no Matrix owns the handle.
    float e[6] = {};
    Gdip().GdipGetMatrixElements(reinterpret_cast<Gdiplus::GpMatrix*>(h), e);
    return e[4];
}

// A second create replaces the held object. Delete reports false when there is nothing to release.
TEST_F(HandleProtocol, CreateReplacesAndDeleteReleases) {
    Matrix m;
    EXPECT_FALSE(m.IsCreated());
    EXPECT_FALSE(m.Delete());  // nothing to release
    ASSERT_TRUE(m.Create());
    EXPECT_TRUE(m.IsCreated());
    ASSERT_TRUE(m.CreateFromElements(1, 0, 0, 1, 3, 4));
    EXPECT_EQ(m.GetOffsetX(), 3.0f);
    EXPECT_TRUE(m.Delete());
    EXPECT_FALSE(m.IsCreated());
}

// Cloning into a target that already holds an object releases and replaces it. Afterwards the test
// expects ReleaseOnReset to be false.
TEST_F(HandleProtocol, MakeIntoTargetReplacesTheTargetsObject) {
    Matrix source, target;
    ASSERT_TRUE(source.CreateFromElements(1, 0, 0, 1, 9, 0));
    ASSERT_TRUE(target.CreateFromElements(1, 0, 0, 1, 1, 0));
    ASSERT_TRUE(source.Clone(target));
    EXPECT_NE(target.GetHandle(), source.GetHandle());
    EXPECT_EQ(target.GetOffsetX(), 9.0f);
    EXPECT_FALSE(ReleaseOnReset);  // consumed by the reset

    Matrix empty;  // a target without an object only receives one
    ASSERT_TRUE(source.Clone(empty));
    EXPECT_EQ(empty.GetOffsetX(), 9.0f);
}

// A failed clone must not reset the target, so its handle and offset stay as they were.
TEST_F(HandleProtocol, FailedMakeIntoTargetLeavesTheTargetUntouched) {
    Matrix never, target;
    ASSERT_TRUE(target.CreateFromElements(1, 0, 0, 1, 5, 0));
    const NativeHandle before = target.GetHandle();
    EXPECT_FALSE(never.Clone(target));
    EXPECT_EQ(LastStatus, Gdiplus::InvalidParameter);
    EXPECT_EQ(target.GetHandle(), before);
    EXPECT_EQ(target.GetOffsetX(), 5.0f);
}

// Clearing ReleaseOnReset before SetHandle(0) turns the reset into a plain forget. OffsetOf proves
// the object still lives, so another Matrix can adopt it.
TEST_F(HandleProtocol, ResetWithoutTheFlagOnlyForgets) {
    Matrix m;
    ASSERT_TRUE(m.CreateFromElements(1, 0, 0, 1, 6, 0));
    const NativeHandle h = m.GetHandle();
    ReleaseOnReset = false;
    m.SetHandle(0);
    EXPECT_FALSE(m.IsCreated());
    EXPECT_EQ(OffsetOf(h), 6.0f);  // still alive: nothing was released
    Matrix owner;
    owner.SetHandle(h);  // taken over; released with owner
    EXPECT_EQ(owner.GetOffsetX(), 6.0f);
}

// A copy shares the handle rather than duplicating the object. Destroying one holder leaves the
// object alive for the other until the last one deletes it.
TEST_F(HandleProtocol, CopiesShareOneObjectReleasedOnce) {
    auto original = std::make_unique<Matrix>();
    ASSERT_TRUE(original->CreateFromElements(1, 0, 0, 1, 2, 0));
    Matrix copy(*original);
    EXPECT_EQ(copy.GetHandle(), original->GetHandle());
    EXPECT_TRUE(original->Translate(1, 0));  // one object: the copy sees the change
    EXPECT_EQ(copy.GetOffsetX(), 3.0f);
    original.reset();  // the copy still holds it
    EXPECT_EQ(copy.GetOffsetX(), 3.0f);
    EXPECT_EQ(LastStatus, Gdiplus::Ok);
    EXPECT_TRUE(copy.Delete());
    EXPECT_FALSE(copy.IsCreated());
}

TEST_F(HandleProtocol, MovedFromObjectHoldsNothing) {
    Matrix a;
    ASSERT_TRUE(a.Create());
    const NativeHandle h = a.GetHandle();
    Matrix b(std::move(a));
    EXPECT_EQ(b.GetHandle(), h);
    EXPECT_FALSE(a.IsCreated());  // NOLINT(bugprone-use-after-move): the state is defined
}

// GDI+ is started first because Alloc and Free use its allocator. Free must accept a null pointer.
TEST(DrawingMemory, AllocAndFree) {
    ASSERT_TRUE(StartGdiplus());
    void* block = Alloc(64);
    ASSERT_NE(block, nullptr);
    std::memset(block, 0xAB, 64);
    Free(block);
    Free(nullptr);
}

}  // namespace
