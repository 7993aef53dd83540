#include "convert/affine.h"

#include <cmath>
#include <numbers>

namespace svgf {
namespace {

constexpr double kRadiansPerDegree = std::numbers::pi / 180.0;

// Relative tolerance under which two columns count as orthogonal: composed
// rotations leave rounding noise of a few ulps, never a visible skew.
constexpr double kOrthogonalTolerance = 1e-9;

// sin and cos that are exact at multiples of 90 degrees, so rotate(90)
// composes to a matrix without rounding noise.
void SinCosDegrees(double degrees, double& s, double& c) {
    const double turns = degrees / 90.0;
    if (std::isfinite(turns) && turns == std::round(turns)) {
        static constexpr double kSin[4] = {0.0, 1.0, 0.0, -1.0};
        static constexpr double kCos[4] = {1.0, 0.0, -1.0, 0.0};
        const long quarter = static_cast<long>(std::fmod(turns, 4.0) + 4.0) % 4;
        s = kSin[quarter];
        c = kCos[quarter];
        return;
    }
    s = std::sin(degrees * kRadiansPerDegree);
    c = std::cos(degrees * kRadiansPerDegree);
}

// Rounding noise of composing and splitting (an angle of 29.999999999999996
// for rotate(30), a scale of 0.9999999999999999) is taken off: values are
// rounded to `digits` decimal places (through exact powers of ten, so that
// 30 comes out as 30). Nothing that small shows in a drawing, and placements
// read back as written.
double RoundToDecimals(double value, int digits) {
    if (!std::isfinite(value) || value == 0.0 || digits > 22 || digits < -22) {
        return value;
    }
    const double power = std::pow(10.0, std::abs(digits));  // exact up to 1e22
    const double rounded =
        digits >= 0 ? std::round(value * power) / power : std::round(value / power) * power;
    return std::isfinite(rounded) ? rounded + 0.0 : value;
}

// Angles to a billionth of a degree.
double SnapDegrees(double value) {
    return RoundToDecimals(value, 9);
}

// Scales to twelve significant digits.
double SnapScale(double value) {
    if (value == 0.0 || !std::isfinite(value)) {
        return value;
    }
    const int magnitude = static_cast<int>(std::floor(std::log10(std::fabs(value))));
    return RoundToDecimals(value, 11 - magnitude);
}

}  // namespace

Affine Affine::Rotate(double degrees, double cx, double cy) {
    double s = 0.0;
    double c = 1.0;
    SinCosDegrees(degrees, s, c);
    const Affine turn{c, s, -s, c, 0.0, 0.0};
    if (cx == 0.0 && cy == 0.0) {
        return turn;
    }
    return Translate(cx, cy) * turn * Translate(-cx, -cy);
}

Affine Affine::SkewX(double degrees) {
    return {1.0, 0.0, std::tan(degrees * kRadiansPerDegree), 1.0, 0.0, 0.0};
}

Affine Affine::SkewY(double degrees) {
    return {1.0, std::tan(degrees * kRadiansPerDegree), 0.0, 1.0, 0.0, 0.0};
}

Affine Affine::FromNode(const TransformNode& node) {
    const auto& v = node.values;
    switch (node.type) {
        case TransformType::kTranslate:
            return Translate(v[0], v[1]);
        case TransformType::kScale:
            return Scale(v[0], v[1]);
        case TransformType::kRotate:
            return Rotate(v[0], v[1], v[2]);
        case TransformType::kSkewX:
            return SkewX(v[0]);
        case TransformType::kSkewY:
            return SkewY(v[0]);
        case TransformType::kMatrix:
            return {v[0], v[1], v[2], v[3], v[4], v[5]};
    }
    return {};
}

Affine Affine::FromList(const TransformList& list) {
    Affine m;
    for (const TransformNode& node : list) {
        m = m * FromNode(node);
    }
    return m;
}

Affine Affine::operator*(const Affine& inner) const {
    return {a * inner.a + c * inner.b,     b * inner.a + d * inner.b,
            a * inner.c + c * inner.d,     b * inner.c + d * inner.d,
            a * inner.e + c * inner.f + e, b * inner.e + d * inner.f + f};
}

std::optional<Affine> Affine::Inverse() const {
    const double det = Determinant();
    if (det == 0.0 || !std::isfinite(det)) {
        return std::nullopt;
    }
    return Affine{
        d / det, -b / det, -c / det, a / det, (c * f - d * e) / det, (b * e - a * f) / det};
}

bool Affine::IsIdentity() const {
    return a == 1.0 && b == 0.0 && c == 0.0 && d == 1.0 && e == 0.0 && f == 0.0;
}

double Affine::LineScale() const {
    return std::sqrt(std::fabs(Determinant()));
}

std::optional<Affine::Placement> Affine::Decompose() const {
    const double sx = std::hypot(a, b);
    const double columnC = std::hypot(c, d);
    const double det = Determinant();
    if (!(sx > 0.0) || !(columnC > 0.0) || !std::isfinite(det) || det == 0.0) {
        return std::nullopt;
    }
    if (std::fabs(a * c + b * d) > kOrthogonalTolerance * sx * columnC) {
        return std::nullopt;
    }
    Placement p;
    p.sx = SnapScale(sx);
    p.sy = SnapScale(det / sx);  // negative when the matrix mirrors
    p.rotateDegrees = SnapDegrees(std::atan2(b, a) / kRadiansPerDegree);
    p.tx = e;
    p.ty = f;
    return p;
}

}  // namespace svgf
