// The program's start-up and shut-down: the objects of the sound board core, the audio library
// written out and loaded, and the main routine that runs the sequence.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "app/audio_library.h"
#include "app/playback.h"

class BoardWindow;

// The sound board core's objects, alive from InitGlobals to ExitGlobals.
struct CoreGlobals {
    CoreGlobals();
    AudioLibrary audioLibrary;
    Playback playback;
};

// The core's objects; null before InitGlobals and after ExitGlobals.
CoreGlobals* Core();
// The main window's objects; null before InitGlobals and after ExitGlobals.
BoardWindow* MainBoard();

// Builds the global objects: GDI+ is started (once; it is never shut down), then the core's
// objects, then the main window's, none of them created as windows or controls yet.
void InitGlobals();
// Releases the global objects; runs when the program ends. It destroys no window: the main form,
// if it still exists, gets its own window procedure back and lives on until the process ends.
void ExitGlobals();

// Writes image to folder + "bass.dll", replacing any file there (a failed write is ignored: a copy
// of the program that is running may hold the file), then loads that file into library by its
// full path, but only when its bytes equal image, so that a different file planted there is never
// run. The folder is not added to the DLL search path. True when the library is loaded; an empty
// folder (the temporary folder unknown) writes and loads nothing.
bool ExtractAudioLibrary(AudioLibrary& library, const std::string& folder, std::string_view image);

// The audio preparation's routine (BoardWindow::OnMainWindowCreated): ExtractAudioLibrary of
// image into the core's library, in the temporary folder. The library and the folder are taken
// here, on the calling thread: the preparation's thread reads no global, which an end of the
// program may release meanwhile (the core's library outlives the thread: the playback waits for
// it before the library goes). Empty without the core.
std::function<void()> AudioPreparation(std::string_view audioLibraryImage);

// The program's main routine: builds the globals, registers ExitGlobals as the exit routine,
// starts the toolkit, creates the main form (whose created event sets up the main window) and
// shows it, and runs the message loop until WM_QUIT. Once the window's first picture is out, the
// audio library (audioLibraryImage: the program's own, AudioLibraryImage) is written to the
// temporary folder, loaded and asked for its devices on a thread of its own
// (BoardWindow::FinishStart, Playback::PrepareAhead). Returns the process's exit code.
int ProgramMain(std::string_view audioLibraryImage);
