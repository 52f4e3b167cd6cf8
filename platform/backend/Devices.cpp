/*
 * Makes each device on first request and keeps it in one table that lives until the program ends.
 * Audio and joystick requests go through Pick, which asks UseSdl again on every call, so a changed
 * choice or display counts from the next request. The display is opened and closed explicitly, and
 * its kind decides for the devices that follow it. Fonts and pictures depend only on whether SDL
 * is linked.
 */
#include "platform/backend/Devices.h"

#include <cstdlib>
#include <cstring>

#include "platform/backend/virtual/VirtualDevices.h"

namespace Host::detail {

namespace {

// One device of each kind per backend, made on first use.
template <typename Device>
struct Slots {
    std::unique_ptr<Device> sdl;
    std::unique_ptr<Device> virtualOne;
};

// Members are destroyed in reverse order at exit, so the display goes after the other devices.
struct DeviceTable {
    std::unique_ptr<Display> display;
    VirtualDisplay* virtualDisplay = nullptr;  // display, when the virtual backend made it
    bool wantVirtualDisplay = false;
    DeviceChoice audioChoice = DeviceChoice::FollowDisplay;
    DeviceChoice joystickChoice = DeviceChoice::FollowDisplay;
    Slots<AudioDevice> audio;
    Slots<JoystickDevice> joysticks;
    std::unique_ptr<FontEngine> fonts;
    std::unique_ptr<PictureDecoder> pictures;
};

DeviceTable& Table() {
    static DeviceTable table;
    return table;
}

bool UseSdl(DeviceChoice choice) {
    // Tested before the choice: without SDL even DeviceChoice::Sdl gives false, so Pick never
    // dereferences a null SdlBackend().
    if (SdlBackend() == nullptr) return false;
    switch (choice) {
        case DeviceChoice::Virtual: return false;
        case DeviceChoice::Sdl: return true;
        case DeviceChoice::FollowDisplay: break;
    }
    return !DisplayIsVirtual();
}

// The virtual backend's device of a kind, which is always its Concrete type.
template <typename Concrete, typename Device>
Concrete& VirtualOne(Slots<Device>& slots, std::unique_ptr<Device> (*Backend::*create)()) {
    // The slot is the one Pick fills, so a test sees the same object that served the program.
    if (!slots.virtualOne) slots.virtualOne = (VirtualBackend().*create)();
    return static_cast<Concrete&>(*slots.virtualOne);
}

// Both slots may be filled at once: after a switch from Virtual to Sdl and back, the earlier
// virtual device returns with its state.
template <typename Device>
Device& Pick(Slots<Device>& slots, DeviceChoice choice, std::unique_ptr<Device> (*Backend::*create)()) {
    const bool sdl = UseSdl(choice);
    std::unique_ptr<Device>& slot = sdl ? slots.sdl : slots.virtualOne;
    if (!slot) slot = ((sdl ? *SdlBackend() : VirtualBackend()).*create)();
    return *slot;
}

// The backend that serves fonts and pictures: SDL when linked.
const Backend& Rendering() { return SdlBackend() != nullptr ? *SdlBackend() : VirtualBackend(); }

}  // namespace

bool OpenDisplay() {
    DeviceTable& table = Table();
    // An open display stays whatever has been asked for since; a new wish counts only after
    // CloseDisplay.
    if (table.display) return true;
    const char* env = std::getenv("TOBBEL_DISPLAY");
    const bool wantVirtual =
        table.wantVirtualDisplay || SdlBackend() == nullptr || (env != nullptr && std::strcmp(env, "virtual") == 0);
    // When createDisplay gives null, both pointers end up null and the next call tries afresh.
    table.display = (wantVirtual ? VirtualBackend() : *SdlBackend()).createDisplay();
    table.virtualDisplay = wantVirtual ? static_cast<VirtualDisplay*>(table.display.get()) : nullptr;
    return table.display != nullptr;
}

Display* CurrentDisplay() { return Table().display.get(); }

bool DisplayIsVirtual() {
    const DeviceTable& table = Table();
    return table.display ? table.virtualDisplay != nullptr : table.wantVirtualDisplay;
}

void CloseDisplay() {
    // Points at the object that reset destroys, so it must not outlive it.
    Table().virtualDisplay = nullptr;
    Table().display.reset();
}

void WantVirtualDisplay() { Table().wantVirtualDisplay = true; }

AudioDevice& Audio() { return Pick(Table().audio, Table().audioChoice, &Backend::createAudio); }

JoystickDevice& Joysticks() { return Pick(Table().joysticks, Table().joystickChoice, &Backend::createJoysticks); }

FontEngine& Fonts() {
    auto& fonts = Table().fonts;
    if (!fonts) fonts = Rendering().createFonts();
    return *fonts;
}

PictureDecoder& Pictures() {
    auto& pictures = Table().pictures;
    if (!pictures) pictures = Rendering().createPictures();
    return *pictures;
}

void ChooseAudio(DeviceChoice choice) { Table().audioChoice = choice; }

void ChooseJoysticks(DeviceChoice choice) { Table().joystickChoice = choice; }

// The virtual audio holds nothing open, only the record the testing API clears.
void CloseAudio() { Table().audio.sdl.reset(); }

}  // namespace Host::detail

namespace Host::Testing {

// The display pointer is null unless a virtual display is open; the virtual audio and joysticks
// are made here if need be, even while SDL ones are in use.
VirtualDeviceSet VirtualDevices() {
    using namespace detail;
    DeviceTable& table = Table();
    return VirtualDeviceSet{table.virtualDisplay, VirtualOne<VirtualAudio>(table.audio, &Backend::createAudio),
                            VirtualOne<VirtualJoysticks>(table.joysticks, &Backend::createJoysticks)};
}

}  // namespace Host::Testing
