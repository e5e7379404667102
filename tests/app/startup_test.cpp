#include "app/startup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <optional>
#include <string>

#include "app/main_form.h"
#include "app/main_window.h"
#include "app/settings.h"
#include "app/sound_folder_scan.h"
#include "platform/audio_library/audio_library_image.h"
#include "platform/files.h"
#include "platform/system_library.h"
#include "tests/app/app_test_support.h"
#include "tests/support/test_support.h"

namespace {

std::string DeviceName(const AudioLibrary& library, DWORD device) {
    AudioDeviceInfo info{};
    return library.GetDeviceInfo(device, &info) && info.name ? info.name : "";
}

// The audio library imports the system's msacm32.dll. A copy planted beside the program (a
// portable folder is often writable) is never run, whichever search the system offers.
TEST(AudioLibraryLoadingTest, ImportsComeFromTheSystemFolderInEverySearch) {
    sbtest::TempFolder folder;
    const std::string probe = sbtest::CopyProbeTo(folder.Path());
    ASSERT_FALSE(probe.empty());
    ASSERT_TRUE(CopyFileA(sbtest::PlantedLibraryPath().c_str(), (folder / "msacm32.dll").c_str(), FALSE));
    ASSERT_TRUE(CreateFolder(folder / "temp"));
    const std::string library = folder / "temp\\bass.dll";
    ASSERT_TRUE(WriteWholeFile(library, std::string(AudioLibraryImage())));
    const std::string mark = folder / "msacm32.dll.ran";
    const std::string out = folder / "loaded.txt";

    // The plain load by full path takes the planted copy: the plant works.
    ASSERT_EQ(sbtest::RunProgramSearchingLibraryFiles(
                  probe, "load " + sbtest::Quoted(library) + " plain " + sbtest::Quoted(out), {"msacm32"}),
              0);
    ASSERT_TRUE(FileExists(mark)) << "a plain load did not find the planted library: this test would prove nothing";

    for (const char* search : {"automatic", "restricted", "fullpaths"}) {
        SCOPED_TRACE(search);
        RemoveFile(mark);
        ASSERT_EQ(sbtest::RunProgramSearchingLibraryFiles(
                      probe, "load " + sbtest::Quoted(library) + " " + search + " " + sbtest::Quoted(out), {"msacm32"}),
                  0);
        EXPECT_EQ(ReadWholeFile(out), "1");
        EXPECT_FALSE(FileExists(mark));
    }
}

TEST(AudioLibraryLoadingTest, ImportTableOfTheCarriedLibrary) {
    const std::string image(AudioLibraryImage());
    const std::vector<std::string> names = ImportedLibraryNames(image);
    // The import libraries spell the names as they like ("MSACM32.DLL" for i686, "MSACM32.dll"
    // for x86-64): library names are compared without case.
    const auto imports = [&names](const char* library) {
        return std::any_of(names.begin(), names.end(),
                           [library](const std::string& name) { return lstrcmpiA(name.c_str(), library) == 0; });
    };
    EXPECT_TRUE(imports("msacm32.dll"));
    EXPECT_TRUE(imports("kernel32.dll"));
    // Cut anywhere, or not a library at all: some of the names or none, never more.
    for (std::size_t size = 0; size < image.size(); size += 61) {
        for (const std::string& name : ImportedLibraryNames(image.substr(0, size))) {
            EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << size;
        }
    }
    EXPECT_TRUE(ImportedLibraryNames("MZ").empty());
    EXPECT_TRUE(ImportedLibraryNames(std::string(4096, '\xFF')).empty());
}

// The common controls, the file dialog, WinINet and the shell come when first used: the program's
// start (and its first picture) loads none of them.
TEST(ProgramFileTest, LibrariesLoadedOnFirstUseAreNotInItsImportTable) {
    const std::vector<std::string> names = ImportedLibraryNames(ReadWholeFile(ProgramFolder() + "soundboard.exe"));
    ASSERT_FALSE(names.empty());
    for (const std::string& name : names) {
        for (const char* later : {"comctl32.dll", "comdlg32.dll", "wininet.dll", "shell32.dll"}) {
            EXPECT_NE(lstrcmpiA(name.c_str(), later), 0) << name;
        }
    }
}

// Laid out in the file as in memory, so that the loader can map the image rather than read all of
// it (the artwork with it) into fresh memory at every start.
TEST(ProgramFileTest, SectionsLieOnPageBoundariesInTheFile) {
    const std::string file = ReadWholeFile(ProgramFolder() + "soundboard.exe");
    IMAGE_DOS_HEADER dos{};
    ASSERT_GE(file.size(), sizeof dos);
    std::memcpy(&dos, file.data(), sizeof dos);
    ASSERT_EQ(dos.e_magic, IMAGE_DOS_SIGNATURE);
    IMAGE_NT_HEADERS nt{};
    ASSERT_GE(file.size(), static_cast<std::size_t>(dos.e_lfanew) + sizeof nt);
    std::memcpy(&nt, file.data() + dos.e_lfanew, sizeof nt);
    ASSERT_EQ(nt.Signature, IMAGE_NT_SIGNATURE);
    EXPECT_EQ(nt.OptionalHeader.SectionAlignment, 4096u);
    EXPECT_EQ(nt.OptionalHeader.FileAlignment, nt.OptionalHeader.SectionAlignment);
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

TEST(ExtractAudioLibraryTest, NoFolderWritesAndLoadsNothing) {
    sbtest::TempFolder folder;
    char previous[MAX_PATH] = "";
    GetCurrentDirectoryA(MAX_PATH, previous);
    ASSERT_TRUE(SetCurrentDirectoryA(folder.Path().c_str()));
    AudioLibrary library;
    const bool loaded = ExtractAudioLibrary(library, "", AudioLibraryImage());
    SetCurrentDirectoryA(previous);
    EXPECT_FALSE(loaded);
    EXPECT_FALSE(library.IsLoaded());
    EXPECT_FALSE(FileExists(folder / "bass.dll")) << "written to the current folder";
}

// A 16-bit stereo PCM WAVE file of a 440 Hz tone.
std::string ToneWav(double seconds) {
    const int rate = 44100;
    const auto frames = static_cast<std::uint32_t>(seconds * rate);
    std::string data;
    for (std::uint32_t f = 0; f < frames; ++f) {
        const auto s = static_cast<std::int16_t>(12000 * std::sin(2 * 3.14159265358979 * 440 * f / rate));
        for (int c = 0; c < 2; ++c) data.append(reinterpret_cast<const char*>(&s), 2);
    }
    auto u32 = [](std::uint32_t v) { return std::string(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [](std::uint16_t v) { return std::string(reinterpret_cast<const char*>(&v), 2); };
    return "RIFF" + u32(36 + static_cast<std::uint32_t>(data.size())) + "WAVEfmt " + u32(16) + u16(1) + u16(2) +
           u32(rate) + u32(rate * 4) + u16(4) + u16(16) + "data" + u32(static_cast<std::uint32_t>(data.size())) + data;
}

TEST(CarriedLibraryTest, PlaysThroughThePlaybackRoutines) {
    // Once it plays, the library stays loaded until the process ends (its output threads hold it),
    // so it gets a folder that every run reuses rather than a fresh one left behind each time.
    const std::string folder = TemporaryFolder() + "sbtest_carried_library\\";
    ASSERT_TRUE(CreateFolder(folder));
    AudioLibrary library;
    ASSERT_TRUE(ExtractAudioLibrary(library, folder, AudioLibraryImage()));
    ASSERT_TRUE(WriteWholeFile(folder + "tone.wav", ToneWav(0.2)));
    ASSERT_TRUE(WriteWholeFile(folder + "text.mp3", "not a sound"));
    Playback playback(library, folder);
    for (int device : {0, 1}) {
        SCOPED_TRACE(device);
        playback.SetCurrentDevice(device);
        playback.PlayPath(folder + "tone.wav");
        EXPECT_NE(playback.CurrentStream(), 0u);
        playback.ApplyVolume(30);
        playback.StopPlayback();
        playback.PlayPath(folder + "text.mp3");
        EXPECT_EQ(playback.CurrentStream(), 0u);
        EXPECT_EQ(playback.PlayFile(folder + "tone.wav"), 1);
    }
    EXPECT_EQ(playback.GetAudioDeviceName(0), "No sound");
    EXPECT_EQ(playback.GetAudioDeviceName(1), "Default");
    EXPECT_EQ(playback.GetAudioDeviceName(1000), "");
    playback.FreeAudio();
}

// A top-level window of the class belonging to the process (a visible one unless anyVisibility).
HWND FindProcessWindow(const char* className, DWORD processId, bool anyVisibility = false) {
    for (HWND window = FindWindowA(className, nullptr); window;
         window = FindWindowExA(nullptr, window, className, nullptr)) {
        DWORD owner = 0;
        GetWindowThreadProcessId(window, &owner);
        if (owner == processId && (anyVisibility || IsWindowVisible(window))) return window;
    }
    return nullptr;
}

// The program started from a folder of its own ("program"), with a temporary folder of its own
// ("temp"); ended by force if it still runs when the object goes.
class StartedProgram {
public:
    StartedProgram() : keptFlag_(kFirstRunFlagKey, kFirstRunFlagValue) {}
    ~StartedProgram() {
        if (process_.hProcess) {
            if (WaitForSingleObject(process_.hProcess, 0) != WAIT_OBJECT_0) TerminateProcess(process_.hProcess, 99);
            CloseHandle(process_.hThread);
            CloseHandle(process_.hProcess);
        }
    }
    StartedProgram(const StartedProgram&) = delete;
    StartedProgram& operator=(const StartedProgram&) = delete;

    bool Start() {
        if (!CreateFolder(folder / "program") || !CreateFolder(folder / "temp")) return false;
        const std::string program = folder / "program\\soundboard.exe";
        if (!CopyFileA((ProgramFolder() + "soundboard.exe").c_str(), program.c_str(), FALSE)) return false;
        char tmp[MAX_PATH] = "", temp[MAX_PATH] = "";
        const bool hadTmp = GetEnvironmentVariableA("TMP", tmp, MAX_PATH) > 0;
        const bool hadTemp = GetEnvironmentVariableA("TEMP", temp, MAX_PATH) > 0;
        SetEnvironmentVariableA("TMP", (folder / "temp").c_str());
        SetEnvironmentVariableA("TEMP", (folder / "temp").c_str());
        STARTUPINFOA startup{};
        startup.cb = sizeof startup;
        std::string commandLine = sbtest::Quoted(program);
        const bool started = CreateProcessA(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                                            (folder / "program").c_str(), &startup, &process_) != FALSE;
        SetEnvironmentVariableA("TMP", hadTmp ? tmp : nullptr);
        SetEnvironmentVariableA("TEMP", hadTemp ? temp : nullptr);
        return started;
    }
    // The program's window of the class, once it exists (null after the time-out).
    HWND WaitForWindow(const char* className, bool anyVisibility = false, DWORD timeoutMs = 60000) const {
        HWND window = nullptr;
        sbtest::PumpMessagesUntil(
            [&] { return (window = FindProcessWindow(className, process_.dwProcessId, anyVisibility)) != nullptr; },
            timeoutMs);
        return window;
    }
    // The exit code once the program has ended within the time, else nothing.
    std::optional<DWORD> WaitForExit(DWORD timeoutMs) const {
        if (WaitForSingleObject(process_.hProcess, timeoutMs) != WAIT_OBJECT_0) return std::nullopt;
        DWORD code = 99;
        GetExitCodeProcess(process_.hProcess, &code);
        return code;
    }

    sbtest::TempFolder folder;

private:
    sbtest::KeptRegistryValue keptFlag_;
    PROCESS_INFORMATION process_{};
};

// The program creates its config folder beside itself, shows its main window and then writes the
// audio library to its temporary folder; a close of the window hides it and the program lives on,
// and so it does through the end-of-session messages (Windows ends the process with the session).
TEST(ProgramMainTest, RunsTheStartUpSequenceHidesOnCloseAndLeavesTheSessionsEndToWindows) {
    StartedProgram program;
    ASSERT_TRUE(program.Start());
    const HWND window = program.WaitForWindow("SoundBoardForm");
    ASSERT_NE(window, nullptr) << "the main window never showed";
    RECT place{};
    GetWindowRect(window, &place);
    EXPECT_EQ(place.left, 50);
    EXPECT_EQ(place.top, 50);
    EXPECT_EQ(place.right - place.left, 775);
    EXPECT_EQ(place.bottom - place.top, 490);
    // Written once the window's first picture is out.
    EXPECT_TRUE(sbtest::PumpMessagesUntil(
        [&] { return ReadWholeFile(program.folder / "temp\\bass.dll") == AudioLibraryImage(); }, 10000));
    EXPECT_TRUE(FolderExists(program.folder / "program\\config"));
    EXPECT_TRUE(FileExists(program.folder / "program\\config\\config2.dat"));
    PostMessageA(window, WM_CLOSE, 0, 0);
    EXPECT_TRUE(sbtest::PumpMessagesUntil([&] { return !IsWindowVisible(window); }, 10000)) << "hidden";
    EXPECT_EQ(program.WaitForExit(500), std::nullopt) << "a close does not end the program";
    EXPECT_TRUE(IsWindow(window));
    EXPECT_NE(SendMessageA(window, WM_QUERYENDSESSION, 0, 0), 0);
    SendMessageA(window, WM_ENDSESSION, TRUE, 0);
    // Handled once the send returns: a program that ended there answers no more.
    DWORD_PTR answer = 0;
    EXPECT_NE(SendMessageTimeoutA(window, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, sbtest::TestTime(10000), &answer), 0)
        << "the program ended at the end of the session";
    EXPECT_TRUE(IsWindow(window));
    EXPECT_EQ(program.WaitForExit(0), std::nullopt);
}

// "退出程序" of the tray menu, opened by a right click on the tray icon, ends the program with 0.
TEST(ProgramMainTest, EndsWithZeroThroughTheTrayMenu) {
    StartedProgram program;
    ASSERT_TRUE(program.Start());
    ASSERT_NE(program.WaitForWindow("SoundBoardForm"), nullptr);
    const HWND notify = program.WaitForWindow(TrayIcon::kNotifyWindowClass, true, 5000);
    const HWND menu = program.WaitForWindow("MeCDck_2", true, 5000);
    ASSERT_NE(notify, nullptr);
    ASSERT_NE(menu, nullptr);
    PostMessageA(notify, TrayIcon::kCallbackMessage, TrayIcon::kIconId, WM_RBUTTONUP);
    // Item 11 lies below four items, a separator, four items and a separator: 2 + 3 + 8 x 22 + 2 x 10.
    const LPARAM exitItem = MAKELPARAM(60, 2 + 3 + 8 * 22 + 2 * 10 + 11);
    PostMessageA(menu, WM_MOUSEMOVE, 0, exitItem);
    PostMessageA(menu, WM_LBUTTONDOWN, MK_LBUTTON, exitItem);
    PostMessageA(menu, WM_LBUTTONUP, 0, exitItem);
    EXPECT_EQ(program.WaitForExit(sbtest::TestTime(30000)), std::optional<DWORD>(0));
}

TEST(ProgramMainTest, GlobalsLiveFromInitToExit) {
    EXPECT_EQ(Core(), nullptr);
    InitGlobals();
    ASSERT_NE(Core(), nullptr);
    ASSERT_NE(MainBoard(), nullptr);
    EXPECT_EQ(Core()->playback.SettingsPath(), SettingsFilePath(ProgramFolder()));
    EXPECT_FALSE(Core()->audioLibrary.IsLoaded());
    EXPECT_EQ(MainBoard()->SlotControlId(1), 0) << "nothing is created before the main form";
    EXPECT_EQ(MainBoard()->MainWindowHandle, nullptr);
    ExitGlobals();
    EXPECT_EQ(Core(), nullptr);
    EXPECT_EQ(MainBoard(), nullptr);
}

// The program ends right after the audio preparation's thread has started (the core already
// released when the thread runs the routine): the routine works with what it took on the
// user-interface thread, and the end waits for it.
TEST(ProgramMainTest, TheAudioPreparationReadsNoGlobalOnItsThread) {
    sbtest::TempFolder temporary;
    const std::string image = "the audio library's image";
    InitGlobals();
    std::function<void()> prepare;
    {
        // The temporary folder the routine takes is the test's own.
        char previous[MAX_PATH] = "";
        const DWORD had = GetEnvironmentVariableA("TMP", previous, MAX_PATH);
        ASSERT_TRUE(SetEnvironmentVariableA("TMP", temporary.Path().c_str()));
        prepare = AudioPreparation(image);
        SetEnvironmentVariableA("TMP", had > 0 && had < MAX_PATH ? previous : nullptr);
    }
    ASSERT_TRUE(prepare);
    std::atomic<bool> ran{false};
    Core()->playback.PrepareAhead([&] {
        // The core's release begins once its pointer is gone; it then waits for this thread.
        while (Core() != nullptr) Sleep(1);
        prepare();
        ran = true;
    });
    ExitGlobals();
    EXPECT_TRUE(ran);
    EXPECT_EQ(ReadWholeFile(temporary / "bass.dll"), image) << "the routine did its work";
}

}  // namespace
