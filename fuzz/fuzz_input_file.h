// A file that holds each fuzz input, for the exports that read a named file:
// an anonymous memory file reached through /proc/self/fd, so that a run
// touches no disk and parallel runs share nothing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace svgf::fuzz {

class InputFile {
  public:
    InputFile();
    ~InputFile();
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;

    // Replaces the contents with the bytes given; false when that failed.
    bool Write(const std::uint8_t* data, std::size_t size);
    const std::string& path() const { return path_; }

  private:
    int fd_;
    std::string path_;
};

}  // namespace svgf::fuzz
