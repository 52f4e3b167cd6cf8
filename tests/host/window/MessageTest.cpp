// Window creation, destruction, message order, stale handles, subclassing and geometry.
#include "tests/host/WindowTestSupport.h"

namespace {

using namespace Host;
using WindowTest::Count;
using WindowTest::HostWindowTest;
using WindowTest::Log;
using WindowTest::MessagesOf;

// Drives the window layer through its Win32-style calls and checks three things: which messages
// reach the window procedure, what the calls return and which pixels change. The hook set through
// CurrentHook() sees messages as they are handled; returning true makes its result the answer, and
// returning false leaves the message to the usual processing. Tests clear Log() just before the
// action they measure, so that creation messages do not count, and pump when the effect depends on
// queued or paint messages. Two parameterized suites run the same check over tables of failing
// creations and of calls on destroyed windows.
class WindowMessageTest : public HostWindowTest {};

TEST_F(WindowMessageTest, VisibleWindowGetsCreateThenShowThenSizeAndMoveDuringCreation) {
    HWND seenInCreate = nullptr;
    // Starts true, so it proves something only together with the seenInCreate check, which fails
    // if WM_CREATE never arrives.
    bool createdWhenCreateArrived = true;
    WindowTest::CurrentHook() = [&](HWND w, UINT m, WPARAM, LPARAM lp, LRESULT*) {
        if (m == WM_CREATE) {
            seenInCreate = w;
            createdWhenCreateArrived = Testing::WindowsAlive() == 1 && IsWindow(w);
            auto* cs = reinterpret_cast<const CREATESTRUCTW*>(lp);
            EXPECT_EQ(std::u16string(cs->lpszName), u"Finestra");
            EXPECT_FALSE(IsWindowVisible(w));  // shown only after WM_CREATE
        }
        return false;
    };
    HWND w = TopLevel();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(seenInCreate, w);
    EXPECT_TRUE(createdWhenCreateArrived);
    // The whole list is compared, so an extra message fails the test just as a missing or
    // misplaced one does.
    std::vector<UINT> expected = {WM_NCCREATE, WM_CREATE, WM_SHOWWINDOW, WM_ACTIVATE, WM_SETFOCUS, WM_SIZE, WM_MOVE};
    EXPECT_EQ(MessagesOf(w), expected);
    EXPECT_EQ(GetForegroundWindow(), w);
    EXPECT_EQ(GetFocus(), w);
    const auto* size = WindowTest::Last(w, WM_SIZE);
    // WM_SIZE packs the client width into the low word of lParam and the height into the high
    // word.
    EXPECT_EQ(GET_X_LPARAM(size->lParam), 200);
    EXPECT_EQ(GET_Y_LPARAM(size->lParam), 100);
}

TEST_F(WindowMessageTest, HiddenWindowGetsNoShowOrActivation) {
    HWND w = TopLevel(200, 100, false);
    ASSERT_NE(w, nullptr);
    std::vector<UINT> expected = {WM_NCCREATE, WM_CREATE, WM_SIZE, WM_MOVE};
    EXPECT_EQ(MessagesOf(w), expected);
    EXPECT_EQ(GetForegroundWindow(), nullptr);
    Log().clear();
    // ShowWindow returns the earlier visibility, not success: false here because the window was
    // hidden, true in the later call because it is already shown. SW_SHOWNA shows without
    // activating, so the foreground window stays null.
    EXPECT_FALSE(ShowWindow(w, SW_SHOWNA));
    EXPECT_EQ(MessagesOf(w), std::vector<UINT>{WM_SHOWWINDOW});
    EXPECT_EQ(GetForegroundWindow(), nullptr);
    EXPECT_TRUE(ShowWindow(w, SW_SHOW));  // already visible: activates only
    EXPECT_EQ(GetForegroundWindow(), w);
}

TEST_F(WindowMessageTest, ProcedureCanRefuseCreation) {
    // A result of -1 from WM_CREATE makes creation fail. Other messages pass through, so the
    // teardown that follows runs normally.
    WindowTest::CurrentHook() = [](HWND, UINT m, WPARAM, LPARAM, LRESULT* r) {
        if (m != WM_CREATE) return false;
        *r = -1;
        return true;
    };
    SetLastError(0);
    HWND w = TopLevel();
    EXPECT_EQ(w, nullptr);
    EXPECT_NE(GetLastError(), 0u);
    EXPECT_EQ(Testing::WindowsAlive(), 0);
    // Creation returned null, so the log is the only source of the refused handle; front() needs a
    // log that is not empty.
    ASSERT_FALSE(Log().empty());
    HWND tried = Log().front().window;
    EXPECT_EQ(Count(tried, WM_DESTROY), 1);
    EXPECT_EQ(Count(tried, WM_NCDESTROY), 1);
    EXPECT_FALSE(IsWindow(tried));
}

// One row of the failure table: what to ask for and the last error it must leave. With staleParent
// the test makes a window and destroys it first, so the parent is a handle that was once valid.
struct FailingCreation {
    const char* name;
    const char16_t* className;
    DWORD style;
    bool staleParent;
    DWORD error;
};
// GoogleTest finds this by argument-dependent lookup and prints the case name instead of the bytes
// of the struct.
void PrintTo(const FailingCreation& c, std::ostream* out) { *out << c.name; }

class WindowCreationFailureTest : public HostWindowTest, public ::testing::WithParamInterface<FailingCreation> {};

TEST_P(WindowCreationFailureTest, FailsWithLastError) {
    const FailingCreation& c = GetParam();
    HWND parent = nullptr;
    if (c.staleParent) {
        parent = TopLevel();
        DestroyWindow(parent);
    }
    // Counted after the stale parent is gone, so the later comparison shows only whether the
    // failed creation left a window behind.
    int alive = Testing::WindowsAlive();
    SetLastError(0);
    HWND w = CreateWindowExW(0, c.className, u"x", c.style, 0, 0, 10, 10, parent, nullptr, nullptr, nullptr);
    EXPECT_EQ(w, nullptr);
    EXPECT_EQ(GetLastError(), c.error);
    EXPECT_EQ(Testing::WindowsAlive(), alive);
}

// The last two rows pass the same stale handle in two roles: WS_CHILD makes it a parent, WS_POPUP
// an owner. The generator at the end turns each name into a test name, so names must be unique and
// hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, WindowCreationFailureTest,
    ::testing::Values(FailingCreation{"UnknownClass", u"NoSuchClass", WS_VISIBLE, false, ERROR_CANNOT_FIND_WND_CLASS},
                      FailingCreation{"ChildWithoutParent", WindowTest::kClass, WS_CHILD, false,
                                      ERROR_TLW_WITH_WSCHILD},
                      FailingCreation{"StaleParent", WindowTest::kClass, WS_CHILD, true, ERROR_INVALID_WINDOW_HANDLE},
                      FailingCreation{"StaleOwner", WindowTest::kClass, WS_POPUP, true, ERROR_INVALID_WINDOW_HANDLE}),
    [](const ::testing::TestParamInfo<FailingCreation>& i) { return std::string(i.param.name); });

TEST_F(WindowMessageTest, ClassNamesCompareWithoutCaseAndRegisterOnce) {
    WNDCLASSW wc;
    wc.lpfnWndProc = &WindowTest::LoggingProc;
    wc.lpszClassName = u"loggingwindow";
    SetLastError(0);
    // Registration returns 0 because the class already exists under a name that differs only in
    // case; creation below then finds that class through a third spelling.
    EXPECT_EQ(RegisterClassW(&wc), 0);
    EXPECT_EQ(GetLastError(), ERROR_CLASS_ALREADY_EXISTS);
    HWND w = CreateWindowExW(0, u"LOGGINGWINDOW", u"", WS_POPUP, 0, 0, 5, 5, nullptr, nullptr, nullptr, nullptr);
    EXPECT_NE(w, nullptr);
}

TEST_F(WindowMessageTest, PaintComesAfterPostedMessagesAndOnlyWhileInvalid) {
    HWND w = TopLevel();
    // Uses up the first paint of the new window, so that the log below holds only what this test
    // causes.
    Testing::PumpUntilIdle();
    Log().clear();
    // Invalidated before the two posts, yet WM_PAINT is expected last: it is produced only once no
    // posted message is waiting.
    InvalidateRect(w, nullptr, 0);
    PostMessageW(w, WM_USER + 1, 0, 0);
    PostMessageW(w, WM_USER + 2, 0, 0);
    Testing::PumpUntilIdle();
    std::vector<UINT> expected = {WM_USER + 1, WM_USER + 2, WM_PAINT};
    EXPECT_EQ(MessagesOf(w), expected);
    // The default processing validated it: nothing more to paint.
    Log().clear();
    Testing::PumpUntilIdle();
    EXPECT_EQ(Count(w, WM_PAINT), 0);
}

TEST_F(WindowMessageTest, PaintReportsTheUnionOfInvalidAreasAndErasesOnlyWhenAsked) {
    HWND w = TopLevel();
    Testing::PumpUntilIdle();
    RECT painted{};
    int erases = 0;
    WindowTest::CurrentHook() = [&](HWND hw, UINT m, WPARAM, LPARAM, LRESULT*) {
        // Only counted; the function then returns false, so the default erase still runs.
        if (m == WM_ERASEBKGND) ++erases;
        if (m != WM_PAINT) return false;
        PAINTSTRUCT ps;
        // BeginPaint takes the pending area into rcPaint and validates it. Without it the window
        // would stay invalid and keep asking for WM_PAINT.
        BeginPaint(hw, &ps);
        painted = ps.rcPaint;
        EndPaint(hw, &ps);
        return true;
    };
    RECT a{10, 10, 20, 20};
    RECT b{50, 5, 60, 30};
    InvalidateRect(w, &a, 0);
    InvalidateRect(w, &b, 0);
    Testing::PumpUntilIdle();
    // The union takes the smallest left and top and the largest right and bottom: left min(10, 50)
    // = 10, top min(10, 5) = 5, right max(20, 60) = 60, bottom max(20, 30) = 30.
    EXPECT_EQ(painted.left, 10);
    EXPECT_EQ(painted.top, 5);
    EXPECT_EQ(painted.right, 60);
    EXPECT_EQ(painted.bottom, 30);
    EXPECT_EQ(erases, 0);
    // A null rectangle invalidates the whole client area, hence a right edge of 200, and the final
    // 1 asks for an erase, which the hook sees once.
    InvalidateRect(w, nullptr, 1);
    Testing::PumpUntilIdle();
    EXPECT_EQ(erases, 1);
    EXPECT_EQ(painted.right, 200);
}

TEST_F(WindowMessageTest, DestroySendsDestroyToParentBeforeChildrenAndOwnedWindowsGoFirst) {
    HWND top = TopLevel();
    HWND child = Child(top, 0, 0, 10, 10);
    HWND grandChild = Child(child, 0, 0, 5, 5);
    // With WS_POPUP the parent argument names an owner, so this window is owned by top but is not
    // one of its children.
    HWND owned = CreateWindowExW(0, WindowTest::kClass, u"", WS_POPUP, 0, 0, 5, 5, top, nullptr, nullptr, nullptr);
    ASSERT_NE(owned, nullptr);
    Log().clear();
    EXPECT_TRUE(DestroyWindow(top));
    std::vector<std::pair<HWND, UINT>> order;
    // Other messages sent during destruction are dropped, so the order check does not depend on
    // them.
    for (const auto& l : Log()) {
        if (l.message == WM_DESTROY || l.message == WM_NCDESTROY) order.emplace_back(l.window, l.message);
    }
    // The owned window finishes completely before top starts. WM_DESTROY then runs from parent to
    // child, while children still exist, and WM_NCDESTROY runs back from the innermost window
    // outwards.
    std::vector<std::pair<HWND, UINT>> expected = {
        {owned, WM_DESTROY},      {owned, WM_NCDESTROY},      {top, WM_DESTROY},     {child, WM_DESTROY},
        {grandChild, WM_DESTROY}, {grandChild, WM_NCDESTROY}, {child, WM_NCDESTROY}, {top, WM_NCDESTROY}};
    EXPECT_EQ(order, expected);
    EXPECT_EQ(Testing::WindowsAlive(), 0);
    EXPECT_FALSE(IsWindow(child));
}

TEST_F(WindowMessageTest, CloseThroughDefaultProcessingDestroysAndPostedMessagesGoWithTheWindow) {
    HWND w = TopLevel();
    // Left in the queue on purpose: nothing pumps before the window is destroyed.
    PostMessageW(w, WM_USER, 0, 0);
    // SendMessageW runs the procedure before it returns, so the window is already gone at the next
    // line.
    SendMessageW(w, WM_CLOSE, 0, 0);
    EXPECT_FALSE(IsWindow(w));
    // Drops the messages of the destruction itself; anything logged after this would be the posted
    // message arriving late.
    Log().clear();
    Testing::PumpUntilIdle();
    EXPECT_TRUE(Log().empty());
}

// Every call on a destroyed window fails quietly with ERROR_INVALID_WINDOW_HANDLE.
struct StaleCall {
    const char* name;
    std::function<bool(HWND)> call;  // true when the call reported failure
};
void PrintTo(const StaleCall& c, std::ostream* out) { *out << c.name; }

class StaleHandleTest : public HostWindowTest, public ::testing::WithParamInterface<StaleCall> {};

TEST_P(StaleHandleTest, IsRefused) {
    HWND w = TopLevel();
    // A second live window shows that refusing the stale handle leaves others alone; it is the one
    // window still counted at the end.
    HWND other = TopLevel();
    DestroyWindow(w);
    Log().clear();
    // Cleared so that the error checked below must come from the call under test.
    SetLastError(0);
    EXPECT_TRUE(GetParam().call(w));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_WINDOW_HANDLE);
    EXPECT_TRUE(Log().empty()) << "a procedure ran for a stale handle";
    EXPECT_TRUE(IsWindow(other));
    EXPECT_EQ(Testing::WindowsAlive(), 1);
}

// Each lambda turns its call's own failure value into true. Some of these values also occur on
// success, for example ShowWindow on a hidden window or SetFocus when nothing had the focus, so
// the last-error check is what really tells a refusal.
INSTANTIATE_TEST_SUITE_P(
    Calls, StaleHandleTest,
    ::testing::Values(
        StaleCall{"SendMessage", [](HWND w) { return SendMessageW(w, WM_CLOSE, 0, 0) == 0; }},
        StaleCall{"PostMessage", [](HWND w) { return !PostMessageW(w, WM_USER, 0, 0); }},
        StaleCall{"DestroyWindow", [](HWND w) { return !DestroyWindow(w); }},
        StaleCall{"SetWindowText", [](HWND w) { return !SetWindowTextW(w, u"x"); }},
        StaleCall{"GetWindowRect",
                  [](HWND w) {
                      RECT r;
                      return !GetWindowRect(w, &r);
                  }},
        StaleCall{"SetWindowPos", [](HWND w) { return !SetWindowPos(w, nullptr, 0, 0, 5, 5, SWP_NOZORDER); }},
        StaleCall{"ShowWindow", [](HWND w) { return !ShowWindow(w, SW_SHOW); }},
        StaleCall{"InvalidateRect", [](HWND w) { return !InvalidateRect(w, nullptr, 1); }},
        StaleCall{"SetTimer", [](HWND w) { return SetTimer(w, 1, 20, nullptr) == 0; }},
        StaleCall{"KillTimer", [](HWND w) { return !KillTimer(w, 1); }},
        StaleCall{"SetFocus", [](HWND w) { return SetFocus(w) == nullptr; }},
        StaleCall{"EnableWindow", [](HWND w) { return !EnableWindow(w, 0) && IsWindowEnabled(w) == false; }},
        StaleCall{"SetWindowLong", [](HWND w) { return SetWindowLongW(w, GWL_STYLE, 0) == 0; }},
        StaleCall{"GetDC", [](HWND w) { return GetDC(w) == nullptr; }},
        StaleCall{"SetMenu", [](HWND w) { return !SetMenu(w, nullptr); }},
        StaleCall{"RegisterHotKey", [](HWND w) { return !RegisterHotKey(w, 1, 0, 'A'); }}),
    [](const ::testing::TestParamInfo<StaleCall>& i) { return std::string(i.param.name); });

LRESULT SubclassProc(HWND w, UINT m, WPARAM wp, LPARAM lp);
// Kept at namespace scope because a window procedure is a plain function pointer and cannot
// capture. It must hold the old procedure before SubclassProc handles a message, since every path
// calls through it.
WNDPROC previousProc = nullptr;
int subclassSeen = 0;

// Adds 70 to the chained result for one message, so the sender can see that both procedures ran;
// everything else passes through unchanged.
LRESULT SubclassProc(HWND w, UINT m, WPARAM wp, LPARAM lp) {
    if (m == WM_USER + 7) {
        ++subclassSeen;
        return 70 + CallWindowProcW(previousProc, w, m, wp, lp);
    }
    return CallWindowProcW(previousProc, w, m, wp, lp);
}

TEST_F(WindowMessageTest, SubclassingReplacesTheProcedureAndChainsToTheOldOne) {
    HWND w = TopLevel();
    subclassSeen = 0;
    // Setting GWL_WNDPROC returns the procedure it replaces, which is what the chain needs.
    previousProc = reinterpret_cast<WNDPROC>(SetWindowLongW(w, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(&SubclassProc)));
    EXPECT_EQ(previousProc, &WindowTest::LoggingProc);
    WindowTest::CurrentHook() = [](HWND, UINT m, WPARAM, LPARAM, LRESULT* r) {
        if (m != WM_USER + 7) return false;
        *r = 5;
        return true;
    };
    Log().clear();
    // The hook answers 5 inside the original procedure and the subclass adds 70, giving 75.
    EXPECT_EQ(SendMessageW(w, WM_USER + 7, 0, 0), 75);
    EXPECT_EQ(subclassSeen, 1);
    EXPECT_EQ(Count(w, WM_USER + 7), 1);  // reached the original procedure too
    EXPECT_EQ(reinterpret_cast<WNDPROC>(GetWindowLongW(w, GWL_WNDPROC)), &SubclassProc);
}

TEST_F(WindowMessageTest, StyleChangesAreStoredAndAnnounced) {
    HWND w = TopLevel();
    HWND c = Child(w, 0, 0, 10, 10, ES_READONLY);
    Log().clear();
    // The new value replaces the whole style word and the old one is returned. WS_CHILD and
    // WS_VISIBLE are therefore repeated, and ES_READONLY disappears because it is not.
    LONG_PTR old = SetWindowLongW(c, GWL_STYLE, static_cast<LONG_PTR>(WS_CHILD | WS_VISIBLE | ES_UPPERCASE));
    EXPECT_EQ(static_cast<DWORD>(old), WS_CHILD | WS_VISIBLE | ES_READONLY);
    EXPECT_EQ(static_cast<DWORD>(GetWindowLongW(c, GWL_STYLE)), WS_CHILD | WS_VISIBLE | ES_UPPERCASE);
    EXPECT_EQ(Count(c, WM_STYLECHANGED), 1);
    SetWindowLongW(w, GWL_EXSTYLE, WS_EX_TOOLWINDOW);
    EXPECT_EQ(static_cast<DWORD>(GetWindowLongW(w, GWL_EXSTYLE)), WS_EX_TOOLWINDOW);
}

TEST_F(WindowMessageTest, TextIsCopiedWithinTheBufferGiven) {
    HWND w = TopLevel();
    ASSERT_TRUE(SetWindowTextW(w, u"Classifica"));
    EXPECT_EQ(GetWindowTextLengthW(w), 10);
    WCHAR buffer[6] = {u'#', u'#', u'#', u'#', u'#', u'#'};
    // The size of 5 includes the terminator: four characters are copied, the null goes to index 4,
    // and the return value counts only the four. Index 5 must keep its marker.
    EXPECT_EQ(GetWindowTextW(w, buffer, 5), 4);
    EXPECT_EQ(std::u16string(buffer), u"Clas");
    EXPECT_EQ(buffer[5], u'#');
    // Null text is accepted and leaves the title empty.
    SetWindowTextW(w, nullptr);
    EXPECT_EQ(GetWindowTextLengthW(w), 0);
}

TEST_F(WindowMessageTest, FontAndIconDefaultsAreKept) {
    HWND w = TopLevel();
    // A made-up value is enough because the handle is only stored and handed back here; it must
    // not be used for drawing.
    HFONT font = reinterpret_cast<HFONT>(static_cast<std::uintptr_t>(0x1234));
    SendMessageW(w, WM_SETFONT, reinterpret_cast<WPARAM>(font), 1);
    EXPECT_EQ(reinterpret_cast<HFONT>(SendMessageW(w, WM_GETFONT, 0, 0)), font);
    HICON icon = LoadIconW(nullptr, IDI_APPLICATION);
    ASSERT_NE(icon, nullptr);
    // WM_SETICON returns the icon it replaces, and 0 means none was set before.
    EXPECT_EQ(SendMessageW(w, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon)), 0);
    EXPECT_EQ(reinterpret_cast<HICON>(SendMessageW(w, WM_GETICON, ICON_SMALL, 0)), icon);
    DestroyIcon(icon);
}

TEST_F(WindowMessageTest, ClientAreaAskedForIsClientAreaGiven) {
    // The game's way: the frame is whatever the window rectangle adds to the client area.
    HWND w = TopLevel(800, 600);
    HMENU bar = CreateMenu();
    HMENU file = CreatePopupMenu();
    AppendMenuW(file, MF_STRING, 1, u"&Esci");
    AppendMenuW(bar, MF_POPUP, reinterpret_cast<std::uintptr_t>(file), u"&File");
    // Attaching the menu must enlarge the outer rectangle, not shrink the client area, which is
    // still 800 by 600 below.
    ASSERT_TRUE(SetMenu(w, bar));
    RECT client{};
    RECT outer{};
    GetClientRect(w, &client);
    GetWindowRect(w, &outer);
    EXPECT_EQ(client.right, 800);
    EXPECT_EQ(client.bottom, 600);
    int frameWidth = (outer.right - outer.left) - client.right;
    int frameHeight = (outer.bottom - outer.top) - client.bottom;
    // A border of 4 on each side makes 8 across. Down, it is 24 for the caption, 8 for both
    // borders and 20 for the menu bar, 52 in all.
    EXPECT_EQ(frameWidth, 8);
    EXPECT_EQ(frameHeight, 24 + 8 + 20);
    // SetWindowPos takes the outer size, so the frame is added: 808 by 692 gives a client area of
    // 800 by 640.
    ASSERT_TRUE(SetWindowPos(w, nullptr, 0, 0, 800 + frameWidth, 640 + frameHeight, SWP_NOMOVE | SWP_NOZORDER));
    GetClientRect(w, &client);
    EXPECT_EQ(client.right, 800);
    EXPECT_EQ(client.bottom, 640);
    RECT adjusted{0, 0, 800, 640};
    // Works from the client size to the outer size, the 1 meaning that there is a menu. Only
    // widths and heights are compared, since the adjusted rectangle is not placed where the window
    // is.
    AdjustWindowRectEx(&adjusted, WS_CAPTION | WS_SYSMENU, 1, 0);
    GetWindowRect(w, &outer);
    EXPECT_EQ(adjusted.right - adjusted.left, outer.right - outer.left);
    EXPECT_EQ(adjusted.bottom - adjusted.top, outer.bottom - outer.top);
}

TEST_F(WindowMessageTest, ChildCoordinatesMapThroughParents) {
    HWND top = TopLevel(300, 200);
    HWND child = Child(top, 30, 40, 100, 50);
    HWND inner = Child(child, 5, 6, 20, 20);
    RECT topRect{};
    GetWindowRect(top, &topRect);
    POINT p{1, 2};
    ASSERT_TRUE(ClientToScreen(inner, &p));
    // Each level adds its offset: border 4, child 30, inner 5, point 1. Vertically the frame adds
    // 28, the caption of 24 plus the border of 4.
    EXPECT_EQ(p.x, topRect.left + 4 + 30 + 5 + 1);
    EXPECT_EQ(p.y, topRect.top + 28 + 40 + 6 + 2);
    ASSERT_TRUE(ScreenToClient(top, &p));
    // Going back through top removes only its frame, leaving 30 + 5 + 1 = 36 and 40 + 6 + 2 = 48.
    EXPECT_EQ(p.x, 36);
    EXPECT_EQ(p.y, 48);
    RECT childRect{};
    GetClientRect(child, &childRect);
    EXPECT_EQ(childRect.right, 100);
    EXPECT_EQ(childRect.bottom, 50);
    // The search goes down to the nested window: inner covers x 35 to 54 and y 46 to 65 in top's
    // client area. The second point lies outside child, so top itself is returned.
    EXPECT_EQ(ChildWindowFromPoint(top, POINT{36, 48}), inner);
    EXPECT_EQ(ChildWindowFromPoint(top, POINT{200, 10}), top);
    EXPECT_EQ(GetParent(inner), child);
    EXPECT_EQ(GetWindow(top, GW_CHILD), child);
}

TEST_F(WindowMessageTest, ChildrenPaintIntoTheTopLevelFramebufferClippedToTheirParent) {
    HWND top = TopLevel(100, 80);
    HWND child = Child(top, 10, 10, 40, 30);
    WindowTest::CurrentHook() = [&](HWND w, UINT m, WPARAM, LPARAM, LRESULT*) {
        if (m != WM_PAINT) return false;
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(w, &ps);
        // One colour for each window, so a pixel tells which of them painted it last.
        COLORREF colour = w == child ? RGB(255, 0, 0) : RGB(0, 0, 255);
        HBRUSH brush = CreateSolidBrush(colour);
        // Reaches beyond both client areas on every side, so only clipping can keep the child's
        // red inside its own rectangle.
        RECT everything{-50, -50, 500, 500};
        FillRect(dc, &everything, brush);
        DeleteObject(brush);
        EndPaint(w, &ps);
        return true;
    };
    Testing::PumpUntilIdle();
    EXPECT_EQ(Testing::WindowPixel(top, 5, 5), RGB(0, 0, 255));
    EXPECT_EQ(Testing::WindowPixel(top, 10, 10), RGB(255, 0, 0));
    // The child covers x 10 to 49 and y 10 to 39, so this is its last pixel and (50, 40) is just
    // outside.
    EXPECT_EQ(Testing::WindowPixel(top, 49, 39), RGB(255, 0, 0));
    EXPECT_EQ(Testing::WindowPixel(top, 50, 40), RGB(0, 0, 255));
    EXPECT_EQ(Testing::WindowPixel(child, 0, 0), RGB(255, 0, 0));
    // The parent painting again does not leave the child covered.
    InvalidateRect(top, nullptr, 0);
    Testing::PumpUntilIdle();
    EXPECT_EQ(Testing::WindowPixel(top, 20, 20), RGB(255, 0, 0));
}

TEST_F(WindowMessageTest, DamagedWindowIsClearedAndRepainted) {
    HWND top = TopLevel(50, 50);
    int paints = 0;
    WindowTest::CurrentHook() = [&](HWND w, UINT m, WPARAM, LPARAM, LRESULT*) {
        if (m != WM_PAINT) return false;
        ++paints;
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(w, &ps);
        SetPixel(dc, 1, 1, RGB(9, 9, 9));
        EndPaint(w, &ps);
        return true;
    };
    Testing::PumpUntilIdle();
    HDC dc = GetDC(top);
    // Drawn outside WM_PAINT, and the hook never redraws it, so this pixel can only survive if the
    // window's contents do.
    SetPixel(dc, 3, 3, RGB(200, 100, 50));
    ReleaseDC(top, dc);
    EXPECT_EQ(Testing::WindowPixel(top, 3, 3), RGB(200, 100, 50));
    paints = 0;
    Testing::DamageWindow(top);
    // Read before pumping: the damage has cleared the contents and the repaint has not run yet.
    EXPECT_EQ(Testing::WindowPixel(top, 3, 3), RGB(0, 0, 0));
    Testing::PumpUntilIdle();
    EXPECT_EQ(paints, 1);
    EXPECT_EQ(Testing::WindowPixel(top, 1, 1), RGB(9, 9, 9));
    // Checks the presented image as well as the window's own pixels, so a repaint that is never
    // presented would fail.
    EXPECT_EQ(Testing::PresentedPixel(top, 1, 1), RGB(9, 9, 9));
}

TEST_F(WindowMessageTest, QuitEndsGetMessageAfterQueuedMessages) {
    HWND w = TopLevel();
    Testing::PumpUntilIdle();
    PostMessageW(w, WM_USER, 0, 0);
    PostQuitMessage(3);
    MSG m;
    // The message posted before the quit still comes out first with a return of 1. Only then does
    // GetMessageW return 0, the value that ends a message loop, with the exit code 3 in wParam.
    ASSERT_EQ(GetMessageW(&m, nullptr, 0, 0), 1);
    EXPECT_EQ(m.message, WM_USER);
    ASSERT_EQ(GetMessageW(&m, nullptr, 0, 0), 0);
    EXPECT_EQ(m.message, WM_QUIT);
    EXPECT_EQ(m.wParam, 3u);
    // Still true after WM_QUIT has been retrieved, so taking the message does not reset it.
    EXPECT_TRUE(Testing::QuitPosted());
}

}  // namespace
