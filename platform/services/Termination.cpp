#include "platform/services/Termination.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>

namespace Host {

namespace detail {

namespace {

int wakeRead = -1;
int wakeWrite = -1;
volatile sig_atomic_t requested = 0;
volatile sig_atomic_t handedOver = 0;

// Only async-signal-safe calls: a flag, a write, and for a second signal the default action.
void OnTermination(int signal) {
    if (handedOver != 0) {
        ::signal(signal, SIG_DFL);
        ::raise(signal);
        return;
    }
    requested = 1;
    const int saved = errno;
    if (wakeWrite >= 0) {
        const char byte = 1;
        [[maybe_unused]] const ssize_t written = ::write(wakeWrite, &byte, 1);  // a full pipe already wakes
    }
    errno = saved;
}

bool MakePipe() {
    int fds[2];
    if (::pipe(fds) != 0) return false;
    for (int fd : fds) {
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
        ::fcntl(fd, F_SETFD, FD_CLOEXEC);  // nothing the shell starts inherits it
    }
    wakeRead = fds[0];
    wakeWrite = fds[1];
    return true;
}

}  // namespace

int TerminationWakeFd() { return wakeRead; }

bool TerminationPending() { return requested != 0; }

bool TakeTerminationRequest() {
    if (requested == 0) return false;
    requested = 0;
    if (wakeRead >= 0) {
        char bytes[64];
        while (::read(wakeRead, bytes, sizeof bytes) > 0) {
        }
    }
    handedOver = 1;
    return true;
}

}  // namespace detail

void CloseMainWindowOnTermination() {
    using namespace detail;
    if (wakeRead < 0 && !MakePipe()) {
        // Without the pipe a signal still counts; it is seen at the next wake-up.
        wakeRead = wakeWrite = -1;
    }
    handedOver = 0;
    struct sigaction action {};
    action.sa_handler = OnTermination;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGTERM, &action, nullptr);
    ::sigaction(SIGINT, &action, nullptr);
}

}  // namespace Host
