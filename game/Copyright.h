// The game's name and copyright line: together they make the window title, and the copyright
// line is drawn on the logo screen as well.
#pragma once

#include <string>
#include <string_view>

namespace Tobbel {

inline constexpr std::string_view GameName = "Tobbel";
inline constexpr std::string_view TitleSeparator = " ";
inline constexpr std::string_view CopyrightLine = "(C) 2025-2026 Studio Vesk - Renzo Vescovi";
static_assert(CopyrightLine.size() == 41, "the copyright line fills exactly 41 characters");

// "Tobbel" + " " + the copyright line.
inline std::string WindowTitle() {
    std::string title(GameName);
    title += TitleSeparator;
    title += CopyrightLine;
    return title;
}

}  // namespace Tobbel
