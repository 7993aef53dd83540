// Helpers of the round-trip tests: loading and saving through the filter's
// exports, painting through the filter and through rsvg-convert, comparing
// pictures and the drawn objects of two drawings.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "filter/host_fixture.h"
#include "host/fileformat_library.h"
#include "host/filter_extensions.h"
#include "host/filter_records.h"
#include "host/imaging_kernel.h"
#include "host/status.h"
#include "host/vector_kernel.h"
#include "writer/coordinate_mapping.h"
#include "writer/object_writers.h"

namespace svgf::test {

// Loads the SVG file into `handle` the way a host does: fltLoad in mode 1.
inline Status LoadInto(const std::string& path, VectorHandle* handle) {
    auto request = Record<LoadRequest>();
    request->fileName = path.c_str();
    request->mode = 1;
    request->handle = handle;
    return fltLoad(request.get());
}

// The same in the full profile, through fltLoadEx.
inline Status LoadFullInto(const std::string& path, VectorHandle* handle) {
    auto request = Record<LoadRequest>();
    request->fileName = path.c_str();
    request->mode = 1;
    request->handle = handle;
    SvgLoadOptions options{};
    options.size = sizeof options;
    options.flags = kSvgLoadFull;
    return fltLoadEx(request.get(), &options);
}

inline Status SaveThroughFilter(VectorHandle* handle, const std::string& path,
                                std::int32_t imageMode = 0) {
    auto request = Record<SaveRequest>();
    request->fileName = path.c_str();
    request->imageMode = imageMode;
    request->saveFlag = 1;
    request->handle = handle;
    return fltSave(request.get());
}

inline bool HaveProgram(const char* name) {
    const std::string command = std::string("command -v ") + name + " >/dev/null 2>&1";
    return std::system(command.c_str()) == 0;
}
inline bool HaveRsvgConvert() {
    return HaveProgram("rsvg-convert");
}

// The rectangle of document coordinates that the drawing's extents map to.
struct Frame {
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    int width() const { return static_cast<int>(std::lround(x1 - x0)); }
    int height() const { return static_cast<int>(std::lround(y1 - y0)); }
};

inline Frame SavedFrame(VectorHandle* handle) {
    VkPoint lower{}, upper{};
    if (vkGetExtents(handle, &lower, &upper) != kOk) {
        return {};
    }
    const CoordinateMapping mapping(lower, upper, ScaleForExtents(lower, upper));
    const OutputPoint a = mapping.map(lower);
    const OutputPoint b = mapping.map(upper);
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

// Gives a drawing loaded from a saved document the frame in the kernel's
// coordinates (y up).
inline Status SetFrame(VectorHandle* handle, const Frame& frame) {
    const VkPoint lower{frame.x0, -frame.y1, 0, {}};
    const VkPoint upper{frame.x1, -frame.y0, 0, {}};
    return vkSetExtents(handle, &lower, &upper);
}

// True when saving writes the kernel's coordinates unchanged apart from the
// y flip: scale 1, top at 0, no shift to the right.
inline bool MapsToItself(VectorHandle* handle) {
    VkPoint lower{}, upper{};
    return vkGetExtents(handle, &lower, &upper) == kOk && ScaleForExtents(lower, upper) == 1.0 &&
           upper.y == 0 && lower.x >= 0;
}

// Rows of 8-bit red, green, blue.
struct Image {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgb;
};

namespace detail {
struct Rows {
    Image image;
    int bytesPerLine = 0;
};
inline std::int32_t KeepLine(void*, BitmapRecord*, void* line, std::int32_t, std::int32_t,
                             std::int32_t, void* userData) {
    auto& rows = *static_cast<Rows*>(userData);
    const auto* bytes = static_cast<const std::uint8_t*>(line);
    for (int x = 0; x < rows.image.width; ++x) {  // the kernel's lines are blue, green, red
        rows.image.rgb.push_back(bytes[3 * x + 2]);
        rows.image.rgb.push_back(bytes[3 * x + 1]);
        rows.image.rgb.push_back(bytes[3 * x]);
    }
    return kOk;
}
}  // namespace detail

// Paints the drawing through fltLoad (mode 0, from a drawing attached to the
// host's record) into a white bitmap of the given size.
inline Image PaintThroughFilter(VectorHandle* handle, int width, int height) {
    auto hostFile = Record<HostFileRecord>();
    hostFile->cache = NewCache(handle, 0);
    auto request = Record<LoadRequest>();
    BitmapRecord destination{};
    detail::Rows rows;
    rows.image.width = width;
    rows.image.height = height;
    request->fileName = "/nonexistent/never-opened.svg";
    request->hostFile = hostFile.get();
    request->destination = &destination;
    request->callback = detail::KeepLine;
    request->userData = &rows;
    request->paintWidth = width;
    request->paintHeight = height;
    const Status status = fltLoad(request.get());
    fltFreeData(hostFile->cache, 0);
    if (status != kOk) {
        return {};
    }
    return rows.image;
}

// Copies an original to `out` without its stroke-linecap and stroke-linejoin
// attributes and properties: the kernel's pens hold no caps or joins, and a
// pen's round ends and corners are written as no attribute at all, so the
// saved document is drawn with the default caps and joins.
inline bool WithoutCapsAndJoins(const std::string& original, const std::string& out) {
    std::ifstream in(original, std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    static const std::regex attribute(R"(\s+stroke-line(cap|join)\s*=\s*("[^"]*"|'[^']*'))");
    // A declaration ends at ";", a quote, or the end of a style sheet's rule.
    static const std::regex property(R"(stroke-line(cap|join)\s*:[^;"'}<]*;?)");
    const std::string text =
        std::regex_replace(std::regex_replace(all.str(), attribute, ""), property, "");
    std::ofstream(out, std::ios::binary) << text;
    return static_cast<bool>(in);
}

// Renders the file with rsvg-convert at the given size on white.
inline Image ReadPng(const std::string& png);

inline Image RenderWithRsvg(const std::string& svg, int width, int height, const std::string& png) {
    const std::string command = "rsvg-convert -b white -w " + std::to_string(width) + " -h " +
                                std::to_string(height) + " -o '" + png + "' '" + svg +
                                "' 2>/dev/null";
    if (std::system(command.c_str()) != 0) {
        return {};
    }
    return ReadPng(png);
}

// A PNG file through the file-format library, as rows of R, G, B from the
// bottom row up, as the library's bitmaps hand them out.
inline Image ReadPng(const std::string& png) {
    BitmapRecord bitmap{};
    if (ffLoadFile(png.c_str(), &bitmap, sizeof bitmap, 0, 1, 0, 0) != kOk) {
        return {};
    }
    Image image;
    image.width = bitmap.width;
    image.height = bitmap.height;
    const int channels = bitmap.bitsPerPixel / 8;
    std::vector<std::uint8_t> row(static_cast<std::size_t>(bitmap.bytesPerLine));
    ikBeginRowAccess(&bitmap);
    for (int y = 0; y < bitmap.height; ++y) {
        ikGetRow(&bitmap, row.data(), y, bitmap.bytesPerLine);
        for (int x = 0; x < bitmap.width; ++x) {
            const std::uint8_t* p = row.data() + channels * x;
            image.rgb.insert(image.rgb.end(), {p[2], p[1], p[0]});
        }
    }
    ikEndRowAccess(&bitmap);
    ikFreeBitmap(&bitmap);
    return image;
}

// Two pictures of the same size are drawn alike when at most one pixel in
// 200 differs by more than a quarter of the range in some channel:
// anti-aliased edges may move by a pixel, shapes may not.
// The mean difference of the channels of two pictures; 255 for none.
inline double MeanDifference(const Image& a, const Image& b) {
    double sum = 0;
    for (std::size_t i = 0; i < a.rgb.size() && i < b.rgb.size(); ++i) {
        sum += std::abs(int(a.rgb[i]) - int(b.rgb[i]));
    }
    return a.rgb.empty() ? 255 : sum / static_cast<double>(a.rgb.size());
}

inline ::testing::AssertionResult DrawnAlike(const Image& a, const Image& b,
                                             const std::string& /*name*/) {
    if (a.width == 0 || a.width != b.width || a.height != b.height ||
        a.rgb.size() != b.rgb.size()) {
        return ::testing::AssertionFailure()
               << "sizes " << a.width << "x" << a.height << " and " << b.width << "x" << b.height;
    }
    std::size_t differing = 0;
    int left = a.width, top = a.height, right = -1, bottom = -1;
    for (int y = 0; y < a.height; ++y) {
        for (int x = 0; x < a.width; ++x) {
            const std::size_t at = (static_cast<std::size_t>(y) * a.width + x) * 3;
            int worst = 0;
            for (int c = 0; c < 3; ++c) {
                worst = std::max(worst, std::abs(int(a.rgb[at + c]) - int(b.rgb[at + c])));
            }
            if (worst > 64) {
                ++differing;
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    const std::size_t allowed = static_cast<std::size_t>(a.width) * a.height / 200;
    if (differing > allowed) {
        return ::testing::AssertionFailure()
               << differing << " pixels differ (at most " << allowed << " may), within x " << left
               << ".." << right << ", y " << top << ".." << bottom;
    }
    return ::testing::AssertionSuccess();
}

// What the drawn objects of a drawing are made of, in enumeration order:
// the type, the flags, every coordinate, pen and brush value and, for
// texts, the characters.
struct ObjectSummary {
    std::int32_t type = 0;
    std::int32_t flags = 0;
    std::vector<double> placement;  // of the object's group: translation, scale, rotation
    std::vector<double> numbers;
    std::string characters;

    std::string text() const {
        std::ostringstream out;
        out << "type " << type << " flags " << flags << " placed [";
        for (double v : placement) {
            out << ' ' << v;
        }
        out << " ] [";
        for (double v : numbers) {
            out << ' ' << v;
        }
        out << " ] \"" << characters << '"';
        return out.str();
    }
};

namespace detail {
inline void Add(ObjectSummary& s, const VkPoint& p) {
    s.numbers.insert(s.numbers.end(), {p.x, p.y});
}
inline void Add(ObjectSummary& s, const VkPoint* points, std::int32_t count) {
    for (std::int32_t i = 0; points != nullptr && i < count; ++i) {
        Add(s, points[i]);
    }
}
inline void Add(ObjectSummary& s, const PenRecord& pen) {
    s.numbers.push_back(pen.style);
    if (pen.style != kPenNone) {
        s.numbers.insert(s.numbers.end(), {double(pen.width), double(pen.colour)});
    }
}
inline void Add(ObjectSummary& s, const BrushRecord& brush) {
    s.numbers.push_back(brush.style);
    if (brush.style != kBrushNone) {
        s.numbers.push_back(brush.colour);
        if (brush.style == kBrushHatched) {
            s.numbers.push_back(brush.hatch);
        }
    }
}

// Equal but for the last of the six significant digits that numbers are
// written with.
inline bool Near(double a, double b) {
    return std::fabs(a - b) <= 1e-5 * std::max(1.0, std::fabs(a));
}

// A path's points and kinds as drawn: a straight segment that ends where it
// starts draws nothing and is left out, its closing mark going to the point
// before it. (A load closes every filled figure with a segment back to its
// start, and a written "L start Z" reads back as two such segments.)
inline void AddOutline(ObjectSummary& s, const VkPoint* points, const std::uint8_t* kinds,
                       std::int32_t count) {
    std::vector<VkPoint> kept;
    std::vector<int> keptKinds;
    for (std::int32_t i = 0; points != nullptr && kinds != nullptr && i < count; ++i) {
        const bool line = (kinds[i] & 6) == kKindLine;
        if (line && !kept.empty() && Near(points[i].x, kept.back().x) &&
            Near(points[i].y, kept.back().y)) {
            keptKinds.back() |= kinds[i] & kKindClose;
            continue;
        }
        kept.push_back(points[i]);
        keptKinds.push_back(kinds[i]);
    }
    for (std::size_t i = 0; i < kept.size(); ++i) {
        Add(s, kept[i]);
        s.numbers.push_back(keptKinds[i]);
    }
}

struct Summaries {
    std::map<std::uint64_t, std::vector<double>> placements;  // the last one of a group counts
    std::vector<ObjectSummary> objects;
};

inline std::int32_t CollectPlacement(VectorHandle* handle, const ObjectHeader* object,
                                     void* userData) {
    if (object->type != kObjGroupPlacement) {
        return kOk;
    }
    GroupPlacementObject r{};
    if (vkGetObjectRecord(handle, object, kObjGroupPlacement, &r) == kOk) {
        const std::uint64_t key = std::uint64_t{r.group.reserved} << 32 | r.group.value;
        static_cast<Summaries*>(userData)->placements[key] = {r.translation.x, r.translation.y,
                                                              r.scale.x, r.scale.y, r.rotation.z};
    }
    return kOk;
}

// Drawn objects only: placements are compared as the placement of each
// member, since a group without a placement and one placed by the identity
// draw alike.
inline std::int32_t Summarise(VectorHandle* handle, const ObjectHeader* object, void* userData) {
    if ((object->flags & (kFlagHidden | kFlagClip)) != 0 || object->type == kObjGroupPlacement) {
        return kOk;
    }
    auto& all = *static_cast<Summaries*>(userData);
    auto& out = all.objects;
    ObjectRecord r;
    std::memset(&r, 0, sizeof r);
    if (vkGetObjectRecord(handle, object, object->type, &r) != kOk) {
        return kOk;
    }
    ObjectSummary s;
    s.type = object->type;
    s.flags = object->flags;
    s.placement = {0, 0, 1, 1, 0};
    const auto placed =
        all.placements.find(std::uint64_t{object->group.reserved} << 32 | object->group.value);
    if (placed != all.placements.end()) {
        s.placement = placed->second;
    }
    switch (object->type) {
        case kObjPoint:
            Add(s, r.point.point), Add(s, r.point.pen);
            break;
        case kObjLine:
            Add(s, r.line.from), Add(s, r.line.to), Add(s, r.line.pen);
            break;
        case kObjRectangle: {
            // The corners may come in either order.
            const VkPoint& p = r.rectangle.corner1;
            const VkPoint& q = r.rectangle.corner2;
            // Copies: the packed fields may not be bound to references.
            const double px = p.x, py = p.y, qx = q.x, qy = q.y;
            s.numbers.insert(s.numbers.end(), {std::min(px, qx), std::min(py, qy), std::max(px, qx),
                                               std::max(py, qy)});
            Add(s, r.rectangle.pen), Add(s, r.rectangle.brush);
            break;
        }
        case kObjPolyline:
        case kObjPolyBezier:
            Add(s, r.polyline.points, r.polyline.count), Add(s, r.polyline.pen);
            break;
        case kObjPolygon:
            Add(s, r.polygon.points, r.polygon.count), Add(s, r.polygon.pen);
            Add(s, r.polygon.brush);
            s.numbers.push_back(r.polygon.fillMode == 1 ? 1 : 2);
            break;
        case kObjEllipse:
            Add(s, r.ellipse.centre), Add(s, r.ellipse.pen), Add(s, r.ellipse.brush);
            s.numbers.insert(s.numbers.end(), {r.ellipse.rx, r.ellipse.ry});
            break;
        case kObjCircle:
            Add(s, r.circle.centre), Add(s, r.circle.pen), Add(s, r.circle.brush);
            s.numbers.push_back(r.circle.radius);
            break;
        case kObjPath:
            AddOutline(s, r.path.points, r.path.kinds, r.path.count);
            Add(s, r.path.pen), Add(s, r.path.brush);
            break;
        case kObjText:
            Add(s, r.text.anchor), Add(s, r.text.pen), Add(s, r.text.brush);
            s.numbers.insert(s.numbers.end(),
                             {double(r.text.textFlags), r.text.fontSize,
                              double(r.text.font.lfEscapement), double(r.text.font.lfWeight),
                              double(r.text.font.lfItalic), double(r.text.font.lfUnderline)});
            s.characters = r.text.text != nullptr ? r.text.text : "";
            s.characters += '/';
            s.characters += r.text.font.lfFaceName;
            break;
        default:
            break;
    }
    out.push_back(std::move(s));
    return kOk;
}
}  // namespace detail

inline std::vector<ObjectSummary> DrawnObjects(VectorHandle* handle) {
    detail::Summaries all;
    vkEnumerateObjects(handle, detail::CollectPlacement, &all, 0);
    vkEnumerateObjects(handle, detail::Summarise, &all, 0);
    return std::move(all.objects);
}

inline bool SameObject(const ObjectSummary& a, const ObjectSummary& b) {
    auto same = [](const std::vector<double>& x, const std::vector<double>& y) {
        return x.size() == y.size() && std::equal(x.begin(), x.end(), y.begin(), detail::Near);
    };
    return a.type == b.type && a.flags == b.flags && a.characters == b.characters &&
           same(a.numbers, b.numbers) && same(a.placement, b.placement);
}

}  // namespace svgf::test
