// Ready-made ACM streams that decode MPEG Layer-3 to 16-bit PCM. Opening such a stream costs
// milliseconds (the codec is looked for among the installed ones and set up), too long for a play
// that should start at once: the pool keeps a spare stream of the format last asked for, opened
// on a thread of its own, and closes used streams there as well.
#pragma once

#include <windows.h>
#include <mmreg.h>
#include <msacm.h>

#include <condition_variable>
#include <mutex>
#include <vector>

struct Mp3Format {
    int rate = 0;
    int channels = 0;
    bool operator==(const Mp3Format&) const = default;
};

class AcmStreamPool {
public:
    // The process's pool; its thread lives as long as the process.
    static AcmStreamPool& Instance();

    // A fresh stream for the format: the spare one when it fits, else one opened now. Null when the
    // system has no codec for it. A spare for the next call is prepared in the background.
    HACMSTREAM Take(const Mp3Format& format);
    // Closes a stream taken from the pool, in the background.
    void Retire(HACMSTREAM stream);
    // Has a spare of the format made in the background, unless there is a spare already, so that
    // even the first file of a run starts at once.
    void Prepare(const Mp3Format& format);
    // Puts a few frames of silence of the format through the stream: a codec sets itself up on
    // its first conversion (tables, buffers), which would otherwise fall on the first play. The
    // spares are warmed so. A run that follows starts with ACM_STREAMCONVERTF_START, which makes
    // the codec begin afresh. Nothing for a rate MPEG Layer-3 does not have.
    static void WarmUp(HACMSTREAM stream, const Mp3Format& format);
    // The codec's source format for the stream format, and the 16-bit PCM it gives.
    static MPEGLAYER3WAVEFORMAT SourceFormat(const Mp3Format& format);
    static WAVEFORMATEX PcmFormat(const Mp3Format& format);
    // A stream header over the two buffers, to be prepared.
    static ACMSTREAMHEADER StreamHeader(std::vector<unsigned char>& source,
                                        std::vector<unsigned char>& destination);

private:
    AcmStreamPool() = default;
    HACMSTREAM Open(const Mp3Format& format);
    // Asks the thread (started on first use) for a spare; false when there is no thread. The
    // mutex is held.
    bool WantSpare(const Mp3Format& format);
    void Run();
    static DWORD WINAPI Main(void* self);

    std::mutex mutex_;
    std::condition_variable wake_;
    bool started_ = false;
    bool spareWanted_ = false;
    Mp3Format spareFormat_;
    HACMSTREAM spare_ = nullptr;
    std::vector<HACMSTREAM> retired_;
    std::mutex driverMutex_;
    HACMDRIVER driver_ = nullptr;  // the codec that took the first stream, kept open
};
