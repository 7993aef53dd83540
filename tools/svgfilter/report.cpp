#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "tools/svgfilter/cli.h"

namespace svgf::cli {

int ReportStatus(const std::string& name, Status status) {
    const char* meaning = StatusMeaning(status);
    std::fprintf(stderr, "svgfilter: %s: status %d: %s\n", name.c_str(), static_cast<int>(status),
                 meaning != nullptr ? meaning : "a status passed on from a host library");
    return kExitStatus;
}

int ReportSaveStatus(const std::string& name, Status status, int reason) {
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
    std::fprintf(stderr, "svgfilter: %s\nTry 'svgfilter --help'.\n", message.c_str());
    return kExitUsage;
}

int ReportFile(const std::string& name, const std::string& message) {
    std::fprintf(stderr, "svgfilter: %s: %s\n", name.c_str(), message.c_str());
    return kExitUsage;
}

bool CheckInputFile(const std::string& file) {
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0) {
        ReportFile(file, std::strerror(errno));
        return false;
    }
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
