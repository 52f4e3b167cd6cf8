#include "assets/AssetPath.h"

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
    if (cut == std::string::npos) cut = normal.find_last_of(':');
    if (cut == std::string::npos) return {};
    return normal.substr(0, cut + 1);
}

std::string FileNameOf(const std::string& path) {
    const std::string folder = DirectoryOf(path);
    if (folder.empty()) return path;
    return path.substr(folder.size());
}

std::string WithTrailingSeparator(const std::string& path) {
    if (path.empty() || path.back() == '/' || path.back() == '\\') return path;
    return path + '\\';
}

bool EnsureDirectory(const std::string& path) {
    if (PathExists(path)) return true;
    return Host::CreateDirectoryA(path.c_str(), nullptr);
}

std::string ResolveAssetPath(const std::string& path) {
    if (PathExists(path)) return path;
    return AssetFallbackPrefix + FileNameOf(path);
}

}  // namespace VeskUtility
