// The main window of the sound board: the toolkit window that takes the main form over, its
// controls in the order that gives them their control IDs, and its set-up in the form's created
// event. It is the BoardView the settings loader and the hotkeys write to.
//
// Control IDs are stored data: a slot's ID names its keys in [Title] and [Hotkey]. The creation
// order below gives the title-bar buttons 1, the tabs 2 to 7, the volume slider 8, the labels 9
// and 10, the stop button 11, the page panels 12 to 17, slot k the ID 17 + k, the options page 72
// to 81, the about page 82 to 85 and the key search page 86 to 92; nothing may be created in
// between.
#pragma once

#include <windows.h>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/board_view.h"
#include "app/hotkeys.h"
#include "app/key_lookup.h"
#include "app/keyboard_hook.h"
#include "app/options_page.h"
#include "app/slot_editor.h"
#include "app/sound_folder_scan.h"
#include "drawing/skin_image.h"
#include "platform/message_loop.h"
#include "platform/system_library.h"
#include "toolkit/controls/button/layered_button.h"
#include "toolkit/controls/choice/layered_check_box.h"
#include "toolkit/controls/combo/layered_combo_box.h"
#include "toolkit/controls/edit/layered_edit_box.h"
#include "toolkit/controls/choice/layered_hyperlink.h"
#include "toolkit/controls/button/layered_label.h"
#include "toolkit/controls/choice/layered_option_box.h"
#include "toolkit/controls/button/layered_picture_box.h"
#include "toolkit/controls/choice/layered_slider.h"
#include "toolkit/controls/menu/popup_menu.h"
#include "toolkit/controls/report/report_list.h"
#include "toolkit/window/layered_window.h"

class MainForm;
class Playback;

// The 36 effects whose files are looked for as "Music\<name>.mp3" beside the program.
inline constexpr int kBuiltInEffectCount = 36;
extern const std::array<const char*, kBuiltInEffectCount> kBuiltInEffects;

// The largest settings file the program reads whole (its start-up snapshot, the hotkey removal):
// a larger one is no file of this program's, and reading it could exhaust a 32-bit process.
inline constexpr std::uint64_t kMaxSettingsFileBytes = 16u << 20;

// Posted to the main window by the audio preparation's thread once its work is done.
inline constexpr UINT kAudioPreparedMessage = WM_APP + 0x52;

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
    // registry key (under HKEY_CURRENT_USER) of the first-run flag, autostartKey the key of the
    // Run value that starts the program with Windows. Nothing is created yet: every control
    // reports ID 0 until the form's created event.
    explicit BoardWindow(Playback& playback, std::string firstRunFlagKey = kFirstRunFlagKey,
                         std::string autostartKey = kAutostartKey);
    // Releases the objects without destroying the main form: the taken-over window gets its own
    // procedure back and lives on, the keyboard hook goes.
    ~BoardWindow() override;
    BoardWindow(const BoardWindow&) = delete;
    BoardWindow& operator=(const BoardWindow&) = delete;

    // The main form's created event: takes the form over, writes the built-in effect paths, keeps
    // the settings snapshot and writes "config\config2.dat", creates every control, shows the
    // board page with its tab current, wires the board's controls, scans the sound folders on the
    // first run and loads the board's settings. What is no part of the window's first picture
    // follows once that picture is painted (FinishStart): holding it back would only hold back
    // the picture. prepareAudio, if given, readies the audio library (writes and loads it): the
    // rest of the start runs it on a thread of its own (Playback::PrepareAhead).
    void OnMainWindowCreated(MainForm& form, std::function<void()> prepareAudio = {});
    // The rest of the start, in stages, each once and in this order: the tray menu's window; the
    // icon in the tray (the shell told on a thread of its own); the keyboard hook; the audio
    // preparation started; the tray menu's items, in four parts; the options page's controls; the
    // about page's; the key search page's boxes and button; its result list; the list's columns
    // and the pages' routines; the options page's settings.
    // Nothing in it waits for the audio preparation: the device list is filled, and the plays
    // asked for meanwhile are made, once the preparation tells the main window it is done
    // (kAudioPreparedMessage). The first stage follows the first paint, each further one the one
    // before it once the thread's input and paints are handled, so that the user-interface thread
    // is never held for long. What needs the rest (another page, the tray menu, the slot editor)
    // calls FinishStart, which runs every stage still to come at once.
    void FinishStart();
    bool StartFinished() const { return startStage_ >= kStartStages; }
    // Starts decoding the artwork of the window's first picture (background, tabs, slot skins, the
    // board page) on a thread of its own, for OnMainWindowCreated and the first paint to take.
    static void DecodeFirstPictureAhead();

    // The board's controls' routines and the first-run scan and settings load.
    void WireMainWindowEvents();
    // The routines of the hidden pages' controls.
    void WirePageEvents();

    // --- Page switching: each shows its page alone and makes its tab current (disabled) ---
    // The browser is hidden first.
    void ShowBoardPage();
    void ShowKeySearchPage();
    void ShowAboutPage();
    void ShowOptionsPage();
    // The browser shows the software page (address written, then shown) or the questions page
    // (shown, then its address written) over the page panel.
    void ShowSoftwarePage();
    void ShowQuestionsPage();
    // The about and the options tab.
    void OnAboutTab() { ShowAboutPage(); }
    void OnOptionsTab() { ShowOptionsPage(); }

    // --- Options page ---
    // Every change the user asks for here that cannot be stored is told (TellUser), and the
    // controls then show what is stored.
    // 开机启动 and 关闭启动: both boxes set, then the Run value written or deleted; the pair then
    // shows what the registry holds.
    void OnAutostartOn();
    void OnAutostartOff();
    // 开启热键 and 关闭热键 (Hotkeys::OnHotkeysOn, OnHotkeysOff).
    void OnHotkeysOn(int controlId);
    void OnHotkeysOff(int controlId);
    // A device picked from the list (Playback::OnDeviceChanged); one that cannot be stored leaves
    // the stored device selected and the current one.
    void OnDevicePicked(int controlId, int index);
    const AutostartSetting& Autostart() const { return autostart_; }

    // --- About page: each opens its address in the user's browser ---
    void OpenShopChat();
    void OpenPersonalChat();
    void OpenMakerSite();
    void OpenCompanySite();

    // --- Key search page ---
    // The query button, and a key pressed in the song name box (Enter queries): the song key
    // query for the box's text, when it is not empty.
    void OnQueryClicked();
    void OnSongNameKey(int keyCode);
    // Fills the result list with the results for the song name box's text. While a query waits
    // for its web answer the query button is disabled and another query is refused (false).
    bool RunSongKeyQuery();
    bool KeyQueryRunning() const { return keyQueryRunning_; }
    // Where queries look: by default the key library in the user's application-data folder and
    // the site the settings file names.
    void SetKeyLookupPlace(KeyLookupPlace place);
    KeyLookupPlace CurrentKeyLookupPlace() const;

    // --- BoardView ---
    int SlotControlId(int slot) const override;
    void SetSlotTitle(int slot, const std::string& title) override;
    void ClearDevices() override;
    void AddDevice(const std::string& name) override;
    void SetCurrentDevice(int index) override;
    void SetVolume(int value) override;
    void SetHotkeysOn(bool on) override;
    void SetAutostartOn(bool on) override;
    bool CheckAutostart() override;
    bool HasOptionsPage() const override;
    void ShowCapturedKey(const std::string& keyName) override { slotEditor_.ShowCapturedKey(keyName); }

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
    // The options page.
    std::array<toolkit::LayeredLabel, 3> OptionsCaptions;
    // The output devices; picking one makes it the device of the next play.
    toolkit::LayeredComboBox DeviceCombo;
    // Element 0 "开启热键" / "开机启动", element 1 "关闭热键" / "关闭启动".
    std::array<toolkit::LayeredCheckBox, 2> HotkeySwitch;
    std::array<toolkit::LayeredCheckBox, 2> AutostartSwitch;
    // The about page.
    toolkit::LayeredButton AboutButton1;
    toolkit::LayeredButton AboutButton2;
    toolkit::LayeredHyperlink AboutLink1;
    toolkit::LayeredHyperlink AboutLink2;
    // The key search page.
    toolkit::LayeredLabel SongNameLabel;
    toolkit::LayeredEditBox SongNameEdit;
    toolkit::LayeredButton QueryButton;
    toolkit::ReportList KeyResultList;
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
    void CreateOptionsPage();
    void CreateAboutPage();
    // The key search page in the order of its control IDs: the song name label and box and the
    // query button; the result list; the list's columns.
    void CreateKeySearchBoxes();
    void CreateKeyResultList();
    void AddKeyResultColumns();
    // Shows page n (in tab order) alone and makes its tab the current one (disabled): the panels,
    // then the tabs, each in creation order.
    void ShowPage(int tab);
    // The form's browser control, once the form is taken over.
    void SetBrowserVisible(bool visible);
    void SetBrowserAddress(const char* address);
    void InstallKeyboardHook();

    Playback& playback_;
    Hotkeys hotkeys_;
    SoundFolderScan scan_;
    SlotEditor slotEditor_;
    AutostartSetting autostart_;
    std::optional<KeyLookupPlace> keyLookupPlace_;
    bool keyQueryRunning_ = false;
    std::optional<KeyboardHook> keyboardHook_;
    // Runs the next stage of the rest of the start and asks for the one after it; false when
    // none was left.
    bool RunStartStage();
    static constexpr int kStartStages = 15;
    CallAfterPaints afterFirstPaint_;     // the next stage of the rest of the start
    int startStage_ = kStartStages;       // set up without the rest of the start still to do
    std::function<void()> prepareAudio_;  // started by the rest of the start

    // --- The tray icon, the tray menu and the title-bar buttons (main_window_tray.cpp) ---
public:
    // How the program ends: runs the exit routine, then ends the process with the code.
    using ProgramEnd = void (*)(int exitCode);
    // A tray menu item chosen (1-based): 1/2 the main form top-most or not, 3/4 shown or hidden,
    // 6 RestoreSettings, 7 DeleteHotkeys (either, refused, is told: TellUser), 8 the options page,
    // 9 the about page, 11 ExitProgram. Others: nothing.
    void OnTrayMenuItem(int index);
    // The program ends: the icon leaves the tray, the audio library is freed, the exit routine
    // runs and the process ends with code 0. Not at the end of the session: Windows ends the
    // process with it, and every setting was written when it changed.
    void ExitProgram();
    // The tray icon's events: 1 (left release) centres the main form (restored, not activated),
    // 2 (double click) shows or hides it, 3 (right release) brings the main window's thread to
    // the foreground and pops the tray menu at the cursor, closing it once the mouse leaves it
    // (and takes the front back once when the display's late report of the click leaves the
    // desktop window active before the menu was touched, right after the front was taken and with
    // the pointer still on the icon: OnTrayMenuMessage).
    void OnTrayEvent(int type);
    // The title-bar buttons. The menu button pops the tray menu at the cursor; minimise and
    // maximise let the window's own action run (0); close hides the main form and keeps the
    // window (1): the program lives on in the tray. A WM_CLOSE of the main window (Alt+F4, the
    // system menu) does the same as the close button.
    void OnMenuButton();
    std::intptr_t OnMinimizeButton();
    std::intptr_t OnMaximizeButton();
    std::intptr_t OnCloseButton();
    // Puts the settings file back as it was at this start (SettingsSnapshot), replacing it in one
    // step, then scans the sound folders and points each bound key at the file its slot now
    // shows. Refused (false, nothing changed) without a snapshot or with an empty one, or when the
    // file cannot be replaced; false too when a key's binding could not be written afterwards.
    bool RestoreSettings();
    bool HasSnapshotToRestore() const { return SettingsSnapshot && !SettingsSnapshot->empty(); }
    // Removes the [Hotkey] and [HotkeyIndex] sections from the settings file, keeping every other
    // section, and loads the settings into the controls again. A missing or empty file stays as
    // it is. False when the file could not be read (or is larger than kMaxSettingsFileBytes,
    // which leaves it as it is) or rewritten.
    bool DeleteHotkeys();
    // What item 11 calls to end the program (EndProgram unless replaced).
    void SetProgramEnd(ProgramEnd end) { programEnd_ = end; }
    // Whether the display can keep its keyboard with the shell's tray window after the program
    // took the front for the tray menu (AskForTheKeyboardAgain): under Wine only, unless given.
    // On Windows the keyboard follows the activation.
    void SetDisplayMayKeepTheKeyboard(bool may) { displayMayKeepTheKeyboard_ = may; }

private:
    // TrayMenu, owned by the main window: eleven items (two separators), 120 wide, grey with a
    // black highlight, flat; built by the rest of the start in stages: the menu's window and look,
    // then its items in parts (AddTrayMenuItems adds the next count items not in it yet).
    void CreateTrayMenu();
    void AddTrayMenuItems(int count);
    // The tray icon's events, the title-bar routines and the main window's close handed out.
    void WireTrayAndTitleBar();
    // Every message of the main window, before the window handles it.
    void OnMainWindowMessage(UINT message, WPARAM wParam);
    // Every message of the tray menu, before the menu handles it: watches a menu that a right
    // click on the icon opened with the program brought to the front, until the user touches it
    // (the pointer moves off the click's point) or it closes; when the activation leaves the
    // program first, within kLateReportMs of the right click taking the front and with the
    // pointer still there, LookWhereTheFrontWent follows on the main window's timer.
    void OnTrayMenuMessage(UINT message, WPARAM wParam);
    // Once a window is active again (or after kFrontLooks looks): when it is the desktop window,
    // brings the main window to the front and pops the tray menu at its point once more.
    void LookWhereTheFrontWent();
    // The first press of a mouse button on the main window or the tray menu after the program
    // took the front for the tray menu, with the program in front all along: the focus window
    // (one of this thread's) gives up the focus and takes it again, so that the display is asked
    // for the keyboard once more. Only where the display may keep its keyboard elsewhere
    // (SetDisplayMayKeepTheKeyboard).
    void AskForTheKeyboardAgain();
    // kAudioPreparedMessage: once the audio preparation's work is done (the message means nothing
    // before), the current device is set from the settings as they are now and the device list
    // filled (unless the options page's settings are still to be loaded: that stage fills it),
    // then the calls held back meanwhile (plays, stops, volume) are made.
    void OnAudioPrepared();

    // Tells the user, over the main window, once the input that led here is handled: no menu or
    // drop-down list is open under the notice (ShowUserNotice). A device list still closing is
    // waited for, however long its close effect plays: the notice comes once its window is gone.
    // A later notice asked for before replaces it.
    void TellUser(const char* text);
    // The notice asked for, unless a drop-down list is still on the screen (its going calls this
    // again).
    void ShowPendingNotice();
    void AutostartNotStored();
    const char* pendingNotice_ = nullptr;
    CallAfterPaints notice_;

    // The form this window took over: its window, tray icon and web browser.
    MainForm* form_ = nullptr;
    ProgramEnd programEnd_ = nullptr;
    // Set while the tray menu that a right click on the icon opened, after bringing the program
    // to the front, is shown and the pointer has not moved off the point of the click, which is
    // the menu's point.
    bool trayMenuUntouched_ = false;
    POINT trayMenuPoint_{};
    ULONGLONG trayMenuFrontTakenAt_ = 0;  // GetTickCount64 when the right click took the front
    // Set when the program took the front for the tray menu, until the next press of a mouse
    // button on the main window or the menu, or until the program loses the activation.
    bool keyboardInDoubt_ = false;
    bool displayMayKeepTheKeyboard_ = RunningUnderWine();
    int frontLooksLeft_ = 0;
};
