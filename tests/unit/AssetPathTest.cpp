/*
 * Tests the path helpers of VeskUtility in two ways. The functions that work on text alone get
 * tables of input and expected output, while those that ask the file system run inside a scratch
 * folder that is new for each test. There the process stands in <root>/run, so a path beginning
 * with "..\\" points into <root>; the scratch helper's own paths are counted from <root>, which is
 * why files beside the process are written as "run/...". Expected values are exact bytes,
 * including which kind of slash comes out.
 */
#include <gtest/gtest.h>

#include "ScratchFolder.h"
#include "assets/AssetPath.h"

namespace {

using VeskUtility::DirectoryOf;
using VeskUtility::EnsureDirectory;
using VeskUtility::FileNameOf;
using VeskUtility::PathExists;
using VeskUtility::ReplaceChar;
using VeskUtility::ResolveAssetPath;
using VeskUtility::WithTrailingSeparator;

struct SplitCase {
    std::string path;
    std::string folder;
    std::string name;
};
// Found by gtest through the argument's namespace. PrintToString quotes the text and escapes odd
// bytes, so a path holding \xE9 stays readable in the test output.
void PrintTo(const SplitCase& c, std::ostream* out) { *out << ::testing::PrintToString(c.path); }

class PathFolderAndName : public ::testing::TestWithParam<SplitCase> {};

// The folder part keeps its closing separator and has its slashes turned to backslashes, so folder
// plus name gives the path again in backslash form: "a/b/c.bmp" becomes "a\\b\\" and "c.bmp".
TEST_P(PathFolderAndName, FolderAndFileName) {
    const SplitCase& c = GetParam();
    EXPECT_EQ(DirectoryOf(c.path), c.folder) << c.path;
    EXPECT_EQ(FileNameOf(c.path), c.name) << c.path;
}

// Without a separator the cut falls after a colon, so "C:logo.bmp" splits into "C:" and
// "logo.bmp". A path ending in a separator has an empty name, and a bare name has an empty folder.
INSTANTIATE_TEST_SUITE_P(Paths, PathFolderAndName,
                         ::testing::Values(SplitCase{"logo.bmp", "", "logo.bmp"},
                                           SplitCase{"..\\images_games\\logo.bmp", "..\\images_games\\", "logo.bmp"},
                                           SplitCase{"a/b/c.bmp", "a\\b\\", "c.bmp"},
                                           SplitCase{"a\\b/c.bmp", "a\\b\\", "c.bmp"},
                                           SplitCase{"C:logo.bmp", "C:", "logo.bmp"}, SplitCase{"dir\\", "dir\\", ""},
                                           SplitCase{"dir/sub/", "dir\\sub\\", ""}, SplitCase{"", "", ""},
                                           // The last separator wins over a colon standing after it.
                                           SplitCase{"C:\\data\\x:y.bmp", "C:\\data\\", "x:y.bmp"},
                                           SplitCase{"C:\\logo.bmp", "C:\\", "logo.bmp"}, SplitCase{"\\", "\\", ""},
                                           SplitCase{"images_games\\caf\xE9.bmp", "images_games\\", "caf\xE9.bmp"}));

struct TrailingCase {
    std::string path;
    std::string expected;
};
void PrintTo(const TrailingCase& c, std::ostream* out) { *out << ::testing::PrintToString(c.path); }

class TrailingSeparator : public ::testing::TestWithParam<TrailingCase> {};

// Either slash counts as a separator already present, and a closing "/" is left as it is rather
// than turned round. Empty text stays empty, because an added separator would make it mean the
// root.
TEST_P(TrailingSeparator, AppendsOnlyWhenMissing) {
    EXPECT_EQ(WithTrailingSeparator(GetParam().path), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Paths, TrailingSeparator,
                         ::testing::Values(TrailingCase{"", ""}, TrailingCase{"C:\\data", "C:\\data\\"},
                                           TrailingCase{"C:\\data/", "C:\\data/"},
                                           TrailingCase{"C:\\data\\", "C:\\data\\"}, TrailingCase{"x", "x\\"},
                                           TrailingCase{"C:", "C:\\"}));

TEST(ReplaceChar, ReplacesEveryOccurrenceAndKeepsLength) {
    EXPECT_EQ(ReplaceChar("a/b/c/", '/', '\\'), "a\\b\\c\\");
    EXPECT_EQ(ReplaceChar("abc", '/', '\\'), "abc");
    EXPECT_EQ(ReplaceChar("", '/', '\\'), "");
    // Bytes above 0x7F are matched as bytes.
    EXPECT_EQ(ReplaceChar("\xB0x\xB0", '\xB0', '!'), "!x!");
    // The length must be given: built from the literal alone, the string would stop at the zero
    // byte and hold just "a".
    const std::string withZero("a\0a", 3);
    const std::string replaced = ReplaceChar(withZero, 'a', 'b');
    EXPECT_EQ(replaced, std::string("b\0b", 3));
}

// The game runs in <root>/run; the asset folder may stand in <root> or in <root>/run.
class AssetFolderRule : public ::testing::Test {
protected:
    // A failed ASSERT here keeps the test body from running, so no test works in whatever folder
    // the process happened to be in.
    void SetUp() override {
        ASSERT_TRUE(scratch.Ok());
        scratch.Enter("run");
    }
    ScratchFolder scratch;
};

// The picture stands in both places, so the result shows which place wins and not merely which one
// exists.
TEST_F(AssetFolderRule, PrimaryPathIsKeptWhenItExists) {
    scratch.WriteFile("images_games/logo.bmp", "BM");
    scratch.WriteFile("run/images_games/logo.bmp", "BM");
    EXPECT_EQ(ResolveAssetPath("..\\images_games\\logo.bmp"), "..\\images_games\\logo.bmp");
}

TEST_F(AssetFolderRule, FallbackInCurrentDirectory) {
    scratch.WriteFile("run/images_games/logo.bmp", "BM");
    const std::string resolved = ResolveAssetPath("..\\images_games\\logo.bmp");
    EXPECT_EQ(resolved, "images_games\\logo.bmp");
    EXPECT_TRUE(PathExists(resolved));
}

// The fallback comes back unchecked, so a caller can't take a returned path as proof that the file
// is there.
TEST_F(AssetFolderRule, FallbackIsReturnedEvenWhenMissing) {
    EXPECT_EQ(ResolveAssetPath("..\\images_games\\logo.bmp"), "images_games\\logo.bmp");
    EXPECT_FALSE(PathExists("images_games\\logo.bmp"));
}

// Everything up to the last separator of either kind is dropped before the prefix goes on, so
// "some\\other/folder\\tiles.bmp" and plain "tiles.bmp" end as the same path.
TEST_F(AssetFolderRule, FallbackAlwaysTakesTheAssetPrefix) {
    scratch.WriteFile("run/images_games/tiles.bmp", "BM");
    EXPECT_EQ(ResolveAssetPath("some\\other/folder\\tiles.bmp"), "images_games\\tiles.bmp");
    EXPECT_EQ(ResolveAssetPath("tiles.bmp"), "images_games\\tiles.bmp");
}

// Existence doesn't depend on the kind of entry: a folder with a picture's name is enough to keep
// the primary path and stop the fallback.
TEST_F(AssetFolderRule, FolderCountsAsExisting) {
    scratch.MakeFolder("images_games/logo.bmp");
    EXPECT_TRUE(PathExists("..\\images_games\\logo.bmp"));
    EXPECT_EQ(ResolveAssetPath("..\\images_games\\logo.bmp"), "..\\images_games\\logo.bmp");
    EXPECT_TRUE(PathExists("..\\images_games\\"));
    EXPECT_TRUE(PathExists(".."));
}

TEST_F(AssetFolderRule, MissingNamesDoNotExist) {
    EXPECT_FALSE(PathExists(""));
    EXPECT_FALSE(PathExists("nothing.bmp"));
    EXPECT_FALSE(PathExists("..\\images_games\\logo.bmp"));
    scratch.WriteFile("run/file.txt", "x");
    // A file is not a folder to look inside.
    EXPECT_FALSE(PathExists("file.txt\\inner"));
}

TEST_F(AssetFolderRule, EnsureDirectoryMakesOneLevel) {
    EXPECT_TRUE(EnsureDirectory("Tobbel"));
    EXPECT_TRUE(scratch.Exists("run/Tobbel"));
    // Works because the call above has already made the parent.
    EXPECT_TRUE(EnsureDirectory("Tobbel\\Score"));
    EXPECT_TRUE(scratch.Exists("run/Tobbel/Score"));
}

TEST_F(AssetFolderRule, EnsureDirectoryWithMissingParentFails) {
    EXPECT_FALSE(EnsureDirectory("missing\\child"));
    EXPECT_FALSE(scratch.Exists("run/missing"));
}

// An existing folder counts as success, with or without a closing separator, and its contents
// survive the call.
TEST_F(AssetFolderRule, EnsureDirectoryLeavesAnExistingFolderAlone) {
    scratch.WriteFile("run/kept/inside.txt", "data");
    EXPECT_TRUE(EnsureDirectory("kept"));
    EXPECT_TRUE(EnsureDirectory("kept\\"));
    EXPECT_EQ(scratch.ReadFile("run/kept/inside.txt"), "data");
}

struct FullPathCase {
    std::string folder;
    std::string path;
    std::string expected;
};
void PrintTo(const FullPathCase& c, std::ostream* out) {
    *out << ::testing::PrintToString(c.folder) << " + " << ::testing::PrintToString(c.path);
}

class FullPathOfAName : public ::testing::TestWithParam<FullPathCase> {};

// The result uses forward slashes whatever the input used. For "/usr/share/games/tobbel" and
// "..\\homepage\\index.html", the ".." takes off "tobbel" and the two remaining parts are added.
TEST_P(FullPathOfAName, JoinsAndWorksOutTheDots) {
    const FullPathCase& c = GetParam();
    EXPECT_EQ(VeskUtility::FullPathIn(c.folder, c.path), c.expected) << c.folder << " + " << c.path;
}

// A ".." at the root has nothing to remove and is dropped, so "/a" with "../../.." gives "/". A
// path that starts at the root replaces the folder, and an empty path gives the folder itself.
INSTANTIATE_TEST_SUITE_P(
    Paths, FullPathOfAName,
    ::testing::Values(
        FullPathCase{"/usr/share/games/tobbel", "..\\homepage\\index.html", "/usr/share/games/homepage/index.html"},
        FullPathCase{"/usr/share/games/tobbel", "homepage\\index.html", "/usr/share/games/tobbel/homepage/index.html"},
        FullPathCase{"/a/b/", "./x//y/../z", "/a/b/x/z"}, FullPathCase{"/", "..\\x", "/x"},
        FullPathCase{"/a", "../../..", "/"}, FullPathCase{"/a/b", "", "/a/b"},
        FullPathCase{"/a/b", "/abs\\p.html", "/abs/p.html"}, FullPathCase{"/caf\xE9", "x", "/caf\xE9/x"},
        // Windows folders keep their drive as the root.
        FullPathCase{"C:\\Giochi\\Tobbel", "..\\homepage\\index.html", "C:/Giochi/homepage/index.html"},
        FullPathCase{"C:\\", "..\\..\\x", "C:/x"}, FullPathCase{"D:", "", "D:/"}));

TEST_F(AssetFolderRule, FullPathStartsAtTheCurrentFolder) {
    scratch.WriteFile("page.html", "<p>");
    const std::string full = VeskUtility::FullPath("..\\page.html");
    ASSERT_FALSE(full.empty());
    EXPECT_TRUE(std::filesystem::path(full).is_absolute()) << full;
    EXPECT_EQ(full.substr(full.size() - 10), "/page.html");
    EXPECT_TRUE(PathExists(full));
    EXPECT_EQ(full.find(".."), std::string::npos);
}

TEST_F(AssetFolderRule, FullPathOfAFolderThatNarrowTextCannotNameIsNone) {
    scratch.Enter("pawe\xC5\x82");  // U+0142
    // U+0142 has no byte in the narrow text used here, so the answer is an empty string instead of
    // a path to some other folder.
    EXPECT_EQ(VeskUtility::FullPath("x"), "");
    scratch.Enter("caf\xC3\xA9");
    const std::string full = VeskUtility::FullPath("x");
    // Guards the subtraction below: the size is unsigned and would wrap round if it were under 7,
    // the length of "/caf\xE9/x".
    ASSERT_GE(full.size(), 7u);
    EXPECT_EQ(full.substr(full.size() - 7), "/caf\xE9/x");
}

}  // namespace
