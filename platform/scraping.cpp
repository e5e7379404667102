#include "platform/scraping.h"

#include <algorithm>

#include "platform/text_search.h"

namespace {

std::string Unquote(std::string_view marker) { return ReplaceInText(marker, "#引号", "\"", 1, 0, true); }

// The line ends of one text, asked for at positions that never go back: the end of the line a
// position lies on is where the character walk from it (double-byte characters stepped over
// whole) first lands on a line feed, the text's size when it lands on none. A line feed right
// after a lead byte the walk lands on is that character's second byte and ends no line. Each line
// feed is found once and the run of lead bytes before it is measured once, so all the answers
// together take time in proportion to the text, however many positions of one line are asked for.
class LineEnds {
public:
    explicit LineEnds(std::string_view text) : text_(text) {}

    std::size_t From(std::size_t from) {
        for (;;) {
            if (!known_ || from > feed_ || from < asked_) Find(from);
            asked_ = from;
            if (feed_ >= text_.size()) return text_.size();
            // The walk lands on the run's first byte (or starts inside the run) and then steps two
            // bytes at a time: an even distance to the lead byte before the feed makes it step
            // over the feed, and the line goes on after it.
            const std::size_t start = std::max(from, runStart_);
            if (feed_ > start && (feed_ - 1 - start) % 2 == 0) {
                from = feed_ + 1;
                continue;
            }
            return feed_;
        }
    }

private:
    // The first line feed at or after from, and the run of lead bytes just before it (from on).
    void Find(std::size_t from) {
        const std::size_t found = text_.find('\n', std::min(from, text_.size()));
        feed_ = found == std::string_view::npos ? text_.size() : found;
        runStart_ = feed_;
        while (runStart_ > from && IsGbkLeadByte(static_cast<unsigned char>(text_[runStart_ - 1]))) --runStart_;
        known_ = true;
    }

    std::string_view text_;
    bool known_ = false;
    std::size_t asked_ = 0;
    std::size_t feed_ = 0;
    std::size_t runStart_ = 0;
};

// The first character boundary after the character at `at` (a boundary) and not before `target`.
std::size_t NextCharacterFrom(std::string_view text, std::size_t at, std::size_t target) {
    std::size_t i = at + CharacterWidth(text, at);
    while (i < target && i < text.size()) i += CharacterWidth(text, i);
    return i;
}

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
    results.clear();
    // A marker must be something to find; one holding a NUL byte cannot come from a page's text.
    if (left.empty() || right.empty() || left.find('\0') != std::string_view::npos ||
        right.find('\0') != std::string_view::npos) {
        return 0;
    }
    // One pass over the text: each left marker is closed by the first right marker after it on
    // its line. When none closes it, no later left marker whose text would start on the same
    // line can be closed either (its text lies inside this one's), so the search goes on after
    // the line. Markers are plain text: no character in them has a special meaning.
    LineEnds lines(text);
    std::size_t from = 0;
    while (from < text.size()) {
        const int p = FindInText(text, left, static_cast<int>(from) + 1, true);
        if (p < 0) break;
        const std::size_t at = static_cast<std::size_t>(p) - 1;
        const std::size_t begin = at + left.size();
        const std::size_t lineEnd = lines.From(begin);
        const std::size_t limit = std::min(text.size(), lineEnd + right.size());
        const int q = begin < limit ? FindInText(text.substr(0, limit), right, static_cast<int>(begin) + 1, true) : -1;
        if (q < 0) {
            if (lineEnd >= text.size()) break;
            // The next left marker must end past this line break.
            const std::size_t past = lineEnd + 1 > left.size() ? lineEnd + 1 - left.size() : 0;
            from = NextCharacterFrom(text, at, past);
            continue;
        }
        const std::size_t end = static_cast<std::size_t>(q) - 1;
        const std::string_view m = text.substr(begin, end - begin);
        from = end + right.size();
        std::string e;
        if (options.maxLength != 0) {
            if (static_cast<long long>(m.size()) > options.maxLength) continue;
            e = options.prefix + std::string(m) + options.suffix;
            if (options.addLeft) {
                e = std::string(left) + e;
            } else if (options.addRight) {
                e += right;
            }
        } else {
            e = options.prefix + std::string(m) + options.suffix;
            if (options.addLeft) e = std::string(left) + e;
            if (options.addRight) e += right;
        }
        results.push_back(std::move(e));
    }
    return static_cast<int>(results.size());
}
