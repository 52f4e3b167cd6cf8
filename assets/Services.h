// The shell services and the one error box of the game.
#pragma once

#include <string>

namespace VeskUtility {

// Opens a document or web address with the desktop's default application; true when the
// shell accepted it.
bool OpenWithShell(const std::string& target);

// The user's local application data folder, or "" when there is none that narrow text can
// name.
std::string LocalAppDataFolder();

// A task-modal error box with the text and caption; returns once it was dismissed.
void ShowError(const std::string& text, const std::string& caption);

}  // namespace VeskUtility
