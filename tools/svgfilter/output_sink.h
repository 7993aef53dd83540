// Where a command's output goes: a file written safely through an OutputFile
// (replaced only when complete), or standard output for the name "-".
#pragma once

#include <cstddef>
#include <string>

#include "platform/output_file.h"

namespace svgf::cli {

// The output name that stands for standard output.
inline constexpr const char* kStandardStream = "-";

class OutputSink {
  public:
    OutputSink() = default;
    OutputSink(const OutputSink&) = delete;
    OutputSink& operator=(const OutputSink&) = delete;

    // Prepares `path` ("-": standard output). False with message() set.
    bool Open(const std::string& path);
    bool Write(const void* data, std::size_t size);
    // Puts the file in place (flushes standard output); false when any byte
    // did not arrive.
    bool Commit();
    // Gives up: a file is removed, what went to standard output stays.
    void Discard();
    // The system's text for the failure.
    std::string message() const;
    bool failed() const { return failed_; }

  private:
    bool stdout_ = false;
    bool failed_ = false;
    int error_ = 0;
    OutputFile file_;
};

}  // namespace svgf::cli
