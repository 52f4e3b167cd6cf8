// The witness probe: drawing scenarios and message scripts written only against Host names, so
// that the same source runs on our host (virtual display, manual clock) and on Win32 itself.
// Each scenario prints a block of log lines; drawing steps print a hash of their pixels and,
// when asked, the pixels themselves, so that a comparison can say how many differ.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/HostTypes.h"
#include "platform/controls/Controls.h"
#include "platform/gdi/Gdi.h"
#include "platform/services/MessageBox.h"
#include "platform/window/Menu.h"
#include "platform/window/Window.h"

namespace Witness {

class Log {
public:
    Log(std::FILE* out, std::FILE* pixels, std::string only) : out_(out), pixels_(pixels), only_(std::move(only)) {}
    // False when the run is limited to other scenarios; the scenario is then skipped.
    bool Scenario(const std::string& name);
    void Line(const std::string& text);
    // One step's pixels: the hash goes to the log, the pixels to the pixel file.
    void Pixels(const std::string& step, Host::HDC dc, int width, int height);
    const std::string& Current() const { return scenario_; }

private:
    std::FILE* out_;
    std::FILE* pixels_;
    std::string only_;
    std::string scenario_;
};

std::string Hex(std::uint32_t value, int digits = 8);
// Our text type as the Host calls that take it without an adapter of their own.
inline const Host::WCHAR* W(const char16_t* text) { return reinterpret_cast<const Host::WCHAR*>(text); }

void RunDrawingScenarios(Log& log);
void RunMessageScripts(Log& log);

// What each target does before the probe starts: our host picks its virtual display and the
// manual clock; Win32 needs nothing. False when no display can be had.
bool StartTarget();
const char* TargetName();

}  // namespace Witness
