#include "platform/program.h"

#include <windows.h>

#include <cstdio>
#include <utility>

#include "platform/code_page.h"

namespace {
std::function<void()> exitRoutine;
}

std::string ProgramPath() {
    // Room for the longest path the system has.
    std::string path(32768, '\0');
    const DWORD n = GetModuleFileNameA(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (n == 0 || n >= path.size()) return {};
    path.resize(n);
    return path;
}

std::string ProgramFileName() {
    const std::string path = ProgramPath();
    const std::size_t separator = FindLastAnsiCharacter(path, "\\/");
    return separator == std::string::npos ? path : path.substr(separator + 1);
}

void SetExitRoutine(std::function<void()> routine) { exitRoutine = std::move(routine); }

void RunExitRoutine() {
    // Taken out before it runs: an exit routine that ends the program itself runs only once.
    if (auto routine = std::exchange(exitRoutine, nullptr)) routine();
}

void EndProgram(int exitCode) {
    RunExitRoutine();
    std::fflush(nullptr);
    ExitProcess(static_cast<UINT>(exitCode));
}
