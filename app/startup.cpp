#include "app/startup.h"

#include "app/settings.h"
#include "platform/audio_library/audio_library_image.h"
#include "platform/files.h"

namespace {
std::unique_ptr<CoreGlobals> core;
}

CoreGlobals::CoreGlobals() : playback(audioLibrary, ProgramFolder()) {}

CoreGlobals* Core() { return core.get(); }

void InitGlobals() { core = std::make_unique<CoreGlobals>(); }

void ExitGlobals() { core.reset(); }

bool ExtractAudioLibrary(AudioLibrary& library, const std::string& folder, std::string_view image) {
    // Without a folder the name would be relative: written to the current folder and loaded from
    // wherever the system's search finds a "bass.dll" first.
    if (folder.empty()) return false;
    const std::string path = WithTrailingBackslash(folder) + "bass.dll";
    WriteWholeFile(path, std::string(image));
    return library.LoadVerified(path, image);
}

bool ExtractAudioLibrary() {
    return core && ExtractAudioLibrary(core->audioLibrary, TemporaryFolder(), AudioLibraryImage());
}

int ProgramMain() {
    InitGlobals();
    ExtractAudioLibrary();
    // Settings are written from the main window's set-up on: their folder must exist by then.
    CreateSettingsFolder(core->playback.ProgramFolder());
    // The toolkit's start, the main form with its message loop join this sequence with the main
    // window; until then the program ends here.
    ExitGlobals();
    return 0;
}
