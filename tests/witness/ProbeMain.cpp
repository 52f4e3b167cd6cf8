// The probe's command line: witness_probe [--pixels FILE] [--only SCENARIO]
#include <cstdio>
#include <cstring>
#include <string>

#include "Probe.h"

namespace Witness {

// digits is a minimum width padded with zeros, not a limit: Hex(0x1f, 6) gives 00001f, while an
// eight-digit value passed with 6 still comes out in full.
std::string Hex(std::uint32_t value, int digits) {
    char text[16];
    std::snprintf(text, sizeof text, "%0*x", digits, static_cast<unsigned>(value));
    return text;
}

bool Log::Scenario(const std::string& name) {
    // rfind with position 0 can only match at the start, so only_ works as a prefix: "menu" would
    // let both menu-open and menu-close run. A skipped scenario leaves scenario_ at the last one
    // started.
    if (!only_.empty() && name.rfind(only_, 0) != 0) return false;
    scenario_ = name;
    std::fprintf(out_, "== %s\n", name.c_str());
    std::fflush(out_);
    return true;
}

void Log::Line(const std::string& text) {
    std::fprintf(out_, "  %s\n", text.c_str());
    std::fflush(out_);
}

void Log::Pixels(const std::string& stepName, Host::HDC dc, int width, int height) {
    std::string step = stepName;  // one word, for the comparison
    // Spaces separate the fields of the log line, so one inside the step name would shift the
    // fields after it.
    for (char& c : step)
        if (c == ' ') c = '-';
    std::uint32_t hash = 2166136261u;  // FNV-1a over the colours, row by row
    std::string dump;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            std::uint32_t c = Host::GetPixel(dc, x, y);
            // Takes the colour lowest byte first, which for a COLORREF is red, green, blue and
            // then the top byte. The product wraps at 32 bits, as FNV-1a expects.
            for (int b = 0; b < 4; ++b) {
                hash ^= (c >> (8 * b)) & 0xFF;
                hash *= 16777619u;
            }
            if (pixels_ != nullptr) {
                dump += ' ';
                dump += Hex(c, 6);
            }
        }
    }
    Line("pixels " + step + " " + std::to_string(width) + "x" + std::to_string(height) + " " + Hex(hash));
    if (pixels_ != nullptr) {
        std::fprintf(pixels_, "%s|%s|%d|%d|%s\n", scenario_.c_str(), step.c_str(), width, height, dump.c_str());
        std::fflush(pixels_);
    }
}

}  // namespace Witness

int main(int argc, char** argv) {
    std::FILE* pixels = nullptr;
    std::string only;
    for (int i = 1; i < argc; ++i) {
        // An option given last without its value fails the i + 1 test and ends in the usage
        // message, as an unknown argument does.
        if (std::strcmp(argv[i], "--pixels") == 0 && i + 1 < argc) {
            pixels = std::fopen(argv[++i], "w");
            if (pixels == nullptr) {
                std::fprintf(stderr, "witness_probe: cannot write %s\n", argv[i]);
                return 2;
            }
        } else if (std::strcmp(argv[i], "--only") == 0 && i + 1 < argc) {
            only = argv[++i];
        } else {
            std::fprintf(stderr, "usage: witness_probe [--pixels FILE] [--only SCENARIO-PREFIX]\n");
            return 2;
        }
    }
    if (!Witness::StartTarget()) {
        std::fprintf(stderr, "witness_probe: no display\n");
        return 3;
    }
    std::printf("# witness probe on %s\n", Witness::TargetName());
    Witness::Log log(stdout, pixels, only);
    Witness::RunDrawingScenarios(log);
    Witness::RunMessageScripts(log);
    std::printf("# end\n");
    if (pixels != nullptr) std::fclose(pixels);
    return 0;
}
