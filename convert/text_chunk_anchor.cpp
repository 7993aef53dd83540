#include "convert/text_chunk_anchor.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "host/vector_full_text.h"

namespace svgf {
namespace {

double ShareOf(const VkFullText& full) {
    return full.anchor == 1 ? 0.5 : full.anchor == 2 ? 1.0 : 0.0;
}

}  // namespace

Status AnchorChunk(ConversionState& state, const std::vector<ChunkObject>& objects) {
    if (objects.size() < 2) {
        return kOk;
    }
    const std::size_t n = objects.size();
    std::vector<VkFullText> laid(n);
    std::vector<double> advance(n, 0.0);
    bool anchored = false;
    for (std::size_t i = 0; i < n; ++i) {
        if (vkGetFullText(state.handle, &objects[i].reference, &laid[i]) != 1 ||
            vkTextAdvance(state.handle, &objects[i].reference, &advance[i]) != kOk) {
            return kOk;
        }
        advance[i] = std::isfinite(advance[i]) ? std::max(0.0, advance[i]) : 0.0;
        anchored = anchored || ShareOf(laid[i]) != 0.0;
    }
    if (!anchored) {
        return kOk;
    }
    // Each piece (an object with its end spaces) was anchored at the pen with
    // its own share of its width. Where each piece starts when the chunk runs
    // from the first pen with no share before it: the gaps between pieces
    // (dx and the like) kept.
    std::vector<double> pen(n), width(n), from(n);
    for (std::size_t i = 0; i < n; ++i) {
        const double f = ShareOf(laid[i]);
        pen[i] = laid[i].x - objects[i].lead * (1.0 - f) + f * objects[i].trail;
        width[i] = objects[i].lead + advance[i] + objects[i].trail;
    }
    from[0] = pen[0];
    for (std::size_t i = 1; i < n; ++i) {
        const double after = pen[i - 1] + (1.0 - ShareOf(laid[i - 1])) * width[i - 1];
        from[i] = from[i - 1] + width[i - 1] + (pen[i] - after);
    }
    const double run = from[n - 1] + width[n - 1] - from[0];
    if (!std::isfinite(run)) {
        return kOk;
    }
    // The chunk's anchor is its first character's; the run's share of it
    // lies before it.
    const double base = pen[0] - ShareOf(laid[0]) * run;
    for (std::size_t i = 0; i < n; ++i) {
        const double x =
            base + (from[i] - from[0]) + objects[i].lead + ShareOf(laid[i]) * advance[i];
        if (x == laid[i].x || !std::isfinite(x)) {
            continue;
        }
        laid[i].x = x;
        if (const Status s = vkSetFullText(state.handle, &objects[i].reference, &laid[i]);
            s != kOk) {
            return s;
        }
    }
    return kOk;
}

}  // namespace svgf
