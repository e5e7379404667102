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
    // False once the device is gone (unplugged, disabled); the output must then be opened again.
    virtual bool Healthy() const = 0;
};
