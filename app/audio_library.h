// The audio library (bass.dll), loaded by its full path and bound by name. Until a library is
// loaded, and when loading fails, every call fails quietly: no sound, results 0 or FALSE.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/audio_api.h"

class AudioLibrary {
public:
    AudioLibrary() = default;
    ~AudioLibrary();
    AudioLibrary(const AudioLibrary&) = delete;
    AudioLibrary& operator=(const AudioLibrary&) = delete;

    // Loads the library file at this full path, its own imports from the system folder only, and
    // binds every function. False (nothing loaded) when the file is missing or lacks a function.
    bool Load(const std::string& path);
    // Loads the file only when its bytes equal image. The file is held open against writes from the
    // check until it is loaded, so it cannot be swapped in between.
    bool LoadVerified(const std::string& path, std::string_view image);
    // Releases the library; calls fail quietly afterwards.
    void Unload();
    bool IsLoaded() const { return module_ != nullptr; }

    BOOL Init(int device, DWORD frequency, DWORD flags, HWND window, const GUID* clsid) const;
    BOOL Free() const;
    AudioHandle PluginLoad(const std::string& file, DWORD flags) const;
    AudioHandle StreamCreateFile(BOOL memory, const std::string& file, std::uint64_t offset, std::uint64_t length,
                                 DWORD flags) const;
    BOOL StreamFree(AudioHandle stream) const;
    BOOL ChannelPlay(AudioHandle channel, BOOL restart) const;
    BOOL ChannelStop(AudioHandle channel) const;
    BOOL ChannelSetAttribute(AudioHandle channel, DWORD attribute, float value) const;
    BOOL GetDeviceInfo(DWORD device, AudioDeviceInfo* info) const;

private:
    struct Functions {
        AudioInitFn init = nullptr;
        AudioFreeFn free = nullptr;
        AudioPluginLoadFn pluginLoad = nullptr;
        AudioStreamCreateFileFn streamCreateFile = nullptr;
        AudioStreamFreeFn streamFree = nullptr;
        AudioChannelPlayFn channelPlay = nullptr;
        AudioChannelStopFn channelStop = nullptr;
        AudioChannelSetAttributeFn channelSetAttribute = nullptr;
        AudioGetDeviceInfoFn getDeviceInfo = nullptr;
    };

    bool Bind(HMODULE module);

    HMODULE module_ = nullptr;
    Functions fn_;
};
