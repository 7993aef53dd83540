/*
 * Wraps a handful of file-system calls so that failure comes back as an empty optional, a false or
 * an enum value, not as an error code. The functions share no state and can be called in any
 * order. Copying goes through OutputFile, which writes beside a regular target and renames over it
 * on commit.
 */
#include "platform/file_system.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

#include "platform/output_file.h"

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
    // `dir` is never empty here, so back() is valid; "/var/tmp" becomes "/var/tmp/".
    if (dir.back() != '/') {
        dir += '/';
    }
    return dir;
}

std::optional<std::string> CreateTempFile(const std::string& directory, const std::string& prefix) {
    std::string name = directory;
    // An empty directory gets no slash, which keeps the name relative to the current folder
    // instead of the root.
    if (!name.empty() && name.back() != '/') {
        name += '/';
    }
    name += prefix;
    name += "XXXXXX.tmp";
    std::vector<char> buffer(name.begin(), name.end());
    buffer.push_back('\0');
    // mkstemps rewrites the six X's in place, hence the writable, NUL-terminated buffer; 4 is the
    // length of ".tmp".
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
        // stat follows links, so a link to a directory counts as already existing.
        struct stat info;
        if (::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) {
            return DirectoryResult::kAlreadyExists;
        }
    }
    return DirectoryResult::kFailed;
}

bool CopyFile(const std::string& from, const std::string& to) {
    // Through an OutputFile: a file at `to` is replaced only by a whole copy.
    const int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) {
        return false;
    }
    OutputFile out;
    bool ok = out.Open(to);
    std::vector<char> block(64 * 1024);
    while (ok) {
        const ssize_t n = ::read(in, block.data(), block.size());
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            // Zero is end of file and allows the commit; a negative count is a read error, and
            // `out` then discards its temporary when destroyed.
            ok = n == 0;
            break;
        }
        ok = out.Write(block.data(), static_cast<std::size_t>(n));
    }
    ::close(in);
    return ok && out.Commit();
}

}  // namespace svgf
