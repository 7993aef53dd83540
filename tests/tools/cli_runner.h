// Runs the built svgfilter as a subprocess and collects what it printed.
#pragma once

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "filter/host_fixture.h"
#include "host/fileformat_library.h"
#include "host/imaging_kernel.h"

namespace svgf::test {

// Starts the command-line program in a child process and hands a test its exit status and printed
// text, and decodes a PNG so that single pixels can be checked. A run passes through files: the
// child's two output streams go to files in the scratch directory, and the parent reads them back
// once the child has ended. A picture is loaded when its decoder object is constructed, so ok()
// has to be checked before sizes or pixels are used.
struct CliResult {
    int exitCode = -1;  // -1 when the program did not exit normally
    std::string out;
    std::string err;
};

// A file that cannot be opened gives an empty string, the same as an empty file.
inline std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

inline bool FileExists(const std::string& path) {
    return ::access(path.c_str(), F_OK) == 0;
}

inline const std::string& CliPath() {
    static const std::string path = std::string(SVGF_BINARY_DIR) + "/bin/svgfilter";
    return path;
}

// Runs svgfilter with `args` in the directory `cwd` (the current one when
// empty), standard input read from the file `input` (/dev/null when empty);
// its output goes through files in `scratch`.
inline CliResult RunCli(const TempDir& scratch, const std::vector<std::string>& args,
                        const std::string& cwd = "", const std::string& input = "") {
    const std::string outPath = scratch.Path(".stdout");
    const std::string errPath = scratch.Path(".stderr");
    std::vector<std::string> words{CliPath()};
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& w : words) {
        argv.push_back(w.data());
    }
    argv.push_back(nullptr);

    CliResult result;
    const pid_t pid = ::fork();
    if (pid == 0) {
        const int in = ::open(input.empty() ? "/dev/null" : input.c_str(), O_RDONLY);
        const int out = ::open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int err = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (in < 0 || out < 0 || err < 0 || ::dup2(in, 0) < 0 || ::dup2(out, 1) < 0 ||
            ::dup2(err, 2) < 0 || (!cwd.empty() && ::chdir(cwd.c_str()) != 0)) {
            ::_exit(127);
        }
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    int status = 0;
    if (pid > 0 && ::waitpid(pid, &status, 0) == pid && WIFEXITED(status)) {
        result.exitCode = WEXITSTATUS(status);
    }
    result.out = ReadFile(outPath);
    result.err = ReadFile(errPath);
    return result;
}

// A PNG decoded through the file-format library; pixels read top-down.
class DecodedPng {
  public:
    explicit DecodedPng(const std::string& path)
        : status_(ffLoadFile(path.c_str(), &record_, sizeof record_, 0, 1, 0, 0)) {}
    ~DecodedPng() { ikFreeBitmap(&record_); }
    // The destructor frees the bitmap, so a copy would free it a second time.
    DecodedPng(const DecodedPng&) = delete;
    DecodedPng& operator=(const DecodedPng&) = delete;

    bool ok() const { return status_ == 1; }
    int width() const { return record_.width; }
    int height() const { return record_.height; }
    int bits() const { return record_.bitsPerPixel; }
    // 0xRRGGBB of the pixel `x` across and `y` down from the top left.
    std::uint32_t Pixel(int x, int y) {
        std::vector<std::uint8_t> row(static_cast<std::size_t>(record_.bytesPerLine));
        ikBeginRowAccess(&record_);
        // Rows are numbered from the bottom: in a picture 20 high, y = 1 reads row 18.
        const std::int32_t got =
            ikGetRow(&record_, row.data(), record_.height - 1 - y, record_.bytesPerLine);
        ikEndRowAccess(&record_);
        if (got != 1) {
            // Wider than 24 bits, so a failed read never equals a real colour.
            return 0xFFFFFFFFu;
        }
        // Pixels are stored blue first: at 24 bits, x = 2 starts at byte 6, with red in byte 8.
        const std::size_t at = static_cast<std::size_t>(x) * (record_.bitsPerPixel / 8);
        return (std::uint32_t{row[at + 2]} << 16) | (std::uint32_t{row[at + 1]} << 8) | row[at];
    }

  private:
    // Declared before status_ because members are initialised in this order: the record must be
    // zeroed before the load fills it.
    BitmapRecord record_{};
    std::int32_t status_;
};

}  // namespace svgf::test
