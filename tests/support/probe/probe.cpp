// A small program the tests start as a process of its own, from folders they choose, to see what
// the program's code does there: which folder it counts as its own, which libraries it loads.
//   sb_probe folder OUT                 writes ProgramFolder() to OUT
//   sb_probe gdiplus OUT                starts the drawing library; writes the path of its gdiplus.dll
//   sb_probe load LIBRARY SEARCH OUT    loads LIBRARY (a full path) with its imports from the system
//                                       folder (SEARCH: automatic, restricted or fullpaths), or as
//                                       the plain LoadLibrary does (plain); writes 1 or 0
//   sb_probe post WINDOW MESSAGE WPARAM LPARAM
//                                       posts the message to the window (numbers in hexadecimal)
//   sb_probe init-unload LIBRARY        loads the audio library LIBRARY, initialises the silent
//                                       device, unloads the library at once and lives on a little
// The exit code is 0 when the command ran, 2 when it was not understood, 3 when the program
// crashed (no debugger is started).
#include <windows.h>

#include <cstdlib>
#include <string>

#include "drawing/gdiplus_api.h"
#include "platform/files.h"
#include "platform/system_library.h"

namespace {

std::string ModulePath(HMODULE module) {
    char path[MAX_PATH] = {};
    const DWORD n = module ? GetModuleFileNameA(module, path, MAX_PATH) : 0;
    return std::string(path, n);
}

LONG WINAPI EndOnCrash(EXCEPTION_POINTERS*) {
    TerminateProcess(GetCurrentProcess(), 3);
    return EXCEPTION_EXECUTE_HANDLER;
}

}  // namespace

int main(int argc, char** argv) {
    SetUnhandledExceptionFilter(EndOnCrash);
    const std::string command = argc > 1 ? argv[1] : "";
    if (command == "folder" && argc == 3) return WriteWholeFile(argv[2], ProgramFolder()) ? 0 : 1;
    if (command == "gdiplus" && argc == 3) return WriteWholeFile(argv[2], ModulePath(drawing::Gdip().module)) ? 0 : 1;
    if (command == "load" && argc == 5) {
        const std::string how = argv[3];
        const LibrarySearch search = how == "restricted"  ? LibrarySearch::Restricted
                                     : how == "fullpaths" ? LibrarySearch::FullPaths
                                                          : LibrarySearch::Automatic;
        const HMODULE module = how == "plain" ? LoadLibraryA(argv[2]) : LoadLibraryWithSystemImports(argv[2], search);
        return WriteWholeFile(argv[4], module ? "1" : "0") ? 0 : 1;
    }
    if (command == "post" && argc == 6) {
        const auto number = [](const char* text) { return static_cast<ULONG_PTR>(std::strtoull(text, nullptr, 16)); };
        return PostMessageA(reinterpret_cast<HWND>(number(argv[2])), static_cast<UINT>(number(argv[3])),
                            number(argv[4]), static_cast<LPARAM>(number(argv[5])))
                   ? 0
                   : 1;
    }
    if (command == "init-unload" && argc == 3) {
        HMODULE library = LoadLibraryA(argv[2]);
        const auto init = reinterpret_cast<BOOL(WINAPI*)(int, DWORD, DWORD, HWND, const GUID*)>(
            reinterpret_cast<void*>(GetProcAddress(library, "BASS_Init")));
        if (!init || !init(0, 44100, 0, nullptr, nullptr)) return 1;
        FreeLibrary(library);
        // Threads the library started run meanwhile; code of it unloaded under them would end
        // the process here.
        Sleep(300);
        return 0;
    }
    return 2;
}
