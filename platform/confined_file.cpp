#include "platform/confined_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <memory>

namespace svgf {

namespace {

// The canonical absolute form of `path`, every link resolved; nothing when
// some component does not exist.
std::optional<std::string> Canonical(const std::string& path) {
    std::unique_ptr<char, decltype(&std::free)> real(::realpath(path.c_str(), nullptr), &std::free);
    if (!real) {
        return std::nullopt;
    }
    return std::string(real.get());
}

bool IsAtOrBelow(const std::string& file, const std::string& folder) {
    if (folder == "/") {
        return true;
    }
    return file.size() > folder.size() && file.compare(0, folder.size(), folder) == 0 &&
           file[folder.size()] == '/';
}

class Descriptor {
  public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }

  private:
    int fd_;
};

// The canonical name of `path` taken from `folder`, and whether it lies at
// or below the folder; no name when either cannot be resolved.
std::optional<std::string> CanonicalFrom(const std::string& folder, const std::string& path,
                                         bool& below) {
    below = false;
    if (path.empty()) {
        return std::nullopt;
    }
    const std::string base = folder.empty() ? std::string(".") : folder;
    const std::optional<std::string> root = Canonical(base);
    std::optional<std::string> file = Canonical(path.front() == '/' ? path : base + "/" + path);
    if (!root || !file) {
        return std::nullopt;
    }
    below = IsAtOrBelow(*file, *root);
    return file;
}

}  // namespace

LocatedFile LocateBelow(const std::string& folder, const std::string& path) {
    LocatedFile located;
    bool below = false;
    std::optional<std::string> file = CanonicalFrom(folder, path, below);
    if (!file) {
        return located;
    }
    struct stat st {};
    if (!below) {
        located.standing = FileStanding::kOutside;
    } else if (::stat(file->c_str(), &st) != 0) {
        located.standing = FileStanding::kMissing;
    } else {
        located.standing = S_ISREG(st.st_mode) ? FileStanding::kRegular : FileStanding::kNotRegular;
    }
    located.canonical = std::move(*file);
    return located;
}

std::optional<std::vector<std::uint8_t>> ReadFileBelow(const std::string& folder,
                                                       const std::string& path,
                                                       std::int64_t maxBytes) {
    bool below = false;
    const std::optional<std::string> file = CanonicalFrom(folder, path, below);
    if (!file || !below) {
        return std::nullopt;
    }
    // Non-blocking, so that opening a FIFO returns at once; the type is
    // checked on the open descriptor, so a file swapped after the check
    // above is still only read when it is a regular file.
    int fd;
    do {
        fd = ::open(file->c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    const Descriptor descriptor(fd);
    struct stat st {};
    if (fd < 0 || ::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size > maxBytes) {
        return std::nullopt;
    }
    std::vector<std::uint8_t> data(static_cast<std::size_t>(st.st_size));
    std::size_t done = 0;
    while (done < data.size()) {
        const ssize_t n = ::read(fd, data.data() + done, data.size() - done);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return std::nullopt;  // a read error, or the file shrank meanwhile
        }
        done += static_cast<std::size_t>(n);
    }
    return data;
}

}  // namespace svgf
