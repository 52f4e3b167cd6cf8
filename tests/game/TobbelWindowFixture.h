// The game's main window on the virtual display with the manual clock, run from a temporary
// folder whose parent holds the pictures, with its own home and data folders.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "FileBytes.h"
#include "ShellRecording.h"
#include "TestHome.h"
#include "VirtualSession.h"
#include "assets/TextUtil.h"
#include "game/Copyright.h"
#include "game/main_window/FormTobbel.h"
#include "platform/gdi/Gdi.h"
#include "platform/services/Clock.h"
#include "platform/services/MessageBox.h"
#include "platform/services/Sound.h"
#include "platform/window/Testing.h"
#include "platform/window/Window.h"
#include "resources/EmbeddedResources.h"
#include "toolkit/Registry.h"

namespace TobbelTest {

namespace fs = std::filesystem;

using TestCommon::ReadFileBytes;
using TestCommon::TestStart;
using TestCommon::WriteFileBytes;

class TobbelWindowFixture : public ::testing::Test {
protected:
    void SetUp() override {
        home = std::make_unique<TestHome>("tobbel-game");
        ASSERT_TRUE(home->Ok());
        root = home->Root();
        fs::create_symlink(TOBBEL_ASSET_DIR, root / "images_games");
        home->Folder().Enter("run");

        ASSERT_TRUE(TestCommon::StartVirtualSession());
        Host::Testing::SetKeyRepeat(0, 0);
        Host::Testing::RecordMessageBoxes(true);
        RecordShellOpens(true);
        Host::Testing::RecordSounds(true);
        VeskUtility::ResetElementState();
        TobbelResources::Register();
    }

    void TearDown() override {
        window.reset();
        TestCommon::EndVirtualSession();
        VeskUtility::ResetElementState();
        home.reset();
    }

    // The pictures as files of this test, so that one can be damaged.
    void CopyPictures() {
        fs::remove(root / "images_games");
        fs::copy(TOBBEL_ASSET_DIR, root / "images_games", fs::copy_options::recursive);
    }

    // Turns over the bits of the last byte of a picture of the test's own copy.
    void DamagePicture(const std::string& fileName) {
        fs::path path = root / "images_games" / fileName;
        std::string bytes = ReadFileBytes(path);
        ASSERT_FALSE(bytes.empty());
        bytes.back() = static_cast<char>(~bytes.back());
        WriteFileBytes(path, bytes);
    }

    fs::path ScoreFile() const { return root / "data" / "Tobbel" / "Score" / "Classifica.txt"; }

    void WriteScores(const std::vector<std::string>& lines) {
        std::string bytes;
        for (const std::string& line : lines) {
            bytes += line + "\n";
        }
        WriteFileBytes(ScoreFile(), bytes);
    }

    template <class Window = Tobbel::FormTobbel>
    Window& Open() {
        auto made = std::make_unique<Window>(Host::GetModuleHandleW(nullptr), Tobbel::WindowTitle());
        Window& reference = *made;
        window = std::move(made);
        return reference;
    }

    // Advances the clock by whole frame periods, pumping as it goes.
    static void Advance(std::uint64_t ms) { Host::Testing::AdvanceTime(ms); }

    static void Type(const std::u16string& text) {
        Host::Testing::TypeText(text);
        Host::Testing::PumpUntilIdle();
    }

    Host::COLORREF Pixel(int x, int y) const { return Host::Testing::WindowPixel(window->handle, x, y); }

    std::vector<std::u16string> BoxTexts() const {
        std::vector<std::u16string> texts;
        for (const auto& box : Host::Testing::MessageBoxes()) {
            texts.push_back(box.caption + u": " + box.text);
        }
        return texts;
    }

    // The variable gets its present value back after the test.
    void Remember(const std::string& name) { home->Environment().Keep(name); }

    fs::path root;
    std::unique_ptr<TestHome> home;
    std::unique_ptr<Tobbel::FormTobbel> window;
};

}  // namespace TobbelTest

namespace TobbelTest {

// What the drawing code puts into a w x h area that starts filled with background.
template <class Draw>
std::vector<Host::COLORREF> Rendered(int w, int h, Host::COLORREF background, Draw draw) {
    Host::HDC dc = Host::CreateCompatibleDC(nullptr);
    Host::HBITMAP bitmap = Host::CreateBitmap(w, h, 1, 32, nullptr);
    Host::HGDIOBJ old = Host::SelectObject(dc, bitmap);
    Host::HBRUSH brush = Host::CreateSolidBrush(background);
    Host::RECT all{0, 0, w, h};
    Host::FillRect(dc, &all, brush);
    Host::DeleteObject(brush);
    {
        VeskUtility::Drawing surface(nullptr);
        surface.dc = dc;  // lent: the surface does not own it
        draw(surface);
        surface.dc = nullptr;
    }
    std::vector<Host::COLORREF> pixels;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            pixels.push_back(Host::GetPixel(dc, x, y));
        }
    }
    Host::SelectObject(dc, old);
    Host::DeleteObject(bitmap);
    Host::DeleteDC(dc);
    return pixels;
}

// The window's pixels of the area (x, y, w, h), row by row.
inline std::vector<Host::COLORREF> WindowArea(Host::HWND window, int x, int y, int w, int h) {
    std::vector<Host::COLORREF> pixels;
    for (int row = y; row < y + h; ++row) {
        for (int column = x; column < x + w; ++column) {
            pixels.push_back(Host::Testing::WindowPixel(window, column, row));
        }
    }
    return pixels;
}

// Text is drawn smoothed: its pixels are near the colour, few exactly on it.
inline int CountNear(const std::vector<Host::COLORREF>& pixels, Host::COLORREF colour, int tolerance = 60) {
    int count = 0;
    for (Host::COLORREF pixel : pixels) {
        const int dr = int(Host::GetRValue(pixel)) - int(Host::GetRValue(colour));
        const int dg = int(Host::GetGValue(pixel)) - int(Host::GetGValue(colour));
        const int db = int(Host::GetBValue(pixel)) - int(Host::GetBValue(colour));
        count += (pixel != Host::CLR_INVALID && dr * dr + dg * dg + db * db <= tolerance * tolerance) ? 1 : 0;
    }
    return count;
}

inline int CountColour(const std::vector<Host::COLORREF>& pixels, Host::COLORREF colour) {
    int count = 0;
    for (Host::COLORREF pixel : pixels) {
        count += pixel == colour ? 1 : 0;
    }
    return count;
}

}  // namespace TobbelTest
