#include "convert/convert_table.h"
#include "convert/effect_groups.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>
#include <optional>
#include <stdexcept>
#include <type_traits>

#include "convert/clip_path.h"
#include "convert/conditions.h"
#include "convert/conversion_state.h"
#include "convert/convert_limits.h"
#include "convert/image_conversion.h"
#include "convert/markers.h"
#include "convert/placement_object.h"
#include "convert/shape_conversion.h"
#include "convert/style_step.h"
#include "convert/text_layout.h"
#include "convert/use_instances.h"
#include "convert/viewport.h"
#include "host/vector_paint.h"

namespace svgf {
namespace {

constexpr std::int32_t kAddFlag = 4;

GroupRecord MakeGroupRecord() {
    GroupRecord group{};
    group.size = sizeof(GroupRecord);
    std::memcpy(group.name, "My Group", sizeof("My Group"));
    group.flag = 0;
    return group;
}

Status AddGroup(ConversionState& state) {
    state.groupUsed = false;
    if (Status s = state.budget.Charge(1, 0); s != kOk) {
        return s;
    }
    return vkAddGroup(state.handle, &state.groupRecord, &state.groupId, kAddFlag);
}

// The placement of the group that just ended: the scale, rotation and
// translation of its composed transform; the identity when that skews, as
// its members' points took it then.
Status AddGroupPlacement(ConversionState& state) {
    return AddPlacementObject(state, state.groupId, state.groups.top().placement);
}

// The conversion reads the table and never changes it; the table's owner
// releases what nothing reads again once a record is converted. Nothing can
// refer to a path without an id again (ids are the one way to reach a
// record), so its segments, often the bulk of the table, are released while
// the drawing grows; so are the encoded data of a decoded image without one.
// Records with an id keep theirs for whatever refers to them.
void ReleaseSpentData(ParseContext& context, ConversionState& state, std::int32_t index) {
    if (state.spentImageData >= 0) {
        if (ImageBody* image = context.FindBody<ImageBody>(state.spentImageData)) {
            std::vector<std::uint8_t>().swap(image->data);
        }
        state.spentImageData = -1;
    }
    if (state.hasId.empty() || state.hasId[static_cast<std::size_t>(index)]) {
        return;
    }
    if (PathBody* body = context.FindBody<PathBody>(index)) {
        std::vector<PathSegment>().swap(body->d.segments);
    }
}

// The whole style record that converting a shape (and its markers) made
// again from what its element changed; anything that reads it later makes it
// anew.
void ShrinkSpentStyle(const ParseContext& context, std::int32_t index) {
    switch (context.elements[static_cast<std::size_t>(index)].kind) {
        case ElementKind::kRect:
        case ElementKind::kCircle:
        case ElementKind::kEllipse:
        case ElementKind::kLine:
        case ElementKind::kPolyline:
        case ElementKind::kPolygon:
        case ElementKind::kPath:
        case ElementKind::kImage:
            if (const SharedStyle* style = ParentSharedStyle(context, index)) {
                style->Shrink();
            }
            break;
        default:
            break;
    }
}

// The records that an id names.
std::vector<bool> RecordsWithIds(const ParseContext& context, std::int32_t count) {
    std::vector<bool> named(static_cast<std::size_t>(count), false);
    for (const auto& [id, index] : context.ids) {
        if (index >= 0 && index < count) {
            named[static_cast<std::size_t>(index)] = true;
        }
    }
    return named;
}

// Style step, clip step and the converter, each while the previous succeeded.
template <typename Body, typename Converter>
Status ConvertShape(ConversionState& state, std::int32_t index, Converter convert) {
    const Body* body = state.context.FindBody<Body>(index);
    if (body == nullptr) {
        return kMissing;
    }
    // The element's layer comes first: a mask's content is converted with
    // styles of its own, which the element's style step then replaces.
    Affine own;
    if constexpr (requires { body->transform; }) {
        own = Affine::FromList(body->transform);
    }
    const std::uint32_t layer = EffectGroup(state, index, StyleOf(body->style),
                                            ShapeToDrawing(state, own), ShapeToGroup(state, own));
    Status s = ApplyStyle(state, StyleOf(body->style));
    if (s == kOk) {
        // A clip path taken from a group is in the group's user space: the
        // shape's own transform, and the groups between them, do not move it.
        s = ClipStep(state, index, StyleOf(body->style));
    }
    if (s != kOk) {
        return s;
    }
    const auto shape = [&] {
        // Fill and stroke of one element share its layer.
        state.elementGroup = layer;
        const Status c = convert(state, index, *body);
        state.elementGroup = 0;
        return c;
    };
    const StyleRecord& style = StyleOf(body->style);
    if (MarkerOrderOf(state, index, style).place == MarkerOrder::kAfter) {
        return shape();  // the walk's marker step draws them after
    }
    return ConvertInPaintOrder(state, index, style, shape, [&] {
        const Status m = DrawMarkersOfRecord(state, index);
        state.markersDrawnFor = index;
        return m;
    });
}

Status ConvertRecord(ConversionState& state, std::int32_t index, Status status) {
    const ParseContext& context = state.context;
    const ElementRecord& record = context.elements[static_cast<std::size_t>(index)];
    switch (record.kind) {
        case ElementKind::kSvg: {
            if (index != 0) {
                return DrawNestedSvgRecord(state, index);
            }
            const SvgBody* body = context.FindBody<SvgBody>(index);
            if (body == nullptr) {
                return kMissing;
            }
            Status s = ApplyStyle(state, StyleOf(body->style));
            return s == kOk ? ApplyViewport(state, *body) : s;
        }
        case ElementKind::kG: {
            // What the enclosing group holds so far is placed with that
            // group's own transform before the nested one starts; sharing
            // the nested group's placement would move it with the nested
            // group's transform.
            if (state.groups.active() && state.groupUsed) {
                if (Status s = AddGroupPlacement(state); s != kOk) {
                    return s;
                }
                if (Status s = AddGroup(state); s != kOk) {
                    return s;
                }
            }
            // The group's level: its members are the records up to the end
            // of its subtree.
            const ContainerBody* body = context.FindBody<ContainerBody>(index);
            state.groups.Enter(index, state.instances.subtreeEnd[static_cast<std::size_t>(index)],
                               body != nullptr ? body->transform : TransformList{}, state);
            if (body != nullptr) {
                state.groups.top().paintGroup =
                    EffectGroup(state, index, StyleOf(body->style), state.groups.top().transform,
                                state.outerTransform);
            }
            return kOk;
        }
        case ElementKind::kUse: {
            // What the use draws where it stands is clipped by its clip-path.
            if (Status s = ClipUseRecord(state, index); s != kOk) {
                return s;
            }
            const Status s = DrawUseRecord(state, index);
            // The use's region is closed after the record, as any other.
            state.enclosingRegion = 0;
            state.nestedOpen = false;
            return s;
        }
        case ElementKind::kImage:
            return ConvertShape<ImageBody>(state, index, ConvertImage);
        case ElementKind::kPath:
            return ConvertShape<PathBody>(state, index, ConvertPath);
        case ElementKind::kRect:
            return ConvertShape<RectBody>(state, index, ConvertRect);
        case ElementKind::kCircle:
            return ConvertShape<CircleBody>(state, index, ConvertCircle);
        case ElementKind::kEllipse:
            return ConvertShape<EllipseBody>(state, index, ConvertEllipse);
        case ElementKind::kLine:
            return ConvertShape<LineBody>(state, index, ConvertLine);
        case ElementKind::kPolyline:
            return ConvertShape<PolyBody>(state, index, ConvertPolyline);
        case ElementKind::kPolygon:
            return ConvertShape<PolyBody>(state, index, ConvertPolygon);
        case ElementKind::kText:
            return LayoutText(state, context, index);
        case ElementKind::kTextPath:
            return kOk;
        default:
            return status;
    }
}

// Browsers draw a root that gives itself neither a size nor a viewBox at one
// unit per pixel from its top left corner, in whatever size it is shown at.
// Its natural size (left to us: browsers take the size of the window or of
// the image's box) is the far corner of what it draws, so that a picture of
// that size shows all of it that lies right of and below the origin; with
// nothing there it has none, as an empty drawing has none. The extents are
// the shapes' geometry: the far corner reaches half the widest stroke
// further, so that a stroke along the edge shows whole.
std::int32_t WidestStroke(VectorHandle* handle, const ObjectHeader* object, void* user) {
    VkObjectPaint paint{};
    paint.size = sizeof paint;
    if (vkGetObjectPaint(handle, object, &paint) == 1 && paint.stroke.kind != kVkPaintNone &&
        std::isfinite(paint.strokeWidth)) {
        double& widest = *static_cast<double*>(user);
        widest = std::max(widest, paint.strokeWidth);
    }
    return kOk;
}

Status ShowAtUnitScale(VectorHandle* handle, NaturalSize& natural) {
    VkPoint lower{}, upper{};
    SVGF_TRY(vkGetExtents(handle, &lower, &upper));
    double widest = 0;
    SVGF_TRY(vkEnumerateObjects(handle, WidestStroke, &widest, 0));
    const double right = std::max(lower.x, upper.x) + widest / 2;
    const double bottom = -std::min(lower.y, upper.y) + widest / 2;
    const bool reaches = right > 0 && bottom > 0 && std::isfinite(right) && std::isfinite(bottom);
    VkPoint corner{};
    VkPoint far{};
    if (reaches) {
        corner.y = -bottom;
        far.x = right;
        natural = {right, bottom};
    }
    SVGF_TRY(vkSetExtents(handle, &corner, &far));
    return vkSetUnitView(handle, 1);
}

Status Convert(VectorHandle* handle, ParseContext& context, NaturalSize* natural) {
    ConversionState state(handle, context);
    state.groupRecord = MakeGroupRecord();
    Status status = AddGroup(state);

    const std::int32_t count =
        std::min(context.elementCount, static_cast<std::int32_t>(context.elements.size()));
    state.hasId = RecordsWithIds(context, count);
    // What the document spells out where it stands raises the bound of
    // what the conversion may make.
    state.budget.Allow(limits::kObjectsPerRecord * count);
    for (std::int32_t i = 0; i < count; ++i) {
        if (const TextBody* text = context.FindBody<TextBody>(i)) {
            // One object per character at most, and one per run.
            for (const TextRun& run : text->runs) {
                state.budget.Allow(static_cast<std::int64_t>(run.characters.size()) + 1);
            }
        }
    }
    state.instances.Build(context, count, state.hasId);
    state.switchedOff = RecordsSwitchedOff(context, count, state.instances);
    for (std::int32_t i = 0; i < count && status == kOk; ++i) {
        const ElementRecord& record = context.elements[static_cast<std::size_t>(i)];
        // Symbol and marker content is drawn only through references.
        const bool switchedOff = state.SwitchedOff(i);
        state.drawFlag = state.instances.inTemplate[static_cast<std::size_t>(i)] || switchedOff
                             ? 0
                             : record.drawFlag;
        // The walk is the recursion over the tree in record order: the
        // levels whose subtrees end before this record return first.
        state.groups.LeaveBefore(i, state);
        // A text that is not drawn makes nothing, but it may still be the
        // last record of a group, which is then placed (it used to be left
        // without its placement, its members without the group's transform).
        if (record.kind != ElementKind::kText || (record.drawFlag != 0 && !switchedOff)) {
            status = ConvertRecord(state, i, status);
            ReleaseSpentData(context, state, i);
            if (status == kOk) {
                status = DrawMarkersOfRecord(state, i);
            }
            ShrinkSpentStyle(context, i);
        }

        // Group end: the group whose last record this was is placed, and a
        // fresh group takes what follows.
        if (state.groups.EndsAt(i)) {
            if (Status s = AddGroupPlacement(state); s != kOk) {
                status = s;
                break;
            }
            if (Status s = AddGroup(state); s != kOk && status == kOk) {
                status = s;
            }
        }
        if (Status s = ClipEnd(state); s != kOk && status == kOk) {
            status = s;
        }
    }

    state.groups.Clear();
    if (status == kOk) {
        status = DrawPendingTiles(state);
    }
    if (status == kOk && !state.viewBoxSet) {
        status = vkSetExtents(handle, nullptr, nullptr);
        // A document shown as an image keeps being fitted into its box.
        if (status == kOk && context.full() && context.imageDepth == 0) {
            status = ShowAtUnitScale(handle, state.natural);
        }
        if (status == kOk) {
            status = vkFitView(handle, 0);
        }
        if (status == kOk) {
            status = vkRefreshView(handle, 0);
        }
    }
    if (natural != nullptr) {
        *natural = state.natural;
    }
    return status;
}

}  // namespace

Status ConvertTable(VectorHandle* handle, ParseContext& context, NaturalSize* natural) {
    if (handle == nullptr) {
        return kMissing;
    }
    try {
        return Convert(handle, context, natural);
    } catch (const std::bad_alloc&) {
        return kNoMemory;
    } catch (const std::length_error&) {
        return kNoMemory;
    }
}

}  // namespace svgf
