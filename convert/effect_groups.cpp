#include "convert/effect_groups.h"

#include <algorithm>
#include <bitset>
#include <cmath>

#include "base/ascii.h"
#include "convert/conversion_state.h"
#include "convert/convert_limits.h"
#include "convert/filter_chain.h"
#include "convert/image_conversion.h"
#include "convert/instances.h"
#include "convert/user_units.h"
#include "host/vector_effects.h"
#include "svgdoc/effect_bodies.h"
#include "svgdoc/reference_resolver.h"
#include "svgdoc/style_property_table.h"
#include "svgdoc/value_parsers.h"

namespace svgf {
namespace {

// The properties that give an element a layer of its own, by their index
// among the style's own bits: looked up once, as every drawn record asks.
struct EffectBits {
    std::size_t opacity = StylePropertyIndex("opacity");
    std::size_t filter = StylePropertyIndex("filter");
    std::size_t mask = StylePropertyIndex("mask");
    std::size_t blend = StylePropertyIndex("mix-blend-mode");
    std::size_t isolation = StylePropertyIndex("isolation");
    // The five at once, for the look every drawn record takes.
    std::bitset<kMaxStyleProperties> any = [this] {
        std::bitset<kMaxStyleProperties> b;
        for (const std::size_t i : {opacity, filter, mask, blend, isolation}) {
            if (i < b.size()) {
                b.set(i);
            }
        }
        return b;
    }();
};

const EffectBits& Bits() {
    static const EffectBits bits;
    return bits;
}

bool Own(const StyleRecord& style, std::size_t index) {
    return index < style.own.size() && style.own.test(index);
}

// Drawing units have y up: the flip of every converted point.
void SetMatrix(const Affine& toDrawing, double out[6]) {
    const Affine m = Affine::Scale(1, -1) * toDrawing;
    out[0] = m.a, out[1] = m.b, out[2] = m.c, out[3] = m.d, out[4] = m.e, out[5] = m.f;
}

// A new paint group at `opacity` inside `parent` (0 for none); 0 when the
// kernel takes no more groups.
std::uint32_t NewPaintGroup(ConversionState& state, float opacity, std::uint32_t parent = 0) {
    VkGroupPaint group{};
    group.size = sizeof(VkGroupPaint);
    group.opacity = opacity;
    group.parent = parent;
    std::uint32_t id = 0;
    return vkAddPaintGroup(state.handle, &group, &id) == kOk ? id : 0;
}

// A group painted only where another refers to it (a mask's, or an
// feImage's when `mask` is null),
// holding `source` drawn in the user space of element `index`: the
// children of a mask, or an element itself. 0 past the nesting bound or
// when the kernel takes no more groups.
std::uint32_t ReferencedContent(ConversionState& state, std::int32_t index, std::int32_t source,
                                const Affine& toDrawing, const Affine& atGroup, bool children,
                                const MaskBody* mask = nullptr) {
    if (state.maskNesting >= limits::kMaxMaskNesting) {
        return 0;
    }
    const std::uint32_t id = NewPaintGroup(state, 1.0f);
    if (id == 0) {
        return 0;
    }
    alignas(8) VkGroupEffects effects{};  // aligned: its doubles are written through pointers
    effects.size = sizeof(VkGroupEffects);
    effects.role = mask != nullptr ? kVkGroupReferenced : kVkGroupImage;
    if (mask != nullptr) {
        const bool box = mask->maskUnits == kObjectBoundingBox;
        effects.regionBoxUnits = box ? 1 : 0;
        const LengthValue* lengths[] = {&mask->x, &mask->y, &mask->width, &mask->height};
        for (int i = 0; i < 4; ++i) {
            const LengthValue& l = *lengths[i];
            effects.maskRegion[i] =
                box ? (l.isPercent ? l.value / 100.0 : l.value)
                    : UserUnitValue(l, i % 2 == 1, true, state.fontSize, state.viewportWidth,
                                    state.viewportHeight, 96.0);
        }
        // The mask's own kind, kept with its content for the writer.
        const StyleRecord& maskStyle = StyleOf(mask->style);
        effects.maskMode =
            EffectsOf(maskStyle).maskType == MaskType::kAlpha ? kVkMaskAlpha : kVkMaskLuminance;
        effects.maskLinearRgb =
            maskStyle.colorInterpolation == ColorInterpolation::kLinearRGB ? 1 : 0;
        // Content in fractions of the masked element's box: drawn in its
        // user space as it stands, and moved onto the box when painted.
        effects.primitiveBoxUnits = mask->maskContentUnits == kObjectBoundingBox ? 1 : 0;
    }
    SetMatrix(toDrawing, effects.matrix);
    if (vkSetGroupEffects(state.handle, id, &effects) != kOk) {
        return 0;
    }
    // The content goes into the group, with its own styles, and into none
    // of the layers of the instance the element may stand in.
    const std::uint32_t savedOverride = state.paintGroupOverride;
    const std::uint32_t savedInstance = state.instancePaintGroup;
    state.paintGroupOverride = id;
    state.instancePaintGroup = 0;
    ++state.maskNesting;
    {
        InstanceDrawer drawer(state, index);
        if (!drawer.WouldRecurse(source, index)) {
            const InstanceDrawer::ChainEntry entry(drawer, index);
            (void)(children ? drawer.DrawChildren(source, nullptr, atGroup)
                            : drawer.DrawSubtree(source, nullptr, atGroup));
        }
    }
    --state.maskNesting;
    state.paintGroupOverride = savedOverride;
    state.instancePaintGroup = savedInstance;
    return id;
}

// The picture that feImage element `fe` names (a file, or a base64 data
// URI) as a group painted only for the filter of element `index`: the
// picture at its own size at the origin of the element's user space, which
// the painter fits into the primitive's subregion. 0 when there is none to
// draw.
std::uint32_t PictureContent(ConversionState& state, std::int32_t index, std::int32_t fe,
                             const Affine& toDrawing, const Affine& atGroup) {
    const FilterPrimitiveBody* b = state.context.FindBody<FilterPrimitiveBody>(fe);
    const std::string* href = b != nullptr ? b->Find("href") : nullptr;
    if (href == nullptr) {
        return 0;
    }
    ImageBody body;
    body.preserveAspectRatio.align = 0;  // the picture's own box, fitted later
    const std::string_view trimmed = Trim(*href);
    if (!FindBase64Payload(trimmed).empty() ||
        (trimmed.size() > 5 && EqualsNoCase(trimmed.substr(0, 5), "data:"))) {
        // Data carried in the reference: base64, or the %XX-escaped text of
        // a document.
        auto [at, added] = state.filterPictures.try_emplace(fe);
        if (added) {
            ResolvedReference resolved =
                ResolveReference(state.context.documentFolder, trimmed, true);
            if (resolved.kind == ReferenceKind::kData && resolved.status == kOk) {
                at->second = std::move(resolved.data);
            }
        }
        if (at->second.empty()) {
            return 0;
        }
    } else {
        body.href.assign(ReferenceHead(Trim(*href)));
    }
    const std::uint32_t id = NewPaintGroup(state, 1.0f);
    if (id == 0) {
        return 0;
    }
    alignas(8) VkGroupEffects effects{};  // aligned: its doubles are written through pointers
    effects.size = sizeof(VkGroupEffects);
    effects.role = kVkGroupImage;
    SetMatrix(toDrawing, effects.matrix);
    if (vkSetGroupEffects(state.handle, id, &effects) != kOk) {
        return 0;
    }
    // The picture goes into the group, in the element's user space, drawn
    // wherever the element stands; the decoded data are lent for the while.
    const std::uint32_t savedOverride = state.paintGroupOverride;
    const std::uint32_t savedInstance = state.instancePaintGroup;
    const Affine savedOuter = state.outerTransform;
    const std::int32_t savedDraw = state.drawFlag;
    state.paintGroupOverride = id;
    state.instancePaintGroup = 0;
    state.outerTransform = atGroup;
    state.drawFlag = 1;
    const auto data = state.filterPictures.find(fe);
    if (data != state.filterPictures.end()) {
        body.data.swap(data->second);
    }
    const Status s = ConvertImageOf(state, index, body, fe, StyleOf(body.style));
    if (data != state.filterPictures.end()) {
        body.data.swap(data->second);
    }
    state.drawFlag = savedDraw;
    state.outerTransform = savedOuter;
    state.paintGroupOverride = savedOverride;
    state.instancePaintGroup = savedInstance;
    return s == kOk ? id : 0;
}

// The mask's content as a group painted only as the element's mask; 0 for
// a reference to nothing (the element is then drawn unmasked, as browsers
// do).
std::uint32_t MaskGroup(ConversionState& state, std::int32_t index, std::string_view id,
                        const Affine& toDrawing, const Affine& atGroup) {
    const ParseContext& context = state.context;
    const std::int32_t mask = FindElementById(context, id);
    if (mask < 0 || context.elements[static_cast<std::size_t>(mask)].kind != ElementKind::kMask) {
        return 0;
    }
    const MaskBody* body = context.FindBody<MaskBody>(mask);
    if (body == nullptr) {
        return 0;
    }
    state.maskChain.push_back(mask);
    const std::uint32_t group =
        ReferencedContent(state, index, mask, toDrawing, atGroup, true, body);
    state.maskChain.pop_back();
    return group;
}

}  // namespace

Affine ShapeToGroup(const ConversionState& state, const Affine& own) {
    return state.outerTransform * own;
}

Affine ShapeToDrawing(const ConversionState& state, const Affine& own) {
    return state.OpenPlacement() * ShapeToGroup(state, own);
}

InstanceLayer::InstanceLayer(ConversionState& state, std::int32_t index, const StyleRecord& style,
                             const Affine& toDrawing, const Affine& atGroup)
    : state_(state), saved_(state.instancePaintGroup) {
    if (const std::uint32_t group = EffectGroup(state, index, style, toDrawing, atGroup);
        group != 0) {
        state.instancePaintGroup = group;
    }
}

InstanceLayer::~InstanceLayer() {
    state_.instancePaintGroup = saved_;
}

std::uint32_t EffectGroup(ConversionState& state, std::int32_t index, const StyleRecord& style,
                          const Affine& toDrawing, const Affine& atGroup) {
    if (!state.context.full()) {
        return 0;
    }
    const EffectBits& bits = Bits();
    if ((style.own & bits.any).none()) {
        return 0;
    }
    // An element that changed no property shares its parent's record, and
    // with it the parent's own properties: those have their layer already.
    const ParseContext& context = state.context;
    if (index >= 0 && index < static_cast<std::int32_t>(context.elements.size()) &&
        ParentStyle(context, context.elements[static_cast<std::size_t>(index)].parentIndex) ==
            &style) {
        return 0;
    }
    const EffectStyle& fx = EffectsOf(style);
    const bool opacity = Own(style, bits.opacity) && style.opacity < 1.0f;
    std::vector<FilterChain> chains;
    if (Own(style, bits.filter) && !fx.filter.empty()) {
        chains = BuildFilterChains(state, fx.filter.view());
    }
    const bool filter = !chains.empty();
    // A mask referred to from its own content (directly, or through masks
    // it uses) is left out there, as browsers do: that element is drawn
    // unmasked.
    const bool mask =
        Own(style, bits.mask) && fx.mask.mode == 1 && !fx.mask.id.empty() &&
        std::find(state.maskChain.begin(), state.maskChain.end(),
                  FindElementById(context, fx.mask.id.view())) == state.maskChain.end();
    const bool blend = Own(style, bits.blend) && fx.mixBlendMode != MixBlendMode::kNormal;
    const bool isolate = Own(style, bits.isolation) && fx.isolation == Isolation::kIsolate;
    if (!opacity && !filter && !mask && !blend && !isolate) {
        return 0;
    }
    // A group nested too deep is drawn without its own layer.
    std::uint32_t id = NewPaintGroup(state, opacity ? std::clamp(style.opacity, 0.0f, 1.0f) : 1.0f,
                                     state.CurrentPaintGroup());
    if (id == 0) {
        return 0;
    }
    if (!filter && !mask && !blend && !isolate) {
        return id;
    }
    alignas(8) VkGroupEffects effects{};  // aligned: its doubles are written through pointers
    effects.size = sizeof(VkGroupEffects);
    effects.blendMode = blend ? KeywordIndex(fx.mixBlendMode) : 0;
    effects.isolate = isolate ? 1 : 0;
    SetMatrix(toDrawing, effects.matrix);
    auto attach = [&](FilterChain& chain, VkGroupEffects& into) {
        // Each element an feImage draws goes into a group painted only for it.
        for (std::size_t i = 0; i < chain.imageElements.size(); ++i) {
            const std::int32_t element = chain.imageElements[i];
            if (element >= 0) {
                chain.primitives[i].modes[0] = static_cast<std::int32_t>(
                    ReferencedContent(state, index, element, toDrawing, atGroup, false));
            } else if (const std::int32_t fe = chain.imagePictures[i]; fe >= 0) {
                const std::uint32_t picture = PictureContent(state, index, fe, toDrawing, atGroup);
                chain.primitives[i].modes[0] = static_cast<std::int32_t>(picture);
                chain.primitives[i].modes[1] = picture != 0 ? 1 : 0;
            }
        }
        AttachFilter(chain, into);
    };
    if (filter) {
        attach(chains.back(), effects);
    }
    if (mask) {
        effects.maskGroup = MaskGroup(state, index, fx.mask.id.view(), toDrawing, atGroup);
        effects.maskMode =
            EffectsOf(style).maskType == MaskType::kAlpha ? kVkMaskAlpha : kVkMaskLuminance;
        if (effects.maskGroup != 0) {
            const MaskBody* body =
                state.context.FindBody<MaskBody>(FindElementById(state.context, fx.mask.id.view()));
            if (body != nullptr) {
                const StyleRecord& maskStyle = StyleOf(body->style);
                effects.maskMode = EffectsOf(maskStyle).maskType == MaskType::kAlpha
                                       ? kVkMaskAlpha
                                       : kVkMaskLuminance;
                effects.maskLinearRgb =
                    maskStyle.colorInterpolation == ColorInterpolation::kLinearRGB ? 1 : 0;
            }
        }
    }
    (void)vkSetGroupEffects(state.handle, id, &effects);
    // The earlier filters of a list: each in a group inside that of the
    // filter after it, the element's content in the innermost.
    for (std::size_t k = chains.size(); k > 1; --k) {
        VkGroupPaint inner{};
        inner.size = sizeof(VkGroupPaint);
        inner.opacity = 1.0f;
        inner.parent = id;
        std::uint32_t innerId = 0;
        if (vkAddPaintGroup(state.handle, &inner, &innerId) != kOk) {
            break;  // nested too deep: the filters before are left out
        }
        alignas(8) VkGroupEffects earlier{};
        earlier.size = sizeof(VkGroupEffects);
        SetMatrix(toDrawing, earlier.matrix);
        attach(chains[k - 2], earlier);
        (void)vkSetGroupEffects(state.handle, innerId, &earlier);
        id = innerId;
    }
    return id;
}

}  // namespace svgf
