#include "convert/image_conversion.h"

#include <optional>
#include <string>
#include <vector>

#include "convert/convert_limits.h"
#include "convert/image_reference.h"
#include "convert/path_builder.h"
#include "convert/transform_steps.h"
#include "convert/user_units.h"
#include "host/fileformat_library.h"
#include "host/imaging_kernel.h"
#include "platform/confined_file.h"

namespace svgf {

namespace {

constexpr std::int32_t kRasterValue168 = 168;

// Decodes `bytes` into the record's bitmap.
Status Decode(const std::vector<std::uint8_t>& bytes, RasterObject& record) {
    return ffLoadMemory(bytes.data(), &record.bitmap, sizeof(BitmapRecord), 0, 1,
                        static_cast<std::int32_t>(bytes.size()), 0, 0);
}

// The picture of a named file; false when there is none to show.
bool DecodeFile(const ConversionState& state, const std::string& href, RasterObject& record) {
    const std::optional<std::string> path = LocalImagePath(href);
    if (!path) {
        return false;
    }
    const std::optional<std::vector<std::uint8_t>> bytes =
        ReadFileBelow(state.context.documentFolder, *path, limits::kMaxImageFileBytes);
    return bytes && !bytes->empty() && Decode(*bytes, record) == kOk;
}

}  // namespace

Status ConvertImage(ConversionState& state, std::int32_t index, ImageBody& body) {
    RasterObject record;
    SVGF_TRY(InitRecord(record, kObjRaster));
    record.value168 = kRasterValue168;
    // The picture is drawn only where the document shows it: one inside defs
    // or clipPath, or hidden, is kept in the drawing for what refers to it.
    if (state.hidden()) {
        record.header.flags |= kFlagHidden;
    }
    state.imageWidthIsPercent = body.width.isPercent != 0;

    ToUserUnits(body.x, false, true, state.fontSize, state.viewportWidth, state.viewportHeight);
    ToUserUnits(body.y, true, true, state.fontSize, state.viewportWidth, state.viewportHeight);
    ToUserUnits(body.width, false, true, state.fontSize, state.viewportWidth, state.viewportHeight);
    ToUserUnits(body.height, true, true, state.fontSize, state.viewportWidth, state.viewportHeight);
    const double x = body.x.value;
    const double y = body.y.value;
    record.corner1 = KernelPoint({x, y});
    record.corner2 = KernelPoint({x + body.width.value, y + body.height.value});

    if (!body.href.empty()) {
        if (!DecodeFile(state, body.href, record)) {
            return kOk;
        }
    } else if (!body.data.empty()) {
        SVGF_TRY(Decode(body.data, record));
        // Decoded once: the encoded copy is not needed any more.
        std::vector<std::uint8_t>().swap(body.data);
    }

    ApplyTransformSteps(body.transform, record.corner1);
    ApplyTransformSteps(body.transform, record.corner2);
    const Status status = AddObject(state, kObjRaster, record.header, index);
    if (status != kOk) {
        ikFreeBitmap(&record.bitmap);  // the kernel took nothing
    }
    return status;
}

}  // namespace svgf
