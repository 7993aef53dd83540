/*
 * Only settles the path as text and touches no file. `path` is assigned after the checks have
 * passed, so a failure leaves the caller's string unchanged.
 */
#include "writer/output_path.h"

#include "writer/writer_limits.h"

namespace svgf {

Status ResolveOutputPath(const char* fileName, std::string_view currentDirectory,
                         std::string& path) {
    if (fileName == nullptr) {
        return kMissing;
    }
    const std::string_view name(fileName);
    if (name.empty()) {
        return kOpenFailed;
    }
    if (name.find('/') != std::string_view::npos) {
        if (name.size() > kMaxOutputPath) {
            return kOpenFailed;
        }
        path.assign(name);
        return kOk;
    }
    if (currentDirectory.empty()) {
        return kOpenFailed;
    }
    const bool needsSeparator = currentDirectory.back() != '/';
    // The separator counts towards the limit: "/a" and "b.svg" need 2 + 1 + 5 = 8 characters.
    if (currentDirectory.size() + (needsSeparator ? 1 : 0) + name.size() > kMaxOutputPath) {
        return kOpenFailed;
    }
    path.assign(currentDirectory);
    if (needsSeparator) {
        path += '/';
    }
    path += name;
    return kOk;
}

}  // namespace svgf
