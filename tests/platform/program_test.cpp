// The running program's file, and its exit routine.
#include "platform/program.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "platform/files.h"

namespace {

TEST(ProgramTest, PathFolderAndFileNameAgree) {
    const std::string path = ProgramPath();
    ASSERT_FALSE(path.empty());
    EXPECT_TRUE(FileExists(path));
    // This ties the test to the test executable's own file name.
    EXPECT_EQ(ProgramFileName(), "platform_tests.exe");
    // The folder must end in a separator, since plain concatenation has to rebuild the full path.
    EXPECT_EQ(ProgramFolder() + ProgramFileName(), path);
}

TEST(ProgramTest, TheExitRoutineRunsOnce) {
    int runs = 0;
    SetExitRoutine([&] {
        ++runs;
        // This nested call must not run the routine again, so together with the two outer calls
        // runs ends at 1.
        RunExitRoutine();  // an exit routine that ends the program itself
    });
    RunExitRoutine();
    RunExitRoutine();
    EXPECT_EQ(runs, 1);
}

TEST(ProgramTestDeathTest, EndProgramRunsTheExitRoutineAndEndsWithTheCode) {
    // EXPECT_EXIT runs the block in a child process, so EndProgram ends only the child; the regex
    // matches the line the routine writes to stderr.
    EXPECT_EXIT(
        {
            SetExitRoutine([] { std::fputs("globals released\n", stderr); });
            EndProgram(7);
        },
        ::testing::ExitedWithCode(7), "globals released");
}

}  // namespace
