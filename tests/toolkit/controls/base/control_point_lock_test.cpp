/*
 * Checks the hit test PointInRectF on a float rectangle, ToControlPoint's turning of a packed
 * message point or the cursor position into control coordinates, and try-locking a control's
 * Windows critical section. The point tests pass a window position and a control offset and read
 * back the difference. The lock test keeps the section busy on a second thread, which two
 * manual-reset events hold and then release, so the try-lock can be seen to fail and later
 * succeed. ControlLockAttempt is used as a scope guard, and a later thread's successful take shows
 * that the guard left the section again.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "toolkit/controls/base/control_lock.h"
#include "toolkit/controls/base/control_point.h"
#include "tests/support/test_support.h"

using namespace toolkit;

namespace {

// One hit-test case: a point and the expected 1 or 0.
struct InsideCase {
    int x;
    int y;
    int inside;
};

// Lets gtest print a case as its point in failure messages.
void PrintTo(const InsideCase& c, std::ostream* os) { *os << "(" << c.x << ", " << c.y << ")"; }

class PointInRectFTest : public ::testing::TestWithParam<InsideCase> {};

TEST_P(PointInRectFTest, EdgesAreInside) {
    // {10, 20, 30, 40}: x 10..40, y 20..60.
    EXPECT_EQ(PointInRectF(POINT{GetParam().x, GetParam().y}, drawing::RectF(10, 20, 30, 40)), GetParam().inside);
}

// The first cases lie on corners and edges and count as inside; the last four lie one pixel past
// each side.
INSTANTIATE_TEST_SUITE_P(Points, PointInRectFTest,
                         ::testing::Values(InsideCase{10, 20, 1}, InsideCase{40, 60, 1}, InsideCase{40, 20, 1},
                                           InsideCase{25, 40, 1}, InsideCase{41, 40, 0}, InsideCase{9, 40, 0},
                                           InsideCase{25, 61, 0}, InsideCase{25, 19, 0}));

TEST(PointInRectF, FractionalEdges) {
    const drawing::RectF r(10.5f, 0.0f, 9.5f, 10.0f);  // x 10.5..20
    EXPECT_EQ(PointInRectF(POINT{20, 5}, r), 1);
    // 10 lies left of 10.5 and is outside. 20 equals the right edge and counts as inside.
    EXPECT_EQ(PointInRectF(POINT{10, 5}, r), 0);
}

TEST(ToControlPoint, PackedPointsReadLowWordUnsignedAndHighWordSigned) {
    // MAKELONG packs 40000 in the low word and -5 in the high word. Read unsigned, the low word
    // gives 40000 - 100. Read signed, the high word gives -5 - 20 = -25.
    const LPARAM packed = static_cast<LPARAM>(static_cast<std::uint32_t>(MAKELONG(40000, -5)));
    const POINT p = ToControlPoint(std::nullopt, std::nullopt, 100, 20, packed);
    EXPECT_EQ(p.x, 40000 - 100) << "a large positive x, not a negative one";
    EXPECT_EQ(p.y, -25);
    // With a packed point the window position is ignored, and absent offsets count as 0, which
    // leaves 12 and 34.
    const POINT q = ToControlPoint(1000, 1000, std::nullopt, std::nullopt, MAKELPARAM(12, 34));
    EXPECT_EQ(q.x, 12) << "the window position plays no part with a packed point";
    EXPECT_EQ(q.y, 34);
}

TEST(ToControlPoint, WithoutAPackedPointTheCursorCounts) {
    POINT cursor{};
    ASSERT_TRUE(GetCursorPos(&cursor));
    // Without a packed point, the cursor is read and both position and offset are taken off it: 10
    // + 3 from x and 20 + 4 from y.
    const POINT p = ToControlPoint(10, 20, 3, 4, std::nullopt);
    EXPECT_EQ(p.x, cursor.x - 13);
    EXPECT_EQ(p.y, cursor.y - 24);
}

TEST(ToControlPoint, APackedZeroIsTheWindowsTopLeftNotTheCursor) {
    // Moved away from the window's corner, so that reading the cursor would show.
    ASSERT_TRUE(SetCursorPos(321, 234));
    // A packed 0 is still a packed point, so x is 0 - 3 and y is 0 - 4.
    const POINT p = ToControlPoint(10, 20, 3, 4, MAKELPARAM(0, 0));
    EXPECT_EQ(p.x, -3);
    EXPECT_EQ(p.y, -4);
}

TEST(ControlLock, NoLockAlwaysSucceeds) {
    // A null lock counts as taken. TryLockControl answers 1, unlocking null returns normally, and
    // an attempt on null is held.
    EXPECT_EQ(TryLockControl(nullptr), 1);
    UnlockControl(nullptr);
    const ControlLockAttempt attempt(nullptr);
    EXPECT_TRUE(attempt.Held());
}

TEST(ControlLock, ABusyLockSkipsTheGuardedWork) {
    CRITICAL_SECTION lock;
    InitializeCriticalSection(&lock);
    HANDLE held = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    HANDLE release = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    std::thread holder([&] {
        EnterCriticalSection(&lock);
        SetEvent(held);
        WaitForSingleObject(release, INFINITE);
        LeaveCriticalSection(&lock);
    });
    // Waits, within the test time limit, until the other thread has entered the section.
    ASSERT_EQ(WaitForSingleObject(held, sbtest::TestTime(10000)), WAIT_OBJECT_0);

    int guardedRuns = 0;
    // The section is held on the other thread, so the try-lock answers 0 instead of waiting.
    EXPECT_EQ(TryLockControl(&lock), 0);
    {
        const ControlLockAttempt attempt(&lock);
        if (attempt.Held()) ++guardedRuns;
    }
    EXPECT_EQ(guardedRuns, 0);

    SetEvent(release);
    holder.join();
    {
        // After the holder leaves, the attempt takes the section, and it releases it when its
        // scope ends.
        const ControlLockAttempt attempt(&lock);
        if (attempt.Held()) ++guardedRuns;
    }
    EXPECT_EQ(guardedRuns, 1);
    // The attempt left the lock: another thread can take it now.
    std::atomic<int> taken{-1};
    std::thread other([&] {
        taken = TryLockControl(&lock);
        if (taken == 1) UnlockControl(&lock);
    });
    other.join();
    EXPECT_EQ(taken, 1);
    CloseHandle(held);
    CloseHandle(release);
    DeleteCriticalSection(&lock);
}

}  // namespace
