/*
 * Checks the platform layer against the real system: the colour table, the screen resolution, and
 * the directory, temporary file and copy functions. The colour and screen tests compare fixed
 * answers and need no setup. The file tests share a fixture that gives each test a fresh directory
 * under /tmp and removes it with its contents afterwards, so no test sees another's files. They
 * check results through std::filesystem, streams and stat rather than through the functions under
 * test.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/file_system.h"
#include "platform/screen.h"
#include "platform/system_colours.h"

namespace {

namespace fs = std::filesystem;

TEST(SystemColours, DefaultSchemeAsWindowsColours) {
    EXPECT_EQ(svgf::SystemColour(5), 0xFFFFFFu);   // window: white
    EXPECT_EQ(svgf::SystemColour(8), 0x000000u);   // window text: black
    EXPECT_EQ(svgf::SystemColour(2), 0x800000u);   // active caption: navy, blue in the high byte
    EXPECT_EQ(svgf::SystemColour(15), 0xC0C0C0u);  // button face
    EXPECT_EQ(svgf::SystemColour(24), 0xE1FFFFu);  // tooltip background 255, 255, 225
    // Indices on either side of the table give 0, the same value as black, so a caller cannot tell
    // a bad index from window text.
    EXPECT_EQ(svgf::SystemColour(-1), 0u);
    EXPECT_EQ(svgf::SystemColour(31), 0u);
}

TEST(Screen, NinetySixDpi) {
    EXPECT_EQ(svgf::ScreenDpi().x, 96);
    EXPECT_EQ(svgf::ScreenDpi().y, 96);
}

class FileSystem : public ::testing::Test {
  protected:
    fs::path root_;
    void SetUp() override {
        // mkdtemp writes the chosen name over the six X characters, so this has to be a writable
        // array and not a pointer to a literal.
        char name[] = "/tmp/platformXXXXXX";
        ASSERT_NE(mkdtemp(name), nullptr);
        root_ = name;
    }
    void TearDown() override { fs::remove_all(root_); }
};

TEST_F(FileSystem, CurrentAndTempDirectories) {
    const auto current = svgf::CurrentDirectory();
    ASSERT_TRUE(current.has_value());
    EXPECT_EQ(fs::path(*current), fs::current_path());
    const std::string temp = svgf::TempDirectory();
    EXPECT_EQ(temp.back(), '/');
    EXPECT_TRUE(fs::is_directory(temp));
}

TEST_F(FileSystem, TempFilesAreNewEmptyAndPrefixed) {
    const auto a = svgf::CreateTempFile(root_.string(), "svg");
    const auto b = svgf::CreateTempFile(root_.string() + "/", "svg");
    // Both results are optional, so this must stop the test before they are dereferenced below.
    ASSERT_TRUE(a && b);
    EXPECT_NE(*a, *b);
    for (const std::string& p : {*a, *b}) {
        const fs::path path(p);
        EXPECT_EQ(path.parent_path(), root_);
        EXPECT_EQ(path.filename().string().rfind("svg", 0), 0u);
        EXPECT_EQ(path.extension(), ".tmp");
        EXPECT_EQ(fs::file_size(path), 0u);
    }
    EXPECT_FALSE(svgf::CreateTempFile((root_ / "missing").string(), "svg"));
}

TEST_F(FileSystem, CreateDirectoryTellsExistingApart) {
    const std::string dir = (root_ / "images").string();
    EXPECT_EQ(svgf::CreateDirectory(dir), svgf::DirectoryResult::kCreated);
    EXPECT_EQ(svgf::CreateDirectory(dir), svgf::DirectoryResult::kAlreadyExists);
    std::ofstream(root_ / "file") << "x";
    // Only an existing directory counts as kAlreadyExists; a plain file of that name is a failure.
    EXPECT_EQ(svgf::CreateDirectory((root_ / "file").string()), svgf::DirectoryResult::kFailed);
    // The parent "a" does not exist, and missing parents are not created on the way.
    EXPECT_EQ(svgf::CreateDirectory((root_ / "a" / "b").string()), svgf::DirectoryResult::kFailed);
    EXPECT_EQ(svgf::CreateDirectory(""), svgf::DirectoryResult::kFailed);
}

TEST_F(FileSystem, CopyReplacesTheTarget) {
    std::ofstream(root_ / "from") << "new";
    // The old text is longer on purpose: a copy that overwrote without truncating would leave "new
    // and longer".
    std::ofstream(root_ / "to") << "old and longer";
    EXPECT_TRUE(svgf::CopyFile((root_ / "from").string(), (root_ / "to").string()));
    std::ifstream in(root_ / "to");
    std::string text((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(text, "new");
    EXPECT_FALSE(svgf::CopyFile((root_ / "nothing").string(), (root_ / "x").string()));
    // A copy that cannot be written whole leaves the target as it was.
    EXPECT_FALSE(svgf::CopyFile(root_.string(), (root_ / "to").string()));
    std::ifstream again(root_ / "to");
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(again)), {}), "new");
    // On Linux every write to /dev/full fails for lack of space, so this reaches the write error
    // path without filling a disk.
    EXPECT_FALSE(svgf::CopyFile((root_ / "from").string(), "/dev/full"));
    // The failed copy from "nothing" above must not leave an empty target behind.
    EXPECT_FALSE(std::filesystem::exists(root_ / "x"));
}

// A copy of a private file (the writer's temporary pictures) is readable as
// the umask allows.
TEST_F(FileSystem, CopyTakesTheUmasksModes) {
    std::ofstream(root_ / "private") << "picture";
    std::filesystem::permissions(root_ / "private", std::filesystem::perms::owner_read |
                                                        std::filesystem::perms::owner_write);
    // The umask belongs to the whole process, so the old one is put back right after the copy,
    // before an assertion can leave the test.
    const mode_t mask = ::umask(022);
    EXPECT_TRUE(svgf::CopyFile((root_ / "private").string(), (root_ / "copy").string()));
    ::umask(mask);
    struct stat st {};
    ASSERT_EQ(::stat((root_ / "copy").c_str(), &st), 0);
    // 0666 without the bits of 022 is 0644. Had the source's own 0600 been carried over, group and
    // others could not read the copy.
    EXPECT_EQ(st.st_mode & 0777, 0644u);
}

}  // namespace
