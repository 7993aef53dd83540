#include "convert/use_instances.h"

#include <memory>

#include "base/numeric.h"
#include "convert/clip_path.h"
#include "convert/full_paint.h"
#include "convert/user_units.h"
#include "convert/viewbox_transform.h"
#include "convert/viewport_clip.h"

namespace svgf {
namespace {

double UserValue(const ConversionState& state, LengthValue length, bool vertical) {
    ToUserUnits(length, vertical, true, state.fontSize, state.viewportWidth, state.viewportHeight);
    return length.value;
}

// A viewport size: `given` unless it is zero (not written), else `fallback`.
double ViewportSize(const ConversionState& state, const LengthValue& given,
                    const LengthValue& fallback, bool vertical) {
    return UserValue(state, given.value != 0.0 ? given : fallback, vertical);
}

constexpr LengthValue kFullViewport{100, LengthUnit::kNone, true};

// The full profile's viewport size for percentages while a nested viewport's
// content is drawn: its viewBox, or its width and height; restored after.
class ViewportScope {
  public:
    ViewportScope(ConversionState& state, const ViewBox& box, double width, double height)
        : state_(state), width_(state.viewportWidth), height_(state.viewportHeight) {
        if (!state.context.full()) {
            return;
        }
        const bool hasBox = box.width > 0.0 && box.height > 0.0;
        state.viewportWidth = TruncateToInt32(hasBox ? box.width : width);
        state.viewportHeight = TruncateToInt32(hasBox ? box.height : height);
    }
    ~ViewportScope() {
        state_.viewportWidth = width_;
        state_.viewportHeight = height_;
    }
    ViewportScope(const ViewportScope&) = delete;
    ViewportScope& operator=(const ViewportScope&) = delete;

  private:
    ConversionState& state_;
    std::int32_t width_;
    std::int32_t height_;
};

}  // namespace

Status DrawViewportContent(InstanceDrawer& drawer, std::int32_t viewport, std::int32_t from,
                           const StyleRecord* inherited, const Affine& at) {
    ConversionState& state = drawer.state();
    const ParseContext& context = state.context;
    const UseBody* use = from != viewport ? context.FindBody<UseBody>(from) : nullptr;
    const LengthValue noSize = kZeroPx;
    const LengthValue& useWidth = use != nullptr ? use->width : noSize;
    const LengthValue& useHeight = use != nullptr ? use->height : noSize;

    const StyleRecord* own = nullptr;
    ViewBox box;
    AspectRatio ratio;
    double x = 0.0;
    double y = 0.0;
    double width = 0.0;
    double height = 0.0;
    if (const SymbolBody* symbol = context.FindBody<SymbolBody>(viewport)) {
        own = &StyleOf(symbol->style);
        box = symbol->viewBox;
        ratio = symbol->preserveAspectRatio;
        width = ViewportSize(state, useWidth, kFullViewport, false);
        height = ViewportSize(state, useHeight, kFullViewport, true);
    } else if (const SvgBody* svg = context.FindBody<SvgBody>(viewport)) {
        own = &StyleOf(svg->style);
        box = svg->viewBox;
        ratio = svg->preserveAspectRatio;
        x = UserValue(state, svg->x, false);
        y = UserValue(state, svg->y, true);
        width = ViewportSize(state, useWidth, svg->width, false);
        height = ViewportSize(state, useHeight, svg->height, true);
    } else {
        return kOk;
    }
    // A viewBox fitted into no area shows nothing (an unknown enclosing
    // viewport, for a percentage size, counts as none).
    if (box.width > 0.0 && box.height > 0.0 && !(width > 0.0 && height > 0.0)) {
        return kOk;
    }
    // The viewport element's own style record is a child of the instance;
    // a nested svg drawn where it stands has its parent's style already.
    std::unique_ptr<StyleRecord> style;
    if (inherited != nullptr) {
        style = drawer.InstanceStyle(viewport, inherited, *own);
    }
    // The classic profile does not clip the content to the viewport: the
    // files that lean on viewports most mark them visible (cairo's glyph
    // symbols lie above the baseline, outside a viewport that starts there,
    // and Inkscape's symbols and markers reach past theirs), and its records
    // keep no overflow. The full profile clips unless the viewport element
    // says visible or auto, as browsers do.
    bool clipped = false;
    if (ViewportClips(context, viewport, *own) && width > 0.0 && height > 0.0) {
        if (Status s = ClipToRectangle(state, x, y, width, height, at, clipped); s != kOk) {
            return s;
        }
    }
    const Affine inner = at * ViewBoxTransform(box, ratio, x, y, width, height);
    // In the full profile percentages inside resolve against this viewport.
    const ViewportScope scope(state, box, width, height);
    const Status s = drawer.DrawChildren(viewport, style.get(), inner);
    if (!clipped) {
        return s;
    }
    const Status end = EndClipToRectangle(state);
    return s != kOk ? s : end;
}

Status InstanceDrawer::DrawUse(std::int32_t use, const StyleRecord* inherited, const Affine& at) {
    const ParseContext& context = state_.context;
    const UseBody* body = context.FindBody<UseBody>(use);
    if (body == nullptr) {
        return kOk;
    }
    const std::int32_t target = FindElementById(context, body->href);
    if (target < 0 || WouldRecurse(target, use)) {
        return kOk;  // names nothing, or would draw the use inside itself
    }
    const std::unique_ptr<StyleRecord> style = InstanceStyle(use, inherited, StyleOf(body->style));
    const Affine placed =
        at * Affine::FromList(body->transform) *
        Affine::Translate(UserValue(state_, body->x, false), UserValue(state_, body->y, true));
    const ChainEntry entry(*this, use);
    // A clip path the use sets is in the user space of the group it stands
    // for, which its x and y translate too.
    const FrameEntry frame(*this, *style, placed);
    const InstanceLayer layer = Layer(use, StyleOf(body->style), placed);
    const ElementKind kind = context.elements[static_cast<std::size_t>(target)].kind;
    if (kind == ElementKind::kSymbol || kind == ElementKind::kSvg) {
        return DrawViewportContent(*this, target, use, style.get(), placed);
    }
    return DrawSubtree(target, style.get(), placed);
}

Status ClipUseRecord(ConversionState& state, std::int32_t index) {
    const ParseContext& context = state.context;
    const UseBody* body = context.FindBody<UseBody>(index);
    if (body == nullptr || state.drawFlag == 0) {
        return kOk;
    }
    const StyleRecord& style = StyleOf(body->style);
    if (style.clipPath.mode != 1) {
        return kOk;
    }
    // A clip path the use sets itself is in the user space of the group it
    // stands for: its transform, then its x and y. One it inherits is its
    // ancestor's, in that ancestor's user space.
    const Affine own =
        state.outerTransform * Affine::FromList(body->transform) *
        Affine::Translate(UserValue(state, body->x, false), UserValue(state, body->y, true));
    if (state.context.full()) {
        // Clipped by the groups around it too; its content's own clip
        // paths are made within what it opens.
        Status s = ClipStepOfRecord(state, index, style, &own);
        if (s == kOk && state.clipPending) {
            ClipStateRecord clip{};
            s = vkGetClipState(state.handle, &clip);
            state.enclosingRegion = clip.region;
        }
        return s;
    }
    const std::optional<Affine> inherited = InheritedClipFrame(state, index, style);
    const Affine frame = inherited ? *inherited : own;
    return ClipStepAt(state, index, style, index, &frame);
}

Status DrawNestedSvgRecord(ConversionState& state, std::int32_t index) {
    if (state.drawFlag == 0) {
        return kOk;
    }
    InstanceDrawer drawer(state, index);
    return DrawViewportContent(drawer, index, index, nullptr,
                               InstanceDrawer::EnclosingTransform(state));
}

Status DrawUseRecord(ConversionState& state, std::int32_t index) {
    if (state.drawFlag == 0) {
        return kOk;
    }
    InstanceDrawer drawer(state, index);
    return drawer.DrawUse(index, nullptr, InstanceDrawer::EnclosingTransform(state));
}

}  // namespace svgf
