/*
 * Turns the text of a filter property into chains of filter primitives laid out for a paint
 * group's effects. BuildFilterChains cuts the text into items and hands each resolved url()
 * reference, and each run of neighbouring functions, to a new ChainBuilder. The builder either
 * reads primitives from the document (FromElement) or writes them out itself (FromFunctions), and
 * collects one chain whose parallel lists share an index. Primitives refer to each other by
 * position and by result name, so they are made strictly in order. AttachFilter comes last,
 * because it stores pointers into the finished chain.
 */
#include "convert/filter_chain.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <numbers>
#include <optional>
#include <string>
#include <unordered_map>

#include "base/ascii.h"
#include "convert/conversion_state.h"
#include "convert/convert_limits.h"
#include "convert/paint.h"
#include "convert/user_units.h"
#include "svgdoc/css_values.h"
#include "svgdoc/effect_bodies.h"
#include "svgdoc/value_parsers.h"

namespace svgf {
namespace {

using Type = FilterPrimitiveType;
using limits::kMaxFilterKernelSide;
using limits::kMaxFilterPrimitives;
using limits::kMaxFilterValues;

// Filters named through href one after another at most: the chain is
// followed for attributes and primitives, and a loop ends it.
constexpr int kMaxFilterLinks = 16;

// A region that covers everything a CSS filter function can reach: its
// primitives' margins bound the work, the picture bounds the layer.
constexpr double kUnbounded = 1e7;

// Numbers separated by white space and/or commas; nothing when one of them
// cannot be read.
std::optional<std::vector<double>> Numbers(std::string_view text) {
    // Empty text gives an empty list and not nothing, so callers can tell an absent attribute
    // (size 0) from an unreadable one (nullopt). A run of separators counts as one: "1, 2" and
    // "1,,2" both give two numbers.
    std::vector<double> out;
    std::size_t i = 0;
    while (true) {
        while (i < text.size() && (IsWhiteSpace(text[i]) || text[i] == ',')) {
            ++i;
        }
        if (i >= text.size()) {
            return out;
        }
        std::size_t start = i;
        // std::from_chars takes a leading minus but no leading plus, so the plus is stepped over
        // by hand.
        if (text[i] == '+') {
            ++start;
        }
        double v = 0;
        const auto [end, error] =
            std::from_chars(text.data() + start, text.data() + text.size(), v);
        // A number too large for a double fails here as well, since from_chars reports it as out
        // of range. The finite test is for "inf" and "nan", which from_chars reads without error.
        // Later code can thus rely on finite values.
        if (error != std::errc() || !std::isfinite(v)) {
            return std::nullopt;
        }
        out.push_back(v);
        i = static_cast<std::size_t>(end - text.data());
        // A number must end at a separator or at the end of the text. "3px" and "1-2" therefore
        // spoil the whole list instead of giving 3 or 1.
        if (i < text.size() && !IsWhiteSpace(text[i]) && text[i] != ',') {
            return std::nullopt;
        }
    }
}

// Pairs a primitive's parsed attributes with its place in the element table. Make needs the index
// to reach the child elements (lights, merge nodes, transfer functions), which the body does not
// hold.
struct Primitive {
    const FilterPrimitiveBody* body;
    std::int32_t index;  // record
};

// Good for a single chain: chain_ and results_ only grow and are not reset at the start of either
// entry point, so a second call would append to the first chain and see its result names.
class ChainBuilder {
  public:
    explicit ChainBuilder(const ConversionState& state) : state_(state) {}

    FilterChain FromElement(std::int32_t filter);
    std::optional<FilterChain> FromFunctions(std::string_view value);

  private:
    const ParseContext& Context() const { return state_.context; }

    // Null when the record carries no filter primitive body, which callers meet whenever they walk
    // child elements and must test for.
    const FilterPrimitiveBody* Body(std::int32_t index) const {
        return Context().FindBody<FilterPrimitiveBody>(index);
    }

    // A missing attribute and an empty one look the same to callers. The view points into the
    // body's own string, so it is valid only as long as that body is.
    std::string_view Attr(const FilterPrimitiveBody& b, std::string_view name) const {
        const std::string* v = b.Find(name);
        return v == nullptr ? std::string_view{} : std::string_view(*v);
    }

    // Takes the attribute only when it holds exactly one number. A missing value, "1 2" and "3px"
    // all give the fallback.
    double Number(const FilterPrimitiveBody& b, std::string_view name, double fallback) const {
        const auto v = Numbers(Attr(b, name));
        return v && v->size() == 1 ? (*v)[0] : fallback;
    }

    // One or two numbers (the second defaults to the first).
    std::pair<double, double> Pair(const FilterPrimitiveBody& b, std::string_view name,
                                   double fallback) const {
        // "4" gives (4, 4) and "4 2" gives (4, 2). Three numbers or unreadable text give the
        // fallback on both axes.
        const auto v = Numbers(Attr(b, name));
        if (!v || v->empty() || v->size() > 2) {
            return {fallback, fallback};
        }
        return {(*v)[0], v->size() == 2 ? (*v)[1] : (*v)[0]};
    }

    // sRGB colour of a flood or light: `colour` with currentColor as the
    // element's colour.
    void Colour(const StyleRecord& style, const ColorValue& colour, double opacity,
                double* out) const {
        // Two steps of fallback: a colour without a value of its own takes the style's colour, and
        // if that has none either the result is black.
        std::optional<std::uint32_t> rgb = ColourOf(colour);
        if (!rgb) {
            rgb = ColourOf(style.color);
        }
        const std::uint32_t c = rgb.value_or(0);
        // Red sits in the lowest byte, then green, then blue, so 0x0000FF unpacks to (1, 0, 0).
        // The fourth entry joins the given opacity with the colour's own alpha: 0.5 with alpha 0.5
        // gives 0.25.
        out[0] = (c & 0xFF) / 255.0;
        out[1] = ((c >> 8) & 0xFF) / 255.0;
        out[2] = ((c >> 16) & 0xFF) / 255.0;
        out[3] = std::clamp(opacity * colour.alpha, 0.0, 1.0);
    }

    // Depends on the font size and viewport held in state_ at the time of the call, so the same
    // text can give another length once those have changed.
    double UserLength(const LengthValue& length, bool vertical) const {
        return UserUnitValue(length, vertical, true, state_.fontSize, state_.viewportWidth,
                             state_.viewportHeight, 96.0);
    }

    // A region value: a fraction of the box, or user units.
    double RegionValue(const LengthValue& length, bool boxUnits, bool vertical) const {
        // In box units "25%" and "0.25" mean the same and both give 0.25. No viewport or font size
        // enters, because the box is not known here.
        if (boxUnits) {
            return length.isPercent ? length.value / 100.0 : length.value;
        }
        return UserLength(length, vertical);
    }

    std::int32_t InputOf(std::string_view name, std::int32_t self) const;
    void Subregion(const FilterPrimitiveBody& b, VkFilterPrimitive& p) const;
    bool Make(const Primitive& primitive, std::int32_t self, VkFilterPrimitive& p,
              std::vector<double>& values);
    void Light(std::int32_t primitive, VkFilterPrimitive& p, std::vector<double>& values) const;

    // Held by reference, so the conversion state has to outlive the builder.
    const ConversionState& state_;
    FilterChain chain_;
    std::int32_t imageElement_ = -1;  // of the primitive Make read last
    // Record index of the image primitive itself, from which the picture's reference can be read
    // later. Like imageElement_, it is set back to -1 before each Make, so that a primitive of
    // another type does not carry over the last image.
    std::int32_t imagePicture_ = -1;
    // Result name to the index of the primitive that gave it. When a name is given twice the later
    // primitive replaces the earlier, so a reference finds the nearest one before it.
    std::unordered_map<std::string, std::int32_t> results_;
};

// Returns either one of the kVkFxIn codes or the index of an earlier primitive in chain_. The two
// reserved names are tested before the table, so a primitive that names its result "SourceGraphic"
// cannot hide the real source.
std::int32_t ChainBuilder::InputOf(std::string_view name, std::int32_t self) const {
    name = Trim(name);
    if (name.empty()) {
        return kVkFxInPrevious;
    }
    if (name == "SourceGraphic") {
        return kVkFxInSourceGraphic;
    }
    if (name == "SourceAlpha") {
        return kVkFxInSourceAlpha;
    }
    // A name that no earlier primitive gave reads as the previous result;
    // so do BackgroundImage, BackgroundAlpha, FillPaint and StrokePaint,
    // which Chromium takes for names like any other.
    const auto it = results_.find(std::string(name));
    // Only indices below `self` are accepted, which keeps the chain free of loops: a primitive can
    // read what was made before it, not itself or anything later.
    return it != results_.end() && it->second < self ? it->second : kVkFxInPrevious;
}

// Fills x, y, width and height in primitive units. A width and height of -1 mean that the
// primitive has no subregion of its own, which Make's turbulence case tests for, whereas a size of
// 0 means an empty one.
void ChainBuilder::Subregion(const FilterPrimitiveBody& b, VkFilterPrimitive& p) const {
    p.subregion[0] = 0, p.subregion[1] = 0, p.subregion[2] = -1, p.subregion[3] = -1;
    const std::string_view names[] = {"x", "y", "width", "height"};
    LengthValue given[4];
    bool any = false;
    bool all = true;
    for (int i = 0; i < 4; ++i) {
        const std::string_view v = Attr(b, names[i]);
        // A length that cannot be read counts as not given, the same test as in the second loop
        // below. The two have to agree, or a value could be counted here and then not used there.
        if (v.empty() || ParseCssLength(v, given[i]) != kOk) {
            all = false;
            continue;
        }
        any = true;
    }
    if (!any) {
        return;
    }
    const bool box = chain_.primitiveBoxUnits;
    // What the primitive leaves out is the filter region's, when both are
    // in the same units; otherwise the primitive takes the whole region.
    if (!all && box != chain_.regionBoxUnits) {
        return;
    }
    for (int i = 0; i < 4; ++i) {
        const std::string_view v = Attr(b, names[i]);
        LengthValue length;
        if (!v.empty() && ParseCssLength(v, length) == kOk) {
            // Odd positions (y and height) are the vertical ones. With both in user units and a
            // region of 0, 0, 200, 100, a primitive that gives only x="10" gets 10, 0, 200, 100:
            // the width is taken over as it is and not shortened by the shift.
            p.subregion[i] = RegionValue(length, box, i % 2 == 1);
        } else {
            p.subregion[i] = chain_.region[i];
        }
    }
    if (p.subregion[2] < 0 || p.subregion[3] < 0) {
        p.subregion[2] = p.subregion[3] = 0;  // a negative size draws nothing
    }
}

// Adds the light source to a lighting primitive. It writes modes[0] (0 distant, 1 point, 2 spot)
// and params from 6 up, and leaves 0 to 5 alone, where Make has already put the surface scale,
// constant, exponent and colour.
void ChainBuilder::Light(std::int32_t primitive, VkFilterPrimitive& p,
                         std::vector<double>& values) const {
    const ElementRecord& record = Context().elements[static_cast<std::size_t>(primitive)];
    // The first child that is a light decides and ends the search. Other children, such as
    // descriptions, are passed over.
    for (const std::int32_t child : record.childIndices) {
        const FilterPrimitiveBody* light = Body(child);
        if (light == nullptr) {
            continue;
        }
        switch (light->type) {
            case Type::kDistantLight:
                p.modes[0] = 0;
                p.params[6] = Number(*light, "azimuth", 0);
                p.params[7] = Number(*light, "elevation", 0);
                return;
            case Type::kPointLight:
            case Type::kSpotLight:
                p.modes[0] = light->type == Type::kPointLight ? 1 : 2;
                p.params[6] = Number(*light, "x", 0);
                p.params[7] = Number(*light, "y", 0);
                p.params[8] = Number(*light, "z", 0);
                if (light->type == Type::kSpotLight) {
                    p.params[9] = Number(*light, "pointsAtX", 0);
                    p.params[10] = Number(*light, "pointsAtY", 0);
                    p.params[11] = Number(*light, "pointsAtZ", 0);
                    // A spot light puts its exponent in `values`, followed by the cone angle only
                    // when one was given. One entry therefore means no cone limit and two mean a
                    // limit, so no angle has to be set aside as a mark.
                    values.push_back(Number(*light, "specularExponent", 1));
                    if (const auto cone = Numbers(Attr(*light, "limitingConeAngle"));
                        cone && cone->size() == 1) {
                        values.push_back((*cone)[0]);
                    }
                }
                return;
            default:
                break;
        }
    }
    // No light: the surface stays dark.
    p.modes[0] = 0;
    // An elevation of -90 degrees puts a distant light straight behind the surface, as sin(-90°)
    // is -1, so it faces away from the viewer. The azimuth stays 0 from the cleared record.
    p.params[7] = -90;
}

// Fills `p` and `values` from one primitive element and returns false when the element is in
// error, on which FromElement empties the whole chain. The caller passes an empty `values` and the
// index the primitive will get. Attributes with a harmless reading fall back to defaults; only the
// convolution and turbulence cases, and an unknown type, return false.
bool ChainBuilder::Make(const Primitive& primitive, std::int32_t self, VkFilterPrimitive& p,
                        std::vector<double>& values) {
    const FilterPrimitiveBody& b = *primitive.body;
    const StyleRecord& style = StyleOf(b.style);
    // Clears what the cases below leave unset, so a mode or parameter that no case writes is 0.
    // Several cases count on this, for instance an unknown blend mode, which stays at "normal".
    p = VkFilterPrimitive{};
    // Filters work in linearRGB unless the primitive says sRGB.
    p.linearRgb = style.colorInterpolationFilters == ColorInterpolation::kSRGB ? 0 : 1;
    p.in1 = InputOf(Attr(b, "in"), self);
    p.in2 = InputOf(Attr(b, "in2"), self);
    Subregion(b, p);
    const EffectStyle& effects = EffectsOf(style);
    const ElementRecord& record = Context().elements[static_cast<std::size_t>(primitive.index)];
    switch (b.type) {
        case Type::kGaussianBlur: {
            p.type = kVkFxGaussianBlur;
            auto [sx, sy] = Pair(b, "stdDeviation", 0);
            // A negative deviation disables the blur: the input passes, as
            // browsers draw it.
            if (sx < 0 || sy < 0) {
                sx = sy = 0;
            }
            p.params[0] = sx, p.params[1] = sy;
            const std::string_view edge = Trim(Attr(b, "edgeMode"));
            // An absent or unknown edge mode gives 0 here, while the convolution case gives 1
            // ("duplicate") for the same. The two codes share one numbering but not one default.
            p.modes[0] = edge == "duplicate" ? 1 : edge == "wrap" ? 2 : 0;
            return true;
        }
        case Type::kOffset:
            p.type = kVkFxOffset;
            p.params[0] = Number(b, "dx", 0);
            p.params[1] = Number(b, "dy", 0);
            return true;
        case Type::kDropShadow: {
            p.type = kVkFxDropShadow;
            p.params[0] = Number(b, "dx", 2);
            p.params[1] = Number(b, "dy", 2);
            auto [sx, sy] = Pair(b, "stdDeviation", 2);
            if (sx < 0 || sy < 0) {
                sx = sy = 0;
            }
            // The deviations go to 2 and 3 because the offset holds 0 and 1. The colour then fills
            // 4 to 7 with its alpha last.
            p.params[2] = sx, p.params[3] = sy;
            Colour(style, effects.floodColor, effects.floodOpacity, p.params + 4);
            return true;
        }
        case Type::kFlood:
            p.type = kVkFxFlood;
            Colour(style, effects.floodColor, effects.floodOpacity, p.params);
            return true;
        case Type::kColorMatrix: {
            p.type = kVkFxColorMatrix;
            const std::string_view type = Trim(Attr(b, "type"));
            p.modes[0] = type == "saturate"           ? 1
                         : type == "hueRotate"        ? 2
                         : type == "luminanceToAlpha" ? 3
                                                      : 0;
            const auto v = Numbers(Attr(b, "values"));
            // The number of values must fit the type exactly: 20 for a full matrix, one for
            // saturate and hueRotate. With a wrong number those two fall back to 1 and 0, which
            // leave the picture as it is; a matrix leaves `values` empty. luminanceToAlpha takes
            // no values at all.
            if (v && ((p.modes[0] == 0 && v->size() == 20) ||
                      ((p.modes[0] == 1 || p.modes[0] == 2) && v->size() == 1))) {
                values = *v;
            } else if (p.modes[0] == 1) {
                values = {1};
            } else if (p.modes[0] == 2) {
                values = {0};
            }
            return true;
        }
        case Type::kComponentTransfer: {
            p.type = kVkFxComponentTransfer;
            // One block per channel in the order red, green, blue, alpha: type, slope, intercept,
            // amplitude, exponent, offset, the number of table entries, then the entries. A
            // channel without a function element keeps this identity block.
            std::vector<double> functions[4];
            for (auto& f : functions) {
                f = {0, 1, 0, 1, 1, 0, 0};
            }
            for (const std::int32_t child : record.childIndices) {
                const FilterPrimitiveBody* func = Body(child);
                if (func == nullptr || func->type < Type::kFuncR || func->type > Type::kFuncA) {
                    continue;
                }
                std::vector<double>& f =
                    functions[static_cast<int>(func->type) - static_cast<int>(Type::kFuncR)];
                const std::string_view type = Trim(Attr(*func, "type"));
                // Assigning the whole block drops the one before it, so when a channel has two
                // function elements the last one counts and no table entries of the first are left
                // behind.
                f = {type == "table"      ? 1.0
                     : type == "discrete" ? 2.0
                     : type == "linear"   ? 3.0
                     : type == "gamma"    ? 4.0
                                          : 0.0,
                     Number(*func, "slope", 1),
                     Number(*func, "intercept", 0),
                     Number(*func, "amplitude", 1),
                     Number(*func, "exponent", 1),
                     Number(*func, "offset", 0),
                     0};
                if (const auto table = Numbers(Attr(*func, "tableValues")); table) {
                    // The count is what lets a reader find the next channel. With the table "0 0.5
                    // 1" on red, red's block is 7 + 3 = 10 numbers long and green's begins at
                    // index 10.
                    f[6] = static_cast<double>(table->size());
                    f.insert(f.end(), table->begin(), table->end());
                }
            }
            for (const auto& f : functions) {
                values.insert(values.end(), f.begin(), f.end());
            }
            return true;
        }
        case Type::kComposite: {
            p.type = kVkFxComposite;
            const std::string_view op = Trim(Attr(b, "operator"));
            // An operator that is absent or not known becomes 0, "over".
            p.modes[0] = op == "in"           ? 1
                         : op == "out"        ? 2
                         : op == "atop"       ? 3
                         : op == "xor"        ? 4
                         : op == "arithmetic" ? 5
                         : op == "lighter"    ? 6
                                              : 0;
            p.params[0] = Number(b, "k1", 0);
            p.params[1] = Number(b, "k2", 0);
            p.params[2] = Number(b, "k3", 0);
            p.params[3] = Number(b, "k4", 0);
            return true;
        }
        case Type::kBlend: {
            p.type = kVkFxBlend;
            static constexpr std::string_view kModes[] = {
                "normal",      "multiply",   "screen",     "overlay",    "darken",     "lighten",
                "color-dodge", "color-burn", "hard-light", "soft-light", "difference", "exclusion",
                "hue",         "saturation", "color",      "luminosity"};
            const std::string_view mode = Trim(Attr(b, "mode"));
            for (int i = 0; i < 16; ++i) {
                if (mode == kModes[i]) {
                    p.modes[0] = i;
                }
            }
            return true;
        }
        case Type::kMerge:
            p.type = kVkFxMerge;
            for (const std::int32_t child : record.childIndices) {
                const FilterPrimitiveBody* node = Body(child);
                if (node != nullptr && node->type == Type::kMergeNode) {
                    // A merge can have any number of inputs, so they go into `values` as doubles
                    // instead of in1 and in2. They use the same codes as InputOf gives everywhere
                    // else, in the order of the nodes.
                    values.push_back(InputOf(Attr(*node, "in"), self));
                }
            }
            return true;
        case Type::kMorphology: {
            p.type = kVkFxMorphology;
            p.modes[0] = Trim(Attr(b, "operator")) == "dilate" ? 1 : 0;
            auto [rx, ry] = Pair(b, "radius", 0);
            // A negative radius disables the primitive: the input passes.
            if (rx < 0 || ry < 0) {
                rx = ry = 0;
            }
            p.params[0] = rx, p.params[1] = ry;
            return true;
        }
        case Type::kConvolveMatrix: {
            p.type = kVkFxConvolveMatrix;
            const auto order = Numbers(Attr(b, "order"));
            // The size when `order` is absent. An order that is present but unreadable, or has
            // more than two numbers, is an error and does not fall back to 3 by 3.
            int ox = 3, oy = 3;
            if (order && !order->empty() && order->size() <= 2) {
                const double x = (*order)[0];
                const double y = order->size() == 2 ? (*order)[1] : x;
                // Checked as doubles before the cast, so a huge or fractional order never reaches
                // the conversion to int.
                if (x != std::floor(x) || y != std::floor(y) || x < 1 || y < 1 ||
                    x > kMaxFilterKernelSide || y > kMaxFilterKernelSide) {
                    return false;
                }
                ox = static_cast<int>(x), oy = static_cast<int>(y);
            } else if (!Attr(b, "order").empty()) {
                return false;
            }
            const auto kernel = Numbers(Attr(b, "kernelMatrix"));
            // "3 2" asks for three columns and two rows, so kernelMatrix must then hold exactly 6
            // numbers. Both sides are widened before multiplying.
            if (!kernel ||
                kernel->size() != static_cast<std::size_t>(ox) * static_cast<std::size_t>(oy)) {
                return false;
            }
            values = *kernel;
            p.modes[0] = ox, p.modes[1] = oy;
            // -1 stands for a target that was not given. The test below lets it through and
            // otherwise asks for a cell inside the kernel: with three columns, 0 to 2 pass and 3
            // is an error.
            p.modes[2] = static_cast<std::int32_t>(Number(b, "targetX", -1));
            p.modes[3] = static_cast<std::int32_t>(Number(b, "targetY", -1));
            if (p.modes[2] >= ox || p.modes[3] >= oy || p.modes[2] < -1 || p.modes[3] < -1) {
                return false;
            }
            const std::string_view edge = Trim(Attr(b, "edgeMode"));
            p.modes[4] = edge == "none" ? 0 : edge == "wrap" ? 2 : 1;
            p.modes[5] = Trim(Attr(b, "preserveAlpha")) == "true" ? 1 : 0;
            p.params[0] = Number(b, "divisor", 0);
            p.params[1] = Number(b, "bias", 0);
            return true;
        }
        case Type::kDiffuseLighting:
        case Type::kSpecularLighting: {
            const bool diffuse = b.type == Type::kDiffuseLighting;
            p.type = diffuse ? kVkFxDiffuseLighting : kVkFxSpecularLighting;
            p.params[0] = Number(b, "surfaceScale", 1);
            p.params[1] = Number(b, diffuse ? "diffuseConstant" : "specularConstant", 1);
            p.params[2] = Number(b, "specularExponent", 1);
            double colour[4];
            Colour(style, effects.lightingColor, 1, colour);
            // Only red, green and blue are kept. Colour also writes an alpha, which is why the
            // local array has four entries, but the light has no use for it.
            p.params[3] = colour[0], p.params[4] = colour[1], p.params[5] = colour[2];
            Light(primitive.index, p, values);
            return true;
        }
        case Type::kDisplacementMap: {
            p.type = kVkFxDisplacementMap;
            p.params[0] = Number(b, "scale", 0);
            auto channel = [&](std::string_view name) {
                const std::string_view v = Trim(Attr(b, name));
                // A selector that is absent or not one of R, G and B means the alpha channel, 3.
                return v == "R" ? 0 : v == "G" ? 1 : v == "B" ? 2 : 3;
            };
            p.modes[0] = channel("xChannelSelector");
            p.modes[1] = channel("yChannelSelector");
            return true;
        }
        case Type::kTile:
            p.type = kVkFxTile;
            return true;
        case Type::kTurbulence: {
            p.type = kVkFxTurbulence;
            auto [fx, fy] = Pair(b, "baseFrequency", 0);
            // Unlike a negative blur or morphology radius, which lets the input pass, a negative
            // frequency is an error that empties the filter.
            if (fx < 0 || fy < 0) {
                return false;
            }
            p.params[0] = fx, p.params[1] = fy;
            p.params[2] = Number(b, "seed", 0);
            const double octaves = Number(b, "numOctaves", 1);
            // Clamped while still a double, so the cast cannot overflow; a fraction is cut off, so
            // 3.7 octaves become 3.
            p.modes[0] = static_cast<std::int32_t>(std::clamp(octaves, 0.0, 64.0));
            p.modes[1] = Trim(Attr(b, "type")) == "fractalNoise" ? 1 : 0;
            p.modes[2] = Trim(Attr(b, "stitchTiles")) == "stitch" ? 1 : 0;
            // The tile stitched to is the primitive's subregion, in user units.
            if (p.subregion[2] < 0) {
                std::copy(std::begin(chain_.region), std::end(chain_.region), p.subregion);
                if (chain_.regionBoxUnits) {
                    p.subregion[2] = p.subregion[3] = -1;
                }
            }
            return true;
        }
        case Type::kImage: {
            p.type = kVkFxImage;
            // An element of the document, drawn in the filtered element's
            // user space, or a picture fitted into the subregion.
            const std::string_view href = Trim(Attr(b, "href"));
            // Sets one of the two members at most, and FromElement copies them into the chain's
            // lists. With an empty reference, or an id that is not in the document, both stay -1
            // and the primitive is still kept, so the positions of later primitives do not move.
            if (href.starts_with('#')) {
                imageElement_ = FindElementById(Context(), href.substr(1));
            } else if (!href.empty()) {
                imagePicture_ = primitive.index;
                AspectRatio aspect;
                if (const std::string* given = b.Find("preserveAspectRatio")) {
                    if (ParseAspectRatio(*given, aspect) != kOk) {
                        // The failed parse may have written part of the result, so the default is
                        // put back as a whole.
                        aspect = AspectRatio{};
                    }
                }
                p.modes[2] = aspect.align;
                p.modes[3] = aspect.meetOrSlice;
            }
            return true;
        }
        default:
            return false;
    }
}

// Works in two passes. The first follows href from filter to filter and notes, for each region
// value, the nearest filter that gives it, and the nearest filter that has primitives. The second
// makes the primitives of that one filter; primitives of several filters are never joined.
FilterChain ChainBuilder::FromElement(std::int32_t filter) {
    // The attributes and primitives a filter does not give come from the
    // filters it names through href.
    std::vector<std::int32_t> links;
    std::int32_t primitivesFrom = -1;
    const FilterBody* region[4] = {nullptr, nullptr, nullptr, nullptr};
    const FilterBody* first = nullptr;
    const ParseContext& context = Context();
    for (std::int32_t at = filter; at >= 0 && static_cast<int>(links.size()) < kMaxFilterLinks;) {
        // Ends a loop such as a to b to a after two filters. What was found up to then is still
        // used.
        if (std::find(links.begin(), links.end(), at) != links.end()) {
            break;
        }
        links.push_back(at);
        const FilterBody* body = context.FindBody<FilterBody>(at);
        if (body == nullptr) {
            break;
        }
        if (first == nullptr) {
            first = body;
        }
        for (int i = 0; i < 4; ++i) {
            // Bits 0 to 3 of `given` stand for x, y, width and height. Each is looked up by
            // itself, so x can come from the first filter and width from one it refers to.
            if (region[i] == nullptr && (body->given & (1 << i)) != 0) {
                region[i] = body;
            }
        }
        if (primitivesFrom < 0) {
            for (const std::int32_t child :
                 context.elements[static_cast<std::size_t>(at)].childIndices) {
                if (Body(child) != nullptr) {
                    primitivesFrom = at;
                    break;
                }
            }
        }
        at = body->href.empty() ? -1 : FindElementById(context, body->href);
    }
    // The index was negative or did not lead to a filter, so the chain goes back as it was
    // constructed.
    if (first == nullptr) {
        return chain_;
    }
    chain_.regionBoxUnits = first->filterUnits == kObjectBoundingBox;
    chain_.primitiveBoxUnits = first->primitiveUnits == kObjectBoundingBox;
    const LengthValue* lengths[4];
    const FilterBody defaults;
    lengths[0] = region[0] ? &region[0]->x : &defaults.x;
    lengths[1] = region[1] ? &region[1]->y : &defaults.y;
    lengths[2] = region[2] ? &region[2]->width : &defaults.width;
    lengths[3] = region[3] ? &region[3]->height : &defaults.height;
    for (int i = 0; i < 4; ++i) {
        chain_.region[i] = RegionValue(*lengths[i], chain_.regionBoxUnits, i % 2 == 1);
    }
    // No filter along the links has primitives. The region is still filled in and the chain is
    // returned with an empty list, which AttachFilter passes on as a filter with a count of 0.
    if (primitivesFrom < 0) {
        return chain_;
    }
    const auto& children = context.elements[static_cast<std::size_t>(primitivesFrom)].childIndices;
    for (const std::int32_t child : children) {
        const FilterPrimitiveBody* body = Body(child);
        // Depends on the order of the enum: types after kTurbulence are stepped over without harm,
        // while a type up to kTurbulence that Make does not know would make the whole filter fail.
        if (body == nullptr || body->type > Type::kTurbulence) {
            continue;
        }
        // Primitives beyond the limit are dropped and the ones made so far still run.
        if (static_cast<std::int32_t>(chain_.primitives.size()) >= kMaxFilterPrimitives) {
            break;
        }
        // The index this primitive will have once it is pushed. Skipped children take no number,
        // so references count only the primitives in the chain.
        const auto self = static_cast<std::int32_t>(chain_.primitives.size());
        alignas(8) VkFilterPrimitive p{};  // aligned: its doubles are written through pointers
        std::vector<double> values;
        imageElement_ = imagePicture_ = -1;
        if (!Make(Primitive{body, child}, self, p, values)) {
            // A primitive in error makes the whole filter draw nothing.
            chain_.primitives.clear();
            chain_.values.clear();
            chain_.imageElements.clear();
            chain_.imagePictures.clear();
            return chain_;
        }
        if (static_cast<std::int32_t>(values.size()) > kMaxFilterValues) {
            values.resize(static_cast<std::size_t>(kMaxFilterValues));
        }
        // The four lists go forward together, one entry per primitive, so that index i means the
        // same primitive in each. AttachFilter and the readers of the image lists depend on it.
        chain_.primitives.push_back(p);
        chain_.values.push_back(std::move(values));
        chain_.imageElements.push_back(imageElement_);
        chain_.imagePictures.push_back(imagePicture_);
        // Recorded only after Make has run, so a primitive whose `in` names its own result finds
        // an earlier one of that name or the previous result.
        if (const std::string_view result = Trim(Attr(*body, "result")); !result.empty()) {
            results_[std::string(result)] = self;
        }
    }
    return chain_;
}

// CSS filter functions, each one primitive in sRGB; nothing for a list
// that cannot be read, which leaves the element unfiltered.
std::optional<FilterChain> ChainBuilder::FromFunctions(std::string_view value) {
    // x and y at -1e7 with a size of 2e7 make a region centred on the origin that reaches 1e7 to
    // every side.
    chain_.region[0] = chain_.region[1] = -kUnbounded;
    chain_.region[2] = chain_.region[3] = 2 * kUnbounded;
    // Gives each function the same frame: it reads the result of the one before it, has no
    // subregion and works in sRGB. The two -1 entries keep the image lists as long as the
    // primitive list.
    auto add = [&](VkFilterPrimitive p, std::vector<double> values = {}) {
        p.in1 = kVkFxInPrevious;
        p.in2 = kVkFxInPrevious;
        p.subregion[2] = p.subregion[3] = -1;
        p.linearRgb = 0;
        chain_.primitives.push_back(p);
        chain_.values.push_back(std::move(values));
        chain_.imageElements.push_back(-1);
        chain_.imagePictures.push_back(-1);
    };
    // Reads an amount as a plain number or a percentage, so "1.5" and "150%" both give 1.5, and an
    // empty argument gives the fallback. Negative amounts come through and are turned down by the
    // callers.
    auto amount = [](std::string_view arg, double fallback) -> std::optional<double> {
        arg = Trim(arg);
        if (arg.empty()) {
            return fallback;
        }
        double v = 0;
        if (ParseCssAlpha(arg, v) == kOk && arg.back() != '%') {
            // ParseCssAlpha clamps; amounts above 1 are meaningful here.
            const auto parsed = Numbers(arg);
            return parsed && parsed->size() == 1 ? (*parsed)[0] : v;
        }
        if (arg.back() == '%') {
            const auto parsed = Numbers(arg.substr(0, arg.size() - 1));
            if (parsed && parsed->size() == 1) {
                return (*parsed)[0] / 100.0;
            }
        }
        return std::nullopt;
    };
    auto length = [&](std::string_view arg) -> std::optional<double> {
        LengthValue l;
        // Percentages are refused because these functions have no box to measure them against.
        if (ParseCssLength(Trim(arg), l) != kOk || l.isPercent) {
            return std::nullopt;
        }
        return UserLength(l, false);
    };
    auto transfer = [](std::vector<double> rgb) {
        // red, green and blue by `rgb` (7 numbers each), alpha identity.
        std::vector<double> v = rgb;
        v.insert(v.end(), rgb.begin(), rgb.end());
        v.insert(v.end(), rgb.begin(), rgb.end());
        const double identity[] = {0, 1, 0, 1, 1, 0, 0};
        v.insert(v.end(), std::begin(identity), std::end(identity));
        return v;
    };
    std::size_t i = 0;
    while (true) {
        while (i < value.size() && IsWhiteSpace(value[i])) {
            ++i;
        }
        if (i >= value.size()) {
            break;
        }
        const std::size_t open = value.find('(', i);
        std::size_t close = open;
        // Counts nesting, so the parenthesis that closes an inner colour does not end the
        // function. In "drop-shadow(1px 2px rgb(0,0,0))" the depth goes 1, 2, 1, 0 and stops at
        // the last one.
        for (int depth = 0; close < value.size(); ++close) {
            depth += value[close] == '(' ? 1 : value[close] == ')' ? -1 : 0;
            if (depth == 0) {
                break;
            }
        }
        if (open == std::string_view::npos || close >= value.size()) {
            return std::nullopt;
        }
        const std::string_view name = Trim(value.substr(i, open - i));
        const std::string_view arg = value.substr(open + 1, close - open - 1);
        i = close + 1;
        alignas(8) VkFilterPrimitive p{};  // aligned: its doubles are written through pointers
        if (name == "blur") {
            // "blur()" is valid and means no blur, while a negative radius spoils the whole list.
            const auto r = Trim(arg).empty() ? std::optional<double>(0) : length(arg);
            if (!r || *r < 0) {
                return std::nullopt;
            }
            p.type = kVkFxGaussianBlur;
            p.params[0] = p.params[1] = *r;
            add(p);
        } else if (name == "drop-shadow") {
            // Two or three lengths and a colour, in either order.
            std::vector<double> lengths;
            std::string colourText;
            std::size_t k = 0;
            while (k < arg.size()) {
                while (k < arg.size() && IsWhiteSpace(arg[k])) {
                    ++k;
                }
                std::size_t end = k;
                int depth = 0;
                // White space splits words only outside parentheses, so "rgb(0, 0, 0)" stays one
                // word.
                while (end < arg.size() && (depth > 0 || !IsWhiteSpace(arg[end]))) {
                    depth += arg[end] == '(' ? 1 : arg[end] == ')' ? -1 : 0;
                    ++end;
                }
                const std::string_view word = arg.substr(k, end - k);
                if (!word.empty()) {
                    if (const auto l = length(word);
                        l && colourText.empty() && lengths.size() < 3) {
                        lengths.push_back(*l);
                    } else {
                        colourText = std::string(word);
                    }
                }
                k = end;
            }
            if (lengths.size() < 2) {
                return std::nullopt;
            }
            p.type = kVkFxDropShadow;
            p.params[0] = lengths[0];
            p.params[1] = lengths[1];
            p.params[2] = p.params[3] = lengths.size() > 2 ? lengths[2] / 2 : 0;
            ColorValue colour;
            if (colourText.empty() || ReadCssColor(colourText, colour) != kOk) {
                colour = ColorValue{{}, {}, {}, ColorForm::kText, 1.0f, "black"};
                colour.text = colourText.empty() ? "currentColor" : "black";
            }
            Colour(StyleRecord{}, colour, 1, p.params + 4);
            add(p);
        } else if (name == "grayscale" || name == "sepia" || name == "saturate" ||
                   name == "hue-rotate") {
            p.type = kVkFxColorMatrix;
            if (name == "hue-rotate") {
                double degrees = 0;
                const std::string_view a = Trim(arg);
                if (!a.empty()) {
                    // Cuts the angle where its unit begins: "0.5turn" gives "0.5" and "turn",
                    // hence 180 degrees, and "100grad" gives 90. A bare "0" has no unit, and
                    // substr with npos then takes the whole text.
                    const std::size_t unit = a.find_first_not_of("+-.0123456789eE");
                    const auto n = Numbers(a.substr(0, unit));
                    if (!n || n->size() != 1) {
                        return std::nullopt;
                    }
                    const std::string_view u = unit == std::string_view::npos ? "" : a.substr(unit);
                    const double factor = u == "rad"    ? 180.0 / std::numbers::pi
                                          : u == "grad" ? 0.9
                                          : u == "turn" ? 360.0
                                                        : 1.0;
                    degrees = (*n)[0] * factor;
                }
                p.modes[0] = 2;
                add(p, {degrees});
                continue;
            }
            const auto a = amount(arg, 1);
            if (!a || *a < 0) {
                return std::nullopt;
            }
            if (name == "saturate") {
                p.modes[0] = 1;
                add(p, {*a});
            } else if (name == "grayscale") {
                p.modes[0] = 1;
                // Grayscale is desaturation, so the amount is turned round: grayscale(0.25)
                // saturates by 0.75 and grayscale(1) by 0. The cap at 1 keeps the saturation from
                // going negative.
                add(p, {1 - std::min(*a, 1.0)});
            } else {
                const double s = std::min(*a, 1.0);
                p.modes[0] = 0;
                // Blends between identity and full sepia, four rows of five numbers. At s = 0 the
                // first row is 0.393 + 0.607 = 1, 0, 0; at s = 1 it is 0.393, 0.769, 0.189. The
                // last row leaves alpha unchanged.
                add(p, {0.393 + 0.607 * (1 - s),
                        0.769 - 0.769 * (1 - s),
                        0.189 - 0.189 * (1 - s),
                        0,
                        0,
                        0.349 - 0.349 * (1 - s),
                        0.686 + 0.314 * (1 - s),
                        0.168 - 0.168 * (1 - s),
                        0,
                        0,
                        0.272 - 0.272 * (1 - s),
                        0.534 - 0.534 * (1 - s),
                        0.131 + 0.869 * (1 - s),
                        0,
                        0,
                        0,
                        0,
                        0,
                        1,
                        0});
            }
        } else if (name == "invert" || name == "opacity" || name == "brightness" ||
                   name == "contrast") {
            const auto a = amount(arg, 1);
            if (!a || *a < 0) {
                return std::nullopt;
            }
            p.type = kVkFxComponentTransfer;
            if (name == "invert") {
                const double s = std::min(*a, 1.0);
                // A table with two entries is a straight line from s to 1 - s. invert(1) maps 0 to
                // 1 and 1 to 0, and invert(0.5) makes everything 0.5.
                add(p, transfer({1, 1, 0, 1, 1, 0, 2, s, 1 - s}));
            } else if (name == "brightness") {
                add(p, transfer({3, *a, 0, 1, 1, 0, 0}));
            } else if (name == "contrast") {
                // The intercept holds middle grey in place: contrast(2) has slope 2 and intercept
                // -0.5, so 0.5 stays 0.5 while 0.75 becomes 1.
                add(p, transfer({3, *a, 0.5 - 0.5 * *a, 1, 1, 0, 0}));
            } else {
                const double s = std::min(*a, 1.0);
                std::vector<double> v = {0, 1, 0, 1, 1, 0, 0};
                std::vector<double> all;
                for (int k = 0; k < 3; ++k) {
                    all.insert(all.end(), v.begin(), v.end());
                }
                // Colours keep the identity blocks and only alpha gets a table, from 0 to s. With
                // opacity(0.5) an alpha of 1 becomes 0.5 and 0 stays 0.
                const double alpha[] = {1, 1, 0, 1, 1, 0, 2, 0, s};
                all.insert(all.end(), std::begin(alpha), std::end(alpha));
                add(p, all);
            }
        } else {
            return std::nullopt;  // an unknown function: the filter draws nothing
        }
        if (static_cast<std::int32_t>(chain_.primitives.size()) > kMaxFilterPrimitives) {
            return std::nullopt;
        }
    }
    return chain_;
}

}  // namespace

namespace {

// The items of a filter list: each a name with its parenthesised arguments
// (nested parentheses, as in a colour, included); nothing when the list
// cannot be read.
std::optional<std::vector<std::string_view>> FilterItems(std::string_view value) {
    // The items are views into `value` and own no text, so they are valid only while the caller's
    // text is.
    std::vector<std::string_view> items;
    std::size_t i = 0;
    while (true) {
        while (i < value.size() && IsWhiteSpace(value[i])) {
            ++i;
        }
        if (i >= value.size()) {
            return items;
        }
        const std::size_t open = value.find('(', i);
        // A word without parentheses makes the list unreadable. This is also how "none" ends up as
        // no filter.
        if (open == std::string_view::npos) {
            return std::nullopt;
        }
        std::size_t close = open;
        for (int depth = 0; close < value.size(); ++close) {
            depth += value[close] == '(' ? 1 : value[close] == ')' ? -1 : 0;
            if (depth == 0) {
                break;
            }
        }
        if (close >= value.size()) {
            return std::nullopt;
        }
        // Each item ends with its own closing parenthesis, which FilterElementOf relies on to find
        // the end of the reference.
        items.push_back(value.substr(i, close + 1 - i));
        i = close + 1;
    }
}

// The filter element that item url(...) names, or -1.
std::int32_t FilterElementOf(const ConversionState& state, std::string_view item) {
    const std::size_t close = item.rfind(')');
    // Only for items that start with "url(": the 4 skips that prefix, and the closing parenthesis
    // is at position 4 or later, so the length cannot wrap round. "url()" gives an empty id and
    // -1.
    std::string_view id = Trim(item.substr(4, close - 4));
    if (id.size() >= 2 && (id.front() == '"' || id.front() == '\'') && id.back() == id.front()) {
        id = id.substr(1, id.size() - 2);
    }
    if (!id.starts_with('#')) {
        return -1;
    }
    const std::int32_t filter = FindElementById(state.context, id.substr(1));
    // The id must belong to a filter element. One that names, say, a shape counts as a reference
    // to nothing.
    if (filter < 0 ||
        state.context.elements[static_cast<std::size_t>(filter)].kind != ElementKind::kFilter) {
        return -1;
    }
    return filter;
}

}  // namespace

// Returns the chains in the order in which they apply. "blur(2px) url(#a) invert(1) opacity(0.5)"
// gives three when #a is a filter: the blur, the filter element, and invert with opacity together.
// An empty result means that the element is drawn without a filter.
std::vector<FilterChain> BuildFilterChains(const ConversionState& state, std::string_view value) {
    const auto items = FilterItems(Trim(value));
    if (!items || items->empty()) {
        return {};
    }
    std::vector<FilterChain> chains;
    // Functions that follow each other make one chain; each reference one
    // of its own. A reference to nothing is passed over, as Chromium does
    // in a list (alone, it leaves the element unfiltered).
    for (std::size_t k = 0; k < items->size();) {
        const std::string_view item = (*items)[k];
        if (item.starts_with("url(")) {
            if (const std::int32_t filter = FilterElementOf(state, item); filter >= 0) {
                chains.push_back(ChainBuilder(state).FromElement(filter));
            }
            ++k;
            continue;
        }
        std::size_t end = k + 1;
        while (end < items->size() && !(*items)[end].starts_with("url(")) {
            ++end;
        }
        const std::string_view last = (*items)[end - 1];
        // Joins the run again as one piece of text, from the start of its first item to the end of
        // its last. Taking the difference of the pointers is valid because all items are views
        // into the same text.
        const std::string_view run(
            item.data(), static_cast<std::size_t>(last.data() + last.size() - item.data()));
        std::optional<FilterChain> chain = ChainBuilder(state).FromFunctions(run);
        if (!chain) {
            return {};  // a list that cannot be read leaves the element unfiltered
        }
        // Chromium runs functions that follow a filter element in the
        // colour space that filter's last primitive worked in.
        if (!chains.empty() && !chains.back().primitives.empty() &&
            chains.back().primitives.back().linearRgb != 0) {
            for (VkFilterPrimitive& p : chain->primitives) {
                p.linearRgb = 1;
            }
        }
        chains.push_back(std::move(*chain));
        k = end;
    }
    return chains;
}

// Lends the chain's memory to `effects` and copies only the region. The chain must outlive every
// use of `effects`, and its lists must not grow or be moved from in between. The image lists are
// not passed on here.
void AttachFilter(FilterChain& chain, VkGroupEffects& effects) {
    for (std::size_t i = 0; i < chain.primitives.size(); ++i) {
        // Pointers are set only now, because while the chain is being built its lists can still
        // reallocate. A primitive without values gets null and a count of 0.
        chain.primitives[i].valueCount = static_cast<std::int32_t>(chain.values[i].size());
        chain.primitives[i].values = chain.values[i].empty() ? nullptr : chain.values[i].data();
    }
    effects.hasFilter = 1;
    effects.regionBoxUnits = chain.regionBoxUnits ? 1 : 0;
    effects.primitiveBoxUnits = chain.primitiveBoxUnits ? 1 : 0;
    std::copy(std::begin(chain.region), std::end(chain.region), effects.filterRegion);
    effects.primitiveCount = static_cast<std::int32_t>(chain.primitives.size());
    effects.primitives = chain.primitives.empty() ? nullptr : chain.primitives.data();
}

}  // namespace svgf
