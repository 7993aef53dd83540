/*
 * Turns a reference to a pattern into a paint source backed by a paint group, and fills those
 * groups with content in a later step. ResolvePattern merges the href chain, PatternSource works
 * out the tile and its matrices, finds or makes the group and queues the content, and
 * DrawPendingTiles converts the queue. The last two share state.patternTiles: the groups made, the
 * queue, and the chain of patterns around the content being converted. DrawPendingTiles has to run
 * after the shapes have asked for their paint, or their groups stay without content.
 */
#include "convert/pattern_paint.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "convert/conversion_state.h"
#include "convert/convert_limits.h"
#include "convert/instances.h"
#include "convert/user_units.h"
#include "convert/viewbox_transform.h"
#include "host/vector_effects.h"
#include "svgdoc/paint_server_bodies.h"

namespace svgf {
namespace {

// `pattern` must be a valid index; ResolvePattern checks its own and gets the others from
// PatternElement.
bool HasChildren(const ParseContext& context, std::int32_t pattern) {
    return !context.elements[static_cast<std::size_t>(pattern)].childIndices.empty();
}

// A length of the tile: a fraction of the box in box units, else user units
// (percentages of the viewport).
double TileLength(const ConversionState& state, const LengthValue& v, bool boxUnits,
                  bool vertical) {
    // In box units 25% and 0.25 both give 0.25; PatternSource multiplies by the box afterwards.
    if (boxUnits) {
        return v.isPercent ? v.value / 100.0 : v.value;
    }
    return UserUnitValue(v, vertical, true, state.fontSize, state.viewportWidth,
                         state.viewportHeight, 96.0);
}

bool Finite(const Affine& m) {
    return std::isfinite(m.a) && std::isfinite(m.b) && std::isfinite(m.c) && std::isfinite(m.d) &&
           std::isfinite(m.e) && std::isfinite(m.f);
}

}  // namespace

// An id that names another kind of element gives -1 too, which ends an href chain in
// ResolvePattern.
std::int32_t PatternElement(const ParseContext& context, std::string_view id) {
    const std::int32_t index = FindElementById(context, id);
    if (index < 0 || index >= static_cast<std::int32_t>(context.elements.size())) {
        return -1;
    }
    return context.elements[static_cast<std::size_t>(index)].kind == ElementKind::kPattern ? index
                                                                                           : -1;
}

bool ResolvePattern(const ParseContext& context, std::int32_t pattern, PatternGeometry& out) {
    out = PatternGeometry{};
    if (pattern < 0 || pattern >= static_cast<std::int32_t>(context.elements.size()) ||
        context.FindBody<PatternBody>(pattern) == nullptr) {
        return false;
    }
    // One bit for each attribute already settled. The walk goes from the pattern outwards along
    // its hrefs, so the nearest one that writes an attribute wins.
    std::uint16_t taken = 0;
    std::vector<std::int32_t> seen;
    // The pattern itself is not counted as a step: a limit of 3 would visit it and up to three
    // more.
    for (std::int32_t at = pattern; at >= 0 && seen.size() <= limits::kMaxGradientHrefSteps;) {
        if (std::find(seen.begin(), seen.end(), at) != seen.end()) {
            break;  // a loop
        }
        seen.push_back(at);
        const PatternBody* body = context.FindBody<PatternBody>(at);
        if (body == nullptr) {
            break;
        }
        // Claims an attribute for this pattern and marks it, so it may be asked only once per
        // attribute and pattern. If A gives a width and its href B gives a width and a height, the
        // width comes from A and the height from B.
        const auto take = [&](std::uint16_t bit) {
            if ((body->given & bit) != 0 && (taken & bit) == 0) {
                taken = static_cast<std::uint16_t>(taken | bit);
                return true;
            }
            return false;
        };
        if (take(kPatternGivenUnits)) {
            out.boxUnits = body->patternUnits == kObjectBoundingBox;
        }
        if (take(kPatternGivenContentUnits)) {
            out.contentBox = body->patternContentUnits == kObjectBoundingBox;
        }
        if (take(kPatternGivenViewBox)) {
            out.hasViewBox = true;
            out.viewBox = body->viewBox;
        }
        if (take(kPatternGivenAspectRatio)) {
            out.aspect = body->preserveAspectRatio;
        }
        if (take(kPatternGivenTransform)) {
            out.transform = Affine::FromList(body->patternTransform);
        }
        // Lengths are kept as written, since the units that give them meaning may come from
        // another pattern of the chain.
        if (take(kPatternGivenX)) {
            out.x = body->x;
        }
        if (take(kPatternGivenY)) {
            out.y = body->y;
        }
        if (take(kPatternGivenWidth)) {
            out.width = body->width;
        }
        if (take(kPatternGivenHeight)) {
            out.height = body->height;
        }
        // Children are not merged: the first pattern that has some supplies the whole content.
        if (out.content < 0 && HasChildren(context, at)) {
            out.content = at;
        }
        at = body->href.empty() ? -1 : PatternElement(context, body->href);
    }
    return true;
}

// A kernel call that fails also ends in kOk with kVkPaintNone, so the caller has to look at
// `out.kind` to learn whether there is a paint.
Status PatternSource(ConversionState& state, std::int32_t pattern, std::int32_t anchor,
                     const Affine& toDrawing, const double* box, VkPaintSource& out) {
    out.kind = kVkPaintNone;
    PatternTiles& tiles = state.patternTiles;
    // Stands in as the empty chain when no tile's content is being converted.
    const std::vector<std::int32_t> none;
    const std::vector<std::int32_t>& chain = tiles.chain != nullptr ? *tiles.chain : none;
    // A pattern painted inside its own tile, or too deep, paints nothing.
    if (static_cast<int>(chain.size()) >= limits::kMaxPatternNesting ||
        std::find(chain.begin(), chain.end(), pattern) != chain.end()) {
        return kOk;
    }
    PatternGeometry g;
    // The chain holds the owners of borrowed content as well, so a pattern that reaches an
    // enclosing tile's children through its href is caught here.
    if (!ResolvePattern(state.context, pattern, g) || g.content < 0 ||
        std::find(chain.begin(), chain.end(), g.content) != chain.end()) {
        return kOk;
    }
    // A viewBox overrides the content units, so box units for the content need a box only without
    // one.
    const bool needsBox = g.boxUnits || (g.contentBox && !g.hasViewBox);
    if (needsBox && (box == nullptr || !(box[2] > 0) || !(box[3] > 0))) {
        return kOk;  // a box of no width or height gives the tile no area
    }
    double x = TileLength(state, g.x, g.boxUnits, false);
    double y = TileLength(state, g.y, g.boxUnits, true);
    double w = TileLength(state, g.width, g.boxUnits, false);
    double h = TileLength(state, g.height, g.boxUnits, true);
    // With a box at (10, 20) of 200 by 100, x = 0.1 and width = 0.25 give a tile starting at x =
    // 10 + 20 = 30 and 50 wide.
    if (g.boxUnits) {
        x = box[0] + x * box[2];
        y = box[1] + y * box[3];
        w *= box[2];
        h *= box[3];
    }
    // Written as !(w > 0) so that NaN is refused along with zero and negative sizes.
    if (!(w > 0) || !(h > 0) || !std::isfinite(x) || !std::isfinite(y) || !std::isfinite(w) ||
        !std::isfinite(h)) {
        return kOk;
    }
    // The content's units in the tile, whose top left corner is their origin.
    Affine content;
    if (g.hasViewBox) {
        if (!(g.viewBox.width > 0) || !(g.viewBox.height > 0)) {
            return kOk;
        }
        content = ViewBoxTransform(g.viewBox, g.aspect, 0, 0, w, h);
    } else if (g.contentBox) {
        content = Affine::Scale(box[2], box[3]);
    }
    // `space` takes the pattern's own coordinates into the drawing. `at` starts from the content's
    // units: they are scaled, moved to the tile's corner, and then go through `space`.
    const Affine space = toDrawing * g.transform;
    const Affine at = space * Affine::Translate(x, y) * content;
    // Finite factors can still overflow when multiplied. A NaN must not get into the key below
    // either, as it would break the ordering of the map.
    if (!Finite(space) || !Finite(at)) {
        return kOk;
    }
    // The numbers are compared exactly, so shapes share a group only when the pattern, the matrix
    // and the tile's rectangle are all equal.
    std::array<double, 11> key{static_cast<double>(pattern),
                               space.a,
                               space.b,
                               space.c,
                               space.d,
                               space.e,
                               space.f,
                               x,
                               y,
                               w,
                               h};
    std::uint32_t group = 0;
    if (const auto known = tiles.made.find(key); known != tiles.made.end()) {
        group = known->second;
    } else {
        // At the limit new tiles are refused, while those already made are still found above.
        if (tiles.made.size() >= limits::kMaxPatternTiles) {
            return kOk;
        }
        VkGroupPaint paint{};
        paint.size = sizeof(VkGroupPaint);
        paint.opacity = 1.0f;
        if (vkAddPaintGroup(state.handle, &paint, &group) != kOk) {
            return kOk;
        }
        VkGroupEffects effects{};
        effects.size = sizeof(VkGroupEffects);
        effects.role = kVkGroupPattern;
        // The flip is applied last, because the kernel's y points up: (3, 4) in the drawing
        // becomes (3, -4).
        const Affine flipped = Affine::Scale(1, -1) * space;
        const double matrix[6] = {flipped.a, flipped.b, flipped.c, flipped.d, flipped.e, flipped.f};
        std::memcpy(&effects.matrix, matrix, sizeof matrix);
        // The tile, kept with its content for the writer.
        const double region[4] = {x, y, w, h};
        std::memcpy(&effects.maskRegion, region, sizeof region);
        if (vkSetGroupEffects(state.handle, group, &effects) != kOk) {
            return kOk;
        }
        // Recorded only once its effects are set, so that a group that failed halfway is never
        // handed to a later shape.
        tiles.made.emplace(key, group);
        PendingTile tile;
        tile.group = group;
        tile.pattern = g.content;
        tile.anchor = anchor;
        tile.at = at;
        // Content borrowed through an href adds two entries, and the nesting limit counts entries:
        // with a limit of 4, two such levels would use it up.
        tile.chain = chain;
        tile.chain.push_back(pattern);
        if (g.content != pattern) {
            tile.chain.push_back(g.content);
        }
        tiles.pending.push_back(std::move(tile));
    }
    // Computed again here because a group found in the map skips the branch above.
    const Affine flipped = Affine::Scale(1, -1) * space;
    const double matrix[6] = {flipped.a, flipped.b, flipped.c, flipped.d, flipped.e, flipped.f};
    const double geometry[6] = {x, y, w, h, 0, 0};
    std::memcpy(&out.matrix, matrix, sizeof matrix);
    std::memcpy(&out.geometry, geometry, sizeof geometry);
    out.kind = kVkPaintPattern;
    out.colour = group;
    return kOk;
}

Status DrawPendingTiles(ConversionState& state) {
    PatternTiles& tiles = state.patternTiles;
    // Content converted here may ask for tiles of its own: they are added
    // behind, and drawn in turn.
    for (std::size_t i = 0; i < tiles.pending.size(); ++i) {
        // A copy, because a reference into `pending` could dangle once it grows; `tiles.chain`
        // points into this copy during the conversion.
        const PendingTile tile = tiles.pending[i];
        const std::uint32_t savedOverride = state.paintGroupOverride;
        const std::uint32_t savedInstance = state.instancePaintGroup;
        const bool savedVisible = state.visible;
        const std::int32_t savedClip = state.clipId;
        // The content goes into the tile's group and must not take over the clip, visibility or
        // instance group that happens to be set.
        state.paintGroupOverride = tile.group;
        state.instancePaintGroup = 0;
        state.visible = true;
        state.clipId = -1;
        tiles.chain = &tile.chain;
        Status s = kOk;
        {
            InstanceDrawer drawer(state, tile.anchor);
            const InstanceDrawer::ChainEntry entry(drawer, tile.anchor);
            s = drawer.DrawChildren(tile.pattern, nullptr, tile.at);
        }
        // Cleared before `tile` goes out of scope. The state is put back before the status is
        // looked at, so a failure restores it too.
        tiles.chain = nullptr;
        state.paintGroupOverride = savedOverride;
        state.instancePaintGroup = savedInstance;
        state.visible = savedVisible;
        state.clipId = savedClip;
        if (s != kOk) {
            return s;
        }
    }
    // Only the queue is emptied. `made` stays, so a later request for the same tile finds its
    // group without converting the content again.
    tiles.pending.clear();
    return kOk;
}

}  // namespace svgf
