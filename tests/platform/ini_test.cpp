#include "platform/ini.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/ini_reads.h"
#include "tests/support/test_support.h"

namespace {

class IniTest : public ::testing::Test {
protected:
    sbtest::TempFolder folder;
    std::string file = folder / "settings.ini";
};

TEST_F(IniTest, WrittenValuesReadBackAndMissingKeysGiveTheDefault) {
    ASSERT_TRUE(WriteIniText(file, "system", "volume", "55"));
    ASSERT_TRUE(WriteIniText(file, "Title", "12", "提示音"));
    ASSERT_TRUE(WriteIniText(file, "Title", "12", "叮咚"));  // replaces
    EXPECT_EQ(ReadIniText(file, "system", "volume", "100"), "55");
    EXPECT_EQ(ReadIniText(file, "Title", "12"), "叮咚");
    EXPECT_EQ(ReadIniText(file, "system", "DeviceIndex", "1"), "1");
    EXPECT_EQ(ReadIniText(file, "nosection", "volume", "100"), "100");
    EXPECT_EQ(ReadIniText(folder / "missing.ini", "system", "volume", "100"), "100");
    // The file stays a plain GBK private-profile file.
    const std::string bytes = ReadWholeFile(file);
    EXPECT_NE(bytes.find("[Title]\r\n12=叮咚\r\n"), std::string::npos) << bytes;
}

TEST_F(IniTest, LeadingControlCharactersAndSpacesAreSkipped) {
    ASSERT_TRUE(WriteIniText(file, "system", "volume", "55"));
    EXPECT_EQ(ReadIniText(" \t" + file, "\x01 system", "\r\n volume"), "55");
    ASSERT_TRUE(WriteIniText("  " + file, " system", "\tDeviceIndex", "3"));
    EXPECT_EQ(ReadIniText(file, "system", "DeviceIndex"), "3");
}

TEST_F(IniTest, EmptyNamesReadEmptyWithoutTheDefaultAndWriteNothing) {
    ASSERT_TRUE(WriteIniText(file, "system", "volume", "55"));
    struct Case { std::string file, section, key; };
    const Case cases[] = {{"", "system", "volume"},  {" \t", "system", "volume"}, {file, "", "volume"},
                          {file, "  ", "volume"},    {file, "system", ""},         {file, "system", " \x1f"}};
    for (const Case& c : cases) {
        EXPECT_EQ(ReadIniText(c.file, c.section, c.key, "default"), "") << c.section << "/" << c.key;
        EXPECT_FALSE(WriteIniText(c.file, c.section, c.key, "x"));
    }
    // Nothing was deleted by the refused writes (a null key would drop the whole section).
    EXPECT_EQ(ReadIniText(file, "system", "volume"), "55");
}

TEST_F(IniTest, WritingAnEmptyValueKeepsTheKey) {
    ASSERT_TRUE(WriteIniText(file, "Hotkey", "5", "F1"));
    ASSERT_TRUE(WriteIniText(file, "Hotkey", "5", ""));
    EXPECT_EQ(ReadIniText(file, "Hotkey", "5", "?"), "");
}

TEST_F(IniTest, ValuesReadBackAsWritten) {
    // Blanks at either end and a pair of quotes around a value are what the profile functions
    // would otherwise take off.
    const std::string values[] = {" lead", "trail ", " both ", "\tTab", "'single'", "\"double\"", "'", "\"",
                                  "'open", "a'b'", "\"'", "  ", "欢呼 ", "plain"};
    int n = 0;
    for (const std::string& value : values) {
        const std::string key = "k" + std::to_string(n++);
        ASSERT_TRUE(WriteIniText(file, "Title", key, value)) << value;
        EXPECT_EQ(ReadIniText(file, "Title", key, "?"), value) << "[" << value << "]";
    }
    EXPECT_NE(ReadWholeFile(file).find("\r\nk13=plain\r\n"), std::string::npos) << "a plain value is stored as it is";
}

TEST_F(IniTest, LongValuesAreCutAtTheReadLimit) {
    const std::string value(kIniValueLimit + 500, 'a');
    ASSERT_TRUE(WriteIniText(file, "FilePath", "long", value));
    EXPECT_EQ(ReadIniText(file, "FilePath", "long"), value.substr(0, kIniValueLimit));
}

TEST_F(IniTest, WriteIntoAMissingFolderFails) {
    EXPECT_FALSE(WriteIniText(folder / "config\\config.dat", "system", "volume", "1"));
    EXPECT_FALSE(FileExists(folder / "config\\config.dat"));
}

// Keys match as the profile functions match them: ASCII letters fold everywhere; for letters of
// other scripts the answer is the one a file of their own gives.
TEST_F(IniTest, KeysMatchAsTheProfileFunctionsMatchThem) {
    struct Case {
        const char* a;
        const char* b;
        int match;  // -1: as a file answers
    };
    const Case cases[] = {
        {"DJ开场", "DJ开场", 1}, {"DJ开场", "dj开场", 1},   {"%3DA", "%3da", 1},  {"DJ开场", "DK开场", 0},
        {"开场", "开场 ", 1},     {"", "", 0},               {"ＤＪ开场", "ｄｊ开场", -1}, {"ΑΒΓ", "αβγ", -1},
        {"АБВ", "абв", -1},       {"ＤＪ开场", "DJ开场", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " / " + c.b);
        bool expected = c.match == 1;
        if (c.match < 0) {
            const std::string probe = folder / "probe.ini";
            ASSERT_TRUE(WriteIniText(probe, "s", c.a, "found"));
            expected = ReadIniText(probe, "s", c.b) == "found";
            ASSERT_TRUE(RemoveFile(probe));
        }
        EXPECT_EQ(IniKeysMatch(c.a, c.b), expected);
        EXPECT_EQ(IniKeysMatch(c.b, c.a), expected);
    }
}

TEST_F(IniTest, DeletingAKeyRemovesThatKeyAlone) {
    ASSERT_TRUE(WriteIniText(file, "HotkeyIndex", "F5", "a.mp3"));
    ASSERT_TRUE(WriteIniText(file, "HotkeyIndex", "F6", "b.mp3"));
    ASSERT_TRUE(WriteIniText(file, "system", "volume", "55"));
    EXPECT_TRUE(DeleteIniKey(file, "HotkeyIndex", "F5"));
    EXPECT_EQ(ReadIniText(file, "HotkeyIndex", "F5", "?"), "?");
    EXPECT_EQ(ReadIniText(file, "HotkeyIndex", "F6"), "b.mp3");
    EXPECT_EQ(ReadIniText(file, "system", "volume"), "55");

    // Already gone, a missing section or a missing file: nothing to do.
    EXPECT_TRUE(DeleteIniKey(file, "HotkeyIndex", "F5"));
    EXPECT_TRUE(DeleteIniKey(file, "Nothing", "F5"));
    EXPECT_TRUE(DeleteIniKey(folder / "missing.ini", "HotkeyIndex", "F5"));
    EXPECT_FALSE(FileExists(folder / "missing.ini"));

    // An empty key never takes the whole section with it.
    EXPECT_FALSE(DeleteIniKey(file, "HotkeyIndex", ""));
    EXPECT_FALSE(DeleteIniKey(file, "HotkeyIndex", " \t"));
    EXPECT_FALSE(DeleteIniKey(file, "", "F6"));
    EXPECT_EQ(ReadIniText(file, "HotkeyIndex", "F6"), "b.mp3");
}

// Kept reads follow the file: another program's edit (here written past the program's own file
// functions, the same size, a later write time), the program's own writes of every kind, the file
// going and coming back.
// A section taken with one read answers every key as a read of that key alone does, whatever
// the file holds: plain entries, quotes, blanks, duplicates, keys differing in case (ASCII and
// full-width letters), entries without "=", comments, other sections, values past the read limit.
TEST_F(IniTest, ASectionReadAtOnceAnswersAsReadsKeyByKey) {
    const std::string longValue(kIniValueLimit + 40, 'v');
    const std::string text =
        "[Other]\r\n1=elsewhere\r\n"
        "[Title]\r\n"
        "18=提示音\r\n"
        "19 = 两边有空格 \r\n"
        "20=\"引号里\"\r\n"
        "21='单引号'\r\n"
        "22=\"只有一个\r\n"
        "23=\r\n"
        "24\r\n"
        ";25=注释\r\n"
        "26=a=b\r\n"
        "27=first\r\n27=second\r\n"
        "Key=ascii\r\nKEY=upper\r\n"
        "Ａb=全角\r\n"
        "28=" + longValue + "\r\n"
        "这,就是爱=逗号\r\n"
        "  29=前面空格\r\n"
        "[title]\r\n30=第二节\r\n";
    ASSERT_TRUE(WriteWholeFile(file, text));
    const std::vector<std::string> keys = {"18", "19", "20", "21", "22", "23", "24", ";25", "25", "26", "27",
                                           "Key", "KEY", "key", "Ａb", "ａb", "ａB", "28", "这,就是爱", "29",
                                           "30", "31", " 18", "18 ", "1", "=", "[Title]"};
    const std::vector<std::string> defaults = {"", "1", "100", " 空格 "};
    for (const char* section : {"Title", "title", "Missing"}) {
        const IniSectionReads reads(file, section);
        for (const std::string& key : keys) {
            for (const std::string& defaultText : defaults) {
                EXPECT_EQ(reads.Read(key, defaultText), ReadIniText(file, section, key, defaultText))
                    << section << " [" << key << "] default [" << defaultText << "]";
            }
        }
    }
    // Plain entries and missing keys come from the one read: the file is no longer asked.
    const IniSectionReads titles(file, "Title");
    ASSERT_TRUE(RemoveFile(file));
    EXPECT_EQ(titles.Read("18"), "提示音");
    EXPECT_EQ(titles.Read("26"), "a=b");
    EXPECT_EQ(titles.Read("这,就是爱"), "逗号");
    EXPECT_EQ(titles.Read("31", "1"), "1");

    const IniSectionReads none(folder / "missing.ini", "Title");
    EXPECT_EQ(none.Read("18", "1"), "1");
    EXPECT_EQ(none.Read("18"), "");
    EXPECT_EQ(IniSectionReads("", "Title").Read("18", "1"), "");
    EXPECT_EQ(IniSectionReads(file, "").Read("18", "1"), "");
}

// Windows hands a section's lines out as they are written, blanks and comments included: each is
// read as a read of one key reads it. The file answers "FILE" for every key, so that a read the
// section's text leaves to the file shows as such.
TEST_F(IniTest, ASectionAsWindowsHandsItOutIsReadAsKeyByKey) {
    const struct {
        std::vector<const char*> lines;
        const char* key;
        const char* answer;  // "DEFAULT": missing from the section; "FILE": left to the file
    } cases[] = {
        {{"1 = 枪声"}, "1", "枪声"},
        {{"  2=前面空格"}, "2", "前面空格"},
        {{"3\t=\t制表符\t"}, "3", "制表符"},
        {{"4=  值  "}, "4", "值"},
        {{"5 = a = b "}, "5", "a = b"},
        {{"6 ="}, "6", ""},
        {{";7=注释"}, "7", "DEFAULT"},
        {{"  ;7=缩进的注释", "; 7 = 另一个"}, "7", "DEFAULT"},
        {{";7=注释", "7=值"}, "7", "值"},
        {{"", "   ", "8=值"}, "8", "值"},
        {{"9=一", "9 = 二"}, "9", "FILE"},   // two entries of the key
        {{"10"}, "10", "FILE"},               // no "="
        {{"11 = \"引号\""}, "11", "FILE"},
        {{"Ab = 大小写"}, "AB", "FILE"},
        {{"Ab = 大小写"}, "Ab", "大小写"},
    };
    std::string fileText = "[Title]\r\n";
    for (const auto& c : cases) fileText += std::string(c.key) + "=FILE\r\n";
    ASSERT_TRUE(WriteWholeFile(file, fileText));
    for (const auto& c : cases) {
        std::string text;
        for (const char* line : c.lines) text += std::string(line) + '\0';
        text += '\0';
        const IniSectionReads reads(file, "Title", text);
        EXPECT_EQ(reads.Read(c.key, "DEFAULT"), c.answer) << "[" << c.key << "] of " << c.lines.front();
    }
}

// Holds answers yes only where writing the same value again changes nothing in the file.
TEST_F(IniTest, ASectionHoldsAValueOnlyWhereWritingItAgainChangesNothing) {
    const std::string text =
        "[FilePath]\r\n"
        "鄙视=C:\\Music\\鄙视.mp3\r\n"
        "枪战 = C:\\枪战.mp3 \r\n"
        "亲嘴=\"C:\\亲嘴.mp3\"\r\n"
        "dup=one\r\ndup=one\r\n"
        "Case=x\r\n"
        "empty=\r\n"
        "这,就是爱=C:\\这,就是爱.mp3\r\n"
        "[Other]\r\nmissing=C:\\m.mp3\r\n";
    ASSERT_TRUE(WriteWholeFile(file, text));
    const struct {
        const char* key;
        const char* value;
        bool held;
    } cases[] = {
        {"鄙视", "C:\\Music\\鄙视.mp3", true},
        {"鄙视", "C:\\Music\\别的.mp3", false},
        {"枪战", "C:\\枪战.mp3", true},     // the blanks around "=" and at the end are no part of it
        {"亲嘴", "C:\\亲嘴.mp3", false},    // in quotes: a write would drop them
        {"dup", "one", false},
        {"case", "x", false},              // the entry is "Case"
        {"Case", "x", true},
        {"empty", "", true},
        {"这,就是爱", "C:\\这,就是爱.mp3", true},
        {"missing", "C:\\m.mp3", false},  // in another section
    };
    const IniSectionReads paths(file, "FilePath");
    for (const auto& c : cases) {
        EXPECT_EQ(paths.Holds(c.key, c.value), c.held) << c.key << "=" << c.value;
        ASSERT_TRUE(WriteWholeFile(file, text));
        WriteIniText(file, "FilePath", c.key, c.value);
        if (c.held) {
            EXPECT_TRUE(ReadWholeFile(file) == text) << "a held value written again changed the file: " << c.key;
        }
    }
    EXPECT_FALSE(IniSectionReads(folder / "missing.ini", "FilePath").Holds("鄙视", ""));
}

TEST_F(IniTest, KeptReadsFollowEveryChangeOfTheFile) {
    const auto writeOutside = [&](const std::string& text, const FILETIME* writeTime) {
        HANDLE h = CreateFileA(file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
        ASSERT_NE(h, INVALID_HANDLE_VALUE);
        DWORD written = 0;
        WriteFile(h, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
        if (writeTime) SetFileTime(h, nullptr, nullptr, writeTime);
        CloseHandle(h);
    };
    const auto lastWrite = [&] {
        WIN32_FILE_ATTRIBUTE_DATA data{};
        GetFileAttributesExA(file.c_str(), GetFileExInfoStandard, &data);
        return data.ftLastWriteTime;
    };
    IniFileReads reads(file);
    EXPECT_EQ(reads.Read("Title", "18", "none"), "none") << "no file yet";
    writeOutside("[Title]\r\n18=aaaa\r\n", nullptr);
    EXPECT_EQ(reads.Read("Title", "18"), "aaaa") << "the file appeared";
    EXPECT_EQ(reads.Read("Title", "18"), "aaaa");

    FILETIME later = lastWrite();
    later.dwHighDateTime += 1;  // about seven minutes on
    writeOutside("[Title]\r\n18=bbbb\r\n", &later);
    EXPECT_EQ(reads.Read("Title", "18"), "bbbb") << "an outside edit of the same size";

    ASSERT_TRUE(WriteIniText(file, "Title", "18", "dddd"));
    EXPECT_EQ(reads.Read("Title", "18"), "dddd") << "the program's own write";
    ASSERT_TRUE(DeleteIniKey(file, "Title", "18"));
    EXPECT_EQ(reads.Read("Title", "18", "gone"), "gone") << "the program's own delete";
    ASSERT_TRUE(ReplaceFileContent(file, "[Title]\r\n18=eeee\r\n"));
    EXPECT_EQ(reads.Read("Title", "18"), "eeee") << "the program's own replacement";
    ASSERT_TRUE(WriteWholeFile(file, "[Title]\r\n18=ffff\r\n"));
    EXPECT_EQ(reads.Read("Title", "18"), "ffff") << "the program's own whole write";
    EXPECT_EQ(reads.Read("Title", "19", "x"), "x") << "the default is part of the question";
    EXPECT_EQ(reads.Read("Title", "19", "y"), "y");

    ASSERT_TRUE(DeleteFileA(file.c_str()));
    EXPECT_EQ(reads.Read("Title", "18", "none"), "none") << "the file went";
}

}  // namespace
