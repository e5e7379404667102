// Decoders turn a sound file into interleaved float samples (-1.0 to 1.0) at the file's own rate.
#pragma once

#include <cstddef>
#include <memory>

class ByteSource;

class Decoder {
public:
    virtual ~Decoder() = default;
    virtual int SampleRate() const = 0;
    virtual int Channels() const = 0;
    // Decodes up to frames frames into out (frames * Channels() floats); returns how many frames
    // were decoded, 0 at the end of the sound or when the rest cannot be decoded.
    virtual std::size_t Read(float* out, std::size_t frames) = 0;
    // Goes back to the first frame. False when the decoder cannot start again.
    virtual bool Rewind() = 0;
};

// A decoder for the source's format (RIFF WAVE or MPEG Layer-3, told by the content, not by the
// file name); null when the source is neither or has no decodable sound.
std::unique_ptr<Decoder> OpenDecoder(std::unique_ptr<ByteSource> source);
