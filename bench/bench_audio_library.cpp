// The audio library as the program carries it, plus functions for the benchmarks: when the
// first sound of a stream went to the output (performance-counter ticks; 0 not yet), and two that
// shorten the quiet spell after which the output closes and tell whether it is open.
#include "platform/audio_library/exports.cpp"

AUDIO_EXPORT long long WINAPI BenchFirstBufferTicks(AudioHandle stream) {
    const auto state = Engine().State(stream);
    return state ? state->firstBufferTicks : 0;
}

// The quiet spell after which the output is closed, and whether it is open now.
AUDIO_EXPORT void WINAPI BenchSetQuietSpell(DWORD milliseconds) { Engine().SetQuietSpell(milliseconds); }

AUDIO_EXPORT BOOL WINAPI BenchOutputOpen() { return Engine().OutputOpen() ? TRUE : FALSE; }

// When the first sound of the process's first stream went to the output (0: not yet, or that
// stream is freed already): a program's first play, timed from outside it.
AUDIO_EXPORT long long WINAPI BenchFirstSoundTicks() { return BenchFirstBufferTicks(1); }
