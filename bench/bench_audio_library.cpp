// The audio library as the program carries it, plus one function for the benchmarks: when the
// first sound of a stream went to the output (performance-counter ticks; 0 not yet).
#include "platform/audio_library/exports.cpp"

AUDIO_EXPORT long long WINAPI BenchFirstBufferTicks(AudioHandle stream) {
    const auto state = Engine().State(stream);
    return state ? state->firstBufferTicks : 0;
}
