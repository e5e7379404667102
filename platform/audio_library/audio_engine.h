// The audio library's engine: the output device, the streams and their mixing. Every exported
// function of the library is one call here; all of them may be called from any thread.
//
// The mixer's lock guards the streams and the device. It is held for short steps only: the
// output's thread reads and decodes the streams before each mix without it (Prepare) and takes it
// to hand the decoded blocks over, so no call waits for a disk (a stalled network folder, say).
#pragma once

#include <windows.h>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/audio_api.h"
#include "platform/audio_library/channel.h"
#include "platform/audio_library/device_list.h"
#include "platform/audio_library/output.h"

class AudioEngine : public Mixer {
public:
    AudioEngine();
    ~AudioEngine() override;
    AudioEngine(const AudioEngine&) = delete;
    AudioEngine& operator=(const AudioEngine&) = delete;

    // Opens output device (0 silent, 1 default, 2... the others; -1 the default) for playing.
    // The silent output runs at frequency; endpoints at their own rate. False when the device does
    // not exist or cannot be opened, or when a device is initialised already.
    bool Init(int device, DWORD frequency);
    // Frees every stream and releases the device; what was playing ends at once. The endpoint is
    // kept open (idle) so that initialising the same device again is quick.
    bool Free();
    // Opens a WAV or MP3 file (or memory block, which is copied) as a stream; 0 when no device is
    // initialised, the data cannot be decoded, or the memory block does not lie inside the address
    // space (offset and length past its end).
    AudioHandle StreamCreateFile(bool memory, const void* file, std::uint64_t offset, std::uint64_t length);
    // Adds a stream that plays what decoder gives; 0 when no device is initialised or the
    // decoder has no sound. StreamCreateFile's streams come through here.
    AudioHandle AddStream(std::unique_ptr<Decoder> decoder);
    bool StreamFree(AudioHandle stream);
    // Starts a stream (from its beginning with restart) and hands its first sound to the device
    // before returning.
    bool ChannelPlay(AudioHandle channel, bool restart);
    bool ChannelStop(AudioHandle channel);
    // Only the volume (kAudioAttributeVolume, 0.0 to 1.0; values outside are held to the range).
    bool ChannelSetAttribute(AudioHandle channel, DWORD attribute, float value);
    // Describes device n; the texts stay valid while the library is loaded. False past the end.
    bool GetDeviceInfo(DWORD device, AudioDeviceInfo* info);

    // The device is closed (its thread ends, the system's sound server rests) once no stream has
    // played and no call was made for this long; the next play opens it again. 30 s unless set.
    static constexpr DWORD kDefaultQuietSpellMs = 30000;
    void SetQuietSpell(DWORD milliseconds);
    // Whether an output is open now (not closed after a quiet spell, not gone).
    bool OutputOpen();

    // What a stream is doing, for tests and measurements.
    struct ChannelState {
        bool active = false;            // playing and not at its end
        std::uint64_t position = 0;     // frames of the file played
        long long firstBufferTicks = 0; // performance-counter time its first sound went to the device
    };
    std::optional<ChannelState> State(AudioHandle channel);

    void Prepare(std::size_t frames, int rate) override;
    bool Mix(float* out, std::size_t frames, int rate, int channels) override;
    bool QuietSpellOver() override;

private:
    // Reads the system's outputs again; called without the mutex.
    void RefreshDevices();
    const char* Keep(const std::string& text);
    // Hands the output the sound there is now; false when the device is gone. The mutex is held.
    bool KickOutput();
    // A call that will play soon: the quiet spell starts again. The mutex is held.
    void NoteActivity();
    // Opens the device number's output: the silent one at frequency, an endpoint at its own rate.
    // Called without the mutex; null when it cannot be opened.
    std::unique_ptr<Output> OpenOutput(int device, const std::wstring& endpoint, DWORD frequency);
    // An initialised engine whose output closed after a quiet spell gets a new one. Called
    // without the mutex; false when none could be opened.
    bool ReopenClosedOutput();

    std::unique_ptr<Output> output_;  // kept across Free for a quick re-initialisation
    int outputDevice_ = -1;           // device number output_ belongs to
    DWORD outputFrequency_ = 0;
    std::wstring outputEndpoint_;     // its endpoint (empty for the silent output)
    bool initialised_ = false;
    DWORD quietSpellMs_ = kDefaultQuietSpellMs;
    long long lastActivity_ = 0;      // performance-counter time of the last play or call
    // Shared with the output's thread while it decodes; a stream's decoder goes with its last
    // holder, never under the mutex.
    std::map<AudioHandle, std::shared_ptr<Channel>> channels_;
    AudioHandle lastHandle_ = 0;
    std::vector<OutputDevice> devices_;
    std::set<std::string> texts_;  // every device text handed out, so its address stays valid
};
