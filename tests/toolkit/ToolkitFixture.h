// Toolkit elements on the virtual display with the manual clock, with their own home and
// data folders and a fresh element state for every test.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/Clock.h"
#include "platform/Gdi.h"
#include "platform/Testing.h"
#include "platform/User.h"
#include "toolkit/Registry.h"

namespace ToolkitTest {

namespace fs = std::filesystem;

class ToolkitFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        char pattern[] = "/tmp/tobbel-toolkit-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root = pattern;
        fs::create_directories(root / "home");
        fs::create_directories(root / "data");
        Remember("HOME");
        Remember("XDG_DATA_HOME");
        setenv("HOME", (root / "home").c_str(), 1);
        setenv("XDG_DATA_HOME", (root / "data").c_str(), 1);

        Host::Testing::UseVirtualDisplay();
        Host::Testing::Reset();
        ASSERT_TRUE(Host::InitDisplay());
        Host::SYSTEMTIME start;
        start.wYear = 2026;
        start.wMonth = 12;
        start.wDay = 18;
        start.wHour = 10;
        ASSERT_TRUE(Host::Testing::UseManualClock(start));
        VeskUtility::ResetElementState();
    }

    void TearDown() override {
        Host::Testing::SetIdleHook({});
        VeskUtility::ResetElementState();
        Host::Testing::Reset();
        Host::Testing::UseSystemClock();
        for (auto& [name, value] : savedEnv) {
            if (value) {
                setenv(name.c_str(), value->c_str(), 1);
            } else {
                unsetenv(name.c_str());
            }
        }
        std::error_code ignored;
        fs::remove_all(root, ignored);
    }

    static Host::HINSTANCE Instance() { return Host::GetModuleHandleW(nullptr); }

    static void Pump() { Host::Testing::PumpUntilIdle(); }

    static std::u16string ClassOf(Host::HWND window) {
        Host::WCHAR buffer[64] = {};
        int n = Host::GetClassNameW(window, buffer, 64);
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

    void Remember(const std::string& name) {
        const char* value = getenv(name.c_str());
        savedEnv.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
    }

    fs::path root;
    std::vector<std::pair<std::string, std::optional<std::string>>> savedEnv;
};

}  // namespace ToolkitTest
