// Gaussian blur: a separable pass per axis over lines of pixels.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "hostlib/effects/primitives.h"

namespace svgf::effects {
namespace {

// Below this deviation the three boxes differ visibly from a Gaussian, so
// the kernel itself is applied (its radius is then at most 6 pixels).
constexpr double kBoxBlurFrom = 2.0;

// One line of pixels, read through the edge mode.
struct Line {
    const Rgba* first;
    std::ptrdiff_t step;  // pixels between neighbours
    int length;
    EdgeMode edge;

    Rgba operator[](int i) const {
        if (i < 0 || i >= length) {
            switch (edge) {
                case EdgeMode::kNone:
                    return Rgba{};
                case EdgeMode::kDuplicate:
                    i = std::clamp(i, 0, length - 1);
                    break;
                case EdgeMode::kWrap:
                    i %= length;
                    if (i < 0) {
                        i += length;
                    }
                    break;
            }
        }
        return first[static_cast<std::ptrdiff_t>(i) * step];
    }
};

// out[i] = mean of line[i - before .. i + after].
void BoxLine(const Line& line, std::vector<Rgba>& out, int before, int after) {
    const int n = line.length;
    const float scale = 1.0f / static_cast<float>(before + after + 1);
    double r = 0, g = 0, b = 0, a = 0;
    for (int i = -before; i <= after; ++i) {
        const Rgba p = line[i];
        r += p.r, g += p.g, b += p.b, a += p.a;
    }
    for (int i = 0; i < n; ++i) {
        out[static_cast<std::size_t>(i)] =
            Rgba{static_cast<float>(r) * scale, static_cast<float>(g) * scale,
                 static_cast<float>(b) * scale, static_cast<float>(a) * scale};
        const Rgba in = line[i + after + 1];
        const Rgba gone = line[i - before];
        r += in.r - gone.r, g += in.g - gone.g, b += in.b - gone.b, a += in.a - gone.a;
    }
}

void KernelLine(const Line& line, std::vector<Rgba>& out, const std::vector<float>& kernel) {
    const int radius = static_cast<int>(kernel.size() / 2);
    for (int i = 0; i < line.length; ++i) {
        Rgba sum;
        for (int k = -radius; k <= radius; ++k) {
            const Rgba p = line[i + k];
            const float w = kernel[static_cast<std::size_t>(k + radius)];
            sum.r += p.r * w, sum.g += p.g * w, sum.b += p.b * w, sum.a += p.a * w;
        }
        out[static_cast<std::size_t>(i)] = sum;
    }
}

std::vector<float> GaussianKernel(double sigma) {
    const int radius = static_cast<int>(std::ceil(sigma * 3.0));
    std::vector<float> kernel(static_cast<std::size_t>(2 * radius + 1));
    double total = 0;
    for (int k = -radius; k <= radius; ++k) {
        const double w = std::exp(-(k * k) / (2.0 * sigma * sigma));
        kernel[static_cast<std::size_t>(k + radius)] = static_cast<float>(w);
        total += w;
    }
    for (float& w : kernel) {
        w = static_cast<float>(w / total);
    }
    return kernel;
}

// Blurs every line of one axis in place.
void BlurAxis(Pixmap& pixmap, double sigma, bool horizontal, EdgeMode edge) {
    if (!(sigma > 0) || pixmap.empty()) {
        return;
    }
    const int length = horizontal ? pixmap.width() : pixmap.height();
    const int lines = horizontal ? pixmap.height() : pixmap.width();
    const std::ptrdiff_t step = horizontal ? 1 : pixmap.width();
    std::vector<Rgba> a(static_cast<std::size_t>(length));
    std::vector<Rgba> b(static_cast<std::size_t>(length));
    std::vector<float> kernel;
    // The box size that three passes need to match the deviation; an even
    // size is run as two boxes shifted half a pixel each way and one a
    // pixel wider, so the result stays centred.
    int box = 0;
    if (sigma < kBoxBlurFrom) {
        kernel = GaussianKernel(sigma);
    } else {
        box = static_cast<int>(
            std::floor(sigma * 3.0 * std::sqrt(2.0 * std::numbers::pi) / 4.0 + 0.5));
        // A box wider than twice the line reads only what the edge mode gives.
        box = std::min(box, 2 * length + 1);
    }
    for (int l = 0; l < lines; ++l) {
        Rgba* first = horizontal ? pixmap.row(l) : &pixmap.at(l, 0);
        auto pass = [&](const std::vector<Rgba>* source, std::vector<Rgba>& target, int before,
                        int after) {
            const Line line = source == nullptr ? Line{first, step, length, edge}
                                                : Line{source->data(), 1, length, edge};
            BoxLine(line, target, before, after);
        };
        if (!kernel.empty()) {
            KernelLine(Line{first, step, length, edge}, a, kernel);
        } else if (box % 2 == 1) {
            pass(nullptr, a, box / 2, box / 2);
            pass(&a, b, box / 2, box / 2);
            pass(&b, a, box / 2, box / 2);
        } else {
            pass(nullptr, a, box / 2, box / 2 - 1);
            pass(&a, b, box / 2 - 1, box / 2);
            pass(&b, a, box / 2, box / 2);
        }
        for (int i = 0; i < length; ++i) {
            first[static_cast<std::ptrdiff_t>(i) * step] = a[static_cast<std::size_t>(i)];
        }
    }
}

}  // namespace

Pixmap GaussianBlur(const Pixmap& in, double sigmaX, double sigmaY, EdgeMode edge) {
    Pixmap out = in;
    GaussianBlurInPlace(out, sigmaX, sigmaY, edge);
    return out;
}

void GaussianBlurInPlace(Pixmap& pixmap, double sigmaX, double sigmaY, EdgeMode edge) {
    BlurAxis(pixmap, sigmaX, true, edge);
    BlurAxis(pixmap, sigmaY, false, edge);
}

}  // namespace svgf::effects
