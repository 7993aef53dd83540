// svgfilter convert: loads the file into a drawing the CLI owns and saves it
// through fltSave as an SVG 1.0 document.
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>

#include "tools/svgfilter/cli.h"
#include "tools/svgfilter/host_session.h"
#include "tools/svgfilter/output_sink.h"

namespace svgf::cli {

namespace {
constexpr std::int32_t kSaveServed = 1;
constexpr std::int32_t kEmbedImages = 289;
constexpr std::int32_t kSeparateImages = 0;

// A private folder under $TMPDIR (or /tmp), removed with what it holds.
class ScratchFolder {
  public:
    ScratchFolder() {
        const char* base = std::getenv("TMPDIR");
        std::string pattern =
            std::string(base != nullptr && *base != '\0' ? base : "/tmp") + "/svgfilter-XXXXXX";
        if (::mkdtemp(pattern.data()) != nullptr) {
            path_ = pattern;
        }
    }
    ~ScratchFolder() {
        if (!path_.empty()) {
            std::error_code ignored;
            std::filesystem::remove_all(path_, ignored);
        }
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const std::string& path() const { return path_; }

  private:
    std::string path_;
};

// Saves the drawing to `file`; the exit code, its message printed against
// `shownName`.
int Save(VectorHandle* drawing, const std::string& file, bool embedImages,
         const std::string& shownName) {
    // The writer places a name without "/" in the current directory, which is
    // where such a name points anyway, so the name goes over as it was given.
    auto request = std::make_unique<SaveRequest>();
    request->fileName = file.c_str();
    request->imageMode = embedImages ? kEmbedImages : kSeparateImages;
    request->saveFlag = kSaveServed;
    request->handle = drawing;
    errno = 0;
    if (const Status status = fltSave(request.get()); status != kOk) {
        const int reason = errno;
        // A file where the image folder would go is the likely reason; say so.
        struct stat st {};
        const std::string folder = ImageFolderOf(file);
        if (status == kOpenFailed && !embedImages && ::stat(folder.c_str(), &st) == 0 &&
            !S_ISDIR(st.st_mode)) {
            return ReportFile(shownName, "its image folder '" + folder +
                                             "' cannot be made: a file of that name is there");
        }
        // An output that cannot be made or written is reported as render
        // reports it: the system's reason, exit code 2.
        if (status == kOpenFailed && reason != 0) {
            return ReportFile(shownName, std::strerror(reason));
        }
        return ReportSaveStatus(shownName, status, reason);
    }
    return kExitOk;
}

// Standard output gets one document: images go into it, and it is saved in
// a scratch folder first, then copied.
int SaveToStandardOutput(VectorHandle* drawing) {
    ScratchFolder scratch;
    if (scratch.path().empty()) {
        return ReportFile("<stdout>", std::strerror(errno));
    }
    const std::string file = scratch.path() + "/out.svg";
    if (const int code = Save(drawing, file, true, "<stdout>"); code != kExitOk) {
        return code;
    }
    std::ifstream in(file, std::ios::binary);
    OutputSink sink;
    sink.Open(kStandardStream);
    char buffer[1 << 16];
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        if (!sink.Write(buffer, static_cast<std::size_t>(in.gcount()))) {
            return ReportFile("<stdout>", sink.message());
        }
    }
    return sink.Commit() ? kExitOk : ReportFile("<stdout>", sink.message());
}

}  // namespace

int RunConvert(const CommandLine& line) {
    const OwnedDrawing drawing = NewDrawing();
    if (const auto exitCode = LoadCommandFile(line, drawing)) {
        return *exitCode;
    }
    if (*line.output == kStandardStream) {
        return SaveToStandardOutput(drawing.get());
    }
    // Saving failures name the output file, the one they concern.
    return Save(drawing.get(), *line.output, line.embedImages, *line.output);
}

std::string ImageFolderOf(const std::string& output) {
    const std::size_t slash = output.rfind('/');
    const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    const std::size_t dot = output.rfind('.');
    if (dot != std::string::npos && dot > nameStart) {
        return output.substr(0, dot);
    }
    return output + "_images";
}

}  // namespace svgf::cli
