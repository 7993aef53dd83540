// Primitives that combine pictures: composite, blend, merge, drop shadow.
#include <algorithm>
#include <cmath>

#include "hostlib/effects/primitives.h"

namespace svgf::effects {
namespace {

// Works on premultiplied colour, so top is added unscaled: half-transparent red (0.5, 0, 0, 0.5)
// over opaque blue gives (0.5, 0, 0.5, 1).
Rgba Over(const Rgba& top, const Rgba& bottom) {
    const float k = 1.0f - top.a;
    return Rgba{top.r + bottom.r * k, top.g + bottom.g * k, top.b + bottom.b * k,
                top.a + bottom.a * k};
}

// Scaling alpha along with the colours keeps the pixel validly premultiplied for k in [0, 1].
Rgba Scaled(const Rgba& p, float k) {
    return Rgba{p.r * k, p.g * k, p.b * k, p.a * k};
}

Rgba Sum(const Rgba& p, const Rgba& q) {
    return Rgba{p.r + q.r, p.g + q.g, p.b + q.b, p.a + q.a};
}

// Alpha in [0, 1] and colour in [0, alpha], as premultiplied colour must be.
Rgba Clamped(Rgba p) {
    // Alpha comes first because it is the upper bound for the three colours.
    p.a = std::clamp(p.a, 0.0f, 1.0f);
    p.r = std::clamp(p.r, 0.0f, p.a);
    p.g = std::clamp(p.g, 0.0f, p.a);
    p.b = std::clamp(p.b, 0.0f, p.a);
    return p;
}

// Here a is the upper picture and b the lower, both premultiplied. The k values matter to the
// arithmetic operator alone.
Rgba CompositePixel(const Rgba& a, const Rgba& b, CompositeOperator op, float k1, float k2,
                    float k3, float k4) {
    switch (op) {
        case CompositeOperator::kOver:
            return Over(a, b);
        case CompositeOperator::kIn:
            return Scaled(a, b.a);
        case CompositeOperator::kOut:
            return Scaled(a, 1.0f - b.a);
        case CompositeOperator::kAtop:
            // The alphas add up to b.a, so the result keeps the lower picture's shape.
            return Sum(Scaled(a, b.a), Scaled(b, 1.0f - a.a));
        case CompositeOperator::kXor:
            // Each picture shows where the other is absent: two opaque pixels cancel to nothing,
            // and two of alpha 0.5 give 0.5.
            return Sum(Scaled(a, 1.0f - b.a), Scaled(b, 1.0f - a.a));
        case CompositeOperator::kLighter:
            return Clamped(Sum(a, b));
        case CompositeOperator::kArithmetic: {
            // The formula runs on the premultiplied channels and on alpha alike. The factors are
            // free, so a colour can come out negative or above its alpha; Clamped restores the
            // range.
            auto f = [&](float x, float y) { return k1 * x * y + k2 * x + k3 * y + k4; };
            return Clamped(Rgba{f(a.r, b.r), f(a.g, b.g), f(a.b, b.b), f(a.a, b.a)});
        }
    }
    return a;
}

// The separable blend functions on unpremultiplied channels: cb backdrop,
// cs source.
float BlendChannel(BlendMode mode, float cb, float cs) {
    switch (mode) {
        case BlendMode::kMultiply:
            return cb * cs;
        case BlendMode::kScreen:
            return cb + cs - cb * cs;
        case BlendMode::kOverlay:
            // Overlay is hard light with the two layers swapped, so the backdrop decides between
            // multiply and screen.
            return BlendChannel(BlendMode::kHardLight, cs, cb);
        case BlendMode::kDarken:
            return std::min(cb, cs);
        case BlendMode::kLighten:
            return std::max(cb, cs);
        case BlendMode::kColorDodge:
            // Tested before the source, so a black backdrop stays black even under a white source.
            // Otherwise cb = 0.25 with cs = 0.5 gives 0.5.
            if (cb <= 0.0f) {
                return 0.0f;
            }
            return cs >= 1.0f ? 1.0f : std::min(1.0f, cb / (1.0f - cs));
        case BlendMode::kColorBurn:
            // The mirror case of dodge: a white backdrop stays white even when cs is 0, and the cs
            // test below avoids the division by zero.
            if (cb >= 1.0f) {
                return 1.0f;
            }
            return cs <= 0.0f ? 0.0f : 1.0f - std::min(1.0f, (1.0f - cb) / cs);
        case BlendMode::kHardLight:
            // Both branches give cb at cs = 0.5, so there is no jump where they meet.
            return cs <= 0.5f ? cb * 2.0f * cs
                              : BlendChannel(BlendMode::kScreen, cb, 2.0f * cs - 1.0f);
        case BlendMode::kSoftLight: {
            if (cs <= 0.5f) {
                return cb - (1.0f - 2.0f * cs) * cb * (1.0f - cb);
            }
            // The polynomial and the square root both give 0.5 at cb = 0.25, so the curve is
            // continuous.
            const float d = cb <= 0.25f ? ((16.0f * cb - 12.0f) * cb + 4.0f) * cb : std::sqrt(cb);
            return cb + (2.0f * cs - 1.0f) * (d - cb);
        }
        case BlendMode::kDifference:
            return std::abs(cb - cs);
        case BlendMode::kExclusion:
            return cb + cs - 2.0f * cb * cs;
        default:
            return cs;
    }
}

struct Rgb {
    float r, g, b;
};

float Lum(Rgb c) {
    return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
}

// Pulls the channels towards the luminance until they fit in [0, 1]. The weights in Lum sum to 1,
// so the luminance is kept. For (1.2, 0.5, 0.5) it is 0.71, and red becomes 0.71 + 0.49 * 0.29 /
// 0.49 = 1.
Rgb ClipColour(Rgb c) {
    const float l = Lum(c);
    // The extremes are taken once, before any change, so the three channels shrink by the same
    // ratio.
    const float n = std::min({c.r, c.g, c.b});
    const float x = std::max({c.r, c.g, c.b});
    auto fix = [&](float v) {
        if (n < 0.0f) {
            v = l + (v - l) * l / (l - n);
        }
        if (x > 1.0f) {
            v = l + (v - l) * (1.0f - l) / (x - l);
        }
        return v;
    };
    return Rgb{fix(c.r), fix(c.g), fix(c.b)};
}

Rgb SetLum(Rgb c, float l) {
    // Adding the same d to each channel moves the luminance by exactly d; ClipColour then deals
    // with channels pushed out of range.
    const float d = l - Lum(c);
    return ClipColour(Rgb{c.r + d, c.g + d, c.b + d});
}

float Sat(Rgb c) {
    return std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b});
}

Rgb SetSat(Rgb c, float s) {
    // Sorting pointers rather than values lets the writes below land in the right channels of c,
    // which is a local copy.
    float* channels[3] = {&c.r, &c.g, &c.b};
    std::sort(channels, channels + 3, [](const float* p, const float* q) { return *p < *q; });
    float& lo = *channels[0];
    float& mid = *channels[1];
    float& hi = *channels[2];
    if (hi > lo) {
        // mid must be worked out before hi and lo are overwritten. With s = 0.8, (0.2, 0.4, 0.6)
        // becomes (0, 0.4, 0.8).
        mid = (mid - lo) * s / (hi - lo);
        hi = s;
    } else {
        // A grey has no hue to stretch, and hi - lo would be a zero divisor.
        mid = hi = 0.0f;
    }
    lo = 0.0f;
    return c;
}

// The colour parts come from one layer or the other, and SetLum runs last because SetSat changes
// the luminance.
Rgb BlendNonSeparable(BlendMode mode, Rgb cb, Rgb cs) {
    switch (mode) {
        case BlendMode::kHue:
            return SetLum(SetSat(cs, Sat(cb)), Lum(cb));
        case BlendMode::kSaturation:
            return SetLum(SetSat(cb, Sat(cs)), Lum(cb));
        case BlendMode::kColor:
            return SetLum(cs, Lum(cb));
        default:  // luminosity
            return SetLum(cb, Lum(cs));
    }
}

Rgba BlendPixel(BlendMode mode, const Rgba& s, const Rgba& b) {
    // With either alpha at zero the blend formula reduces to plain compositing, and returning here
    // avoids the divisions by alpha below.
    if (mode == BlendMode::kNormal || b.a <= 0.0f || s.a <= 0.0f) {
        return Over(s, b);
    }
    const Rgb cs{s.r / s.a, s.g / s.a, s.b / s.a};
    const Rgb cb{b.r / b.a, b.g / b.a, b.b / b.a};
    Rgb mixed{};
    // Relies on the enum order: the modes from kHue onwards are the non-separable ones.
    if (mode >= BlendMode::kHue) {
        mixed = BlendNonSeparable(mode, cb, cs);
    } else {
        mixed = Rgb{BlendChannel(mode, cb.r, cs.r), BlendChannel(mode, cb.g, cs.g),
                    BlendChannel(mode, cb.b, cs.b)};
    }
    // co = cs (1 - ab) + cb (1 - as) + as ab B(cb, cs), all premultiplied.
    const float both = s.a * b.a;
    // sp and bp are premultiplied already, while m is not, so m is scaled by the shared coverage.
    auto channel = [&](float sp, float bp, float m) {
        return sp * (1.0f - b.a) + bp * (1.0f - s.a) + both * m;
    };
    return Clamped(Rgba{channel(s.r, b.r, mixed.r), channel(s.g, b.g, mixed.g),
                        channel(s.b, b.b, mixed.b), s.a + b.a - both});
}

}  // namespace

// The result has the size of in, the upper picture; in2 is sampled at the same coordinates.
Pixmap Composite(const Pixmap& in, const Pixmap& in2, CompositeOperator op, double k1, double k2,
                 double k3, double k4) {
    Pixmap out(in.width(), in.height());
    const auto f1 = static_cast<float>(k1), f2 = static_cast<float>(k2);
    const auto f3 = static_cast<float>(k3), f4 = static_cast<float>(k4);
    for (int y = 0; y < out.height(); ++y) {
        for (int x = 0; x < out.width(); ++x) {
            out.at(x, y) = CompositePixel(in.at(x, y), in2.Sample(x, y), op, f1, f2, f3, f4);
        }
    }
    return out;
}

Pixmap Blend(const Pixmap& in, const Pixmap& in2, BlendMode mode) {
    Pixmap out(in.width(), in.height());
    for (int y = 0; y < out.height(); ++y) {
        for (int x = 0; x < out.width(); ++x) {
            out.at(x, y) = BlendPixel(mode, in.at(x, y), in2.Sample(x, y));
        }
    }
    return out;
}

Pixmap Merge(const std::vector<const Pixmap*>& layers) {
    if (layers.empty()) {
        return Pixmap();
    }
    Pixmap out(layers.front()->width(), layers.front()->height());
    // Layers run from bottom to top, each laid over what has gathered so far. The first one sets
    // the output size.
    for (const Pixmap* layer : layers) {
        for (int y = 0; y < out.height(); ++y) {
            for (int x = 0; x < out.width(); ++x) {
                out.at(x, y) = Over(layer->Sample(x, y), out.at(x, y));
            }
        }
    }
    return out;
}

Pixmap DropShadow(const Pixmap& in, double sigmaX, double sigmaY, double dx, double dy,
                  Rgba premultipliedColour) {
    Pixmap shadow(in.width(), in.height());
    for (std::size_t i = 0; i < in.pixels().size(); ++i) {
        // Only the input's alpha shapes the shadow; its colours play no part.
        shadow.pixels()[i] = Scaled(premultipliedColour, in.pixels()[i].a);
    }
    // The shadow is blurred, then moved, and the untouched input is merged last so that it lies on
    // top.
    shadow = Offset(GaussianBlur(shadow, sigmaX, sigmaY), dx, dy);
    return Merge({&shadow, &in});
}

}  // namespace svgf::effects
