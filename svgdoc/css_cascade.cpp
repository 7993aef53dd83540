/*
 * Turns style elements and style attributes into property values on the element records, in two
 * stages. CollectStyleSheets walks the tree once and leaves a single indexed sheet in the context,
 * if it found any rules. ApplyCascade then runs per element: it matches rules, reads the style
 * attribute, settles the custom properties and applies declarations from the weakest to the
 * strongest, so that a later one overrides an earlier one. A parent must be done before its
 * children, because inherited custom properties are looked up from the parent's index. Work and
 * memory are bounded by budgets whose overrun gives a warning and drops declarations; only a lack
 * of memory is returned as a failure.
 */
#include "svgdoc/css_cascade.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "svgdoc/css_sheet.h"
#include "svgdoc/css_variables.h"
#include "svgdoc/element_parser.h"
#include "svgdoc/full_profile_values.h"
#include "svgdoc/limits.h"
#include "svgdoc/parse_context.h"
#include "svgdoc/style_properties.h"
#include "svgdoc/stylesheet_attribute.h"
#include "svgdoc/stylesheet_element.h"
#include "xml/xml_tree.h"

namespace svgf {
namespace {

using AdvXMLParser::XmlElement;

// Returns the first attribute whose name matches exactly, letter case included, or null when there
// is none, so callers can tell an absent attribute from an empty one. The element keeps ownership.
// The search is linear, which is why MatchRules avoids it when it can.
const AdvXMLParser::XmlAttribute* FindAttribute(const XmlElement& element, std::string_view name) {
    for (const auto& attribute : element.attributes) {
        if (attribute->name == name) {
            return attribute.get();
        }
    }
    return nullptr;
}

// Whether a style element's type and media make its sheet apply: CSS (the
// default) for the screen (all media when none are named).
bool SheetApplies(const XmlElement& element) {
    if (const auto* type = FindAttribute(element, "type");
        type != nullptr && !EqualsNoCase(Trim(type->text()), "text/css")) {
        return false;
    }
    const auto* media = FindAttribute(element, "media");
    if (media == nullptr) {
        return true;
    }
    // The text stays in a named string because each item below is a view into it.
    const std::string list = media->text();
    bool screen = false;
    std::size_t start = 0;
    // With <= an empty list still gets one pass, whose empty item counts as screen. "print,
    // screen" gives the items "print" and "screen" and applies; "print" alone does not.
    while (start <= list.size()) {
        std::size_t end = list.find(',', start);
        if (end == std::string::npos) {
            end = list.size();
        }
        const std::string_view item = Trim(std::string_view(list).substr(start, end - start));
        screen =
            screen || item.empty() || EqualsNoCase(item, "screen") || EqualsNoCase(item, "all");
        start = end + 1;
    }
    return screen;
}

// Marks the declarations from `first` on that no property takes, with a
// warning each, so that the cascade leaves them out: an invalid declaration
// is ignored, and a lower one of the same property then stays in force.
void CheckDeclarations(ParseContext& context, css::StyleSheet& sheet, std::size_t first) {
    StyleRecord scratch;
    for (std::size_t i = first; i < sheet.declarations.size(); ++i) {
        css::Declaration& d = sheet.declarations[i];
        // Custom properties and values with var() are known only per
        // element, when the cascade applies them.
        if (IsCustomProperty(d.name) || HasVariable(d.value) || IsTransformDeclaration(d.name)) {
            // Transform declarations pass unchecked too: ApplyCascade offers them to
            // TakeTransformDeclaration instead of setting them as an ordinary property.
            continue;
        }
        // A fresh copy for each trial keeps one declaration from influencing the next, and no
        // element's record is touched.
        StyleRecord probe = scratch;
        const Status status =
            SetStyleProperty(probe, d.name, FullProfileValue(d.name, d.value), context.grammar());
        if (status != kOk) {
            // The declaration is only marked, not erased: rules refer to their declarations by
            // first index and count, so removing one would shift those of the later rules.
            d.applies = false;
            Warn(context, status, d.name, d.value, true,
                 !IsStyleProperty(d.name, context.grammar()));
        }
    }
}

// The declarations of a style attribute; "&name;" stands for those of the
// document's general entity `name`, within the expansion budgets of the
// classic reader.
void StyleAttributeDeclarations(ParseContext& context, std::string_view value,
                                std::vector<css::Declaration>& out) {
    std::size_t expanded = 0;
    std::size_t pos = 0;
    // Only references ahead of the first ordinary declaration are expanded. In "&a;&b;fill:red"
    // the pieces "&a" and "&b" are looked up in turn, then "fill:red" goes to the reader as the
    // remaining block and the loop ends.
    while (pos <= value.size()) {
        std::size_t end = value.find(';', pos);
        if (end == std::string_view::npos) {
            end = value.size();
        }
        const std::string_view piece = Trim(value.substr(pos, end - pos));
        // A piece with a colon is treated as a declaration even if it starts with an ampersand. A
        // reference to an unknown entity is passed over without a warning.
        if (piece.starts_with('&') && piece.find(':') == std::string_view::npos) {
            if (context.document != nullptr) {
                const auto& entities = context.document->entityTable;
                const auto found = entities.find(piece.substr(1));
                if (found != entities.end()) {
                    expanded += found->second.size();
                    context.styleEntities.expandedBytes += found->second.size();
                    // The size is charged before the text is read, so the entity that crosses a
                    // limit is not read at all. What was gathered before it stays in out, and the
                    // rest of the attribute is dropped. The document's total is never lowered
                    // here, so once that is over its limit, later attributes stop at their first
                    // known entity.
                    if (expanded > limits::kMaxStyleExpansionBytes ||
                        context.styleEntities.expandedBytes >
                            limits::kMaxDocumentStyleExpansionBytes) {
                        Warn(context, kMalformedValue, "style", value);
                        return;
                    }
                    css::ReadDeclarations(found->second, out);
                }
            }
            pos = end + 1;
            continue;
        }
        // The rest is one block: semicolons inside strings and brackets
        // stay with their declaration.
        css::ReadDeclarations(value.substr(pos), out);
        return;
    }
}

// A matched rule with its sort keys copied beside it. The pointer leads into the sheet's rules, so
// the sheet must outlive it and its rules must not be moved meanwhile.
struct Matched {
    std::uint32_t specificity;
    std::uint32_t order;
    const css::Rule* rule;
};

// The rules of `sheet` that match `element`, lowest in the cascade first,
// within what the document may still spend.
void MatchRules(css::StyleSheet& sheet, const XmlElement& element, std::vector<Matched>& out) {
    // Only rules that could match are tried: those filed under no particular key, plus those under
    // the element's name, id and classes. The maps must be filled by then, which is why
    // CollectStyleSheets calls Index first.
    std::vector<std::uint32_t> candidates = sheet.anyElement;
    const auto add = [&](const auto& map, const std::string& key) {
        if (const auto found = map.find(key); found != map.end()) {
            candidates.insert(candidates.end(), found->second.begin(), found->second.end());
        }
    };
    if (!sheet.byType.empty()) {
        add(sheet.byType, element.name);
    }
    if (!sheet.byId.empty()) {
        if (const auto* id = FindAttribute(element, "id")) {
            add(sheet.byId, id->text());
        }
    }
    if (!sheet.byClass.empty()) {
        if (const auto* classes = FindAttribute(element, "class")) {
            const std::string words = classes->text();
            std::size_t start = 0;
            while (start < words.size()) {
                std::size_t end = start;
                while (end < words.size() && !IsWhiteSpace(words[end])) {
                    ++end;
                }
                if (end > start) {
                    add(sheet.byClass, words.substr(start, end - start));
                }
                start = end + 1;
            }
        }
    }
    if (candidates.empty()) {
        return;
    }
    // The same rule can be gathered twice, for instance when a class is named twice, and would
    // then be matched and charged twice. Sorting brings equal indices together for unique: 7, 2, 7
    // becomes 2, 7.
    std::sort(candidates.begin(), candidates.end());
    candidates.erase(std::unique(candidates.begin(), candidates.end()), candidates.end());
    // An element may spend the smaller of its own cap and what the document has left, so one
    // costly element cannot use up the whole document's allowance beyond that cap.
    const std::int64_t allowed = std::min(limits::kMaxSelectorStepsPerElement, sheet.stepsLeft);
    std::int64_t budget = allowed;
    for (const std::uint32_t index : candidates) {
        if (budget <= 0) {
            break;
        }
        const css::Rule& rule = sheet.rules[index];
        if (css::Matches(rule.selector, element, budget)) {
            out.push_back({rule.selector.specificity, rule.order, &rule});
            // A match also pays in advance for its declarations, since ApplyCascade walks them
            // four times: normal and important, once for custom properties and once for the rest.
            budget -= rule.declarationCount * limits::kCascadeStepsPerDeclaration;
        }
    }
    // The last charge can push the budget below zero. Clamping keeps the deduction within allowed:
    // with 100 allowed and a budget of -20, 100 is taken and not 120, so stepsLeft does not go
    // negative.
    sheet.stepsLeft -= allowed - std::max<std::int64_t>(budget, 0);
    // Ascending order lets the strongest rule be applied last. Pairs of specificity and order (10,
    // 5), (1, 9), (10, 2) end up as (1, 9), (10, 2), (10, 5).
    std::sort(out.begin(), out.end(), [](const Matched& a, const Matched& b) {
        return a.specificity != b.specificity ? a.specificity < b.specificity : a.order < b.order;
    });
}

}  // namespace

// Must run before the first ApplyCascade. The walk keeps its own stack instead of recursing, so
// deeply nested documents do not use up the call stack. currentElement points at each style
// element while its text is read and checked, and is put back at the end.
Status CollectStyleSheets(ParseContext& context, const XmlElement& root) {
    auto sheet = std::make_unique<css::StyleSheet>();
    std::vector<const XmlElement*> open{&root};
    const XmlElement* const before = context.currentElement;
    while (!open.empty()) {
        const XmlElement* element = open.back();
        open.pop_back();
        if (element->name == "style") {
            if (SheetApplies(*element)) {
                context.currentElement = element;
                // Every style element adds to the same sheet, so this marks where its own
                // declarations begin; without it, earlier ones would be checked and warned about
                // again.
                const std::size_t first = sheet->declarations.size();
                css::ReadStyleSheet(
                    StyleSheetText(*element), *sheet,
                    [&](std::string_view rule, std::string_view detail) {
                        WarnDetail(context, kMalformedValue,
                                   rule.empty() ? std::string(detail)
                                                : std::string(rule) + ": " + std::string(detail));
                    });
                CheckDeclarations(context, *sheet, first);
            }
            continue;
        }
        // Children in reverse, so that the stack gives them in document order.
        for (auto child = element->children.rbegin(); child != element->children.rend(); ++child) {
            if (*child != nullptr && (*child)->isKind(AdvXMLParser::kElementNode)) {
                open.push_back(static_cast<const XmlElement*>(child->get()));
            }
        }
    }
    context.currentElement = before;
    // Without rules the context gets no sheet, and ApplyCascade skips matching on the null
    // pointer. Otherwise the context becomes the owner here, with the full step budget for the
    // document.
    if (!sheet->rules.empty()) {
        sheet->Index();
        sheet->stepsLeft = limits::kMaxCascadeStepsPerDocument;
        context.styleSheet.reset(sheet.release());
    }
    return kOk;
}

// Custom properties are settled completely before any ordinary value is applied, because a var()
// may name one that only a stronger declaration sets.
Status ApplyCascade(AttributeScan& scan, const StyleSlot& slot) {
    ParseContext& context = scan.context;
    css::StyleSheet* sheet = context.styleSheet.get();
    std::vector<Matched> matched;
    if (sheet != nullptr && !sheet->exhausted) {
        MatchRules(*sheet, scan.element, matched);
        if (sheet->stepsLeft <= 0) {
            // The flag makes the warning appear once. This element keeps the rules matched so far;
            // later elements get none from the sheet, though their style attributes still count.
            sheet->exhausted = true;
            WarnDetail(context, kMalformedValue,
                       "style sheets: too much work matching rules; no further rule applied");
        }
    }
    std::vector<css::Declaration> own;
    if (scan.styleDeferred) {
        if (const auto* style = FindAttribute(scan.element, "style")) {
            StyleAttributeDeclarations(context, style->text(), own);
        }
    }
    // Leaving before slot.Edit() means an element with nothing to add never asks for an editable
    // style.
    if (matched.empty() && own.empty() && scan.variableAttributes.empty()) {
        return kOk;
    }
    // The element's custom properties: what it inherits, with what it
    // declares in cascade order over it.
    const CustomProperties* inherited = CustomPropertiesOf(
        context, context.elements[static_cast<std::size_t>(scan.index)].parentIndex);
    std::unique_ptr<CustomProperties> declared;
    const auto declare = [&](const css::Declaration& d) {
        if (!declared) {
            // The inherited set is copied only at the first declaration, so elements that declare
            // nothing simply point at the set they inherit.
            declared = inherited != nullptr ? std::make_unique<CustomProperties>(*inherited)
                                            : std::make_unique<CustomProperties>();
        }
        DeclareCustomProperty(*declared, d.name, d.value);
    };
    const auto eachRuleDeclaration = [&](bool important, const auto& visit) {
        for (const Matched& m : matched) {
            for (std::uint32_t i = 0; i < m.rule->declarationCount; ++i) {
                const css::Declaration& d = sheet->declarations[m.rule->firstDeclaration + i];
                if (d.important == important) {
                    visit(d);
                }
            }
        }
    };
    // The order is normal rules, normal style attribute, important rules, important style
    // attribute. An important rule thus beats a normal style attribute, but not an important one.
    for (const bool important : {false, true}) {
        eachRuleDeclaration(important, [&](const css::Declaration& d) {
            if (IsCustomProperty(d.name)) {
                declare(d);
            }
        });
        for (const css::Declaration& d : own) {
            if (d.important == important && IsCustomProperty(d.name)) {
                declare(d);
            }
        }
    }
    // Each declaring element holds its whole set: the document's sets are
    // bounded together, past which elements declare nothing more.
    if (declared) {
        // The inherited entries copied into the set are counted again, since this element stores
        // its own copy of them.
        std::size_t bytes = 0;
        for (const auto& [name, value] : *declared) {
            bytes += name.size() + value.size() + sizeof(CustomProperties::value_type);
        }
        if (context.customPropertyBytes + bytes > limits::kMaxCustomPropertyBytes) {
            if (!context.customPropertiesExhausted) {
                context.customPropertiesExhausted = true;
                WarnDetail(context, kMalformedValue,
                           "custom properties: too many bytes declared; no further one kept");
            }
            // The element falls back to the inherited set, and the rejected bytes are not charged.
            declared.reset();
        } else {
            context.customPropertyBytes += bytes;
        }
    }
    // Taken before the move below, which empties declared. The set itself stays at the same
    // address, so the pointer remains good.
    const CustomProperties* properties = declared ? declared.get() : inherited;
    if (declared) {
        context.customProperties[scan.index] = std::move(declared);
    }
    StyleRecord& style = slot.Edit();
    Status status = kOk;
    // Declared outside the lambda because value becomes a view into it; each substitution
    // overwrites the previous text.
    std::string substituted;
    // A value with var() takes the properties in; one that names nothing
    // without a fallback leaves the declaration without effect.
    const auto apply = [&](std::string_view name, std::string_view value) {
        // Once memory has run out, the remaining declarations are skipped so that this status
        // survives to the end. Any other status is overwritten by the next declaration.
        if (status == kNoMemory || IsCustomProperty(name) ||
            TakeTransformDeclaration(scan, name, value)) {
            return;
        }
        if (HasVariable(value)) {
            if (!SubstituteVariables(properties, value, substituted)) {
                return;
            }
            value = substituted;
            // Asked a second time because the first call saw the text with var() still in it.
            if (TakeTransformDeclaration(scan, name, value)) {
                return;
            }
        }
        status = ApplyDeclaration(context, style, name, value);
    };
    // Presentation attributes are in the record already, but for those that
    // use var(); then the sheets, the style attribute, and the important
    // declarations in the same order.
    for (const auto& [name, value] : scan.variableAttributes) {
        apply(name, value);
    }
    // With a rule "fill: red !important" and a style attribute "fill: blue", the first pass
    // applies blue and the second puts red over it.
    for (const bool important : {false, true}) {
        eachRuleDeclaration(important, [&](const css::Declaration& d) {
            // Sheet declarations were tried in advance by CheckDeclarations. Those of the style
            // attribute were not, so bad values among them first show up in ApplyDeclaration.
            if (d.applies) {
                apply(d.name, d.value);
            }
        });
        for (const css::Declaration& d : own) {
            if (d.important == important) {
                apply(d.name, d.value);
            }
        }
    }
    // A declaration that failed for any other reason does not fail the element.
    return status == kNoMemory ? status : kOk;
}

}  // namespace svgf
