// Time of drawing a 100 x 30 nine-grid skin in its four states, each state once per round:
// cold (every picture decoded from its bytes on every drawing, the cache off) and warm (decoded
// pictures taken from the cache). Prints microseconds per state drawn and per round of four.
#include <windows.h>

#include <cstdio>

#include "drawing/decoded_image_cache.h"
#include "drawing/graphics.h"
#include "drawing/skin_image.h"

namespace {

constexpr int kWidth = 100;
constexpr int kHeight = 30;

// A 100 x 30 state picture with marks at columns 10 and 89 and rows 10 and 19 of row and column 1.
drawing::Bytes StatePicture(int state) {
    drawing::Bitmap picture;
    picture.CreateBlank(kWidth, kHeight);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const bool mark = (y == 1 && (x == 10 || x == 89)) || (x == 1 && (y == 10 || y == 19));
            picture.SetPixel(x, y, mark ? 0xFFFF00FF : 0xFF000000u | (state * 60u) << 16 | (x * 2u) << 8 | y * 8u);
        }
    }
    return picture.SaveToBytes();
}

double Seconds(LARGE_INTEGER start) {
    LARGE_INTEGER now, frequency;
    QueryPerformanceCounter(&now);
    QueryPerformanceFrequency(&frequency);
    return static_cast<double>(now.QuadPart - start.QuadPart) / static_cast<double>(frequency.QuadPart);
}

// Microseconds per round of the four states.
double MicrosecondsPerRound(drawing::SkinImage& skin, drawing::Graphics& graphics, int rounds) {
    LARGE_INTEGER start;
    QueryPerformanceCounter(&start);
    for (int i = 0; i < rounds; ++i) {
        for (int state = 0; state < drawing::SkinImage::kStates; ++state) {
            skin.SetDestRect(0, 0, kWidth, kHeight);
            skin.DrawState(state, graphics);
        }
    }
    return Seconds(start) * 1e6 / rounds;
}

}  // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? atoi(argv[1]) : 500;
    if (!drawing::StartGdiplus()) {
        std::fprintf(stderr, "GDI+ did not start\n");
        return 1;
    }
    drawing::SkinImage skin;
    if (!skin.Load(StatePicture(0), StatePicture(1), StatePicture(2), StatePicture(3))) {
        std::fprintf(stderr, "the skin did not load\n");
        return 1;
    }
    drawing::Bitmap surface;
    surface.CreateBlank(kWidth, kHeight);
    drawing::Graphics graphics;
    graphics.CreateFromImage(surface);

    drawing::DecodedImageCache::SetEnabled(false);
    MicrosecondsPerRound(skin, graphics, 10);  // code and GDI+ warmed up
    const double cold = MicrosecondsPerRound(skin, graphics, rounds);
    drawing::DecodedImageCache::SetEnabled(true);
    MicrosecondsPerRound(skin, graphics, 1);  // the four pictures decoded once
    const double warm = MicrosecondsPerRound(skin, graphics, rounds);

    std::printf("100x30 nine-grid skin, 4 states, %d rounds\n", rounds);
    std::printf("cold (decoded on every drawing): %8.1f us per state, %8.1f us per 4 states\n", cold / 4, cold);
    std::printf("warm (decoded pictures cached):  %8.1f us per state, %8.1f us per 4 states\n", warm / 4, warm);
    std::printf("speed-up: %.1fx\n", cold / warm);
    graphics.Delete();
    return 0;
}
