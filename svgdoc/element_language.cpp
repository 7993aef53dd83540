/*
 * Keeps a table from record index to language tag and finds a record's language by climbing the
 * parent links. Set, Own and DropFrom find their place by binary search, so the entries must stay
 * in strictly increasing index order. LanguageOf asks Own at each step of the climb until one
 * answers.
 */
#include "svgdoc/element_language.h"

#include <algorithm>

#include "svgdoc/limits.h"
#include "svgdoc/parse_context.h"
#include "svgdoc/value_parsers.h"

namespace svgf {

void ElementLanguages::Set(std::int32_t index, std::string_view tag, bool xmlLang) {
    tag = Trim(tag);
    tag = tag.substr(0, std::min(tag.size(), limits::kMaxLanguageTag));
    const auto less = [](const Entry& e, std::int32_t i) { return e.index < i; };
    auto at = std::lower_bound(entries_.begin(), entries_.end(), index, less);
    if (at != entries_.end() && at->index == index) {
        // A lang read after xml:lang is dropped; a repeat of the same kind, or xml:lang after
        // lang, overwrites the tag.
        if (at->xmlLang && !xmlLang) {
            return;
        }
        at->tag.assign(tag);
        at->xmlLang = xmlLang;
        return;
    }
    entries_.insert(at, Entry{index, xmlLang, std::string(tag)});
}

const std::string* ElementLanguages::Own(std::int32_t index) const {
    const auto less = [](const Entry& e, std::int32_t i) { return e.index < i; };
    const auto at = std::lower_bound(entries_.begin(), entries_.end(), index, less);
    return at != entries_.end() && at->index == index ? &at->tag : nullptr;
}

void ElementLanguages::DropFrom(std::int32_t index) {
    const auto less = [](const Entry& e, std::int32_t i) { return e.index < i; };
    entries_.erase(std::lower_bound(entries_.begin(), entries_.end(), index, less), entries_.end());
}

// The view points into the table's own string, so a later Set or DropFrom can invalidate it.
std::string_view LanguageOf(const ParseContext& context, std::int32_t index) {
    if (context.elementLanguages.empty()) {
        return {};
    }
    // Each step goes to a parent, whose index is lower: the walk ends.
    for (std::int32_t i = index; i >= 0 && i < static_cast<std::int32_t>(context.elements.size());
         i = context.elements[static_cast<std::size_t>(i)].parentIndex) {
        // An empty tag also ends the climb, so xml:lang="" hides the language of an ancestor.
        if (const std::string* tag = context.elementLanguages.Own(i)) {
            return *tag;
        }
        if (context.elements[static_cast<std::size_t>(i)].parentIndex >= i) {
            break;
        }
    }
    return {};
}

}  // namespace svgf
