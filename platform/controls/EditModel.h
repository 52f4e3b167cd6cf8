// The edit control's text model, kept apart from the window code so that it can be tested and
// fuzzed on its own.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace Host::detail {

// Upper and lower case of one UTF-16 unit, for ASCII and Latin-1 letters.
char16_t ToUpperUnit(char16_t c);
char16_t ToLowerUnit(char16_t c);

// The text, selection and typing rules of an edit control.
class EditModel {
public:
    static constexpr std::size_t kDefaultLimit = 30000;

    struct Rules {
        bool uppercase = false;
        bool lowercase = false;
        bool numbersOnly = false;
        bool multiline = false;
        // ES_OEMCONVERT: the text must survive narrow text, the program's one 8-bit character
        // set (Latin-1). Only its printable characters are taken, typed or pasted, and the
        // case rules never make a letter narrow text cannot hold ("\u00FF" keeps its case).
        bool narrowOnly = false;
    };

    const std::u16string& Text() const { return text; }
    std::size_t Caret() const { return caret; }
    std::size_t Anchor() const { return anchor; }
    std::size_t SelStart() const { return caret < anchor ? caret : anchor; }
    std::size_t SelEnd() const { return caret < anchor ? anchor : caret; }
    bool HasSelection() const { return caret != anchor; }
    std::size_t Limit() const { return limit; }

    // 0 restores the largest limit.
    void SetLimit(std::size_t n) { limit = n == 0 ? kMaxLimit : n; }

    // Replaces the whole text (case rules applied, the limit not), caret at the start.
    void SetText(std::u16string_view value, const Rules& rules);

    // start -1: no selection, the caret stays; end -1 (or beyond): the end of the text.
    void SetSelection(long start, long end);
    void SelectAll() { SetSelection(0, -1); }

    // Moves the caret; extend keeps the anchor (Shift).
    void MoveTo(std::size_t pos, bool extend);

    // Neighbouring caret positions; a "\r\n" pair is stepped over as one.
    std::size_t PrevPosition(std::size_t pos) const;
    std::size_t NextPosition(std::size_t pos) const;
    std::size_t WordLeft(std::size_t pos) const;
    std::size_t WordRight(std::size_t pos) const;

    // A typed character (after the case rules) replacing the selection. Refused (false,
    // nothing changed) when it breaks the number rule or the limit.
    bool TypeChar(char16_t c, const Rules& rules);
    // Replaces the selection with text, cut to what the limit leaves room for.
    bool ReplaceSelection(std::u16string_view value, const Rules& rules);
    // Remove the selection, or the character before / after the caret.
    bool Backspace();
    bool Delete();

    // The rule-checked form of a typed character, or 0 when it is refused outright.
    static char16_t Filter(char16_t c, const Rules& rules);
    // A character after the case rules alone.
    static char16_t CaseOf(char16_t c, const Rules& rules);

private:
    static constexpr std::size_t kMaxLimit = 0x7FFFFFFE;

    std::u16string text;
    std::size_t caret = 0;
    std::size_t anchor = 0;
    std::size_t limit = kDefaultLimit;

    std::size_t Clamp(std::size_t pos) const;
};

}  // namespace Host::detail
