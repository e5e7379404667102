// Global hotkeys: a key name from the keyboard hook plays the effect bound to it while the hotkeys
// are switched on, or is captured into the slot editor's hotkey box while that box has the focus.
#pragma once

#include <string>

class BoardView;
class Playback;

class Hotkeys {
public:
    // The settings are read from and written to playback's settings file.
    Hotkeys(BoardView& view, Playback& playback);

    // Set by the slot editor: while it is open nothing plays; while its hotkey box has the focus,
    // key names go into the box.
    void SetSlotEditorOpen(bool open) { slotEditorOpen_ = open; }
    bool SlotEditorOpen() const { return slotEditorOpen_; }
    void SetHotkeyCaptureOn(bool on) { hotkeyCaptureOn_ = on; }
    bool HotkeyCaptureOn() const { return hotkeyCaptureOn_; }

    // Plays or captures one key name. Runs the play sequence for [HotkeyIndex] keyName when
    // [Hotkey] "switch" is not "0" (missing counts as "0"), the slot editor is closed and the key
    // is bound (an entry other than "?"); the file is not looked for first, so a binding to a
    // missing file (or an empty one) ends the sound playing and plays nothing. Otherwise the sound
    // playing goes on. A key without a name does nothing.
    void DispatchHotkey(const std::string& keyName);
    // Shows a captured key name in the slot editor's hotkey box.
    void ShowCapturedKey(const std::string& keyName);

    // Points every bound key at the file of the effect its slot shows now, after the slots' names
    // changed under the bindings (the settings restored and the folders scanned again): for each
    // slot with [Hotkey] <slot ID> = key, [HotkeyIndex] key := [FilePath] <the slot's [Title]>. A
    // key bound to several slots keeps its file when that is one of theirs, else takes the file of
    // the last of them. False when an entry could not be written.
    bool RebindKeysToSlots();

    // Routines of the hotkey switch's two check boxes: check "开启热键" and uncheck "关闭热键"
    // (on), or the reverse, and store [Hotkey] "switch" = "1" or "0". False when the switch could
    // not be stored: the pair then shows what the keys do, as the file holds it.
    bool OnHotkeysOn(int controlId);
    bool OnHotkeysOff(int controlId);

private:
    bool SetSwitch(bool on);
    // Whether [Hotkey] "switch" lets keys play: anything but "0" (missing counts as "0").
    bool SwitchedOn() const;

    BoardView& view_;
    Playback& playback_;
    bool slotEditorOpen_ = false;
    bool hotkeyCaptureOn_ = false;
};
