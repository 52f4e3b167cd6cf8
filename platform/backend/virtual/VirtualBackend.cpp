// The virtual backend: no screen, no sound card, no joystick, no font files.
#include "platform/backend/Devices.h"
#include "platform/backend/virtual/VirtualAudio.h"
#include "platform/backend/virtual/VirtualDisplay.h"
#include "platform/backend/virtual/VirtualFonts.h"
#include "platform/backend/virtual/VirtualJoysticks.h"
#include "platform/backend/virtual/VirtualPictures.h"

namespace Host::detail {

namespace {

// Gives each device class a factory of the same plain form, returning the base type, so its
// address can be stored in the table below.
template <typename Device, typename Made>
std::unique_ptr<Device> Make() {
    return std::make_unique<Made>();
}

}  // namespace

const Backend& VirtualBackend() {
    // The entries are positional and must follow the order of Backend's members. The table is
    // built on the first call and shared by later ones; devices are created only when a factory is
    // called.
    static const Backend backend{"virtual",
                                 Make<Display, VirtualDisplay>,
                                 Make<AudioDevice, VirtualAudio>,
                                 Make<JoystickDevice, VirtualJoysticks>,
                                 Make<FontEngine, VirtualFonts>,
                                 Make<PictureDecoder, VirtualPictures>};
    return backend;
}

}  // namespace Host::detail
