/*
 * Runs each filter operation on small hand-made pixmaps whose results can be worked out on paper.
 * A test builds a Pixmap, often with Dot so that one lit pixel shows where the operation carries
 * it, calls the operation and compares single pixels through ExpectPixel or the whole picture
 * through AlphaSum. Pixmap channels are floats premultiplied by alpha, so expected values derived
 * from plain colours are multiplied by alpha before the comparison. The tests share only constants
 * and helper functions, so they can run in any order.
 */
#include "hostlib/effects/primitives.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <numeric>
#include <vector>

namespace svgf::effects {
namespace {

constexpr Rgba kOpaqueRed{1, 0, 0, 1};
// Premultiplied: full blue at alpha 0.5 is stored as 0.5 in the blue channel, not as 1.
constexpr Rgba kHalfBlue{0, 0, 0.5f, 0.5f};

// Lights the pixel at size / 2 on both axes, which is the exact centre only for odd sizes: Dot(81)
// lights (40, 40) with 40 pixels on each side. The centring checks of the blur depend on that.
Pixmap Dot(int size, Rgba colour = Rgba{1, 1, 1, 1}) {
    Pixmap p(size, size);
    p.at(size / 2, size / 2) = colour;
    return p;
}

// With a dot of alpha 1 the sum is the total weight after an operation: 1 if a blur loses nothing,
// or the count of covered pixels after a dilation. It is added up in double so that float rounding
// doesn't build up over thousands of pixels.
double AlphaSum(const Pixmap& p) {
    double sum = 0;
    for (const Rgba& q : p.pixels()) {
        sum += q.a;
    }
    return sum;
}

void ExpectPixel(const Rgba& actual, const Rgba& expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.r, expected.r, tolerance);
    EXPECT_NEAR(actual.g, expected.g, tolerance);
    EXPECT_NEAR(actual.b, expected.b, tolerance);
    EXPECT_NEAR(actual.a, expected.a, tolerance);
}

TEST(PixmapTest, Argb32RoundTripAndTransferCurves) {
    const std::vector<std::uint32_t> words{0xFF102030u, 0x80400000u, 0x00000000u};
    const Pixmap p = FromArgb32(reinterpret_cast<const std::uint8_t*>(words.data()), 3, 1, 12);
    // 0x80400000 splits into alpha 0x80 = 128 and red 0x40 = 64. The red is expected as 64 / 255,
    // not divided by the alpha, because both the words and the pixmap are premultiplied.
    ExpectPixel(p.at(1, 0), Rgba{64 / 255.0f, 0, 0, 128 / 255.0f});
    std::vector<std::uint32_t> back(3);
    ToArgb32(p, reinterpret_cast<std::uint8_t*>(back.data()), 12);
    EXPECT_EQ(back, words);

    EXPECT_NEAR(SrgbToLinear(0.5f), 0.2140f, 1e-4f);
    EXPECT_NEAR(LinearToSrgb(0.2140f), 0.5f, 1e-3f);
    Pixmap half(1, 1);
    half.at(0, 0) = Rgba{0.25f, 0.25f, 0.25f, 0.5f};  // grey 0.5 at half alpha
    // The curve applies to the plain colour, so the pixmap overload has to divide by alpha,
    // convert and multiply again: 0.25 / 0.5 = 0.5, which becomes 0.214 and is stored as 0.107.
    // Converting the stored 0.25 directly would give about 0.051. Alpha itself is left alone.
    SrgbToLinear(half);
    EXPECT_NEAR(half.at(0, 0).r, 0.2140f * 0.5f, 1e-4f);
    EXPECT_FLOAT_EQ(half.at(0, 0).a, 0.5f);
}

TEST(GaussianBlurTest, KeepsWhatItSpreadsAndStaysCentred) {
    for (const double sigma : {0.5, 1.5, 2.0, 3.0, 4.0, 7.5}) {
        SCOPED_TRACE(sigma);
        const Pixmap out = GaussianBlur(Dot(81), sigma, sigma);
        // The edge is 40 pixels from the dot, more than five deviations even at 7.5, so hardly any
        // weight can fall outside the pixmap and the sum must stay 1.
        EXPECT_NEAR(AlphaSum(out), 1.0, 1e-4);
        double mx = 0, my = 0;
        for (int y = 0; y < 81; ++y) {
            for (int x = 0; x < 81; ++x) {
                // The alphas sum to 1, as just checked, so these weighted sums are already the
                // centre of mass and need no division.
                mx += x * out.at(x, y).a;
                my += y * out.at(x, y).a;
            }
        }
        EXPECT_NEAR(mx, 40.0, 1e-3);
        EXPECT_NEAR(my, 40.0, 1e-3);
        // The spread matches the deviation (three boxes approximate it).
        double variance = 0, weight = 0;
        // Only the middle row is measured. It holds just a part of the total alpha, hence the
        // division by its own weight.
        for (int x = 0; x < 81; ++x) {
            variance += (x - 40.0) * (x - 40.0) * out.at(x, 40).a;
            weight += out.at(x, 40).a;
        }
        // The margin is relative for wide blurs and nearly constant for narrow ones: sigma 2
        // allows 4 ± 0.58, sigma 0.5 allows 0.25 ± 0.13.
        EXPECT_NEAR(variance / weight, sigma * sigma, 0.12 * sigma * sigma + 0.1);
        EXPECT_GT(out.at(40, 40).a, out.at(41, 40).a);
        EXPECT_NEAR(out.at(40, 39).a, out.at(40, 41).a, 1e-6);
    }
}

TEST(GaussianBlurTest, BoxesApproximateTheGaussian) {
    const double sigma = 5.0;
    // A vertical deviation of 0 keeps the whole blur in row 50, so the row can be compared with
    // the one-dimensional Gaussian, whose peak here is 1 / (5 * 2.507), about 0.08.
    const Pixmap out = GaussianBlur(Dot(101), sigma, 0);
    for (int x = 30; x <= 70; ++x) {
        const double expected = std::exp(-(x - 50.0) * (x - 50.0) / (2 * sigma * sigma)) /
                                (sigma * std::sqrt(2 * M_PI));
        EXPECT_NEAR(out.at(x, 50).a, expected, 0.006) << x;
    }
    EXPECT_FLOAT_EQ(out.at(50, 49).a, 0.0f);  // no vertical blur
}

TEST(GaussianBlurTest, EdgeModesAndHugeDeviations) {
    Pixmap full(20, 20);
    std::fill(full.pixels().begin(), full.pixels().end(), kOpaqueRed);
    ExpectPixel(GaussianBlur(full, 3, 3, EdgeMode::kDuplicate).at(0, 0), kOpaqueRed);
    ExpectPixel(GaussianBlur(full, 3, 3, EdgeMode::kWrap).at(0, 19), kOpaqueRed);
    // With nothing but transparency outside, the corner loses about half its weight along each
    // axis and ends near a quarter, while the two modes above fill the outside with red and keep
    // it opaque.
    EXPECT_LT(GaussianBlur(full, 3, 3, EdgeMode::kNone).at(0, 0).a, 0.5f);
    // A deviation far beyond the picture spreads it thin, in bounded work.
    const Pixmap thin = GaussianBlur(Dot(200), 1e6, 1e6);
    EXPECT_LT(thin.at(100, 100).a, 1e-3f);
}

TEST(ColorMatrixTest, Types) {
    Pixmap p(1, 1);
    p.at(0, 0) = Rgba{0.5f, 0.25f, 0, 0.5f};  // (1, 0.5, 0) at half alpha
    // Computed from the plain colour (1, 0.5, 0): 0.213 + 0.3575 = 0.5705. The expected pixel
    // holds half of that because alpha is 0.5.
    const float grey = 0.213f * 1 + 0.715f * 0.5f;
    ExpectPixel(ColorMatrix(p, ColorMatrixType::kSaturate, {0}).at(0, 0),
                Rgba{grey * 0.5f, grey * 0.5f, grey * 0.5f, 0.5f});
    ExpectPixel(ColorMatrix(p, ColorMatrixType::kHueRotate, {0}).at(0, 0), p.at(0, 0));
    ExpectPixel(ColorMatrix(p, ColorMatrixType::kHueRotate, {360}).at(0, 0), p.at(0, 0));
    // The luminance replaces the alpha and isn't scaled by the old one: 0.2125 + 0.3577 = 0.5702,
    // with the colour channels black.
    ExpectPixel(ColorMatrix(p, ColorMatrixType::kLuminanceToAlpha, {}).at(0, 0),
                Rgba{0, 0, 0, 0.2125f + 0.7154f * 0.5f});
    // Three values can't fill a matrix of 20, and such a list leaves the picture unchanged.
    ExpectPixel(ColorMatrix(p, ColorMatrixType::kMatrix, {1, 2, 3}).at(0, 0), p.at(0, 0));
    std::vector<double> swap(20, 0.0);  // red and blue exchanged
    // The rows are five entries long, for r, g, b, a and a constant. Entry 2 takes the new red
    // from blue, 6 keeps green, 10 takes the new blue from red, and 18 (row 3, column 3) keeps
    // alpha.
    swap[2] = swap[6] = swap[10] = swap[18] = 1;
    ExpectPixel(ColorMatrix(p, ColorMatrixType::kMatrix, swap).at(0, 0),
                Rgba{0, 0.25f, 0.5f, 0.5f});
}

TransferFunction Function(TransferFunction::Type type, std::vector<double> table = {}) {
    TransferFunction f;
    f.type = type;
    f.table = std::move(table);
    return f;
}

TransferFunction Linear(double slope, double intercept) {
    TransferFunction f = Function(TransferFunction::Type::kLinear);
    f.slope = slope;
    f.intercept = intercept;
    return f;
}

TransferFunction Gamma(double amplitude, double exponent, double offset) {
    TransferFunction f = Function(TransferFunction::Type::kGamma);
    f.amplitude = amplitude;
    f.exponent = exponent;
    f.offset = offset;
    return f;
}

TEST(ComponentTransferTest, Functions) {
    using Type = TransferFunction::Type;
    struct Case {
        TransferFunction function;
        float in, out;
    };
    // In the four-entry table 0.5 falls at 0.5 * 3 = 1.5, halfway between 0.5 and 1, giving 0.75.
    // The discrete table has two steps: 0.49 * 2 = 0.98 is still in the first, and an input of 1.0
    // has to stay in the last instead of running past it. An empty table acts as identity. The
    // gamma case is 2 * 0.5² + 0.1 = 0.6.
    const Case cases[] = {
        {Function(Type::kIdentity), 0.3f, 0.3f},
        {Function(Type::kTable, {0, 1}), 0.3f, 0.3f},
        {Function(Type::kTable, {1, 0}), 0.25f, 0.75f},
        {Function(Type::kTable, {0, 0.5, 1, 0}), 0.5f, 0.75f},
        {Function(Type::kTable), 0.3f, 0.3f},
        {Function(Type::kDiscrete, {0.2, 0.8}), 0.49f, 0.2f},
        {Function(Type::kDiscrete, {0.2, 0.8}), 1.0f, 0.8f},
        {Linear(2, 0.1), 0.3f, 0.7f},
        {Linear(2, 0.5), 0.3f, 1.0f},  // clamped
        {Gamma(2, 2, 0.1), 0.5f, 0.6f},
    };
    for (const Case& c : cases) {
        Pixmap p(1, 1);
        // Alpha 1 makes the stored red equal to the plain red, so the function's result can be
        // read off directly.
        p.at(0, 0) = Rgba{c.in, 0, 0, 1};
        const Pixmap out = ComponentTransfer(p, {c.function, {}, {}, {}});
        EXPECT_NEAR(out.at(0, 0).r, c.out, 1e-5f) << c.in;
    }
    // Transparent pixels are transferred too: the alpha function makes them visible.
    ExpectPixel(
        ComponentTransfer(Pixmap(1, 1), {TransferFunction{}, {}, {}, Linear(0, 1)}).at(0, 0),
        Rgba{0, 0, 0, 1});
}

TEST(CompositeTest, Operators) {
    struct Case {
        CompositeOperator op;
        Rgba expected;
    };
    // kHalfBlue composed onto kOpaqueRed.
    const Case cases[] = {
        {CompositeOperator::kOver, {0.5f, 0, 0.5f, 1}},
        {CompositeOperator::kIn, kHalfBlue},
        {CompositeOperator::kOut, {0, 0, 0, 0}},
        {CompositeOperator::kAtop, {0.5f, 0, 0.5f, 1}},
        {CompositeOperator::kXor, {0.5f, 0, 0, 0.5f}},
        {CompositeOperator::kLighter, {1, 0, 0.5f, 1}},
    };
    Pixmap a(1, 1), b(1, 1);
    a.at(0, 0) = kHalfBlue;
    b.at(0, 0) = kOpaqueRed;
    for (const Case& c : cases) {
        // Over keeps half of the red below: 0.5 * (1, 0, 0, 1) + (0, 0, 0.5, 0.5). Xor drops the
        // blue, since the backdrop is opaque, and leaves half of the red. Lighter adds both, and
        // its alpha of 1.5 is clamped to 1.
        ExpectPixel(Composite(a, b, c.op).at(0, 0), c.expected);
    }
    // k1 i1 i2 + k2 i1 + k3 i2 + k4, clamped to valid premultiplied colour.
    ExpectPixel(Composite(a, b, CompositeOperator::kArithmetic, 0, 1, 1, 0).at(0, 0),
                Rgba{1, 0, 0.5f, 1});
    ExpectPixel(Composite(a, b, CompositeOperator::kArithmetic, 0, 0, 0, 2).at(0, 0),
                Rgba{1, 1, 1, 1});
}

TEST(BlendTest, Modes) {
    struct Case {
        BlendMode mode;
        Rgba source, backdrop, expected;
    };
    const Rgba grey{0.5f, 0.5f, 0.5f, 1};
    const Rgba yellow{1, 1, 0, 1};
    // The luminosity case gives yellow, of luminosity 0.3 + 0.59 = 0.89, the grey's 0.5; keeping
    // blue at 0 leaves 0.5 / 0.89 = 0.5618 in red and green. Saturation takes the grey's zero
    // saturation but keeps 0.89, so the result is a lighter grey. Colour with the two inputs
    // exchanged must agree with the luminosity case.
    const Case cases[] = {
        {BlendMode::kNormal, grey, yellow, grey},
        {BlendMode::kMultiply, grey, yellow, {0.5f, 0.5f, 0, 1}},
        {BlendMode::kScreen, grey, yellow, {1, 1, 0.5f, 1}},
        {BlendMode::kDarken, grey, yellow, {0.5f, 0.5f, 0, 1}},
        {BlendMode::kLighten, grey, yellow, {1, 1, 0.5f, 1}},
        {BlendMode::kDifference, grey, yellow, {0.5f, 0.5f, 0.5f, 1}},
        {BlendMode::kExclusion, grey, yellow, {0.5f, 0.5f, 0.5f, 1}},
        {BlendMode::kOverlay, grey, yellow, {1, 1, 0, 1}},
        {BlendMode::kHardLight, grey, yellow, {1, 1, 0, 1}},
        {BlendMode::kColorDodge, grey, yellow, {1, 1, 0, 1}},
        {BlendMode::kColorBurn, grey, yellow, {1, 1, 0, 1}},
        {BlendMode::kLuminosity, grey, yellow, {0.5618f, 0.5618f, 0, 1}},
        {BlendMode::kSaturation, grey, yellow, {0.89f, 0.89f, 0.89f, 1}},
        {BlendMode::kColor, yellow, grey, {0.5618f, 0.5618f, 0, 1}},
        // Over a transparent backdrop every mode is plain source-over.
        {BlendMode::kMultiply, kHalfBlue, Rgba{}, kHalfBlue},
    };
    for (const Case& c : cases) {
        Pixmap s(1, 1), b(1, 1);
        s.at(0, 0) = c.source;
        b.at(0, 0) = c.backdrop;
        SCOPED_TRACE(static_cast<int>(c.mode));
        ExpectPixel(Blend(s, b, c.mode).at(0, 0), c.expected, 0.01f);
    }
}

TEST(MorphologyTest, DilateErodeAndHugeRadii) {
    // The dot at (4, 4) grows by 1 sideways and 2 up and down, to columns 3 to 5 and rows 2 to 6,
    // which makes 3 * 5 = 15 pixels. Eroding with the same radii brings back the single dot.
    const Pixmap grown = Morphology(Dot(9), true, 1, 2);
    EXPECT_FLOAT_EQ(grown.at(3, 2).a, 1.0f);
    EXPECT_FLOAT_EQ(grown.at(5, 6).a, 1.0f);
    EXPECT_FLOAT_EQ(grown.at(2, 4).a, 0.0f);
    EXPECT_FLOAT_EQ(grown.at(4, 7).a, 0.0f);
    EXPECT_NEAR(AlphaSum(grown), 15.0, 1e-6);
    EXPECT_NEAR(AlphaSum(Morphology(grown, false, 1, 2)), 1.0, 1e-6);
    Pixmap big(500, 500);
    big.at(0, 0) = kOpaqueRed;
    const Pixmap all = Morphology(big, true, 1e9, 1e9);
    ExpectPixel(all.at(499, 499), kOpaqueRed);
    ExpectPixel(Morphology(big, true, 0, 0).at(1, 1), Rgba{});
}

TEST(ConvolveMatrixTest, KernelTurnedAndParametersChecked) {
    Pixmap p(5, 1);
    p.at(2, 0) = kOpaqueRed;
    // A kernel whose weight sits at its left entry samples the right neighbour.
    ConvolveParameters shift{3, 1, {1, 0, 0}};
    shift.edge = EdgeMode::kNone;
    const auto out = ConvolveMatrix(p, shift);
    ASSERT_TRUE(out);
    // The kernel is turned by half a circle, so its left entry weighs the pixel to the right:
    // output 1 reads input 2, and the red moves one pixel left.
    ExpectPixel(out->at(1, 0), kOpaqueRed);
    ExpectPixel(out->at(2, 0), Rgba{});

    ConvolveParameters blur{3, 1, {1, 1, 1}};
    // No divisor is given, so the sum of the weights, 3, divides the result. Alpha is convolved
    // like the colours and also ends at 1/3.
    ExpectPixel(ConvolveMatrix(p, blur)->at(1, 0), Rgba{1 / 3.0f, 0, 0, 1 / 3.0f});

    // The 1000 by 1000 kernel comes with its full set of weights, so it is the size alone that has
    // it refused.
    const ConvolveParameters bad[] = {
        {0, 3, {}},
        {3, 3, {1, 2}},
        {1000, 1000, std::vector<double>(1000000, 1.0)},
        {3, 3, std::vector<double>(9, 1.0), 0, 0, 3, 0},
    };
    for (const auto& parameters : bad) {
        EXPECT_FALSE(ConvolveMatrix(p, parameters));
    }
}

TEST(TurbulenceTest, SeededBoundedAndStitched) {
    TurbulenceParameters p;
    p.baseFrequencyX = p.baseFrequencyY = 0.05;
    p.octaves = 3;
    p.fractalNoise = true;
    const Pixmap a = Turbulence(64, 64, p, Affine{});
    const Pixmap b = Turbulence(64, 64, p, Affine{});
    p.seed = 7;
    const Pixmap c = Turbulence(64, 64, p, Affine{});
    double mean = 0, differs = 0;
    for (std::size_t i = 0; i < a.pixels().size(); ++i) {
        EXPECT_EQ(a.pixels()[i].a, b.pixels()[i].a);
        EXPECT_GE(a.pixels()[i].a, 0.0f);
        EXPECT_LE(a.pixels()[i].a, 1.0f);
        // Fractal noise is centred on 0.5, which the mean over 4096 pixels has to show within 0.1.
        mean += a.pixels()[i].a;
        differs += std::abs(a.pixels()[i].a - c.pixels()[i].a);
    }
    EXPECT_NEAR(mean / a.pixels().size(), 0.5, 0.1);
    EXPECT_GT(differs, 1.0);

    // A stitched tile's right edge joins its left edge without a seam; an
    // unstitched one does not.
    auto at = [&](double x) { return Turbulence(1, 1, p, Affine{1, 0, 0, 1, x, 10}).at(0, 0).a; };
    // At frequency 0.05 a width of 32 covers 1.6 noise cells, so plain noise doesn't repeat there.
    EXPECT_GT(std::abs(at(31.999) - at(0)), 0.01f);
    p.stitchTiles = true;
    p.tileWidth = p.tileHeight = 32;
    EXPECT_NEAR(at(31.999), at(0), 1e-3f);
    // Tiles start at the user space's origin and are whole units: a tile of
    // 32.7 stitches as one of 32, wherever the pixmap lies.
    const Affine far{1, 0, 0, 1, 70, 200};
    auto alphas = [&] {
        const Pixmap noise = Turbulence(16, 8, p, far);
        std::vector<float> out;
        for (const Rgba& v : noise.pixels()) {
            out.push_back(v.a);
        }
        return out;
    };
    const std::vector<float> whole = alphas();
    p.tileWidth = p.tileHeight = 32.7;
    // Compared exactly, as both sizes must lead to the same arithmetic. The size 33 below has to
    // change the values, which shows that this patch does react to the tile size.
    EXPECT_EQ(alphas(), whole);
    p.tileWidth = p.tileHeight = 33;
    EXPECT_NE(alphas(), whole);
}

TEST(LightingTest, FlatSurfaceAndSpotCone) {
    Pixmap flat(8, 8);
    // Height comes from alpha, so a constant alpha is a level surface, and (4, 4) is far enough
    // inside to be clear of the edges.
    std::fill(flat.pixels().begin(), flat.pixels().end(), Rgba{0, 0, 0, 1});
    LightSource above;
    above.elevation = 90;
    const Rgba light{1, 0.5f, 0.25f, 1};
    ExpectPixel(DiffuseLighting(flat, 5, 0.8, light, above).at(4, 4), Rgba{0.8f, 0.4f, 0.2f, 1});
    ExpectPixel(SpecularLighting(flat, 5, 1, 10, light, above).at(4, 4), Rgba{1, 0.5f, 0.25f, 1});
    above.elevation = 30;  // a lower sun lights the flat ground less
    // On level ground the diffuse light goes with the sine of the elevation: sin 30° = 0.5.
    EXPECT_NEAR(DiffuseLighting(flat, 5, 1, light, above).at(4, 4).r, 0.5f, 1e-4f);

    LightSource spot;
    spot.type = LightSource::Type::kSpot;
    spot.x = 0, spot.y = 0, spot.z = 10;
    spot.pointsAtX = 0, spot.pointsAtY = 0, spot.pointsAtZ = 0;
    // The lamp hangs at height 10 above the origin and points straight down. Pixel (7, 7) is about
    // 9.9 away sideways, some 45 degrees off the axis and well outside the 10 degree cone, so it
    // gets no light at all.
    spot.limitingConeAngle = 10;
    const Pixmap lit = DiffuseLighting(flat, 1, 1, light, spot);
    EXPECT_GT(lit.at(0, 0).r, 0.9f);
    EXPECT_FLOAT_EQ(lit.at(7, 7).r, 0.0f);
}

TEST(MovesTest, OffsetTileAndDisplacement) {
    const Pixmap dot = Dot(5, kOpaqueRed);
    // Shifts are rounded to whole pixels: 1.4 becomes 1 and -1.6 becomes -2, so the dot goes from
    // (2, 2) to (3, 0).
    ExpectPixel(Offset(dot, 1.4, -1.6).at(3, 0), kOpaqueRed);
    // 1e300 fits no integer type, so the shift must be bounded before it is converted. The dot
    // simply leaves the picture.
    EXPECT_NEAR(AlphaSum(Offset(dot, 1e300, 0)), 0.0, 0.0);

    // The tile is the single red pixel at (2, 2), so repeating it fills all 25 pixels.
    const Pixmap tiled = Tile(dot, 2, 2, 1, 1);
    EXPECT_NEAR(AlphaSum(tiled), 25.0, 1e-6);

    Pixmap neutral(5, 5);
    std::fill(neutral.pixels().begin(), neutral.pixels().end(), Rgba{0.5f, 0.5f, 0.5f, 1});
    ExpectPixel(DisplacementMap(dot, neutral, 10, 0, 1).at(2, 2), kOpaqueRed);
    Pixmap right(5, 5);
    std::fill(right.pixels().begin(), right.pixels().end(), Rgba{1, 0.5f, 0.5f, 1});
    // The map says where to read from: red 1 gives 2 * (1 - 0.5) = 1, so pixel (1, 2) takes the
    // colour of (2, 2). A map value of 0.5 means no shift, whatever the scale.
    ExpectPixel(DisplacementMap(dot, right, 2, 0, 1).at(1, 2), kOpaqueRed);
}

TEST(DropShadowTest, ShadowUnderTheSource) {
    const Pixmap out = DropShadow(Dot(9, kHalfBlue), 0, 0, 2, 1, Rgba{0, 0, 0, 1});
    ExpectPixel(out.at(4, 4), kHalfBlue);
    // The shadow lies at (4, 4) + (2, 1), and its alpha is the source's 0.5 times the shadow
    // colour's 1.
    ExpectPixel(out.at(6, 5), Rgba{0, 0, 0, 0.5f});
}

}  // namespace
}  // namespace svgf::effects
