#include "svgdoc/text_runs.h"

#include <string_view>

#include "svgdoc/parse_context.h"
#include "svgdoc/text_bodies.h"
#include "xml/whitespace.h"
#include "xml/xml_tree.h"

namespace svgf {
namespace {

using AdvXMLParser::XmlElement;
using AdvXMLParser::XmlNode;

// One element whose children are being read: the text itself or a tspan.
struct Level {
    const XmlElement* element;
    TextRunKind kind;
    std::int32_t owner;    // what its runs name
    bool collapses;        // its runs have their white space collapsed
    std::size_t next = 0;  // the next child to look at
    bool runOpen = false;  // the last thing it gave was a run of characters
    bool afterReference = false;
};

constexpr std::int32_t Pending(std::int32_t n) {
    return -2 - n;
}

}  // namespace

TextRuns CollectTextRuns(const XmlElement& element, std::int32_t index, bool rootPreserves,
                         std::vector<SpanMark>* marks, std::vector<std::uint32_t>* paths) {
    TextRuns runs;
    std::vector<bool> collapse;  // by run
    std::int32_t below = 0;      // tspans and trefs met so far
    // Nested tspans are walked with a stack rather than by recursion, so that
    // the depth of a document costs no stack.
    std::vector<Level> levels;
    levels.push_back(
        {&element, TextRunKind::kText, index, !rootPreserves && element.preserveSpace == 0});
    const auto append = [&](Level& level, std::string_view characters, bool joins) {
        if (!joins || !level.runOpen) {
            runs.push_back({level.kind, level.owner, {}});
            collapse.push_back(level.collapses);
        }
        runs.back().characters += characters;
        level.runOpen = true;
    };
    while (!levels.empty()) {
        Level& level = levels.back();
        if (level.next == level.element->children.size()) {
            levels.pop_back();
            if (!levels.empty()) {
                levels.back().runOpen = false;
                if (marks != nullptr) {
                    marks->push_back({runs.size(), false});
                }
            }
            continue;
        }
        const XmlNode& child = *level.element->children[level.next++];
        if (child.isKind(AdvXMLParser::kReferenceNode)) {
            const std::string characters =
                static_cast<const AdvXMLParser::XmlReference&>(child).characters();
            if (!characters.empty()) {
                append(level, characters, true);
            }
            // Text after an entity that stands for nothing starts a run.
            level.afterReference = child.name.empty() || !characters.empty();
            continue;
        }
        const bool joins = level.afterReference;
        level.afterReference = false;
        if (child.isKind(AdvXMLParser::kTextNode)) {
            append(level, static_cast<const AdvXMLParser::XmlText&>(child).nodeValue, joins);
        } else if (child.isKind(AdvXMLParser::kCDataSectionNode)) {
            // Character data like the text around it.
            append(level, static_cast<const AdvXMLParser::XmlCDataSection&>(child).nodeValue, true);
            level.afterReference = true;
        } else if (!child.isKind(AdvXMLParser::kElementNode)) {
            continue;
        } else if (child.name == "tspan") {
            const auto& span = static_cast<const XmlElement&>(child);
            level.runOpen = false;
            const bool collapses = !rootPreserves && (level.collapses || span.preserveSpace == 0);
            if (marks != nullptr) {
                marks->push_back({runs.size(), true});
            }
            levels.push_back({&span, TextRunKind::kTSpan, Pending(below++), collapses});
        } else if (child.name == "tref") {
            runs.push_back({TextRunKind::kTRef, Pending(below++), {}});
            collapse.push_back(false);
            level.runOpen = false;
        } else if (child.name == "textPath" && paths != nullptr && levels.size() == 1) {
            paths->push_back(static_cast<std::uint32_t>(runs.size()));
        }
    }
    for (std::size_t i = 0; i < runs.size(); ++i) {
        if (collapse[i]) {
            AdvXMLParser::collapse(runs[i].characters);
        }
    }
    return runs;
}

std::string FlattenedText(const XmlElement& element, bool rootPreserves) {
    std::vector<SpanMark> marks;
    const TextRuns runs = CollectTextRuns(element, -1, rootPreserves, &marks);
    std::string out;
    std::size_t mark = 0;
    for (std::size_t i = 0; i <= runs.size(); ++i) {
        for (; mark < marks.size() && marks[mark].run == i; ++mark) {
            out += marks[mark].opens ? "<TSPAN>" : "</TSPAN>";
        }
        if (i == runs.size()) {
            break;
        }
        if (runs[i].kind == TextRunKind::kTRef) {
            out += "<TREF></TREF>";
        } else {
            out += "<STRING>";
            out += runs[i].characters;
            out += "</STRING>";
        }
    }
    return out;
}

void ResolveTextRunElements(ParseContext& context, std::int32_t index) {
    TextRuns* runs = nullptr;
    if (TextBody* text = context.FindBody<TextBody>(index)) {
        runs = &text->runs;
    } else if (TextPathBody* path = context.FindBody<TextPathBody>(index)) {
        runs = &path->runs;
    }
    if (runs == nullptr || runs->empty()) {
        return;
    }
    // The tspan and tref records below it whose characters it holds: its own
    // tspan and tref children and, below them, those of its tspans, in
    // document order, as the runs count them. The table is in pre-order, so
    // the subtree is the run of records after it whose parents lie inside it.
    std::vector<std::int32_t> below;
    std::vector<bool> inside{true};  // by offset from `index`: a tspan of the text
    for (std::size_t i = static_cast<std::size_t>(index) + 1; i < context.elements.size(); ++i) {
        const ElementRecord& record = context.elements[i];
        if (record.parentIndex < index) {
            break;
        }
        const bool parentInside = inside[static_cast<std::size_t>(record.parentIndex - index)];
        const bool isSpan = parentInside && record.kind == ElementKind::kTspan;
        inside.push_back(isSpan);
        if (isSpan || (parentInside && record.kind == ElementKind::kTref)) {
            below.push_back(static_cast<std::int32_t>(i));
        }
    }
    for (TextRun& run : *runs) {
        if (run.kind == TextRunKind::kText || run.element >= -1) {
            continue;
        }
        const auto n = static_cast<std::size_t>(-2 - run.element);
        const ElementKind wanted =
            run.kind == TextRunKind::kTSpan ? ElementKind::kTspan : ElementKind::kTref;
        run.element = -1;
        if (n < below.size() &&
            context.elements[static_cast<std::size_t>(below[n])].kind == wanted) {
            run.element = below[n];
        }
    }
}

std::string JoinedCharacters(const TextRuns& runs) {
    std::string out;
    for (const TextRun& run : runs) {
        out += run.characters;
    }
    return out;
}

}  // namespace svgf
