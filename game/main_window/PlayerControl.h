// The player's input handling runs on every second frame tick only.
#pragma once

namespace Tobbel {

// Clears the process-wide input toggle, as at program start.
void ResetInputToggle();

}  // namespace Tobbel
