// The running program: its file, and how it ends.
#pragma once

#include <functional>
#include <string>

// The full path of the program's file (ANSI text); empty when the system cannot tell it.
std::string ProgramPath();
// The file name of the program, with its extension ("soundboard.exe").
std::string ProgramFileName();

// The routine run once when the program ends, through EndProgram or RunExitRoutine; it replaces
// the one set before. The program's global objects are released there.
void SetExitRoutine(std::function<void()> routine);
// Runs the exit routine, once: later calls, and EndProgram after one, run nothing.
void RunExitRoutine();
// Runs the exit routine, then ends the process with the exit code. Destructors of static objects
// do not run, so no object that outlives the exit routine touches a window or a library the
// process is leaving.
[[noreturn]] void EndProgram(int exitCode);
