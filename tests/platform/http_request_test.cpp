// The HTTP worker against a server on 127.0.0.1 run by the test itself.
#include "platform/http_request.h"

#include <windows.h>
#include <tlhelp32.h>
#include <wininet.h>

#include <gtest/gtest.h>

#include "platform/code_page.h"
#include "tests/support/http_test_server.h"

using sbtest::HttpTestReply;
using sbtest::HttpTestRequest;
using sbtest::HttpTestServer;

namespace {

HttpTestReply Echo(const HttpTestRequest& r) { return HttpTestReply::Make("answer to " + r.target); }

int ThreadsOfThisProcess() {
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

TEST(HttpRequestTest, GetSendsThePathAndTheDefaultHeaders) {
    HttpTestServer server(Echo);
    // A Chinese query with a blank and a "/" arrives as its GBK bytes, percent-encoded.
    std::string url = server.Url("/so.php/" + PercentEncode("夜曲 a/b") + ".html");
    const std::string body = SendHttpRequest(url);
    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 1u);
    const HttpTestRequest& r = requests[0];
    EXPECT_EQ(r.requestLine, "GET /so.php/%D2%B9%C7%FA%20a%2Fb.html HTTP/1.1");
    EXPECT_EQ(body, "answer to /so.php/%D2%B9%C7%FA%20a%2Fb.html");
    EXPECT_EQ(r.Header("User-Agent"), kDefaultHttpAgent);
    EXPECT_EQ(r.Header("Referer"), url);
    EXPECT_EQ(r.Header("Accept-Language"), "zh-cn");
    EXPECT_EQ(r.Header("Accept").substr(0, 20), "image/gif, image/bmp");
    EXPECT_EQ(r.Header("Host"), server.HostPort());
    EXPECT_FALSE(r.HasHeader("Cookie"));
}

TEST(HttpRequestTest, UrlWithoutSchemeGetsHttp) {
    HttpTestServer server(Echo);
    std::string url = server.HostPort() + "/x?y=1";
    EXPECT_EQ(SendHttpRequest(url), "answer to /x?y=1");
    EXPECT_EQ(url, "http://" + server.HostPort() + "/x?y=1");
    std::string blank = "   ";
    EXPECT_EQ(SendHttpRequest(blank), "");
    EXPECT_TRUE(server.Requests().size() == 1u);
}

TEST(HttpRequestTest, ExtraHeadersAgentAndRefererNo) {
    HttpTestServer server(Echo);
    std::string url = server.Url("/h");
    HttpRequestOptions options;
    options.headers = "User-Agent:  Tester/1.0 \r\nX-Extra: 1\r\nRefererNo";
    options.cookies = "sid=42";
    SendHttpRequest(url, options);
    ASSERT_EQ(server.Requests().size(), 1u);
    const HttpTestRequest r = server.Requests()[0];
    EXPECT_EQ(r.Header("User-Agent"), "Tester/1.0");
    EXPECT_EQ(r.Header("X-Extra"), "1");
    EXPECT_FALSE(r.HasHeader("Referer"));
    EXPECT_EQ(r.raw.find("RefererNo"), std::string::npos);
    EXPECT_EQ(r.Header("Cookie"), "sid=42");
}

TEST(HttpRequestTest, PostSendsItsBody) {
    HttpTestServer server([](const HttpTestRequest& r) { return HttpTestReply::Make("got " + r.body); });
    std::string url = server.Url("/form");
    HttpRequestOptions options;
    options.method = 1;
    options.postData = "a=1&b=%E4";
    EXPECT_EQ(SendHttpRequest(url, options), "got a=1&b=%E4");
    const HttpTestRequest r = server.Requests().at(0);
    EXPECT_EQ(r.method, "POST");
    EXPECT_EQ(r.Header("Content-Type"), "application/x-www-form-urlencoded");
    EXPECT_EQ(r.Header("Content-Length"), "9");
}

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
    stay.answerHeaders = &headers;
    EXPECT_EQ(SendHttpRequest(url, stay), "moved");
    EXPECT_EQ(headers.substr(0, 20), "HTTP/1.1 302 Found\r\n");
}

TEST(HttpRequestTest, SetCookieLinesAreCollectedAndStoredOnlyWhenAsked) {
    const std::string a = "sbA" + std::to_string(GetCurrentProcessId());
    const std::string b = "sbB" + std::to_string(GetCurrentProcessId());
    HttpTestServer server([&](const HttpTestRequest&) {
        return HttpTestReply::Make("c", "Set-Cookie: " + a + "=1; path=/\r\nset-cookie: " + b + "=two\r\n");
    });
    std::string url = server.Url("/c");
    std::string cookies;
    HttpRequestOptions options;
    options.answerCookies = &cookies;
    EXPECT_EQ(SendHttpRequest(url, options), "c");
    EXPECT_EQ(cookies, a + "=1;" + b + "=two;");

    char stored[1024] = {};
    DWORD size = sizeof(stored);
    const bool any = InternetGetCookieA(url.c_str(), nullptr, stored, &size);
    EXPECT_TRUE(!any || std::string(stored).find(a) == std::string::npos) << stored;

    options.storeCookies = true;
    SendHttpRequest(url, options);
    size = sizeof(stored);
    ASSERT_TRUE(InternetGetCookieA(url.c_str(), nullptr, stored, &size));
    EXPECT_NE(std::string(stored).find(a + "=1"), std::string::npos) << stored;
    EXPECT_NE(std::string(stored).find(b + "=two"), std::string::npos) << stored;
}

TEST(HttpRequestTest, ResultTypesAndBodyLimit) {
    HttpTestServer server([](const HttpTestRequest& r) {
        if (r.target == "/utf8") return HttpTestReply::Make("\xE4\xB8\xAD\xE6\x96\x87");
        if (r.target == "/big5") return HttpTestReply::Make("\xA4\xA4\xA4\xE5");
        return HttpTestReply::Make(std::string(10000, 'x'));
    });
    std::string url = server.Url("/utf8");
    HttpRequestOptions options;
    EXPECT_EQ(SendHttpRequest(url, options), "\xE4\xB8\xAD\xE6\x96\x87");
    options.resultType = kHttpBodyUtf8;
    EXPECT_EQ(SendHttpRequest(url, options), "中文");
    url = server.Url("/big5");
    options.resultType = kHttpBodyBig5;
    EXPECT_EQ(SendHttpRequest(url, options), "中文");
    url = server.Url("/big");
    options.resultType = kHttpBodyBytes;
    EXPECT_EQ(SendHttpRequest(url, options).size(), 10000u);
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
    options.timeoutSeconds = 20;
    EXPECT_EQ(SendHttpRequest(url, options), "");
    EXPECT_EQ(cookies, "");
    EXPECT_EQ(headers.find("HTTP/"), std::string::npos);
}

int timerTicks = 0;
void CALLBACK CountTick(HWND, UINT, UINT_PTR, DWORD) { ++timerTicks; }

TEST(HttpRequestTest, SilentServerTimesOutWhileMessagesFlow) {
    HttpTestServer server([](const HttpTestRequest& r) {
        return r.target == "/warm" ? HttpTestReply::Make("ok") : HttpTestReply::Silent();
    });
    std::string warm = server.Url("/warm");
    ASSERT_EQ(SendHttpRequest(warm), "ok");  // WinINet's own threads exist from here on
    const int threadsBefore = ThreadsOfThisProcess();

    timerTicks = 0;
    const UINT_PTR timer = SetTimer(nullptr, 0, 50, CountTick);
    std::string url = server.Url("/never");
    HttpRequestOptions options;
    options.timeoutSeconds = 2;
    const ULONGLONG start = GetTickCount64();
    const std::string body = SendHttpRequest(url, options);
    const ULONGLONG took = GetTickCount64() - start;
    KillTimer(nullptr, timer);

    EXPECT_EQ(body, kHttpTimeoutText);
    EXPECT_GE(took, 1900u);
    EXPECT_LT(took, 4500u);
    EXPECT_GE(timerTicks, 10) << "the waiting thread stopped dispatching its messages";
    EXPECT_LE(ThreadsOfThisProcess(), threadsBefore) << "a worker thread is still running";
}

TEST(HttpRequestTest, QuitDuringTheWaitEndsItAndStaysQueued) {
    HttpTestServer server([](const HttpTestRequest&) { return HttpTestReply::Silent(); });
    std::string url = server.Url("/never");
    HttpRequestOptions options;
    options.timeoutSeconds = 30;
    PostQuitMessage(7);
    const ULONGLONG start = GetTickCount64();
    EXPECT_EQ(SendHttpRequest(url, options), kHttpTimeoutText);
    EXPECT_LT(GetTickCount64() - start, 15000u) << "the wait went on after the quit";
    MSG msg;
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
    EXPECT_EQ(PercentEncode("aZ09-._~"), "aZ09-._~");
    EXPECT_EQ(PercentEncode("a b/c?d#e"), "a%20b%2Fc%3Fd%23e");
    EXPECT_EQ(PercentEncode("../中"), "..%2F%D6%D0");
    EXPECT_EQ(PercentEncode(""), "");
}

}  // namespace
