#include "app/settings.h"

#include <algorithm>

#include "app/board_view.h"
#include "app/options_page.h"
#include "app/playback.h"
#include "platform/files.h"
#include "platform/ini.h"
#include "platform/ini_reads.h"
#include "platform/numbers.h"

std::string SettingsFilePath(const std::string& programFolder) { return programFolder + "config\\config.dat"; }

bool CreateSettingsFolder(const std::string& programFolder) { return CreateFolder(programFolder + "config"); }

int StoredDeviceNumber(const std::string& settingsPath, int deviceCount) {
    const int device = TextToInt(ReadIniText(settingsPath, kSectionSystem, kKeyDeviceIndex, "1"));
    return device < 1 || device > deviceCount ? 1 : device;
}

void LoadDeviceSettings(BoardView& view, Playback& playback) {
    // Nothing waits for the audio preparation: the list is filled once it is done.
    if (playback.Preparing()) return;
    // The list is rebuilt from scratch, so its index stays the device number however often this runs.
    view.ClearDevices();
    const std::vector<std::string> devices = playback.AudioDeviceNames();
    for (const std::string& name : devices) view.AddDevice(name);
    const int deviceCount = static_cast<int>(devices.size());
    const int device = StoredDeviceNumber(playback.SettingsPath(), deviceCount);
    playback.SetCurrentDevice(device);
    // An empty list has no item to select.
    if (deviceCount > 0) view.SetCurrentDevice(device);
}

void LoadCurrentDevice(Playback& playback) {
    playback.SetCurrentDevice(
        StoredDeviceNumber(playback.SettingsPath(), static_cast<int>(playback.AudioDeviceCount())));
}

namespace {

void LoadSwitchSettings(BoardView& view, Playback& playback) {
    const std::string hotkeys = ReadIniText(playback.SettingsPath(), kSectionHotkey, kKeyHotkeySwitch, "0");
    if (hotkeys == "0" || hotkeys == "1") view.SetHotkeysOn(hotkeys == "1");

    view.SetAutostartOn(view.CheckAutostart());
}

}  // namespace

void LoadSettingsIntoUi(BoardView& view, Playback& playback) {
    const std::string& file = playback.SettingsPath();

    // Every slot of the board, the custom ones (37 to 54) too: they are edited, saved and played
    // like the others, and a title the user gave one in the slot editor would otherwise never be
    // shown. The scan titles only the first 36, so the custom slots stay blank until edited.
    const IniSectionReads titles(file, kSectionTitle);
    for (int slot = 1; slot <= kBoardSlotCount; ++slot) {
        view.SetSlotTitle(slot, titles.Read(IntToText(view.SlotControlId(slot))));
    }

    const bool optionsPage = view.HasOptionsPage();
    if (optionsPage) LoadDeviceSettings(view, playback);

    // A stored 0 is a real volume; only a missing or non-numeric value means full volume.
    const auto storedVolume = ParseNumber(ReadIniText(file, kSectionSystem, kKeyVolume, "100"));
    const int volume = storedVolume ? std::clamp(TruncateToInt(*storedVolume), 0, 100) : 100;
    playback.SetCurrentVolume(volume);
    view.SetVolume(volume);

    if (optionsPage) LoadSwitchSettings(view, playback);
}

void LoadOptionsPageSettings(BoardView& view, Playback& playback) {
    LoadDeviceSettings(view, playback);
    LoadSwitchSettings(view, playback);
}

bool BoardView::CheckAutostart() { return AutostartSetting().Check(); }
