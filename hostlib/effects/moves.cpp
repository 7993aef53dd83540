// Primitives that move pixels: offset, tile and displacement map.
#include <cmath>

#include "hostlib/effects/primitives.h"

namespace svgf::effects {

Pixmap Offset(const Pixmap& in, double dx, double dy) {
    Pixmap out(in.width(), in.height());
    // Offsets beyond the pixmap move everything out of it.
    const double limit = static_cast<double>(in.width()) + in.height() + 1.0;
    // Both tests are negated so that a NaN offset, which fails every comparison, also returns the
    // transparent picture; lround then only sees values near the pixmap's size.
    if (!(std::abs(dx) < limit) || !(std::abs(dy) < limit)) {
        return out;
    }
    const int ox = static_cast<int>(std::lround(dx));
    const int oy = static_cast<int>(std::lround(dy));
    for (int y = 0; y < out.height(); ++y) {
        for (int x = 0; x < out.width(); ++x) {
            // Each output pixel pulls from its source: with ox = 3, column 5 reads column 2, and
            // columns 0 to 2 read outside and turn transparent.
            out.at(x, y) = in.Sample(x - ox, y - oy);
        }
    }
    return out;
}

Pixmap Tile(const Pixmap& in, int x, int y, int w, int h) {
    Pixmap out(in.width(), in.height());
    if (w <= 0 || h <= 0) {
        return out;
    }
    auto wrap = [](int v, int origin, int size) {
        // The remainder takes the sign of v - origin, so pixels before the rectangle need one more
        // size added. With origin 3 and size 5, v = 1 gives -2, then 3, then column 6.
        int k = (v - origin) % size;
        return (k < 0 ? k + size : k) + origin;
    };
    for (int oy = 0; oy < out.height(); ++oy) {
        const int sy = wrap(oy, y, h);
        for (int ox = 0; ox < out.width(); ++ox) {
            out.at(ox, oy) = in.Sample(wrap(ox, x, w), sy);
        }
    }
    return out;
}

Pixmap DisplacementMap(const Pixmap& in, const Pixmap& map, double scale, int xChannel,
                       int yChannel) {
    Pixmap out(in.width(), in.height());
    auto channel = [](const Rgba& p, int which) {
        if (which == 3) {
            return p.a;
        }
        if (p.a <= 0.0f) {
            return 0.0f;
        }
        const float value = which == 0 ? p.r : which == 1 ? p.g : p.b;
        return value / p.a;
    };
    // An infinite scale times a zero difference is NaN, which would pass the range test below and
    // reach the integer casts.
    if (!std::isfinite(scale)) {
        return out;
    }
    for (int y = 0; y < out.height(); ++y) {
        for (int x = 0; x < out.width(); ++x) {
            const Rgba m = map.Sample(x, y);
            // A channel of 0.5 leaves the pixel in place. With scale 10 and a channel of 0.75, x =
            // 4 reads from 4.5 + 2.5 = 7.0, column 7.
            const double sx = x + 0.5 + scale * (channel(m, xChannel) - 0.5);
            const double sy = y + 0.5 + scale * (channel(m, yChannel) - 0.5);
            // Tested before the casts, because truncation would turn -0.4 into column 0.
            if (sx < 0 || sy < 0 || sx >= in.width() || sy >= in.height()) {
                continue;
            }
            out.at(x, y) = in.at(static_cast<int>(sx), static_cast<int>(sy));
        }
    }
    return out;
}

}  // namespace svgf::effects
