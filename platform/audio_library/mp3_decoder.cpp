#include "platform/audio_library/mp3_decoder.h"

#include <windows.h>
#include <mmreg.h>
#include <msacm.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/audio_library/acm_stream_pool.h"
#include "platform/audio_library/byte_source.h"

namespace {

struct FrameHeader {
    int version = 0;  // 1: MPEG-1, 2: MPEG-2, 3: MPEG-2.5
    int rate = 0;
    int channels = 0;
    int bitrate = 0;  // kbit/s
    int bytes = 0;    // whole frame, header included
    int samples = 0;  // per channel
    bool crc = false;
};

bool ParseHeader(const unsigned char* p, FrameHeader& h) {
    if (p[0] != 0xFF || (p[1] & 0xE0) != 0xE0) return false;
    const int versionBits = (p[1] >> 3) & 3;
    if (versionBits == 1) return false;
    if (((p[1] >> 1) & 3) != 1) return false;  // Layer III only
    const int bitrateIndex = p[2] >> 4;
    const int rateIndex = (p[2] >> 2) & 3;
    if (bitrateIndex == 0 || bitrateIndex == 15 || rateIndex == 3 || (p[3] & 3) == 2) return false;
    static const int kBitrates[2][15] = {
        {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320},
        {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160}};
    static const int kRates[3][3] = {{44100, 48000, 32000}, {22050, 24000, 16000}, {11025, 12000, 8000}};
    h.version = versionBits == 3 ? 1 : versionBits == 2 ? 2 : 3;
    h.rate = kRates[h.version - 1][rateIndex];
    h.bitrate = kBitrates[h.version == 1 ? 0 : 1][bitrateIndex];
    h.channels = (p[3] >> 6) == 3 ? 1 : 2;
    h.samples = h.version == 1 ? 1152 : 576;
    const int padding = (p[2] >> 1) & 1;
    h.bytes = (h.samples / 8) * h.bitrate * 1000 / h.rate + padding;
    h.crc = (p[1] & 1) == 0;
    return true;
}

bool SameStream(const FrameHeader& a, const FrameHeader& b) {
    return a.version == b.version && a.rate == b.rate && a.channels == b.channels;
}

// Where the sound starts and what the information frame says about it.
struct StreamLayout {
    std::uint64_t firstFrame = 0;  // first frame of sound
    FrameHeader header;
    std::uint64_t skipFrames = 0;   // decoded frames to drop at the start
    std::uint64_t totalFrames = 0;  // frames of sound after that; 0 when unknown
};

std::uint32_t Be32(const unsigned char* p) {
    return (std::uint32_t{p[0]} << 24) | (p[1] << 16) | (p[2] << 8) | p[3];
}

// Samples every MPEG Layer-3 decoder puts before the first encoded sample.
constexpr std::uint64_t kDecoderDelay = 529;
// How far into the file the first frame is looked for (after an ID3v2 tag).
constexpr std::size_t kSyncSearch = 64 * 1024;

// Reads the Xing/Info frame, if the frame at position is one. Its frame count and the LAME
// encoder delay and padding give the exact length.
bool ReadInfoFrame(const std::vector<unsigned char>& frame, const FrameHeader& h, StreamLayout& layout) {
    const std::size_t sideInfo = h.version == 1 ? (h.channels == 1 ? 17 : 32) : (h.channels == 1 ? 9 : 17);
    const std::size_t at = 4 + (h.crc ? 2 : 0) + sideInfo;
    if (frame.size() < at + 8) return false;
    const unsigned char* p = frame.data() + at;
    if (memcmp(p, "Xing", 4) != 0 && memcmp(p, "Info", 4) != 0) return false;
    const std::uint32_t flags = Be32(p + 4);
    std::size_t next = at + 8;
    std::uint64_t frames = 0;
    if (flags & 1) {
        if (frame.size() < next + 4) return true;
        frames = Be32(frame.data() + next);
        next += 4;
    }
    if (flags & 2) next += 4;
    if (flags & 4) next += 100;
    if (flags & 8) next += 4;
    std::uint64_t delay = 0;
    std::uint64_t padding = 0;
    if (frame.size() >= next + 24 && memcmp(frame.data() + next, "LAME", 4) == 0) {
        const unsigned char* d = frame.data() + next + 21;
        delay = (std::uint64_t{d[0]} << 4) | (d[1] >> 4);
        padding = (static_cast<std::uint64_t>(d[1] & 0x0F) << 8) | d[2];
    }
    if (frames != 0) {
        const std::uint64_t encoded = frames * h.samples;
        if (encoded > delay + padding) {
            layout.skipFrames = delay + kDecoderDelay;
            layout.totalFrames = encoded - delay - padding;
        }
    }
    return true;
}

// Finds the first frame: a valid header followed by two more of the same stream (or by the end
// of the file), so that stray sync bits in a tag or in other data are not taken for sound.
bool FindStream(ByteReader& reader, StreamLayout& layout) {
    std::uint64_t start = 0;
    unsigned char id3[10];
    if (reader.ReadExact(id3, sizeof id3) && memcmp(id3, "ID3", 3) == 0) {
        const std::uint64_t size = (std::uint64_t{id3[6] & 0x7Fu} << 21) | ((id3[7] & 0x7Fu) << 14) |
                                   ((id3[8] & 0x7Fu) << 7) | (id3[9] & 0x7Fu);
        start = 10 + size + ((id3[5] & 0x10) ? 10 : 0);
    }
    const std::uint64_t end = reader.Size();
    auto headerAt = [&](std::uint64_t position, FrameHeader& h) {
        unsigned char bytes[4];
        reader.Seek(position);
        return reader.ReadExact(bytes, 4) && ParseHeader(bytes, h);
    };
    // Most files start with sound at once: look at a little first, then further.
    std::vector<unsigned char> window;
    for (const std::size_t size : {std::size_t{4096}, kSyncSearch}) {
        window.resize(size);
        reader.Seek(start);
        window.resize(reader.Read(window.data(), window.size()));
        for (std::size_t i = 0; i + 4 <= window.size(); ++i) {
            FrameHeader first;
            if (!ParseHeader(window.data() + i, first)) continue;
            const std::uint64_t position = start + i;
            bool confirmed = true;
            std::uint64_t next = position + first.bytes;
            for (int more = 0; more < 2 && next != end; ++more) {
                FrameHeader h;
                if (next > end || !headerAt(next, h) || !SameStream(first, h)) {
                    confirmed = false;
                    break;
                }
                next += h.bytes;
            }
            if (!confirmed) continue;
            layout.firstFrame = position;
            layout.header = first;
            std::vector<unsigned char> frame(static_cast<std::size_t>(first.bytes));
            reader.Seek(position);
            frame.resize(reader.Read(frame.data(), frame.size()));
            if (ReadInfoFrame(frame, first, layout)) layout.firstFrame += first.bytes;
            return true;
        }
        if (window.size() < size) break;  // the whole file was searched
    }
    return false;
}

// One decoding run through a stream from the pool, with its buffers.
class AcmStream {
public:
    AcmStream() = default;
    ~AcmStream() { Close(); }
    AcmStream(const AcmStream&) = delete;
    AcmStream& operator=(const AcmStream&) = delete;

    bool Open(const FrameHeader& h) {
        Close();
        stream_ = AcmStreamPool::Instance().Take(Mp3Format{h.rate, h.channels});
        if (!stream_) return false;
        DWORD outSize = 0;
        if (acmStreamSize(stream_, kInputChunk, &outSize, ACM_STREAMSIZEF_SOURCE) != 0 || outSize == 0) {
            outSize = kInputChunk * 16;
        }
        input_.assign(kInputChunk, 0);
        output_.assign(std::max<DWORD>(outSize, 1152 * 2 * 2 * 4), 0);
        header_ = AcmStreamPool::StreamHeader(input_, output_);
        if (acmStreamPrepareHeader(stream_, &header_, 0) != 0) {
            Close();
            return false;
        }
        prepared_ = true;
        started_ = false;
        inputBytes_ = 0;
        return true;
    }

    void Close() {
        if (prepared_) {
            header_.cbSrcLength = static_cast<DWORD>(input_.size());
            header_.cbDstLength = static_cast<DWORD>(output_.size());
            acmStreamUnprepareHeader(stream_, &header_, 0);
            prepared_ = false;
        }
        AcmStreamPool::Instance().Retire(stream_);
        stream_ = nullptr;
    }

    // Room for more encoded bytes.
    unsigned char* InputSpace() { return input_.data() + inputBytes_; }
    std::size_t InputRoom() const { return input_.size() - inputBytes_; }
    void AddInput(std::size_t count) { inputBytes_ += count; }
    std::size_t InputBytes() const { return inputBytes_; }

    // Decodes the waiting input; appends the PCM bytes to pcm. False when the codec fails.
    bool Convert(bool last, std::vector<std::int16_t>& pcm) {
        header_.cbSrcLength = static_cast<DWORD>(inputBytes_);
        header_.cbSrcLengthUsed = 0;
        header_.cbDstLengthUsed = 0;
        // The run's first conversion makes the codec begin afresh (a spare was warmed up).
        const DWORD flags = (started_ ? 0 : ACM_STREAMCONVERTF_START) | (last ? ACM_STREAMCONVERTF_END : 0);
        started_ = true;
        if (acmStreamConvert(stream_, &header_, flags) != 0) return false;
        const std::size_t used = std::min<std::size_t>(header_.cbSrcLengthUsed, inputBytes_);
        memmove(input_.data(), input_.data() + used, inputBytes_ - used);
        inputBytes_ -= used;
        const std::size_t samples = header_.cbDstLengthUsed / 2;
        const std::size_t at = pcm.size();
        pcm.resize(at + samples);
        memcpy(pcm.data() + at, output_.data(), samples * 2);
        return true;
    }

private:
    // Small feeds, so that the first sound is ready after a frame or two.
    static constexpr DWORD kInputChunk = 1024;
    HACMSTREAM stream_ = nullptr;
    ACMSTREAMHEADER header_{};
    bool prepared_ = false;
    bool started_ = false;  // a conversion was made since Open
    std::vector<unsigned char> input_;
    std::vector<unsigned char> output_;
    std::size_t inputBytes_ = 0;
};

class Mp3Decoder : public Decoder {
public:
    Mp3Decoder(std::unique_ptr<ByteSource> source, const StreamLayout& layout)
        : source_(std::move(source)), reader_(*source_), layout_(layout) {}

    int SampleRate() const override { return layout_.header.rate; }
    int Channels() const override { return layout_.header.channels; }

    bool Rewind() override {
        if (!acm_.Open(layout_.header)) return false;
        reader_.Seek(layout_.firstFrame);
        inputDone_ = false;
        failed_ = false;
        pcm_.clear();
        pcmAt_ = 0;
        skipLeft_ = layout_.skipFrames;
        framesOut_ = 0;
        return true;
    }

    std::size_t Read(float* out, std::size_t frames) override {
        const std::size_t channels = static_cast<std::size_t>(layout_.header.channels);
        std::size_t done = 0;
        while (done < frames) {
            if (layout_.totalFrames != 0 && framesOut_ >= layout_.totalFrames) break;
            const std::size_t ready = (pcm_.size() - pcmAt_) / channels;
            if (ready == 0) {
                if (!Decode()) break;
                continue;
            }
            if (skipLeft_ > 0) {
                const std::size_t drop = static_cast<std::size_t>(std::min<std::uint64_t>(skipLeft_, ready));
                pcmAt_ += drop * channels;
                skipLeft_ -= drop;
                continue;
            }
            std::size_t n = std::min(ready, frames - done);
            if (layout_.totalFrames != 0) {
                n = static_cast<std::size_t>(std::min<std::uint64_t>(n, layout_.totalFrames - framesOut_));
            }
            const std::int16_t* in = pcm_.data() + pcmAt_;
            float* o = out + done * channels;
            for (std::size_t i = 0; i < n * channels; ++i) o[i] = in[i] / 32768.0f;
            pcmAt_ += n * channels;
            done += n;
            framesOut_ += n;
        }
        return done;
    }

private:
    // Feeds the codec until it gives some PCM; false at the end of the sound or on a codec failure.
    bool Decode() {
        pcm_.erase(pcm_.begin(), pcm_.begin() + static_cast<std::ptrdiff_t>(pcmAt_));
        pcmAt_ = 0;
        while (!failed_ && pcm_.empty()) {
            if (inputDone_) return false;
            const std::size_t got = reader_.Read(acm_.InputSpace(), acm_.InputRoom());
            acm_.AddInput(got);
            const bool last = reader_.Position() >= reader_.Size();
            if (!acm_.Convert(last, pcm_)) failed_ = true;
            if (last) inputDone_ = true;
            // Input that the codec keeps refusing although the buffer is full: give up.
            if (!last && got == 0 && acm_.InputRoom() == 0 && pcm_.empty()) failed_ = true;
        }
        return !pcm_.empty();
    }

    std::unique_ptr<ByteSource> source_;
    ByteReader reader_;
    StreamLayout layout_;
    AcmStream acm_;
    std::vector<std::int16_t> pcm_;
    std::size_t pcmAt_ = 0;
    std::uint64_t skipLeft_ = 0;
    std::uint64_t framesOut_ = 0;
    bool inputDone_ = false;
    bool failed_ = false;
};

}  // namespace

std::unique_ptr<Decoder> OpenMp3Decoder(std::unique_ptr<ByteSource> source) {
    ByteReader reader(*source);
    StreamLayout layout;
    if (!FindStream(reader, layout)) return nullptr;
    auto decoder = std::make_unique<Mp3Decoder>(std::move(source), layout);
    if (!decoder->Rewind()) return nullptr;
    return decoder;
}
