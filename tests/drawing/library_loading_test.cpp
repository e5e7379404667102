// Where the drawing library takes gdiplus.dll from: the system folder, never the program's folder.
#include <gtest/gtest.h>

#include "platform/files.h"
#include "platform/system_library.h"
#include "platform/text_search.h"
#include "tests/support/test_support.h"

namespace {

TEST(GdiplusLoadingTest, AGdiplusPlantedBesideTheProgramIsNeverRun) {
    sbtest::TempFolder folder;
    const std::string probe = sbtest::CopyProbeTo(folder.Path());
    ASSERT_FALSE(probe.empty());
    ASSERT_TRUE(CopyFileA(sbtest::PlantedLibraryPath().c_str(), (folder / "gdiplus.dll").c_str(), FALSE));
    const std::string mark = folder / "gdiplus.dll.ran";
    const std::string out = folder / "out.txt";

    // A load by the bare name finds the planted copy first: the plant works.
    ASSERT_EQ(
        sbtest::RunProgramSearchingLibraryFiles(probe, "load gdiplus.dll plain " + sbtest::Quoted(out), {"gdiplus"}),
        0);
    ASSERT_TRUE(FileExists(mark)) << "a plain load did not find the planted library: this test would prove nothing";
    ASSERT_TRUE(RemoveFile(mark));

    ASSERT_EQ(sbtest::RunProgramSearchingLibraryFiles(probe, "gdiplus " + sbtest::Quoted(out), {"gdiplus"}), 0);
    EXPECT_FALSE(FileExists(mark));
    EXPECT_EQ(ToLowerAscii(FolderOfPath(ReadWholeFile(out))), ToLowerAscii(SystemFolder() + "\\"));
}

}  // namespace
