#include "svgdoc/stylesheet_attribute.h"

#include <string>

#include "svgdoc/full_profile_values.h"
#include "svgdoc/limits.h"
#include "svgdoc/parse_context.h"
#include "svgdoc/style_properties.h"
#include "svgdoc/value_parsers.h"
#include "xml/xml_tree.h"

namespace svgf {
namespace {

// Appends without clearing, so the caller empties `out` first. "rgb(1, 2, 3)" is added as
// "rgb(1,2,3)".
void AppendWithoutSpace(std::string& out, std::string_view text) {
    for (const char c : text) {
        if (!IsWhiteSpace(c)) {
            out.push_back(c);
        }
    }
}

// Calls apply(name, value, written) for every non-empty declaration of
// `text`, `written` being the value as it stands (trimmed); the result is
// the status of the last call, 1 when there was none. The classic
// profile drops every white space character of names and values; with
// `keepSpaces` (the full profile) values are only trimmed, since spaces
// separate the parts of "rgb(0 0 255)" or of a family name.
template <class Apply>
Status ForEachDeclaration(std::string_view text, Apply&& apply, bool keepSpaces = false) {
    Status status = kOk;
    std::string name;
    std::string value;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find(';', start);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        const std::string_view declaration = Trim(text.substr(start, end - start));
        start = end + 1;
        if (declaration.empty()) {
            continue;
        }
        const std::size_t colon = declaration.find(':');
        name.clear();
        value.clear();
        AppendWithoutSpace(name, declaration.substr(0, colon));
        std::string_view written;
        if (colon != std::string_view::npos) {
            written = Trim(declaration.substr(colon + 1));
            if (keepSpaces) {
                value.assign(Trim(declaration.substr(colon + 1)));
            } else {
                AppendWithoutSpace(value, declaration.substr(colon + 1));
            }
        }
        status = apply(name, value, written);
    }
    return status;
}

// A font-family list that a declaration read without its spaces
// ("'DejaVuSans','BitstreamVeraSans'", which is how the font takes it) is
// kept as written, for a writer, and marked so that the font still takes it
// without them.
Status KeepWrittenFamily(StyleRecord& style, std::string_view name, std::string_view value,
                         std::string_view written) {
    if (!written.empty() && written != value && EqualsNoCase(name, "font-family")) {
        SVGF_TRY(TrimCopy(written, style.fontFamily));
        style.fontFamilyDeclared = 1;
    }
    return kOk;
}

}  // namespace

Status ApplyDeclaration(ParseContext& context, StyleRecord& style, std::string_view name,
                        std::string_view value, std::string_view written) {
    if (context.full()) {
        value = FullProfileValue(name, value);
    }
    if (!context.diagnostics.tolerant) {
        const Status status = SetStyleProperty(style, name, value, context.grammar());
        return status == kOk ? KeepWrittenFamily(style, name, value, written) : status;
    }
    const StyleRecord before = style;
    Status status = SetStyleProperty(style, name, value, context.grammar());
    if (status == kOk) {
        status = KeepWrittenFamily(style, name, value, written);
    }
    if (status == kOk || status == kNoMemory) {
        return status;
    }
    style = before;
    Warn(context, status, name, value, true, !IsStyleProperty(name, context.grammar()));
    return kOk;
}

namespace {

// The declarations of the entity `name` with replacement text `text`, split
// at the entity's first use in the document.
const std::vector<StyleDeclaration>& EntityDeclarations(StyleEntityCache& cache,
                                                        std::string_view name,
                                                        std::string_view text) {
    auto found = cache.declarations.find(name);
    if (found == cache.declarations.end()) {
        std::vector<StyleDeclaration> declarations;
        ForEachDeclaration(text, [&](std::string_view n, std::string_view v, std::string_view) {
            declarations.push_back({std::string(n), std::string(v)});
            return kOk;
        });
        found = cache.declarations.emplace(std::string(name), std::move(declarations)).first;
    }
    return found->second;
}

// Applies the declarations in order; the status is that of the last one.
Status ApplyDeclarations(ParseContext& context, const std::vector<StyleDeclaration>& declarations,
                         StyleRecord& style) {
    Status status = kOk;
    for (const StyleDeclaration& d : declarations) {
        status = ApplyDeclaration(context, style, d.name, d.value);
    }
    return status;
}

}  // namespace

Status ReadDeclarationList(ParseContext& context, std::string_view text, StyleRecord& style) {
    return ForEachDeclaration(
        text,
        [&](std::string_view name, std::string_view value, std::string_view written) {
            return ApplyDeclaration(context, style, name, value, written);
        },
        context.full());
}

Status ReadStyleAttribute(ParseContext& context, std::string_view value, StyleRecord& style) {
    std::size_t expanded = 0;
    return ForEachDeclaration(
        value,
        [&](std::string_view name, std::string_view propertyValue, std::string_view written) {
            if (name.starts_with('&') && propertyValue.empty()) {
                if (context.document == nullptr) {
                    return kOk;
                }
                const auto& entities = context.document->entityTable;
                const auto found = entities.find(name.substr(1));
                if (found == entities.end()) {
                    return kOk;
                }
                StyleEntityCache& cache = context.styleEntities;
                expanded += found->second.size();
                cache.expandedBytes += found->second.size();
                if (expanded > limits::kMaxStyleExpansionBytes ||
                    cache.expandedBytes > limits::kMaxDocumentStyleExpansionBytes) {
                    return kMalformedValue;
                }
                return ApplyDeclarations(
                    context, EntityDeclarations(cache, found->first, found->second), style);
            }
            return ApplyDeclaration(context, style, name, propertyValue, written);
        },
        context.full());
}

}  // namespace svgf
