/*
 * Splits, joins and resolves paths as strings, asking the host only for attributes, folder
 * creation and the current directory. FileNameOf cuts at the length DirectoryOf returns, and
 * ResolveAssetPath puts that file name behind the fallback prefix when the given path does not
 * exist. FullPath fetches the current folder and leaves the joining to FullPathIn, which works on
 * the text alone.
 */
#include "assets/AssetPath.h"

#include <cctype>
#include <vector>

#include "platform/services/Files.h"

namespace VeskUtility {

bool PathExists(const std::string& path) {
    return Host::GetFileAttributesA(path.c_str()) != Host::INVALID_FILE_ATTRIBUTES;
}

std::string ReplaceChar(const std::string& text, char find, char replacement) {
    std::string out = text;
    for (char& ch : out) {
        if (ch == find) ch = replacement;
    }
    return out;
}

std::string DirectoryOf(const std::string& path) {
    const std::string normal = ReplaceChar(path, '/', '\\');
    std::size_t cut = normal.find_last_of('\\');
    // A colon counts only when there is no separator: "C:a.bmp" gives "C:", while "a.bmp" has
    // neither and gives "".
    if (cut == std::string::npos) cut = normal.find_last_of(':');
    if (cut == std::string::npos) return {};
    return normal.substr(0, cut + 1);
}

std::string FileNameOf(const std::string& path) {
    const std::string folder = DirectoryOf(path);
    if (folder.empty()) return path;
    // ReplaceChar keeps the length, so the folder's size is also an offset into the unchanged
    // path: "a/b.bmp" has the folder "a\", 2 bytes, which leaves "b.bmp".
    return path.substr(folder.size());
}

std::string WithTrailingSeparator(const std::string& path) {
    if (path.empty() || path.back() == '/' || path.back() == '\\') return path;
    return path + '\\';
}

bool EnsureDirectory(const std::string& path) {
    if (PathExists(path)) return true;
    if (Host::CreateDirectoryA(path.c_str(), nullptr)) return true;
    // Another game may have made it between the test and the making.
    const Host::DWORD attributes = Host::GetFileAttributesA(path.c_str());
    return attributes != Host::INVALID_FILE_ATTRIBUTES && (attributes & Host::FILE_ATTRIBUTE_DIRECTORY) != 0;
}

std::string ResolveAssetPath(const std::string& path) {
    if (PathExists(path)) return path;
    return AssetFallbackPrefix + FileNameOf(path);
}

std::string FullPathIn(const std::string& folder, const std::string& path) {
    const std::string normal = ReplaceChar(path, '\\', '/');
    const std::string joined =
        !normal.empty() && normal.front() == '/' ? normal : ReplaceChar(folder, '\\', '/') + '/' + normal;
    // A Windows folder starts with its drive ("C:/..."), which stays the root.
    std::string root;
    if (joined.size() >= 2 && joined[1] == ':' && std::isalpha(static_cast<unsigned char>(joined[0]))) {
        root = joined.substr(0, 2);
    }
    std::vector<std::string> parts;
    std::size_t start = root.size();
    // When start equals the size, the part is empty and dropped, and start then passes the size.
    // "C:/game/../a.bmp" pushes game, pops it, pushes a.bmp and gives "C:/a.bmp".
    while (start <= joined.size()) {
        std::size_t slash = joined.find('/', start);
        if (slash == std::string::npos) slash = joined.size();
        const std::string part = joined.substr(start, slash - start);
        if (part == "..") {
            if (!parts.empty()) parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        start = slash + 1;
    }
    std::string out = root;
    for (const std::string& part : parts) {
        out += '/';
        out += part;
    }
    // With no parts left the bare root still needs its slash: "/" or "C:/".
    return out.size() == root.size() ? out + "/" : out;
}

std::string FullPath(const std::string& path) {
    const Host::DWORD needed = Host::GetCurrentDirectoryA(0, nullptr);
    if (needed == 0) return {};
    std::string folder(needed, '\0');
    const Host::DWORD length = Host::GetCurrentDirectoryA(needed, folder.data());
    // The first call's count includes the terminating zero, the second's does not. A length of
    // needed or more means the name grew between the calls and did not fit the buffer.
    if (length == 0 || length >= needed) return {};
    folder.resize(length);
    return FullPathIn(folder, path);
}

}  // namespace VeskUtility
