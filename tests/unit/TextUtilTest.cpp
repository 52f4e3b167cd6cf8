/*
 * Pins the text helpers that convert between bytes and 16-bit code units, pad text and numbers,
 * and print 64-bit integers. The conversion tests call the helpers directly; padding and printing
 * run from tables of cases. The wide number text is checked through ToWide, so that suite also
 * leans on the conversion tested first.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "assets/TextUtil.h"

namespace {

using namespace VeskUtility;

TEST(TextConversion, LatinOneBytesBecomeCodeUnitsOfTheSameValue) {
    EXPECT_EQ(ToWide("\x41\xB0"), std::u16string(u"\u0041\u00B0"));
    EXPECT_EQ(ToNarrow(u"\u0041\u00B0"), "\x41\xB0");
}

TEST(TextConversion, EveryByteRoundTrips) {
    std::string all;
    // Starts at 1 because ToWide stops at a zero byte; that is why the unit at index i is expected
    // to be i + 1.
    for (int b = 1; b < 256; ++b) all += static_cast<char>(b);
    const std::u16string wide = ToWide(all);
    ASSERT_EQ(wide.size(), all.size());
    for (std::size_t i = 0; i < wide.size(); ++i) EXPECT_EQ(wide[i], static_cast<char16_t>(i + 1));
    EXPECT_EQ(ToNarrow(wide), all);
}

TEST(TextConversion, WideningStopsAtTheFirstZeroByte) {
    // The explicit length 5 keeps the zero byte and "cd" in the input; the bare literal would end
    // at "ab" and prove nothing.
    EXPECT_EQ(ToWide(std::string("ab\0cd", 5)), std::u16string(u"ab"));
    EXPECT_EQ(ToWide(""), std::u16string());
}

TEST(TextConversion, NarrowingKeepsTheLowByte) {
    // U+0142 is cut to 0x42, which reads as 'B': narrowing loses the high byte without any sign of
    // it.
    EXPECT_EQ(ToNarrow(u"\u0142"), "\x42");
    EXPECT_EQ(ToNarrow(u"\u20AC"), "\xAC");
    EXPECT_EQ(ToNarrow(u"\uFF41z"), "\x41z");
    // Unlike ToWide, ToNarrow carries a zero unit through and goes on to the end.
    EXPECT_EQ(ToNarrow(std::u16string(u"a\0b", 3)), std::string("a\0b", 3));
}

struct PaddedCase {
    std::int32_t value;
    int width;
    std::string expected;
};
void PrintTo(const PaddedCase& c, std::ostream* out) { *out << c.value << " in " << c.width; }

class ZeroPaddedNumber : public ::testing::TestWithParam<PaddedCase> {};

TEST_P(ZeroPaddedNumber, FillsWithZerosInFront) {
    EXPECT_EQ(IntToPaddedText(GetParam().value, GetParam().width), GetParam().expected);
}

// The width is a minimum that counts the sign, and zeros go before it: -5 in 4 gives "00-5".
// Longer numbers are never cut, and a zero or negative width adds nothing.
INSTANTIATE_TEST_SUITE_P(Numbers, ZeroPaddedNumber,
                         ::testing::Values(PaddedCase{1250, 8, "00001250"}, PaddedCase{7, 6, "000007"},
                                           PaddedCase{123456789, 8, "123456789"}, PaddedCase{0, 8, "00000000"},
                                           PaddedCase{-5, 4, "00-5"}, PaddedCase{5, 0, "5"}, PaddedCase{42, -3, "42"},
                                           PaddedCase{std::numeric_limits<std::int32_t>::min(), 1, "-2147483648"},
                                           PaddedCase{std::numeric_limits<std::int32_t>::max(), 12, "002147483647"}));

// "right" has the fill after the text and "left" has it before, after the function that makes
// each.
struct PadCase {
    std::string text;
    char fill;
    int width;
    std::string right;
    std::string left;
};
void PrintTo(const PadCase& c, std::ostream* out) {
    *out << ::testing::PrintToString(c.text) << " to " << c.width << " with '" << c.fill << "'";
}

class TextPadding : public ::testing::TestWithParam<PadCase> {};

TEST_P(TextPadding, FillsToTheWidth) {
    const PadCase& c = GetParam();
    EXPECT_EQ(PadRight(c.text, c.fill, c.width), c.right);
    EXPECT_EQ(PadLeft(c.text, c.fill, c.width), c.left);
}

// Width counts bytes, so the single byte E8 in width 3 gets two dots. Text already at or over the
// width comes back whole.
INSTANTIATE_TEST_SUITE_P(Texts, TextPadding,
                         ::testing::Values(PadCase{"ANNA", ' ', 12, "ANNA        ", "        ANNA"},
                                           PadCase{"ABCDEFGHIJKLM", ' ', 12, "ABCDEFGHIJKLM", "ABCDEFGHIJKLM"},
                                           PadCase{"1", ' ', 2, "1 ", " 1"}, PadCase{"10", ' ', 2, "10", "10"},
                                           PadCase{"", '*', 3, "***", "***"}, PadCase{"ab", '-', 0, "ab", "ab"},
                                           PadCase{"ab", '-', -4, "ab", "ab"},
                                           PadCase{"\xE8", '.', 3, "\xE8..", "..\xE8"}));

struct DecimalCase {
    std::int64_t value;
    std::string expected;
};
void PrintTo(const DecimalCase& c, std::ostream* out) { *out << c.value; }

class DecimalText : public ::testing::TestWithParam<DecimalCase> {};

TEST_P(DecimalText, NarrowAndWideAgree) {
    const DecimalCase& c = GetParam();
    EXPECT_EQ(Int64ToText(c.value), c.expected);
    EXPECT_EQ(Int64ToWideText(c.value), ToWide(c.expected));
}

// The 32-bit -7 is widened before the call and must keep its sign.
INSTANTIATE_TEST_SUITE_P(
    Numbers, DecimalText,
    ::testing::Values(DecimalCase{-1, "-1"}, DecimalCase{0, "0"}, DecimalCase{2147483647, "2147483647"},
                      DecimalCase{static_cast<std::int32_t>(-7), "-7"},
                      DecimalCase{std::numeric_limits<std::int64_t>::min(), "-9223372036854775808"},
                      DecimalCase{std::numeric_limits<std::int64_t>::max(), "9223372036854775807"}));

}  // namespace
