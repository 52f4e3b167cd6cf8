// Linked instead of the SDL backend into the build that has none (tobbel_platform_virtual).
#include "platform/backend/Devices.h"

namespace Host::detail {

const Backend* SdlBackend() { return nullptr; }

}  // namespace Host::detail
