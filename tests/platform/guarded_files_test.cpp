// Reading a file with a size cap, and telling paths on this machine's drives from the others.
#include "platform/guarded_files.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/files.h"
#include "tests/support/test_support.h"

namespace {

TEST(GuardedFilesTest, ReadFileBytesRefusesAFileOverTheLimit) {
    sbtest::TempFolder folder;
    const std::string path = folder / "data.bin";
    ASSERT_TRUE(WriteWholeFile(path, std::string(100, 'x')));
    EXPECT_EQ(ReadFileBytesUpTo(path, 100), std::string(100, 'x'));
    EXPECT_EQ(ReadFileBytesUpTo(path, 99), std::nullopt);
    EXPECT_EQ(ReadFileBytesUpTo(path, 0), std::nullopt);
    ASSERT_TRUE(WriteWholeFile(path, ""));
    EXPECT_EQ(ReadFileBytesUpTo(path, 0), std::string());
}

TEST(GuardedFilesTest, OnlyPathsOnThisMachinesDrivesAreLocal) {
    struct Case {
        const char* path;
        bool local;
    };
    const Case cases[] = {
        {"C:\\config\\a.mp3", true},
        {"c:/music/a.mp3", true},
        {"C:\\", true},
        {"\\\\host\\share\\a.mp3", false},
        {"\\\\.\\COM1", false},
        {"\\\\.\\C:\\a.mp3", false},
        {"\\\\?\\C:\\a.mp3", false},
        {"\\\\?\\UNC\\host\\share", false},
        {"//host/share/a.mp3", false},
        {"Music\\a.mp3", false},
        {"\\Music\\a.mp3", false},
        {"C:a.mp3", false},
        {"C:", false},
        {"1:\\a.mp3", false},
        {"", false},
    };
    for (const Case& c : cases) EXPECT_EQ(IsLocalDrivePath(c.path), c.local) << c.path;
    // A run of paths asks each drive once and answers alike, twice over (the second time from
    // what it kept), whatever the letter's case.
    LocalDrivePaths run;
    for (int pass = 0; pass < 2; ++pass) {
        for (const Case& c : cases) EXPECT_EQ(run.Holds(c.path), c.local) << c.path << " pass " << pass;
    }
}

}  // namespace
