#include "platform/output_file.h"

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>

namespace svgf {

namespace {

// Small writes (a PNG's chunks) are gathered into blocks of this size.
constexpr std::size_t kBufferBytes = 64 * 1024;
// Names tried for the temporary before giving up.
constexpr int kTemporaryAttempts = 64;
// Bytes of the target's name kept in the temporary's name (NAME "." six
// characters ".tmp" stays within the 255 bytes of a file name).
constexpr std::size_t kNameBytesKept = 200;

std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Six characters from the system's random source (the time and the process
// when it has none).
std::string RandomSuffix() {
    static constexpr char kLetters[] =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    unsigned char bytes[6] = {};
    if (::getrandom(bytes, sizeof bytes, GRND_NONBLOCK) != static_cast<ssize_t>(sizeof bytes)) {
        const auto seed = static_cast<unsigned long>(::getpid()) ^
                          static_cast<unsigned long>(reinterpret_cast<std::uintptr_t>(bytes));
        for (std::size_t i = 0; i < sizeof bytes; ++i) {
            bytes[i] = static_cast<unsigned char>(seed >> (8 * i));
        }
    }
    std::string suffix;
    for (const unsigned char b : bytes) {
        suffix.push_back(kLetters[b % (sizeof kLetters - 1)]);
    }
    return suffix;
}

// Holds SIGPIPE back from this thread while it writes, so that a FIFO whose
// reader has gone gives the write EPIPE instead of ending the process (a host
// that saves into a pipe must not die of it). A SIGPIPE that the writes raised
// is taken off again; one that was pending before stays.
class PipeSignalHold {
  public:
    PipeSignalHold() {
        sigemptyset(&pipe_);
        sigaddset(&pipe_, SIGPIPE);
        sigset_t pending;
        sigemptyset(&pending);
        wasPending_ = ::sigpending(&pending) == 0 && sigismember(&pending, SIGPIPE) == 1;
        held_ = ::pthread_sigmask(SIG_BLOCK, &pipe_, &previous_) == 0;
    }
    ~PipeSignalHold() {
        if (!held_) {
            return;
        }
        sigset_t pending;
        sigemptyset(&pending);
        if (!wasPending_ && ::sigpending(&pending) == 0 && sigismember(&pending, SIGPIPE) == 1) {
            const timespec none{};
            ::sigtimedwait(&pipe_, nullptr, &none);
        }
        ::pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
    }
    PipeSignalHold(const PipeSignalHold&) = delete;
    PipeSignalHold& operator=(const PipeSignalHold&) = delete;

  private:
    sigset_t pipe_;
    sigset_t previous_;
    bool wasPending_ = false;
    bool held_ = false;
};

// Opens a target that is written directly. A FIFO is opened without
// waiting, so that one without a reader is refused at once (ENXIO) rather
// than blocking for ever; its writes then block as usual.
int OpenDirect(const std::string& path, bool fifo) {
    const int flags = O_WRONLY | O_CLOEXEC | (fifo ? O_NONBLOCK : O_CREAT | O_TRUNC);
    int fd;
    do {
        fd = ::open(path.c_str(), flags, 0666);
    } while (fd < 0 && errno == EINTR);
    if (fd >= 0 && fifo) {
        const int current = ::fcntl(fd, F_GETFL);
        if (current < 0 || ::fcntl(fd, F_SETFL, current & ~O_NONBLOCK) != 0) {
            const int reason = errno;
            ::close(fd);
            errno = reason;
            return -1;
        }
    }
    return fd;
}

}  // namespace

OutputFile::~OutputFile() {
    Discard();
}

std::string OutputFile::message() const {
    return error_ == 0 ? std::string() : std::string(std::strerror(error_));
}

bool OutputFile::Fail(Step step, int error) {
    if (failedStep_ == Step::kNone) {
        failedStep_ = step;
        error_ = error != 0 ? error : EIO;
    }
    Discard();
    return false;
}

void OutputFile::Discard() {
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
    if (!temporary_.empty()) {
        ::unlink(temporary_.c_str());
        temporary_.clear();
    }
    buffer_.clear();
}

bool OutputFile::OpenTemporary(const std::string& target, const struct ::stat* existing) {
    const std::string prefix =
        FolderOf(target) + "/" + NameOf(target).substr(0, kNameBytesKept) + ".";
    for (int attempt = 0; attempt < kTemporaryAttempts; ++attempt) {
        std::string name = prefix + RandomSuffix() + ".tmp";
        // Created with 0666 so that the system applies the umask (and the
        // folder's default access list) as it does for any new file.
        const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0) {
            if (errno == EEXIST || errno == EINTR) {
                continue;
            }
            return Fail(Step::kOpen, errno);
        }
        fd_ = fd;
        temporary_ = std::move(name);
        target_ = target;
        if (existing != nullptr) {
            // The replacement keeps the old file's permissions, and its owner
            // where the process may give it.
            ::fchmod(fd_, existing->st_mode & 07777);
            if (::fchown(fd_, existing->st_uid, existing->st_gid) != 0) {
                // only the superuser may hand a file to another owner
            }
        }
        return true;
    }
    return Fail(Step::kOpen, EEXIST);
}

bool OutputFile::Open(const std::string& path) {
    Discard();
    failedStep_ = Step::kNone;
    error_ = 0;
    regular_ = true;
    if (path.empty()) {
        return Fail(Step::kOpen, ENOENT);
    }
    struct stat link {};
    if (::lstat(path.c_str(), &link) != 0) {
        if (errno != ENOENT) {
            return Fail(Step::kOpen, errno);
        }
        return OpenTemporary(path, nullptr);  // a new file
    }
    std::string target = path;
    struct stat st = link;
    if (S_ISLNK(link.st_mode)) {
        // The link stays; what it points to is replaced.
        char* resolved = ::realpath(path.c_str(), nullptr);
        if (resolved == nullptr || ::stat(resolved, &st) != 0) {
            std::free(resolved);
            // A link to nothing: the file it names is created through it. A
            // link the system resolves without a path (a pipe behind
            // /dev/stdout) is opened as what it leads to.
            struct stat through {};
            const bool resolves = ::stat(path.c_str(), &through) == 0;
            regular_ = !resolves || S_ISREG(through.st_mode);
            fd_ = OpenDirect(path, resolves && S_ISFIFO(through.st_mode));
            return fd_ >= 0 ? true : Fail(Step::kOpen, errno);
        }
        target = resolved;
        std::free(resolved);
    }
    if (S_ISDIR(st.st_mode)) {
        return Fail(Step::kOpen, EISDIR);
    }
    if (S_ISREG(st.st_mode)) {
        // A file the caller may not write (a read-only 0444 file in a
        // writable folder) is refused as the shell and other tools refuse
        // it, although the folder would let it be replaced.
        if (::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0) {
            return Fail(Step::kOpen, errno);
        }
        return OpenTemporary(target, &st);
    }
    // A device, FIFO or socket is written as it is, never replaced.
    regular_ = false;
    fd_ = OpenDirect(path, S_ISFIFO(st.st_mode));
    return fd_ >= 0 ? true : Fail(Step::kOpen, errno);
}

bool OutputFile::WriteAll(const char* data, std::size_t size) {
    std::optional<PipeSignalHold> hold;
    if (direct()) {
        hold.emplace();
    }
    while (size > 0) {
        const ssize_t n = ::write(fd_, data, size);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return Fail(Step::kWrite, errno);
        }
        if (n == 0) {
            return Fail(Step::kWrite, ENOSPC);
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

bool OutputFile::Flush() {
    if (buffer_.empty()) {
        return true;
    }
    const bool ok = WriteAll(buffer_.data(), buffer_.size());
    buffer_.clear();
    return ok;
}

bool OutputFile::Write(const void* data, std::size_t size) {
    if (fd_ < 0) {
        return false;
    }
    const auto* bytes = static_cast<const char*>(data);
    if (buffer_.size() + size <= kBufferBytes) {
        if (buffer_.capacity() < kBufferBytes) {
            buffer_.reserve(kBufferBytes);
        }
        buffer_.insert(buffer_.end(), bytes, bytes + size);
        return true;
    }
    return Flush() && WriteAll(bytes, size);
}

bool OutputFile::Commit() {
    if (fd_ < 0 || !Flush()) {
        return false;
    }
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0 && errno != EINTR) {
        return Fail(Step::kClose, errno);
    }
    if (!temporary_.empty()) {
        if (::rename(temporary_.c_str(), target_.c_str()) != 0) {
            return Fail(Step::kRename, errno);
        }
        temporary_.clear();
    }
    return true;
}

int WriteNewFile(const std::string& path, const void* data, std::size_t size) {
    int fd;
    do {
        fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        return errno;
    }
    const auto* bytes = static_cast<const char*>(data);
    int error = 0;
    while (size > 0 && error == 0) {
        const ssize_t n = ::write(fd, bytes, size);
        if (n < 0) {
            error = errno == EINTR ? 0 : errno;
            continue;
        }
        if (n == 0) {
            error = ENOSPC;
            continue;
        }
        bytes += n;
        size -= static_cast<std::size_t>(n);
    }
    if (::close(fd) != 0 && error == 0 && errno != EINTR) {
        error = errno;
    }
    if (error != 0) {
        ::unlink(path.c_str());
    }
    return error;
}

}  // namespace svgf
