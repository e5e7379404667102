/*
 * A function-local notifier, empty until SetUserNotifier fills it, decides whether ShowUserNotice
 * calls it or falls back to an OK MessageBoxA.
 */
#include "toolkit/window/user_notice.h"

#include <utility>

namespace toolkit {
namespace {

UserNotifier& CurrentNotifier() {
    static UserNotifier notifier;
    return notifier;
}

}  // namespace

int ShowUserNotice(const std::string& text, HWND owner) {
    // An empty std::function tests false, so the message box is the fallback.
    if (const UserNotifier& notifier = CurrentNotifier()) return notifier(text);
    return MessageBoxA(owner, text.c_str(), nullptr, MB_OK);
}

UserNotifier SetUserNotifier(UserNotifier notifier) {
    return std::exchange(CurrentNotifier(), std::move(notifier));
}

}  // namespace toolkit
