// The banner comment at the head of every written document.
#include <array>
#include <string>
#include <string_view>

#include "writer/svg_writer.h"

namespace svgf {

namespace {

constexpr std::size_t kBannerWidth = 120;
// 114 columns, what the frame leaves of the 120.
constexpr std::size_t kBannerTextWidth = kBannerWidth - 6;  // "== " text " =="
constexpr std::size_t kFramedLines = 20;

// The text of the framed lines, by line number (1 to 20); empty lines hold
// only spaces between the frame characters.
struct BannerLine {
    // Must rise from entry to entry: writeBanner looks only at the next unused entry, so a number
    // out of order would never match and would hold back all entries after it.
    std::size_t line;
    std::string_view text;
};
constexpr std::array<BannerLine, 11> kBannerText = {{
    {2, "Scalable Vector Graphics 1.0 document"},
    {4,
     "Written by svgfilter, this project's SVG file-format filter, from the vector objects of a "
     "drawing."},
    {6, "Each object of the drawing is one element below, in the order the drawing holds them."},
    {7, "Coordinates are user units with the origin at the top left corner; y grows downward."},
    {9, "Hatched fills refer to the six patterns of the first defs section."},
    {11,
     "Raster images are embedded as base64 PNG data or refer to PNG files next to this document."},
    {13, "Numbers carry six significant digits."},
    {15, "Text is written byte for byte as the drawing holds it;"},
    {16, "only the characters that XML reserves are written as entities."},
    {17, "Lines end with carriage return and line feed."},
    {19, "Edit freely: nothing reads this comment back."},
}};
// A longer text would make the unsigned padding count in writeBanner wrap around, and XML forbids
// "--" inside a comment.
static_assert([] {
    for (const BannerLine& line : kBannerText) {
        if (line.text.size() > kBannerTextWidth || line.text.find("--") != line.text.npos) {
            return false;
        }
    }
    return true;
}());

}  // namespace

void SVGWriter::writeBanner() {
    std::string text = "\r\n";
    const std::string rule(kBannerWidth, '=');
    text += rule;
    text += "\r\n";
    std::size_t next = 0;
    for (std::size_t line = 1; line <= kFramedLines; ++line) {
        std::string_view content;
        if (next < kBannerText.size() && kBannerText[next].line == line) {
            content = kBannerText[next++].text;
        }
        text += "== ";
        text += content;
        text.append(kBannerTextWidth - content.size(), ' ');
        text += " ==\r\n";
    }
    text += rule;
    text += "\r\n";
    comment(text);
    append("\r\n\r\n");
}

}  // namespace svgf
