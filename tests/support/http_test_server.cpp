#include <winsock2.h>
#include <ws2tcpip.h>

#include "tests/support/http_test_server.h"

#include <cstdlib>

namespace sbtest {

namespace {

// Only the ASCII letters A to Z are changed (plus 32), so header names compare without case and
// without any locale.
std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>((c >= 'A' && c <= 'Z') ? c + 32 : c);
    return s;
}

// headerEnd is where the blank line "\r\n\r\n" starts. The method runs to the first space and the
// target lies between the first and the last space: "GET /a?b HTTP/1.1" gives "GET" and "/a?b".
// With a single space, sp2 equals sp1, so the target stays empty.
HttpTestRequest Parse(const std::string& raw, size_t headerEnd) {
    HttpTestRequest r;
    r.raw = raw;
    const size_t lineEnd = raw.find("\r\n");
    r.requestLine = raw.substr(0, lineEnd);
    const size_t sp1 = r.requestLine.find(' ');
    const size_t sp2 = r.requestLine.rfind(' ');
    r.method = r.requestLine.substr(0, sp1);
    if (sp1 != std::string::npos && sp2 > sp1) r.target = r.requestLine.substr(sp1 + 1, sp2 - sp1 - 1);
    // When the request line itself ends at the blank line, there are no header lines.
    r.headers = lineEnd < headerEnd ? raw.substr(lineEnd + 2, headerEnd - lineEnd - 2) : std::string();
    r.body = raw.substr(headerEnd + 4);
    return r;
}

}  // namespace

// The first line whose lowered start equals the lowered name plus ":" wins. Spaces after the colon
// are skipped, so "Content-Length:  5" gives "5".
std::string HttpTestRequest::Header(const std::string& name) const {
    const std::string wanted = Lower(name) + ":";
    size_t begin = 0;
    // Using <= lets the last line, which has no trailing "\r\n", be examined; begin then passes
    // the end and the loop stops.
    while (begin <= headers.size()) {
        size_t end = headers.find("\r\n", begin);
        if (end == std::string::npos) end = headers.size();
        const std::string line = headers.substr(begin, end - begin);
        if (Lower(line.substr(0, wanted.size())) == wanted) {
            const size_t v = line.find_first_not_of(' ', wanted.size());
            return v == std::string::npos ? std::string() : line.substr(v);
        }
        begin = end + 2;
    }
    return {};
}

bool HttpTestRequest::HasHeader(const std::string& name) const {
    const std::string wanted = Lower(name) + ":";
    // The leading "\r\n" lets the first line match like the others. A header sent with an empty
    // value still counts here, while Header answers "" for it.
    const std::string all = "\r\n" + Lower(headers);
    return all.find("\r\n" + wanted) != std::string::npos;
}

HttpTestReply HttpTestReply::Make(const std::string& body, const std::string& extraHeaders, const std::string& status) {
    HttpTestReply reply;
    reply.raw = "HTTP/1.1 " + status + "\r\nContent-Length: " + std::to_string(body.size()) +
                "\r\nConnection: close\r\n" + extraHeaders + "\r\n" + body;
    return reply;
}

HttpTestServer::HttpTestServer(Handler handler) : handler_(std::move(handler)) {
    WSADATA data;
    WSAStartup(MAKEWORD(2, 2), &data);
    listener_ = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system choose a free port, and getsockname reads it back into port_.
    address.sin_port = 0;
    bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof(address));
    listen(listener_, 16);
    int length = sizeof(address);
    getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    // The thread starts last, once the listener and port_ are ready.
    thread_ = std::thread([this] { Run(); });
}

HttpTestServer::~HttpTestServer() {
    // Serve also checks stop_, so a connection still being read ends within one 20 ms poll and
    // join returns.
    stop_ = true;
    thread_.join();
    closesocket(listener_);
    for (std::uintptr_t s : held_) closesocket(s);
    WSACleanup();
}

std::string HttpTestServer::HostPort() const { return "127.0.0.1:" + std::to_string(port_); }

std::string HttpTestServer::Url(const std::string& path) const { return "http://" + HostPort() + path; }

std::vector<HttpTestRequest> HttpTestServer::Requests() const {
    std::lock_guard<std::mutex> hold(lock_);
    return requests_;
}

void HttpTestServer::Run() {
    while (!stop_) {
        fd_set readable;
        FD_ZERO(&readable);
        FD_SET(listener_, &readable);
        timeval wait{0, 20000};
        // The 20 ms select timeout keeps accept from blocking, so stop_ is seen.
        if (select(0, &readable, nullptr, nullptr, &wait) <= 0) continue;
        const SOCKET client = accept(listener_, nullptr, nullptr);
        // Connections are served one at a time on this thread; a slow handler delays the next.
        if (client != INVALID_SOCKET) Serve(client);
    }
}

void HttpTestServer::Serve(std::uintptr_t client) {
    std::string raw;
    char buffer[4096];
    size_t headerEnd = std::string::npos;
    size_t wanted = 0;
    // Read the headers, then as many body bytes as Content-Length names.
    while (!stop_) {
        // Done once headers and body have arrived: headerEnd 40 with Content-Length 5 needs 40 + 4
        // + 5 = 49 bytes.
        if (headerEnd != std::string::npos && raw.size() >= headerEnd + 4 + wanted) break;
        fd_set readable;
        FD_ZERO(&readable);
        FD_SET(client, &readable);
        timeval wait{0, 20000};
        if (select(0, &readable, nullptr, nullptr, &wait) <= 0) continue;
        const int got = recv(client, buffer, sizeof(buffer), 0);
        if (got <= 0) break;
        raw.append(buffer, static_cast<size_t>(got));
        if (headerEnd == std::string::npos && (headerEnd = raw.find("\r\n\r\n")) != std::string::npos) {
            // A missing or non-numeric Content-Length gives 0, so no body is waited for.
            wanted = static_cast<size_t>(std::atoi(Parse(raw, headerEnd).Header("Content-Length").c_str()));
        }
    }
    // Without a complete header block, the connection is closed unanswered and unrecorded.
    if (headerEnd == std::string::npos) {
        closesocket(client);
        return;
    }
    const HttpTestRequest request = Parse(raw, headerEnd);
    // The handler runs before lock_ is taken, so it may call Requests() itself.
    const HttpTestReply reply = handler_(request);
    std::lock_guard<std::mutex> hold(lock_);
    requests_.push_back(request);
    if (reply.never) {
        // The socket is added to held_ under the same lock and stays open until the destructor.
        held_.push_back(client);
        return;
    }
    send(client, reply.raw.data(), static_cast<int>(reply.raw.size()), 0);
    // The send side is shut down after the reply, so the client sees its end.
    shutdown(client, SD_SEND);
    closesocket(client);
}

}  // namespace sbtest
