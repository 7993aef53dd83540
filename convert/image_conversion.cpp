#include "convert/image_conversion.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "convert/convert_limits.h"
#include "convert/image_reference.h"
#include "convert/path_builder.h"
#include "convert/picture_resample.h"
#include "convert/svg_image.h"
#include "convert/transform_steps.h"
#include "convert/user_units.h"
#include "host/fileformat_library.h"
#include "host/imaging_kernel.h"
#include "platform/confined_file.h"
#include "svgdoc/style_record.h"

namespace svgf {

namespace {

constexpr std::int32_t kRasterValue168 = 168;

// Decodes `bytes` into `bitmap`.
Status Decode(const std::vector<std::uint8_t>& bytes, BitmapRecord& bitmap) {
    return ffLoadMemory(bytes.data(), &bitmap, sizeof(BitmapRecord), 0, 1,
                        static_cast<std::int32_t>(bytes.size()), 0, 0);
}

// The classic profile shows PNG and JPEG pictures only (the file-format
// library reads more): anything else is bad picture data, as it always was.
Status DecodeClassic(const std::vector<std::uint8_t>& bytes, BitmapRecord& bitmap) {
    const bool png = bytes.size() >= 8 && bytes[0] == 0x89 && bytes[1] == 'P' && bytes[2] == 'N' &&
                     bytes[3] == 'G';
    const bool jpeg = bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF;
    if (!png && !jpeg) {
        ikInitBitmap(&bitmap, sizeof(BitmapRecord), 0, 0, 24);
        return kBadPicture;
    }
    return ffLoadMemory(bytes.data(), &bitmap, sizeof(BitmapRecord), 0, 1,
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
    return bytes && !bytes->empty() && DecodeClassic(*bytes, record.bitmap) == kOk;
}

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

// The full profile's picture of an image: the bytes it names, and where
// they came from.
struct Source {
    std::vector<std::uint8_t> bytes;
    std::string folder;  // where the files it names are looked for
    std::string path;    // resolved file; "" for picture data
};

// The file that `href` names, read within the document's folder; false when
// there is none to show.
bool ReadNamedFile(const ConversionState& state, const std::string& href, Source& out) {
    const std::optional<std::string> path = LocalImagePath(href);
    if (!path) {
        return false;
    }
    auto bytes = ReadFileBelow(state.context.documentFolder, *path, limits::kMaxImageFileBytes);
    if (!bytes || bytes->empty()) {
        return false;
    }
    out.bytes = std::move(*bytes);
    std::error_code error;
    const std::filesystem::path folder =
        state.context.documentFolder.empty() ? "." : state.context.documentFolder;
    const std::filesystem::path resolved = std::filesystem::canonical(folder / *path, error);
    out.path = error ? std::string() : resolved.string();
    out.folder = error ? state.context.documentFolder : resolved.parent_path().string();
    return true;
}

// The part of `box` the picture covers as the full profile places it: as
// FitPicture for "meet" and "none"; for "slice" the picture is resampled into
// exactly the box, its overflow cut off.
Status PlaceFull(Box& box, const AspectRatio& aspect, bool nearest, BitmapRecord& bitmap) {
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
    if (pixels > static_cast<double>(limits::kMaxImagePaintPixels)) {
        density *= std::sqrt(static_cast<double>(limits::kMaxImagePaintPixels) / pixels);
    }
    const auto width = static_cast<std::int32_t>(std::max(1.0, std::ceil(box.width * density)));
    const auto height = static_cast<std::int32_t>(std::max(1.0, std::ceil(box.height * density)));
    BitmapRecord cut{};
    const Status status = ResampleRegion(bitmap, u0, v0, u1, v1, width, height, nearest, cut);
    if (status != kOk) {
        ikFreeBitmap(&cut);
        return status;
    }
    ikFreeBitmap(&bitmap);
    bitmap = cut;
    return kOk;
}

// The image's box in the full profile: a missing width or height comes from
// the picture's size (`natural`), the other one following its aspect ratio.
Box SizedBox(Box box, std::uint8_t given, double naturalWidth, double naturalHeight) {
    const bool hasWidth = (given & 1) != 0;
    const bool hasHeight = (given & 2) != 0;
    if (hasWidth && hasHeight) {
        return box;
    }
    if (!(naturalWidth > 0) || !(naturalHeight > 0)) {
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

    if (state.context.full()) {
        // As browsers show pictures: SVG documents too, a missing size from
        // the picture, slice cut to the box, pixelated sampling; a picture
        // that cannot be read is left out.
        const bool nearest = StyleOf(body.style).imageRendering == 1;
        Source source;
        if (!body.href.empty()) {
            if (!ReadNamedFile(state, body.href, source)) {
                return kOk;
            }
        } else if (!body.data.empty()) {
            source.bytes = body.data;
            source.folder = state.context.documentFolder;
        } else {
            return kOk;
        }
        if (LooksLikeSvg(source.bytes)) {
            SvgImage document;
            Status status = kOk;
            if (!document.Load(state.context, source.bytes, source.folder, source.path, status)) {
                return status;
            }
            // A document without a size of its own takes that of its
            // drawing's extents (its viewBox), else fills the box.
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
            // Painted at its own aspect ratio, at twice the size it is
            // shown at (more when the transform enlarges it), within the
            // bound; "none" then stretches it into the box.
            const AspectRatio& aspect = body.preserveAspectRatio;
            const double across = box.width / ownWidth;
            const double down = box.height / ownHeight;
            const double fit = aspect.align != 0 && aspect.meetOrSlice == 0
                                   ? std::min(across, down)
                                   : std::max(across, down);
            const double enlarge =
                std::sqrt(std::fabs(transform.a * transform.d - transform.b * transform.c));
            const double density =
                2 * fit * (std::isfinite(enlarge) && enlarge > 1 ? enlarge : 1.0);
            double width = ownWidth * density;
            double height = ownHeight * density;
            const double pixels = width * height;
            if (pixels > static_cast<double>(limits::kMaxImagePaintPixels)) {
                const double shrink =
                    std::sqrt(static_cast<double>(limits::kMaxImagePaintPixels) / pixels);
                width *= shrink;
                height *= shrink;
            }
            SVGF_TRY(document.Paint(static_cast<std::int32_t>(std::max(1.0, std::round(width))),
                                    static_cast<std::int32_t>(std::max(1.0, std::round(height))),
                                    record.bitmap));
        } else if (Decode(source.bytes, record.bitmap) != kOk) {
            return kOk;
        } else {
            box = SizedBox(box, body.sizeGiven, record.bitmap.width, record.bitmap.height);
        }
        if (body.href.empty()) {
            const auto at = static_cast<std::size_t>(index);
            if (at < state.hasId.size() && !state.hasId[at]) {
                std::vector<std::uint8_t>().swap(body.data);
            }
        }
        if (nearest) {
            record.header.flags |= kFlagNearest;
        }
        if (const Status status = PlaceFull(box, body.preserveAspectRatio, nearest, record.bitmap);
            status != kOk) {
            ikFreeBitmap(&record.bitmap);
            return status;
        }
    } else {
        if (!body.href.empty()) {
            if (!DecodeFile(state, body.href, record)) {
                return kOk;
            }
        } else if (!body.data.empty()) {
            SVGF_TRY(DecodeClassic(body.data, record.bitmap));
            // Nothing can refer to an image without an id: its encoded copy
            // is not needed any more once decoded.
            const auto at = static_cast<std::size_t>(index);
            if (at < state.hasId.size() && !state.hasId[at]) {
                std::vector<std::uint8_t>().swap(body.data);
            }
        }
        box = FitPicture(box, body.preserveAspectRatio, record.bitmap);
    }

    const auto [first, second] = TransformedCorners(transform, box);
    record.corner1 = KernelPoint({first[0], first[1]});
    record.corner2 = KernelPoint({second[0], second[1]});
    const Status status = AddObject(state, kObjRaster, record.header, index);
    if (status != kOk) {
        ikFreeBitmap(&record.bitmap);  // the kernel took nothing
    }
    return status;
}

}  // namespace svgf
