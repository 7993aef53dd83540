/*
 * Looks up styles by record index, registers ids and classes for the record being parsed, and
 * empties the tables of a load. Registration stores context.elementCount, so it must run before
 * the count moves past that record. The style functions treat an index out of range as no record
 * and reach the body through VisitBody, which hands it over with its concrete type.
 * FreeElementTable serves both the destructor and ForgetDocument.
 */
#include "svgdoc/parse_context.h"

#include "svgdoc/css_sheet.h"
#include "svgdoc/doc_text.h"
#include "svgdoc/value_parsers.h"

namespace svgf {

void css::StyleSheetDeleter::operator()(StyleSheet* sheet) const {
    // Needs css_sheet.h: deleting through the header's forward declaration would not run the
    // sheet's destructor.
    delete sheet;
}

ParseContext::~ParseContext() {
    FreeElementTable(*this);
}

const StyleRecord* ParentStyle(const ParseContext& context, std::int32_t index) {
    if (index < 0 || index >= static_cast<std::int32_t>(context.elements.size())) {
        return nullptr;
    }
    const StyleRecord* style = nullptr;
    VisitBody(context.bodies, context.elements[static_cast<std::size_t>(index)], [&](auto& body) {
        // Bodies without a style member compile to an empty visit, which leaves the result null.
        if constexpr (requires { body.style; }) {
            style = &StyleOf(body.style);
        }
    });
    return style;
}

const SharedStyle* ParentSharedStyle(const ParseContext& context, std::int32_t index) {
    if (index < 0 || index >= static_cast<std::int32_t>(context.elements.size())) {
        return nullptr;
    }
    const SharedStyle* style = nullptr;
    VisitBody(context.bodies, context.elements[static_cast<std::size_t>(index)], [&](auto& body) {
        if constexpr (requires { body.style; }) {
            // Nested rather than joined with &&, because decltype(body.style) would not compile
            // for a body without that member.
            if constexpr (std::is_same_v<std::remove_cvref_t<decltype(body.style)>, SharedStyle>) {
                style = &body.style;
            }
        }
    });
    return style;
}

void CompactStyle(ParseContext& context, std::int32_t index) {
    if (index < 0 || index >= static_cast<std::int32_t>(context.elements.size())) {
        return;
    }
    const ElementRecord& record = context.elements[static_cast<std::size_t>(index)];
    // Null for a record whose parent index is -1 or whose parent holds no shared style.
    const SharedStyle* parent = ParentSharedStyle(context, record.parentIndex);
    VisitBody(context.bodies, record, [&](auto& body) {
        if constexpr (requires { body.style; }) {
            if constexpr (std::is_same_v<std::remove_cvref_t<decltype(body.style)>, SharedStyle>) {
                body.style.Compact(parent);
            }
        }
    });
}

std::int32_t FindElementById(const ParseContext& context, std::string_view id) {
    // Trimmed as in RegisterId, so " a " finds "a".
    const auto found = context.ids.find(Trim(id));
    return found == context.ids.end() ? -1 : found->second;
}

Status RegisterId(ParseContext& context, std::string_view id) {
    // The first record keeps the id: if 3 and then 7 declare "a", the map still says 3 and the
    // second call returns kDuplicateId.
    const auto [where, added] =
        context.ids.try_emplace(std::string(Trim(id)), context.elementCount);
    return added ? kOk : kDuplicateId;
}

Status RegisterClasses(ParseContext& context, std::string_view value) {
    return text::ForEachItem(value, text::kSpaces, [&](std::string_view name) -> Status {
        // The size before the push is the position the new entry will get; a known name keeps its
        // old position.
        const auto [where, added] = context.classIndex.try_emplace(
            std::string(name), static_cast<std::int32_t>(context.classes.size()));
        if (added) {
            context.classes.push_back(ClassEntry{std::string(name), {}});
        }
        context.classes[static_cast<std::size_t>(where->second)].members.push_back(
            context.elementCount);
        return kOk;
    });
}

void FreeElementTable(ParseContext& context) {
    context.elementCount = 0;
    context.elements.clear();
    context.elements.shrink_to_fit();
    // Emptied together with the records, whose bodyIndex points into these pools.
    context.bodies.Clear();
}

void ForgetDocument(ParseContext& context) {
    FreeElementTable(context);
    // From here on fields return to their initial values in ParseContext, so a default changed
    // there must change here too.
    context.svgVersion = 1.1;
    context.classes.clear();
    context.classIndex.clear();
    context.fonts.clear();
    context.ids.clear();
    context.currentParent = -1;
    context.rootSpaceMode = 0;
    context.currentElement = nullptr;
    context.diagnostics.failure = Diagnostic{};
    context.styleEntities = StyleEntityCache();
    context.styleSheet.reset();
}

}  // namespace svgf
