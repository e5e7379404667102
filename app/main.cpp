// Program entry point.
#include <windows.h>

#include "app/startup.h"
#include "platform/audio_library/audio_library_image.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    // The value ProgramMain returns becomes the process's exit code.
    return ProgramMain(AudioLibraryImage());
}
