// The binary interface of the audio library (bass.dll): the functions the program calls, their
// argument meanings and the device information record. Shared by the library and its callers.
#pragma once

#include <windows.h>

#include <cstdint>

// Handles of streams and plug-ins; 0 is no handle.
using AudioHandle = DWORD;

// Device information, as BASS_GetDeviceInfo fills it. The texts belong to the library.
struct AudioDeviceInfo {
    const char* name;
    const char* driver;
    DWORD flags;
};

// AudioDeviceInfo::flags bits.
inline constexpr DWORD kAudioDeviceEnabled = 1;
inline constexpr DWORD kAudioDeviceDefault = 2;
inline constexpr DWORD kAudioDeviceInitialised = 4;

// Channel attribute: volume, 0.0 (silent) to 1.0 (full).
inline constexpr DWORD kAudioAttributeVolume = 2;

// Device numbers: 0 is the silent output ("No sound"), 1 the system's default output, then every
// other output; -1 asks for the default output.
inline constexpr int kAudioNoSoundDevice = 0;
inline constexpr int kAudioDefaultDevice = 1;

// The exported functions (stdcall on 32-bit Windows, exported under these plain names).
using AudioInitFn = BOOL(WINAPI*)(int device, DWORD frequency, DWORD flags, HWND window, const GUID* clsid);
using AudioFreeFn = BOOL(WINAPI*)();
using AudioPluginLoadFn = AudioHandle(WINAPI*)(const char* file, DWORD flags);
using AudioStreamCreateFileFn = AudioHandle(WINAPI*)(BOOL memory, const void* file, std::uint64_t offset,
                                                      std::uint64_t length, DWORD flags);
using AudioStreamFreeFn = BOOL(WINAPI*)(AudioHandle stream);
using AudioChannelPlayFn = BOOL(WINAPI*)(AudioHandle channel, BOOL restart);
using AudioChannelStopFn = BOOL(WINAPI*)(AudioHandle channel);
using AudioChannelSetAttributeFn = BOOL(WINAPI*)(AudioHandle channel, DWORD attribute, float value);
using AudioGetDeviceInfoFn = BOOL(WINAPI*)(DWORD device, AudioDeviceInfo* info);
