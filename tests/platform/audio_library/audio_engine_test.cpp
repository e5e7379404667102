#include "platform/audio_library/audio_engine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <thread>

#include "platform/audio_library/decoder.h"

#include "platform/files.h"
#include "tests/platform/audio_library/audio_fixtures.h"
#include "tests/support/test_support.h"

namespace {

AudioHandle Create(AudioEngine& engine, const std::string& path) {
    return engine.StreamCreateFile(false, path.c_str(), 0, 0);
}

// Waits until the stream is no longer active; false when it still plays after timeoutMs (TestTime).
bool WaitForEnd(AudioEngine& engine, AudioHandle stream, DWORD timeoutMs) {
    return sbtest::WaitUntil([&] { return !engine.State(stream)->active; }, timeoutMs);
}

class AudioEngineTest : public ::testing::TestWithParam<int> {};

TEST_P(AudioEngineTest, PlayAdvancesAndEnds) {
    AudioEngine engine;
    ASSERT_TRUE(engine.Init(GetParam(), 44100));
    for (const char* file : {"click.wav", "click.mp3"}) {
        SCOPED_TRACE(file);
        const AudioHandle stream = Create(engine, Fixture(file));
        ASSERT_NE(stream, 0u);
        EXPECT_FALSE(engine.State(stream)->active);
        ASSERT_TRUE(engine.ChannelPlay(stream, true));
        const auto started = engine.State(stream);
        EXPECT_NE(started->firstBufferTicks, 0);  // handed to the device before ChannelPlay returned
        EXPECT_GT(started->position, 0u);
        // 0.3 s of sound: the silent device takes it in real time, the test system's device faster.
        ASSERT_TRUE(WaitForEnd(engine, stream, 20000));
        EXPECT_GE(engine.State(stream)->position, 13000u);
        EXPECT_TRUE(engine.StreamFree(stream));
        EXPECT_FALSE(engine.State(stream).has_value());
    }
    EXPECT_TRUE(engine.Free());
}

INSTANTIATE_TEST_SUITE_P(Devices, AudioEngineTest, ::testing::Values(0, 1));

double SecondsSince(long long ticks) {
    LARGE_INTEGER now, frequency;
    QueryPerformanceCounter(&now);
    QueryPerformanceFrequency(&frequency);
    return static_cast<double>(now.QuadPart - ticks) / static_cast<double>(frequency.QuadPart);
}

// The silent output takes sound as a device does, in real time and never faster (the test
// system's ALSA null device takes it about four times as fast). Bounds hold however busy the
// machine is: the position is read first and the time after it.
TEST(AudioEngineDeviceTest, NoSoundRunsAtRealTimePace) {
    AudioEngine engine;
    ASSERT_TRUE(engine.Init(0, 44100));
    const AudioHandle stream = Create(engine, Fixture("tone440_s16_44k_stereo.wav"));  // 1 s
    LARGE_INTEGER started;
    QueryPerformanceCounter(&started);
    ASSERT_TRUE(engine.ChannelPlay(stream, true));
    std::uint64_t position = 0;
    for (int i = 0; i < 2000 && position < 44100 / 2; ++i) {
        Sleep(5);
        position = engine.State(stream)->position;
    }
    const double elapsed = SecondsSince(started.QuadPart);
    ASSERT_GE(position, 44100u / 2) << "the sound did not advance";
    // One 10 ms period goes to the device at once; the rest as the clock says.
    EXPECT_LE(static_cast<double>(position) / 44100, elapsed + 0.02);
    // Stopped, it stays where it is; restarted, it begins again.
    ASSERT_TRUE(engine.ChannelStop(stream));
    const auto stopped = engine.State(stream)->position;
    Sleep(50);
    EXPECT_EQ(engine.State(stream)->position, stopped);
    ASSERT_TRUE(engine.ChannelPlay(stream, true));
    EXPECT_LT(engine.State(stream)->position, stopped);
}

TEST(AudioEngineDeviceTest, DevicesAreNumberedFromNoSound) {
    AudioEngine engine;
    AudioDeviceInfo info{};
    ASSERT_TRUE(engine.GetDeviceInfo(0, &info));
    EXPECT_STREQ(info.name, "No sound");
    ASSERT_TRUE(engine.GetDeviceInfo(1, &info));
    EXPECT_STREQ(info.name, "Default");
    EXPECT_TRUE(info.flags & kAudioDeviceDefault);
    // The system's outputs follow (here the one ALSA output), each with a name.
    DWORD device = 2;
    while (engine.GetDeviceInfo(device, &info)) {
        EXPECT_STRNE(info.name, "");
        ++device;
    }
    EXPECT_GE(device, 3u);
    EXPECT_FALSE(engine.GetDeviceInfo(device, &info));
    EXPECT_FALSE(engine.GetDeviceInfo(1000, &info));
    EXPECT_FALSE(engine.GetDeviceInfo(1, nullptr));
    EXPECT_FALSE(engine.Init(static_cast<int>(device), 44100));
    EXPECT_FALSE(engine.Init(-5, 44100));
}

TEST(AudioEngineDeviceTest, InitFreeSequence) {
    AudioEngine engine;
    EXPECT_EQ(Create(engine, Fixture("click.wav")), 0u);  // no device yet
    EXPECT_FALSE(engine.Free());
    ASSERT_TRUE(engine.Init(1, 44100));
    EXPECT_FALSE(engine.Init(1, 44100));  // already initialised
    const AudioHandle first = Create(engine, Fixture("click.wav"));
    ASSERT_NE(first, 0u);
    ASSERT_TRUE(engine.ChannelPlay(first, true));
    // Free ends every stream; the same device comes back at once.
    EXPECT_TRUE(engine.Free());
    EXPECT_FALSE(engine.State(first).has_value());
    EXPECT_FALSE(engine.ChannelPlay(first, true));
    EXPECT_FALSE(engine.StreamFree(first));
    ASSERT_TRUE(engine.Init(1, 44100));
    const AudioHandle second = Create(engine, Fixture("click.mp3"));
    ASSERT_NE(second, 0u);
    EXPECT_NE(second, first);
    EXPECT_TRUE(engine.ChannelPlay(second, true));
    // Switching devices works too.
    EXPECT_TRUE(engine.Free());
    ASSERT_TRUE(engine.Init(0, 22050));
    const AudioHandle third = Create(engine, Fixture("click.mp3"));
    EXPECT_TRUE(engine.ChannelPlay(third, false));
}

TEST(AudioEngineDeviceTest, BadHandlesAttributesAndFiles) {
    sbtest::TempFolder folder;
    AudioEngine engine;
    ASSERT_TRUE(engine.Init(0, 44100));
    WriteWholeFile(folder / "text.mp3", "not a sound");
    EXPECT_EQ(Create(engine, folder / "text.mp3"), 0u);
    EXPECT_EQ(Create(engine, folder / "missing.wav"), 0u);
    EXPECT_EQ(engine.StreamCreateFile(false, nullptr, 0, 0), 0u);
    EXPECT_FALSE(engine.ChannelPlay(0, true));
    EXPECT_FALSE(engine.ChannelStop(12345));
    EXPECT_FALSE(engine.StreamFree(0));
    const AudioHandle stream = Create(engine, Fixture("click.wav"));
    ASSERT_NE(stream, 0u);
    EXPECT_TRUE(engine.ChannelSetAttribute(stream, kAudioAttributeVolume, 0.5f));
    EXPECT_TRUE(engine.ChannelSetAttribute(stream, kAudioAttributeVolume, 7.0f));  // held to 1
    EXPECT_FALSE(engine.ChannelSetAttribute(stream, 1, 0.5f));
    EXPECT_FALSE(engine.ChannelSetAttribute(stream, kAudioAttributeVolume, std::nanf("")));
    EXPECT_FALSE(engine.ChannelSetAttribute(0, kAudioAttributeVolume, 0.5f));
    // A memory block plays like a file.
    const std::string bytes = ReadWholeFile(Fixture("click.mp3"));
    const AudioHandle fromMemory = engine.StreamCreateFile(true, bytes.data(), 0, bytes.size());
    ASSERT_NE(fromMemory, 0u);
    EXPECT_TRUE(engine.ChannelPlay(fromMemory, true));
}

// A sound whose file stops answering after its first frames, as a disk that stalls or a network
// folder that went away: Read waits until the test releases it.
struct Stall {
    HANDLE waiting = CreateEventA(nullptr, TRUE, FALSE, nullptr);  // a Read is waiting
    HANDLE release = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    ~Stall() {
        CloseHandle(waiting);
        CloseHandle(release);
    }
};

class StallingDecoder : public Decoder {
public:
    StallingDecoder(std::shared_ptr<Stall> stall, std::size_t freeFrames)
        : stall_(std::move(stall)), free_(freeFrames) {}
    int SampleRate() const override { return 44100; }
    int Channels() const override { return 1; }
    std::size_t Read(float* out, std::size_t frames) override {
        if (done_ >= free_) {
            SetEvent(stall_->waiting);
            WaitForSingleObject(stall_->release, INFINITE);
        }
        for (std::size_t i = 0; i < frames; ++i) out[i] = 0.1f;
        done_ += frames;
        return frames;
    }
    bool Rewind() override {
        done_ = 0;
        return true;
    }

private:
    std::shared_ptr<Stall> stall_;
    std::size_t free_;
    std::size_t done_ = 0;
};

// While one stream's read is stalled, the caller's calls (another stream's play, freeing streams,
// freeing the device) return at once: the reading happens outside the lock they need.
TEST(AudioEngineDeviceTest, AStalledReadHoldsUpNoCall) {
    AudioEngine engine;
    ASSERT_TRUE(engine.Init(0, 44100));
    auto stall = std::make_shared<Stall>();
    const AudioHandle slow = engine.AddStream(std::make_unique<StallingDecoder>(stall, 4410));
    ASSERT_NE(slow, 0u);
    const AudioHandle other = Create(engine, Fixture("click.wav"));
    ASSERT_NE(other, 0u);
    ASSERT_TRUE(engine.ChannelPlay(slow, true));
    ASSERT_EQ(WaitForSingleObject(stall->waiting, sbtest::TestTime(10000)), WAIT_OBJECT_0)
        << "the stream never read past its start";

    HANDLE done = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    bool played = false, freedOther = false, freedSlow = false, freedDevice = false;
    std::thread caller([&] {
        played = engine.ChannelPlay(other, true);
        freedOther = engine.StreamFree(other);
        freedSlow = engine.StreamFree(slow);
        freedDevice = engine.Free();
        SetEvent(done);
    });
    const bool returned = WaitForSingleObject(done, sbtest::TestTime(5000)) == WAIT_OBJECT_0;
    SetEvent(stall->release);
    caller.join();
    CloseHandle(done);
    EXPECT_TRUE(returned) << "a call waited for the stalled read";
    EXPECT_TRUE(played);
    EXPECT_TRUE(freedOther);
    EXPECT_TRUE(freedSlow);
    EXPECT_TRUE(freedDevice);
}

}  // namespace

namespace {

// Waits until the output is closed (or open, with open set); false when it is not after timeoutMs
// (TestTime).
bool WaitForOutput(AudioEngine& engine, bool open, DWORD timeoutMs) {
    return sbtest::WaitUntil([&] { return engine.OutputOpen() == open; }, timeoutMs);
}

}  // namespace

// A quiet output is closed after the quiet spell, on the silent device and on the system's one
// alike; a sound longer than the spell keeps it open; the next play opens it again and its first
// sound goes out before ChannelPlay returns, both for a stream kept across the rest and for the
// program's sequence (free, initialise, create, play).
TEST_P(AudioEngineTest, TheOutputClosesAfterAQuietSpellAndOpensForTheNextPlay) {
    AudioEngine engine;
    engine.SetQuietSpell(150);
    ASSERT_TRUE(engine.Init(GetParam(), 44100));
    EXPECT_TRUE(engine.OutputOpen());
    const AudioHandle longSound = Create(engine, Fixture("tone440_s16_44k_stereo.wav"));  // 1 s
    ASSERT_TRUE(engine.ChannelPlay(longSound, true));
    Sleep(100);
    EXPECT_TRUE(engine.OutputOpen()) << "closed while a sound plays";
    ASSERT_TRUE(WaitForEnd(engine, longSound, 20000));
    ASSERT_TRUE(WaitForOutput(engine, false, 5000)) << "still open after the quiet spell";

    // A stream kept across the rest plays again.
    ASSERT_TRUE(engine.ChannelPlay(longSound, true));
    EXPECT_TRUE(engine.OutputOpen());
    EXPECT_NE(engine.State(longSound)->firstBufferTicks, 0);
    ASSERT_TRUE(engine.ChannelStop(longSound));
    ASSERT_TRUE(WaitForOutput(engine, false, 5000));

    // The program's sequence after a rest.
    EXPECT_TRUE(engine.Free());
    ASSERT_TRUE(engine.Init(GetParam(), 44100));
    EXPECT_TRUE(engine.OutputOpen());
    const AudioHandle click = Create(engine, Fixture("click.mp3"));
    ASSERT_NE(click, 0u);
    ASSERT_TRUE(engine.ChannelPlay(click, true));
    EXPECT_NE(engine.State(click)->firstBufferTicks, 0);
    ASSERT_TRUE(WaitForEnd(engine, click, 20000));
    EXPECT_GE(engine.State(click)->position, 13000u);

    // Freed and left alone, the output closes too.
    EXPECT_TRUE(engine.Free());
    EXPECT_TRUE(WaitForOutput(engine, false, 5000));
}

// With the default spell the output stays open between plays a little apart.
TEST(AudioEngineDeviceTest, TheDefaultQuietSpellKeepsTheOutputBetweenClicks) {
    AudioEngine engine;
    ASSERT_TRUE(engine.Init(0, 44100));
    const AudioHandle stream = Create(engine, Fixture("click.wav"));
    ASSERT_TRUE(engine.ChannelPlay(stream, true));
    ASSERT_TRUE(WaitForEnd(engine, stream, 20000));
    Sleep(500);
    EXPECT_TRUE(engine.OutputOpen());
    EXPECT_EQ(AudioEngine::kDefaultQuietSpellMs, 30000u);
}
