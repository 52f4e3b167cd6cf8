// The edit control's text model and line layout, without windows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/controls/Controls.h"
#include "platform/controls/EditModel.h"
#include "platform/controls/TextLayout.h"

namespace {

using Host::detail::EditModel;
using Host::detail::LayoutLines;
using Host::detail::TextLine;

// Every character 10 pixels wide.
int Mono(std::u16string_view s) { return static_cast<int>(s.size()) * 10; }

// One key typed into a short text, with the character that must appear. The flags of Rules are
// given by position: upper case, lower case, digits only, many lines, and narrow, which keeps to
// Latin-1. Flags left out of the braces are off.
struct TypeCase {
    const char* name;
    EditModel::Rules rules;
    char16_t typed;
    char16_t shown;  // 0: refused
};
void PrintTo(const TypeCase& c, std::ostream* out) { *out << c.name; }

class TypeRules : public ::testing::TestWithParam<TypeCase> {};

TEST_P(TypeRules, TypedCharacterFollowsTheRules) {
    const TypeCase& c = GetParam();
    EditModel m;
    // Default rules here, so the case's own rules act on the typed character alone.
    m.SetText(u"ab", EditModel::Rules{});
    // Between the two letters, so an insertion must keep both neighbours: 'x' typed plainly gives
    // "axb" with the caret at 2.
    m.MoveTo(1, false);
    bool taken = m.TypeChar(c.typed, c.rules);
    if (c.shown == 0) {
        EXPECT_FALSE(taken);
        // A refusal must leave both the text and the caret as they were.
        EXPECT_EQ(m.Text(), u"ab");
        EXPECT_EQ(m.Caret(), 1u);
    } else {
        EXPECT_TRUE(taken);
        EXPECT_EQ(m.Text(), (std::u16string{u'a', c.shown, u'b'}));
        EXPECT_EQ(m.Caret(), 2u);
    }
}

// Capitals in Latin-1 mostly lie 0x20 below their small letters, but not everywhere. The division
// sign U+00F7 has the multiplication sign at U+00D7 and must stay as it is. U+00FF has its capital
// at U+0178, outside Latin-1, so the plain rule makes that capital while the narrow rule keeps the
// letter typed.
INSTANTIATE_TEST_SUITE_P(
    Edit, TypeRules,
    ::testing::Values(
        TypeCase{"plain", {}, u'x', u'x'}, TypeCase{"upper", {true, false, false, false}, u'x', u'X'},
        TypeCase{"upperWinsOverLower", {true, true, false, false}, u'q', u'Q'},
        TypeCase{"lower", {false, true, false, false}, u'Q', u'q'},
        TypeCase{"upperLatin1", {true, false, false, false}, u'\u00e8', u'\u00c8'},
        TypeCase{"upperKeepsDivision", {true, false, false, false}, u'\u00f7', u'\u00f7'},
        TypeCase{"upperDigit", {true, false, false, false}, u'7', u'7'},
        TypeCase{"numberDigit", {false, false, true, false}, u'0', u'0'},
        TypeCase{"numberRefusesLetter", {false, false, true, false}, u'a', 0},
        TypeCase{"numberRefusesMinus", {false, false, true, false}, u'-', 0},
        TypeCase{"numberRefusesSpace", {false, false, true, false}, u' ', 0},
        // Plain upper case makes the capital whatever it is, as on Windows.
        TypeCase{"upperMakesAWiderCapital", {true, false, false, false}, u'\u00ff', u'\u0178'},
        // Narrow only (ES_OEMCONVERT): what one Latin-1 byte holds and shows.
        TypeCase{"narrowUpperLatin1", {true, false, false, false, true}, u'\u00e8', u'\u00c8'},
        TypeCase{"narrowKeepsALetterWithAWiderCapital", {true, false, false, false, true}, u'\u00ff', u'\u00ff'},
        TypeCase{"narrowLowerKeepsAWiderLetter", {false, true, false, false, true}, u'\u00c9', u'\u00e9'},
        TypeCase{"narrowNoBreakSpace", {true, false, false, false, true}, u'\u00a0', u'\u00a0'},
        TypeCase{"narrowTilde", {true, false, false, false, true}, u'~', u'~'},
        TypeCase{"narrowRefusesALetterBeyondLatin1", {true, false, false, false, true}, u'\u010a', 0},
        TypeCase{"narrowRefusesCombiningAccent", {true, false, false, false, true}, u'\u0301', 0},
        TypeCase{"narrowRefusesEuro", {false, false, false, false, true}, u'\u20ac', 0},
        TypeCase{"narrowRefusesC1Control", {false, false, false, false, true}, u'\u0085', 0},
        TypeCase{"narrowRefusesDelete", {false, false, false, false, true}, u'\u007f', 0},
        TypeCase{"narrowRefusesSurrogate", {false, false, false, false, true}, u'\xd83d', 0}),
    [](const ::testing::TestParamInfo<TypeCase>& info) { return std::string(info.param.name); });

TEST(EditModelLimit, RefusedCharacterChangesNothingButASelectionMakesRoom) {
    EditModel m;
    m.SetLimit(3);
    EditModel::Rules rules;
    EXPECT_TRUE(m.TypeChar(u'a', rules));
    EXPECT_TRUE(m.TypeChar(u'b', rules));
    EXPECT_TRUE(m.TypeChar(u'c', rules));
    EXPECT_FALSE(m.TypeChar(u'd', rules));
    EXPECT_EQ(m.Text(), u"abc");
    EXPECT_EQ(m.Caret(), 3u);
    // The text is full, but the selected character goes first: 3 - 1 + 1 = 3 stays within the
    // limit.
    m.SetSelection(0, 1);
    EXPECT_TRUE(m.TypeChar(u'z', rules));
    EXPECT_EQ(m.Text(), u"zbc");
    EXPECT_EQ(m.Caret(), 1u);
    EXPECT_FALSE(m.HasSelection());
}

TEST(EditModelLimit, ProgrammaticTextIgnoresTheLimitButTypingThenStops) {
    EditModel m;
    m.SetLimit(2);
    m.SetText(u"abcd", EditModel::Rules{});
    EXPECT_EQ(m.Text(), u"abcd");
    m.MoveTo(4, false);
    // Four characters against a limit of 2: the room left has to count as none. An unsigned 2 - 4
    // would come out as a huge number and let the typing go on.
    EXPECT_FALSE(m.TypeChar(u'e', EditModel::Rules{}));
    EXPECT_EQ(m.Text(), u"abcd");
}

TEST(EditModelLimit, ReplaceSelectionIsCutToTheRoomLeft) {
    EditModel m;
    m.SetLimit(5);
    m.SetText(u"abc", EditModel::Rules{});
    m.MoveTo(3, false);
    // With 3 of 5 places used, "wx" goes in and "yz" is dropped. A partial insertion still reports
    // true; only the next call, with no room at all, reports false.
    EXPECT_TRUE(m.ReplaceSelection(u"wxyz", EditModel::Rules{}));
    EXPECT_EQ(m.Text(), u"abcwx");
    EXPECT_EQ(m.Caret(), 5u);
    EXPECT_FALSE(m.ReplaceSelection(u"q", EditModel::Rules{}));
    EXPECT_EQ(m.Text(), u"abcwx");
}

TEST(EditModelReplace, SingleLineStopsAtALineBreakAndCaseRulesApply) {
    EditModel m;
    EditModel::Rules upper{true, false, false, false};
    // Without the many-lines flag the insertion ends at the first break, so "cd" is lost and not
    // joined on to "AB".
    EXPECT_TRUE(m.ReplaceSelection(u"ab\r\ncd", upper));
    EXPECT_EQ(m.Text(), u"AB");
    EditModel multi;
    EXPECT_TRUE(multi.ReplaceSelection(u"ab\r\ncd", EditModel::Rules{false, false, false, true}));
    EXPECT_EQ(multi.Text(), u"ab\r\ncd");
}

TEST(EditModelReplace, NarrowOnlyDropsWhatLatin1CannotHoldBeforeTheLimitCounts) {
    struct Case {
        const char* name;
        std::u16string pasted;
        std::u16string shown;
    };
    const std::vector<Case> cases = {
        {"plain", u"anna", u"ANNA"},
        {"planted line", u"a\u010a99", u"A99"},
        {"NUL and control letters", u"b\u0100c\u010bd\u0301", u"BCD"},
        {"tab and C1 controls", u"e\tf\u0085g\u009f", u"EFG"},
        {"letter with a wider capital", u"\u00ff\u00e8", u"\u00ff\u00c8"},
        {"refused ones take no room", std::u16string(12, u'\u20ac') + u"xyz", u"XYZ"},
        {"one line only", u"uno\r\ndue", u"UNO"},
        {"nothing storable", u"\u0100\u0101", u""},
    };
    const EditModel::Rules nameBox{true, false, false, false, true};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EditModel m;
        m.SetLimit(10);
        // The return value is not checked, since the last case inserts nothing. Text and caret
        // show the outcome in every case.
        m.ReplaceSelection(c.pasted, nameBox);
        EXPECT_EQ(m.Text(), c.shown);
        EXPECT_EQ(m.Caret(), c.shown.size());
    }
}

TEST(EditModelReplace, NarrowOnlyKeepsTheLineBreaksOfManyLines) {
    EditModel m;
    // U+010A has the low byte 0x0A, so cutting it down to one byte would plant a line feed. It is
    // dropped whole, as is the tab, while the real "\r\n" stays.
    EXPECT_TRUE(m.ReplaceSelection(u"uno\u010a\r\ndue\tx", EditModel::Rules{false, false, false, true, true}));
    EXPECT_EQ(m.Text(),
              u"uno\r\ndue"
              u"x");
}

TEST(EditModelReplace, LimitNeverSplitsALineBreak) {
    EditModel m;
    m.SetLimit(3);
    // "ab" leaves one place, but the break needs two. Neither half goes in, so no lone '\r' is
    // left at the end, and the text after it is dropped as well.
    EXPECT_TRUE(m.ReplaceSelection(u"ab\r\ncd", EditModel::Rules{false, false, false, true}));
    EXPECT_EQ(m.Text(), u"ab");
}

TEST(EditModelDelete, BackspaceAndDeleteAtTheEdges) {
    EditModel m;
    m.SetText(u"abc", EditModel::Rules{});
    m.MoveTo(0, false);
    // Each call returns whether it changed the text: there is nothing before position 0 and,
    // further down, nothing after the end.
    EXPECT_FALSE(m.Backspace());
    EXPECT_TRUE(m.Delete());
    EXPECT_EQ(m.Text(), u"bc");
    m.MoveTo(2, false);
    EXPECT_FALSE(m.Delete());
    EXPECT_TRUE(m.Backspace());
    EXPECT_EQ(m.Text(), u"b");
    EXPECT_EQ(m.Caret(), 1u);
    EXPECT_TRUE(m.Backspace());
    EXPECT_FALSE(m.Backspace());
    EXPECT_FALSE(m.Delete());
    EXPECT_EQ(m.Text(), u"");
}

TEST(EditModelDelete, SelectionIsRemovedWhicheverWayItWasMade) {
    for (bool backwards : {false, true}) {
        EditModel m;
        m.SetText(u"abcdef", EditModel::Rules{});
        if (backwards)
            m.SetSelection(4, 1);
        else
            m.SetSelection(1, 4);
        // Start and end come back in order even when the selection was made from 4 down to 1.
        EXPECT_EQ(m.SelStart(), 1u);
        EXPECT_EQ(m.SelEnd(), 4u);
        // With a selection, Backspace and Delete do the same thing. Each is tried with one
        // direction: "bcd" goes and the caret lands at the lower end, 1.
        EXPECT_TRUE(backwards ? m.Delete() : m.Backspace());
        EXPECT_EQ(m.Text(), u"aef");
        EXPECT_EQ(m.Caret(), 1u);
        EXPECT_FALSE(m.HasSelection());
    }
}

TEST(EditModelDelete, LineBreakPairGoesAsOne) {
    EditModel m;
    m.SetText(u"a\r\nb", EditModel::Rules{});
    // The units are 'a' at 0, '\r' at 1, '\n' at 2 and 'b' at 3, so the caret is just behind the
    // pair. Removing a single unit would leave a lone '\r' in the text.
    m.MoveTo(3, false);
    EXPECT_TRUE(m.Backspace());
    EXPECT_EQ(m.Text(), u"ab");
    m.SetText(u"a\r\nb", EditModel::Rules{});
    m.MoveTo(1, false);
    EXPECT_TRUE(m.Delete());
    EXPECT_EQ(m.Text(), u"ab");
}

TEST(EditModelCaret, NeverStopsInsideALineBreakPair) {
    EditModel m;
    m.SetText(u"a\r\nb", EditModel::Rules{});
    EXPECT_EQ(m.NextPosition(1), 3u);
    EXPECT_EQ(m.PrevPosition(3), 1u);
    // Position 2 lies between '\r' and '\n', so the caret moves back to 1, in front of the pair.
    m.MoveTo(2, false);
    EXPECT_EQ(m.Caret(), 1u);
    m.SetSelection(2, 2);
    EXPECT_EQ(m.Caret(), 1u);
}

TEST(EditModelCaret, SurrogatePairsMoveAndGoAsOne) {
    EditModel m;
    const std::u16string smile = u"\U0001F600";
    // The emoji takes two UTF-16 units, which makes the text 4 units long with 'b' at 3. Position
    // 2 would cut the pair in half.
    m.SetText(u"a" + smile + u"b", EditModel::Rules{});
    EXPECT_EQ(m.NextPosition(1), 3u);
    EXPECT_EQ(m.PrevPosition(3), 1u);
    m.MoveTo(2, false);
    EXPECT_EQ(m.Caret(), 1u);
    m.MoveTo(3, false);
    EXPECT_TRUE(m.Backspace());
    EXPECT_EQ(m.Text(), u"ab");
    m.SetText(smile, EditModel::Rules{});
    EXPECT_TRUE(m.Delete());
    EXPECT_EQ(m.Text(), u"");
}

// What is passed to SetSelection and where the two ends must land. The start becomes the anchor,
// the end that stays put, and the end becomes the caret, so (4, 1) is a selection made backwards.
struct SelCase {
    long start;
    long end;
    std::size_t anchor;
    std::size_t caret;
};
void PrintTo(const SelCase& c, std::ostream* out) { *out << "start " << c.start << " end " << c.end; }

class SetSelection : public ::testing::TestWithParam<SelCase> {};

TEST_P(SetSelection, FollowsTheEditRules) {
    EditModel m;
    m.SetText(u"hello", EditModel::Rules{});
    // The caret starts at 2 so that a start of -1 can be told apart: it drops the selection and
    // leaves the caret there, not at 0 or at the end.
    m.MoveTo(2, false);
    m.SetSelection(GetParam().start, GetParam().end);
    EXPECT_EQ(m.Anchor(), GetParam().anchor);
    EXPECT_EQ(m.Caret(), GetParam().caret);
}

INSTANTIATE_TEST_SUITE_P(Edit, SetSelection,
                         ::testing::Values(SelCase{0, -1, 0, 5},     // all
                                           SelCase{1, 3, 1, 3},      // plain
                                           SelCase{4, 1, 4, 1},      // caret at the end given
                                           SelCase{3, 99, 3, 5},     // clamped
                                           SelCase{-1, 0, 2, 2},     // only removes it
                                           SelCase{99, 99, 5, 5}));  // both beyond the text

TEST(EditModelWords, WordStepsSkipSpacesAndStopAtLineBreaks) {
    EditModel m;
    // "one" starts at 0, "two" at 4, the break at 7 and "three" at 9; the end is 14. From 4 the
    // step right halts at 7 in front of the break, and a second step crosses the pair to 9. Going
    // left from 9 likewise stops at 7 first.
    m.SetText(u"one two\r\nthree", EditModel::Rules{});
    EXPECT_EQ(m.WordRight(0), 4u);
    EXPECT_EQ(m.WordRight(4), 7u);
    EXPECT_EQ(m.WordRight(7), 9u);
    EXPECT_EQ(m.WordLeft(14), 9u);
    EXPECT_EQ(m.WordLeft(9), 7u);
    EXPECT_EQ(m.WordLeft(6), 4u);
}

std::vector<std::u16string> Lines(std::u16string_view text, bool multi, int width) {
    std::vector<std::u16string> out;
    // Takes only start to end of each line. The break, or the spaces swallowed by a wrap, lie
    // between end and next and so do not show in the result.
    for (const TextLine& l : LayoutLines(text, multi, width, Mono))
        out.emplace_back(text.substr(l.start, l.end - l.start));
    return out;
}

using V = std::vector<std::u16string>;

TEST(EditLayout, LineBreaksOfEveryKind) {
    // Even an empty text has one line, which gives the caret a place to stand. A width of 0 turns
    // wrapping off, as "ab" staying whole two rows below shows.
    EXPECT_EQ(Lines(u"", true, 0), V{u""});
    EXPECT_EQ(Lines(u"a\r\nb\nc\rd", true, 0), (V{u"a", u"b", u"c", u"d"}));
    // A break at the very end opens one more, empty line.
    EXPECT_EQ(Lines(u"ab\r\n", true, 0), (V{u"ab", u""}));
    // In single-line mode the break characters are ordinary content and stay inside the one line.
    EXPECT_EQ(Lines(u"a\r\nb", false, 0), V{u"a\r\nb"});
}

TEST(EditLayout, WrapsAtSpacesAndInsideLongWords) {
    // 50 pixels hold five characters.
    EXPECT_EQ(Lines(u"ab cd ef", true, 50), (V{u"ab cd", u"ef"}));
    // "abc d" would fit too, but the wrap goes back to the space so that "defgh" is not torn
    // apart.
    EXPECT_EQ(Lines(u"abc defgh", true, 50), (V{u"abc", u"defgh"}));
    // With no space to go back to, the word is cut where the width ends: 5 + 5 + 2 characters.
    EXPECT_EQ(Lines(u"abcdefghijkl", true, 50), (V{u"abcde", u"fghij", u"kl"}));
    // All three spaces at the wrap are swallowed, so the second line does not start with a blank.
    EXPECT_EQ(Lines(u"abcde   fg", true, 50), (V{u"abcde", u"fg"}));
    // Too narrow for any character: one per line, never an endless loop.
    EXPECT_EQ(Lines(u"abc", true, 3), (V{u"a", u"b", u"c"}));
}

TEST(EditLayout, WrappedLinesCoverTheTextAndPositionsMapBack) {
    std::u16string text = u"the quick brown fox\r\njumps";
    auto lines = LayoutLines(text, true, 60, Mono);
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines.front().start, 0u);
    EXPECT_EQ(lines.back().next, text.size());
    // Each line hands over exactly where the next begins, so no unit is lost, not even swallowed
    // spaces or a break pair.
    for (std::size_t i = 0; i + 1 < lines.size(); ++i) EXPECT_EQ(lines[i].next, lines[i + 1].start);
    // A position on the border of two lines belongs to the line it starts, not to the one before.
    for (std::size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(Host::detail::LineOfPosition(lines, lines[i].start), i);
}

TEST(EditLayout, ALongParagraphIsWrappedWithoutMeasuringItOverAndOver) {
    // 20,000 characters without a space, ten to a line: 2000 lines. Measuring what is left of
    // the paragraph for every line would take some 20 million characters of measuring.
    const std::u16string text(20000, u'a');
    // Adds up the length of every piece handed to the measuring function, so the cost is checked
    // without a clock.
    std::size_t measured = 0;
    auto counting = [&](std::u16string_view s) {
        measured += s.size();
        return Mono(s);
    };
    auto lines = LayoutLines(text, true, 100, counting);
    ASSERT_EQ(lines.size(), 2000u);
    EXPECT_EQ(lines[1].start, 10u);
    EXPECT_EQ(lines.back().end, text.size());
    // The bound is 20 * 20000 = 400,000 characters measured, or twenty for each one in the text.
    // This allows some searching within a line but not a look at the whole remainder each time.
    EXPECT_LT(measured, 20 * text.size());
}

TEST(EditLayout, PositionAtXRoundsToTheNearestGap) {
    std::u16string text = u"abcd";
    // The gaps between the characters lie at x = 0, 10, 20, 30 and 40. So 4 goes to gap 0 and 6 to
    // gap 1, while 25 is exactly halfway and takes the left one, 2. Values outside the line are
    // held to its ends: -5 gives 0 and 500 gives 4.
    TextLine line{0, 4, 4};
    EXPECT_EQ(Host::detail::PositionAtX(text, line, -5, Mono), 0u);
    EXPECT_EQ(Host::detail::PositionAtX(text, line, 4, Mono), 0u);
    EXPECT_EQ(Host::detail::PositionAtX(text, line, 6, Mono), 1u);
    EXPECT_EQ(Host::detail::PositionAtX(text, line, 25, Mono), 2u);
    EXPECT_EQ(Host::detail::PositionAtX(text, line, 500, Mono), 4u);
}

}  // namespace
