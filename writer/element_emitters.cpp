// One SVG element per drawing object.
#include "writer/svg_writer.h"

namespace svgf {

namespace {

// A null id leaves the attribute out altogether, while an empty but non-null one still gets it. It
// has to run while the start tag is open, so the emitters call it right after the tag begins.
void WriteId(SVGWriter& writer, const char* id) {
    if (id != nullptr) {
        writer.attributeName("id");
        writer.stringValue(id);
    }
}

// Gives how many points an operation consumes from the point list. beginPath relies on it twice,
// first to check the list is long enough and then to write it, so both passes stay in step.
std::size_t PointsTaken(PathOp op) {
    switch (op) {
        case PathOp::kMove:
        case PathOp::kLine:
            return 1;
        case PathOp::kCubic:
            return 3;
        case PathOp::kQuadratic:
            return 2;
        case PathOp::kClose:
            return 0;
    }
    return 0;
}

}  // namespace

Status SVGWriter::writeCircle(const char* id, OutputPoint centre, double radius,
                              const FillStyle* fill, const StrokeStyle* stroke) {
    emptyTag("circle", false);
    WriteId(*this, id);
    attributeName("cx");
    numberValue(centre.x);
    attributeName("cy");
    numberValue(centre.y);
    attributeName("r");
    numberValue(radius);
    writeFill(fill);
    writeStroke(stroke);
    endEmptyTag();
    return kOk;
}

Status SVGWriter::writeEllipse(const char* id, OutputPoint centre, double rx, double ry,
                               const FillStyle* fill, const StrokeStyle* stroke) {
    emptyTag("ellipse", false);
    WriteId(*this, id);
    attributeName("cx");
    numberValue(centre.x);
    attributeName("cy");
    numberValue(centre.y);
    attributeName("rx");
    numberValue(rx);
    attributeName("ry");
    numberValue(ry);
    writeFill(fill);
    writeStroke(stroke);
    endEmptyTag();
    return kOk;
}

// Either end being null is refused before any output, so a kMissing result leaves no half-written
// element. There is no fill argument because a line has no interior.
Status SVGWriter::writeLine(const char* id, const OutputPoint* from, const OutputPoint* to,
                            const StrokeStyle* stroke) {
    if (from == nullptr || to == nullptr) {
        return kMissing;
    }
    emptyTag("line", false);
    WriteId(*this, id);
    attributeName("x1");
    numberValue(from->x);
    attributeName("y1");
    numberValue(from->y);
    attributeName("x2");
    numberValue(to->x);
    attributeName("y2");
    numberValue(to->y);
    writeStroke(stroke);
    endEmptyTag();
    return kOk;
}

Status SVGWriter::writeRect(const char* id, const Placement* corners, const FillStyle* fill,
                            const StrokeStyle* stroke) {
    if (corners == nullptr) {
        return kMissing;
    }
    double x0 = corners->x0;
    double width = corners->x1 - corners->x0;
    // SVG does not allow a negative width, so corners given right to left are swapped. With x0 =
    // 50 and x1 = 20 the width is -30, which becomes x = 20 and width = 30.
    if (width < 0) {
        x0 += width;
        width = -width;
    }
    emptyTag("rect", false);
    WriteId(*this, id);
    position(x0, corners->y0);
    size(width, corners->y1 - corners->y0);
    writeFill(fill);
    writeStroke(stroke);
    endEmptyTag();
    return kOk;
}

// Shared body of writePolyline and writePolygon, which check the point count first. The
// coordinates arrive as one flat run of numbers, x then y, and the quotes are written by hand
// around the list.
void SVGWriter::polyPoints(std::string_view name, const char* id, std::span<const double> points,
                           const FillStyle* fill, const StrokeStyle* stroke) {
    emptyTag(name, false);
    WriteId(*this, id);
    attributeName("points");
    appendChar('"');
    numberList(points);
    append("\" ");
    writeFill(fill);
    writeStroke(stroke);
    endEmptyTag();
}

Status SVGWriter::writePolyline(const char* id, std::span<const double> points,
                                const StrokeStyle* stroke) {
    // Four numbers are two points, the least that makes a segment; anything shorter is refused
    // before output starts.
    if (points.size() < 4) {
        return kMissing;
    }
    // SVG fills a polyline by default even though its outline is open, so a default style is
    // handed on instead of one from the caller.
    const FillStyle none;
    polyPoints("polyline", id, points, &none, stroke);
    return kOk;
}

Status SVGWriter::writePolygon(const char* id, std::span<const double> points,
                               const FillStyle* fill, const StrokeStyle* stroke) {
    if (points.size() < 4) {
        return kMissing;
    }
    polyPoints("polygon", id, points, fill, stroke);
    return kOk;
}

// Checks the whole path before writing anything, then leaves the tag open after the path data. On
// kOk the caller adds its attributes and must call endEmptyTag; on kMissing no tag was begun and
// nothing may be closed.
Status SVGWriter::beginPath(const char* id, std::span<const OutputPoint> points,
                            std::span<const PathOp> operations) {
    if (operations.empty()) {
        return kMissing;
    }
    std::size_t needed = 0;
    for (PathOp op : operations) {
        // The value later indexes kLetters, so anything beyond the last operation has to be turned
        // away here.
        if (op > PathOp::kClose) {
            return kMissing;
        }
        needed += PointsTaken(op);
    }
    // A move, a cubic and a close need 1 + 3 + 0 = 4 points, so three are refused. Surplus points
    // are accepted and ignored.
    if (needed > points.size()) {
        return kMissing;
    }
    // Indexed by the operation's value, so the letters must keep the order of the PathOp
    // enumerators.
    static constexpr char kLetters[] = {'M', 'L', 'C', 'Q', 'Z'};
    emptyTag("path", false);
    WriteId(*this, id);
    attributeName("d");
    appendChar('"');
    std::size_t next = 0;
    // A move to 10,20, a line to 30,40 and a close come out as "M10,20 L30,40 Z". The index into
    // the points runs on across operations and is not reset for each.
    for (PathOp op : operations) {
        appendChar(kLetters[static_cast<int>(op)]);
        for (std::size_t i = PointsTaken(op); i > 0; --i, ++next) {
            appendNumber(points[next].x);
            appendChar(',');
            appendNumber(points[next].y);
            appendChar(' ');
        }
    }
    append("\" ");
    return kOk;
}

Status SVGWriter::writePath(const char* id, std::span<const OutputPoint> points,
                            std::span<const PathOp> operations, const FillStyle* fill,
                            const StrokeStyle* stroke) {
    if (Status s = beginPath(id, points, operations); s != kOk) {
        return s;
    }
    writeFill(fill);
    writeStroke(stroke);
    endEmptyTag();
    return kOk;
}

// The outline carries no id, fill or stroke, since clipping uses only its geometry.
Status SVGWriter::writeClipOutline(std::span<const OutputPoint> points,
                                   std::span<const PathOp> operations, bool evenOdd,
                                   std::string_view within) {
    if (Status s = beginPath(nullptr, points, operations); s != kOk) {
        return s;
    }
    // Written only for even-odd, because nonzero is the SVG default.
    if (evenOdd) {
        attributeName("clip-rule");
        stringValue("evenodd");
    }
    // A clip on the outline itself intersects it with the clip named here, which is how nested
    // clips combine.
    if (!within.empty()) {
        attributeName("clip-path");
        stringValue(within);
    }
    endEmptyTag();
    return kOk;
}

// Leaves the text element open for its content, so the caller has to write that and the end tag.
// The parameter hides the method of the same name, hence the explicit this.
void SVGWriter::beginText(const char* id, std::int32_t flags, OutputPoint position,
                          const FontStyle* font, const FillStyle* fill, const StrokeStyle* stroke) {
    startTag("text", false);
    WriteId(*this, id);
    this->position(position.x, position.y);
    writeFont(font);
    writeFill(fill);
    writeStroke(stroke);
    writeAnchor(flags);
    endStartTag();
}

}  // namespace svgf
