// Convolution with a kernel of the document's own.
#include <algorithm>
#include <cmath>

#include "hostlib/effects/primitives.h"

namespace svgf::effects {
namespace {

// Reads a pixel that may lie outside the picture, as the edge mode says. The picture must have at
// least one pixel, since both the clamping and the remainder need a non-zero size.
Rgba Read(const Pixmap& in, int x, int y, EdgeMode edge) {
    const int w = in.width();
    const int h = in.height();
    if (x >= 0 && y >= 0 && x < w && y < h) {
        return in.at(x, y);
    }
    switch (edge) {
        case EdgeMode::kNone:
            return Rgba{};
        case EdgeMode::kDuplicate:
            return in.at(std::clamp(x, 0, w - 1), std::clamp(y, 0, h - 1));
        case EdgeMode::kWrap:
            x %= w;
            y %= h;
            // The remainder keeps the sign of x, so a negative one is shifted up: at width 5, x =
            // -1 gives -1 and then 4. Taking the remainder first also handles kernels wider than
            // the picture.
            return in.at(x < 0 ? x + w : x, y < 0 ? y + h : y);
    }
    return Rgba{};
}

}  // namespace

std::optional<Pixmap> ConvolveMatrix(const Pixmap& in, const ConvolveParameters& p) {
    // Each order is bounded on its own before the two are multiplied. A kernel whose size does not
    // match the product is refused with nullopt.
    if (p.orderX < 1 || p.orderY < 1 || p.orderX > kMaxConvolveEntries ||
        p.orderY > kMaxConvolveEntries || p.orderX * p.orderY > kMaxConvolveEntries ||
        p.kernel.size() != static_cast<std::size_t>(p.orderX * p.orderY)) {
        return std::nullopt;
    }
    // A negative target stands for the middle of the kernel: order 3 gives 1, order 4 gives 2.
    const int tx = p.targetX < 0 ? p.orderX / 2 : p.targetX;
    const int ty = p.targetY < 0 ? p.orderY / 2 : p.targetY;
    if (tx >= p.orderX || ty >= p.orderY) {
        return std::nullopt;
    }
    double divisor = p.divisor;
    // Zero asks for the kernel's sum, which keeps flat areas at their level. A kernel such as -1,
    // 0, 1 sums to zero, so 1 is used instead.
    if (divisor == 0) {
        for (double k : p.kernel) {
            divisor += k;
        }
        if (divisor == 0) {
            divisor = 1;
        }
    }
    Pixmap out(in.width(), in.height());
    if (in.empty()) {
        return out;
    }
    const auto bias = static_cast<float>(p.bias);
    for (int y = 0; y < out.height(); ++y) {
        for (int x = 0; x < out.width(); ++x) {
            double r = 0, g = 0, b = 0, a = 0;
            for (int j = 0; j < p.orderY; ++j) {
                for (int i = 0; i < p.orderX; ++i) {
                    // The kernel is applied turned by half a turn.
                    const double k = p.kernel[static_cast<std::size_t>(
                        (p.orderY - 1 - j) * p.orderX + (p.orderX - 1 - i))];
                    // i and j walk the picture forwards while the kernel index runs backwards: in
                    // a 3 by 3 kernel with target 1, the pixel up and to the left meets entry 8.
                    Rgba s = Read(in, x - tx + i, y - ty + j, p.edge);
                    // When alpha is kept, the colours are summed unpremultiplied. A pixel without
                    // alpha is added as stored, to avoid dividing by zero.
                    if (p.preserveAlpha && s.a > 0.0f) {
                        s.r /= s.a, s.g /= s.a, s.b /= s.a;
                    }
                    r += k * s.r, g += k * s.g, b += k * s.b, a += k * s.a;
                }
            }
            Rgba result;
            if (p.preserveAlpha) {
                // Alpha comes straight from the input pixel, and the filtered colour is multiplied
                // by it again.
                const float alpha = in.at(x, y).a;
                auto colour = [&](double v) {
                    return std::clamp(static_cast<float>(v / divisor) + bias, 0.0f, 1.0f) * alpha;
                };
                result = Rgba{colour(r), colour(g), colour(b), alpha};
            } else {
                // Alpha is settled first because it caps the colours, which were summed
                // premultiplied in this branch.
                result.a = std::clamp(static_cast<float>(a / divisor) + bias, 0.0f, 1.0f);
                auto colour = [&](double v) {
                    return std::clamp(static_cast<float>(v / divisor) + bias, 0.0f, result.a);
                };
                result.r = colour(r), result.g = colour(g), result.b = colour(b);
            }
            out.at(x, y) = result;
        }
    }
    return out;
}

}  // namespace svgf::effects
