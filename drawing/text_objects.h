// Text objects: the font family (FontFamily), a font made from a family or a face name (Font), a
// set of families (FontCollection) and the layout of a string in a rectangle (StringFormat).
// Face names are ANSI text; the W forms take UTF-16 code units.
#pragma once

#include <string>
#include <vector>

#include "drawing/drawing_object.h"

namespace drawing {

// The toolkit's default face ("宋体", SimSun).
inline constexpr const char* kDefaultFontFace = "宋体";

// A set of families that belongs to whoever supplied it: GDI+ has no delete for it, so this
// object only carries the handle given to SetHandle (none = the installed fonts).
class FontFamily;
class FontCollection : public DrawingObject {
public:
    FontCollection() : DrawingObject(nullptr, ReleaseOnDestroy::No) {}
    explicit FontCollection(const FontCollection&) = default;
    FontCollection(FontCollection&&) noexcept = default;
    FontCollection& operator=(FontCollection&&) noexcept = default;

    Gdiplus::GpFontCollection* native() const { return Native<Gdiplus::GpFontCollection>(); }

    int GetFamilyCount() const { return Get<INT>(Gdip().GdipGetFontCollectionFamilyCount, native()); }
    // families becomes wanted new objects, the first ones holding the families found; returns the
    // number found. wanted < 1: 0 with InvalidParameter, families untouched.
    int GetFamilies(int wanted, std::vector<FontFamily>& families) const;
};

// A family handle lives until Delete: destroying the object releases nothing.
class FontFamily
    : public NativeObject<Gdiplus::GpFontFamily, &GdiplusApi::GdipDeleteFontFamily, ReleaseOnDestroy::No> {
public:
    FontFamily() = default;
    explicit FontFamily(const FontFamily&) = default;
    FontFamily(FontFamily&&) noexcept = default;
    FontFamily& operator=(FontFamily&&) noexcept = default;

    bool Delete() { return ReleaseNative(); }
    // From the collection given, or from the installed fonts.
    bool CreateFromName(const std::string& name, const FontCollection* collection = nullptr) {
        return CreateFromNameW(TextToWideZ(name), collection);
    }
    bool CreateFromNameW(const std::wstring& name, const FontCollection* collection = nullptr) {
        return CreateInto<Gdiplus::GpFontFamily>(Gdip().GdipCreateFontFamilyFromName, name.c_str(),
                                                 NativeOf<Gdiplus::GpFontCollection>(collection));
    }
    bool GetGenericSansSerif() {
        return CreateInto<Gdiplus::GpFontFamily>(Gdip().GdipGetGenericFontFamilySansSerif);
    }
    bool GetGenericSerif() { return CreateInto<Gdiplus::GpFontFamily>(Gdip().GdipGetGenericFontFamilySerif); }
    bool GetGenericMonospace() {
        return CreateInto<Gdiplus::GpFontFamily>(Gdip().GdipGetGenericFontFamilyMonospace);
    }
    bool Clone(FontFamily& target) const {
        return MakeInto<Gdiplus::GpFontFamily>(target, Gdip().GdipCloneFontFamily, native());
    }
    // Empty when the call fails.
    std::string GetFamilyName() const;
    // Always 32 code units (the LOGFONT face size), zeros included; all zero on failure.
    std::wstring GetFamilyNameW() const;
    bool IsStyleAvailable(int style) const {
        return Get<BOOL>(Gdip().GdipIsStyleAvailable, native(), style) != FALSE;
    }
    UINT GetEmHeight(int style) const { return Get<UINT16>(Gdip().GdipGetEmHeight, native(), style); }
    UINT GetCellAscent(int style) const { return Get<UINT16>(Gdip().GdipGetCellAscent, native(), style); }
    UINT GetCellDescent(int style) const { return Get<UINT16>(Gdip().GdipGetCellDescent, native(), style); }
    UINT GetLineSpacing(int style) const { return Get<UINT16>(Gdip().GdipGetLineSpacing, native(), style); }
};

class Font : public NativeObject<Gdiplus::GpFont, &GdiplusApi::GdipDeleteFont> {
public:
    Font() = default;
    explicit Font(const Font&) = default;
    Font(Font&&) noexcept = default;
    Font& operator=(Font&&) noexcept = default;

    bool Delete() { return ReleaseNative(); }
    bool Create(const FontFamily& family, float size, int style = 0, Gdiplus::Unit unit = Gdiplus::UnitWorld) {
        return CreateInto<Gdiplus::GpFont>(Gdip().GdipCreateFont, family.native(), size, style, unit);
    }
    // The system's default user-interface font (DEFAULT_GUI_FONT).
    bool CreateDefault();
    // From an installed face; false (and no font) when the face is not installed.
    bool CreateFromName(const std::string& face, float size, int style = 0, Gdiplus::Unit unit = Gdiplus::UnitWorld);
    bool CreateFromNameW(const std::wstring& face, float size, int style = 0,
                         Gdiplus::Unit unit = Gdiplus::UnitWorld);
    bool CreateFromDC(HDC dc) { return CreateInto<Gdiplus::GpFont>(Gdip().GdipCreateFontFromDC, dc); }
    // From the GDI font (the font selected into dc when font is null or unreadable).
    bool CreateFromHFONT(HDC dc, HFONT font);
    // From the LOGFONT given, or from the font selected into dc when it is null.
    bool CreateFromLogFontA(HDC dc, const LOGFONTA* log);
    bool CreateFromLogFontW(HDC dc, const LOGFONTW* log);
    bool Clone(Font& target) const { return MakeInto<Gdiplus::GpFont>(target, Gdip().GdipCloneFont, native()); }
    // graphics: any object that holds a graphics context.
    bool GetLogA(const DrawingObject* graphics, LOGFONTA& log) const {
        return Call(Gdip().GdipGetLogFontA, native(), NativeOf<Gdiplus::GpGraphics>(graphics), &log);
    }
    bool GetLogW(const DrawingObject* graphics, LOGFONTW& log) const {
        return Call(Gdip().GdipGetLogFontW, native(), NativeOf<Gdiplus::GpGraphics>(graphics), &log);
    }
    bool GetFamily(FontFamily& target) const {
        return MakeInto<Gdiplus::GpFontFamily>(target, Gdip().GdipGetFamily, native());
    }
    INT GetStyle() const { return Get<INT>(Gdip().GdipGetFontStyle, native()); }
    float GetSize() const { return Get<float>(Gdip().GdipGetFontSize, native()); }
    Gdiplus::Unit GetUnit() const { return Get<Gdiplus::Unit>(Gdip().GdipGetFontUnit, native()); }
    float GetHeight(const DrawingObject* graphics) const {
        return Get<float>(Gdip().GdipGetFontHeight, native(), NativeOf<Gdiplus::GpGraphics>(graphics));
    }
    float GetHeightGivenDPI(float dpi) const { return Get<float>(Gdip().GdipGetFontHeightGivenDPI, native(), dpi); }
};

struct CharacterRange {
    INT first;
    INT length;
};
static_assert(sizeof(CharacterRange) == sizeof(Gdiplus::CharacterRange));

class StringFormat : public NativeObject<Gdiplus::GpStringFormat, &GdiplusApi::GdipDeleteStringFormat> {
public:
    StringFormat() = default;
    explicit StringFormat(const StringFormat&) = default;
    StringFormat(StringFormat&&) noexcept = default;
    StringFormat& operator=(StringFormat&&) noexcept = default;

    bool Delete() { return ReleaseNative(); }
    bool Create(INT flags = 0, LANGID language = 0) {
        return CreateInto<Gdiplus::GpStringFormat>(Gdip().GdipCreateStringFormat, flags, language);
    }
    bool GetGenericDefault() {
        return CreateInto<Gdiplus::GpStringFormat>(Gdip().GdipStringFormatGetGenericDefault);
    }
    bool GetGenericTypographic() {
        return CreateInto<Gdiplus::GpStringFormat>(Gdip().GdipStringFormatGetGenericTypographic);
    }
    bool Clone(StringFormat& target) const {
        return MakeInto<Gdiplus::GpStringFormat>(target, Gdip().GdipCloneStringFormat, native());
    }
    bool SetFlags(INT flags) { return Call(Gdip().GdipSetStringFormatFlags, native(), flags); }
    INT GetFlags() const { return Get<INT>(Gdip().GdipGetStringFormatFlags, native()); }
    bool SetAlign(Gdiplus::StringAlignment align) { return Call(Gdip().GdipSetStringFormatAlign, native(), align); }
    Gdiplus::StringAlignment GetAlign() const {
        return Get<Gdiplus::StringAlignment>(Gdip().GdipGetStringFormatAlign, native());
    }
    bool SetLineAlign(Gdiplus::StringAlignment align) {
        return Call(Gdip().GdipSetStringFormatLineAlign, native(), align);
    }
    Gdiplus::StringAlignment GetLineAlign() const {
        return Get<Gdiplus::StringAlignment>(Gdip().GdipGetStringFormatLineAlign, native());
    }
    bool SetTrimming(Gdiplus::StringTrimming trimming) {
        return Call(Gdip().GdipSetStringFormatTrimming, native(), trimming);
    }
    Gdiplus::StringTrimming GetTrimming() const {
        return Get<Gdiplus::StringTrimming>(Gdip().GdipGetStringFormatTrimming, native());
    }
    bool SetHotkeyPrefix(INT prefix) { return Call(Gdip().GdipSetStringFormatHotkeyPrefix, native(), prefix); }
    INT GetHotkeyPrefix() const { return Get<INT>(Gdip().GdipGetStringFormatHotkeyPrefix, native()); }
    bool SetTabStops(float firstTabOffset, const std::vector<float>& stops) {
        return Call(Gdip().GdipSetStringFormatTabStops, native(), firstTabOffset, Count(stops), stops.data());
    }
    // The count; both outputs are left alone when it cannot be read.
    int GetTabStops(float& firstTabOffset, std::vector<float>& stops) const;
    bool SetDigitSubstitution(Gdiplus::StringDigitSubstitute substitute, LANGID language) {
        return Call(Gdip().GdipSetStringFormatDigitSubstitution, native(), language, substitute);
    }
    bool GetDigitSubstitution(Gdiplus::StringDigitSubstitute& substitute, LANGID& language) const {
        return Call(Gdip().GdipGetStringFormatDigitSubstitution, native(), &language, &substitute);
    }
    bool SetMeasurableCharacterRanges(const std::vector<CharacterRange>& ranges) {
        return Call(Gdip().GdipSetStringFormatMeasurableCharacterRanges, native(), Count(ranges),
                    reinterpret_cast<const Gdiplus::CharacterRange*>(ranges.data()));
    }
    int GetMeasurableCharacterRangeCount() const {
        return Get<INT>(Gdip().GdipGetStringFormatMeasurableCharacterRangeCount, native());
    }
};

}  // namespace drawing
