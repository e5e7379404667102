#include "app/sound_folder_scan.h"

#include "app/find_files.h"
#include "app/ini_key.h"
#include "platform/files.h"
#include "platform/ini.h"
#include "platform/numbers.h"
#include "platform/registry.h"
#include "toolkit/window/method_thunk.h"

SoundFolderScan::SoundFolderScan(std::string settingsFile, std::string flagKey)
    : settingsFile_(std::move(settingsFile)), flagKey_(std::move(flagKey)) {}

bool SoundFolderScan::ScanNeeded() const {
    return ReadRegistryText(flagKey_, kFirstRunFlagValue, "0") == "0";
}

void SoundFolderScan::ScanSoundFolders(const std::string& programFolder,
                                       std::span<const int> boardSlotIds) {
    const std::string base = WithTrailingBackslash(programFolder);
    ScanFolder(base + kCommonEffectsFolder, boardSlotIds);
    ScanFolder(base + kShoutEffectsFolder, {});
    ScanFolder(base + kFunnyEffectsFolder, {});
    WriteRegistryText(flagKey_, kFirstRunFlagValue, "1");
}

void SoundFolderScan::ScanFolder(const std::string& folder, std::span<const int> slotIds) {
    MethodThunk perFile(this, &SoundFolderScan::AddEffect);
    slotIds_ = slotIds;
    scanCount_ = 0;
    if (perFile) FindFiles(folder, perFile.Address());
    scanCount_ = 0;
    slotIds_ = {};
}

void SoundFolderScan::AddEffect(const char* path) {
    if (++scanCount_ > kScanLimit) return;
    const auto index = static_cast<std::size_t>(scanCount_ - 1);
    const int slotId = index < slotIds_.size() ? slotIds_[index] : 0;
    const std::string title = FileTitle(path);
    WriteIniText(settingsFile_, "Title", IntToText(slotId), title);
    WriteIniText(settingsFile_, "FilePath", IniKeyFor(title), path);
}
