// The audio library's exported functions as a caller in another module sees them.
#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <new>
#include <string>

#include "platform/audio_api.h"
#include "platform/audio_library/audio_library_image.h"
#include "platform/files.h"
#include "tests/platform/audio_library/audio_fixtures.h"
#include "tests/support/test_support.h"

// The exported functions, compiled into this test program.
extern "C" {
BOOL WINAPI BASS_Init(int device, DWORD frequency, DWORD flags, HWND window, const GUID* clsid);
BOOL WINAPI BASS_Free();
AudioHandle WINAPI BASS_StreamCreateFile(BOOL memory, const void* file, std::uint64_t offset, std::uint64_t length,
                                         DWORD flags);
BOOL WINAPI BASS_ChannelPlay(AudioHandle channel, BOOL restart);
BOOL WINAPI BASS_GetDeviceInfo(DWORD device, AudioDeviceInfo* info);
}

// Allocations of this many bytes or more fail (as in a 32-bit process asked to copy a large
// memory stream); none fail unless a test says so.
static std::atomic<std::size_t> failAllocationsFrom{SIZE_MAX};

void* operator new(std::size_t size) {
    if (size >= failAllocationsFrom.load()) throw std::bad_alloc();
    if (void* p = HeapAlloc(GetProcessHeap(), 0, size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    if (p) HeapFree(GetProcessHeap(), 0, p);
}
void operator delete(void* p, std::size_t) noexcept {
    operator delete(p);
}

namespace {

// Runs call with every allocation of at least `from` bytes failing.
template <typename Call>
auto WithAllocationsFailingFrom(std::size_t from, Call call) {
    failAllocationsFrom = from;
    try {
        auto result = call();
        failAllocationsFrom = SIZE_MAX;
        return result;
    } catch (...) {
        failAllocationsFrom = SIZE_MAX;
        throw;
    }
}

TEST(AudioExportsTest, AllocationFailuresFailTheCallInsteadOfLeavingTheLibrary) {
    ASSERT_TRUE(BASS_Init(0, 44100, 0, nullptr, nullptr));
    const std::string bytes = ReadWholeFile(Fixture("click.wav"));
    ASSERT_GT(bytes.size(), 1000u);
    // The stream's copy of the memory block cannot be made.
    AudioHandle stream = 1;
    EXPECT_NO_THROW(stream = WithAllocationsFailingFrom(
                        bytes.size(), [&] { return BASS_StreamCreateFile(TRUE, bytes.data(), 0, bytes.size(), 0); }));
    EXPECT_EQ(stream, 0u);
    // Nothing at all can be allocated.
    AudioDeviceInfo info{};
    BOOL listed = TRUE;
    EXPECT_NO_THROW(listed = WithAllocationsFailingFrom(1, [&] { return BASS_GetDeviceInfo(0, &info); }));
    EXPECT_FALSE(listed);
    const std::string path = Fixture("click.wav");
    EXPECT_NO_THROW(
        stream = WithAllocationsFailingFrom(1, [&] { return BASS_StreamCreateFile(FALSE, path.c_str(), 0, 0, 0); }));
    EXPECT_EQ(stream, 0u);
    // With memory again, the same calls work.
    stream = BASS_StreamCreateFile(TRUE, bytes.data(), 0, bytes.size(), 0);
    EXPECT_NE(stream, 0u);
    EXPECT_TRUE(BASS_ChannelPlay(stream, TRUE));
    EXPECT_TRUE(BASS_Free());
}

// A memory block given as an address and a 64-bit offset and length: an offset that runs past the
// end of the address space does not wrap around to some other memory.
TEST(AudioExportsTest, MemoryBlocksOutsideTheAddressSpaceAreRefused) {
    ASSERT_TRUE(BASS_Init(0, 44100, 0, nullptr, nullptr));
    const std::string bytes = ReadWholeFile(Fixture("click.wav"));
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    // The same block, reached by an offset that wraps: refused.
    EXPECT_EQ(BASS_StreamCreateFile(TRUE, data + 16, std::uint64_t{0} - 16, bytes.size(), 0), 0u);
    // A length that runs past the end of the address space: refused before anything is copied.
    EXPECT_EQ(BASS_StreamCreateFile(TRUE, data, 0, std::uint64_t{0} - 1, 0), 0u);
    EXPECT_EQ(BASS_StreamCreateFile(TRUE, data, 0, UINTPTR_MAX - reinterpret_cast<std::uintptr_t>(data) + 1, 0), 0u);
    // The block itself, directly and through a plain offset, plays.
    EXPECT_NE(BASS_StreamCreateFile(TRUE, data, 0, bytes.size(), 0), 0u);
    EXPECT_NE(BASS_StreamCreateFile(TRUE, data - 16, 16, bytes.size(), 0), 0u);
    EXPECT_TRUE(BASS_Free());
}

// A program that unloads the library right after initialising a device: the threads the
// library started keep its code loaded until they end, so the program goes on unharmed.
TEST(AudioExportsTest, UnloadingRightAfterInitLeavesNoThreadWithoutItsCode) {
    sbtest::TempFolder folder;
    const std::string library = folder / "bass.dll";
    ASSERT_TRUE(WriteWholeFile(library, std::string(AudioLibraryImage())));
    const std::string probe = sbtest::CopyProbeTo(folder.Path());
    ASSERT_FALSE(probe.empty());
    for (int run = 0; run < 5; ++run) {
        // 3: the probe crashed.
        EXPECT_EQ(sbtest::RunProgram(sbtest::Quoted(probe) + " init-unload " + sbtest::Quoted(library)), 0)
            << "run " << run;
    }
}

}  // namespace
