/*
 * Expands var() references in text and keeps the list of names and values they draw on. A value is
 * resolved when it is declared, so what the list stores is final text that later references copy
 * without reading it again. That keeps definitions from forming cycles and leaves nested fallbacks
 * as the one source of recursion. Lookups by element climb the parent links to the nearest stored
 * list.
 */
#include "svgdoc/css_variables.h"

#include <algorithm>

#include "base/ascii.h"
#include "svgdoc/limits.h"
#include "svgdoc/parse_context.h"
#include "svgdoc/value_parsers.h"

namespace svgf {
namespace {

// The position of the next "var(" at or after `from` (any case), or npos.
// Asked of every presentation value of a full load: the parentheses are
// looked for (most values have none), then the letters before one.
std::size_t FindVar(std::string_view value, std::size_t from) {
    // Starting three past `from` keeps value[q - 3] in range and the match at or after `from`. In
    // "a var(--x)" the bracket is at 5, so the result is 2.
    for (std::size_t q = from + 3; q < value.size(); ++q) {
        if (value[q] == '(' && AsciiLower(value[q - 3]) == 'v' && AsciiLower(value[q - 2]) == 'a' &&
            AsciiLower(value[q - 1]) == 'r') {
            return q - 3;
        }
    }
    return std::string_view::npos;
}

const std::string* Find(const CustomProperties* properties, std::string_view name) {
    if (properties == nullptr) {
        return nullptr;
    }
    for (const auto& [key, value] : *properties) {
        if (key == name) {
            return &value;
        }
    }
    return nullptr;
}

// Appends to `out`, which the nested calls for fallbacks share, so the size limit counts the whole
// result. On false, `out` may hold a partial text.
bool Substitute(const CustomProperties* properties, std::string_view value, std::string& out,
                int depth) {
    if (depth > limits::kMaxVariableNesting) {
        return false;
    }
    std::size_t at = 0;
    while (true) {
        const std::size_t var = FindVar(value, at);
        out.append(value.substr(at, var == std::string_view::npos ? value.npos : var - at));
        if (var == std::string_view::npos) {
            break;
        }
        // The reference's extent: to its matching bracket.
        std::size_t close = var + 4;
        std::size_t comma = std::string_view::npos;
        // The count starts at 1 for the bracket of "var(" itself. Only the first comma at that
        // level ends the name; later ones, as in "var(--a, rgb(1,2,3))", belong to the fallback.
        for (int open = 1; close < value.size(); ++close) {
            const char c = value[close];
            open += c == '(' ? 1 : c == ')' ? -1 : 0;
            if (open == 0) {
                break;
            }
            if (c == ',' && open == 1 && comma == std::string_view::npos) {
                comma = close;
            }
        }
        if (close >= value.size()) {
            return false;
        }
        // For "var(--a, red)" the comma is at 7, so the name is the 3 characters from 4, and the
        // fallback is the text between the comma and the bracket at 12.
        const std::size_t nameEnd = comma == std::string_view::npos ? close : comma;
        const std::string_view name = Trim(value.substr(var + 4, nameEnd - var - 4));
        if (!IsCustomProperty(name)) {
            return false;
        }
        // A defined property wins over the fallback even when its value is empty; the fallback is
        // then not examined.
        if (const std::string* given = Find(properties, name)) {
            out += *given;
        } else if (comma != std::string_view::npos) {
            if (!Substitute(properties, Trim(value.substr(comma + 1, close - comma - 1)), out,
                            depth + 1)) {
                return false;
            }
        } else {
            return false;
        }
        if (out.size() > limits::kMaxVariableValueBytes) {
            return false;
        }
        at = close + 1;
    }
    // The text after the last reference was added past the check in the loop, so the size is
    // tested again.
    return out.size() <= limits::kMaxVariableValueBytes;
}

}  // namespace

bool HasVariable(std::string_view value) {
    return FindVar(value, 0) != std::string_view::npos;
}

// The first list found ends the climb and nothing is merged from further up, so a stored list has
// to contain the inherited properties already. A negative or out-of-range index gives null.
const CustomProperties* CustomPropertiesOf(const ParseContext& context, std::int32_t index) {
    if (context.customProperties.empty()) {
        return nullptr;
    }
    std::int32_t at = index;
    while (at >= 0 && static_cast<std::size_t>(at) < context.elements.size()) {
        if (const auto found = context.customProperties.find(at);
            found != context.customProperties.end()) {
            return found->second.get();
        }
        at = context.elements[static_cast<std::size_t>(at)].parentIndex;
    }
    return nullptr;
}

bool SubstituteVariables(const CustomProperties* properties, std::string_view value,
                         std::string& out) {
    out.clear();
    return Substitute(properties, value, out, 0);
}

// Resolving comes before the lookup and the store, so a value may refer to its own name and gets
// the earlier definition: with --a at "1", declaring --a as "var(--a) 2" stores "1 2".
void DeclareCustomProperty(CustomProperties& properties, std::string_view name,
                           std::string_view value) {
    std::string resolved;
    const bool valid = SubstituteVariables(&properties, Trim(value), resolved);
    const auto existing = std::find_if(properties.begin(), properties.end(),
                                       [&](const auto& entry) { return entry.first == name; });
    if (!valid) {
        if (existing != properties.end()) {
            properties.erase(existing);
        }
        return;
    }
    // The limit applies to new names only: a full list still accepts a changed value, and a
    // further name is dropped silently.
    if (existing != properties.end()) {
        existing->second = std::move(resolved);
    } else if (properties.size() < limits::kMaxCustomProperties) {
        properties.emplace_back(name, std::move(resolved));
    }
}

}  // namespace svgf
