// The WinINet functions of the web requests, taken from the system's library when the first
// request is made: the library (and the socket and network libraries it brings) is loaded then,
// not with the program. A member is null when the library or its function is missing; a request
// then fails as one that could not connect. Tests may replace members, and put them back, to
// watch the calls.
#pragma once

#include <windows.h>
#include <wininet.h>

struct WinInetFunctions {
    WinInetFunctions();

    decltype(&::InternetOpenA) InternetOpenA;
    decltype(&::InternetConnectA) InternetConnectA;
    decltype(&::HttpOpenRequestA) HttpOpenRequestA;
    decltype(&::HttpSendRequestA) HttpSendRequestA;
    decltype(&::HttpQueryInfoA) HttpQueryInfoA;
    decltype(&::InternetReadFile) InternetReadFile;
    decltype(&::InternetSetOptionA) InternetSetOptionA;
    decltype(&::InternetSetCookieA) InternetSetCookieA;
    decltype(&::InternetCloseHandle) InternetCloseHandle;

    // Every member is there.
    bool Complete() const;
};

// The process's functions, resolved on the first call (any thread).
WinInetFunctions& WinInet();
