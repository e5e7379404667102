/*
 * Discards mixed sound at real-time pace. A thread wakes every 10 ms, lets the mixer prepare, then
 * under the mixer's mutex mixes as many frames as the performance counter says are due since Kick
 * started the clock. Kick takes one period at once, and Silence stops the clock until the next
 * Kick. A finished quiet spell closes the output for good and ends its thread.
 */
#include "platform/audio_library/null_output.h"

#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/audio_library/output_thread.h"

namespace {

constexpr int kChannels = 2;
constexpr int kPeriodMs = 10;

class NullOutput : public Output {
public:
    NullOutput(Mixer& mixer, int rate) : mixer_(mixer), rate_(rate) {
        LARGE_INTEGER f;
        QueryPerformanceFrequency(&f);
        frequency_ = f.QuadPart;
    }
    ~NullOutput() override { thread_.Stop(); }

    bool Start() {
        return thread_.Start([this](HANDLE quit) {
            // Loops once per period until Stop signals the quit event.
            while (WaitForSingleObject(quit, kPeriodMs) == WAIT_TIMEOUT) {
                // A period and a little more; after a stall the sound catches up over a few rounds.
                mixer_.Prepare(static_cast<std::size_t>(rate_ * kPeriodMs * 2 / 1000), rate_);
                std::lock_guard<std::mutex> lock(mixer_.Mutex());
                if (mixer_.QuietSpellOver()) {
                    running_ = false;
                    closed_ = true;
                    return;
                }
                if (!running_) continue;
                const std::uint64_t due = FramesDue();
                // After a long stall, skip ahead rather than rushing through the backlog.
                Consume(static_cast<std::size_t>(std::min<std::uint64_t>(due, static_cast<std::uint64_t>(rate_))));
                // Frames beyond one second are counted as consumed without being mixed. For
                // example, 1.5 s due at 48000 Hz mixes 48000 frames and marks the other 24000 as
                // taken.
                consumed_ += due - std::min<std::uint64_t>(due, static_cast<std::uint64_t>(rate_));
            }
        });
    }

    int Rate() const override { return rate_; }
    int Channels() const override { return kChannels; }
    bool Healthy() const override { return !closed_; }
    bool ClosedWhenQuiet() const override { return closed_; }

    bool Kick() override {
        if (closed_) return false;
        if (!running_) {
            running_ = true;
            startTicks_ = Now();
            consumed_ = 0;
        }
        // Like a device buffer, the first period is taken at once; time then catches up with it.
        Consume(static_cast<std::size_t>(rate_ * kPeriodMs / 1000));
        return true;
    }

    void Silence() override { running_ = false; }

private:
    static long long Now() {
        LARGE_INTEGER t;
        QueryPerformanceCounter(&t);
        return t.QuadPart;
    }

    std::uint64_t FramesDue() const {
        const long long elapsed = Now() - startTicks_;
        // Ticks times rate over ticks per second gives the frames owed since the clock started,
        // less those already consumed. While consumed_ is ahead, as after Kick's early period,
        // this is zero until time catches up.
        const auto total = static_cast<std::uint64_t>(static_cast<double>(elapsed) * rate_ / frequency_);
        return total > consumed_ ? total - consumed_ : 0;
    }

    void Consume(std::size_t frames) {
        if (frames == 0) return;
        // Zeros first, because Mix adds into a buffer that must hold silence.
        scratch_.assign(frames * kChannels, 0.0f);
        mixer_.Mix(scratch_.data(), frames, rate_, kChannels);
        consumed_ += frames;
    }

    Mixer& mixer_;
    int rate_;
    long long frequency_ = 1;
    bool running_ = false;
    bool closed_ = false;
    long long startTicks_ = 0;
    std::uint64_t consumed_ = 0;
    std::vector<float> scratch_;
    OutputThread thread_;
};

}  // namespace

std::unique_ptr<Output> OpenNullOutput(Mixer& mixer, int rate) {
    auto output = std::make_unique<NullOutput>(mixer, rate);
    if (!output->Start()) return nullptr;
    return output;
}
