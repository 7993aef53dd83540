/*
 * Turns the text of a CSS colour into components from 0 to 1. The text is trimmed and lowered
 * once, and its form then picks the path: a leading '#' goes to the hex reader, a '(' to the
 * function reader, and the rest to the keyword table. The function reader splits its arguments,
 * reads each as a number with a percentage flag, and converts them as rgb or hsl. A failure at any
 * step comes back as an empty optional, so no half-read colour gets out. The helpers pass views
 * into the lowered string, which outlives them all.
 */
#include "tools/svgfilter/css_colour.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <vector>

#include "base/ascii.h"
#include "svgdoc/named_colours.h"

namespace svgf::cli {

namespace {

// The casts to unsigned char matter: std::isspace is undefined for negative values, which bytes
// above 127 can be where char is signed.
std::string_view Trim(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) {
        text.remove_prefix(1);
    }
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) {
        text.remove_suffix(1);
    }
    return text;
}

// Takes the digits after '#'. A short form doubles each digit, which is the same as multiplying by
// 17: 'f' is 15, and 15 * 17 = 255. The fourth part starts at 1, so three or six digits give an
// opaque colour.
std::optional<Rgba> FromHex(std::string_view digits) {
    if (digits.size() != 3 && digits.size() != 4 && digits.size() != 6 && digits.size() != 8) {
        return std::nullopt;
    }
    const bool shortForm = digits.size() <= 4;
    const std::size_t step = shortForm ? 1 : 2;
    double parts[4] = {1, 1, 1, 1};
    for (std::size_t i = 0; i * step < digits.size(); ++i) {
        unsigned value = 0;
        const char* first = digits.data() + i * step;
        const auto [end, ec] = std::from_chars(first, first + step, value, 16);
        // The end is checked as well because from_chars stops quietly at the first character that
        // is no digit: "1g" would otherwise read as 1.
        if (ec != std::errc() || end != first + step) {
            return std::nullopt;
        }
        parts[i] = (shortForm ? value * 17 : value) / 255.0;
    }
    return Rgba{parts[0], parts[1], parts[2], parts[3]};
}

// A number with an optional "%": the number, and whether it was a percentage.
std::optional<std::pair<double, bool>> ReadComponent(std::string_view text) {
    text = Trim(text);
    const bool percent = !text.empty() && text.back() == '%';
    if (percent) {
        text.remove_suffix(1);
    }
    std::string_view unit;
    // More than three characters are required so that something is left to be the number; a bare
    // "deg" keeps its letters and fails below.
    if (text.size() > 3 && AsciiLowered(text.substr(text.size() - 3)) == "deg") {
        unit = text.substr(text.size() - 3);
        text.remove_suffix(3);
    }
    // std::from_chars takes a leading '-' but no '+'.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
    }
    double value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be used up, so "12px" is refused. std::from_chars also reads "inf" and
    // "nan", hence the test for a finite value.
    if (text.empty() || ec != std::errc() || end != text.data() + text.size() ||
        !std::isfinite(value) || (percent && !unit.empty())) {
        return std::nullopt;
    }
    return std::pair{value, percent};
}

// The arguments of "name(a, b, c[, d])" or "name(a b c[ / d])".
std::optional<std::vector<std::string_view>> Arguments(std::string_view inside) {
    std::vector<std::string_view> parts;
    // One comma anywhere makes commas the only separators. In "1 2, 3, 4" the first part is then
    // "1 2", which ReadComponent refuses.
    const bool commas = inside.find(',') != std::string_view::npos;
    std::size_t start = 0;
    // Runs one step past the end, where a made-up comma closes the last part.
    for (std::size_t i = 0; i <= inside.size(); ++i) {
        const bool end = i == inside.size();
        const char c = end ? ',' : inside[i];
        const bool split =
            commas ? c == ',' : (end || std::isspace(static_cast<unsigned char>(c)) || c == '/');
        if (!split) {
            continue;
        }
        const std::string_view part = Trim(inside.substr(start, i - start));
        if (!part.empty()) {
            parts.push_back(part);
        } else if (commas) {
            return std::nullopt;
        }
        start = i + 1;
    }
    if (parts.size() != 3 && parts.size() != 4) {
        return std::nullopt;
    }
    return parts;
}

double Clamp01(double v) {
    return std::clamp(v, 0.0, 1.0);
}

double HueToChannel(double m1, double m2, double h) {
    // Wraps the hue into one turn, since the callers shift it by a third either way and a given
    // angle may be negative or above 360.
    h = h - std::floor(h);
    if (h * 6 < 1) {
        return m1 + (m2 - m1) * h * 6;
    }
    if (h * 2 < 1) {
        return m2;
    }
    if (h * 3 < 2) {
        return m1 + (m2 - m1) * (2.0 / 3 - h) * 6;
    }
    return m1;
}

std::optional<Rgba> FromFunction(std::string_view name, std::string_view inside) {
    const auto parts = Arguments(inside);
    if (!parts) {
        return std::nullopt;
    }
    std::vector<std::pair<double, bool>> values;
    for (std::string_view part : *parts) {
        const auto value = ReadComponent(part);
        if (!value) {
            return std::nullopt;
        }
        values.push_back(*value);
    }
    Rgba colour;
    // With three arguments alpha keeps the 1 that Rgba starts with.
    if (values.size() == 4) {
        colour.alpha = Clamp01(values[3].second ? values[3].first / 100 : values[3].first);
    }
    if (name == "rgb" || name == "rgba") {
        double* channels[3] = {&colour.red, &colour.green, &colour.blue};
        for (int i = 0; i < 3; ++i) {
            *channels[i] =
                Clamp01(values[i].second ? values[i].first / 100 : values[i].first / 255);
        }
        return colour;
    }
    if (values[0].second || !values[1].second || !values[2].second) {
        return std::nullopt;  // hsl: a hue, then two percentages
    }
    const double h = values[0].first / 360;
    const double s = Clamp01(values[1].first / 100);
    const double l = Clamp01(values[2].first / 100);
    // For hsl(120, 100%, 50%) m2 is 1 and m1 is 0; the shifted hues 2/3, 1/3 and 0 then give red
    // 0, green 1 and blue 0.
    const double m2 = l <= 0.5 ? l * (s + 1) : l + s - l * s;
    const double m1 = l * 2 - m2;
    colour.red = HueToChannel(m1, m2, h + 1.0 / 3);
    colour.green = HueToChannel(m1, m2, h);
    colour.blue = HueToChannel(m1, m2, h - 1.0 / 3);
    return colour;
}

}  // namespace

std::optional<Rgba> ParseCssColour(std::string_view text) {
    const std::string lower = AsciiLowered(Trim(text));
    if (lower.empty()) {
        return std::nullopt;
    }
    if (lower == "none" || lower == "transparent") {
        return Rgba{0, 0, 0, 0};
    }
    if (lower.front() == '#') {
        return FromHex(std::string_view(lower).substr(1));
    }
    const std::size_t open = lower.find('(');
    if (open != std::string::npos) {
        const std::string name(Trim(std::string_view(lower).substr(0, open)));
        if (lower.back() != ')' ||
            (name != "rgb" && name != "rgba" && name != "hsl" && name != "hsla")) {
            return std::nullopt;
        }
        // Drops both brackets: "rgb(1,2,3)" has 10 characters with '(' at 3, so 5 are kept. The
        // length cannot wrap below zero, because the last character is ')' and so lies after the
        // '('.
        return FromFunction(name,
                            std::string_view(lower).substr(open + 1, lower.size() - open - 2));
    }
    // The keyword table spells most greys "gray"; CSS takes both.
    std::string name = lower;
    for (std::size_t at = name.find("grey"); at != std::string::npos; at = name.find("grey")) {
        name.replace(at, 4, "gray");
    }
    if (name == "rebeccapurple") {
        return Rgba{0x66 / 255.0, 0x33 / 255.0, 0x99 / 255.0, 1};
    }
    std::optional<std::uint32_t> value = LookupNamedColour(name);
    // The loop above has also respelled "lightgrey", so that spelling is tried here when the other
    // is not in the table.
    if (!value && name == "lightgray") {
        value = LookupNamedColour("lightgrey");
    }
    if (!value) {
        return std::nullopt;
    }
    // The table's value holds red in its lowest byte: 0x00A5FF gives red 255, green 165 and blue
    // 0.
    return Rgba{(*value & 0xFF) / 255.0, ((*value >> 8) & 0xFF) / 255.0,
                ((*value >> 16) & 0xFF) / 255.0, 1};
}

}  // namespace svgf::cli
