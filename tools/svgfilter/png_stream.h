// A PNG file written one line at a time with libpng, 8-bit RGB, top line
// first. The lines go to a temporary file beside the target, which replaces
// the target only when the picture is complete; anything less is removed.
#pragma once

#include <png.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace svgf::cli {

class PngStream {
  public:
    PngStream() = default;
    ~PngStream();
    PngStream(const PngStream&) = delete;
    PngStream& operator=(const PngStream&) = delete;

    // Creates the temporary file for `path`. False with error() set.
    bool Open(const std::string& path);
    // Writes the header of a picture of that size.
    bool Begin(std::int32_t width, std::int32_t height);
    // One line of `width` pixels given as B, G, R bytes.
    bool WriteBgrLine(const std::uint8_t* bgr);
    // Ends the picture and moves it to the target path; false unless every
    // line was written.
    bool Finish();

    // Gives up on the picture for the reason given; always false.
    bool Abandon(const std::string& reason) { return Fail(reason); }

    std::int32_t width() const { return width_; }
    std::int32_t linesWritten() const { return lines_; }
    const std::string& error() const { return error_; }

  private:
    bool Fail(const std::string& message);
    void Discard();

    std::string path_;
    std::string tempPath_;
    std::FILE* file_ = nullptr;
    png_structp png_ = nullptr;
    png_infop info_ = nullptr;
    std::int32_t width_ = 0;
    std::int32_t height_ = 0;
    std::int32_t lines_ = 0;
    std::vector<std::uint8_t> rgb_;
    char pngError_[256] = {};
    std::string error_;
};

}  // namespace svgf::cli
