// Whether a session bus is there to be found, and the SDL display start keeping libdbus from
// starting one when none is: the desktop's own bus is never hidden, and the environment is
// always given back as it was.
#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

#include "EnvironmentGuard.h"
#include "ScratchFolder.h"
#include "platform/backend/sdl/SdlBackend.h"

using Host::detail::sdl::NoBusAutolaunch;
using Host::detail::sdl::SessionBusFindable;

namespace {

constexpr char kAddress[] = "DBUS_SESSION_BUS_ADDRESS";

// A runtime folder holding a listening socket named bus, as a user's session bus leaves it.
bool MakeBusSocket(const std::string& path) {
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    if (fd < 0) return false;
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.size() >= sizeof address.sun_path) return false;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    const bool bound = bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    close(fd);  // the socket file stays
    return bound;
}

std::optional<std::string> Variable(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? std::optional<std::string>(value) : std::nullopt;
}

class SessionBus : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder.Ok());
        folder.MakeFolder("with-bus");
        folder.MakeFolder("with-file");
        folder.MakeFolder("empty");
        ASSERT_TRUE(MakeBusSocket(folder.At("with-bus/bus")));
        folder.WriteFile("with-file/bus", "not a socket");
    }
    ScratchFolder folder{"tobbel-bus"};
};

TEST_F(SessionBus, IsFoundByItsAddressOrTheSocketInTheRuntimeFolder) {
    struct Case {
        const char* address;
        const char* runtime;  // below the scratch folder; null: not set
        bool found;
    };
    const Case cases[] = {
        {"unix:path=/run/user/1000/bus", nullptr, true},
        {"unix:path=/run/user/1000/bus", "empty", true},
        {nullptr, "with-bus", true},
        {"", "with-bus", true},  // an empty address counts as none
        {nullptr, nullptr, false},
        {"", nullptr, false},
        {nullptr, "empty", false},
        {nullptr, "with-file", false},  // a file called bus is no bus
        {nullptr, "missing", false},
    };
    for (const Case& c : cases) {
        const std::string runtime = c.runtime != nullptr ? folder.At(c.runtime) : "";
        EXPECT_EQ(SessionBusFindable(c.address, c.runtime != nullptr ? runtime.c_str() : nullptr), c.found)
            << "address " << (c.address ? c.address : "(unset)") << ", runtime " << (c.runtime ? c.runtime : "(unset)");
    }
    EXPECT_FALSE(SessionBusFindable(nullptr, ""));
}

TEST_F(SessionBus, TheDesktopsBusIsLeftAlone) {
    struct Case {
        const char* address;  // null: unset
        const char* runtime;
    };
    const Case cases[] = {
        {"unix:path=/run/user/1000/bus,guid=0123", "empty"},
        {nullptr, "with-bus"},
        {"", "with-bus"},
    };
    for (const Case& c : cases) {
        EnvironmentGuard env;
        env.SetOrUnset(kAddress, c.address);
        env.Set("XDG_RUNTIME_DIR", folder.At(c.runtime));
        const std::optional<std::string> before = Variable(kAddress);
        {
            NoBusAutolaunch noBus;
            EXPECT_EQ(Variable(kAddress), before) << "runtime " << c.runtime;
        }
        EXPECT_EQ(Variable(kAddress), before) << "runtime " << c.runtime;
    }
}

TEST_F(SessionBus, WithoutOneNoneCanBeStartedAndTheEnvironmentComesBack) {
    struct Case {
        const char* address;  // null: unset
        const char* runtime;  // null: unset
    };
    const Case cases[] = {{nullptr, nullptr}, {"", nullptr}, {nullptr, "empty"}, {"", "with-file"}};
    for (const Case& c : cases) {
        EnvironmentGuard env;
        env.SetOrUnset(kAddress, c.address);
        if (c.runtime != nullptr) {
            env.Set("XDG_RUNTIME_DIR", folder.At(c.runtime));
        } else {
            env.Unset("XDG_RUNTIME_DIR");
        }
        const std::optional<std::string> before = Variable(kAddress);
        {
            NoBusAutolaunch noBus;
            // libdbus starts a bus only for an address it does not have.
            const std::optional<std::string> during = Variable(kAddress);
            ASSERT_TRUE(during.has_value());
            EXPECT_FALSE(during->empty());
            EXPECT_EQ(during->find("autolaunch"), std::string::npos);
        }
        EXPECT_EQ(Variable(kAddress), before) << "address " << (c.address ? "empty" : "unset");
    }
}

}  // namespace
