// The last name accepted by the name entry form; "" until one is accepted. It keeps its
// value for the rest of the run, from one game to the next.
#pragma once

#include <string>

namespace VeskUtility {

extern std::string PlayerName;

}  // namespace VeskUtility
