// WebP decoding through libwebp: a still picture, with its alpha.
#include <webp/decode.h>

#include <bit>
#include <cstring>

#include "host/imaging_kernel.h"
#include "hostlib/fileformat/codecs.h"
#include "hostlib/fileformat/fileformat_limits.h"
#include "hostlib/imaging/bitmap_storage.h"

namespace svgf::fileformat {

Status DecodeWebp(const unsigned char* data, std::size_t size, BitmapRecord& record,
                  std::int64_t maxPixels) {
    WebPBitstreamFeatures features;
    if (WebPGetFeatures(data, size, &features) != VP8_STATUS_OK || features.has_animation) {
        return kBadPicture;  // animations need the demuxer; not shown
    }
    SVGF_TRY(PrepareBitmap(record, features.width, features.height, 32, maxPixels));
    // Straight B, G, R, A bytes; on a little-endian machine these are the
    // storage's A, R, G, B words, premultiplied afterwards.
    WebPDecoderConfig config;
    if (!WebPInitDecoderConfig(&config)) {
        ikFreeBitmap(&record);
        return kBadPicture;
    }
    config.output.colorspace = MODE_BGRA;
    config.output.is_external_memory = 1;
    config.output.u.RGBA.rgba = record.storage;
    config.output.u.RGBA.stride = record.storageStride;
    config.output.u.RGBA.size =
        static_cast<std::size_t>(record.storageStride) * static_cast<std::size_t>(record.height);
    const VP8StatusCode status = WebPDecode(data, size, &config);
    WebPFreeDecBuffer(&config.output);
    if (status != VP8_STATUS_OK) {
        ikFreeBitmap(&record);
        return kBadPicture;
    }
    if constexpr (std::endian::native != std::endian::little) {
        for (std::int32_t y = 0; y < record.height; ++y) {
            unsigned char* line = imaging::StorageLine(record, y);
            for (std::int32_t x = 0; x < record.width; ++x) {
                unsigned char* p = line + 4 * x;
                imaging::StorePixel(p, std::uint32_t{p[3]} << 24 | std::uint32_t{p[2]} << 16 |
                                           std::uint32_t{p[1]} << 8 | p[0]);
            }
        }
    }
    PremultiplyAlpha(record);
    return kOk;
}

}  // namespace svgf::fileformat
