#include "app/find_files.h"

#include <windows.h>
#include <shlwapi.h>

#include <vector>

#include "platform/files.h"
#include "toolkit/window/method_thunk.h"

namespace {

long long CountPathParts(const std::string& path) {
    long long parts = 1;
    for (char c : path) parts += c == '\\';
    return parts;
}

}  // namespace

void FindFiles(const std::string& folder, uintptr_t routine, const std::string& pattern, int depth) {
    ProcessEvents();
    const std::string base = WithTrailingBackslash(folder);
    if (base.empty() || routine == 0) return;
    const std::string filePattern = pattern.empty() ? "*.*" : pattern;

    for (const std::string& name : FindFileNames(base + filePattern, FindKind::Files)) {
        const std::string path = base + name;
        CallRoutineByAddress(routine, reinterpret_cast<intptr_t>(path.c_str()));
    }
    for (const std::string& name : FindFileNames(base + "*.*", FindKind::Folders)) {
        const std::string sub = base + name;
        if (depth == -1 || CountPathParts(sub) < static_cast<long long>(depth) + 1) {
            FindFiles(sub, routine, filePattern, depth);
        }
    }
}
