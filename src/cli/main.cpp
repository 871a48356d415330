// SPDX-License-Identifier: GPL-3.0-or-later
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/command.hpp"
#include "cli/help.hpp"
#include "common/clock.hpp"
#include "config/identity.hpp"

namespace {

using namespace quorvel;
using namespace quorvel::cli;

// The command table; each command lives in a file of its own.
const std::map<std::string, CommandFunction>& commands() {
    // A std::map keeps the names sorted, so usage lists the commands alphabetically.
    static const std::map<std::string, CommandFunction> table{
        {"calendar", &run_calendar},     {"data", &run_data},     {"fare", &run_fare},
        {"fare-sheet", &run_fare_sheet}, {"hotels", &run_hotels}, {"inquiry", &run_inquiry},
        {"search", &run_search},
    };
    return table;
}

std::filesystem::path executable_dir() {
    std::error_code ec;
    // The executable's folder comes from the /proc/self/exe link; when it cannot be read, the
    // current folder is used instead.
    auto p = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::current_path() : p.parent_path();
}

int usage(std::ostream& err) {
    err << "usage: quorvel-cli COMMAND [--data DIR] [--today YYYY/MM/DD] [OPTIONS]\ncommands:";
    for (const auto& [name, fn] : commands()) err << ' ' << name;
    err << '\n';
    return exit_usage;
}

// --help, help [COMMAND], COMMAND --help and --version; nothing when the arguments ask for none.
std::optional<int> help(const std::vector<std::string>& args) {
    const auto asks_help = [](const std::string& a) { return a == "--help" || a == "-h"; };
    // The caller passes a non-empty list, so args[0] always exists.
    if (args[0] == "--version") {
        std::cout << "quorvel-cli " << Identity{}.app_version << '\n';
        return exit_ok;
    }
    // --help or -h first, or "help" alone, gives the overall help.
    if (asks_help(args[0]) || (args[0] == "help" && args.size() == 1)) {
        write_overall_help(std::cout);
        return exit_ok;
    }
    // For "help X", args[1] exists because the one-word case returned above.
    const std::string& command = args[0] == "help" ? args[1] : args[0];
    // Without "help" first, only a --help or -h after the command word asks for its help;
    // otherwise nothing is returned and the command runs.
    if (args[0] != "help" && std::none_of(args.begin() + 1, args.end(), asks_help)) return std::nullopt;
    if (write_command_help(std::cout, command)) return exit_ok;
    // "help nosuch" or "nosuch --help" ends with the short usage and exit_usage.
    std::cerr << "quorvel-cli: unknown command: " << command << '\n';
    return usage(std::cerr);
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty()) return usage(std::cerr);
    {
        // Help does not depend on where the data is.
        std::vector<std::string> words;
        // --data and --today pairs are skipped so help is found where they stand, as in "--data
        // DIR help search"; a trailing --data or --today with no value stays a word.
        for (std::size_t i = 0; i < args.size(); ++i) {
            if ((args[i] == "--data" || args[i] == "--today") && i + 1 < args.size())
                ++i;
            else
                words.push_back(args[i]);
        }
        if (!words.empty())
            if (const auto status = help(words)) return *status;
    }
    // The command is args[0] as given, so a command that comes after --data or --today is not
    // found here and is reported as unknown.
    const auto it = commands().find(args[0]);
    if (it == commands().end()) {
        std::cerr << "quorvel-cli: unknown command: " << args[0] << '\n';
        return usage(std::cerr);
    }
    Invocation inv;
    inv.out = &std::cout;
    inv.err = &std::cerr;
    const std::filesystem::path app_dir = executable_dir();
    const auto env = [](const char* name) {
        const char* value = std::getenv(name);
        return std::string_view(value != nullptr ? value : "");
    };
    // The environment values are passed as empty texts when a variable is unset.
    inv.paths = choose_app_paths(app_dir, is_build_tree(app_dir), env("XDG_CONFIG_HOME"), env("HOME"));
    inv.today = SystemClock().today();
    inv.now = SystemClock().now();
    // Index 0, the command name, is skipped; every --data or --today pair after it is removed from
    // the command's arguments, and a repeated one overrides the earlier value.
    for (std::size_t i = 1; i < args.size(); ++i) {
        if ((args[i] == "--data" || args[i] == "--today") && i + 1 < args.size()) {
            if (args[i] == "--data") {
                // --data makes one folder serve as both folders of AppPaths.
                inv.paths = AppPaths{args[i + 1], args[i + 1]};
            } else {
                auto day = parse_date(args[i + 1]);
                if (!day) {
                    std::cerr << "quorvel-cli: --today needs a date YYYY/MM/DD\n";
                    return exit_usage;
                }
                inv.today = *day;
                // The time stamp follows the given day, so files written under --today do not
                // depend on the clock.
                inv.now = FixedClock(*day).now();
            }
            ++i;
            continue;
        }
        // Everything else goes to the command in order, including a trailing --data or --today
        // that has no value.
        inv.args.push_back(args[i]);
    }
    // Stream syncing is turned off only after help and errors have been written, just before the
    // command writes through inv.out and inv.err.
    std::ios::sync_with_stdio(false);
    return it->second(inv);
}
