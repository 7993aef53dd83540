/*
 * Appends the hatch patterns to the document as one constant text inside a defs section. The
 * macros build that text from adjacent string literals, so nothing is formatted at run time.
 */
#include "writer/hatch_patterns.h"

namespace svgf {

namespace {

// The id must be a string literal, as it is joined to its neighbours. With userSpaceOnUse the tile
// measures 10 user units whatever the size of the filled shape.
#define SVGF_PATTERN_HEAD(id)                                          \
    "\t<pattern id=\"" id                                              \
    "\" patternUnits=\"userSpaceOnUse\" x=\"0\" y=\"0\" width=\"10\" " \
    "height=\"10\" viewBox=\"0 0 10 10\" >\r\n"
#define SVGF_PATTERN_LINE(x1, y1, x2, y2)                          \
    "\t\t<line x1=\"" x1 "\" y1=\"" y1 "\" x2=\"" x2 "\" y2=\"" y2 \
    "\" stroke=\"#000000\" "                                       \
    "stroke-width=\"1\" />\r\n"
#define SVGF_PATTERN_END "\t</pattern>\r\n"

// Each head needs its end before the next head. The ids must match the names that the fills refer
// to.
constexpr std::string_view kHatchPatterns = SVGF_PATTERN_HEAD("brushDiagForward") SVGF_PATTERN_LINE(
    "0", "0", "10", "10") SVGF_PATTERN_END SVGF_PATTERN_HEAD("brushDiagBack")
    SVGF_PATTERN_LINE("10", "0", "0", "10") SVGF_PATTERN_END SVGF_PATTERN_HEAD("brushHorz")
        SVGF_PATTERN_LINE("0", "10", "10", "10") SVGF_PATTERN_END SVGF_PATTERN_HEAD("brushVert")
            SVGF_PATTERN_LINE("0", "0", "0", "10") SVGF_PATTERN_END SVGF_PATTERN_HEAD("brushCross")
                SVGF_PATTERN_LINE("0", "5", "10", "5") SVGF_PATTERN_LINE("5", "0", "5", "10")
                    SVGF_PATTERN_END SVGF_PATTERN_HEAD("brushDiagCross")
                        SVGF_PATTERN_LINE("0", "0", "10", "10")
                            SVGF_PATTERN_LINE("10", "0", "0", "10") SVGF_PATTERN_END;

#undef SVGF_PATTERN_HEAD
#undef SVGF_PATTERN_LINE
#undef SVGF_PATTERN_END

}  // namespace

void WriteHatchPatterns(SVGWriter& writer) {
    writer.beginDefs();
    writer.append(kHatchPatterns);
    writer.endDefs();
}

}  // namespace svgf
