/*
 * Changes the process's current folder for an object's lifetime, holding the former one as an open
 * descriptor.
 */
#include "tools/svgfilter/document_folder.h"

#include <fcntl.h>
#include <unistd.h>

namespace svgf::cli {

DocumentFolder::DocumentFolder(const std::string& documentPath) {
    const std::size_t slash = documentPath.rfind('/');
    if (slash == std::string::npos) {
        return;
    }
    // For "/a.svg" the slash is at 0 and substr would give an empty name, so the root is spelled
    // out.
    const std::string folder = slash == 0 ? std::string("/") : documentPath.substr(0, slash);
    previous_ = ::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (previous_ >= 0 && ::chdir(folder.c_str()) != 0) {
        ::close(previous_);
        previous_ = -1;
    }
}

DocumentFolder::~DocumentFolder() {
    if (previous_ >= 0) {
        [[maybe_unused]] const int ignored = ::fchdir(previous_);
        ::close(previous_);
    }
}

}  // namespace svgf::cli
