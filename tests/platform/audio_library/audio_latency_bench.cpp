// Latency of a play: the time from the start of PlayFile (free the previous stream, open the file,
// start it) to the moment the first buffer holding the new sound is handed to the output, for a
// short WAV and a short MP3 on the default output. The whole play sequence of a slot (free the
// library, initialise the device, PlayFile, set the volume) is timed as well.
//   audio_latency_bench [runs [gap-ms]]   (default 200 plays, 50 ms apart)
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/audio_library/audio_engine.h"
#include "platform/files.h"

namespace {

double Ms(long long ticks) {
    static const double frequency = [] {
        LARGE_INTEGER f;
        QueryPerformanceFrequency(&f);
        return static_cast<double>(f.QuadPart);
    }();
    return ticks * 1000.0 / frequency;
}

long long Now() {
    LARGE_INTEGER t;
    QueryPerformanceCounter(&t);
    return t.QuadPart;
}

void Report(const char* what, std::vector<double> ms) {
    std::sort(ms.begin(), ms.end());
    const double median = ms[ms.size() / 2];
    const double p95 = ms[std::min(ms.size() - 1, ms.size() * 95 / 100)];
    std::printf("%-34s median %7.3f ms   p95 %7.3f ms   (n=%zu)\n", what, median, p95, ms.size());
}

}  // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::max(10, std::atoi(argv[1])) : 200;
    const DWORD gapMs = argc > 2 ? static_cast<DWORD>(std::max(0, std::atoi(argv[2]))) : 50;
    const std::string folder = ProgramFolder();
    AudioEngine engine;
    for (const char* name : {"click.wav", "click.mp3"}) {
        const std::string path = folder + name;
        std::vector<double> firstBuffer;
        std::vector<double> sequence;
        AudioHandle stream = 0;
        for (int i = 0; i < runs + 5; ++i) {
            const long long begin = Now();
            engine.Free();
            if (!engine.Init(1, 44100)) {
                std::fprintf(stderr, "the default output cannot be opened\n");
                return 1;
            }
            const long long playFile = Now();
            engine.StreamFree(stream);
            stream = engine.StreamCreateFile(false, path.c_str(), 0, 0);
            if (!stream || !engine.ChannelPlay(stream, true)) {
                std::fprintf(stderr, "%s does not play\n", path.c_str());
                return 1;
            }
            engine.ChannelSetAttribute(stream, kAudioAttributeVolume, 1.0f);
            const long long end = Now();
            const long long handed = engine.State(stream)->firstBufferTicks;
            if (i >= 5) {  // the first plays load the codec and open the endpoint
                firstBuffer.push_back(Ms(handed - playFile));
                sequence.push_back(Ms(end - begin));
            }
            Sleep(gapMs);
        }
        Report((std::string("PlayFile to first buffer, ") + name).c_str(), firstBuffer);
        Report((std::string("whole play sequence, ") + name).c_str(), sequence);
    }
    engine.Free();
    return 0;
}
