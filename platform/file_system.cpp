#include "platform/file_system.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

namespace svgf {

std::optional<std::string> CurrentDirectory() {
    std::error_code error;
    std::filesystem::path path = std::filesystem::current_path(error);
    if (error) {
        return std::nullopt;
    }
    return path.string();
}

std::string TempDirectory() {
    std::string dir = "/tmp";
    // The environment names the temporary directory by convention; it only
    // chooses where temporary files go.
    if (const char* env = std::getenv("TMPDIR"); env != nullptr && *env != '\0') {
        std::error_code error;
        if (std::filesystem::is_directory(env, error)) {
            dir = env;
        }
    }
    if (dir.back() != '/') {
        dir += '/';
    }
    return dir;
}

std::optional<std::string> CreateTempFile(const std::string& directory, const std::string& prefix) {
    std::string name = directory;
    if (!name.empty() && name.back() != '/') {
        name += '/';
    }
    name += prefix;
    name += "XXXXXX.tmp";
    std::vector<char> buffer(name.begin(), name.end());
    buffer.push_back('\0');
    const int fd = ::mkstemps(buffer.data(), 4);
    if (fd < 0) {
        return std::nullopt;
    }
    ::close(fd);
    return std::string(buffer.data());
}

DirectoryResult CreateDirectory(const std::string& path) {
    if (path.empty()) {
        return DirectoryResult::kFailed;
    }
    if (::mkdir(path.c_str(), 0777) == 0) {
        return DirectoryResult::kCreated;
    }
    if (errno == EEXIST) {
        struct stat info;
        if (::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) {
            return DirectoryResult::kAlreadyExists;
        }
    }
    return DirectoryResult::kFailed;
}

bool CopyFile(const std::string& from, const std::string& to) {
    // A new copy gets the modes the user's mask allows (0666 & ~umask), not
    // those of the source, which may be a private temporary file; a link at
    // `to` is not followed.
    const int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) {
        return false;
    }
    const int out = ::open(to.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0666);
    bool ok = out >= 0;
    std::vector<char> buffer(ok ? 1 << 16 : 0);
    while (ok) {
        const ssize_t n = ::read(in, buffer.data(), buffer.size());
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            ok = n == 0;
            break;
        }
        for (ssize_t done = 0; ok && done < n;) {
            const ssize_t w =
                ::write(out, buffer.data() + done, static_cast<std::size_t>(n - done));
            if (w < 0 && errno == EINTR) {
                continue;
            }
            ok = w > 0;
            done += w > 0 ? w : 0;
        }
    }
    ::close(in);
    if (out >= 0 && ::close(out) != 0) {
        ok = false;
    }
    return ok;
}

}  // namespace svgf
