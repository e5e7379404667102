/*
 * Keeps a window of decoded frames for each sound and resamples it into the output's mix. Refill
 * decodes blocks under the channel's decoding lock alone and appends them under the mixer's lock.
 * Append drops the frames already played, and MixInto interpolates from the window while moving a
 * fractional position through it. Play resets the window and raises a generation count, so a block
 * decoded for an earlier run is thrown away.
 */
#include "platform/audio_library/channel.h"

#include <algorithm>
#include <cstring>

namespace {
// Frames decoded at a time.
constexpr std::size_t kDecodeBlock = 2048;
}  // namespace

// rate_ and channels_ read decoder_ after the move, which relies on decoder_ being declared before
// them.
Channel::Channel(std::unique_ptr<Decoder> decoder)
    : decoder_(std::move(decoder)), rate_(decoder_->SampleRate()), channels_(decoder_->Channels()) {}

std::size_t Channel::DecodeBlock() {
    block_.resize(kDecodeBlock * static_cast<std::size_t>(channels_));
    return decoder_->Read(block_.data(), kDecodeBlock);
}

void Channel::Append(std::size_t frames) {
    const std::size_t channels = static_cast<std::size_t>(channels_);
    const std::size_t keepFrom = std::min(static_cast<std::size_t>(pos_), sourceFrames_);
    if (keepFrom > 0) {
        std::memmove(source_.data(), source_.data() + keepFrom * channels,
                     (sourceFrames_ - keepFrom) * channels * sizeof(float));
        sourceFrames_ -= keepFrom;
        pos_ -= static_cast<double>(keepFrom);
        base_ += keepFrom;
    }
    source_.resize((sourceFrames_ + frames) * channels);
    std::memcpy(source_.data() + sourceFrames_ * channels, block_.data(), frames * channels * sizeof(float));
    sourceFrames_ += frames;
}

bool Channel::Prime() {
    std::lock_guard<std::mutex> decoding(decoding_);
    const std::size_t got = DecodeBlock();
    if (got == 0) return false;
    Append(got);
    return true;
}

// The mixer's lock is taken twice, briefly: first to decide and to read the rewind request and
// generation, then to hand the block over. The decoding in between runs outside it.
bool Channel::Refill(std::mutex& mixerLock, std::size_t frames, int rate, bool wait) {
    std::unique_lock<std::mutex> decoding(decoding_, std::defer_lock);
    if (wait) {
        decoding.lock();
    } else if (!decoding.try_lock()) {
        return false;
    }
    bool rewind = false;
    std::uint64_t generation = 0;
    {
        std::lock_guard<std::mutex> lock(mixerLock);
        if (!WantsFrames(frames, rate)) return false;
        rewind = rewindPending_;
        generation = generation_;
    }
    // The slow part, with only this channel's decoding lock.
    const bool rewound = !rewind || decoder_->Rewind();
    const std::size_t got = rewound ? DecodeBlock() : 0;

    std::lock_guard<std::mutex> lock(mixerLock);
    if (generation != generation_) return false;  // restarted meanwhile: the block is of the old run
    rewindPending_ = false;
    if (got == 0) {
        exhausted_ = true;  // the end, or a file that cannot be read from the start again
        // Set whenever the failing read followed a restart, whether the rewind itself or the first
        // block after it failed.
        rewindFailed_ = rewind;
        return false;
    }
    Append(got);
    return true;
}

bool Channel::Play(bool restart) {
    bool again = false;
    // A sound not mixed since its last reset keeps its window, so repeated restarts do not decode
    // the beginning again.
    if ((restart || ended_) && !atStart_) {
        sourceFrames_ = 0;
        pos_ = 0;
        base_ = 0;
        exhausted_ = false;
        ended_ = false;
        atStart_ = true;
        rewindPending_ = true;
        rewindFailed_ = false;
        // A Refill decoding at this moment will see another generation and discard its block.
        ++generation_;
        again = true;
    }
    playing_ = true;
    mixedSinceStart_ = false;
    firstBufferTicks_ = 0;
    return again;
}

std::size_t Channel::FramesAhead() const {
    const auto at = static_cast<std::size_t>(pos_);
    return at < sourceFrames_ ? sourceFrames_ - at : 0;
}

// Example: a mix of 512 frames at 48000 Hz from a 44100 Hz sound consumes 470.4 source frames, so
// a block is wanted while fewer than 472.4 lie ahead.
bool Channel::WantsFrames(std::size_t frames, int rate) const {
    if (!playing_ || ended_) return false;
    if (rewindPending_) return true;
    // The source frames a mix of that length consumes, the one after them for interpolation, and
    // one for rounding.
    const double consumed = rate > 0 ? static_cast<double>(frames) * rate_ / rate : 0.0;
    return !exhausted_ && static_cast<double>(FramesAhead()) < consumed + 2;
}

// pos_ moves by the ratio of the rates for each output frame (44100 to 48000 gives 0.91875). Each
// sample blends the frame at pos_ with the next one by the fraction, is scaled by the volume, and
// is added to what out already holds.
std::size_t Channel::MixInto(float* out, std::size_t frames, int rate, int channels) {
    if (!Active() || rate <= 0 || channels <= 0) return 0;
    const std::size_t in = static_cast<std::size_t>(channels_);
    const std::size_t outChannels = static_cast<std::size_t>(channels);
    const double step = static_cast<double>(rate_) / rate;
    float sample[8];
    std::size_t done = 0;
    for (; done < frames; ++done) {
        const std::size_t i = static_cast<std::size_t>(pos_);
        // Only here does a sound end: no restart is pending, the decoder is exhausted and no frame
        // is left.
        if (!rewindPending_ && exhausted_ && i >= sourceFrames_) {
            ended_ = true;
            break;
        }
        // The frame and the one after it (for interpolation) must be decoded already; at the
        // very end the last frame stands alone.
        if (i >= sourceFrames_ || (i + 1 >= sourceFrames_ && !exhausted_) || rewindPending_) break;
        const float frac = static_cast<float>(pos_ - static_cast<double>(i));
        const float* a = source_.data() + i * in;
        const float* b = i + 1 < sourceFrames_ ? a + in : a;
        for (std::size_t c = 0; c < in; ++c) sample[c] = (a[c] + (b[c] - a[c]) * frac) * volume_;
        float* o = out + done * outChannels;
        // Mono goes to the first two outputs. For a mono output the first two source channels are
        // averaged; otherwise matching channels are added and the rest are dropped.
        if (in == 1) {
            o[0] += sample[0];
            if (outChannels > 1) o[1] += sample[0];
        } else if (outChannels == 1) {
            o[0] += (sample[0] + sample[1]) * 0.5f;
        } else {
            for (std::size_t c = 0; c < std::min(in, outChannels); ++c) o[c] += sample[c];
        }
        pos_ += step;
    }
    // Once frames are mixed, a later restart resets the window, and AwaitingFirstBuffer turns true
    // until the time is recorded.
    if (done > 0) {
        atStart_ = false;
        mixedSinceStart_ = true;
    }
    return done;
}
