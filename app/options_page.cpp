/*
 * Keeps a registry value in step with the program's quoted path, and builds and runs the options
 * page of BoardWindow. AutostartSetting reads, writes and deletes that one value. The page's
 * handlers flip a pair of on/off check boxes first and then write the registry. If a write fails,
 * the pair is reset to what the registry holds and the user is told. A device pick is stored
 * through Playback; if storing fails, both the list and Playback go back to the device number the
 * settings file holds.
 */
#include "app/options_page.h"

#include <utility>

#include "app/main_window.h"
#include "app/playback.h"
#include "platform/registry.h"

AutostartSetting::AutostartSetting(std::string key, std::string valueName, std::string programPath)
    : key_(std::move(key)), valueName_(std::move(valueName)), programPath_(std::move(programPath)) {}

// An unknown path gives an empty command, and TurnOn refuses that. A known path is wrapped in
// double quotes: C:\A B\x.exe becomes "C:\A B\x.exe".
std::string AutostartSetting::Command() const {
    if (programPath_.empty()) return {};
    return "\"" + programPath_ + "\"";
}

bool AutostartSetting::IsOn() const { return RegistryValueExists(key_, valueName_); }

// The result only says whether the value exists. The result of the rewrite is not checked, so a
// rewrite that fails still returns true.
bool AutostartSetting::Check() {
    if (!IsOn()) return false;
    const std::string command = Command();
    if (!command.empty() && ReadRegistryText(key_, valueName_) != command) WriteRegistryText(key_, valueName_, command);
    return true;
}

bool AutostartSetting::TurnOn() {
    const std::string command = Command();
    if (command.empty()) return false;
    // A write counts only if reading the value back gives the same text. A write that reports
    // success but stores something else returns false.
    return WriteRegistryText(key_, valueName_, command) && ReadRegistryText(key_, valueName_) == command;
}

bool AutostartSetting::TurnOff() {
    // The delete's own result is ignored, and success is judged by whether the value is gone
    // afterwards. Turning off a value that is already missing therefore succeeds.
    DeleteRegistryValue(key_, valueName_);
    return !IsOn();
}

// --- The page on the main window ---

void BoardWindow::CreateOptionsPage() {
    // n indexes arrays of three, so it must be 0, 1 or 2.
    const auto caption = [this](int n) {
        OptionsCaptions[static_cast<std::size_t>(n)].Create(MainWindowHandle,
                                                            {.container = OptionsPage.GetControlId(),
                                                             .left = 50,
                                                             .top = kOptionsCaptionTops[static_cast<std::size_t>(n)],
                                                             .width = 264,
                                                             .height = 24,
                                                             .title = kOptionsCaptionTexts[static_cast<std::size_t>(n)]});
    };
    // Only the first, "on" box can start checked. The second always starts unchecked.
    const auto pair = [this](std::array<toolkit::LayeredCheckBox, 2>& boxes, const std::array<const char*, 2>& texts,
                             int top, int firstChecked) {
        for (std::size_t n = 0; n < boxes.size(); ++n) {
            boxes[n].CreateAnimated(MainWindowHandle, {.container = OptionsPage.GetControlId(),
                                                       .left = kSwitchLefts[n],
                                                       .top = top,
                                                       .width = 120,
                                                       .height = 32,
                                                       .title = texts[n],
                                                       .checked = n == 0 ? firstChecked : 0});
        }
    };
    // Controls are made top to bottom in the order of their tops: 35, 65, 130, 155, 235, 260.
    caption(0);
    // The combo box, then its edit box and that box's hidden spin button.
    DeviceCombo.Create(MainWindowHandle, {.container = OptionsPage.GetControlId(),
                                          .left = 50,
                                          .top = 65,
                                          .width = 456,
                                          .height = 25,
                                          .maxListHeight = 150,
                                          .style = toolkit::kComboEditable,
                                          .backAlpha = 254,
                                          .frameColor = 0,
                                          .arrowSize = 0,
                                          .itemHeight = 25});
    caption(1);
    // The hotkey pair starts with "on" checked. The autostart pair starts with neither box checked
    // until the settings are loaded.
    pair(HotkeySwitch, kHotkeySwitchTexts, kHotkeySwitchTop, 1);
    caption(2);
    pair(AutostartSwitch, kAutostartSwitchTexts, kAutostartSwitchTop, 0);
}

namespace {

// Checks the first box of a pair and unchecks the second (on), or the reverse; the box that ends
// up checked is set first.
void SetPair(std::array<toolkit::LayeredCheckBox, 2>& boxes, bool on) {
    toolkit::LayeredCheckBox& checked = boxes[on ? 0 : 1];
    toolkit::LayeredCheckBox& unchecked = boxes[on ? 1 : 0];
    checked.Checked(1);
    unchecked.Checked(0);
}

}  // namespace

void BoardWindow::SetHotkeysOn(bool on) { SetPair(HotkeySwitch, on); }

void BoardWindow::SetAutostartOn(bool on) { SetPair(AutostartSwitch, on); }

void BoardWindow::ClearDevices() {
    DeviceCombo.ClearItems();
    // Clearing the title too keeps an old device name from staying in the edit box after its item
    // is gone.
    DeviceCombo.Title("");
}

void BoardWindow::AddDevice(const std::string& name) { DeviceCombo.AddItem(name); }

void BoardWindow::SetCurrentDevice(int index) { DeviceCombo.CurrentIndex(index); }

bool BoardWindow::CheckAutostart() { return autostart_.Check(); }

void BoardWindow::OnAutostartOn() {
    // The pair follows the click at once. If the registry cannot follow, AutostartNotStored puts
    // the pair back.
    SetAutostartOn(true);
    if (!autostart_.TurnOn()) AutostartNotStored();
}

void BoardWindow::OnAutostartOff() {
    SetAutostartOn(false);
    if (!autostart_.TurnOff()) AutostartNotStored();
}

void BoardWindow::AutostartNotStored() {
    // The pair shows what the registry holds, not what was asked for.
    SetAutostartOn(autostart_.IsOn());
    TellUser(kAutostartNotSavedText);
}

void BoardWindow::OnHotkeysOn(int controlId) {
    if (!hotkeys_.OnHotkeysOn(controlId)) TellUser(kSaveFailedText);
}

void BoardWindow::OnHotkeysOff(int controlId) {
    if (!hotkeys_.OnHotkeysOff(controlId)) TellUser(kSaveFailedText);
}

void BoardWindow::OnDevicePicked(int controlId, int index) {
    // False means the index was not written and the current device is unchanged.
    if (playback_.OnDeviceChanged(controlId, index)) return;
    // The list and the next play keep the device the file holds.
    const int stored = StoredDeviceNumber(SettingsPath, DeviceCombo.GetItemCount());
    playback_.SetCurrentDevice(stored);
    SetCurrentDevice(stored);
    TellUser(kSaveFailedText);
}
