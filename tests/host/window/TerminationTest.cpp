// SIGTERM and SIGINT, once the program asks for it, are its main window's close: the window
// gets WM_CLOSE at the next turn of the loop, and a second signal ends the program as before.
#include <signal.h>

#include "platform/services/Termination.h"
#include "tests/host/WindowTestSupport.h"

namespace {

using namespace Host;
using WindowTest::Count;
using WindowTest::HostWindowTest;
using WindowTest::Log;

class TerminationTest : public HostWindowTest {
protected:
    void TearDown() override {
        // Whatever the case left pending is taken, and the signals are the system's again.
        detail::TakeTerminationRequest();
        ::signal(SIGTERM, SIG_DFL);
        ::signal(SIGINT, SIG_DFL);
        HostWindowTest::TearDown();
    }
};

TEST_F(TerminationTest, EachSignalClosesTheMainWindowOnce) {
    for (int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(signal == SIGTERM ? "SIGTERM" : "SIGINT");
        Log().clear();
        HWND main = TopLevel();
        HWND other = TopLevel();
        CloseMainWindowOnTermination();
        Testing::PumpUntilIdle();
        ASSERT_EQ(Count(main, WM_CLOSE), 0);
        ASSERT_EQ(::raise(signal), 0) << "the program is still here: the signal was caught";
        Testing::PumpUntilIdle();
        EXPECT_EQ(Count(main, WM_CLOSE), 1);
        EXPECT_EQ(Count(other, WM_CLOSE), 0);
        Testing::PumpUntilIdle();
        EXPECT_EQ(Count(main, WM_CLOSE), 1) << "one signal, one close";
        DestroyWindow(other);
        DestroyWindow(main);
    }
}

// A signal before any window waits for one: the first window made closes as soon as it exists.
TEST_F(TerminationTest, ASignalBeforeTheWindowClosesItOnceMade) {
    CloseMainWindowOnTermination();
    ASSERT_EQ(::raise(SIGTERM), 0);
    Testing::PumpUntilIdle();
    HWND main = TopLevel();
    Testing::PumpUntilIdle();
    EXPECT_EQ(Count(main, WM_CLOSE), 1);
}

// A program that does not end on its close is ended by the second signal, the system's way.
TEST_F(TerminationTest, ASecondSignalAfterTheCloseEndsTheProgram) {
    EXPECT_EXIT(
        {
            HWND main = TopLevel();
            CloseMainWindowOnTermination();
            ::raise(SIGTERM);
            Testing::PumpUntilIdle();
            if (Count(main, WM_CLOSE) != 1) std::_Exit(3);
            ::raise(SIGTERM);
            std::_Exit(4);
        },
        ::testing::KilledBySignal(SIGTERM), "");
}

}  // namespace
