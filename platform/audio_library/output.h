// Outputs take mixed sound from a Mixer: the silent output and the system's audio endpoints.
#pragma once

#include <cstddef>
#include <mutex>

class Mixer {
public:
    virtual ~Mixer() = default;
    // Guards the mixer's channels; held around every Mix call.
    std::mutex& Mutex() { return mutex_; }
    // Called by the output's thread without the mutex before it mixes about frames frames at
    // rate: the slow work (reading files, decoding) happens here, outside the lock.
    virtual void Prepare(std::size_t frames, int rate) = 0;
    // Writes frames frames of mixed sound at rate and channels into out (which holds zeros).
    // False when no channel had anything to play (out stays silent).
    virtual bool Mix(float* out, std::size_t frames, int rate, int channels) = 0;
    // Called by the output's thread with the mutex held each time it wakes: true once nothing has
    // played and nothing was asked of the mixer for the quiet spell. The output then closes its
    // device and its thread ends; the mixer opens a new output when a sound is to play again.
    virtual bool QuietSpellOver() = 0;

private:
    std::mutex mutex_;
};

class Output {
public:
    virtual ~Output() = default;
    virtual int Rate() const = 0;
    virtual int Channels() const = 0;
    // Hands the mixer's next sound to the device at once and makes sure the device runs. The
    // mixer's mutex is held. True when a buffer went to the device.
    virtual bool Kick() = 0;
    // Drops whatever the device still has queued and lets it idle. The mixer's mutex is held.
    virtual void Silence() = 0;
    // False once the device is gone (unplugged, disabled) or closed after a quiet spell; the output
    // must then be opened again. The mixer's mutex is held.
    virtual bool Healthy() const = 0;
    // Whether it closed its device after a quiet spell (its thread has ended or is ending). The
    // mixer's mutex is held.
    virtual bool ClosedWhenQuiet() const = 0;
};
