// A playing sound: a decoder, the frames decoded ahead of the output, its play state and volume,
// and the conversion of its samples to the output's rate and channel count (linear
// interpolation; mono to both front channels, extra channels dropped or left silent).
//
// Two sides, two locks. The decoder is used only by Prime (before the channel is shared) and by
// Refill, under the channel's own decoding lock and never under the mixer's lock: reading a file
// and decoding can take long, and nothing that needs the mixer's lock may wait for a disk.
// Everything else (the decoded frames, the play state, the mixing) is guarded by the mixer's lock,
// which Refill takes only to hand a decoded block over.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/audio_library/decoder.h"

class Channel {
public:
    explicit Channel(std::unique_ptr<Decoder> decoder);

    // Before the channel is shared: decodes the first block, so that a play starts at once. False
    // when the file has no sound.
    bool Prime();

    // Without the mixer's lock: when the channel wants frames for a mix of frames frames at rate
    // (see WantsFrames), decodes the next block (from the beginning again after a restart) and
    // hands it over under mixerLock. With wait false it returns at once when another thread is
    // decoding this channel. True when a block was handed over.
    bool Refill(std::mutex& mixerLock, std::size_t frames, int rate, bool wait = true);

    // The rest is called with the mixer's lock held.

    // Starts (from the beginning when restart is set or the sound has ended), or stops. True when
    // the beginning must be decoded again first (Refill does that).
    bool Play(bool restart);
    void Stop() { playing_ = false; }
    // Playing and not yet at its end.
    bool Active() const { return playing_ && !ended_; }
    bool Ended() const { return ended_; }
    // Whether the last restart found that the sound cannot be decoded from the beginning again.
    bool RewindFailed() const { return rewindFailed_; }
    // Whether Refill has something to do before a mix of frames frames at rate: a playing sound
    // that must be decoded from its beginning again, or whose frames decoded ahead fall short.
    bool WantsFrames(std::size_t frames, int rate) const;

    // 0.0 to 1.0.
    void SetVolume(float volume) { volume_ = volume; }
    float Volume() const { return volume_; }

    // Adds up to frames frames of this sound, converted to rate and channels, to out (interleaved);
    // returns how many frames it added. Adds nothing unless Active(); stops early when the frames
    // decoded ahead run out (the sound goes on once Refill brings more).
    std::size_t MixInto(float* out, std::size_t frames, int rate, int channels);

    // Frames of the file consumed so far.
    std::uint64_t Position() const { return base_ + static_cast<std::uint64_t>(pos_); }
    int SampleRate() const { return rate_; }
    int Channels() const { return channels_; }

    // Performance-counter time when the first buffer holding this sound went to the output; 0 before.
    long long FirstBufferTicks() const { return firstBufferTicks_; }
    void SetFirstBufferTicks(long long ticks) { firstBufferTicks_ = ticks; }
    // Whether the sound was mixed since it was started, but the time was not recorded yet.
    bool AwaitingFirstBuffer() const { return mixedSinceStart_ && firstBufferTicks_ == 0; }

private:
    // Decodes one block into block_; the number of frames (0 at the end). Decoding lock held.
    std::size_t DecodeBlock();
    // Drops the frames already played (keeping the current one for interpolation) and appends
    // frames frames of block_. Mixer's lock held.
    void Append(std::size_t frames);
    std::size_t FramesAhead() const;

    // The decoding side.
    std::mutex decoding_;
    std::unique_ptr<Decoder> decoder_;
    std::vector<float> block_;  // a block being decoded

    // The mixing side.
    const int rate_;
    const int channels_;
    std::vector<float> source_;     // decoded frames, interleaved
    std::size_t sourceFrames_ = 0;  // valid frames in source_
    double pos_ = 0;                // read position within source_, in frames
    std::uint64_t base_ = 0;        // file frames dropped from the front of source_
    bool exhausted_ = false;        // the decoder has nothing more
    bool rewindPending_ = false;    // the beginning must be decoded again
    bool rewindFailed_ = false;
    std::uint64_t generation_ = 0;  // counts restarts: a block decoded before one is dropped
    bool playing_ = false;
    bool ended_ = false;
    bool atStart_ = true;
    bool mixedSinceStart_ = false;
    float volume_ = 1.0f;
    long long firstBufferTicks_ = 0;
};
