/*
 * Draws a rectangle of a source bitmap into a newly allocated one of the given size, by nearest
 * pixel or by mixing four neighbours. Each output pixel's centre is mapped back into the source,
 * where pixel k covers k to k + 1, and lookups are clamped to the edges, so the region may reach
 * outside. Pixels are read and written as four-byte words, so the source must have 32 bits per
 * pixel.
 */
#include "convert/picture_resample.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "host/imaging_kernel.h"

namespace svgf {
namespace {

std::uint32_t Load(const BitmapRecord& b, std::int32_t x, std::int32_t y) {
    std::uint32_t v;
    std::memcpy(&v, b.storage + static_cast<std::ptrdiff_t>(y) * b.storageStride + 4 * x, 4);
    return v;
}

// The mix of four storage words (premultiplied, so that channels mix
// linearly) with weights fx, fy towards the second of each pair.
std::uint32_t Mix(std::uint32_t p00, std::uint32_t p10, std::uint32_t p01, std::uint32_t p11,
                  double fx, double fy) {
    std::uint32_t out = 0;
    // Each byte is mixed on its own: 0 and 200 with fx = 0.25 and fy = 0 give 50.
    for (int shift = 0; shift < 32; shift += 8) {
        const auto c = [shift](std::uint32_t p) {
            return static_cast<double>((p >> shift) & 0xFF);
        };
        const double top = c(p00) + (c(p10) - c(p00)) * fx;
        const double bottom = c(p01) + (c(p11) - c(p01)) * fx;
        const double value = std::clamp(top + (bottom - top) * fy, 0.0, 255.0);
        out |= static_cast<std::uint32_t>(std::lround(value)) << shift;
    }
    return out;
}

}  // namespace

Status ResampleRegion(const BitmapRecord& source, double u0, double v0, double u1, double v1,
                      std::int32_t width, std::int32_t height, bool nearest, BitmapRecord& out) {
    ikInitBitmap(&out, sizeof(BitmapRecord), width, height, source.bitsPerPixel);
    if (source.storage == nullptr || source.width < 1 || source.height < 1 || width < 1 ||
        height < 1) {
        return kBadPicture;
    }
    SVGF_TRY(ikAllocBitmapStorage(&out, 1));
    // From 0 to 4 in two pixels the step is 2 and the centres fall on 1 and 3. With u1 below u0
    // the step is negative and the result is mirrored.
    const double du = (u1 - u0) / width;
    const double dv = (v1 - v0) / height;
    const auto clampX = [&](double x) {
        // Clamped before the cast, since converting a double outside the integer's range is
        // undefined.
        return static_cast<std::int32_t>(std::clamp(x, 0.0, source.width - 1.0));
    };
    const auto clampY = [&](double y) {
        return static_cast<std::int32_t>(std::clamp(y, 0.0, source.height - 1.0));
    };
    for (std::int32_t j = 0; j < height; ++j) {
        unsigned char* line = out.storage + static_cast<std::ptrdiff_t>(j) * out.storageStride;
        const double v = v0 + (j + 0.5) * dv;
        for (std::int32_t i = 0; i < width; ++i) {
            const double u = u0 + (i + 0.5) * du;
            std::uint32_t pixel;
            if (nearest) {
                pixel = Load(source, clampX(std::floor(u)), clampY(std::floor(v)));
            } else {
                // Colours sit at pixel centres, hence the half: u = 2.25 gives x = 1.75, so pixels
                // 1 and 2 mix with weight 0.75 on pixel 2.
                const double x = u - 0.5, y = v - 0.5;
                const double fx = x - std::floor(x), fy = y - std::floor(y);
                // Each neighbour is clamped separately; at u = 0.25 both become pixel 0, and the
                // edge colour carries on outwards.
                const std::int32_t x0 = clampX(std::floor(x)), x1 = clampX(std::floor(x) + 1);
                const std::int32_t y0 = clampY(std::floor(y)), y1 = clampY(std::floor(y) + 1);
                pixel = Mix(Load(source, x0, y0), Load(source, x1, y0), Load(source, x0, y1),
                            Load(source, x1, y1), fx, fy);
            }
            std::memcpy(line + 4 * i, &pixel, 4);
        }
    }
    return kOk;
}

}  // namespace svgf
