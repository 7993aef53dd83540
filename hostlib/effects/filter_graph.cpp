#include "hostlib/effects/filter_graph.h"

#include <algorithm>

namespace svgf::effects {
namespace {

// A result kept in the colour spaces it has been asked for, each made from
// the other once, when first needed.
struct Result {
    std::optional<Pixmap> srgb;
    std::optional<Pixmap> linear;

    const Pixmap& In(bool linearRgb) {
        std::optional<Pixmap>& wanted = linearRgb ? linear : srgb;
        if (!wanted) {
            wanted = linearRgb ? *srgb : *linear;
            if (linearRgb) {
                SrgbToLinear(*wanted);
            } else {
                LinearToSrgb(*wanted);
            }
        }
        return *wanted;
    }
};

void CutTo(Pixmap& pixmap, const PixelRect& rect) {
    const int x0 = std::clamp(rect.x, 0, pixmap.width());
    const int y0 = std::clamp(rect.y, 0, pixmap.height());
    const int x1 = std::clamp(rect.x + rect.width, x0, pixmap.width());
    const int y1 = std::clamp(rect.y + rect.height, y0, pixmap.height());
    for (int y = 0; y < pixmap.height(); ++y) {
        Rgba* row = pixmap.row(y);
        if (y < y0 || y >= y1) {
            std::fill(row, row + pixmap.width(), Rgba{});
            continue;
        }
        std::fill(row, row + x0, Rgba{});
        std::fill(row + x1, row + pixmap.width(), Rgba{});
    }
}

}  // namespace

Pixmap RunFilter(const std::vector<FilterPrimitive>& chain, const Pixmap& source) {
    const Pixmap nothing(source.width(), source.height());
    if (chain.empty()) {
        return nothing;
    }
    Result graphic{source, std::nullopt};
    Pixmap alphaOnly(source.width(), source.height());
    for (std::size_t i = 0; i < source.pixels().size(); ++i) {
        alphaOnly.pixels()[i].a = source.pixels()[i].a;
    }
    Result alpha{alphaOnly, alphaOnly};  // alpha alone is the same in both spaces
    // The last primitive reading each result: a result nobody reads again
    // is released, so a long chain holds only the pictures still needed.
    std::vector<std::size_t> lastUse(chain.size(), 0);
    for (std::size_t n = 0; n < chain.size(); ++n) {
        for (const InputRef& ref : chain[n].inputs) {
            const std::size_t from =
                ref.kind == InputRef::Kind::kResult && ref.index >= 0 &&
                        static_cast<std::size_t>(ref.index) < n
                    ? static_cast<std::size_t>(ref.index)
                    : (ref.kind == InputRef::Kind::kPrevious && n > 0 ? n - 1 : n);
            if (from < n) {
                lastUse[from] = std::max(lastUse[from], n);
            }
        }
    }
    std::vector<Result> results;
    results.reserve(chain.size());
    for (std::size_t n = 0; n < chain.size(); ++n) {
        const FilterPrimitive& primitive = chain[n];
        std::vector<const Pixmap*> inputs;
        for (const InputRef& ref : primitive.inputs) {
            Result* from = results.empty() ? &graphic : &results.back();
            switch (ref.kind) {
                case InputRef::Kind::kSourceGraphic:
                    from = &graphic;
                    break;
                case InputRef::Kind::kSourceAlpha:
                    from = &alpha;
                    break;
                case InputRef::Kind::kResult:
                    if (ref.index >= 0 && static_cast<std::size_t>(ref.index) < results.size()) {
                        from = &results[static_cast<std::size_t>(ref.index)];
                    }
                    break;
                case InputRef::Kind::kNothing:
                    from = nullptr;
                    break;
                case InputRef::Kind::kPrevious:
                    break;
            }
            inputs.push_back(from == nullptr ? &nothing : &from->In(primitive.linearRgb));
        }
        std::optional<Pixmap> made = primitive.run(inputs);
        if (!made) {
            return nothing;
        }
        CutTo(*made, primitive.subregion);
        Result result;
        (primitive.linearRgb ? result.linear : result.srgb) = std::move(*made);
        results.push_back(std::move(result));
        for (std::size_t k = 0; k + 1 < results.size(); ++k) {
            if (lastUse[k] <= n) {
                results[k] = Result{};
            }
        }
    }
    return results.back().In(false);
}

}  // namespace svgf::effects
