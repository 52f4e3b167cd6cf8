// A control's state in its window's extra slot: made once, found while the window lives,
// freed exactly once when it goes (also when it goes inside one of its own messages), and
// never a change of the caller's last-error code.
#include <vector>

#include "platform/controls/ControlState.h"
#include "tests/host/ControlTest.h"

namespace {

using namespace Host;
using ControlTesting::ControlFixture;
using Host::detail::ControlState;

// Exercises the template that ties a state object to a window, using a payload that counts how
// often it is built and destroyed. The window procedure attaches the state while the window is
// being created and frees it in the last message the window gets. The tests send messages, destroy
// windows in different ways and compare the two counters. These are static and shared by all
// tests, so SetUp has to reset them. The final test checks the same behaviour in the standard
// controls, through their font messages.
struct Counted {
    static inline int made = 0;
    static inline int freed = 0;
    Counted() { ++made; }
    ~Counted() { ++freed; }
    Counted(const Counted&) = delete;
    Counted& operator=(const Counted&) = delete;
    int value = 0;
};

using States = ControlState<Counted>;

// Private messages start at WM_USER, which keeps them apart from the system messages that
// DefWindowProcW acts on.
constexpr UINT kDestroySelf = WM_USER + 1;
constexpr UINT kSetValue = WM_USER + 2;

LRESULT CountedProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_NCCREATE:
            // Returning 0 here makes CreateWindowExW fail and give null, which is how a class
            // without room for the slot is refused. On success DefWindowProcW answers instead and
            // lets the creation go on.
            if (States::Attach(window) == nullptr) return 0;
            break;
        // WM_NCDESTROY is the last message of a window, so the handlers of all earlier ones,
        // WM_DESTROY included, can still find the state.
        case WM_NCDESTROY: States::Free(window); break;
        case kDestroySelf:
            // DestroyWindow sends WM_NCDESTROY before it returns, so the state is freed in a
            // nested call of this procedure while this message is still being handled.
            DestroyWindow(window);
            // The state went with the window: a handler looks it up again, and finds none.
            return States::Get(window) == nullptr ? 1 : 0;
        case kSetValue:
            if (Counted* s = States::Get(window)) s->value = static_cast<int>(wParam);
            return 0;
        default: break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

class ControlStateTest : public ControlFixture {
protected:
    void SetUp() override {
        ControlFixture::SetUp();
        Counted::made = 0;
        Counted::freed = 0;
        WNDCLASSW wc;
        wc.lpfnWndProc = CountedProc;
        // Room for the state pointer is asked for per class. The second class below reuses the
        // structure with 0 extra bytes and so has nowhere to keep it.
        wc.cbWndExtra = detail::kControlExtraBytes;
        wc.lpszClassName = u"CountedControl";
        ASSERT_NE(RegisterClassW(&wc), 0);
        wc.cbWndExtra = 0;
        wc.lpszClassName = u"CountedWithoutSlot";
        ASSERT_NE(RegisterClassW(&wc), 0);
    }

    void TearDown() override {
        // A test may have destroyed the parent already, hence the check. Destroying it takes the
        // remaining counted children along before the base fixture cleans up.
        if (IsWindow(parent)) DestroyWindow(parent);
        ControlFixture::TearDown();
    }

    HWND MakeCounted(const char16_t* cls = u"CountedControl") {
        return CreateWindowExW(0, cls, u"", WS_CHILD | WS_VISIBLE, 0, 0, 20, 20, parent, nullptr, nullptr, nullptr);
    }

    // Lists the windows in the order ForEach visits them, which the tests expect to be the order
    // of creation.
    std::vector<HWND> Visited() {
        std::vector<HWND> seen;
        States::ForEach([&](HWND w, Counted&) { seen.push_back(w); });
        return seen;
    }
};

TEST_F(ControlStateTest, EachWindowKeepsItsOwnStateUntilItGoes) {
    HWND a = MakeCounted();
    HWND b = MakeCounted();
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    SendMessageW(a, kSetValue, 7, 0);
    SendMessageW(b, kSetValue, 9, 0);
    ASSERT_NE(States::Get(a), nullptr);
    EXPECT_EQ(States::Get(a)->value, 7);
    EXPECT_EQ(States::Get(b)->value, 9);
    EXPECT_EQ(Visited(), (std::vector<HWND>{a, b}));

    DestroyWindow(a);
    // The handle is stale now; looking it up has to give null and not the freed object.
    EXPECT_EQ(States::Get(a), nullptr);
    EXPECT_EQ(States::Get(b)->value, 9);
    EXPECT_EQ(Visited(), (std::vector<HWND>{b}));
    EXPECT_EQ(Counted::freed, 1);

    // Children go with their parent: each state once.
    DestroyWindow(parent);
    EXPECT_EQ(States::Get(b), nullptr);
    EXPECT_TRUE(Visited().empty());
    EXPECT_EQ(Counted::made, 2);
    EXPECT_EQ(Counted::freed, 2);
    // A second free of a window that is gone finds nothing.
    States::Free(b);
    EXPECT_EQ(Counted::freed, 2);
}

TEST_F(ControlStateTest, AWindowDestroyedInsideItsOwnMessageFreesItsStateOnce) {
    HWND w = MakeCounted();
    ASSERT_NE(w, nullptr);
    // The 1 comes from the handler itself: it looked for its state after DestroyWindow and found
    // none.
    EXPECT_EQ(SendMessageW(w, kDestroySelf, 0, 0), 1);
    EXPECT_FALSE(IsWindow(w));
    EXPECT_EQ(Counted::made, 1);
    EXPECT_EQ(Counted::freed, 1);
}

TEST_F(ControlStateTest, AWindowWithoutASlotIsRefusedAndKeepsNothing) {
    EXPECT_EQ(MakeCounted(u"CountedWithoutSlot"), nullptr);
    // Compares the counters with each other and not with 0, so it holds whether or not a state was
    // built before the refusal.
    EXPECT_EQ(Counted::made, Counted::freed);
    EXPECT_TRUE(Visited().empty());
}

TEST_F(ControlStateTest, AVisitMayFreeTheStateItIsGiven) {
    std::vector<HWND> made{MakeCounted(), MakeCounted(), MakeCounted()};
    std::vector<HWND> seen;
    States::ForEach([&](HWND w, Counted&) {
        seen.push_back(w);
        // Frees the entry being visited while the walk is under way, and the walk must still reach
        // the other two. The windows live on, so their WM_NCDESTROY calls Free again later and has
        // to find the slot empty.
        States::Free(w);
    });
    EXPECT_EQ(seen, made);
    EXPECT_EQ(Counted::freed, 3);
    for (HWND w : made) EXPECT_EQ(States::Get(w), nullptr);
}

TEST_F(ControlStateTest, LookingUpLeavesTheLastErrorAsTheCallerSetIt) {
    HWND w = MakeCounted();
    ASSERT_NE(w, nullptr);
    // An arbitrary mark: a lookup that set or cleared the code would change it. It is tried on a
    // live window and again on a destroyed one, where the lookup fails.
    SetLastError(4321);
    EXPECT_NE(States::Get(w), nullptr);
    EXPECT_EQ(GetLastError(), 4321u);
    DestroyWindow(w);
    SetLastError(4321);
    EXPECT_EQ(States::Get(w), nullptr);
    EXPECT_EQ(GetLastError(), 4321u);
}

// The four standard controls keep their state the same way.
TEST_F(ControlStateTest, StandardControlsKeepTheirStateInTheirWindow) {
    struct Case {
        const char16_t* cls;
        DWORD style;
    };
    const Case cases[] = {
        {u"static", 0},
        {u"Button", WS_TABSTOP},
        {u"edit", ES_AUTOHSCROLL},
        {u"tooltips_class32", 0},
    };
    // A stock font belongs to the system, so nothing has to be deleted at the end.
    HFONT font = static_cast<HFONT>(GetStockObject(SYSTEM_FONT));
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "class "
                                        << std::string(c.cls, c.cls + std::char_traits<char16_t>::length(c.cls)));
        // Of these class names only the tooltip's starts with 't'. It is made as a popup owned by
        // the parent, while the others are child windows made through the fixture.
        const bool popup = c.cls[0] == u't';
        HWND w = popup ? CreateWindowExW(WS_EX_TOPMOST, c.cls, nullptr, WS_POPUP, 0, 0, 0, 0, parent, nullptr, nullptr,
                                         nullptr)
                       : Make(c.cls, u"Nome", c.style, 5, 5, 100, 24, 1);
        ASSERT_NE(w, nullptr);
        SendMessageW(w, WM_SETFONT, reinterpret_cast<WPARAM>(font), 0);
        SetLastError(4321);
        // Getting the same font back shows that the control found its state, and the mark set
        // above must survive that lookup.
        EXPECT_EQ(SendMessageW(w, WM_GETFONT, 0, 0), reinterpret_cast<LRESULT>(font));
        EXPECT_EQ(GetLastError(), 4321u);
        EXPECT_TRUE(DestroyWindow(w));
        // Gone with its window: a late message finds no state and no stale one.
        EXPECT_EQ(SendMessageW(w, WM_GETFONT, 0, 0), 0);
    }
}

}  // namespace
