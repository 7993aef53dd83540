// Primitives that change each pixel's colour on its own: flood, colour
// matrix and component transfer. The last two work on unpremultiplied colour.
#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "hostlib/effects/primitives.h"

namespace svgf::effects {
namespace {

using Matrix = std::array<double, 20>;

// Divides the colour by alpha so that matrix and transfer functions see the colour itself: (0.2,
// 0.1, 0, 0.5) becomes (0.4, 0.2, 0, 0.5). Premultiply is the way back.
Rgba Unpremultiply(const Rgba& p) {
    // A pixel with no alpha has no colour to recover; it becomes transparent black, which avoids
    // dividing by zero.
    if (p.a <= 0.0f) {
        return Rgba{};
    }
    return Rgba{p.r / p.a, p.g / p.a, p.b / p.a, p.a};
}

Rgba Premultiply(float r, float g, float b, float a) {
    // Alpha is clamped first because the colours are scaled by it. Each colour is then clamped
    // before scaling, so none ends up above alpha.
    a = std::clamp(a, 0.0f, 1.0f);
    return Rgba{std::clamp(r, 0.0f, 1.0f) * a, std::clamp(g, 0.0f, 1.0f) * a,
                std::clamp(b, 0.0f, 1.0f) * a, a};
}

Matrix Identity() {
    Matrix m{};
    // The matrix is four rows of five, row after row, for r, g, b and a. Entry 5k + k is a
    // channel's weight on itself, and the fifth in a row is a constant offset.
    m[0] = m[6] = m[12] = m[18] = 1;
    return m;
}

// Each colour row sums to 1, so greys keep their value. At s = 1 this is the identity; at s = 0
// the three rows are equal and the result is grey.
Matrix Saturate(double s) {
    Matrix m{};
    m[0] = 0.213 + 0.787 * s, m[1] = 0.715 - 0.715 * s, m[2] = 0.072 - 0.072 * s;
    m[5] = 0.213 - 0.213 * s, m[6] = 0.715 + 0.285 * s, m[7] = 0.072 - 0.072 * s;
    m[10] = 0.213 - 0.213 * s, m[11] = 0.715 - 0.715 * s, m[12] = 0.072 + 0.928 * s;
    m[18] = 1;
    return m;
}

// The cosine and sine terms cancel within each row, leaving a sum of 1, so greys stay put before
// clamping. At 0 degrees the matrix is the identity.
Matrix HueRotate(double degrees) {
    const double c = std::cos(degrees * std::numbers::pi / 180.0);
    const double s = std::sin(degrees * std::numbers::pi / 180.0);
    Matrix m{};
    m[0] = 0.213 + c * 0.787 - s * 0.213;
    m[1] = 0.715 - c * 0.715 - s * 0.715;
    m[2] = 0.072 - c * 0.072 + s * 0.928;
    m[5] = 0.213 - c * 0.213 + s * 0.143;
    m[6] = 0.715 + c * 0.285 + s * 0.140;
    m[7] = 0.072 - c * 0.072 - s * 0.283;
    m[10] = 0.213 - c * 0.213 - s * 0.787;
    m[11] = 0.715 - c * 0.715 + s * 0.715;
    m[12] = 0.072 + c * 0.928 + s * 0.072;
    m[18] = 1;
    return m;
}

Matrix LuminanceToAlpha() {
    Matrix m{};
    // The colour rows stay zero, so the result is black, with alpha taken from the unpremultiplied
    // colour: opaque pure green gives alpha 0.7154.
    m[15] = 0.2125, m[16] = 0.7154, m[17] = 0.0721;
    return m;
}

float Transfer(const TransferFunction& f, float c) {
    using Type = TransferFunction::Type;
    const std::size_t n = f.table.size();
    switch (f.type) {
        case Type::kIdentity:
            return c;
        case Type::kTable: {
            if (n == 0) {
                return c;
            }
            // One entry has no interval to interpolate in, and n - 2 below would wrap round as an
            // unsigned value.
            if (n == 1) {
                return static_cast<float>(f.table[0]);
            }
            const double scaled = static_cast<double>(c) * static_cast<double>(n - 1);
            // Negative input is raised to 0 before the cast to unsigned. The cap at n - 2 keeps k
            // + 1 in the table: with three entries, c = 1 gives k = 1 and within = 1, which is the
            // last entry.
            const auto k = std::min(static_cast<std::size_t>(std::max(scaled, 0.0)), n - 2);
            const double within = scaled - static_cast<double>(k);
            return static_cast<float>(f.table[k] + within * (f.table[k + 1] - f.table[k]));
        }
        case Type::kDiscrete: {
            if (n == 0) {
                return c;
            }
            const double scaled = static_cast<double>(c) * static_cast<double>(n);
            // Splits the range into n equal steps: with four entries, 0.5 picks index 2. At c = 1
            // the index would be 4, so it is capped at 3.
            const auto k = std::min(static_cast<std::size_t>(std::max(scaled, 0.0)), n - 1);
            return static_cast<float>(f.table[k]);
        }
        case Type::kLinear:
            return static_cast<float>(f.slope * c + f.intercept);
        case Type::kGamma:
            return static_cast<float>(f.amplitude * std::pow(static_cast<double>(c), f.exponent) +
                                      f.offset);
    }
    return c;
}

}  // namespace

// The colour is stored as given, with no clamping or multiplying here, so the caller must pass it
// already premultiplied.
Pixmap Flood(int width, int height, Rgba premultiplied) {
    Pixmap out(width, height);
    std::fill(out.pixels().begin(), out.pixels().end(), premultiplied);
    return out;
}

Pixmap ColorMatrix(const Pixmap& in, ColorMatrixType type, const std::vector<double>& values) {
    // A value list of the wrong length leaves this identity in place, so the colours then pass
    // through unchanged except for clamping.
    Matrix m = Identity();
    switch (type) {
        case ColorMatrixType::kMatrix:
            if (values.size() == 20) {
                std::copy(values.begin(), values.end(), m.begin());
            }
            break;
        case ColorMatrixType::kSaturate:
            if (values.size() == 1) {
                m = Saturate(values[0]);
            }
            break;
        case ColorMatrixType::kHueRotate:
            if (values.size() == 1) {
                m = HueRotate(values[0]);
            }
            break;
        case ColorMatrixType::kLuminanceToAlpha:
            m = LuminanceToAlpha();
            break;
    }
    std::array<float, 20> f{};
    std::transform(m.begin(), m.end(), f.begin(), [](double v) { return static_cast<float>(v); });
    Pixmap out(in.width(), in.height());
    const auto& source = in.pixels();
    auto& target = out.pixels();
    for (std::size_t i = 0; i < source.size(); ++i) {
        const Rgba p = Unpremultiply(source[i]);
        // Row k gives output channel k from the unpremultiplied input. The offset applies to
        // transparent pixels too, so an alpha offset of 1 makes them opaque.
        auto row = [&](int k) {
            return f[5 * k] * p.r + f[5 * k + 1] * p.g + f[5 * k + 2] * p.b + f[5 * k + 3] * p.a +
                   f[5 * k + 4];
        };
        target[i] = Premultiply(row(0), row(1), row(2), row(3));
    }
    return out;
}

Pixmap ComponentTransfer(const Pixmap& in, const std::array<TransferFunction, 4>& functions) {
    Pixmap out(in.width(), in.height());
    const auto& source = in.pixels();
    auto& target = out.pixels();
    for (std::size_t i = 0; i < source.size(); ++i) {
        const Rgba p = Unpremultiply(source[i]);
        // The functions are in r, g, b, a order. Transparent pixels go through as zeros, so an
        // alpha function with an intercept can make them visible.
        target[i] = Premultiply(Transfer(functions[0], p.r), Transfer(functions[1], p.g),
                                Transfer(functions[2], p.b), Transfer(functions[3], p.a));
    }
    return out;
}

}  // namespace svgf::effects
