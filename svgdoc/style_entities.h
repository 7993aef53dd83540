// The general entities that style attributes expand, as one document holds
// them: each entity's declarations are split once, at its first use, and
// every expansion of the document draws on one budget.
#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <vector>

namespace svgf {

// One "name: value" declaration with the white space dropped.
struct StyleDeclaration {
    std::string name;
    std::string value;
};

struct StyleEntityCache {
    // Entity name to its declarations, filled as entities are first used.
    std::map<std::string, std::vector<StyleDeclaration>, std::less<>> declarations;
    // Bytes of replacement text expanded so far in the whole document.
    std::size_t expandedBytes = 0;
};

}  // namespace svgf
