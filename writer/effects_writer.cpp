/*
 * Writes paint groups with their effects as SVG. OpenPaintGroupElement chooses by the group's role
 * between an image source, a pattern tile, a mask and a plain group, and ClosePaintGroupElement
 * must later be called for the same group to end what was opened. WriteFilter and WritePrimitive
 * turn a group's filter into a filter element, with Space carrying coordinates into the document.
 * Ids of masks and image sources are kept in the context's effectNames, so those groups have to be
 * opened before whatever refers to them.
 */
#include "writer/effects_writer.h"

#include <cmath>
#include <cstring>
#include <map>
#include <string>

namespace svgf {
namespace {

// Indexed by the record's blend mode, so the order matters; the 16 entries match the mask and the
// range check where it is used.
constexpr const char* kBlendModes[] = {"normal",     "multiply",   "screen",      "overlay",
                                       "darken",     "lighten",    "color-dodge", "color-burn",
                                       "hard-light", "soft-light", "difference",  "exclusion",
                                       "hue",        "saturation", "color",       "luminosity"};

// The effects' user space into the document's: the record's matrix into
// drawing units, then the document's mapping (y flipped and scaled).
struct Space {
    double a, b, c, d, e, f;

    // Composes the mapping with the record's matrix. With an identity matrix, scale 0.5, upperY
    // 100 and no negative x, the point (10, 20) goes to x = 5 and y = -0.5 * 20 + 50 = 40. The x
    // shift applies under the same condition as in CoordinateMapping::map, so effects line up with
    // the objects.
    Space(const CoordinateMapping& m, const double g[6]) {
        const double sa = m.scale, sd = -m.scale;
        const double se = m.lowerX < 0 ? -m.lowerX * m.scale : 0.0, sf = m.upperY * m.scale;
        a = sa * g[0], b = sd * g[1], c = sa * g[2], d = sd * g[3];
        e = sa * g[4] + se, f = sd * g[5] + sf;
    }
    double X(double x, double y) const { return a * x + c * y + e + 0.0; }
    double Y(double x, double y) const { return b * x + d * y + f + 0.0; }
    // A length has no direction, so it takes the square root of the area factor: scales of 2 and 8
    // give 4. The absolute value drops the sign that the y flip brings in.
    double Length(double l) const { return l * std::sqrt(std::abs(a * d - b * c)) + 0.0; }
};

// Texts joined by append: GCC's restrict check misreads `"a" + std::string`.
std::string Joined(std::string_view a, std::string_view b, std::string_view c = {}) {
    std::string out;
    out.reserve(a.size() + b.size() + c.size());
    out.append(a).append(b).append(c);
    return out;
}

void Number(SVGWriter& w, std::string_view name, double v) {
    w.attributeName(name);
    w.plainNumberValue(v);
}

void Text(SVGWriter& w, std::string_view name, std::string_view v) {
    w.attributeName(name);
    w.stringValue(v);
}

// The quotes are written by hand because the list is a single attribute value; the space after the
// closing one separates the next attribute.
void Numbers(SVGWriter& w, std::string_view name, const double* v, std::size_t n) {
    w.attributeName(name);
    w.appendChar('"');
    for (std::size_t i = 0; i < n; ++i) {
        if (i > 0) {
            w.appendChar(' ');
        }
        w.appendPlainNumber(v[i]);
    }
    w.append("\" ");
}

// Packs red into the lowest byte: (1, 0.5, 0) gives 255, 128 and 0, or 0x0080FF. Values outside 0
// to 1 are clamped first, and a NaN becomes 0 through fmax.
std::uint32_t Colour(const double* rgb) {
    auto byte = [](double v) {
        return static_cast<std::uint32_t>(std::lround(std::fmin(std::fmax(v, 0.0), 1.0) * 255));
    };
    return byte(rgb[0]) | byte(rgb[1]) << 8 | byte(rgb[2]) << 16;
}

// A rectangle of the effects: fractions of the box as they stand, user
// space mapped into the document (its bounding box there).
void Region(SVGWriter& w, const double r[4], bool box, const Space& s) {
    if (box) {
        Number(w, "x", r[0]), Number(w, "y", r[1]);
        Number(w, "width", r[2]), Number(w, "height", r[3]);
        return;
    }
    // All four corners are mapped, since the matrix may rotate or skew. The y flip alone already
    // changes which corner is the top: with an identity matrix, scale 1 and upperY 100, the
    // rectangle 10, 20, 30, 40 has its y edges at 80 and 40, and is written as y 40, height 40.
    const double xs[] = {s.X(r[0], r[1]), s.X(r[0] + r[2], r[1]), s.X(r[0], r[1] + r[3]),
                         s.X(r[0] + r[2], r[1] + r[3])};
    const double ys[] = {s.Y(r[0], r[1]), s.Y(r[0] + r[2], r[1]), s.Y(r[0], r[1] + r[3]),
                         s.Y(r[0] + r[2], r[1] + r[3])};
    const double x0 = std::fmin(std::fmin(xs[0], xs[1]), std::fmin(xs[2], xs[3]));
    const double x1 = std::fmax(std::fmax(xs[0], xs[1]), std::fmax(xs[2], xs[3]));
    const double y0 = std::fmin(std::fmin(ys[0], ys[1]), std::fmin(ys[2], ys[3]));
    const double y1 = std::fmax(std::fmax(ys[0], ys[1]), std::fmax(ys[2], ys[3]));
    Number(w, "x", x0), Number(w, "y", y0), Number(w, "width", x1 - x0),
        Number(w, "height", y1 - y0);
}

// Any other number is the index of a primitive in the same filter and must give the name written
// as that primitive's result. The empty text stands for the previous result.
std::string InputName(std::int32_t in) {
    switch (in) {
        case kVkFxInSourceGraphic:
            return "SourceGraphic";
        case kVkFxInSourceAlpha:
            return "SourceAlpha";
        case kVkFxInNothing:
            return "BackgroundImage";  // drawn as transparent black
        case kVkFxInPrevious:
            return "";
        default:
            return Joined("r", std::to_string(in));
    }
}

// The attribute is left out for the previous result: SVG then takes the preceding primitive, or
// SourceGraphic for the first one.
void Input(SVGWriter& w, std::string_view name, std::int32_t in) {
    const std::string text = InputName(in);
    if (!text.empty()) {
        Text(w, name, text);
    }
}

// A light's position: user space mapped, or box fractions as they stand.
void Position(SVGWriter& w, const double* p, bool box, const Space& s, const char* x, const char* y,
              const char* z) {
    // Height above the picture has no axis in the matrix, so z is scaled as a length.
    Number(w, x, box ? p[0] : s.X(p[0], p[1]));
    Number(w, y, box ? p[1] : s.Y(p[0], p[1]));
    Number(w, z, box ? p[2] : s.Length(p[2]));
}

// Writes one primitive: the common attributes, those of its type, then child elements where the
// type has them. `index` names its result, and `box` says that lengths and positions are fractions
// of the bounding box, which are written unmapped.
void WritePrimitive(SVGWriter& w, const VkFilterPrimitive& p, std::int32_t index, bool box,
                    const Space& s, const std::map<std::uint32_t, std::string>& names,
                    const std::map<std::uint32_t, std::string>& pictures) {
    static constexpr const char* kNames[] = {"feBlend",
                                             "feColorMatrix",
                                             "feComponentTransfer",
                                             "feComposite",
                                             "feConvolveMatrix",
                                             "feDiffuseLighting",
                                             "feDisplacementMap",
                                             "feDropShadow",
                                             "feFlood",
                                             "feGaussianBlur",
                                             "feImage",
                                             "feMerge",
                                             "feMorphology",
                                             "feOffset",
                                             "feSpecularLighting",
                                             "feTile",
                                             "feTurbulence"};
    // The type is the index, so the table has to stay in the order of the kVkFx type values.
    const char* name = kNames[p.type];
    auto length = [&](double v) { return box ? v : s.Length(v); };
    // An offset takes only the linear part of the matrix; the translation would move it as if it
    // were a point. With an identity matrix at scale 1, a dy of 5 becomes -5.
    auto vector = [&](double dx, double dy, double& ox, double& oy) {
        ox = box ? dx : s.a * dx + s.c * dy + 0.0;
        oy = box ? dy : s.b * dx + s.d * dy + 0.0;
    };
    // Decides whether the element is ended empty or kept open for children. The branches after the
    // switch depend on the same four types, the last one taking both lightings.
    const bool children = p.type == kVkFxComponentTransfer || p.type == kVkFxMerge ||
                          p.type == kVkFxDiffuseLighting || p.type == kVkFxSpecularLighting;
    w.startTag(name, false);
    Text(w, "result", Joined("r", std::to_string(index)));
    // A merge names its inputs in child nodes, and flood, turbulence and image make their own
    // picture, so none of them has an "in".
    if (p.type != kVkFxMerge && p.type != kVkFxFlood && p.type != kVkFxTurbulence &&
        p.type != kVkFxImage) {
        Input(w, "in", p.in1);
    }
    // With a negative width or height no subregion is written and SVG's default applies.
    if (p.subregion[2] >= 0 && p.subregion[3] >= 0) {
        Region(w, p.subregion, box, s);
    }
    // Only sRGB needs saying, as linearRGB is the default for filters.
    if (!p.linearRgb) {
        Text(w, "color-interpolation-filters", "sRGB");
    }
    const double* q = p.params;
    double dx = 0, dy = 0;
    switch (p.type) {
        case kVkFxBlend:
            Input(w, "in2", p.in2);
            Text(w, "mode", kBlendModes[p.modes[0] & 15]);
            break;
        case kVkFxColorMatrix: {
            static constexpr const char* kTypes[] = {"matrix", "saturate", "hueRotate",
                                                     "luminanceToAlpha"};
            Text(w, "type", kTypes[p.modes[0] & 3]);
            if (p.valueCount > 0) {
                Numbers(w, "values", p.values, static_cast<std::size_t>(p.valueCount));
            }
            break;
        }
        case kVkFxComposite: {
            static constexpr const char* kOps[] = {"over", "in",         "out",    "atop",
                                                   "xor",  "arithmetic", "lighter"};
            Input(w, "in2", p.in2);
            Text(w, "operator", kOps[p.modes[0] % 7]);
            // 5 is "arithmetic" in the table, the one operator that reads k1 to k4.
            if (p.modes[0] == 5) {
                Number(w, "k1", q[0]), Number(w, "k2", q[1]), Number(w, "k3", q[2]),
                    Number(w, "k4", q[3]);
            }
            break;
        }
        case kVkFxConvolveMatrix: {
            const double order[] = {static_cast<double>(p.modes[0]),
                                    static_cast<double>(p.modes[1])};
            Numbers(w, "order", order, 2);
            Numbers(w, "kernelMatrix", p.values, static_cast<std::size_t>(p.valueCount));
            // Without the attribute SVG divides by the sum of the kernel, or by 1 if that sum is
            // 0.
            if (q[0] != 0) {
                Number(w, "divisor", q[0]);
            }
            Number(w, "bias", q[1]);
            // A negative target is left out, which SVG takes as the middle of the kernel.
            if (p.modes[2] >= 0) {
                Number(w, "targetX", p.modes[2]);
            }
            if (p.modes[3] >= 0) {
                Number(w, "targetY", p.modes[3]);
            }
            Text(w, "edgeMode", p.modes[4] == 0 ? "none" : p.modes[4] == 2 ? "wrap" : "duplicate");
            Text(w, "preserveAlpha", p.modes[5] ? "true" : "false");
            break;
        }
        case kVkFxDiffuseLighting:
        case kVkFxSpecularLighting:
            Number(w, "surfaceScale", q[0]);
            Number(w, p.type == kVkFxDiffuseLighting ? "diffuseConstant" : "specularConstant",
                   q[1]);
            if (p.type == kVkFxSpecularLighting) {
                Number(w, "specularExponent", q[2]);
            }
            w.attributeName("lighting-color");
            // The colour fills q[3] to q[5]; the light source's numbers follow from q[6] and are
            // written with the child element.
            w.colourValue(Colour(q + 3));
            break;
        case kVkFxDisplacementMap: {
            static constexpr const char* kChannels[] = {"R", "G", "B", "A"};
            Input(w, "in2", p.in2);
            // One number serves both axes, so it is mapped as a length and not as an offset.
            Number(w, "scale", length(q[0]));
            Text(w, "xChannelSelector", kChannels[p.modes[0] & 3]);
            Text(w, "yChannelSelector", kChannels[p.modes[1] & 3]);
            break;
        }
        case kVkFxDropShadow: {
            // The parameters hold the offset in q[0] and q[1], the deviations in q[2] and q[3],
            // the colour in q[4] to q[6] and the opacity in q[7].
            vector(q[0], q[1], dx, dy);
            Number(w, "dx", dx), Number(w, "dy", dy);
            const double deviation[] = {length(q[2]), length(q[3])};
            Numbers(w, "stdDeviation", deviation, 2);
            w.attributeName("flood-color");
            w.colourValue(Colour(q + 4));
            Number(w, "flood-opacity", q[7]);
            break;
        }
        case kVkFxFlood:
            w.attributeName("flood-color");
            w.colourValue(Colour(q));
            Number(w, "flood-opacity", q[3]);
            break;
        case kVkFxImage:
            // The embedded picture comes first, then a reference to an image group already
            // written. When neither is found, no href is written.
            if (const auto picture = pictures.find(static_cast<std::uint32_t>(p.modes[0]));
                p.modes[0] > 0 && p.modes[1] == 1 && picture != pictures.end()) {
                // A picture fitted into the subregion is written as the
                // picture itself: a reference to an element would place it
                // unfitted.
                static constexpr const char* kAligns[] = {
                    "none",     "xMinYMin", "xMidYMin", "xMaxYMin", "xMinYMid",
                    "xMidYMid", "xMaxYMid", "xMinYMax", "xMidYMax", "xMaxYMax"};
                // An alignment outside the table becomes 5, xMidYMid, which is SVG's own default.
                // " slice" is added only to a real alignment, as "none" stretches and has nothing
                // to cut.
                const std::int32_t align = p.modes[2] >= 0 && p.modes[2] <= 9 ? p.modes[2] : 5;
                Text(w, "preserveAspectRatio",
                     Joined(kAligns[align], align != 0 && p.modes[3] == 1 ? " slice" : ""));
                Text(w, "href", Joined("data:image/png;base64,", picture->second));
            } else if (const auto name = names.find(static_cast<std::uint32_t>(p.modes[0]));
                       p.modes[0] > 0 && name != names.end()) {
                Text(w, "href", Joined("#", name->second));
            }
            break;
        case kVkFxGaussianBlur: {
            const double deviation[] = {length(q[0]), length(q[1])};
            Numbers(w, "stdDeviation", deviation, 2);
            if (p.modes[0] != 0) {
                Text(w, "edgeMode", p.modes[0] == 1 ? "duplicate" : "wrap");
            }
            break;
        }
        case kVkFxMorphology: {
            Text(w, "operator", p.modes[0] == 1 ? "dilate" : "erode");
            const double radius[] = {length(q[0]), length(q[1])};
            Numbers(w, "radius", radius, 2);
            break;
        }
        case kVkFxOffset:
            vector(q[0], q[1], dx, dy);
            Number(w, "dx", dx), Number(w, "dy", dy);
            break;
        case kVkFxTurbulence: {
            // A frequency counts per unit of length, so it is divided where lengths are
            // multiplied: 0.1 at a scale of 0.5 becomes 0.2. A scale of 0 leaves it as it is
            // instead of dividing by it.
            const double scale = box ? 1 : s.Length(1);
            const double frequency[] = {scale > 0 ? q[0] / scale : q[0],
                                        scale > 0 ? q[1] / scale : q[1]};
            Numbers(w, "baseFrequency", frequency, 2);
            Number(w, "numOctaves", p.modes[0]);
            Number(w, "seed", q[2]);
            Text(w, "type", p.modes[1] ? "fractalNoise" : "turbulence");
            Text(w, "stitchTiles", p.modes[2] ? "stitch" : "noStitch");
            break;
        }
        // Component transfer and merge say everything in their children, and tile needs nothing
        // beyond its input.
        default:
            break;
    }
    if (!children) {
        w.endEmptyTag();
        return;
    }
    w.endStartTag();
    if (p.type == kVkFxComponentTransfer) {
        static constexpr const char* kFuncs[] = {"feFuncR", "feFuncG", "feFuncB", "feFuncA"};
        static constexpr const char* kTypes[] = {"identity", "table", "discrete", "linear",
                                                 "gamma"};
        // The values hold one run per channel: type, slope, intercept, amplitude, exponent,
        // offset, the number of table entries, then the entries. With 2 entries for red, green
        // starts at 0 + 7 + 2 = 9.
        std::size_t at = 0;
        const auto n = static_cast<std::size_t>(p.valueCount);
        for (const char* func : kFuncs) {
            // Channels the list does not reach get no element, which SVG treats as identity.
            if (at + 7 > n) {
                break;
            }
            const double* f = p.values + at;
            const auto entries = static_cast<std::size_t>(f[6]);
            w.emptyTag(func, false);
            Text(w, "type", kTypes[static_cast<int>(f[0]) % 5]);
            Number(w, "slope", f[1]), Number(w, "intercept", f[2]);
            Number(w, "amplitude", f[3]), Number(w, "exponent", f[4]), Number(w, "offset", f[5]);
            // The table is written only when all its entries lie within the list.
            if (entries > 0 && at + 7 + entries <= n) {
                Numbers(w, "tableValues", f + 7, entries);
            }
            w.endEmptyTag();
            at += 7 + entries;
        }
    } else if (p.type == kVkFxMerge) {
        for (std::int32_t i = 0; i < p.valueCount; ++i) {
            w.emptyTag("feMergeNode", false);
            const std::string in = InputName(static_cast<std::int32_t>(p.values[i]));
            // The previous result is spelled out here: r2 for a merge at index 3, SourceGraphic
            // for one at index 0.
            Text(w, "in",
                 in.empty() ? (index > 0 ? Joined("r", std::to_string(index - 1))
                                         : std::string("SourceGraphic"))
                            : in);
            w.endEmptyTag();
        }
    } else {
        // The light's kind selects how the numbers from q[6] are read: two angles for a distant
        // light, a position for the others, and for a spot light a second position from q[9] that
        // it points at.
        const std::int32_t light = p.modes[0];
        w.emptyTag(light == 0   ? "feDistantLight"
                   : light == 1 ? "fePointLight"
                                : "feSpotLight",
                   false);
        if (light == 0) {
            Number(w, "azimuth", q[6]), Number(w, "elevation", q[7]);
        } else {
            Position(w, q + 6, box, s, "x", "y", "z");
            if (light == 2) {
                Position(w, q + 9, box, s, "pointsAtX", "pointsAtY", "pointsAtZ");
                // A spot light's exponent and cone angle are optional and come from the value
                // list; an absent one is not written.
                if (p.valueCount >= 1) {
                    Number(w, "specularExponent", p.values[0]);
                }
                if (p.valueCount >= 2) {
                    Number(w, "limitingConeAngle", p.values[1]);
                }
            }
        }
        w.endEmptyTag();
    }
    w.endTag(name);
}

// Writes the group's filter in a defs of its own and returns its id. This has to happen before the
// group's start tag is begun, or the defs would land among its attributes. The counter also
// numbers masks and images, so the first effect of a document ends in 1 whatever its kind.
std::string WriteFilter(SaveContext& context, const VkGroupEffects& e) {
    SVGWriter& w = *context.writer;
    const Space space(context.mapping, e.matrix);
    std::string id = Joined("filter", std::to_string(++context.effectCount));
    w.beginDefs();
    w.startTag("filter", false);
    Text(w, "id", id);
    Text(w, "filterUnits", e.regionBoxUnits ? "objectBoundingBox" : "userSpaceOnUse");
    Text(w, "primitiveUnits", e.primitiveBoxUnits ? "objectBoundingBox" : "userSpaceOnUse");
    Region(w, e.filterRegion, e.regionBoxUnits != 0, space);
    w.endStartTag();
    for (std::int32_t i = 0; i < e.primitiveCount; ++i) {
        // Copied out: an array of the packed record puts every other
        // element's doubles at addresses they cannot be read from.
        alignas(8) VkFilterPrimitive p;
        std::memcpy(&p, e.primitives + i, sizeof p);
        // The position in the list becomes the result name. Names such as r0 may return in the
        // next filter, as they count only within their own.
        WritePrimitive(w, p, i, e.primitiveBoxUnits != 0, space, context.effectNames,
                       context.groupPictures);
    }
    w.endTag("filter");
    w.endDefs();
    return id;
}

}  // namespace

// Opens the elements for a group and leaves them open, so that the members written next land
// inside. An image source, a tile and a mask each sit in a defs that also stays open; only a plain
// group is drawn in place.
void OpenPaintGroupElement(SaveContext& context, VectorHandle* handle, std::uint32_t group) {
    SVGWriter& w = *context.writer;
    VkGroupPaint g{};
    vkGetPaintGroup(handle, group, &g);
    // Aligned, so that the record's doubles can be read through pointers.
    alignas(8) VkGroupEffects e{};
    const bool effects = vkGetGroupEffects(handle, group, &e) == kOk;
    if (effects && e.role == kVkGroupImage) {
        // What an feImage draws: a group of its own, referred to by id.
        std::string id = Joined("image", std::to_string(++context.effectCount));
        w.beginDefs();
        w.startTag("g", false);
        Text(w, "id", id);
        w.endStartTag();
        // Recorded under the group's number, which is what an feImage holds, so a filter written
        // later can turn it into an href.
        context.effectNames[group] = std::move(id);
        context.imageGroups.push_back(group);
        return;
    }
    if (effects && e.role == kVkGroupPattern) {
        // A pattern's tile: its members stand in the document's space where
        // the tile at the origin of the pattern's space is, and a group
        // takes them back into the tile's.
        const Space space(context.mapping, e.matrix);
        // For a pattern this field holds the tile: x, y, width and height in the pattern's space.
        const double* r = e.maskRegion;
        // The pattern's space with its origin moved to the tile's corner, so that the tile can
        // start at 0, 0: with a = 2, c = 0, e = 10 and a tile at x = 5, the shift is 2 * 5 + 10 =
        // 20.
        const double m[6] = {space.a + 0.0,
                             space.b + 0.0,
                             space.c + 0.0,
                             space.d + 0.0,
                             space.a * r[0] + space.c * r[1] + space.e + 0.0,
                             space.b * r[0] + space.d * r[1] + space.f + 0.0};
        const double det = m[0] * m[3] - m[1] * m[2];
        // Undoes m for the members, which are written in document coordinates. For m = (2, 0, 0,
        // -2, 10, 40) the determinant is -4 and the inverse (0.5, 0, 0, -0.5, -5, 20), which takes
        // the document point (10, 40) back to (0, 0).
        const double inverse[6] = {m[3] / det + 0.0,
                                   -m[1] / det + 0.0,
                                   -m[2] / det + 0.0,
                                   m[0] / det + 0.0,
                                   (m[2] * m[5] - m[3] * m[4]) / det + 0.0,
                                   (m[1] * m[4] - m[0] * m[5]) / det + 0.0};
        w.beginDefs();
        w.startTag("pattern", false);
        // The id comes from the group's number and not from the counter, so it can be formed
        // without a look into effectNames.
        Text(w, "id", Joined("tile", std::to_string(group)));
        Text(w, "patternUnits", "userSpaceOnUse");
        // The size stays in the pattern's units, since patternTransform scales it into the
        // document.
        Number(w, "width", r[2]);
        Number(w, "height", r[3]);
        w.attributeName("patternTransform");
        w.matrixValue(m);
        w.endStartTag();
        w.startTag("g", false);
        w.attributeName("transform");
        w.matrixValue(inverse);
        w.endStartTag();
        return;
    }
    if (effects && e.role == kVkGroupReferenced) {
        // The members of a mask's group are its content, in the document's space.
        const Space space(context.mapping, e.matrix);
        std::string id = Joined("mask", std::to_string(++context.effectCount));
        w.beginDefs();
        w.startTag("mask", false);
        Text(w, "id", id);
        Text(w, "maskUnits", e.regionBoxUnits ? "objectBoundingBox" : "userSpaceOnUse");
        Region(w, e.maskRegion, e.regionBoxUnits != 0, space);
        // Luminance in sRGB is SVG's default and needs no style. With both settings the text is
        // "mask-type:alpha;color-interpolation:linearRGB".
        if (e.maskMode == kVkMaskAlpha || e.maskLinearRgb) {
            std::string style = e.maskMode == kVkMaskAlpha ? "mask-type:alpha" : "";
            if (e.maskLinearRgb) {
                style += style.empty() ? "color-interpolation:linearRGB"
                                       : ";color-interpolation:linearRGB";
            }
            Text(w, "style", style);
        }
        if (e.primitiveBoxUnits) {
            Text(w, "maskContentUnits", "objectBoundingBox");
        }
        w.endStartTag();
        if (e.primitiveBoxUnits) {
            // Content in fractions of the box stands in the document's space
            // where the fractions taken as user units are: a group takes it
            // back into them. The masked group is written in the document's
            // space, so an axis its user space mirrors is mirrored within
            // the box (a fraction f becomes 1 - f).
            const double det = space.a * space.d - space.b * space.c;
            // Mirroring is told from the signs of a and d, which works only without rotation or
            // skew; otherwise the plain inverse is used.
            const bool upright = space.b == 0 && space.c == 0;
            const double fx = upright && space.a < 0 ? -1.0 : 1.0;
            const double fy = upright && space.d < 0 ? -1.0 : 1.0;
            // With a = 1, d = -1, b, c and e 0 and f = 100, the determinant is -1 and fy is -1,
            // which gives (1, 0, 0, 1, 0, -99). A fraction of 0.25 stands at y = 100 - 0.25 =
            // 99.75 and comes out as 0.75, mirrored within the box.
            const double inverse[6] = {
                fx * space.d / det,
                fy * -space.b / det,
                fx * -space.c / det,
                fy * space.a / det,
                fx * (space.c * space.f - space.d * space.e) / det + (fx < 0 ? 1.0 : 0.0),
                fy * (space.b * space.e - space.a * space.f) / det + (fy < 0 ? 1.0 : 0.0)};
            w.startTag("g", false);
            w.attributeName("transform");
            w.matrixValue(inverse);
            w.endStartTag();
        }
        // A masked group finds the id through its maskGroup number, so the mask's group has to be
        // opened first.
        context.effectNames[group] = std::move(id);
        return;
    }
    std::string filter;
    // Written before the g is begun, because its defs cannot stand inside an unfinished start tag.
    if (effects && e.hasFilter) {
        filter = WriteFilter(context, e);
    }
    w.startTag("g", false);
    w.attributeName("opacity");
    w.plainNumberValue(g.opacity);
    if (effects) {
        if (!filter.empty()) {
            Text(w, "filter", Joined("url(#", filter, ")"));
        }
        const auto mask = context.effectNames.find(e.maskGroup);
        if (e.maskGroup != 0 && mask != context.effectNames.end()) {
            Text(w, "mask", Joined("url(#", mask->second, ")"));
        }
        std::string style;
        // Mode 0 is normal, the default, and is not written; modes past the table are passed over.
        if (e.blendMode > 0 && e.blendMode < 16) {
            style += Joined("mix-blend-mode:", kBlendModes[e.blendMode]);
        }
        if (e.isolate) {
            style += style.empty() ? "isolation:isolate" : ";isolation:isolate";
        }
        if (!style.empty()) {
            Text(w, "style", style);
        }
    }
    w.endStartTag();
}

// Ends what OpenPaintGroupElement opened for the same group. Nothing about the open elements is
// remembered: the record is read again and the same conditions decide, so a change to the opening
// branches has to be matched here, innermost element first.
void ClosePaintGroupElement(SaveContext& context, VectorHandle* handle, std::uint32_t group) {
    alignas(8) VkGroupEffects e{};
    if (vkGetGroupEffects(handle, group, &e) == kOk && e.role == kVkGroupPattern) {
        context.writer->endTag("g");
        context.writer->endTag("pattern");
        context.writer->endDefs();
        return;
    }
    if (vkGetGroupEffects(handle, group, &e) == kOk &&
        (e.role == kVkGroupReferenced || e.role == kVkGroupImage)) {
        // A mask in box units holds an extra g with the inverse matrix, which has to end before
        // the mask.
        if (e.role == kVkGroupReferenced && e.primitiveBoxUnits) {
            context.writer->endTag("g");
        }
        context.writer->endTag(e.role == kVkGroupImage ? "g" : "mask");
        context.writer->endDefs();
        return;
    }
    // Plain groups, with or without effects, consist of a single g; their filter and its defs were
    // already ended on opening.
    context.writer->endTag("g");
}

}  // namespace svgf
