// Pictures for the render comparisons: PNG files read and written with
// libpng, an SVG file painted through the filter's exports as a host would
// (fltInfo attaches the drawing, fltLoad paints it and delivers the lines),
// and the measures that compare two pictures.
#pragma once

#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "filter/host_fixture.h"
#include "host/filter_extensions.h"
#include "host/filter_records.h"
#include "host/imaging_kernel.h"
#include "host/status.h"

namespace svgf::test {

// Rows from the top, three bytes R, G, B per pixel.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;

    std::uint8_t* Pixel(int x, int y) {
        return &rgb[(static_cast<std::size_t>(y) * width + x) * 3];
    }
    const std::uint8_t* Pixel(int x, int y) const {
        return &rgb[(static_cast<std::size_t>(y) * width + x) * 3];
    }
};

// Any PNG, composited onto white when it has alpha.
inline bool ReadPng(const std::string& path, Image& out) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) {
        return false;
    }
    image.format = PNG_FORMAT_RGB;
    out.width = static_cast<int>(image.width);
    out.height = static_cast<int>(image.height);
    out.rgb.assign(PNG_IMAGE_SIZE(image), 0);
    png_color white{255, 255, 255};
    if (!png_image_finish_read(&image, &white, out.rgb.data(), 0, nullptr)) {
        png_image_free(&image);
        return false;
    }
    return true;
}

inline bool WritePng(const std::string& path, const Image& in) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(in.width);
    image.height = static_cast<png_uint_32>(in.height);
    image.format = PNG_FORMAT_RGB;
    return png_image_write_to_file(&image, path.c_str(), 0, in.rgb.data(), 0, nullptr) != 0;
}

namespace detail {

inline std::int32_t TakeLine(void* /*context*/, BitmapRecord* /*destination*/, void* line,
                             std::int32_t /*flags*/, std::int32_t index, std::int32_t /*one*/,
                             void* userData) {
    auto* image = static_cast<Image*>(userData);
    if (index < 0 || index >= image->height) {
        return -13;
    }
    // Line i is picture row i from the top, as B, G, R bytes.
    const auto* bgr = static_cast<const std::uint8_t*>(line);
    for (int x = 0; x < image->width; ++x) {
        std::uint8_t* p = image->Pixel(x, index);
        p[0] = bgr[3 * x + 2];
        p[1] = bgr[3 * x + 1];
        p[2] = bgr[3 * x];
    }
    return kOk;
}

}  // namespace detail

// Paints the SVG file at `path` into a width by height picture: fltInfo on the
// open file leaves the drawing on the host's file record, fltLoad paints it
// from there, fltFreeData releases it.
// With `options`, the same through fltInfoEx and fltLoadEx.
inline Status RenderThroughExports(const std::string& path, int width, int height, Image& out,
                                   const SvgLoadOptions* options = nullptr) {
    const std::int32_t file = ikOpen(path.c_str(), 0x8000, 0x100);
    if (file < 0) {
        return file;
    }
    auto info = Record<FileInfoRecord>();
    auto hostFile = Record<HostFileRecord>();
    auto infoRequest = Record<InfoRequest>();
    infoRequest->file = file;
    infoRequest->info = info.get();
    infoRequest->hostFile = hostFile.get();
    infoRequest->width = width;
    infoRequest->height = height;
    infoRequest->sizeMode = 1;
    Status status =
        options != nullptr ? fltInfoEx(infoRequest.get(), options) : fltInfo(infoRequest.get());
    ikClose(file);
    if (status != kOk) {
        return status;
    }

    out.width = width;
    out.height = height;
    out.rgb.assign(static_cast<std::size_t>(width) * height * 3, 0);
    BitmapRecord destination{};
    auto load = Record<LoadRequest>();
    load->fileName = path.c_str();
    load->destination = &destination;
    load->callback = detail::TakeLine;
    load->userData = &out;
    load->paintWidth = width;
    load->paintHeight = height;
    load->hostFile = hostFile.get();
    load->mode = 0;
    status = options != nullptr ? fltLoadEx(load.get(), options) : fltLoad(load.get());
    fltFreeData(hostFile->cache, 0);
    return status;
}

// The same with the load `flags`, the document's folder being the file's.
inline Status RenderWithFlags(const std::string& path, std::uint32_t flags, int width, int height,
                              Image& out) {
    SvgLoadOptions options{};
    options.size = sizeof options;
    options.flags = flags;
    options.documentName = path.c_str();
    return RenderThroughExports(path, width, height, out, &options);
}

// The same in the full profile, the document's folder being the file's.
inline Status RenderFull(const std::string& path, int width, int height, Image& out) {
    SvgLoadOptions options{};
    options.size = sizeof options;
    options.flags = kSvgLoadFull;
    options.documentName = path.c_str();
    options.languages = "en-US";  // the browser's language when the references were made
    return RenderThroughExports(path, width, height, out, &options);
}

struct Difference {
    double meanChannel = 0;  // mean absolute difference per channel, 0 to 255
    double shareOver = 0;    // share of pixels with a channel differing by more than the threshold
};

// The tolerance of the comparisons with the peer renderer's pictures. A
// channel differing by more than this marks a pixel as different.
constexpr int kThreshold = 64;
// At most this mean difference per channel and this share of different
// pixels. The fixtures come within a third of either; a 120 by 120 picture
// with one 45 by 30 rectangle moved by 4 units exceeds both.
constexpr double kMaxMean = 1.5;
constexpr double kMaxShare = 0.008;

inline bool Passes(const Difference& d) {
    return d.meanChannel <= kMaxMean && d.shareOver <= kMaxShare;
}

inline std::string Describe(const Difference& d) {
    std::ostringstream s;
    s << "mean channel difference " << d.meanChannel << " (at most " << kMaxMean
      << "), pixels differing by more than " << kThreshold << ": " << d.shareOver * 100
      << "% (at most " << kMaxShare * 100 << "%)";
    return s.str();
}

inline Difference Compare(const Image& a, const Image& b, int threshold, Image* diff = nullptr) {
    Difference d;
    if (a.width != b.width || a.height != b.height) {
        d.meanChannel = 255;
        d.shareOver = 1;
        return d;
    }
    if (diff != nullptr) {
        *diff = a;
    }
    std::uint64_t sum = 0;
    std::uint64_t over = 0;
    for (int y = 0; y < a.height; ++y) {
        for (int x = 0; x < a.width; ++x) {
            const std::uint8_t* p = a.Pixel(x, y);
            const std::uint8_t* q = b.Pixel(x, y);
            int worst = 0;
            for (int c = 0; c < 3; ++c) {
                const int delta = std::abs(int(p[c]) - int(q[c]));
                sum += static_cast<std::uint64_t>(delta);
                worst = std::max(worst, delta);
            }
            over += worst > threshold;
            if (diff != nullptr) {
                // Differences in red on a light grey copy of the expected picture.
                std::uint8_t* o = diff->Pixel(x, y);
                const int grey = 192 + (int(q[0]) + q[1] + q[2]) / 12;
                o[0] = static_cast<std::uint8_t>(worst > threshold ? 255 : grey);
                o[1] = o[2] = static_cast<std::uint8_t>(worst > threshold ? 0 : grey);
            }
        }
    }
    const double pixels = static_cast<double>(a.width) * a.height;
    d.meanChannel = static_cast<double>(sum) / (pixels * 3);
    d.shareOver = static_cast<double>(over) / pixels;
    return d;
}

// Writes the expected, actual and difference pictures of a failed
// comparison into reference_render_failures/`folder` of the build (`name`
// may hold folders of its own) and fails the test, for a look.
inline void KeepFailurePictures(const std::string& folder, const std::string& name,
                                const Image& expected, const Image& actual) {
    const std::filesystem::path dir =
        std::filesystem::path(SVGF_BINARY_DIR) / "reference_render_failures" / folder;
    std::filesystem::create_directories((dir / name).parent_path());
    Image diff;
    Compare(actual, expected, kThreshold, &diff);
    WritePng((dir / (name + "-expected.png")).string(), expected);
    WritePng((dir / (name + "-actual.png")).string(), actual);
    WritePng((dir / (name + "-difference.png")).string(), diff);
    ADD_FAILURE() << "pictures written to " << dir.string() << "/" << name << "-*.png";
}

}  // namespace svgf::test
