// The main window of the sound board: the toolkit window that takes the main form over, its
// controls in the order that gives them their control IDs, and its set-up in the form's created
// event. It is the BoardView the settings loader and the hotkeys write to.
//
// Control IDs are stored data: a slot's ID names its keys in [Title] and [Hotkey]. The creation
// order below gives the title-bar buttons 1, the tabs 2 to 7, the volume slider 8, the labels 9
// and 10, the stop button 11, the page panels 12 to 17 and slot k the ID 17 + k; nothing may be
// created in between.
#pragma once

#include <windows.h>

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "app/board_view.h"
#include "app/hotkeys.h"
#include "app/keyboard_hook.h"
#include "app/slot_editor.h"
#include "app/sound_folder_scan.h"
#include "drawing/skin_image.h"
#include "toolkit/controls/layered_button.h"
#include "toolkit/controls/layered_label.h"
#include "toolkit/controls/layered_option_box.h"
#include "toolkit/controls/layered_picture_box.h"
#include "toolkit/controls/layered_slider.h"
#include "toolkit/controls/popup_menu.h"
#include "toolkit/window/layered_window.h"

class MainForm;
class Playback;

// The 36 effects whose files are looked for as "Music\<name>.mp3" beside the program.
inline constexpr int kBuiltInEffectCount = 36;
extern const std::array<const char*, kBuiltInEffectCount> kBuiltInEffects;

// The product's name: the tray icon's tooltip.
inline constexpr char kProductName[] = "音效助手";

// Where the main window's controls lie (window coordinates).
inline constexpr int kTabCount = 6;
inline constexpr POINT kPageOrigin{58, 41};
inline constexpr SIZE kPageSize{711, 398};
// Left of each slot column on the board page; rows begin 50 down and are 39 apart.
inline constexpr std::array<int, 6> kSlotColumnLefts{13, 128, 243, 358, 485, 600};
inline constexpr int kSlotRows = 9;
inline constexpr SIZE kSlotSize{100, 30};
// Slot k's place on the board page (k from 1 to kBoardSlotCount).
POINT SlotPlaceOnPage(int slot);

class BoardWindow final : public BoardView {
public:
    // Plays through playback, whose program folder is the run folder; firstRunFlagKey is the
    // registry key (under HKEY_CURRENT_USER) of the first-run flag. Nothing is created yet: every
    // control reports ID 0 until the form's created event.
    explicit BoardWindow(Playback& playback, std::string firstRunFlagKey = kFirstRunFlagKey);
    // Releases the objects without destroying the main form: the taken-over window gets its own
    // procedure back and lives on, the keyboard hook goes.
    ~BoardWindow() override;
    BoardWindow(const BoardWindow&) = delete;
    BoardWindow& operator=(const BoardWindow&) = delete;

    // The main form's created event: takes the form over, writes the built-in effect paths, keeps
    // the settings snapshot and writes "config\config2.dat", creates every control, shows the
    // board page with its tab current, installs the keyboard hook, wires the board's controls,
    // scans the sound folders on the first run, loads the settings and puts the icon in the tray.
    void OnMainWindowCreated(MainForm& form);

    // The controls' routines and the first-run scan and settings load.
    void WireMainWindowEvents();

    // --- BoardView ---
    int SlotControlId(int slot) const override;
    void SetSlotTitle(int slot, const std::string& title) override;
    void ClearDevices() override { devices_.clear(); }
    void AddDevice(const std::string& name) override { devices_.push_back(name); }
    void SetCurrentDevice(int index) override;
    void SetVolume(int value) override;
    void SetHotkeysOn(bool on) override { hotkeysOn_ = on; }
    void SetAutostartOn(bool on) override { autostartOn_ = on; }
    void ShowCapturedKey(const std::string& keyName) override { slotEditor_.ShowCapturedKey(keyName); }

    // What the options page shows: the output devices, the current one (0 none), the two switches.
    const std::vector<std::string>& Devices() const { return devices_; }
    int CurrentDeviceItem() const { return currentDeviceItem_; }
    bool HotkeysOn() const { return hotkeysOn_; }
    bool AutostartOn() const { return autostartOn_; }

    Hotkeys& GetHotkeys() { return hotkeys_; }
    SoundFolderScan& GetScan() { return scan_; }
    SlotEditor& GetSlotEditor() { return slotEditor_; }
    const KeyboardHook* GetKeyboardHook() const { return keyboardHook_ ? &*keyboardHook_ : nullptr; }

    // --- The main window's objects, in the order they are built ---
    toolkit::LayeredWindow MainWindow;
    HWND MainWindowHandle = nullptr;
    std::string SettingsPath;
    std::string SettingsCopyPath;
    // The settings file's bytes as they were at this start; nothing when it could not be read.
    std::optional<std::string> SettingsSnapshot;
    drawing::SkinImage SlotSkin;
    toolkit::LayeredButton BoardTab;
    toolkit::LayeredButton KeySearchTab;
    toolkit::LayeredButton SoftwareTab;
    toolkit::LayeredButton QuestionsTab;
    toolkit::LayeredButton AboutTab;
    toolkit::LayeredButton OptionsTab;
    toolkit::LayeredSlider VolumeSlider;
    toolkit::LayeredLabel VersionLabel;
    toolkit::LayeredLabel VolumeLabel;
    toolkit::LayeredButton StopButton;
    toolkit::LayeredPictureBox BoardPage;
    toolkit::LayeredPictureBox KeySearchPage;
    toolkit::LayeredPictureBox SoftwarePage;
    toolkit::LayeredPictureBox QuestionsPage;
    toolkit::LayeredPictureBox OptionsPage;
    toolkit::LayeredPictureBox AboutPage;
    // Slot k is element k - 1.
    std::array<toolkit::LayeredOptionBox, kBoardSlotCount> BoardSlots;
    toolkit::PopupMenu TrayMenu;

    // The six tabs and the six page panels, in tab order (tab n shows page n).
    std::array<toolkit::LayeredButton*, kTabCount> Tabs();
    std::array<toolkit::LayeredPictureBox*, kTabCount> PagesInTabOrder();

private:
    void TakeOverForm(HWND form);
    // [FilePath] of each built-in effect: "<run>\Music\<name>.mp3", unless the entry names a file
    // that exists (a path the user chose is kept).
    void WriteBuiltInEffectPaths(const std::string& programFolder);
    void KeepSettingsSnapshot();
    void CreateTabs();
    void CreateBottomBar();
    void CreatePages();
    void CreateSlots();
    // Shows page n (in tab order) alone and makes its tab the current one (disabled).
    void ShowPage(int tab);
    void InstallKeyboardHook();

    Playback& playback_;
    Hotkeys hotkeys_;
    SoundFolderScan scan_;
    SlotEditor slotEditor_;
    std::vector<std::string> devices_;
    int currentDeviceItem_ = 0;
    bool hotkeysOn_ = false;
    bool autostartOn_ = false;
    std::optional<KeyboardHook> keyboardHook_;
};
