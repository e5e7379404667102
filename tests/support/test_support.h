// Helpers shared by the test programs.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

namespace sbtest {

// A fresh folder under the temporary folder, removed with everything in it at destruction.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    // The folder's path, with a trailing backslash.
    const std::string& Path() const { return path_; }
    // Path of a file or folder inside it.
    std::string operator/(const std::string& name) const { return path_ + name; }

private:
    std::string path_;
};

// Dispatches this thread's messages until done() is true or the time runs out; returns done().
bool PumpMessagesUntil(const std::function<bool()>& done, DWORD timeoutMs);

// A key press (up = false) or release of the virtual key, with its scan code, for SendInput.
INPUT Key(WORD vk, bool up);

}  // namespace sbtest
