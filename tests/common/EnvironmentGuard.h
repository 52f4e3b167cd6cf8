// Sets environment variables for one test and puts the old values back afterwards.
#pragma once

#include <map>
#include <optional>
#include <string>

#include "SystemCalls.h"

class EnvironmentGuard {
public:
    EnvironmentGuard() = default;
    ~EnvironmentGuard() {
        for (const auto& [name, value] : saved) {
            if (value) {
                TestCommon::SetEnvironment(name, *value);
            } else {
                TestCommon::UnsetEnvironment(name);
            }
        }
    }
    EnvironmentGuard(const EnvironmentGuard&) = delete;
    EnvironmentGuard& operator=(const EnvironmentGuard&) = delete;

    void Set(const std::string& name, const std::string& value) {
        Keep(name);
        TestCommon::SetEnvironment(name, value);
    }
    void Unset(const std::string& name) {
        Keep(name);
        TestCommon::UnsetEnvironment(name);
    }
    // Sets the variable, or unsets it for a null value.
    void SetOrUnset(const std::string& name, const char* value) {
        if (value != nullptr) {
            Set(name, value);
        } else {
            Unset(name);
        }
    }
    // Remembers the present value, to be put back, for a test that changes it itself.
    void Keep(const std::string& name) {
        if (saved.count(name) != 0) return;
        const char* value = getenv(name.c_str());
        saved[name] = value ? std::optional<std::string>(value) : std::nullopt;
    }

private:
    std::map<std::string, std::optional<std::string>> saved;
};
