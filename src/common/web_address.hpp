// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quorvel {

// Every address handed to the browser passes this check, wherever it came from (the data files,
// sites.ini): it goes onto the browser's command line, so anything but a plain web page (an option
// for the browser, a local file, a second word, shell quoting) must not get there.
// A web address is http:// or https:// (in any case), a non-empty host, and no blank (the
// full-width one included), quote, angle bracket, backslash, backtick or control character.

// Why `address` is not a web address, in English, or nothing when it is one.
std::optional<std::string> web_address_problem(std::string_view address);
inline bool is_web_address(std::string_view address) { return !web_address_problem(address); }

}  // namespace quorvel
