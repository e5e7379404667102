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

}  // namespace

#define AUDIO_EXPORT extern "C" __declspec(dllexport)

AUDIO_EXPORT BOOL WINAPI BASS_Init(int device, DWORD frequency, DWORD, HWND, const GUID*) {
    return Engine().Init(device, frequency);
}

AUDIO_EXPORT BOOL WINAPI BASS_Free() { return Engine().Free(); }

// This library decodes WAV and MP3 itself and takes no plug-ins: nothing is loaded.
AUDIO_EXPORT AudioHandle WINAPI BASS_PluginLoad(const char*, DWORD) { return 0; }

AUDIO_EXPORT AudioHandle WINAPI BASS_StreamCreateFile(BOOL memory, const void* file, std::uint64_t offset,
                                                      std::uint64_t length, DWORD) {
    return Engine().StreamCreateFile(memory != FALSE, file, offset, length);
}

AUDIO_EXPORT BOOL WINAPI BASS_StreamFree(AudioHandle stream) { return Engine().StreamFree(stream); }

AUDIO_EXPORT BOOL WINAPI BASS_ChannelPlay(AudioHandle channel, BOOL restart) {
    return Engine().ChannelPlay(channel, restart != FALSE);
}

AUDIO_EXPORT BOOL WINAPI BASS_ChannelStop(AudioHandle channel) { return Engine().ChannelStop(channel); }

AUDIO_EXPORT BOOL WINAPI BASS_ChannelSetAttribute(AudioHandle channel, DWORD attribute, float value) {
    return Engine().ChannelSetAttribute(channel, attribute, value);
}

AUDIO_EXPORT BOOL WINAPI BASS_GetDeviceInfo(DWORD device, AudioDeviceInfo* info) {
    return Engine().GetDeviceInfo(device, info);
}
