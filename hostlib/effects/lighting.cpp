// Diffuse and specular lighting: the input's alpha is a height map whose
// surface normals (Sobel gradients) are lit by a distant, point or spot light.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "hostlib/effects/primitives.h"

namespace svgf::effects {
namespace {

struct Vec {
    double x, y, z;
};

Vec Normalised(Vec v) {
    const double length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    return length > 0 ? Vec{v.x / length, v.y / length, v.z / length} : Vec{0, 0, 0};
}

double Dot(Vec a, Vec b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

double Radians(double degrees) {
    return degrees * std::numbers::pi / 180.0;
}

// The surface normal at (x, y): Sobel gradients of the alpha, the edges read
// as if the nearest pixel went on.
Vec Normal(const Pixmap& in, int x, int y, double surfaceScale) {
    auto a = [&](int dx, int dy) {
        const int sx = std::clamp(x + dx, 0, in.width() - 1);
        const int sy = std::clamp(y + dy, 0, in.height() - 1);
        return static_cast<double>(in.at(sx, sy).a);
    };
    const double nx = (a(1, -1) + 2 * a(1, 0) + a(1, 1)) - (a(-1, -1) + 2 * a(-1, 0) + a(-1, 1));
    const double ny = (a(-1, 1) + 2 * a(0, 1) + a(1, 1)) - (a(-1, -1) + 2 * a(0, -1) + a(1, -1));
    return Normalised(Vec{-surfaceScale * nx / 4.0, -surfaceScale * ny / 4.0, 1.0});
}

// The unit vector towards the light and the light's colour at a point of
// the surface.
struct Incident {
    Vec towards;
    Rgba colour;
};

Incident Light(const LightSource& light, Rgba colour, double x, double y, double z) {
    if (light.type == LightSource::Type::kDistant) {
        const double az = Radians(light.azimuth);
        const double el = Radians(light.elevation);
        return Incident{Vec{std::cos(az) * std::cos(el), std::sin(az) * std::cos(el), std::sin(el)},
                        colour};
    }
    const Vec l = Normalised(Vec{light.x - x, light.y - y, light.z - z});
    if (light.type == LightSource::Type::kPoint) {
        return Incident{l, colour};
    }
    const Vec s = Normalised(
        Vec{light.pointsAtX - light.x, light.pointsAtY - light.y, light.pointsAtZ - light.z});
    const double minusLDotS = -Dot(l, s);
    if (minusLDotS <= 0) {
        return Incident{l, Rgba{}};
    }
    double k = std::pow(minusLDotS, light.spotExponent);
    if (light.limitingConeAngle) {
        // The cone's edge fades over a small range of the angle's cosine, as
        // browsers draw it, instead of cutting off.
        constexpr double kEdge = 0.016;
        const double limit = std::cos(Radians(*light.limitingConeAngle));
        if (minusLDotS < limit) {
            return Incident{l, Rgba{}};
        }
        if (minusLDotS < limit + kEdge) {
            k *= (minusLDotS - limit) / kEdge;
        }
    }
    const auto f = static_cast<float>(k);
    return Incident{l, Rgba{colour.r * f, colour.g * f, colour.b * f, 1}};
}

template <class Shade>
Pixmap Lit(const Pixmap& in, double surfaceScale, Rgba colour, const LightSource& light,
           Shade shade) {
    Pixmap out(in.width(), in.height());
    for (int y = 0; y < in.height(); ++y) {
        for (int x = 0; x < in.width(); ++x) {
            const Vec n = Normal(in, x, y, surfaceScale);
            const double z = surfaceScale * in.at(x, y).a;
            const Incident incident = Light(light, colour, x, y, z);
            out.at(x, y) = shade(n, incident);
        }
    }
    return out;
}

float Channel(double v) {
    return static_cast<float>(std::clamp(v, 0.0, 1.0));
}

}  // namespace

Pixmap DiffuseLighting(const Pixmap& in, double surfaceScale, double diffuseConstant, Rgba colour,
                       const LightSource& light) {
    return Lit(in, surfaceScale, colour, light, [&](Vec n, const Incident& l) {
        const double k = diffuseConstant * Dot(n, l.towards);
        return Rgba{Channel(k * l.colour.r), Channel(k * l.colour.g), Channel(k * l.colour.b),
                    1.0f};
    });
}

Pixmap SpecularLighting(const Pixmap& in, double surfaceScale, double specularConstant,
                        double specularExponent, Rgba colour, const LightSource& light) {
    return Lit(in, surfaceScale, colour, light, [&](Vec n, const Incident& l) {
        const Vec h = Normalised(Vec{l.towards.x, l.towards.y, l.towards.z + 1.0});
        const double nh = Dot(n, h);
        const double k = nh > 0 ? specularConstant * std::pow(nh, specularExponent) : 0.0;
        const float r = Channel(k * l.colour.r);
        const float g = Channel(k * l.colour.g);
        const float b = Channel(k * l.colour.b);
        // The channels stand as they are, premultiplied by the brightest one.
        return Rgba{r, g, b, std::max({r, g, b})};
    });
}

}  // namespace svgf::effects
