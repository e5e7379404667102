/*
 * Tests the decoding side of the audio library. Decoders opened from whole files, file ranges or
 * memory blocks are read to the end and checked for rate, channel count, length, frequency and
 * peak level, then rewound to decode again. A helper drives the ACM codec directly in 1024-byte
 * pieces to show that a stream warmed up with silence gives the same PCM as a new one. Broken,
 * empty and cut-off inputs are checked to give no decoder or a shortened one. Channel tests mix a
 * decoder through rate and channel conversion with volume scaling, and check that stop holds the
 * position and a restart waits for the beginning to be decoded again.
 */
#include "platform/audio_library/decoder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <mutex>
#include <vector>

#include "platform/audio_library/acm_stream_pool.h"
#include "platform/audio_library/byte_source.h"
#include "platform/audio_library/channel.h"
#include "platform/files.h"
#include "tests/platform/audio_library/audio_fixtures.h"
#include "tests/support/test_support.h"

namespace {

// Opens the file from offset 0 with length 0, as every whole-file fixture here is opened, and
// hands the source to OpenDecoder; a null result means the file could not be opened or decoded.
std::unique_ptr<Decoder> Open(const std::string& path) { return OpenDecoder(OpenFileSource(path, 0, 0)); }

struct Decoded {
    int rate = 0;
    int channels = 0;
    std::vector<float> samples;
    // Frames is zero when channels is zero, so a decoder reporting no channels never divides by
    // zero here.
    std::size_t Frames() const { return channels ? samples.size() / channels : 0; }
};

Decoded DecodeAll(Decoder& decoder) {
    Decoded out{decoder.SampleRate(), decoder.Channels(), {}};
    // Reads 1000 frames at a time into an interleaved block sized for the channel count; the loop
    // ends on the first read that returns zero frames, and only n times channels samples of a
    // short last read are kept.
    std::vector<float> block(1000 * out.channels);
    while (std::size_t n = decoder.Read(block.data(), 1000)) {
        out.samples.insert(out.samples.end(), block.begin(), block.begin() + n * out.channels);
    }
    return out;
}

// Frequency of channel 0 from its upward zero crossings.
double Frequency(const Decoded& d) {
    // Counts steps from negative to non-negative on channel 0 and scales by frames per second: 440
    // crossings over 44100 frames at 44100 Hz gives 440 Hz.
    int crossings = 0;
    for (std::size_t f = 1; f < d.Frames(); ++f) {
        if (d.samples[(f - 1) * d.channels] < 0 && d.samples[f * d.channels] >= 0) ++crossings;
    }
    return crossings * static_cast<double>(d.rate) / d.Frames();
}

double Peak(const Decoded& d) {
    double peak = 0;
    for (float s : d.samples) peak = std::max(peak, static_cast<double>(std::fabs(s)));
    return peak;
}

TEST(DecoderTest, FixturesDecodeToTheirRateLengthAndFrequency) {
    // A lengthTolerance of zero makes WAV lengths exact up to the 1e-9 rounding allowance: 0.5 s
    // at 22050 Hz must be 11025 frames.
    struct Case { const char* file; int rate; int channels; double seconds; double hz; double lengthTolerance; };
    const Case cases[] = {
        {"tone440_s16_44k_stereo.wav", 44100, 2, 1.0, 440, 0},
        {"tone1000_u8_22k_mono.wav", 22050, 1, 0.5, 1000, 0},
        {"tone440_s24_48k_stereo.wav", 48000, 2, 0.5, 440, 0},
        {"tone300_f32_8k_mono.wav", 8000, 1, 0.5, 300, 0},
        // MP3: the encoder's delay and padding are cut off; a few milliseconds may remain.
        {"tone440_s44k_stereo.mp3", 44100, 2, 2.0, 440, 0.01},
        {"tone660_22k_mono.mp3", 22050, 1, 1.0, 660, 0.01},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        auto decoder = Open(Fixture(c.file));
        ASSERT_NE(decoder, nullptr);
        const Decoded d = DecodeAll(*decoder);
        EXPECT_EQ(d.rate, c.rate);
        EXPECT_EQ(d.channels, c.channels);
        EXPECT_NEAR(static_cast<double>(d.Frames()) / d.rate, c.seconds, c.lengthTolerance + 1e-9);
        // The frequency may be 2% off, so a 440 Hz tone passes between 431.2 and 448.8 Hz.
        EXPECT_NEAR(Frequency(d), c.hz, c.hz * 0.02);
        EXPECT_GT(Peak(d), 0.5);
        EXPECT_LE(Peak(d), 1.0);
        // Rewound, it decodes the same again.
        ASSERT_TRUE(decoder->Rewind());
        EXPECT_EQ(DecodeAll(*decoder).Frames(), d.Frames());
    }
}

// The codec's PCM for the bytes, fed in 1024-byte pieces as the decoder feeds them, from a new
// stream of the format (warmed up first when asked); the run starts afresh as the decoder's does.
std::vector<unsigned char> DecodeWithCodec(const std::string& bytes, const Mp3Format& format, bool warm) {
    // Uses the pool's own source format, PCM format and header layout, so the warm-up is the only
    // difference between the two runs compared.
    MPEGLAYER3WAVEFORMAT source = AcmStreamPool::SourceFormat(format);
    WAVEFORMATEX pcm = AcmStreamPool::PcmFormat(format);
    HACMSTREAM stream = nullptr;
    if (acmStreamOpen(&stream, nullptr, &source.wfx, &pcm, nullptr, 0, 0, ACM_STREAMOPENF_NONREALTIME) != 0) return {};
    if (warm) AcmStreamPool::WarmUp(stream, format);
    std::vector<unsigned char> input(1024), output(64 * 1024), decoded;
    ACMSTREAMHEADER header = AcmStreamPool::StreamHeader(input, output);
    EXPECT_EQ(acmStreamPrepareHeader(stream, &header, 0), 0u);
    // at counts bytes taken from the file and waiting counts bytes held in input that the codec
    // has not used yet. Each round tops input up to 1024 bytes, converts with START on the first
    // round and END once the file is used up, then moves the unused tail to the front. If the
    // codec uses 900 of 1024 bytes, 124 move to the front and the next round adds 900 new ones.
    std::size_t at = 0, waiting = 0;
    for (bool first = true;; first = false) {
        const std::size_t more = std::min(input.size() - waiting, bytes.size() - at);
        std::memcpy(input.data() + waiting, bytes.data() + at, more);
        at += more;
        waiting += more;
        const bool last = at == bytes.size();
        header.cbSrcLength = static_cast<DWORD>(waiting);
        header.cbSrcLengthUsed = header.cbDstLengthUsed = 0;
        const DWORD flags = (first ? ACM_STREAMCONVERTF_START : 0) | (last ? ACM_STREAMCONVERTF_END : 0);
        if (acmStreamConvert(stream, &header, flags) != 0) break;
        // Caps the used count at the held bytes, so the memmove and the subtraction stay within
        // input.
        const std::size_t used = std::min<std::size_t>(header.cbSrcLengthUsed, waiting);
        std::memmove(input.data(), input.data() + used, waiting - used);
        waiting -= used;
        decoded.insert(decoded.end(), output.begin(), output.begin() + header.cbDstLengthUsed);
        // Besides the last piece, stops when nothing new was added and nothing was used, as
        // further rounds would repeat the same call.
        if (last || (more == 0 && used == 0)) break;
    }
    // cbSrcLength was changed each round; both lengths are set back to the full buffer sizes
    // before the header is unprepared.
    header.cbSrcLength = static_cast<DWORD>(input.size());
    header.cbDstLength = static_cast<DWORD>(output.size());
    acmStreamUnprepareHeader(stream, &header, 0);
    acmStreamClose(stream, 0);
    return decoded;
}

// The pool warms its spare streams up with silence before a play takes one: the sound decoded
// from a warmed stream is the sound decoded from a new one, sample for sample.
TEST(DecoderTest, AWarmedUpCodecStreamDecodesAsANewOne) {
    const struct Case {
        const char* file;
        Mp3Format format;
    } cases[] = {{"tone440_s44k_stereo.mp3", {44100, 2}}, {"tone660_22k_mono.mp3", {22050, 1}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string bytes = ReadWholeFile(Fixture(c.file));
        ASSERT_FALSE(bytes.empty());
        const std::vector<unsigned char> fresh = DecodeWithCodec(bytes, c.format, false);
        // More than 10000 bytes of PCM means the comparison below covers decoded sound, not two
        // empty or failed runs.
        ASSERT_GT(fresh.size(), 10000u);
        EXPECT_TRUE(DecodeWithCodec(bytes, c.format, true) == fresh);
    }
}

TEST(DecoderTest, FilesThatCannotBeDecodedGiveNoDecoder) {
    sbtest::TempFolder folder;
    const std::string wav = ReadWholeFile(Fixture("tone440_s16_44k_stereo.wav"));
    const std::string mp3 = ReadWholeFile(Fixture("tone440_s44k_stereo.mp3"));
    ASSERT_FALSE(wav.empty());
    ASSERT_FALSE(mp3.empty());
    // Fills 20000 bytes from a fixed linear congruential sequence, keeping the bits from 16 up of
    // each state, so the random case is the same on every run.
    std::string random(20000, '\0');
    unsigned state = 12345;
    for (char& c : random) c = static_cast<char>((state = state * 1103515245 + 12345) >> 16);
    // Keeps the first 36 bytes, which in a plain PCM WAV are the RIFF header and a 16-byte fmt
    // chunk, then adds a LIST chunk where the data chunk would be, and rewrites the RIFF size
    // field at byte 4.
    std::string noData = wav.substr(0, 36) + "LIST" + std::string("\4\0\0\0abcd", 8);
    noData.replace(4, 4, std::string("\x2c\0\0\0", 4));
    std::string badFormat = wav;
    badFormat[20] = 2;  // ADPCM
    struct Case { const char* name; std::string bytes; };
    const Case cases[] = {
        {"empty.mp3", ""},
        {"text.mp3", "This is not a sound file at all.\r\nJust text, renamed.\r\n"},
        {"random.mp3", random},
        {"header_cut.wav", wav.substr(0, 30)},
        {"riff_only.wav", wav.substr(0, 12)},
        {"no_data.wav", noData},
        {"adpcm.wav", badFormat},
        {"frame_cut.mp3", mp3.substr(0, 300)},
        {"garbage_after_sync.mp3", std::string("\xFF\xFB\x90\x64", 4) + random},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(WriteWholeFile(folder / c.name, c.bytes));
        EXPECT_EQ(Open(folder / c.name), nullptr) << c.name;
    }
    EXPECT_EQ(Open(folder / "missing.wav"), nullptr);
    EXPECT_EQ(OpenDecoder(nullptr), nullptr);
}

TEST(DecoderTest, CutOffFilesPlayWhatIsThere) {
    sbtest::TempFolder folder;
    const std::string wav = ReadWholeFile(Fixture("tone440_s16_44k_stereo.wav"));
    // Half the file plus one byte: the decoder plays the whole frames that are there, about half
    // of the 1 s tone, with 20 frames allowed for the header's share.
    ASSERT_TRUE(WriteWholeFile(folder / "half.wav", wav.substr(0, wav.size() / 2 + 1)));
    auto decoder = Open(folder / "half.wav");
    ASSERT_NE(decoder, nullptr);
    EXPECT_NEAR(static_cast<double>(DecodeAll(*decoder).Frames()), 44100 / 2.0, 20);

    const std::string mp3 = ReadWholeFile(Fixture("tone440_s44k_stereo.mp3"));
    ASSERT_TRUE(WriteWholeFile(folder / "half.mp3", mp3.substr(0, mp3.size() / 2)));
    decoder = Open(folder / "half.mp3");
    ASSERT_NE(decoder, nullptr);
    const Decoded d = DecodeAll(*decoder);
    // Half of the 2 s MP3 should give about 1 s, within 0.05 s.
    EXPECT_NEAR(static_cast<double>(d.Frames()) / d.rate, 1.0, 0.05);
}

TEST(DecoderTest, FileRangesAndMemoryBlocks) {
    const std::string wav = ReadWholeFile(Fixture("tone1000_u8_22k_mono.wav"));
    // The same file, 100 bytes into a bigger one.
    sbtest::TempFolder folder;
    ASSERT_TRUE(WriteWholeFile(folder / "packed.bin", std::string(100, 'x') + wav + "tail"));
    auto fromRange = OpenDecoder(OpenFileSource(folder / "packed.bin", 100, wav.size()));
    ASSERT_NE(fromRange, nullptr);
    // 11025 frames is 0.5 s of the 22050 Hz mono tone; the range must leave out the 100 leading
    // bytes and the tail.
    EXPECT_EQ(DecodeAll(*fromRange).Frames(), 11025u);
    auto fromMemory = OpenDecoder(OpenMemorySource(wav.data(), wav.size()));
    ASSERT_NE(fromMemory, nullptr);
    EXPECT_EQ(DecodeAll(*fromMemory).Frames(), 11025u);
    // An offset of 1 GiB lies past the end of the packed file, so no source is made.
    EXPECT_EQ(OpenFileSource(folder / "packed.bin", 1u << 30, 0), nullptr);
}

// Mixes a whole fixture through a channel at an output rate and channel count.
Decoded MixAll(const std::string& file, int rate, int channels, float volume) {
    // Prime decodes ahead before the channel plays. The block is zeroed each round because MixInto
    // mixes into it, and when fewer than 512 frames come back, Refill decodes more under the mixer
    // mutex. The cap of 100000 rounds keeps a channel that never ends from hanging the test.
    Channel channel(Open(Fixture(file)));
    channel.SetVolume(volume);
    EXPECT_TRUE(channel.Prime());
    EXPECT_FALSE(channel.Play(true));  // at its start already: nothing to decode again
    Decoded out{rate, channels, {}};
    std::vector<float> block(512 * channels);
    std::mutex mixer;
    for (int round = 0; round < 100000 && !channel.Ended(); ++round) {
        std::fill(block.begin(), block.end(), 0.0f);
        const std::size_t n = channel.MixInto(block.data(), 512, rate, channels);
        out.samples.insert(out.samples.end(), block.begin(), block.begin() + n * channels);
        if (n < 512) channel.Refill(mixer, 512, rate);  // what was decoded ahead ran out
    }
    EXPECT_TRUE(channel.Ended());
    EXPECT_FALSE(channel.Active());
    return out;
}

TEST(ChannelTest, ConvertsRateAndChannelsAndScalesByVolume) {
    const Decoded full = MixAll("tone1000_u8_22k_mono.wav", 48000, 2, 1.0f);
    // 0.5 s at 48000 Hz is 24000 frames; 3 frames cover rounding at the ends of the rate
    // conversion.
    EXPECT_NEAR(static_cast<double>(full.Frames()), 24000, 3);
    EXPECT_NEAR(Frequency(full), 1000, 20);
    for (std::size_t f = 0; f < full.Frames(); ++f) {
        ASSERT_EQ(full.samples[2 * f], full.samples[2 * f + 1]);  // mono on both sides
    }
    const Decoded half = MixAll("tone1000_u8_22k_mono.wav", 48000, 2, 0.5f);
    ASSERT_EQ(half.samples.size(), full.samples.size());
    // Volume scales each sample exactly, so half volume equals full output times 0.5 to float
    // precision.
    for (std::size_t i = 0; i < full.samples.size(); ++i) ASSERT_FLOAT_EQ(half.samples[i], full.samples[i] * 0.5f);
    const Decoded silent = MixAll("tone1000_u8_22k_mono.wav", 48000, 2, 0.0f);
    EXPECT_EQ(Peak(silent), 0.0);

    // 0.5 s of 48 kHz stereo mixed down to 44100 Hz mono gives 22050 frames.
    const Decoded down = MixAll("tone440_s24_48k_stereo.wav", 44100, 1, 1.0f);
    EXPECT_NEAR(static_cast<double>(down.Frames()), 22050, 3);
    EXPECT_NEAR(Frequency(down), 440, 9);
}

TEST(ChannelTest, StopHoldsThePositionAndRestartGoesBack) {
    Channel channel(Open(Fixture("tone440_s16_44k_stereo.wav")));
    ASSERT_TRUE(channel.Prime());
    std::vector<float> block(1000 * 2);
    // Primed but not playing, so nothing is mixed.
    EXPECT_EQ(channel.MixInto(block.data(), 1000, 44100, 2), 0u);  // not started
    channel.Play(false);
    EXPECT_EQ(channel.MixInto(block.data(), 1000, 44100, 2), 1000u);
    EXPECT_EQ(channel.Position(), 1000u);
    channel.Stop();
    EXPECT_EQ(channel.MixInto(block.data(), 1000, 44100, 2), 0u);
    channel.Play(false);
    channel.MixInto(block.data(), 1000, 44100, 2);
    EXPECT_EQ(channel.Position(), 2000u);
    EXPECT_TRUE(channel.Play(true));  // the beginning is decoded again
    EXPECT_EQ(channel.Position(), 0u);
    EXPECT_EQ(channel.MixInto(block.data(), 1000, 44100, 2), 0u);  // not before it is there
    std::mutex mixer;
    // Refilling 1000 frames decodes the beginning again; the next 1000-frame mix then moves the
    // position from 0 to 1000.
    ASSERT_TRUE(channel.Refill(mixer, 1000, 44100));
    EXPECT_EQ(channel.MixInto(block.data(), 1000, 44100, 2), 1000u);
    EXPECT_EQ(channel.Position(), 1000u);
}

}  // namespace
