// The program's start-up and shut-down: the objects of the sound board core, the audio library
// written out and loaded, and the main routine that runs the sequence.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "app/audio_library.h"
#include "app/playback.h"

// The sound board core's objects, alive from InitGlobals to ExitGlobals.
struct CoreGlobals {
    CoreGlobals();
    AudioLibrary audioLibrary;
    Playback playback;
};

// The core's objects; null before InitGlobals and after ExitGlobals.
CoreGlobals* Core();

// Builds the global objects.
void InitGlobals();
// Releases the global objects; runs when the program ends.
void ExitGlobals();

// Writes image to folder + "bass.dll", replacing any file there (a failed write is ignored: a copy
// of the program that is running may hold the file), then loads that file into library by its
// full path, but only when its bytes equal image, so that a different file planted there is never
// run. The folder is not added to the DLL search path. True when the library is loaded; an empty
// folder (the temporary folder unknown) writes and loads nothing.
bool ExtractAudioLibrary(AudioLibrary& library, const std::string& folder, std::string_view image);
// The carried library, written to the temporary folder and loaded into the core's library.
bool ExtractAudioLibrary();

// The program's main routine; returns the process's exit code.
int ProgramMain();
