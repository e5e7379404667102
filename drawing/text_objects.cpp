/*
 * Fills the GDI+ font collection, family, font and string-format wrappers through flat GDI+ calls
 * made with Gdip() and Call, which report their status in LastStatus. Font creators build a font
 * from the stock GUI font, a family name, an HFONT or a LOGFONT, and fall back to CreateFromDC
 * when they are given no font data.
 */
#include "drawing/text_objects.h"

namespace drawing {

int FontCollection::GetFamilies(int wanted, std::vector<FontFamily>& families) const {
    // When fewer than one family is wanted, the result is InvalidParameter and 0, and families is
    // left untouched.
    if (wanted < 1) {
        LastStatus = Gdiplus::InvalidParameter;
        return 0;
    }
    families.clear();
    // families gets exactly wanted entries, and slots past found receive the null handles the list
    // started with. If the call fails, found is returned as GDI+ left it and families holds
    // default entries.
    families.resize(wanted);
    std::vector<Gdiplus::GpFontFamily*> handles(wanted, nullptr);
    INT found = 0;
    if (!Call(Gdip().GdipGetFontCollectionFamilyList, native(), wanted, handles.data(), &found)) return found;
    for (int i = 0; i < wanted; ++i) families[i].SetHandle(reinterpret_cast<NativeHandle>(handles[i]));
    return found;
}

std::wstring FontFamily::GetFamilyNameW() const {
    std::wstring name(LF_FACESIZE, L'\0');
    // The name keeps its full LF_FACESIZE length and ends at the first null; a failed call leaves
    // an all-null name.
    if (!Call(Gdip().GdipGetFamilyName, native(), name.data(), LANGID(0))) name.assign(LF_FACESIZE, L'\0');
    name[LF_FACESIZE - 1] = L'\0';  // a terminator, whatever GDI+ wrote
    return name;
}

// Only c_str is passed, so conversion stops at the first null.
std::string FontFamily::GetFamilyName() const { return WideToText(GetFamilyNameW().c_str()); }

bool Font::CreateDefault() {
    ReleaseNative();
    LOGFONTA log{};
    if (!GetObjectA(GetStockObject(DEFAULT_GUI_FONT), sizeof(log), &log)) return false;
    // The screen DC is released whether or not the font was made.
    HDC screen = GetDC(nullptr);
    const bool ok = CreateInto<Gdiplus::GpFont>(Gdip().GdipCreateFontFromLogfontA, screen, &log);
    ReleaseDC(nullptr, screen);
    return ok;
}

bool Font::CreateFromName(const std::string& face, float size, int style, Gdiplus::Unit unit) {
    return CreateFromNameW(TextToWideZ(face), size, style, unit);
}

bool Font::CreateFromNameW(const std::wstring& face, float size, int style, Gdiplus::Unit unit) {
    ReleaseNative();
    FontFamily family;
    family.CreateFromNameW(face);
    const bool ok = Create(family, size, style, unit);
    // Deleting the temporary family may change LastStatus, so the creation's status is saved and
    // restored.
    const Gdiplus::Status status = LastStatus;
    family.Delete();
    LastStatus = status;
    return ok;
}

bool Font::CreateFromHFONT(HDC dc, HFONT font) {
    ReleaseNative();
    LOGFONTA log{};
    // A null HFONT, or one GetObjectA cannot read, falls back to CreateFromDC(dc).
    if (font && GetObjectA(font, sizeof(log), &log))
        return CreateInto<Gdiplus::GpFont>(Gdip().GdipCreateFontFromLogfontA, dc, &log);
    return CreateFromDC(dc);
}

bool Font::CreateFromLogFontA(HDC dc, const LOGFONTA* log) {
    return log ? CreateInto<Gdiplus::GpFont>(Gdip().GdipCreateFontFromLogfontA, dc, log) : CreateFromDC(dc);
}

bool Font::CreateFromLogFontW(HDC dc, const LOGFONTW* log) {
    return log ? CreateInto<Gdiplus::GpFont>(Gdip().GdipCreateFontFromLogfontW, dc, log) : CreateFromDC(dc);
}

int StringFormat::GetTabStops(float& firstTabOffset, std::vector<float>& stops) const {
    INT count = 0;
    if (!Call(Gdip().GdipGetStringFormatTabStopCount, native(), &count)) return 0;
    // A negative count gives no stops; stops is sized to count before the stops are read into it.
    stops.assign(count > 0 ? count : 0, 0.0f);
    Call(Gdip().GdipGetStringFormatTabStops, native(), count, &firstTabOffset, stops.data());
    return count;
}

}  // namespace drawing
