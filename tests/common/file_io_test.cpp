// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/file_io.hpp"

#include <sys/stat.h>

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "common/system_reason.hpp"

namespace quorvel {
namespace {

namespace fs = std::filesystem;

class FileIo : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string templ = (fs::temp_directory_path() / "quorvel-file-io-XXXXXX").string();
        ASSERT_NE(::mkdtemp(templ.data()), nullptr);
        dir_ = templ;
    }
    void TearDown() override { fs::remove_all(dir_); }

    static std::string content(const fs::path& file) {
        auto bytes = read_file_bytes(file);
        return bytes ? std::string(reinterpret_cast<const char*>(bytes->data()), bytes->size()) : "";
    }
    static fs::perms mode(const fs::path& file) { return fs::status(file).permissions(); }

    fs::path dir_;
};

// The user's own choices about his file survive a save: who may read it, where it really lives,
// and whether it may be changed at all.
TEST_F(FileIo, ASaveKeepsTheModeFollowsLinksAndRefusesReadOnlyFiles) {
    const fs::path own = dir_ / "hotelusr.csv";
    ASSERT_TRUE(write_file_atomically(own, "old").ok());
    fs::permissions(own, fs::perms::owner_read | fs::perms::owner_write);
    ASSERT_TRUE(write_file_atomically(own, "new").ok());
    EXPECT_EQ(content(own), "new");
    EXPECT_EQ(mode(own), fs::perms::owner_read | fs::perms::owner_write);

    // A chain of two links, the last one relative: the target takes the content, the links stay.
    fs::create_directory(dir_ / "real");
    const fs::path target = dir_ / "real" / "quorvel6.ini";
    ASSERT_TRUE(write_file_atomically(target, "old").ok());
    fs::create_symlink("real/quorvel6.ini", dir_ / "middle");
    const fs::path link = dir_ / "quorvel6.ini";
    fs::create_symlink(dir_ / "middle", link);
    ASSERT_TRUE(write_file_atomically(link, "new").ok());
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_TRUE(fs::is_symlink(dir_ / "middle"));
    EXPECT_EQ(content(target), "new");

    // Tests run as root, who may write anything: a file without any write bit is refused anyway.
    const fs::path read_only = dir_ / "locked.csv";
    ASSERT_TRUE(write_file_atomically(read_only, "old").ok());
    const auto r = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
    fs::permissions(read_only, r);
    const Status refused = write_file_atomically(read_only, "new");
    ASSERT_FALSE(refused.ok());
    EXPECT_NE(refused.error().message.find("locked.csv"), std::string::npos);
    EXPECT_EQ(error_reason_text(refused.error()), "アクセスが拒否されました");
    const Status nowhere = write_file_atomically(dir_ / "gone" / "hotelusr.csv", "new");
    EXPECT_EQ(error_reason_text(nowhere.error()), "ファイルまたはフォルダがありません");
    EXPECT_EQ(content(read_only), "old");
    EXPECT_EQ(mode(read_only), r);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 5)
        << "no temporary file is left behind";
}

}  // namespace
}  // namespace quorvel
