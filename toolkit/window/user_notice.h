// The message box the toolkit shows (a control refreshed before it was created), which the
// application also uses to tell the user of a failure. It goes through a replaceable notifier, so
// that a test run is never held up by a box nobody closes.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

namespace toolkit {

// Shows text to the user and answers what the user chose (MessageBoxA's answer).
using UserNotifier = std::function<int(const std::string& text)>;

// The notifier in use answers; by default an OK message box without a caption, owned by owner
// (none when null).
int ShowUserNotice(const std::string& text, HWND owner = nullptr);
// Replaces the notifier (an empty one restores the message box); the previous one is answered.
UserNotifier SetUserNotifier(UserNotifier notifier);

}  // namespace toolkit
