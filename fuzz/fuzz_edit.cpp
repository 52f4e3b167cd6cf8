// Feeds key, character, mouse and message sequences to an edit control on the virtual display
// and checks that its text, selection and limit stay consistent.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/controls/Controls.h"
#include "platform/controls/EditModel.h"
#include "platform/services/Clock.h"
#include "platform/window/Testing.h"
#include "platform/window/Window.h"

namespace {

using namespace Host;

void Check(bool condition) {
    if (!condition) __builtin_trap();
}

bool Setup() {
    Testing::UseVirtualDisplay();
    SYSTEMTIME start{};
    start.wYear = 2026;
    start.wMonth = 1;
    start.wDay = 1;
    Testing::UseManualClock(start);
    if (!InitDisplay()) std::abort();
    Testing::SetKeyRepeat(0, 0);
    WNDCLASSW wc;
    wc.lpfnWndProc = DefWindowProcW;
    wc.lpszClassName = u"FuzzEditParent";
    RegisterClassW(&wc);
    return true;
}

// One parent window for all inputs; each input makes and destroys its own edit control.
HWND Parent() {
    static HWND parent = CreateWindowExW(0, u"FuzzEditParent", u"fuzz", WS_CAPTION | WS_VISIBLE, 0, 0, 250, 180,
                                         nullptr, nullptr, nullptr, nullptr);
    return parent;
}

// Dispatches what is queued, but leaves the painting to the end of the input.
void PumpWithoutPainting() {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_PAINT) {
            ValidateRect(message.hwnd, nullptr);
            continue;
        }
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

class Reader {
public:
    Reader(const std::uint8_t* data, std::size_t size) : data(data), size(size) {}
    bool More() const { return at < size; }
    std::uint8_t Byte() { return at < size ? data[at++] : 0; }
    int Small(int n) { return Byte() % n; }

private:
    const std::uint8_t* data;
    std::size_t size;
    std::size_t at = 0;
};

const int kKeys[] = {VK_LEFT, VK_RIGHT, VK_UP,   VK_DOWN,   VK_HOME,  VK_END, VK_DELETE,
                     VK_BACK, VK_PRIOR, VK_NEXT, VK_RETURN, VK_SPACE, 'A',    '7'};
const char16_t kChars[] = {u'a',  u'Z',   u'5',   u' ',   u'\r', u'\b', 1,      3,      22,    24,
                           u'\t', 0x00E8, 0xD83D, 0xDE00, u'-',  u'0',  0x010A, 0x00FF, 0x0085};

// What narrow text holds and shows, and the line breaks.
bool NarrowOrBreak(char16_t c) {
    return (c >= 0x20 && c <= 0x7E) || (c >= 0xA0 && c <= 0xFF) || c == u'\r' || c == u'\n';
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

// fontconfig keeps its configuration for the whole process, out of the leak checker's sight.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

// The display, the fonts and their caches are set up once, outside the inputs.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Setup();
    const std::uint8_t warmUp[] = {0xFF, 0x0F, 40, 40, 0, 1, 0, 2, 8, 20, 3};
    LLVMFuzzerTestOneInput(warmUp, sizeof warmUp);
    return 0;
}

// Copy and paste can double the text with every pair once EM_LIMITTEXT(0) has lifted the limit;
// past this length an input only makes the control measure more of the same.
constexpr int kLongestText = 4096;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Reader in(data, size);
    // The clipboard outlives the control: without this, what an earlier input copied would be
    // pasted by a later one, which then ran differently (and far slower) than on its own.
    Testing::SetClipboardText(u"");

    DWORD
    styleBits[] = {
        ES_MULTILINE, ES_AUTOHSCROLL, ES_AUTOVSCROLL, ES_UPPERCASE, ES_LOWERCASE, ES_NUMBER,    ES_READONLY,
        ES_CENTER,    ES_RIGHT,       ES_WANTRETURN,  WS_HSCROLL,   WS_VSCROLL,   ES_OEMCONVERT};  // the last is never switched while the control runs
    std::uint16_t pick = static_cast<std::uint16_t>(in.Byte() | (in.Byte() << 8));
    DWORD style = WS_CHILD | WS_VISIBLE | WS_BORDER;
    for (std::size_t i = 0; i < sizeof styleBits / sizeof styleBits[0]; ++i)
        if (pick & (1u << i)) style |= styleBits[i];
    int width = 20 + in.Small(200);
    int height = 10 + in.Small(120);

    HWND parent = Parent();
    HWND edit = CreateWindowExW(WS_EX_CLIENTEDGE, u"edit", u"start", style, 5, 5, width, height, parent,
                                reinterpret_cast<HMENU>(std::intptr_t{3}), nullptr, nullptr);
    Check(edit != nullptr);
    SetFocus(edit);
    std::size_t limit = 0;
    bool setTextUsed = true;  // the creation text ignores the limit
    // Narrow only from the start, with no text set by the program: no other character gets in.
    bool narrowOnly = (style & ES_OEMCONVERT) != 0;

    while (in.More()) {
        switch (in.Small(10)) {
            case 0:
            case 1: Testing::TypeText(std::u16string(1, kChars[in.Small(sizeof kChars / sizeof kChars[0])])); break;
            case 2: Testing::PressKey(kKeys[in.Small(sizeof kKeys / sizeof kKeys[0])]); break;
            case 3:
                if (in.Small(2))
                    Testing::KeyDown(VK_SHIFT);
                else
                    Testing::KeyUp(VK_SHIFT);
                break;
            case 4: {
                int x = in.Small(width + 10) - 5;
                int y = in.Small(height + 10) - 5;
                int kind = in.Small(3);
                if (kind == 0)
                    Testing::Click(edit, x, y);
                else if (kind == 1)
                    Testing::MouseDown(edit, x, y);
                else
                    Testing::MouseUp(edit, x, y);
                break;
            }
            case 5: Testing::MouseMove(edit, in.Small(width + 40) - 20, in.Small(height + 40) - 20); break;
            case 6: {
                int a = static_cast<int>(in.Byte()) - 8;
                int b = static_cast<int>(in.Byte()) - 8;
                SendMessageW(edit, EM_SETSEL, static_cast<WPARAM>(a), b);
                break;
            }
            case 7:
                limit = in.Small(40);
                SendMessageW(edit, EM_LIMITTEXT, limit, 0);
                setTextUsed = false;
                if (static_cast<std::size_t>(GetWindowTextLengthW(edit)) > (limit ? limit : 30000)) setTextUsed = true;
                break;
            case 8: {
                std::u16string text;
                int n = in.Small(30);
                for (int i = 0; i < n; ++i) text += kChars[in.Small(sizeof kChars / sizeof kChars[0])];
                if (in.Small(2)) {
                    SetWindowTextW(edit, text.c_str());
                    setTextUsed = true;
                    narrowOnly = false;
                } else {
                    SendMessageW(edit, EM_REPLACESEL, 1, reinterpret_cast<LPARAM>(text.c_str()));
                }
                break;
            }
            default: {
                int which = in.Small(4);
                if (which == 0) SendMessageW(edit, EM_SETPASSWORDCHAR, in.Small(2) ? u'*' : 0, 0);
                if (which == 1) SendMessageW(edit, EM_SETREADONLY, in.Small(2), 0);
                if (which == 2) {
                    SetWindowLongW(edit, GWL_STYLE, GetWindowLongW(edit, GWL_STYLE) ^ styleBits[in.Small(12)]);
                    SetWindowPos(edit, nullptr, 0, 0, 0, 0, SWP_FRAMECHANGED | SWP_NOZORDER | SWP_NOMOVE | SWP_NOSIZE);
                }
                if (which == 3) Testing::AdvanceTime(in.Small(4) * 250);
                break;
            }
        }
        PumpWithoutPainting();

        int length = GetWindowTextLengthW(edit);
        Check(length >= 0);
        std::u16string text(static_cast<std::size_t>(length) + 1, u'\0');
        Check(GetWindowTextW(edit, text.data(), length + 1) == length);
        DWORD a = 0;
        DWORD b = 0;
        SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&a), reinterpret_cast<LPARAM>(&b));
        Check(a <= b && b <= static_cast<DWORD>(length));
        if (!setTextUsed && limit > 0) Check(static_cast<std::size_t>(length) <= limit);
        if (narrowOnly) Check(std::all_of(text.begin(), text.begin() + length, NarrowOrBreak));
        // A caret never splits a line break pair.
        if (a > 0 && a < static_cast<DWORD>(length)) Check(!(text[a - 1] == u'\r' && text[a] == u'\n'));
        if (length > kLongestText) break;
    }
    // The control's look is a function of its state, and every state between two actions is
    // the last state of a shorter input: painting once per input covers them all.
    InvalidateRect(edit, nullptr, 1);
    Testing::PumpUntilIdle();
    Testing::KeyUp(VK_SHIFT);
    DestroyWindow(edit);
    Testing::PumpUntilIdle();
    return 0;
}
