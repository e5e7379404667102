// Whole sections removed from settings text by name.
#include "app/ini_sections.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// One row of the table: what labels a failure, text is the settings text given, and kept is what
// must remain once the Hotkey and HotkeyIndex sections are removed.
struct SectionCase {
    const char* what;
    std::string text;
    std::string kept;
};

// A section runs from its header line up to the next header. Headers match in any case and after
// leading blanks, a bracketed name inside a value is no header, and a longer name such as
// HotkeyIndexes stays. The remaining lines keep their own line ends, bare \n and a missing last
// one included.
TEST(RemoveIniSectionsTest, DropsTheHotkeySectionsAndKeepsEverythingElse) {
    const SectionCase cases[] = {
        {"every section after them stays",
         "[FilePath]\r\na=1\r\n[Title]\r\n18=a\r\n[system]\r\nvolume=5\r\n[Hotkey]\r\nswitch=1\r\n18=F5\r\n"
         "[HotkeyIndex]\r\nF5=c:\\a.mp3\r\n[Later]\r\nx=1\r\n",
         "[FilePath]\r\na=1\r\n[Title]\r\n18=a\r\n[system]\r\nvolume=5\r\n[Later]\r\nx=1\r\n"},
        {"a file that begins with them keeps what follows",
         "[Hotkey]\r\nswitch=0\r\n[Title]\r\n18=a\r\n", "[Title]\r\n18=a\r\n"},
        {"only hotkeys: nothing is left", "[Hotkey]\r\nswitch=1\r\n[HotkeyIndex]\r\nF5=x\r\n", ""},
        {"the text in a value is no header",
         "[Title]\r\n18=[Hotkey]\r\n19= [Hotkey]\r\n[FilePath]\r\nboom=c:\\[Hotkey].mp3\r\n",
         "[Title]\r\n18=[Hotkey]\r\n19= [Hotkey]\r\n[FilePath]\r\nboom=c:\\[Hotkey].mp3\r\n"},
        {"a line that begins with the name in brackets is that section's header, as the profile functions read it",
         "[Title]\r\n18=a\r\n[Hotkey]=x\r\n19=b\r\n[system]\r\n", "[Title]\r\n18=a\r\n[system]\r\n"},
        {"names as the profile functions match them: any case, blanks before the bracket",
         "[system]\r\nv=1\r\n  [hotkey]\r\nswitch=1\r\n\t[HOTKEYINDEX]\r\nF5=x\r\n[Title]\r\n",
         "[system]\r\nv=1\r\n[Title]\r\n"},
        {"a similar name stays", "[HotkeyIndexes]\r\na=1\r\n[Hotkeys]\r\nb=2\r\n",
         "[HotkeyIndexes]\r\na=1\r\n[Hotkeys]\r\nb=2\r\n"},
        {"a section named twice goes twice", "[Hotkey]\r\na=1\r\n[Title]\r\n18=a\r\n[Hotkey]\r\nb=2\r\n",
         "[Title]\r\n18=a\r\n"},
        {"lines before the first section, bare line ends and no last line end",
         "; settings\n[Hotkey]\nswitch=1\n[Title]\n18=鼓掌", "; settings\n[Title]\n18=鼓掌"},
        {"no hotkeys: unchanged", "[Title]\r\n18=a\r\n", "[Title]\r\n18=a\r\n"},
        {"empty", "", ""},
    };
    // Every row runs even after one fails, and the streamed what names the failing row.
    for (const SectionCase& c : cases) {
        EXPECT_EQ(RemoveIniSections(c.text, {"Hotkey", "HotkeyIndex"}), c.kept) << c.what;
    }
}

TEST(RemoveIniSectionsTest, KeepsEveryByte) {
    // The lengths are given so the embedded \0 bytes stay in the strings. The 13-byte block
    // "[Hotkey]\r\n\0\r\n" goes, so 35 bytes become 22.
    const std::string text("[Title]\r\n18=a\0b\r\n[Hotkey]\r\n\0\r\n[x]\r\n", 35);
    EXPECT_EQ(RemoveIniSections(text, {"Hotkey"}), std::string("[Title]\r\n18=a\0b\r\n[x]\r\n", 22));
}

}  // namespace
