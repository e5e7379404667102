/*
 * Tests the scan that fills board slots and the settings file from sound folders, and also
 * FindFiles, the file title helpers and IniKeyFor. Each fixture test gets its own program folder,
 * settings file and registry key for the first-run flag. A SoundFolderScan is wired to a recording
 * board view and to a Playback over a recording audio library. Tests run ScanFolder or
 * ScanSoundFolders and then read the results back: titles come from the "Title" section, keyed by
 * slot control ID, and paths come from "FilePath", keyed by IniKeyFor(title).
 */
#include "app/sound_folder_scan.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <set>
#include <string>
#include <vector>

#include "app/find_files.h"
#include "app/ini_key.h"
#include "app/playback.h"
#include "app/settings.h"
#include "platform/ini.h"
#include "platform/registry.h"
#include "tests/app/app_test_support.h"
#include "platform/files.h"
#include "tests/support/test_support.h"
#include "toolkit/window/method_thunk.h"

namespace {

// Builds numbered file names: Numbered("s", 7) gives "s07.mp3", and Numbered("h", 38) gives
// "h38.mp3".
std::string Numbered(const char* prefix, int n) {
    char name[32];
    wsprintfA(name, "%s%02d.mp3", prefix, n);
    return name;
}

// A program folder of its own with a settings file, and a first-run flag key of its own.
// Board slot n has control ID 100 + n.
class SoundFolderScanTest : public ::testing::Test {
protected:
    SoundFolderScanTest() {
        CreateSettingsFolder(root.Path());
        CreateDirectoryA((root / "Music").c_str(), nullptr);
    }

    // Returns the path with a trailing backslash, so callers can append file names directly and
    // compare stored paths against folder + name.
    std::string MakeFolder(const std::string& relative) {
        const std::string path = root / relative;
        CreateDirectoryA(path.c_str(), nullptr);
        return path + "\\";
    }
    // The ASSERT_TRUE inside this void helper returns only from the helper, not from the test that
    // called it.
    void AddFiles(const std::string& folder, const std::vector<std::string>& names) {
        for (const auto& name : names) ASSERT_TRUE(WriteWholeFile(folder + name, "x"));
    }
    // The key is the slot's control ID as decimal text; an untaken slot reads back as "".
    std::string Title(int slotId) { return ReadIniText(settings, "Title", std::to_string(slotId)); }
    // The key goes through IniKeyFor, so titles holding "=", ";" or brackets are looked up under
    // the same encoded key the scan writes.
    std::string PathOf(const std::string& title) {
        return ReadIniText(settings, "FilePath", IniKeyFor(title));
    }

    // Members are initialized in declaration order: root must exist before settings is derived
    // from it, and testKey before flagKey.
    sbtest::TempFolder root;
    std::string settings = SettingsFilePath(root.Path());
    sbtest::TestRegistryKey testKey{"scan"};
    std::string flagKey = testKey.Path();
    // The IDs run 101, 102, ... up to 100 + kBoardSlotCount, matching control ID 100 + n for slot
    // n.
    std::vector<int> slotIds = [] {
        std::vector<int> ids(kBoardSlotCount);
        std::iota(ids.begin(), ids.end(), 101);
        return ids;
    }();
    RecordingAudioLibrary recorder;
    Playback playback{recorder.Library(), root.Path()};
    RecordingBoardView view;
    // Declared last so the view, playback and flag key it takes are already built.
    SoundFolderScan scan{view, playback, flagKey};
};

TEST_F(SoundFolderScanTest, TakesAtMostTheLimitOfFilesPerFolder) {
    const std::string common = MakeFolder(kCommonEffectsFolder);
    std::vector<std::string> names;
    for (int i = 1; i <= 40; ++i) names.push_back(Numbered("s", i));
    AddFiles(common, names);

    scan.ScanFolder(common, slotIds);

    std::set<std::string> titles;
    // The test does not check which files are chosen, only that each of the first kScanLimit slots
    // holds a distinct title whose stored path matches it.
    for (int slot = 0; slot < kScanLimit; ++slot) {
        const std::string title = Title(slotIds[slot]);
        ASSERT_FALSE(title.empty()) << "slot " << slot + 1;
        titles.insert(title);
        EXPECT_EQ(PathOf(title), common + title + ".mp3");
    }
    EXPECT_EQ(titles.size(), static_cast<std::size_t>(kScanLimit));
    // slotIds[kScanLimit] is the first slot past the limit; indexing it assumes kScanLimit <
    // kBoardSlotCount.
    EXPECT_EQ(Title(slotIds[kScanLimit]), "");
    EXPECT_EQ(SectionKeys(settings, "Title").size(), static_cast<std::size_t>(kScanLimit));
    EXPECT_EQ(SectionKeys(settings, "FilePath").size(), static_cast<std::size_t>(kScanLimit));
}

TEST_F(SoundFolderScanTest, FilesOfSubfoldersComeAfterTheFolderOwnAndCountTowardsTheLimit) {
    const std::string common = MakeFolder(kCommonEffectsFolder);
    const std::string sub = MakeFolder(std::string(kCommonEffectsFolder) + "\\sub");
    const std::string deeper = MakeFolder(std::string(kCommonEffectsFolder) + "\\sub\\deeper");
    AddFiles(sub, {"c.mp3", "d.wav"});
    AddFiles(deeper, {"e.mp3"});
    AddFiles(common, {"a.mp3", "b.ogg", "a.b.mp3"});

    // Expected order: the folder's own three files fill 101 to 103 in any order, sub's two fill
    // 104 and 105, and deeper's one fills 106.
    scan.ScanFolder(common, slotIds);

    const std::set<std::string> own = {Title(101), Title(102), Title(103)};
    EXPECT_EQ(own, (std::set<std::string>{"a", "b", "a.b"}));
    EXPECT_EQ((std::set<std::string>{Title(104), Title(105)}), (std::set<std::string>{"c", "d"}));
    EXPECT_EQ(Title(106), "e");
    // Only the last extension is dropped: "a.b.mp3" is titled "a.b".
    EXPECT_EQ(PathOf("a.b"), common + "a.b.mp3");
    EXPECT_EQ(PathOf("e"), deeper + "e.mp3");
}

TEST_F(SoundFolderScanTest, ScansTheThreeFoldersAndSetsTheFlag) {
    MakeFolder(kCommonEffectsFolder);
    const std::string shout = MakeFolder(kShoutEffectsFolder);
    // the funny folder is missing: no files, the chain goes on
    std::vector<std::string> names;
    for (int i = 1; i <= 38; ++i) names.push_back(Numbered("h", i));
    AddFiles(shout, names);
    // This is the same path MakeFolder returned, rebuilt by hand.
    AddFiles(root.Path() + kCommonEffectsFolder + "\\", {"same.mp3", "one.mp3"});

    EXPECT_TRUE(scan.ScanNeeded());
    scan.ScanSoundFolders();

    EXPECT_EQ(ReadRegistryText(flagKey, kFirstRunFlagValue), "1");
    EXPECT_FALSE(scan.ScanNeeded());
    EXPECT_EQ((std::set<std::string>{Title(101), Title(102)}), (std::set<std::string>{"same", "one"}));
    // The chain ends by loading the settings into the board.
    EXPECT_EQ((std::set<std::string>{view.titles[1], view.titles[2]}), (std::set<std::string>{"same", "one"}));
    // Only the two common files reach the board, so slot 3 stays empty.
    EXPECT_EQ(view.titles[3], "");
    // The shout list has no controls: its files all title the key "0" (the last one taken stays),
    // and each folder has its own limit.
    EXPECT_EQ(SectionKeys(settings, "Title"), (std::vector<std::string>{"101", "102", "0"}));
    const std::string zero = Title(0);
    EXPECT_EQ(zero.front(), 'h') << zero;
    EXPECT_EQ(PathOf(zero), shout + zero + ".mp3");
    const auto paths = SectionKeys(settings, "FilePath");
    // Of the 38 shout files, only kScanLimit paths are written; the check assumes kScanLimit <=
    // 38.
    EXPECT_EQ(std::count_if(paths.begin(), paths.end(), [](const std::string& k) { return k[0] == 'h'; }),
              kScanLimit);
    EXPECT_EQ(SectionKeys(settings, "FilePath").size(), 2u + kScanLimit);
}

TEST_F(SoundFolderScanTest, TheSameTitleInTwoFoldersKeepsTheLastPath) {
    const std::string common = MakeFolder(kCommonEffectsFolder);
    const std::string funny = MakeFolder(kFunnyEffectsFolder);
    AddFiles(common, {"laugh.mp3"});
    AddFiles(funny, {"laugh.wav"});
    scan.ScanSoundFolders();
    // The funny folder is scanned after the common one, so its path overwrites the common folder's
    // path for the shared title.
    EXPECT_EQ(PathOf("laugh"), funny + "laugh.wav");
    // The funny folder comes last: its file titles the key "0".
    EXPECT_EQ(Title(0), "laugh");
}

TEST_F(SoundFolderScanTest, TitlesThatAreNoPlainIniKeysStillPlayFromTheirSlots) {
    const std::string common = MakeFolder(kCommonEffectsFolder);
    // The last three are titles that the profile functions would give back changed as values
    // (blanks at either end dropped, a pair of quotes around it taken off).
    const std::vector<std::string> files = {"x=y.mp3", ";semi.mp3", "[Hotkey].mp3", " lead.mp3", "trail .mp3",
                                            "'quoted'.mp3"};
    AddFiles(common, files);
    scan.ScanFolder(common, slotIds);
    std::set<std::string> played;
    // Each slot is played, and the slot's title counts as played only if a StreamCreateFile call
    // opened a path under the common folder.
    for (int slot = 101; slot < 101 + static_cast<int>(files.size()); ++slot) {
        playback.PlaySlot(slot);
        for (const auto& call : recorder.TakeCalls()) {
            if (call.starts_with("StreamCreateFile(0," + common)) played.insert(Title(slot));
        }
    }
    EXPECT_EQ(played, (std::set<std::string>{"x=y", ";semi", "[Hotkey]", " lead", "trail ", "'quoted'"}));
    // The "[Hotkey]" title must not have been written as a section header.
    EXPECT_EQ(SectionKeys(settings, "Hotkey").size(), 0u) << "a title planted a section";
}

TEST_F(SoundFolderScanTest, AScanAskedForWhileOneRunsIsNotStarted) {
    const std::string common = MakeFolder(kCommonEffectsFolder);
    std::vector<std::string> names;
    for (int i = 1; i <= 40; ++i) names.push_back(Numbered("s", i));
    AddFiles(common, names);
    // A message waiting in the queue asks for a second scan; the first scan processes it.
    struct Nested {
        SoundFolderScan* scan;
        // Starts a second scan when WM_APP arrives; this runs only while the first scan is pumping
        // messages.
        LRESULT Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
            if (message == WM_APP) scan->ScanSoundFolders();
            return DefWindowProcA(window, message, wParam, lParam);
        }
    } nested{&scan};
    MethodThunk proc(&nested, &Nested::Proc);
    // A message-only window, whose procedure is replaced below by the thunk that calls
    // Nested::Proc.
    HWND window = CreateWindowExA(0, "STATIC", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
    SetWindowLongPtrA(window, GWLP_WNDPROC, static_cast<LONG_PTR>(proc.Address()));
    // Posted before the first scan starts, so it waits in the queue until that scan processes
    // messages.
    PostMessageA(window, WM_APP, 0, 0);

    scan.ScanSoundFolders();
    DestroyWindow(window);

    // The counts must equal those of a single scan of the common folder.
    EXPECT_EQ(SectionKeys(settings, "Title").size(), static_cast<std::size_t>(kScanLimit));
    EXPECT_EQ(SectionKeys(settings, "FilePath").size(), static_cast<std::size_t>(kScanLimit));
}

struct FlagCase {
    const char* name;
    // When this is false, a non-null value means the key is created holding a different value, so
    // the key exists but the flag value does not.
    bool setValue;  // false: no value (the key may still exist)
    const char* value;
    bool scan;
};

// gtest calls this to print a parameter; it shows just the case name.
void PrintTo(const FlagCase& c, std::ostream* out) { *out << c.name; }

class FirstRunFlagTest : public SoundFolderScanTest, public ::testing::WithParamInterface<FlagCase> {};

// Only a missing value or the exact text "0" asks for a scan: "00", " 0" and "" all count as done,
// so the comparison is textual.
TEST_P(FirstRunFlagTest, OnlyAMissingFlagOrZeroAsksForAScan) {
    const FlagCase& c = GetParam();
    if (c.setValue) {
        ASSERT_TRUE(WriteRegistryText(flagKey, kFirstRunFlagValue, c.value));
    } else if (c.value) {
        ASSERT_TRUE(WriteRegistryText(flagKey, "other", "x"));
    }
    EXPECT_EQ(scan.ScanNeeded(), c.scan);
}

// Each case name becomes the test's suffix, so names must be unique identifiers.
INSTANTIATE_TEST_SUITE_P(States, FirstRunFlagTest,
                         ::testing::Values(FlagCase{"MissingKey", false, nullptr, true},
                                           FlagCase{"MissingValue", false, "key only", true},
                                           FlagCase{"Zero", true, "0", true},
                                           FlagCase{"One", true, "1", false},
                                           FlagCase{"DoubleZero", true, "00", false},
                                           FlagCase{"BlankZero", true, " 0", false},
                                           FlagCase{"Empty", true, "", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Collects the paths FindFiles hands out.
struct Collector {
    // MethodThunk turns Add into a plain callback address, which FindFiles calls once for each
    // path it finds.
    std::vector<std::string> paths;
    void Add(const char* path) { paths.emplace_back(path); }
};

TEST(FindFiles, PatternDepthAndMissingFolder) {
    sbtest::TempFolder root;
    const std::string base = root.Path();
    CreateDirectoryA((base + "sub").c_str(), nullptr);
    CreateDirectoryA((base + "sub\\deeper").c_str(), nullptr);
    for (const char* name : {"a.mp3", "b.txt", "sub\\c.mp3", "sub\\deeper\\d.mp3"}) {
        ASSERT_TRUE(WriteWholeFile(base + name, "x"));
    }
    Collector collector;
    MethodThunk routine(&collector, &Collector::Add);

    // Even without a trailing backslash the paths come out with a single separator, and subfolders
    // are searched at every depth.
    FindFiles(base + "sub", routine.Address(), "*.mp3");  // no trailing backslash given
    EXPECT_EQ(collector.paths,
              (std::vector<std::string>{base + "sub\\c.mp3", base + "sub\\deeper\\d.mp3"}));

    // depth counts the parts of the full path: one level below the folder, not two
    const auto rootParts = static_cast<int>(std::count(base.begin(), base.end() - 1, '\\')) + 1;
    collector.paths.clear();
    // For a base such as "C:\T\x\", the count over "C:\T\x" is 2, plus 1 gives 3 parts; a depth of
    // 3 + 1 reaches sub\c.mp3 but not sub\deeper\d.mp3.
    FindFiles(base, routine.Address(), "*.mp3", rootParts + 1);
    EXPECT_EQ(std::set<std::string>(collector.paths.begin(), collector.paths.end()),
              (std::set<std::string>{base + "a.mp3", base + "sub\\c.mp3"}));

    collector.paths.clear();
    // A negative depth here yields only the folder's own files; the pattern "*.*" also takes
    // b.txt.
    FindFiles(base, routine.Address(), "*.*", -2);
    EXPECT_EQ(std::set<std::string>(collector.paths.begin(), collector.paths.end()),
              (std::set<std::string>{base + "a.mp3", base + "b.txt"}));

    collector.paths.clear();
    // A missing folder produces no callback and no failure.
    FindFiles(base + "missing", routine.Address());
    EXPECT_TRUE(collector.paths.empty());
}

// Folders whose names end in "淺" (GBK 9C 5C: its second byte is the byte of "\\").
TEST(FindFiles, FolderNamesEndingInABackslashByte) {
    sbtest::TempFolder root;
    const std::string folder = root / "深淺";
    for (const char* sub : {"深淺", "深淺\\子淺", "深淺\\子淺\\孙淺"}) ASSERT_TRUE(CreateFolder(root / sub));
    // "深淺其他.mp3" lies beside the folder and starts with the folder's name; it must not be picked
    // up.
    for (const char* name : {"深淺\\鼓淺.mp3", "深淺\\子淺\\e.mp3", "深淺\\子淺\\孙淺\\f.mp3", "深淺其他.mp3"}) {
        ASSERT_TRUE(WriteWholeFile(root / name, "x"));
    }
    Collector collector;
    MethodThunk routine(&collector, &Collector::Add);
    FindFiles(folder, routine.Address(), "*.mp3");  // no trailing backslash given
    EXPECT_EQ(std::set<std::string>(collector.paths.begin(), collector.paths.end()),
              (std::set<std::string>{folder + "\\鼓淺.mp3", folder + "\\子淺\\e.mp3", folder + "\\子淺\\孙淺\\f.mp3"}));

    // One level below the folder: its subfolder's path has one part more than the folder.
    const std::string& base = root.Path();
    // For a base "C:\T\" the count is 2, plus 2 gives 4 parts (C:, T, 深淺, 子淺), which admits 子淺's
    // files but not 孙淺's.
    const auto subParts = static_cast<int>(std::count(base.begin(), base.end(), '\\')) + 2;
    collector.paths.clear();
    FindFiles(folder + "\\", routine.Address(), "*.mp3", subParts);
    EXPECT_EQ(std::set<std::string>(collector.paths.begin(), collector.paths.end()),
              (std::set<std::string>{folder + "\\鼓淺.mp3", folder + "\\子淺\\e.mp3"}));
}

TEST(FilePathHelpers, TitleAndExtension) {
    struct Case {
        const char* path;
        const char* title;
        const char* titleWithExtension;
        const char* extension;
    };
    const Case cases[] = {
        {"C:\\Music\\a.b.mp3", "a.b", "a.b.mp3", ".mp3"},
        {"C:\\Music\\掌声.wav", "掌声", "掌声.wav", ".wav"},
        {"C:\\dir.d\\noext", "noext", "noext", ""},
        {"plain.ogg", "plain", "plain.ogg", ".ogg"},
        {"", "", "", ""},
    };
    // A dot in a folder name is no extension: "C:\dir.d\noext" has extension "". An empty path
    // gives empty results.
    for (const Case& c : cases) {
        EXPECT_EQ(FileTitle(c.path), c.title) << c.path;
        EXPECT_EQ(FileTitle(c.path, true), c.titleWithExtension) << c.path;
        EXPECT_EQ(FileExtension(c.path), c.extension) << c.path;
    }
}

TEST(IniKey, EveryNameRoundTripsAndPlainNamesStayAsTheyAre) {
    sbtest::TempFolder folder;
    const std::string file = folder / "keys.ini";
    const std::vector<std::string> names = {
        "F5", "A", "欢呼", "a]b", "a=b", "=", ";comment", "[Title]", " lead", "trail ", "100%",
        "%41", "%", "tab\there", "a%3Db", "x\xca[",  // a GBK character whose second byte is "["
    };
    // Each name is written to its own key and then read back, so names whose encodings collided
    // would return the wrong value.
    for (std::size_t i = 0; i < names.size(); ++i) {
        ASSERT_TRUE(WriteIniText(file, "HotkeyIndex", IniKeyFor(names[i]), "value" + std::to_string(i)))
            << names[i];
    }
    for (std::size_t i = 0; i < names.size(); ++i) {
        EXPECT_EQ(ReadIniText(file, "HotkeyIndex", IniKeyFor(names[i]), "?"), "value" + std::to_string(i))
            << names[i];
    }
    // Only these names are guaranteed to stay unchanged.
    for (const char* plain : {"F5", "A", "欢呼", "a]b", "tab\there", "x\xca["}) {
        EXPECT_EQ(IniKeyFor(plain), plain);
    }
    // The encoded form starts with "%" and writes "=" as "%3D".
    EXPECT_EQ(IniKeyFor("a=b"), "%a%3Db");
    EXPECT_EQ(IniKeyFor(""), "");
    // Nothing planted a section: the file still has only the one.
    std::vector<char> sections(4096);
    // The returned list is null-separated and n leaves out the final terminator, so exactly
    // "HotkeyIndex\0", 12 bytes, means a single section.
    const DWORD n = GetPrivateProfileSectionNamesA(sections.data(), 4096, file.c_str());
    EXPECT_EQ(std::string(sections.data(), n), std::string("HotkeyIndex\0", 12));
}

}  // namespace
