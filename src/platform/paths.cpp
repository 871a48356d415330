// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/paths.hpp"

#include <system_error>

namespace quorvel {

namespace fs = std::filesystem;

AppPaths choose_app_paths(const fs::path& app_dir, bool build_tree, std::string_view xdg_config_home,
                          std::string_view home) {
    // In a build tree both directories are app_dir, so the user's files stay beside the programs
    // and the environment is not read at all.
    AppPaths p{app_dir, app_dir};
    if (build_tree) return p;
    // Only an absolute $XDG_CONFIG_HOME is used: "/x" gives /x/quorvel, while "" or "cfg" with
    // HOME "/home/u" gives /home/u/.config/quorvel.
    const fs::path config = !xdg_config_home.empty() && xdg_config_home.front() == '/'
                                ? fs::path(xdg_config_home)
                                : fs::path(home) / ".config";
    p.user_dir = config / "quorvel";
    return p;
}

fs::path settings_to_read(const AppPaths& paths, std::string_view ini_name) {
    std::error_code ec;
    fs::path own = paths.user(ini_name);
    // The shipped file is chosen only when the user's file is absent and the shipped one exists. A
    // failing exists() reads as absent, so with neither file the user's path is returned.
    if (!fs::exists(own, ec) && fs::exists(paths.data(ini_name), ec)) return paths.data(ini_name);
    return own;
}

bool is_build_tree(const fs::path& app_dir) {
    std::error_code ec;
    // With the error_code overload, an unreadable app_dir counts as an installed copy instead of
    // throwing.
    return fs::is_regular_file(app_dir / build_tree_marker, ec);
}

void remove_directory(const fs::path& tmp_dir) {
    std::error_code ec;
    fs::remove_all(tmp_dir, ec);
}

}  // namespace quorvel
