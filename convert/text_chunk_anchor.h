// Text chunks as one run about their anchor: a chunk (the characters from
// one absolute position to the next) may be laid out in several objects,
// each placed about its own anchor while the chunk is built; browsers place
// the whole chunk about the anchor of its first character.
#pragma once

#include <vector>

#include "convert/conversion_state.h"

namespace svgf {

// One object of a chunk and the spaces stepped over at its ends (in user
// units), which it was anchored with as one piece.
struct ChunkObject {
    ObjectHeader reference{};
    double lead = 0.0;
    double trail = 0.0;
};

// Moves the objects of one horizontal chunk, laid out one after another, so
// that the run they make stands about the first one's anchor (its share of
// the run before the anchor as text-anchor gives it). One object, or
// objects without a full text record, stay where they are.
Status AnchorChunk(ConversionState& state, const std::vector<ChunkObject>& objects);

}  // namespace svgf
