/*
 * Parses an http or https address into its lower-cased scheme, host and port, and gives nullopt
 * for anything that fails a check. The bytes are checked first, then the scheme and its default
 * port, then the authority (the part before the first "/", "?" or "#"), from which an explicit
 * port is split off before the host is checked.
 */
#include "platform/web_address.h"

namespace {

bool IsHexDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsAlphaNumeric(char c) { return IsDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

char ToLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

std::string LowerCase(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = ToLower(c);
    return out;
}

// Every byte is one an address holds as it stands, and every "%" starts an escape.
bool HasOnlyAddressCharacters(std::string_view text) {
    static constexpr std::string_view kRefused = "\"<>\\^`{|}";
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // Bytes 0x80 and up are refused whether char is signed (they are negative and fail c <=
        // 0x20) or unsigned (they fail c >= 0x7F).
        if (c <= 0x20 || c >= 0x7F || kRefused.find(c) != std::string_view::npos) return false;
        // A "%" needs two hex digits after it: "%4" at the end, or "%4G", fails.
        if (c == '%' && (i + 2 >= text.size() || !IsHexDigit(text[i + 1]) || !IsHexDigit(text[i + 2]))) return false;
    }
    return true;
}

// A host name of dot-separated labels of letters, digits and "-", or a bracketed IPv6 address.
bool IsHost(std::string_view host) {
    // Inside brackets only hex digits, ":" and "." are checked, so "[::1]" is accepted.
    if (host.size() >= 2 && host.front() == '[' && host.back() == ']') {
        const std::string_view inside = host.substr(1, host.size() - 2);
        if (inside.empty()) return false;
        for (char c : inside) {
            if (!IsHexDigit(c) && c != ':' && c != '.') return false;
        }
        return true;
    }
    if (host.empty()) return false;
    std::size_t label = 0;
    for (char c : host) {
        if (c == '.') {
            // A leading dot or two dots in a row give an empty label and are refused.
            if (label == 0) return false;
            label = 0;
        } else if (IsAlphaNumeric(c) || c == '-') {
            ++label;
        } else {
            return false;
        }
    }
    // A trailing dot leaves the last label empty, so "a.b." is refused.
    return label > 0;
}

}  // namespace

std::optional<WebAddress> ParseWebAddress(std::string_view address) {
    if (!HasOnlyAddressCharacters(address)) return std::nullopt;
    const std::size_t schemeEnd = address.find("://");
    if (schemeEnd == std::string_view::npos) return std::nullopt;
    WebAddress out;
    out.scheme = LowerCase(address.substr(0, schemeEnd));
    if (out.scheme == "http") {
        out.port = 80;
    } else if (out.scheme == "https") {
        out.port = 443;
    } else {
        return std::nullopt;
    }
    const std::string_view rest = address.substr(schemeEnd + 3);
    const std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
    if (authority.find('@') != std::string_view::npos) return std::nullopt;

    // The port follows the last ":" that is not inside an IPv6 address's brackets.
    std::string_view host = authority;
    const std::size_t colon = authority.rfind(':');
    // For "[::1]:8080" the last ":" has no "]" after it, so the port is 8080. For "[::1]" a "]"
    // follows the last ":", so no port is split off and the whole authority is the host.
    if (colon != std::string_view::npos && authority.find(']', colon) == std::string_view::npos) {
        const std::string_view port = authority.substr(colon + 1);
        // At most five digits keeps number at or below 99999, so the int cannot overflow before
        // the range check.
        if (port.empty() || port.size() > 5) return std::nullopt;
        int number = 0;
        for (char c : port) {
            if (!IsDigit(c)) return std::nullopt;
            number = number * 10 + (c - '0');
        }
        // Port 0 and anything above 65535, such as "70000", are refused.
        if (number < 1 || number > 65535) return std::nullopt;
        out.port = number;
        host = authority.substr(0, colon);
    }
    if (!IsHost(host)) return std::nullopt;
    out.host = LowerCase(host);
    return out;
}
