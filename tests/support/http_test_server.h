// A small HTTP server on 127.0.0.1 that a test runs inside its own process (a Winsock thread).
// Each request is answered by the test's handler and recorded as it arrived.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace sbtest {

struct HttpTestRequest {
    std::string raw;          // everything received: request line, headers, body
    std::string requestLine;  // "GET /path HTTP/1.1"
    std::string method;
    std::string target;       // the path as sent, query included
    std::string headers;      // the header lines, "\r\n" separated
    std::string body;
    // The value of a header (name compared ignoring case); "" when it was not sent.
    std::string Header(const std::string& name) const;
    bool HasHeader(const std::string& name) const;
};

struct HttpTestReply {
    std::string raw;         // the whole answer as sent
    bool never = false;      // keep the connection open and never answer
    // "HTTP/1.1 <status>" with a Content-Length, "Connection: close", the extra header lines
    // (each ending in "\r\n") and the body.
    static HttpTestReply Make(const std::string& body, const std::string& extraHeaders = "",
                              const std::string& status = "200 OK");
    static HttpTestReply Silent() { return {std::string(), true}; }
};

class HttpTestServer {
public:
    using Handler = std::function<HttpTestReply(const HttpTestRequest&)>;
    explicit HttpTestServer(Handler handler);
    ~HttpTestServer();
    HttpTestServer(const HttpTestServer&) = delete;
    HttpTestServer& operator=(const HttpTestServer&) = delete;

    int Port() const { return port_; }
    // "127.0.0.1:<port>"
    std::string HostPort() const;
    // "http://127.0.0.1:<port>" followed by path.
    std::string Url(const std::string& path) const;
    std::vector<HttpTestRequest> Requests() const;

private:
    void Run();
    void Serve(std::uintptr_t client);

    Handler handler_;
    std::uintptr_t listener_ = ~std::uintptr_t{0};  // a SOCKET
    int port_ = 0;
    std::atomic<bool> stop_{false};
    mutable std::mutex lock_;
    std::vector<HttpTestRequest> requests_;
    std::vector<std::uintptr_t> held_;  // connections that are never answered
    std::thread thread_;
};

}  // namespace sbtest
