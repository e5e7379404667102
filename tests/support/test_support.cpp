/*
 * Shared test helpers: temporary folders removed with all they hold, timeouts scaled by
 * SB_TEST_TIME_SCALE, and waits with or without pumping this thread's messages. Others build
 * keyboard input records, run work or child programs against a deadline, set Wine library
 * overrides for one program, post messages from the probe, make unique names, and put registry
 * keys and values back afterwards. Each timeout parameter goes through TestTime; PumpMessagesFor's
 * duration does not.
 */
#include "tests/support/test_support.h"

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <thread>

#include "platform/files.h"

namespace sbtest {

namespace {
// Shared by every TempFolder of the process and atomic across threads, so folders made within one
// tick still get different names.
std::atomic<unsigned> folderCounter{0};
}

TempFolder::TempFolder() {
    char base[MAX_PATH];
    DWORD n = GetTempPathA(MAX_PATH, base);
    std::string root(base, n);
    if (!root.empty() && root.back() != '\\') root += '\\';
    // A name that already exists fails CreateDirectoryA, and the next counter value is tried.
    for (;;) {
        std::string candidate = root + "sbtest_" + std::to_string(GetCurrentProcessId()) + "_" +
                                std::to_string(GetTickCount()) + "_" + std::to_string(folderCounter++);
        if (CreateDirectoryA(candidate.c_str(), nullptr)) {
            path_ = candidate + "\\";
            break;
        }
    }
}

namespace {

// Removes the folder (its path with a trailing backslash) and everything in it through the ANSI
// functions, as the paths were made: a GBK name must not go through another code page. A symbolic
// link or junction inside is removed, never followed.
void RemoveFolderTree(const std::string& folder) {
    WIN32_FIND_DATAA found{};
    const HANDLE find = FindFirstFileA((folder + "*").c_str(), &found);
    if (find != INVALID_HANDLE_VALUE) {
        do {
            const std::string name = found.cFileName;
            if (name == "." || name == "..") continue;
            const std::string path = folder + name;
            const bool isFolder = (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
            const bool isLink = (found.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
            // Clearing attributes such as read-only lets DeleteFileA and RemoveDirectoryA remove
            // the entry.
            SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
            if (isFolder && !isLink) {
                RemoveFolderTree(path + "\\");
            } else if (isFolder) {
                RemoveDirectoryA(path.c_str());
            } else {
                DeleteFileA(path.c_str());
            }
        } while (FindNextFileA(find, &found));
        FindClose(find);
    }
    // The folder itself is removed last, once its entries are gone and the search is closed.
    RemoveDirectoryA(folder.c_str());
}

}  // namespace

TempFolder::~TempFolder() {
    if (!path_.empty()) RemoveFolderTree(path_);
}

DWORD TestTime(DWORD ms) {
    // The scale is read once per process; values outside 1 to 100, or an unreadable variable, give
    // 1. With "3", 2000 ms becomes 6000.
    static const DWORD scale = [] {
        char text[16] = {};
        const DWORD n = GetEnvironmentVariableA("SB_TEST_TIME_SCALE", text, sizeof text);
        const unsigned long value = n > 0 && n < sizeof text ? std::strtoul(text, nullptr, 10) : 1;
        return static_cast<DWORD>(value >= 1 && value <= 100 ? value : 1);
    }();
    if (ms == INFINITE) return ms;
    // The product is capped below INFINITE, so a scaled wait never becomes endless: scale 100 and
    // 50,000,000 ms exceed 4294967294 / 100 and give INFINITE - 1.
    return ms > (INFINITE - 1) / scale ? INFINITE - 1 : ms * scale;
}

namespace {

bool PumpMessagesWithin(const std::function<bool()>& done, DWORD timeoutMs) {
    const DWORD start = GetTickCount();
    while (!done()) {
        // The unsigned difference still measures elapsed time across a wrap of GetTickCount. On
        // timeout, done is asked once more, so a condition met at the last moment counts.
        if (GetTickCount() - start >= timeoutMs) return done();
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
        // Waits up to 10 ms, or less when input arrives for this thread, then pumps again.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
    return true;
}

}  // namespace

bool PumpMessagesUntil(const std::function<bool()>& done, DWORD timeoutMs) {
    return PumpMessagesWithin(done, TestTime(timeoutMs));
}

bool WaitUntil(const std::function<bool()>& done, DWORD timeoutMs) {
    const DWORD limit = TestTime(timeoutMs);
    for (const DWORD start = GetTickCount(); !done();) {
        if (GetTickCount() - start >= limit) return done();
        Sleep(5);
    }
    return true;
}

void PumpMessagesFor(DWORD ms) {
    // done is never true, so this pumps for the whole ms, which is not scaled.
    PumpMessagesWithin([] { return false; }, ms);
}

INPUT Key(WORD vk, bool up) {
    INPUT in{};
    in.type = INPUT_KEYBOARD;
    in.ki.wVk = vk;
    // The scan code is filled from the virtual key for readers of scan codes.
    in.ki.wScan = static_cast<WORD>(MapVirtualKeyA(vk, MAPVK_VK_TO_VSC));
    in.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
    return in;
}

bool FinishesWithin(DWORD timeoutMs, std::function<void()> work) {
    struct Shared {
        std::function<void()> work;
        HANDLE done = CreateEventA(nullptr, TRUE, FALSE, nullptr);
        ~Shared() { CloseHandle(done); }
    };
    // Both the caller and the detached thread own Shared, so after a timeout returns false the
    // work keeps its function and event until it ends.
    auto shared = std::make_shared<Shared>();
    shared->work = std::move(work);
    std::thread([shared] {
        shared->work();
        SetEvent(shared->done);
    }).detach();
    return WaitForSingleObject(shared->done, TestTime(timeoutMs)) == WAIT_OBJECT_0;
}

int RunProgram(const std::string& commandLine, DWORD timeoutMs) {
    STARTUPINFOA startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process{};
    // CreateProcessA may write into the command line, so it gets a modifiable copy.
    std::string line = commandLine;
    if (!CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process)) {
        return -1;
    }
    CloseHandle(process.hThread);
    DWORD code = 0;
    // After a timeout the child is terminated and briefly waited on; -1 means a timeout or a start
    // failure.
    if (WaitForSingleObject(process.hProcess, TestTime(timeoutMs)) != WAIT_OBJECT_0) {
        TerminateProcess(process.hProcess, 1);
        WaitForSingleObject(process.hProcess, TestTime(5000));
        CloseHandle(process.hProcess);
        return -1;
    }
    GetExitCodeProcess(process.hProcess, &code);
    CloseHandle(process.hProcess);
    return static_cast<int>(code);
}

int RunProgramSearchingLibraryFiles(const std::string& program, const std::string& arguments,
                                    const std::vector<std::string>& libraries) {
    // Wine's settings for one program: HKCU\Software\Wine\AppDefaults\<file name>\DllOverrides.
    const std::string key = "Software\\Wine\\AppDefaults\\" + FileTitle(program, true);
    HKEY overrides = nullptr;
    if (RegCreateKeyExA(HKEY_CURRENT_USER, (key + "\\DllOverrides").c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr,
                        &overrides, nullptr) != ERROR_SUCCESS) {
        return -1;
    }
    for (const std::string& library : libraries) {
        // A file found by the search first, Wine's own copy only when there is none.
        RegSetValueExA(overrides, library.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>("native,builtin"), 15);
    }
    RegCloseKey(overrides);
    const int code = RunProgram(Quoted(program) + " " + arguments);
    // The whole per-program key goes away after the run, overrides included.
    RegDeleteTreeA(HKEY_CURRENT_USER, key.c_str());
    return code;
}

std::string ProbePath() {
    return ProgramFolder() + "sb_probe.exe";
}

bool PostFromAnotherProcess(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // Bare hexadecimal, as the probe's post command reads each number with strtoull in base 16.
    const auto hex = [](unsigned long long value) {
        char text[24];
        std::snprintf(text, sizeof(text), "%llx", value);
        return std::string(text);
    };
    const std::string arguments = " post " + hex(reinterpret_cast<std::uintptr_t>(window)) + " " + hex(message) +
                                  " " + hex(wParam) + " " + hex(static_cast<std::uintptr_t>(lParam));
    return RunProgram(Quoted(ProbePath()) + arguments) == 0;
}

std::string PlantedLibraryPath() {
    return ProgramFolder() + "planted.dll";
}

std::string CopyProbeTo(const std::string& folder) {
    // A unique file name keeps copies in one folder apart; the answer is "" when copying fails.
    const std::string probe = WithTrailingBackslash(folder) + UniqueName("probe") + ".exe";
    return CopyFileA(ProbePath().c_str(), probe.c_str(), FALSE) ? probe : std::string();
}

// Leftovers are cleared first. The process ID in the path keeps test processes that run at the
// same time on different keys.
TestRegistryKey::TestRegistryKey(const std::string& name) : path_(PathFor(name)) {
    RegDeleteTreeA(HKEY_CURRENT_USER, path_.c_str());
}

TestRegistryKey::~TestRegistryKey() {
    RegDeleteTreeA(HKEY_CURRENT_USER, path_.c_str());
}

std::string TestRegistryKey::PathFor(const std::string& name) {
    return "Software\\SoundBoardTests\\" + name + "_" + std::to_string(GetCurrentProcessId());
}

std::string UniqueName(const std::string& prefix) {
    // The process's ID and the time it started, to the 100 ns: a later program may get the ID
    // again, never with the same start.
    static const std::string process = [] {
        FILETIME created{}, unused{};
        GetProcessTimes(GetCurrentProcess(), &created, &unused, &unused, &unused);
        char text[24];
        // The high and low halves of the start time, as 16 hexadecimal digits.
        std::snprintf(text, sizeof text, "%08lx%08lx", created.dwHighDateTime, created.dwLowDateTime);
        return std::to_string(GetCurrentProcessId()) + "_" + text;
    }();
    static std::atomic<unsigned> made{0};
    // The result is the prefix, the process part, "_" and a count from 1, so two calls within one
    // process always differ.
    return prefix + process + "_" + std::to_string(++made);
}

KeptRegistryValue::KeptRegistryValue(const char* key, const char* value) : key_(key), value_(value) {
    DWORD size = 0;
    // This first call passes no buffer and only asks for the size.
    if (RegGetValueA(HKEY_CURRENT_USER, key, value, RRF_RT_ANY | RRF_NOEXPAND, &type_, nullptr, &size) ==
        ERROR_SUCCESS) {
        data_.resize(size);
        // had_ is true only when the second read succeeds, and data_ is trimmed to the size
        // actually read.
        had_ = RegGetValueA(HKEY_CURRENT_USER, key, value, RRF_RT_ANY | RRF_NOEXPAND, &type_, data_.data(), &size) ==
               ERROR_SUCCESS;
        data_.resize(size);
    }
}

KeptRegistryValue::~KeptRegistryValue() {
    // The saved type and bytes are written back; otherwise the value is deleted, as it did not
    // exist or could not be read.
    if (had_) {
        RegSetKeyValueA(HKEY_CURRENT_USER, key_, value_, type_, data_.data(), static_cast<DWORD>(data_.size()));
    } else {
        RegDeleteKeyValueA(HKEY_CURRENT_USER, key_, value_);
    }
}

}  // namespace sbtest
