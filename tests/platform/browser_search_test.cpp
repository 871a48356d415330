// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/browser_search.hpp"

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "platform/paths.hpp"

namespace quorvel {
namespace {

namespace fs = std::filesystem;

class SearchTree : public ::testing::Test {
  protected:
    void SetUp() override {
        root_ = fs::temp_directory_path() / ("quorvel_search_" + std::to_string(::getpid()));
        // remove_all runs first to clear anything left by an earlier run with the same process id,
        // so each test sees only the files it creates.
        fs::remove_all(root_);
        fs::create_directories(root_);
    }
    void TearDown() override { fs::remove_all(root_); }

    // Creates a one-byte file at rel below the root and makes any missing parent directories;
    // executable gives the owner read, write and execute, otherwise only read and write, so a test
    // can plant a same-named file that must not count as a program.
    fs::path file(const fs::path& rel, bool executable = true) {
        fs::create_directories((root_ / rel).parent_path());
        std::ofstream(root_ / rel) << "x";
        fs::permissions(root_ / rel,
                        executable ? fs::perms::owner_all : fs::perms::owner_read | fs::perms::owner_write);
        return root_ / rel;
    }

    fs::path root_;
};

TEST_F(SearchTree, FindsALowerCaseProgramFileComparedInUpperCase) {
    file("a/readme.txt");
    const fs::path target = file("b/c/chromium");
    std::vector<fs::path> seen;
    // The callback records each path the search reports, so the last recorded path shows where the
    // walk ended.
    BrowserSearch search(search_targets_for(1), [&](const fs::path& p) { seen.push_back(p); });
    int hit = 0;
    search.search_tree(root_, hit);
    EXPECT_EQ(hit, 1);
    // The file name is lower case on disk yet is found, because names are compared after
    // upper-casing.
    EXPECT_EQ(search.search_target(), target.string());
    EXPECT_FALSE(seen.empty());
    EXPECT_EQ(seen.back(), target) << "the search stops at the find";
}

TEST_F(SearchTree, FilesComeBeforeSubdirectoriesAndOnlyProgramsCount) {
    file("deep/firefox");    // found only when nothing shallower matches
    file("firefox", false);  // not executable: a data file of that name
    file("share/firefox.png");
    const fs::path shallow = file("FireFox-ESR");  // upper-cased comparison finds it
    // A null callback is allowed: the search then runs with no observer.
    BrowserSearch search(search_targets_for(2), nullptr);
    int hit = 0;
    search.search_tree(root_, hit);
    EXPECT_EQ(search.search_target(), shallow.string());

    // A second search with another target set walks the same tree; nothing there matches it, so
    // hit stays 0 and the found target is empty.
    BrowserSearch chromium(search_targets_for(1), nullptr);
    hit = 0;
    chromium.search_tree(root_, hit);
    EXPECT_EQ(hit, 0);
    EXPECT_EQ(chromium.search_target(), "");
}

TEST_F(SearchTree, SymbolicLinkLoopsEndAndLinkedProgramsAreFound) {
    fs::create_directories(root_ / "x/y");
    // Two directory links form cycles, x/y/loop back to x and x/up back to the root; the walk must
    // still end, and files_seen staying under 10 shows it did not go round them.
    fs::create_directory_symlink(root_ / "x", root_ / "x/y/loop");
    fs::create_directory_symlink(root_, root_ / "x/up");
    const fs::path real = file("opt/chromium/chrome");
    // A file link named chromium points at a file named chrome, and the reported target is the
    // link path, not the file it resolves to.
    fs::create_symlink(real, root_ / "x/y/chromium");
    BrowserSearch search(search_targets_for(1), nullptr);
    int hit = 0;
    search.search_tree(root_, hit);
    EXPECT_EQ(hit, 1);
    EXPECT_EQ(search.search_target(), (root_ / "x/y/chromium").string());
    EXPECT_LT(search.files_seen(), 10);
}

TEST_F(SearchTree, RootsAreWalkedInOrderAndEachDirectoryOnce) {
    file("first/bin/tool");
    const fs::path found = file("second/firefox");
    file("third/firefox");
    long visits = 0;
    BrowserSearch search(search_targets_for(2), [&](const fs::path&) { ++visits; });
    // Roots are tried in list order: missing does not exist, first and first/bin hold no target,
    // and second holds firefox, so third is never reached.
    EXPECT_TRUE(search.search(
        {root_ / "missing", root_ / "first", root_ / "first/bin", root_ / "second", root_ / "third"}));
    EXPECT_EQ(search.search_target(), found.string());
    EXPECT_EQ(visits, 2) << "first/bin is not walked a second time";
}

TEST(BrowserSearchRoots, PathFirstThenTheSystemTreesNeverTheKernelOnes) {
    // The PATH-style text mixes absolute entries, a relative entry (bin), an empty entry, pseudo
    // file systems (/proc/self, /dev) and a repeat with a trailing slash (/usr/bin/); only the
    // first two survive, and the fixed system trees follow them.
    const auto roots = browser_search_roots("/usr/local/bin:/usr/bin:bin::/proc/self:/usr/bin/:/dev");
    const std::vector<fs::path> expected{"/usr/local/bin", "/usr/bin", "/usr", "/opt", "/snap", "/usr/local"};
    EXPECT_EQ(roots, expected);
    EXPECT_TRUE(is_pseudo_file_system("/sys/class"));
    // "/usr/../proc" counts as a pseudo file system, so the path is normalised before the check,
    // and "/usr/share/dev" shows that only the leading component matters.
    EXPECT_TRUE(is_pseudo_file_system("/usr/../proc"));
    EXPECT_FALSE(is_pseudo_file_system("/usr/share/dev"));
}

TEST(AppPaths, UserFilesStayBesideTheProgramsOnlyInABuildTree) {
    // Arguments are the program directory, whether it runs from a build tree, the configuration
    // base and the home directory; outside a build tree, user files go to the configuration base
    // plus quorvel, while data files stay beside the program.
    auto p = choose_app_paths("/opt/quorvel", true, "/cfg", "/home/u");
    EXPECT_EQ(p.user("quorvel6.ini"), fs::path("/opt/quorvel/quorvel6.ini"));
    p = choose_app_paths("/opt/quorvel", false, "/cfg", "/home/u");
    EXPECT_EQ(p.user("quorvel6.ini"), fs::path("/cfg/quorvel/quorvel6.ini"));
    EXPECT_EQ(p.data("timedata.dat"), fs::path("/opt/quorvel/timedata.dat"));
    // An empty or relative configuration base falls back to home/.config.
    EXPECT_EQ(choose_app_paths("/opt/q", false, "", "/home/u").tmp_dir(),
              fs::path("/home/u/.config/quorvel/tmp"));
    EXPECT_EQ(choose_app_paths("/opt/q", false, "rel", "/home/u").user_dir,
              fs::path("/home/u/.config/quorvel"));
    // The directory named by the QUORVEL_BIN_DIR macro must count as a build tree, while /usr/bin
    // does not.
    EXPECT_TRUE(is_build_tree(QUORVEL_BIN_DIR));
    EXPECT_FALSE(is_build_tree("/usr/bin"));
}

TEST_F(SearchTree, DelFileRemovesTheGeneratedPagesAndIgnoresAMissingDirectory) {
    file("tmp/a.htm");
    file("tmp/sub/b.htm");
    // remove_directory also deletes nested contents, and a second call on the now missing
    // directory must neither throw nor fail.
    remove_directory(root_ / "tmp");
    EXPECT_FALSE(fs::exists(root_ / "tmp"));
    remove_directory(root_ / "tmp");  // nothing to remove: no error
}

}  // namespace
}  // namespace quorvel
