// The levels of the walk over the table: a group is left once the walk
// reaches the first record after its subtree, and each level left gives back
// the level in force before it was entered, by value.
#include <gtest/gtest.h>

#include <string_view>

#include "convert/group_stack.h"
#include "svgdoc/transform_list.h"

namespace svgf {
namespace {

TransformList List(std::string_view text) {
    TransformList list;
    EXPECT_EQ(ParseTransformList(text, list), 1);
    return list;
}

bool Same(const Affine& a, const Affine& b) {
    return a.a == b.a && a.b == b.b && a.c == b.c && a.d == b.d && a.e == b.e && a.f == b.f;
}

// Records 1 (g, records 2 to 5), 2 (g, records 3 and 4), 5 and 6: a nested
// group ends with its last record, the enclosing one with its own.
TEST(GroupStack, LevelsEndWithTheirSubtrees) {
    GroupStack groups;
    ConversionLevel level;
    level.outerTransform = Affine::Scale(1, 2);  // as a root viewport stretching y
    const ConversionLevel before = level;

    groups.Enter(1, 6, List("translate(10 0)"), level);
    EXPECT_TRUE(Same(level.outerTransform, Affine{}));  // the kernel places the group
    EXPECT_TRUE(Same(groups.top().transform, Affine::Scale(1, 2) * Affine::Translate(10, 0)));
    groups.LeaveBefore(2, level);
    groups.Enter(2, 5, List("skewX(30)"), level);
    // A skew cannot be placed: the members' points take the whole matrix.
    EXPECT_FALSE(groups.top().placement.has_value());
    EXPECT_TRUE(Same(level.outerTransform, groups.top().transform));

    struct Case {
        std::int32_t record;  // the record the walk reaches
        std::int32_t open;    // groups open once it has left those that ended
        bool lastOfInnermost;
    };
    const Case cases[] = {{3, 2, false}, {4, 2, true}, {5, 1, true}, {6, 0, false}};
    for (const Case& c : cases) {
        groups.LeaveBefore(c.record, level);
        EXPECT_EQ(groups.depth(), static_cast<std::size_t>(c.open)) << c.record;
        EXPECT_EQ(groups.EndsAt(c.record), c.lastOfInnermost) << c.record;
        if (c.open == 1) {
            // Back in the outer group: the level it entered with.
            EXPECT_TRUE(Same(level.outerTransform, Affine{})) << c.record;
        }
    }
    EXPECT_TRUE(groups.empty());
    EXPECT_TRUE(Same(level.outerTransform, before.outerTransform));
}

TEST(GroupStack, AnEmptyGroupEndsAtItsOwnRecord) {
    GroupStack groups;
    ConversionLevel level;
    groups.Enter(3, 4, List("scale(2)"), level);
    EXPECT_TRUE(groups.EndsAt(3));
    groups.LeaveBefore(4, level);
    EXPECT_TRUE(groups.empty());
    EXPECT_TRUE(Same(level.outerTransform, Affine{}));
}

}  // namespace
}  // namespace svgf
