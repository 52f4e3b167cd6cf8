#include "forms/PlayerName.h"

namespace VeskUtility {

std::string PlayerName;

}  // namespace VeskUtility
