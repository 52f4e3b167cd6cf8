// Window classes, window creation and destruction, window data and messages sent directly.
#include <algorithm>
#include <cstring>

#include "platform/gdi/Gdi.h"
#include "platform/services/Clock.h"
#include "platform/window/WindowState.h"

namespace Host {

namespace detail {

// The record is built on the first call and shared by all code that asks for it. The methods below
// take no lock around it.
WindowSystem& System() {
    static WindowSystem system;
    return system;
}

// The pointer belongs to the windows table and dies when Forget erases the entry. A window
// procedure may destroy windows during a send, so the code here looks the handle up again after
// sending rather than keep an old pointer.
Window* Find(HWND handle) {
    if (handle == nullptr) return nullptr;
    auto& windows = System().windows;
    auto it = windows.find(handle);
    return it == windows.end() ? nullptr : it->second.get();
}

// A null handle counts as invalid too and sets the error.
Window* Checked(HWND handle) {
    Window* w = Find(handle);
    if (w == nullptr) SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return w;
}

// Follows parent links only, not owners, so an owned popup is its own top-level window. The result
// is null when the window is null or a parent is no longer in the table.
Window* TopLevelOf(Window* window) {
    while (window != nullptr && window->IsChild()) window = Find(window->parent);
    return window;
}

HWND TopLevelHandle(HWND handle) {
    Window* top = TopLevelOf(Find(handle));
    return top != nullptr ? top->handle : nullptr;
}

// The window itself counts as within. The walk stops at the first window that is not a child, so a
// dialog is not within its owner. Null is refused as ancestor.
bool IsWithin(HWND window, HWND ancestor) {
    if (ancestor == nullptr) return false;
    for (Window* w = Find(window); w != nullptr; w = w->IsChild() ? Find(w->parent) : nullptr) {
        if (w->handle == ancestor) return true;
    }
    return false;
}

bool IsEffectivelyEnabled(Window* window) {
    for (Window* w = window; w != nullptr; w = w->IsChild() ? Find(w->parent) : nullptr) {
        if (!w->Enabled()) return false;
    }
    // A null window skips the loop and must answer false, not true.
    return window != nullptr;
}

bool IsEffectivelyVisible(Window* window) {
    for (Window* w = window; w != nullptr; w = w->IsChild() ? Find(w->parent) : nullptr) {
        if (!w->Visible()) return false;
    }
    return window != nullptr;
}

// Only the last entry of the modal stack matters: with box A open and box B opened over it, B and
// its children take input, and A waits until B leaves the stack.
bool AcceptsInput(Window* window) {
    if (window == nullptr || window->destroying || !IsEffectivelyEnabled(window)) return false;
    auto& modal = System().modalStack;
    if (!modal.empty()) {
        Window* top = TopLevelOf(window);
        if (top == nullptr || top->handle != modal.back()) return false;
    }
    return true;
}

namespace {

// Folds only the letters A to Z: "Edit" becomes "edit", while an accented capital stays as it is.
// Names that differ only in the case of such a letter therefore count as different.
std::u16string Fold(std::u16string_view s) {
    std::u16string out(s);
    for (auto& c : out) {
        if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
    }
    return out;
}

// Null text becomes an empty string, so callers that must tell the two apart have to test for null
// first.
std::u16string FromWide(LPCWSTR text) {
    if (text == nullptr) return {};
    std::u16string out;
    while (*text != 0) out.push_back(*text++);
    return out;
}

// A name may be an atom in disguise: an integer below the resource limit is compared with the
// atoms, and only a real pointer is read as text and compared in folded form. The shared pointer
// keeps the class alive for the caller even if it is unregistered meanwhile.
std::shared_ptr<WindowClass> FindClass(LPCWSTR name) {
    auto& classes = System().classes;
    if (name == nullptr) return nullptr;
    if (IS_INTRESOURCE(name)) {
        ATOM atom = static_cast<ATOM>(RESOURCE_ID(name));
        for (auto& c : classes) {
            if (c->atom == atom) return c;
        }
        return nullptr;
    }
    std::u16string folded = Fold(FromWide(name));
    for (auto& c : classes) {
        if (c->folded == folded) return c;
    }
    return nullptr;
}

// Kept apart from WindowSystem, so ResetWindows drops the registered classes but not the callback
// that can register them again.
ControlsStart& ControlsStartRecord() {
    static ControlsStart start;
    return start;
}

void EnsureStandardControls() {
    if (System().controlsRegistered) return;
    // Set before the callback runs: RegisterClassW calls this function first, so a callback that
    // registers through it would otherwise recurse without end.
    System().controlsRegistered = true;
    if (ControlsStartRecord().registerClasses != nullptr) ControlsStartRecord().registerClasses();
}

// The structure is only lent for the length of the send; CreateWindowExW has it on its stack, so a
// window procedure must copy what it wants to keep.
LRESULT SendCreate(HWND handle, UINT message, CREATESTRUCTW* cs) {
    return SendMessageW(handle, message, 0, reinterpret_cast<LPARAM>(cs));
}

// Removes the window from every table; the record itself is freed last.
void Forget(HWND handle) {
    WindowSystem& sys = System();
    Window* w = Find(handle);
    if (w == nullptr) return;
    if (w->IsChild()) {
        if (Window* p = Find(w->parent)) {
            auto& c = p->children;
            // This changes the parent's child list, which is why SendNcDestroy walks a copy of it.
            c.erase(std::remove(c.begin(), c.end(), handle), c.end());
        }
    } else {
        auto& t = sys.topLevels;
        t.erase(std::remove(t.begin(), t.end(), handle), t.end());
        // DestroyWindow has already closed the display window and set the id to 0. This covers a
        // window that gets here without it, such as one whose creation was refused after it was
        // shown.
        if (w->displayId != 0 && CurrentDisplay() != nullptr) CurrentDisplay()->DestroyWindow(w->displayId);
        w->displayId = 0;
    }
    sys.timers.erase(
        std::remove_if(sys.timers.begin(), sys.timers.end(), [&](const Timer& t) { return t.window == handle; }),
        sys.timers.end());
    sys.hotKeys.erase(
        std::remove_if(sys.hotKeys.begin(), sys.hotKeys.end(), [&](const HotKey& k) { return k.window == handle; }),
        sys.hotKeys.end());
    // From here on the shared state lets go of the handle, so that no queued message, focus,
    // capture or click record names a window that no longer exists.
    RemoveMessagesFor(handle);
    if (sys.focus == handle) sys.focus = nullptr;
    if (sys.active == handle) sys.active = nullptr;
    if (sys.pendingFocus == handle) sys.pendingFocus = nullptr;
    if (sys.capture == handle) sys.capture = nullptr;
    if (sys.tracking.window == handle) sys.tracking = Tracking{};
    if (sys.pointerWindow == handle) sys.pointerWindow = nullptr;
    if (sys.lastDownWindow == handle) sys.lastDownWindow = nullptr;
    auto& m = sys.modalStack;
    m.erase(std::remove(m.begin(), m.end(), handle), m.end());
    // Windows still owned by this one stay alive but without an owner, so they do not hold a dead
    // handle.
    for (auto& [h, other] : sys.windows) {
        if (other->owner == handle) other->owner = nullptr;
    }
    MenuWindowDestroyed(handle);
    if (w->menu != nullptr) {
        HMENU menu = w->menu;
        // The bar menu goes with its window. The record drops it before DestroyMenu runs, so it
        // does not name a menu that is being destroyed.
        w->menu = nullptr;
        DestroyMenu(menu);
    }
    // Frees the record; w is dangling after this line, so nothing may follow that uses it.
    sys.windows.erase(handle);
}

// WM_DESTROY goes from the top down: a window hears it before its children, while they all still
// exist. The handler may destroy children itself, so the list is read after the send and then
// copied.
void SendDestroy(HWND handle) {
    if (Find(handle) == nullptr) return;
    SendMessageW(handle, WM_DESTROY, 0, 0);
    Window* w = Find(handle);
    if (w == nullptr) return;
    std::vector<HWND> children = w->children;
    for (HWND c : children) {
        if (Window* cw = Find(c)) {
            // Makes a DestroyWindow call from the child's own handler return at once instead of
            // starting a second teardown.
            cw->destroying = true;
            SendDestroy(c);
        }
    }
}

// WM_NCDESTROY goes from the bottom up: for a window with a child and a grandchild, the grandchild
// is told and forgotten first, the window last. A parent's record is thus still there when its
// children are taken out of it.
void SendNcDestroy(HWND handle) {
    Window* w = Find(handle);
    if (w == nullptr) return;
    std::vector<HWND> children = w->children;
    for (HWND c : children) SendNcDestroy(c);
    if (Find(handle) == nullptr) return;
    SendMessageW(handle, WM_NCDESTROY, 0, 0);
    Forget(handle);
}

}  // namespace

// Drops everything without sending a message, so window procedures hear no WM_DESTROY. The display
// windows are closed first, because their ids are known only from the records. The counters for
// handles and atoms run on, so a handle from before the reset does not come to name a new window.
void ResetWindows() {
    WindowSystem& sys = System();
    for (auto& [h, w] : sys.windows) {
        if (w->displayId != 0 && CurrentDisplay() != nullptr) CurrentDisplay()->DestroyWindow(w->displayId);
        w->displayId = 0;
    }
    sys.windows.clear();
    sys.topLevels.clear();
    sys.classes.clear();
    sys.controlsRegistered = false;
    sys.queue.clear();
    sys.quitPending = false;
    sys.quitCode = 0;
    sys.quitPosted = false;
    sys.timers.clear();
    sys.focus = sys.active = sys.pendingFocus = sys.capture = nullptr;
    sys.modalStack.clear();
    sys.hotKeys.clear();
    sys.tracking = Tracking{};
    sys.pointerWindow = nullptr;
    sys.pointerDisplay = 0;
    sys.lastDownWindow = nullptr;
    sys.lastDownButton = -1;
    sys.cursor = nullptr;
    // The display outlives the reset, so a pointer hidden earlier has to be brought back; this
    // must read the flag before it is cleared.
    if (sys.cursorHidden && CurrentDisplay() != nullptr) CurrentDisplay()->SetCursor(CursorShape::Arrow);
    sys.cursorHidden = false;
    sys.dispatched = 0;
    sys.cascade = 0;
    sys.idleRounds = 0;
    sys.scaledMain = nullptr;
    sys.mainScale = DisplayScale{};
    sys.mainFullscreen = false;
    sys.followOnMove = false;
    sys.startScale = 0;
    sys.startFullscreen = false;
    sys.startWholeOnly = false;
    sys.swallowKeyUp = 0;
    sys.lastWindowedScale = 0;
    sys.lastFullscreen = false;
    MenuResetAll();
    ResetInput();
}

// Takes effect when the standard controls are next registered. Once controlsRegistered is set, a
// new record is not run until ResetWindows clears the flag.
void SetControlsStart(const ControlsStart& start) { ControlsStartRecord() = start; }
const ControlsStart& GetControlsStart() { return ControlsStartRecord(); }

}  // namespace detail

using namespace detail;

// Only the program itself (a null name) has a handle. The address of a static variable serves as
// one: it is not null and is the same on each call.
HINSTANCE GetModuleHandleW(LPCWSTR moduleName) {
    if (moduleName != nullptr) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return nullptr;
    }
    static int module = 0;
    return reinterpret_cast<HINSTANCE>(&module);
}

ATOM RegisterClassW(const WNDCLASSW* wc) {
    // The integer test must come before the first character is read, since an integer name is not
    // a pointer to text. Extra bytes may number 0 to 4096.
    if (wc == nullptr || wc->lpfnWndProc == nullptr || wc->lpszClassName == nullptr ||
        (!IS_INTRESOURCE(wc->lpszClassName) && wc->lpszClassName[0] == 0) || wc->cbWndExtra < 0 ||
        wc->cbWndExtra > 4096) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    // Classes are registered by text only; the atom returned below can then be used in place of
    // the name.
    if (IS_INTRESOURCE(wc->lpszClassName)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    // Comes before the duplicate check, so that a program's class cannot take the name of a
    // standard control unnoticed: it fails with ERROR_CLASS_ALREADY_EXISTS.
    EnsureStandardControls();
    if (FindClass(wc->lpszClassName) != nullptr) {
        SetLastError(ERROR_CLASS_ALREADY_EXISTS);
        return 0;
    }
    auto c = std::make_shared<WindowClass>();
    c->name = FromWide(wc->lpszClassName);
    c->folded = Fold(c->name);
    // Atoms count up from 0xC000 in order of registration, so they differ from 0, which stands for
    // failure.
    c->atom = System().nextAtom++;
    c->style = wc->style;
    c->proc = wc->lpfnWndProc;
    c->wndExtra = wc->cbWndExtra;
    c->instance = wc->hInstance;
    c->icon = wc->hIcon;
    c->cursor = wc->hCursor;
    c->background = wc->hbrBackground;
    System().classes.push_back(c);
    return c->atom;
}

// The instance is ignored, as class names are shared by the whole program. A class is refused as
// long as one window still uses it; the windows are compared by the class record itself, not by
// its name.
bool UnregisterClassW(LPCWSTR className, HINSTANCE) {
    auto c = FindClass(className);
    if (c == nullptr) {
        SetLastError(ERROR_CLASS_DOES_NOT_EXIST);
        return false;
    }
    for (auto& [h, w] : System().windows) {
        if (w->windowClass == c) {
            SetLastError(ERROR_CLASS_HAS_WINDOWS);
            return false;
        }
    }
    auto& classes = System().classes;
    classes.erase(std::remove(classes.begin(), classes.end(), c), classes.end());
    return true;
}

int GetClassNameW(HWND window, WCHAR* buffer, int maxCount) {
    Window* w = Checked(window);
    if (w == nullptr || buffer == nullptr || maxCount <= 0) return 0;
    const std::u16string& name = w->windowClass->name;
    // Leaves room for the closing zero: "Edit" with a maxCount of 4 gives "Edi" and returns 3.
    int n = std::min<int>(static_cast<int>(name.size()), maxCount - 1);
    std::copy_n(name.begin(), n, buffer);
    buffer[n] = 0;
    return n;
}

// All arguments are checked before anything is recorded. The window is then entered in the tables,
// hears WM_NCCREATE and WM_CREATE, is shown if asked for, and last hears WM_SIZE and WM_MOVE. Any
// of these sends may destroy it, so its handle is looked up again after them.
HWND CreateWindowExW(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style, int x, int y, int width,
                     int height, HWND parent, HMENU menu, HINSTANCE instance, void* param) {
    // Must come first: the decorations of a top-level window are asked of the current display
    // further down without a null check.
    if (!InitDisplay()) {
        SetLastError(ERROR_NO_DISPLAY);
        return nullptr;
    }
    EnsureStandardControls();
    auto cls = FindClass(className);
    if (cls == nullptr) {
        SetLastError(ERROR_CANNOT_FIND_WND_CLASS);
        return nullptr;
    }
    WindowSystem& sys = System();
    const bool child = (style & WS_CHILD) != 0;
    Window* parentWindow = nullptr;
    if (child) {
        if (parent == nullptr) {
            SetLastError(ERROR_TLW_WITH_WSCHILD);
            return nullptr;
        }
        parentWindow = Find(parent);
        if (parentWindow == nullptr) {
            SetLastError(ERROR_INVALID_WINDOW_HANDLE);
            return nullptr;
        }
    } else if (parent != nullptr && Find(parent) == nullptr) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return nullptr;
    }
    // For a child the menu argument carries its id, so only a top-level window has it checked as a
    // menu.
    if (!child && menu != nullptr && !IsMenu(menu)) {
        SetLastError(ERROR_INVALID_MENU_HANDLE);
        return nullptr;
    }

    auto owned = std::make_unique<Window>();
    Window* w = owned.get();
    // Handles are plain numbers and not addresses: 0x10000, then 0x10010 and so on. Each is used
    // once, so a stale handle is simply not found.
    HWND handle = reinterpret_cast<HWND>(sys.nextHandle);
    sys.nextHandle += 0x10;
    w->handle = handle;
    w->windowClass = cls;
    w->proc = cls->proc;
    const bool wantVisible = (style & WS_VISIBLE) != 0;
    // The window stays hidden while the creation messages run; wantVisible remembers that it is to
    // be shown afterwards.
    w->style = style & ~WS_VISIBLE;
    // A window that is neither child nor popup gets a caption even when the caller did not ask for
    // one, which counts in the decoration test below.
    if (!child && (style & WS_POPUP) == 0) w->style |= WS_CAPTION | WS_CLIPSIBLINGS;
    w->exStyle = exStyle;
    w->instance = instance;
    w->extra.assign(static_cast<std::size_t>(cls->wndExtra), 0);
    w->text = FromWide(windowName);
    if (cls->icon != nullptr) w->iconBig = cls->icon;

    if (child) {
        w->parent = parent;
        w->id = reinterpret_cast<UINT_PTR>(menu);
        w->x = x == CW_USEDEFAULT ? 0 : x;
        w->y = y == CW_USEDEFAULT ? 0 : y;
        w->clientWidth = std::max(0, width == CW_USEDEFAULT ? 0 : width);
        w->clientHeight = std::max(0, height == CW_USEDEFAULT ? 0 : height);
    } else {
        // The given parent may be a child window; the owner is then the top-level window around
        // it.
        w->owner = TopLevelHandle(parent);
        w->menu = menu;
        // A default x replaces y as well. Each such window is placed 24 further right and down:
        // 60, 84 and so on to 228 for the eighth, and the ninth starts at 60 again.
        if (x == CW_USEDEFAULT) {
            int& cascade = System().cascade;
            x = 60 + 24 * (cascade % 8);
            y = 60 + 24 * (cascade % 8);
            ++cascade;
        }
        // A default width replaces the height too, even one the caller gave.
        if (width == CW_USEDEFAULT) {
            width = 640;
            height = 480;
        }
        // The caller gives the outer rectangle, the record keeps the content. With borders of 8
        // left, right and bottom, 30 on top and a menu bar of 20, a 640 by 480 window at 60,60
        // gets its content at 68,90 and a client area of 624 by 422. The menu must already be in
        // the record, as MenuHeight reads it.
        Decorations d = IsDecorated(w->style, exStyle) ? CurrentDisplay()->DefaultDecorations() : Decorations{};
        w->x = x + d.left;
        w->y = y + d.top;
        w->clientWidth = std::max(0, width - d.left - d.right);
        w->clientHeight = std::max(0, height - d.top - d.bottom - w->MenuHeight());
        w->framebuffer = std::make_unique<Surface>();
        w->framebuffer->Resize(w->clientWidth, w->clientHeight, 0);
    }
    // Only the ownership moves; the record stays where it is in memory, so w remains valid.
    sys.windows.emplace(handle, std::move(owned));
    if (child) {
        parentWindow->children.push_back(handle);
    } else {
        sys.topLevels.insert(sys.topLevels.begin(), handle);
        // SetMenu is given the handle, so it runs only once the window can be found by it.
        if (menu != nullptr) SetMenu(handle, menu);
        w = Find(handle);
    }

    // Carries the caller's style, including a WS_VISIBLE the record does not have yet. For a
    // top-level window the defaults for place and size are already worked out; for a child
    // CW_USEDEFAULT is passed on as given.
    CREATESTRUCTW cs;
    cs.lpCreateParams = param;
    cs.hInstance = instance;
    cs.hMenu = menu;
    cs.hwndParent = parent;
    cs.cx = width;
    cs.cy = height;
    cs.x = x;
    cs.y = y;
    cs.style = static_cast<LONG>(style);
    cs.lpszName = windowName;
    cs.lpszClass = className;
    cs.dwExStyle = exStyle;

    // Takes back a window whose procedure turned creation down, with the same two message passes
    // as DestroyWindow. Marking it as destroying makes a DestroyWindow call from those handlers do
    // nothing. If the window is already gone, only the error is set.
    auto refuse = [&]() -> HWND {
        if (Find(handle) != nullptr) {
            if (Window* rw = Find(handle)) rw->destroying = true;
            SendDestroy(handle);
            SendNcDestroy(handle);
        }
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    };
    // The two messages refuse in different ways: WM_NCCREATE by answering 0, WM_CREATE by
    // answering -1. A 0 from WM_CREATE means go on.
    if (SendCreate(handle, WM_NCCREATE, &cs) == 0) return refuse();
    if (Find(handle) == nullptr) return refuse();
    if (SendCreate(handle, WM_CREATE, &cs) == -1) return refuse();
    w = Find(handle);
    // The handler may have called DestroyWindow on its own window and still answered 0.
    if (w == nullptr || w->destroying) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    w->createdFully = true;

    if (wantVisible) {
        if (child) {
            // A child has no display window of its own: being shown means the style bit, the
            // message and an invalid area to be painted later. A top-level window goes through
            // ShowWindow instead.
            w->style |= WS_VISIBLE;
            SendMessageW(handle, WM_SHOWWINDOW, 1, 0);
            if ((w = Find(handle)) == nullptr) return nullptr;
            InvalidateClient(w, nullptr, true, true);
        } else {
            ShowWindow(handle, SW_SHOW);
        }
    }
    if ((w = Find(handle)) == nullptr) return nullptr;
    // Sent for hidden windows too, so that each procedure learns its first size. The size is read
    // from the record again, since a handler may have changed it.
    SendMessageW(handle, WM_SIZE, SIZE_RESTORED, MAKELPARAM(w->clientWidth, w->clientHeight));
    if ((w = Find(handle)) == nullptr) return nullptr;
    // A child hears its position in the parent's client area, a top-level window the screen
    // position of its client area.
    POINT origin = w->IsChild() ? POINT{w->x, w->y} : ClientOriginOnScreen(w);
    SendMessageW(handle, WM_MOVE, 0, MAKELPARAM(origin.x, origin.y));
    if (Find(handle) == nullptr) return nullptr;
    return handle;
}

bool DestroyWindow(HWND window) {
    Window* w = Checked(window);
    if (w == nullptr) return false;
    // A repeated call, say from the window's own WM_DESTROY handler, counts as success and leaves
    // the rest to the call already running.
    if (w->destroying) return true;
    w->destroying = true;
    WindowSystem& sys = System();

    // Owned windows go first.
    std::vector<HWND> owned;
    // The handles are gathered first, because each destruction below removes entries from the
    // table being walked. Windows owned by an owned window go the same way, through the recursion.
    for (auto& [h, other] : sys.windows) {
        if (!other->IsChild() && other->owner == window) owned.push_back(h);
    }
    for (HWND h : owned) DestroyWindow(h);

    // Handlers that ran meanwhile may have removed this window along with a parent; being gone is
    // what the caller wanted, so the answer is true.
    if ((w = Find(window)) == nullptr) return true;
    if (MenuOwner() == window) MenuCloseAll();
    // The capture is given up when a descendant holds it as well, since the descendants go too.
    if (sys.capture != nullptr && IsWithin(sys.capture, window)) ReleaseCapture();
    if ((w = Find(window)) == nullptr) return true;

    if (w->IsChild()) {
        if (w->Visible()) {
            if (Window* p = Find(w->parent)) {
                // The place the child covered, in the parent's client coordinates, must be painted
                // again. This is done while the child's position is still on record.
                RECT r{w->x, w->y, w->x + w->clientWidth, w->y + w->clientHeight};
                InvalidateClient(p, &r, true, false);
            }
        }
        DropFocusWithin(window);
    } else {
        bool wasActive = sys.active == window;
        // Another window is activated while this one still exists, and the result is looked up
        // again because activation may run window procedures.
        if (wasActive) ActivateAnother(window);
        if ((w = Find(window)) == nullptr) return true;
        DropFocusWithin(window);
        if ((w = Find(window)) == nullptr) return true;
        // The scale and fullscreen state have to be noted before the display window goes. Setting
        // the id to 0 keeps Forget from closing it a second time.
        if (w->displayId != 0) {
            NoteMainClosing(w);
            CurrentDisplay()->DestroyWindow(w->displayId);
            w->displayId = 0;
        }
        // With the bit cleared, IsEffectivelyVisible answers false for the children too while the
        // WM_DESTROY handlers run.
        w->style &= ~WS_VISIBLE;
    }
    // The whole tree hears WM_DESTROY before the first WM_NCDESTROY, so each handler of the first
    // pass can still reach the windows around it.
    SendDestroy(window);
    SendNcDestroy(window);
    ForgetTextInput();
    return true;
}

bool IsWindow(HWND window) { return Find(window) != nullptr; }

// True for descendants at any depth, but not for the window itself nor for windows it merely owns.
bool IsChild(HWND parent, HWND window) {
    Window* w = Find(window);
    if (w == nullptr || Find(parent) == nullptr) return false;
    return window != parent && IsWithin(window, parent);
}

// Calls the procedure directly on the caller's stack and passes the queue by. The record is not
// touched after the call, as the window may be gone by then. The 0 for an unknown window looks
// like an ordinary answer; only the last error tells them apart.
LRESULT SendMessageW(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    Window* w = Checked(window);
    if (w == nullptr || w->proc == nullptr) return 0;
    ++System().dispatched;
    return w->proc(window, message, wParam, lParam);
}

// For a replaced procedure to hand messages on to the one before it, as returned by
// SetWindowLongW. The window is not looked up and the message is not counted as dispatched.
LRESULT CallWindowProcW(WNDPROC proc, HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (proc == nullptr) return 0;
    return proc(window, message, wParam, lParam);
}

LONG_PTR SetWindowLongW(HWND window, int index, LONG_PTR value) {
    // The old value may itself be 0, so the error is cleared first: 0 with ERROR_SUCCESS is a
    // value, 0 with another error a failure.
    SetLastError(ERROR_SUCCESS);
    Window* w = Checked(window);
    if (w == nullptr) return 0;
    LONG_PTR old = 0;
    switch (index) {
        case GWL_WNDPROC:
            if (value == 0) {
                SetLastError(ERROR_INVALID_PARAMETER);
                return 0;
            }
            old = reinterpret_cast<LONG_PTR>(w->proc);
            w->proc = reinterpret_cast<WNDPROC>(value);
            return old;
        case GWL_HINSTANCE:
            old = reinterpret_cast<LONG_PTR>(w->instance);
            w->instance = reinterpret_cast<HINSTANCE>(value);
            return old;
        case GWL_ID:
            old = static_cast<LONG_PTR>(w->id);
            w->id = static_cast<UINT_PTR>(value);
            return old;
        case GWL_USERDATA:
            old = w->userData;
            w->userData = value;
            return old;
        case GWL_STYLE:
        case GWL_EXSTYLE: {
            DWORD& field = index == GWL_STYLE ? w->style : w->exStyle;
            STYLESTRUCT ss{field, static_cast<DWORD>(value)};
            old = static_cast<LONG_PTR>(field);
            if (index == GWL_STYLE) {
                // The child bit cannot change on a live window.
                ss.styleNew = (ss.styleNew & ~WS_CHILD) | (field & WS_CHILD);
            }
            field = ss.styleNew;
            if (index == GWL_EXSTYLE && !w->IsChild() && w->displayId != 0) {
                CurrentDisplay()->SetTopmost(w->displayId, (field & WS_EX_TOPMOST) != 0);
            }
            // The handler may destroy the window, so neither w nor field is used after this. The
            // error is then cleared again, as the handler may have set one.
            SendMessageW(window, WM_STYLECHANGED, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&ss));
            SetLastError(ERROR_SUCCESS);
            return old;
        }
        case GWL_HWNDPARENT:
            if (w->IsChild()) {
                SetLastError(ERROR_INVALID_PARAMETER);
                return 0;
            }
            old = reinterpret_cast<LONG_PTR>(w->owner);
            // Any window of the new owner's tree will do, as its top-level window is taken. An
            // unknown handle leaves the window without an owner.
            w->owner = TopLevelHandle(reinterpret_cast<HWND>(value));
            return old;
        default: break;
    }
    // The other indexes are byte offsets into the extra bytes, and the whole value must fit: with
    // 16 extra bytes and an eight-byte LONG_PTR, 8 is the last valid offset. Offsets need not be
    // aligned, hence the memcpy.
    if (index >= 0 && static_cast<std::size_t>(index) + sizeof(LONG_PTR) <= w->extra.size()) {
        std::memcpy(&old, w->extra.data() + index, sizeof old);
        std::memcpy(w->extra.data() + index, &value, sizeof value);
        return old;
    }
    SetLastError(ERROR_INVALID_INDEX);
    return 0;
}

// Answers 0 both for a stored 0 and on failure; the last error, cleared first, tells which.
LONG_PTR GetWindowLongW(HWND window, int index) {
    SetLastError(ERROR_SUCCESS);
    Window* w = Checked(window);
    if (w == nullptr) return 0;
    switch (index) {
        case GWL_WNDPROC: return reinterpret_cast<LONG_PTR>(w->proc);
        case GWL_HINSTANCE: return reinterpret_cast<LONG_PTR>(w->instance);
        case GWL_ID: return static_cast<LONG_PTR>(w->id);
        case GWL_USERDATA: return w->userData;
        case GWL_STYLE: return static_cast<LONG_PTR>(w->style);
        case GWL_EXSTYLE: return static_cast<LONG_PTR>(w->exStyle);
        case GWL_HWNDPARENT: return reinterpret_cast<LONG_PTR>(w->IsChild() ? w->parent : w->owner);
        default: break;
    }
    if (index >= 0 && static_cast<std::size_t>(index) + sizeof(LONG_PTR) <= w->extra.size()) {
        LONG_PTR v = 0;
        std::memcpy(&v, w->extra.data() + index, sizeof v);
        return v;
    }
    SetLastError(ERROR_INVALID_INDEX);
    return 0;
}

namespace {
// Brings text and integer names into one key space. An integer becomes "#" and a single character
// with that code, not its digits; text is folded, so property names ignore the case of A to Z.
std::u16string PropName(LPCWSTR name) {
    if (name == nullptr) return {};
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
        // GCC 12 at -O3 reports an overlap inside the string insert of a literal in front of a fresh
        // string; there is none (its bug 105329).
#pragma GCC diagnostic ignored "-Wrestrict"
#endif
    if (IS_INTRESOURCE(name)) return u"#" + std::u16string(1, static_cast<char16_t>(RESOURCE_ID(name)));
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif
    return Fold(FromWide(name));
}
}  // namespace

// An existing property of that name is overwritten. The pointer is only stored; freeing what it
// points to stays with the caller.
bool SetPropW(HWND window, LPCWSTR name, void* data) {
    Window* w = Checked(window);
    if (w == nullptr || name == nullptr) return false;
    w->props[PropName(name)] = data;
    return true;
}

// Null can mean no such window, no such property or a stored null, and no last error is set to
// tell them apart.
void* GetPropW(HWND window, LPCWSTR name) {
    Window* w = Find(window);
    if (w == nullptr || name == nullptr) return nullptr;
    auto it = w->props.find(PropName(name));
    return it == w->props.end() ? nullptr : it->second;
}

// Hands the pointer back as it takes the entry out, so the caller can free what it points to.
void* RemovePropW(HWND window, LPCWSTR name) {
    Window* w = Find(window);
    if (w == nullptr || name == nullptr) return nullptr;
    auto it = w->props.find(PropName(name));
    if (it == w->props.end()) return nullptr;
    void* data = it->second;
    w->props.erase(it);
    return data;
}

// The text goes through the window procedure, so a control can react to it. Null is sent as an
// empty string, and the result is whether the procedure answered nonzero.
bool SetWindowTextW(HWND window, LPCWSTR text) {
    if (Checked(window) == nullptr) return false;
    static const WCHAR empty[1] = {0};
    return SendMessageW(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text ? text : empty)) != 0;
}

int GetWindowTextW(HWND window, WCHAR* buffer, int maxCount) {
    // Done before the window is checked, so the buffer holds a terminated string even when the
    // handle is bad.
    if (buffer != nullptr && maxCount > 0) buffer[0] = 0;
    if (Checked(window) == nullptr || buffer == nullptr || maxCount <= 0) return 0;
    return static_cast<int>(
        SendMessageW(window, WM_GETTEXT, static_cast<WPARAM>(maxCount), reinterpret_cast<LPARAM>(buffer)));
}

int GetWindowTextLengthW(HWND window) {
    if (Checked(window) == nullptr) return 0;
    return static_cast<int>(SendMessageW(window, WM_GETTEXTLENGTH, 0, 0));
}

HWND GetParent(HWND window) {
    Window* w = Checked(window);
    if (w == nullptr) return nullptr;
    if (w->IsChild()) return w->parent;
    // A popup answers its owner, as on Windows.
    return (w->style & WS_POPUP) != 0 ? w->owner : nullptr;
}

HWND GetAncestor(HWND window, UINT flags) {
    Window* w = Checked(window);
    if (w == nullptr) return nullptr;
    // Unlike GetParent, this does not answer a popup's owner.
    if (flags == GA_PARENT) return w->IsChild() ? w->parent : nullptr;
    if (flags == GA_ROOT) return TopLevelOf(w)->handle;
    return nullptr;
}

HWND GetWindow(HWND window, UINT command) {
    Window* w = Checked(window);
    if (w == nullptr) return nullptr;
    WindowSystem& sys = System();
    // Top-level windows are walked in z-order, front first, children in order of creation. Next
    // and previous follow those lists, so for children they say nothing of what lies on top.
    const std::vector<HWND>* siblings = &sys.topLevels;
    if (w->IsChild()) {
        Window* p = Find(w->parent);
        if (p == nullptr) return nullptr;
        siblings = &p->children;
    }
    auto pos = std::find(siblings->begin(), siblings->end(), window);
    switch (command) {
        case GW_HWNDFIRST: return siblings->empty() ? nullptr : siblings->front();
        case GW_HWNDLAST: return siblings->empty() ? nullptr : siblings->back();
        case GW_HWNDNEXT:
            if (pos == siblings->end() || pos + 1 == siblings->end()) return nullptr;
            return *(pos + 1);
        case GW_HWNDPREV:
            if (pos == siblings->end() || pos == siblings->begin()) return nullptr;
            return *(pos - 1);
        case GW_OWNER: return w->IsChild() ? nullptr : w->owner;
        case GW_CHILD: return w->children.empty() ? nullptr : w->children.front();
        default: SetLastError(ERROR_INVALID_PARAMETER); return nullptr;
    }
}

HWND GetDlgItem(HWND dialog, int id) {
    Window* d = Checked(dialog);
    if (d == nullptr) return nullptr;
    // Looks at direct children only. When several share an id, the one created first is found.
    for (HWND c : d->children) {
        Window* cw = Find(c);
        if (cw != nullptr && cw->id == static_cast<UINT_PTR>(id)) return c;
    }
    SetLastError(ERROR_CONTROL_ID_NOT_FOUND);
    return nullptr;
}

// A top-level window has no control id and answers 0, which a child may have as its id too.
int GetDlgCtrlID(HWND window) {
    Window* w = Checked(window);
    if (w == nullptr || !w->IsChild()) return 0;
    return static_cast<int>(w->id);
}

}  // namespace Host
