// The message box. Until the window system installs its windowed box, a box writes its caption
// and text to stderr (UTF-8) and returns IDOK. Tests record boxes instead of showing them.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/HostTypes.h"

namespace Host {

constexpr UINT MB_OK = 0x00000000;
constexpr UINT MB_OKCANCEL = 0x00000001;
constexpr UINT MB_ICONERROR = 0x00000010;
constexpr UINT MB_ICONWARNING = 0x00000030;
constexpr UINT MB_ICONINFORMATION = 0x00000040;
constexpr UINT MB_APPLMODAL = 0x00000000;
constexpr UINT MB_SYSTEMMODAL = 0x00001000;
constexpr UINT MB_TASKMODAL = 0x00002000;

constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;

// Shows a modal box and returns the button that closed it. A null text or caption counts as
// empty.
int MessageBoxW(HWND owner, const char16_t* text, const char16_t* caption, UINT type);

namespace detail {

// Shows one box and returns only after it was dismissed; returns the button (IDOK...).
using MessageBoxHandler =
    std::function<int(HWND owner, std::u16string_view text, std::u16string_view caption, UINT type)>;

// Installs the windowed box; an empty handler goes back to stderr.
void SetMessageBoxHandler(MessageBoxHandler handler);

// The stderr form of a box: "caption: text" and a line end, in UTF-8.
std::string MessageBoxConsoleText(std::u16string_view text, std::u16string_view caption);

}  // namespace detail

namespace Testing {

struct RecordedMessageBox {
    std::u16string caption;
    std::u16string text;
    UINT type = 0;
};

// While on, every box is recorded, the callback given to SetMessageBoxWhileOpen runs while it
// counts as open, and then it returns IDOK. Nothing is shown.
void RecordMessageBoxes(bool on);
const std::vector<RecordedMessageBox>& MessageBoxes();
void ClearMessageBoxes();
// Runs inside every recorded box (as a nested message loop would); not re-entered by a box
// that opens inside it. An empty function clears it.
void SetMessageBoxWhileOpen(std::function<void()> whileOpen);
// True while a box (recorded, windowed or on stderr) is open.
bool MessageBoxOpen();

}  // namespace Testing

}  // namespace Host
