#include "convert/clip_path.h"

#include <array>
#include <cstring>
#include <new>
#include <span>
#include <string_view>
#include <vector>

#include "convert/shape_conversion.h"
#include "convert/style_step.h"
#include "convert/transform_steps.h"
#include "svgdoc/paint_server_bodies.h"

namespace svgf {
namespace {

constexpr std::int32_t kClipActiveMode = 2;
constexpr std::int32_t kClipStartMode = 5;
// The enumeration callback's result once it found the object it looks for.
constexpr Status kFound = 2;

bool IsClipShape(ElementKind kind) {
    switch (kind) {
        case ElementKind::kPath:
        case ElementKind::kRect:
        case ElementKind::kCircle:
        case ElementKind::kEllipse:
        case ElementKind::kLine:
        case ElementKind::kPolyline:
        case ElementKind::kPolygon:
        case ElementKind::kText:
        case ElementKind::kUse:
            return true;
        default:
            return false;
    }
}

constexpr std::uint8_t kDisplayNone = 16;
constexpr std::uint8_t kVisibilityHidden = 1;

// The children of clipPath `clip` that shape its region, in document order.
// Only shapes, text and use count, as in other renderers: a g inside a
// clipPath, and whatever it holds, takes no part, nor does a child that is
// not displayed or is hidden.
std::vector<std::int32_t> ClipShapes(ParseContext& context, std::int32_t clip) {
    std::vector<std::int32_t> shapes;
    const auto count = static_cast<std::int32_t>(context.elements.size());
    for (std::int32_t child : context.elements[static_cast<std::size_t>(clip)].childIndices) {
        if (child <= clip || child >= count ||
            !IsClipShape(context.elements[static_cast<std::size_t>(child)].kind)) {
            continue;
        }
        const StyleRecord* style = ParentStyle(context, child);
        if (style != nullptr &&
            (style->display == kDisplayNone || style->visibility == kVisibilityHidden)) {
            continue;
        }
        shapes.push_back(child);
    }
    return shapes;
}

struct HeaderSearch {
    std::int32_t id;
    ObjectHeader header{};
};

std::int32_t MatchHeader(VectorHandle*, const ObjectHeader* object, void* userData) {
    auto* search = static_cast<HeaderSearch*>(userData);
    if (object->id != search->id) {
        return kOk;
    }
    search->header = *object;
    return kFound;
}

// The outline of object `object` as the kernel holds it; false when the
// kernel cannot give its record or its points.
bool ReadOutline(VectorHandle* handle, std::int32_t object, ClipOutline& out) {
    HeaderSearch search{object};
    if (vkEnumerateObjects(handle, MatchHeader, &search, 0) != kFound) {
        return false;
    }
    // Large enough for the record of any object type.
    alignas(8) std::array<std::uint8_t, 512> record{};
    if (vkGetObjectRecord(handle, &search.header, search.header.type, record.data()) != kOk) {
        return false;
    }
    if (search.header.type == kObjRectangle) {
        RectangleObject rect;
        std::memcpy(&rect, record.data(), sizeof rect);
        const double x0 = rect.corner1.x, y0 = rect.corner1.y;
        const double x1 = rect.corner2.x, y1 = rect.corner2.y;
        out.points = {
            {x0, y0, 0, {}}, {x1, y0, 0, {}}, {x1, y1, 0, {}}, {x0, y1, 0, {}}, {x0, y0, 0, {}}};
        out.kinds = {kKindMove, kKindLine, kKindLine, kKindLine, kKindLine | kKindClose};
        return true;
    }
    VkPointSet* set = vkCurveAsPoints(handle, record.data());
    if (set == nullptr) {
        return false;
    }
    const bool usable = set->count > 0 && set->points != nullptr && set->kinds != nullptr;
    if (usable) {
        const auto n = static_cast<std::size_t>(set->count);
        out.points.reserve(n);
        for (const VkPoint& p : std::span(set->points, n)) {
            out.points.push_back({p.x, p.y, 0.0, {}});
        }
        out.kinds.assign(set->kinds, set->kinds + n);
        out.kinds.back() |= kKindClose;
    }
    vkFreePoints(set);
    return usable;
}

// Adds `outline` as a clip boundary object, outside any group.
Status AddOutline(VectorHandle* handle, const ClipOutline& outline) {
    PathObject path;
    if (Status s = InitRecord(path, kObjPath); s != kOk) {
        return s;
    }
    path.header.flags |= kFlagClip;
    path.pen = DefaultPen();
    path.pen.style = kPenNone;
    path.brush = DefaultBrush();
    path.brush.style = kBrushNone;
    // The kernel copies the arrays; it does not write them.
    path.points = const_cast<VkPoint*>(outline.points.data());
    path.kinds = const_cast<std::uint8_t*>(outline.kinds.data());
    path.count = static_cast<std::int32_t>(outline.points.size());
    ObjectHeader reference{};
    return vkAddObject(handle, 0, kObjPath, &path, &reference);
}

// The cached outline of object `object`, or a new one read from the kernel
// and moved by the clipPath's own transform; null when the kernel cannot
// give it.
const ClipOutline* OutlineOf(ConversionState& state, std::int32_t object,
                             const ClipPathBody* clipPath) {
    if (const ClipOutline* cached = state.clipBuffer.Find(object)) {
        return cached;
    }
    ClipOutline outline;
    if (!ReadOutline(state.handle, object, outline)) {
        return nullptr;
    }
    if (clipPath != nullptr) {
        ApplyTransformSteps(clipPath->transform, outline.points);
    }
    return &state.clipBuffer.Add(object, std::move(outline));
}

template <class Body, class Converter>
Status ConvertCopy(ConversionState& scratch, std::int32_t shape, Converter convert) {
    const Body* body = scratch.context.FindBody<Body>(shape);
    if (body == nullptr) {
        return kMissing;
    }
    // The walk converts the record itself later; converting changes lengths
    // and points in place, so this conversion works on a copy.
    Body copy = *body;
    const Status s = ApplyStyle(scratch, copy.style);
    return s == kOk ? convert(scratch, shape, copy) : s;
}

// Converts clip shape `shape`, which the walk has not reached yet (a
// clipPath defined after the elements it clips), into a hidden object of its
// own, with a state of its own so that the walk's state stays as it is.
// The object's identifier, or -1 for a shape that gives none.
Status ConvertAhead(ConversionState& state, std::int32_t shape, std::int32_t& object) {
    object = state.clipBuffer.AheadObject(shape);
    if (object >= 0) {
        return kOk;
    }
    ConversionState scratch(state.handle, state.context);
    scratch.strokeColour = state.strokeColour;
    scratch.fillColour = state.fillColour;
    scratch.fontSize = state.fontSize;
    scratch.viewportWidth = state.viewportWidth;
    scratch.viewportHeight = state.viewportHeight;
    scratch.drawFlag = 0;
    Status s = kOk;
    switch (state.context.elements[static_cast<std::size_t>(shape)].kind) {
        case ElementKind::kPath:
            s = ConvertCopy<PathBody>(scratch, shape, ConvertPath);
            break;
        case ElementKind::kRect:
            s = ConvertCopy<RectBody>(scratch, shape, ConvertRect);
            break;
        case ElementKind::kCircle:
            s = ConvertCopy<CircleBody>(scratch, shape, ConvertCircle);
            break;
        case ElementKind::kEllipse:
            s = ConvertCopy<EllipseBody>(scratch, shape, ConvertEllipse);
            break;
        case ElementKind::kLine:
            s = ConvertCopy<LineBody>(scratch, shape, ConvertLine);
            break;
        case ElementKind::kPolyline:
            s = ConvertCopy<PolyBody>(scratch, shape, ConvertPolyline);
            break;
        case ElementKind::kPolygon:
            s = ConvertCopy<PolyBody>(scratch, shape, ConvertPolygon);
            break;
        default:
            break;
    }
    if (s != kOk) {
        return s;
    }
    object = scratch.objectList.Find(shape);
    if (object >= 0) {
        state.clipBuffer.SetAheadObject(shape, object);
    }
    return kOk;
}

Status ClipByName(ConversionState& state, std::string_view id, std::int32_t index, bool& opened) {
    ParseContext& context = state.context;
    const std::int32_t clip = FindElementById(context, id);
    // A clip-path that names nothing, or something other than a clipPath,
    // is treated as absent.
    if (clip < 0 || clip >= static_cast<std::int32_t>(context.elements.size()) ||
        context.elements[static_cast<std::size_t>(clip)].kind != ElementKind::kClipPath) {
        return kOk;
    }
    ClipStateRecord clipState{};
    if (Status s = vkGetClipState(state.handle, &clipState); s != kOk) {
        return s;
    }
    const ClipPathBody* body = context.FindBody<ClipPathBody>(clip);
    bool incomplete = false;
    for (std::int32_t shape : ClipShapes(context, clip)) {
        std::int32_t object = state.objectList.Find(shape);
        if (object < 0 && shape > index) {
            if (Status s = ConvertAhead(state, shape, object); s != kOk) {
                return s;
            }
        }
        const ClipOutline* outline = object >= 0 ? OutlineOf(state, object, body) : nullptr;
        if (outline == nullptr) {
            // No object (text), or the kernel cannot give its outline: the
            // outlines end here.
            incomplete = true;
            break;
        }
        if (Status s = AddOutline(state.handle, *outline); s != kOk) {
            return s;
        }
        // Every outline is followed by its own mode-2 write, also when it
        // came from the cache: the kernel takes into the active region only
        // the outlines that a mode-2 write follows.
        clipState.mode = kClipActiveMode;
        vkSetClipState(state.handle, &clipState);
        opened = true;
    }
    if (!opened && !incomplete) {
        // Nothing shapes the region: the element is clipped away entirely,
        // by an outline without area.
        const ClipOutline empty{{{0, 0, 0, {}}}, {kKindMove | kKindClose}};
        if (Status s = AddOutline(state.handle, empty); s != kOk) {
            return s;
        }
        clipState.mode = kClipActiveMode;
        vkSetClipState(state.handle, &clipState);
        opened = true;
    }
    return kOk;
}

// ClipByName with running out of memory reported as 8.
Status ApplyNamedClipPath(ConversionState& state, std::string_view id, std::int32_t index,
                          bool& opened) {
    opened = false;
    try {
        return ClipByName(state, id, index, opened);
    } catch (const std::bad_alloc&) {
        return kLayoutNoMemory;
    }
}

}  // namespace

Status ApplyClipPath(ConversionState& state, ParseContext& context, std::int32_t index,
                     bool* opened) {
    bool open = false;
    Status s = kOk;
    const StyleRecord* style = ParentStyle(context, index);
    if (style != nullptr && style->clipPath.mode == 1) {
        s = ApplyNamedClipPath(state, style->clipPath.id, index, open);
    }
    if (opened != nullptr) {
        *opened = open;
    }
    return s;
}

Status ClipStep(ConversionState& state, std::int32_t index, const StyleRecord& style) {
    if (style.clipPath.mode != 1) {
        return kOk;
    }
    bool opened = false;
    const Status s = ApplyNamedClipPath(state, style.clipPath.id, index, opened);
    if (s == kOk && opened) {
        state.clipPending = true;
    }
    return s;
}

Status ClipEnd(ConversionState& state) {
    if (!state.clipPending) {
        return kOk;
    }
    state.clipPending = false;
    Status s = vkGetClipState(state.handle, &state.clipState);
    if (s != kOk) {
        return s;
    }
    state.clipState.mode = kClipStartMode;
    vkSetClipState(state.handle, &state.clipState);
    PathObject marker;
    if (s = InitRecord(marker, kObjPath); s != kOk) {
        return s;
    }
    marker.header.flags |= kFlagClip;
    ObjectHeader reference{};
    return vkAddObject(state.handle, 0, kObjPath, &marker, &reference);
}

}  // namespace svgf
