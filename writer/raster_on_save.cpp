// Raster objects on save: embedded as base64 PNG data (imageMode 289) or
// written as PNG files into the image folder beside the document.
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "host/fileformat_library.h"
#include "platform/file_system.h"
#include "platform/output_file.h"
#include "writer/base64.h"
#include "writer/image_folder.h"
#include "writer/object_writers.h"
#include "writer/writer_limits.h"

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

// The picture as PNG, encoded once per save for every object that shows the
// same pixel storage (while the kept encodings stay within their bound).
// Null with `status` set when it cannot be encoded.
const std::vector<std::uint8_t>* PngOf(SaveContext& context, const BitmapRecord& bitmap,
                                       std::vector<std::uint8_t>& scratch, Status& status) {
    const void* storage = bitmap.storage;  // a copy: the record is packed
    if (const auto kept = context.encodedPictures.find(storage);
        kept != context.encodedPictures.end()) {
        status = kOk;
        return &kept->second;
    }
    status = EncodePng(bitmap, scratch);
    if (status != kOk) {
        return nullptr;
    }
    if (context.encodedBytes + scratch.size() > kMaxKeptPngBytes) {
        return &scratch;
    }
    context.encodedBytes += scratch.size();
    return &(context.encodedPictures[storage] = std::move(scratch));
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
    std::vector<std::uint8_t> scratch;
    Status status = kOk;
    const std::vector<std::uint8_t>* png = PngOf(context, record.bitmap, scratch, status);
    if (png == nullptr) {
        return status;
    }
    const std::string text = EncodeBase64(*png);
    std::vector<std::uint8_t>().swap(scratch);

    SVGWriter& writer = *context.writer;
    writer.beginDefs();
    writer.writeImageData(id.c_str(), placement, text, Stretched(record.bitmap, placement));
    writer.endDefs();
    writer.beginSvg(nullptr, 1.0, &placement, nullptr);
    writer.writeUse(nullptr, id);
    writer.endSvg();
    return kOk;
}

// The image folder beside the document, made on the first external image of
// the save. -14 with errno set when it cannot be made (a file of that name
// is there: ENOTDIR).
Status PrepareImageFolder(SaveContext& context) {
    if (!context.imageFolder.empty()) {
        return kOk;
    }
    std::string folder = ImageFolderFor(context.writer->path());
    switch (CreateDirectory(folder)) {
        case DirectoryResult::kCreated:
        case DirectoryResult::kAlreadyExists:
            context.imageFolder = std::move(folder);
            return kOk;
        case DirectoryResult::kFailed:
            if (errno == EEXIST) {
                errno = ENOTDIR;
            }
            return kOpenFailed;
    }
    return kOpenFailed;
}

// The picture as a new PNG file in the image folder, under a name no other
// picture of this save has. A file of that name from an earlier save of the
// document is replaced (removed, then the new one made exclusively: a link
// there is removed, never followed). -14 with errno set when the file
// cannot be written whole.
Status WriteExternal(SaveContext& context, const RasterObject& record, const Placement& placement) {
    SVGF_TRY(PrepareImageFolder(context));
    std::vector<std::uint8_t> scratch;
    Status status = kOk;
    const std::vector<std::uint8_t>* kept = PngOf(context, record.bitmap, scratch, status);
    if (kept == nullptr) {
        return status;
    }
    const std::vector<std::uint8_t>& png = *kept;
    ++context.imageFileCount;
    const std::string name = ImageFileName(context.imageFileCount);
    std::string path = context.imageFolder;
    path += '/';
    path += name;
    int error = WriteNewFile(path, png.data(), png.size());
    if (error == EEXIST && ::unlink(path.c_str()) == 0) {
        error = WriteNewFile(path, png.data(), png.size());
    }
    if (error != 0) {
        errno = error;
        return kOpenFailed;
    }
    context.imageFiles.push_back(std::move(path));
    SVGWriter& writer = *context.writer;
    writer.writeImageFile(nullptr, placement, ImageReference(context.imageFolder, name),
                          Stretched(record.bitmap, placement));
    writer.endImage();
    return kOk;
}

}  // namespace

Status WriteRasterObject(SaveContext& context, const RasterObject& record) {
    // An image whose picture could not be decoded has no pixels to store.
    if (record.bitmap.storage == nullptr || record.bitmap.width < 1 || record.bitmap.height < 1) {
        return kOk;
    }
    // The picture of a group an feImage draws is kept for the filter that
    // fits it into its subregion.
    if (!context.paintGroups.empty()) {
        const std::uint32_t group = context.paintGroups.back();
        const auto& images = context.imageGroups;
        if (std::find(images.begin(), images.end(), group) != images.end() &&
            !context.groupPictures.contains(group)) {
            std::vector<std::uint8_t> png;
            SVGF_TRY(EncodePng(record.bitmap, png));
            context.groupPictures[group] = EncodeBase64(png);
        }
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
