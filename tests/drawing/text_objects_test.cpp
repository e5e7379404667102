/*
 * Tests Font, FontFamily, FontCollection and StringFormat: creating them from names, from GDI
 * logical fonts, font handles and device contexts, from a native installed-font collection, and by
 * cloning. It checks that values set through the setters read back through the getters. Failing
 * calls are checked to return false or 0, set or keep LastStatus, and leave the object not created
 * or the caller's vector untouched.
 */
#include <gtest/gtest.h>

#include "drawing/text_objects.h"
#include "tests/drawing/drawing_surface.h"
#include "tests/drawing/gdiplus_fixture.h"

using namespace drawing;

namespace {

using TextObjectsTest = GdiplusTest;

// A font made from a name reads back its size, style and UnitWorld as its unit when no unit is
// given.
TEST_F(TextObjectsTest, FontFromName) {
    Font font;
    ASSERT_TRUE(font.CreateFromName(kDefaultFontFace, 12, Gdiplus::FontStyleBold)) << LastStatus;
    EXPECT_FLOAT_EQ(font.GetSize(), 12);
    EXPECT_EQ(font.GetUnit(), Gdiplus::UnitWorld);
    EXPECT_EQ(font.GetStyle(), Gdiplus::FontStyleBold);
    FontFamily family;
    ASSERT_TRUE(font.GetFamily(family));
    EXPECT_FALSE(family.GetFamilyName().empty());
    EXPECT_GT(family.GetEmHeight(0), 0u);
    EXPECT_TRUE(family.Delete());

    // A face that does not exist fails, sets LastStatus to something other than Ok and leaves the
    // font not created. The existing font then takes a new face and UnitPixel.
    Font missing;
    EXPECT_FALSE(missing.CreateFromName("No Such Face 0x7F", 12));
    EXPECT_NE(LastStatus, Gdiplus::Ok);
    EXPECT_FALSE(missing.IsCreated());
    ASSERT_TRUE(font.CreateFromNameW(L"SimSun", 9, 0, Gdiplus::UnitPixel));
    EXPECT_EQ(font.GetUnit(), Gdiplus::UnitPixel);
}

TEST_F(TextObjectsTest, FontFromGdi) {
    Font font;
    ASSERT_TRUE(font.CreateDefault());
    EXPECT_GT(font.GetSize(), 0);
    HDC screen = GetDC(nullptr);
    Font selected;
    // With a null LOGFONT, the font comes from whatever font the DC has selected.
    EXPECT_TRUE(selected.CreateFromLogFontA(screen, nullptr));  // the DC's selected font
    LOGFONTA log{};
    log.lfHeight = -20;
    lstrcpyA(log.lfFaceName, kDefaultFontFace);
    Font fromLog;
    ASSERT_TRUE(fromLog.CreateFromLogFontA(screen, &log));
    HFONT gdiFont = CreateFontIndirectA(&log);
    Font fromHfont;
    // A font handle made from the same LOGFONT must give the same size as the LOGFONT path.
    ASSERT_TRUE(fromHfont.CreateFromHFONT(screen, gdiFont));
    EXPECT_FLOAT_EQ(fromHfont.GetSize(), fromLog.GetSize());
    DeleteObject(gdiFont);
    ImageSurface s(4, 4);
    LOGFONTA back{};
    // Reading the LOGFONT back and measuring the height both need a Graphics, here taken from a 4
    // x 4 surface.
    ASSERT_TRUE(fromLog.GetLogA(&s.graphics, back));
    EXPECT_NE(back.lfHeight, 0);
    EXPECT_GT(fromLog.GetHeight(&s.graphics), 0);
    ReleaseDC(nullptr, screen);
}

TEST_F(TextObjectsTest, FamiliesAndCollections) {
    FontFamily family;
    ASSERT_TRUE(family.CreateFromName(kDefaultFontFace));
    // The wide family name is a fixed 32-character buffer. An uncreated family gives 32 NULs
    // there, but an empty narrow name.
    EXPECT_EQ(family.GetFamilyNameW().size(), 32u);
    EXPECT_TRUE(family.IsStyleAvailable(0));
    FontFamily copy;
    ASSERT_TRUE(family.Clone(copy));
    EXPECT_EQ(copy.GetFamilyName(), family.GetFamilyName());
    copy.Delete();
    FontFamily none;
    EXPECT_EQ(none.GetFamilyNameW(), std::wstring(32, L'\0'));
    EXPECT_TRUE(none.GetFamilyName().empty());
    // LastStatus is set to Aborted first to show that deleting an uncreated family fails without
    // touching the status.
    LastStatus = Gdiplus::Aborted;
    EXPECT_FALSE(none.Delete());
    EXPECT_EQ(LastStatus, Gdiplus::Aborted);
    EXPECT_FALSE(none.CreateFromName("No Such Face 0x7F"));
    EXPECT_FALSE(none.IsCreated());

    FontCollection installed;
    Gdiplus::GpFontCollection* native = nullptr;
    // The native collection is made directly through GDI+ and handed to the wrapper with
    // SetHandle.
    ASSERT_EQ(Gdip().GdipNewInstalledFontCollection(&native), Gdiplus::Ok);
    installed.SetHandle(reinterpret_cast<NativeHandle>(native));
    const int count = installed.GetFamilyCount();
    ASSERT_GT(count, 0);
    std::vector<FontFamily> families(2);
    // A count of 0 fails with InvalidParameter and leaves the vector at its two entries.
    EXPECT_EQ(installed.GetFamilies(0, families), 0);
    EXPECT_EQ(LastStatus, Gdiplus::InvalidParameter);
    EXPECT_EQ(families.size(), 2u);
    // A count above the real number resizes the vector to that count and fills only the real
    // families; the two extra entries stay not created.
    EXPECT_EQ(installed.GetFamilies(count + 2, families), count);
    ASSERT_EQ(families.size(), size_t(count + 2));
    EXPECT_TRUE(families[0].IsCreated());
    EXPECT_FALSE(families[count + 1].IsCreated());
}

TEST_F(TextObjectsTest, StringFormat) {
    StringFormat f;
    ASSERT_TRUE(f.Create());
    EXPECT_EQ(f.GetFlags(), 0);
    ASSERT_TRUE(f.SetAlign(Gdiplus::StringAlignmentCenter));
    EXPECT_EQ(f.GetAlign(), Gdiplus::StringAlignmentCenter);
    ASSERT_TRUE(f.SetLineAlign(Gdiplus::StringAlignmentFar));
    EXPECT_EQ(f.GetLineAlign(), Gdiplus::StringAlignmentFar);
    ASSERT_TRUE(f.SetTrimming(Gdiplus::StringTrimmingEllipsisCharacter));
    EXPECT_EQ(f.GetTrimming(), Gdiplus::StringTrimmingEllipsisCharacter);
    // The first argument is the offset of the first tab stop, and GetTabStops returns how many
    // stops it filled.
    ASSERT_TRUE(f.SetTabStops(4, {10, 20, 30}));
    float first = 0;
    std::vector<float> stops;
    EXPECT_EQ(f.GetTabStops(first, stops), 3);
    EXPECT_FLOAT_EQ(first, 4);
    EXPECT_EQ(stops, (std::vector<float>{10, 20, 30}));
    ASSERT_TRUE(f.SetDigitSubstitution(Gdiplus::StringDigitSubstituteNone, 0x0804));
    Gdiplus::StringDigitSubstitute substitute{};
    LANGID language = 0;
    ASSERT_TRUE(f.GetDigitSubstitution(substitute, language));
    EXPECT_EQ(substitute, Gdiplus::StringDigitSubstituteNone);
    EXPECT_EQ(language, 0x0804);
    ASSERT_TRUE(f.SetMeasurableCharacterRanges({{0, 1}, {2, 3}}));
    EXPECT_EQ(f.GetMeasurableCharacterRangeCount(), 2);
    StringFormat copy;
    ASSERT_TRUE(f.Clone(copy));
    EXPECT_EQ(copy.GetAlign(), Gdiplus::StringAlignmentCenter);
    // GetGenericTypographic replaces the format made by Create, so its flags stop being 0.
    ASSERT_TRUE(f.GetGenericTypographic());  // replaces the created format
    EXPECT_NE(f.GetFlags(), 0);
    StringFormat none;
    // An uncreated format returns 0 stops and leaves the caller's vector as it was.
    EXPECT_EQ(none.GetTabStops(first, stops), 0);
    EXPECT_EQ(stops.size(), 3u);  // left alone
}

}  // namespace
