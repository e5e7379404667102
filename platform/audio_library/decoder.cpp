/*
 * Chooses a decoder by content, trying WAV first and MP3 after on the same source.
 */
#include "platform/audio_library/decoder.h"

#include "platform/audio_library/byte_source.h"
#include "platform/audio_library/mp3_decoder.h"
#include "platform/audio_library/wav_decoder.h"

// OpenWavDecoder is handed the pointer itself and may keep it; MP3 is tried only while the source
// is still here.
std::unique_ptr<Decoder> OpenDecoder(std::unique_ptr<ByteSource> source) {
    if (!source) return nullptr;
    if (auto wav = OpenWavDecoder(source)) return wav;
    if (!source) return nullptr;  // a WAVE file without playable sound
    return OpenMp3Decoder(std::move(source));
}
