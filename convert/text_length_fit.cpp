#include "convert/text_length_fit.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "host/vector_full_text.h"

namespace svgf {

double SpacingToFit(double length, double advance, std::size_t characters) {
    if (characters < 2 || !std::isfinite(length) || !std::isfinite(advance)) {
        return 0.0;
    }
    return (length - advance) / static_cast<double>(characters - 1);
}

Status FitObjectsToLength(ConversionState& state, const std::vector<FittedObject>& objects,
                          std::size_t characters, double length, bool glyphs) {
    struct Laid {
        VkFullText full;
        double advance;
        double share;  // of the advance before the anchor
    };
    std::vector<Laid> laid;
    laid.reserve(objects.size());
    double start = std::numeric_limits<double>::infinity();
    double end = -std::numeric_limits<double>::infinity();
    for (const FittedObject& object : objects) {
        Laid l{};
        double advance = 0.0;
        if (vkGetFullText(state.handle, &object.reference, &l.full) != 1 ||
            vkTextAdvance(state.handle, &object.reference, &advance) != kOk) {
            l.full.size = 0;
            laid.push_back(l);
            continue;
        }
        l.advance = std::max(0.0, advance);
        l.share = l.full.anchor == 1 ? 0.5 : l.full.anchor == 2 ? 1.0 : 0.0;
        const double x = l.full.x;
        start = std::min(start, x - l.share * l.advance);
        end = std::max(end, x + (1.0 - l.share) * l.advance);
        laid.push_back(l);
    }
    const double measured = end - start;
    if (!(measured > 0.0) || !std::isfinite(measured)) {
        return kOk;
    }
    const double stretch = length / measured;
    const double extra = SpacingToFit(length, measured, characters);
    for (std::size_t i = 0; i < objects.size(); ++i) {
        VkFullText full = laid[i].full;
        if (full.size == 0) {
            continue;
        }
        if (glyphs) {
            // The text space stretched along x about the line's start: the
            // matrix takes the stretch (its columns copied out of the
            // packed record first).
            const double a = full.matrix[0];
            const double b = full.matrix[1];
            full.matrix[0] = a * stretch;
            full.matrix[1] = b * stretch;
            full.matrix[4] += a * start * (1.0 - stretch);
            full.matrix[5] += b * start * (1.0 - stretch);
        } else {
            // The spacing follows every character of the object, its last
            // too: the anchor takes that share back where it is not the
            // element's last character.
            const double before = static_cast<double>(objects[i].before) * extra;
            const double own = static_cast<double>(objects[i].count) * extra;
            full.letterSpacing += extra;
            full.x += before + laid[i].share * own;
        }
        if (Status s = vkSetFullText(state.handle, &objects[i].reference, &full); s != kOk) {
            return s;
        }
    }
    return kOk;
}

}  // namespace svgf
