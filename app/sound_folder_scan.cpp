/*
 * Fills the settings file from sound folders. ScanSoundFolders and ScanFolder set the scanning_
 * guard and pass each folder to ScanOneFolder. ScanOneFolder points slotIds_ at the slot list and
 * has FindFiles call AddEffect once per file through a thunk bound to this object. slotIds_ and
 * scanCount_ hold only while one folder is searched.
 */
#include "app/sound_folder_scan.h"

#include "app/board_view.h"
#include "app/find_files.h"
#include "app/ini_key.h"
#include "app/playback.h"
#include "app/settings.h"
#include "platform/files.h"
#include "platform/ini.h"
#include "platform/numbers.h"
#include "platform/registry.h"
#include "toolkit/window/method_thunk.h"

SoundFolderScan::SoundFolderScan(BoardView& view, Playback& playback, std::string flagKey)
    : view_(view), playback_(playback), flagKey_(std::move(flagKey)) {}

bool SoundFolderScan::ScanNeeded() const {
    // A missing value reads as the default "0", so it asks for a scan just as a stored "0" does.
    return ReadRegistryText(flagKey_, kFirstRunFlagValue, "0") == "0";
}

void SoundFolderScan::ScanSoundFolders() {
    if (scanning_) return;
    scanning_ = true;
    std::vector<int> boardSlotIds;
    for (int slot = 1; slot <= kBoardSlotCount; ++slot) boardSlotIds.push_back(view_.SlotControlId(slot));
    // The shout and funny lists are never made controls: each of their slots has the ID 0.
    const std::vector<int> uncreatedSlotIds(kUncreatedListSize, 0);
    const std::string base = WithTrailingBackslash(playback_.ProgramFolder());
    ScanOneFolder(base + kCommonEffectsFolder, boardSlotIds);
    ScanOneFolder(base + kShoutEffectsFolder, uncreatedSlotIds);
    ScanOneFolder(base + kFunnyEffectsFolder, uncreatedSlotIds);
    // The flag is written only after the board is loaded.
    LoadSettingsIntoUi(view_, playback_);
    WriteRegistryText(flagKey_, kFirstRunFlagValue, "1");
    scanning_ = false;
}

void SoundFolderScan::ScanFolder(const std::string& folder, std::span<const int> slotIds) {
    if (scanning_) return;
    scanning_ = true;
    ScanOneFolder(folder, slotIds);
    scanning_ = false;
}

void SoundFolderScan::ScanOneFolder(const std::string& folder, std::span<const int> slotIds) {
    MethodThunk perFile(this, &SoundFolderScan::AddEffect);
    slotIds_ = slotIds;
    scanCount_ = 0;
    // Without a usable thunk address, nothing is searched and the folder adds no entries.
    if (perFile) FindFiles(folder, perFile.Address());
    scanCount_ = 0;
    // The span points at the caller's list, which may not outlive this call.
    slotIds_ = {};
}

void SoundFolderScan::AddEffect(const char* path) {
    if (++scanCount_ > kScanLimit) return;
    // For the 3rd file, scanCount_ is 3 and index is 2, so it takes slotIds_[2]; the 37th file (37
    // > 36) writes nothing.
    const auto index = static_cast<std::size_t>(scanCount_ - 1);
    const std::string title = FileTitle(path);
    // A slot of a list never made controls has the ID 0: its files all title the key "0", which
    // no slot reads (the last file found stays there).
    if (index < slotIds_.size()) {
        WriteIniText(playback_.SettingsPath(), kSectionTitle, IntToText(slotIds_[index]), title);
    }
    WriteIniText(playback_.SettingsPath(), kSectionFilePath, IniKeyFor(title), path);
}
