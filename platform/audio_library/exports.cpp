// The functions the audio library exports (plain names, stdcall on 32-bit Windows).
#include <windows.h>

#include "platform/audio_api.h"
#include "platform/audio_library/audio_engine.h"

namespace {

// Lives as long as the process: outputs have threads that must not be torn down at unload time.
AudioEngine& Engine() {
    static AudioEngine* engine = new AudioEngine;
    return *engine;
}

// No exception ever leaves the library: its callers are other modules (not necessarily C++), and
// one crossing the boundary would end the process. A call that throws (memory runs out copying a
// large memory stream, say) fails like any other failed call.
template <typename Result, typename Call>
Result Guarded(Result failed, Call call) noexcept {
    try {
        return call();
    } catch (...) {
        return failed;
    }
}

}  // namespace

#define AUDIO_EXPORT extern "C" __declspec(dllexport)

AUDIO_EXPORT BOOL WINAPI BASS_Init(int device, DWORD frequency, DWORD, HWND, const GUID*) {
    return Guarded<BOOL>(FALSE, [&] { return Engine().Init(device, frequency); });
}

AUDIO_EXPORT BOOL WINAPI BASS_Free() {
    return Guarded<BOOL>(FALSE, [] { return Engine().Free(); });
}

// This library decodes WAV and MP3 itself and takes no plug-ins: nothing is loaded.
AUDIO_EXPORT AudioHandle WINAPI BASS_PluginLoad(const char*, DWORD) { return 0; }

AUDIO_EXPORT AudioHandle WINAPI BASS_StreamCreateFile(BOOL memory, const void* file, std::uint64_t offset,
                                                      std::uint64_t length, DWORD) {
    return Guarded<AudioHandle>(0, [&] { return Engine().StreamCreateFile(memory != FALSE, file, offset, length); });
}

AUDIO_EXPORT BOOL WINAPI BASS_StreamFree(AudioHandle stream) {
    return Guarded<BOOL>(FALSE, [&] { return Engine().StreamFree(stream); });
}

AUDIO_EXPORT BOOL WINAPI BASS_ChannelPlay(AudioHandle channel, BOOL restart) {
    return Guarded<BOOL>(FALSE, [&] { return Engine().ChannelPlay(channel, restart != FALSE); });
}

AUDIO_EXPORT BOOL WINAPI BASS_ChannelStop(AudioHandle channel) {
    return Guarded<BOOL>(FALSE, [&] { return Engine().ChannelStop(channel); });
}

AUDIO_EXPORT BOOL WINAPI BASS_ChannelSetAttribute(AudioHandle channel, DWORD attribute, float value) {
    return Guarded<BOOL>(FALSE, [&] { return Engine().ChannelSetAttribute(channel, attribute, value); });
}

AUDIO_EXPORT BOOL WINAPI BASS_GetDeviceInfo(DWORD device, AudioDeviceInfo* info) {
    return Guarded<BOOL>(FALSE, [&] { return Engine().GetDeviceInfo(device, info); });
}
