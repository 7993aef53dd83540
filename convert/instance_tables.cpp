/*
 * Works out, in three passes over the parsed records, where each subtree ends, which content is
 * template content and which records must keep their data. The first pass runs backwards to gather
 * subtree ends, the second marks the targets of `use` elements, and the third hands flags down
 * from parent to child. The order matters: the third pass reads the marks of the second.
 */
#include "convert/instance_tables.h"

#include "svgdoc/parse_context.h"

namespace svgf {
namespace {

// A shape whose geometry the markers read after its conversion.
bool ShapeWithMarkers(const ParseContext& context, std::int32_t index) {
    const ElementKind kind = context.elements[static_cast<std::size_t>(index)].kind;
    if (kind != ElementKind::kPath && kind != ElementKind::kLine &&
        kind != ElementKind::kPolyline && kind != ElementKind::kPolygon) {
        return false;
    }
    // Read field by field: a style kept as what its element changed is not
    // made whole for it.
    if (const SharedStyle* shared = ParentSharedStyle(context, index)) {
        return shared->Field<&StyleRecord::marker>().mode == 1 ||
               shared->Field<&StyleRecord::markerStart>().mode == 1 ||
               shared->Field<&StyleRecord::markerMid>().mode == 1 ||
               shared->Field<&StyleRecord::markerEnd>().mode == 1;
    }
    // Reached only without a shared style; a record with no style at all counts as having no
    // markers.
    const StyleRecord* s = ParentStyle(context, index);
    return s != nullptr && (s->marker.mode == 1 || s->markerStart.mode == 1 ||
                            s->markerMid.mode == 1 || s->markerEnd.mode == 1);
}

}  // namespace

void InstanceTables::Build(const ParseContext& context, std::int32_t count,
                           std::vector<bool>& kept) {
    const auto n = static_cast<std::size_t>(count);
    subtreeEnd.assign(n, 0);
    inTemplate.assign(n, false);
    reused.assign(n, false);
    // Children come after their parent, so going backwards makes a record's end final before it is
    // folded into its parent's. With g at 1 holding only a path at 2, the path ends at 3 and
    // raises the g's end from 0 to 3.
    for (std::int32_t i = count - 1; i >= 0; --i) {
        auto& end = subtreeEnd[static_cast<std::size_t>(i)];
        end = std::max(end, i + 1);
        const std::int32_t parent = context.elements[static_cast<std::size_t>(i)].parentIndex;
        if (parent >= 0 && parent < i) {
            auto& parentEnd = subtreeEnd[static_cast<std::size_t>(parent)];
            parentEnd = std::max(parentEnd, end);
        }
    }
    // A pass of its own, because a `use` may name a target before or after itself, and the
    // target's mark must be set before its descendants inherit it.
    for (std::int32_t i = 0; i < count; ++i) {
        const ElementRecord& record = context.elements[static_cast<std::size_t>(i)];
        if (record.kind == ElementKind::kUse) {
            if (const UseBody* use = context.FindBody<UseBody>(i)) {
                const std::int32_t target = FindElementById(context, use->href);
                if (target >= 0 && target < count) {
                    reused[static_cast<std::size_t>(target)] = true;
                }
            }
        }
    }
    // Ascending order, so a parent's flags are final when its children read them.
    for (std::int32_t i = 0; i < count; ++i) {
        const auto at = static_cast<std::size_t>(i);
        const ElementKind kind = context.elements[at].kind;
        const std::int32_t parent = context.elements[at].parentIndex;
        const bool parentTemplate =
            parent >= 0 && parent < i && inTemplate[static_cast<std::size_t>(parent)];
        const bool parentReused =
            parent >= 0 && parent < i && reused[static_cast<std::size_t>(parent)];
        // A nested svg itself stands in the walk, which draws its content.
        const bool inNestedSvg =
            parent > 0 &&
            context.elements[static_cast<std::size_t>(parent)].kind == ElementKind::kSvg;
        // Record 0 is left out by `parent > 0`, so children of the root are not template content
        // merely for standing in an svg.
        inTemplate[at] = parentTemplate || inNestedSvg || kind == ElementKind::kSymbol ||
                         kind == ElementKind::kMarker;
        // The full profile draws the content of patterns and masks again
        // where they are used: it stays as parsed.
        const bool drawnAgain =
            context.full() && (kind == ElementKind::kPattern || kind == ElementKind::kMask);
        // Needs this record's `inTemplate`, set just above. Descendants of a pattern or mask are
        // marked through `parentReused`.
        reused[at] = reused[at] || parentReused || inTemplate[at] || drawnAgain ||
                     ShapeWithMarkers(context, i);
        // Marks are only added: entries already true stay so, and records past the end of `kept`
        // are skipped.
        if (reused[at] && at < kept.size()) {
            kept[at] = true;
        }
    }
}

}  // namespace svgf
