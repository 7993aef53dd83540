// Helpers of the element table tests: loading snippets and describing the
// table they give.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

#include "svgdoc/element_kind.h"
#include "svgdoc/parse_context.h"
#include "svgdoc/parse_document.h"

namespace svgf::test {

// Builds SVG text, loads it into a fresh ParseContext and turns the resulting element table into
// one string that a test can compare. A test wraps its markup with Svg, passes the document to
// Load, checks the status and then gives the context to Describe, which walks the records from
// index 0 through their childIndices and names them with KindName. Load runs the classic profile
// strictly and the full profile tolerantly, so the same mistake in the markup can end a classic
// load with an error status and leave a full load at kOk.
inline const char* KindName(ElementKind kind) {
    static constexpr const char* kNames[] = {"svg",
                                             "g",
                                             "defs",
                                             "desc",
                                             "title",
                                             "symbol",
                                             "use",
                                             "image",
                                             "switch",
                                             "style",
                                             "path",
                                             "rect",
                                             "circle",
                                             "ellipse",
                                             "line",
                                             "polyline",
                                             "polygon",
                                             "text",
                                             "tspan",
                                             "tref",
                                             "textPath",
                                             "altGlyph",
                                             "altGlyphDef",
                                             "altGlyphItem",
                                             "glyphRef",
                                             "marker",
                                             "color-profile",
                                             "linearGradient",
                                             "radialGradient",
                                             "stop",
                                             "pattern",
                                             "clipPath",
                                             "font",
                                             "glyph",
                                             "missing-glyph",
                                             "hkern",
                                             "vkern",
                                             "font-face",
                                             "font-face-src",
                                             "font-face-uri",
                                             "font-face-format",
                                             "font-face-name",
                                             "definition-src",
                                             "div",
                                             "p",
                                             "span",
                                             "region",
                                             "br",
                                             "solidColor",
                                             "mask",
                                             "filter",
                                             "fe"};
    // The kind's number is the index and is not range checked, so kNames has to follow the order
    // of ElementKind: a kind inserted in the enum needs its name at the same position here. Filter
    // primitives share the last entry, so feFlood and feFuncA both print as "fe".
    return kNames[static_cast<int>(kind)];
}

// The table as nested kinds, with "~" after a record whose drawFlag is 0:
// "svg(g(rect) defs~(circle~))". Checks the table's invariants on the way.
inline std::string Describe(const ParseContext& context) {
    const auto& elements = context.elements;
    // The checks in here are EXPECTs, so a broken invariant fails the calling test but the string
    // is still built and returned.
    EXPECT_EQ(static_cast<std::size_t>(context.elementCount), elements.size());
    std::string out;
    // A lambda cannot name itself, so it receives itself as `self` and passes that on when it
    // descends.
    const auto describe = [&](const auto& self, std::int32_t index) -> void {
        const ElementRecord& record = elements[static_cast<std::size_t>(index)];
        out += KindName(record.kind);
        if (record.drawFlag == 0) {
            out += '~';
        }
        if (record.childCount() == 0) {
            return;
        }
        EXPECT_EQ(record.hasChildren, 1);
        out += '(';
        // Starting at the parent's own index makes the first child prove that it comes after its
        // parent. In the example above g is 1, rect 2, defs 3 and circle 4, so the root's children
        // are checked as 1 > 0 and then 3 > 1.
        std::int32_t previous = index;
        for (std::int32_t i = 0; i < record.childCount(); ++i) {
            const std::int32_t child = record.childIndices[static_cast<std::size_t>(i)];
            EXPECT_GT(child, previous);
            EXPECT_EQ(elements[static_cast<std::size_t>(child)].parentIndex, index);
            previous = child;
            if (i > 0) {
                out += ' ';
            }
            self(self, child);
        }
        out += ')';
    };
    // An empty table gives an empty string. Otherwise record 0 is the root, marked by the parent
    // index -1.
    if (!elements.empty()) {
        EXPECT_EQ(elements[0].parentIndex, -1);
        describe(describe, 0);
    }
    return out;
}

// Wraps `body` in an svg root with the xlink namespace declared.
inline std::string Svg(std::string_view body, std::string_view rootAttributes = "") {
    std::string text =
        "<svg xmlns=\"http://www.w3.org/2000/svg\" "
        "xmlns:xlink=\"http://www.w3.org/1999/xlink\"";
    if (!rootAttributes.empty()) {
        text += ' ';
        text += rootAttributes;
    }
    text += '>';
    text += body;
    text += "</svg>";
    return text;
}

// A context loaded from `xml`, with the load's status.
struct Loaded {
    // Held by pointer, so a Loaded can be moved while the ParseContext, and references into it,
    // stay where they are.
    std::unique_ptr<ParseContext> context = std::make_unique<ParseContext>();
    Status status = 0;
};

inline Loaded Load(std::string_view xml, Profile profile = Profile::kClassic) {
    Loaded loaded;
    // Profile and tolerance have to be set before ParseBuffer, which reads the document under
    // them.
    loaded.context->profile = profile;
    loaded.context->diagnostics.tolerant = profile == Profile::kFull;
    loaded.status = ParseBuffer(*loaded.context, xml);
    return loaded;
}

}  // namespace svgf::test
