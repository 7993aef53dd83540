// Patterns as the full profile paints them: a tile of the pattern's
// content, repeated over the shape. Each shape that paints with a pattern
// gets a paint group holding a copy of the content, drawn where the first
// tile stands (shapes at the same place with the same box share one); the
// kernel paints the group into the tile and repeats it. The content is
// converted once the walk is over, so that it lands in no group the walk
// has open.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string_view>
#include <vector>

#include "convert/affine.h"
#include "host/status.h"
#include "host/vector_paint.h"
#include "svgdoc/parse_context.h"

namespace svgf {

struct ConversionState;

// The pattern element `id` names (without "#"), or -1.
std::int32_t PatternElement(const ParseContext& context, std::string_view id);

// A pattern with what its href chain gives it.
struct PatternGeometry {
    std::int32_t content = -1;  // the pattern whose children are the tile's content, -1 none
    bool boxUnits = true;       // patternUnits="objectBoundingBox"
    bool contentBox = false;    // patternContentUnits="objectBoundingBox"
    LengthValue x, y, width, height;
    bool hasViewBox = false;
    ViewBox viewBox;
    AspectRatio aspect;
    Affine transform;  // patternTransform
};

// Resolves pattern `pattern`: each attribute from the first pattern of its
// href chain that writes it, the content from the first that has children;
// the chain is followed a bounded number of steps and never back to a
// pattern seen before. False for an index that is no pattern.
bool ResolvePattern(const ParseContext& context, std::int32_t pattern, PatternGeometry& out);

// Content waiting to be converted into a tile's group.
struct PendingTile {
    std::uint32_t group = 0;
    std::int32_t pattern = 0;         // whose children are drawn
    std::int32_t anchor = 0;          // the element painted with it
    Affine at;                        // content units into the drawing (before the y flip)
    std::vector<std::int32_t> chain;  // the patterns this tile is drawn inside, and its own
};

// The tiles of one conversion.
struct PatternTiles {
    std::vector<PendingTile> pending;
    // Groups made, by pattern, the shape's transform and its box.
    std::map<std::array<double, 11>, std::uint32_t> made;
    // While content is converted: the tile's chain, for the tiles it asks for.
    const std::vector<std::int32_t>* chain = nullptr;
};

// Fills `out` with the paint of pattern `pattern` for the element `anchor`
// whose user space `toDrawing` maps into the drawing and whose box in that
// space is `box` (null when it has none): the tile's group made or found.
// `out` stays kVkPaintNone for a pattern that paints nothing (no area, a
// box of no width or height where units need one, no content, a pattern
// inside itself or too deep).
Status PatternSource(ConversionState& state, std::int32_t pattern, std::int32_t anchor,
                     const Affine& toDrawing, const double* box, VkPaintSource& out);

// Converts the content of every tile asked for, including those the
// content itself asks for.
Status DrawPendingTiles(ConversionState& state);

}  // namespace svgf
