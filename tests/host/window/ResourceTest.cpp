// Icons from the embedded resources, the standard icons and cursors, and the cursor a window's
// class gives it.
#include "resources/EmbeddedResources.h"
#include "tests/host/WindowTestSupport.h"

namespace {

using namespace Host;
using WindowTest::HostWindowTest;

class WindowResourceTest : public HostWindowTest {};

TEST_F(WindowResourceTest, IconsComeFromTheEmbeddedTableOrTheStandardSet) {
    TobbelResources::Register();
    HINSTANCE module = GetModuleHandleW(nullptr);
    ASSERT_NE(module, nullptr);
    HICON game = LoadIconW(module, MAKEINTRESOURCEW(TobbelResources::IconId));
    ASSERT_NE(game, nullptr);
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
    ASSERT_TRUE(detail::IconPixels(game, &width, &height, &pixels));
    EXPECT_GT(width, 0);
    EXPECT_EQ(pixels.size(), static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    // Loaded icons are shared, one per resource, and outlive DestroyIcon.
    const int iconsBefore = Testing::LiveIconCount();
    HICON again = LoadIconW(module, MAKEINTRESOURCEW(TobbelResources::IconId));
    EXPECT_EQ(again, game);
    EXPECT_EQ(Testing::LiveIconCount(), iconsBefore);
    EXPECT_TRUE(DestroyIcon(again));
    EXPECT_TRUE(detail::IconPixels(game, nullptr, nullptr, nullptr));
    HICON standard = LoadIconW(nullptr, IDI_APPLICATION);
    EXPECT_NE(standard, nullptr);
    EXPECT_NE(standard, game);
    SetLastError(0);
    EXPECT_EQ(LoadIconW(module, MAKEINTRESOURCEW(4242)), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_RESOURCE_NOT_FOUND);
    // The window keeps the icon it was given.
    HWND w = TopLevel();
    SendMessageW(w, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(game));
    EXPECT_EQ(reinterpret_cast<HICON>(SendMessageW(w, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(standard))),
              game);
}

TEST_F(WindowResourceTest, SystemCursorsAreSharedAndDistinct) {
    HCURSOR arrow = LoadCursorW(nullptr, IDC_ARROW);
    HCURSOR wait = LoadCursorW(nullptr, IDC_WAIT);
    HCURSOR hand = LoadCursorW(nullptr, IDC_HAND);
    ASSERT_NE(arrow, nullptr);
    ASSERT_NE(wait, nullptr);
    ASSERT_NE(hand, nullptr);
    EXPECT_NE(arrow, wait);
    EXPECT_NE(wait, hand);
    EXPECT_EQ(LoadCursorW(nullptr, IDC_HAND), hand);
    EXPECT_EQ(LoadCursorW(nullptr, MAKEINTRESOURCEW(1)), nullptr);
    SetCursor(hand);
    EXPECT_EQ(SetCursor(wait), hand);
    EXPECT_EQ(GetCursor(), wait);
}

// No cursor hides the pointer; the next cursor shows it again, also the class cursor that a
// move of the pointer over a window sets.
TEST_F(WindowResourceTest, NoCursorHidesThePointerUntilACursorIsSet) {
    HWND top = TopLevel(200, 100);
    HCURSOR arrow = LoadCursorW(nullptr, IDC_ARROW);
    SetCursor(arrow);
    EXPECT_FALSE(Testing::PointerHidden());
    EXPECT_EQ(SetCursor(nullptr), arrow);
    EXPECT_TRUE(Testing::PointerHidden());
    EXPECT_EQ(GetCursor(), nullptr);
    SetCursor(nullptr);
    EXPECT_TRUE(Testing::PointerHidden());
    Testing::MouseMove(top, 5, 5);
    Testing::PumpUntilIdle();
    EXPECT_EQ(GetCursor(), arrow);
    EXPECT_FALSE(Testing::PointerHidden());
    SetCursor(nullptr);
    SetCursor(LoadCursorW(nullptr, IDC_WAIT));
    EXPECT_FALSE(Testing::PointerHidden());
}

TEST_F(WindowResourceTest, PointerOverAWindowTakesItsClassCursorUnlessTheParentDecides) {
    HWND top = TopLevel(200, 100);
    HWND child = Child(top, 0, 0, 50, 50);
    SetCursor(nullptr);
    Testing::MouseMove(child, 5, 5);
    Testing::PumpUntilIdle();
    EXPECT_EQ(GetCursor(), LoadCursorW(nullptr, IDC_ARROW));
    // A parent answering WM_SETCURSOR for its child picks the cursor itself.
    HCURSOR hand = LoadCursorW(nullptr, IDC_HAND);
    WindowTest::CurrentHook() = [&](HWND w, UINT m, WPARAM, LPARAM, LRESULT* r) {
        if (m != WM_SETCURSOR || w != top) return false;
        SetCursor(hand);
        *r = 1;
        return true;
    };
    Testing::MouseMove(child, 6, 6);
    Testing::PumpUntilIdle();
    EXPECT_EQ(GetCursor(), hand);
}

}  // namespace
