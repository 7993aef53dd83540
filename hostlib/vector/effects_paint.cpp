/*
 * Applies a group's stored effects to a cairo layer, with helpers that turn a surface into mask
 * coverage and place or blend content. PlanFilter comes first and settles the matrix, the region
 * and how far pixels may read; FilterLayerBox takes that plan and gives a whole-pixel box for the
 * layer. RunFilterOnLayer needs the same plan and box, since the box's corner is the origin that
 * turns device coordinates into layer pixels. It translates the packed primitives into operations
 * for the filter graph and writes the result over the layer.
 */
#include "hostlib/vector/effects_paint.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>
#include <vector>

#include "hostlib/effects/filter_graph.h"
#include "hostlib/effects/primitives.h"
#include "hostlib/vector/vk_limits.h"

namespace svgf::vk {
namespace {

namespace fx = svgf::effects;

// Marks a reach without a bound. Once in the margin it survives further sums, and FilterLayerBox
// then does not trim the layer by its `reach` box.
constexpr double kInfinite = std::numeric_limits<double>::infinity();

// A primitive copied out of the store: an array of the packed record puts
// every other element's doubles at addresses they cannot be read from.
struct alignas(8) AlignedPrimitive : VkFilterPrimitive {};

// Copying bytes needs no alignment at the source, and going through the base type keeps the size
// that of the record, not of the padded struct. The copy is shallow: `values` still points to the
// same list as the stored record's.
AlignedPrimitive PrimitiveAt(const StoredEffects& effects, std::size_t i) {
    AlignedPrimitive p;
    std::memcpy(static_cast<VkFilterPrimitive*>(&p), &effects.primitives[i],
                sizeof(VkFilterPrimitive));
    return p;
}

// The record goes column by column, xx, yx, xy, yy, tx, ty: a point maps to (m0 x + m2 y + m4, m1
// x + m3 y + m5).
Affine FromRecord(const double m[6]) {
    return Affine{m[0], m[1], m[2], m[3], m[4], m[5]};
}

// The device box of rectangle (x, y, w, h): fractions of `members` in box
// units, otherwise user space mapped by `toDevice`.
Box DeviceRect(const double r[4], bool boxUnits, const Affine& toDevice, const Box& members) {
    Box out;
    // A rectangle without area gives the empty box; the negated comparisons also catch NaN sizes.
    if (!(r[2] > 0) || !(r[3] > 0))
        return out;
    if (boxUnits) {
        if (members.Empty())
            return out;
        // Members from x 10 to 110 with r[0] = -0.1 and r[2] = 1.2 give x 0 to 120: 10 - 0.1 * 100
        // and 10 + 1.1 * 100.
        const double w = members.x1 - members.x0, h = members.y1 - members.y0;
        out.Add(Pt{members.x0 + r[0] * w, members.y0 + r[1] * h});
        out.Add(Pt{members.x0 + (r[0] + r[2]) * w, members.y0 + (r[1] + r[3]) * h});
        return out;
    }
    // All four corners are mapped, since under rotation or skew two opposite ones do not bound the
    // shape. The result is the upright box around it.
    for (Pt p : {Pt{r[0], r[1]}, Pt{r[0] + r[2], r[1]}, Pt{r[0], r[1] + r[3]},
                 Pt{r[0] + r[2], r[1] + r[3]}})
        out.Add(toDevice.Apply(p));
    return out;
}

// How lengths of the primitives' units become device pixels, per axis.
struct Units {
    double sx = 1, sy = 1;  // a length along x, along y
    Affine toDevice;
    bool box = false;
    Box members;

    double X(double v) const { return v * sx; }
    double Y(double v) const { return v * sy; }
    // A vector (dx, dy) in device pixels.
    Pt Vector(double dx, double dy) const {
        // A displacement takes the linear part of the matrix and leaves out tx and ty, which would
        // add the content's position to it. In box units the axes stay upright, so the two factors
        // are enough.
        if (box)
            return {dx * sx, dy * sy};
        return {toDevice.xx * dx + toDevice.xy * dy, toDevice.yx * dx + toDevice.yy * dy};
    }
};

// In box units one unit is the full width or height of the members, so 0.1 on a box 200 pixels
// wide is 20 pixels. Otherwise the factors are the lengths of the matrix's columns, which hold
// under rotation too: xx = 3 and yx = 4 give sx = 5.
Units UnitsOf(const StoredEffects& e, const FilterPlan& plan) {
    Units u;
    u.toDevice = plan.toDevice;
    u.members = plan.members;
    u.box = e.record.primitiveBoxUnits != 0;
    // With no members there is no box to measure, so the factors come from the matrix although
    // `box` stays set.
    if (u.box && !plan.members.Empty()) {
        u.sx = plan.members.x1 - plan.members.x0;
        u.sy = plan.members.y1 - plan.members.y0;
    } else {
        const Affine& m = plan.toDevice;
        u.sx = std::hypot(m.xx, m.yx);
        u.sy = std::hypot(m.xy, m.yy);
    }
    return u;
}

// How far, in device pixels, an output pixel of the primitive reads its input.
double Reach(const VkFilterPrimitive& p, const Units& u) {
    // The larger factor is used for both axes, so one distance covers them where they scale
    // differently.
    const double s = std::max(u.sx, u.sy);
    switch (p.type) {
        case kVkFxGaussianBlur:
            // Three deviations hold nearly all of a Gaussian's weight. A deviation of 4 at factor
            // 2 reaches 3 * 2 * 4 + 2 = 26 pixels.
            return 3 * s * std::max(std::abs(p.params[0]), std::abs(p.params[1])) + 2;
        case kVkFxDropShadow:
            // The shadow is both blurred and moved, so the two distances add up.
            return 3 * s * std::max(std::abs(p.params[2]), std::abs(p.params[3])) +
                   s * std::hypot(p.params[0], p.params[1]) + 2;
        case kVkFxOffset:
            return s * std::hypot(p.params[0], p.params[1]) + 1;
        case kVkFxMorphology:
            return s * std::max(std::abs(p.params[0]), std::abs(p.params[1])) + 1;
        case kVkFxConvolveMatrix:
            // The order counts kernel cells, which MakePrimitive hands over unscaled, so the
            // units' factors play no part.
            return std::max(p.modes[0], p.modes[1]) + 1;
        case kVkFxDiffuseLighting:
        case kVkFxSpecularLighting:
            return 2;
        case kVkFxDisplacementMap:
            // A pixel is fetched from the scale times a channel value less 0.5, so half the scale
            // is the furthest it moves along an axis.
            return s * std::abs(p.params[0]) / 2 + 1;
        case kVkFxTile:
            // A tile can repeat pixels from anywhere in the layer, so no finite margin would do.
            return kInfinite;
        default:
            return 0;
    }
}

fx::Rgba Premultiplied(double r, double g, double b, double a, bool linear) {
    // The curve to linear light must come before the product with alpha, as it is defined on plain
    // channel values. Red 1 at alpha 0.5 ends as 0.5; values outside 0 to 1 are clamped first.
    auto channel = [linear](double v) {
        const auto f = static_cast<float>(std::clamp(v, 0.0, 1.0));
        return linear ? fx::SrgbToLinear(f) : f;
    };
    const auto alpha = static_cast<float>(std::clamp(a, 0.0, 1.0));
    return fx::Rgba{channel(r) * alpha, channel(g) * alpha, channel(b) * alpha, alpha};
}

fx::EdgeMode Edge(std::int32_t mode) {
    return mode == 1   ? fx::EdgeMode::kDuplicate
           : mode == 2 ? fx::EdgeMode::kWrap
                       : fx::EdgeMode::kNone;
}

// An owned copy for the operations to capture, empty where the record has no list.
std::vector<double> ValuesOf(const VkFilterPrimitive& p) {
    return p.values ? std::vector<double>(p.values, p.values + p.valueCount)
                    : std::vector<double>{};
}

// The four transfer functions packed in a componentTransfer's values.
std::array<fx::TransferFunction, 4> TransferFunctions(const std::vector<double>& v) {
    // The list is four runs, each of 7 numbers (type, five coefficients, table length) followed by
    // its table. A first function with 3 table entries takes 10 values, so the second starts at
    // index 10. Where the list ends early, the functions left keep their initial state.
    std::array<fx::TransferFunction, 4> functions{};
    std::size_t at = 0;
    for (fx::TransferFunction& f : functions) {
        if (at + 7 > v.size())
            break;
        const int type = static_cast<int>(v[at]);
        using Type = fx::TransferFunction::Type;
        f.type = type == 1   ? Type::kTable
                 : type == 2 ? Type::kDiscrete
                 : type == 3 ? Type::kLinear
                 : type == 4 ? Type::kGamma
                             : Type::kIdentity;
        f.slope = v[at + 1];
        f.intercept = v[at + 2];
        f.amplitude = v[at + 3];
        f.exponent = v[at + 4];
        f.offset = v[at + 5];
        const auto n = static_cast<std::size_t>(std::max(0.0, v[at + 6]));
        at += 7;
        // The table length comes from the data, so it is cut at the end of the list; a negative
        // one has already become 0.
        const std::size_t end = std::min(v.size(), at + n);
        f.table.assign(v.begin() + static_cast<std::ptrdiff_t>(at),
                       v.begin() + static_cast<std::ptrdiff_t>(end));
        at = end;
    }
    return functions;
}

fx::InputRef InputOf(std::int32_t in) {
    using Kind = fx::InputRef::Kind;
    switch (in) {
        case kVkFxInPrevious:
            return {Kind::kPrevious, 0};
        case kVkFxInSourceGraphic:
            return {Kind::kSourceGraphic, 0};
        case kVkFxInSourceAlpha:
            return {Kind::kSourceAlpha, 0};
        case kVkFxInNothing:
            return {Kind::kNothing, 0};
        default:
            // A value that is none of the named constants is the index of another primitive's
            // result.
            return {Kind::kResult, in};
    }
}

using Inputs = std::vector<const fx::Pixmap*>;

// The primitive as an operation on the layer's pixmaps (whose pixel (0, 0)
// is device pixel `origin`); `inputRect` is the subregion of its first input
// and `ownBox` its own, in device pixels before they are whole.
fx::FilterPrimitive MakePrimitive(const VkFilterPrimitive& p, const Units& u, Pt origin, int width,
                                  int height, fx::PixelRect inputRect, const Box& ownBox,
                                  cairo_surface_t* image) {
    // Starts as an operation with the single input `in1`. The cases below append `in2`, or clear
    // the list for primitives that make their own picture, so in[0] and in[1] inside the lambdas
    // follow the order of these pushes.
    fx::FilterPrimitive out;
    out.linearRgb = p.linearRgb != 0;
    out.inputs.push_back(InputOf(p.in1));
    const bool linear = out.linearRgb;
    const VkFilterPrimitive q = p;  // a copy: the operations keep no pointer into the store
    // Lambdas that need the list capture this vector; the `values` pointer inside `q` is not for
    // them to read.
    const std::vector<double> values = ValuesOf(p);
    switch (p.type) {
        case kVkFxGaussianBlur:
            out.run = [q, u](const Inputs& in) -> std::optional<fx::Pixmap> {
                return fx::GaussianBlur(*in[0], u.X(std::abs(q.params[0])),
                                        u.Y(std::abs(q.params[1])), Edge(q.modes[0]));
            };
            // The same blur written over the pixmap it is given. Its arguments must stay equal to
            // those of `run`, or the two ways would give different pictures.
            out.runInPlace = [q, u](fx::Pixmap& pixmap) {
                fx::GaussianBlurInPlace(pixmap, u.X(std::abs(q.params[0])),
                                        u.Y(std::abs(q.params[1])), Edge(q.modes[0]));
            };
            break;
        case kVkFxOffset:
            out.run = [q, u](const Inputs& in) -> std::optional<fx::Pixmap> {
                // The offset is mapped as a vector, so under a rotated matrix it turns with the
                // content, while blur deviations are just scaled per axis.
                const Pt d = u.Vector(q.params[0], q.params[1]);
                return fx::Offset(*in[0], d.x, d.y);
            };
            break;
        case kVkFxDropShadow:
            out.run = [q, u, linear](const Inputs& in) -> std::optional<fx::Pixmap> {
                const Pt d = u.Vector(q.params[0], q.params[1]);
                return fx::DropShadow(
                    *in[0], u.X(std::abs(q.params[2])), u.Y(std::abs(q.params[3])), d.x, d.y,
                    Premultiplied(q.params[4], q.params[5], q.params[6], q.params[7], linear));
            };
            break;
        case kVkFxFlood:
            // With no input there is no pixmap to take a size from, so the layer's width and
            // height are captured instead.
            out.inputs.clear();
            out.run = [q, width, height, linear](const Inputs&) -> std::optional<fx::Pixmap> {
                return fx::Flood(
                    width, height,
                    Premultiplied(q.params[0], q.params[1], q.params[2], q.params[3], linear));
            };
            break;
        case kVkFxColorMatrix:
            out.run = [q, values](const Inputs& in) -> std::optional<fx::Pixmap> {
                using T = fx::ColorMatrixType;
                const T type = q.modes[0] == 1   ? T::kSaturate
                               : q.modes[0] == 2 ? T::kHueRotate
                               : q.modes[0] == 3 ? T::kLuminanceToAlpha
                                                 : T::kMatrix;
                return fx::ColorMatrix(*in[0], type, values);
            };
            break;
        case kVkFxComponentTransfer:
            out.run = [values](const Inputs& in) -> std::optional<fx::Pixmap> {
                return fx::ComponentTransfer(*in[0], TransferFunctions(values));
            };
            break;
        case kVkFxComposite:
            out.inputs.push_back(InputOf(p.in2));
            out.run = [q](const Inputs& in) -> std::optional<fx::Pixmap> {
                using Op = fx::CompositeOperator;
                // The table's order is the record's numbering of the operators. The clamp keeps
                // the index inside it: mode 9 becomes the last, lighter, and -1 the first, over.
                const Op ops[] = {Op::kOver, Op::kIn,         Op::kOut,    Op::kAtop,
                                  Op::kXor,  Op::kArithmetic, Op::kLighter};
                const Op op = ops[std::clamp(q.modes[0], 0, 6)];
                return fx::Composite(*in[0], *in[1], op, q.params[0], q.params[1], q.params[2],
                                     q.params[3]);
            };
            break;
        case kVkFxBlend:
            out.inputs.push_back(InputOf(p.in2));
            out.run = [q](const Inputs& in) -> std::optional<fx::Pixmap> {
                // The cast relies on fx::BlendMode numbering its modes as the record does, from 0
                // to 15.
                return fx::Blend(*in[0], *in[1],
                                 static_cast<fx::BlendMode>(std::clamp(q.modes[0], 0, 15)));
            };
            break;
        case kVkFxMerge:
            out.inputs.clear();
            // The inputs are stored as doubles in the value list and mean the same as `in1` does
            // elsewhere: a named constant or a result index. `in1` itself plays no part in a
            // merge.
            for (double v : values)
                out.inputs.push_back(InputOf(static_cast<std::int32_t>(v)));
            out.run = [width, height](const Inputs& in) -> std::optional<fx::Pixmap> {
                if (in.empty())
                    return fx::Pixmap(width, height);
                return fx::Merge(in);
            };
            break;
        case kVkFxMorphology:
            out.run = [q, u](const Inputs& in) -> std::optional<fx::Pixmap> {
                // A negative radius is an error; zero on both axes passes the input.
                if (q.params[0] < 0 || q.params[1] < 0)
                    return std::nullopt;
                return fx::Morphology(*in[0], q.modes[0] == 1, u.X(q.params[0]), u.Y(q.params[1]));
            };
            break;
        case kVkFxConvolveMatrix:
            out.run = [q, values](const Inputs& in) -> std::optional<fx::Pixmap> {
                fx::ConvolveParameters c;
                // Order and target count kernel cells and go through unscaled, which Reach relies
                // on for its margin.
                c.orderX = q.modes[0];
                c.orderY = q.modes[1];
                c.targetX = q.modes[2];
                c.targetY = q.modes[3];
                c.edge = Edge(q.modes[4]);
                c.preserveAlpha = q.modes[5] != 0;
                c.kernel = values;
                c.divisor = q.params[0];
                c.bias = q.params[1];
                return fx::ConvolveMatrix(*in[0], c);
            };
            break;
        case kVkFxDiffuseLighting:
        case kVkFxSpecularLighting:
            out.run = [q, u, origin, values,
                       linear](const Inputs& in) -> std::optional<fx::Pixmap> {
                fx::LightSource light;
                light.type = q.modes[0] == 1   ? fx::LightSource::Type::kPoint
                             : q.modes[0] == 2 ? fx::LightSource::Type::kSpot
                                               : fx::LightSource::Type::kDistant;
                // Params 6 and 7 have two readings: the angles of a distant light, or x and y of a
                // point or spot light. Both are filled in here, and the type set above tells which
                // one counts.
                light.azimuth = q.params[6];
                light.elevation = q.params[7];
                // A height lies along neither axis, so it scales by the geometric mean of the two
                // factors: 2 and 8 give 4.
                const double zScale = std::sqrt(u.sx * u.sy);
                auto place = [&](double x, double y, double z, double& px, double& py, double& pz) {
                    // A light's position goes to device pixels and then, less the origin, to the
                    // layer's own pixels, the coordinates of the input pixmap.
                    const Pt d = u.box ? Pt{u.members.x0 + x * u.sx, u.members.y0 + y * u.sy}
                                       : u.toDevice.Apply(Pt{x, y});
                    px = d.x - origin.x;
                    py = d.y - origin.y;
                    pz = z * zScale;
                };
                place(q.params[6], q.params[7], q.params[8], light.x, light.y, light.z);
                place(q.params[9], q.params[10], q.params[11], light.pointsAtX, light.pointsAtY,
                      light.pointsAtZ);
                // The list may be short or empty: the spot exponent comes first, then the cone
                // angle, and a missing one keeps the default of LightSource.
                if (!values.empty())
                    light.spotExponent = values[0];
                if (values.size() >= 2)
                    light.limitingConeAngle = values[1];
                const fx::Rgba colour =
                    Premultiplied(q.params[3], q.params[4], q.params[5], 1, linear);
                if (q.type == kVkFxDiffuseLighting)
                    return fx::DiffuseLighting(*in[0], q.params[0], q.params[1], colour, light);
                return fx::SpecularLighting(*in[0], q.params[0], q.params[1], q.params[2], colour,
                                            light);
            };
            break;
        case kVkFxDisplacementMap:
            out.inputs.push_back(InputOf(p.in2));
            out.run = [q, u](const Inputs& in) -> std::optional<fx::Pixmap> {
                // One scale serves both directions, so it too takes the geometric mean of the
                // factors. The channel selectors are clamped to the four channels, 0 to 3.
                return fx::DisplacementMap(*in[0], *in[1], q.params[0] * std::sqrt(u.sx * u.sy),
                                           std::clamp(q.modes[0], 0, 3),
                                           std::clamp(q.modes[1], 0, 3));
            };
            break;
        case kVkFxTile:
            // The input's subregion is the tile.
            out.run = [inputRect](const Inputs& in) -> std::optional<fx::Pixmap> {
                return fx::Tile(*in[0], inputRect.x, inputRect.y, inputRect.width,
                                inputRect.height);
            };
            break;
        case kVkFxTurbulence:
            out.inputs.clear();
            out.run = [q, u, origin, width, height,
                       ownBox](const Inputs&) -> std::optional<fx::Pixmap> {
                fx::TurbulenceParameters t;
                t.baseFrequencyX = q.params[0];
                t.baseFrequencyY = q.params[1];
                t.seed = q.params[2];
                t.octaves = q.modes[0];
                t.fractalNoise = q.modes[1] != 0;
                t.stitchTiles = q.modes[2] != 0;
                // Pixmap pixels to device pixels to the filter's user space.
                const Affine& m = u.toDevice;
                // The noise is a function of user space, so pixels are mapped back through the
                // inverse matrix. Where there is none, the result is a new pixmap without noise.
                const double det = m.xx * m.yy - m.xy * m.yx;
                if (!(std::abs(det) > 0))
                    return fx::Pixmap(width, height);
                fx::Affine toUser;
                toUser.a = m.yy / det;
                toUser.b = -m.yx / det;
                toUser.c = -m.xy / det;
                toUser.d = m.xx / det;
                // Pixel (0, 0) lies at `origin`; taking the matrix's translation away before the
                // inverse gives its user position. With a scale of 2, tx = 10 and an origin at 30
                // that is (30 - 10) / 2 = 10.
                const double ex = origin.x - m.tx, ey = origin.y - m.ty;
                toUser.e = toUser.a * ex + toUser.c * ey;
                toUser.f = toUser.b * ex + toUser.d * ey;
                if (t.stitchTiles) {
                    // The tile is the primitive's subregion in user units: as
                    // given, or (in box units, or the region's) its device box
                    // mapped back, exact where the user space is not rotated.
                    if (!u.box && q.subregion[2] >= 0 && q.subregion[3] >= 0) {
                        t.tileWidth = q.subregion[2];
                        t.tileHeight = q.subregion[3];
                    } else {
                        const double dx = ownBox.x1 - ownBox.x0, dy = ownBox.y1 - ownBox.y0;
                        // Adding absolute parts gives the extent of the mapped box whatever the
                        // signs. At a scale of 2 a box 200 pixels wide becomes a tile 100 units
                        // wide.
                        t.tileWidth = std::abs(toUser.a * dx) + std::abs(toUser.c * dy);
                        t.tileHeight = std::abs(toUser.b * dx) + std::abs(toUser.d * dy);
                    }
                }
                return fx::Turbulence(width, height, t, toUser);
            };
            break;
        default:  // feImage: what the painter drew of its element, or nothing
            out.inputs.clear();
            out.run = [width, height, image, linear](const Inputs&) -> std::optional<fx::Pixmap> {
                if (image == nullptr)
                    return fx::Pixmap(width, height);
                // cairo may hold drawing back, so it is flushed before the bytes are read. They
                // are read with the layer's width and height, so the image must be an ARGB32
                // surface at least that large.
                cairo_surface_flush(image);
                fx::Pixmap picture = fx::FromArgb32(cairo_image_surface_get_data(image), width,
                                                    height, cairo_image_surface_get_stride(image));
                // Drawn in sRGB; the primitive works in its own space.
                if (linear)
                    fx::SrgbToLinear(picture);
                return picture;
            };
            break;
    }
    return out;
}

}  // namespace

// Works out what the later steps share, before there is a layer. The region may be empty, for
// instance with box units and no members, and FilterLayerBox then gives an empty box.
FilterPlan PlanFilter(const StoredEffects& effects, const Affine& view, const Box& members) {
    FilterPlan plan;
    plan.planned = true;
    const VkGroupEffects& e = effects.record;
    // Then applies its argument first: the group's own matrix, and after it the view.
    plan.toDevice = view.Then(FromRecord(e.matrix));
    plan.members = members;
    plan.region = DeviceRect(e.filterRegion, e.regionBoxUnits != 0, plan.toDevice, members);
    const Units u = UnitsOf(effects, plan);
    // Reaches add up, since a primitive may read the result of another: a blur reaching 26 pixels
    // after an offset reaching 11 needs 37. Separate branches are summed as well, so the margin
    // can be wider than the chain needs.
    for (std::size_t i = 0; i < effects.primitives.size(); ++i)
        plan.margin += Reach(PrimitiveAt(effects, i), u);
    // Written as a negation so that a NaN margin, like one over the limit, becomes unbounded.
    if (!(plan.margin <= kMaxFilterMargin))
        plan.margin = kInfinite;
    return plan;
}

// Cuts the filter region to `area` and, where the margin is finite, to `reach` widened by that
// margin, as pixels further out have no influence through the chain. An empty box means there is
// nothing to render.
Box FilterLayerBox(const FilterPlan& plan, const Box& reach, const Box& area) {
    Box box = plan.region;
    box.x0 = std::max(box.x0, area.x0);
    box.y0 = std::max(box.y0, area.y0);
    box.x1 = std::min(box.x1, area.x1);
    box.y1 = std::min(box.y1, area.y1);
    if (std::isfinite(plan.margin)) {
        box.x0 = std::max(box.x0, reach.x0 - plan.margin);
        box.y0 = std::max(box.y0, reach.y0 - plan.margin);
        box.x1 = std::min(box.x1, reach.x1 + plan.margin);
        box.y1 = std::min(box.y1, reach.y1 + plan.margin);
    }
    // This test must come before the rounding, which could open an inverted box again: 10.7 to
    // 10.3 would become 10 to 11.
    if (box.Empty())
        return Box{};
    // Rounding goes outwards so that partly covered pixels stay in: 10.2 to 19.5 becomes 10 to 20.
    box.x0 = std::floor(box.x0);
    box.y0 = std::floor(box.y0);
    box.x1 = std::ceil(box.x1);
    box.y1 = std::ceil(box.y1);
    // A box with no width at a whole coordinate, such as 10 to 10, is still flat after rounding.
    if (!(box.x1 > box.x0) || !(box.y1 > box.y0))
        return Box{};
    return box;
}

namespace {

// A primitive without a subregion of its own takes the union of those of
// the results it reads; one that reads the source, or nothing, the region,
// and so does a tile, which exists to fill more than its input.
fx::PixelRect DefaultSubregion(const VkFilterPrimitive& p, std::size_t index,
                               const std::vector<fx::PixelRect>& rects, fx::PixelRect whole) {
    std::vector<std::int32_t> inputs;
    switch (p.type) {
        case kVkFxFlood:
        case kVkFxTurbulence:
        case kVkFxImage:
        case kVkFxTile:
            return whole;
        case kVkFxMerge:
            for (std::int32_t k = 0; k < p.valueCount; ++k)
                inputs.push_back(static_cast<std::int32_t>(p.values[k]));
            break;
        case kVkFxBlend:
        case kVkFxComposite:
        case kVkFxDisplacementMap:
            inputs = {p.in1, p.in2};
            break;
        default:
            inputs = {p.in1};
            break;
    }
    if (inputs.empty())
        return whole;
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool first = true;
    for (std::int32_t in : inputs) {
        // "Previous" becomes the index before this one. For the first primitive there is none, so
        // it counts as the source, like the other negative inputs, and a single such input settles
        // on the whole region.
        const std::int32_t from =
            in >= 0
                ? in
                : (in == kVkFxInPrevious && index > 0 ? static_cast<std::int32_t>(index) - 1 : -1);
        if (from < 0)
            return whole;
        // The caller fills `rects` in chain order, so it holds the primitives before this one, and
        // an input index must name one of those.
        const fx::PixelRect& r = rects[static_cast<std::size_t>(from)];
        if (first) {
            x0 = r.x, y0 = r.y, x1 = r.x + r.width, y1 = r.y + r.height;
            first = false;
        } else {
            x0 = std::min(x0, r.x), y0 = std::min(y0, r.y);
            x1 = std::max(x1, r.x + r.width), y1 = std::max(y1, r.y + r.height);
        }
    }
    // Inputs at (0, 0) sized 10 by 10 and at (20, 5) sized 10 by 10 give (0, 0) sized 30 by 15,
    // the gap included.
    return fx::PixelRect{x0, y0, x1 - x0, y1 - y0};
}

}  // namespace

// Filters the layer in place. The subregions are all settled in a first loop, and the second turns
// the primitives into operations that use them. `layer` must be an ARGB32 image surface whose
// pixel (0, 0) is the corner of `box`, and `images` goes by primitive index.
void RunFilterOnLayer(const StoredEffects& effects, const FilterPlan& plan,
                      const std::vector<cairo_surface_t*>& images, cairo_surface_t* layer,
                      const Box& box) {
    cairo_surface_flush(layer);
    unsigned char* data = cairo_image_surface_get_data(layer);
    const int width = cairo_image_surface_get_width(layer);
    const int height = cairo_image_surface_get_height(layer);
    const int stride = cairo_image_surface_get_stride(layer);
    if (!data || width <= 0 || height <= 0)
        return;
    const Units u = UnitsOf(effects, plan);
    const Pt origin{box.x0, box.y0};
    // Each primitive's subregion in the layer's pixels.
    std::vector<fx::PixelRect> rects;
    std::vector<Box> boxes;  // the subregions given (else the region), before they are whole
    rects.reserve(effects.primitives.size());
    boxes.reserve(effects.primitives.size());
    // Rounds outwards and clamps to one pixel beyond the layer, which keeps huge or infinite
    // coordinates within int. With a layer 100 wide at origin 20, device x 50 to 1000 becomes 30
    // to 101.
    auto pixels = [&](const Box& device) {
        if (device.Empty())
            return fx::PixelRect{0, 0, 0, 0};
        const double x0 = std::clamp(std::floor(device.x0 - origin.x), -1.0, width + 1.0);
        const double y0 = std::clamp(std::floor(device.y0 - origin.y), -1.0, height + 1.0);
        const double x1 = std::clamp(std::ceil(device.x1 - origin.x), -1.0, width + 1.0);
        const double y1 = std::clamp(std::ceil(device.y1 - origin.y), -1.0, height + 1.0);
        return fx::PixelRect{static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1 - x0),
                             static_cast<int>(y1 - y0)};
    };
    const fx::PixelRect whole = pixels(plan.region);
    for (std::size_t i = 0; i < effects.primitives.size(); ++i) {
        const AlignedPrimitive p = PrimitiveAt(effects, i);
        // A negative width or height means no subregion was given. Zero counts as given and leads
        // to an empty one.
        const bool given = p.subregion[2] >= 0 && p.subregion[3] >= 0;
        boxes.push_back(given ? DeviceRect(p.subregion, effects.record.primitiveBoxUnits != 0,
                                           plan.toDevice, plan.members)
                              : plan.region);
        // Without a subregion of its own, a primitive's box is the region while its rectangle
        // comes from its inputs, so the two can differ. DefaultSubregion reads the rectangles
        // pushed so far, hence the chain order.
        rects.push_back(given ? pixels(boxes.back()) : DefaultSubregion(p, i, rects, whole));
    }
    std::vector<fx::FilterPrimitive> chain;
    chain.reserve(effects.primitives.size());
    for (std::size_t i = 0; i < effects.primitives.size(); ++i) {
        const AlignedPrimitive p = PrimitiveAt(effects, i);
        // The tile primitive repeats this rectangle. An input that is the source, or "previous"
        // for the first primitive, stands for the whole region.
        const fx::PixelRect input = p.in1 >= 0 ? rects[static_cast<std::size_t>(p.in1)]
                                    : p.in1 == kVkFxInPrevious && i > 0 ? rects[i - 1]
                                                                        : whole;
        // `images` may be shorter than the chain; a primitive without an entry gets null, which an
        // image primitive turns into a new pixmap.
        fx::FilterPrimitive primitive = MakePrimitive(p, u, origin, width, height, input, boxes[i],
                                                      i < images.size() ? images[i] : nullptr);
        primitive.subregion = rects[i];
        chain.push_back(std::move(primitive));
    }
    const fx::Pixmap result = fx::RunFilter(chain, fx::FromArgb32(data, width, height, stride));
    fx::ToArgb32(result, data, stride);
    // cairo does not see direct writes to the pixels, so it has to be told before the surface is
    // used again.
    cairo_surface_mark_dirty(layer);
}

// Turns each pixel into bare coverage in the alpha byte, with colour bytes zero. Coverage is alpha
// times the factor, and times luminance when asked: opaque pure green at factor 0.5 without the
// curve gives 255 * 0.5 * 0.7154, rounded to 91.
void MaskCoverage(cairo_surface_t* surface, bool luminance, bool linearRgb, double factor) {
    cairo_surface_flush(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    const int width = cairo_image_surface_get_width(surface);
    const int height = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    if (!data)
        return;
    const auto k = static_cast<float>(std::clamp(factor, 0.0, 1.0));
    for (int y = 0; y < height; ++y) {
        auto* row =
            reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
        for (int x = 0; x < width; ++x) {
            const std::uint32_t p = row[x];
            const std::uint32_t a = p >> 24;
            // Alpha 0 is settled here because the luminance below divides by it.
            if (a == 0) {
                row[x] = 0;
                continue;
            }
            float coverage = static_cast<float>(a) * k;
            if (luminance) {
                // Unpremultiplied channels, through the curve when asked.
                auto channel = [&](int shift) {
                    // Stored channels are premultiplied, so dividing by alpha gives the plain
                    // colour back: white at alpha 128 is 128 / 128 = 1. The cap covers a channel
                    // larger than its alpha.
                    const float v = std::min(
                        static_cast<float>((p >> shift) & 0xFF) / static_cast<float>(a), 1.0f);
                    return linearRgb ? fx::SrgbToLinear(v) : v;
                };
                coverage *=
                    std::clamp(0.2125f * channel(16) + 0.7154f * channel(8) + 0.0721f * channel(0),
                               0.0f, 1.0f);
            }
            // The factor and the luminance are both at most 1, so the rounded coverage is at most
            // 255 and fits the top byte.
            row[x] = static_cast<std::uint32_t>(std::lround(coverage)) << 24;
        }
    }
    cairo_surface_mark_dirty(surface);
}

// Gives the transform that puts an image primitive's content in its subregion, in device pixels.
// The subregion is found as in RunFilterOnLayer, and the two must agree or the content would be
// cut in the wrong place.
Affine FilterImagePlacement(const StoredEffects& effects, const FilterPlan& plan, std::size_t index,
                            const Box& picture) {
    const AlignedPrimitive p = PrimitiveAt(effects, index);
    const bool given = p.subregion[2] >= 0 && p.subregion[3] >= 0;
    const Box device = given ? DeviceRect(p.subregion, effects.record.primitiveBoxUnits != 0,
                                          plan.toDevice, plan.members)
                             : plan.region;
    if (device.Empty())
        return Affine{};
    // Content that is not a picture keeps its size and is only shifted, so that the user space
    // origin lands on the subregion's corner.
    if (p.modes[1] != 1) {
        const Pt origin = plan.toDevice.Apply(Pt{0, 0});
        return Affine::Translation(device.x0 - origin.x, device.y0 - origin.y);
    }
    // A picture: its box fitted into the subregion as preserveAspectRatio
    // says (in device pixels, which keep the user space's aspect unless it
    // is rotated or skewed); slice leaves the overflow to the subregion's cut.
    const double pw = picture.x1 - picture.x0, ph = picture.y1 - picture.y0;
    if (picture.Empty() || !(pw > 0) || !(ph > 0))
        return Affine{0, 0, 0, 0, 0, 0};  // nothing to fit: drawn nowhere
    const double tw = device.x1 - device.x0, th = device.y1 - device.y0;
    double sx = tw / pw, sy = th / ph;
    double x = device.x0, y = device.y0;
    // Align 0 keeps the separate factors and so stretches the picture. A value outside 0 to 9
    // counts as 5, centred both ways.
    if (const std::int32_t align = p.modes[2] >= 0 && p.modes[2] <= 9 ? p.modes[2] : 5;
        align != 0) {
        // For a 50 by 50 picture in a 200 by 100 subregion the factors are 4 and 2. Meet takes 2
        // and leaves 100 pixels free across; slice takes 4 and overflows by 100 down.
        const double scale = p.modes[3] == 1 ? std::max(sx, sy) : std::min(sx, sy);
        sx = sy = scale;
        // Values 1 to 9 run row by row through a 3 by 3 grid, and a step moves by half the free
        // space. Align 5 is column 1, row 1: in the example, meet shifts x by 50 and slice shifts
        // y by -50.
        const int column = (align - 1) % 3, row = (align - 1) / 3;
        x += (tw - pw * scale) * column / 2;
        y += (th - ph * scale) * row / 2;
    }
    // The picture's own corner is taken away after scaling, so a picture box that does not start
    // at (0, 0) still lands at (x, y).
    return Affine{sx, 0, 0, sy, x - sx * picture.x0, y - sy * picture.y0};
}

// A matrix without an inverse gives the identity, which a caller cannot tell from a real result.
// One that must know tests the determinant itself, as ContentOnBox does.
Affine Inverted(const Affine& m) {
    const double det = m.xx * m.yy - m.xy * m.yx;
    if (!(std::abs(det) > 0) || !std::isfinite(det))
        return Affine{};
    Affine out{m.yy / det, -m.yx / det, -m.xy / det, m.xx / det, 0, 0};
    // The inverse must undo the translation after the linear part, so it is the old one sent
    // through the inverted linear part and negated.
    out.tx = -(out.xx * m.tx + out.xy * m.ty);
    out.ty = -(out.yx * m.tx + out.yy * m.ty);
    return out;
}

// Gives a device-to-device transform under which content drawn in user space with 0 to 1 as its
// range covers the members' box. No value comes back for an empty box or a matrix without an
// inverse.
std::optional<Affine> ContentOnBox(const Affine& toDevice, const Box& members) {
    const double det = toDevice.xx * toDevice.yy - toDevice.xy * toDevice.yx;
    if (members.Empty() || !(std::abs(det) > 0) || !std::isfinite(det))
        return std::nullopt;
    // The box in user space: exact where the user space is not rotated.
    const Affine toUser = Inverted(toDevice);
    Box user;
    for (Pt q : {Pt{members.x0, members.y0}, Pt{members.x1, members.y0}, Pt{members.x0, members.y1},
                 Pt{members.x1, members.y1}})
        user.Add(toUser.Apply(q));
    const double w = user.x1 - user.x0, h = user.y1 - user.y0;
    if (!(w > 0) || !(h > 0))
        return std::nullopt;
    // Device to user, fractions onto the box, user to device.
    const Affine onBox{w, 0, 0, h, user.x0, user.y0};
    // With a scale of 2 and members from x 20 to 60, the user box is 10 to 30. Content at user x
    // 0.5, device 1, goes to 10 + 20 * 0.5 = 20 and so to device 40, the middle of the members.
    return toDevice.Then(onBox.Then(toUser));
}

// The mode is the index into the table, so its order must stay that of the records' modes. Numbers
// outside 0 to 15 go to the nearest end: -1 paints over, 20 takes luminosity.
cairo_operator_t BlendOperator(std::int32_t mode) {
    static constexpr cairo_operator_t kOperators[] = {
        CAIRO_OPERATOR_OVER,          CAIRO_OPERATOR_MULTIPLY,       CAIRO_OPERATOR_SCREEN,
        CAIRO_OPERATOR_OVERLAY,       CAIRO_OPERATOR_DARKEN,         CAIRO_OPERATOR_LIGHTEN,
        CAIRO_OPERATOR_COLOR_DODGE,   CAIRO_OPERATOR_COLOR_BURN,     CAIRO_OPERATOR_HARD_LIGHT,
        CAIRO_OPERATOR_SOFT_LIGHT,    CAIRO_OPERATOR_DIFFERENCE,     CAIRO_OPERATOR_EXCLUSION,
        CAIRO_OPERATOR_HSL_HUE,       CAIRO_OPERATOR_HSL_SATURATION, CAIRO_OPERATOR_HSL_COLOR,
        CAIRO_OPERATOR_HSL_LUMINOSITY};
    return kOperators[std::clamp(mode, 0, 15)];
}

}  // namespace svgf::vk
