#include "platform/http_request.h"

#include <windows.h>
#include <wininet.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <vector>

#include "platform/code_page.h"
#include "platform/files.h"
#include "platform/numbers.h"
#include "platform/scraping.h"
#include "platform/text_search.h"
#include "platform/unique_handle.h"
#include "platform/win_inet.h"

const char kHttpTimeoutText[] =
    "超时返回，指定网站不能访问，或者你的网络出现问题，你可以把参数中的＂超时返回＂的值设置长一些。";
const char kDefaultHttpAgent[] =
    "Mozilla/4.0 (compatible; MSIE 6.0; Windows NT 5.1; SV1; .NET CLR 2.0.50727; .NET CLR 3.0.04506.648; .NET CLR "
    "3.5.21022)";

namespace {

constexpr DWORD kDefaultTimeoutMs = 60000;
constexpr DWORD kReadChunk = 2048;
constexpr DWORD kHeaderBuffer = 2048;
constexpr const char* kTrue = "真";
constexpr const char* kFalse = "假";

// The seven fields that travel between the caller and the worker.
struct HttpRequest {
    std::string url;       // in: the full URL; out: the answer's body
    std::string method;    // in: "POST" or "GET"; out: the cookies the answer set
    std::string proxy;
    std::string headers;
    std::string postData;
    std::string cookies;   // in: cookie text to send; out: the answer's raw headers
    std::string redirect;  // "真" to follow redirects
};

// What the two threads share. The caller fills it before the worker starts and reads the answer
// only after the worker has ended; a caller that stops waiting only says so (abandoned) and never
// touches the worker's handles. The worker holds a share of its own, so it may outlive the call.
struct HttpExchange {
    HttpRequest record;
    std::size_t maxBodyBytes = 0;
    ULONGLONG deadline = 0;  // GetTickCount64 when the caller stops waiting
    std::atomic<bool> abandoned{false};
    bool timedOut = false;  // the worker's; read by the caller only after the worker has ended

    // Milliseconds left for the next blocking step; 0 when the caller is gone or the time is up.
    DWORD Remaining() const {
        if (abandoned.load()) return 0;
        const ULONGLONG now = GetTickCount64();
        return now >= deadline ? 0 : static_cast<DWORD>(std::min<ULONGLONG>(deadline - now, MAXDWORD));
    }
};

// A WinINet handle, closed when it goes. Only the worker has these: it alone decides when its
// handles close, so it never calls WinINet with one that is closed.
class InternetHandle {
public:
    explicit InternetHandle(HINTERNET handle) : handle_(handle) {}
    ~InternetHandle() {
        if (handle_) WinInet().InternetCloseHandle(handle_);
    }
    InternetHandle(const InternetHandle&) = delete;
    InternetHandle& operator=(const InternetHandle&) = delete;
    explicit operator bool() const { return handle_ != nullptr; }
    HINTERNET get() const { return handle_; }

private:
    HINTERNET handle_;
};

// Limits the request's next blocking WinINet calls to the time left (WinINet reads 0 as no limit).
void LimitWaits(HINTERNET request, DWORD ms) {
    ms = std::max<DWORD>(ms, 1);
    for (DWORD option :
         {INTERNET_OPTION_CONNECT_TIMEOUT, INTERNET_OPTION_SEND_TIMEOUT, INTERNET_OPTION_RECEIVE_TIMEOUT}) {
        WinInet().InternetSetOptionA(request, option, &ms, sizeof(ms));
    }
}

bool StartsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

// The port written in the URL's authority, if any.
std::optional<int> WrittenPort(std::string_view url) {
    const size_t scheme = url.find("://");
    std::string_view authority = scheme == std::string_view::npos ? url : url.substr(scheme + 3);
    authority = authority.substr(0, authority.find('/'));
    const size_t colon = authority.find(':');
    if (colon == std::string_view::npos) return std::nullopt;
    return TextToInt(authority.substr(colon + 1));
}

void AddHeaderUnless(std::string& headers, std::string_view name, std::string_view line) {
    if (FindInText(headers, name, 1, true) < 0) headers += line;
}

// Lines of the raw headers that set cookies: "name=value;" for each, in order; each is also put
// into the system's cookie store for the scheme and host, its attributes as written.
std::string CollectCookies(const std::string& rawHeaders, const std::string& scheme, const std::string& host) {
    constexpr std::string_view kSetCookie = "Set-Cookie: ";
    std::string collected;
    if (FindInText(rawHeaders, kSetCookie, 1, true) < 0) return collected;
    size_t begin = 0;
    while (begin < rawHeaders.size()) {
        size_t end = rawHeaders.find("\r\n", begin);
        if (end == std::string::npos) end = rawHeaders.size();
        const std::string_view line = std::string_view(rawHeaders).substr(begin, end - begin);
        begin = end + 2;
        if (FindInText(line, kSetCookie, 1, true) < 0 || line.size() < kSetCookie.size()) continue;
        const std::string_view cookie = line.substr(kSetCookie.size());
        const size_t semicolon = cookie.find(';');
        collected.append(cookie.substr(0, semicolon));
        collected += ';';
        const size_t equals = cookie.find('=');
        const std::string name(cookie.substr(0, equals));
        const std::string data(equals == std::string_view::npos ? std::string_view() : cookie.substr(equals + 1));
        WinInet().InternetSetCookieA((scheme + "://" + host).c_str(), name.c_str(), data.c_str());
    }
    return collected;
}

std::string QueryRawHeaders(HINTERNET request) {
    std::string buffer(kHeaderBuffer, '\0');
    for (int attempt = 0; attempt < 2; ++attempt) {
        DWORD length = static_cast<DWORD>(buffer.size());
        if (WinInet().HttpQueryInfoA(request, HTTP_QUERY_RAW_HEADERS_CRLF, buffer.data(), &length, nullptr)) {
            buffer.resize(length);
            return buffer;
        }
        if (GetLastError() != ERROR_INSUFFICIENT_BUFFER) break;
        buffer.assign(length + 1, '\0');
    }
    return {};
}

// The worker's whole request; fills the record's answer fields.
void HttpRequestWorker(HttpExchange& exchange) {
    HttpRequest& r = exchange.record;
    const std::string url = r.url;
    const std::string method = r.method;
    std::string headers = r.headers;
    const bool redirect = r.redirect == kTrue;

    const bool https = ContainsText(ToLowerAscii(url), "https://");
    const std::string host = UrlHost(url);
    const std::string path = UrlPath(url);

    std::string agent = kDefaultHttpAgent;
    if (ContainsText(headers, "User-Agent:", true)) agent = TrimBlanks(TextBetween(headers, "User-Agent:", "\r\n"));

    // A step that fails, or a caller that has gone, leaves no body; the handles close on return.
    auto fail = [&r] {
        r.url.clear();
        r.redirect.clear();
    };
    // WinINet's own time-outs end a step a little before the caller's wait does: a step that fails
    // then ends the request as the caller's time-out would.
    auto ranOutOfTime = [&exchange] {
        return GetLastError() == ERROR_INTERNET_TIMEOUT || exchange.Remaining() == 0;
    };
    auto timeOut = [&exchange, &fail] {
        exchange.timedOut = true;
        fail();
    };
    if (!WinInet().Complete()) return fail();
    InternetHandle internet(
        r.proxy.empty()
            ? WinInet().InternetOpenA(agent.c_str(), INTERNET_OPEN_TYPE_DIRECT, nullptr, nullptr, 0)
            : WinInet().InternetOpenA(agent.c_str(), INTERNET_OPEN_TYPE_PROXY, ("http=" + r.proxy).c_str(), "",
                                      0));
    if (!internet || exchange.Remaining() == 0) return fail();

    // HTTPS goes to 443 unless the URL names its port.
    const int port = https ? WrittenPort(url).value_or(INTERNET_DEFAULT_HTTPS_PORT) : UrlPort(url);
    InternetHandle connection(WinInet().InternetConnectA(internet.get(), host.c_str(), static_cast<INTERNET_PORT>(port),
                                                      "", "", INTERNET_SERVICE_HTTP, 0, 0));
    if (!connection || exchange.Remaining() == 0) return fail();

    // The caller's cookie text goes alone: WinINet then adds none of its store's.
    DWORD flags = INTERNET_FLAG_RELOAD | INTERNET_FLAG_NEED_FILE;
    if (!TrimBlanks(r.cookies).empty()) flags |= INTERNET_FLAG_NO_COOKIES;
    if (!redirect) flags |= INTERNET_FLAG_NO_AUTO_REDIRECT;
    if (https) {
        flags = INTERNET_FLAG_SECURE;
    } else {
        flags |= INTERNET_FLAG_IGNORE_REDIRECT_TO_HTTPS;
    }
    InternetHandle request(WinInet().HttpOpenRequestA(connection.get(), method.c_str(), path.c_str(), "HTTP/1.1",
                                                      nullptr, nullptr, flags, 0));
    if (!request) return fail();
    // WinINet's own time-outs end every blocking step by the caller's deadline, so a worker whose
    // caller stopped waiting ends by itself about then.
    DWORD left = exchange.Remaining();
    if (left == 0) return fail();
    LimitWaits(request.get(), left);

    AddHeaderUnless(headers, "Accept",
                    "Accept: image/gif, image/bmp, image/x-xbitmap, image/jpeg, image/pjpeg, "
                    "application/x-shockwave-flash, application/vnd.ms-excel, application/vnd.ms-powerpoint, "
                    "application/msword, */*\r\n");
    if (ContainsText(headers, "RefererNo", true)) {
        headers = ReplaceInText(headers, "RefererNo", "", 1, 1, true);
    } else {
        AddHeaderUnless(headers, "Referer", "Referer: " + url + "\r\n");
    }
    AddHeaderUnless(headers, "Accept-Language", "Accept-Language: zh-cn\r\n");

    const std::string cookieLine = r.cookies.empty() ? std::string() : "Cookie: " + r.cookies + "\r\n\r\n";
    bool sent = true;
    if (method == "GET") {
        headers += cookieLine;
        sent = WinInet().HttpSendRequestA(request.get(), headers.c_str(), static_cast<DWORD>(headers.size()), nullptr,
                                          0);
    } else if (method == "POST") {
        if (!r.postData.empty()) {
            AddHeaderUnless(headers, "Content-Type", "Content-Type: application/x-www-form-urlencoded\r\n");
            AddHeaderUnless(headers, "Content-Length",
                            "Content-Length: " + std::to_string(r.postData.size()) + "\r\n");
        }
        headers += cookieLine;
        sent = WinInet().HttpSendRequestA(request.get(), headers.c_str(), static_cast<DWORD>(headers.size()),
                                          r.postData.empty() ? nullptr : r.postData.data(),
                                          static_cast<DWORD>(r.postData.size()));
    }
    if (!sent && ranOutOfTime()) return timeOut();

    std::string body;
    std::vector<char> chunk(kReadChunk);
    for (;;) {
        // A server that keeps sending slowly cannot keep the worker past the deadline either.
        left = exchange.Remaining();
        if (left == 0) return timeOut();
        LimitWaits(request.get(), left);
        DWORD got = 0;
        if (!WinInet().InternetReadFile(request.get(), chunk.data(), kReadChunk, &got)) {
            if (ranOutOfTime()) return timeOut();
            break;
        }
        if (got == 0) break;
        body.append(chunk.data(), got);
        if (exchange.maxBodyBytes != 0 && body.size() >= exchange.maxBodyBytes) {
            body.resize(exchange.maxBodyBytes);
            break;
        }
    }
    if (exchange.abandoned.load()) return fail();
    const std::string rawHeaders = QueryRawHeaders(request.get());

    r.url = std::move(body);
    r.cookies = rawHeaders;
    r.method = CollectCookies(rawHeaders, https ? "https" : "http", host);
}

DWORD WINAPI HttpRequestWorkerEntry(LPVOID parameter) {
    // The worker holds its own share of the exchange, so a caller that gave up does not free it.
    std::unique_ptr<std::shared_ptr<HttpExchange>> exchange(static_cast<std::shared_ptr<HttpExchange>*>(parameter));
    HttpRequestWorker(**exchange);
    return 0;
}

UniqueHandle StartThread(LPTHREAD_START_ROUTINE routine, void* parameter) {
    DWORD id = 0;
    return UniqueHandle(CreateThread(nullptr, 0, routine, parameter, 0, &id));
}

std::string ConvertBody(std::string body, int resultType) {
    switch (resultType) {
        case kHttpBodyUtf8: return Utf8ToGbk(body);
        case kHttpBodyBig5: return Big5ToSimplified(body);
        default: return body;
    }
}

}  // namespace

std::string SendHttpRequest(std::string& url, const HttpRequestOptions& options) {
    if (TrimBlanks(url).empty()) return {};
    if (!StartsWith(url, "http://") && !StartsWith(url, "https://")) url = "http://" + url;

    auto exchange = std::make_shared<HttpExchange>();
    exchange->record = HttpRequest{url,           options.method == 1 ? "POST" : "GET",
                                   options.proxy, options.headers,
                                   options.postData, options.cookies,
                                   options.allowRedirect ? kTrue : kFalse};
    exchange->maxBodyBytes = options.maxBodyBytes;

    const ULONGLONG timeout = options.timeoutSeconds ? static_cast<ULONGLONG>(std::max(0, *options.timeoutSeconds)) * 1000
                                                     : kDefaultTimeoutMs;
    const ULONGLONG started = GetTickCount64();
    exchange->deadline = started + timeout;
    auto* share = new std::shared_ptr<HttpExchange>(exchange);
    UniqueHandle thread = StartThread(HttpRequestWorkerEntry, share);
    if (!thread) {
        delete share;
        return kHttpTimeoutText;
    }

    HANDLE worker = thread.get();
    bool ended = false;
    for (;;) {
        const ULONGLONG elapsed = GetTickCount64() - started;
        if (elapsed >= timeout) break;
        const DWORD result = MsgWaitForMultipleObjects(1, &worker, FALSE,
                                                       static_cast<DWORD>(timeout - elapsed), QS_ALLINPUT);
        const bool quitting = ProcessEvents();
        if (result == WAIT_OBJECT_0) {
            ended = true;
            break;
        }
        // A pending quit wakes every wait at once: the request is given up as on a time-out.
        if (quitting || result == WAIT_FAILED) break;
    }

    if (!ended) {
        // The worker is left to end by itself, by the same deadline (its WinINet time-outs), with
        // its own share of the exchange and its own handles; it is never terminated.
        exchange->abandoned = true;
        return kHttpTimeoutText;
    }

    if (exchange->timedOut) return kHttpTimeoutText;
    HttpRequest& r = exchange->record;
    if (r.redirect.empty()) {
        // The request could not be made: no body and nothing to report.
        if (options.answerHeaders) options.answerHeaders->clear();
        if (options.answerCookies) options.answerCookies->clear();
        return {};
    }
    if (options.answerHeaders) *options.answerHeaders = r.cookies;
    if (options.answerCookies) *options.answerCookies = r.method;
    return ConvertBody(std::move(r.url), options.resultType);
}

std::string UrlHost(std::string_view url) {
    std::string rest = ReplaceInText(ReplaceInText(url, "https://", "", 1, 0, true), "http://", "", 1, 0, true);
    const int slash = FindInText(rest, "/");
    if (slash > 0) rest.resize(static_cast<size_t>(slash) - 1);
    const int colon = FindInText(rest, ":");
    if (colon > 0) rest.resize(static_cast<size_t>(colon) - 1);
    return ToLowerAscii(rest);
}

std::string UrlPath(std::string_view url) {
    const std::string host = UrlHost(url);
    // The host is looked for after the scheme, which can hold it too ("http://t/" has a "t").
    const int scheme = FindInText(url, "://");
    const int from = scheme < 0 ? 1 : scheme + 3;
    const int at = host.empty() ? from : FindInText(url, host, from, true);
    const int slash = FindInText(url, "/", at < 1 ? from : at + static_cast<int>(host.size()));
    return slash < 0 ? std::string("/") : std::string(url.substr(static_cast<size_t>(slash) - 1));
}

int UrlPort(std::string_view url) {
    std::string_view part;
    if (FindInText(url.substr(0, 7), "http://", 1, true) != 1) {
        const int slash = FindInText(url, "/");
        part = slash < 0 ? url : url.substr(0, static_cast<size_t>(slash) - 1);
    } else {
        const int slash = FindInText(url, "/", 8);
        part = slash < 0 ? url.substr(7) : url.substr(7, static_cast<size_t>(slash) - 8);
    }
    const int colon = FindInText(part, ":");
    if (colon < 0) return 80;
    return TextToInt(part.substr(static_cast<size_t>(colon)));
}

std::string PercentEncode(std::string_view bytes) {
    static const char hex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(bytes.size() * 3);
    for (char ch : bytes) {
        const auto c = static_cast<unsigned char>(ch);
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
            c == '_' || c == '~') {
            out += ch;
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}
