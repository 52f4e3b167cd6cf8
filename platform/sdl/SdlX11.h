// Bits of the SDL display that speak to X11 directly.
#pragma once

namespace Host::detail {

// Makes a BadWindow error (a window already closed) harmless instead of fatal; other errors
// keep Xlib's handling. Call once the X11 video driver is up.
void InstallX11ErrorHandler();

}  // namespace Host::detail
