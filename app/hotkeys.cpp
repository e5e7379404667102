#include "app/hotkeys.h"

#include <algorithm>
#include <map>
#include <vector>

#include "app/board_view.h"
#include "app/ini_key.h"
#include "app/playback.h"
#include "app/settings.h"
#include "platform/ini.h"
#include "platform/numbers.h"

namespace {
constexpr char kUnbound[] = "?";
}

Hotkeys::Hotkeys(BoardView& view, Playback& playback) : view_(view), playback_(playback) {}

void Hotkeys::DispatchHotkey(const std::string& keyName) {
    if (keyName.empty()) return;
    if (slotEditorOpen_) {
        if (hotkeyCaptureOn_) ShowCapturedKey(keyName);
        return;
    }
    if (!SwitchedOn()) return;
    const std::string path = ReadIniText(playback_.SettingsPath(), kSectionHotkeyIndex, IniKeyFor(keyName), kUnbound);
    if (path == kUnbound) return;
    // Unlike a slot click, a key does not look for its file first: a binding to a file that is
    // gone (or to none) runs the play all the same, which ends the sound playing and plays nothing.
    playback_.PlayPath(path);
}

void Hotkeys::ShowCapturedKey(const std::string& keyName) { view_.ShowCapturedKey(keyName); }

bool Hotkeys::RebindKeysToSlots() {
    const std::string& settings = playback_.SettingsPath();
    // Each bound key with the files of the slots bound to it, in slot order.
    std::map<std::string, std::vector<std::string>> slotFiles;
    for (int slot = 1; slot <= kBoardSlotCount; ++slot) {
        const int id = view_.SlotControlId(slot);
        if (id <= 0) continue;
        const std::string key = ReadIniText(settings, kSectionHotkey, IntToText(id));
        if (key.empty()) continue;
        const std::string title = ReadIniText(settings, kSectionTitle, IntToText(id));
        const std::string path = title.empty() ? "" : ReadIniText(settings, kSectionFilePath, IniKeyFor(title));
        slotFiles[IniKeyFor(key)].push_back(path);
    }
    bool written = true;
    for (const auto& [key, files] : slotFiles) {
        const std::string bound = ReadIniText(settings, kSectionHotkeyIndex, key, kUnbound);
        if (std::find(files.begin(), files.end(), bound) != files.end()) continue;
        written &= WriteIniText(settings, kSectionHotkeyIndex, key, files.back());
    }
    return written;
}

bool Hotkeys::OnHotkeysOn(int) { return SetSwitch(true); }

bool Hotkeys::OnHotkeysOff(int) { return SetSwitch(false); }

bool Hotkeys::SetSwitch(bool on) {
    view_.SetHotkeysOn(on);
    if (WriteIniText(playback_.SettingsPath(), kSectionHotkey, kKeyHotkeySwitch, on ? "1" : "0")) return true;
    view_.SetHotkeysOn(SwitchedOn());
    return false;
}

bool Hotkeys::SwitchedOn() const {
    return ReadIniText(playback_.SettingsPath(), kSectionHotkey, kKeyHotkeySwitch, "0") != "0";
}
