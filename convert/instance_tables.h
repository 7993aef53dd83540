// What the conversion knows about the table before it walks it, for drawing
// records again through `use` elements and markers.
#pragma once

#include <cstdint>
#include <vector>

#include "svgdoc/parse_context.h"

namespace svgf {

struct InstanceTables {
    // By record: one past the last record of its subtree (records are in
    // pre-order, so a subtree is a run of indices).
    std::vector<std::int32_t> subtreeEnd;
    // By record: a symbol or a marker, or inside one or inside an svg
    // within the root. Such content is drawn only through a reference (a
    // nested svg's through the svg, in its viewport), never where it stands.
    std::vector<bool> inTemplate;
    // By record: content that may be drawn again (the subtree of a `use`
    // target, template content) or whose geometry its markers read after
    // its conversion: the conversion keeps their data.
    std::vector<bool> reused;

    // Fills the tables for the first `count` records, and marks the reused
    // records in `kept` (by record: the conversion keeps their data).
    void Build(const ParseContext& context, std::int32_t count, std::vector<bool>& kept);
    // True when record `ancestor` is `index` or contains it.
    bool Contains(std::int32_t ancestor, std::int32_t index) const {
        return ancestor >= 0 && ancestor <= index &&
               index < subtreeEnd[static_cast<std::size_t>(ancestor)];
    }
};

}  // namespace svgf
