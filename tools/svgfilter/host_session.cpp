#include "tools/svgfilter/host_session.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "host/filter_extensions.h"
#include "host/imaging_kernel.h"
#include "host/vector_kernel.h"
#include "tools/svgfilter/cli_limits.h"

namespace svgf::cli {

namespace {
constexpr std::int32_t kModeLoad = 1;
constexpr std::int32_t kSizeAsGiven = 1;

// Copies standard input into `memory`; false with errno set.
bool CopyStandardInput(int memory) {
    std::vector<char> buffer(std::size_t{1} << 16);
    std::int64_t total = 0;
    for (;;) {
        const ssize_t got = ::read(STDIN_FILENO, buffer.data(), buffer.size());
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            return false;
        }
        if (got == 0) {
            return true;
        }
        total += got;
        if (total > kMaxStdinBytes) {
            errno = EFBIG;
            return false;
        }
        for (ssize_t done = 0; done < got;) {
            const ssize_t put =
                ::write(memory, buffer.data() + done, static_cast<std::size_t>(got - done));
            if (put < 0 && errno == EINTR) {
                continue;
            }
            if (put <= 0) {
                return false;
            }
            done += put;
        }
    }
}
}  // namespace

DocumentSource::DocumentSource(const std::string& file)
    : file_(file), path_(file), name_(file == "-" ? "<stdin>" : file) {}

DocumentSource::~DocumentSource() {
    if (memory_ >= 0) {
        ::close(memory_);
    }
}

bool DocumentSource::Prepare() {
    if (file_ != "-") {
        return CheckInputFile(file_);
    }
    if (memory_ >= 0) {
        return true;
    }
    memory_ = ::memfd_create("svgfilter-stdin", MFD_CLOEXEC);
    if (memory_ < 0 || !CopyStandardInput(memory_)) {
        const int reason = errno;
        ReportFile(name_, reason == EFBIG ? "standard input holds more than " +
                                                std::to_string(kMaxStdinBytes >> 20) +
                                                " MiB, the most a document may have"
                                          : std::string(std::strerror(reason)));
        return false;
    }
    path_ = "/proc/self/fd/" + std::to_string(memory_);
    return true;
}

InputFile::InputFile(const std::string& path)
    : handle_(ikOpen(path.c_str(), kIkOpenReadOnly | kIkOpenBinary, kIkPermissionRead)) {}

InputFile::~InputFile() {
    Close();
}

void InputFile::Close() {
    if (handle_ >= 0) {
        ikClose(handle_);
        // Lets RunInfo close early: the destructor calls Close again, which then does nothing.
        handle_ = -1;
    }
}

HostFile::HostFile() : record_(std::make_unique<HostFileRecord>()) {}

HostFile::~HostFile() {
    if (record_->cache != nullptr) {
        fltFreeData(record_->cache, 0);
    }
}

Status LoadIntoHandle(const std::string& file, VectorHandle* handle, LoadReport* report) {
    auto request = std::make_unique<LoadRequest>();
    request->fileName = file.c_str();
    request->mode = kModeLoad;
    request->handle = handle;
    return report != nullptr ? fltLoadEx(request.get(), report->options()) : fltLoad(request.get());
}

Status LoadDocument(const DocumentSource& source, VectorHandle* handle, LoadReport& report) {
    if (!source.standardInput()) {
        return LoadIntoHandle(source.path(), handle, &report);
    }
    InputFile input(source.path());
    if (!input.ok()) {
        return kOpenFailed;
    }
    HostFile hostFile;  // its cache names the host's drawing without owning it
    auto info = std::make_unique<FileInfoRecord>();
    auto request = std::make_unique<InfoRequest>();
    request->file = input.handle();
    request->info = info.get();
    request->hostFile = hostFile.get();
    request->sizeMode = kSizeAsGiven;
    request->handle = handle;
    return fltInfoEx(request.get(), report.options());
}

std::optional<int> LoadCommandFile(const CommandLine& line, const OwnedDrawing& drawing) {
    DocumentSource source(line.file);
    if (!source.Prepare()) {
        return kExitUsage;
    }
    if (drawing.get() == nullptr) {
        return ReportStatus(source.name(), kNoMemory);
    }
    LoadReport report(LoadFlags(line), nullptr, LoadLanguages(line));
    const Status status = LoadDocument(source, drawing.get(), report);
    PrintWarnings(source.name(), report, line.quiet);
    if (status != kOk) {
        return ReportLoadFailure(source.name(), status, report);
    }
    return std::nullopt;
}

}  // namespace svgf::cli
