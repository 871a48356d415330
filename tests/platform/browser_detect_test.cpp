// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/browser_detect.hpp"

#include <filesystem>
#include <fstream>
#include <map>

#include <gtest/gtest.h>

namespace quorvel {
namespace {

// One case: a handler command, the stored kind expected ("1" for the Chromium family, "2" for
// Firefox, "err" when not recognised) and the browser path afterwards.
struct DetectCase {
    const char* command;
    const char* result;
    const char* path;  // the browser's path afterwards
};

TEST(RecogniseBrowser, FindsTheFamilyProgramAndCutsTheCommand) {
    const DetectCase cases[] = {
        // Desktop Exec lines: quoted or not, with options and field codes.
        {"/usr/bin/firefox-esr %u", "2", "/usr/bin/firefox-esr"},
        {"firefox %u", "2", "firefox"},
        {"env MOZ_ENABLE_WAYLAND=1 /usr/lib/firefox/firefox %u", "2", "/usr/lib/firefox/firefox"},
        {"env -u FOO BAR=1 chromium %U", "1", "chromium"},
        {"/usr/bin/chromium-browser --enable-features=X %U", "1", "/usr/bin/chromium-browser"},
        {"\"/opt/google/chrome/google-chrome\" --incognito %U", "1", "/opt/google/chrome/google-chrome"},
        {"/usr/bin/google-chrome-stable %U", "1", "/usr/bin/google-chrome-stable"},
        // Whole names only, in lower case: neither a longer nor a capitalised name is a browser.
        {"/usr/bin/chromium-browser-wrapper %U", "err", ""},
        {"/usr/bin/Firefox %u", "err", ""},
        {"/usr/bin/epiphany %U", "err", ""},
        {"/usr/bin/CHROMIUM %U", "err", ""},
        {"/usr/bin/firefox.desktop %u", "err", ""},
        {"", "err", ""},
        {"%U", "err", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        // Each case starts from the values for digit 0, which store as kind "0", so an
        // unrecognised command can be checked for leaving them untouched.
        BrowserValues b = browser_of_digit(0);
        std::string command = c.command;
        const std::optional<BrowserKind> kind = recognise_browser(command, b);
        // A recognised kind is turned into its stored digit through a temporary BrowserValues.
        EXPECT_EQ(kind ? stored_browser_kind({*kind, {}, 0}) : "err", c.result);
        EXPECT_EQ(b.path, c.path);
        // On failure neither the values nor the command change; on success the values take the
        // kind and the program path, and the command is cut down to that path, with env settings,
        // quotes, options and field codes removed.
        if (std::string(c.result) == "err") {
            EXPECT_EQ(stored_browser_kind(b), "0");
            EXPECT_EQ(command, c.command);
        } else {
            EXPECT_EQ(stored_browser_kind(b), c.result);
            EXPECT_EQ(command, c.path);
        }
    }
}

// A key source backed by a map that records every key it is asked for; a missing key yields false
// and an empty string.
class MapKeys final : public KeyValueSource {
  public:
    std::map<std::string, std::string> values;
    mutable std::vector<std::string> asked;
    bool read_value(std::string_view key, std::string_view, std::string& found) const override {
        asked.emplace_back(key);
        auto it = values.find(std::string(key));
        found = it == values.end() ? "" : it->second;
        return it != values.end();
    }
};

TEST(DetectDefaultBrowser, ReadsOnlyTheHttpHandler) {
    MapKeys keys;
    BrowserValues b = browser_of_digit(0);
    // The empty third argument leaves no search directories.
    detect_default_browser(keys, b, "");
    EXPECT_EQ(stored_browser_kind(b), "0") << "nothing registered leaves the values alone";
    EXPECT_EQ(keys.asked, (std::vector<std::string>{std::string(http_command_key)}));

    keys.values[std::string(http_command_key)] = "/usr/bin/Epiphany %U";
    detect_default_browser(keys, b, "");
    EXPECT_EQ(stored_browser_kind(b), "0") << "a handler of neither family leaves the values alone";

    keys.values[std::string(http_command_key)] = "\"/usr/lib/chromium/chromium\" --new-window %U";
    detect_default_browser(keys, b, "");
    EXPECT_EQ(stored_browser_kind(b), "1");
    EXPECT_EQ(b.path, "/usr/lib/chromium/chromium");

    // asked is cleared so the check below shows that a later call still asks for that one key and
    // no other.
    keys.values[std::string(http_command_key)] = "/usr/bin/firefox -url %u";
    keys.asked.clear();
    detect_default_browser(keys, b, "");
    EXPECT_EQ(stored_browser_kind(b), "2");
    EXPECT_EQ(b.path, "/usr/bin/firefox");
    EXPECT_EQ(keys.asked, (std::vector<std::string>{std::string(http_command_key)}));
}

TEST(DetectDefaultBrowser, TurnsABareProgramNameIntoItsPathOnPath) {
    const auto dir = std::filesystem::temp_directory_path() / "quorvel_detect_path";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "bin");
    std::ofstream(dir / "bin" / "firefox-esr") << "#!/bin/sh\n";
    std::filesystem::permissions(dir / "bin" / "firefox-esr", std::filesystem::perms::owner_all);

    MapKeys keys;
    keys.values[std::string(http_command_key)] = "firefox-esr %u";
    BrowserValues b;
    // The third argument is searched like PATH; neither the relative entry nor the missing folder
    // yields the program, so the match in bin gives the full path.
    detect_default_browser(keys, b, "relative:" + (dir / "none").string() + ":" + (dir / "bin").string());
    EXPECT_EQ(stored_browser_kind(b), "2");
    EXPECT_EQ(b.path, (dir / "bin" / "firefox-esr").string());

    keys.values[std::string(http_command_key)] = "chromium %U";  // not installed there: kept as it is
    detect_default_browser(keys, b, (dir / "bin").string());
    EXPECT_EQ(b.path, "chromium");
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace quorvel
