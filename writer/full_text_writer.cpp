/*
 * Decides whether a text object needs its full placement written and, if so, writes it as one text
 * element. NeedsFullText compares the placement with the plain record and answers false when a run
 * of glyphs would say the same. WriteFullText works in document order: for text along a line it
 * first defines the path, then opens the text element with its attributes, then nests textPath and
 * tspan around the characters. Attributes must be out before endStartTag closes the tag they
 * belong to. The path and the textPath are tied by an id numbered from a counter in the save
 * context.
 */
#include "writer/full_text_writer.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <vector>

#include "host/vector_text_features.h"
#include "host/vector_text_store.h"
#include "writer/style_attributes.h"
#include "writer/writer_limits.h"

namespace svgf {
namespace {

// The keywords of the placement's baseline flags, by flag value >> 8.
constexpr const char* kBaselines[] = {
    nullptr, "middle", "central", "hanging", "mathematical", "text-before-edge", "text-after-edge"};
// The keywords of its width flags, by value >> 12.
constexpr const char* kWidths[] = {
    nullptr, "ultra-condensed", "extra-condensed", "condensed",      "semi-condensed",
    nullptr, "semi-expanded",   "expanded",        "extra-expanded", "ultra-expanded"};

void NumberAttribute(SVGWriter& writer, const char* name, double value) {
    writer.attributeName(name);
    writer.numberValue(value);
}

// The line the text is set along, with its offset; false when it has none.
bool TextPathOf(VectorHandle* handle, const ObjectHeader& object, double& offset,
                std::vector<VkTextPathPoint>& points) {
    std::int32_t count = 0;
    // Called without a buffer, this asks only for the number of points. Fewer than two make no
    // line, and the text is then placed by x and y instead.
    if (vkGetTextPath(handle, &object, &offset, nullptr, 0, &count) != kOk || count < 2) {
        return false;
    }
    points.resize(static_cast<std::size_t>(count));
    // The count is checked again after the points are read, so that a line whose length differs
    // from the first answer is dropped rather than written with unfilled points.
    return vkGetTextPath(handle, &object, &offset, points.data(), count, &count) == kOk &&
           count == static_cast<std::int32_t>(points.size());
}

// The object's font features as the declarations the full profile reads
// them from (they have no attributes): font-kerning, font-variant-caps and
// font-variation-settings.
void WriteTextFeatures(SVGWriter& writer, VectorHandle* handle, const ObjectHeader& object) {
    VkTextFeatures features{};
    if (vkGetTextFeatures(handle, &object, &features) != kOk) {
        return;
    }
    std::string style;
    if ((features.flags & kVkTextNoKerning) != 0) {
        style += "font-kerning:none;";
    }
    if ((features.flags & kVkTextSmallCaps) != 0) {
        style += "font-variant-caps:small-caps;";
    }
    // The cap keeps the index within kVkMaxTextAxes whatever count is reported. A count of zero or
    // less skips the loop.
    const std::int32_t count = std::min<std::int32_t>(features.axisCount, kVkMaxTextAxes);
    for (std::int32_t i = 0; i < count; ++i) {
        const std::uint32_t tag = features.axes[i].tag;
        const float value = features.axes[i].value;
        // The first axis opens the property, later ones continue its list and the last adds the
        // semicolon: wght 700 and wdth 80 give font-variation-settings:'wght' 700,'wdth' 80;
        style += i == 0 ? "font-variation-settings:'" : ",'";
        // The tag holds four characters, the first in the highest byte: 0x77676874 gives "wght".
        for (int shift = 24; shift >= 0; shift -= 8) {
            style += static_cast<char>((tag >> shift) & 0xFF);
        }
        char number[32];
        // to_chars ignores the locale, so the decimal separator is a point everywhere, and it
        // gives the shortest text that reads back as the same float.
        const auto [end, error] = std::to_chars(number, number + sizeof number, value);
        style += "' ";
        style.append(number, error == std::errc() ? end : number);
        style += i + 1 == count ? ";" : "";
    }
    if (!style.empty()) {
        writer.attributeName("style");
        writer.stringValue(style);
    }
}

}  // namespace

bool NeedsFullText(VectorHandle* handle, const TextObject& record) {
    VkFullText full{};
    if (vkGetFullText(handle, &record.header, &full) != kOk) {
        return false;
    }
    double offset = 0.0;
    std::int32_t count = 0;
    VkTextFeatures features{};
    // Glyph runs carry neither a line nor font features, so having either settles the answer. Only
    // the status counts here: even a line too short for TextPathOf sends the text to
    // WriteFullText.
    if (vkGetTextPath(handle, &record.header, &offset, nullptr, 0, &count) == kOk ||
        vkGetTextFeatures(handle, &record.header, &features) == kOk) {
        return true;
    }
    // Upright at the record's anchor and whole size, nothing more: what a
    // run of glyphs keeps (a text without a family keeps the record's).
    const bool upright = full.matrix[0] == 1.0 && full.matrix[1] == 0.0 && full.matrix[2] == 0.0 &&
                         full.matrix[3] == -1.0 && full.matrix[4] == 0.0 && full.matrix[5] == 0.0 &&
                         full.rotate == 0.0 && record.font.lfEscapement % 3600 == 0;
    // The placement's y runs down and the record's up: an anchor at y 50 matches a full.y of -50.
    // A size of 12 passes, while 12.5 needs the full form.
    const bool placed = full.x == record.anchor.x && full.y == -record.anchor.y &&
                        full.fontSize == std::fabs(record.fontSize) &&
                        full.fontSize == std::trunc(full.fontSize);
    const bool plain = full.letterSpacing == 0.0 && full.wordSpacing == 0.0 &&
                       full.baselineShift == 0.0 && full.decoration == 0 &&
                       (full.flags & ~kVkTextDefaultFamily) == 0 &&
                       vkTextLanguage(handle, &record.header) == nullptr;
    return !(upright && placed && plain);
}

// Has no failing return: a host query that fails only leaves out what it would have supplied, such
// as the line or the stretch.
Status WriteFullText(SaveContext& context, VectorHandle* handle, const ObjectRecord& record,
                     const VkFullText& full) {
    SVGWriter& writer = *context.writer;
    const TextObject& text = record.text;
    double offset = 0.0;
    std::vector<VkTextPathPoint> line;
    const bool onPath = TextPathOf(handle, record.header, offset, line);
    std::string pathId;
    if (onPath) {
        // The line, in the text's own space: the text's transform places it.
        pathId = "textPath" + std::to_string(++context.textPathCount);
        writer.beginDefs();
        writer.emptyTag("path", false);
        writer.attributeName("id");
        writer.stringValue(pathId);
        writer.attributeName("d");
        writer.appendChar('"');
        for (const VkTextPathPoint& p : line) {
            // A point with move set starts a new subpath and the others draw to it: (0, 0) with
            // move, then (10, 0), gives M0 0L10 0.
            writer.appendChar(p.move != 0 ? 'M' : 'L');
            writer.appendPlainNumber(p.x);
            writer.appendChar(' ');
            writer.appendPlainNumber(p.y);
        }
        writer.append("\" ");
        writer.endEmptyTag();
        writer.endDefs();
    }
    // Text space to the document's: the placement's matrix into the
    // drawing's units (y up), then the save's mapping (y down, scaled).
    const CoordinateMapping& m = context.mapping;
    const double s = m.scale;
    // Only a negative lower bound shifts the drawing; one that starts right of zero keeps its x
    // coordinates.
    const double x0 = m.lowerX < 0 ? m.lowerX : 0.0;
    // With scale 2, x0 -10, upperY 100 and the plain matrix 1 0 0 -1 0 0, this gives 2 0 0 2 20
    // 200. Text at (5, -50), which is (5, 50) in the drawing, then lands at (30, 100).
    const double matrix[6] = {s * full.matrix[0],        -s * full.matrix[1],
                              s * full.matrix[2],        -s * full.matrix[3],
                              s * (full.matrix[4] - x0), s * (m.upperY - full.matrix[5])};
    writer.startTag("text", false);
    if (!onPath) {
        writer.position(full.x, full.y);
    }
    writer.attributeName("transform");
    writer.append("\"matrix(");
    for (int i = 0; i < 6; ++i) {
        if (i > 0) {
            writer.appendChar(' ');
        }
        writer.appendNumber(matrix[i] + 0.0);  // no "-0"
    }
    writer.appendChar(')');
    // SVG applies the last transform in the list first, so this turn happens in text space, about
    // the text's own x and y, and leaves that point in place.
    if (!onPath && full.rotate != 0.0) {
        writer.append(" rotate(");
        writer.appendNumber(full.rotate);
        writer.appendChar(' ');
        writer.appendNumber(full.x);
        writer.appendChar(' ');
        writer.appendNumber(full.y);
        writer.appendChar(')');
    }
    writer.append("\" ");
    // The family, slant and weight as the record has them; the size and
    // what the record cannot say from the placement.
    FontStyle font = FontFromTextRecord(text, 1.0, vkTextFamily(handle, &record.header));
    font.hasFamily = (full.flags & kVkTextDefaultFamily) == 0;
    // Size, rotation and underline are cleared because font-size, the transform and
    // text-decoration state them from the placement.
    font.size = 0;
    font.rotation = 0;
    font.underline = false;
    writer.writeFont(&font);
    NumberAttribute(writer, "font-size", full.fontSize);
    const StrokeStyle stroke = StrokeOf(context, text.pen);
    const FillStyle fill = FillOf(context, text.brush);
    writer.writeFill(&fill);
    writer.writeStroke(&stroke);
    writer.attributeName("text-anchor");
    // Along a line the text starts at its offset: the anchor was applied.
    writer.stringValue(onPath || full.anchor == 0 ? "start" : full.anchor == 1 ? "middle" : "end");
    if (full.letterSpacing != 0.0) {
        NumberAttribute(writer, "letter-spacing", full.letterSpacing);
    }
    if (full.wordSpacing != 0.0) {
        NumberAttribute(writer, "word-spacing", full.wordSpacing);
    }
    // A keyword takes precedence over a numeric shift, and sub over super when both flags are set.
    if ((full.flags & kVkTextSub) != 0 || (full.flags & kVkTextSuper) != 0) {
        writer.attributeName("baseline-shift");
        writer.stringValue((full.flags & kVkTextSub) != 0 ? "sub" : "super");
    } else if (full.baselineShift != 0.0) {
        NumberAttribute(writer, "baseline-shift", full.baselineShift);
    }
    // The masked flags become a table index: 0x200 gives 2, "central". Index 0 is null and writes
    // nothing, and the bounds check skips values beyond the table.
    const auto baseline = static_cast<std::size_t>((full.flags & kVkTextBaselineMask) >> 8);
    if (baseline < std::size(kBaselines) && kBaselines[baseline] != nullptr) {
        writer.attributeName("dominant-baseline");
        writer.stringValue(kBaselines[baseline]);
    }
    // Looked up the same way: 0x3000 gives 3, "condensed". Slots 0 and 5 are null and leave the
    // attribute out.
    const auto width = static_cast<std::size_t>((full.flags & kVkTextWidthMask) >> 12);
    if (width < std::size(kWidths) && kWidths[width] != nullptr) {
        writer.attributeName("font-stretch");
        writer.stringValue(kWidths[width]);
    }
    if ((full.flags & kVkTextRightToLeft) != 0) {
        writer.attributeName("direction");
        writer.stringValue("rtl");
    }
    if ((full.flags & kVkTextBidiOverride) != 0) {
        writer.attributeName("unicode-bidi");
        writer.stringValue("bidi-override");
    }
    if ((full.flags & kVkTextVertical) != 0) {
        writer.attributeName("writing-mode");
        writer.stringValue("tb");
        // Browsers read text-orientation from declarations only.
        if ((full.flags & (kVkTextUpright | kVkTextSideways)) != 0) {
            writer.attributeName("style");
            writer.stringValue((full.flags & kVkTextUpright) != 0 ? "text-orientation:upright"
                                                                  : "text-orientation:sideways");
        }
    }
    if (const char* language = vkTextLanguage(handle, &record.header)) {
        writer.attributeName("xml:lang");
        writer.stringValue(language);
    }
    // One decoration a text: the reader takes one keyword.
    if (full.decoration != 0) {
        writer.attributeName("text-decoration");
        // Underline wins over overline, and any other nonzero value is written as line-through.
        writer.stringValue((full.decoration & kVkTextUnderline) != 0  ? "underline"
                           : (full.decoration & kVkTextOverline) != 0 ? "overline"
                                                                      : "line-through");
    }
    WriteTextFeatures(writer, handle, record.header);
    writer.endStartTag();
    if (onPath) {
        writer.startTag("textPath", false);
        writer.attributeName("xlink:href");
        writer.stringValue("#" + pathId);
        NumberAttribute(writer, "startOffset", offset);
        // Glyphs stretched along the line: the length that stretches them so.
        VkTextFeatures features{};
        double advance = 0.0;
        // An advance of 120 with a stretch of 1.5 gives a textLength of 180. Without a positive
        // stretch and a measured advance the glyphs keep their natural length.
        if (vkGetTextFeatures(handle, &record.header, &features) == kOk &&
            features.stretch > 0.0f && vkTextAdvance(handle, &record.header, &advance) == kOk &&
            advance > 0.0) {
            NumberAttribute(writer, "textLength", advance * features.stretch);
            writer.attributeName("lengthAdjust");
            writer.stringValue("spacingAndGlyphs");
        }
        writer.endStartTag();
    }
    // Along a line the glyphs' own turn is a tspan's rotate, which the
    // reader applies to each glyph there.
    const bool turned = onPath && full.rotate != 0.0;
    if (turned) {
        writer.startTag("tspan", false);
        NumberAttribute(writer, "rotate", full.rotate);
        writer.endStartTag();
    }
    // A null string still leaves a complete, empty element, since the tags around it are closed
    // regardless, innermost first.
    if (text.text != nullptr) {
        writer.characterData(text.text);
    }
    if (turned) {
        writer.endTag("tspan");
    }
    if (onPath) {
        writer.endTag("textPath");
    }
    writer.endText();
    return kOk;
}

}  // namespace svgf
