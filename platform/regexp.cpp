/*
 * Runs regular expressions through the VBScript.RegExp COM object and reports matches in the
 * program's ANSI text, with matches and submatches numbered from 1. Each object initialises COM on
 * its thread for its lifetime, and Release undoes that only if it succeeded. Execute makes a fresh
 * engine, keeps a copy of the subject and stores the match collection; the other methods read that
 * engine, subject and collection, so they answer for the last Execute. Positions come back as byte
 * offsets converted from the engine's UTF-16 indexes.
 */
#include "platform/regexp.h"

#include <objbase.h>

#include "platform/code_page.h"
#include "platform/text_search.h"

// CoInitialize also reports success when COM is already initialised on the thread, and each
// success needs a matching CoUninitialize, which comReady_ records.
RegExp::RegExp() { comReady_ = SUCCEEDED(CoInitialize(nullptr)); }

RegExp::~RegExp() { Release(); }

// A copy initialises COM for itself and shares the engine and the matches with the original.
RegExp::RegExp(const RegExp& other)
    : comReady_(SUCCEEDED(CoInitialize(nullptr))), engine_(other.engine_), matches_(other.matches_),
      subject_(other.subject_) {}

// Assignment keeps this object's own COM initialisation; only the references and the subject are
// taken over.
RegExp& RegExp::operator=(const RegExp& other) {
    if (this != &other) {
        engine_ = other.engine_;
        matches_ = other.matches_;
        subject_ = other.subject_;
    }
    return *this;
}

void RegExp::Release() {
    // The COM references go before COM is uninitialised on this thread.
    matches_.Reset();
    engine_.Reset();
    subject_.clear();
    // Only an initialisation that succeeded is undone, and comReady_ is cleared so that a second
    // Release undoes nothing.
    if (comReady_) CoUninitialize();
    comReady_ = false;
}

bool RegExp::Execute(std::string_view pattern, std::string_view subject, bool caseSensitive, bool multiline,
                     bool global) {
    // A new engine is made on each call, so no setting from an earlier pattern carries over; when
    // it cannot be created, matches_ stays empty and later queries find no match.
    engine_ = ComObject::Create(L"VBScript.RegExp");
    matches_.Reset();
    subject_.assign(subject);
    if (!engine_) return false;
    engine_.Put(L"IgnoreCase", ComVariant(!caseSensitive));
    engine_.Put(L"Multiline", ComVariant(multiline));
    engine_.Put(L"Global", ComVariant(global));
    engine_.Put(L"Pattern", ComVariant(std::string(pattern)));
    // The stored copy of the subject is what Replace and BytePosition work on later.
    matches_ = engine_.GetChild(L"Execute", {ComVariant(subject_)});
    return static_cast<bool>(matches_);
}

std::string RegExp::GetPattern() const {
    ComVariant value;
    engine_.Get(L"Pattern", value);
    return value.ToText();
}

std::string RegExp::Replace(std::string_view replacement) const {
    ComVariant value;
    // Replaces within the subject of the last Execute; the result is empty text when the call
    // fails.
    if (!engine_.Call(L"Replace", value, {ComVariant(subject_), ComVariant(std::string(replacement))})) return {};
    return value.ToText();
}

int RegExp::MatchCount() const {
    ComVariant value;
    return matches_.Get(L"Count", value) ? static_cast<int>(value.ToInt()) : 0;
}

ComObject RegExp::Match(int index) const {
    if (index < 1 || index > MatchCount()) return ComObject();
    // The program numbers matches from 1, while the collection's Item numbers them from 0.
    return matches_.GetChild(L"Item", {ComVariant(static_cast<double>(index - 1))});
}

// COM reports positions in UTF-16 characters; the program counts bytes of its ANSI text. The
// byte offset of a character index is the length of the text before it, converted back.
int RegExp::BytePosition(const ComObject& match, const std::string& text) const {
    ComVariant first;
    if (!match.Get(L"FirstIndex", first)) return -1;
    const std::wstring wide = AnsiToWide(subject_);
    // Example: with a subject of "a", one two-byte character and "b", a FirstIndex of 2 covers "a"
    // and that character, which take 3 bytes, so start is 3.
    const size_t chars = static_cast<size_t>(first.ToInt());
    if (chars > wide.size()) return -1;
    const int start = static_cast<int>(WideToAnsi(std::wstring_view(wide).substr(0, chars)).size());
    if (text.empty()) return start;
    ComVariant ignoreCase;
    engine_.Get(L"IgnoreCase", ignoreCase);
    // With a text given, the offset is where that text first occurs at or after the match start,
    // searched with the engine's case setting; FindInText counts from 1, so the result is shifted
    // to a 0-based offset, or -1 when the text is not found.
    const int p = FindInText(subject_, text, start + 1, ignoreCase.ToInt() != 0);
    return p < 0 ? -1 : p - 1;
}

std::string RegExp::MatchText(int index, int* position) const {
    if (position) *position = -1;
    const ComObject match = Match(index);
    ComVariant value;
    if (!match || !match.Get(L"Value", value)) return {};
    std::string text = value.ToText();
    if (position) *position = BytePosition(match, text);
    return text;
}

std::string RegExp::SubMatchText(int matchIndex, int subIndex, int* position) const {
    if (position) *position = -1;
    const ComObject match = Match(matchIndex);
    const ComObject subMatches = match ? match.GetChild(L"SubMatches") : ComObject();
    ComVariant count;
    // Submatches are numbered from 1; a number beyond the match's count gives empty text and a
    // position of -1.
    if (!subMatches || !subMatches.Get(L"Count", count) || subIndex < 1 || subIndex > count.ToInt()) return {};
    ComVariant value;
    if (!subMatches.Get(L"Item", value, {ComVariant(static_cast<double>(subIndex - 1))})) return {};
    std::string text = value.ToText();
    // The submatch's position is found by searching for its text from the start of the whole
    // match.
    if (position) *position = BytePosition(match, text);
    return text;
}

int RegExp::SubMatchCount() const {
    // Counts the groups of the first match only, and gives 0 when nothing matched.
    const ComObject match = Match(1);
    const ComObject subMatches = match ? match.GetChild(L"SubMatches") : ComObject();
    ComVariant count;
    return subMatches && subMatches.Get(L"Count", count) ? static_cast<int>(count.ToInt()) : 0;
}
