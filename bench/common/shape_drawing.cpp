/*
 * Builds SVG text in one string, drawing the shape kinds, coordinates and colours from a small
 * pseudo-random generator, so equal options give equal bytes. A prologue comes first, then groups
 * with their own translation and up to 40 shapes, until the count or length limit is met. The
 * generator's state runs through the whole build, so the order of the draws is part of the output:
 * adding, removing or moving one shifts the values that follow it.
 */
#include "bench/common/shape_drawing.h"

namespace svgf::bench {

std::string MakeShapeDrawing(const ShapeDrawingOptions& options) {
    std::uint32_t seed = options.seed;
    const auto next = [&seed](std::uint32_t range) {
        // Unsigned arithmetic wraps modulo 2^32, which keeps the sequence the same on every
        // platform. The low bits of such a generator repeat quickly, hence the shift before the
        // remainder. With seed 4711 the state becomes 265546906, the shift gives 1037292, and a
        // range of 500 yields 292. The range must not be 0.
        seed = seed * 1664525u + 1013904223u;
        return (seed >> 8) % range;
    };
    const auto num = [&](std::string& out, std::uint32_t range) {
        out += std::to_string(next(range));
        // About one number in three gets a fraction, without zero padding: a draw of 5 gives ".5",
        // not ".05". The value stays below the range either way.
        if (next(3) == 0) {
            out += '.';
            out += std::to_string(next(100));
        }
    };
    static const char* const kColours[] = {"#ff0000", "#00ff00",       "blue",  "none",
                                           "#336699", "rgb(10,20,30)", "black", "#abcdef"};
    const auto done = [&](const std::string& s, std::size_t shape) {
        // A shape count takes precedence over the length. With both at 0 this holds at once, and
        // the result is an empty svg element.
        return options.shapes != 0 ? shape >= options.shapes : s.size() >= options.targetBytes;
    };
    std::string s;
    s.reserve(options.targetBytes + 4096);
    if (options.withDoctype) {
        s += "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>\n";
        s += "<!DOCTYPE svg PUBLIC \"-//W3C//DTD SVG 1.1//EN\" "
             "\"http://www.w3.org/Graphics/SVG/1.1/DTD/svg11.dtd\">\n";
        s += "<svg xmlns=\"http://www.w3.org/2000/svg\" "
             "xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
             "width=\"1000\" height=\"1000\" viewBox=\"0 0 1000 1000\" version=\"1.1\">\n";
    } else {
        s += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
        s += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"1000\" height=\"1000\" "
             "viewBox=\"0 0 1000 1000\">\n";
    }
    std::size_t shape = 0;
    // The limit is tested between groups only, so a length target is overshot by up to a whole
    // group.
    for (std::size_t group = 0; !done(s, shape); ++group) {
        s += "  <g id=\"g";
        s += std::to_string(group);
        s += "\" transform=\"translate(";
        num(s, 500);
        s += ',';
        num(s, 500);
        s += ")\" stroke-width=\"2\">\n";
        // The count is tested again here so that the last group can be short: 100 shapes come out
        // as 40, 40 and 20.
        for (int i = 0; i < 40 && (options.shapes == 0 || shape < options.shapes); ++i, ++shape) {
            s += "    ";
            // Text is reachable only with a range of 8. Changing the range also changes the
            // remainders, so the same seed gives different shapes with and without text.
            switch (next(options.withText ? 8 : 7)) {
                case 0:
                case 1:
                    s += "<rect x=\"";
                    num(s, 1000);
                    s += "\" y=\"";
                    num(s, 1000);
                    s += "\" width=\"";
                    num(s, 200);
                    s += "\" height=\"";
                    num(s, 200);
                    s += "\" fill=\"";
                    // The range must match the number of entries in the colour table.
                    s += kColours[next(8)];
                    s += "\"/>";
                    break;
                case 2:
                    s += "<circle cx=\"";
                    num(s, 1000);
                    s += "\" cy=\"";
                    num(s, 1000);
                    s += "\" r=\"";
                    num(s, 100);
                    s += "\" style=\"fill:";
                    s += kColours[next(8)];
                    s += ";stroke:black\"/>";
                    break;
                case 3:
                    s += "<ellipse cx=\"";
                    num(s, 1000);
                    s += "\" cy=\"";
                    num(s, 1000);
                    s += "\" rx=\"";
                    num(s, 100);
                    s += "\" ry=\"";
                    num(s, 100);
                    s += "\"/>";
                    break;
                case 4:
                    s += "<line x1=\"";
                    num(s, 1000);
                    s += "\" y1=\"";
                    num(s, 1000);
                    s += "\" x2=\"";
                    num(s, 1000);
                    s += "\" y2=\"";
                    num(s, 1000);
                    s += "\" stroke=\"";
                    s += kColours[next(8)];
                    s += "\"/>";
                    break;
                case 5:
                    s += next(2) ? "<polyline points=\"" : "<polygon points=\"";
                    // The bound is drawn once, before the first point, and gives 3 to 10 points.
                    for (int p = 0, n = 3 + static_cast<int>(next(8)); p < n; ++p) {
                        num(s, 1000);
                        s += ',';
                        num(s, 1000);
                        s += ' ';
                    }
                    s += "\" fill=\"none\" stroke=\"#000000\"/>";
                    break;
                case 6:
                    s += "<path d=\"M";
                    num(s, 1000);
                    s += ' ';
                    num(s, 1000);
                    // 2 to 7 cubic segments, each taking three coordinate pairs: two control
                    // points and an end point.
                    for (int p = 0, n = 2 + static_cast<int>(next(6)); p < n; ++p) {
                        s += " C";
                        for (int k = 0; k < 3; ++k) {
                            num(s, 1000);
                            s += ',';
                            num(s, 1000);
                            s += ' ';
                        }
                    }
                    s += "Z\" fill-rule=\"evenodd\"/>";
                    break;
                default:
                    s += "<text x=\"";
                    num(s, 1000);
                    s += "\" y=\"";
                    num(s, 1000);
                    s += "\" font-size=\"12\">Label ";
                    num(s, 10000);
                    s += " &amp; <tspan fill=\"red\">more</tspan></text>";
                    break;
            }
            s += '\n';
        }
        s += "  </g>\n";
    }
    s += "</svg>\n";
    return s;
}

}  // namespace svgf::bench
