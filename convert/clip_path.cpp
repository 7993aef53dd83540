#include "convert/clip_path.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <new>
#include <span>
#include <string_view>
#include <type_traits>
#include <vector>

#include "base/guard.h"
#include "base/record_size.h"
#include "convert/convert_limits.h"
#include "convert/shape_conversion.h"
#include "convert/style_step.h"
#include "convert/text_layout.h"
#include "convert/transform_steps.h"
#include "convert/user_units.h"
#include "host/vector_clips.h"
#include "svgdoc/paint_server_bodies.h"
#include "svgdoc/style_property_table.h"

namespace svgf {
namespace {

constexpr std::int32_t kClipActiveMode = 2;
constexpr std::int32_t kClipStartMode = 5;
constexpr std::int32_t kClipAgainMode = 3;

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

// The children of clipPath `clip` that shape its region, in document order.
// Only shapes, text and use count, as in other renderers: a g inside a
// clipPath, and whatever it holds, takes no part, nor does a child that is
// not displayed or is hidden.
std::vector<std::int32_t> ClipShapes(const ParseContext& context, std::int32_t clip) {
    std::vector<std::int32_t> shapes;
    const auto count = static_cast<std::int32_t>(context.elements.size());
    for (std::int32_t child : context.elements[static_cast<std::size_t>(clip)].childIndices) {
        if (child <= clip || child >= count ||
            !IsClipShape(context.elements[static_cast<std::size_t>(child)].kind)) {
            continue;
        }
        const StyleRecord* style = ParentStyle(context, child);
        if (style != nullptr &&
            (style->display == Display::kNone || style->visibility == Visibility::kHidden)) {
            continue;
        }
        shapes.push_back(child);
    }
    return shapes;
}

// The record of object `object`, found by its identifier: its type is one
// of those the shape converters make. 0 when the drawing has no such object.
std::int32_t ReadRecord(VectorHandle* handle, std::int32_t object, std::uint8_t* record) {
    constexpr std::int32_t kShapeTypes[] = {
        kObjRectangle, kObjPath,       kObjPolygon, kObjPolyline,     kObjCircle,
        kObjEllipse,   kObjLine,       kObjPoint,   kObjArc,          kObjChord,
        kObjPie,       kObjPolyBezier, kObjSpline,  kObjArcClockwise, kObjClosedSpline,
    };
    ObjectHeader reference{};
    reference.id = object;
    for (const std::int32_t type : kShapeTypes) {
        if (vkGetObjectRecord(handle, &reference, type, record) == kOk) {
            return type;
        }
    }
    return 0;
}

// The outline of object `object` as the kernel holds it; false when the
// kernel cannot give its record or its points.
bool ReadOutline(VectorHandle* handle, std::int32_t object, ClipOutline& out) {
    alignas(8) std::array<std::uint8_t, kMaxObjectRecord> record{};
    const std::int32_t type = ReadRecord(handle, object, record.data());
    if (type == 0) {
        return false;
    }
    if (type == kObjRectangle) {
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

// Adds `outline` as a clip boundary object, outside any group; `evenOdd`
// (the full profile's clip-rule) makes it clip by the even-odd rule.
Status AddOutline(ConversionState& state, const ClipOutline& outline, bool evenOdd = false,
                  ObjectHeader* added = nullptr) {
    if (Status s = state.budget.Charge(1, static_cast<std::int64_t>(outline.points.size()));
        s != kOk) {
        return s;
    }
    PathObject path;
    if (Status s = InitRecord(path, kObjPath); s != kOk) {
        return s;
    }
    path.header.flags |= kFlagClip;
    if (evenOdd) {
        path.header.flags |= kFlagEvenOdd;
    }
    path.pen = DefaultPen();
    path.pen.style = kPenNone;
    path.brush = DefaultBrush();
    path.brush.style = kBrushNone;
    // The kernel copies the arrays; it does not write them.
    path.points = const_cast<VkPoint*>(outline.points.data());
    path.kinds = const_cast<std::uint8_t*>(outline.kinds.data());
    path.count = static_cast<std::int32_t>(outline.points.size());
    ObjectHeader reference{};
    return vkAddObject(state.handle, 0, kObjPath, &path, added != nullptr ? added : &reference);
}

template <class Body, class Converter>
Status ConvertCopy(ConversionState& scratch, std::int32_t element, bool keepTransform,
                   Converter convert) {
    const Body* body = scratch.context.FindBody<Body>(element);
    if (body == nullptr) {
        return kMissing;
    }
    // The walk converts the record itself; converting changes lengths and
    // points in place, so this conversion works on a copy.
    Body copy = *body;
    if (!keepTransform) {
        copy.transform.clear();
    }
    const Status s = ApplyStyle(scratch, StyleOf(copy.style));
    return s == kOk ? convert(scratch, element, copy) : s;
}

// What a clip outline converted in the scratch drawing takes from the walk:
// the paints and font size a child may refer to, the viewport its
// percentages measure, and nothing drawn.
void TakeLookOf(const ConversionState& state, ConversionState& scratch) {
    scratch.strokeColour = state.strokeColour;
    scratch.fillColour = state.fillColour;
    scratch.fontSize = state.fontSize;
    scratch.viewportWidth = state.viewportWidth;
    scratch.viewportHeight = state.viewportHeight;
    scratch.drawFlag = 0;
}

// Converts a copy of shape `element` into the scratch drawing, with a state
// of its own so that the walk's state stays as it is, and reads back the
// outline of its first object; without `keepTransform` the element's own
// transform is left out. `found` is false for an element that gives no
// object or no outline.
Status OutlineOfCopy(ConversionState& state, std::int32_t element, bool keepTransform,
                     ClipOutline& outline, bool& found) {
    found = false;
    VectorHandle* scratchHandle = state.clipBuffer.Scratch();
    if (scratchHandle == nullptr) {
        throw std::bad_alloc();  // reported at the step's edge
    }
    ConversionState scratch(scratchHandle, state);
    TakeLookOf(state, scratch);
    Status s = kOk;
    const bool keep = keepTransform;
    switch (state.context.elements[static_cast<std::size_t>(element)].kind) {
        case ElementKind::kPath:
            s = ConvertCopy<PathBody>(scratch, element, keep, ConvertPath);
            break;
        case ElementKind::kRect:
            s = ConvertCopy<RectBody>(scratch, element, keep, ConvertRect);
            break;
        case ElementKind::kCircle:
            s = ConvertCopy<CircleBody>(scratch, element, keep, ConvertCircle);
            break;
        case ElementKind::kEllipse:
            s = ConvertCopy<EllipseBody>(scratch, element, keep, ConvertEllipse);
            break;
        case ElementKind::kLine:
            s = ConvertCopy<LineBody>(scratch, element, keep, ConvertLine);
            break;
        case ElementKind::kPolyline:
            s = ConvertCopy<PolyBody>(scratch, element, keep, ConvertPolyline);
            break;
        case ElementKind::kPolygon:
            s = ConvertCopy<PolyBody>(scratch, element, keep, ConvertPolygon);
            break;
        default:
            return kOk;
    }
    if (s != kOk) {
        return s;
    }
    const std::int32_t object = scratch.objectList.Find(element);
    found = object >= 0 && ReadOutline(scratchHandle, object, outline);
    // What was measured is not needed again: the scratch drawing starts
    // empty for the next copy, so that it never grows with the document.
    state.clipBuffer.ClearScratch();
    return kOk;
}

struct TextScan {
    ClipOutline* outline;
};

// Adds the glyph outlines of every text object of the scratch drawing.
std::int32_t AddTextOutline(VectorHandle* handle, const ObjectHeader* object, void* user) {
    if (object->type != kObjText) {
        return kOk;
    }
    VkPointSet* set = vkTextAsPoints(handle, object);
    if (set == nullptr) {
        return kOk;
    }
    ClipOutline& out = *static_cast<TextScan*>(user)->outline;
    if (set->count > 0 && set->points != nullptr && set->kinds != nullptr) {
        const auto n = static_cast<std::size_t>(set->count);
        for (const VkPoint& p : std::span(set->points, n)) {
            out.points.push_back({p.x, p.y, 0.0, {}});
        }
        out.kinds.insert(out.kinds.end(), set->kinds, set->kinds + n);
        out.kinds.back() |= kKindClose;
    }
    vkFreePoints(set);
    return kOk;
}

// The outline of text `element` inside a clipPath (full profile): the text
// converted into the scratch drawing, as the walk converts it, and the
// outlines of all its glyphs read back as one outline, its own transform
// applied. `found` is false for a text that lays out no glyph.
Status TextOutlineOfCopy(ConversionState& state, std::int32_t element, ClipOutline& outline,
                         bool& found) {
    found = false;
    VectorHandle* scratchHandle = state.clipBuffer.Scratch();
    if (scratchHandle == nullptr) {
        throw std::bad_alloc();  // reported at the step's edge
    }
    Status s = kOk;
    {
        ConversionState scratch(scratchHandle, state);
        TakeLookOf(state, scratch);
        // The text's own clip path takes no part in the outline: a region
        // open already keeps its clip steps from opening one.
        scratch.clipPending = true;
        s = LayoutText(scratch, state.context, element);
    }
    if (s == kOk) {
        TextScan scan{&outline};
        s = vkEnumerateObjects(scratchHandle, AddTextOutline, &scan, 0);
        found = s == kOk && !outline.points.empty();
    }
    state.clipBuffer.ClearScratch();
    return s;
}

// The outline of a `use` inside a clipPath: the shape it refers to, placed
// by the use's x and y and then its transform list. `found` is false for a
// use of anything but a shape.
Status UseOutline(ConversionState& state, std::int32_t use, ClipOutline& outline, bool& found) {
    found = false;
    const ParseContext& context = state.context;
    const UseBody* body = context.FindBody<UseBody>(use);
    const std::int32_t target = body != nullptr ? FindElementById(context, body->href) : -1;
    if (target < 0 || target >= static_cast<std::int32_t>(context.elements.size()) ||
        target == use) {
        return kOk;
    }
    if (const Status s = OutlineOfCopy(state, target, true, outline, found); s != kOk || !found) {
        return s;
    }
    LengthValue x = body->x;
    LengthValue y = body->y;
    ToUserUnits(x, false, true, state.fontSize, state.viewportWidth, state.viewportHeight);
    ToUserUnits(y, true, true, state.fontSize, state.viewportWidth, state.viewportHeight);
    const Affine m = Affine::FromList(body->transform) * Affine::Translate(x.value, y.value);
    if (!m.IsIdentity()) {
        ApplyToKernelPoints(m, outline.points);
    }
    return kOk;
}

// The outline of clip shape `shape`, moved by the clipPath's own transform:
// from the cache, from the shape's object, or, for a shape that the walk
// has not reached yet (a clipPath defined after the elements it clips) and
// for a use, from a copy converted ahead. Null when there is none (text, a
// use of a group, or the kernel cannot give it).
const ClipOutline* ShapeOutline(ConversionState& state, std::int32_t shape, std::int32_t reached,
                                const ClipPathBody* clipPath, Status& status) {
    status = kOk;
    ClipOutline outline;
    if (state.context.full() &&
        state.context.elements[static_cast<std::size_t>(shape)].kind == ElementKind::kText) {
        // Text clips by its glyphs' outlines in the full profile.
        if (const ClipOutline* cached = state.clipBuffer.FindAhead(shape)) {
            return cached;
        }
        bool found = false;
        status = TextOutlineOfCopy(state, shape, outline, found);
        if (!found) {
            return nullptr;
        }
        if (clipPath != nullptr && !clipPath->transform.empty()) {
            ApplyToKernelPoints(Affine::FromList(clipPath->transform), outline.points);
        }
        return &state.clipBuffer.AddAhead(shape, std::move(outline));
    }
    const std::int32_t object = state.objectList.Find(shape);
    if (object >= 0) {
        if (const ClipOutline* cached = state.clipBuffer.Find(object)) {
            return cached;
        }
        if (!ReadOutline(state.handle, object, outline)) {
            return nullptr;
        }
    } else if (const ClipOutline* cached = state.clipBuffer.FindAhead(shape)) {
        return cached;
    } else if (state.context.elements[static_cast<std::size_t>(shape)].kind == ElementKind::kUse) {
        bool found = false;
        status = UseOutline(state, shape, outline, found);
        if (!found) {
            return nullptr;
        }
    } else {
        if (shape < reached) {
            return nullptr;  // converted, without an object
        }
        bool found = false;
        status = OutlineOfCopy(state, shape, true, outline, found);
        if (!found) {
            return nullptr;
        }
    }
    if (clipPath != nullptr && !clipPath->transform.empty()) {
        ApplyToKernelPoints(Affine::FromList(clipPath->transform), outline.points);
    }
    return object >= 0 ? &state.clipBuffer.Add(object, std::move(outline))
                       : &state.clipBuffer.AddAhead(shape, std::move(outline));
}

// The transform list of record `index`, or null.
const TransformList* TransformOf(const ParseContext& context, std::int32_t index) {
    const TransformList* list = nullptr;
    VisitBody(context.bodies, context.elements[static_cast<std::size_t>(index)], [&](auto& body) {
        if constexpr (requires { body.transform; }) {
            if constexpr (std::is_same_v<std::remove_cvref_t<decltype(body.transform)>,
                                         TransformList>) {
                list = &body.transform;
            }
        }
    });
    return list;
}

// The box of element `index` in its own user space (its transform left
// out), in the kernel's coordinates: {x0, y0, x1, y1}. False for an element
// without one (text, a shape without points, an image of negative size).
bool BoundingBox(ConversionState& state, std::int32_t index, std::array<double, 4>& box,
                 Status& status) {
    status = kOk;
    if (const ImageBody* image = state.context.FindBody<ImageBody>(index)) {
        // The image's viewport, in user units as its converter takes it.
        const auto user = [&state](LengthValue length, bool vertical) {
            ToUserUnits(length, vertical, true, state.fontSize, state.viewportWidth,
                        state.viewportHeight);
            return length.value;
        };
        const double x = user(image->x, false);
        const double y = user(image->y, true);
        box = {x, -(y + user(image->height, true)), x + user(image->width, false), -y};
        return box[0] <= box[2] && box[1] <= box[3];
    }
    ClipOutline outline;
    bool found = false;
    status = OutlineOfCopy(state, index, false, outline, found);
    if (!found || outline.points.empty()) {
        return false;
    }
    box = {outline.points[0].x, outline.points[0].y, outline.points[0].x, outline.points[0].y};
    for (const VkPoint& p : outline.points) {
        // Copies: the packed record's fields cannot bind to references.
        const double x = p.x;
        const double y = p.y;
        box[0] = std::min(box[0], x);
        box[1] = std::min(box[1], y);
        box[2] = std::max(box[2], x);
        box[3] = std::max(box[3], y);
    }
    return true;
}

// The bit of clip-path in StyleRecord::own.
std::size_t ClipPathBit() {
    static const std::size_t bit = [] {
        const auto table = StylePropertyTable();
        std::size_t i = 0;
        while (i < table.size() && table[i].name != "clip-path") {
            ++i;
        }
        return i;
    }();
    return bit;
}

// The nearest of record `index` and its ancestors that sets clip-path itself
// (the others took it from their parent's style record); -1 when none does.
std::int32_t ClipPathOwner(const ParseContext& context, std::int32_t index) {
    const std::size_t bit = ClipPathBit();
    const auto count = static_cast<std::int32_t>(context.elements.size());
    for (std::int32_t i = index; i >= 0 && i < count;) {
        const std::int32_t parent = context.elements[static_cast<std::size_t>(i)].parentIndex;
        const StyleRecord* style = ParentStyle(context, i);
        // A record that shares its parent's style record set nothing itself.
        const bool shared =
            style == nullptr || (parent >= 0 && ParentStyle(context, parent) == style);
        if (!shared && bit < style->own.size() && style->own.test(bit)) {
            return i;
        }
        if (parent >= i) {
            break;
        }
        i = parent;
    }
    return -1;
}

// How the outlines of one clipPath are placed for one clipped element:
// into its bounding box (clipPathUnits="objectBoundingBox"), then by the
// transform that its converter gives its points: its own transform list
// and the outer transform of what encloses it.
struct OutlinePlacement {
    const std::array<double, 4>* box = nullptr;
    Affine transform;

    bool moves() const { return box != nullptr || !transform.IsIdentity(); }

    ClipOutline Place(const ClipOutline& outline) const {
        ClipOutline placed = outline;
        if (box != nullptr) {
            // Unit square (x right, y down) onto the box; in kernel
            // coordinates y is negated, so the top edge is the box's y1.
            const auto& b = *box;
            for (VkPoint& p : placed.points) {
                p.x = b[0] + p.x * (b[2] - b[0]);
                p.y = b[3] + p.y * (b[3] - b[1]);
            }
        }
        if (!transform.IsIdentity()) {
            ApplyToKernelPoints(transform, placed.points);
        }
        return placed;
    }
};

Status ClipByName(ConversionState& state, std::string_view id, std::int32_t index,
                  std::int32_t reached, const Affine* frame, bool& opened, std::int32_t within,
                  int depth);

// The clip path of record `index` when the record sets clip-path itself
// (not through a style record it shares or takes from its parent), or null.
const StyleRecord* OwnClipPath(const ParseContext& context, std::int32_t index) {
    if (ClipPathOwner(context, index) != index) {
        return nullptr;
    }
    const StyleRecord* style = ParentStyle(context, index);
    return style != nullptr && style->clipPath.mode == 1 ? style : nullptr;
}

// Makes the region of clipPath `id` for record `index` (as ClipByName
// places it) a region of its own, lying within region `within` (0 none),
// and gives its number in `made`: `within` itself when the clip path names
// nothing (it clips nothing more).
Status MakeRegion(ConversionState& state, std::string_view id, std::int32_t index,
                  std::int32_t reached, const Affine* frame, std::int32_t within, int depth,
                  std::int32_t& made) {
    made = within;
    ClipStateRecord clipState{};
    if (Status s = vkGetClipState(state.handle, &clipState); s != kOk) {
        return s;
    }
    clipState.mode = kClipStartMode;
    vkSetClipState(state.handle, &clipState);
    bool opened = false;
    if (Status s = ClipByName(state, id, index, reached, frame, opened, within, depth); s != kOk) {
        return s;
    }
    if (!opened) {
        return kOk;
    }
    if (Status s = vkGetClipState(state.handle, &clipState); s != kOk) {
        return s;
    }
    made = clipState.region;
    return kOk;
}

// `reached` is the record that the walk is at; `frame`, when given, places
// the outlines in place of the element's outer and own transforms. In the
// full profile the region lies within region `within` (0 none), within the
// clipPath's own clip path, and each child that sets a clip path of its own
// takes part only within it; `depth` counts the clip paths this one is
// made inside of.
Status ClipByName(ConversionState& state, std::string_view id, std::int32_t index,
                  std::int32_t reached, const Affine* frame, bool& opened, std::int32_t within,
                  int depth) {
    const ParseContext& context = state.context;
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
    OutlinePlacement placement;
    const TransformList* own = TransformOf(context, index);
    placement.transform = frame != nullptr ? *frame
                          : own != nullptr ? ShapeTransform(state.outerTransform, *own)
                                           : state.outerTransform;
    std::array<double, 4> box{};
    if (body != nullptr && body->clipPathUnits == kObjectBoundingBox) {
        Status s = kOk;
        if (!BoundingBox(state, index, box, s)) {
            return s;  // nothing to measure: drawn unclipped
        }
        placement.box = &box;
    }
    // Content drawn again shares the region of an earlier instance clipped
    // alike: one set of outlines for every instance at one place, however
    // many there are. Where elements stand, each re-adds its outlines; in
    // the full profile a region made inside another clip path's, or within
    // an enclosing one, is shared too (children clipped alike make it once,
    // rather than once for every path through the nesting).
    const bool share = state.instanceLevel > 0 || (context.full() && (depth > 0 || within > 0));
    const Affine& t = placement.transform;
    const ClipOutlineCache::RegionKey key{static_cast<double>(clip),
                                          t.a,
                                          t.b,
                                          t.c,
                                          t.d,
                                          t.e,
                                          t.f,
                                          placement.box != nullptr ? 1.0 : 0.0,
                                          box[0],
                                          box[1],
                                          box[2],
                                          box[3],
                                          static_cast<double>(within)};
    if (share) {
        if (const std::int32_t region = state.clipBuffer.FindRegion(key); region > 0) {
            ClipStateRecord again = clipState;
            again.mode = kClipAgainMode;
            again.region = region;
            vkSetClipState(state.handle, &again);
            opened = true;
            return kOk;
        }
    }
    // The full profile intersects: the clipPath's own clip path is in the
    // clipped element's space, as the clipPath's outlines are; a child's is
    // in the child's user space (its own transform, the clipPath's, and the
    // box of objectBoundingBox units). These regions are made before the
    // outlines of this one start. A clip path met again inside itself
    // clips nothing more.
    const std::vector<std::int32_t> shapes = ClipShapes(context, clip);
    std::int32_t inside = within;
    std::vector<std::int32_t> childRegions;
    const bool nests = context.full() && depth < limits::kMaxClipNesting &&
                       std::find(state.clipsMaking.begin(), state.clipsMaking.end(), clip) ==
                           state.clipsMaking.end();
    if (nests) {
        state.clipsMaking.push_back(clip);
        struct Made {
            ConversionState& state;
            ~Made() { state.clipsMaking.pop_back(); }
        } made{state};
        bool started = false;
        if (const StyleRecord* own = OwnClipPath(context, clip)) {
            if (Status s = MakeRegion(state, own->clipPath.id, index, reached, frame, within,
                                      depth + 1, inside);
                s != kOk) {
                return s;
            }
            started = true;
        }
        childRegions.assign(shapes.size(), 0);
        for (std::size_t k = 0; k < shapes.size(); ++k) {
            const StyleRecord* own = OwnClipPath(context, shapes[k]);
            if (own == nullptr) {
                continue;
            }
            Affine space = placement.transform;
            if (placement.box != nullptr) {
                space = space * Affine{box[2] - box[0], 0, 0, box[3] - box[1], box[0], -box[3]};
            }
            if (body != nullptr && !body->transform.empty()) {
                space = space * Affine::FromList(body->transform);
            }
            if (const TransformList* list = TransformOf(context, shapes[k])) {
                space = space * Affine::FromList(*list);
            }
            if (Status s = MakeRegion(state, own->clipPath.id, shapes[k], reached, &space, 0,
                                      depth + 1, childRegions[k]);
                s != kOk) {
                return s;
            }
            started = true;
        }
        if (started) {
            // This region's outlines start afresh, apart from those made above.
            ClipStateRecord fresh{};
            if (Status s = vkGetClipState(state.handle, &fresh); s != kOk) {
                return s;
            }
            fresh.mode = kClipStartMode;
            vkSetClipState(state.handle, &fresh);
            clipState = fresh;
        }
    }
    bool incomplete = false;
    for (std::size_t k = 0; k < shapes.size(); ++k) {
        const std::int32_t shape = shapes[k];
        Status s = kOk;
        const ClipOutline* outline = ShapeOutline(state, shape, reached, body, s);
        if (s != kOk) {
            return s;
        }
        if (outline == nullptr) {
            // No object (text), or the kernel cannot give its outline: the
            // outlines end here.
            incomplete = true;
            break;
        }
        // The full profile clips by the clip-rule of each child.
        const StyleRecord* shapeStyle = context.full() ? ParentStyle(context, shape) : nullptr;
        const bool evenOdd = shapeStyle != nullptr && shapeStyle->clipRule == FillRule::kEvenodd;
        ObjectHeader added{};
        s = placement.moves() ? AddOutline(state, placement.Place(*outline), evenOdd, &added)
                              : AddOutline(state, *outline, evenOdd, &added);
        if (s != kOk) {
            return s;
        }
        if (k < childRegions.size() && childRegions[k] > 0) {
            if (s = vkClipOutlineWithin(state.handle, &added, childRegions[k]); s != kOk) {
                return s;
            }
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
        if (Status s = AddOutline(state, empty); s != kOk) {
            return s;
        }
        clipState.mode = kClipActiveMode;
        vkSetClipState(state.handle, &clipState);
        opened = true;
    }
    if (opened && inside > 0) {
        if (Status s = vkIntersectClip(state.handle, inside); s != kOk) {
            return s;
        }
    }
    if (share && opened) {
        ClipStateRecord made{};
        if (vkGetClipState(state.handle, &made) == kOk && made.region > 0) {
            state.clipBuffer.AddRegion(key, made.region);
        }
    }
    return kOk;
}

bool SameTransform(const Affine& x, const Affine& y) {
    return x.a == y.a && x.b == y.b && x.c == y.c && x.d == y.d && x.e == y.e && x.f == y.f;
}

// ClipByName with running out of memory reported as 8.
Status ApplyNamedClipPath(ConversionState& state, std::string_view id, std::int32_t index,
                          std::int32_t reached, const Affine* frame, bool& opened) {
    opened = false;
    return ShortOfMemoryAs(kLayoutNoMemory, [&] {
        return ClipByName(state, id, index, reached, frame, opened, 0, 0);
    });
}

}  // namespace

Status ApplyClipPath(ConversionState& state, const ParseContext& context, std::int32_t index,
                     bool* opened) {
    bool open = false;
    Status s = kOk;
    const StyleRecord* style = ParentStyle(context, index);
    if (style != nullptr && style->clipPath.mode == 1) {
        s = ApplyNamedClipPath(state, style->clipPath.id, index, index, nullptr, open);
    }
    if (opened != nullptr) {
        *opened = open;
    }
    return s;
}

namespace {

// Whether the document has a clipPath at all (found once per conversion).
bool HasClipPaths(ConversionState& state) {
    if (!state.hasClipPaths) {
        state.hasClipPaths = std::any_of(
            state.context.elements.begin(), state.context.elements.end(),
            [](const ElementRecord& record) { return record.kind == ElementKind::kClipPath; });
    }
    return *state.hasClipPaths;
}

// The user space of ancestor `owner` of the record the walk is at, as the
// transform from it to the record's points (see InheritedClipFrame).
Affine OwnerClipFrame(ConversionState& state, std::int32_t owner) {
    const GroupStack& groups = state.groups;
    if (groups.empty()) {
        return state.outerTransform;
    }
    // The owner's user space into the drawing: the members' transform of the
    // innermost group that holds the owner (the owner's own, for a g), or
    // what is in force outside every group.
    const GroupEntry& top = groups.top();
    const GroupEntry* holder = groups.Enclosing(owner);
    const Affine& space = holder != nullptr ? holder->transform : *groups.base();
    if (holder == &top || SameTransform(space, top.transform)) {
        return state.outerTransform;
    }
    // The clipped object's points are placed by the innermost group, which
    // the kernel applies to the outlines as well: undo that placement.
    const std::optional<Affine> undo = top.placed.Inverse();
    if (!undo) {
        return state.outerTransform;
    }
    return *undo * space;
}

// The full profile's clip step of record `index` inside groups that set
// clip paths of their own (`owners`, innermost first, the record itself
// among them when it sets one): each clip path a region within the one of
// the group around it, the record clipped by the innermost.
Status NestedClipStep(ConversionState& state, std::int32_t index,
                      const std::vector<std::int32_t>& owners, const Affine* ownFrame) {
    std::int32_t region = 0;
    for (auto it = owners.rbegin(); it != owners.rend(); ++it) {
        const std::int32_t owner = *it;
        const StyleRecord* style = ParentStyle(state.context, owner);
        const std::optional<Affine> frame =
            owner != index        ? std::optional<Affine>(OwnerClipFrame(state, owner))
            : ownFrame != nullptr ? std::optional<Affine>(*ownFrame)
                                  : std::nullopt;
        std::int32_t made = 0;
        if (Status s = ShortOfMemoryAs(kLayoutNoMemory,
                                       [&] {
                                           return MakeRegion(state, style->clipPath.id, index,
                                                             index, frame ? &*frame : nullptr,
                                                             region, 0, made);
                                       });
            s != kOk) {
            return s;
        }
        region = made;
    }
    if (region > 0) {
        ClipStateRecord clipState{};
        if (Status s = vkGetClipState(state.handle, &clipState); s != kOk) {
            return s;
        }
        clipState.mode = kClipAgainMode;
        clipState.region = region;
        vkSetClipState(state.handle, &clipState);
        state.clipPending = true;
    }
    return kOk;
}

}  // namespace

std::optional<Affine> InheritedClipFrame(ConversionState& state, std::int32_t index,
                                         const StyleRecord& style) {
    if (style.clipPath.mode != 1) {
        return std::nullopt;
    }
    const std::int32_t owner = ClipPathOwner(state.context, index);
    if (owner < 0 || owner == index) {
        return std::nullopt;
    }
    return OwnerClipFrame(state, owner);
}

Status ClipStep(ConversionState& state, std::int32_t index, const StyleRecord& style) {
    return ClipStepOfRecord(state, index, style, nullptr);
}

Status ClipStepOfRecord(ConversionState& state, std::int32_t index, const StyleRecord& style,
                        const Affine* ownFrame) {
    const ParseContext& context = state.context;
    // A record whose clip-path is none (its own or a group's between) is
    // still clipped by the groups further out that set one.
    const bool named = style.clipPath.mode == 1;
    if (context.full() && !state.clipPending && (named || HasClipPaths(state))) {
        // The groups around the record that set clip paths themselves, and
        // the record if it does: browsers clip by all of them.
        std::vector<std::int32_t> owners;
        for (std::int32_t from = index;
             owners.size() < static_cast<std::size_t>(limits::kMaxClipNesting);) {
            const std::int32_t owner = ClipPathOwner(context, from);
            if (owner < 0) {
                break;
            }
            if (ParentStyle(context, owner)->clipPath.mode == 1) {
                owners.push_back(owner);
            }
            const std::int32_t parent =
                context.elements[static_cast<std::size_t>(owner)].parentIndex;
            if (parent < 0 || parent >= owner) {
                break;
            }
            from = parent;
        }
        if (owners.size() > 1 || (!named && !owners.empty())) {
            return NestedClipStep(state, index, owners, ownFrame);
        }
        if (!named) {
            return kOk;
        }
    }
    const std::optional<Affine> frame = InheritedClipFrame(state, index, style);
    if (frame) {
        return ClipStepAt(state, index, style, index, &*frame);
    }
    return ClipStepAt(state, index, style, index, ownFrame);
}

Status ClipStepAt(ConversionState& state, std::int32_t index, const StyleRecord& style,
                  std::int32_t reached, const Affine* frame) {
    if (style.clipPath.mode != 1) {
        return kOk;
    }
    // Full profile: an element's own clip path inside a clipped use or a
    // clipping viewport is made within the region open for that content.
    if (state.context.full() && state.clipPending && state.enclosingRegion > 0 &&
        !state.nestedOpen && SetsClipPath(state.context, index)) {
        std::int32_t made = 0;
        const Status s = MakeClipRegion(state, style.clipPath.id, index, reached, frame,
                                        state.enclosingRegion, made);
        ActivateClipRegion(state, made);
        state.nestedOpen = true;
        return s;
    }
    // A region already open for the element (its first text chunk opened
    // it, or the use that draws it) serves its later parts too.
    if (state.clipPending) {
        return kOk;
    }
    bool opened = false;
    const Status s = ApplyNamedClipPath(state, style.clipPath.id, index, reached, frame, opened);
    if (s == kOk && opened) {
        state.clipPending = true;
    }
    return s;
}

Status ClipToRectangle(ConversionState& state, double x, double y, double width, double height,
                       const Affine& frame, bool& opened) {
    opened = false;
    const bool full = state.context.full();
    if (state.clipPending && !full) {
        return kOk;
    }
    ClipStateRecord clipState{};
    if (Status s = vkGetClipState(state.handle, &clipState); s != kOk) {
        return s;
    }
    ConversionState::RectangleScope scope{
        state.enclosingRegion, state.clipPending ? clipState.region : 0, state.nestedOpen};
    if (full) {
        // A region of its own, within the one open already.
        clipState.mode = kClipStartMode;
        vkSetClipState(state.handle, &clipState);
    }
    // Kernel coordinates: y negated.
    ClipOutline outline{{{x, -y, 0, {}},
                         {x + width, -y, 0, {}},
                         {x + width, -(y + height), 0, {}},
                         {x, -(y + height), 0, {}},
                         {x, -y, 0, {}}},
                        {kKindMove, kKindLine, kKindLine, kKindLine, kKindLine | kKindClose}};
    if (!frame.IsIdentity()) {
        ApplyToKernelPoints(frame, outline.points);
    }
    if (Status s = AddOutline(state, outline); s != kOk) {
        return s;
    }
    clipState.mode = kClipActiveMode;
    vkSetClipState(state.handle, &clipState);
    if (full) {
        if (scope.active > 0) {
            if (Status s = vkIntersectClip(state.handle, scope.active); s != kOk) {
                return s;
            }
        }
        ClipStateRecord made{};
        if (Status s = vkGetClipState(state.handle, &made); s != kOk) {
            return s;
        }
        state.rectangleScopes.push_back(scope);
        state.enclosingRegion = made.region;
        state.nestedOpen = false;
    }
    state.clipPending = true;
    opened = true;
    return kOk;
}

Status EndClipToRectangle(ConversionState& state) {
    if (!state.context.full() || state.rectangleScopes.empty()) {
        return ClipEnd(state);
    }
    const ConversionState::RectangleScope scope = state.rectangleScopes.back();
    state.rectangleScopes.pop_back();
    state.enclosingRegion = 0;
    state.nestedOpen = false;
    if (scope.active == 0) {
        state.enclosingRegion = scope.enclosing;
        return ClipEnd(state);
    }
    // The region open before the rectangle's is open again.
    ActivateClipRegion(state, scope.active);
    state.enclosingRegion = scope.enclosing;
    state.nestedOpen = scope.nested;
    state.clipPending = true;
    return kOk;
}

void ActivateClipRegion(ConversionState& state, std::int32_t region) {
    ClipStateRecord clipState{};
    if (vkGetClipState(state.handle, &clipState) != kOk) {
        return;
    }
    clipState.mode = kClipAgainMode;
    clipState.region = region;
    vkSetClipState(state.handle, &clipState);
}

bool SetsClipPath(const ParseContext& context, std::int32_t index) {
    return ClipPathOwner(context, index) == index;
}

Status MakeClipRegion(ConversionState& state, std::string_view id, std::int32_t index,
                      std::int32_t reached, const Affine* frame, std::int32_t within,
                      std::int32_t& made) {
    made = within;
    return ShortOfMemoryAs(kLayoutNoMemory, [&] {
        return MakeRegion(state, id, index, reached, frame, within, 0, made);
    });
}

Status ClipEnd(ConversionState& state) {
    if (!state.clipPending) {
        return kOk;
    }
    if (state.nestedOpen) {
        // The element's own clip gives way to the enclosing region, which
        // stays open for the rest of the content.
        state.nestedOpen = false;
        ActivateClipRegion(state, state.enclosingRegion);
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
    if (s = state.budget.Charge(1, 0); s != kOk) {
        return s;
    }
    ObjectHeader reference{};
    return vkAddObject(state.handle, 0, kObjPath, &marker, &reference);
}

}  // namespace svgf
