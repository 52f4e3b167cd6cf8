// Toolkit elements on the virtual display with the manual clock, with their own home and
// data folders and a fresh element state for every test.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "TestHome.h"
#include "VirtualSession.h"
#include "platform/gdi/Gdi.h"
#include "platform/services/Clock.h"
#include "platform/window/Testing.h"
#include "platform/window/Window.h"
#include "toolkit/Registry.h"

namespace ToolkitTest {

namespace fs = std::filesystem;

// Gives a toolkit test its own home folder, a virtual session and a cleared element state, and
// takes them down afterwards. Tests create elements with Instance(), use Pump to have pending
// messages handled, and read windows back through static helpers that ask the host rather than the
// toolkit. A derived SetUp calls this one first; a derived TearDown calls it last, once its own
// elements are gone.
class ToolkitFixture : public ::testing::Test {
protected:
    void SetUp() override {
        home = std::make_unique<TestHome>("tobbel-toolkit");
        ASSERT_TRUE(home->Ok());
        root = home->Root();
        ASSERT_TRUE(TestCommon::StartVirtualSession());
        VeskUtility::ResetElementState();
    }

    void TearDown() override {
        // Element state is shared by all tests in the process, so it is cleared here too, before
        // the session ends.
        VeskUtility::ResetElementState();
        TestCommon::EndVirtualSession();
        home.reset();
    }

    static Host::HINSTANCE Instance() { return Host::GetModuleHandleW(nullptr); }

    static void Pump() { Host::Testing::PumpUntilIdle(); }

    static std::u16string ClassOf(Host::HWND window) {
        Host::WCHAR buffer[64] = {};
        int n = Host::GetClassNameW(window, buffer, 64);
        // A failed call returns 0 and gives an empty string.
        return std::u16string(buffer, buffer + (n > 0 ? n : 0));
    }

    static Host::DWORD StyleOf(Host::HWND window) {
        return static_cast<Host::DWORD>(Host::GetWindowLongW(window, Host::GWL_STYLE));
    }

    static Host::DWORD ExStyleOf(Host::HWND window) {
        return static_cast<Host::DWORD>(Host::GetWindowLongW(window, Host::GWL_EXSTYLE));
    }

    static std::u16string WindowText(Host::HWND window) {
        Host::WCHAR buffer[256] = {};
        int n = Host::GetWindowTextW(window, buffer, 256);
        return std::u16string(buffer, buffer + (n > 0 ? n : 0));
    }

    fs::path root;
    std::unique_ptr<TestHome> home;
};

}  // namespace ToolkitTest
