/*
 * Sends each message box to one of three ends: the recorded list, the installed handler, or
 * stderr. All of them work on the single MessageBoxState behind State(), which the setters and
 * test functions also change. MessageBoxW holds an OpenBox across whichever branch runs, so the
 * box counts as open until that branch returns.
 */
#include "platform/services/MessageBox.h"

#include <cstdio>
#include <utility>

#include "platform/services/Files.h"

namespace Host {

namespace {

struct MessageBoxState {
    detail::MessageBoxHandler handler;
    bool recording = false;
    std::vector<Testing::RecordedMessageBox> recorded;
    std::function<void()> whileOpen;
    bool inWhileOpen = false;
    // A count rather than a flag, because boxes nest: one opened from inside another takes it to
    // 2, and closing the inner one leaves 1, so MessageBoxOpen stays true.
    int openCount = 0;
};

MessageBoxState& State() {
    static MessageBoxState state;
    return state;
}

// Counts a box as open for as long as it lives.
class OpenBox {
public:
    OpenBox() { ++State().openCount; }
    ~OpenBox() { --State().openCount; }
    OpenBox(const OpenBox&) = delete;
    OpenBox& operator=(const OpenBox&) = delete;
};

// The box is listed before the callback runs, so the callback can already find it in
// MessageBoxes(). A box opened by the callback is recorded too, but inWhileOpen keeps it from
// running the callback again, which could otherwise recurse without end.
int RecordedBox(std::u16string_view text, std::u16string_view caption, UINT type) {
    MessageBoxState& s = State();
    s.recorded.push_back(Testing::RecordedMessageBox{std::u16string(caption), std::u16string(text), type});
    if (s.whileOpen && !s.inWhileOpen) {
        // A copy, so the callback may replace itself.
        std::function<void()> run = s.whileOpen;
        s.inWhileOpen = true;
        run();
        State().inWhileOpen = false;
    }
    return IDOK;
}

int ConsoleBox(std::u16string_view text, std::u16string_view caption) {
    const std::string out = detail::MessageBoxConsoleText(text, caption);
    std::fwrite(out.data(), 1, out.size(), stderr);
    std::fflush(stderr);
    return IDOK;
}

}  // namespace

int MessageBoxW(HWND owner, const char16_t* text, const char16_t* caption, UINT type) {
    const std::u16string_view textView = text ? std::u16string_view(text) : std::u16string_view();
    const std::u16string_view captionView = caption ? std::u16string_view(caption) : std::u16string_view();
    OpenBox open;
    MessageBoxState& s = State();
    // Recording is tested first, so it wins even when a handler is installed.
    if (s.recording) return RecordedBox(textView, captionView, type);
    if (s.handler) {
        // A copy: the handler may be replaced while its box is open.
        detail::MessageBoxHandler handler = s.handler;
        return handler(owner, textView, captionView, type);
    }
    return ConsoleBox(textView, captionView);
}

namespace detail {

void SetMessageBoxHandler(MessageBoxHandler handler) { State().handler = std::move(handler); }

std::string MessageBoxConsoleText(std::u16string_view text, std::u16string_view caption) {
    // Caption "Error" with text "Disk full" gives "Error: Disk full"; an empty caption drops the
    // separator too.
    std::string out = Utf16ToUtf8(caption);
    if (!out.empty()) out += ": ";
    out += Utf16ToUtf8(text);
    out += '\n';
    return out;
}

}  // namespace detail

namespace Testing {

void RecordMessageBoxes(bool on) { State().recording = on; }

// This refers to the live list, which later recorded boxes and ClearMessageBoxes change.
const std::vector<RecordedMessageBox>& MessageBoxes() { return State().recorded; }

void ClearMessageBoxes() { State().recorded.clear(); }

void SetMessageBoxWhileOpen(std::function<void()> whileOpen) { State().whileOpen = std::move(whileOpen); }

bool MessageBoxOpen() { return State().openCount > 0; }

}  // namespace Testing

}  // namespace Host
