// The character data of a text element as typed runs, read from the XML
// tree: which characters it draws and which element rules each of them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace AdvXMLParser {
class XmlElement;
}

namespace svgf {

struct ParseContext;

enum class TextRunKind : std::uint8_t {
    kText,   // characters of the element itself
    kTSpan,  // characters inside a tspan (the innermost one around them)
    kTRef,   // a tref: no characters of its own, it draws those of the text it names
};

// One run of characters and the record whose style and positions rule it.
// While the element's subtree is being read, a tspan or tref run holds
// -2 - n for the n-th tspan or tref below the element in document order;
// once the subtree has its records, that record's index, or -1 when there
// is none of that kind.
struct TextRun {
    TextRunKind kind = TextRunKind::kText;
    std::int32_t element = -1;
    std::string characters;

    friend bool operator==(const TextRun&, const TextRun&) = default;
};

using TextRuns = std::vector<TextRun>;

// Where a tspan opens or ends: just before run `run` (at the end when `run`
// is the number of runs).
struct SpanMark {
    std::size_t run;
    bool opens;
};

// The runs of `element` (a text or a textPath, whose own runs name record
// `index`), in document order. Each text node starts a run; a character or
// predefined entity reference and a CDATA section join the run before them
// and the text node after them (an entity reference that stands for nothing
// ends the run); comments, processing instructions and elements other than
// tspan and tref end it. A tspan's content gives runs of its own (tspans
// nest), a tref one run without characters. The white space of a run is
// collapsed (every run of spaces, tabs, line feeds and carriage returns
// becomes one space) unless the document's root preserves space or its
// element and every element between it and `element` do. `marks`, when
// given, receives where each tspan opens and ends; `paths`, when given, the
// number of runs before each textPath child of `element`, in order.
TextRuns CollectTextRuns(const AdvXMLParser::XmlElement& element, std::int32_t index,
                         bool rootPreserves, std::vector<SpanMark>* marks = nullptr,
                         std::vector<std::uint32_t>* paths = nullptr);

// The same runs written out as one string: "<STRING>" characters
// "</STRING>" for a run of characters, "<TREF></TREF>" for a tref, each
// tspan's part between "<TSPAN>" and "</TSPAN>". What a style element keeps
// of its content; nothing reads the runs back from it.
std::string FlattenedText(const AdvXMLParser::XmlElement& element, bool rootPreserves);

// Gives the tspan and tref runs of record `index` their records, once its
// subtree has them all; does nothing for a record that is not a text or a
// textPath.
void ResolveTextRunElements(ParseContext& context, std::int32_t index);

// Every character of `runs`, in order: what a tref to them draws.
std::string JoinedCharacters(const TextRuns& runs);

}  // namespace svgf
