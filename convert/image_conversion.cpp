#include "convert/image_conversion.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "base/guard.h"
#include "convert/convert_limits.h"
#include "convert/path_builder.h"
#include "convert/picture_cache.h"
#include "convert/picture_resample.h"
#include "convert/svg_image.h"
#include "convert/transform_steps.h"
#include "convert/user_units.h"
#include "host/fileformat_library.h"
#include "host/imaging_kernel.h"
#include "platform/confined_file.h"
#include "svgdoc/reference_resolver.h"
#include "svgdoc/style_record.h"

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

// The part of `box` the picture covers as the full profile places it: as
// FitPicture for "meet" and "none"; for "slice" a new bitmap in `cut` holds
// the picture resampled into exactly the box, its overflow cut off.
Status PlaceFull(PictureCache& pictures, Box& box, const AspectRatio& aspect, bool nearest,
                 const BitmapRecord& bitmap, BitmapRecord& cut) {
    if (aspect.align == 0 || aspect.meetOrSlice != 1 || bitmap.width < 1 || bitmap.height < 1 ||
        !(box.width > 0) || !(box.height > 0)) {
        box = FitPicture(box, aspect, bitmap);
        return kOk;
    }
    const double scale = std::max(box.width / bitmap.width, box.height / bitmap.height);
    const int column = (aspect.align - 1) % 3;
    const int row = (aspect.align - 1) / 3;
    // The box in picture pixels.
    const double u0 = (bitmap.width - box.width / scale) * column / 2;
    const double v0 = (bitmap.height - box.height / scale) * row / 2;
    const double u1 = u0 + box.width / scale;
    const double v1 = v0 + box.height / scale;
    // The picture's own resolution where it is shrunk, two pixels per unit
    // where it is enlarged, within the bound.
    double density = std::max(1 / scale, 2.0);
    const double pixels = box.width * box.height * density * density;
    if (!std::isfinite(pixels)) {
        return kOk;
    }
    if (pixels > static_cast<double>(limits::kMaxImagePaintPixels)) {
        density *= std::sqrt(static_cast<double>(limits::kMaxImagePaintPixels) / pixels);
    }
    const auto width = static_cast<std::int32_t>(std::max(1.0, std::ceil(box.width * density)));
    const auto height = static_cast<std::int32_t>(std::max(1.0, std::ceil(box.height * density)));
    if (!pictures.Reserve(std::int64_t{width} * height)) {
        box = FitPicture(box, aspect, bitmap);  // past the conversion's pixels: left whole
        return kOk;
    }
    const Status status = ResampleRegion(bitmap, u0, v0, u1, v1, width, height, nearest, cut);
    if (status != kOk) {
        ikFreeBitmap(&cut);
    }
    return status;
}

// The image's box in the full profile: a missing width or height comes from
// the picture's size, the other one following its aspect ratio.
Box SizedBox(Box box, std::uint8_t given, double naturalWidth, double naturalHeight) {
    const bool hasWidth = (given & 1) != 0;
    const bool hasHeight = (given & 2) != 0;
    if ((hasWidth && hasHeight) || !(naturalWidth > 0) || !(naturalHeight > 0)) {
        return box;
    }
    if (!hasWidth && !hasHeight) {
        box.width = naturalWidth;
        box.height = naturalHeight;
    } else if (!hasWidth) {
        box.width = box.height * naturalWidth / naturalHeight;
    } else {
        box.height = box.width * naturalHeight / naturalWidth;
    }
    return box;
}

// Paints the SVG document `bytes` (the file `path` in `folder`, or data)
// as the full profile shows it in `box` (sized here when the image gives no
// size) into `bitmap`; no storage when it draws nothing.
Status PaintSvgPicture(ConversionState& state, const ImageBody& body, const Affine& transform,
                       std::span<const std::uint8_t> bytes, const std::string& folder,
                       const std::string& path, Box& box, BitmapRecord& bitmap) {
    SvgImage document;
    Status status = kOk;
    if (!document.Load(state.context, *state.imageDocumentsOpened, bytes, folder, path, status)) {
        return status;
    }
    // A document without a size of its own takes that of its drawing's
    // extents (its viewBox), else fills the box.
    NaturalSize natural = document.natural();
    if (!natural.known()) {
        natural = document.ExtentSize();
    }
    box = SizedBox(box, body.sizeGiven, natural.known() ? natural.width : box.width,
                   natural.known() ? natural.height : box.height);
    if (!(box.width > 0) || !(box.height > 0)) {
        return kOk;
    }
    const double ownWidth = natural.known() ? natural.width : box.width;
    const double ownHeight = natural.known() ? natural.height : box.height;
    // Painted at its own aspect ratio, at twice the size it is shown at
    // (more when the transform enlarges it), within the bound; "none" then
    // stretches it into the box.
    const AspectRatio& aspect = body.preserveAspectRatio;
    const double across = box.width / ownWidth;
    const double down = box.height / ownHeight;
    const double fit = aspect.align != 0 && aspect.meetOrSlice == 0 ? std::min(across, down)
                                                                    : std::max(across, down);
    const double enlarge =
        std::sqrt(std::fabs(transform.a * transform.d - transform.b * transform.c));
    const double density = 2 * fit * (std::isfinite(enlarge) && enlarge > 1 ? enlarge : 1.0);
    double width = ownWidth * density;
    double height = ownHeight * density;
    const double pixels = width * height;
    if (!std::isfinite(pixels)) {
        return kOk;
    }
    if (pixels > static_cast<double>(limits::kMaxImagePaintPixels)) {
        const double shrink = std::sqrt(static_cast<double>(limits::kMaxImagePaintPixels) / pixels);
        width *= shrink;
        height *= shrink;
    }
    const auto columns = static_cast<std::int32_t>(std::max(1.0, std::round(width)));
    const auto rows = static_cast<std::int32_t>(std::max(1.0, std::round(height)));
    if (!state.pictures.Reserve(std::int64_t{columns} * rows)) {
        return kOk;  // past the conversion's pixels: not drawn
    }
    return document.Paint(columns, rows, bitmap);
}

}  // namespace

Status ConvertImage(ConversionState& state, std::int32_t index, const ImageBody& body) {
    return ConvertImageOf(state, index, body, index, StyleOf(body.style));
}

Status ConvertImageOf(ConversionState& state, std::int32_t index, const ImageBody& body,
                      std::int32_t source, const StyleRecord& style) {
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
    Box box{user(body.x, false), user(body.y, true), user(body.width, false),
            user(body.height, true)};
    // A negative size shows nothing (the kernel would draw the picture
    // mirrored between the corners): no object.
    if (box.width < 0 || box.height < 0) {
        return kOk;
    }

    const Affine transform = ShapeTransform(state.outerTransform, body.transform);
    const bool full = state.context.full();
    // The classic profile shows PNG and JPEG pictures only.
    state.pictures.anyFormat = full;
    // In the full profile, an SVG document painted for this object alone,
    // or a sliced picture's visible part.
    BitmapRecord painted{};
    // The picture, decoded once for all the objects that show it.
    PictureCache::Picture* picture = nullptr;
    if (!body.href.empty()) {
        // The load's warnings said already why a refused reference is not drawn.
        const ResolvedReference reference =
            ResolveReference(state.context.documentFolder, body.href, false);
        if (reference.kind != ReferenceKind::kFile) {
            return kOk;
        }
        const std::string* path = &reference.path;
        if (full && !state.pictures.Holds(*path)) {
            // A document rather than a picture is painted, not decoded.
            const auto bytes =
                ReadFileBelow(state.context.documentFolder, *path, limits::kMaxImageFileBytes);
            if (bytes && LooksLikeSvg(*bytes)) {
                SVGF_TRY(PaintSvgPicture(state, body, transform, *bytes, reference.folder,
                                         reference.canonical, box, painted));
                if (painted.storage == nullptr) {
                    return kOk;
                }
            }
        }
        if (painted.storage == nullptr) {
            picture = &state.pictures.FromFile(state.context.documentFolder, *path);
            SVGF_TRY(picture->status);
            if (picture->bitmap.storage == nullptr) {
                return kOk;  // nothing to show
            }
        }
    } else {
        // The encoded data stay with the image's own record (a copy drawn
        // again may hold none).
        const ImageBody* own = state.context.FindBody<ImageBody>(source);
        const std::vector<std::uint8_t>& data = own != nullptr ? own->data : body.data;
        if (!data.empty() && full && LooksLikeSvg(data)) {
            SVGF_TRY(PaintSvgPicture(state, body, transform, data, state.context.documentFolder,
                                     std::string(), box, painted));
            if (painted.storage == nullptr) {
                return kOk;
            }
        } else if (!data.empty()) {
            picture = &state.pictures.FromData(source, data);
            if (full && picture->status != kOk && !IsNoMemory(picture->status)) {
                return kOk;  // as browsers do: a picture that cannot be read is left out
            }
            SVGF_TRY(picture->status);
            // Nothing can refer to an image without an id: its encoded copy
            // is not needed any more once decoded, and the table's owner
            // releases it.
            const auto at = static_cast<std::size_t>(source);
            if (own != nullptr && at < state.hasId.size() && !state.hasId[at]) {
                state.spentImageData = source;
            }
        }
    }
    if (painted.storage != nullptr) {
        record.bitmap = painted;
    } else if (picture != nullptr) {
        record.bitmap = picture->bitmap;
    }
    Box placed = box;
    if (full) {
        // As browsers show pictures: a missing size from the picture, slice
        // cut to the box, pixelated sampling.
        const bool nearest = style.imageRendering == QualityRendering::kOptimizeSpeed;
        if (nearest) {
            record.header.flags |= kFlagNearest;
        }
        if (painted.storage == nullptr) {
            placed = SizedBox(box, body.sizeGiven, record.bitmap.width, record.bitmap.height);
        }
        BitmapRecord cut{};
        if (const Status s = PlaceFull(state.pictures, placed, body.preserveAspectRatio, nearest,
                                       record.bitmap, cut);
            s != kOk) {
            ikFreeBitmap(&painted);
            return s;
        }
        if (cut.storage != nullptr) {
            ikFreeBitmap(&painted);
            painted = cut;
            record.bitmap = cut;
        }
    } else {
        placed = FitPicture(box, body.preserveAspectRatio, record.bitmap);
    }
    const auto [first, second] = TransformedCorners(transform, placed);
    record.corner1 = KernelPoint({first[0], first[1]});
    record.corner2 = KernelPoint({second[0], second[1]});
    const Status status = AddObject(state, kObjRaster, record.header, index);
    if (painted.storage != nullptr) {
        if (status != kOk) {
            ikFreeBitmap(&painted);  // the kernel took nothing
        }
    } else if (status == kOk && picture != nullptr) {
        picture->shown = true;  // the drawing holds the storage now
    }
    return status;
}

}  // namespace svgf
