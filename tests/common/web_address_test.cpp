// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/web_address.hpp"

#include <gtest/gtest.h>

namespace quorvel {
namespace {

// Whatever passes goes onto the browser's command line as one argument.
TEST(WebAddress, OnlyWholeWebAddressesReachTheBrowser) {
    // Each case pairs an address with the answer is_web_address must give. Whole http or https
    // addresses pass, including upper-case schemes, user, port, IPv6 and non-ASCII hosts or paths.
    // Other schemes, option-like text, empty hosts and any space, quote, angle bracket, backslash,
    // backtick, tab or control character are refused.
    const struct {
        const char* address;
        bool web;
    } cases[] = {
        {"http://a.example/", true},
        {"https://a.example/best/s?id=1&x=%20", true},
        {"HTTPS://A.example", true},
        {"http://user@a.example:8080/", true},
        {"http://[::1]/", true},
        {"http://例え.jp/ホテル", true},
        {"", false},
        {"httpx://evil.example/", false},
        {"file:///etc/passwd", false},
        {"--remote-debugging-port=9222", false},
        {"javascript:alert(1)", false},
        {"http://", false},
        {"https:///path", false},
        {"http://:80/", false},
        {"http://?q", false},
        {"http://a.example/ 参照", false},
        {"http://a.example/\u3000参照", false},
        {"https://ok.example/\"; touch /tmp/x", false},
        {"http://a.example/'x'", false},
        {"http://a.example/<b>", false},
        {"http://a.example\\b", false},
        {"http://a.example/`id`", false},
        {"http://a.example/\tx", false},
        {"http://a.example/\x7f", false},
        {"http://a.example/\xc2\x85", false},
    };
    // The address is streamed into the failure message, so a wrong answer names its case.
    for (const auto& c : cases) EXPECT_EQ(is_web_address(c.address), c.web) << c.address;
}

}  // namespace
}  // namespace quorvel
