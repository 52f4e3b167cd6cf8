// Starts a program and reports how long it took until its first frame is on the screen: a
// viewable window whose name starts with a prefix shows a given colour at a given place.
// Polls the X server every millisecond.
//
//   first_frame NAME-PREFIX X Y RRGGBB LOG -- PROGRAM [ARGUMENTS...]
//
// Y below 0 counts from the window's bottom edge. The program's output goes to LOG. Prints
// "PID MILLISECONDS" and leaves the program running; exit code 1 when no such frame came
// within ten seconds (the program is then ended).
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

double NowMs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1000.0 + t.tv_nsec / 1e6;
}

struct Probe {
    Display* display = nullptr;
    std::string prefix;
    int x = 0;
    int y = 0;
    unsigned long colour = 0;
};

bool Shows(const Probe& p, Window w) {
    char* name = nullptr;
    bool named = XFetchName(p.display, w, &name) != 0 && name != nullptr &&
                 std::strncmp(name, p.prefix.c_str(), p.prefix.size()) == 0;
    if (name != nullptr) XFree(name);
    if (!named) return false;
    XWindowAttributes a{};
    if (XGetWindowAttributes(p.display, w, &a) == 0 || a.map_state != IsViewable) return false;
    const int y = p.y < 0 ? a.height + p.y : p.y;
    if (p.x >= a.width || y < 0 || y >= a.height) return false;
    XImage* image = XGetImage(p.display, w, p.x, y, 1, 1, AllPlanes, ZPixmap);
    if (image == nullptr) return false;
    const unsigned long pixel = XGetPixel(image, 0, 0) & 0xFFFFFF;
    XDestroyImage(image);
    return pixel == p.colour;
}

bool Search(const Probe& p, Window w) {
    if (Shows(p, w)) return true;
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (XQueryTree(p.display, w, &root, &parent, &children, &count) == 0) return false;
    bool found = false;
    for (unsigned i = 0; i < count && !found; ++i) found = Search(p, children[i]);
    if (children != nullptr) XFree(children);
    return found;
}

int IgnoreErrors(Display*, XErrorEvent*) { return 0; }  // windows come and go while we look

}  // namespace

int main(int argc, char** argv) {
    if (argc < 8 || std::strcmp(argv[6], "--") != 0) {
        std::fprintf(stderr, "usage: %s NAME-PREFIX X Y RRGGBB LOG -- PROGRAM [ARGUMENTS...]\n", argv[0]);
        return 2;
    }
    Probe p;
    p.prefix = argv[1];
    p.x = std::atoi(argv[2]);
    p.y = std::atoi(argv[3]);
    p.colour = std::strtoul(argv[4], nullptr, 16);
    p.display = XOpenDisplay(nullptr);
    if (p.display == nullptr) {
        std::fprintf(stderr, "first_frame: cannot open the display\n");
        return 2;
    }
    XSetErrorHandler(IgnoreErrors);
    const double start = NowMs();
    const pid_t child = fork();
    if (child == 0) {
        const int log = open(argv[5], O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (log >= 0) {
            dup2(log, 1);
            dup2(log, 2);
        }
        execv(argv[7], argv + 7);
        _exit(127);
    }
    if (child < 0) return 2;
    while (NowMs() - start < 10000) {
        if (waitpid(child, nullptr, WNOHANG) == child) {
            std::fprintf(stderr, "first_frame: %s ended before its first frame\n", argv[7]);
            return 1;
        }
        if (Search(p, DefaultRootWindow(p.display))) {
            std::printf("%d %.1f\n", static_cast<int>(child), NowMs() - start);
            return 0;
        }
        usleep(1000);
    }
    kill(child, SIGTERM);
    std::fprintf(stderr, "first_frame: no first frame of %s within 10 s\n", argv[7]);
    return 1;
}
