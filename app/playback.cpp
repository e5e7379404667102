#include "app/playback.h"

#include <algorithm>

#include "app/ini_key.h"
#include "app/settings.h"
#include "platform/files.h"
#include "platform/ini.h"
#include "platform/numbers.h"

Playback::Playback(const AudioLibrary& library, std::string programFolder)
    : library_(library),
      programFolder_(WithTrailingBackslash(std::move(programFolder))),
      settingsPath_(SettingsFilePath(programFolder_)),
      settingsReads_(settingsPath_) {}

void Playback::FreeAudio() { library_.Free(); }

void Playback::LoadAudioPlugins() {
    const std::string folder = programFolder_ + "plugins\\";
    for (const std::string& name : FindFileNames(folder + "bass*.dll", FindKind::Files)) {
        library_.PluginLoad(folder + name, 0);
    }
}

void Playback::InitAudioDevice(int device, int frequency) {
    LoadAudioPlugins();
    library_.Init(device, static_cast<DWORD>(frequency), 0, nullptr, nullptr);
}

int Playback::PlayFile(const std::string& path) {
    library_.StreamFree(currentStream_);
    currentStream_ = library_.StreamCreateFile(FALSE, path, 0, 0, 0);
    if (currentStream_ == 0) return 0;
    return library_.ChannelPlay(currentStream_, TRUE);
}

void Playback::ApplyVolume(int volume) {
    library_.ChannelSetAttribute(currentStream_, kAudioAttributeVolume, static_cast<float>(volume / 100.0));
}

void Playback::StopPlayback() { library_.ChannelStop(currentStream_); }

std::string Playback::GetAudioDeviceName(int device) const {
    AudioDeviceInfo info{};
    if (device < 0 || !library_.GetDeviceInfo(static_cast<DWORD>(device), &info) || !info.name) return {};
    return info.name;
}

void Playback::PlayPath(const std::string& path) {
    FreeAudio();
    InitAudioDevice(currentDevice_, kPlaybackFrequency);
    PlayFile(path);
    ApplyVolume(currentVolume_);
}

void Playback::PlaySlot(int slotId) {
    const std::string title = settingsReads_.Read(kSectionTitle, IntToText(slotId));
    if (title.empty()) return;
    const std::string path = settingsReads_.Read(kSectionFilePath, IniKeyFor(title));
    if (path.empty() || !FileExists(path)) return;
    PlayPath(path);
}

void Playback::OnSlotClicked(int controlId) { PlaySlot(controlId); }

void Playback::OnStopClicked(int) { StopPlayback(); }

void Playback::OnVolumeChanged(int, int value) {
    const int volume = std::clamp(value, 0, 100);
    WriteIniText(settingsPath_, kSectionSystem, kKeyVolume, IntToText(volume));
    currentVolume_ = volume;
    ApplyVolume(currentVolume_);
}

void Playback::OnDeviceChanged(int, int index) {
    WriteIniText(settingsPath_, kSectionSystem, kKeyDeviceIndex, IntToText(index));
    currentDevice_ = index;
}
