// SPDX-License-Identifier: GPL-3.0-or-later
#include "config/sites.hpp"

#include <algorithm>

#include "common/file_io.hpp"
#include "common/sjis.hpp"
#include "common/text.hpp"
#include "common/web_address.hpp"

namespace quorvel {

namespace {

std::string line_warning(std::size_t number, std::string_view what) {
    return std::string(sites_file_name) + " line " + std::to_string(number) + ": " + std::string(what);
}

}  // namespace

std::string_view site_key(Site site) { return site_keys[static_cast<std::size_t>(site)].key; }

std::optional<std::string> Sites::address(Site site, std::string_view path) const {
    const std::string& base = values[static_cast<std::size_t>(site)];
    if (base.empty()) return std::nullopt;
    if (!site_keys[static_cast<std::size_t>(site)].is_host || path.empty()) return base;
    std::string_view b = base;
    while (b.ends_with('/')) b.remove_suffix(1);
    std::string out(b);
    if (!path.starts_with('/')) out += '/';
    out += path;
    return out;
}

// Lines are counted before blank and "#" lines are skipped, so warning numbers match the file's
// own lines. A later line for a key overrides an earlier one, and an empty value clears it.
Sites read_sites_text(std::string_view text) {
    Sites sites;
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);  // a BOM left by an editor
    std::size_t number = 0;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view raw = text.substr(0, end);
        // With no newline left, the rest is the last line and the text empties, ending the loop.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        ++number;
        if (raw.ends_with('\r')) raw.remove_suffix(1);
        const std::string line = trim(raw);
        if (line.empty() || line.front() == '#') continue;
        const std::size_t eq = line.find('=');
        if (eq == std::string::npos) {
            sites.warnings.push_back(line_warning(number, "no \"=\""));
            continue;
        }
        const std::string key = trim(std::string_view(line).substr(0, eq));
        const std::string value = trim(std::string_view(line).substr(eq + 1));
        const auto it =
            std::find_if(site_keys.begin(), site_keys.end(), [&](const SiteKey& k) { return k.key == key; });
        if (it == site_keys.end()) {
            sites.warnings.push_back(line_warning(number, "unknown key " + key + " ignored"));
            continue;
        }
        std::string& slot = sites.values[static_cast<std::size_t>(it->site)];
        if (value.empty()) {
            slot.clear();
            continue;
        }
        // A rejected address also clears the slot, so an earlier valid line for the same key does
        // not survive it.
        if (auto problem = web_address_problem(value)) {
            slot.clear();
            sites.warnings.push_back(line_warning(number, key + " " + *problem + "; left unconfigured"));
            continue;
        }
        slot = value;
    }
    return sites;
}

Result<Sites> read_sites(const std::filesystem::path& path) {
    auto bytes = read_file_bytes(path);
    if (!bytes) {
        // A missing file yields all sites unconfigured and no warnings.
        if (bytes.error().code == ErrorCode::missing) return Sites{};
        return bytes.error();
    }
    return read_sites_text(as_chars(*bytes));
}

}  // namespace quorvel
