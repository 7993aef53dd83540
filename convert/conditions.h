// Conditional processing in the full profile: systemLanguage,
// requiredExtensions and the choice of a switch.
#pragma once

#include <cstdint>
#include <vector>

#include "convert/instance_tables.h"
#include "svgdoc/parse_context.h"

namespace svgf {

// Whether the conditional attributes of record `index` pass: its
// systemLanguage, when given, names one of the user's languages and its
// requiredExtensions names none (no extension is supported);
// requiredFeatures always passes, as in browsers. Records without such
// attributes pass.
bool ConditionsPass(const ParseContext& context, std::int32_t index);

// Whether record `index` sets display to none itself, which keeps it and
// its whole subtree from being drawn, whatever the subtree's own display
// says (the classic profile lets a child's display override its parent's).
// Templates (symbols, markers, clip paths, paint servers, defs) are drawn
// through their references whatever their display.
bool DisplayedNone(const ParseContext& context, std::int32_t index);

// The child of switch record `index` that is drawn: the first direct child
// whose conditions pass; -1 when none does.
std::int32_t ChosenSwitchChild(const ParseContext& context, std::int32_t index);

// By record, for the first `count` records of the full profile: not drawn
// because its conditions fail, because it is a child of a switch other
// than the chosen one, or because it sets display to none (its whole
// subtree with it). Empty for the classic
// profile, which draws every child.
std::vector<bool> RecordsSwitchedOff(const ParseContext& context, std::int32_t count,
                                     const InstanceTables& tables);

}  // namespace svgf
