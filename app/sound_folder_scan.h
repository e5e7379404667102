// The sound folder scan: on the first run, and after the settings are restored, the board is
// filled from the sound files shipped below the program's "\Music" folder.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <vector>

class BoardView;
class Playback;

// Files taken from one folder (its subfolders included); later files leave no entry.
inline constexpr int kScanLimit = 36;

// Slots of the shout and funny lists, which are never made controls (their IDs are all 0).
inline constexpr int kUncreatedListSize = 50;

// The three folders below the program folder, in the order they are scanned.
inline constexpr const char* kCommonEffectsFolder = "Music\\常用音效";
inline constexpr const char* kShoutEffectsFolder = "Music\\喊麦音效";
inline constexpr const char* kFunnyEffectsFolder = "Music\\搞笑音效";

// Where the first-run flag lives under HKEY_CURRENT_USER: missing or "0" means the folders have
// not been scanned yet, "1" that they have.
inline constexpr const char* kFirstRunFlagKey = "SOFTWARE\\update";
inline constexpr const char* kFirstRunFlagValue = "parameter";

class SoundFolderScan {
public:
    // The entries go to playback's settings file; the board's slots are view's. flagKey: the
    // registry key (under HKEY_CURRENT_USER) of the first-run flag.
    SoundFolderScan(BoardView& view, Playback& playback, std::string flagKey = kFirstRunFlagKey);

    // Whether the first-run flag asks for a scan: only a missing flag or exactly "0" does.
    bool ScanNeeded() const;

    // The scans process pending window messages as they go; a scan asked for by one of those
    // messages while another runs is not started.

    // Scans the three folders below the program folder, loads the settings into the board and
    // sets the first-run flag to "1". The files of the common folder title the board's slots in
    // order; the shout and funny lists are never created as controls, so their files all write
    // [Title] "0" (no slot has that ID; the last file found stays). Every file taken gets
    // [FilePath] title = full path.
    void ScanSoundFolders();

    // Scans one folder: the n-th file found (n up to kScanLimit) writes [Title] slotIds[n-1] = its
    // title (nothing past the end of the list; an ID 0 is written as it is) and [FilePath] title =
    // its path.
    void ScanFolder(const std::string& folder, std::span<const int> slotIds);

private:
    void ScanOneFolder(const std::string& folder, std::span<const int> slotIds);
    void AddEffect(const char* path);

    BoardView& view_;
    Playback& playback_;
    std::string flagKey_;
    std::span<const int> slotIds_;
    int scanCount_ = 0;
    bool scanning_ = false;
};
