/*
 * Copies Unicode text to and from the Windows clipboard. Both functions open it through
 * OpenClipboardScope, which retries a busy clipboard and closes it again on every return. Writing
 * fills the memory block before opening the clipboard, so the clipboard is held only briefly.
 */
#include "platform/clipboard_text.h"

#include <cstring>

namespace platform {
namespace {

// The clipboard held open for one operation; closed when it goes.
class OpenClipboardScope {
public:
    explicit OpenClipboardScope(HWND owner) {
        // With 5 attempts 10 ms apart the wait is at most 40 ms, because no sleep follows the last
        // try.
        for (int attempt = 0; attempt < kClipboardOpenAttempts; ++attempt) {
            if (OpenClipboard(owner)) {
                open_ = true;
                return;
            }
            // Another program holds it; it lets go within moments.
            if (attempt + 1 < kClipboardOpenAttempts) Sleep(kClipboardRetryMs);
        }
    }
    ~OpenClipboardScope() {
        if (open_) CloseClipboard();
    }
    OpenClipboardScope(const OpenClipboardScope&) = delete;
    OpenClipboardScope& operator=(const OpenClipboardScope&) = delete;
    bool IsOpen() const { return open_; }

private:
    bool open_ = false;
};

}  // namespace

bool SetClipboardUnicodeText(HWND owner, std::wstring_view text) {
    // Example: "ab\0c" is cut to "ab", which needs 3 units, or 6 bytes, including the terminator.
    if (const size_t zero = text.find(L'\0'); zero != std::wstring_view::npos) text = text.substr(0, zero);
    const size_t bytes = (text.size() + 1) * sizeof(wchar_t);
    // SetClipboardData takes a movable global block.
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes);
    if (!block) return false;
    if (void* target = GlobalLock(block)) {
        std::memcpy(target, text.data(), text.size() * sizeof(wchar_t));
        static_cast<wchar_t*>(target)[text.size()] = L'\0';
        GlobalUnlock(block);
    } else {
        GlobalFree(block);
        return false;
    }
    OpenClipboardScope clipboard(owner);
    // EmptyClipboard removes every other format, so this text becomes the clipboard's only
    // content.
    if (!clipboard.IsOpen() || !EmptyClipboard() || !SetClipboardData(CF_UNICODETEXT, block)) {
        GlobalFree(block);  // the clipboard did not take it
        return false;
    }
    return true;  // the clipboard owns the block now
}

std::optional<std::wstring> GetClipboardUnicodeText(HWND owner) {
    // This is checked before the clipboard is opened, since the check needs no open clipboard.
    if (!IsClipboardFormatAvailable(CF_UNICODETEXT)) return std::nullopt;
    OpenClipboardScope clipboard(owner);
    if (!clipboard.IsOpen()) return std::nullopt;
    HANDLE data = GetClipboardData(CF_UNICODETEXT);
    if (!data) return std::nullopt;
    const SIZE_T size = GlobalSize(data);
    const auto* units = static_cast<const wchar_t*>(GlobalLock(data));
    if (!units) return std::nullopt;
    // The scan is bounded by the block's size, so text without a terminating zero is still read
    // only within the block.
    const size_t limit = size / sizeof(wchar_t);
    size_t length = 0;
    while (length < limit && units[length] != L'\0') ++length;
    std::wstring text(units, length);
    GlobalUnlock(data);
    return text;
}

}  // namespace platform
