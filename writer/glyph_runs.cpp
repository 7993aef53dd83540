#include "writer/glyph_runs.h"

#include <algorithm>

namespace svgf {

namespace {

bool SameFont(const FontStyle& a, const FontStyle& b) {
    return a.family == b.family && a.hasFamily == b.hasFamily && a.size == b.size &&
           a.style == b.style && a.weight == b.weight && a.underline == b.underline;
}

bool SameFill(const FillStyle& a, const FillStyle& b) {
    return a.present == b.present && a.pattern == b.pattern && a.colour == b.colour &&
           a.opacity == b.opacity && a.rule == b.rule;
}

bool SameStroke(const StrokeStyle& a, const StrokeStyle& b) {
    return a.present == b.present && a.pattern == b.pattern && a.colour == b.colour &&
           a.opacity == b.opacity && a.width == b.width && a.cap == b.cap && a.join == b.join &&
           a.miterLimit == b.miterLimit && std::ranges::equal(a.dashes, b.dashes) &&
           a.dashOffset == b.dashOffset;
}

// The length of the UTF-8 sequence that `lead` starts, 1 for any other byte.
std::size_t SequenceLength(unsigned char lead) {
    if (lead >= 0xC2 && lead <= 0xDF) {
        return 2;
    }
    if (lead >= 0xE0 && lead <= 0xEF) {
        return 3;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        return 4;
    }
    return 1;
}

}  // namespace

bool GlyphStyle::operator==(const GlyphStyle& other) const {
    return flags == other.flags && group == other.group && SameFont(font, other.font) &&
           SameFill(fill, other.fill) && SameStroke(stroke, other.stroke);
}

bool IsSingleGlyph(const char* text) {
    if (text == nullptr) {
        return false;
    }
    const auto lead = static_cast<unsigned char>(text[0]);
    if (lead <= 0x20 || lead == 0x7F) {
        return false;
    }
    const std::size_t n = SequenceLength(lead);
    for (std::size_t i = 1; i < n; ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
            return false;
        }
    }
    // U+0085 and U+00A0 are not white space to an XML reader, but a single
    // byte of 0x80 and above stands for a Latin-1 character when written.
    return text[n] == '\0';
}

void GlyphRun::Add(const GlyphStyle& style, Glyph glyph) {
    if (glyphs_.empty()) {
        style_ = style;
    }
    glyphs_.push_back(std::move(glyph));
}

void GlyphRun::Flush(SVGWriter& writer) {
    if (glyphs_.empty()) {
        return;
    }
    if (glyphs_.size() == 1) {
        const Glyph& glyph = glyphs_.front();
        FontStyle font = style_.font;
        font.rotation = glyph.rotation;
        font.rotationX = glyph.anchor.x;
        font.rotationY = glyph.anchor.y;
        writer.beginText(nullptr, style_.flags, glyph.anchor, &font, &style_.fill, &style_.stroke);
        writer.characterData(glyph.character);
        writer.endText();
        glyphs_.clear();
        return;
    }
    // The text starts at the first glyph; a tspan places every glyph with
    // x, y and rotate lists. Each glyph stands at its own place (an absolute
    // position starts a new chunk, anchored by itself) and turns about it,
    // as the single text's rotate() turned it. Angles are written from 0 to
    // 359, so that saving again gives the same list.
    FontStyle font = style_.font;
    font.rotation = 0;
    writer.beginText(nullptr, style_.flags, glyphs_.front().anchor, &font, &style_.fill,
                     &style_.stroke);
    const auto list = [&](const char* name, auto value) {
        writer.attributeName(name);
        writer.appendChar('"');
        for (std::size_t i = 0; i < glyphs_.size(); ++i) {
            if (i != 0) {
                writer.appendChar(' ');
            }
            value(glyphs_[i]);
        }
        writer.append("\" ");
    };
    const auto clockwise = [](const Glyph& g) { return ((-g.rotation) % 360 + 360) % 360; };
    writer.append("<tspan ");
    list("x", [&](const Glyph& g) { writer.appendPlainNumber(g.anchor.x); });
    list("y", [&](const Glyph& g) { writer.appendPlainNumber(g.anchor.y); });
    if (std::ranges::any_of(glyphs_, [&](const Glyph& g) { return clockwise(g) != 0; })) {
        list("rotate", [&](const Glyph& g) { writer.appendInt(clockwise(g)); });
    }
    writer.appendChar('>');
    for (const Glyph& glyph : glyphs_) {
        writer.characterData(glyph.character);
    }
    writer.append("</tspan>");
    writer.endText();
    glyphs_.clear();
}

}  // namespace svgf
