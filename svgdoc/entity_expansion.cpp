#include "svgdoc/entity_expansion.h"

#include <array>
#include <charconv>
#include <cstdint>

#include "svgdoc/limits.h"
#include "svgdoc/parse_context.h"
#include "xml/utf8.h"
#include "xml/xml_tree.h"

namespace svgf {
namespace {

// Replacement texts that refer to further entities are expanded this deep.
constexpr int kMaxDepth = 8;

struct Predefined {
    std::string_view name;
    char character;
};
constexpr std::array<Predefined, 5> kPredefined = {
    {{"amp", '&'}, {"lt", '<'}, {"gt", '>'}, {"quot", '"'}, {"apos", '\''}}};

// A character reference's number ("#65", "#x41"); false when it is none.
bool CharacterNumber(std::string_view name, std::uint32_t& number) {
    if (name.size() < 2 || name[0] != '#') {
        return false;
    }
    const bool hex = name[1] == 'x';
    const std::string_view digits = name.substr(hex ? 2 : 1);
    const auto [end, error] =
        std::from_chars(digits.data(), digits.data() + digits.size(), number, hex ? 16 : 10);
    return error == std::errc{} && end == digits.data() + digits.size() && number > 0 &&
           number <= AdvXMLParser::kMaxCodePoint && !(number >= 0xD800 && number <= 0xDFFF);
}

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
        const auto found = document != nullptr ? document->entityTable.find(name)
                                               : decltype(document->entityTable.end()){};
        StyleEntityCache& budget = context.styleEntities;
        if (document == nullptr || found == document->entityTable.end() || depth >= kMaxDepth ||
            budget.expandedBytes + found->second.size() > limits::kMaxDocumentStyleExpansionBytes) {
            out.append(whole);
            continue;
        }
        budget.expandedBytes += found->second.size();
        Expand(context, found->second, depth + 1, out);
    }
}

}  // namespace

std::string ExpandReferences(ParseContext& context, std::string_view text) {
    std::string out;
    out.reserve(text.size());
    Expand(context, text, 0, out);
    return out;
}

}  // namespace svgf
