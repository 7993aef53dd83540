// The rules of a document's style sheets, read from CSS text, and the
// declaration blocks of rules and style attributes.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "svgdoc/css_selector.h"

namespace svgf::css {

struct Declaration {
    std::string name;   // as written
    std::string value;  // trimmed, "!important" taken off
    bool important = false;
    bool applies = true;  // false when no property takes it
};

// One selector of a rule with the rule's declarations.
struct Rule {
    Selector selector;
    std::uint32_t firstDeclaration = 0;
    std::uint32_t declarationCount = 0;
    std::uint32_t order = 0;  // position among the rules of all sheets
};

struct StyleSheet {
    std::vector<Declaration> declarations;
    std::vector<Rule> rules;
    // Rules by what their last compound needs: an id, a class, an element
    // name, or none of these. Built by Index().
    std::unordered_map<std::string, std::vector<std::uint32_t>> byId;
    std::unordered_map<std::string, std::vector<std::uint32_t>> byClass;
    std::unordered_map<std::string, std::vector<std::uint32_t>> byType;
    std::vector<std::uint32_t> anyElement;
    // Whether a selector looks at earlier siblings (:first-child, + and ~).
    bool needsSiblings = false;
    // What the cascade of the document may still spend (matching steps and
    // declarations applied), and whether running out has been reported.
    std::int64_t stepsLeft = 0;
    bool exhausted = false;

    void Index();
};

// Something the reader passed over, in words, with the at-rule concerned.
using SheetWarning = std::function<void(std::string_view rule, std::string_view detail)>;

// Adds the rules of `text` to `sheet`. Comments and the "<!--" and "-->"
// markers are passed over anywhere; @media blocks for screen or all apply,
// other media and every other at-rule are skipped (@import with a warning,
// no sheet is ever fetched); a rule whose selector list has a selector this
// reader does not know is dropped whole, as CSS asks.
void ReadStyleSheet(std::string_view text, StyleSheet& sheet, const SheetWarning& warn);

// The declarations of a block ("a: b; c: d !important"); declarations
// without a name or a value are passed over.
void ReadDeclarations(std::string_view block, std::vector<Declaration>& out);

// `text` with its comments replaced by a space each.
std::string WithoutComments(std::string_view text);

}  // namespace svgf::css
