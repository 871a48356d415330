// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/browser_search.hpp"

#include <algorithm>
#include <system_error>

#include <sys/stat.h>
#include <unistd.h>

#include "common/text.hpp"
#include "platform/browser_detect.hpp"

namespace quorvel {

namespace fs = std::filesystem;

// Looks for an installed browser executable of a chosen family, first on PATH and otherwise by
// walking directory trees. browser_search_roots gathers absolute PATH directories plus fixed
// install roots, search_targets_for upper-cases the family's names, and BrowserSearch::search
// walks each root through search_tree, testing entries with matches. targets_, walked_,
// files_seen_, search_target_ and stopped_ persist across roots, so a directory reached twice is
// listed once and stopped_ ends every level.
bool is_pseudo_file_system(const fs::path& dir) {
    const fs::path norm = dir.lexically_normal();
    auto it = norm.begin();
    // Relative paths never match, and "/procfs" is not caught because the whole second component
    // is compared.
    if (it == norm.end() || *it != "/") return false;
    ++it;
    return it != norm.end() && (*it == "proc" || *it == "sys" || *it == "dev");
}

std::vector<fs::path> browser_search_roots(std::string_view path_env) {
    std::vector<fs::path> roots;
    const auto add = [&roots](const fs::path& p) {
        if (!p.is_absolute() || is_pseudo_file_system(p)) return;
        fs::path norm = p.lexically_normal();
        // A trailing slash survives lexically_normal as an empty file name, so "/usr/bin/" is cut
        // to "/usr/bin" to compare equal with other spellings.
        if (norm.has_filename() == false && norm != "/") norm = norm.parent_path();
        if (std::find(roots.begin(), roots.end(), norm) == roots.end()) roots.push_back(norm);
    };
    std::size_t start = 0;
    while (start < path_env.size()) {
        auto end = path_env.find(':', start);
        if (end == std::string_view::npos) end = path_env.size();
        if (end > start) add(fs::path(path_env.substr(start, end - start)));
        start = end + 1;
    }
    // Fixed roots follow the PATH entries; one already added from PATH is not repeated.
    for (const char* r : {"/usr", "/opt", "/snap", "/usr/local"}) add(r);
    return roots;
}

std::vector<std::string> search_targets_for(int option) {
    std::vector<std::string> targets;
    // Option 1 chooses Chromium names and every other value Firefox; upper case lets matches
    // ignore case.
    for (const auto& n : option == 1 ? chromium_family() : firefox_family())
        targets.push_back(to_upper_ascii(n));
    return targets;
}

std::optional<std::string> browser_on_path(int option, std::string_view path_env) {
    if (path_env.empty()) return std::nullopt;
    std::size_t start = 0;
    // Directories are tried in PATH order and names in family order within each, so an earlier
    // directory wins over an earlier name.
    while (start <= path_env.size()) {
        auto end = path_env.find(':', start);
        if (end == std::string_view::npos) end = path_env.size();
        const std::string dir(path_env.substr(start, end - start));
        start = end + 1;
        // Relative entries would depend on where the program was started from.
        if (dir.empty() || dir.front() != '/') continue;
        for (const std::string& name : option == 1 ? chromium_family() : firefox_family()) {
            const fs::path candidate = fs::path(dir) / name;
            std::error_code ec;
            if (fs::is_regular_file(candidate, ec) && ::access(candidate.c_str(), X_OK) == 0)
                return candidate.string();
        }
    }
    return std::nullopt;
}

bool BrowserSearch::matches(const fs::directory_entry& entry) const {
    const std::string upper = to_upper_ascii(entry.path().filename().string());
    if (std::find(targets_.begin(), targets_.end(), upper) == targets_.end()) return false;
    return ::access(entry.path().c_str(), X_OK) == 0;
}

void BrowserSearch::search_tree(const fs::path& current, int& hit) {
    if (is_pseudo_file_system(current)) return;
    struct stat st {};
    if (::stat(current.c_str(), &st) != 0) return;
    // stat follows links, so (device, inode) identifies a directory however it was reached; one
    // already walked, such as /usr/local after /usr, is skipped.
    if (!walked_
             .insert({static_cast<unsigned long long>(st.st_dev), static_cast<unsigned long long>(st.st_ino)})
             .second)
        return;

    std::vector<fs::path> subdirs;
    std::error_code ec;
    fs::directory_iterator it(current, fs::directory_options::skip_permission_denied, ec);
    // All files of this directory are tested before any subdirectory is entered; an iteration
    // error ends the listing without a report.
    for (; !ec && !stopped_ && it != fs::directory_iterator(); it.increment(ec)) {
        const fs::directory_entry& entry = *it;
        std::error_code e2;
        if (entry.is_symlink(e2)) {
            // A link counts as the file it names, but a linked directory is never entered.
            if (!entry.is_regular_file(e2)) continue;
        } else if (entry.is_directory(e2)) {
            subdirs.push_back(entry.path());
            continue;
        } else if (!entry.is_regular_file(e2)) {
            continue;
        }
        ++files_seen_;
        if (on_file_) on_file_(entry.path());
        if (matches(entry)) {
            // A hit returns at once, leaving subdirectories unvisited and search_target_ holding
            // the found path.
            hit = 1;
            search_target_ = entry.path().string();
            return;
        }
    }
    for (const auto& dir : subdirs) {
        search_tree(dir, hit);
        if (hit == 1 || stopped_) return;
    }
}

bool BrowserSearch::search(const std::vector<fs::path>& roots) {
    for (const auto& root : roots) {
        // hit restarts at 0 for each root, but walked_ is not cleared, so all roots share one
        // visited set.
        int hit = 0;
        search_tree(root, hit);
        if (hit == 1) return true;
        if (stopped_) return false;
    }
    return false;
}

}  // namespace quorvel
