// Perlin turbulence as SVG defines it: a lattice of 256 random gradients per
// channel, chosen by a Park and Miller random sequence from the seed, summed
// over octaves of doubling frequency.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include "hostlib/effects/primitives.h"

namespace svgf::effects {
namespace {

constexpr int kLattice = 0x100;  // gradients per channel
constexpr int kLatticeMask = 0xFF;
constexpr int kPerlinOffset = 0x1000;  // keeps noise coordinates positive

// The minimal standard generator: x -> 16807 x mod (2^31 - 1), by Schrage's
// method so that nothing overflows 32 bits.
constexpr std::int64_t kModulus = 2147483647;
constexpr std::int64_t kMultiplier = 16807;
constexpr std::int64_t kQuotient = 127773;  // kModulus / kMultiplier
constexpr std::int64_t kRemainder = 2836;   // kModulus % kMultiplier

std::int64_t FirstSeed(double seed) {
    auto s = static_cast<std::int64_t>(seed);
    if (s <= 0) {
        s = -(s % (kModulus - 1)) + 1;
    }
    if (s > kModulus - 1) {
        s = kModulus - 1;
    }
    return s;
}

std::int64_t NextRandom(std::int64_t s) {
    s = kMultiplier * (s % kQuotient) - kRemainder * (s / kQuotient);
    if (s <= 0) {
        s += kModulus;
    }
    return s;
}

struct Lattice {
    std::array<int, 2 * kLattice + 2> selector{};
    std::array<std::array<std::array<double, 2>, 2 * kLattice + 2>, 4> gradient{};

    explicit Lattice(double seedValue) {
        std::int64_t seed = FirstSeed(seedValue);
        for (int k = 0; k < 4; ++k) {
            for (int i = 0; i < kLattice; ++i) {
                selector[static_cast<std::size_t>(i)] = i;
                auto& g = gradient[static_cast<std::size_t>(k)][static_cast<std::size_t>(i)];
                for (int j = 0; j < 2; ++j) {
                    seed = NextRandom(seed);
                    g[static_cast<std::size_t>(j)] =
                        static_cast<double>((seed % (2 * kLattice)) - kLattice) / kLattice;
                }
                const double length = std::sqrt(g[0] * g[0] + g[1] * g[1]);
                if (length > 0) {
                    g[0] /= length;
                    g[1] /= length;
                }
            }
        }
        for (int i = kLattice - 1; i > 0; --i) {
            seed = NextRandom(seed);
            const auto j = static_cast<std::size_t>(seed % kLattice);
            std::swap(selector[static_cast<std::size_t>(i)], selector[j]);
        }
        for (int i = 0; i < kLattice + 2; ++i) {
            const auto from = static_cast<std::size_t>(i);
            const auto to = static_cast<std::size_t>(kLattice + i);
            selector[to] = selector[from];
            for (auto& channel : gradient) {
                channel[to] = channel[from];
            }
        }
    }
};

struct Stitch {
    std::int64_t width = 0, height = 0;
    std::int64_t wrapX = 0, wrapY = 0;
};

// The stitch of the next octave; the clamp keeps far tiles from overflowing.
constexpr std::int64_t kBig = std::int64_t{1} << 52;

Stitch Doubled(const Stitch& s) {
    auto twice = [](std::int64_t v, std::int64_t less) {
        return std::clamp(2 * v - less, -kBig, kBig);
    };
    return Stitch{twice(s.width, 0), twice(s.height, 0), twice(s.wrapX, kPerlinOffset),
                  twice(s.wrapY, kPerlinOffset)};
}

double SCurve(double t) {
    return t * t * (3.0 - 2.0 * t);
}

double Lerp(double t, double a, double b) {
    return a + t * (b - a);
}

double Noise(const Lattice& lattice, int channel, double x, double y, const Stitch* stitch) {
    // Far away the lattice repeats anyway; the clamp keeps the conversion
    // to an integer defined.
    constexpr double kFar = 1e15;
    const double tx = std::clamp(x + kPerlinOffset, -kFar, kFar);
    const double ty = std::clamp(y + kPerlinOffset, -kFar, kFar);
    auto bx0 = static_cast<std::int64_t>(tx);
    auto by0 = static_cast<std::int64_t>(ty);
    std::int64_t bx1 = bx0 + 1;
    std::int64_t by1 = by0 + 1;
    const double rx0 = tx - static_cast<double>(bx0);
    const double ry0 = ty - static_cast<double>(by0);
    const double rx1 = rx0 - 1.0;
    const double ry1 = ry0 - 1.0;
    if (stitch != nullptr) {
        if (bx0 >= stitch->wrapX)
            bx0 -= stitch->width;
        if (bx1 >= stitch->wrapX)
            bx1 -= stitch->width;
        if (by0 >= stitch->wrapY)
            by0 -= stitch->height;
        if (by1 >= stitch->wrapY)
            by1 -= stitch->height;
    }
    bx0 &= kLatticeMask, bx1 &= kLatticeMask, by0 &= kLatticeMask, by1 &= kLatticeMask;
    const auto& s = lattice.selector;
    const auto& g = lattice.gradient[static_cast<std::size_t>(channel)];
    const auto i = static_cast<std::int64_t>(s[static_cast<std::size_t>(bx0)]);
    const auto j = static_cast<std::int64_t>(s[static_cast<std::size_t>(bx1)]);
    const auto& q00 = g[static_cast<std::size_t>(s[static_cast<std::size_t>(i + by0)])];
    const auto& q10 = g[static_cast<std::size_t>(s[static_cast<std::size_t>(j + by0)])];
    const auto& q01 = g[static_cast<std::size_t>(s[static_cast<std::size_t>(i + by1)])];
    const auto& q11 = g[static_cast<std::size_t>(s[static_cast<std::size_t>(j + by1)])];
    const double sx = SCurve(rx0);
    const double sy = SCurve(ry0);
    const double a = Lerp(sx, rx0 * q00[0] + ry0 * q00[1], rx1 * q10[0] + ry0 * q10[1]);
    const double b = Lerp(sx, rx0 * q01[0] + ry1 * q01[1], rx1 * q11[0] + ry1 * q11[1]);
    return Lerp(sy, a, b);
}

// Octaves beyond this add less than a 2^-24 share each: nothing a byte shows.
constexpr int kMaxOctaves = 24;

}  // namespace

Pixmap Turbulence(int width, int height, const TurbulenceParameters& p, const Affine& toUser) {
    Pixmap out(width, height);
    if (out.empty() || !(p.baseFrequencyX >= 0) || !(p.baseFrequencyY >= 0) || p.octaves < 1) {
        return out;
    }
    const Lattice lattice(p.seed);
    double fx = p.baseFrequencyX;
    double fy = p.baseFrequencyY;
    Stitch base;
    const bool stitching = p.stitchTiles && p.tileWidth > 0 && p.tileHeight > 0;
    if (stitching) {
        // As browsers stitch: the tiles start at the user space's origin and
        // are whole user units wide and high, the fractions cut off.
        // Frequencies are nudged so that a whole number of lattice cells fits
        // the tile, which then joins its neighbours without a seam.
        auto whole = [](double v) { return static_cast<std::int64_t>(std::clamp(v, -1e15, 1e15)); };
        const auto tileWidth = static_cast<double>(whole(p.tileWidth));
        const auto tileHeight = static_cast<double>(whole(p.tileHeight));
        auto adjust = [](double f, double size) {
            if (f == 0 || !(size > 0)) {
                return f;
            }
            const double lo = std::floor(size * f) / size;
            const double hi = std::ceil(size * f) / size;
            return lo > 0 && f / lo < hi / f ? lo : hi;
        };
        fx = adjust(fx, tileWidth);
        fy = adjust(fy, tileHeight);
        base.width = whole(tileWidth * fx + 0.5);
        base.height = whole(tileHeight * fy + 0.5);
        base.wrapX = kPerlinOffset + base.width;
        base.wrapY = kPerlinOffset + base.height;
    }
    const int octaves = std::min(p.octaves, kMaxOctaves);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Chromium samples each pixel's centre, half a user unit down
            // and to the right.
            const double px = x + 0.5;
            const double py = y + 0.5;
            const double ux = toUser.a * px + toUser.c * py + toUser.e + 0.5;
            const double uy = toUser.b * px + toUser.d * py + toUser.f + 0.5;
            std::array<float, 4> value{};
            for (int channel = 0; channel < 4; ++channel) {
                Stitch stitch = base;
                double vx = ux * fx;
                double vy = uy * fy;
                double sum = 0;
                double ratio = 1;
                for (int o = 0; o < octaves; ++o) {
                    const double n = Noise(lattice, channel, vx, vy, stitching ? &stitch : nullptr);
                    sum += (p.fractalNoise ? n : std::abs(n)) / ratio;
                    vx *= 2, vy *= 2, ratio *= 2;
                    if (stitching) {
                        stitch = Doubled(stitch);
                    }
                }
                const double v = p.fractalNoise ? (sum + 1.0) / 2.0 : sum;
                value[static_cast<std::size_t>(channel)] =
                    static_cast<float>(std::clamp(v, 0.0, 1.0));
            }
            const float a = value[3];
            out.at(x, y) = Rgba{value[0] * a, value[1] * a, value[2] * a, a};
        }
    }
    return out;
}

}  // namespace svgf::effects
