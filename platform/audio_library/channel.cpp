#include "platform/audio_library/channel.h"

#include <algorithm>
#include <cstring>

namespace {
constexpr std::size_t kDecodeBlock = 2048;
}

Channel::Channel(std::unique_ptr<Decoder> decoder) : decoder_(std::move(decoder)) {}

void Channel::Reset() {
    sourceFrames_ = 0;
    pos_ = 0;
    base_ = 0;
    exhausted_ = false;
    ended_ = false;
    atStart_ = true;
}

bool Channel::Prime() {
    return Ensure() && sourceFrames_ > 0;
}

bool Channel::Play(bool restart) {
    if ((restart || ended_) && !atStart_) {
        if (!decoder_->Rewind()) return false;
        Reset();
    }
    playing_ = true;
    mixedSinceStart_ = false;
    firstBufferTicks_ = 0;
    return true;
}

bool Channel::Ensure() {
    const std::size_t channels = static_cast<std::size_t>(decoder_->Channels());
    while (static_cast<std::size_t>(pos_) + 1 >= sourceFrames_ && !exhausted_) {
        // Drop the frames already passed; keep the current one for interpolation.
        const std::size_t keepFrom = std::min(static_cast<std::size_t>(pos_), sourceFrames_);
        if (keepFrom > 0) {
            std::memmove(source_.data(), source_.data() + keepFrom * channels,
                         (sourceFrames_ - keepFrom) * channels * sizeof(float));
            sourceFrames_ -= keepFrom;
            pos_ -= static_cast<double>(keepFrom);
            base_ += keepFrom;
        }
        source_.resize((sourceFrames_ + kDecodeBlock) * channels);
        const std::size_t got = decoder_->Read(source_.data() + sourceFrames_ * channels, kDecodeBlock);
        if (got == 0) exhausted_ = true;
        sourceFrames_ += got;
    }
    return static_cast<std::size_t>(pos_) < sourceFrames_;
}

std::size_t Channel::MixInto(float* out, std::size_t frames, int rate, int channels) {
    if (!Active() || rate <= 0 || channels <= 0) return 0;
    const std::size_t in = static_cast<std::size_t>(decoder_->Channels());
    const std::size_t outChannels = static_cast<std::size_t>(channels);
    const double step = static_cast<double>(decoder_->SampleRate()) / rate;
    float sample[8];
    std::size_t done = 0;
    for (; done < frames; ++done) {
        if (!Ensure()) {
            ended_ = true;
            break;
        }
        const std::size_t i = static_cast<std::size_t>(pos_);
        const float frac = static_cast<float>(pos_ - static_cast<double>(i));
        const float* a = source_.data() + i * in;
        const float* b = i + 1 < sourceFrames_ ? a + in : a;
        for (std::size_t c = 0; c < in; ++c) sample[c] = (a[c] + (b[c] - a[c]) * frac) * volume_;
        float* o = out + done * outChannels;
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
    if (done > 0) {
        atStart_ = false;
        mixedSinceStart_ = true;
    }
    return done;
}
