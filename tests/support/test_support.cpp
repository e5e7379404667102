#include "tests/support/test_support.h"

#include <atomic>
#include <filesystem>
#include <memory>
#include <thread>

namespace sbtest {

namespace {
std::atomic<unsigned> folderCounter{0};
}

TempFolder::TempFolder() {
    char base[MAX_PATH];
    DWORD n = GetTempPathA(MAX_PATH, base);
    std::string root(base, n);
    if (!root.empty() && root.back() != '\\') root += '\\';
    for (;;) {
        std::string candidate = root + "sbtest_" + std::to_string(GetCurrentProcessId()) + "_" +
                                std::to_string(GetTickCount()) + "_" + std::to_string(folderCounter++);
        if (CreateDirectoryA(candidate.c_str(), nullptr)) {
            path_ = candidate + "\\";
            break;
        }
    }
}

TempFolder::~TempFolder() {
    std::error_code ec;
    std::filesystem::remove_all(std::filesystem::path(path_), ec);
}

bool PumpMessagesUntil(const std::function<bool()>& done, DWORD timeoutMs) {
    const DWORD start = GetTickCount();
    while (!done()) {
        if (GetTickCount() - start >= timeoutMs) return done();
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
    return true;
}

bool FinishesWithin(DWORD timeoutMs, std::function<void()> work) {
    struct Shared {
        std::function<void()> work;
        HANDLE done = CreateEventA(nullptr, TRUE, FALSE, nullptr);
        ~Shared() { CloseHandle(done); }
    };
    auto shared = std::make_shared<Shared>();
    shared->work = std::move(work);
    std::thread([shared] {
        shared->work();
        SetEvent(shared->done);
    }).detach();
    return WaitForSingleObject(shared->done, timeoutMs) == WAIT_OBJECT_0;
}

}  // namespace sbtest
