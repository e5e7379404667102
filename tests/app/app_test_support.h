// Shared pieces of the sound board tests: the recording audio library and a board view that
// remembers what it was told.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "app/audio_library.h"
#include "app/board_view.h"

// The keys of one INI section, in file order.
std::vector<std::string> SectionKeys(const std::string& file, const char* section);

// The recording test build of the audio library (bass_recorder.dll beside the test program),
// loaded through AudioLibrary like the real one.
class RecordingAudioLibrary {
public:
    RecordingAudioLibrary();
    ~RecordingAudioLibrary();
    RecordingAudioLibrary(const RecordingAudioLibrary&) = delete;
    RecordingAudioLibrary& operator=(const RecordingAudioLibrary&) = delete;

    static std::string Path();
    AudioLibrary& Library() { return library_; }
    // The calls since the last TakeCalls, one line each.
    std::vector<std::string> TakeCalls();
    void SetDeviceCount(int count);
    // How many times the devices were listed (from any thread) since the last TakeDeviceListings.
    int TakeDeviceListings();

private:
    AudioLibrary library_;
    HMODULE extras_ = nullptr;
};

// Remembers what the settings loader shows; slot n has control ID 100 + n.
class RecordingBoardView : public BoardView {
public:
    int SlotControlId(int slot) const override { return 100 + slot; }
    void SetSlotTitle(int slot, const std::string& title) override { titles[slot] = title; }
    void ClearDevices() override {
        devices.clear();
        currentDevice = -1;
    }
    void AddDevice(const std::string& name) override { devices.push_back(name); }
    void SetCurrentDevice(int index) override {
        selectedDevices.push_back(index);
        if (index >= 1 && index <= static_cast<int>(devices.size())) currentDevice = index;
    }
    void SetVolume(int value) override { volume = value; }
    void SetHotkeysOn(bool on) override { hotkeysOn = on ? 1 : 0; }
    void SetAutostartOn(bool on) override { autostartOn = on ? 1 : 0; }
    void ShowCapturedKey(const std::string& keyName) override { capturedKeys.push_back(keyName); }

    std::map<int, std::string> titles;
    std::vector<std::string> devices;
    int currentDevice = -1;
    std::vector<int> selectedDevices;  // every selection asked for, in order
    int volume = -1;
    int hotkeysOn = -1;    // -1: never set
    int autostartOn = -1;  // -1: never set
    std::vector<std::string> capturedKeys;
};
