// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/web_address.hpp"

#include <algorithm>
#include <cctype>

namespace quorvel {

namespace {

bool starts_with_nocase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) ==
                      std::tolower(static_cast<unsigned char>(b));
           });
}

// A byte the command line must not see, or the start of a UTF-8 blank or C1 control character.
bool forbidden_at(std::string_view s, std::size_t i) {
    // Bytes up to 0x20 cover every ASCII control character and the blank, and 0x7f is DEL. Bytes
    // of 0x80 and up pass here and are judged only as the start of a multi-byte sequence below.
    const auto u = static_cast<unsigned char>(s[i]);
    if (u <= 0x20 || u == 0x7f) return true;
    if (std::string_view("\"'<>\\`").find(s[i]) != std::string_view::npos) return true;
    const std::string_view rest = s.substr(i);
    // Gives 0 past the end of `rest`, so a sequence cut short at the end of the address matches
    // neither test.
    const auto byte = [&](std::size_t k) {
        return k < rest.size() ? static_cast<unsigned char>(rest[k]) : 0;
    };
    if (byte(0) == 0xC2 && byte(1) >= 0x80 && byte(1) <= 0xA0) return true;  // U+0080..U+00A0
    return rest.starts_with("\xE3\x80\x80");                                 // U+3000
}

}  // namespace

// Checks in three steps: the scheme, then every byte, then that something is left once the path,
// the user part and the port are cut from the authority.
std::optional<std::string> web_address_problem(std::string_view address) {
    std::size_t host = 0;
    if (starts_with_nocase(address, "http://"))
        host = 7;
    else if (starts_with_nocase(address, "https://"))
        host = 8;
    else
        return "does not start with http:// or https://";
    for (std::size_t i = 0; i < address.size(); ++i)
        if (forbidden_at(address, i)) return "holds a blank, a quote or a control character";
    std::string_view authority = address.substr(host);
    authority = authority.substr(0, authority.find_first_of("/?#"));
    if (const auto at = authority.rfind('@'); at != std::string_view::npos) authority.remove_prefix(at + 1);
    // A port alone is no host; an IPv6 literal keeps its colons inside brackets.
    const auto colon = authority.rfind(':');
    if (colon != std::string_view::npos && authority.find(']', colon) == std::string_view::npos)
        authority = authority.substr(0, colon);
    if (authority.empty()) return "has no host";
    return std::nullopt;
}

}  // namespace quorvel
