/*
 * Turns the paint and dash values of a style record into Windows colour values and pen styles.
 * ResolvePaint decides by the kind of paint and hands written colours to ColourOf, which passes
 * hexadecimal text, components or a name to the reader for that form. Nothing is kept between
 * calls: the colour carried over from an earlier style step comes in as an argument. DashStyle
 * stands apart and matches a dash list against the patterns in PenDashes.
 */
#include "convert/paint.h"

#include "base/ascii.h"
#include "base/numeric.h"
#include "base/pen_dashes.h"
#include "svgdoc/named_colours.h"

namespace svgf {
namespace {

// 0xRRGGBB as a Windows colour value.
std::uint32_t FromRgbNumber(std::uint32_t rgb) {
    return MakeColour((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

std::uint32_t ComponentByte(double value, bool percent) {
    // value * 255 / 100 rather than value * 2.55: the latter gives 254 for 100%.
    const double v = percent ? value * 255.0 / 100.0 : value;
    // The low byte is kept without clamping, so 256 gives 0 and -1 gives 255.
    return static_cast<std::uint32_t>(TruncateToInt64(v)) & 0xFF;
}

}  // namespace

std::uint32_t HexTextColour(std::string_view text) {
    // Taking substr(1) of an empty text would throw, so an empty text is kept as it is and ends as
    // colour 0.
    std::string_view digits = text.substr(text.empty() ? 0 : 1);
    std::uint64_t number = 0;
    if (text.size() == 4) {
        for (char c : digits) {
            const int d = HexDigit(c);
            if (d < 0) {
                break;
            }
            // Multiplying by 17 doubles a digit: "#f80" gives 255, 136 and 0, so 0xFF8800. Digits
            // shift in from the right, so one that stops early leaves its value in the blue end:
            // "#fzz" gives 0x0000FF.
            number = number * 256 + static_cast<std::uint64_t>(d * 17);
        }
        return FromRgbNumber(static_cast<std::uint32_t>(number));
    }
    for (char c : digits) {
        const int d = HexDigit(c);
        if (d < 0) {
            break;
        }
        number = number * 16 + static_cast<std::uint64_t>(d);
        // Capping on each turn keeps the next multiplication by 16 within 64 bits. Only the low 24
        // bits are used afterwards, so "#123456789" ends as white, while the eight digits of
        // "#11223344" give 0x223344.
        if (number > 0xFFFFFFFFu) {
            number = 0xFFFFFFFFu;  // an over-long number saturates
        }
    }
    return FromRgbNumber(static_cast<std::uint32_t>(number));
}

std::uint32_t ComponentColour(const ColorValue& colour) {
    const bool percent = colour.red.isPercent;
    return MakeColour(ComponentByte(colour.red.value, percent),
                      ComponentByte(colour.green.value, percent),
                      ComponentByte(colour.blue.value, percent));
}

std::optional<std::uint32_t> ColourOf(const ColorValue& colour) {
    switch (colour.form) {
        case ColorForm::kHex:
            return HexTextColour(colour.text);
        case ColorForm::kComponents:
            return ComponentColour(colour);
        case ColorForm::kText:
            return LookupNamedColour(colour.text);
    }
    return std::nullopt;
}

ResolvedPaint ResolvePaint(const Paint& paint, std::uint32_t current) {
    switch (paint.kind) {
        case kPaintNone:
            return {current, true};
        case kPaintCurrentColor:
            return {current, false};
        case kPaintColor:
            if (const auto colour = ColourOf(paint.color)) {
                return {*colour, false};
            }
            return {0, true};
        default:
            // A reference: resolved against the document by
            // ResolvePaintReference.
            return {0, true};
    }
}

std::int32_t DashStyle(const DashArray& dashes, bool none) {
    if (none) {
        return kPenNone;
    }
    if (dashes.mode != 1) {
        return kPenSolid;
    }
    // A list as long as a pen style's pattern picks that style; the two of two
    // entries (dash and dot) tell themselves apart by the first entry.
    for (const std::int32_t style : {kPenDash, kPenDot, kPenDashDot, kPenDashDotDot}) {
        const std::span<const std::int32_t> pattern = PenDashes(style);
        // The first entry is read only once both sizes are known to be 2, so an empty list is
        // never indexed.
        if (dashes.entries.size() == pattern.size() &&
            (pattern.size() != 2 || dashes.entries[0].value == pattern[0])) {
            return style;
        }
    }
    return kPenSolid;
}

}  // namespace svgf
