// Helpers shared by the test programs.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

namespace sbtest {

// A fresh folder under the temporary folder, removed with everything in it at destruction.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    // The folder's path, with a trailing backslash.
    const std::string& Path() const { return path_; }
    // Path of a file or folder inside it.
    std::string operator/(const std::string& name) const { return path_ + name; }

private:
    std::string path_;
};

// Keeps a value under HKEY_CURRENT_USER as it was found (its type and bytes, or its absence) and
// puts it back however the test ends.
class KeptRegistryValue {
public:
    KeptRegistryValue(const char* key, const char* value);
    ~KeptRegistryValue();
    KeptRegistryValue(const KeptRegistryValue&) = delete;
    KeptRegistryValue& operator=(const KeptRegistryValue&) = delete;

private:
    const char* key_;
    const char* value_;
    bool had_ = false;
    DWORD type_ = 0;
    std::vector<BYTE> data_;
};

// A registry key of the test's own below HKEY_CURRENT_USER\Software\SoundBoardTests, named for
// this process ("<name>_<process ID>": no other running program has that name). A test program
// killed mid-case leaves its key behind in the kept Wine prefix, and Wine hands the same process
// IDs out again to later programs: so the key is removed with everything in it as the object is
// made (it then holds nothing, and is not there at all until written) and again when it goes.
class TestRegistryKey {
public:
    explicit TestRegistryKey(const std::string& name);
    ~TestRegistryKey();
    TestRegistryKey(const TestRegistryKey&) = delete;
    TestRegistryKey& operator=(const TestRegistryKey&) = delete;

    // The key's path below HKEY_CURRENT_USER.
    const std::string& Path() const { return path_; }
    // The path the key of that name has in this process.
    static std::string PathFor(const std::string& name);

private:
    std::string path_;
};

// A name that no other program meets, running now or later: the prefix, this process's ID with
// the time it started, and a count of the calls. For what outlives a program that is killed (files
// of the host, Wine's settings for a program's file name), which a later program given the same
// process ID must not find, nor meet anything of the killed one still reading or writing there.
std::string UniqueName(const std::string& prefix);

// A waiting limit of the tests in milliseconds, times SB_TEST_TIME_SCALE from the environment
// (default 1): a machine that emulates the processor runs everything many times slower. Only limits
// on waiting for something to happen are scaled, through this; a limit the code under test is
// meant to keep is not.
DWORD TestTime(DWORD ms);

// Dispatches this thread's messages until done() is true or the time (TestTime) runs out; returns
// done().
bool PumpMessagesUntil(const std::function<bool()>& done, DWORD timeoutMs);
// Waits, handling no message, until done() is true or the time (TestTime) runs out, looking every
// few milliseconds; returns done(). For a state another thread brings.
bool WaitUntil(const std::function<bool()>& done, DWORD timeoutMs);
// Dispatches this thread's messages for exactly ms milliseconds (not scaled): a time span that a
// test counts what happens in.
void PumpMessagesFor(DWORD ms);

// A key press (up = false) or release of the virtual key, with its scan code, for SendInput.
INPUT Key(WORD vk, bool up);
// Runs work on a thread of its own and waits for it; false when it has not finished within
// timeoutMs (TestTime). A work that does not finish is left running until the test program ends, with
// whatever it captured: it must capture only what lives that long (or by value).
bool FinishesWithin(DWORD timeoutMs, std::function<void()> work);

// Starts a program (the command line names it first, quoted when it holds blanks) and waits for
// it to end; its exit code, or -1 when it could not start or ran past timeoutMs (TestTime; it is
// then ended).
int RunProgram(const std::string& commandLine, DWORD timeoutMs = 60000);

// The same for a program that must look for the named system libraries ({"gdiplus"}) as Windows
// does, through the search path: Wine otherwise takes its own copy of a library it has and never
// looks at files of that name, so a planted copy could not be found at all. The setting is made
// for the program's file name only, and removed again.
int RunProgramSearchingLibraryFiles(const std::string& program, const std::string& arguments,
                                    const std::vector<std::string>& libraries);

// The helper programs beside the test program (see tests/support/probe and tests/support/planted).
std::string ProbePath();
std::string PlantedLibraryPath();
// Has the probe, a process of its own, post the message to the window; true once it is posted.
bool PostFromAnotherProcess(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// A copy of the probe in folder, under a name of its own (UniqueName: Wine's settings for a
// program go by its file name, and a killed program's stay); empty when it cannot be copied.
std::string CopyProbeTo(const std::string& folder);

// The text in double quotes, as one argument of a command line.
inline std::string Quoted(const std::string& text) {
    return "\"" + text + "\"";
}

}  // namespace sbtest
