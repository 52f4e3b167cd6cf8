// Bits of the SDL display that speak to X11 directly.
#pragma once

namespace Host::detail {

// Makes a BadWindow error (a window already closed) harmless instead of fatal; other errors
// keep Xlib's handling. A lost connection to the X server ends the program at once, exit code 1. Call before the video driver starts: SDL passes errors on to the
// handler it finds and puts that one back when it closes its connections, when late replies
// arrive.
void InstallX11ErrorHandler();

}  // namespace Host::detail
