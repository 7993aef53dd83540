// The filter primitives as operations on pixmaps. Every length is in device
// pixels of the pixmap (the caller maps user space onto them); every pixmap
// holds premultiplied colour in the colour space the caller chose; results
// are the size of their first input unless said otherwise. Each operation's
// work is bounded by the pixmap's size, whatever its parameters.
#pragma once

#include <array>
#include <optional>
#include <vector>

#include "hostlib/effects/pixmap.h"

namespace svgf::effects {

// What a primitive reads outside its input.
enum class EdgeMode {
    kNone,       // transparent black
    kDuplicate,  // the nearest edge pixel
    kWrap,       // the opposite edge, as if the input were tiled
};

// Gaussian blur with deviations per axis (0 leaves that axis alone). Small
// deviations convolve with the sampled Gaussian itself, larger ones with
// three box blurs, as browsers do.
Pixmap GaussianBlur(const Pixmap& in, double sigmaX, double sigmaY,
                    EdgeMode edge = EdgeMode::kNone);
// The same blur of `pixmap` itself.
void GaussianBlurInPlace(Pixmap& pixmap, double sigmaX, double sigmaY, EdgeMode edge);

// Moves the picture by whole pixels (the offsets rounded).
Pixmap Offset(const Pixmap& in, double dx, double dy);

// One colour over the whole pixmap.
Pixmap Flood(int width, int height, Rgba premultiplied);

enum class ColorMatrixType { kMatrix, kSaturate, kHueRotate, kLuminanceToAlpha };
// `values`: 20 entries for kMatrix (row by row, R G B A and offset), one for
// kSaturate and kHueRotate (degrees), none for kLuminanceToAlpha. A list of
// the wrong length leaves the picture as it is.
Pixmap ColorMatrix(const Pixmap& in, ColorMatrixType type, const std::vector<double>& values);

struct TransferFunction {
    enum class Type { kIdentity, kTable, kDiscrete, kLinear, kGamma };
    Type type = Type::kIdentity;
    std::vector<double> table;  // kTable and kDiscrete; empty acts as identity
    double slope = 1, intercept = 0;
    double amplitude = 1, exponent = 1, offset = 0;
};
// One function per channel: red, green, blue, alpha.
Pixmap ComponentTransfer(const Pixmap& in, const std::array<TransferFunction, 4>& functions);

enum class CompositeOperator { kOver, kIn, kOut, kAtop, kXor, kArithmetic, kLighter };
// `in` composed onto `in2` (both the same size).
Pixmap Composite(const Pixmap& in, const Pixmap& in2, CompositeOperator op, double k1 = 0,
                 double k2 = 0, double k3 = 0, double k4 = 0);

enum class BlendMode {
    kNormal,
    kMultiply,
    kScreen,
    kOverlay,
    kDarken,
    kLighten,
    kColorDodge,
    kColorBurn,
    kHardLight,
    kSoftLight,
    kDifference,
    kExclusion,
    kHue,
    kSaturation,
    kColor,
    kLuminosity,
};
// `in` (the source) blended onto `in2` (the backdrop).
Pixmap Blend(const Pixmap& in, const Pixmap& in2, BlendMode mode);

// The layers drawn over each other in order, the first at the bottom (all
// the size of the first; an empty list gives an empty pixmap).
Pixmap Merge(const std::vector<const Pixmap*>& layers);

// Erodes (minimum) or dilates (maximum) each channel over a box of
// (2 rx + 1) by (2 ry + 1) pixels; pixels outside the input take no part.
Pixmap Morphology(const Pixmap& in, bool dilate, double rx, double ry);

struct ConvolveParameters {
    int orderX = 3, orderY = 3;
    std::vector<double> kernel;  // orderX * orderY entries, row by row
    double divisor = 0;          // 0: the sum of the kernel, or 1 when that is 0
    double bias = 0;
    int targetX = -1, targetY = -1;  // -1: the middle
    EdgeMode edge = EdgeMode::kDuplicate;
    bool preserveAlpha = false;
};
// Nothing when the parameters are not usable (an order below 1, more than
// kMaxConvolveEntries entries, a kernel of the wrong length, a target outside
// it): the filter is then in error.
std::optional<Pixmap> ConvolveMatrix(const Pixmap& in, const ConvolveParameters& parameters);
// Entries of one kernel: the work per pixel, bounded as browsers bound it.
inline constexpr int kMaxConvolveEntries = 256;

// Maps pixmap coordinates onto the user space a primitive is defined in:
// (x, y) -> (a x + c y + e, b x + d y + f).
struct Affine {
    double a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;
};

struct TurbulenceParameters {
    double baseFrequencyX = 0, baseFrequencyY = 0;
    int octaves = 1;
    double seed = 0;
    bool fractalNoise = false;  // fractal noise rather than turbulence
    bool stitchTiles = false;
    // The size of the tile stitched to, in user units (the primitive's
    // subregion's); tiles start at the user space's origin.
    double tileWidth = 0, tileHeight = 0;
};
// Perlin turbulence sampled where Chromium samples it (each pixel's centre
// mapped into user space, moved by half a user unit along both axes);
// the result is unpremultiplied noise, premultiplied.
Pixmap Turbulence(int width, int height, const TurbulenceParameters& parameters,
                  const Affine& toUser);

struct LightSource {
    enum class Type { kDistant, kPoint, kSpot };
    Type type = Type::kDistant;
    double azimuth = 0, elevation = 0;  // degrees, for kDistant
    double x = 0, y = 0, z = 0;         // pixels, for kPoint and kSpot
    double pointsAtX = 0, pointsAtY = 0, pointsAtZ = 0;
    double spotExponent = 1;
    std::optional<double> limitingConeAngle;  // degrees
};
// The alpha channel of `in` taken as a height map lit by `light`; `colour`
// is the unpremultiplied light colour in the pixmap's colour space.
Pixmap DiffuseLighting(const Pixmap& in, double surfaceScale, double diffuseConstant, Rgba colour,
                       const LightSource& light);
Pixmap SpecularLighting(const Pixmap& in, double surfaceScale, double specularConstant,
                        double specularExponent, Rgba colour, const LightSource& light);

// Moves each pixel of `in` by `scale` times the map's channels (0 red ...
// 3 alpha, unpremultiplied) less one half.
Pixmap DisplacementMap(const Pixmap& in, const Pixmap& map, double scale, int xChannel,
                       int yChannel);

// Repeats the rectangle (x, y, w, h) of `in` over a pixmap of the same size,
// with one copy exactly where the rectangle is.
Pixmap Tile(const Pixmap& in, int x, int y, int w, int h);

// The shadow of `in` (its alpha blurred, moved and coloured) under `in`.
Pixmap DropShadow(const Pixmap& in, double sigmaX, double sigmaY, double dx, double dy,
                  Rgba premultipliedColour);

}  // namespace svgf::effects
