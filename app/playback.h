// Playback of the board's sounds through the audio library: one sound at a time on the chosen
// output device at the chosen volume, and the routines of the slots, the stop button, the volume
// slider and the device list.
#pragma once

#include <atomic>
#include <cstddef>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/audio_library.h"
#include "platform/ini_reads.h"

// Sample rate every device initialisation asks for.
inline constexpr int kPlaybackFrequency = 44100;

class Playback {
public:
    // Plays through library; the settings are in programFolder (with its trailing backslash).
    Playback(const AudioLibrary& library, std::string programFolder);

    const std::string& ProgramFolder() const { return programFolder_; }
    // The settings file: ProgramFolder() + "config\config.dat".
    const std::string& SettingsPath() const { return settingsPath_; }

    // Output device number used by the next play (1-based; 0 is the silent output).
    int CurrentDevice() const { return currentDevice_; }
    void SetCurrentDevice(int device) { currentDevice_ = device; }
    // Volume of plays, 0 to 100.
    int CurrentVolume() const { return currentVolume_; }
    void SetCurrentVolume(int volume) { currentVolume_ = volume; }
    // The one stream the program has; 0 when there is none.
    AudioHandle CurrentStream() const { return currentStream_; }

    // Releases the output device and every stream (the sound playing ends).
    void FreeAudio();
    // Loads every "plugins\bass*.dll" beside the program into the library.
    void LoadAudioPlugins();
    // Loads the plug-ins, then initialises the output device.
    void InitAudioDevice(int device, int frequency);
    // Frees the previous stream, opens the file as the current stream and starts it from the
    // beginning. Non-zero when it plays.
    int PlayFile(const std::string& path);
    // Sets the current stream's volume (0 to 100); the playing sound changes at once.
    void ApplyVolume(int volume);
    // Stops the current stream; it stays open until the next play.
    void StopPlayback();
    // Name of output device n; "" when there is no such device.
    std::string GetAudioDeviceName(int device) const;
    // The names of output devices 1 to kMaxAudioDevices that have one, in their order: the listing
    // PrepareAhead made, the first time after it, else a listing asked for now.
    std::vector<std::string> AudioDeviceNames();
    // How many names AudioDeviceNames would answer now; the listing made ahead stays for it.
    std::size_t AudioDeviceCount();

    // Runs prepare (it readies the library: writes and loads it), a device listing and the opening
    // of the stored device's output (initialised and released again: the library keeps the output
    // for the first play) on a thread of its own while the caller goes on; prepared, if given, is called on that thread
    // once the work is done, to tell the caller's thread, which then calls FinishPreparation.
    // Until then the play sequence, the stop, the volume's change and the library's release are
    // held back, to run then in their order; the other calls that use the library wait for the
    // work, and so does the destructor (the calls still held back are dropped). Call it once,
    // before any of them.
    void PrepareAhead(std::function<void()> prepare, std::function<void()> prepared = {});
    // A preparation is to start later: the calls PrepareAhead holds back are held from now on.
    void ExpectPreparation() { preparing_ = true; }
    // From PrepareAhead (or ExpectPreparation) until FinishPreparation, when the work runs on its
    // thread.
    bool Preparing() const { return preparing_; }
    // Whether the work PrepareAhead started is done: its thread has told the caller, or is about
    // to. FinishPreparation then waits for nothing. False before PrepareAhead.
    bool PreparationWorkDone() const { return workDone_ && *workDone_; }
    // Ends the preparation, waiting for its work if it is still under way: runs first (the
    // library is ready then: a device set there is the one the held-back plays use), then the
    // calls held back meanwhile, in their order. Nothing while no preparation is under way.
    void FinishPreparation(const std::function<void()>& first = {});

    // The play sequence of a slot or a hotkey: frees the library, initialises the current device
    // afresh, plays the file and applies the current volume. The sound before it ends.
    void PlayPath(const std::string& path);
    // Plays the effect of the slot with this control ID: its title from [Title], the file from
    // [FilePath], read from the settings file as it is now (a value read before is answered from
    // memory while the file is unchanged). Does nothing (the playing sound goes on) when the title or the path is empty or
    // the file does not exist.
    void PlaySlot(int slotId);

    // Event routines of the board's controls.
    void OnSlotClicked(int controlId);
    void OnStopClicked(int controlId);
    // Stores the slider's new volume (held to 0..100) and applies it to the playing sound.
    void OnVolumeChanged(int controlId, int value);
    // Stores the device list's new index; the next play uses that device. False (the current
    // device kept) when it could not be stored.
    bool OnDeviceChanged(int controlId, int index);

private:
    // The library, once the work PrepareAhead started is done (its listing kept for AudioDeviceNames).
    const AudioLibrary& Library() const;
    // While the preparation is under way, keeps the call for FinishPreparation (true); else false.
    bool HoldWhilePreparing(std::function<void()> call);

    const AudioLibrary& library_;
    std::string programFolder_;
    std::string settingsPath_;
    // The settings file's [Title] and [FilePath] as the plays read them.
    IniFileReads settingsReads_;
    int currentDevice_ = 1;
    int currentVolume_ = 100;
    AudioHandle currentStream_ = 0;
    bool preparing_ = false;
    std::vector<std::function<void()>> held_;
    // The listing made ahead, until AudioDeviceNames takes it.
    mutable std::optional<std::vector<std::string>> namesAhead_;
    // Set by the preparation once its work is done.
    std::shared_ptr<std::atomic<bool>> workDone_;
    // The work PrepareAhead started; last, so that it ends before anything it uses goes.
    mutable std::future<std::vector<std::string>> ahead_;
};
