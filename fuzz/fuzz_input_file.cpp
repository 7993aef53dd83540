/*
 * Keeps one descriptor for the object's lifetime and rewrites its contents for each input; the
 * path works until the destructor closes it.
 */
#include "fuzz/fuzz_input_file.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdlib>

namespace svgf::fuzz {

InputFile::InputFile() : fd_(::memfd_create("svgf-fuzz", 0)) {
    if (fd_ < 0) {
        std::abort();  // nothing could be fuzzed
    }
    path_ = "/proc/self/fd/" + std::to_string(fd_);
}

InputFile::~InputFile() {
    ::close(fd_);
}

bool InputFile::Write(const std::uint8_t* data, std::size_t size) {
    // Without this, a shorter input would keep the tail of the one before.
    if (::ftruncate(fd_, 0) != 0) {
        return false;
    }
    std::size_t done = 0;
    while (done < size) {
        // A short write resumes at the offset reached.
        const ssize_t n = ::pwrite(fd_, data + done, size - done, static_cast<off_t>(done));
        if (n <= 0) {
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace svgf::fuzz
