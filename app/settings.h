// The settings file "config\config.dat" beside the program: its sections and keys, and the loader
// that puts the stored settings on the board.
#pragma once

#include <string>

class BoardView;
class Playback;

// Sections and keys of the settings file.
inline constexpr char kSectionFilePath[] = "FilePath";        // effect name -> sound file path
inline constexpr char kSectionTitle[] = "Title";              // slot control ID -> effect name
inline constexpr char kSectionSystem[] = "system";            // DeviceIndex, volume
inline constexpr char kSectionHotkey[] = "Hotkey";            // switch; slot control ID -> key name
inline constexpr char kSectionHotkeyIndex[] = "HotkeyIndex";  // key name -> sound file path
inline constexpr char kKeyDeviceIndex[] = "DeviceIndex";
inline constexpr char kKeyVolume[] = "volume";
inline constexpr char kKeyHotkeySwitch[] = "switch";

// Where starting with Windows is recorded (under HKEY_CURRENT_USER).
inline constexpr char kAutostartKey[] = "software\\microsoft\\windows\\CurrentVersion\\Run";
inline constexpr char kAutostartValue[] = "鸣盒";

// Output device numbers the loader asks the audio library about.
inline constexpr int kMaxAudioDevices = 100;

// The output device the settings file names (read as it is now) among deviceCount listed devices:
// 1 when missing, not a number or not a listed device.
int StoredDeviceNumber(const std::string& settingsPath, int deviceCount);

// programFolder (with its trailing backslash) + "config\config.dat".
std::string SettingsFilePath(const std::string& programFolder);
// Creates the "config" folder beside the program, so that settings can be written. True when it
// exists afterwards.
bool CreateSettingsFolder(const std::string& programFolder);

// Puts the stored settings on the board: the titles of all slots, the output device list and its
// current item, the volume, and the hotkey and autostart switches (those of the options page only
// once the view has it). Sets the playback's current device (1 when missing, not a number, or not
// a listed device) and volume (0 to 100; 100 when missing or not a number). Can run any number
// of times.
void LoadSettingsIntoUi(BoardView& view, Playback& playback);
// The options page's part of that: the device list and current device, and the two switches.
// While the playback's audio preparation is under way the device list and the current device are
// left as they are (LoadDeviceSettings fills them once it is done): nothing here waits for it.
void LoadOptionsPageSettings(BoardView& view, Playback& playback);
// The device list and the current device alone, as LoadOptionsPageSettings loads them: the
// devices listed now, the stored device (read from the settings as they are now) selected.
void LoadDeviceSettings(BoardView& view, Playback& playback);
