/*
 * Checks the kernel's heap blocks and its file calls, the latter on a temporary file that the
 * fixture creates afresh for each test and removes afterwards. Failures are reported by return
 * value alone: null for memory, negative handles for opening, -1 for writes and seeks, and 0 for
 * reads.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "host/imaging_kernel.h"

namespace {

TEST(Memory, BlocksAreZeroFilledAndGrowZeroFilled) {
    auto* block = static_cast<unsigned char*>(ikAllocate(16));
    ASSERT_NE(block, nullptr);
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(block[i], 0);
        // Marks the old bytes so that after growing, index 15 must still hold 7 while index 16,
        // the first new byte, must be 0.
        block[i] = 7;
    }
    block = static_cast<unsigned char*>(ikReallocate(block, 4096));
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block[15], 7);
    EXPECT_EQ(block[16], 0);
    EXPECT_EQ(block[4095], 0);
    ikFree(block);
}

TEST(Memory, BadSizesGiveNullAndKeepTheOldBlock) {
    EXPECT_EQ(ikAllocate(0), nullptr);
    EXPECT_EQ(ikAllocate(-1), nullptr);
    EXPECT_EQ(ikAllocate(INT64_MAX), nullptr);
    auto* block = static_cast<unsigned char*>(ikAllocate(8));
    ASSERT_NE(block, nullptr);
    block[0] = 42;
    // A refused resize leaves the old block valid and still owned by the caller, which is why it
    // is read and freed below.
    EXPECT_EQ(ikReallocate(block, INT64_MAX), nullptr);
    EXPECT_EQ(ikReallocate(block, -5), nullptr);
    EXPECT_EQ(block[0], 42);
    ikFree(block);
    ikFree(nullptr);
}

class Files : public ::testing::Test {
  protected:
    std::string path_;
    void SetUp() override {
        char name[] = "/tmp/ikfileXXXXXX";
        const int fd = mkstemp(name);
        ASSERT_GE(fd, 0);
        // Only the name is needed; the tests open the file again through the kernel.
        close(fd);
        path_ = name;
    }
    void TearDown() override { std::remove(path_.c_str()); }
    std::string Contents() {
        std::ifstream in(path_, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
};

TEST_F(Files, WriteReadSeek) {
    const std::int32_t w = ikOpen(path_.c_str(), 0x102, 0x180);
    ASSERT_GE(w, 0);
    EXPECT_EQ(ikWrite(w, "hello world", 11), 11);
    ikClose(w);

    const std::int32_t r = ikOpen(path_.c_str(), 0x8000, 0x100);
    ASSERT_GE(r, 0);
    // The last argument picks the base: 2 counts from the end, 0 from the start, 1 from the
    // current position. The result is the new absolute position.
    EXPECT_EQ(ikSeek(r, 0, 2), 11);
    EXPECT_EQ(ikSeek(r, 6, 0), 6);
    char buffer[16] = {};
    // Asking for 16 bytes at position 6 of 11 yields the 5 that remain. The zeroed buffer supplies
    // the terminator that the string comparison needs.
    EXPECT_EQ(ikRead(r, buffer, 16), 5);
    EXPECT_STREQ(buffer, "world");
    EXPECT_EQ(ikRead(r, buffer, 16), 0);
    EXPECT_EQ(ikSeek(r, 0, 1), 11);
    EXPECT_EQ(ikSeek(r, -100, 0), -1);
    EXPECT_EQ(ikSeek(r, 0, 7), -1);
    EXPECT_EQ(ikWrite(r, "x", 1), -1);  // opened read-only
    ikClose(r);
}

TEST_F(Files, WritersOpenTruncatesALongerFile) {
    { std::ofstream(path_) << "a much longer old document"; }
    const std::int32_t w = ikOpen(path_.c_str(), 0x102, 0x180);
    ASSERT_GE(w, 0);
    EXPECT_EQ(ikWrite(w, "short", 5), 5);
    ikClose(w);
    // Without truncation the old tail would survive, giving "shorth longer old document".
    EXPECT_EQ(Contents(), "short");
}

TEST_F(Files, WritersOpenCreatesTheFileForItsOwnerOnly) {
    std::remove(path_.c_str());
    // A process mask could strip permission bits and hide a mode that is too wide, so it is
    // cleared just for the open and then restored.
    const mode_t old = umask(0);
    const std::int32_t w = ikOpen(path_.c_str(), 0x102, 0x180);
    umask(old);
    ASSERT_GE(w, 0);
    ikClose(w);
    struct stat info {};
    ASSERT_EQ(stat(path_.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    // Without the create flag a missing file stays missing.
    std::remove(path_.c_str());
    EXPECT_LT(ikOpen(path_.c_str(), 0x2, 0x180), 0);
}

TEST_F(Files, FailuresAreNegativeOrZero) {
    EXPECT_LT(ikOpen("/nonexistent/dir/file", 0x8000, 0x100), 0);
    EXPECT_LT(ikOpen(nullptr, 0x8000, 0x100), 0);
    EXPECT_LT(ikOpen("", 0x8000, 0x100), 0);
    char buffer[4];
    // A bad handle reads as 0, the same result as end of file, so a caller cannot tell the two
    // apart from this call.
    EXPECT_EQ(ikRead(-1, buffer, 4), 0);
    EXPECT_EQ(ikSeek(-1, 0, 0), -1);
    EXPECT_EQ(ikWrite(-1, "x", 1), -1);
    ikClose(-1);
}

}  // namespace
