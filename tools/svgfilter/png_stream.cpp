#include "tools/svgfilter/png_stream.h"

#include <csetjmp>
#include <cstdio>
#include <cstring>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define SVGF_CLI_X86 1
#else
#define SVGF_CLI_X86 0
#endif

namespace svgf::cli {

namespace {

// libpng reports errors by a long jump back to the setjmp of the call that
// failed. Each call below goes through a small function that holds no object
// with a destructor, so that the jump skips nothing that needs cleaning up.
void OnPngError(png_structp png, png_const_charp message) {
    auto* buffer = static_cast<char*>(png_get_error_ptr(png));
    std::snprintf(buffer, 256, "%s", message != nullptr ? message : "libpng error");
    png_longjmp(png, 1);
}

void OnPngWarning(png_structp, png_const_charp) {}

// libpng's output goes to the OutputFile; a failed write ends the call with
// an error, whose reason the file keeps.
void WritePngData(png_structp png, png_bytep data, png_size_t length) {
    auto* file = static_cast<OutputSink*>(png_get_io_ptr(png));
    if (!file->Write(data, length)) {
        png_error(png, "write failed");
    }
}

void FlushPngData(png_structp) {}

bool WriteHeader(png_structp png, png_infop info, OutputSink* file, png_uint_32 width,
                 png_uint_32 height, bool alpha, int level) {
    if (setjmp(png_jmpbuf(png))) {
        return false;
    }
    png_set_write_fn(png, file, WritePngData, FlushPngData);
    png_set_IHDR(png, info, width, height, 8, alpha ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    // Painted vector art is mostly flat colour: without row filters zlib
    // finds the runs as well and the adaptive filter choice is not paid for
    // (on a 4000 by 2500 render, 2.5 times faster and a smaller file).
    // (Measured at 1024 by 768: the Sub, Up or adaptive filters give files
    // 15-20 % larger and slower at every level.)
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    // Level 1 by default: flat colour compresses nearly as well, and the
    // encoder runs alone after the parallel painting; a user who wants the
    // smallest file asks for up to 9.
    png_set_compression_level(png, level);
    png_write_info(png, info);
    return true;
}

bool WriteRow(png_structp png, png_bytep row) {
    if (setjmp(png_jmpbuf(png))) {
        return false;
    }
    png_write_row(png, row);
    return true;
}

bool WriteEnd(png_structp png) {
    if (setjmp(png_jmpbuf(png))) {
        return false;
    }
    png_write_end(png, nullptr);
    return true;
}

// B, G, R to R, G, B for `pixels` pixels. The line is as wide as the
// picture, so this runs over every pixel written: with SSSE3 one byte shuffle
// turns five pixels (15 of 16 bytes loaded) at a time.
void SwapRedBlueScalar(const std::uint8_t* in, std::uint8_t* out, std::size_t pixels) {
    for (std::size_t i = 0; i < pixels; ++i, in += 3, out += 3) {
        const std::uint8_t blue = in[0];
        out[0] = in[2];
        out[1] = in[1];
        out[2] = blue;
    }
}

#if SVGF_CLI_X86
__attribute__((target("ssse3"))) void SwapRedBlueSsse3(const std::uint8_t* in, std::uint8_t* out,
                                                       std::size_t pixels) {
    const __m128i swap = _mm_setr_epi8(2, 1, 0, 5, 4, 3, 8, 7, 6, 11, 10, 9, 14, 13, 12, 15);
    std::size_t i = 0;
    // Sixteen bytes are stored; the sixteenth is the next step's first, so the
    // loop stops while a whole sixteen remain in both lines.
    for (; i * 3 + 16 <= pixels * 3; i += 5, in += 15, out += 15) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_shuffle_epi8(v, swap));
    }
    SwapRedBlueScalar(in, out, pixels - i);
}

bool HasSsse3() {
    static const bool has = __builtin_cpu_supports("ssse3");
    return has;
}
#endif

}  // namespace

// Exposed for the tests, which check every width against the plain loop.
void SwapRedBlue(const std::uint8_t* in, std::uint8_t* out, std::size_t pixels) {
#if SVGF_CLI_X86
    if (HasSsse3()) {
        SwapRedBlueSsse3(in, out, pixels);
        return;
    }
#endif
    SwapRedBlueScalar(in, out, pixels);
}

PngStream::~PngStream() {
    Discard();
}

bool PngStream::Fail(const std::string& message) {
    if (error_.empty()) {
        // A failed write says why in the file's own words.
        error_ = file_->failed() ? file_->message() : message;
    }
    Discard();
    return false;
}

void PngStream::Discard() {
    if (png_ != nullptr) {
        png_destroy_write_struct(&png_, &info_);
    }
    file_->Discard();
}

bool PngStream::Open(const std::string& path) {
    if (!file_->Open(path)) {
        return Fail(file_->message());
    }
    return Open(*file_);
}

bool PngStream::Open(OutputSink& sink) {
    file_ = &sink;
    png_ = png_create_write_struct(PNG_LIBPNG_VER_STRING, pngError_, OnPngError, OnPngWarning);
    if (png_ != nullptr) {
        info_ = png_create_info_struct(png_);
    }
    if (png_ == nullptr || info_ == nullptr) {
        return Fail("out of memory");
    }
    return true;
}

bool PngStream::Begin(std::int32_t width, std::int32_t height, bool alpha) {
    if (png_ == nullptr) {
        return false;
    }
    if (width < 1 || height < 1) {
        return Fail("a picture needs at least one pixel");
    }
    width_ = width;
    height_ = height;
    alpha_ = alpha;
    rgb_.resize(static_cast<std::size_t>(width) * 3);
    if (!WriteHeader(png_, info_, file_, static_cast<png_uint_32>(width),
                     static_cast<png_uint_32>(height), alpha, compression_)) {
        return Fail(pngError_);
    }
    return true;
}

bool PngStream::WriteRgbLine(const std::uint8_t* rgb) {
    if (png_ == nullptr || lines_ >= height_) {
        return Fail("more lines than the picture holds");
    }
    // libpng reads the row only.
    if (!WriteRow(png_, const_cast<std::uint8_t*>(rgb))) {
        return Fail(pngError_);
    }
    ++lines_;
    return true;
}

bool PngStream::WriteBgrLine(const std::uint8_t* bgr) {
    if (png_ == nullptr || lines_ >= height_ || alpha_) {
        return Fail("more lines than the picture holds");
    }
    SwapRedBlue(bgr, rgb_.data(), static_cast<std::size_t>(width_));
    if (!WriteRow(png_, rgb_.data())) {
        return Fail(pngError_);
    }
    ++lines_;
    return true;
}

bool PngStream::Finish() {
    if (png_ == nullptr) {
        return false;
    }
    if (lines_ != height_) {
        return Fail("only " + std::to_string(lines_) + " of " + std::to_string(height_) +
                    " lines arrived");
    }
    if (!WriteEnd(png_)) {
        return Fail(pngError_);
    }
    png_destroy_write_struct(&png_, &info_);
    if (!file_->Commit()) {
        return Fail(file_->message());
    }
    return true;
}

}  // namespace svgf::cli
