// What the settings loader writes to the main window's board: the slot titles, the device list,
// the volume slider and the two switch pairs. The main window implements it over its controls.
#pragma once

#include <string>

// Number of sound slots on the board.
inline constexpr int kBoardSlotCount = 54;

class BoardView {
public:
    virtual ~BoardView() = default;

    // Control ID of sound slot n (1 to kBoardSlotCount); it names the slot's keys in the settings.
    virtual int SlotControlId(int slot) const = 0;
    // Shows the title on sound slot n.
    virtual void SetSlotTitle(int slot, const std::string& title) = 0;

    // Empties the output device list.
    virtual void ClearDevices() = 0;
    // Appends an output device name; the list index (1-based) is the device number.
    virtual void AddDevice(const std::string& name) = 0;
    // Makes device list item n current.
    virtual void SetCurrentDevice(int index) = 0;

    // Sets the volume slider (0 to 100) without firing its change routine.
    virtual void SetVolume(int value) = 0;
    // Checks "开启热键" and unchecks "关闭热键" (on), or the reverse.
    virtual void SetHotkeysOn(bool on) = 0;
    // Checks "开机启动" and unchecks "关闭启动" (on), or the reverse.
    virtual void SetAutostartOn(bool on) = 0;
    // Whether the program starts with Windows (its Run value exists under HKEY_CURRENT_USER); a
    // Run value holding another path is brought up to date with this program's.
    virtual bool CheckAutostart();

    // Whether the options page's controls (device list and switches) are made yet: the main
    // window makes them once its first picture is painted.
    virtual bool HasOptionsPage() const { return true; }

    // Shows a key name captured by the global hotkeys in the slot editor's hotkey box.
    virtual void ShowCapturedKey(const std::string& keyName) = 0;
};
