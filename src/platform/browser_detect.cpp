// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/browser_detect.hpp"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include <unistd.h>

#include "platform/xdg_desktop.hpp"

namespace quorvel {

// Recognises the default web browser from the desktop's http handler command and converts the
// browser choice to and from the settings file's digit. detect_default_browser reads the command
// through a KeyValueSource, recognise_browser strips env wrappers and assignments through
// program_of and matches the program's file name against the two family lists, and find_in_path
// then turns a bare name into a full path. browser_of_digit and stored_browser_kind map the digit
// both ways, keeping an unknown digit so it is written back as read.
const std::vector<std::string>& chromium_family() {
    static const std::vector<std::string> names{
        "chromium",           "chromium-browser",       "google-chrome", "google-chrome-stable",
        "google-chrome-beta", "google-chrome-unstable", "chrome"};
    return names;
}

const std::vector<std::string>& firefox_family() {
    static const std::vector<std::string> names{"firefox", "firefox-esr", "firefox-bin"};
    return names;
}

namespace {

// A VAR=value word: an '=' after at least one character and no '/' before it, so FOO=/bin passes
// but /opt/a=b does not.
bool is_env_assignment(const std::string& arg) {
    const auto eq = arg.find('=');
    return eq != std::string::npos && eq > 0 && arg.find('/') > eq;
}

// The program an Exec-style command starts, with `env [-options] [VAR=value…]` in front skipped.
std::string program_of(std::string_view command) {
    const std::vector<std::string> args = split_exec_line(command);
    std::size_t i = 0;
    // Only the file name is compared, so both env and /usr/bin/env are skipped.
    if (i < args.size() && std::filesystem::path(args[i]).filename() == "env") {
        ++i;
        while (i < args.size() && (is_env_assignment(args[i]) || args[i].starts_with('-'))) {
            // These options of env take the next word as their value.
            const bool takes_value =
                args[i] == "-u" || args[i] == "-C" || args[i] == "--unset" || args[i] == "--chdir";
            i += takes_value ? 2 : 1;
        }
    }
    while (i < args.size() && is_env_assignment(args[i])) ++i;
    // Example: env -u X FOO=1 /usr/bin/firefox %u skips env, -u with X, then FOO=1, and returns
    // /usr/bin/firefox; only options or assignments give an empty result.
    return i < args.size() ? args[i] : std::string();
}

std::optional<BrowserKind> family_kind(const std::string& program) {
    const std::string name = std::filesystem::path(program).filename().string();
    const auto in = [&name](const std::vector<std::string>& family) {
        return std::find(family.begin(), family.end(), name) != family.end();
    };
    // The match is exact and case-sensitive on the file name alone; the Chromium list is checked
    // first.
    if (in(chromium_family())) return BrowserKind::chromium_family;
    if (in(firefox_family())) return BrowserKind::firefox_family;
    return std::nullopt;
}

}  // namespace

std::optional<BrowserKind> recognise_browser(std::string& command, BrowserValues& browser) {
    const std::string program = program_of(command);
    const std::optional<BrowserKind> kind = program.empty() ? std::nullopt : family_kind(program);
    if (!kind) return std::nullopt;
    // The command becomes the program word, keeping any directory it had, and the new
    // BrowserValues resets unrecognised_digit to 0.
    command = program;
    browser = BrowserValues{*kind, program};
    return kind;
}

BrowserValues browser_of_digit(int digit, std::string path) {
    static constexpr BrowserKind kinds[] = {BrowserKind::not_set, BrowserKind::chromium_family,
                                            BrowserKind::firefox_family, BrowserKind::none_wanted};
    // Any digit outside 0..3 is kept in unrecognised_digit, so stored_browser_kind writes it back
    // unchanged.
    if (digit >= 0 && digit <= 3) return {kinds[digit], std::move(path)};
    return {BrowserKind::unrecognised, std::move(path), digit};
}

std::string stored_browser_kind(const BrowserValues& browser) {
    switch (browser.kind) {
        case BrowserKind::never_chosen:
            return "";
        case BrowserKind::not_set:
            return "0";
        case BrowserKind::chromium_family:
            return "1";
        case BrowserKind::firefox_family:
            return "2";
        case BrowserKind::none_wanted:
            return "3";
        case BrowserKind::unrecognised:
            break;
    }
    // Only unrecognised reaches here; a digit 7 read by browser_of_digit is written again as "7".
    return std::to_string(browser.unrecognised_digit);
}

std::optional<std::string> find_in_path(std::string_view name, std::string_view path_env) {
    // A name containing '/' is already a path and is not searched, so detect_default_browser keeps
    // it as read.
    if (name.empty() || name.find('/') != std::string_view::npos) return std::nullopt;
    std::size_t start = 0;
    // Using <= also visits the empty entry after a trailing ':'; empty and relative entries are
    // skipped, so an empty PATH finds nothing.
    while (start <= path_env.size()) {
        auto end = path_env.find(':', start);
        if (end == std::string_view::npos) end = path_env.size();
        const std::string_view dir = path_env.substr(start, end - start);
        if (!dir.empty() && dir.front() == '/') {
            const std::filesystem::path candidate = std::filesystem::path(dir) / name;
            std::error_code ec;
            if (std::filesystem::is_regular_file(candidate, ec) && ::access(candidate.c_str(), X_OK) == 0)
                return candidate.string();
        }
        start = end + 1;
    }
    return std::nullopt;
}

void detect_default_browser(const KeyValueSource& keys, BrowserValues& browser, std::string_view path_env) {
    std::string found;
    // A missing key or a program outside both families leaves browser as it was.
    if (!keys.read_value(http_command_key, "", found) || !recognise_browser(found, browser)) return;
    // A desktop entry usually names its program without a directory; the settings keep a full path.
    if (auto full = find_in_path(browser.path, path_env)) browser.path = *full;
}

}  // namespace quorvel
