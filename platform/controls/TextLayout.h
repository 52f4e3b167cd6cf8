// Lines of text as the static, edit and tooltip controls lay them out: line breaks, wrapping,
// and positions by pixel.
#pragma once

#include <cstddef>
#include <functional>
#include <string_view>
#include <vector>

namespace Host::detail {

// Whether c is (a half of) a line break.
inline bool IsBreak(char16_t c) { return c == u'\r' || c == u'\n'; }

// Width in pixels of a run of characters.
using TextMeasure = std::function<int(std::u16string_view)>;

// One visual line: characters [start, end), the next line begins at next (past the line
// break or the wrapping space).
struct TextLine {
    std::size_t start = 0;
    std::size_t end = 0;
    std::size_t next = 0;
};

// Splits text into lines at "\r\n", "\n" and "\r" when multiline (one line otherwise); with
// wrapWidth > 0 a line wider than that wraps after its last fitting space, or inside a word
// that alone is too wide. Always at least one line.
std::vector<TextLine> LayoutLines(std::u16string_view text, bool multiline, int wrapWidth, const TextMeasure& measure);

// Index of the line that shows position pos (a position at a wrap point belongs to the
// following line).
std::size_t LineOfPosition(const std::vector<TextLine>& lines, std::size_t pos);

// Position within [start, end] of a line whose left edge is x pixels from the point asked.
std::size_t PositionAtX(std::u16string_view text, const TextLine& line, int x, const TextMeasure& measure);

}  // namespace Host::detail
