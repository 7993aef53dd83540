// A file written safely: a regular file (new, existing, or the target of a
// symlink) is written through a temporary file in its own folder that
// replaces it only when complete, so that a failure or a crash never leaves
// a cut-off file or loses the old one; one the caller may not write (0444)
// is refused with EACCES. Anything else that is not a folder (a device such
// as /dev/null or /dev/full, a FIFO) is written directly; a FIFO without a
// reader is refused with ENXIO instead of waiting for one.
// Every failed write or close is reported. New files get mode 0666 less the
// umask; a replaced file keeps its mode.
#pragma once

#include <sys/stat.h>

#include <cstddef>
#include <string>
#include <vector>

namespace svgf {

class OutputFile {
  public:
    // The step that failed first.
    enum class Step { kNone, kOpen, kWrite, kClose, kRename };

    OutputFile() = default;
    // Discards what was not committed.
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    // Prepares to write `path`. False (with the step and error set) when it
    // names a folder or nothing can be created there.
    bool Open(const std::string& path);
    // Appends bytes (buffered). False once anything failed.
    bool Write(const void* data, std::size_t size);
    // Writes what is buffered, closes the file and moves the temporary into
    // place. True only when every byte reached the file.
    bool Commit();
    // Gives up: closes the file and removes the temporary (a device or FIFO
    // written directly keeps what it was given).
    void Discard();

    bool isOpen() const { return fd_ >= 0; }
    // True when the target is written directly rather than replaced.
    bool direct() const { return temporary_.empty(); }
    // True when the target is (or becomes) a regular file, false for a
    // device, FIFO or socket; set by Open.
    bool regular() const { return regular_; }
    Step failedStep() const { return failedStep_; }
    // The errno of the failure, 0 when there was none.
    int error() const { return error_; }
    // The system's text for the failure, "" when there was none.
    std::string message() const;

  private:
    bool Fail(Step step, int error);
    bool Flush();
    bool WriteAll(const char* data, std::size_t size);
    bool OpenTemporary(const std::string& target, const struct ::stat* existing);

    int fd_ = -1;
    std::string target_;     // the path the temporary is renamed to
    std::string temporary_;  // empty when writing directly
    std::vector<char> buffer_;
    Step failedStep_ = Step::kNone;
    int error_ = 0;
    bool regular_ = true;
};

// Creates the new file `path` exclusively (never through a link, never over
// a file already there) and writes `size` bytes into it. 0, or the errno of
// the failure (EEXIST when something is there); a file that could not be
// written whole is removed again.
int WriteNewFile(const std::string& path, const void* data, std::size_t size);

}  // namespace svgf
