// Erode and dilate as sliding minimum and maximum: a monotonic queue per
// line keeps the work linear in the pixels, whatever the radius.
#include <algorithm>
#include <cmath>
#include <deque>
#include <vector>

#include "hostlib/effects/primitives.h"

namespace svgf::effects {
namespace {

float& Channel(Rgba& p, int c) {
    return c == 0 ? p.r : c == 1 ? p.g : c == 2 ? p.b : p.a;
}

// Sliding extreme over [i - r, i + r] of each channel of one line, in place;
// indices outside the line take no part.
void ExtremeLine(Rgba* first, std::ptrdiff_t step, int length, int r, bool dilate,
                 std::vector<float>& values, std::vector<float>& result) {
    auto better = [dilate](float a, float b) { return dilate ? a >= b : a <= b; };
    for (int c = 0; c < 4; ++c) {
        for (int i = 0; i < length; ++i) {
            values[static_cast<std::size_t>(i)] = Channel(first[i * step], c);
        }
        std::deque<int> window;  // indices whose values are ever less good
        int next = 0;            // first index not yet in the window
        for (int i = 0; i < length; ++i) {
            const int hi = std::min(length - 1, i + r);
            for (; next <= hi; ++next) {
                while (!window.empty() && better(values[static_cast<std::size_t>(next)],
                                                 values[static_cast<std::size_t>(window.back())])) {
                    window.pop_back();
                }
                window.push_back(next);
            }
            while (window.front() < i - r) {
                window.pop_front();
            }
            result[static_cast<std::size_t>(i)] = values[static_cast<std::size_t>(window.front())];
        }
        for (int i = 0; i < length; ++i) {
            Channel(first[i * step], c) = result[static_cast<std::size_t>(i)];
        }
    }
}

// A radius of at least the line's length covers the whole line.
int Radius(double r, int length) {
    if (!(r > 0)) {
        return 0;
    }
    return static_cast<int>(std::min(std::floor(r), static_cast<double>(length)));
}

}  // namespace

Pixmap Morphology(const Pixmap& in, bool dilate, double rx, double ry) {
    Pixmap out = in;
    const int w = out.width();
    const int h = out.height();
    std::vector<float> values(static_cast<std::size_t>(std::max(w, h)));
    std::vector<float> result(values.size());
    if (const int r = Radius(rx, w); r > 0) {
        for (int y = 0; y < h; ++y) {
            ExtremeLine(out.row(y), 1, w, r, dilate, values, result);
        }
    }
    if (const int r = Radius(ry, h); r > 0) {
        for (int x = 0; x < w; ++x) {
            ExtremeLine(&out.at(x, 0), w, h, r, dilate, values, result);
        }
    }
    return out;
}

}  // namespace svgf::effects
