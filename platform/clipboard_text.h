// Unicode text on the clipboard (CF_UNICODETEXT), both ways. The clipboard is a shared resource
// that another program may hold open for a moment: opening it is tried a few times over a few
// tens of milliseconds before giving up, and it is always closed again.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <string_view>

namespace platform {

// How often, and how far apart, a busy clipboard is tried again.
inline constexpr int kClipboardOpenAttempts = 5;
inline constexpr DWORD kClipboardRetryMs = 10;

// The text (up to its first zero unit) becomes the clipboard's only content, owned by `owner`
// (may be null). False when the clipboard stayed busy or memory ran out; the clipboard is then
// left as it was or empty.
bool SetClipboardUnicodeText(HWND owner, std::wstring_view text);

// The clipboard's Unicode text, up to its first zero unit and never past the end of its memory
// block; none when the clipboard holds no text or stayed busy.
std::optional<std::wstring> GetClipboardUnicodeText(HWND owner);

}  // namespace platform
