#include "platform/scraping.h"

#include "platform/regexp.h"
#include "platform/text_search.h"

namespace {

std::string Unquote(std::string_view marker) { return ReplaceInText(marker, "#引号", "\"", 1, 0, true); }

}  // namespace

std::string TextBetween(std::string_view text, std::string_view left, std::string_view right, int start,
                        bool caseSensitive) {
    const std::string l = Unquote(left);
    const std::string r = Unquote(right);
    const int p = FindInText(text, l, start, !caseSensitive);
    if (p < 0) return {};
    const std::string_view rest = text.substr(static_cast<size_t>(p) - 1 + l.size());
    const int q = FindInText(rest, r, start, !caseSensitive);
    if (q < 0) return {};
    return std::string(rest.substr(0, static_cast<size_t>(q) - 1));
}

std::string TextBefore(std::string_view text, std::string_view marker, int start, bool ignoreCase) {
    const int c = FindInText(text, marker, start, ignoreCase);
    return c < 0 ? std::string() : std::string(text.substr(0, static_cast<size_t>(c) - 1));
}

std::string ReplaceSeveral(std::string_view text, int count, int start, bool caseSensitive,
                           std::initializer_list<Replacement> pairs) {
    if (start < 1) start = 1;
    std::string out(text);
    for (const Replacement& pair : pairs) out = ReplaceInText(out, pair.find, pair.replacement, start, count, caseSensitive);
    return out;
}

std::string EscapeRegex(std::string_view text) {
    const std::string first =
        ReplaceSeveral(text, 0, 1, false, {{"?", "\\?"}, {"*", "\\*"}, {"+", "\\+"}, {"[", "\\["}, {"]", "\\]"}});
    return ReplaceSeveral(first, 0, 1, false, {{"(", "\\("}, {")", "\\)"}, {"{", "\\{"}, {"}", "\\}"}});
}

int ExtractAllBetween(std::string_view text, std::string_view left, std::string_view right,
                      std::vector<std::string>& results, const ExtractOptions& options) {
    RegExp regex;
    results.clear();
    const std::string pattern = EscapeRegex(left) + "(.*?)" + EscapeRegex(right);
    regex.Execute(pattern, text);
    const int count = regex.MatchCount();
    for (int i = 1; i <= count; ++i) {
        const std::string m = regex.SubMatchText(i, 1);
        std::string e;
        if (options.maxLength != 0) {
            if (static_cast<int>(m.size()) > options.maxLength) continue;
            e = options.prefix + m + options.suffix;
            if (options.addLeft) {
                e = std::string(left) + e;
            } else if (options.addRight) {
                e += right;
            }
        } else {
            e = options.prefix + m + options.suffix;
            if (options.addLeft) e = std::string(left) + e;
            if (options.addRight) e += right;
        }
        results.push_back(std::move(e));
    }
    return static_cast<int>(results.size());
}
