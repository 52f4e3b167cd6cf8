// Bits of the SDL display that speak to X11 directly.
#pragma once

#include <SDL.h>

#include <vector>

namespace Host::detail {

// Makes a BadWindow error (a window already closed) harmless instead of fatal; other errors
// keep Xlib's handling. A lost connection to the X server ends the program at once, exit code 1. Call before the video driver starts: SDL passes errors on to the
// handler it finds and puts that one back when it closes its connections, when late replies
// arrive.
void InstallX11ErrorHandler();

// Another program may destroy a window of ours (xdotool windowclose, a window manager's
// "destroy"): drawing into it then fails with BadDrawable, which Xlib would end the program
// for. A window handed to TrackX11Window until ForgetX11Window is watched for that: errors
// about it are harmless, and its destruction (the error or the server's DestroyNotify, which
// WatchX11Destruction asks SDL to pass on) is reported once by TakeLostX11Windows.
void WatchX11Destruction();
void TrackX11Window(SDL_Window* window);
void ForgetX11Window(SDL_Window* window);
// Looks at an event SDL passed on from X11.
void NoteX11Event(const SDL_Event& event);
// Waits up to timeoutMs (-1: for as long as it takes) until the X connection has something to
// read, without reading it, or wakeFd (when not -1) has: 1 when the connection has (or Xlib
// holds events already), 2 when only wakeFd has, 0 when the time ran out or a signal came, -1
// when there is no X connection to watch.
int WaitX11Readable(int timeoutMs, int wakeFd = -1);
// Sends rectangles of a window's SDL surface to its X window as they are (Xlib copies them into
// the request) and flushes, without waiting for the server: SDL's own update ends in a round
// trip, which costs the main thread one more sleep and wake-up for every frame presented. False
// when the window is no X11 one or its surface does not match the window's pixel layout: then
// SDL must update it.
bool PutX11Rects(SDL_Window* window, const SDL_Surface* surface, const SDL_Rect* rects, int count);
// False when the window is an X11 one and no window manager runs on its screen (nobody
// redirects the root window's substructure): then no one answers a request for fullscreen.
bool X11WindowManagerRuns(SDL_Window* window);
// The windows destroyed under us since the last call.
std::vector<SDL_Window*> TakeLostX11Windows();
// For an X key press passed on by SDL (it comes before SDL's key-down): true, with the
// character the key gives on the current layout with Shift and AltGr as held (0: none).
bool X11KeyPressChar(const SDL_Event& event, char16_t* ch);

}  // namespace Host::detail
