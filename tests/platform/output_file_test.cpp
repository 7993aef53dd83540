// OutputFile: regular files replaced whole or not at all, links kept, devices
// and FIFOs written directly, failures reported with their step and reason.
#include "platform/output_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

namespace svgf {
namespace {

namespace fs = std::filesystem;

// Fixture that gives each test a fresh folder of its own, so Entries() can count whatever
// OutputFile leaves behind without seeing files from other tests.
class OutputFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "svgf-output-XXXXXX").string();
        // mkdtemp writes the unique name over the six X's in place, so the string has to be
        // mutable and dir_ can be taken from it only afterwards.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }
    void TearDown() override {
        // The overload with an error code doesn't throw for a failed removal, so cleanup can't
        // turn a passing test into a failing one.
        std::error_code ignored;
        fs::remove_all(dir_, ignored);
    }
    std::string file(const std::string& name) const { return (dir_ / name).string(); }
    // Reads until end of file. A path that can't be opened gives an empty string, and a FIFO
    // blocks here until a writer has opened and closed it.
    static std::string Read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    static void Put(const std::string& path, const std::string& text) {
        std::ofstream(path, std::ios::binary) << text;
    }
    // Whether the folder holds exactly `count` entries (no temporaries left).
    std::size_t Entries() const {
        // Counts the top level only: a subfolder is one entry whatever it holds, and a link is one
        // entry even when it dangles.
        return static_cast<std::size_t>(
            std::distance(fs::directory_iterator(dir_), fs::directory_iterator()));
    }
    // Stops at the first step that fails. The OutputFile is destroyed on return, so callers look
    // at the result on disk with no writer left.
    static bool WriteWhole(const std::string& path, const std::string& text) {
        OutputFile out;
        return out.Open(path) && out.Write(text.data(), text.size()) && out.Commit();
    }

    fs::path dir_;
};

TEST_F(OutputFileTest, NewFilesGetTheUsualModeAndReplacedOnesKeepTheirs) {
    // A new file's usual mode is 0666 less the umask: 0666 & ~027 = 0640. The umask belongs to the
    // whole process, so it is put back right after the write.
    const mode_t old = ::umask(027);
    EXPECT_TRUE(WriteWhole(file("new"), "hello"));
    ::umask(old);
    struct stat st {};
    ASSERT_EQ(::stat(file("new").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    EXPECT_EQ(Read(file("new")), "hello");

    // 0604 differs from the 0640 of the first write, so finding it again shows that the mode was
    // carried over from the replaced file.
    ASSERT_EQ(::chmod(file("new").c_str(), 0604), 0);
    EXPECT_TRUE(WriteWhole(file("new"), "a longer text than before"));
    ASSERT_EQ(::stat(file("new").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0604u);
    EXPECT_EQ(Read(file("new")), "a longer text than before");
    EXPECT_TRUE(WriteWhole(file("new"), "short"));
    EXPECT_EQ(Read(file("new")), "short");  // no stale tail
    EXPECT_EQ(Entries(), 1u);
}

TEST_F(OutputFileTest, NothingChangesUntilCommitAndDiscardLeavesTheOldFile) {
    Put(file("doc"), "old");
    {
        OutputFile out;
        ASSERT_TRUE(out.Open(file("doc")));
        ASSERT_TRUE(out.Write("new", 3));
        EXPECT_FALSE(out.direct());
        EXPECT_EQ(Read(file("doc")), "old");
    }  // dropped without Commit, as a failed save is
    EXPECT_EQ(Read(file("doc")), "old");
    EXPECT_EQ(Entries(), 1u);
}

TEST_F(OutputFileTest, ALinkStaysAndItsTargetIsReplaced) {
    fs::create_directory(dir_ / "real");
    Put(file("real/target"), "old");
    // The link text is relative and resolves from the folder that holds the link, not from the
    // working directory of the test.
    fs::create_symlink("real/target", dir_ / "link");
    EXPECT_TRUE(WriteWhole(file("link"), "new"));
    EXPECT_TRUE(fs::is_symlink(dir_ / "link"));
    EXPECT_EQ(Read(file("real/target")), "new");
    EXPECT_EQ(Entries(), 2u);
    // Entries() doesn't look inside real, so a temporary left beside the target has to be counted
    // separately.
    EXPECT_EQ(static_cast<std::size_t>(
                  std::distance(fs::directory_iterator(dir_ / "real"), fs::directory_iterator())),
              1u);

    // A link to nothing creates the file it names.
    fs::create_symlink("real/later", dir_ / "dangling");
    EXPECT_TRUE(WriteWhole(file("dangling"), "made"));
    EXPECT_TRUE(fs::is_symlink(dir_ / "dangling"));
    EXPECT_EQ(Read(file("real/later")), "made");
}

TEST_F(OutputFileTest, DevicesAreWrittenDirectlyAndAFullDiskIsAFailure) {
    struct stat before {};
    ASSERT_EQ(::stat("/dev/null", &before), 0);
    OutputFile null;
    ASSERT_TRUE(null.Open("/dev/null"));
    EXPECT_TRUE(null.direct());
    EXPECT_TRUE(null.Write("x", 1));
    EXPECT_TRUE(null.Commit());
    struct stat after {};
    ASSERT_EQ(::stat("/dev/null", &after), 0);
    EXPECT_TRUE(S_ISCHR(after.st_mode));
    // The same device number and inode show that the node itself was written to; a file renamed
    // over it would have another inode.
    EXPECT_EQ(after.st_rdev, before.st_rdev);
    EXPECT_EQ(after.st_ino, before.st_ino);

    OutputFile full;
    ASSERT_TRUE(full.Open("/dev/full"));
    const std::string text(100, 'x');
    // The failure may surface in Write or in Commit; either is accepted here, but it has to be
    // reported as the write step.
    const bool written = full.Write(text.data(), text.size()) && full.Commit();
    EXPECT_FALSE(written);
    EXPECT_EQ(full.failedStep(), OutputFile::Step::kWrite);
    EXPECT_EQ(full.error(), ENOSPC);
    EXPECT_FALSE(full.message().empty());
}

// The read end is opened first (without waiting), so that the writer finds
// a reader there.
int OpenReader(const std::string& fifo) {
    const int fd = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd >= 0) {
        ::fcntl(fd, F_SETFL, 0);
    }
    return fd;
}

std::string ReadAll(int fd) {
    std::string text;
    char block[4096];
    for (ssize_t n; (n = ::read(fd, block, sizeof block)) > 0;) {
        text.append(block, static_cast<std::size_t>(n));
    }
    return text;
}

TEST_F(OutputFileTest, AFifoIsWrittenDirectly) {
    ASSERT_EQ(::mkfifo(file("fifo").c_str(), 0600), 0);
    const int reader = OpenReader(file("fifo"));
    ASSERT_GE(reader, 0);
    OutputFile out;
    ASSERT_TRUE(out.Open(file("fifo")));
    EXPECT_FALSE(out.regular());
    // Read once the writer is there: before it, the reader would see the end.
    std::string received;
    std::thread drain([&] { received = ReadAll(reader); });
    EXPECT_TRUE(out.Write("through the pipe", 16) && out.Commit());
    drain.join();
    ::close(reader);
    EXPECT_EQ(received, "through the pipe");
    EXPECT_TRUE(fs::is_fifo(dir_ / "fifo"));
}

// A FIFO that nobody reads is refused at once (it once blocked in open for
// ever), also through a link.
TEST_F(OutputFileTest, AFifoWithoutReaderIsRefusedAtOnce) {
    ASSERT_EQ(::mkfifo(file("fifo").c_str(), 0600), 0);
    fs::create_symlink("fifo", dir_ / "link");
    for (const char* name : {"fifo", "link"}) {
        OutputFile out;
        EXPECT_FALSE(out.Open(file(name))) << name;
        EXPECT_EQ(out.failedStep(), OutputFile::Step::kOpen) << name;
        EXPECT_EQ(out.error(), ENXIO) << name;
    }
}

// A reader that goes away makes the write fail with EPIPE; the process lives.
TEST_F(OutputFileTest, AFifoWhoseReaderLeavesIsAFailedWrite) {
    ASSERT_EQ(::mkfifo(file("fifo").c_str(), 0600), 0);
    const int reader = OpenReader(file("fifo"));
    ASSERT_GE(reader, 0);
    OutputFile out;
    ASSERT_TRUE(out.Open(file("fifo")));
    ::close(reader);
    const std::string text(1 << 20, 'x');  // more than the pipe holds
    const bool written = out.Write(text.data(), text.size()) && out.Commit();
    EXPECT_FALSE(written);
    EXPECT_EQ(out.failedStep(), OutputFile::Step::kWrite);
    EXPECT_EQ(out.error(), EPIPE);
    sigset_t pending;
    sigemptyset(&pending);
    ASSERT_EQ(::sigpending(&pending), 0);
    EXPECT_EQ(sigismember(&pending, SIGPIPE), 0);
}

// Runs `check` as an ordinary user: in a child process that gives up the
// superuser's rights when the tests run as root. True when it passed.
template <class Check>
bool AsOrdinaryUser(Check&& check) {
    if (::geteuid() != 0) {
        return check();
    }
    const pid_t child = ::fork();
    if (child == 0) {
        const bool ok = ::setgid(65534) == 0 && ::setuid(65534) == 0 && check();
        ::_exit(ok ? 0 : 1);
    }
    int status = 0;
    return child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status) &&
           WEXITSTATUS(status) == 0;
}

// A read-only file the caller owns, in a folder the caller may write, is
// refused (and kept) as the shell refuses it, although a rename could
// replace it.
TEST_F(OutputFileTest, AReadOnlyTargetIsRefused) {
    ASSERT_EQ(::chmod(dir_.c_str(), 0777), 0);
    const std::string keep = file("keep.png");
    const std::string writable = file("writable.png");
    const bool refused = AsOrdinaryUser([&] {
        Put(keep, "kept");
        Put(writable, "old");
        if (::chmod(keep.c_str(), 0444) != 0) {
            return false;
        }
        OutputFile out;
        const bool opened = out.Open(keep);
        const bool refusedRightly = !opened && out.error() == EACCES &&
                                    out.failedStep() == OutputFile::Step::kOpen &&
                                    Read(keep) == "kept";
        OutputFile other;
        const bool replaced = other.Open(writable) && other.Write("new", 3) && other.Commit() &&
                              Read(writable) == "new";
        return refusedRightly && replaced;
    });
    EXPECT_TRUE(refused);
    EXPECT_EQ(Read(keep), "kept");
}

TEST_F(OutputFileTest, FoldersAndMissingFoldersAreRefusedAtOpen) {
    OutputFile out;
    EXPECT_FALSE(out.Open(dir_.string()));
    EXPECT_EQ(out.failedStep(), OutputFile::Step::kOpen);
    EXPECT_EQ(out.error(), EISDIR);
    // The same object is opened again after a refusal, and error() has to give the new reason, not
    // the earlier EISDIR.
    EXPECT_FALSE(out.Open(file("missing/doc")));
    EXPECT_EQ(out.error(), ENOENT);
    EXPECT_FALSE(out.Open(""));
    // After a refused Open there is nothing to write to, so Write has to return false.
    EXPECT_FALSE(out.Write("x", 1));
    EXPECT_EQ(Entries(), 0u);
}

// A write that fails half way (here: past the file-size limit) keeps the old
// file and leaves no temporary.
TEST_F(OutputFileTest, AFailedWriteKeepsTheOldFile) {
    Put(file("doc"), "old");
    struct rlimit saved {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Passing the limit raises SIGXFSZ, which ends the process by default; when it is ignored, the
    // write fails with EFBIG instead.
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = saved;
    // Only the soft limit drops, so the saved value can be restored without privileges. The 200000
    // bytes written below go well past 1000.
    small.rlim_cur = 1000;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    OutputFile out;
    const std::string text(200000, 'x');
    // The result is stored and checked only after the limit and the signal handler are restored,
    // as both apply to the whole process.
    const bool written =
        out.Open(file("doc")) && out.Write(text.data(), text.size()) && out.Commit();
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);
    EXPECT_FALSE(written);
    EXPECT_EQ(out.failedStep(), OutputFile::Step::kWrite);
    EXPECT_EQ(out.error(), EFBIG);
    EXPECT_EQ(Read(file("doc")), "old");
    EXPECT_EQ(Entries(), 1u);
}

}  // namespace
}  // namespace svgf
