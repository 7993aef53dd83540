// A PNG file written one line at a time with libpng, 8-bit RGB or RGBA, top
// line first, through an OutputSink: a regular file is replaced only when the
// picture is complete (anything less is removed), a device, FIFO or standard
// output is written directly, and a failed write or close is an error.
#pragma once

#include <png.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "tools/svgfilter/output_sink.h"

namespace svgf::cli {

// The zlib level a PNG is written with unless the user asks for another.
inline constexpr int kDefaultPngCompression = 1;

// B, G, R bytes to R, G, B for `pixels` pixels (`in` and `out` apart).
void SwapRedBlue(const std::uint8_t* in, std::uint8_t* out, std::size_t pixels);

class PngStream {
  public:
    PngStream() = default;
    ~PngStream();
    PngStream(const PngStream&) = delete;
    PngStream& operator=(const PngStream&) = delete;

    // Prepares the file at `path` ("-": standard output). False with error() set.
    bool Open(const std::string& path);
    // Writes into a sink opened by the caller, committed by Finish.
    bool Open(OutputSink& sink);
    // The zlib level (0 none to 9 smallest) of the pictures begun after it.
    void SetCompression(int level) { compression_ = level; }
    // Writes the header of a picture of that size, with an alpha channel
    // when `alpha`.
    bool Begin(std::int32_t width, std::int32_t height, bool alpha = false);
    // One line of `width` pixels given as B, G, R bytes.
    bool WriteBgrLine(const std::uint8_t* bgr);
    // One line of `width` pixels as R, G, B(, A) bytes, as Begin asked.
    bool WriteRgbLine(const std::uint8_t* rgb);
    // Ends the picture and puts it in place; false unless every line and
    // the file's end were written.
    bool Finish();

    // Gives up on the picture for the reason given; always false.
    bool Abandon(const std::string& reason) { return Fail(reason); }

    std::int32_t width() const { return width_; }
    std::int32_t linesWritten() const { return lines_; }
    const std::string& error() const { return error_; }

  private:
    bool Fail(const std::string& message);
    void Discard();

    OutputSink own_;
    OutputSink* file_ = &own_;
    bool alpha_ = false;
    int compression_ = kDefaultPngCompression;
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
