/*
 * Keeps a window's description in fields and mirrors it to the live window once there is one. The
 * setters for size, place, colour, text and enabled state store the value first and touch the
 * window only when created is true, so they work before and after creation; the matching getters
 * read the window back into the fields. Event methods such as Paint and KeyDown call their handler
 * if one is set and otherwise return a default. Constructor and destructor keep elementRegistry in
 * step with the living elements.
 */
#include "toolkit/GUIElement.h"

#include <algorithm>
#include <array>

#include "assets/TextUtil.h"
#include "platform/gdi/Gdi.h"
#include "toolkit/Registry.h"

namespace VeskUtility {

namespace {

// Counts the terminator too, so a tip shows at most 2023 UTF-16 units and the rest is cut off.
constexpr std::size_t kTooltipBufferSize = 2024;

// The tool record for an element's tooltip; buffer receives the text.
Host::TOOLINFOW ToolRecord(GUIElement& element, std::array<Host::WCHAR, kTooltipBufferSize>& buffer) {
    std::u16string wide = ToWide(element.tooltip);
    std::size_t count = std::min(wide.size(), buffer.size() - 1);
    std::copy_n(wide.begin(), count, buffer.begin());
    buffer[count] = 0;

    Host::TOOLINFOW tool{};
    tool.cbSize = sizeof(Host::TOOLINFOW);
    tool.uFlags = Host::TTF_SUBCLASS;
    tool.hwnd = element.handle;
    // The window handle doubles as the tool's identifier. Adding and updating must pass the same
    // pair of hwnd and uId, or the tooltip control cannot find the tool.
    tool.uId = reinterpret_cast<Host::UINT_PTR>(element.handle);
    Host::GetClientRect(element.handle, &tool.rect);
    tool.hinst = nullptr;
    tool.lpszText = buffer.data();
    return tool;
}

}  // namespace

GUIElement::GUIElement(Host::HINSTANCE instance) : instance(instance) { elementRegistry.push_back(this); }

GUIElement::~GUIElement() {
    // A control window outlives its element: give it back its own procedure so that no
    // message of it reaches a torn-down element.
    if (previousProc != nullptr && handle != nullptr && Host::IsWindow(handle)) {
        Host::SetWindowLongPtrW(handle, Host::GWLP_WNDPROC, reinterpret_cast<Host::LONG_PTR>(previousProc));
    }
    auto it = std::find(elementRegistry.begin(), elementRegistry.end(), this);
    if (it != elementRegistry.end()) elementRegistry.erase(it);
}

void GUIElement::SetSize(int newWidth, int newHeight) {
    width = newWidth;
    height = newHeight;
    if (!created) return;
    // SWP_NOMOVE makes the call ignore x and y, so an outdated stored position cannot shift the
    // window.
    Host::SetWindowPos(WindowHandle(), nullptr, x, y, width, height, Host::SWP_NOMOVE | Host::SWP_NOZORDER);
    UpdateTooltip();
    Refresh();
}

void GUIElement::SetBackColour(Host::COLORREF colour) {
    backColour = colour;
    if (!created) return;
    Host::HWND window = WindowHandle();
    // BeginPaint clips to the update region, so the whole client area is invalidated first;
    // otherwise the fill could cover only part of it.
    Host::InvalidateRect(window, nullptr, 0);
    Host::RECT client{};
    Host::GetClientRect(window, &client);
    Host::PAINTSTRUCT paint{};
    Host::HDC dc = Host::BeginPaint(window, &paint);
    if (dc != nullptr) {
        Host::SetBkColor(dc, backColour);
        const Host::WCHAR empty[1] = {0};
        // With ETO_OPAQUE and no characters this simply fills the client rectangle with the
        // background colour.
        Host::ExtTextOutW(dc, 0, 0, Host::ETO_OPAQUE, &client, empty, 0, nullptr);
        Host::EndPaint(window, &paint);
    }
    // From now on Paint repeats the fill before it calls onPaint. A colour set before creation
    // does not get here and leaves the flag alone.
    backPainted = true;
}

void GUIElement::SetEnabled(bool enable) {
    enabled = enable;
    if (created) Host::EnableWindow(WindowHandle(), enabled ? 1 : 0);
}

void GUIElement::SetText(const std::u16string& newText) {
    text = newText;
    if (created) Host::SetWindowTextW(WindowHandle(), text.c_str());
}

void GUIElement::SetText(const std::string& newText) { SetText(ToWide(newText)); }

int GUIElement::LButtonUp(int mouseX, int mouseY) {
    return onLButtonUp != nullptr ? onLButtonUp(this, handle, mouseX, mouseY) : 0;
}

int GUIElement::LButtonDown(int mouseX, int mouseY) {
    return onLButtonDown != nullptr ? onLButtonDown(this, handle, mouseX, mouseY) : 0;
}

int GUIElement::LButtonDoubleClick(int mouseX, int mouseY) {
    return onLButtonDoubleClick != nullptr ? onLButtonDoubleClick(this, handle, mouseX, mouseY) : 0;
}

int GUIElement::RButtonUp(int mouseX, int mouseY) {
    return onRButtonUp != nullptr ? onRButtonUp(this, handle, mouseX, mouseY) : 0;
}

int GUIElement::RButtonDown(int mouseX, int mouseY) {
    return onRButtonDown != nullptr ? onRButtonDown(this, handle, mouseX, mouseY) : 0;
}

int GUIElement::RButtonDoubleClick(int mouseX, int mouseY) {
    return onRButtonDoubleClick != nullptr ? onRButtonDoubleClick(this, handle, mouseX, mouseY) : 0;
}

int GUIElement::KeyUp(int key) { return onKeyUp != nullptr ? onKeyUp(this, key) : 0; }

int GUIElement::KeyDown(int key) { return onKeyDown != nullptr ? onKeyDown(this, key) : 0; }

// Without a handler the answer is true, so the character is not swallowed.
bool GUIElement::KeyPress(int character) { return onChar != nullptr ? onChar(this, character) : true; }

int GUIElement::MouseMove(int mouseX, int mouseY) {
    return onMouseMove != nullptr ? onMouseMove(this, mouseX, mouseY) : 0;
}

int GUIElement::MouseHover() { return onMouseHover != nullptr ? onMouseHover(this) : 0; }

int GUIElement::MouseLeave() { return onMouseLeave != nullptr ? onMouseLeave(this) : 0; }

void GUIElement::SetFocus() {
    if (created && WindowHandle() != nullptr) Host::SetFocus(WindowHandle());
}

int GUIElement::Moved() {
    // Called for its side effect: x and y hold the new place before the handler runs.
    GetPosition();
    return onMoved != nullptr ? onMoved(this) : 0;
}

int GUIElement::Resized() { return onResized != nullptr ? onResized(this) : 0; }

int GUIElement::Paint() {
    if (backPainted) SetBackColour(backColour);
    return onPaint != nullptr ? onPaint(this) : 0;
}

Host::HBRUSH GUIElement::ControlColour(Host::HDC) { return nullptr; }

// Without a handler nothing objects to closing.
bool GUIElement::Closing() { return onClosing != nullptr ? onClosing(this) : true; }

int GUIElement::Destroyed() { return onDestroyed != nullptr ? onDestroyed(this) : 0; }

int GUIElement::GotFocus() {
    textAtFocus = GetText();
    return onGotFocus != nullptr ? onGotFocus(this) : 0;
}

void GUIElement::LostFocus() {
    if (onLostFocus != nullptr) onLostFocus(this);
    // Compared after onLostFocus has run, so its corrections count: if "5" was changed to "7" and
    // that handler puts "5" back, onTextChanged is not raised.
    if (GetText() != textAtFocus && onTextChanged != nullptr) onTextChanged(this);
}

int GUIElement::Activated() { return onActivated != nullptr ? onActivated(this) : 0; }

void GUIElement::MenuLoop(bool, bool) {}

int GUIElement::Deactivated() { return onDeactivated != nullptr ? onDeactivated(this) : 0; }

void GUIElement::Attach(Host::HWND window) {
    // The first handle stays and createdFired lets onCreated run once, so Attach may be called
    // again for the same window.
    if (handle == nullptr) handle = window;
    if (!createdFired) {
        // Set first: the handler may create windows whose messages come back here.
        createdFired = true;
        if (onCreated != nullptr) onCreated(this, handle);
    }
}

void GUIElement::Refresh() {
    // Without RDW_UPDATENOW this only marks the window and its frame; the painting follows with a
    // later WM_PAINT.
    if (created) Host::RedrawWindow(WindowHandle(), nullptr, nullptr, Host::RDW_INVALIDATE | Host::RDW_FRAME);
}

bool GUIElement::IsWaitCursor() { return waitCursor; }

bool GUIElement::IsHandCursor() { return handCursor; }

void GUIElement::SetWaitCursor(bool on) { waitCursor = on; }

void GUIElement::SetHandCursor(bool on) { handCursor = on; }

void GUIElement::Shown() {}

void GUIElement::ListNotify(int, std::vector<std::vector<std::u16string>>) {}

void GUIElement::SetLocation(int newX, int newY) {
    x = newX;
    y = newY;
    if (!created) return;
    Host::SetWindowPos(WindowHandle(), nullptr, x, y, 0, 0, Host::SWP_NOSIZE | Host::SWP_NOZORDER);
    Refresh();
}

Host::POINT GUIElement::GetPosition() {
    if (!created) return Host::POINT{x, y};
    Host::RECT window{};
    if (Host::GetWindowRect(WindowHandle(), &window)) {
        Host::POINT corner{window.left, window.top};
        // GetWindowRect gives screen coordinates, while SetLocation places a child in its parent's
        // client area. With that area starting at (300, 200), a corner at (310, 225) becomes (10,
        // 25).
        if (parent != nullptr) Host::ScreenToClient(parent->WindowHandle(), &corner);
        x = corner.x;
        y = corner.y;
    }
    return Host::POINT{x, y};
}

int GUIElement::GetClientWidth() {
    if (!created) return width;
    Host::RECT client{};
    // The client width also lands in width, so read that field beforehand if the outer width given
    // to SetSize is still needed.
    if (Host::GetClientRect(WindowHandle(), &client)) width = client.right - client.left;
    return width;
}

std::u16string GUIElement::GetText() {
    // Without a live window the stored text stands.
    Host::HWND window = WindowHandle();
    if (created && Host::IsWindow(window)) {
        int length = Host::GetWindowTextLengthW(window);
        if (length <= 0) {
            text.clear();
        } else {
            // The extra unit is for the terminator: "Save" has length 4, gets a buffer of 5 and is
            // cut back to the 4 copied. If nothing is copied, the stored text stays.
            std::u16string buffer(static_cast<std::size_t>(length) + 1, u'\0');
            int copied = Host::GetWindowTextW(window, buffer.data(), length + 1);
            if (copied != 0) {
                buffer.resize(static_cast<std::size_t>(copied));
                text = buffer;
            }
        }
    }
    return text;
}

std::string GUIElement::GetTextNarrow() { return ToNarrow(GetText()); }

void GUIElement::CreateTooltip() {
    if (tooltip.empty() || WindowHandle() == nullptr) return;
    Host::INITCOMMONCONTROLSEX init{};
    init.dwSize = sizeof(Host::INITCOMMONCONTROLSEX);
    init.dwICC = Host::ICC_WIN95_CLASSES;
    Host::InitCommonControlsEx(&init);

    // The element's window is the owner, so Windows destroys the tooltip window along with it.
    tooltipWindow = Host::CreateWindowExW(Host::WS_EX_TOPMOST, u"tooltips_class32", nullptr,
                                          Host::WS_POPUP | Host::TTS_NOPREFIX | Host::TTS_ALWAYSTIP, 0, 0, 0, 0,
                                          WindowHandle(), nullptr, nullptr, nullptr);
    if (tooltipWindow == nullptr) return;
    Host::SetWindowPos(tooltipWindow, Host::HWND_TOPMOST, 0, 0, 0, 0,
                       Host::SWP_NOMOVE | Host::SWP_NOSIZE | Host::SWP_NOACTIVATE);
    // The tool record points into this buffer, so it must live until the message has been handled.
    std::array<Host::WCHAR, kTooltipBufferSize> buffer{};
    Host::TOOLINFOW tool = ToolRecord(*this, buffer);
    Host::SendMessageW(tooltipWindow, Host::TTM_ADDTOOLW, 0, reinterpret_cast<Host::LPARAM>(&tool));
}

void GUIElement::UpdateTooltip() {
    // A tip text set after creation gets its window here, on the first update.
    if (tooltipWindow == nullptr) {
        CreateTooltip();
        return;
    }
    std::array<Host::WCHAR, kTooltipBufferSize> buffer{};
    Host::TOOLINFOW tool = ToolRecord(*this, buffer);
    Host::SendMessageW(tooltipWindow, Host::TTM_UPDATETIPTEXTW, 0, reinterpret_cast<Host::LPARAM>(&tool));
    // The control keeps the rectangle it was last given, so SetSize depends on this message to
    // make the tip cover the resized client area.
    Host::SendMessageW(tooltipWindow, Host::TTM_NEWTOOLRECTW, 0, reinterpret_cast<Host::LPARAM>(&tool));
}

}  // namespace VeskUtility
