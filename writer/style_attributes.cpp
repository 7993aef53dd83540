/*
 * Converts pens, brushes and text records into plain style structs, and writes such structs as SVG
 * attributes. The two halves meet only in the structs, so a caller can adjust a style, or fill in
 * its full-paint fields, between conversion and writing. In most fields a zero means that no
 * attribute is written, which leaves the reader's inherited or default value in force. The write
 * methods append to the element being built, so they belong between its start tag's name and the
 * closing bracket.
 */
#include "writer/style_attributes.h"

#include <cmath>
#include <cstring>
#include <limits>

#include "base/pen_dashes.h"
#include "writer/svg_writer.h"

namespace svgf {

namespace {

// The pen style packs three choices into one word, each cut out by its mask. 0x1203, for example,
// holds line style 3, a flat cap (0x0200) and a bevel join (0x1000).
constexpr std::uint32_t kPenStyleMask = 0x0F;
constexpr std::uint32_t kPenCapMask = 0x0F00;
constexpr std::uint32_t kPenCapSquare = 0x0100;
constexpr std::uint32_t kPenCapFlat = 0x0200;
constexpr std::uint32_t kPenJoinMask = 0xF000;
constexpr std::uint32_t kPenJoinBevel = 0x1000;
constexpr std::uint32_t kPenJoinMiter = 0x2000;

// Indexed directly by the hatch value, so the order matters. The ids end up in url(#...)
// references and must match the ids of the patterns in the document.
constexpr const char* kHatchIds[] = {"brushHorz",     "brushVert",  "brushDiagForward",
                                     "brushDiagBack", "brushCross", "brushDiagCross"};

// `value` truncated toward zero into the 32-bit range (NaN gives 0).
std::int32_t TruncateToInt(double value) {
    // Only NaN differs from itself. It has to be caught first, because it would fail both range
    // checks below and reach the cast, which is undefined for it.
    if (!(value == value)) {
        return 0;
    }
    // Both limits are exact as doubles, so the comparisons are exact too. Clamping comes before
    // the cast because converting an out-of-range double to an integer is undefined; infinities
    // are clamped as well.
    constexpr double kMax = std::numeric_limits<std::int32_t>::max();
    constexpr double kMin = std::numeric_limits<std::int32_t>::min();
    if (value >= kMax) {
        return std::numeric_limits<std::int32_t>::max();
    }
    if (value <= kMin) {
        return std::numeric_limits<std::int32_t>::min();
    }
    return static_cast<std::int32_t>(value);
}

}  // namespace

const char* HatchPatternId(std::int32_t hatch) {
    return hatch >= 0 && hatch < 6 ? kHatchIds[hatch] : nullptr;
}

StrokeStyle StrokeFromPen(const LOGPEN& pen, double scale) {
    StrokeStyle stroke;
    const auto style = static_cast<std::int32_t>(pen.lopnStyle & kPenStyleMask);
    // The untouched style has present false, which writeStroke turns into stroke="none".
    if (style == kPenNone) {
        return stroke;
    }
    // The style holds only a view of the dash lengths, not a copy.
    stroke.dashes = PenDashes(style);
    switch (pen.lopnStyle & kPenCapMask) {
        case kPenCapSquare:
            stroke.cap = 3;
            break;
        case kPenCapFlat:
            stroke.cap = 1;
            break;
        default:
            break;  // round: nothing is written
    }
    switch (pen.lopnStyle & kPenJoinMask) {
        case kPenJoinBevel:
            stroke.join = 3;
            break;
        case kPenJoinMiter:
            stroke.join = 1;
            break;
        default:
            break;
    }
    stroke.present = true;
    stroke.colour = pen.lopnColor;
    // A pen of width 0 gives 0 here, and writeStroke then leaves stroke-width out, so the reader's
    // own default applies.
    stroke.width = pen.widthX * scale;
    return stroke;
}

FillStyle FillFromBrush(const LOGBRUSH& brush) {
    FillStyle fill;
    if (brush.lbStyle == static_cast<std::uint32_t>(kBrushNone)) {
        return fill;
    }
    if (brush.lbStyle == static_cast<std::uint32_t>(kBrushHatched)) {
        // A hatch without a pattern of its own is filled with the brush
        // colour: closer to the picture than no fill.
        fill.pattern = HatchPatternId(brush.lbHatch);
    }
    fill.present = true;
    fill.colour = brush.lbColor;
    return fill;
}

// Scans once, tracking the open quote and the last comma outside quotes. If a quote is still open
// at the end, the list was cut there: "Arial, 'Times New" becomes "Arial", and "'Times New Rom"
// alone becomes "Times New Rom".
std::string CompleteFamilyList(std::string_view list) {
    // A quote opens a quoted family only where a family starts.
    char quote = 0;
    // Stays true across blanks, so the quote in ", 'Times" still opens a family, while the
    // apostrophe inside a name such as Levi's does not.
    bool familyStart = true;
    std::size_t quoteStart = 0;
    std::size_t lastComma = std::string_view::npos;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const char c = list[i];
        if (quote != 0) {
            // Only the same kind of quote closes the family; commas and the other quote inside it
            // are skipped.
            quote = c == quote ? 0 : quote;
        } else if (c == ',') {
            lastComma = i;
            familyStart = true;
        } else if (familyStart && (c == '\'' || c == '"')) {
            quote = c;
            quoteStart = i;
            familyStart = false;
        } else if (c != ' ' && c != '\t') {
            familyStart = false;
        }
    }
    if (quote == 0) {
        return std::string(list);
    }
    if (lastComma != std::string_view::npos && lastComma < quoteStart) {
        // The families before the cut one.
        std::string_view kept = list.substr(0, lastComma);
        while (!kept.empty() && (kept.back() == ' ' || kept.back() == '\t')) {
            kept.remove_suffix(1);
        }
        return std::string(kept);
    }
    // A single family cut inside its quotes keeps its name, unquoted.
    std::string name(list.substr(0, quoteStart));
    name.append(list.substr(quoteStart + 1));
    return name;
}

FontStyle FontFromTextRecord(const TextObject& text, double scale, const char* documentFamily) {
    FontStyle font;
    const LOGFONT& lf = text.font;
    if (documentFamily != nullptr) {
        font.family = documentFamily;
    } else {
        // The face name need not be terminated within its 32 bytes; a list
        // cut off there inside a quoted family is no valid list any more.
        font.family = CompleteFamilyList(
            std::string_view(lf.lfFaceName, strnlen(lf.lfFaceName, sizeof lf.lfFaceName)));
    }
    font.hasFamily = true;
    // Escapement is in tenths of a degree, and the division drops the fraction: 455 gives 45. The
    // centre of rotation stays at 0, 0 here, so the caller has to set it to the anchor.
    font.rotation = lf.lfEscapement / 10;
    font.underline = lf.lfUnderline != 0;
    font.style = lf.lfItalic != 0 ? 2 : 0;
    // Only whole hundreds are coded: 700 becomes 11, which writeFont turns back into 700. Other
    // weights, such as 0 or 450, leave the attribute out.
    if (lf.lfWeight >= 100 && lf.lfWeight <= 900 && lf.lfWeight % 100 == 0) {
        font.weight = lf.lfWeight / 100 + 4;
    }
    // The size loses its sign and fraction before scaling, and the fraction again after it: -12.9
    // at scale 1.5 gives 12, then 18, not 19. A result of 0 writes no font-size.
    font.size = TruncateToInt(TruncateToInt(std::fabs(text.fontSize)) * scale);
    return font;
}

// A null style writes nothing at all, unlike a style that is not present, which writes
// fill="none". A paint server wins over a hatch pattern, and a pattern over the colour.
void SVGWriter::writeFill(const FillStyle* fill) {
    if (fill == nullptr) {
        return;
    }
    attributeName("fill");
    if (!fill->present) {
        stringValue("none");
        return;
    }
    if (!fill->server.empty()) {
        // The reference is put together by hand, so it must end with the closing quote and a
        // space, as the value helpers do, to keep the next attribute apart.
        append("\"url(#");
        append(fill->server);
        append(")\" ");
    } else if (fill->pattern != nullptr) {
        append("\"url(#");
        append(fill->pattern);
        append(")\" ");
    } else {
        colourValue(fill->colour);
    }
    if (fill->rule == 1 || fill->rule == 2) {
        attributeName("fill-rule");
        stringValue(fill->rule == 1 ? "nonzero" : "evenodd");
    }
    // Percent, so 50 writes 0.5. Zero means unset here; a fully transparent fill needs
    // exactOpacity 0. Set only one of the two, since both would repeat the attribute in the tag.
    if (fill->opacity != 0) {
        attributeName("fill-opacity");
        plainNumberValue(fill->opacity * 0.01);  // the reader takes no exponent
    }
    if (fill->exactOpacity >= 0 && fill->exactOpacity < 1) {
        attributeName("fill-opacity");
        plainNumberValue(fill->exactOpacity);
    }
}

// Continues writeStroke once the paint itself is written. Unlike there, the width is written even
// when it is 0, and without rounding.
void SVGWriter::writeExactStroke(const StrokeStyle& stroke) {
    static constexpr const char* kCaps[] = {"butt", "round", "square"};
    static constexpr const char* kJoins[] = {"miter", "round", "bevel"};
    attributeName("stroke-width");
    plainNumberValue(stroke.width);
    if (stroke.cap >= 1 && stroke.cap <= 3) {
        attributeName("stroke-linecap");
        stringValue(kCaps[stroke.cap - 1]);
    }
    if (stroke.join >= 1 && stroke.join <= 3) {
        attributeName("stroke-linejoin");
        stringValue(kJoins[stroke.join - 1]);
    }
    if (stroke.exactOpacity >= 0 && stroke.exactOpacity < 1) {
        attributeName("stroke-opacity");
        plainNumberValue(stroke.exactOpacity);
    }
    // 4 is SVG's initial miter limit, so it needs no attribute.
    if (stroke.exactMiterLimit != 4) {
        attributeName("stroke-miterlimit");
        plainNumberValue(stroke.exactMiterLimit);
    }
    if (!stroke.exactDashes.empty()) {
        attributeName("stroke-dasharray");
        appendChar('"');
        for (std::size_t i = 0; i < stroke.exactDashes.size(); ++i) {
            if (i > 0) {
                appendChar(' ');
            }
            appendPlainNumber(stroke.exactDashes[i]);
        }
        append("\" ");
        // An offset has no effect on a solid line, so it is written only along with dashes.
        if (stroke.exactDashOffset != 0) {
            attributeName("stroke-dashoffset");
            plainNumberValue(stroke.exactDashOffset);
        }
    }
    if (stroke.strokeFirst) {
        attributeName("paint-order");
        stringValue("stroke");
    }
    if (stroke.nonScaling) {
        attributeName("vector-effect");
        stringValue("non-scaling-stroke");
    }
}

void SVGWriter::writeStroke(const StrokeStyle* stroke) {
    if (stroke == nullptr) {
        return;
    }
    static constexpr const char* kCaps[] = {"butt", "round", "square"};
    static constexpr const char* kJoins[] = {"miter", "round", "bevel"};
    attributeName("stroke");
    if (!stroke->present) {
        stringValue("none");
        return;
    }
    if (!stroke->server.empty()) {
        append("\"url(#");
        append(stroke->server);
        append(")\" ");
    } else if (stroke->pattern != nullptr) {
        append("\"url(#");
        append(stroke->pattern);
        append(")\" ");
    } else {
        colourValue(stroke->colour);
    }
    // The exact path replaces everything below; the rounded width, percent opacity, integer miter
    // limit and integer dashes are then ignored.
    if (stroke->exact) {
        writeExactStroke(*stroke);
        return;
    }
    if (stroke->width != 0) {
        attributeName("stroke-width");
        // Cut to one decimal place, but a line that has a width keeps at
        // least a tenth: a width of 0 would not draw it at all.
        double tenths = std::trunc(stroke->width * 10);
        // A width of 2.57 gives 25 tenths and is written as 2.5; 0.04 gives 0 tenths and is raised
        // to 1, written as 0.1.
        if (tenths == 0) {
            tenths = stroke->width > 0 ? 1 : -1;
        }
        numberValue(tenths * 0.1);
    }
    if (stroke->cap >= 1 && stroke->cap <= 3) {
        attributeName("stroke-linecap");
        stringValue(kCaps[stroke->cap - 1]);
    }
    if (stroke->join >= 1 && stroke->join <= 3) {
        attributeName("stroke-linejoin");
        stringValue(kJoins[stroke->join - 1]);
    }
    if (stroke->opacity != 0) {
        attributeName("stroke-opacity");
        plainNumberValue(stroke->opacity * 0.01);
    }
    if (stroke->miterLimit != 0) {
        attributeName("stroke-miterlimit");
        intValue(stroke->miterLimit);
    }
    if (!stroke->dashes.empty()) {
        attributeName("stroke-dasharray");
        appendChar('"');
        intList(stroke->dashes);
        append("\" ");
    }
    if (stroke->dashOffset != 0) {
        attributeName("stroke-dashoffset");
        intValue(stroke->dashOffset);
    }
}

void SVGWriter::writeFont(const FontStyle* font) {
    if (font == nullptr) {
        return;
    }
    if (font->hasFamily) {
        attributeName("font-family");
        stringValue(font->family);
    }
    if (font->size != 0) {
        attributeName("font-size");
        intValue(font->size);
    }
    if (font->rotation != 0) {
        // The rotation turns the text counter-clockwise about its anchor;
        // SVG angles turn clockwise.
        attributeName("transform");
        append("\"rotate(");
        // An escapement of 450 arrives as 45 and is written as rotate(-45 x y).
        appendInt(-font->rotation);
        appendChar(' ');
        appendNumber(font->rotationX);
        appendChar(' ');
        appendNumber(font->rotationY);
        append(")\" ");
    }
    if (font->underline) {
        attributeName("text-decoration");
        stringValue("underline");
    }
    if (font->style == 2) {
        attributeName("font-style");
        stringValue("italic");
    }
    if (font->weight != 0) {
        attributeName("font-weight");
        // Undoes the coding of FontFromTextRecord: 11 gives (55 - 20) * 20 = 700, and 5 gives 100.
        intValue((font->weight * 5 - 20) * 20);
    }
}

void SVGWriter::writeAnchor(std::int32_t textFlags) {
    attributeName("text-anchor");
    // Only the two lowest bits choose the anchor; other flags are ignored, and both 0 and 3 give
    // "start".
    switch (textFlags & 3) {
        case 1:
            stringValue("end");
            break;
        case 2:
            stringValue("middle");
            break;
        default:
            stringValue("start");
            break;
    }
}

}  // namespace svgf
