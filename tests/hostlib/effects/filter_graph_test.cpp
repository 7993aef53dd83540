#include "hostlib/effects/filter_graph.h"

#include <gtest/gtest.h>

#include "hostlib/effects/primitives.h"

namespace svgf::effects {
namespace {

using Kind = InputRef::Kind;

Pixmap Grey(float level) {
    Pixmap p(4, 4);
    std::fill(p.pixels().begin(), p.pixels().end(), Rgba{level, level, level, 1});
    return p;
}

FilterPrimitive Pass(std::vector<InputRef> inputs, bool linear, PixelRect region = {0, 0, 4, 4}) {
    return FilterPrimitive{
        [](const std::vector<const Pixmap*>& in) -> std::optional<Pixmap> { return *in.front(); },
        std::move(inputs), region, linear, nullptr};
}

TEST(FilterGraphTest, InputsColourSpacesAndSubregions) {
    const Pixmap source = Grey(0.5f);
    // A primitive in linearRGB sees the source converted, and its result
    // comes back in sRGB.
    std::vector<FilterPrimitive> chain{
        FilterPrimitive{[](const std::vector<const Pixmap*>& in) -> std::optional<Pixmap> {
                            EXPECT_NEAR(in.front()->at(0, 0).r, 0.214f, 1e-3f);
                            return *in.front();
                        },
                        {InputRef{Kind::kSourceGraphic, 0}},
                        {0, 0, 4, 4},
                        true,
                        nullptr}};
    EXPECT_NEAR(RunFilter(chain, source).at(1, 1).r, 0.5f, 1e-3f);

    // SourceAlpha, a named result, the previous one, and a subregion.
    chain = {Pass({{Kind::kSourceAlpha, 0}}, false), Pass({{Kind::kSourceGraphic, 0}}, false),
             Pass({{Kind::kResult, 0}}, false, {1, 1, 2, 2})};
    const Pixmap out = RunFilter(chain, source);
    EXPECT_FLOAT_EQ(out.at(1, 1).r, 0.0f);
    EXPECT_FLOAT_EQ(out.at(1, 1).a, 1.0f);
    EXPECT_FLOAT_EQ(out.at(0, 0).a, 0.0f);
    EXPECT_FLOAT_EQ(out.at(3, 3).a, 0.0f);
}

TEST(FilterGraphTest, ErrorsAndEmptyChainsGiveTransparentBlack) {
    const Pixmap source = Grey(0.5f);
    EXPECT_FLOAT_EQ(RunFilter({}, source).at(0, 0).a, 0.0f);
    std::vector<FilterPrimitive> chain{
        Pass({{Kind::kPrevious, 0}}, false),
        FilterPrimitive{[](const std::vector<const Pixmap*>&) { return std::optional<Pixmap>(); },
                        {},
                        {0, 0, 4, 4},
                        false,
                        nullptr}};
    EXPECT_FLOAT_EQ(RunFilter(chain, source).at(0, 0).a, 0.0f);
    // The first primitive's "previous" is the source; a missing result too.
    chain = {Pass({{Kind::kPrevious, 0}}, false), Pass({{Kind::kResult, 7}}, false)};
    EXPECT_FLOAT_EQ(RunFilter(chain, source).at(0, 0).r, 0.5f);
}

// A primitive that can work on its input itself does so only when nothing
// reads that input afterwards; either way the results are those of `run`.
TEST(FilterGraphTest, WorkInPlaceOnlyOnInputsNoOneReadsAgain) {
    const Pixmap source = Grey(0.5f);
    int inPlace = 0;
    auto brighter = [&inPlace](std::vector<InputRef> inputs) {
        auto add = [](Pixmap& p) {
            for (Rgba& v : p.pixels()) {
                v.r += 0.25f;
            }
        };
        return FilterPrimitive{
            [add](const std::vector<const Pixmap*>& in) -> std::optional<Pixmap> {
                Pixmap out = *in.front();
                add(out);
                return out;
            },
            std::move(inputs), PixelRect{0, 0, 4, 4}, false,
            [add, &inPlace](Pixmap& p) {
                ++inPlace;
                add(p);
            }};
    };
    struct Case {
        std::vector<FilterPrimitive> chain;
        float red;
        int inPlace;
    };
    Case cases[] = {
        // The source read once: brightened where it is.
        {{brighter({{Kind::kSourceGraphic, 0}})}, 0.75f, 1},
        // Read again by the second primitive: the first works on a copy,
        // the second (its last reader) in place.
        {{brighter({{Kind::kSourceGraphic, 0}}), brighter({{Kind::kSourceGraphic, 0}})}, 0.75f, 1},
        // A chain of results, each read once.
        {{brighter({{Kind::kPrevious, 0}}), brighter({{Kind::kPrevious, 0}}),
          brighter({{Kind::kPrevious, 0}})},
         1.25f,
         3},
        // A result read twice: the first reader copies it.
        {{brighter({{Kind::kPrevious, 0}}), brighter({{Kind::kResult, 0}}),
          brighter({{Kind::kResult, 0}})},
         1.0f,
         2},
    };
    for (Case& c : cases) {
        inPlace = 0;
        EXPECT_FLOAT_EQ(RunFilter(c.chain, source).at(2, 2).r, c.red);
        EXPECT_EQ(inPlace, c.inPlace);
    }
    EXPECT_FLOAT_EQ(source.at(2, 2).r, 0.5f);  // the caller's copy untouched
}

}  // namespace
}  // namespace svgf::effects
