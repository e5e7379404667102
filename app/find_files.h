// The recursive file finder and the path helpers of the sound folders and the slot editor.
// Paths are ANSI (GBK) text.
#pragma once

#include <cstdint>
#include <string>

#include "platform/files.h"  // FileTitle, FileExtension

// Visits every file below a folder: calls `routine` (a routine address, through
// CallRoutineByAddress) with a pointer to the full path of each file matching `pattern` as its
// first argument. The files of a folder come before those of its subfolders, in the order the file
// system returns them; subfolders are visited depth first. Pending window messages are processed
// once per folder visited, so windows stay responsive.
// `depth` -1 visits every level; otherwise a subfolder is entered only when its full path has fewer
// "\"-separated parts than depth + 1. A missing folder yields no files. `routine` must not be 0.
void FindFiles(const std::string& folder, uintptr_t routine, const std::string& pattern = "*.*",
               int depth = -1);
