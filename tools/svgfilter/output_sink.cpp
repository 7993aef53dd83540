/*
 * Sends a command's bytes either to an OutputFile or straight to the standard output descriptor,
 * as Open decides from the path. Open comes first, then writes, then Commit or Discard. A failure
 * sticks: later writes and Commit return false.
 */
#include "tools/svgfilter/output_sink.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace svgf::cli {

bool OutputSink::Open(const std::string& path) {
    if (path == kStandardStream) {
        stdout_ = true;
        return true;
    }
    if (!file_.Open(path)) {
        failed_ = true;
        return false;
    }
    return true;
}

bool OutputSink::Write(const void* data, std::size_t size) {
    if (failed_) {
        return false;
    }
    if (!stdout_) {
        failed_ = !file_.Write(data, size);
        return !failed_;
    }
    // Straight to the descriptor: nothing else writes to standard output
    // while a picture goes there.
    const char* at = static_cast<const char*>(data);
    // A pipe may take part of the data: if 4096 of 10000 bytes go through, the loop sends the
    // remaining 5904.
    while (size > 0) {
        const ssize_t wrote = ::write(STDOUT_FILENO, at, size);
        if (wrote < 0 && errno == EINTR) {
            continue;
        }
        if (wrote <= 0) {
            // A return of zero sets no errno, so EIO stands in and message() still has a text.
            error_ = wrote < 0 ? errno : EIO;
            failed_ = true;
            return false;
        }
        at += wrote;
        size -= static_cast<std::size_t>(wrote);
    }
    return true;
}

bool OutputSink::Commit() {
    if (failed_) {
        return false;
    }
    if (!stdout_) {
        failed_ = !file_.Commit();
    }
    return !failed_;
}

void OutputSink::Discard() {
    if (!stdout_) {
        file_.Discard();
    }
}

std::string OutputSink::message() const {
    if (stdout_) {
        return error_ != 0 ? std::strerror(error_) : "";
    }
    return file_.message();
}

}  // namespace svgf::cli
