#include "platform/open_file_dialog.h"

#include <commdlg.h>

#include <vector>

#include "platform/system_library.h"

namespace {

std::optional<std::string> ShowSystemDialog(HWND owner, const std::string& initialFolder) {
    // Room for long paths; a choice that does not fit counts as no choice.
    std::vector<char> file(32768, '\0');
    OPENFILENAMEA dialog{};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = owner;
    dialog.lpstrFile = file.data();
    dialog.nMaxFile = static_cast<DWORD>(file.size());
    dialog.lpstrInitialDir = initialFolder.empty() ? nullptr : initialFolder.c_str();
    dialog.Flags = OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_NOCHANGEDIR | OFN_EXPLORER;
    // The dialog's library is loaded when the dialog is first asked for, not with the program.
    static const auto open = SystemExport<decltype(GetOpenFileNameA)>("comdlg32.dll", "GetOpenFileNameA");
    if (!open || !open(&dialog)) return std::nullopt;
    return std::string(file.data());
}

OpenFileDialog dialog = ShowSystemDialog;

}  // namespace

std::optional<std::string> ChooseFileToOpen(HWND owner, const std::string& initialFolder) {
    return dialog ? dialog(owner, initialFolder) : std::nullopt;
}

ScopedReplacement<OpenFileDialog> ReplaceOpenFileDialog(OpenFileDialog replacement) {
    return ScopedReplacement<OpenFileDialog>(dialog, std::move(replacement));
}
