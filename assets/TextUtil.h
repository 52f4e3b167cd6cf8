// Narrow texts hold Latin-1 bytes; wide texts are UTF-16. Conversions, numbers as text and
// filling to a width.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace VeskUtility {

// Each byte up to the first zero byte becomes the code unit of the same value.
std::u16string ToWide(std::string_view narrow);

// Each code unit becomes its low eight bits.
std::string ToNarrow(std::u16string_view wide);

// Decimal, filled with "0" in front to at least width characters (the fill goes before a
// minus sign: -5 at width 4 is "00-5"); a longer number is not cut.
std::string IntToPaddedText(std::int32_t value, int width);

// Fill characters appended (PadRight) or put in front (PadLeft) up to width; a text of width
// or more characters comes back unchanged.
std::string PadRight(const std::string& text, char fill, int width);
std::string PadLeft(const std::string& text, char fill, int width);

// Signed decimal, no fill.
std::string Int64ToText(std::int64_t value);
std::u16string Int64ToWideText(std::int64_t value);

}  // namespace VeskUtility
