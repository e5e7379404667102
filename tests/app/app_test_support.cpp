#include "tests/app/app_test_support.h"

#include <sstream>

#include "platform/files.h"

RecordingAudioLibrary::RecordingAudioLibrary() {
    library_.Load(Path());
    extras_ = LoadLibraryA(Path().c_str());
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
    std::istringstream lines(take());
    for (std::string line; std::getline(lines, line);) calls.push_back(line);
    return calls;
}

void RecordingAudioLibrary::SetDeviceCount(int count) {
    using SetCountFn = void(WINAPI*)(int);
    auto set = reinterpret_cast<SetCountFn>(reinterpret_cast<void*>(GetProcAddress(extras_, "RecorderSetDeviceCount")));
    if (set) set(count);
}
