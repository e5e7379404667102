// A test build of the audio library: it plays nothing and records every call with its arguments,
// one line per call, for the tests to compare with the expected sequence.
#include <windows.h>

#include <atomic>
#include <cstdio>
#include <string>

#include "platform/audio_api.h"

namespace {

std::string callLog;
int deviceCount = 3;
AudioHandle nextHandle = 1000;
std::string deviceNames[101];
std::atomic<int> deviceListings{0};

void Record(const char* format, ...) {
    char line[1024];
    va_list args;
    va_start(args, format);
    vsnprintf(line, sizeof line, format, args);
    va_end(args);
    callLog += line;
    callLog += '\n';
}

}  // namespace

#define RECORDER_EXPORT extern "C" __declspec(dllexport)

RECORDER_EXPORT BOOL WINAPI BASS_Init(int device, DWORD frequency, DWORD flags, HWND window, const GUID* clsid) {
    Record("Init(%d,%lu,%lu,%llu,%llu)", device, static_cast<unsigned long>(frequency),
           static_cast<unsigned long>(flags), static_cast<unsigned long long>(reinterpret_cast<std::uintptr_t>(window)),
           static_cast<unsigned long long>(reinterpret_cast<std::uintptr_t>(clsid)));
    return device >= 0 && device <= deviceCount;
}

RECORDER_EXPORT BOOL WINAPI BASS_Free() {
    Record("Free()");
    return TRUE;
}

RECORDER_EXPORT AudioHandle WINAPI BASS_PluginLoad(const char* file, DWORD flags) {
    Record("PluginLoad(%s,%lu)", file, static_cast<unsigned long>(flags));
    return 0;
}

RECORDER_EXPORT AudioHandle WINAPI BASS_StreamCreateFile(BOOL memory, const void* file, std::uint64_t offset,
                                                         std::uint64_t length, DWORD flags) {
    const char* path = static_cast<const char*>(file);
    Record("StreamCreateFile(%d,%s,%llu,%llu,%lu)", memory, path, static_cast<unsigned long long>(offset),
           static_cast<unsigned long long>(length), static_cast<unsigned long>(flags));
    const DWORD attributes = GetFileAttributesA(path);
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY)) return 0;
    return ++nextHandle;
}

RECORDER_EXPORT BOOL WINAPI BASS_StreamFree(AudioHandle stream) {
    Record("StreamFree(%lu)", static_cast<unsigned long>(stream));
    return stream != 0;
}

RECORDER_EXPORT BOOL WINAPI BASS_ChannelPlay(AudioHandle channel, BOOL restart) {
    Record("ChannelPlay(%lu,%d)", static_cast<unsigned long>(channel), restart);
    return channel != 0;
}

RECORDER_EXPORT BOOL WINAPI BASS_ChannelStop(AudioHandle channel) {
    Record("ChannelStop(%lu)", static_cast<unsigned long>(channel));
    return channel != 0;
}

RECORDER_EXPORT BOOL WINAPI BASS_ChannelSetAttribute(AudioHandle channel, DWORD attribute, float value) {
    Record("ChannelSetAttribute(%lu,%lu,%.9g)", static_cast<unsigned long>(channel),
           static_cast<unsigned long>(attribute), static_cast<double>(value));
    return channel != 0;
}

RECORDER_EXPORT BOOL WINAPI BASS_GetDeviceInfo(DWORD device, AudioDeviceInfo* info) {
    // A listing of the devices begins with device 1.
    if (device == 1) ++deviceListings;
    if (static_cast<int>(device) > deviceCount || device > 100 || !info) return FALSE;
    deviceNames[device] = device == 0 ? "No sound" : "设备 " + std::to_string(device);
    info->name = deviceNames[device].c_str();
    info->driver = "";
    info->flags = kAudioDeviceEnabled;
    return TRUE;
}

// Test controls: the calls so far (and forget them), how many output devices there are, and how
// often they were listed.
RECORDER_EXPORT const char* WINAPI RecorderTakeLog() {
    static std::string taken;
    taken = callLog;
    callLog.clear();
    return taken.c_str();
}

RECORDER_EXPORT void WINAPI RecorderSetDeviceCount(int count) { deviceCount = count; }

// How many times the devices were listed (device 1 asked for) since the last ask.
RECORDER_EXPORT int WINAPI RecorderTakeDeviceListings() { return deviceListings.exchange(0); }
