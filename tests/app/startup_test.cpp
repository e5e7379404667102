#include "app/startup.h"

#include <gtest/gtest.h>

#include "app/settings.h"
#include "platform/audio_library/audio_library_image.h"
#include "platform/files.h"
#include "tests/app/app_test_support.h"
#include "tests/support/test_support.h"

namespace {

std::string DeviceName(const AudioLibrary& library, DWORD device) {
    AudioDeviceInfo info{};
    return library.GetDeviceInfo(device, &info) && info.name ? info.name : "";
}

TEST(ExtractAudioLibraryTest, WritesTheImageAndLoadsIt) {
    sbtest::TempFolder folder;
    const std::string_view image = AudioLibraryImage();
    ASSERT_GT(image.size(), 2u);
    EXPECT_EQ(image.substr(0, 2), "MZ");
    WriteWholeFile(folder / "bass.dll", "an older file");
    AudioLibrary library;
    EXPECT_TRUE(ExtractAudioLibrary(library, folder.Path(), image));
    EXPECT_TRUE(ReadWholeFile(folder / "bass.dll") == image);
    EXPECT_TRUE(library.IsLoaded());
    EXPECT_EQ(DeviceName(library, 0), "No sound");
    // The folder did not become a place DLLs are looked for.
    char dllDirectory[MAX_PATH] = "";
    GetDllDirectoryA(MAX_PATH, dllDirectory);
    EXPECT_STREQ(dllDirectory, "");
}

TEST(ExtractAudioLibraryTest, APlantedLibraryThatCannotBeReplacedIsNotLoaded) {
    sbtest::TempFolder folder;
    const std::string planted = ReadWholeFile(RecordingAudioLibrary::Path());
    ASSERT_FALSE(planted.empty());
    ASSERT_TRUE(WriteWholeFile(folder / "bass.dll", planted));
    // Held open by its planter, the file cannot be rewritten.
    HANDLE held = CreateFileA((folder / "bass.dll").c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    AudioLibrary library;
    EXPECT_FALSE(ExtractAudioLibrary(library, folder.Path(), AudioLibraryImage()));
    EXPECT_FALSE(library.IsLoaded());
    EXPECT_EQ(GetModuleHandleA((folder / "bass.dll").c_str()), nullptr);
    EXPECT_TRUE(ReadWholeFile(folder / "bass.dll") == planted);
    // Audio calls then fail quietly.
    Playback playback(library, folder.Path());
    playback.PlayPath(folder / "bass.dll");
    EXPECT_EQ(playback.CurrentStream(), 0u);
    EXPECT_EQ(playback.GetAudioDeviceName(1), "");
    CloseHandle(held);
}

TEST(ExtractAudioLibraryTest, AFileHeldByARunningCopyIsUsedWhenItIsTheSame) {
    sbtest::TempFolder folder;
    const std::string_view image = AudioLibraryImage();
    ASSERT_TRUE(WriteWholeFile(folder / "bass.dll", std::string(image)));
    // Another copy of the program has the file open for reading: it cannot be rewritten.
    HANDLE held = CreateFileA((folder / "bass.dll").c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    ASSERT_FALSE(WriteWholeFile(folder / "bass.dll", "x"));
    AudioLibrary library;
    EXPECT_TRUE(ExtractAudioLibrary(library, folder.Path(), image));
    EXPECT_EQ(DeviceName(library, 1), "Default");
    library.Unload();
    CloseHandle(held);
}

TEST(ExtractAudioLibraryTest, NoFileNoLibrary) {
    sbtest::TempFolder folder;
    AudioLibrary library;
    EXPECT_FALSE(ExtractAudioLibrary(library, folder / "missing", AudioLibraryImage()));
    EXPECT_FALSE(library.IsLoaded());
    EXPECT_FALSE(library.Load(folder / "missing\\bass.dll"));
    // A DLL without the audio functions is refused as well.
    EXPECT_FALSE(library.Load("kernel32.dll"));
    EXPECT_FALSE(library.IsLoaded());
}

TEST(ProgramMainTest, RunsTheStartUpSequence) {
    EXPECT_EQ(ProgramMain(), 0);
    EXPECT_EQ(Core(), nullptr);
    EXPECT_TRUE(ReadWholeFile(TemporaryFolder() + "bass.dll") == AudioLibraryImage());
    EXPECT_TRUE(FolderExists(ProgramFolder() + "config"));
    InitGlobals();
    ASSERT_NE(Core(), nullptr);
    EXPECT_EQ(Core()->playback.SettingsPath(), SettingsFilePath(ProgramFolder()));
    ExitGlobals();
}

}  // namespace
