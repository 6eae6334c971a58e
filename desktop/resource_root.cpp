#include "desktop/resource_root.h"

#include <filesystem>
#include <system_error>

namespace desktop {

namespace fs = std::filesystem;

std::string installedResources(const std::string& executable) {
    if (executable.empty()) return {};
    std::error_code ec;
    fs::path dir = fs::path(executable).parent_path() / CANDY_INSTALLED_RESOURCES;
    if (!fs::is_directory(dir, ec)) return {};
    fs::path canonical = fs::weakly_canonical(dir, ec);
    return (ec ? dir : canonical).string();
}

std::string defaultResources(const std::string& buildTree) {
    std::error_code ec;
    fs::path self = fs::read_symlink("/proc/self/exe", ec);
    std::string installed = ec ? std::string() : installedResources(self.string());
    return installed.empty() ? buildTree : installed;
}

}  // namespace desktop
