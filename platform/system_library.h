// Loading libraries so that no folder anyone may write to is searched: a library of the system
// comes from the system folder only, and a library of our own, loaded by its full path, takes the
// libraries it imports from the system folder only. Neither the program's folder, the current
// folder nor the PATH is searched, so a planted copy of a system library is never run.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

// How the libraries are looked for.
enum class LibrarySearch {
    Automatic,   // Restricted where the system has it, else FullPaths
    Restricted,  // the LOAD_LIBRARY_SEARCH_SYSTEM32 search (Windows 8 on, Windows 7 with its update)
    FullPaths,   // full paths into the system folder, for systems without the restricted search
};

// Whether this system has the restricted search (LOAD_LIBRARY_SEARCH_* flags).
bool RestrictedLibrarySearchAvailable();

// Whether the program runs under Wine rather than Windows (ntdll exports wine_get_version).
bool RunningUnderWine();

// The system folder ("C:\Windows\System32"), without a trailing backslash; empty when unknown.
std::string SystemFolder();

// Loads the system library of this file name ("gdiplus.dll") from the system folder; the
// libraries it needs come from there too. Null when it is not there.
HMODULE LoadSystemLibrary(const std::string& name, LibrarySearch search = LibrarySearch::Automatic);

// Loads the library at this full path; every library it imports that the system folder holds is
// taken from there (FullPaths: loaded from there by full path before the library itself). Null
// when the file cannot be loaded.
HMODULE LoadLibraryWithSystemImports(const std::string& path, LibrarySearch search = LibrarySearch::Automatic);

// The names of the libraries a library file imports directly ("KERNEL32.dll", ...), in the order
// of its import table; empty when the file is not a library this system can read.
std::vector<std::string> ImportedLibraryNames(const std::string& bytes);

// An export of a system library that the program needs only for some of its work (the file
// dialog, web requests, tooltips): the library is loaded from the system folder on the first call
// and kept for the rest of the process, so that it costs the program's start nothing. Null when
// the library or the export is missing. Any thread.
FARPROC SystemLibraryExport(const char* library, const char* name);

// The same, typed as the function it is declared as: SystemExport<decltype(InternetOpenA)>(
// "wininet.dll", "InternetOpenA") has the type of &InternetOpenA.
template <class Function>
Function* SystemExport(const char* library, const char* name) {
    return reinterpret_cast<Function*>(reinterpret_cast<void*>(SystemLibraryExport(library, name)));
}
