// File access of the imaging kernel over POSIX descriptors. Callers pass the
// open flags and permissions of the host's C runtime; they are translated here.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "host/imaging_kernel.h"

namespace {

// The two low bits hold one access mode as a number, so they are masked out and compared whole,
// not tested bit by bit.
constexpr std::int32_t kAccessMask = 0x0003;
constexpr std::int32_t kOpenAppend = 0x0008;
constexpr std::int32_t kOpenExclusive = 0x0400;

// O_CLOEXEC goes on every descriptor, so that a program the host starts with exec does not inherit
// open files. An access value that matches neither writing mode opens for reading.
int PosixFlags(std::int32_t flags) {
    int out = O_CLOEXEC;
    switch (flags & kAccessMask) {
        case kIkOpenWriteOnly:
            out |= O_WRONLY;
            break;
        case kIkOpenReadWrite:
            out |= O_RDWR;
            break;
        default:
            out |= O_RDONLY;
            break;
    }
    const bool writes = (flags & kAccessMask) != kIkOpenReadOnly;
    if (flags & kIkOpenCreate) {
        out |= O_CREAT;
        // Creating for writing always starts from an empty file: writing a short
        // document over a longer one must not keep the old file's tail.
        if (writes) {
            out |= O_TRUNC;
        }
    }
    // POSIX leaves O_TRUNC together with O_RDONLY undefined, and some systems empty the file, so a
    // read-only open drops the request.
    if ((flags & kIkOpenTruncate) && writes) {
        out |= O_TRUNC;
    }
    // Beside O_CREAT this makes the open fail when the path exists, so an O_TRUNC set above cannot
    // empty a file that was already there.
    if (flags & kOpenExclusive) {
        out |= O_EXCL;
    }
    if (flags & kOpenAppend) {
        out |= O_APPEND;
    }
    // kIkOpenBinary: there is no text mode here.
    return out;
}

// Only the owner's bits are granted: read and write together give 0600, and the umask can only
// take bits away. The mode matters only when the open creates the file.
mode_t PosixMode(std::int32_t permission) {
    mode_t mode = 0;
    if (permission & kIkPermissionRead) {
        mode |= S_IRUSR;
    }
    if (permission & kIkPermissionWrite) {
        mode |= S_IWUSR;
    }
    return mode;
}

}  // namespace

// Returns the descriptor itself as the handle, so 0 is a valid handle and only negative values
// mean failure.
SVGF_EXPORT std::int32_t ikOpen(const char* path, std::int32_t flags, std::int32_t permission) {
    if (path == nullptr || *path == '\0') {
        return -1;
    }
    int fd;
    do {
        fd = ::open(path, PosixFlags(flags), PosixMode(permission));
    } while (fd < 0 && errno == EINTR);
    return fd < 0 ? -1 : fd;
}

SVGF_EXPORT void ikClose(std::int32_t handle) {
    if (handle >= 0) {
        ::close(handle);
    }
}

// Loops because one read may deliver less than asked. A result below `count` means end of file or
// an error: with 60 bytes left, a request for 100 returns 60 and the next one 0.
SVGF_EXPORT std::int32_t ikRead(std::int32_t handle, void* buffer, std::int32_t count) {
    if (handle < 0 || buffer == nullptr || count <= 0) {
        return 0;
    }
    auto* out = static_cast<char*>(buffer);
    std::int32_t done = 0;
    while (done < count) {
        const ssize_t n = ::read(handle, out + done, static_cast<std::size_t>(count - done));
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            break;
        }
        done += static_cast<std::int32_t>(n);
    }
    return done;
}

// Returns the new position counted from the start of the file, or -1 for an unknown origin, a
// negative handle or a descriptor that cannot seek, such as a pipe.
SVGF_EXPORT std::int64_t ikSeek(std::int32_t handle, std::int64_t offset, std::int32_t origin) {
    int whence;
    switch (origin) {
        case 0:
            whence = SEEK_SET;
            break;
        case 1:
            whence = SEEK_CUR;
            break;
        case 2:
            whence = SEEK_END;
            break;
        default:
            return -1;
    }
    if (handle < 0) {
        return -1;
    }
    const off_t pos = ::lseek(handle, static_cast<off_t>(offset), whence);
    return pos < 0 ? -1 : static_cast<std::int64_t>(pos);
}

// All or nothing in its result only: after -1, part of the buffer may already be in the file. A
// count of 0 returns 0, even with a null buffer.
SVGF_EXPORT std::int32_t ikWrite(std::int32_t handle, const void* buffer, std::int32_t count) {
    if (handle < 0 || count < 0 || (buffer == nullptr && count > 0)) {
        return -1;
    }
    const auto* in = static_cast<const char*>(buffer);
    std::int32_t done = 0;
    while (done < count) {
        const ssize_t n = ::write(handle, in + done, static_cast<std::size_t>(count - done));
        if (n < 0 && errno == EINTR) {
            continue;
        }
        // A write of 0 bytes counts as failure too; otherwise the loop could repeat without
        // progress.
        if (n <= 0) {
            return -1;
        }
        done += static_cast<std::int32_t>(n);
    }
    return done;
}
