// svgfilter render|convert FILE... --out-dir DIR: each FILE becomes DIR/NAME.png
// (or .svg), NAME being the file's name without its ".svg". The files are
// worked through on all cores; while stderr is a terminal a progress line
// shows files done, failures and the time left. Each file's messages are
// printed once all are done, in the order the files were given, then a
// summary line.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <map>
#include <mutex>
#include <new>
#include <string>
#include <thread>
#include <vector>

#include "tools/svgfilter/cli.h"

namespace svgf::cli {

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

struct Outcome {
    int code = kExitOk;
    std::string messages;
};

// The output path of `file` in `dir`.
std::string OutputPath(const std::string& dir, const std::string& file,
                       const std::string& extension) {
    fs::path name = fs::path(file).filename();
    if (name.extension() == ".svg" || name.extension() == ".SVG") {
        name.replace_extension();
    }
    return (fs::path(dir) / name).string() + extension;
}

// The output directory, made when missing; false (reported) when it cannot be used.
bool UsableDirectory(const std::string& dir) {
    struct stat st {};
    if (::stat(dir.c_str(), &st) != 0) {
        if (errno != ENOENT || ::mkdir(dir.c_str(), 0777) != 0) {
            ReportFile(dir, std::strerror(errno));
            return false;
        }
        return true;
    }
    if (!S_ISDIR(st.st_mode)) {
        ReportFile(dir, std::strerror(ENOTDIR));
        return false;
    }
    return true;
}

// Progress on a terminal: "done/total, failed, time left", redrawn in place.
class Progress {
  public:
    explicit Progress(std::size_t total) : total_(total), shown_(::isatty(STDERR_FILENO) == 1) {}

    void FileDone(bool failed) {
        const std::lock_guard<std::mutex> lock(mutex_);
        ++done_;
        failed_ += failed ? 1 : 0;
        const Clock::time_point now = Clock::now();
        if (!shown_ || (now - lastDrawn_ < std::chrono::milliseconds(100) && done_ != total_)) {
            return;
        }
        lastDrawn_ = now;
        const double elapsed = std::chrono::duration<double>(now - start_).count();
        const double left =
            elapsed / static_cast<double>(done_) * static_cast<double>(total_ - done_);
        const std::string line = "\rsvgfilter: " + std::to_string(done_) + "/" +
                                 std::to_string(total_) + " files, " + std::to_string(failed_) +
                                 " failed, about " + std::to_string(static_cast<long>(left + 0.5)) +
                                 " s left\033[K";
        std::fwrite(line.data(), 1, line.size(), stderr);
    }

    void Clear() {
        if (shown_) {
            std::fputs("\r\033[K", stderr);
        }
    }

  private:
    std::mutex mutex_;
    const std::size_t total_;
    const bool shown_;
    std::size_t done_ = 0;
    std::size_t failed_ = 0;
    const Clock::time_point start_ = Clock::now();
    Clock::time_point lastDrawn_{};
};

}  // namespace

int RunBatch(const CommandLine& line) {
    const bool render = line.command == "render";
    std::string extension(1, '.');
    extension += render ? line.format.value_or("png") : "svg";
    // Two inputs may not share an output, and no output may be an input.
    std::map<std::string, std::string> outputs;  // canonical output to its input
    std::vector<std::string> paths;
    for (const std::string& file : line.files) {
        const std::string output = OutputPath(*line.outDir, file, extension);
        const std::string key = fs::weakly_canonical(output).string();
        const auto [where, added] = outputs.try_emplace(key, file);
        if (!added) {
            return ReportUsage("'" + where->second + "' and '" + file + "' would both write '" +
                               output + "'");
        }
        paths.push_back(output);
    }
    for (const std::string& file : line.files) {
        if (outputs.count(fs::weakly_canonical(file).string()) != 0) {
            return ReportUsage("'" + file + "' would be overwritten by an output");
        }
    }
    // A converted document's image folder is its output without ".svg"
    // (out/foo.svg puts its pictures in out/foo/). No folder may be another
    // file's output or input (the inputs foo.svg and foo.svg.svg give the
    // outputs foo.svg and foo.svg.svg, whose folder would be foo.svg).
    if (!render && !line.embedImages) {
        for (std::size_t i = 0; i < paths.size(); ++i) {
            const std::string folder = ImageFolderOf(paths[i]);
            const std::string key = fs::weakly_canonical(folder).string();
            const auto output = outputs.find(key);
            if (output != outputs.end()) {
                return ReportUsage("'" + line.files[i] + "' would put its images in '" + folder +
                                   "', the output of '" + output->second + "'");
            }
            for (const std::string& file : line.files) {
                if (fs::weakly_canonical(file).string() == key) {
                    return ReportUsage("'" + line.files[i] + "' would put its images in '" +
                                       folder + "', which is an input");
                }
            }
        }
    }
    if (!UsableDirectory(*line.outDir)) {
        return kExitUsage;
    }

    std::vector<Outcome> outcomes(line.files.size());
    std::atomic<std::size_t> next{0};
    Progress progress(line.files.size());
    const auto work = [&] {
        for (std::size_t i = next++; i < line.files.size(); i = next++) {
            CommandLine one = line;
            one.file = line.files[i];
            one.files = {line.files[i]};
            one.outDir.reset();
            one.output = paths[i];
            SetCapture(&outcomes[i].messages);
            try {
                outcomes[i].code = render ? RunRender(one) : RunConvert(one);
            } catch (const std::bad_alloc&) {
                outcomes[i].code = ReportStatus(one.file, kNoMemory);
            }
            SetCapture(nullptr);
            progress.FileDone(outcomes[i].code != kExitOk);
        }
    };
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    const std::size_t workers = std::min<std::size_t>(cores, line.files.size());
    std::vector<std::thread> threads;
    for (std::size_t i = 1; i < workers; ++i) {
        threads.emplace_back(work);
    }
    work();
    for (std::thread& thread : threads) {
        thread.join();
    }
    progress.Clear();

    int code = kExitOk;
    std::size_t failed = 0;
    for (const Outcome& outcome : outcomes) {
        Emit(outcome.messages);
        failed += outcome.code != kExitOk ? 1 : 0;
        code = std::max(code, outcome.code);
    }
    if (failed != 0 || line.files.size() > 1) {
        Emit("svgfilter: " + std::to_string(line.files.size()) + " files, " +
             std::to_string(line.files.size() - failed) + " done, " + std::to_string(failed) +
             " failed\n");
    }
    return code;
}

}  // namespace svgf::cli
