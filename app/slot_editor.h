// The slot editor: a small modal window, opened by a right click on a board slot, in which the user
// names the slot's effect, picks its sound file and binds a key to it. Saving writes the slot's
// entries into the settings file, puts the settings on the board again and closes the editor.
//
// The editor is a form of the program's own, owned by the main window, which the toolkit takes
// over as a layered window with the editor's picture. Its controls are made anew each time it
// opens. While it is open nothing plays on a hotkey; while its key box has the focus every key
// pressed anywhere shows its name there (the global hotkeys capture it) and the box takes no typed
// text of its own.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/form.h"
#include "toolkit/controls/button/layered_button.h"
#include "toolkit/controls/edit/layered_edit_box.h"
#include "toolkit/window/layered_window.h"

class BoardView;
class Hotkeys;
class Playback;

// Where the editor opens on the screen, and its size.
inline constexpr RECT kSlotEditorBounds{50, 50, 50 + 450, 50 + 250};
// The two buttons' texts.
inline constexpr char kBrowseButtonText[] = "打开文件";
inline constexpr char kSaveButtonText[] = "保存设置";
// What the user is told when another slot shows the name with another file.
inline constexpr char kTitleTakenText[] = "设置未能保存：另一个音效已使用这个名称和另一个文件，请换一个名称。";

// A slot's entries in the settings file: its effect name ([Title] <slot ID>), the sound file of
// that name ([FilePath] <name>) and the key bound to it ([Hotkey] <slot ID>).
struct SlotEntries {
    std::string title;
    std::string path;
    std::string key;
};

// The slot's entries as stored; each empty when missing.
SlotEntries ReadSlotEntries(const std::string& settings, int slotId);

// Stores the slot's entries. The title goes under [Title] <slot ID> and the path under [FilePath]
// <title>; an earlier name's path stays (other slots may show that name). The key binding:
// [Hotkey] <slot ID> = key and [HotkeyIndex] <key> = path. The slot's earlier key loses its
// [HotkeyIndex] entry first, unless one of the other slots (otherSlotIds) is bound to that key too;
// an empty key removes the slot's binding. Names and key names become INI keys through IniKeyFor.
// False when the file could not be written.
bool WriteSlotEntries(const std::string& settings, int slotId, const SlotEntries& entries,
                      const std::vector<int>& otherSlotIds);

// True when one of the other slots (otherSlotIds) has the entries' title and another file is
// stored under that title: the slot's file lives under its title, so saving would change what that
// slot plays. Titles match as the settings file matches its keys (IniKeysMatch: letters in other
// case, as far as the profile functions fold them); paths match with ASCII letters in either
// case. A title without a stored file belongs to no file yet.
bool TitleTakenByOtherSlot(const std::string& settings, const SlotEntries& entries,
                           const std::vector<int>& otherSlotIds);

class SlotEditor {
public:
    // owner gives the window the editor is modal to (the main window) when it opens. The settings
    // file is playback's; saving puts the settings on view again.
    SlotEditor(BoardView& view, Playback& playback, Hotkeys& hotkeys, std::function<HWND()> owner);
    ~SlotEditor();
    SlotEditor(const SlotEditor&) = delete;
    SlotEditor& operator=(const SlotEditor&) = delete;

    // The right-button-up routine of each board slot: opens the editor for that slot.
    void OnSlotRightClick(int controlId);
    // Opens the editor for the slot with that control ID and returns once it has closed, saved or
    // not. Does nothing while the editor is open.
    void OpenSlotEditor(int slotId);
    bool IsOpen() const { return open_; }
    // The control ID of the slot being edited (of the last one once the editor has closed).
    int EditedSlotId() const { return editedSlotId_; }

    // A key name captured by the global hotkeys: it replaces the key box's text while the editor
    // is open.
    void ShowCapturedKey(const std::string& keyName);

    // The click routines of the two buttons and the focus routines of the key box.
    // OnBrowseClicked: the open-file dialog in "<program folder>\Music"; a chosen file becomes the
    // path, and its title the effect name. SaveSlotSettings: stores the three boxes, puts the
    // settings on the board and closes the editor; when another slot shows the name with another
    // file (TitleTakenByOtherSlot) nothing is stored, or when the file cannot be written, the user
    // is told (ShowUserNotice) and the editor stays open with its boxes as they were.
    void OnBrowseClicked(int controlId);
    void SaveSlotSettings(int controlId);
    void OnHotkeyEditFocus(int controlId);
    void OnHotkeyEditBlur(int controlId);

    // The form and its controls (made anew at each opening).
    Form& EditorForm() { return form_; }
    toolkit::LayeredWindow SlotEditorWindow;
    toolkit::LayeredEditBox TitleEdit;
    toolkit::LayeredEditBox PathEdit;
    toolkit::LayeredEditBox HotkeyEdit;
    toolkit::LayeredButton BrowseButton;
    toolkit::LayeredButton SaveButton;

private:
    void OnSlotEditorCreated(Form& form);
    void TakeOverForm(HWND window);
    void CreateControls(HWND host);
    void LoadSlotEditorFields();
    void OnSlotEditorClosing(Form& form);
    std::vector<int> OtherSlotIds() const;

    BoardView& view_;
    Playback& playback_;
    Hotkeys& hotkeys_;
    std::function<HWND()> owner_;
    int editedSlotId_ = 0;
    bool open_ = false;
    // Last: its window goes before the objects above it.
    Form form_;
};
