// Web addresses the program hands on (to the shell, to the embedded browser), read strictly: an
// address either is an absolute http or https address of the plain form or it is refused.
#pragma once

#include <optional>
#include <string>
#include <string_view>

struct WebAddress {
    std::string scheme;  // "http" or "https", lower case
    std::string host;    // a name or an IPv4 or bracketed IPv6 address, lower case
    int port = 0;        // the written port, else the scheme's own (80, 443)
};

// The parts of "http://host[:port][/path][?query][#fragment]" (scheme and host in any case).
// Nothing for any other text: another scheme, no host, a user name before the host, a port that
// is no number from 1 to 65535, and any byte outside printable ASCII or that an address may not
// hold as it stands (blanks, quotes, "\", "<", ">", "^", "`", "{", "|", "}", a "%" not followed
// by two hex digits). Such addresses cannot pass as anything else to the program they go to.
std::optional<WebAddress> ParseWebAddress(std::string_view address);
