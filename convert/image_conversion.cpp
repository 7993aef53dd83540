#include "convert/image_conversion.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "convert/convert_limits.h"
#include "convert/image_reference.h"
#include "convert/path_builder.h"
#include "convert/picture_cache.h"
#include "convert/transform_steps.h"
#include "convert/user_units.h"
#include "host/fileformat_library.h"
#include "host/imaging_kernel.h"
#include "platform/confined_file.h"

namespace svgf {

namespace {

constexpr std::int32_t kRasterValue168 = 168;

struct Box {
    double x, y, width, height;
};

// The part of the image's box that the picture covers: the whole box for
// "none", else the picture at its own aspect ratio, as large as fits, placed
// by the alignment. "slice" would need a clip to cut the overflow; it is
// drawn like "meet", whole and inside the box.
Box FitPicture(const Box& box, const AspectRatio& aspect, const BitmapRecord& bitmap) {
    if (aspect.align == 0 || bitmap.width < 1 || bitmap.height < 1 || !(box.width > 0) ||
        !(box.height > 0)) {
        return box;
    }
    const double scale = std::min(box.width / bitmap.width, box.height / bitmap.height);
    const double width = bitmap.width * scale;
    const double height = bitmap.height * scale;
    // Alignments 1 to 9: x min, mid, max within each of y min, mid, max.
    const int column = (aspect.align - 1) % 3;
    const int row = (aspect.align - 1) / 3;
    return {box.x + (box.width - width) * column / 2, box.y + (box.height - height) * row / 2,
            width, height};
}

// The corners of `box` under `m`. The object holds an upright picture
// between two corners: a mirroring matrix swaps them (the kernel draws the
// picture mirrored), and a matrix that rotates or skews gives the upright box
// of the transformed size around the transformed centre.
std::array<std::array<double, 2>, 2> TransformedCorners(const Affine& m, const Box& box) {
    if (m.IsAxisAligned()) {
        return {m.Apply(box.x, box.y), m.Apply(box.x + box.width, box.y + box.height)};
    }
    const auto [cx, cy] = m.Apply(box.x + box.width / 2, box.y + box.height / 2);
    const double halfWidth = box.width * std::hypot(m.a, m.b) / 2;
    const double halfHeight = box.height * std::hypot(m.c, m.d) / 2;
    return {std::array{cx - halfWidth, cy - halfHeight},
            std::array{cx + halfWidth, cy + halfHeight}};
}

}  // namespace

Status ConvertImage(ConversionState& state, std::int32_t index, ImageBody& body) {
    return ConvertImageOf(state, index, body, index);
}

Status ConvertImageOf(ConversionState& state, std::int32_t index, ImageBody& body,
                      std::int32_t source) {
    RasterObject record;
    SVGF_TRY(InitRecord(record, kObjRaster));
    record.value168 = kRasterValue168;
    // The picture is drawn only where the document shows it: one inside defs
    // or clipPath, or hidden, is kept in the drawing for what refers to it.
    if (state.hidden()) {
        record.header.flags |= kFlagHidden;
    }
    state.imageWidthIsPercent = body.width.isPercent != 0;

    // In user units; copies, so that the record keeps its lengths as written
    // for anything that converts it again.
    const auto user = [&state](LengthValue length, bool vertical) {
        ToUserUnits(length, vertical, true, state.fontSize, state.viewportWidth,
                    state.viewportHeight);
        return length.value;
    };
    const Box box{user(body.x, false), user(body.y, true), user(body.width, false),
                  user(body.height, true)};
    // A negative size shows nothing (the kernel would draw the picture
    // mirrored between the corners): no object.
    if (box.width < 0 || box.height < 0) {
        return kOk;
    }

    // The picture, decoded once for all the objects that show it.
    PictureCache::Picture* picture = nullptr;
    if (!body.href.empty()) {
        const std::optional<std::string> path = LocalImagePath(body.href);
        if (!path) {
            return kOk;
        }
        picture = &state.pictures.FromFile(state.context.documentFolder, *path);
        SVGF_TRY(picture->status);
        if (picture->bitmap.storage == nullptr) {
            return kOk;  // nothing to show
        }
    } else {
        // The encoded data stay with the image's own record (a copy drawn
        // again may hold none).
        ImageBody* own = state.context.FindBody<ImageBody>(source);
        const std::vector<std::uint8_t>& data = own != nullptr ? own->data : body.data;
        if (!data.empty()) {
            picture = &state.pictures.FromData(source, data);
            SVGF_TRY(picture->status);
            // Nothing can refer to an image without an id: its encoded copy
            // is not needed any more once decoded.
            const auto at = static_cast<std::size_t>(source);
            if (own != nullptr && at < state.hasId.size() && !state.hasId[at]) {
                std::vector<std::uint8_t>().swap(own->data);
            }
        }
    }
    if (picture != nullptr) {
        record.bitmap = picture->bitmap;
    }

    const Box placed = FitPicture(box, body.preserveAspectRatio, record.bitmap);
    const auto [first, second] =
        TransformedCorners(ShapeTransform(state.outerTransform, body.transform), placed);
    record.corner1 = KernelPoint({first[0], first[1]});
    record.corner2 = KernelPoint({second[0], second[1]});
    const Status status = AddObject(state, kObjRaster, record.header, index);
    if (status == kOk && picture != nullptr) {
        picture->shown = true;  // the drawing holds the storage now
    }
    return status;
}

}  // namespace svgf
