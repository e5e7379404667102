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

// Runs work on a thread of its own and waits for it; false when it has not finished within
// timeoutMs. A work that does not finish is left running until the test program ends, with
// whatever it captured: it must capture only what lives that long (or by value).
bool FinishesWithin(DWORD timeoutMs, std::function<void()> work);

}  // namespace sbtest
