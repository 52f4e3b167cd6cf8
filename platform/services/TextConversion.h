// The one text conversion module. Narrow strings hold Latin-1, wide ones UTF-16; UTF-8 is
// what Linux file names, the terminal and SDL speak.
#pragma once

#include <string>
#include <string_view>

namespace Host {

std::string Latin1ToUtf8(std::string_view latin1);
std::string Utf16ToUtf8(std::u16string_view wide);  // lone surrogates become U+FFFD
std::u16string Utf8ToUtf16(std::string_view utf8);  // malformed bytes become U+FFFD
bool IsValidUtf8(std::string_view utf8);
std::u32string CodePoints(std::u16string_view wide);  // pairs joined, lone surrogates U+FFFD
std::string Utf8Of(char32_t c);                       // one code point

}  // namespace Host
