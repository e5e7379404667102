// One HTTP or HTTPS request through WinINet, run on a worker thread of its own while the calling
// (user-interface) thread waits with a time-out and keeps processing its window messages.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// The answer of a request that did not end within its time-out.
extern const char kHttpTimeoutText[];
// The agent name sent when the extra headers name none.
extern const char kDefaultHttpAgent[];

// How SendHttpRequest returns the body.
enum HttpResultType : int {
    kHttpBodyBytes = 0,   // unchanged
    kHttpBodyUtf8 = 1,    // UTF-8, returned as code page 936
    kHttpBodyBig5 = 2,    // Big5, returned as simplified-Chinese GBK
};

struct HttpRequestOptions {
    int method = 0;                      // 1 = POST, anything else GET
    std::string proxy;                   // host:port; empty for a direct connection
    std::string headers;                 // extra request header lines, each ending in "\r\n"
    std::string postData;                // body bytes of a POST
    std::string cookies;                 // cookie text to send
    std::optional<int> timeoutSeconds;   // 60 seconds when not given
    int resultType = kHttpBodyBytes;
    bool allowRedirect = true;
    std::size_t maxBodyBytes = 0;        // read at most this many bytes of the body (0: no limit)
    std::string* answerHeaders = nullptr;  // receives the answer's raw headers, "\r\n" separated
    std::string* answerCookies = nullptr;  // receives "name=value;" for each cookie the answer set
};

// Cookies: with cookie text given, it is sent alone (WinINet adds none of its store's to a plain
// HTTP request); without, WinINet sends and stores cookies as it does. Every cookie the answer sets
// is also put into the system's cookie store, as written, for the request's scheme and host (an
// HTTPS answer's for https, so that it is never sent over plain HTTP).

// Sends one request and returns the answer's body. A URL without "http://" or "https://" in front
// gets "http://" (the caller's variable receives it). An empty URL gives empty bytes; a request that
// fails gives an empty body; one that does not end in time gives kHttpTimeoutText. Its worker is
// then left to end by itself, which it does by the same deadline (it is never terminated); it
// alone closes the connection it made.
std::string SendHttpRequest(std::string& url, const HttpRequestOptions& options = {});

// The parts of a URL: host (lower case, without port), path (from the "/" after the host to the
// end, query included; "/" when there is none) and port (80 when none is written, 0 when the port
// is no number).
std::string UrlHost(std::string_view url);
std::string UrlPath(std::string_view url);
int UrlPort(std::string_view url);

// Every byte outside A-Z a-z 0-9 - . _ ~ written as %XX, so that the text reaches a server as the
// same bytes whatever it holds ("/", "?", "#", blanks, GBK).
std::string PercentEncode(std::string_view bytes);
