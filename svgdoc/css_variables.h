// Custom properties ("--name: value") and the var() references that use
// them, as browsers resolve them: an element's custom properties are those
// it declares over those it inherits, and a reference takes the nearest
// definition, else its fallback.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace svgf {

struct ParseContext;

// The custom properties in force on an element, by name (each once).
using CustomProperties = std::vector<std::pair<std::string, std::string>>;

// Whether a value holds a var() reference.
bool HasVariable(std::string_view value);

// Whether a declaration's name makes it a custom property.
inline bool IsCustomProperty(std::string_view name) {
    return name.size() > 2 && name[0] == '-' && name[1] == '-';
}

// The custom properties in force on record `index`: its own when it
// declared any, else its nearest ancestor's; null when none is.
const CustomProperties* CustomPropertiesOf(const ParseContext& context, std::int32_t index);

// `value` with each var() replaced by the property it names (or its
// fallback); false when a reference names nothing and has no fallback, or
// the result would be too long, which leaves the declaration without effect.
bool SubstituteVariables(const CustomProperties* properties, std::string_view value,
                         std::string& out);

// Sets `name` to `value` in `properties` (its var() references resolved
// against what is there already); a value that does not resolve removes it.
void DeclareCustomProperty(CustomProperties& properties, std::string_view name,
                           std::string_view value);

}  // namespace svgf
