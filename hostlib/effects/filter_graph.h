// A filter as a chain of primitives: each reads the source graphic, its
// alpha, the previous result or a named earlier one, works in its own colour
// space and is cut to its subregion.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "hostlib/effects/pixmap.h"

namespace svgf::effects {

struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;
};

struct InputRef {
    enum class Kind {
        kSourceGraphic,
        kSourceAlpha,
        kPrevious,  // the result before, or the source graphic for the first
        kResult,    // the result of primitive `index`
        kNothing,   // transparent black (BackgroundImage and the paints, as browsers draw them)
    };
    Kind kind = Kind::kPrevious;
    int index = 0;
};

struct FilterPrimitive {
    // Makes the result from the inputs (each the region's size, in the
    // primitive's colour space); null means the filter is in error.
    std::function<std::optional<Pixmap>(const std::vector<const Pixmap*>& inputs)> run;
    std::vector<InputRef> inputs;
    PixelRect subregion;  // within the filter region's pixmap
    bool linearRgb = true;
    // The same work done on its one input itself, when it has one that
    // nothing reads afterwards (null: always `run`).
    std::function<void(Pixmap& input)> runInPlace;
};

// Runs the chain on the source graphic (sRGB, the filter region's size) and
// gives the last result in sRGB. An empty chain gives transparent black, as
// does a primitive in error; a reference to a later or missing result reads
// as the previous one. The source is taken over (move it in).
Pixmap RunFilter(const std::vector<FilterPrimitive>& chain, Pixmap source);

}  // namespace svgf::effects
