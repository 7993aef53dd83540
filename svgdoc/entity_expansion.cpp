/*
 * Replaces XML references in two places. Attribute values go through a recursive expander that
 * appends to one output string. Element content is handed to the XML layer, and each problem it
 * reports becomes a warning. Both paths use the same nesting limit, but attribute expansion is
 * charged to a running total in the context that carries over from call to call, while content
 * expansion has a byte bound of its own. A reference that cannot be replaced in an attribute is
 * copied as written, so neither entry point returns a status.
 */
#include "svgdoc/entity_expansion.h"

#include <array>
#include <charconv>
#include <cstdint>

#include "svgdoc/limits.h"
#include "svgdoc/load_diagnostics.h"
#include "svgdoc/parse_context.h"
#include "xml/entity_content.h"
#include "xml/parse_error_text.h"
#include "xml/utf8.h"
#include "xml/xml_tree.h"

namespace svgf {
namespace {

struct Predefined {
    std::string_view name;
    char character;
};
// Tried before the document's own entities, so a declaration of "lt" does not change what &lt;
// gives in an attribute value.
constexpr std::array<Predefined, 5> kPredefined = {
    {{"amp", '&'}, {"lt", '<'}, {"gt", '>'}, {"quot", '"'}, {"apos", '\''}}};

// A character reference's number ("#65", "#x41"); false when it is none.
bool CharacterNumber(std::string_view name, std::uint32_t& number) {
    // The length check also makes name[1] below readable.
    if (name.size() < 2 || name[0] != '#') {
        return false;
    }
    // Only a lower-case x marks hexadecimal: "#X41" is read as decimal and refused at the X.
    const bool hex = name[1] == 'x';
    const std::string_view digits = name.substr(hex ? 2 : 1);
    const auto [end, error] =
        std::from_chars(digits.data(), digits.data() + digits.size(), number, hex ? 16 : 10);
    // The whole of the digits must be used up, so "#65a" and a bare "#x" are refused, as are zero,
    // surrogates and numbers past the last code point. `number` may have been written even when
    // the result is false.
    return error == std::errc{} && end == digits.data() + digits.size() && number > 0 &&
           number <= AdvXMLParser::kMaxCodePoint && !(number >= 0xD800 && number <= 0xDFFF);
}

// `depth` counts the entities open around `text`, 0 for the attribute value itself. An entity that
// refers to itself therefore ends at the nesting limit, where the innermost reference is left as
// written.
void Expand(ParseContext& context, std::string_view text, int depth, std::string& out) {
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t amp = text.find('&', pos);
        if (amp == std::string_view::npos) {
            out.append(text.substr(pos));
            return;
        }
        out.append(text.substr(pos, amp - pos));
        const std::size_t semicolon = text.find(';', amp);
        if (semicolon == std::string_view::npos) {
            out.append(text.substr(amp));
            return;
        }
        const std::string_view name = text.substr(amp + 1, semicolon - amp - 1);
        const std::string_view whole = text.substr(amp, semicolon - amp + 1);
        // Moved past the semicolon before any branch, so each `continue` resumes after the
        // reference. What was appended to `out` is not scanned again: "&#38;lt;" gives the text
        // "&lt;", not "<".
        pos = semicolon + 1;
        std::uint32_t number = 0;
        if (CharacterNumber(name, number)) {
            AdvXMLParser::AppendUtf8(out, number);
            continue;
        }
        bool done = false;
        for (const Predefined& p : kPredefined) {
            if (name == p.name) {
                out.push_back(p.character);
                done = true;
            }
        }
        if (done) {
            continue;
        }
        const AdvXMLParser::XmlDocument* document = context.document;
        if (document == nullptr) {
            out.append(whole);
            continue;
        }
        const auto found = document->entityReplacements.find(name);
        StyleEntityCache& budget = context.styleEntities;
        // The lookup is tested first because the size test reads found->second. Filling the budget
        // exactly is still allowed.
        if (found == document->entityReplacements.end() ||
            depth >= limits::kMaxEntityNestingLevels ||
            budget.expandedBytes + found->second.text.size() >
                limits::kMaxDocumentStyleExpansionBytes) {
            out.append(whole);
            continue;
        }
        // Charged before the recursion, so nested references see what is left. An entity of 10
        // bytes that refers once to one of 5 bytes costs 15. Predefined and character references
        // cost nothing.
        budget.expandedBytes += found->second.text.size();
        Expand(context, found->second.text, depth + 1, out);
    }
}

}  // namespace

std::string ExpandReferences(ParseContext& context, std::string_view text) {
    std::string out;
    out.reserve(text.size());
    Expand(context, text, 0, out);
    return out;
}

void ExpandContentReferences(ParseContext& context, AdvXMLParser::XmlDocument& document) {
    using Problem = AdvXMLParser::EntityContentProblem;
    AdvXMLParser::EntityContentBounds bounds;
    bounds.bytes = limits::kMaxEntityContentBytes;
    bounds.levels = limits::kMaxEntityNestingLevels;
    // The callback below points currentElement at the element of each problem, so the caller's
    // value is kept here and put back at the end.
    const AdvXMLParser::XmlElement* const outer = context.currentElement;
    AdvXMLParser::ExpandContentEntities(document, bounds, [&context](const Problem& problem) {
        std::string detail = "&" + problem.name + "; passed over: ";
        Status status = kMalformedValue;
        switch (problem.reason) {
            case Problem::Reason::kUndeclared:
                detail += "no entity of that name is declared";
                break;
            case Problem::Reason::kTooDeep:
                detail += "entities refer to each other more than " +
                          std::to_string(limits::kMaxEntityNestingLevels) + " levels deep";
                break;
            case Problem::Reason::kOverBudget:
                detail += "the document's entities would expand past " +
                          std::to_string(limits::kMaxEntityContentBytes >> 20) + " MB of markup";
                break;
            case Problem::Reason::kMalformed: {
                status = kNotSvg;
                // May be null, and appending a null pointer to a std::string is undefined, hence
                // the fallback word.
                const char* text = AdvXMLParser::ParseErrorText(problem.errorCode);
                detail += "its text is no well-formed content (";
                detail += text != nullptr ? text : "malformed";
                detail += " at line " + std::to_string(problem.line) + ", column " +
                          std::to_string(problem.column) + ")";
                break;
            }
        }
        // Must be set before the warning is issued, so that the warning is made with the problem's
        // element as the current one.
        context.currentElement = problem.element;
        WarnDetail(context, status, detail);
    });
    context.currentElement = outer;
}

}  // namespace svgf
