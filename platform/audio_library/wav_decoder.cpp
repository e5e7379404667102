/*
 * Decodes RIFF WAVE files into interleaved float samples. OpenWavDecoder walks the chunks after
 * the 12-byte RIFF/WAVE header and checks the fmt chunk with ParseFormat. At the first data chunk
 * it hands the byte source to a WavDecoder, which records where the sound starts and how many
 * whole frames it holds. WavDecoder reads frames from the source by offset, so Rewind only resets
 * the frame counter. A source that is not RIFF/WAVE stays with the caller; one that is RIFF/WAVE
 * but has no playable sound is released.
 */
#include "platform/audio_library/wav_decoder.h"

#include <windows.h>
#include <mmreg.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/audio_library/byte_source.h"

namespace {

// Little-endian reads. The top byte is widened to uint32 so that shifting it by 24 cannot overflow
// a signed int.
std::uint32_t Le32(const unsigned char* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (std::uint32_t{p[3]} << 24); }
std::uint16_t Le16(const unsigned char* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }

enum class SampleKind { Int, Float };

struct WavFormat {
    SampleKind kind = SampleKind::Int;
    int channels = 0;
    int rate = 0;
    int bits = 0;        // bits per stored sample (8, 16, 24, 32)
    int blockAlign = 0;  // bytes per frame
};

// Reads the fmt chunk body; false for a format this decoder does not play.
bool ParseFormat(const unsigned char* body, std::uint32_t size, WavFormat& format) {
    // The first 16 bytes hold the tag, then channels at offset 2, rate at 4, block align at 12 and
    // bits at 14.
    if (size < 16) return false;
    unsigned tag = Le16(body);
    format.channels = Le16(body + 2);
    format.rate = static_cast<int>(Le32(body + 4));
    format.blockAlign = Le16(body + 12);
    format.bits = Le16(body + 14);
    if (tag == WAVE_FORMAT_EXTENSIBLE) {
        // The extensible form needs all 40 bytes, because its sub-format GUID begins at offset 24.
        if (size < 40) return false;
        // The sub-format GUID starts with the plain format tag.
        tag = Le16(body + 24);
    }
    if (tag == WAVE_FORMAT_PCM) {
        format.kind = SampleKind::Int;
        if (format.bits != 8 && format.bits != 16 && format.bits != 24 && format.bits != 32) return false;
    } else if (tag == WAVE_FORMAT_IEEE_FLOAT) {
        format.kind = SampleKind::Float;
        if (format.bits != 32) return false;
    } else {
        return false;
    }
    if (format.channels < 1 || format.channels > 8) return false;
    if (format.rate < 1000 || format.rate > 384000) return false;
    // This also keeps blockAlign at least 1, since channels is at least 1 and bits at least 8, and
    // callers divide by it. For example, 2 channels of 16 bits need a blockAlign of 4.
    return format.blockAlign == format.channels * format.bits / 8;
}

class WavDecoder : public Decoder {
public:
    WavDecoder(std::unique_ptr<ByteSource> source, const WavFormat& format, std::uint64_t dataStart,
               std::uint64_t dataFrames)
        : source_(std::move(source)), format_(format), dataStart_(dataStart), totalFrames_(dataFrames) {}

    int SampleRate() const override { return format_.rate; }
    int Channels() const override { return format_.channels; }

    std::size_t Read(float* out, std::size_t frames) override {
        // Clamped to the frames that are left, so a read at the end returns 0.
        frames = static_cast<std::size_t>(std::min<std::uint64_t>(frames, totalFrames_ - frame_));
        if (frames == 0) return 0;
        raw_.resize(frames * format_.blockAlign);
        // The division drops a trailing partial frame.
        const std::size_t got =
            source_->ReadAt(dataStart_ + frame_ * format_.blockAlign, raw_.data(), raw_.size()) / format_.blockAlign;
        const std::size_t samples = got * format_.channels;
        const unsigned char* p = raw_.data();
        const int bytes = format_.bits / 8;
        for (std::size_t i = 0; i < samples; ++i, p += bytes) out[i] = Sample(p);
        frame_ += got;
        // Shrinking totalFrames_ makes every later Read return 0, and the shortened end still
        // holds after Rewind.
        if (got < frames) totalFrames_ = frame_;  // the file ended early: that is the end
        return got;
    }

    bool Rewind() override {
        frame_ = 0;
        return true;
    }

private:
    float Sample(const unsigned char* p) const {
        if (format_.kind == SampleKind::Float) {
            float value;
            memcpy(&value, p, sizeof value);
            // NaN fails every comparison. NaN and values below -1 both land here: NaN gives 0 and
            // the rest give -1. Values above 1 are clipped by the min.
            if (!(value >= -1.0f)) return value != value ? 0.0f : -1.0f;  // NaN -> 0
            return std::min(value, 1.0f);
        }
        switch (format_.bits) {
            // Unsigned 8-bit samples are centred on 128, so 0 gives -1.0 and 255 gives 127/128.
            case 8: return (static_cast<int>(p[0]) - 128) / 128.0f;
            case 16: return static_cast<std::int16_t>(Le16(p)) / 32768.0f;
            // The 24-bit sample is placed in the top three bytes so its sign bit becomes bit 31.
            // The bytes 00 00 80 give 0x80000000, which is -2^31, hence -1.0.
            case 24: return static_cast<std::int32_t>(Le32Shifted(p)) / 2147483648.0f;
            default: return static_cast<std::int32_t>(Le32(p)) / 2147483648.0f;
        }
    }
    static std::uint32_t Le32Shifted(const unsigned char* p) {
        return (std::uint32_t{p[0]} << 8) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 24);
    }

    std::unique_ptr<ByteSource> source_;
    WavFormat format_;
    std::uint64_t dataStart_;
    std::uint64_t totalFrames_;
    std::uint64_t frame_ = 0;
    std::vector<unsigned char> raw_;
};

}  // namespace

std::unique_ptr<Decoder> OpenWavDecoder(std::unique_ptr<ByteSource>& source) {
    ByteReader reader(*source);
    unsigned char riff[12];
    if (!reader.ReadExact(riff, sizeof riff) || memcmp(riff, "RIFF", 4) != 0 || memcmp(riff + 8, "WAVE", 4) != 0) {
        return nullptr;
    }
    WavFormat format;
    bool haveFormat = false;
    for (;;) {
        unsigned char header[8];
        if (!reader.ReadExact(header, sizeof header)) break;
        const std::uint32_t size = Le32(header + 4);
        if (memcmp(header, "fmt ", 4) == 0) {
            // A body over 1024 bytes ends the search instead of being allocated.
            if (size > 1024) break;
            std::vector<unsigned char> body(size);
            if (!reader.ReadExact(body.data(), size)) break;
            haveFormat = ParseFormat(body.data(), size, format);
            if (!haveFormat) break;
            // RIFF chunks are padded to an even size.
            reader.Skip(size & 1);
        } else if (memcmp(header, "data", 4) == 0) {
            // A data chunk that comes before any valid fmt chunk ends the search.
            if (!haveFormat) break;
            const std::uint64_t start = reader.Position();
            // A data chunk longer than the file (a cut-off file) plays what is there.
            const std::uint64_t bytes = std::min<std::uint64_t>(size, reader.Size() - std::min(start, reader.Size()));
            const std::uint64_t frames = bytes / format.blockAlign;
            if (frames == 0) break;
            // The source is taken from the caller only here; every earlier return leaves it set.
            auto owned = std::move(source);
            return std::make_unique<WavDecoder>(std::move(owned), format, start, frames);
        } else {
            reader.Skip(size + (size & 1));
        }
    }
    // A WAVE file without playable sound: nothing else will read it either.
    source.reset();
    return nullptr;
}
