// Raster objects of `image` records.
#pragma once

#include <cstdint>

#include "convert/conversion_state.h"
#include "svgdoc/element_bodies.h"

namespace svgf {

// One raster object (type 15) for an `image` record: the corners from x, y,
// width and height in user units, narrowed to the picture's aspect ratio as
// preserveAspectRatio asks, y flipped, placed by the element's transform;
// the bitmap decoded from the record's picture data (released once decoded
// when no id names the image) or from the file its `href` names. A file is read only when it is
// a regular file at or below the document's folder and not larger than the
// conversion's limit; a file that cannot be read or decoded leaves no object
// and returns 1, picture data that cannot be decoded return the library's
// status. An image that is hidden, or inside defs or clipPath, is still added,
// marked as not drawn.
Status ConvertImage(ConversionState& state, std::int32_t index, const ImageBody& body);

// ConvertImage for record `source` drawn again, listed under `index`, with
// `style` (an instance's own): the picture is the one decoded for `source`,
// from its own data.
// A picture is decoded once per conversion and its bitmap shared by every
// object that shows it; the pixels of all the pictures decoded are bounded
// (limits::kMaxDecodedPixels, -1 past it), and a file that cannot be decoded
// for want of memory is -1 too.
Status ConvertImageOf(ConversionState& state, std::int32_t index, const ImageBody& body,
                      std::int32_t source, const StyleRecord& style);

}  // namespace svgf
