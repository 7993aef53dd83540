#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "filter/drawing_handle.h"
#include "filter/filter_ops.h"
#include "filter/format_probe.h"
#include "filter/load_drawing.h"
#include "host/imaging_kernel.h"
#include "host/vector_kernel.h"

namespace svgf {

namespace {

constexpr std::int32_t kFormatSvg = 247;
constexpr std::int32_t kBitsPerPixel = 24;
constexpr std::int32_t kDefaultWidth = 640;
constexpr std::int32_t kDefaultHeight = 480;
constexpr std::int32_t kSizeAsGiven = 1;
constexpr std::int32_t kSizeNatural = 2;

// A side of the root's size in whole pixels: rounded up, as rsvg-convert
// does, so that the whole viewport is in the picture (a rounding error of
// the unit conversion, 96.00000000000001 for 72pt, does not add a pixel); at
// least one, and saturating at the largest 32-bit value, which no picture
// can have.
std::int32_t WholePixels(double side) {
    const double whole = std::ceil(side - 1e-9 * std::max(1.0, side));
    if (whole >= static_cast<double>(std::numeric_limits<std::int32_t>::max())) {
        return std::numeric_limits<std::int32_t>::max();
    }
    return std::max(1, static_cast<std::int32_t>(whole));
}

// Bytes per row padded to whole 32-bit words, times the height; nothing when
// that does not fit the record's 32-bit field.
std::optional<std::int32_t> ImageBytes(std::int32_t width, std::int32_t height) {
    if (width < 0 || height < 0) {
        return 0;
    }
    constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();
    const std::int64_t row = (std::int64_t{kBitsPerPixel} * width + 31) / 8 / 4 * 4;
    // Checked before multiplying: both factors may be near 2^31.
    if (height != 0 && row > kMax / height) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(row * height);
}

}  // namespace

Status Info(InfoRequest& request, const SvgLoadOptions* options) {
    if (request.info == nullptr) {
        return kMissing;
    }
    ikSeek(request.file, 0, 0);
    SVGF_TRY(ProbeFormat(request.file));

    OwnedCache cache = NewDrawingCache();
    if (!cache) {
        return kNoMemory;
    }
    if (request.handle != nullptr) {
        cache->handle = request.handle;
        cache->owned = 0;
    } else {
        OwnedDrawing handle = NewDrawing();
        if (!handle) {
            return kNoMemory;
        }
        cache->handle = handle.release();
        cache->owned = 1;
    }
    NaturalSize natural;
    SVGF_TRY(LoadIntoDrawing(request.file, cache->handle,
                             options != nullptr ? options->documentName : nullptr, options,
                             &natural));

    // The picture's size in a size mode, from the size asked for (below 1
    // selects the default).
    const auto sizeIn = [&](std::int32_t mode, std::int32_t askedWidth, std::int32_t askedHeight,
                            std::int32_t& width, std::int32_t& height) -> Status {
        width = askedWidth < 1 ? kDefaultWidth : askedWidth;
        height = askedHeight < 1 ? kDefaultHeight : askedHeight;
        if (mode == kSizeNatural && natural.known()) {
            // The kernel's natural size is the drawing's extents, in the
            // root's user units; only the conversion knows the root's width
            // and height in pixels (460.8pt is 614.4 pixels, in a viewBox
            // 460.8 wide). So the size the root gives is kept here, beside
            // the drawing, and answers for it; a root without a size is left
            // to the kernel's answer.
            width = WholePixels(natural.width);
            height = WholePixels(natural.height);
        } else if (mode != kSizeAsGiven) {
            return vkSizeQuery(cache->handle, mode, &width, &height);
        }
        return kOk;
    };
    std::int32_t width = 0;
    std::int32_t height = 0;
    SVGF_TRY(sizeIn(request.sizeMode, request.width, request.height, width, height));
    if (options != nullptr && options->size >= sizeof(SvgLoadOptions) &&
        options->naturalSize != nullptr) {
        // As a probe that asks for the natural size and gives no size.
        std::int32_t naturalWidth = 0;
        std::int32_t naturalHeight = 0;
        if (sizeIn(kSizeNatural, 0, 0, naturalWidth, naturalHeight) == kOk) {
            *options->naturalSize = {naturalWidth, naturalHeight};
        }
    }
    const std::optional<std::int32_t> imageBytes = ImageBytes(width, height);
    if (!imageBytes) {
        return kNoMemory;  // a picture of that size cannot be held
    }
    if (request.hostFile != nullptr) {
        request.hostFile->cache = cache.release();
    }
    // Without a host record to hold it, the drawing is released on return.

    FileInfoRecord& info = *request.info;
    info.format = kFormatSvg;
    info.field64 = 1;
    info.field68 = 1;
    info.width = width;
    info.height = height;
    info.valueA = request.valueA;
    info.valueB = request.valueB;
    info.bitsPerPixel = kBitsPerPixel;
    info.imageBytes = *imageBytes;
    return kOk;
}

Status FreeData(DrawingCache* cache, std::int32_t flag) {
    if (flag == 0 && cache != nullptr) {
        CacheRelease{}(cache);
    }
    return kOk;
}

}  // namespace svgf
