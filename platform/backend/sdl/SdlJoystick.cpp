// Joysticks and game controllers through SDL. Devices keep the slot they were given when they
// appeared; a device that goes away leaves its slot empty (unplugged) and a new one takes the
// lowest empty slot.
#include <SDL.h>

#include <algorithm>
#include <array>
#include <map>

#include "platform/backend/sdl/SdlBackend.h"
#include "platform/services/Joystick.h"

namespace Host {

namespace {

// A null joystick marks an empty slot. When controller is set, the joystick belongs to it and must
// not be closed on its own.
struct Slot {
    SDL_Joystick* joystick = nullptr;          // always set for an occupied slot
    SDL_GameController* controller = nullptr;  // set when SDL knows a mapping for it
    // SDL's id for this one connection of the device. Device indexes shift as others come and go,
    // so slots are matched by this id; Refresh skips negative ids, so -1 matches no device.
    SDL_JoystickID instance = -1;
};

struct SdlJoysticks {
    // Set before the first attempt, so a failed start of SDL's joystick support is not tried again
    // on each read.
    bool tried = false;
    bool available = false;
    std::array<Slot, detail::kJoystickSlots> slots;
};

SdlJoysticks& State() {
    static SdlJoysticks state;
    return state;
}

// Closes one handle only: the controller's joystick was borrowed through
// SDL_GameControllerGetJoystick, and closing it as well would release it twice.
void Close(Slot& slot) {
    if (slot.controller != nullptr) {
        SDL_GameControllerClose(slot.controller);  // also releases its joystick
    } else if (slot.joystick != nullptr) {
        SDL_JoystickClose(slot.joystick);
    }
    // The null joystick is what lets Refresh hand this slot out again.
    slot = Slot{};
}

bool Known(SDL_JoystickID instance) {
    for (const Slot& slot : State().slots) {
        if (slot.joystick != nullptr && slot.instance == instance) return true;
    }
    return false;
}

// Brings the slots in line with what is plugged in. Detached devices are closed before new ones
// are looked for, so a slot can be emptied and filled in the same pass: with slots 0 and 1 taken
// and 0 unplugged, a new device gets 0 and the other stays at 1.
void Refresh() {
    SDL_JoystickUpdate();
    for (Slot& slot : State().slots) {
        if (slot.joystick != nullptr && !SDL_JoystickGetAttached(slot.joystick)) Close(slot);
    }
    const int count = SDL_NumJoysticks();
    for (int device = 0; device < count; ++device) {
        const SDL_JoystickID instance = SDL_JoystickGetDeviceInstanceID(device);
        // A negative id means the index no longer names a device. Without the Known test a device
        // would be opened into another slot at each pass.
        if (instance < 0 || Known(instance)) continue;
        Slot* free = nullptr;
        for (Slot& slot : State().slots) {
            if (slot.joystick == nullptr) {
                free = &slot;
                break;
            }
        }
        // With no slot left the remaining devices cannot be placed either. Nothing is remembered
        // about them, so a later pass tries them again.
        if (free == nullptr) return;
        // Filled in here first, so a device that fails to open leaves the slot empty.
        Slot opened;
        if (SDL_IsGameController(device)) {
            opened.controller = SDL_GameControllerOpen(device);
            if (opened.controller != nullptr) opened.joystick = SDL_GameControllerGetJoystick(opened.controller);
        }
        // Reached by devices without a mapping and by controllers that failed to open; these are
        // read as plain joysticks.
        if (opened.joystick == nullptr) opened.joystick = SDL_JoystickOpen(device);
        if (opened.joystick == nullptr) continue;
        opened.instance = SDL_JoystickInstanceID(opened.joystick);
        *free = opened;
    }
}

// Moves SDL's signed range to one starting at 0: -32768 becomes 0, the centre 0 becomes 32768 and
// 32767 becomes 65535.
UINT AxisToWin(int value) { return static_cast<UINT>(value + 32768); }

// A device name from SDL; a malformed byte becomes '?'.
std::u16string Widen(const char* utf8) {
    if (utf8 == nullptr) return {};
    std::u16string out = Utf8ToUtf16(utf8);
    std::replace(out.begin(), out.end(), u'\uFFFD', u'?');
    return out;
}

// Fills the reading through SDL's mapping, so the same button has the same bit on every mapped
// pad. Vendor and product are left to SdlReadJoystick.
void ReadController(SDL_GameController* pad, detail::JoystickReading* out) {
    int x = SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_LEFTX);
    int y = SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_LEFTY);
    // The D-pad steers as well as the stick.
    if (SDL_GameControllerGetButton(pad, SDL_CONTROLLER_BUTTON_DPAD_LEFT)) x = -32768;
    // A pressed direction replaces the stick's value outright. Tested after left, right wins if
    // both are down, and down wins over up in the same way.
    if (SDL_GameControllerGetButton(pad, SDL_CONTROLLER_BUTTON_DPAD_RIGHT)) x = 32767;
    if (SDL_GameControllerGetButton(pad, SDL_CONTROLLER_BUTTON_DPAD_UP)) y = -32768;
    if (SDL_GameControllerGetButton(pad, SDL_CONTROLLER_BUTTON_DPAD_DOWN)) y = 32767;
    // Triggers share the Z axis: left pushes it up, right down.
    const int left = SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_TRIGGERLEFT);
    const int right = SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_TRIGGERRIGHT);
    // Each trigger runs from 0 to 32767. Left fully pressed alone gives 32767, reported as 65535;
    // right alone gives -32767, reported as 1; both released or pressed equally give the centre,
    // 32768.
    const int z = std::clamp(left - right, -32768, 32767);
    out->x = AxisToWin(x);
    out->y = AxisToWin(y);
    out->z = AxisToWin(z);
    // The order fixes the bit numbers: A is bit 0, B bit 1 and so on to GUIDE at bit 10 (1024).
    // Moving an entry renumbers the buttons for whoever reads them.
    static constexpr SDL_GameControllerButton kButtons[] = {
        SDL_CONTROLLER_BUTTON_A,
        SDL_CONTROLLER_BUTTON_B,
        SDL_CONTROLLER_BUTTON_X,
        SDL_CONTROLLER_BUTTON_Y,
        SDL_CONTROLLER_BUTTON_LEFTSHOULDER,
        SDL_CONTROLLER_BUTTON_RIGHTSHOULDER,
        SDL_CONTROLLER_BUTTON_BACK,
        SDL_CONTROLLER_BUTTON_START,
        SDL_CONTROLLER_BUTTON_LEFTSTICK,
        SDL_CONTROLLER_BUTTON_RIGHTSTICK,
        SDL_CONTROLLER_BUTTON_GUIDE,
    };
    UINT buttons = 0;
    UINT bit = 1;
    for (SDL_GameControllerButton button : kButtons) {
        if (SDL_GameControllerGetButton(pad, button)) buttons |= bit;
        bit <<= 1;
    }
    out->buttons = buttons;
    out->numButtons = static_cast<UINT>(std::size(kButtons));
    out->numAxes = 3;
    out->hasZ = true;
    out->hasPov = true;
    out->name = Widen(SDL_GameControllerName(pad));
}

// Reads a device without a mapping by axis and button number. A missing axis reads as 0, the
// centre; SDL's negative count on failure is treated as no axes.
void ReadJoystick(SDL_Joystick* joystick, detail::JoystickReading* out) {
    const int axes = SDL_JoystickNumAxes(joystick);
    int x = axes > 0 ? SDL_JoystickGetAxis(joystick, 0) : 0;
    int y = axes > 1 ? SDL_JoystickGetAxis(joystick, 1) : 0;
    const int z = axes > 2 ? SDL_JoystickGetAxis(joystick, 2) : 0;
    // Only the first hat counts, and it overrides the axes as the D-pad does. A diagonal sets two
    // bits, so both x and y move.
    if (SDL_JoystickNumHats(joystick) > 0) {
        const Uint8 hat = SDL_JoystickGetHat(joystick, 0);
        if (hat & SDL_HAT_LEFT) x = -32768;
        if (hat & SDL_HAT_RIGHT) x = 32767;
        if (hat & SDL_HAT_UP) y = -32768;
        if (hat & SDL_HAT_DOWN) y = 32767;
    }
    out->x = AxisToWin(x);
    out->y = AxisToWin(y);
    out->z = AxisToWin(z);
    const int buttonCount = std::max(0, SDL_JoystickNumButtons(joystick));
    UINT buttons = 0;
    // The mask holds 32 buttons, and shifting by 32 or more would be undefined. Buttons past that
    // are still counted in numButtons.
    for (int i = 0; i < buttonCount && i < 32; ++i) {
        if (SDL_JoystickGetButton(joystick, i)) buttons |= 1u << i;
    }
    out->buttons = buttons;
    out->numButtons = static_cast<UINT>(buttonCount);
    out->numAxes = static_cast<UINT>(std::max(0, axes));
    out->hasZ = axes > 2;
    out->hasPov = SDL_JoystickNumHats(joystick) > 0;
    out->name = Widen(SDL_JoystickName(joystick));
}

// Test devices made with SDL's virtual joystick driver, by key.
struct TestDevice {
    SDL_Joystick* joystick = nullptr;
    SDL_JoystickID instance = -1;
};
std::map<int, TestDevice>& TestDevices() {
    static std::map<int, TestDevice> devices;
    return devices;
}

// Null for a key that was never given out or is already detached. The pointer is good until the
// entry is erased.
TestDevice* FindTestDevice(int key) {
    auto it = TestDevices().find(key);
    return it == TestDevices().end() ? nullptr : &it->second;
}

}  // namespace

namespace detail::sdl {

bool SdlJoysticksAvailable() {
    SdlJoysticks& state = State();
    if (!state.tried) {
        state.tried = true;
        // Set before the subsystem starts; it lets devices be read while none of our windows has
        // the focus.
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
        state.available = SDL_InitSubSystem(SDL_INIT_JOYSTICK | SDL_INIT_GAMECONTROLLER) == 0;
        if (state.available) {
            // Polled, never delivered as events: the window system's event queue stays quiet.
            SDL_JoystickEventState(SDL_IGNORE);
            SDL_GameControllerEventState(SDL_IGNORE);
        }
    }
    return state.available;
}

// Each read runs Refresh first, so plugging and unplugging show up without events. On false, out
// is left untouched.
bool SdlReadJoystick(UINT slot, JoystickReading* out) {
    if (!SdlJoysticksAvailable() || slot >= kJoystickSlots) return false;
    Refresh();
    Slot& entry = State().slots[slot];
    if (entry.joystick == nullptr) return false;
    if (entry.controller != nullptr) {
        ReadController(entry.controller, out);
    } else {
        ReadJoystick(entry.joystick, out);
    }
    out->vendor = SDL_JoystickGetVendor(entry.joystick);
    out->product = SDL_JoystickGetProduct(entry.joystick);
    return true;
}

}  // namespace detail::sdl

namespace Testing {

// Returns a key from 1 up, or -1 on failure. The handle opened here is separate from the one
// Refresh opens for the slot; SDL counts the opens.
int SdlAttachVirtualJoystick(bool gameController) {
    if (!detail::sdl::SdlJoysticksAvailable()) return -1;
    const int device = gameController ? SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 6, 15, 0)
                                      : SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_UNKNOWN, 3, 4, 1);
    if (device < 0) return -1;
    SDL_Joystick* joystick = SDL_JoystickOpen(device);
    if (joystick == nullptr) return -1;
    static int nextKey = 1;
    // Keys are not reused, so an old key cannot reach a newer device.
    const int key = nextKey++;
    TestDevices()[key] = TestDevice{joystick, SDL_JoystickInstanceID(joystick)};
    return key;
}

// SDL applies the value at its next joystick update, which the next SdlReadJoystick makes.
// Clamping keeps 40000 from wrapping round to a negative position; it becomes 32767.
bool SdlSetVirtualJoystickAxis(int key, int axis, int value) {
    TestDevice* device = FindTestDevice(key);
    return device != nullptr && SDL_JoystickSetVirtualAxis(device->joystick, axis,
                                                           static_cast<Sint16>(std::clamp(value, -32768, 32767))) == 0;
}

bool SdlSetVirtualJoystickButton(int key, int button, bool down) {
    TestDevice* device = FindTestDevice(key);
    return device != nullptr &&
           SDL_JoystickSetVirtualButton(device->joystick, button, down ? SDL_PRESSED : SDL_RELEASED) == 0;
}

bool SdlSetVirtualJoystickHat(int key, int hat, int sdlHatValue) {
    TestDevice* device = FindTestDevice(key);
    return device != nullptr && SDL_JoystickSetVirtualHat(device->joystick, hat, static_cast<Uint8>(sdlHatValue)) == 0;
}

bool SdlDetachVirtualJoystick(int key) {
    TestDevice* device = FindTestDevice(key);
    if (device == nullptr) return false;
    // Copied because erasing the entry below destroys what device points to.
    const SDL_JoystickID instance = device->instance;
    SDL_JoystickClose(device->joystick);
    TestDevices().erase(key);
    // SDL detaches by device index, which may have shifted since the attach, so the index is
    // looked up by instance id. The slot's own handle is closed by the next Refresh.
    const int count = SDL_NumJoysticks();
    for (int index = 0; index < count; ++index) {
        if (SDL_JoystickGetDeviceInstanceID(index) == instance) return SDL_JoystickDetachVirtual(index) == 0;
    }
    return false;
}

}  // namespace Testing

}  // namespace Host
