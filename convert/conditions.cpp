/*
 * Decides which element records are left undrawn because of their conditional attributes, their
 * own display, or a switch choosing another child. The questions about one record are answered
 * from its body and its style record. RecordsSwitchedOff asks them for a whole table in index
 * order and spreads each refusal over the record's subtree. There a quick look at the body comes
 * first, and the exact checks run only when that look finds something that could refuse.
 */
#include "convert/conditions.h"

#include <string_view>

#include "svgdoc/style_property_table.h"
#include "svgdoc/user_languages.h"
#include "svgdoc/value_parsers.h"

namespace svgf {
namespace {

// Whether a body has conditions is settled per body type at compile time, so types without that
// member leave the result null. The pointer refers into the visited body; nothing is copied.
const ConditionalAttributes* ConditionsOf(const ParseContext& context, std::int32_t index) {
    const ConditionalAttributes* found = nullptr;
    VisitBody(context.bodies, context.elements[static_cast<std::size_t>(index)], [&](auto& body) {
        if constexpr (requires { body.conditions; }) {
            found = &body.conditions;
        }
    });
    return found;
}

// The items of systemLanguage are kept joined by one space.
bool LanguagePasses(std::string_view list, const std::vector<std::string>& languages) {
    std::size_t pos = 0;
    while (pos < list.size()) {
        std::size_t end = list.find(' ', pos);
        // The last item has no space after it, so it runs to the end of the list. For "en fr" the
        // passes take positions 0 to 2 and 3 to 5, then pos becomes 6 and the loop ends.
        if (end == std::string_view::npos) {
            end = list.size();
        }
        if (MatchesUserLanguage(list.substr(pos, end - pos), languages)) {
            return true;
        }
        pos = end + 1;
    }
    return false;
}

// Kinds that display does not keep from being drawn: they are drawn only
// through references, whatever their own display says.
bool DisplayApplies(ElementKind kind) {
    switch (kind) {
        case ElementKind::kSymbol:
        case ElementKind::kMarker:
        case ElementKind::kClipPath:
        case ElementKind::kPattern:
        case ElementKind::kLinearGradient:
        case ElementKind::kRadialGradient:
        case ElementKind::kStop:
        case ElementKind::kDefs:
            return false;
        default:
            return true;
    }
}

}  // namespace

bool DisplayedNone(const ParseContext& context, std::int32_t index) {
    // An index outside the table counts as not hidden here, whereas ConditionsPass refuses it.
    if (index < 0 || index >= static_cast<std::int32_t>(context.elements.size()) ||
        !DisplayApplies(context.elements[static_cast<std::size_t>(index)].kind)) {
        return false;
    }
    // Looked up once, on the first call; each use compares it with own.size() before testing the
    // bit.
    static const std::size_t kDisplayBit = StylePropertyIndex("display");
    // A style kept as what its element changed is its own, and is read
    // without making it whole (this runs over every record up front).
    if (const SharedStyle* shared = ParentSharedStyle(context, index);
        shared != nullptr && shared->Compacted()) {
        const auto& own = shared->Field<&StyleRecord::own>();
        // Both halves are needed: the value may come from an ancestor, and the bit is also set for
        // a display other than none.
        return shared->Field<&StyleRecord::display>() == Display::kNone &&
               kDisplayBit < own.size() && own.test(kDisplayBit);
    }
    const StyleRecord* style = ParentStyle(context, index);
    if (style == nullptr || style->display != Display::kNone) {
        return false;
    }
    // Shared with the parent: the parent's own display, not this record's.
    const std::int32_t parent = context.elements[static_cast<std::size_t>(index)].parentIndex;
    // For a shape sharing the style of a group with display none this gives false. The group
    // itself gives true, and RecordsSwitchedOff then covers the shape through the group's subtree.
    return ParentStyle(context, parent) != style && kDisplayBit < style->own.size() &&
           style->own.test(kDisplayBit);
}

bool ConditionsPass(const ParseContext& context, std::int32_t index) {
    if (index < 0 || index >= static_cast<std::int32_t>(context.elements.size())) {
        return false;
    }
    const ConditionalAttributes* conditions = ConditionsOf(context, index);
    if (conditions == nullptr) {
        return true;
    }
    // An attribute of blanks alone counts as naming no extension; anything else refuses the record
    // before its languages are looked at.
    if (!Trim(conditions->extensions.view()).empty()) {
        return false;
    }
    const std::string_view languages = conditions->systemLanguage.view();
    return languages.empty() || LanguagePasses(languages, context.languages);
}

std::int32_t ChosenSwitchChild(const ParseContext& context, std::int32_t index) {
    for (const std::int32_t child :
         context.elements[static_cast<std::size_t>(index)].childIndices) {
        // Only conditions count, not display: a chosen child with display none is still the
        // choice, and the switch then draws nothing.
        if (ConditionsPass(context, child)) {
            return child;
        }
    }
    return -1;
}

namespace {

// ConditionsPass and DisplayedNone at once, with one visit of the body:
// this runs over every record of a full load up front.
bool Skipped(const ParseContext& context, std::int32_t index) {
    const ElementRecord& record = context.elements[static_cast<std::size_t>(index)];
    bool mayFail = false;
    bool maybeNone = false;
    VisitBody(context.bodies, record, [&](auto& body) {
        if constexpr (requires { body.conditions; }) {
            const ConditionalAttributes& c = body.conditions;
            // Untrimmed on purpose of speed: a blank value merely sends the record on to
            // ConditionsPass, which trims it.
            mayFail = !c.extensions.view().empty() || !c.systemLanguage.view().empty();
        }
        if constexpr (requires { body.style; }) {
            if constexpr (std::is_same_v<std::remove_cvref_t<decltype(body.style)>, SharedStyle>) {
                maybeNone =
                    body.style.Compacted()
                        ? body.style.template Field<&StyleRecord::display>() == Display::kNone
                        : StyleOf(body.style).display == Display::kNone;
            } else {
                maybeNone = body.style.display == Display::kNone;
            }
        }
    });
    // The careful checks only where a condition or display may say no.
    if (mayFail && !ConditionsPass(context, index)) {
        return true;
    }
    // The display seen above may be the parent's, so DisplayedNone has the last word.
    return maybeNone && DisplayedNone(context, index);
}

}  // namespace

std::vector<bool> RecordsSwitchedOff(const ParseContext& context, std::int32_t count,
                                     const InstanceTables& tables) {
    std::vector<bool> off;
    // An empty result means nothing is switched off, so readers must test for that before
    // indexing, as ConversionState::SwitchedOff does.
    if (!context.full()) {
        return off;
    }
    off.assign(static_cast<std::size_t>(count), false);
    const auto switchOff = [&](std::int32_t from) {
        // The end is exclusive and cut to count: from 5 with a subtree end of 9 and a count of 7,
        // records 5 and 6 are marked.
        const std::int32_t end = std::min(tables.subtreeEnd[static_cast<std::size_t>(from)], count);
        for (std::int32_t i = from; i < end; ++i) {
            off[static_cast<std::size_t>(i)] = true;
        }
    };
    for (std::int32_t i = 0; i < count; ++i) {
        if (off[static_cast<std::size_t>(i)]) {
            continue;
        }
        if (Skipped(context, i)) {
            switchOff(i);
            continue;
        }
        if (context.elements[static_cast<std::size_t>(i)].kind != ElementKind::kSwitch) {
            continue;
        }
        const std::int32_t chosen = ChosenSwitchChild(context, i);
        for (const std::int32_t child :
             context.elements[static_cast<std::size_t>(i)].childIndices) {
            // With no child chosen, -1 matches no child and they all go. With children 4, 6 and 9
            // of switch 3 and 6 chosen, the subtrees of 4 and 9 go, while 6 is still checked when
            // the loop reaches it.
            if (child != chosen && child > i && child < count) {
                switchOff(child);
            }
        }
    }
    return off;
}

}  // namespace svgf
