/*
 * Walks a folder tree, calling a routine by address with the path of each matching file, then
 * recursing into each subfolder with the same pattern and depth limit.
 */
#include "app/find_files.h"

#include <windows.h>
#include <shlwapi.h>

#include <vector>

#include "platform/files.h"
#include "toolkit/window/method_thunk.h"

void FindFiles(const std::string& folder, uintptr_t routine, const std::string& pattern, int depth) {
    ProcessEvents();
    const std::string base = WithTrailingBackslash(folder);
    if (base.empty() || routine == 0) return;
    // An empty pattern becomes "*.*", and this value is passed down so subfolders match the same
    // files.
    const std::string filePattern = pattern.empty() ? "*.*" : pattern;

    for (const std::string& name : FindFileNames(base + filePattern, FindKind::Files)) {
        const std::string path = base + name;
        // The path text lives only until the call returns, so the routine must copy it to keep it.
        CallRoutineByAddress(routine, reinterpret_cast<intptr_t>(path.c_str()));
    }
    for (const std::string& name : FindFileNames(base + "*.*", FindKind::Folders)) {
        const std::string sub = base + name;
        // The parts of a path are the pieces between its "\\" characters.
        const auto parts = static_cast<long long>(CountBackslashes(sub)) + 1;
        if (depth == -1 || parts < static_cast<long long>(depth) + 1) {
            FindFiles(sub, routine, filePattern, depth);
        }
    }
}
