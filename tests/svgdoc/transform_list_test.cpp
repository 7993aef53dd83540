// Transform lists keep the steps as written.
#include "svgdoc/transform_list.h"

#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <vector>

namespace svgf {
namespace {

using Values = std::array<double, 6>;

struct Step {
    TransformType type;
    // Unlisted values are zero, so {10, 20} also demands that the other four numbers are 0.
    Values values;
};

// The assertions leave only this helper when they fail, so the calls after it in a test still run.
// The size check must come before the loop, which indexes both lists.
void ExpectSteps(const char* text, const std::vector<Step>& expected) {
    // The list starts with a skewY step of nines, which must be gone after the call even when the
    // text holds no step.
    TransformList list = {TransformNode{{9, 9, 9, 9, 9, 9}, TransformType::kSkewY}};
    ASSERT_EQ(ParseTransformList(text, list), kOk) << text;
    ASSERT_EQ(list.size(), expected.size()) << text;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(list[i].type, expected[i].type) << text << " step " << i;
        EXPECT_EQ(list[i].values, expected[i].values) << text << " step " << i;
    }
}

TEST(ParseTransformList, PlacesNumbersByStepType) {
    using T = TransformType;
    ExpectSteps("translate(10,20)", {{T::kTranslate, {10, 20}}});
    ExpectSteps("translate( 10 20 )", {{T::kTranslate, {10, 20}}});
    ExpectSteps("translate(10)", {{T::kTranslate, {10, 0}}});
    ExpectSteps("translate(1 2 3)", {{T::kTranslate, {1, 2}}});
    // A sign starts the next number (this read 10 and 0 before numbers were
    // split as in path data).
    ExpectSteps("translate(10-20)", {{T::kTranslate, {10, -20}}});
    ExpectSteps("scale(2)", {{T::kScale, {2, 2}}});
    ExpectSteps("scale(2,3)", {{T::kScale, {2, 3}}});
    ExpectSteps("scale()", {{T::kScale, {0, 0}}});
    // Both centre coordinates are kept: a rotation about (10, 20) needs them.
    ExpectSteps("rotate(45 10 20)", {{T::kRotate, {45, 10, 20}}});
    ExpectSteps("skewX(10 20)", {{T::kSkewX, {20}}});
    ExpectSteps("skewY(-5)", {{T::kSkewY, {-5}}});
    ExpectSteps("matrix(1 0 0 1 5 6 7)", {{T::kMatrix, {1, 0, 0, 1, 5, 6}}});
    ExpectSteps("matrix(1 2)", {{T::kMatrix, {1, 2, 0, 0, 0, 0}}});
    ExpectSteps("matrix(1e1,.5,-2.5e-1,0,0,0)", {{T::kMatrix, {10, 0.5, -0.25, 0, 0, 0}}});
}

TEST(ParseTransformList, StepsInDocumentOrderAndLenientSyntax) {
    using T = TransformType;
    // Steps are neither merged nor reordered, and a rotation without a centre keeps zeros for it.
    ExpectSteps("translate(5) rotate(30)", {{T::kTranslate, {5, 0}}, {T::kRotate, {30, 0}}});
    ExpectSteps("\tscale(2)\n,translate(1,1)\r", {{T::kScale, {2, 2}}, {T::kTranslate, {1, 1}}});
    ExpectSteps("translate 3 4", {{T::kTranslate, {3, 4}}});                // no parentheses
    ExpectSteps("7 8 scale(2)", {{T::kScale, {2, 2}}});                     // numbers before a step
    ExpectSteps("translate(1,2) Translate(5)", {{T::kTranslate, {1, 2}}});  // misspelt: a 0
    // The misspelt name does not open a step but counts as the number 0. It fills the second slot
    // of scale(3), giving {3, 0} instead of {3, 3}, and the 4 is surplus.
    ExpectSteps("scale(3) Scale(4)", {{T::kScale, {3, 0}}});
    ExpectSteps("", {});
    ExpectSteps(" \t\n", {});
    // Without a step open, an unknown name and its numbers leave nothing behind, and the status is
    // still kOk.
    ExpectSteps("bogus(1 2)", {});
    ExpectSteps("(((,,,)))", {});
    ExpectSteps("rotate", {{T::kRotate, {}}});  // no numbers: zeros
    // Overflow is held at the largest finite double, so no infinity enters a transform.
    ExpectSteps("skewY(1e999)", {{T::kSkewY, {std::numeric_limits<double>::max()}}});
    ExpectSteps("translate(1)scale(2)", {{T::kTranslate, {1, 0}}, {T::kScale, {2, 2}}});
}

// A sign that does not follow an exponent's "e", or a second point, starts
// the next number; everything else of a number stays with it.
TEST(ParseTransformList, SignsAndSecondPointsSplitNumbers) {
    using T = TransformType;
    const struct {
        const char* text;
        Step step;
    } cases[] = {
        {"translate(-384.57-515.8)", {T::kTranslate, {-384.57, -515.8}}},
        {"translate(.5.5)", {T::kTranslate, {0.5, 0.5}}},
        {"translate(1.5.5)", {T::kTranslate, {1.5, 0.5}}},
        {"translate(+1+2)", {T::kTranslate, {1, 2}}},
        {"scale(1e-1-2E+1)", {T::kScale, {0.1, -20}}},
        {"translate(1e2.5)", {T::kTranslate, {100, 0.5}}},
        {"matrix(1-2.5.5-3,4 5)", {T::kMatrix, {1, -2.5, 0.5, -3, 4, 5}}},
        {"rotate(30-5-6)", {T::kRotate, {30, -5, -6}}},
        {"translate(-)", {T::kTranslate, {0, 0}}},
        {"translate(--1)", {T::kTranslate, {0, -1}}},
    };
    for (const auto& c : cases) {
        ExpectSteps(c.text, {c.step});
    }
}

}  // namespace
}  // namespace svgf
