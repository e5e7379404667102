// The web-browser host: the empty child where the control cannot be made, the control hosted in
// place where it can, its properties, and the rule that keeps it on its site.
#include "platform/web_browser_host.h"

#include <gtest/gtest.h>
#include <exdispid.h>
#include <oleauto.h>

#include <algorithm>
#include <atomic>
#include <string>
#include <vector>

#include "platform/form.h"
#include "platform/message_loop.h"
#include "platform/timer_routines.h"
#include "platform/web_browser_site.h"
#include "tests/support/http_test_server.h"
#include "tests/support/test_support.h"

namespace {

// The main form and the place of its browser control.
FormDescription BrowserMainForm() {
    FormDescription description;
    description.left = 50;
    description.top = 50;
    description.width = 775;
    description.height = 490;
    return description;
}
constexpr RECT kBrowserPlace = {62, 45, 62 + 704, 45 + 392};

RECT PlaceInParent(HWND child) {
    RECT place{};
    GetWindowRect(child, &place);
    MapWindowPoints(nullptr, GetParent(child), reinterpret_cast<POINT*>(&place), 2);
    return place;
}

bool HasVisibleStyle(HWND window) { return (GetWindowLongPtrA(window, GWL_STYLE) & WS_VISIBLE) != 0; }

void ExpectAtItsPlace(const WebBrowserHost& host, HWND form) {
    ASSERT_NE(host.Window(), nullptr);
    EXPECT_EQ(GetParent(host.Window()), form);
    const RECT place = PlaceInParent(host.Window());
    EXPECT_EQ(place.left, kBrowserPlace.left);
    EXPECT_EQ(place.top, kBrowserPlace.top);
    EXPECT_EQ(place.right, kBrowserPlace.right);
    EXPECT_EQ(place.bottom, kBrowserPlace.bottom);
}

// A class that no system has: the control cannot be made.
constexpr CLSID kNoSuchControl = {0x6f1c2a9e, 0x93b1, 0x4c7e, {0x9a, 0x51, 0x0d, 0x7e, 0x35, 0x12, 0xa4, 0x88}};
// Making the control can take Wine seconds (its OLE service start times out here); a waiting
// limit, scaled by TestTime where it is used.
constexpr DWORD kSettle = 30000;

TEST(WebBrowserHostTest, WithoutTheControlTheEmptyChildKeepsItsPlaceAddressAndVisibility) {
    Form form;
    WebBrowserHost host(kNoSuchControl);
    form.SetControlsRoutine([&](Form& f) { host.Create(f.Handle(), 62, 45, 704, 392); });
    ASSERT_TRUE(form.Create(BrowserMainForm()));
    ASSERT_TRUE(host.Settle(sbtest::TestTime(kSettle)));
    EXPECT_FALSE(host.HasControl());
    ExpectAtItsPlace(host, form.Handle());
    EXPECT_EQ(GetWindow(host.Window(), GW_CHILD), nullptr) << "empty";
    EXPECT_TRUE(host.IsVisible());
    EXPECT_TRUE(HasVisibleStyle(host.Window()));

    host.SetVisible(false);
    EXPECT_FALSE(host.IsVisible());
    ASSERT_TRUE(host.Settle(sbtest::TestTime(kSettle)));
    EXPECT_FALSE(HasVisibleStyle(host.Window()));
    EXPECT_TRUE(host.SetAddress("https://www.example.com/software.html"));
    EXPECT_EQ(host.Address(), "https://www.example.com/software.html");
    host.SetVisible(true);
    ASSERT_TRUE(host.Settle(sbtest::TestTime(kSettle)));
    EXPECT_TRUE(HasVisibleStyle(host.Window()));
    EXPECT_EQ(host.Address(), "https://www.example.com/software.html");

    EXPECT_FALSE(host.SetAddress("http://www.example.com/"));
    EXPECT_EQ(host.Address(), "");
}

TEST(WebBrowserHostTest, AHiddenHostMakesItsWindowAndControlWhenFirstShown) {
    Form form;
    ASSERT_TRUE(form.Create(BrowserMainForm()));
    WebBrowserHost host;
    host.SetVisible(false);
    host.SetAddress("https://www.example.com/");
    ASSERT_TRUE(host.Create(form.Handle(), 62, 45, 704, 392));
    EXPECT_FALSE(host.Create(form.Handle(), 0, 0, 1, 1)) << "one child window";
    EXPECT_FALSE(host.Settle(0)) << "nothing is made while the host was never shown";
    EXPECT_EQ(host.Window(), nullptr);
    EXPECT_EQ(host.Address(), "https://www.example.com/");

    host.SetVisible(true);
    ASSERT_TRUE(host.Settle(sbtest::TestTime(kSettle)));
    ExpectAtItsPlace(host, form.Handle());
    EXPECT_TRUE(HasVisibleStyle(host.Window()));
    EXPECT_EQ(host.Address(), "https://www.example.com/");
}

TEST(WebBrowserHostTest, TheControlIsActivatedInPlaceWhereItCanBeMade) {
    Form form;
    WebBrowserHost host;
    form.SetControlsRoutine([&](Form& f) { host.Create(f.Handle(), 62, 45, 704, 392); });
    ASSERT_TRUE(form.Create(BrowserMainForm()));
    ASSERT_TRUE(host.Settle(sbtest::TestTime(kSettle)));
    ExpectAtItsPlace(host, form.Handle());
    if (!host.HasControl()) GTEST_SKIP() << "this system cannot make the web-browser control";

    // The control's own window lies in the host's child, filling it.
    const HWND control = GetWindow(host.Window(), GW_CHILD);
    ASSERT_NE(control, nullptr);
    RECT inside{};
    GetClientRect(host.Window(), &inside);
    const RECT place = PlaceInParent(control);
    EXPECT_EQ(place.right - place.left, inside.right);
    EXPECT_EQ(place.bottom - place.top, inside.bottom);

    form.SetVisible(true);
    // Loading starts and the call returns; nothing waits for the page.
    EXPECT_TRUE(host.SetAddress("https://www.example.com/questions.html"));
    EXPECT_EQ(host.Address(), "https://www.example.com/questions.html");
    host.SetVisible(false);
    ASSERT_TRUE(host.Settle(sbtest::TestTime(kSettle)));
    EXPECT_FALSE(IsWindowVisible(control));
    host.SetVisible(true);
    ASSERT_TRUE(host.Settle(sbtest::TestTime(kSettle)));
    EXPECT_TRUE(IsWindowVisible(control));
    EXPECT_FALSE(host.SetAddress("file:///C:/windows/win.ini"));
    EXPECT_EQ(host.Address(), "");

    // The form goes first: its child goes on its own thread, closing the control first; the host
    // ends quietly later.
    form.Destroy();
    const ULONGLONG deadline = GetTickCount64() + sbtest::TestTime(kSettle);
    while ((host.Window() || host.HasControl()) && GetTickCount64() < deadline) {
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchThreadMessage(msg);
        Sleep(5);
    }
    EXPECT_EQ(host.Window(), nullptr);
    EXPECT_FALSE(host.HasControl());
}

// Runs of a routine of the program's code that it never set for a timer (on the control's thread).
std::atomic<int> unsetRoutineRuns{0};
void CALLBACK UnsetRoutine(HWND, UINT, UINT_PTR, DWORD) { ++unsetRoutineRuns; }

// Runs of a routine the program set for a timer of its own on another thread.
std::atomic<int> setRoutineRuns{0};
void CALLBACK SetRoutine(HWND, UINT, UINT_PTR, DWORD) { ++setRoutineRuns; }

// What a tick of a timer set with SetRoutine names in lParam: under Wine a handle of Wine's own
// for the routine (0xFFFF0000 and up), which lies outside every module. 0 when no tick came.
LPARAM RoutineAsTicksNameIt(HWND window) {
    constexpr UINT_PTR kTimer = 0x7e;
    if (!SetTimer(window, kTimer, USER_TIMER_MINIMUM, SetRoutine)) return 0;
    LPARAM named = 0;
    sbtest::PumpMessagesUntil(
        [&] {
            MSG msg;
            if (PeekMessageA(&msg, window, WM_TIMER, WM_TIMER, PM_REMOVE) && msg.wParam == kTimer) named = msg.lParam;
            return named != 0;
        },
        kSettle);
    KillTimer(window, kTimer);
    return named;
}

// Another module's export that has the form of a timer routine: the system's SendMessageA, which
// sends the tick on to the window it names.
LPARAM SystemExportAsRoutine() {
    return reinterpret_cast<LPARAM>(GetProcAddress(GetModuleHandleA("user32.dll"), "SendMessageA"));
}

// The timer ID of the messages posted with that export, and the sends it made on the control's
// thread.
constexpr WPARAM kExportTimer = 0x5e5d;
std::atomic<int> exportSends{0};

LRESULT CALLBACK NoteExportSends(int code, WPARAM sent, LPARAM message) {
    const CWPSTRUCT& call = *reinterpret_cast<const CWPSTRUCT*>(message);
    if (code == HC_ACTION && call.message == WM_TIMER && call.wParam == kExportTimer) ++exportSends;
    return CallNextHookEx(nullptr, code, sent, message);
}

// A WM_NULL posted behind other messages: the thread that takes it has handed those out.
constexpr WPARAM kMarker = 0x5eed;
std::atomic<bool> markerTaken{false};

LRESULT CALLBACK NoteMarker(int code, WPARAM removal, LPARAM message) {
    const MSG& msg = *reinterpret_cast<const MSG*>(message);
    if (code == HC_ACTION && removal == PM_REMOVE && msg.message == WM_NULL && msg.wParam == kMarker) {
        markerTaken = true;
    }
    return CallNextHookEx(nullptr, code, removal, message);
}

// Adds a window found to a list of them.
BOOL CALLBACK AddWindow(HWND window, LPARAM list) {
    reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
    return TRUE;
}

// The host's child, the windows of the thread and the windows inside them.
std::vector<HWND> WindowsOfTheControlsThread(HWND child) {
    std::vector<HWND> windows{child};
    EnumChildWindows(child, AddWindow, reinterpret_cast<LPARAM>(&windows));
    std::vector<HWND> topLevel;
    EnumThreadWindows(GetWindowThreadProcessId(child, nullptr), AddWindow, reinterpret_cast<LPARAM>(&topLevel));
    for (const HWND window : topLevel) {
        windows.push_back(window);
        EnumChildWindows(window, AddWindow, reinterpret_cast<LPARAM>(&windows));
    }
    return windows;
}

// The control's thread, whose windows are mostly the control's own: a WM_TIMER another process
// posts to any of them never runs what it names: a routine of the program's code, a handle Wine
// holds for a routine the program set, or another module's export.
TEST(WebBrowserHostTest, ItsThreadRunsNoRoutineAPostedTimerNames) {
    Form form;
    WebBrowserHost host;
    form.SetControlsRoutine([&](Form& f) { host.Create(f.Handle(), 62, 45, 704, 392); });
    ASSERT_TRUE(form.Create(BrowserMainForm()));
    ASSERT_TRUE(host.Settle(sbtest::TestTime(kSettle)));
    if (!host.HasControl()) GTEST_SKIP() << "this system cannot make the web-browser control";
    const std::vector<HWND> windows = WindowsOfTheControlsThread(host.Window());
    const auto control = std::find_if(windows.begin(), windows.end(), [](HWND window) { return !IsProgramWindow(window); });
    ASSERT_NE(control, windows.end()) << "the control's own windows are there";
    const LPARAM handle = RoutineAsTicksNameIt(form.Handle());
    ASSERT_NE(handle, 0);

    unsetRoutineRuns = 0;
    setRoutineRuns = 0;
    exportSends = 0;
    const DWORD thread = GetWindowThreadProcessId(host.Window(), nullptr);
    const HHOOK sends = SetWindowsHookExA(WH_CALLWNDPROC, NoteExportSends, nullptr, thread);
    ASSERT_NE(sends, nullptr);
    for (const HWND window : windows) {
        ASSERT_TRUE(sbtest::PostFromAnotherProcess(window, WM_TIMER, 7, reinterpret_cast<LPARAM>(&UnsetRoutine)));
    }
    ASSERT_TRUE(sbtest::PostFromAnotherProcess(*control, WM_TIMER, 7, handle));
    ASSERT_TRUE(sbtest::PostFromAnotherProcess(*control, WM_TIMER, kExportTimer, SystemExportAsRoutine()));
    markerTaken = false;
    const HHOOK marker = SetWindowsHookExA(WH_GETMESSAGE, NoteMarker, nullptr, thread);
    ASSERT_NE(marker, nullptr);
    PostMessageA(host.Window(), WM_NULL, kMarker, 0);
    EXPECT_TRUE(sbtest::PumpMessagesUntil([] { return markerTaken.load(); }, kSettle));
    UnhookWindowsHookEx(marker);
    UnhookWindowsHookEx(sends);
    EXPECT_EQ(unsetRoutineRuns.load(), 0) << "a routine of the program's code";
    EXPECT_EQ(setRoutineRuns.load(), 0) << "a handle for a routine the program set";
    EXPECT_EQ(exportSends.load(), 0) << "another module's export";
}

// A page that never answers (the local server keeps the connection open and sends nothing), and
// whatever the control does meanwhile on its way to a page (under Wine it waits seconds at a time
// for a browser engine it does not have): showing, hiding and loading return at once. The bound
// is a guard against a hang, far above what a call takes; the figures are the benchmark's.
TEST(WebBrowserHostTest, ShowingHidingAndLoadingNeverWaitForThePage) {
    sbtest::HttpTestServer server([](const sbtest::HttpTestRequest&) { return sbtest::HttpTestReply::Silent(); });
    const std::string page = "https://127.0.0.1:" + std::to_string(server.Port()) + "/page.html";
    Form form;
    WebBrowserHost host;
    form.SetControlsRoutine([&](Form& f) { host.Create(f.Handle(), 62, 45, 704, 392); });
    ASSERT_TRUE(form.Create(BrowserMainForm()));
    form.SetVisible(true);
    ASSERT_TRUE(host.Settle(sbtest::TestTime(kSettle)));

    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    double longest = 0;
    const auto timed = [&](auto&& call) {
        LARGE_INTEGER begin, end;
        QueryPerformanceCounter(&begin);
        call();
        QueryPerformanceCounter(&end);
        longest = std::max(longest, static_cast<double>(end.QuadPart - begin.QuadPart) * 1000.0 /
                                        static_cast<double>(frequency.QuadPart));
    };
    for (int round = 0; round < 6; ++round) {
        timed([&] { host.SetAddress(page); });
        timed([&] { host.SetVisible(true); });
        // The loop runs on while the page loads: the window is painted, the control works.
        const ULONGLONG end = GetTickCount64() + 300;
        while (GetTickCount64() < end) {
            MSG msg;
            while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
                timed([&] { DispatchThreadMessage(msg); });
            }
            Sleep(5);
        }
        timed([&] { host.SetVisible(false); });
    }
    EXPECT_LT(longest, 1000.0) << "a call waited for the page";
    timed([&] { host.Destroy(); });
    EXPECT_LT(longest, 5000.0) << "closing waits a bounded time";
}

TEST(WebBrowserHostTest, TheControlStaysOnTheHostOfItsAddress) {
    const struct {
        const char* home;
        const char* address;
        bool allowed;
    } cases[] = {
        {"www.example.com", "https://www.example.com/", true},
        {"www.example.com", "https://WWW.Example.COM/a?b#c", true},
        {"www.example.com", "https://www.example.com:8443/x", true},
        {"www.example.com", "about:blank", true},
        {"", "about:blank", true},
        {"www.example.com", "http://www.example.com/", false},
        {"www.example.com", "https://example.com/", false},
        {"www.example.com", "https://www.example.com.evil.test/", false},
        {"www.example.com", "https://evil.test/?www.example.com", false},
        {"www.example.com", "https://www.example.com@evil.test/", false},
        {"www.example.com", "javascript:alert(1)", false},
        {"www.example.com", "file:///C:/windows/win.ini", false},
        {"www.example.com", "res://ieframe.dll/navcancl.htm", false},
        {"www.example.com", "", false},
        {"", "https://www.example.com/", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(BrowserMayNavigate(c.home, c.address), c.allowed) << c.home << " -> " << c.address;
    }
}

// The control's events as it sends them: arguments last first, by reference where it says so.
class BrowserEventsTest : public ::testing::Test {
protected:
    void SetUp() override {
        site = new BrowserSite(nullptr, [this](IDispatch* frame, std::wstring_view address) {
            asked.emplace_back(address);
            askedFrame = frame;
            return address == L"https://www.example.com/next";
        });
    }
    void TearDown() override {
        site->Release();
        SysFreeString(url.bstrVal);
    }

    // Sends BeforeNavigate2 for the address and returns the cancel flag the site left.
    VARIANT_BOOL BeforeNavigate(const wchar_t* address) {
        SysFreeString(url.bstrVal);
        url.vt = VT_BSTR;
        url.bstrVal = SysAllocString(address);
        VARIANTARG arguments[7];
        for (VARIANTARG& a : arguments) VariantInit(&a);
        arguments[6].vt = VT_DISPATCH;
        arguments[6].pdispVal = static_cast<IDispatch*>(site);
        arguments[5].vt = VT_VARIANT | VT_BYREF;
        arguments[5].pvarVal = &url;
        arguments[0].vt = VT_BOOL | VT_BYREF;
        arguments[0].pboolVal = &cancel;
        cancel = 2;  // neither answer
        DISPPARAMS parameters{arguments, nullptr, 7, 0};
        site->Invoke(DISPID_BEFORENAVIGATE2, IID_NULL, 0, DISPATCH_METHOD, &parameters, nullptr, nullptr, nullptr);
        return cancel;
    }

    BrowserSite* site = nullptr;
    std::vector<std::wstring> asked;
    IDispatch* askedFrame = nullptr;
    VARIANT url{};
    VARIANT_BOOL cancel = 0;
};

TEST_F(BrowserEventsTest, NavigationsAskTheHostAndAreCancelledWhenItRefuses) {
    EXPECT_EQ(BeforeNavigate(L"https://www.example.com/next"), VARIANT_FALSE);
    EXPECT_EQ(BeforeNavigate(L"https://evil.test/"), VARIANT_TRUE);
    EXPECT_EQ(asked, (std::vector<std::wstring>{L"https://www.example.com/next", L"https://evil.test/"}));
    EXPECT_EQ(askedFrame, static_cast<IDispatch*>(site));

    site->Detach();
    EXPECT_EQ(BeforeNavigate(L"https://www.example.com/next"), VARIANT_TRUE) << "a site let go allows nothing";
    EXPECT_EQ(asked.size(), 2u);
}

TEST_F(BrowserEventsTest, MalformedEventsAreCancelledOrLeftAlone) {
    // The address is no text: cancelled.
    VARIANTARG arguments[7];
    for (VARIANTARG& a : arguments) VariantInit(&a);
    arguments[6].vt = VT_DISPATCH;
    arguments[6].pdispVal = static_cast<IDispatch*>(site);
    arguments[5].vt = VT_I4;
    arguments[0].vt = VT_BOOL | VT_BYREF;
    arguments[0].pboolVal = &cancel;
    DISPPARAMS parameters{arguments, nullptr, 7, 0};
    cancel = 2;
    site->Invoke(DISPID_BEFORENAVIGATE2, IID_NULL, 0, DISPATCH_METHOD, &parameters, nullptr, nullptr, nullptr);
    EXPECT_EQ(cancel, VARIANT_TRUE);
    EXPECT_TRUE(asked.empty());

    // Wrong argument counts or a cancel flag that is no reference: nothing is written anywhere.
    cancel = 2;
    parameters.cArgs = 6;
    site->Invoke(DISPID_BEFORENAVIGATE2, IID_NULL, 0, DISPATCH_METHOD, &parameters, nullptr, nullptr, nullptr);
    parameters.cArgs = 7;
    arguments[0].vt = VT_BOOL;
    site->Invoke(DISPID_BEFORENAVIGATE2, IID_NULL, 0, DISPATCH_METHOD, &parameters, nullptr, nullptr, nullptr);
    EXPECT_EQ(cancel, 2);
    EXPECT_EQ(site->Invoke(DISPID_BEFORENAVIGATE2, IID_NULL, 0, DISPATCH_METHOD, nullptr, nullptr, nullptr, nullptr),
              S_OK);
}

TEST_F(BrowserEventsTest, NewWindowsAreNeverMade) {
    // NewWindow2 (window out, cancel) and NewWindow3 (window out, cancel, flags, context address,
    // address), last first.
    const struct {
        DISPID id;
        UINT count;
    } events[] = {{DISPID_NEWWINDOW2, 2}, {DISPID_NEWWINDOW3, 5}};
    for (const auto& event : events) {
        VARIANTARG arguments[5];
        for (VARIANTARG& a : arguments) VariantInit(&a);
        IDispatch* window = nullptr;
        arguments[event.count - 1].vt = VT_DISPATCH | VT_BYREF;
        arguments[event.count - 1].ppdispVal = &window;
        arguments[event.count - 2].vt = VT_BOOL | VT_BYREF;
        arguments[event.count - 2].pboolVal = &cancel;
        DISPPARAMS parameters{arguments, nullptr, event.count, 0};
        cancel = VARIANT_FALSE;
        site->Invoke(event.id, IID_NULL, 0, DISPATCH_METHOD, &parameters, nullptr, nullptr, nullptr);
        EXPECT_EQ(cancel, VARIANT_TRUE) << event.id;
        EXPECT_EQ(window, nullptr);
    }
}

}  // namespace
