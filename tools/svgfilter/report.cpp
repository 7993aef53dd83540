/*
 * Turns failures into messages and the exit codes that go with them. The reporting functions
 * compose a text, mostly hand it to Emit, and return the code, so a caller can report and leave in
 * one statement. CheckInputFile reports the same way but answers with a bool. What Emit receives
 * goes to stderr, or to a string while SetCapture has one in place.
 */
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "host/filter_extensions.h"
#include "tools/svgfilter/cli.h"

namespace svgf::cli {

namespace {
// Not owned: the string must outlive its capture. Each thread has its own.
thread_local std::string* capture = nullptr;
}

void Emit(const std::string& text) {
    if (capture != nullptr) {
        capture->append(text);
    } else {
        std::fwrite(text.data(), 1, text.size(), stderr);
    }
}

void SetCapture(std::string* text) {
    capture = text;
}

int ReportStatus(const std::string& name, Status status) {
    Emit("svgfilter: " + name + ": status " + std::to_string(status) + ": " +
         fltStatusText(status) + "\n");
    return kExitStatus;
}

int ReportSaveStatus(const std::string& name, Status status, int reason) {
    // Any other reason, such as EACCES, keeps the plain status text.
    const bool writing =
        reason == ENOSPC || reason == EDQUOT || reason == EFBIG || reason == EIO || reason == EPIPE;
    if (status != kOpenFailed || !writing) {
        return ReportStatus(name, status);
    }
    std::fprintf(stderr, "svgfilter: %s: status %d: %s (%s)\n", name.c_str(),
                 static_cast<int>(status), kWriteFailedMeaning, std::strerror(reason));
    return kExitStatus;
}

int ReportUsage(const std::string& message) {
    Emit("svgfilter: " + message + "\nTry 'svgfilter --help'.\n");
    return kExitUsage;
}

int ReportFile(const std::string& name, const std::string& message) {
    Emit("svgfilter: " + name + ": " + message + "\n");
    return kExitUsage;
}

bool CheckInputFile(const std::string& file) {
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0) {
        ReportFile(file, std::strerror(errno));
        return false;
    }
    // A directory passes both stat and a read check, so it is refused here by name.
    if (S_ISDIR(st.st_mode)) {
        ReportFile(file, std::strerror(EISDIR));
        return false;
    }
    if (::access(file.c_str(), R_OK) != 0) {
        ReportFile(file, std::strerror(errno));
        return false;
    }
    return true;
}

}  // namespace svgf::cli
