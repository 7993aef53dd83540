/*
 * Reads style sheet text into rules and declarations and sorts the rules into lookup tables.
 * ReadStyleSheet blanks out the comments, then SheetReader splits the text into rules and
 * at-rules, entering the @media blocks meant for the screen; the selectors go to ParseSelectorList
 * and the blocks to ReadDeclarations. The scanning helpers return the size of the text when they
 * find no end, and the callers take that as "not found" or "runs to the end". Input that is not
 * understood is passed over and reading goes on behind it. Index has to run after the rules are
 * in, since reading does not update the tables.
 */
#include "svgdoc/css_sheet.h"

#include "base/ascii.h"
#include "svgdoc/limits.h"
#include "svgdoc/value_parsers.h"

namespace svgf::css {
namespace {

// The position after the string that starts at `pos` (its quote), or the end.
std::size_t SkipString(std::string_view text, std::size_t pos) {
    // `pos` must be at a quote. A backslash takes the next character with it, so an escaped quote
    // does not close the string. A line break does end it, which keeps a forgotten quote from
    // swallowing the rest of the sheet.
    const char quote = text[pos];
    for (++pos; pos < text.size(); ++pos) {
        if (text[pos] == '\\') {
            ++pos;
        } else if (text[pos] == quote || text[pos] == '\n') {
            return pos + 1;
        }
    }
    // Not `pos`, which a backslash at the very end has moved beyond the size.
    return text.size();
}

// The first of `stops` at `pos` or after it outside strings and brackets, or
// the end.
std::size_t FindTopLevel(std::string_view text, std::size_t pos, std::string_view stops) {
    // In "fill:url(a;b);x" the first ";" is at depth 1 and is passed, and the second is returned.
    // Closing brackets without an opening one are ignored, so the depth does not go below zero.
    // Braces are not counted; SkipBlock does that.
    int depth = 0;
    while (pos < text.size()) {
        const char c = text[pos];
        if (c == '"' || c == '\'') {
            pos = SkipString(text, pos);
            continue;
        }
        if (depth == 0 && stops.find(c) != std::string_view::npos) {
            return pos;
        }
        if (c == '(' || c == '[') {
            ++depth;
        } else if ((c == ')' || c == ']') && depth > 0) {
            --depth;
        }
        ++pos;
    }
    return text.size();
}

// The position after the "}" that closes the block opened just before
// `pos`, or the end (an unclosed block ends with the sheet).
std::size_t SkipBlock(std::string_view text, std::size_t pos) {
    // Starts at 1 for the brace the caller has already passed. Strings are skipped whole, so a "}"
    // inside quotes closes nothing.
    int depth = 1;
    while (pos < text.size()) {
        const char c = text[pos];
        if (c == '"' || c == '\'') {
            pos = SkipString(text, pos);
            continue;
        }
        ++pos;
        if (c == '{') {
            ++depth;
        } else if (c == '}' && --depth == 0) {
            return pos;
        }
    }
    return text.size();
}

// Whether a media query list names the screen: a query that is "all",
// "screen" or "only screen", or an empty list. Queries with media features
// ("screen and (min-width: ...)") are not applied: the picture has no
// window to test them against.
bool ForScreen(std::string_view queries) {
    // One matching query is enough: for "print, only screen" the first is refused, and the second
    // loses its "only " and matches.
    if (Trim(queries).empty()) {
        return true;
    }
    std::size_t start = 0;
    while (start <= queries.size()) {
        std::size_t end = queries.find(',', start);
        if (end == std::string_view::npos) {
            end = queries.size();
        }
        std::string query = AsciiLowered(Trim(queries.substr(start, end - start)));
        if (query.starts_with("only ")) {
            query = std::string(Trim(std::string_view(query).substr(5)));
        }
        if (query == "all" || query == "screen") {
            return true;
        }
        // After the last query this is one more than the size, which ends the loop.
        start = end + 1;
    }
    return false;
}

// Holds references only and lives for the one call in ReadStyleSheet.
struct SheetReader {
    StyleSheet& sheet;
    const SheetWarning& warn;

    // Calls itself through ReadAtRule for the contents of @media, with `depth` counting the blocks
    // around this text. Rules from nested blocks go into the same flat list, in the order they are
    // written.
    void ReadRules(std::string_view text, int depth) {
        std::size_t pos = 0;
        while (pos < text.size()) {
            // A stray "}" is skipped like white space; otherwise it would become part of the next
            // selector and spoil that rule.
            while (pos < text.size() && (IsWhiteSpace(text[pos]) || text[pos] == '}')) {
                ++pos;
            }
            if (pos >= text.size()) {
                return;
            }
            if (text[pos] == '@') {
                pos = ReadAtRule(text, pos, depth);
                continue;
            }
            const std::size_t open = FindTopLevel(text, pos, "{");
            if (open >= text.size()) {
                return;  // a selector without a block
            }
            const std::size_t close = SkipBlock(text, open + 1);
            // `close` is after the "}" or, for an unclosed block, at the end of the text, where
            // there may be no brace to leave out. In "a{b:c}" open is 1 and close is 6, so
            // blockEnd is 5 and the block is "b:c". For "a{" close equals open + 1, and the block
            // is empty.
            const std::size_t blockEnd =
                close > open + 1 && text[close - 1] == '}' ? close - 1 : close;
            AddRule(text.substr(pos, open - pos), text.substr(open + 1, blockEnd - open - 1));
            pos = close;
        }
    }

    // `pos` is at the "@"; returns where reading goes on. At-rules other than @import and @media
    // are passed over without a warning.
    std::size_t ReadAtRule(std::string_view text, std::size_t pos, int depth) {
        std::size_t nameEnd = pos + 1;
        while (nameEnd < text.size() &&
               (std::isalnum(static_cast<unsigned char>(text[nameEnd])) || text[nameEnd] == '-')) {
            ++nameEnd;
        }
        const std::string name = AsciiLowered(text.substr(pos + 1, nameEnd - pos - 1));
        // Whichever comes first decides the form: ";" ends a statement such as @import, "{" opens
        // a block that has to be skipped to its end.
        const std::size_t stop = FindTopLevel(text, nameEnd, "{;");
        if (stop >= text.size()) {
            if (name == "import") {
                warn("@import", "style sheet not fetched; passed over");
            }
            return text.size();
        }
        if (text[stop] == ';') {
            if (name == "import") {
                warn("@import", "style sheet not fetched; passed over");
            }
            return stop + 1;
        }
        const std::size_t close = SkipBlock(text, stop + 1);
        if (name == "media" && ForScreen(text.substr(nameEnd, stop - nameEnd))) {
            // Bounds the recursion between ReadRules and ReadAtRule.
            if (depth + 1 >= limits::kMaxStyleSheetBraceDepth) {
                warn("@media", "nested too deeply; passed over");
            } else {
                const std::size_t blockEnd =
                    close > stop + 1 && text[close - 1] == '}' ? close - 1 : close;
                ReadRules(text.substr(stop + 1, blockEnd - stop - 1), depth + 1);
            }
        }
        return close;
    }

    // Adds one rule for each selector of the list, all sharing the same declarations. The
    // selectors are read first, so a rule that is dropped for its selector leaves no declarations
    // behind.
    void AddRule(std::string_view prelude, std::string_view block) {
        auto selectors = ParseSelectorList(prelude);
        if (!selectors) {
            std::string shown(Trim(prelude).substr(0, 60));
            warn({}, "selector \"" + shown + "\" not understood; its rule passed over");
            return;
        }
        // Rules refer to declarations by index, which stays valid as the vector grows. For "a,
        // b{fill:red;stroke:blue}" in an empty sheet, both rules get first 0 and count 2.
        const auto first = static_cast<std::uint32_t>(sheet.declarations.size());
        ReadDeclarations(block, sheet.declarations);
        const auto count = static_cast<std::uint32_t>(sheet.declarations.size()) - first;
        if (count == 0) {
            return;
        }
        for (Selector& selector : *selectors) {
            if (sheet.rules.size() >= limits::kMaxStyleRules) {
                warn({}, "too many rules; the rest passed over");
                return;
            }
            Rule& rule = sheet.rules.emplace_back();
            rule.selector = std::move(selector);
            rule.firstDeclaration = first;
            rule.declarationCount = count;
            // The place in the list, so a later rule has a higher number. It runs on when several
            // texts are read into the same sheet.
            rule.order = static_cast<std::uint32_t>(sheet.rules.size() - 1);
        }
    }
};

}  // namespace

std::string WithoutComments(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    std::size_t pos = 0;
    while (pos < text.size()) {
        const char c = text[pos];
        if (c == '"' || c == '\'') {
            const std::size_t end = SkipString(text, pos);
            out.append(text.substr(pos, end - pos));
            pos = end;
        } else if (text.substr(pos, 2) == "/*") {
            const std::size_t end = text.find("*/", pos + 2);
            pos = end == std::string_view::npos ? text.size() : end + 2;
            out.push_back(' ');
        } else if (text.substr(pos, 4) == "<!--") {
            pos += 4;
            out.push_back(' ');
        } else if (text.substr(pos, 3) == "-->") {
            pos += 3;
            out.push_back(' ');
        } else {
            out.push_back(c);
            ++pos;
        }
    }
    return out;
}

// Appends to `out` and leaves what is there. A declaration that cannot be read is skipped by
// itself; those after it are still read.
void ReadDeclarations(std::string_view block, std::vector<Declaration>& out) {
    std::size_t pos = 0;
    while (pos < block.size()) {
        const std::size_t end = FindTopLevel(block, pos, ";");
        const std::string_view declaration = block.substr(pos, end - pos);
        pos = end + 1;
        // The first colon divides name and value, so the value may contain more of them, as in
        // "fill:url(a:b)".
        const std::size_t colon = declaration.find(':');
        if (colon == std::string_view::npos) {
            continue;
        }
        const std::string_view name = Trim(declaration.substr(0, colon));
        std::string_view value = Trim(declaration.substr(colon + 1));
        bool important = false;
        // Only a last "!" followed by "important" is taken off, with white space allowed between
        // them: "red ! important" gives the value "red". Any other "!" stays in the value.
        if (const std::size_t bang = value.rfind('!');
            bang != std::string_view::npos &&
            EqualsNoCase(Trim(value.substr(bang + 1)), "important")) {
            important = true;
            value = Trim(value.substr(0, bang));
        }
        // Tested after the "!" part is gone, so that "fill:!important" counts as having no value.
        if (name.empty() || value.empty() ||
            name.find_first_of(" \t\r\n") != std::string_view::npos) {
            continue;
        }
        out.push_back({std::string(name), std::string(value), important});
    }
}

void ReadStyleSheet(std::string_view text, StyleSheet& sheet, const SheetWarning& warn) {
    // Must live until reading is done, as the reader works on views of it. The sheet itself keeps
    // copies in strings. The comments have to go first because the scanning helpers do not
    // recognise them.
    const std::string plain = WithoutComments(text);
    SheetReader{sheet, warn}.ReadRules(plain, 0);
}

// Puts each rule into exactly one table, keyed by its last compound, the one that must match the
// element itself. The tables give candidates only; the whole selector still has to be matched.
// They hold rule indices in rising order and are rebuilt from nothing, so the call can be repeated
// after more rules are added.
void StyleSheet::Index() {
    byId.clear();
    byClass.clear();
    byType.clear();
    anyElement.clear();
    needsSiblings = false;
    for (std::uint32_t i = 0; i < rules.size(); ++i) {
        const Selector& selector = rules[i].selector;
        for (const Compound& compound : selector.compounds) {
            // Looks at all compounds, not just the last, because a sibling condition on an
            // ancestor also affects the match.
            needsSiblings = needsSiblings || LooksAtSiblings(compound) ||
                            compound.combinator == Combinator::kAdjacent ||
                            compound.combinator == Combinator::kSibling;
        }
        const Compound& last = selector.compounds.back();
        // One id is enough as a key, since an element must have all of them to match. Ids go
        // before classes and classes before types: "g.a#b" is filed under "b" in byId only.
        // Selectors such as "*" or "[a]" offer no key and go to anyElement.
        if (!last.ids.empty()) {
            byId[last.ids.front()].push_back(i);
        } else if (!last.classes.empty()) {
            byClass[last.classes.front()].push_back(i);
        } else if (!last.type.empty()) {
            byType[last.type].push_back(i);
        } else {
            anyElement.push_back(i);
        }
    }
}

}  // namespace svgf::css
