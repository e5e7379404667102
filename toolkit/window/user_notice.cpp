#include "toolkit/window/user_notice.h"

#include <windows.h>

#include <utility>

namespace toolkit {
namespace {

UserNotifier& CurrentNotifier() {
    static UserNotifier notifier;
    return notifier;
}

}  // namespace

int ShowUserNotice(const std::string& text) {
    if (const UserNotifier& notifier = CurrentNotifier()) return notifier(text);
    return MessageBoxA(nullptr, text.c_str(), nullptr, MB_OK);
}

UserNotifier SetUserNotifier(UserNotifier notifier) {
    return std::exchange(CurrentNotifier(), std::move(notifier));
}

}  // namespace toolkit
