// A scratch folder with a private home and data folder: HOME and XDG_DATA_HOME point at them
// while it lives, and the account's home (what the game takes when HOME is unset) is none
// unless a test names one, so that no test touches the real user's files.
#pragma once

#include <filesystem>
#include <string>

#include "EnvironmentGuard.h"
#include "ScratchFolder.h"
#include "platform/services/Shell.h"

class TestHome {
public:
    explicit TestHome(const std::string& prefix = "tobbel-test") : scratch(prefix) {
        if (!scratch.Ok()) return;
        scratch.MakeFolder("home");
        scratch.MakeFolder("data");
        environment.Set("HOME", scratch.At("home"));
        environment.Set("XDG_DATA_HOME", scratch.At("data"));
        Host::Testing::SetAccountHome(std::string());
    }
    ~TestHome() { Host::Testing::SetAccountHome(std::nullopt); }
    TestHome(const TestHome&) = delete;
    TestHome& operator=(const TestHome&) = delete;

    bool Ok() const { return scratch.Ok(); }
    std::filesystem::path Root() const { return scratch.Path(); }
    const ScratchFolder& Folder() const { return scratch; }
    // For a test that changes other variables: they are put back too.
    EnvironmentGuard& Environment() { return environment; }

private:
    ScratchFolder scratch;  // goes last: the folder outlives the variables naming it
    EnvironmentGuard environment;
};
