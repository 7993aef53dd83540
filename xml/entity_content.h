// Entity references in element content, replaced by what they stand for.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "xml/xml_tree.h"

namespace AdvXMLParser {

// How far ExpandContentEntities may go.
struct EntityContentBounds {
    // Bytes of replacement text that may still be parsed; each expansion
    // lowers it by its text's length.
    std::size_t bytes = 0;
    // References inside replacement text are followed this many levels deep
    // (a reference written in the document is level 0).
    std::int32_t levels = 0;
};

// A reference ExpandContentEntities left as it was.
struct EntityContentProblem {
    enum class Reason : std::uint8_t {
        kUndeclared,  // no general entity of that name in the internal subset
        kMalformed,   // the replacement text is no well-formed content
        kOverBudget,  // EntityContentBounds::bytes would be exceeded
        kTooDeep,     // EntityContentBounds::levels reached
    };
    Reason reason = Reason::kUndeclared;
    std::string name;                     // the entity's name
    const XmlElement* element = nullptr;  // whose content holds the reference
    std::int32_t errorCode = 0;           // kMalformed: the ParseError
    std::int32_t line = 0;                // kMalformed: where the fault stands
    std::int32_t column = 0;              //   in the entity's declaration
};

// Replaces every reference to a general entity of the internal subset in the
// content of `document`'s elements by the nodes its replacement text parses
// to (elements, text, comments, ...), as an XML processor that expands
// entities does; references inside that text are replaced in turn. Elements
// so made carry the position of their markup in the entity's declaration.
// The five predefined entities and character references stay references
// (their characters are known). A reference that cannot be replaced stays
// as it is and is shown to `report` (of the references that meet a bound,
// only the first). Nesting stays within kMaxNestingDepth
// (deeper replacement text counts as malformed). Throws std::bad_alloc only.
void ExpandContentEntities(XmlDocument& document, EntityContentBounds& bounds,
                           const std::function<void(const EntityContentProblem&)>& report);

}  // namespace AdvXMLParser
