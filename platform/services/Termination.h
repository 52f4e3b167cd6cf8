// A logout, `timeout` or Ctrl+C in a terminal (SIGTERM, SIGINT) asks the program to end. Once
// the program asks for it, such a signal is a close request of its main window: the window's
// own close runs and the program ends as after File > Esci, with its usual exit code.
#pragma once

namespace Host {

// From now on SIGTERM and SIGINT close the main window (the one the game scaled at start, else
// the first top-level window) at the next turn of the message loop; the event wait wakes for
// them. A second signal, once the first was handed to the window, ends the program at once,
// as it would have without this call.
void CloseMainWindowOnTermination();

namespace detail {

// The reading end of the wake-up pipe the signal handler writes into; -1 when none is set up.
// The display's event wait watches it beside its own connection.
int TerminationWakeFd();
// Whether a signal came that no one has taken yet.
bool TerminationPending();
// Takes a pending request (emptying the pipe); true when a signal came since the last call.
bool TakeTerminationRequest();

}  // namespace detail

}  // namespace Host
