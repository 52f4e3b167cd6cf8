#include "platform/controls/TextLayout.h"

#include <algorithm>

namespace Host::detail {

namespace {

// Length of the line break at pos (0 when there is none).
std::size_t BreakLength(std::u16string_view text, std::size_t pos) {
    if (pos >= text.size()) return 0;
    if (text[pos] == u'\r') return pos + 1 < text.size() && text[pos + 1] == u'\n' ? 2 : 1;
    return text[pos] == u'\n' ? 1 : 0;
}

// Longest prefix of text[start, end) no wider than width, at least one character.
std::size_t FittingCount(std::u16string_view text, std::size_t start, std::size_t end, int width,
                         const TextMeasure& measure) {
    const std::size_t available = end - start;
    // Try lengths 1, 2, 4, ... until one does not fit: a line is short, the paragraph may be
    // thousands of characters long, and measuring all the rest of it for every line made
    // wrapping a long paragraph take minutes.
    std::size_t lo = 1;
    std::size_t hi = 1;
    while (true) {
        if (hi >= available) {
            hi = available;
            if (measure(text.substr(start, hi)) <= width) return hi;
            break;
        }
        if (measure(text.substr(start, hi)) > width) break;
        lo = hi;
        hi *= 2;
    }
    // Invariant: lo characters fit (or lo is the forced minimum), hi do not.
    while (hi - lo > 1) {
        std::size_t mid = lo + (hi - lo) / 2;
        if (measure(text.substr(start, mid)) <= width)
            lo = mid;
        else
            hi = mid;
    }
    return lo;
}

}  // namespace

std::vector<TextLine> LayoutLines(std::u16string_view text, bool multiline, int wrapWidth, const TextMeasure& measure) {
    std::vector<TextLine> lines;
    if (!multiline) {
        lines.push_back(TextLine{0, text.size(), text.size()});
        return lines;
    }
    std::size_t pos = 0;
    while (true) {
        std::size_t paraEnd = pos;
        while (paraEnd < text.size() && !IsBreak(text[paraEnd])) ++paraEnd;
        std::size_t start = pos;
        // Wrap the paragraph [start, paraEnd).
        while (wrapWidth > 0 && paraEnd - start > 0) {
            std::size_t fit = FittingCount(text, start, paraEnd, wrapWidth, measure);
            if (fit == paraEnd - start) break;  // the rest fits (or is one character)
            std::size_t cut = start + fit;
            // Prefer breaking after the last space inside the fitting part; spaces right at
            // the cut hang at the end of the line.
            std::size_t space = cut;
            while (space < paraEnd && text[space] == u' ') ++space;
            if (space > cut) {
                lines.push_back(TextLine{start, cut, space});
                start = space;
                continue;
            }
            std::size_t back = cut;
            while (back > start && text[back - 1] != u' ') --back;
            if (back > start) {
                std::size_t end = back;
                while (end > start && text[end - 1] == u' ') --end;
                lines.push_back(TextLine{start, end, back});
                start = back;
            } else {
                lines.push_back(TextLine{start, cut, cut});
                start = cut;
            }
        }
        std::size_t brk = BreakLength(text, paraEnd);
        if (start == paraEnd && start > pos)
            lines.back().next = paraEnd + brk;  // wrapping used the paragraph up exactly
        else
            lines.push_back(TextLine{start, paraEnd, paraEnd + brk});
        if (brk == 0) break;
        pos = paraEnd + brk;
    }
    return lines;
}

std::size_t LineOfPosition(const std::vector<TextLine>& lines, std::size_t pos) {
    for (std::size_t i = 0; i + 1 < lines.size(); ++i)
        if (pos < lines[i + 1].start) return i;
    return lines.empty() ? 0 : lines.size() - 1;
}

std::size_t PositionAtX(std::u16string_view text, const TextLine& line, int x, const TextMeasure& measure) {
    if (x <= 0 || line.end <= line.start) return line.start;
    std::size_t lo = line.start;
    std::size_t hi = line.end;
    // Last position whose left part is not wider than x.
    while (lo < hi) {
        std::size_t mid = lo + (hi - lo + 1) / 2;
        if (measure(text.substr(line.start, mid - line.start)) <= x)
            lo = mid;
        else
            hi = mid - 1;
    }
    if (lo < line.end) {
        int left = measure(text.substr(line.start, lo - line.start));
        int right = measure(text.substr(line.start, lo + 1 - line.start));
        if (x - left > right - x) ++lo;
    }
    return lo;
}

}  // namespace Host::detail
