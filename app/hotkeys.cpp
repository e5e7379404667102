#include "app/hotkeys.h"

#include "app/board_view.h"
#include "app/ini_key.h"
#include "app/playback.h"
#include "app/settings.h"
#include "platform/files.h"
#include "platform/ini.h"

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
    const std::string& settings = playback_.SettingsPath();
    if (ReadIniText(settings, kSectionHotkey, kKeyHotkeySwitch, "0") == "0") return;
    const std::string path = ReadIniText(settings, kSectionHotkeyIndex, IniKeyFor(keyName), kUnbound);
    if (path.empty() || path == kUnbound || !FileExists(path)) return;
    playback_.PlayPath(path);
}

void Hotkeys::ShowCapturedKey(const std::string& keyName) { view_.ShowCapturedKey(keyName); }

void Hotkeys::OnHotkeysOn(int) { SetSwitch(true); }

void Hotkeys::OnHotkeysOff(int) { SetSwitch(false); }

void Hotkeys::SetSwitch(bool on) {
    view_.SetHotkeysOn(on);
    WriteIniText(playback_.SettingsPath(), kSectionHotkey, kKeyHotkeySwitch, on ? "1" : "0");
}
