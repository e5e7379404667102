// A control's font and background: the fields every class shares, and the font record its
// painter draws with.
#include "toolkit/controls/base/layered_control.h"
#include "toolkit/window/window_helpers.h"

namespace toolkit {
namespace {

constexpr char kSongTi[] = "宋体";
constexpr char kYaHei[] = "微软雅黑";

// An empty face counts as installed: it stays empty and the painters' default applies.
bool FaceInstalled(const std::string& face) {
    return face.empty() || FontInstalled(face) != 0;
}

// The face the toolkit falls back to: "微软雅黑" when installed, else "宋体".
std::string FallbackFace() {
    return FontInstalled(kYaHei) ? kYaHei : kSongTi;
}

FontRecord StandardFontRecord() {
    return MakeFontRecord(kSongTi, 0x000000, 0xFFFFFF, 12, 0, 0, 4);
}

// The default font entries live in the toolkit's module state; font building adjusts them.
ToolkitResources& DefaultFonts() {
    return const_cast<ToolkitResources&>(Toolkit());
}

}  // namespace

void LayeredControl::SetFont(const FontSettings& font) {
    if (font.face) FontFace = *font.face;
    if (!FaceInstalled(FontFace)) FontFace = FallbackFace();
    if (font.textColor) TextColor = *font.textColor;
    if (font.size) FontSize = *font.size;
    if (font.style) FontStyle = *font.style;
    if (font.textEffect) TextEffect = *font.textEffect;
    if (font.effectColor) EffectColor = *font.effectColor;
    if (font.effectBlur) EffectBlur = *font.effectBlur;
}

void LayeredControl::SetFontDefaultMode(FontSettings font) {
    if (!font.effectBlur) font.effectBlur = 2;
    SetFont(font);
}

void LayeredControl::SetBackground(std::optional<int> colour, std::optional<int> alpha) {
    if (colour) BackgroundColor = *colour;
    if (alpha) BackgroundAlpha = *alpha;
}

FontRecord LayeredControl::BuildFontRecord() {
    FontRecord record{FontFace, FontSize, FontStyle, TextColor, TextEffect, EffectColor, EffectBlur};
    if (!FontFace.empty() || FontSize != 0) {
        // The control's own font, its gaps filled.
        if (record.Size == 0) record.Size = 12;
        if (record.FaceName.empty()) record.FaceName = FontInstalled(kSongTi) ? kSongTi : kYaHei;
        return record;
    }

    const HWND host = GetHostWindow();
    const int kind = GetControlKind(host, GetControlId());
    if (kind == -1) {
        // Not in a window: the standard font, of which the control keeps the face and size.
        record = StandardFontRecord();
        if (!FontInstalled(kSongTi)) record.FaceName = kYaHei;
        FontFace = record.FaceName;
        FontSize = record.Size;
        return record;
    }

    ToolkitResources& fonts = DefaultFonts();
    if (fonts.DefaultFontList.empty()) {
        fonts.DefaultFontList = {StandardFontRecord()};
        fonts.DefaultFontKinds = {0};
        fonts.DefaultFontHosts = {nullptr};
    }
    std::size_t index = 0;
    bool found = false;
    for (std::size_t i = 0; i < fonts.DefaultFontList.size() && !found; ++i) {
        if (i < fonts.DefaultFontKinds.size() && i < fonts.DefaultFontHosts.size() &&
            fonts.DefaultFontKinds[i] == kind && fonts.DefaultFontHosts[i] == host) {
            index = i;
            found = true;
        }
    }
    FontRecord& entry = fonts.DefaultFontList[index];
    if (found && entry.FaceName.empty() && entry.Size == 0) entry = StandardFontRecord();
    if (!FaceInstalled(entry.FaceName) || entry.FaceName.empty()) {
        entry.FaceName = entry.FaceName == kSongTi ? kYaHei : kSongTi;
    }
    FontFace = entry.FaceName;
    if (entry.Size == 0) entry.Size = 12;
    FontSize = entry.Size;
    FontStyle = entry.Style;
    TextEffect = entry.GlowOn;
    EffectColor = entry.GlowColour;
    EffectBlur = entry.GlowBlur;
    if (TextColor == 0) {
        TextColor = entry.TextColour;
        return entry;
    }
    // A colour of the control's own wins: an entry of its kind and window keeps it for the
    // others, the global default is left alone.
    if (found) entry.TextColour = TextColor;
    FontRecord result = entry;
    result.TextColour = TextColor;
    return result;
}

int LayeredControl::BackColor(std::optional<int> colour, std::optional<int> refresh) {
    if (!colour) return BackgroundColor;
    SetBackground(colour);
    if (refresh.value_or(1) != 0) Refresh();
    return 0;
}

int LayeredControl::BackAlpha(std::optional<int> alpha, std::optional<int> refresh) {
    if (!alpha) return BackgroundAlpha;
    SetBackground(std::nullopt, alpha);
    if (refresh.value_or(1) != 0) Refresh();
    return 0;
}

}  // namespace toolkit
