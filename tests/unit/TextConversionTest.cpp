/*
 * Pins how UTF-8, UTF-16 and Latin-1 text turn into each other. One table of byte strings goes
 * through both the decoder and the validity check, so the two must agree on what is malformed. A
 * separate test encodes UTF-16 and decodes it again.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/services/TextConversion.h"

namespace {

using namespace Host;

struct Utf8Case {
    std::string utf8;
    std::u16string wide;
    bool valid;
};
void PrintTo(const Utf8Case& c, std::ostream* out) { *out << ::testing::PrintToString(c.utf8); }

class Utf8Decoding : public ::testing::TestWithParam<Utf8Case> {};

TEST_P(Utf8Decoding, MalformedBytesBecomeReplacementCharacters) {
    EXPECT_EQ(Utf8ToUtf16(GetParam().utf8), GetParam().wide);
    EXPECT_EQ(IsValidUtf8(GetParam().utf8), GetParam().valid);
}

// Each undecodable byte gives a U+FFFD of its own: the cut-off E2 82 yields two, not one for the
// whole sequence.
INSTANTIATE_TEST_SUITE_P(Text, Utf8Decoding,
                         ::testing::Values(Utf8Case{"abc", u"abc", true}, Utf8Case{"\xC3\xA9", u"\u00E9", true},
                                           Utf8Case{"\xE2\x82\xAC", u"\u20AC", true},
                                           Utf8Case{"\xF0\x9F\x98\x80", u"\U0001F600", true},
                                           Utf8Case{"\xC0\xAF", u"\uFFFD\uFFFD", false},            // overlong slash
                                           Utf8Case{"\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD", false},  // encoded surrogate
                                           Utf8Case{"a\x80", u"a\uFFFD", false},
                                           Utf8Case{"\xE2\x82", u"\uFFFD\uFFFD", false},
                                           Utf8Case{"\xE9t\xE9", u"\uFFFDt\uFFFD", false}, Utf8Case{"", u"", true}));

TEST(Utf8Encoding, RoundTripsThroughUtf16) {
    const std::u16string wide = u"Tobbel \u00B0 \u0142 \u20AC \U0001F600";
    EXPECT_EQ(Utf8ToUtf16(Utf16ToUtf8(wide)), wide);
    // 0xE8 takes two bytes, 0xC0 + (0xE8 >> 6) = 0xC3 and 0x80 + (0xE8 & 0x3F) = 0xA8, while 0x41
    // stays one.
    EXPECT_EQ(Latin1ToUtf8("\xE8\x41"), "\xC3\xA8\x41");
}

}  // namespace
