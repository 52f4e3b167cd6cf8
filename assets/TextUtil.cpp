/*
 * Converts between Latin-1 and UTF-16 code unit by code unit, and builds number texts and padded
 * texts as new strings, with no shared state.
 */
#include "assets/TextUtil.h"

#include <iomanip>
#include <sstream>

namespace VeskUtility {

std::u16string ToWide(std::string_view narrow) {
    std::u16string wide;
    wide.reserve(narrow.size());
    for (char ch : narrow) {
        if (ch == '\0') break;
        // Without the step through unsigned char, a signed char 0xE9 would be sign-extended to
        // 0xFFE9 instead of 0x00E9.
        wide += static_cast<char16_t>(static_cast<unsigned char>(ch));
    }
    return wide;
}

std::string ToNarrow(std::u16string_view wide) {
    std::string narrow;
    narrow.reserve(wide.size());
    for (char16_t unit : wide) narrow += static_cast<char>(static_cast<unsigned char>(unit & 0xFF));
    return narrow;
}

std::string IntToPaddedText(std::int32_t value, int width) {
    std::ostringstream out;
    out << std::setw(width) << std::setfill('0') << value;
    std::istringstream back(out.str());
    std::string word;
    back >> word;
    return word;
}

std::string PadRight(const std::string& text, char fill, int width) {
    std::string out = text;
    while (static_cast<std::ptrdiff_t>(out.size()) < width) out += fill;
    return out;
}

std::string PadLeft(const std::string& text, char fill, int width) {
    // The signed comparison returns the text for a negative width too, so the subtraction below
    // cannot wrap: "42" at width 5 gets three fill characters.
    if (static_cast<std::ptrdiff_t>(text.size()) >= width) return text;
    return std::string(static_cast<std::size_t>(width) - text.size(), fill) + text;
}

std::string Int64ToText(std::int64_t value) { return std::to_string(value); }

std::u16string Int64ToWideText(std::int64_t value) {
    const std::string digits = std::to_string(value);
    return std::u16string(digits.begin(), digits.end());
}

}  // namespace VeskUtility
