// Raster objects on save: embedded as base64 PNG data (imageMode 289) or
// written as PNG files into the image folder beside the document.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "host/fileformat_library.h"
#include "platform/file_system.h"
#include "writer/base64.h"
#include "writer/object_writers.h"

namespace svgf {

namespace {

constexpr std::int64_t kMaxPngBytes = std::numeric_limits<std::int32_t>::max();
// Room for the PNG's chunks and compression overhead beyond its pixels.
constexpr std::int64_t kPngOverhead = 4096;

// The picture as PNG. The buffer starts at the pixels' size and grows while
// the encoder reports that the PNG does not fit: a noisy picture compresses
// to more than its raw pixels.
Status EncodePng(const BitmapRecord& bitmap, std::vector<std::uint8_t>& png) {
    const std::int64_t pixels = std::int64_t{bitmap.width} * bitmap.height * 3;
    std::int64_t capacity = std::min(pixels + kPngOverhead, kMaxPngBytes);
    for (;;) {
        png.resize(static_cast<std::size_t>(capacity));
        std::int32_t written = 0;
        const Status status = ffSaveMemory(png.data(), static_cast<std::int32_t>(capacity),
                                           &written, &bitmap, kFfFormatPng, 0, 0, 0, 0);
        if (status == kOk) {
            png.resize(static_cast<std::size_t>(written));
            return kOk;
        }
        if (status != kNoRoom || capacity == kMaxPngBytes) {
            return status;
        }
        capacity = std::min(capacity * 2, kMaxPngBytes);
    }
}

// True when the placement's aspect ratio is not the picture's own (beyond
// what the written numbers round away).
bool Stretched(const BitmapRecord& bitmap, const Placement& placement) {
    const double width = placement.x1 - placement.x0;
    const double height = placement.y1 - placement.y0;
    const double a = width * bitmap.height;
    const double b = height * bitmap.width;
    return std::abs(a - b) > 1e-5 * std::max(std::abs(a), std::abs(b));
}

Status WriteEmbedded(SaveContext& context, const RasterObject& record, const Placement& placement) {
    ++context.imageCount;
    const std::string id = "Image00" + std::to_string(context.imageCount);
    std::vector<std::uint8_t> png;
    SVGF_TRY(EncodePng(record.bitmap, png));
    const std::string text = EncodeBase64(png);
    std::vector<std::uint8_t>().swap(png);

    SVGWriter& writer = *context.writer;
    writer.beginDefs();
    writer.writeImageData(id.c_str(), placement, text, Stretched(record.bitmap, placement));
    writer.endDefs();
    writer.beginSvg(nullptr, 1.0, &placement, nullptr);
    writer.writeUse(nullptr, id);
    writer.endSvg();
    return kOk;
}

// Removes the temporary file when the save of one image is done.
class TemporaryFile {
  public:
    explicit TemporaryFile(std::string path) : path_(std::move(path)) {}
    ~TemporaryFile() { std::remove(path_.c_str()); }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;
    const std::string& path() const { return path_; }

  private:
    std::string path_;
};

Status WriteExternal(SaveContext& context, const RasterObject& record, const Placement& placement) {
    std::optional<std::string> created = CreateTempFile(TempDirectory(), "svg");
    if (!created) {
        return kOpenFailed;
    }
    // The copy beside the document is what the document refers to; the
    // temporary file goes once the image is written.
    const TemporaryFile temporary(std::move(*created));
    SVGF_TRY(ffSaveFile(temporary.path().c_str(), &record.bitmap, kFfFormatPng, 24, 0, 0));
    SVGWriter& writer = *context.writer;
    if (writer.writeImageFile(nullptr, placement, temporary.path(),
                              Stretched(record.bitmap, placement))) {
        writer.writeDesc(temporary.path());
        writer.endImage();
    }
    return kOk;
}

}  // namespace

Status WriteRasterObject(SaveContext& context, const RasterObject& record) {
    // An image whose picture could not be decoded has no pixels to store.
    if (record.bitmap.storage == nullptr || record.bitmap.width < 1 || record.bitmap.height < 1) {
        return kOk;
    }
    const OutputPoint a = context.mapping.map(record.corner1);
    const OutputPoint b = context.mapping.map(record.corner2);
    const Placement placement{std::min(a.x, b.x), std::max(a.x, b.x), std::min(a.y, b.y),
                              std::max(a.y, b.y)};
    if (context.imageMode == kEmbedImages) {
        return WriteEmbedded(context, record, placement);
    }
    return WriteExternal(context, record, placement);
}

}  // namespace svgf
