#include "app/slot_editor.h"

#include <optional>
#include <utility>

#include "app/board_view.h"
#include "app/hotkeys.h"
#include "app/ini_key.h"
#include "app/playback.h"
#include "app/settings.h"
#include "embedded/app_artwork.h"
#include "platform/files.h"
#include "platform/ini.h"
#include "platform/ini_reads.h"
#include "platform/open_file_dialog.h"
#include "platform/text_search.h"
#include "toolkit/window/user_notice.h"

namespace {

// The boxes' places in the editor (client coordinates).
constexpr int kBoxLeft = 77;
constexpr int kBoxWidth = 330;

toolkit::EditBoxCreateOptions BoxAt(int top, int height) {
    return {.left = kBoxLeft, .top = top, .width = kBoxWidth, .height = height, .backAlpha = 254, .borderShown = 0};
}

// True when one of the slots is bound to the key.
bool KeyBoundToAny(const std::string& settings, const std::string& key, const std::vector<int>& slotIds) {
    for (const int id : slotIds) {
        if (ReadIniText(settings, kSectionHotkey, std::to_string(id)) == key) return true;
    }
    return false;
}

}  // namespace

SlotEntries ReadSlotEntries(const std::string& settings, int slotId) {
    const std::string id = std::to_string(slotId);
    SlotEntries entries;
    entries.title = ReadIniText(settings, kSectionTitle, id);
    entries.path = ReadIniText(settings, kSectionFilePath, IniKeyFor(entries.title));
    entries.key = ReadIniText(settings, kSectionHotkey, id);
    return entries;
}

bool WriteSlotEntries(const std::string& settings, int slotId, const SlotEntries& entries,
                      const std::vector<int>& otherSlotIds) {
    const std::string id = std::to_string(slotId);
    bool written = WriteIniText(settings, kSectionTitle, id, entries.title);
    // A slot without a name has no path to store.
    if (const std::string name = IniKeyFor(entries.title); !name.empty()) {
        written &= WriteIniText(settings, kSectionFilePath, name, entries.path);
    }

    // The key this slot was bound to no longer plays its file, unless another slot is bound to it.
    const std::string previous = ReadIniText(settings, kSectionHotkey, id);
    if (!previous.empty() && previous != entries.key && !KeyBoundToAny(settings, previous, otherSlotIds)) {
        written &= DeleteIniKey(settings, kSectionHotkeyIndex, IniKeyFor(previous));
    }
    if (entries.key.empty()) return DeleteIniKey(settings, kSectionHotkey, id) && written;
    written &= WriteIniText(settings, kSectionHotkey, id, entries.key);
    written &= WriteIniText(settings, kSectionHotkeyIndex, IniKeyFor(entries.key), entries.path);
    return written;
}

bool TitleTakenByOtherSlot(const std::string& settings, const SlotEntries& entries,
                           const std::vector<int>& otherSlotIds) {
    const std::string key = IniKeyFor(entries.title);
    if (key.empty()) return false;
    const std::string stored = ReadIniText(settings, kSectionFilePath, key);
    if (stored.empty() || ToLowerAscii(stored) == ToLowerAscii(entries.path)) return false;
    // The other slot's title names the same entry when the settings file takes the two keys for
    // one: letters in other case may.
    const IniSectionReads titles(settings, kSectionTitle);
    for (const int id : otherSlotIds) {
        if (IniKeysMatch(key, IniKeyFor(titles.Read(std::to_string(id))))) return true;
    }
    return false;
}

SlotEditor::SlotEditor(BoardView& view, Playback& playback, Hotkeys& hotkeys, std::function<HWND()> owner)
    : view_(view), playback_(playback), hotkeys_(hotkeys), owner_(std::move(owner)) {}

SlotEditor::~SlotEditor() {
    // The window goes without its will-be-destroyed event: the flags are cleared here.
    if (open_) {
        hotkeys_.SetHotkeyCaptureOn(false);
        hotkeys_.SetSlotEditorOpen(false);
    }
}

void SlotEditor::OnSlotRightClick(int controlId) { OpenSlotEditor(controlId); }

void SlotEditor::OpenSlotEditor(int slotId) {
    if (open_ || form_.Handle()) return;
    editedSlotId_ = slotId;
    form_.SetCreatedHandler([this](Form& form) { OnSlotEditorCreated(form); });
    form_.SetDestroyingHandler([this](Form& form) { OnSlotEditorClosing(form); });
    FormDescription description;
    description.left = kSlotEditorBounds.left;
    description.top = kSlotEditorBounds.top;
    description.width = kSlotEditorBounds.right - kSlotEditorBounds.left;
    description.height = kSlotEditorBounds.bottom - kSlotEditorBounds.top;
    description.owner = owner_ ? owner_() : nullptr;
    if (!form_.Create(description)) return;
    form_.ShowModal();
}

void SlotEditor::OnSlotEditorCreated(Form& form) {
    open_ = true;
    hotkeys_.SetSlotEditorOpen(true);
    TakeOverForm(form.Handle());
    const HWND host = SlotEditorWindow.GetHostWindow();
    if (!host) {
        // Without the toolkit's window there is nothing to show: the editor closes at once.
        form.Destroy();
        return;
    }
    CreateControls(host);
    BrowseButton.SetClickHandler([this](std::intptr_t id) { OnBrowseClicked(static_cast<int>(id)); });
    SaveButton.SetClickHandler([this](std::intptr_t id) { SaveSlotSettings(static_cast<int>(id)); });
    HotkeyEdit.SetActivatedHandler([this](std::intptr_t id) { OnHotkeyEditFocus(static_cast<int>(id)); });
    HotkeyEdit.SetDeactivatedHandler([this](std::intptr_t id) { OnHotkeyEditBlur(static_cast<int>(id)); });
    LoadSlotEditorFields();
}

void SlotEditor::TakeOverForm(HWND window) {
    const auto picture = embedded::SlotEditorPicture();
    toolkit::AdoptOptions options;
    options.backgroundPicture = drawing::Bytes(picture.begin(), picture.end());
    options.backgroundMode = 3;
    options.backAlpha = 254;
    options.draggable = 1;
    options.resizable = 0;
    options.bordered = 0;
    options.roundCorners = 0;
    // It grows into place when it opens and shrinks away when it is closed. Input given while it
    // grows is taken once it stands (the keyboard hook holds keys behind the clicks before them).
    options.showEffect = 1;
    options.closeEffect = 1;
    options.showCaptionText = 0;
    options.titleButtonFlags = 1;  // close
    options.titleButtonStyle = 1;
    SlotEditorWindow.AdoptTopLevelWindow(window, options);
}

void SlotEditor::CreateControls(HWND host) {
    TitleEdit.Create(host, BoxAt(73, 32));
    PathEdit.Create(host, BoxAt(33, 32));
    PathEdit.Disabled(1);
    PathEdit.Visible(0);
    HotkeyEdit.Create(host, BoxAt(134, 30));
    BrowseButton.Create(host, {.left = 144, .top = 195, .width = 136, .height = 32, .title = kBrowseButtonText});
    SaveButton.Create(host, {.left = 284, .top = 195, .width = 136, .height = 32, .title = kSaveButtonText});
}

void SlotEditor::LoadSlotEditorFields() {
    const SlotEntries entries = ReadSlotEntries(playback_.SettingsPath(), editedSlotId_);
    TitleEdit.Title(entries.title);
    PathEdit.Title(entries.path);
    HotkeyEdit.Title(entries.key);
}

void SlotEditor::ShowCapturedKey(const std::string& keyName) {
    if (!open_ || HotkeyEdit.GetControlId() <= 0) return;
    HotkeyEdit.Title(keyName);
}

void SlotEditor::OnBrowseClicked(int) {
    if (!open_) return;
    const std::optional<std::string> chosen =
        ChooseFileToOpen(SlotEditorWindow.GetHostWindow(), playback_.ProgramFolder() + "Music");
    if (!chosen) return;
    PathEdit.Title(*chosen);
    TitleEdit.Title(FileTitle(PathEdit.Title()));
}

void SlotEditor::SaveSlotSettings(int) {
    if (!open_) return;
    const SlotEntries entries{TitleEdit.Title(), PathEdit.Title(), HotkeyEdit.Title()};
    if (TitleTakenByOtherSlot(playback_.SettingsPath(), entries, OtherSlotIds())) {
        // Another slot plays the file stored under this name: the user gives this one another name.
        toolkit::ShowUserNotice(kTitleTakenText, SlotEditorWindow.GetHostWindow());
        return;
    }
    const bool saved = WriteSlotEntries(playback_.SettingsPath(), editedSlotId_, entries, OtherSlotIds());
    // The board shows what the file holds, also what a failed save did write.
    LoadSettingsIntoUi(view_, playback_);
    if (!saved) {
        // A settings file that cannot be written (read-only, locked by another program): the user
        // is told, and the edits stay in the boxes to be saved again or given up.
        toolkit::ShowUserNotice(kSaveFailedText, SlotEditorWindow.GetHostWindow());
        return;
    }
    form_.Destroy();
}

void SlotEditor::OnHotkeyEditFocus(int) {
    // Every key pressed now shows its name in the box; the box itself takes no typed text, so the
    // name is all it holds.
    HotkeyEdit.InputMode(kEditReadOnly);
    hotkeys_.SetHotkeyCaptureOn(true);
}

void SlotEditor::OnHotkeyEditBlur(int) {
    hotkeys_.SetHotkeyCaptureOn(false);
    HotkeyEdit.InputMode(kEditNormal);
}

void SlotEditor::OnSlotEditorClosing(Form&) {
    hotkeys_.SetHotkeyCaptureOn(false);
    hotkeys_.SetSlotEditorOpen(false);
    open_ = false;
}

std::vector<int> SlotEditor::OtherSlotIds() const {
    std::vector<int> ids;
    for (int slot = 1; slot <= kBoardSlotCount; ++slot) {
        const int id = view_.SlotControlId(slot);
        if (id > 0 && id != editedSlotId_) ids.push_back(id);
    }
    return ids;
}
