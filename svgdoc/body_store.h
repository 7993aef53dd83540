// The pools of all body types and the one mapping from element kind to body
// type.
#pragma once

#include <cstdint>
#include <tuple>
#include <type_traits>

#include "svgdoc/body_pool.h"
#include "svgdoc/effect_bodies.h"
#include "svgdoc/element_bodies.h"
#include "svgdoc/element_record.h"
#include "svgdoc/font_bodies.h"
#include "svgdoc/marker_body.h"
#include "svgdoc/paint_server_bodies.h"
#include "svgdoc/text_bodies.h"

namespace svgf {

// Holds one BodyPool per listed type and picks the pool at compile time from the body type. An
// index means something only together with its type: index 3 can exist in many pools at once, each
// time naming a different body. Copying is ruled out because BodyPool deletes its copy operations.
template <class... Bodies>
class BodyStoreOf {
  public:
    template <class T>
    BodyPool<T>& Pool() {
        // Lookup by type costs nothing at run time, but std::get compiles only if T stands in the
        // list exactly once. Listing a type twice would break each use of it, Clear and
        // CapacityBytes included.
        return std::get<BodyPool<T>>(pools_);
    }
    template <class T>
    const BodyPool<T>& Pool() const {
        // The const pool hands out const bodies, which is what lets VisitBody take a const store
        // and give f a read-only body.
        return std::get<BodyPool<T>>(pools_);
    }
    // Each pool destroys its bodies and starts again at index 0. Any bodyIndex or body reference
    // kept from before is stale afterwards, so the records holding them must go or be reset as
    // well.
    void Clear() { (std::get<BodyPool<Bodies>>(pools_).Clear(), ...); }
    std::size_t CapacityBytes() const {
        // A fold over + has no value for an empty pack, so at least one body type must be listed.
        // Whole chunks are counted: a pool with a single body already reports room for four.
        // Memory that the bodies own themselves is left out.
        return (std::get<BodyPool<Bodies>>(pools_).CapacityBytes() + ...);
    }

  private:
    // Bodies never move inside their pools, so a reference to one stays good while others are
    // added, until Clear.
    std::tuple<BodyPool<Bodies>...> pools_;
};

using BodyStore =
    BodyStoreOf<SvgBody, ContainerBody, DescBody, SymbolBody, UseBody, ImageBody, StyleBody,
                PathBody, RectBody, CircleBody, EllipseBody, LineBody, PolyBody, ColorProfileBody,
                DivBody, FlowBody, BrBody, SolidColorBody, MarkerBody, LinearGradientBody,
                RadialGradientBody, StopBody, PatternBody, ClipPathBody, TextBody, TSpanBody,
                TRefBody, TextPathBody, AltGlyphBody, AltGlyphDefBody, GlyphRefBody, FontBody,
                GlyphBody, MissingGlyphBody, KernBody, FontFaceBody, FontFaceSrcBody,
                FontFaceUriBody, FontFaceTextBody, MaskBody, FilterBody, FilterPrimitiveBody>;

// Calls f(body) with the body of `record`, typed by its kind; does nothing
// (and returns false) for a kind that has no body type here.
template <class Store, class F>
bool VisitBody(Store& store, const ElementRecord& record, F&& f) {
    const std::int32_t i = record.bodyIndex;
    // This test has to come before the pool access. BodyPool checks no range, and it converts the
    // index to unsigned, so -1 would be looked up as 4294967295, far beyond the last chunk.
    if (i < 0) {
        return false;
    }
    // The kind must lead to the same pool that handed out bodyIndex; a mismatch would read a body
    // of another type or run past the pool's end. All the cases are compiled for each F, so f must
    // accept each body type, usually as a generic lambda.
    switch (record.kind) {
        case ElementKind::kSvg:
            f(store.template Pool<SvgBody>()[i]);
            return true;
        // Kinds that share a body type also share its pool and its run of indices. The body's type
        // cannot tell f which of them it has, so a caller that cares must look at record.kind.
        case ElementKind::kG:
        case ElementKind::kDefs:
        case ElementKind::kSwitch:
            f(store.template Pool<ContainerBody>()[i]);
            return true;
        case ElementKind::kDesc:
        case ElementKind::kTitle:
            f(store.template Pool<DescBody>()[i]);
            return true;
        case ElementKind::kSymbol:
            f(store.template Pool<SymbolBody>()[i]);
            return true;
        case ElementKind::kUse:
            f(store.template Pool<UseBody>()[i]);
            return true;
        case ElementKind::kImage:
            f(store.template Pool<ImageBody>()[i]);
            return true;
        case ElementKind::kStyle:
            f(store.template Pool<StyleBody>()[i]);
            return true;
        case ElementKind::kPath:
            f(store.template Pool<PathBody>()[i]);
            return true;
        case ElementKind::kRect:
            f(store.template Pool<RectBody>()[i]);
            return true;
        case ElementKind::kCircle:
            f(store.template Pool<CircleBody>()[i]);
            return true;
        case ElementKind::kEllipse:
            f(store.template Pool<EllipseBody>()[i]);
            return true;
        case ElementKind::kLine:
            f(store.template Pool<LineBody>()[i]);
            return true;
        // Both kinds arrive as a PolyBody, so whether the shape is closed has to be decided from
        // record.kind.
        case ElementKind::kPolyline:
        case ElementKind::kPolygon:
            f(store.template Pool<PolyBody>()[i]);
            return true;
        case ElementKind::kText:
            f(store.template Pool<TextBody>()[i]);
            return true;
        case ElementKind::kTspan:
            f(store.template Pool<TSpanBody>()[i]);
            return true;
        case ElementKind::kTref:
            f(store.template Pool<TRefBody>()[i]);
            return true;
        case ElementKind::kTextPath:
            f(store.template Pool<TextPathBody>()[i]);
            return true;
        case ElementKind::kAltGlyph:
            f(store.template Pool<AltGlyphBody>()[i]);
            return true;
        case ElementKind::kAltGlyphDef:
        case ElementKind::kAltGlyphItem:
            f(store.template Pool<AltGlyphDefBody>()[i]);
            return true;
        case ElementKind::kGlyphRef:
            f(store.template Pool<GlyphRefBody>()[i]);
            return true;
        case ElementKind::kFont:
            f(store.template Pool<FontBody>()[i]);
            return true;
        case ElementKind::kGlyph:
            f(store.template Pool<GlyphBody>()[i]);
            return true;
        case ElementKind::kMissingGlyph:
            f(store.template Pool<MissingGlyphBody>()[i]);
            return true;
        case ElementKind::kHkern:
        case ElementKind::kVkern:
            f(store.template Pool<KernBody>()[i]);
            return true;
        case ElementKind::kFontFace:
            f(store.template Pool<FontFaceBody>()[i]);
            return true;
        case ElementKind::kFontFaceSrc:
            f(store.template Pool<FontFaceSrcBody>()[i]);
            return true;
        case ElementKind::kFontFaceUri:
        case ElementKind::kDefinitionSrc:
            f(store.template Pool<FontFaceUriBody>()[i]);
            return true;
        case ElementKind::kFontFaceFormat:
        case ElementKind::kFontFaceName:
            f(store.template Pool<FontFaceTextBody>()[i]);
            return true;
        case ElementKind::kColorProfile:
            f(store.template Pool<ColorProfileBody>()[i]);
            return true;
        case ElementKind::kDiv:
            f(store.template Pool<DivBody>()[i]);
            return true;
        case ElementKind::kP:
        case ElementKind::kSpan:
        case ElementKind::kRegion:
            f(store.template Pool<FlowBody>()[i]);
            return true;
        case ElementKind::kBr:
            f(store.template Pool<BrBody>()[i]);
            return true;
        case ElementKind::kSolidColor:
            f(store.template Pool<SolidColorBody>()[i]);
            return true;
        case ElementKind::kMarker:
            f(store.template Pool<MarkerBody>()[i]);
            return true;
        case ElementKind::kLinearGradient:
            f(store.template Pool<LinearGradientBody>()[i]);
            return true;
        case ElementKind::kRadialGradient:
            f(store.template Pool<RadialGradientBody>()[i]);
            return true;
        case ElementKind::kStop:
            f(store.template Pool<StopBody>()[i]);
            return true;
        case ElementKind::kPattern:
            f(store.template Pool<PatternBody>()[i]);
            return true;
        case ElementKind::kClipPath:
            f(store.template Pool<ClipPathBody>()[i]);
            return true;
        case ElementKind::kMask:
            f(store.template Pool<MaskBody>()[i]);
            return true;
        case ElementKind::kFilter:
            f(store.template Pool<FilterBody>()[i]);
            return true;
        case ElementKind::kFilterPrimitive:
            f(store.template Pool<FilterPrimitiveBody>()[i]);
            return true;
        // False therefore has two causes, a negative index or a kind not listed above, and f has
        // not been called in either case. A new kind that has a body needs its own case, or its
        // bodies are silently passed over here.
        default:
            return false;
    }
}

}  // namespace svgf
