// A small form with a menu bar, for the end-to-end menu check: prints where the bar entries
// and, while a pull-down is open, its items are drawn (in the window's presented
// coordinates), and prints every command it receives. "&Esci" closes it; it also closes
// itself after a minute so that a broken run never hangs.
#include <cstdio>
#include <string>

#include "assets/TextUtil.h"
#include "platform/window/Testing.h"
#include "platform/window/Window.h"
#include "toolkit/Form.h"
#include "toolkit/Menu.h"
#include "toolkit/MenuBar.h"
#include "toolkit/MessageLoop.h"
#include "toolkit/SubMenu.h"
#include "toolkit/Timer.h"

namespace {

using VeskUtility::GUIElement;

// Builds a form with two pull-downs, prints the bar's geometry once, then lets the message loop
// drive everything else. A 50 ms timer polls the menu state and prints item rectangles when a
// pull-down opens, while chosen items report through OnCommand. Both callbacks reach the window
// through probeForm, and each burst of output is flushed so that a reader on a pipe sees it at
// once.
const char* const kBarEntries[] = {"&File", "&Opzioni"};
const char* const kItems[] = {"&Apri", "&Esci", "&Abilita Joystick"};

VeskUtility::Form* probeForm = nullptr;
bool menuWasOpen = false;
int elapsedMs = 0;

void PrintRect(const char* what, const char* text, const Host::RECT& r) {
    std::printf("%s %s %d %d %d %d\n", what, text, static_cast<int>(r.left), static_cast<int>(r.top),
                static_cast<int>(r.right), static_cast<int>(r.bottom));
}

void PrintBar() {
    for (const char* entry : kBarEntries) {
        Host::RECT r{};
        if (Host::Testing::MenuBarItemRect(probeForm->handle, VeskUtility::ToWide(entry), &r))
            PrintRect("bar", entry, r);
    }
    Host::SIZE size = Host::Testing::PresentedSize(probeForm->handle);
    std::printf("presented %d %d\n", static_cast<int>(size.cx), static_cast<int>(size.cy));
    // Comes after all the rectangles, so a reader that waits for this line already has the whole
    // bar.
    std::printf("ready\n");
    std::fflush(stdout);
}

void OnTick(VeskUtility::Timer* timer) {
    // Adds up nominal intervals, not measured time: at 50 ms a tick, the 60000 limit is reached on
    // tick 1200.
    elapsedMs += timer->interval;
    bool open = Host::Testing::MenuIsOpen(probeForm->handle);
    // Prints on the change from closed to open only, so a menu held open for many ticks is listed
    // once.
    if (open && !menuWasOpen) {
        // The list mixes the items of both pull-downs; those the lookup does not find are skipped.
        for (const char* item : kItems) {
            Host::RECT r{};
            if (Host::Testing::OpenMenuItemRect(probeForm->handle, VeskUtility::ToWide(item), &r))
                PrintRect("item", item, r);
        }
        std::printf("open\n");
        std::fflush(stdout);
    }
    menuWasOpen = open;
    if (elapsedMs >= 60000) {
        std::printf("timeout\n");
        std::fflush(stdout);
        Host::DestroyWindow(probeForm->handle);
    }
}

void OnCommand(GUIElement* element) {
    // Null when the sender is not a SubMenu, which is then printed as checked=0.
    auto* item = dynamic_cast<VeskUtility::SubMenu*>(element);
    std::printf("command %s checked=%d\n", element->GetTextNarrow().c_str(), item != nullptr && item->checked ? 1 : 0);
    std::fflush(stdout);
    // The text is compared with its ampersand, exactly as it stands in kItems.
    if (element->GetTextNarrow() == "&Esci") Host::DestroyWindow(probeForm->handle);
}

}  // namespace

int main() {
    if (!Host::InitDisplay()) {
        std::fprintf(stderr, "menu_probe: no display\n");
        return 1;
    }
    Host::HINSTANCE instance = Host::GetModuleHandleW(nullptr);
    VeskUtility::Form form(instance);
    // Must be set before PrintBar and the message loop, since the helpers dereference it
    // unchecked.
    probeForm = &form;
    form.maximizeBox = false;
    form.SetText(std::string("Menu probe"));
    form.SetLocation(60, 60);
    form.SetSize(420, 300);
    form.SetBackColour(Host::RGB(255, 255, 255));
    form.Create();

    VeskUtility::MenuBar bar(&form);
    VeskUtility::Menu file(kBarEntries[0], &bar);
    VeskUtility::SubMenu open(&file, kItems[0]);
    VeskUtility::SubMenu quit(&file, kItems[1]);
    VeskUtility::Menu options(kBarEntries[1], &bar);
    VeskUtility::SubMenu joystick(&options, kItems[2]);
    joystick.SetCheckable(true);
    for (VeskUtility::SubMenu* item : {&open, &quit, &joystick}) item->onCommand = OnCommand;
    bar.Create();

    VeskUtility::Timer poll(&form);
    poll.interval = 50;
    poll.onTick = OnTick;
    poll.Start();

    PrintBar();
    VeskUtility::RunMessageLoop(&form);
    std::printf("loop ended\n");
    std::fflush(stdout);
    return 0;
}
