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

// What the user is told when a change asked for cannot be stored: the settings file cannot be
// written (read-only, held by another program); the Run value cannot be written or deleted; the
// settings file has no start-up content to be put back.
inline constexpr char kSaveFailedText[] = "设置未能保存：配置文件无法写入。";
inline constexpr char kAutostartNotSavedText[] = "设置未能保存：开机启动项无法写入注册表。";
inline constexpr char kNothingToRestoreText[] = "配置未能还原：本次启动时没有读到可还原的配置。";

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
// The current device alone, as LoadDeviceSettings sets it, the device list left as it is.
void LoadCurrentDevice(Playback& playback);
