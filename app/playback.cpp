/*
 * Plays sounds through an AudioLibrary and lets a slow preparation of that library run on a thread
 * of its own. While preparing_ is set, freeing, volume changes, stopping and PlayPath are queued
 * in held_, and FinishPreparation replays them in order. Every other use of the library goes
 * through Library(), which waits on the future and keeps the device names it returns in
 * namesAhead_. Volume and device index are written to the settings file. Slot titles and paths are
 * read through settingsReads_.
 */
#include "app/playback.h"

#include <algorithm>
#include <memory>
#include <system_error>
#include <utility>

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

namespace {

std::string DeviceName(const AudioLibrary& library, int device) {
    AudioDeviceInfo info{};
    // A negative number, a failed lookup or a null name all give "".
    if (device < 0 || !library.GetDeviceInfo(static_cast<DWORD>(device), &info) || !info.name) return {};
    return info.name;
}

std::vector<std::string> DeviceNames(const AudioLibrary& library) {
    std::vector<std::string> names;
    // Device 0 is skipped. Numbers that have no name leave no entry, so later devices move up in
    // the list.
    for (int device = 1; device <= kMaxAudioDevices; ++device) {
        std::string name = DeviceName(library, device);
        if (!name.empty()) names.push_back(std::move(name));
    }
    return names;
}

// The library's release keeps the output it opened for the next initialisation of the same
// device: opened here, with the device the settings name, the first play finds it ready instead
// of opening it on the caller's thread. Nothing is heard.
void OpenStoredOutput(const AudioLibrary& library, const std::string& settingsPath, std::size_t deviceCount) {
    // With no devices nothing is opened. The count lets StoredDeviceNumber turn an out-of-range
    // stored number into 1.
    if (deviceCount == 0) return;
    library.Init(StoredDeviceNumber(settingsPath, static_cast<int>(deviceCount)), kPlaybackFrequency, 0, nullptr,
                 nullptr);
    library.Free();
}

}  // namespace

const AudioLibrary& Playback::Library() const {
    // valid() is true only until get() takes the result, so the wait happens once; later calls
    // return at once. get() also rethrows anything the thread threw.
    if (ahead_.valid()) namesAhead_ = ahead_.get();
    return library_;
}

void Playback::PrepareAhead(std::function<void()> prepare, std::function<void()> prepared) {
    Library();  // an earlier preparation ends first
    // The thread sees only the library and the routines, never this object's other state.
    const auto routine = std::make_shared<std::function<void()>>(std::move(prepare));
    const auto told = std::make_shared<std::function<void()>>(std::move(prepared));
    // Shared with the thread, so PreparationWorkDone can read it without touching the future.
    const auto done = std::make_shared<std::atomic<bool>>(false);
    workDone_ = done;
    try {
        ahead_ = std::async(std::launch::async,
                            [&library = library_, settingsPath = settingsPath_, routine, told, done] {
                                if (*routine) (*routine)();
                                std::vector<std::string> names = DeviceNames(library);
                                OpenStoredOutput(library, settingsPath, names.size());
                                *done = true;
                                if (*told) (*told)();
                                return names;
                            });
        // Set only once the thread exists. In the fallback below, preparing_ keeps whatever value
        // ExpectPreparation gave it.
        preparing_ = true;
    } catch (const std::system_error&) {
        // No thread to be had: the work is done here and now.
        if (*routine) (*routine)();
        namesAhead_ = DeviceNames(library_);
        OpenStoredOutput(library_, settingsPath_, namesAhead_->size());
        *done = true;
        if (*told) (*told)();
    }
}

void Playback::FinishPreparation(const std::function<void()>& first) {
    if (!preparing_) return;
    // This is cleared before the held calls run, so each replayed call, which starts with
    // HoldWhilePreparing, now does its work instead of being queued again.
    preparing_ = false;
    Library();
    if (first) first();
    // std::exchange empties held_ before the loop runs.
    for (const std::function<void()>& call : std::exchange(held_, {})) call();
}

bool Playback::HoldWhilePreparing(std::function<void()> call) {
    if (!preparing_) return false;
    held_.push_back(std::move(call));
    return true;
}

std::vector<std::string> Playback::AudioDeviceNames() {
    const AudioLibrary& library = Library();
    // The prepared listing is handed out once. Later calls list the devices afresh.
    if (std::optional<std::vector<std::string>> names = std::exchange(namesAhead_, std::nullopt)) return *names;
    return DeviceNames(library);
}

std::size_t Playback::AudioDeviceCount() {
    const AudioLibrary& library = Library();
    return namesAhead_ ? namesAhead_->size() : DeviceNames(library).size();
}

void Playback::FreeAudio() {
    // The held call re-enters FreeAudio after preparing_ is cleared, and then frees the library.
    if (HoldWhilePreparing([this] { FreeAudio(); })) return;
    Library().Free();
}

void Playback::LoadAudioPlugins() {
    const std::string folder = programFolder_ + "plugins\\";
    // The plug-ins are loaded again on each initialisation, and the load results are ignored.
    for (const std::string& name : FindFileNames(folder + "bass*.dll", FindKind::Files)) {
        Library().PluginLoad(folder + name, 0);
    }
}

void Playback::InitAudioDevice(int device, int frequency) {
    LoadAudioPlugins();
    Library().Init(device, static_cast<DWORD>(frequency), 0, nullptr, nullptr);
}

int Playback::PlayFile(const std::string& path) {
    const AudioLibrary& library = Library();
    library.StreamFree(currentStream_);
    currentStream_ = library.StreamCreateFile(FALSE, path, 0, 0, 0);
    // If the file cannot be opened, currentStream_ stays 0 and 0 is returned.
    if (currentStream_ == 0) return 0;
    return library.ChannelPlay(currentStream_, TRUE);
}

void Playback::ApplyVolume(int volume) {
    if (HoldWhilePreparing([this, volume] { ApplyVolume(volume); })) return;
    // The library takes volume as a fraction, so 35 becomes 0.35.
    Library().ChannelSetAttribute(currentStream_, kAudioAttributeVolume, static_cast<float>(volume / 100.0));
}

void Playback::StopPlayback() {
    if (HoldWhilePreparing([this] { StopPlayback(); })) return;
    Library().ChannelStop(currentStream_);
}

std::string Playback::GetAudioDeviceName(int device) const { return DeviceName(Library(), device); }

void Playback::PlayPath(const std::string& path) {
    // path is captured by value, so the replay does not depend on the caller's string still
    // existing.
    if (HoldWhilePreparing([this, path] { PlayPath(path); })) return;
    FreeAudio();
    InitAudioDevice(currentDevice_, kPlaybackFrequency);
    PlayFile(path);
    // Volume belongs to the stream, so it has to be applied after PlayFile has created the stream.
    ApplyVolume(currentVolume_);
}

void Playback::PlaySlot(int slotId) {
    // The control ID, as text, is the key in [Title]. The title found there gives the key in
    // [FilePath].
    const std::string title = settingsReads_.Read(kSectionTitle, IntToText(slotId));
    if (title.empty()) return;
    const std::string path = settingsReads_.Read(kSectionFilePath, IniKeyFor(title));
    if (path.empty() || !FileExists(path)) return;
    PlayPath(path);
}

void Playback::OnSlotClicked(int controlId) { PlaySlot(controlId); }

void Playback::OnStopClicked(int) { StopPlayback(); }

void Playback::OnVolumeChanged(int, int value) {
    // A value of 130 is stored and applied as 100. The write's result is ignored.
    const int volume = std::clamp(value, 0, 100);
    WriteIniText(settingsPath_, kSectionSystem, kKeyVolume, IntToText(volume));
    currentVolume_ = volume;
    ApplyVolume(currentVolume_);
}

bool Playback::OnDeviceChanged(int, int index) {
    // If the write fails, currentDevice_ keeps its old value.
    if (!WriteIniText(settingsPath_, kSectionSystem, kKeyDeviceIndex, IntToText(index))) return false;
    currentDevice_ = index;
    return true;
}
