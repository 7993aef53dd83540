/*
 * Converts pictures between rows of packed 32-bit words and premultiplied floats, and their colour
 * between sRGB and linear light. FromArgb32 builds a pixmap, the in-place conversions rewrite it,
 * and ToArgb32 rounds it back to bytes. Both transfer curves are read through Lookup from one
 * shared pair of tables, built on first use. The curves apply to unpremultiplied values, so the
 * pixmap conversions divide by alpha before the curve and multiply by it afterwards.
 */
#include "hostlib/effects/pixmap.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

namespace svgf::effects {
namespace {

// The transfer curves are sampled once into tables read with linear
// interpolation: a full picture has millions of channel values, and the
// curves are smooth enough that 4096 steps keep the error far below 1/255.
constexpr int kCurveSteps = 4096;

struct CurveTables {
    // The extra entry holds the curve at exactly 1, so Lookup can read the entry after its last
    // step.
    std::array<float, kCurveSteps + 1> toLinear{};
    std::array<float, kCurveSteps + 1> toSrgb{};
    CurveTables() {
        for (int i = 0; i <= kCurveSteps; ++i) {
            const double v = static_cast<double>(i) / kCurveSteps;
            toLinear[static_cast<std::size_t>(i)] =
                static_cast<float>(v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4));
            toSrgb[static_cast<std::size_t>(i)] = static_cast<float>(
                v <= 0.0031308 ? v * 12.92 : 1.055 * std::pow(v, 1.0 / 2.4) - 0.055);
        }
    }
};

const CurveTables& Curves() {
    static const CurveTables tables;  // immutable once built; the build is thread-safe
    return tables;
}

float Lookup(const std::array<float, kCurveSteps + 1>& table, float value) {
    const float clamped = std::clamp(value, 0.0f, 1.0f) * kCurveSteps;
    // An input of 1 scales to 4096; holding the step at 4095 makes the fraction 1, which yields
    // the last entry without reading past it.
    const int step = std::min(static_cast<int>(clamped), kCurveSteps - 1);
    const float within = clamped - static_cast<float>(step);
    const auto at = static_cast<std::size_t>(step);
    return table[at] + (table[at + 1] - table[at]) * within;
}

template <class Curve>
void ConvertChannels(Pixmap& pixmap, Curve curve) {
    for (Rgba& p : pixmap.pixels()) {
        // Without alpha there is no colour to recover, and the division would give infinities or
        // NaN; the whole pixel is cleared instead.
        if (p.a <= 0.0f) {
            p = Rgba{};
            continue;
        }
        // A red of 0.25 under alpha 0.5 goes through the curve as 0.5; alpha itself is never
        // converted.
        p.r = curve(p.r / p.a) * p.a;
        p.g = curve(p.g / p.a) * p.a;
        p.b = curve(p.b / p.a) * p.a;
    }
}

std::uint8_t ToByte(float value) {
    // Halves round up: 0.5 becomes 127.5 and then 128.
    return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

// The pixel count uses the clamped members, not the arguments, so a negative size gives no pixels
// rather than a huge count. This relies on pixels_ being declared after width_ and height_.
Pixmap::Pixmap(int width, int height)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_)) {}

Pixmap FromArgb32(const std::uint8_t* data, int width, int height, int stride) {
    Pixmap pixmap(width, height);
    constexpr float kScale = 1.0f / 255.0f;
    for (int y = 0; y < pixmap.height(); ++y) {
        const std::uint8_t* source = data + static_cast<std::ptrdiff_t>(y) * stride;
        Rgba* target = pixmap.row(y);
        for (int x = 0; x < pixmap.width(); ++x) {
            std::uint32_t word = 0;
            // The copy works at any alignment of the source, and the shifts on the loaded word
            // find the channels whatever the byte order.
            std::memcpy(&word, source + 4 * x, 4);
            target[x] = Rgba{static_cast<float>((word >> 16) & 0xFF) * kScale,
                             static_cast<float>((word >> 8) & 0xFF) * kScale,
                             static_cast<float>(word & 0xFF) * kScale,
                             static_cast<float>(word >> 24) * kScale};
        }
    }
    return pixmap;
}

void ToArgb32(const Pixmap& pixmap, std::uint8_t* data, int stride) {
    for (int y = 0; y < pixmap.height(); ++y) {
        std::uint8_t* target = data + static_cast<std::ptrdiff_t>(y) * stride;
        const Rgba* source = pixmap.row(y);
        for (int x = 0; x < pixmap.width(); ++x) {
            const Rgba& p = source[x];
            // Alpha is rounded first because it caps the colour bytes: at alpha 0.5 (byte 128), a
            // red of 0.51 rounds to 130 and is written as 128.
            const std::uint8_t a = ToByte(p.a);
            // Premultiplied colour never exceeds its alpha.
            const auto channel = [a](float v) { return std::min(ToByte(v), a); };
            const std::uint32_t word = (std::uint32_t{a} << 24) |
                                       (std::uint32_t{channel(p.r)} << 16) |
                                       (std::uint32_t{channel(p.g)} << 8) | channel(p.b);
            std::memcpy(target + 4 * x, &word, 4);
        }
    }
}

float SrgbToLinear(float value) {
    return Lookup(Curves().toLinear, value);
}

float LinearToSrgb(float value) {
    return Lookup(Curves().toSrgb, value);
}

void SrgbToLinear(Pixmap& pixmap) {
    // The lambda picks the float overload; the overloaded name alone could not be deduced as
    // Curve.
    ConvertChannels(pixmap, [](float v) { return SrgbToLinear(v); });
}

void LinearToSrgb(Pixmap& pixmap) {
    ConvertChannels(pixmap, [](float v) { return LinearToSrgb(v); });
}

}  // namespace svgf::effects
