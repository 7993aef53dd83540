// Reading transform lists.
#include "svgdoc/transform_list.h"

#include <algorithm>
#include <array>
#include <utility>

#include "svgdoc/value_parsers.h"
#include "svgdoc/value_split.h"

namespace svgf {
namespace {

struct StepKeyword {
    std::string_view keyword;
    TransformType type;
};

constexpr std::array<StepKeyword, 6> kStepKeywords = {{
    {"matrix", TransformType::kMatrix},
    {"translate", TransformType::kTranslate},
    {"scale", TransformType::kScale},
    {"rotate", TransformType::kRotate},
    {"skewX", TransformType::kSkewX},
    {"skewY", TransformType::kSkewY},
}};

// Places the `index`-th number of a step by the step's type.
void PlaceNumber(TransformNode& node, int index, double number) {
    // Numbers beyond what a step takes are dropped without an error: a third one for translate, a
    // fourth for rotate, a seventh for matrix.
    switch (node.type) {
        case TransformType::kTranslate:
            if (index < 2) {
                node.values[static_cast<std::size_t>(index)] = number;
            }
            break;
        case TransformType::kRotate:
            if (index < 3) {
                node.values[static_cast<std::size_t>(index)] = number;
            }
            break;
        case TransformType::kScale:
            if (index == 0) {
                // The first number fills both axes and a second replaces only y, so "scale(2)"
                // stores 2, 2 and "scale(2 3)" stores 2, 3.
                node.values[0] = number;
                node.values[1] = number;
            } else if (index == 1) {
                node.values[1] = number;
            }
            break;
        case TransformType::kSkewX:
        case TransformType::kSkewY:
            node.values[0] = number;
            break;
        case TransformType::kMatrix:
            if (index < 6) {
                node.values[static_cast<std::size_t>(index)] = number;
            }
            break;
    }
}

// Calls fn(number) for each number of an item: a sign that does not follow
// an exponent's "e" and a second point start the next number, as in path
// data, so "-384.57-515.8" is two numbers and ".5.5" is 0.5 and 0.5.
template <typename Fn>
void ForEachNumber(std::string_view item, Fn&& fn) {
    std::size_t start = 0;
    bool point = false;
    bool exponent = false;
    for (std::size_t i = 0; i < item.size(); ++i) {
        const char c = item[i];
        bool next = false;
        if (c == '-' || c == '+') {
            // A sign at the start of a number belongs to it, so it never splits off an empty
            // piece. In "1e-5-2" the first minus follows the "e" and stays; the second ends "1e-5"
            // and starts "-2".
            next = i > start && item[i - 1] != 'e' && item[i - 1] != 'E';
        } else if (c == '.') {
            // An exponent takes no point, so "1e2.5" gives 1e2 and .5.
            next = point || exponent;
        } else if (c == 'e' || c == 'E') {
            exponent = true;
        }
        if (next) {
            fn(item.substr(start, i - start));
            start = i;
            point = false;
            exponent = false;
        }
        // Set after the reset above, so that a point which itself starts a number counts as that
        // number's point; ".5.5.5" thus gives three numbers.
        point = point || c == '.';
    }
    fn(item.substr(start));
}

}  // namespace

Status ParseTransformList(std::string_view text, TransformList& list) {
    // Steps are built apart and moved into the caller's list at the end, which keeps that list
    // whole if an allocation throws.
    TransformList steps;
    int numberIndex = 0;
    // Parentheses are plain separators, so "rotate(45 10 20)" arrives as the keyword and then 45,
    // 10 and 20, which get indexes 0, 1 and 2.
    ForEachItem(text, " \t\n\r(),", [&](std::string_view item) {
        for (const StepKeyword& k : kStepKeywords) {
            if (item == k.keyword) {
                steps.push_back(TransformNode{{}, k.type});
                numberIndex = 0;
                return true;
            }
        }
        // Without a step there is nothing for back() to refer to.
        if (!steps.empty()) {
            ForEachNumber(item, [&](std::string_view number) {
                PlaceNumber(steps.back(), numberIndex, DecimalToDouble(number));
                // The index runs on across items, since one item can hold several numbers; it
                // stops at 6 so that a very long list cannot overflow it.
                numberIndex = std::min(numberIndex + 1, 6);  // no step reads a later index
            });
        }
        return true;
    });
    list = std::move(steps);
    return kOk;
}

}  // namespace svgf
