/*
 * Hands out MPEG Layer-3 to 16-bit PCM ACM streams for a format, and keeps one spare that a single
 * background thread opens and warms while it also closes retired streams. Take and Prepare ask for
 * a spare through WantSpare, which sets spareWanted_ and spareFormat_ under mutex_ and wakes Run.
 * Run copies that request, does the slow close, open and warm-up work with the mutex released,
 * then stores the new stream as spare_ or hands it to retired_. The codec driver found by the
 * first open is kept in driver_, under its own driverMutex_, so later opens go straight to it.
 */
#include "platform/audio_library/acm_stream_pool.h"

#include <utility>
#include <vector>

#include "platform/audio_library/module_thread.h"

// The source format given to the codec. Frames carry their own bit rate, so a nominal one serves
// every file of the rate and channel count.
MPEGLAYER3WAVEFORMAT AcmStreamPool::SourceFormat(const Mp3Format& format) {
    // The rate alone picks the frame size; for example, 44100 Hz gives 1152 samples at 128000
    // bit/s, so nBlockSize is 1152 / 8 * 128000 / 44100 = 417 after integer division.
    const bool mpeg1 = format.rate >= 32000;
    const int samples = mpeg1 ? 1152 : 576;
    const int bitrate = mpeg1 ? 128000 : 64000;
    MPEGLAYER3WAVEFORMAT source{};
    source.wfx.wFormatTag = WAVE_FORMAT_MPEGLAYER3;
    source.wfx.nChannels = static_cast<WORD>(format.channels);
    source.wfx.nSamplesPerSec = static_cast<DWORD>(format.rate);
    source.wfx.nAvgBytesPerSec = static_cast<DWORD>(bitrate / 8);
    source.wfx.nBlockAlign = 1;
    source.wfx.wBitsPerSample = 0;
    source.wfx.cbSize = MPEGLAYER3_WFX_EXTRA_BYTES;
    source.wID = MPEGLAYER3_ID_MPEG;
    source.fdwFlags = MPEGLAYER3_FLAG_PADDING_OFF;
    source.nBlockSize = static_cast<WORD>(samples / 8 * bitrate / format.rate);
    source.nFramesPerBlock = 1;
    source.nCodecDelay = 0;
    return source;
}

WAVEFORMATEX AcmStreamPool::PcmFormat(const Mp3Format& format) {
    WAVEFORMATEX pcm{};
    pcm.wFormatTag = WAVE_FORMAT_PCM;
    pcm.nChannels = static_cast<WORD>(format.channels);
    pcm.nSamplesPerSec = static_cast<DWORD>(format.rate);
    pcm.wBitsPerSample = 16;
    // Two bytes per sample per channel: stereo gives nBlockAlign 4 and 44100 * 4 = 176400 bytes
    // per second.
    pcm.nBlockAlign = static_cast<WORD>(2 * format.channels);
    pcm.nAvgBytesPerSec = pcm.nSamplesPerSec * pcm.nBlockAlign;
    return pcm;
}

ACMSTREAMHEADER AcmStreamPool::StreamHeader(std::vector<unsigned char>& source,
                                            std::vector<unsigned char>& destination) {
    ACMSTREAMHEADER header{};
    header.cbStruct = sizeof header;
    header.pbSrc = source.data();
    header.cbSrcLength = static_cast<DWORD>(source.size());
    header.pbDst = destination.data();
    header.cbDstLength = static_cast<DWORD>(destination.size());
    return header;
}

namespace {

// Frames of silence of the format (no CRC, no padding, 128 kbit/s for MPEG-1, 64 for the others:
// every side-information and main-data byte 0); empty for a rate Layer-3 does not have.
std::vector<unsigned char> SilentFrames(const Mp3Format& format, int count) {
    static const int kRates[3][3] = {{44100, 48000, 32000}, {22050, 24000, 16000}, {11025, 12000, 8000}};
    static const unsigned char kVersionBits[3] = {3, 2, 0};  // MPEG-1, MPEG-2, MPEG-2.5
    for (int v = 0; v < 3; ++v) {
        for (int r = 0; r < 3; ++r) {
            // A rate missing from the table, or a channel count other than 1 or 2, matches
            // nothing, so the result is empty.
            if (kRates[v][r] != format.rate || (format.channels != 1 && format.channels != 2)) continue;
            const int samples = v == 0 ? 1152 : 576;
            const int bitrate = v == 0 ? 128000 : 64000;
            // The same frame length that SourceFormat gives as nBlockSize, so each frame fills
            // exactly one block (417 bytes at 44100 Hz).
            const int bytes = samples / 8 * bitrate / format.rate;
            std::vector<unsigned char> frames(static_cast<std::size_t>(bytes * count), 0);
            for (int f = 0; f < count; ++f) {
                unsigned char* h = frames.data() + static_cast<std::ptrdiff_t>(f) * bytes;
                h[0] = 0xFF;
                h[1] = static_cast<unsigned char>(0xE0 | kVersionBits[v] << 3 | 0x02 | 0x01);  // Layer III, no CRC
                h[2] = static_cast<unsigned char>((v == 0 ? 9 : 8) << 4 | r << 2);
                h[3] = format.channels == 1 ? 0xC0 : 0x00;
            }
            return frames;
        }
    }
    return {};
}

}  // namespace

void AcmStreamPool::WarmUp(HACMSTREAM stream, const Mp3Format& format) {
    std::vector<unsigned char> input = SilentFrames(format, 4);
    if (!stream || input.empty()) return;
    // 4 frames of at most 1152 samples, 2 channels and 2 bytes each, doubled for headroom: 36864
    // bytes.
    std::vector<unsigned char> output(4 * 1152 * 2 * 2 * 2);
    ACMSTREAMHEADER header = StreamHeader(input, output);
    if (acmStreamPrepareHeader(stream, &header, 0) != 0) return;
    // The result is ignored: the conversion is only there to make the codec set itself up.
    acmStreamConvert(stream, &header, ACM_STREAMCONVERTF_START | ACM_STREAMCONVERTF_END);
    // Puts back the buffer lengths the header was prepared with, which unprepare expects.
    header.cbSrcLength = static_cast<DWORD>(input.size());
    header.cbDstLength = static_cast<DWORD>(output.size());
    acmStreamUnprepareHeader(stream, &header, 0);
}

AcmStreamPool& AcmStreamPool::Instance() {
    static AcmStreamPool* pool = new AcmStreamPool;  // never destroyed: its thread may still run
    return *pool;
}

HACMSTREAM AcmStreamPool::Open(const Mp3Format& format) {
    MPEGLAYER3WAVEFORMAT source = SourceFormat(format);
    WAVEFORMATEX pcm = PcmFormat(format);
    HACMDRIVER driver;
    {
        std::lock_guard<std::mutex> lock(driverMutex_);
        // Copied so that acmStreamOpen runs without driverMutex_ held.
        driver = driver_;
    }
    HACMSTREAM stream = nullptr;
    if (driver && acmStreamOpen(&stream, driver, &source.wfx, &pcm, nullptr, 0, 0, ACM_STREAMOPENF_NONREALTIME) == 0) {
        return stream;
    }
    // Ask every installed codec; remember the one that answers.
    if (acmStreamOpen(&stream, nullptr, &source.wfx, &pcm, nullptr, 0, 0, ACM_STREAMOPENF_NONREALTIME) != 0) {
        return nullptr;
    }
    HACMDRIVERID id = nullptr;
    // Another thread may have stored a driver meanwhile; only the first one found is opened and
    // kept.
    if (acmDriverID(reinterpret_cast<HACMOBJ>(stream), &id, 0) == 0) {
        std::lock_guard<std::mutex> lock(driverMutex_);
        if (!driver_) acmDriverOpen(&driver_, id, 0);
    }
    return stream;
}

HACMSTREAM AcmStreamPool::Take(const Mp3Format& format) {
    HACMSTREAM stream = nullptr;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // std::exchange takes the spare and clears it in one step, so no two callers get the same
        // stream.
        if (spare_ && spareFormat_ == format) stream = std::exchange(spare_, nullptr);
    }
    if (!stream) stream = Open(format);
    if (!stream) return nullptr;
    std::lock_guard<std::mutex> lock(mutex_);
    WantSpare(format);  // without a thread there is no spare next time, that is all
    return stream;
}

void AcmStreamPool::Prepare(const Mp3Format& format) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!spare_ && !spareWanted_) WantSpare(format);
}

// Only the newest format asked for is kept: a later call overwrites spareFormat_.
bool AcmStreamPool::WantSpare(const Mp3Format& format) {
    if (spare_ && !(spareFormat_ == format)) {
        retired_.push_back(spare_);  // a spare of another format is no use now
        spare_ = nullptr;
    }
    if (!started_) {
        HANDLE thread = StartModuleThread(&AcmStreamPool::Main, this);
        if (!thread) return false;
        // The thread runs on by itself, so its handle is closed at once.
        CloseHandle(thread);
        started_ = true;
    }
    spareWanted_ = true;
    spareFormat_ = format;
    wake_.notify_one();
    return true;
}

void AcmStreamPool::Retire(HACMSTREAM stream) {
    if (!stream) return;
    std::unique_lock<std::mutex> lock(mutex_);
    // With no background thread to do the closing, the stream is closed here, after the lock is
    // released.
    if (!started_) {
        lock.unlock();
        acmStreamClose(stream, 0);
        return;
    }
    retired_.push_back(stream);
    wake_.notify_one();
}

DWORD WINAPI AcmStreamPool::Main(void* self) {
    static_cast<AcmStreamPool*>(self)->Run();
    return 0;
}

void AcmStreamPool::Run() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        // Wakes for streams to close, or for a wanted spare while none is held.
        wake_.wait(lock, [this] { return !retired_.empty() || (spareWanted_ && !spare_); });
        std::vector<HACMSTREAM> closing;
        closing.swap(retired_);
        HACMSTREAM stale = nullptr;
        const bool open = spareWanted_ && !spare_;
        const Mp3Format format = spareFormat_;
        // Cleared before unlocking, so a request that arrives during the open sets it again and
        // makes the next pass run.
        spareWanted_ = false;
        lock.unlock();
        for (HACMSTREAM stream : closing) acmStreamClose(stream, 0);
        HACMSTREAM fresh = open ? Open(format) : nullptr;
        WarmUp(fresh, format);
        lock.lock();
        if (fresh) {
            // When the format was changed, or a spare was stored, while the lock was released, the
            // fresh stream is not used; moving it to retired_ makes the next pass close it.
            if (spareFormat_ == format && !spare_) {
                spare_ = fresh;
            } else {
                stale = fresh;  // the wanted format changed meanwhile
            }
        }
        if (stale) retired_.push_back(stale);
    }
}
