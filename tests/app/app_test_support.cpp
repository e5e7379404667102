/*
 * Loads the recording audio library twice: once through AudioLibrary, as the program would, and
 * once with LoadLibraryA to reach the extra exports that hold the test's log and device count.
 * Each helper looks its export up by name on every call, and when the export is missing it does
 * nothing or returns an empty list or -1. The constructor drains the log and sets three devices,
 * so every test starts from the same state.
 */
#include "tests/app/app_test_support.h"

#include <gtest/gtest.h>

#include <sstream>

#include "platform/files.h"

RecordingAudioLibrary::RecordingAudioLibrary() {
    // Without it every "nothing was called" would hold for want of anything to call.
    if (!library_.Load(Path())) ADD_FAILURE() << "the recording audio library did not load: " << Path();
    // A separate handle for the extra exports, released in the destructor.
    extras_ = LoadLibraryA(Path().c_str());
    if (!extras_ || !GetProcAddress(extras_, "RecorderTakeLog") || !GetProcAddress(extras_, "RecorderSetDeviceCount")) {
        ADD_FAILURE() << "the recording audio library has no log: " << Path();
    }
    TakeCalls();
    SetDeviceCount(3);
}

RecordingAudioLibrary::~RecordingAudioLibrary() {
    if (extras_) FreeLibrary(extras_);
}

std::string RecordingAudioLibrary::Path() { return ProgramFolder() + "bass_recorder.dll"; }

std::vector<std::string> RecordingAudioLibrary::TakeCalls() {
    using TakeLogFn = const char*(WINAPI*)();
    auto take = reinterpret_cast<TakeLogFn>(reinterpret_cast<void*>(GetProcAddress(extras_, "RecorderTakeLog")));
    std::vector<std::string> calls;
    if (!take) return calls;
    // take() gives one buffer of newline-separated calls, and each line becomes one entry,
    // including a last line with no newline.
    std::istringstream lines(take());
    for (std::string line; std::getline(lines, line);) calls.push_back(line);
    return calls;
}

void RecordingAudioLibrary::SetDeviceCount(int count) {
    using SetCountFn = void(WINAPI*)(int);
    auto set = reinterpret_cast<SetCountFn>(reinterpret_cast<void*>(GetProcAddress(extras_, "RecorderSetDeviceCount")));
    if (set) set(count);
}

int RecordingAudioLibrary::TakeDeviceListings() {
    using TakeFn = int(WINAPI*)();
    auto take = reinterpret_cast<TakeFn>(reinterpret_cast<void*>(GetProcAddress(extras_, "RecorderTakeDeviceListings")));
    // -1 tells a missing export apart from zero listings.
    return take ? take() : -1;
}

// The keys of one INI section, in file order.
std::vector<std::string> SectionKeys(const std::string& file, const char* section) {
    // With a null key the call fills the buffer with the section's key names, each ended by a
    // null, and returns the count copied, not counting the final null.
    std::vector<char> buffer(1 << 16);
    const DWORD n = GetPrivateProfileStringA(section, nullptr, "", buffer.data(),
                                             static_cast<DWORD>(buffer.size()), file.c_str());
    std::vector<std::string> keys;
    for (DWORD i = 0; i < n;) {
        std::string key(buffer.data() + i);
        // Moves past the key and its null; for keys "a" and "bc" the buffer holds a\0bc\0\0, so i
        // goes 0, 2, 5.
        i += static_cast<DWORD>(key.size()) + 1;
        if (!key.empty()) keys.push_back(key);
    }
    return keys;
}
