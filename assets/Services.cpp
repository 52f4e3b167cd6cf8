/*
 * Passes the game's Latin-1 strings through ToWide to the wide shell and message box calls, and
 * brings the folder path back through ToNarrow.
 */
#include "assets/Services.h"

#include "assets/TextUtil.h"
#include "platform/services/MessageBox.h"
#include "platform/services/Shell.h"

namespace VeskUtility {

bool OpenWithShell(const std::string& target) {
    const std::u16string wide = ToWide(target);
    const Host::HINSTANCE result = Host::ShellExecuteW(nullptr, u"open", wide.c_str(), nullptr, nullptr, Host::SW_SHOW);
    // The handle is really a number: 32 and below are error codes, so 32 gives false and 33 true.
    return reinterpret_cast<std::intptr_t>(result) > 32;
}

std::string LocalAppDataFolder() {
    char16_t path[Host::MAX_PATH] = {};
    if (Host::SHGetFolderPathW(nullptr, Host::CSIDL_LOCAL_APPDATA, nullptr, Host::SHGFP_TYPE_CURRENT, path) < 0) {
        return {};
    }
    const std::u16string folder(path);
    // A folder that narrow text cannot name would turn into another, wrong folder.
    for (char16_t unit : folder) {
        // U+0100, for example, would lose its high byte in ToNarrow and become a zero byte.
        if (unit > 0xFF) return {};
    }
    return ToNarrow(folder);
}

void ShowError(const std::string& text, const std::string& caption) {
    const std::u16string wideText = ToWide(text);
    const std::u16string wideCaption = ToWide(caption);
    Host::MessageBoxW(nullptr, wideText.c_str(), wideCaption.c_str(), Host::MB_TASKMODAL | Host::MB_ICONERROR);
}

}  // namespace VeskUtility
