/*
 * Tests the file and folder routines: raw whole-file reads and writes, replacing a file's content
 * without losing it on failure, creating folders, the program, temporary and app-data folders,
 * wildcard file listing, and ProcessEvents. Each test works under a fresh sbtest::TempFolder,
 * joining paths with operator/. Path routines are checked against GBK characters whose trail byte
 * is 0x5C, so they must step through whole characters and not bytes. The last test drives a
 * message-only window to see that ProcessEvents dispatches posted messages and leaves a quit
 * request queued.
 */
#include "platform/files.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/support/test_support.h"

namespace {

TEST(FilesTest, WholeFileWriteReadAndExistence) {
    sbtest::TempFolder folder;
    const std::string path = folder / "data.bin";
    EXPECT_FALSE(FileExists(path));
    EXPECT_EQ(ReadWholeFile(path), "");
    // The explicit length keeps the zero byte, so the round trip shows that the file is read and
    // written as raw bytes, with no C-string cut and no line-ending change.
    const std::string bytes("a\0b\r\n\xff" "配置", 9);
    ASSERT_TRUE(WriteWholeFile(path, bytes));
    EXPECT_TRUE(FileExists(path));
    EXPECT_EQ(ReadWholeFile(path), bytes);
    ASSERT_TRUE(WriteWholeFile(path, "x"));  // replaces, shorter
    EXPECT_EQ(ReadWholeFile(path), "x");
    // Writing nothing leaves an existing empty file rather than removing it.
    ASSERT_TRUE(WriteWholeFile(path, ""));
    EXPECT_TRUE(FileExists(path));
    EXPECT_EQ(ReadWholeFile(path), "");

    EXPECT_FALSE(FileExists(folder.Path()));  // a folder is no file
    EXPECT_TRUE(FolderExists(folder.Path()));
    // A missing parent folder makes the write fail; it is not created.
    EXPECT_FALSE(WriteWholeFile(folder / "missing\\data.bin", "x"));
    EXPECT_TRUE(RemoveFile(path));
    EXPECT_FALSE(RemoveFile(path));
}

TEST(FilesTest, ReplaceFileContentSwapsInTheNewBytesOrLeavesTheOldFile) {
    sbtest::TempFolder folder;
    const std::string path = folder / "配置.dat";
    const std::string bytes("[a]\r\nb=\0c\r\n", 11);
    ASSERT_TRUE(ReplaceFileContent(path, bytes)) << "a missing file is made";
    EXPECT_EQ(ReadWholeFile(path), bytes);
    ASSERT_TRUE(ReplaceFileContent(path, "x"));
    EXPECT_EQ(ReadWholeFile(path), "x");
    // Only the target is listed, so the replace leaves no temporary or backup file behind.
    EXPECT_EQ(FindFileNames(folder / "*"), std::vector<std::string>{"配置.dat"}) << "nothing left beside it";

    // Held open by someone who lets nobody delete or rename it: the old content stays.
    const HANDLE held = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                    OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    // The handle shares read and write but not delete, so the new file cannot be swapped in; the
    // call must fail with the old bytes intact and no stray file.
    EXPECT_FALSE(ReplaceFileContent(path, "new"));
    CloseHandle(held);
    EXPECT_EQ(ReadWholeFile(path), "x");
    EXPECT_EQ(FindFileNames(folder / "*"), std::vector<std::string>{"配置.dat"});

    EXPECT_FALSE(ReplaceFileContent(folder / "missing\\a.dat", "x"));
    // The failed replace must not create the missing parent folder.
    EXPECT_FALSE(FolderExists(folder / "missing"));
}

TEST(FilesTest, CreateFolderIsTrueWhenItExists) {
    sbtest::TempFolder folder;
    EXPECT_TRUE(CreateFolder(folder / "config"));
    EXPECT_TRUE(CreateFolder(folder / "config"));
    EXPECT_TRUE(FolderExists(folder / "config"));
    // Only the last level is made; missing parents make it fail.
    EXPECT_FALSE(CreateFolder(folder / "a\\b\\c"));
    EXPECT_FALSE(CreateFolder(""));
}

TEST(FilesTest, FoldersEndInABackslash) {
    for (const std::string& f : {ProgramFolder(), TemporaryFolder(), AppDataFolder()}) {
        ASSERT_FALSE(f.empty());
        EXPECT_EQ(f.back(), '\\') << f;
        EXPECT_TRUE(FolderExists(f)) << f;
    }
    char exe[MAX_PATH];
    GetModuleFileNameA(nullptr, exe, MAX_PATH);
    // rfind with position 0 is true only when the executable's path starts with ProgramFolder().
    EXPECT_EQ(std::string(exe).rfind(ProgramFolder(), 0), 0u);
    EXPECT_EQ(WithTrailingBackslash("C:\\x"), "C:\\x\\");
    EXPECT_EQ(WithTrailingBackslash("C:\\x\\"), "C:\\x\\");
    EXPECT_EQ(WithTrailingBackslash(""), "");
}

// GBK "淺" is 9C 5C: its second byte is the byte of "\\". Paths are read by characters.
TEST(FilesTest, PathsEndingInADoubleByteCharacterWithABackslashByte) {
    // For "C:\\深淺" the folder is "C:\\" because the 0x5C trail byte of 淺 is no separator. For
    // "a/b" the folder is "a/", yet CountBackslashes gives 0, since a slash ends a folder but is
    // not counted.
    struct Case {
        std::string path;
        bool ends;
        std::string withBackslash;
        std::string folder;
        std::size_t backslashes;
    };
    const Case cases[] = {
        {"C:\\深淺", false, "C:\\深淺\\", "C:\\", 1},
        {"C:\\深淺\\", true, "C:\\深淺\\", "C:\\深淺\\", 2},
        {"C:\\深淺\\程序淺.exe", false, "C:\\深淺\\程序淺.exe\\", "C:\\深淺\\", 2},
        {"淺", false, "淺\\", "", 0},
        {"a/b", false, "a/b\\", "a/", 0},
        {"a/", true, "a/", "a/", 0},
        {"\\", true, "\\", "\\", 1},
        {"", false, "", "", 0},
        {"\x81", false, "\x81\\", "", 0},  // a lead byte at the end stands alone
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EndsWithPathSeparator(c.path), c.ends) << c.path;
        EXPECT_EQ(WithTrailingBackslash(c.path), c.withBackslash) << c.path;
        EXPECT_EQ(FolderOfPath(c.path), c.folder) << c.path;
        EXPECT_EQ(CountBackslashes(c.path), c.backslashes) << c.path;
    }
}

// The program's folder of a program whose folder and file name end in "淺".
TEST(FilesTest, ProgramFolderOfAProgramNamedWithABackslashByte) {
    sbtest::TempFolder folder;
    const std::string programFolder = folder / "深淺\\";
    ASSERT_TRUE(CreateFolder(programFolder));
    const std::string program = programFolder + "探针淺.exe";
    ASSERT_TRUE(CopyFileA(sbtest::ProbePath().c_str(), program.c_str(), FALSE));
    const std::string out = folder / "folder.txt";
    // The copied probe, run with "folder", writes its own ProgramFolder() into out and must exit
    // with 0.
    ASSERT_EQ(sbtest::RunProgram(sbtest::Quoted(program) + " folder " + sbtest::Quoted(out)), 0);
    EXPECT_EQ(ReadWholeFile(out), programFolder);
}

TEST(FilesTest, FindFileNamesListsFilesOrFolders) {
    sbtest::TempFolder folder;
    ASSERT_TRUE(CreateFolder(folder / "plugins"));
    for (const char* name : {"bass_aac.dll", "bassflac.dll", "other.dll", "bass.txt"}) {
        ASSERT_TRUE(WriteWholeFile(folder / "plugins\\" + name, "x"));
    }
    // This folder matches the pattern, yet the default listing leaves it out and the Folders
    // listing returns only it.
    ASSERT_TRUE(CreateFolder(folder / "plugins\\bassdir.dll"));
    auto files = FindFileNames(folder / "plugins\\bass*.dll");
    // Sorted so the check does not depend on the order the names come back in.
    std::sort(files.begin(), files.end());
    EXPECT_EQ(files, (std::vector<std::string>{"bass_aac.dll", "bassflac.dll"}));
    EXPECT_EQ(FindFileNames(folder / "plugins\\*", FindKind::Folders), std::vector<std::string>{"bassdir.dll"});
    EXPECT_TRUE(FindFileNames(folder / "nothere\\*.*").empty());
}

// Lets the plain window procedure report to the current test's local flag.
bool* processEventsFlag = nullptr;

LRESULT CALLBACK ProcessEventsTestProcedure(HWND h, UINT m, WPARAM w, LPARAM l) {
    if (m == WM_APP) *processEventsFlag = true;
    return DefWindowProcA(h, m, w, l);
}

TEST(FilesTest, ProcessEventsDispatchesAndKeepsQuit) {
    bool got = false;
    processEventsFlag = &got;
    WNDCLASSA wc{};
    wc.lpfnWndProc = ProcessEventsTestProcedure;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "ProcessEventsTest";
    RegisterClassA(&wc);
    // HWND_MESSAGE makes a message-only window, which is never shown.
    HWND window = CreateWindowA("ProcessEventsTest", "", 0, 0, 0, 1, 1, HWND_MESSAGE, nullptr, wc.hInstance, nullptr);
    ASSERT_NE(window, nullptr);
    // False while no quit request is queued.
    EXPECT_FALSE(ProcessEvents());
    PostMessageA(window, WM_APP, 0, 0);
    PostQuitMessage(3);
    // True once the quit is seen, after the WM_APP was dispatched; the WM_QUIT with code 3 must
    // still be queued afterwards for the program's own loop.
    EXPECT_TRUE(ProcessEvents());
    EXPECT_TRUE(got);
    MSG msg;
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_QUIT));
    EXPECT_EQ(msg.wParam, 3u);
    DestroyWindow(window);
}

}  // namespace
