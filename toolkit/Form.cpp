/*
 * Turns a stored form description into a real top-level window and takes it down again. Create
 * reads the fields, registers a window class of the form's own, makes and shows the window and
 * only then marks the form created. Hot keys need the handle that Create sets. The destructor
 * closes the window before it frees the brush its class paints with. Forms share idCounter,
 * mainWindow and activeForm.
 */
#include "toolkit/Form.h"

#include "assets/TextUtil.h"
#include "platform/gdi/Gdi.h"
#include "toolkit/FontSpec.h"
#include "toolkit/Registry.h"
#include "toolkit/WindowProcedure.h"

namespace VeskUtility {

namespace {

constexpr Host::DWORD kFormStyle = Host::WS_VISIBLE | Host::WS_CAPTION | Host::WS_SYSMENU;

}  // namespace

Form::Form(Host::HINSTANCE instance) : GUIElement(instance) { kind = "form"; }

Form::Form(Host::HINSTANCE instance, Dialog) : GUIElement(instance) {
    kind = "form";
    toolWindow = true;
}

Form::~Form() {
    if (activeForm == this) activeForm = nullptr;
    if (icon != nullptr) {
        Host::DestroyIcon(icon);
        icon = nullptr;
    }
    if (created && handle != nullptr) {
        // WM_CLOSE lets the normal closing path run first; DestroyWindow then removes the window
        // even if a closing handler refused. Virtual calls arriving meanwhile reach Form's
        // versions, since any derived part is already gone.
        Host::SendMessageW(handle, Host::WM_CLOSE, 0, 0);
        created = false;
        Host::DestroyWindow(handle);
    }
    // No window of this form's own class is left now.
    if (classBrush != nullptr && !Host::IsWindow(handle)) {
        Host::DeleteObject(classBrush);
        classBrush = nullptr;
    }
    hotKeys.clear();
    // Closing may have activated the form once more.
    if (activeForm == this) activeForm = nullptr;
}

void Form::Create() {
    if (created) return;
    std::u16string title = text;

    // The counter makes both names unique: with idCounter at 4 the class is "Window4", the id 5
    // and the counter moves to 5.
    int n = idCounter;
    idCounter = n + 1;
    id = n + 1;
    className = u"Window" + Int64ToWideText(n);

    windowClass = Host::WNDCLASSW{};
    windowClass.style = Host::CS_VREDRAW | Host::CS_HREDRAW | Host::CS_DBLCLKS;
    windowClass.lpfnWndProc = WindowProcedure;
    windowClass.cbClsExtra = 0;
    windowClass.cbWndExtra = 0;
    windowClass.hInstance = instance;
    // 0xFFFFFFFF means no colour was set. The system's brush must not be deleted, so classBrush
    // stays null in that case.
    if (backColour == 0xFFFFFFFF) {
        windowClass.hbrBackground = Host::GetSysColorBrush(Host::COLOR_BTNFACE);
    } else {
        classBrush = Host::CreateSolidBrush(backColour);
        windowClass.hbrBackground = classBrush;
    }
    windowClass.hCursor = Host::LoadCursorW(nullptr, Host::IDC_ARROW);
    windowClass.hIcon = iconId != 0 ? Host::LoadIconW(instance, Host::MAKEINTRESOURCEW(iconId))
                                    : Host::LoadIconW(nullptr, Host::IDI_APPLICATION);
    windowClass.lpszMenuName = nullptr;
    windowClass.lpszClassName = Host::ToWCHAR(className.c_str());
    Host::RegisterClassW(&windowClass);

    Host::DWORD exStyle = 0;
    Host::DWORD style = kFormStyle;
    if (minimizeBox) style |= Host::WS_MINIMIZEBOX;
    if (maximizeBox) style |= Host::WS_MAXIMIZEBOX | Host::WS_THICKFRAME;
    if (toolWindow) {
        exStyle = Host::WS_EX_DLGMODALFRAME | Host::WS_EX_TOOLWINDOW;
        if (topmost) exStyle |= Host::WS_EX_TOPMOST;
        // Starting again from kFormStyle drops the minimize box and sizing border: with both box
        // flags at their default of true, a tool window gets only WS_MAXIMIZEBOX.
        style = kFormStyle;
        if (maximizeBox) style |= Host::WS_MAXIMIZEBOX;
    }
    if (!enabled) style |= Host::WS_DISABLED;

    Host::HWND window = Host::CreateWindowExW(exStyle, className.c_str(), title.c_str(), style, x, y, width, height,
                                              nullptr, nullptr, instance, nullptr);
    handle = window;
    if (mainWindow == nullptr) mainWindow = handle;
    Attach(handle);
    Host::ShowWindow(handle, Host::SW_SHOW);
    Host::UpdateWindow(handle);
    // Until this is set, setters called from onCreated or the first paint only store their values
    // and leave the window alone.
    created = true;
    CreateTooltip();
    if (font != nullptr) {
        Host::SendMessageW(handle, Host::WM_SETFONT, reinterpret_cast<Host::WPARAM>(font->GetFont()), 1);
    }
}

void Form::ReservedHook() {}

void Form::BeforeDispose() {}

// Before creation only the id is stored, and Create loads it into the window class. If loading
// fails later, the shown icon stays although iconId already holds the new number.
void Form::SetIcon(int resourceId) {
    iconId = resourceId;
    if (!created) return;
    Host::HICON loaded = Host::LoadIconW(instance, Host::MAKEINTRESOURCEW(iconId));
    if (loaded == nullptr) return;
    Host::HICON previous = icon;
    icon = loaded;
    Host::SendMessageW(handle, Host::WM_SETICON, Host::ICON_SMALL, reinterpret_cast<Host::LPARAM>(icon));
    if (previous != nullptr) Host::DestroyIcon(previous);
}

void Form::FitClientArea() {
    if (!created) return;
    Host::RECT window{};
    Host::RECT client{};
    Host::GetWindowRect(handle, &window);
    Host::GetClientRect(handle, &client);
    int clientWidth = client.right - client.left;
    int clientHeight = client.bottom - client.top;
    // The frame is the outer size less the client size: a 500 x 400 window with a 484 x 361 client
    // area gives 16 and 39, so the SetSize below asks for 816 x 679.
    int frameWidth = std::max(0, static_cast<int>(window.right - window.left) - clientWidth);
    int frameHeight = std::max(0, static_cast<int>(window.bottom - window.top) - clientHeight);
    width = clientWidth;
    height = clientHeight;

    Host::POINT position = GetPosition();
    x = position.x - frameWidth;
    y = position.y - 2 * frameHeight;
    Host::SetWindowPos(handle, nullptr, x, y, 0, 0, Host::SWP_NOSIZE | Host::SWP_NOZORDER);
    Refresh();

    SetSize(800 + frameWidth, 640 + frameHeight);
}

void Form::RegisterHotKeys() {
    for (std::size_t i = 0; i < hotKeys.size(); ++i) {
        // Identifiers are index plus one, so three bindings get 1 to 3. UnregisterHotKeys counts
        // the same way, so hotKeys must not shrink between the two calls.
        Host::RegisterHotKey(handle, static_cast<int>(i + 1), static_cast<Host::UINT>(hotKeys[i].modifiers),
                             static_cast<Host::UINT>(hotKeys[i].key));
    }
}

void Form::UnregisterHotKeys() {
    for (std::size_t i = 1; i <= hotKeys.size(); ++i) Host::UnregisterHotKey(handle, static_cast<int>(i));
}

}  // namespace VeskUtility
