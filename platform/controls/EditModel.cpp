/*
 * Edits a UTF-16 string through two indexes, a caret and an anchor, with the selection lying
 * between them. Positions that callers pass in go through Clamp, so the caret does not land inside
 * a "\r\n" or a surrogate pair, and the movement methods step over such pairs as one. Text coming
 * in has its case adjusted before it is stored, and the editing methods report whether they
 * changed anything. After a successful edit caret and anchor are equal, so no selection remains.
 */
#include "platform/controls/EditModel.h"

#include <algorithm>

#include "platform/controls/TextLayout.h"

namespace Host::detail {

// Covers ASCII and Latin-1 by the fixed 0x20 offset; 0xF7 is the division sign and has no capital.
// The capital of 0xFF is 0x178, outside Latin-1, which is why CaseOf checks its result.
char16_t ToUpperUnit(char16_t c) {
    if (c >= u'a' && c <= u'z') return static_cast<char16_t>(c - 0x20);
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return static_cast<char16_t>(c - 0x20);
    if (c == 0xFF) return 0x178;
    return c;
}

char16_t ToLowerUnit(char16_t c) {
    if (c >= u'A' && c <= u'Z') return static_cast<char16_t>(c + 0x20);
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return static_cast<char16_t>(c + 0x20);
    if (c == 0x178) return 0xFF;
    return c;
}

namespace {
bool IsHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }
}  // namespace

// Past-the-end positions become the text's end, and a position inside a pair moves back to its
// start: in "a\r\nb", 2 becomes 1.
std::size_t EditModel::Clamp(std::size_t pos) const {
    if (pos > text.size()) pos = text.size();
    // Never between the two halves of a "\r\n" or of a surrogate pair.
    if (pos > 0 && pos < text.size() &&
        ((text[pos - 1] == u'\r' && text[pos] == u'\n') ||
         (IsHighSurrogate(text[pos - 1]) && IsLowSurrogate(text[pos]))))
        --pos;
    return pos;
}

void EditModel::SetText(std::u16string_view value, const Rules& rules) {
    text.assign(value);
    for (char16_t& c : text) c = CaseOf(c, rules);
    caret = anchor = 0;
}

// A start of -1 drops the selection and leaves the caret alone. Any other negative value means the
// end of the text, so (0, -1) selects everything. The caret goes to end even when end is below
// start.
void EditModel::SetSelection(long start, long end) {
    if (start == -1) {
        anchor = caret;
        return;
    }
    auto toPos = [this](long v) { return v < 0 ? text.size() : Clamp(static_cast<std::size_t>(v)); };
    anchor = toPos(start);
    caret = toPos(end);
}

void EditModel::MoveTo(std::size_t pos, bool extend) {
    caret = Clamp(pos);
    if (!extend) anchor = caret;
}

std::size_t EditModel::PrevPosition(std::size_t pos) const {
    pos = Clamp(pos);
    if (pos == 0) return 0;
    if (pos >= 2 && ((text[pos - 2] == u'\r' && text[pos - 1] == u'\n') ||
                     (IsHighSurrogate(text[pos - 2]) && IsLowSurrogate(text[pos - 1]))))
        return pos - 2;
    return pos - 1;
}

std::size_t EditModel::NextPosition(std::size_t pos) const {
    pos = Clamp(pos);
    if (pos >= text.size()) return text.size();
    if (pos + 1 < text.size() && ((text[pos] == u'\r' && text[pos + 1] == u'\n') ||
                                  (IsHighSurrogate(text[pos]) && IsLowSurrogate(text[pos + 1]))))
        return pos + 2;
    return pos + 1;
}

namespace {
bool IsWordUnit(char16_t c) { return c != u' ' && c != u'\t' && !IsBreak(c); }
}  // namespace

// Skips blanks, then the word before them: in "ab cd", 5 gives 3 and 3 gives 0. A line break met
// among the blanks ends the move just before that break.
std::size_t EditModel::WordLeft(std::size_t pos) const {
    pos = Clamp(pos);
    while (pos > 0 && !IsWordUnit(text[pos - 1])) {
        if (IsBreak(text[pos - 1])) return PrevPosition(pos);
        --pos;
    }
    while (pos > 0 && IsWordUnit(text[pos - 1])) --pos;
    return pos;
}

// Stops at the start of the next word, so "ab  cd" goes from 0 to 4. A break is crossed only when
// the move starts on it.
std::size_t EditModel::WordRight(std::size_t pos) const {
    pos = Clamp(pos);
    if (pos < text.size() && IsBreak(text[pos])) return NextPosition(pos);
    while (pos < text.size() && IsWordUnit(text[pos])) ++pos;
    while (pos < text.size() && (text[pos] == u' ' || text[pos] == u'\t')) ++pos;
    return pos;
}

namespace {
// The characters narrow text holds and shows: Latin-1 without its control codes.
bool IsNarrowPrintable(char16_t c) { return (c >= 0x20 && c <= 0x7E) || (c >= 0xA0 && c <= 0xFF); }
}  // namespace

char16_t EditModel::CaseOf(char16_t c, const Rules& rules) {
    char16_t cased = c;
    if (rules.uppercase)
        cased = ToUpperUnit(c);
    else if (rules.lowercase)
        cased = ToLowerUnit(c);
    // A capital narrow text cannot hold would be stored as another character.
    if (rules.narrowOnly && !IsNarrowPrintable(cased)) return c;
    return cased;
}

// Returns 0 for a refused character, which TypeChar takes as "insert nothing".
char16_t EditModel::Filter(char16_t c, const Rules& rules) {
    if (rules.numbersOnly && (c < u'0' || c > u'9')) return 0;
    if (rules.narrowOnly && !IsNarrowPrintable(c)) return 0;
    return CaseOf(c, rules);
}

bool EditModel::TypeChar(char16_t c, const Rules& rules) {
    char16_t typed = Filter(c, rules);
    if (typed == 0) return false;
    // The selection is about to be replaced, so its length does not count: with a limit of 5, a
    // full text with 2 units selected still accepts a character.
    std::size_t kept = text.size() - (SelEnd() - SelStart());
    if (kept + 1 > limit) return false;
    std::size_t at = SelStart();
    text.replace(at, SelEnd() - at, 1, typed);
    caret = anchor = at + 1;
    return true;
}

bool EditModel::ReplaceSelection(std::u16string_view value, const Rules& rules) {
    std::u16string narrow;
    if (rules.narrowOnly) {
        // One line stops at its first break, as below; of the rest only what narrow text can
        // hold (and the line breaks of many lines) is taken, before the limit counts it.
        std::size_t brk = rules.multiline ? std::u16string_view::npos : value.find_first_of(u"\r\n");
        for (char16_t ch : value.substr(0, brk))
            if (IsNarrowPrintable(ch) || IsBreak(ch)) narrow += ch;
        // The view now points into narrow, which is declared outside this block so that it
        // outlives the uses of value below.
        value = narrow;
    }
    std::size_t kept = text.size() - (SelEnd() - SelStart());
    // The text may already exceed the limit, since SetText does not check it; the unsigned
    // subtraction would then wrap around.
    std::size_t room = kept >= limit ? 0 : limit - kept;
    std::u16string insert(value.substr(0, std::min(room, value.size())));
    // Do not cut a "\r\n" in half.
    if (!insert.empty() && insert.size() < value.size() && insert.back() == u'\r' && value[insert.size()] == u'\n')
        insert.pop_back();
    if (!rules.multiline) {
        // One line only: the text stops at the first line break.
        std::size_t brk = insert.find_first_of(u"\r\n");
        if (brk != std::u16string::npos) insert.resize(brk);
    }
    // Case changes map one unit to one unit, so the length settled above still holds.
    for (char16_t& ch : insert) ch = CaseOf(ch, rules);
    // Empty text over a selection is a deletion, which Backspace and Delete rely on.
    if (insert.empty() && !HasSelection()) return false;
    std::size_t at = SelStart();
    text.replace(at, SelEnd() - at, insert);
    caret = anchor = at + insert.size();
    return true;
}

bool EditModel::Backspace() {
    if (HasSelection()) return ReplaceSelection(u"", Rules{});
    if (caret == 0) return false;
    std::size_t from = PrevPosition(caret);
    text.erase(from, caret - from);
    caret = anchor = from;
    return true;
}

bool EditModel::Delete() {
    if (HasSelection()) return ReplaceSelection(u"", Rules{});
    if (caret >= text.size()) return false;
    std::size_t to = NextPosition(caret);
    text.erase(caret, to - caret);
    anchor = caret;
    return true;
}

}  // namespace Host::detail
