// Picture sizes as people give them: --width and --height with decimals and
// units, --zoom, --dpi and --stretch, resolved against the natural size.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace svgf::cli {

// A length on the command line: pixels, physical units (at the --dpi) or a
// percentage of the natural size.
struct SizeLength {
    double value = 0;  // in the unit below
    enum class Unit { kPixels, kInches, kPercent } unit = Unit::kPixels;
};

// "100", "10.5", "100px", "3in", "2.54cm", "25.4mm", "72pt", "6pc", "50%";
// nothing for anything else, a negative or zero value or one beyond reason.
std::optional<SizeLength> ParseSizeLength(std::string_view text);

// A positive finite number ("2", "0.5"); nothing otherwise.
std::optional<double> ParsePositive(std::string_view text);

struct SizeRequest {
    std::optional<SizeLength> width;
    std::optional<SizeLength> height;
    double zoom = 1;
    double dpi = 96;
    bool stretch = false;
};

struct PictureSize {
    std::int64_t width = 0;
    std::int64_t height = 0;
    // The natural size, zoomed, in pixels: what the picture's content spans
    // before it is fitted (or stretched) into width by height.
    double contentWidth = 0;
    double contentHeight = 0;
};

// The output size for a drawing of natural size `naturalWidth` by
// `naturalHeight` pixels (at 96 per inch): the natural size times --zoom and
// --dpi/96; one side given, the other follows the aspect ratio; both given,
// as given (the content fitted inside, or stretched). At least one pixel a side.
PictureSize ResolveSize(const SizeRequest& request, double naturalWidth, double naturalHeight);

// Whether both sides are given in absolute units (no natural size needed).
bool AbsoluteSize(const SizeRequest& request);

}  // namespace svgf::cli
