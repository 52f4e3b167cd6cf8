// The asset folder rule and the path-string operations behind it. Paths are narrow strings in
// Windows form: "\" separates folders, "/" is accepted too, a drive with its colon may lead.
#pragma once

#include <string>

namespace VeskUtility {

inline constexpr char AssetFolderPrefix[] = "..\\images_games\\";
inline constexpr char AssetFallbackPrefix[] = "images_games\\";

// True when a file or a folder of that name exists.
bool PathExists(const std::string& path);

// Copy of text with every byte equal to find replaced; the length never changes.
std::string ReplaceChar(const std::string& text, char find, char replacement);

// The folder part with its closing separator (slashes given back as backslashes), a bare
// "C:" for a drive with no separator, or "".
std::string DirectoryOf(const std::string& path);

// The part after DirectoryOf, taken from the path as given.
std::string FileNameOf(const std::string& path);

// The path with a backslash appended unless it is empty or already ends in "\" or "/".
std::string WithTrailingSeparator(const std::string& path);

// True when the folder exists afterwards; makes one level only.
bool EnsureDirectory(const std::string& path);

// The path itself when it exists, else "images_games\" followed by its file name (not tested).
std::string ResolveAssetPath(const std::string& path);

// The path made absolute against folder (itself absolute), "/" between the parts, "." and ".."
// parts worked out by name (".." at the root stays at the root). A path that starts with a
// separator is absolute already.
std::string FullPathIn(const std::string& folder, const std::string& path);

// FullPathIn of the current folder, or "" when the current folder cannot be named.
std::string FullPath(const std::string& path);

}  // namespace VeskUtility
