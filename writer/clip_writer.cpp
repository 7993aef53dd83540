/*
 * Writes clip regions as clipPath elements and names them for references. WrittenClipRegion tells
 * whether an object needs a region at all; WriteClipRegion then writes that region after the ones
 * it depends on. The save context carries the shared state: whether the drawing has full paint,
 * the region that stands for each one met, the contents already written, and the working lists
 * that hold one outline at a time.
 */
#include "writer/clip_writer.h"

#include <array>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "host/vector_clips.h"
#include "writer/object_writers.h"

namespace svgf {
namespace {

// Regions nested deeper than this inside one another are written without
// what lies deeper: a bound on the recursion, far beyond what a conversion
// makes.
constexpr int kMaxWrittenClipDepth = 64;

// Both the clipPath's id and the references to it are built here, so they cannot drift apart.
std::string ClipRegionName(std::int32_t region) {
    return "clipRegion" + std::to_string(region);
}

struct DrawingScan {
    bool full = false;
};

// One object with a paint record is enough to make the drawing a full one, so the walk ends at the
// first.
std::int32_t FindPaint(VectorHandle* handle, const ObjectHeader* object, void* user) {
    VkObjectPaint paint{};
    if (vkGetObjectPaint(handle, object, &paint) == kOk) {
        static_cast<DrawingScan*>(user)->full = true;
        return 0;  // found: the walk may stop
    }
    return 1;
}

// The objects are walked once per context and the answer is kept, since this is asked for each
// clipped object; paint added afterwards would go unnoticed.
bool FullDrawing(SaveContext& context, VectorHandle* handle) {
    if (!context.fullDrawing) {
        DrawingScan scan;
        vkEnumerateObjects(handle, FindPaint, &scan, 0);
        context.fullDrawing = scan.full;
    }
    return *context.fullDrawing;
}

// Walks outline `id` into the context's working lists; false when the
// kernel gives no outline for it.
bool WalkOutline(SaveContext& context, VectorHandle* handle, std::int32_t id, bool& evenOdd) {
    // Only the id is known, not the kind of object, so each type is tried until the kernel returns
    // a record.
    constexpr std::int32_t kOutlineTypes[] = {
        kObjPath, kObjRectangle, kObjPolygon,    kObjCircle, kObjEllipse,     kObjChord,
        kObjPie,  kObjPolyline,  kObjPolyBezier, kObjSpline, kObjClosedSpline};
    ObjectHeader reference{};
    reference.id = id;
    ObjectRecord record;
    std::memset(&record, 0, sizeof record);
    std::int32_t type = 0;
    for (const std::int32_t t : kOutlineTypes) {
        if (vkGetObjectRecord(handle, &reference, t, &record) == kOk) {
            type = t;
            break;
        }
    }
    if (type == 0) {
        return false;
    }
    // A polygon carries its rule in a field of its own; the other types use a header flag.
    evenOdd = type == kObjPolygon ? record.polygon.fillMode == 1
                                  : (record.header.flags & kFlagEvenOdd) != 0;
    if (type == kObjPath) {
        WalkPointKinds(context, record.path.points, record.path.kinds, record.path.count);
        return true;
    }
    if (type == kObjRectangle) {
        const VkPoint a = record.rectangle.corner1;
        const VkPoint b = record.rectangle.corner2;
        // The first corner comes again at the end, where the last kind also closes the figure.
        const std::array<VkPoint, 5> corners = {a, VkPoint{b.x, a.y, 0, {}}, b,
                                                VkPoint{a.x, b.y, 0, {}}, a};
        const std::uint8_t kinds[5] = {kKindMove, kKindLine, kKindLine, kKindLine,
                                       kKindLine | kKindClose};
        WalkPointKinds(context, corners.data(), kinds, 5);
        return true;
    }
    struct Free {
        void operator()(VkPointSet* set) const { vkFreePoints(set); }
    };
    // Curves are turned into points by the kernel. The set belongs to this function and is
    // released on every return.
    const std::unique_ptr<VkPointSet, Free> set(vkCurveAsPoints(handle, &record));
    if (set == nullptr || set->count <= 0) {
        return false;
    }
    WalkPointKinds(context, set->points, set->kinds, set->count);
    // A polyline or open curve bounds an area only once closed, so a missing close is added.
    if (!context.operations.empty() && context.operations.back() != PathOp::kClose) {
        context.operations.push_back(PathOp::kClose);
    }
    return true;
}

// Appends the bytes of `value` to `key`.
template <class T>
void AppendBytes(std::string& key, const T& value) {
    char bytes[sizeof(T)];
    std::memcpy(bytes, &value, sizeof(T));
    key.append(bytes, sizeof(T));
}

// The working lists of the last walk, as bytes of a key.
void AppendWalk(std::string& key, const SaveContext& context, bool evenOdd, std::int32_t within) {
    // The count goes first so that the operations of one outline cannot run into the next one's
    // data and make two different regions share a key.
    AppendBytes(key, static_cast<std::uint32_t>(context.operations.size()));
    AppendBytes(key, evenOdd);
    AppendBytes(key, within);
    for (const PathOp op : context.operations) {
        key.push_back(static_cast<char>(op));
    }
    for (const OutputPoint& p : context.points) {
        AppendBytes(key, p.x);
        AppendBytes(key, p.y);
    }
}

// Writes one region, dependencies first, and sets `written` to the region whose clipPath stands
// for it, or 0 for none. `region` is taken by value, which lets the calls below pass the same
// variable as input and output.
Status WriteRegion(SaveContext& context, VectorHandle* handle, std::int32_t region, int depth,
                   std::int32_t& written) {
    written = 0;
    if (region <= 0 || depth > kMaxWrittenClipDepth) {
        return kOk;
    }
    if (const auto found = context.clipNames.find(region); found != context.clipNames.end()) {
        written = found->second;
        return kOk;
    }
    // Met: a region that refers to itself through others ends there.
    context.clipNames[region] = 0;
    std::int32_t within = 0, count = 0;
    SVGF_TRY(vkGetClipRegion(handle, region, &within, nullptr, nullptr, 0, &count));
    // The first call passes no arrays and only learns the count; the second fills arrays of that
    // size.
    std::vector<std::int32_t> outlines(static_cast<std::size_t>(count));
    std::vector<std::int32_t> outlineWithin(static_cast<std::size_t>(count));
    SVGF_TRY(vkGetClipRegion(handle, region, &within, outlines.data(), outlineWithin.data(), count,
                             &count));
    // What the region refers to first, so that every reference is backward.
    SVGF_TRY(WriteRegion(context, handle, within, depth + 1, within));
    // From here on each entry holds the region that was written for it, no longer the one the
    // kernel named.
    for (std::int32_t& w : outlineWithin) {
        SVGF_TRY(WriteRegion(context, handle, w, depth + 1, w));
    }
    // Built from the written regions, so two regions nested in different but alike ones still get
    // the same key.
    std::string key;
    AppendBytes(key, within);
    for (std::size_t i = 0; i < outlines.size(); ++i) {
        bool evenOdd = false;
        if (WalkOutline(context, handle, outlines[i], evenOdd)) {
            AppendWalk(key, context, evenOdd, outlineWithin[i]);
        }
    }
    if (const auto alike = context.clipContents.find(key); alike != context.clipContents.end()) {
        // Recorded under this region's own number too, so the next object clipped by it is
        // answered from clipNames without a walk.
        written = context.clipNames[region] = alike->second;
        return kOk;
    }
    SVGWriter& writer = *context.writer;
    writer.beginDefs();
    writer.startTag("clipPath", false);
    writer.attributeName("id");
    writer.stringValue(ClipRegionName(region));
    if (within > 0) {
        writer.attributeName("clip-path");
        writer.stringValue(ClipRegionReference(within));
    }
    writer.endStartTag();
    // The outlines are walked again because the working lists held only the last one, and nothing
    // could be written before the whole key was compared.
    for (std::size_t i = 0; i < outlines.size(); ++i) {
        bool evenOdd = false;
        // Outlines that give nothing are left out. If none remains, the clipPath is still written
        // empty, which in SVG hides everything it clips.
        if (!WalkOutline(context, handle, outlines[i], evenOdd) || context.operations.empty()) {
            continue;
        }
        writer.writeClipOutline(
            context.points, context.operations, evenOdd,
            outlineWithin[i] > 0 ? ClipRegionReference(outlineWithin[i]) : std::string());
    }
    writer.endTag("clipPath");
    writer.endDefs();
    context.clipContents.emplace(std::move(key), region);
    written = context.clipNames[region] = region;
    return kOk;
}

}  // namespace

std::string ClipRegionReference(std::int32_t region) {
    return "url(#" + ClipRegionName(region) + ")";
}

std::int32_t WrittenClipRegion(SaveContext& context, VectorHandle* handle,
                               const ObjectHeader& object) {
    std::int32_t region = 0;
    // Unclipped objects leave here, before the walk over the drawing that FullDrawing may need.
    if (vkObjectClipRegion(handle, &object, &region) != kOk || region <= 0) {
        return 0;
    }
    return FullDrawing(context, handle) ? region : 0;
}

Status WriteClipRegion(SaveContext& context, VectorHandle* handle, std::int32_t region,
                       std::int32_t& written) {
    return WriteRegion(context, handle, region, 0, written);
}

}  // namespace svgf
