// On Windows the host is Win32 itself; see platform/win32/Win32Host.h.
#pragma once

#include "platform/win32/Win32Host.h"
