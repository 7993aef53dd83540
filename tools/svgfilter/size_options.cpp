/*
 * Parses lengths from the command line and works out the pixel size of the output. ParseSizeLength
 * reduces each text to pixels, inches or a percentage, with ParsePositive reading the number;
 * ResolveSize then combines those lengths with zoom, dpi and the natural size. Every output side
 * passes through Whole, which keeps it between 1 and kMaxLength.
 */
#include "tools/svgfilter/size_options.h"

#include <charconv>
#include <cmath>

#include "tools/svgfilter/cli_limits.h"

namespace svgf::cli {

namespace {

// Sizes beyond this are refused as numbers; the output's limits, far
// below, are checked on the resolved size.
constexpr double kMaxLength = 1e12;
// The size of a drawing that has none, as the host's default.
constexpr double kDefaultWidth = 640;
constexpr double kDefaultHeight = 480;

struct UnitSpec {
    std::string_view suffix;
    double perInch;  // 0: pixels; otherwise units per inch
};

constexpr UnitSpec kUnits[] = {
    {"px", 0}, {"in", 1}, {"cm", 2.54}, {"mm", 25.4}, {"pt", 72}, {"pc", 6},
};

double Whole(double v) {
    // Negated so that a NaN also gives 1; with the cap above, the callers' casts to a 64-bit
    // integer stay in range.
    if (!(v >= 1)) {
        return 1;
    }
    return std::min(v, kMaxLength);
}

}  // namespace

std::optional<double> ParsePositive(std::string_view text) {
    // from_chars takes no leading plus. A lone "+" leaves an empty text, which is refused below.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
    }
    double value = 0;
    // The fixed format stops at an exponent, so "1e3" leaves "e3" unread and is refused.
    const auto [end, ec] =
        std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size() ||
        !std::isfinite(value) || !(value > 0)) {
        return std::nullopt;
    }
    return value;
}

std::optional<SizeLength> ParseSizeLength(std::string_view text) {
    SizeLength length;
    double perInch = 0;
    if (!text.empty() && text.back() == '%') {
        length.unit = SizeLength::Unit::kPercent;
        text.remove_suffix(1);
    } else {
        for (const UnitSpec& unit : kUnits) {
            // The text must be longer than the suffix: a bare "px" keeps its letters and fails as
            // a number.
            if (text.size() > unit.suffix.size() && text.ends_with(unit.suffix)) {
                text.remove_suffix(unit.suffix.size());
                perInch = unit.perInch;
                break;
            }
        }
    }
    const std::optional<double> number = ParsePositive(text);
    if (!number || *number > kMaxLength) {
        return std::nullopt;
    }
    length.value = *number;
    // "25.4mm" gives 25.4 / 25.4 = 1 inch. Pixels have 0 here and keep their value.
    if (perInch > 0) {
        length.unit = SizeLength::Unit::kInches;
        length.value = *number / perInch;
    }
    return length;
}

bool AbsoluteSize(const SizeRequest& request) {
    return request.width && request.height && request.width->unit != SizeLength::Unit::kPercent &&
           request.height->unit != SizeLength::Unit::kPercent;
}

PictureSize ResolveSize(const SizeRequest& request, double naturalWidth, double naturalHeight) {
    // The document's own units are taken at the resolution asked for.
    if (!(naturalWidth > 0) || !(naturalHeight > 0)) {
        // One bad side replaces both, so the aspect ratio is never made of a real side and a
        // default one.
        naturalWidth = kDefaultWidth;
        naturalHeight = kDefaultHeight;
    }
    // Zoom 2 at 192 dpi gives 2 * 192 / 96 = 4.
    const double scale = request.zoom * request.dpi / 96;
    const double baseWidth = naturalWidth * scale;
    const double baseHeight = naturalHeight * scale;
    const auto pixels = [&](const SizeLength& length, double base) {
        switch (length.unit) {
            case SizeLength::Unit::kPercent:
                return base * length.value / 100;
            case SizeLength::Unit::kInches:
                return length.value * request.dpi;
            default:
                return length.value;
        }
    };
    PictureSize size;
    size.contentWidth = baseWidth;
    size.contentHeight = baseHeight;
    if (request.width && request.height) {
        // The 1e-9 absorbs rounding noise: 100.0000000001 gives 100, not 101.
        size.width =
            static_cast<std::int64_t>(Whole(std::ceil(pixels(*request.width, baseWidth) - 1e-9)));
        size.height =
            static_cast<std::int64_t>(Whole(std::ceil(pixels(*request.height, baseHeight) - 1e-9)));
    } else if (request.width) {
        const double w = pixels(*request.width, baseWidth);
        size.width = static_cast<std::int64_t>(Whole(std::ceil(w - 1e-9)));
        // Taken from the width before it is rounded up: width 100 of a 640 by 480 drawing gives
        // 100 * 480 / 640 = 75.
        size.height = static_cast<std::int64_t>(
            Whole(std::round(baseWidth > 0 ? w * baseHeight / baseWidth : baseHeight)));
    } else if (request.height) {
        const double h = pixels(*request.height, baseHeight);
        size.height = static_cast<std::int64_t>(Whole(std::ceil(h - 1e-9)));
        size.width = static_cast<std::int64_t>(
            Whole(std::round(baseHeight > 0 ? h * baseWidth / baseHeight : baseWidth)));
    } else {
        size.width = static_cast<std::int64_t>(Whole(std::ceil(baseWidth - 1e-9)));
        size.height = static_cast<std::int64_t>(Whole(std::ceil(baseHeight - 1e-9)));
    }
    return size;
}

}  // namespace svgf::cli
