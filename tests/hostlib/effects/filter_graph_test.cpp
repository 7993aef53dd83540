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
        std::move(inputs), region, linear};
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
                        true}};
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
                        false}};
    EXPECT_FLOAT_EQ(RunFilter(chain, source).at(0, 0).a, 0.0f);
    // The first primitive's "previous" is the source; a missing result too.
    chain = {Pass({{Kind::kPrevious, 0}}, false), Pass({{Kind::kResult, 7}}, false)};
    EXPECT_FLOAT_EQ(RunFilter(chain, source).at(0, 0).r, 0.5f);
}

}  // namespace
}  // namespace svgf::effects
