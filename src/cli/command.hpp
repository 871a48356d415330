// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstddef>
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/clock.hpp"
#include "common/day_number.hpp"
#include "platform/paths.hpp"

namespace quorvel::cli {

// Exit statuses of every command.
inline constexpr int exit_ok = 0;
inline constexpr int exit_data = 1;      // a data file cannot be read
inline constexpr int exit_usage = 2;     // bad arguments or rejected conditions
inline constexpr int exit_no_sheet = 3;  // fare-sheet: a leg has no adult one-way fare

// The arguments of one command with the options common to all of them taken out.
struct Invocation {
    std::vector<std::string> args;  // what follows the command name, common options removed
    // The data files beside the executable and the user's files where the program keeps them;
    // --data DIR takes every file from DIR.
    AppPaths paths;
    DayNumber today = 0;  // --today, default the system date
    UtcSeconds now = 0;   // the time stamp of written files: midnight UTC of --today, else the clock's
    std::ostream* out = nullptr;
    std::ostream* err = nullptr;
};

// Options of the form --name VALUE, in order; repeated options keep every value.
class Options {
  public:
    // Splits args into options; anything that is not "--name VALUE" (or a flag in `flags`) is an error.
    static std::optional<Options> parse(const std::vector<std::string>& args,
                                        const std::vector<std::string>& flags, std::string& error);
    bool has(const std::string& name) const;
    std::optional<std::string> get(const std::string& name) const;  // the last value given
    std::vector<std::string> all(const std::string& name) const;
    // Names that are not in `known`, to refuse options a command does not take.
    std::vector<std::string> unknown(const std::vector<std::string>& known) const;

  private:
    std::vector<std::pair<std::string, std::string>> items_;
};

// One value of a choice option, the word that names it on the command line and the digit that
// earlier calls gave for it, which is accepted too.
template <class Value>
struct NamedChoice {
    std::string_view word;
    Value value;
    int digit;
};

template <class Value, std::size_t N>
std::optional<Value> named_choice(std::string_view text, const std::array<NamedChoice<Value>, N>& choices) {
    for (const auto& c : choices)
        if (text == c.word || text == std::to_string(c.digit)) return c.value;
    return std::nullopt;
}

// Each command is a function; main dispatches on the first argument.
using CommandFunction = int (*)(const Invocation&);

int run_calendar(const Invocation& inv);
int run_data(const Invocation& inv);
int run_fare(const Invocation& inv);
int run_fare_sheet(const Invocation& inv);
int run_hotels(const Invocation& inv);
int run_inquiry(const Invocation& inv);
int run_search(const Invocation& inv);

}  // namespace quorvel::cli
