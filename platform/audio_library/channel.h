// A playing sound: a decoder, its play state and volume, and the conversion of its samples to
// the output's rate and channel count (linear interpolation; mono to both front channels, extra
// channels dropped or left silent).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/audio_library/decoder.h"

class Channel {
public:
    explicit Channel(std::unique_ptr<Decoder> decoder);

    // Decodes the first block, so that a play starts at once. False when the file has no sound.
    bool Prime();

    // Starts (from the beginning when restart is set or the sound has ended), or stops.
    bool Play(bool restart);
    void Stop() { playing_ = false; }
    // Playing and not yet at its end.
    bool Active() const { return playing_ && !ended_; }
    bool Ended() const { return ended_; }

    // 0.0 to 1.0.
    void SetVolume(float volume) { volume_ = volume; }
    float Volume() const { return volume_; }

    // Adds up to frames frames of this sound, converted to rate and channels, to out (interleaved);
    // returns how many frames it added. Adds nothing unless Active().
    std::size_t MixInto(float* out, std::size_t frames, int rate, int channels);

    // Frames of the file consumed so far.
    std::uint64_t Position() const { return base_ + static_cast<std::uint64_t>(pos_); }
    int SampleRate() const { return decoder_->SampleRate(); }
    int Channels() const { return decoder_->Channels(); }

    // Performance-counter time when the first buffer holding this sound went to the output; 0 before.
    long long FirstBufferTicks() const { return firstBufferTicks_; }
    void SetFirstBufferTicks(long long ticks) { firstBufferTicks_ = ticks; }
    // Whether the sound was mixed since it was started, but the time was not recorded yet.
    bool AwaitingFirstBuffer() const { return mixedSinceStart_ && firstBufferTicks_ == 0; }

private:
    // Makes source frames floor(pos_) and, when there is one, the frame after it available.
    bool Ensure();
    void Reset();

    std::unique_ptr<Decoder> decoder_;
    std::vector<float> source_;     // decoded frames, interleaved
    std::size_t sourceFrames_ = 0;  // valid frames in source_
    double pos_ = 0;                // read position within source_, in frames
    std::uint64_t base_ = 0;        // file frames dropped from the front of source_
    bool exhausted_ = false;        // the decoder has nothing more
    bool playing_ = false;
    bool ended_ = false;
    bool atStart_ = true;
    bool mixedSinceStart_ = false;
    float volume_ = 1.0f;
    long long firstBufferTicks_ = 0;
};
