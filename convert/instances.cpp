#include "convert/instances.h"
#include "convert/effect_groups.h"

#include <memory>
#include <type_traits>

#include "convert/clip_path.h"
#include "convert/conditions.h"
#include "convert/convert_limits.h"
#include "convert/image_conversion.h"
#include "convert/markers.h"
#include "convert/placement_object.h"
#include "convert/shape_conversion.h"
#include "convert/style_step.h"
#include "convert/text_layout.h"
#include "convert/use_instances.h"
#include "svgdoc/own_style_properties.h"

namespace svgf {
namespace {

constexpr std::int32_t kAddFlag = 4;

// The comparison is exact: transforms that differ only by rounding count as different, and
// PlaceInGroup then opens another group.
bool SameTransform(const Affine& x, const Affine& y) {
    return x.a == y.a && x.b == y.b && x.c == y.c && x.d == y.d && x.e == y.e && x.f == y.f;
}

}  // namespace

InstanceDrawer::InstanceDrawer(ConversionState& state, std::int32_t anchor)
    : state_(state),
      anchor_(anchor),
      savedGroupId_(state.groupId),
      savedInstanceGroup_(state.instanceGroupOpen),
      savedGroupPlaced_(state.instanceGroupPlaced),
      savedLevel_(state),
      savedDrawFlag_(state.drawFlag) {
    // What an instance draws is drawn, wherever its content is defined.
    state_.drawFlag = 1;
    ++state_.instanceLevel;
    openPlacement_ = state.OpenPlacement();
}

InstanceDrawer::~InstanceDrawer() {
    --state_.instanceLevel;
    UseOpenGroup();
    static_cast<ConversionLevel&>(state_) = savedLevel_;
    state_.drawFlag = savedDrawFlag_;
}

std::unique_ptr<StyleRecord> InstanceDrawer::InstanceStyle(std::int32_t index,
                                                           const StyleRecord* inherited,
                                                           const StyleRecord& style) const {
    if (inherited == nullptr) {
        return std::make_unique<StyleRecord>(style);
    }
    auto result = std::make_unique<StyleRecord>(*inherited);
    // A record that shares its parent's record set nothing itself: the
    // properties marked there are an ancestor's.
    const ParseContext& context = state_.context;
    const std::int32_t parent = context.elements[static_cast<std::size_t>(index)].parentIndex;
    if (ParentStyle(context, parent) != &style) {
        OverlayOwnProperties(style, *result);
    }
    return result;
}

Affine InstanceDrawer::EnclosingTransform(const ConversionState& state) {
    return state.outerTransform;
}

bool InstanceDrawer::WouldRecurse(std::int32_t target, std::int32_t from) const {
    const InstanceTables& tables = state_.instances;
    // An index outside the tables counts as recursion, so a caller that skips on true needs no
    // range check of its own.
    if (target < 0 || static_cast<std::size_t>(target) >= tables.subtreeEnd.size()) {
        return true;
    }
    if (tables.Contains(target, from) || tables.Contains(target, anchor_)) {
        return true;
    }
    // Catches loops through several references. While record 12 is on the chain, a target 10 whose
    // subtree ends at 15 is refused, even when the reference to it comes from record 22.
    for (const std::int32_t entry : chain_) {
        if (tables.Contains(target, entry)) {
            return true;
        }
    }
    return false;
}

Status InstanceDrawer::Count(std::int64_t work) {
    return state_.budget.Charge(work, 0);
}

void InstanceDrawer::UseOpenGroup() {
    if (ownGroupAt_) {
        state_.groupId = savedGroupId_;
        state_.groupUsed = openGroupUsed_;
        state_.instanceGroupOpen = savedInstanceGroup_;
        state_.instanceGroupPlaced = savedGroupPlaced_;
        ownGroupAt_.reset();
    }
}

void InstanceDrawer::PlaceOnPoints(const Affine& at) {
    UseOpenGroup();
    state_.outerTransform = at;
}

Status InstanceDrawer::PlaceInGroup(const Affine& at) {
    if (ownGroupAt_ && SameTransform(*ownGroupAt_, at)) {
        return kOk;
    }
    if (Status s = state_.budget.Charge(1, 0); s != kOk) {
        return s;
    }
    KernelId group{};
    if (Status s = vkAddGroup(state_.handle, &state_.groupRecord, &group, kAddFlag); s != kOk) {
        return s;
    }
    // The group is not nested in the open one: its placement is the whole
    // transform into the drawing when that has no skew; one that skews is
    // applied to the points instead.
    const Affine whole = openPlacement_ * at;
    const std::optional<Affine::Placement> steps = whole.Decompose();
    if (Status s = AddPlacementObject(state_, group, steps); s != kOk) {
        return s;
    }
    state_.outerTransform = steps ? Affine{} : whole;
    state_.instanceGroupPlaced = steps ? whole : Affine{};
    if (!ownGroupAt_) {
        openGroupUsed_ = state_.groupUsed;
    }
    state_.groupId = group;
    state_.groupUsed = false;
    state_.instanceGroupOpen = true;
    ownGroupAt_ = at;
    return kOk;
}

InstanceDrawer::FrameEntry::FrameEntry(InstanceDrawer& drawer, const StyleRecord& style,
                                       const Affine& frame)
    : drawer_(drawer), saved_(drawer.clipFrame_) {
    // An inner group that merely inherits the clip path keeps the outer frame. If a `use` names
    // clip "c" and a group in its content inherits "c", the frame stays that of the `use`,
    // whatever the group's own transform.
    if (style.clipPath.mode == 1 &&
        !(drawer.clipFrame_ && drawer.clipFrame_->id == style.clipPath.id.view())) {
        drawer_.clipFrame_ = ClipFrame{style.clipPath.id, frame};
    }
}

InstanceDrawer::FrameEntry::~FrameEntry() {
    drawer_.clipFrame_ = saved_;
}

Status InstanceDrawer::Clip(std::int32_t index, const StyleRecord& style, bool pointsPlaced,
                            bool& opened) {
    opened = false;
    if (style.clipPath.mode != 1) {
        return kOk;
    }
    const ParseContext& context = state_.context;
    // Full profile: a clip path of the element's own inside a clipped use or
    // viewport (an enclosing region), or inside a group of the instance with
    // a clip path of its own, is made within theirs.
    const bool own = context.full() && !state_.nestedOpen && SetsClipPath(context, index);
    const bool enclosed = own && state_.clipPending && state_.enclosingRegion > 0;
    const bool framed = own && (enclosed || !state_.clipPending) && pointsPlaced && clipFrame_ &&
                        clipFrame_->id != style.clipPath.id.view();
    if (framed) {
        std::int32_t within = enclosed ? state_.enclosingRegion : 0;
        Status s = MakeClipRegion(state_, clipFrame_->id, index, anchor_, &clipFrame_->frame,
                                  within, within);
        std::int32_t made = within;
        if (s == kOk) {
            s = MakeClipRegion(state_, style.clipPath.id, index, anchor_, nullptr, within, made);
        }
        if (s != kOk) {
            return s;
        }
        if (enclosed) {
            ActivateClipRegion(state_, made);
            state_.nestedOpen = true;
            opened = true;
        } else if (made > 0) {
            ActivateClipRegion(state_, made);
            state_.clipPending = true;
            opened = true;
        }
        return kOk;
    }
    if (state_.clipPending && !enclosed) {
        return kOk;
    }
    // A clip path inherited from a use or group of the instance is placed in
    // that element's user space. Only for objects whose points take the
    // instance's transform: an image in a group of its own keeps its own
    // frame, where the group's placement does the rest.
    const bool inherited = clipFrame_ && clipFrame_->id == style.clipPath.id.view() && pointsPlaced;
    const Status s =
        ClipStepAt(state_, index, style, anchor_, inherited ? &clipFrame_->frame : nullptr);
    opened = enclosed ? state_.nestedOpen : state_.clipPending;
    return s;
}

Status InstanceDrawer::EndClip(bool opened, Status status) {
    if (!opened) {
        return status;
    }
    // The region is closed after failed drawing as well, and the earlier error is the one
    // returned.
    const Status s = ClipEnd(state_);
    return status != kOk ? status : s;
}

template <typename Body, typename Converter>
Status InstanceDrawer::DrawShape(std::int32_t index, const StyleRecord* inherited, const Affine& at,
                                 Converter convert) {
    const Body* body = state_.context.FindBody<Body>(index);
    if (body == nullptr) {
        return kOk;
    }
    // An instance that inherits from its use is drawn with a style of its
    // own. The shape converters read the style of the body they are given,
    // so they get a copy that holds it; an image is given its style beside
    // its record (its encoded data are not copied).
    const std::unique_ptr<StyleRecord> instanceStyle =
        inherited != nullptr ? InstanceStyle(index, inherited, StyleOf(body->style)) : nullptr;
    std::unique_ptr<Body> copy;
    if constexpr (!std::is_same_v<Body, ImageBody>) {
        if (instanceStyle) {
            copy = std::make_unique<Body>(*body);
            copy->style.CopyFrom(*instanceStyle);
        }
    }
    const Body& drawn = copy ? *copy : *body;
    if constexpr (std::is_same_v<Body, ImageBody>) {
        if (Status s = PlaceInGroup(at); s != kOk) {
            return s;
        }
    } else {
        PlaceOnPoints(at);
    }
    const StyleRecord& style = instanceStyle ? *instanceStyle : StyleOf(body->style);
    // The layer first: a mask's content has styles of its own. The
    // element's own effects make it, not those its instance style took from
    // the use or group around it (they have their layer already).
    Affine own;
    if constexpr (requires { drawn.transform; }) {
        own = Affine::FromList(drawn.transform);
    }
    const std::uint32_t layer = EffectGroup(state_, index, StyleOf(body->style),
                                            ShapeToDrawing(state_, own), ShapeToGroup(state_, own));
    Status s = ApplyStyle(state_, style);
    bool clipped = false;
    if (s == kOk) {
        s = Clip(index, style, !std::is_same_v<Body, ImageBody>, clipped);
    }
    const auto shape = [&] {
        state_.elementGroup = layer;
        Status c = kOk;
        if constexpr (std::is_same_v<Body, ImageBody>) {
            c = convert(state_, anchor_, drawn, style);
        } else {
            // Markers drawn before the shape leave the group of their own.
            PlaceOnPoints(at);
            c = convert(state_, anchor_, drawn);
        }
        state_.elementGroup = 0;
        return c;
    };
    // The shape's clip path clips its markers too.
    const auto markers = [&] {
        return IsMarkedKind(state_.context.elements[static_cast<std::size_t>(index)].kind)
                   ? DrawMarkers(*this, index, style, at)
                   : kOk;
    };
    if (s == kOk) {
        s = ConvertInPaintOrder(state_, index, style, shape, markers);
    }
    return EndClip(clipped, s);
}

InstanceLayer InstanceDrawer::Layer(std::int32_t index, const StyleRecord& style,
                                    const Affine& at) {
    // A mask's content is drawn at `at`, from the walk's open group.
    UseOpenGroup();
    return InstanceLayer(state_, index, style, openPlacement_ * at, at);
}

Status InstanceDrawer::DrawChildren(std::int32_t index, const StyleRecord* inherited,
                                    const Affine& at) {
    // This reference into the element table is held across the recursion, so nothing drawn below
    // may add or remove records.
    const std::vector<std::int32_t>& children =
        state_.context.elements[static_cast<std::size_t>(index)].childIndices;
    for (const std::int32_t child : children) {
        if (Status s = DrawSubtree(child, inherited, at); s != kOk) {
            return s;
        }
    }
    return kOk;
}

Status InstanceDrawer::DrawSubtree(std::int32_t index, const StyleRecord* inherited,
                                   const Affine& at) {
    const ParseContext& context = state_.context;
    if (index < 0 || index >= static_cast<std::int32_t>(context.elements.size()) ||
        depth_ >= limits::kMaxInstanceNesting) {
        return kOk;
    }
    if (Status s = Count(1); s != kOk) {
        return s;
    }
    // The full profile draws what passes its conditions, and of a switch
    // only the chosen child.
    const bool full = context.full();
    if (full && (!ConditionsPass(context, index) || DisplayedNone(context, index))) {
        return kOk;
    }
    ++depth_;
    Status s = kOk;
    const ElementKind kind = context.elements[static_cast<std::size_t>(index)].kind;
    switch (kind) {
        case ElementKind::kG:
        case ElementKind::kSwitch: {
            const ContainerBody* body = context.FindBody<ContainerBody>(index);
            if (body != nullptr) {
                const auto style = InstanceStyle(index, inherited, StyleOf(body->style));
                const Affine inner = at * Affine::FromList(body->transform);
                const FrameEntry frame(*this, *style, inner);
                const InstanceLayer layer = Layer(index, StyleOf(body->style), inner);
                if (full && kind == ElementKind::kSwitch) {
                    const std::int32_t chosen = ChosenSwitchChild(context, index);
                    s = chosen >= 0 ? DrawSubtree(chosen, style.get(), inner) : kOk;
                } else {
                    s = DrawChildren(index, style.get(), inner);
                }
            }
            break;
        }
        case ElementKind::kUse:
            s = DrawUse(index, inherited, at);
            break;
        case ElementKind::kSvg:
            s = DrawViewportContent(*this, index, index, inherited, at);
            break;
        case ElementKind::kPath:
            s = DrawShape<PathBody>(index, inherited, at, ConvertPath);
            break;
        case ElementKind::kRect:
            s = DrawShape<RectBody>(index, inherited, at, ConvertRect);
            break;
        case ElementKind::kCircle:
            s = DrawShape<CircleBody>(index, inherited, at, ConvertCircle);
            break;
        case ElementKind::kEllipse:
            s = DrawShape<EllipseBody>(index, inherited, at, ConvertEllipse);
            break;
        case ElementKind::kLine:
            s = DrawShape<LineBody>(index, inherited, at, ConvertLine);
            break;
        case ElementKind::kPolyline:
            s = DrawShape<PolyBody>(index, inherited, at, ConvertPolyline);
            break;
        case ElementKind::kPolygon:
            s = DrawShape<PolyBody>(index, inherited, at, ConvertPolygon);
            break;
        case ElementKind::kImage:
            s = DrawShape<ImageBody>(index, inherited, at,
                                     [index](ConversionState& state, std::int32_t anchor,
                                             const ImageBody& body, const StyleRecord& style) {
                                         return ConvertImageOf(state, anchor, body, index, style);
                                     });
            break;
        case ElementKind::kText: {
            // The text layout reads the record itself, with its own style,
            // and runs the clip step of its chunks.
            const bool pending = state_.clipPending;
            const bool nested = state_.nestedOpen;
            s = PlaceInGroup(at);
            if (s == kOk) {
                s = LayoutText(state_, context, index);
            }
            s = EndClip((!pending && state_.clipPending) || (!nested && state_.nestedOpen), s);
            break;
        }
        default:
            // defs, symbols not referenced here, markers, paint servers,
            // descriptions: nothing of them is drawn in place.
            break;
    }
    --depth_;
    return s;
}

}  // namespace svgf
