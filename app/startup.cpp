#include "app/startup.h"

#include "app/main_form.h"
#include "app/main_window.h"
#include "app/settings.h"
#include "drawing/gdiplus_api.h"
#include "platform/files.h"
#include "platform/message_loop.h"
#include "platform/program.h"
#include "platform/startup_timeline.h"
#include "platform/timer_routines.h"
#include "toolkit/window/toolkit_startup.h"

namespace {
std::unique_ptr<CoreGlobals> core;
std::unique_ptr<BoardWindow> board;
}  // namespace

CoreGlobals::CoreGlobals() : playback(audioLibrary, ProgramFolder()) {}

CoreGlobals* Core() { return core.get(); }

BoardWindow* MainBoard() { return board.get(); }

void InitGlobals() {
    drawing::StartGdiplus();
    core = std::make_unique<CoreGlobals>();
    board = std::make_unique<BoardWindow>(core->playback);
}

void ExitGlobals() {
    // The main window's objects play through the core's: they go first.
    board.reset();
    core.reset();
}

bool ExtractAudioLibrary(AudioLibrary& library, const std::string& folder, std::string_view image) {
    // Without a folder the name would be relative: written to the current folder and loaded from
    // wherever the system's search finds a "bass.dll" first.
    if (folder.empty()) return false;
    const std::string path = WithTrailingBackslash(folder) + "bass.dll";
    WriteWholeFile(path, std::string(image));
    return library.LoadVerified(path, image);
}

std::function<void()> AudioPreparation(std::string_view audioLibraryImage) {
    if (!core) return {};
    return [&library = core->audioLibrary, folder = TemporaryFolder(), audioLibraryImage] {
        ExtractAudioLibrary(library, folder, audioLibraryImage);
    };
}

int ProgramMain(std::string_view audioLibraryImage) {
    // Every loop of this thread, the system's included, runs no timer routine another process
    // names, whichever window of the thread, the program's or the system's, it is posted to (the
    // system screens them itself where it can).
    const TimerMessageGuard timerGuard;
    InitGlobals();
    BoardWindow::DecodeFirstPictureAhead();
    MarkStartupStep("globals built");
    SetExitRoutine(ExitGlobals);
    toolkit::InitToolkit();
    MarkStartupStep("toolkit started");
    // Settings are written from the main window's set-up on: their folder must exist by then.
    CreateSettingsFolder(core->playback.ProgramFolder());
    // The form belongs to the framework, not to the globals: the exit routine leaves it alone, and
    // a program ended from the tray menu never comes back here.
    MainForm form;
    // The audio library is written and loaded on a thread of its own once the window's first
    // picture is out (its libraries' loading would hold back the window's showing, which loads
    // libraries too): playback holds back its use of the library until then.
    const std::function<void()> prepareAudio = AudioPreparation(audioLibraryImage);
    if (!form.Create([prepareAudio](MainForm& created) { board->OnMainWindowCreated(created, prepareAudio); })) {
        RunExitRoutine();
        return 1;
    }
    form.Window().SetVisible(true);
    MarkStartupStep("main form shown");
    const int exitCode = RunMessageLoop();
    RunExitRoutine();
    return exitCode;
}
