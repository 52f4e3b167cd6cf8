/*
 * Follows a message box through the three ways it can go: into a record kept for tests, to an
 * installed handler, or to standard error when there is neither. Recording comes before the
 * handler, and a callback can look in while a recorded box counts as open. The record, the
 * callback and the handler are shared by the whole process, so the fixture clears them around each
 * of its tests.
 */
#include <gtest/gtest.h>

#include "assets/Services.h"
#include "platform/services/MessageBox.h"

namespace {

using namespace Host;

class MessageBoxes : public ::testing::Test {
protected:
    void SetUp() override { Reset(); }
    void TearDown() override { Reset(); }
    // Needed before a test, since other tests may have left something behind, and after it, since
    // the callbacks capture local variables that are gone once the test returns.
    static void Reset() {
        Testing::RecordMessageBoxes(false);
        Testing::ClearMessageBoxes();
        Testing::SetMessageBoxWhileOpen({});
        detail::SetMessageBoxHandler({});
    }
};

TEST_F(MessageBoxes, RecordedBoxesKeepCaptionTextAndType) {
    Testing::RecordMessageBoxes(true);
    EXPECT_EQ(MessageBoxW(nullptr, u"testo", u"titolo", MB_OK | MB_ICONERROR), IDOK);
    // Null text and caption are accepted and recorded as empty strings.
    EXPECT_EQ(MessageBoxW(nullptr, nullptr, nullptr, MB_OK), IDOK);
    ASSERT_EQ(Testing::MessageBoxes().size(), 2u);
    EXPECT_EQ(Testing::MessageBoxes()[0].caption, u"titolo");
    EXPECT_EQ(Testing::MessageBoxes()[0].text, u"testo");
    EXPECT_EQ(Testing::MessageBoxes()[0].type, MB_OK | MB_ICONERROR);
    EXPECT_EQ(Testing::MessageBoxes()[1].caption, u"");
    EXPECT_EQ(Testing::MessageBoxes()[1].text, u"");
    Testing::ClearMessageBoxes();
    EXPECT_TRUE(Testing::MessageBoxes().empty());
}

TEST_F(MessageBoxes, ShowErrorIsATaskModalErrorBoxWithWidenedTexts) {
    Testing::RecordMessageBoxes(true);
    // The narrow text is Latin-1: the byte B0 has to become the one character U+00B0.
    VeskUtility::ShowError("Immagini non trovate.\nSeconda riga 20\xB0", "Errore");
    ASSERT_EQ(Testing::MessageBoxes().size(), 1u);
    const Testing::RecordedMessageBox& box = Testing::MessageBoxes()[0];
    EXPECT_EQ(box.caption, u"Errore");
    EXPECT_EQ(box.text, u"Immagini non trovate.\nSeconda riga 20\u00B0");
    EXPECT_EQ(box.type, MB_TASKMODAL | MB_ICONERROR);
}

TEST_F(MessageBoxes, CallbackRunsWhileTheBoxIsOpen) {
    Testing::RecordMessageBoxes(true);
    int runs = 0;
    std::size_t seenRecorded = 0;
    bool seenOpen = false;
    // The callback runs inside MessageBoxW, after the box has been recorded and before the call
    // returns. That is why it sees one recorded box and the open state.
    Testing::SetMessageBoxWhileOpen([&] {
        ++runs;
        seenOpen = Testing::MessageBoxOpen();
        seenRecorded = Testing::MessageBoxes().size();
    });
    EXPECT_FALSE(Testing::MessageBoxOpen());
    EXPECT_EQ(MessageBoxW(nullptr, u"t", u"c", MB_OK), IDOK);
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(seenOpen);
    EXPECT_EQ(seenRecorded, 1u);
    EXPECT_FALSE(Testing::MessageBoxOpen());
}

TEST_F(MessageBoxes, BoxOpenedInsideTheCallbackDoesNotRunItAgain) {
    Testing::RecordMessageBoxes(true);
    int runs = 0;
    bool stillOpenAfterInner = false;
    Testing::SetMessageBoxWhileOpen([&] {
        ++runs;
        // This box is recorded like the first, but running the callback for it too would recurse
        // without end.
        MessageBoxW(nullptr, u"inner", u"c", MB_OK);
        // Closing the inner box must not end the open state of the outer one, as a plain flag
        // cleared on every return would.
        stillOpenAfterInner = Testing::MessageBoxOpen();
    });
    MessageBoxW(nullptr, u"outer", u"c", MB_OK);
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(stillOpenAfterInner);
    ASSERT_EQ(Testing::MessageBoxes().size(), 2u);
    EXPECT_EQ(Testing::MessageBoxes()[1].text, u"inner");
    // A later box runs the callback again.
    MessageBoxW(nullptr, u"later", u"c", MB_OK);
    EXPECT_EQ(runs, 2);
}

TEST_F(MessageBoxes, CallbackMayReplaceItself) {
    Testing::RecordMessageBoxes(true);
    int first = 0;
    int second = 0;
    // Replaces itself while it is still running, which must not disturb the running call. The new
    // callback waits for the next box: "a" counts in first, "b" in second.
    Testing::SetMessageBoxWhileOpen([&] {
        ++first;
        Testing::SetMessageBoxWhileOpen([&] { ++second; });
    });
    MessageBoxW(nullptr, u"a", u"c", MB_OK);
    MessageBoxW(nullptr, u"b", u"c", MB_OK);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
}

TEST_F(MessageBoxes, InstalledHandlerShowsTheBox) {
    std::u16string text;
    std::u16string caption;
    UINT type = 0;
    bool open = false;
    // The views do not own their text, so it is copied into strings for the checks after the call.
    // What the handler returns becomes the result of MessageBoxW, here IDCANCEL.
    detail::SetMessageBoxHandler([&](HWND, std::u16string_view t, std::u16string_view c, UINT ty) {
        text = t;
        caption = c;
        type = ty;
        open = Testing::MessageBoxOpen();
        return IDCANCEL;
    });
    EXPECT_EQ(MessageBoxW(nullptr, u"testo", u"titolo", MB_OKCANCEL), IDCANCEL);
    EXPECT_EQ(text, u"testo");
    EXPECT_EQ(caption, u"titolo");
    EXPECT_EQ(type, MB_OKCANCEL);
    EXPECT_TRUE(open);
    EXPECT_FALSE(Testing::MessageBoxOpen());

    // Recording wins over the handler: tests never see a window.
    Testing::RecordMessageBoxes(true);
    // Emptied so that it shows whether the handler runs again.
    text.clear();
    EXPECT_EQ(MessageBoxW(nullptr, u"registrato", u"titolo", MB_OK), IDOK);
    EXPECT_TRUE(text.empty());
    EXPECT_EQ(Testing::MessageBoxes().size(), 1u);
}

TEST_F(MessageBoxes, WithoutAWindowTheBoxGoesToStandardError) {
    ::testing::internal::CaptureStderr();
    // The fixture has left recording off and no handler set. The box is written as UTF-8, B0
    // becoming C2 B0, and is answered with IDOK at once.
    const int result = MessageBoxW(nullptr, u"Immagini non trovate.\nriga 20\u00B0", u"Errore", MB_ICONERROR);
    const std::string written = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(written, "Errore: Immagini non trovate.\nriga 20\xC2\xB0\n");
    EXPECT_TRUE(Testing::MessageBoxes().empty());
}

TEST(MessageBoxConsoleText, CaptionThenText) {
    EXPECT_EQ(detail::MessageBoxConsoleText(u"testo", u"Errore"), "Errore: testo\n");
    // Without a caption the colon and space go as well.
    EXPECT_EQ(detail::MessageBoxConsoleText(u"solo testo", u""), "solo testo\n");
    EXPECT_EQ(detail::MessageBoxConsoleText(u"\u20AC", u"\u00E8"), "\xC3\xA8: \xE2\x82\xAC\n");
}

}  // namespace
