// The HTTP worker against a server on 127.0.0.1 run by the test itself.
#include "platform/http_request.h"

#include <windows.h>
#include <tlhelp32.h>
#include <wininet.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "platform/code_page.h"
#include "platform/timer_routines.h"
#include "platform/win_inet.h"
#include "tests/support/http_test_server.h"
#include "tests/support/test_support.h"

using sbtest::HttpTestReply;
using sbtest::HttpTestRequest;
using sbtest::HttpTestServer;

namespace {

// Answers every request with its own target, so a test can compare the body against the exact path
// the server received.
HttpTestReply Echo(const HttpTestRequest& r) { return HttpTestReply::Make("answer to " + r.target); }

// Counts the threads this process owns right now, for comparing before and after a request.
int ThreadsOfThisProcess() {
    // The snapshot lists the threads of every process on the machine, so the loop below keeps only
    // those whose owner is this process.
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
    THREADENTRY32 entry{};
    entry.dwSize = sizeof(entry);
    int count = 0;
    for (BOOL more = Thread32First(snapshot, &entry); more; more = Thread32Next(snapshot, &entry)) {
        if (entry.th32OwnerProcessID == GetCurrentProcessId()) ++count;
    }
    CloseHandle(snapshot);
    return count;
}

// With no options, SendHttpRequest sends a GET and returns the body as received.
TEST(HttpRequestTest, GetSendsThePathAndTheDefaultHeaders) {
    HttpTestServer server(Echo);
    // A Chinese query with a blank and a "/" arrives as its GBK bytes, percent-encoded.
    std::string url = server.Url("/so.php/" + PercentEncode("夜曲 a/b") + ".html");
    const std::string body = SendHttpRequest(url);
    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 1u);
    const HttpTestRequest& r = requests[0];
    // The target keeps the path's own "/" separators, while the "/" inside the encoded query stays
    // escaped as %2F.
    EXPECT_EQ(r.requestLine, "GET /so.php/%D2%B9%C7%FA%20a%2Fb.html HTTP/1.1");
    EXPECT_EQ(body, "answer to /so.php/%D2%B9%C7%FA%20a%2Fb.html");
    EXPECT_EQ(r.Header("User-Agent"), kDefaultHttpAgent);
    // With no headers given, the Referer is the requested URL itself.
    EXPECT_EQ(r.Header("Referer"), url);
    EXPECT_EQ(r.Header("Accept-Language"), "zh-cn");
    EXPECT_EQ(r.Header("Accept").substr(0, 20), "image/gif, image/bmp");
    EXPECT_EQ(r.Header("Host"), server.HostPort());
    // No cookie text means no Cookie header at all, not an empty one.
    EXPECT_FALSE(r.HasHeader("Cookie"));
}

TEST(HttpRequestTest, UrlWithoutSchemeGetsHttp) {
    HttpTestServer server(Echo);
    std::string url = server.HostPort() + "/x?y=1";
    EXPECT_EQ(SendHttpRequest(url), "answer to /x?y=1");
    EXPECT_EQ(url, "http://" + server.HostPort() + "/x?y=1");
    std::string blank = "   ";
    // A URL of blanks alone sends nothing and answers an empty body; the count staying at 1 shows
    // no request reached the server.
    EXPECT_EQ(SendHttpRequest(blank), "");
    EXPECT_TRUE(server.Requests().size() == 1u);
}

TEST(HttpRequestTest, ExtraHeadersAgentAndRefererNo) {
    HttpTestServer server(Echo);
    std::string url = server.Url("/h");
    HttpRequestOptions options;
    // The extra headers are lines split on CRLF. "RefererNo" is a switch, not a header, and a
    // given User-Agent replaces the default with its surrounding blanks trimmed.
    options.headers = "User-Agent:  Tester/1.0 \r\nX-Extra: 1\r\nRefererNo";
    options.cookies = "sid=42";
    SendHttpRequest(url, options);
    ASSERT_EQ(server.Requests().size(), 1u);
    const HttpTestRequest r = server.Requests()[0];
    EXPECT_EQ(r.Header("User-Agent"), "Tester/1.0");
    EXPECT_EQ(r.Header("X-Extra"), "1");
    EXPECT_FALSE(r.HasHeader("Referer"));
    // The switch itself never reaches the wire, not even as part of another header.
    EXPECT_EQ(r.raw.find("RefererNo"), std::string::npos);
    // Cookie text in the options becomes the request's Cookie header.
    EXPECT_EQ(r.Header("Cookie"), "sid=42");
}

TEST(HttpRequestTest, PostSendsItsBody) {
    HttpTestServer server([](const HttpTestRequest& r) { return HttpTestReply::Make("got " + r.body); });
    std::string url = server.Url("/form");
    HttpRequestOptions options;
    // Method 1 is POST here, as the expected method on the server side shows.
    options.method = 1;
    options.postData = "a=1&b=%E4";
    EXPECT_EQ(SendHttpRequest(url, options), "got a=1&b=%E4");
    const HttpTestRequest r = server.Requests().at(0);
    EXPECT_EQ(r.method, "POST");
    EXPECT_EQ(r.Header("Content-Type"), "application/x-www-form-urlencoded");
    // The length is that of "a=1&b=%E4": 9 characters, sent as written with no further encoding.
    EXPECT_EQ(r.Header("Content-Length"), "9");
}

// By default a 302 is followed and the body comes from the new location. With redirects off, the
// 302's own body comes back instead.
TEST(HttpRequestTest, RedirectsFollowedOnlyWhenAllowed) {
    HttpTestServer server([](const HttpTestRequest& r) {
        if (r.target == "/from") return HttpTestReply::Make("moved", "Location: /to\r\n", "302 Found");
        return HttpTestReply::Make("arrived");
    });
    std::string url = server.Url("/from");
    EXPECT_EQ(SendHttpRequest(url), "arrived");
    HttpRequestOptions stay;
    stay.allowRedirect = false;
    std::string headers;
    // answerHeaders receives the raw header text of the answer, starting with its status line.
    stay.answerHeaders = &headers;
    EXPECT_EQ(SendHttpRequest(url, stay), "moved");
    // "HTTP/1.1 302 Found" is 18 characters, plus CRLF makes 20, so the comparison covers the
    // status line exactly.
    EXPECT_EQ(headers.substr(0, 20), "HTTP/1.1 302 Found\r\n");
}

// The cookies an answer sets: collected as "name=value;" in their order, and every one put into the
// system's cookie store for the host, its attributes as written, without being asked.
TEST(HttpRequestTest, EverySetCookieLineIsCollectedAndStored) {
    // Both cookie names carry the process ID, so runs in different processes never find each
    // other's cookies in the shared system store.
    const std::string a = "sbA" + std::to_string(GetCurrentProcessId());
    const std::string b = "sbB" + std::to_string(GetCurrentProcessId());
    HttpTestServer server([&](const HttpTestRequest&) {
        return HttpTestReply::Make("c", "Set-Cookie: " + a + "=1; path=/c\r\nset-cookie: " + b + "=two; path=/c\r\n");
    });
    // The cookies hold to /c/: no other case's request to this host carries them.
    std::string url = server.Url("/c/");
    std::string cookies;
    HttpRequestOptions options;
    options.answerCookies = &cookies;
    EXPECT_EQ(SendHttpRequest(url, options), "c");
    // Both lines are collected, whatever the case of "Set-Cookie", in the order the answer gives
    // them, each as "name=value;" with its attributes dropped.
    EXPECT_EQ(cookies, a + "=1;" + b + "=two;");

    char stored[1024] = {};
    DWORD size = sizeof(stored);
    // A null cookie name asks the system store for every cookie that applies to this URL, which
    // shows the worker stored them itself.
    ASSERT_TRUE(InternetGetCookieA(url.c_str(), nullptr, stored, &size));
    EXPECT_NE(std::string(stored).find(a + "=1"), std::string::npos) << stored;
    EXPECT_NE(std::string(stored).find(b + "=two"), std::string::npos) << stored;
    // Setting each cookie again with an expiry in the past removes it from the store, so it does
    // not outlive the test.
    for (const std::string& name : {a, b}) {
        InternetSetCookieA("http://127.0.0.1/c/", name.c_str(), "x; path=/c; expires=Sat, 01-Jan-2000 00:00:00 GMT");
    }
}

// The request's flags as the cookie text and the scheme have them, and the store each cookie of
// the answer goes to, over WinINet whose exchange with the server is played by the test.
struct CookieFlagsCase {
    const char* name;
    const char* url;
    const char* cookies;
    bool redirect;
    DWORD flags;
    const char* cookieSite;  // where the answer's cookies are stored
};
// Lets gtest print a failing case by its name instead of dumping the struct's bytes.
void PrintTo(const CookieFlagsCase& c, std::ostream* os) { *os << c.name; }

// Each case replaces WinINet's table entries with the hooks below. Only HttpOpenRequestA still
// reaches the real WinINet, so the flags and cookie handling can be checked with no server.
class CookieFlagsTest : public ::testing::TestWithParam<CookieFlagsCase> {
protected:
    struct StoredCookie {
        std::string site, name, data;
        // The defaulted comparison lets EXPECT_EQ compare whole vectors of stored cookies.
        bool operator==(const StoredCookie&) const = default;
    };
    // These are static because the hooks are plain function pointers with no object to reach.
    static inline DWORD flags_ = 0;
    static inline std::vector<StoredCookie> stored_;
    static inline decltype(&HttpOpenRequestA) realOpenRequest_ = nullptr;

    // Records the request flags, then opens a real request handle, so the later faked calls are
    // given a valid handle.
    static HINTERNET WINAPI OpenRequest(HINTERNET h, LPCSTR a, LPCSTR b, LPCSTR c, LPCSTR d, LPCSTR* e, DWORD flags,
                                        DWORD_PTR g) {
        flags_ = flags;
        return realOpenRequest_(h, a, b, c, d, e, flags, g);
    }
    // Reports success without sending anything.
    static BOOL WINAPI Send(HINTERNET, LPCSTR, DWORD, LPVOID, DWORD) { return TRUE; }
    // Zero bytes on success means the body ends at once, so the answer's body is empty.
    static BOOL WINAPI Read(HINTERNET, LPVOID, DWORD, LPDWORD got) {
        *got = 0;
        return TRUE;
    }
    // Whatever is asked, hands back the same raw header text. That text has two cookie lines, one
    // of them in lower case.
    static BOOL WINAPI Query(HINTERNET, DWORD, LPVOID buffer, LPDWORD length, LPDWORD) {
        const std::string raw = "HTTP/1.1 200 OK\r\nSet-Cookie: a=1; path=/\r\nset-cookie: b=two\r\n\r\n";
        // The buffer must hold the text plus its terminating NUL, otherwise the call fails as if
        // it were too small.
        if (*length <= raw.size()) return FALSE;
        std::copy(raw.begin(), raw.end(), static_cast<char*>(buffer));
        static_cast<char*>(buffer)[raw.size()] = '\0';
        *length = static_cast<DWORD>(raw.size());
        return TRUE;
    }
    // Records where each cookie would be stored, instead of writing into the system store.
    static BOOL WINAPI SetCookie(LPCSTR site, LPCSTR name, LPCSTR data) {
        stored_.push_back({site, name, data});
        return TRUE;
    }
};

TEST_P(CookieFlagsTest, FlagsAndCookieStore) {
    const CookieFlagsCase& c = GetParam();
    // Saves the whole function table and puts it back on scope exit, even when an ASSERT returns
    // early, so later tests get the real WinINet.
    struct Restore {
        WinInetFunctions saved = WinInet();
        ~Restore() { WinInet() = saved; }
    } restore;
    // Complete() must hold before the swap, since realOpenRequest_ is taken from this table.
    ASSERT_TRUE(WinInet().Complete());
    flags_ = 0;
    stored_.clear();
    realOpenRequest_ = WinInet().HttpOpenRequestA;
    WinInet().HttpOpenRequestA = OpenRequest;
    WinInet().HttpSendRequestA = Send;
    WinInet().InternetReadFile = Read;
    WinInet().HttpQueryInfoA = Query;
    WinInet().InternetSetCookieA = SetCookie;
    std::string url = c.url;
    HttpRequestOptions options;
    options.cookies = c.cookies;
    options.allowRedirect = c.redirect;
    std::string collected;
    options.answerCookies = &collected;
    SendHttpRequest(url, options);
    // Compared exactly, so any extra or missing flag fails the case.
    EXPECT_EQ(flags_, c.flags);
    EXPECT_EQ(collected, "a=1;b=two;");
    const std::string site = c.cookieSite;
    // The store is keyed by scheme and host only, and each cookie keeps its attributes exactly as
    // the answer wrote them.
    EXPECT_EQ(stored_, (std::vector<StoredCookie>{{site, "a", "1; path=/"}, {site, "b", "two"}}));
}

// The flags every plain http request carries, before cookie text or the redirect switch add
// theirs.
constexpr DWORD kPlainFlags = INTERNET_FLAG_RELOAD | INTERNET_FLAG_NEED_FILE | INTERNET_FLAG_IGNORE_REDIRECT_TO_HTTPS;

// Non-blank cookie text adds NO_COOKIES and redirects off adds NO_AUTO_REDIRECT, but only for
// http. Text of blanks counts as none. An https request carries SECURE alone, whatever its cookies
// or redirect switch.
INSTANTIATE_TEST_SUITE_P(
    Table, CookieFlagsTest,
    ::testing::Values(
        CookieFlagsCase{"NoCookieText", "http://127.0.0.1/p", "", true, kPlainFlags, "http://127.0.0.1"},
        CookieFlagsCase{"BlankCookieText", "http://127.0.0.1/p", "  ", true, kPlainFlags, "http://127.0.0.1"},
        CookieFlagsCase{"CookieText", "http://127.0.0.1/p", "sid=1", true, kPlainFlags | INTERNET_FLAG_NO_COOKIES,
                        "http://127.0.0.1"},
        CookieFlagsCase{"NoRedirect", "http://127.0.0.1/p", "", false, kPlainFlags | INTERNET_FLAG_NO_AUTO_REDIRECT,
                        "http://127.0.0.1"},
        CookieFlagsCase{"Https", "https://127.0.0.1/p", "", true, INTERNET_FLAG_SECURE, "https://127.0.0.1"},
        CookieFlagsCase{"HttpsWithCookieTextAndNoRedirect", "https://127.0.0.1/p", "sid=1", false,
                        INTERNET_FLAG_SECURE, "https://127.0.0.1"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(HttpRequestTest, ResultTypesAndBodyLimit) {
    HttpTestServer server([](const HttpTestRequest& r) {
        if (r.target == "/utf8") return HttpTestReply::Make("\xE4\xB8\xAD\xE6\x96\x87");
        if (r.target == "/big5") return HttpTestReply::Make("\xA4\xA4\xA4\xE5");
        return HttpTestReply::Make(std::string(10000, 'x'));
    });
    std::string url = server.Url("/utf8");
    HttpRequestOptions options;
    // The default result type gives the body's bytes unchanged.
    EXPECT_EQ(SendHttpRequest(url, options), "\xE4\xB8\xAD\xE6\x96\x87");
    // Each result type converts the body bytes from the encoding it names, so the same text comes
    // back from two different byte sequences.
    options.resultType = kHttpBodyUtf8;
    EXPECT_EQ(SendHttpRequest(url, options), "中文");
    url = server.Url("/big5");
    options.resultType = kHttpBodyBig5;
    EXPECT_EQ(SendHttpRequest(url, options), "中文");
    url = server.Url("/big");
    options.resultType = kHttpBodyBytes;
    EXPECT_EQ(SendHttpRequest(url, options).size(), 10000u);
    // maxBodyBytes cuts the body off: 3000 of the 10000 bytes served.
    options.maxBodyBytes = 3000;
    EXPECT_EQ(SendHttpRequest(url, options).size(), 3000u);
}

TEST(HttpRequestTest, NoServerGivesAnEmptyBody) {
    int port;
    {
        HttpTestServer gone(Echo);
        port = gone.Port();
    }
    std::string url = "http://127.0.0.1:" + std::to_string(port) + "/";
    std::string headers = "untouched", cookies = "untouched";
    HttpRequestOptions options;
    options.answerHeaders = &headers;
    options.answerCookies = &cookies;
    // A long time-out, so the result comes from the refused connection and not from the deadline.
    options.timeoutSeconds = 20;
    EXPECT_EQ(SendHttpRequest(url, options), "");
    // The cookies output is emptied even when no answer arrives.
    EXPECT_EQ(cookies, "");
    // No status line reaches the headers output, since no answer arrived.
    EXPECT_EQ(headers.find("HTTP/"), std::string::npos);
}

// Counted by the timer routine only while the thread waiting on the request dispatches its
// messages.
int timerTicks = 0;
void CALLBACK CountTick(HWND, UINT, UINT_PTR, DWORD) { ++timerTicks; }

TEST(HttpRequestTest, SilentServerTimesOutWhileMessagesFlow) {
    HttpTestServer server([](const HttpTestRequest& r) {
        return r.target == "/warm" ? HttpTestReply::Make("ok") : HttpTestReply::Silent();
    });
    std::string warm = server.Url("/warm");
    // The worker that answered /warm has ended, so only threads started by the next request can
    // push the count above this baseline.
    ASSERT_EQ(SendHttpRequest(warm), "ok");  // WinINet's own threads exist from here on
    const int threadsBefore = ThreadsOfThisProcess();

    timerTicks = 0;
    // A 50 ms timer over the roughly 2 s wait should tick about 40 times; the check below asks for
    // only 10.
    const UINT_PTR timer = SetTimerWithRoutine(nullptr, 0, 50, CountTick);
    std::string url = server.Url("/never");
    HttpRequestOptions options;
    options.timeoutSeconds = 2;
    const ULONGLONG start = GetTickCount64();
    // The silent server never answers, so only the 2 s time-out ends this wait.
    const std::string body = SendHttpRequest(url, options);
    const ULONGLONG took = GetTickCount64() - start;
    KillTimerWithRoutine(nullptr, timer);

    EXPECT_EQ(body, kHttpTimeoutText);
    // The wait must last about the 2 s deadline, with slack for the time-out itself and for
    // scheduling.
    EXPECT_GE(took, 1900u);
    EXPECT_LT(took, 4500u);
    EXPECT_GE(timerTicks, 10) << "the waiting thread stopped dispatching its messages";
    // The worker, left alone, ends by itself about the same time (its own time-outs end then).
    EXPECT_TRUE(sbtest::PumpMessagesUntil([&] { return ThreadsOfThisProcess() <= threadsBefore; }, 10000))
        << "a worker thread is still running";
}

// Calls of the program into WinINet (through its table of WinINet's functions) and TerminateThread
// (through this test program's import table): which thread closed each handle, and any use of a
// handle after it was closed.
class WinInetWatch {
public:
    // Only one watch may be alive at a time. The hooks are plain functions and reach this object
    // through current_.
    WinInetWatch() {
        current_ = this;
        WinInetFunctions& f = WinInet();
        Hook(f.InternetOpenA, &OpenA, realOpen_);
        Hook(f.InternetConnectA, &ConnectA, realConnect_);
        Hook(f.HttpOpenRequestA, &OpenRequestA, realOpenRequest_);
        Hook(f.InternetSetOptionA, &SetOptionA, realSetOption_);
        Hook(f.HttpSendRequestA, &SendRequestA, realSend_);
        Hook(f.InternetReadFile, &ReadFile, realRead_);
        Hook(f.HttpQueryInfoA, &QueryInfoA, realQuery_);
        Hook(f.InternetCloseHandle, &CloseHandle, realClose_);
        // TerminateThread is not in WinINet's table, so it is caught in this test program's import
        // table instead.
        Patch("kernel32.dll", "TerminateThread", &Terminate, realTerminate_);
    }
    // Puts every saved function back, then clears current_ so no hook is left pointing at this
    // object.
    ~WinInetWatch() {
        WinInetFunctions& f = WinInet();
        f.InternetOpenA = realOpen_;
        f.InternetConnectA = realConnect_;
        f.HttpOpenRequestA = realOpenRequest_;
        f.InternetSetOptionA = realSetOption_;
        f.HttpSendRequestA = realSend_;
        f.InternetReadFile = realRead_;
        f.HttpQueryInfoA = realQuery_;
        f.InternetCloseHandle = realClose_;
        // replacement is taken by value, so the slot gets the original function back even though
        // realTerminate_ is overwritten during the call. If the import was never found, nothing is
        // written.
        Patch("kernel32.dll", "TerminateThread", realTerminate_, realTerminate_);
        current_ = nullptr;
    }
    // Every WinINet call is watched (the program may not call TerminateThread at all).
    bool Hooked() const { return patched_ >= 8; }
    // Open is the count of handles made under the watch minus those closed; 0 means every handle
    // was closed again.
    int Open() {
        std::lock_guard<std::mutex> hold(lock_);
        return open_;
    }
    std::vector<std::string> Faults() {
        std::lock_guard<std::mutex> hold(lock_);
        return faults_;
    }
    std::set<DWORD> ClosingThreads() {
        std::lock_guard<std::mutex> hold(lock_);
        return closers_;
    }

private:
    // A WinINet function of the program's table.
    template <typename Fn>
    void Hook(Fn& member, Fn replacement, Fn& previous) {
        // A table entry that is empty is left as it is and is not counted, so Hooked() reports
        // false.
        if (!member) return;
        previous = member;
        member = replacement;
        ++patched_;
    }
    // A function of this test program's import table.
    template <typename Fn>
    void Patch(const char* dll, const char* name, Fn replacement, Fn& previous) {
        // Walks the PE image of the test program itself: from the DOS header to the NT headers,
        // then to the import directory.
        auto* base = reinterpret_cast<BYTE*>(GetModuleHandleA(nullptr));
        const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
        const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
        const auto& directory = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
        // The descriptor list ends with an entry whose Name is zero. DLL names are compared
        // without regard to case.
        for (auto* d = reinterpret_cast<IMAGE_IMPORT_DESCRIPTOR*>(base + directory.VirtualAddress); d->Name; ++d) {
            if (lstrcmpiA(reinterpret_cast<const char*>(base + d->Name), dll) != 0) continue;
            // OriginalFirstThunk holds the import names and FirstThunk the resolved addresses, in
            // step, so slot advances with entry.
            auto* slot = reinterpret_cast<IMAGE_THUNK_DATA*>(base + d->FirstThunk);
            for (auto* entry = reinterpret_cast<IMAGE_THUNK_DATA*>(base + d->OriginalFirstThunk);
                 entry->u1.AddressOfData; ++entry, ++slot) {
                // Imports by ordinal have no name to compare and are skipped.
                if (IMAGE_SNAP_BY_ORDINAL(entry->u1.Ordinal)) continue;
                const auto* byName = reinterpret_cast<const IMAGE_IMPORT_BY_NAME*>(base + entry->u1.AddressOfData);
                if (lstrcmpA(reinterpret_cast<const char*>(byName->Name), name) != 0) continue;
                DWORD protection = 0;
                // The import table is normally read-only, so the slot is made writable for the
                // swap and then given back its old protection.
                VirtualProtect(&slot->u1.Function, sizeof(slot->u1.Function), PAGE_READWRITE, &protection);
                previous = reinterpret_cast<Fn>(slot->u1.Function);
                slot->u1.Function = reinterpret_cast<ULONG_PTR>(replacement);
                VirtualProtect(&slot->u1.Function, sizeof(slot->u1.Function), protection, &protection);
                ++patched_;
                return;
            }
        }
    }

    // Any call on a handle already closed is recorded as a fault, not stopped.
    static void Use(HINTERNET handle, const char* call) {
        std::lock_guard<std::mutex> hold(current_->lock_);
        if (current_->closed_.count(handle)) current_->faults_.push_back(std::string(call) + " on a closed handle");
    }
    // WinINet may hand out a value it has closed before, so a newly made handle is taken off the
    // closed set before it is counted as open.
    static HINTERNET Made(HINTERNET handle) {
        std::lock_guard<std::mutex> hold(current_->lock_);
        if (handle) {
            current_->closed_.erase(handle);
            ++current_->open_;
        }
        return handle;
    }
    static HINTERNET WINAPI OpenA(LPCSTR a, DWORD b, LPCSTR c, LPCSTR d, DWORD e) {
        return Made(current_->realOpen_(a, b, c, d, e));
    }
    static HINTERNET WINAPI ConnectA(HINTERNET h, LPCSTR a, INTERNET_PORT b, LPCSTR c, LPCSTR d, DWORD e, DWORD f,
                                     DWORD_PTR g) {
        Use(h, "InternetConnectA");
        return Made(current_->realConnect_(h, a, b, c, d, e, f, g));
    }
    static HINTERNET WINAPI OpenRequestA(HINTERNET h, LPCSTR a, LPCSTR b, LPCSTR c, LPCSTR d, LPCSTR* e, DWORD f,
                                         DWORD_PTR g) {
        Use(h, "HttpOpenRequestA");
        return Made(current_->realOpenRequest_(h, a, b, c, d, e, f, g));
    }
    // A null handle sets a global option and belongs to no request, so it is not checked.
    static BOOL WINAPI SetOptionA(HINTERNET h, DWORD a, LPVOID b, DWORD c) {
        if (h) Use(h, "InternetSetOptionA");
        return current_->realSetOption_(h, a, b, c);
    }
    static BOOL WINAPI SendRequestA(HINTERNET h, LPCSTR a, DWORD b, LPVOID c, DWORD d) {
        Use(h, "HttpSendRequestA");
        return current_->realSend_(h, a, b, c, d);
    }
    static BOOL WINAPI ReadFile(HINTERNET h, LPVOID a, DWORD b, LPDWORD c) {
        Use(h, "InternetReadFile");
        return current_->realRead_(h, a, b, c);
    }
    static BOOL WINAPI QueryInfoA(HINTERNET h, DWORD a, LPVOID b, LPDWORD c, LPDWORD d) {
        Use(h, "HttpQueryInfoA");
        return current_->realQuery_(h, a, b, c, d);
    }
    // The close is checked and recorded before the real close, so a second close of the same
    // handle shows up as a fault.
    static BOOL WINAPI CloseHandle(HINTERNET h) {
        Use(h, "InternetCloseHandle");
        {
            std::lock_guard<std::mutex> hold(current_->lock_);
            current_->closed_.insert(h);
            // Records which thread closed a handle, for the test's check that only the worker
            // closes them.
            current_->closers_.insert(GetCurrentThreadId());
            --current_->open_;
        }
        return current_->realClose_(h);
    }
    // Every call counts as a fault, since the worker is expected to end on its own.
    static BOOL WINAPI Terminate(HANDLE thread, DWORD code) {
        {
            std::lock_guard<std::mutex> hold(current_->lock_);
            current_->faults_.push_back("TerminateThread");
        }
        return current_->realTerminate_(thread, code);
    }

    static inline WinInetWatch* current_ = nullptr;
    int patched_ = 0;
    decltype(&InternetOpenA) realOpen_ = nullptr;
    decltype(&InternetConnectA) realConnect_ = nullptr;
    decltype(&HttpOpenRequestA) realOpenRequest_ = nullptr;
    decltype(&InternetSetOptionA) realSetOption_ = nullptr;
    decltype(&HttpSendRequestA) realSend_ = nullptr;
    decltype(&InternetReadFile) realRead_ = nullptr;
    decltype(&HttpQueryInfoA) realQuery_ = nullptr;
    decltype(&InternetCloseHandle) realClose_ = nullptr;
    decltype(&TerminateThread) realTerminate_ = nullptr;
    std::mutex lock_;
    // Handles closed and not yet made again, for spotting use after close.
    std::set<HINTERNET> closed_;
    std::set<DWORD> closers_;
    std::vector<std::string> faults_;
    int open_ = 0;
};

// A request the caller stops waiting for: the worker alone closes its handles, after its last use
// of them, and it ends by itself; nothing is terminated.
TEST(HttpRequestTest, ATimedOutWorkerKeepsItsHandlesToItselfAndEndsByItself) {
    HttpTestServer server([](const HttpTestRequest& r) {
        return r.target == "/warm" ? HttpTestReply::Make("ok") : HttpTestReply::Silent();
    });
    std::string warm = server.Url("/warm");
    ASSERT_EQ(SendHttpRequest(warm), "ok");
    const int threadsBefore = ThreadsOfThisProcess();

    // The watch starts after the warm-up, so only the timed-out request's handles are counted.
    WinInetWatch watch;
    ASSERT_TRUE(watch.Hooked());
    std::string url = server.Url("/never");
    HttpRequestOptions options;
    options.timeoutSeconds = 1;
    EXPECT_EQ(SendHttpRequest(url, options), kHttpTimeoutText);
    // Pumps messages until every watched handle is closed and the thread count is back at the
    // baseline, for at most 15 s.
    ASSERT_TRUE(
        sbtest::PumpMessagesUntil([&] { return watch.Open() == 0 && ThreadsOfThisProcess() <= threadsBefore; }, 15000))
        << "the worker did not end, or left handles open: " << watch.Open() << " open, "
        << ThreadsOfThisProcess() << " threads against " << threadsBefore << " before";
    EXPECT_TRUE(watch.Faults().empty()) << watch.Faults().front();
    // The test's own thread did the waiting, so it must not appear among the threads that closed
    // handles.
    EXPECT_EQ(watch.ClosingThreads().count(GetCurrentThreadId()), 0u)
        << "the waiting thread closed the worker's handles";
}

// WinINet's own time-outs, set to the caller's deadline, may end a step a moment before the
// caller's wait ends: that request timed out all the same. A step that fails for another reason
// still answers an empty body.
struct FailedStepCase {
    const char* name;
    bool send;  // the send fails; otherwise the first read does
    DWORD error;
    bool timeoutText;
};
void PrintTo(const FailedStepCase& c, std::ostream* os) { *os << c.name; }

class FailedStepTest : public ::testing::TestWithParam<FailedStepCase> {
protected:
    // Set from the case before the hooks can run; the hooks are plain functions with no state of
    // their own.
    static inline DWORD error_ = 0;
    static BOOL WINAPI FailSend(HINTERNET, LPCSTR, DWORD, LPVOID, DWORD) {
        SetLastError(error_);
        return FALSE;
    }
    // Fails the first read with no bytes, leaving the chosen error as the last error.
    static BOOL WINAPI FailRead(HINTERNET, LPVOID, DWORD, LPDWORD got) {
        *got = 0;
        SetLastError(error_);
        return FALSE;
    }
};

// The 20 s deadline is far off when the step fails at once. A timeout error still turns the answer
// into the timeout text because of its error code alone.
TEST_P(FailedStepTest, ATimedOutStepAnswersTheTimeoutText) {
    error_ = GetParam().error;
    struct Restore {
        WinInetFunctions saved = WinInet();
        ~Restore() { WinInet() = saved; }
    } restore;
    ASSERT_TRUE(WinInet().Complete());
    if (GetParam().send) {
        WinInet().HttpSendRequestA = FailSend;
    } else {
        WinInet().InternetReadFile = FailRead;
    }
    HttpTestServer server(Echo);
    std::string url = server.Url("/");
    HttpRequestOptions options;
    options.timeoutSeconds = 20;
    const std::string answer = SendHttpRequest(url, options);
    if (GetParam().timeoutText) {
        EXPECT_EQ(answer, kHttpTimeoutText);
    } else {
        EXPECT_EQ(answer, "");
    }
}

// Only ERROR_INTERNET_TIMEOUT gives the timeout text, whether the send or the read fails; the
// other errors answer an empty body.
INSTANTIATE_TEST_SUITE_P(Table, FailedStepTest,
                         ::testing::Values(FailedStepCase{"SendTimedOut", true, ERROR_INTERNET_TIMEOUT, true},
                                           FailedStepCase{"ReadTimedOut", false, ERROR_INTERNET_TIMEOUT, true},
                                           FailedStepCase{"SendCouldNotConnect", true,
                                                          ERROR_INTERNET_CANNOT_CONNECT, false},
                                           FailedStepCase{"ReadConnectionReset", false,
                                                          ERROR_INTERNET_CONNECTION_RESET, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(HttpRequestTest, QuitDuringTheWaitEndsItAndStaysQueued) {
    HttpTestServer server([](const HttpTestRequest&) { return HttpTestReply::Silent(); });
    std::string url = server.Url("/never");
    HttpRequestOptions options;
    options.timeoutSeconds = 30;
    // The quit is queued before the request starts, so the wait finds it among the messages it
    // dispatches.
    PostQuitMessage(7);
    const ULONGLONG start = GetTickCount64();
    // A WM_QUIT ends the wait early, with the same text a time-out gives.
    EXPECT_EQ(SendHttpRequest(url, options), kHttpTimeoutText);
    EXPECT_LT(GetTickCount64() - start, 15000u) << "the wait went on after the quit";
    MSG msg;
    // The wait puts the quit back on the queue with its exit code 7, so the caller's own message
    // loop still sees it.
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_QUIT));
    EXPECT_EQ(msg.wParam, 7u);
}

struct UrlCase {
    const char* url;
    const char* host;
    const char* path;
    int port;
};

TEST(UrlPartsTest, HostPathAndPort) {
    // Hosts come out lower-cased and a missing path becomes "/". The port is 80 for http, or as
    // written. An https URL or a port that is not a number gives 0, and a URL with no scheme is
    // read as http.
    const UrlCase cases[] = {
        {"http://Example.COM/a/b?q=1", "example.com", "/a/b?q=1", 80},
        {"http://example.com", "example.com", "/", 80},
        {"http://example.com:8080/x", "example.com", "/x", 8080},
        {"https://example.com/x", "example.com", "/x", 0},
        {"example.com:81/y", "example.com", "/y", 81},
        {"http://host:abc/", "host", "/", 0},
        {"http://127.0.0.1:5000/so.php/a%20b.html", "127.0.0.1", "/so.php/a%20b.html", 5000},
        {"http://t/so.php/x.html", "t", "/so.php/x.html", 80},  // hosts that the scheme holds too
        {"http://HTTP:8080/a", "http", "/a", 8080},
        {"https://s/x", "s", "/x", 0},
    };
    for (const UrlCase& c : cases) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(UrlHost(c.url), c.host);
        EXPECT_EQ(UrlPath(c.url), c.path);
        EXPECT_EQ(UrlPort(c.url), c.port);
    }
}

TEST(UrlPartsTest, PercentEncodeKeepsOnlyUnreservedBytes) {
    // Letters, digits and "-._~" pass unchanged; every other byte becomes %XX with upper-case hex.
    EXPECT_EQ(PercentEncode("aZ09-._~"), "aZ09-._~");
    EXPECT_EQ(PercentEncode("a b/c?d#e"), "a%20b%2Fc%3Fd%23e");
    // Text that is not ASCII is encoded byte by byte from its narrow form, the same as the "/"
    // next to it.
    EXPECT_EQ(PercentEncode("../中"), "..%2F%D6%D0");
    EXPECT_EQ(PercentEncode(""), "");
}

}  // namespace
