// The open-file common dialog.
#pragma once

#include <windows.h>

#include <functional>
#include <optional>
#include <string>

#include "platform/scoped_replacement.h"

// Lets the user pick one existing file, starting in initialFolder, with no file-type filter. The
// dialog is modal to owner (which may be none). The chosen file's full path, or nothing when the
// user cancels or the dialog cannot be shown. The process's current folder stays as it was.
std::optional<std::string> ChooseFileToOpen(HWND owner, const std::string& initialFolder);

// What ChooseFileToOpen runs: the system's dialog, unless replaced.
using OpenFileDialog = std::function<std::optional<std::string>(HWND owner, const std::string& initialFolder)>;
// Puts dialog in the system dialog's place until the returned object ends (tests answer so).
ScopedReplacement<OpenFileDialog> ReplaceOpenFileDialog(OpenFileDialog dialog);
