#include "hostlib/effects/filter_graph.h"

#include <algorithm>

namespace svgf::effects {
namespace {

// A result kept in the colour spaces it is read in: made in one, the other
// made from it when first read there, in place when no later primitive
// reads the first one any more.
struct Result {
    std::optional<Pixmap> srgb;
    std::optional<Pixmap> linear;
    bool sameInBoth = false;  // alpha alone reads the same in both spaces
    // The last primitive that reads it in each space (0: none after it is made).
    std::size_t lastSrgb = 0, lastLinear = 0;

    const Pixmap& In(bool linearRgb, std::size_t now) {
        if (sameInBoth) {
            return srgb ? *srgb : *linear;
        }
        std::optional<Pixmap>& wanted = linearRgb ? linear : srgb;
        std::optional<Pixmap>& other = linearRgb ? srgb : linear;
        if (!wanted) {
            const bool otherRead = (linearRgb ? lastSrgb : lastLinear) > now;
            if (otherRead) {
                wanted = *other;
            } else {
                wanted = std::move(*other);
                other.reset();
            }
            if (linearRgb) {
                SrgbToLinear(*wanted);
            } else {
                LinearToSrgb(*wanted);
            }
        }
        return *wanted;
    }
    // Gives the pixmap up in sRGB.
    Pixmap TakeSrgb() {
        if (!srgb) {
            srgb = std::move(*linear);
            if (!sameInBoth) {
                LinearToSrgb(*srgb);
            }
        }
        return std::move(*srgb);
    }
    bool Empty() const { return !srgb && !linear; }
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

// Where input `ref` of primitive `n` comes from: kGraphic, kAlpha, an
// earlier primitive's index, or kNone.
constexpr std::ptrdiff_t kGraphic = -1, kAlpha = -2, kNone = -3;
std::ptrdiff_t SourceOf(const InputRef& ref, std::size_t n) {
    switch (ref.kind) {
        case InputRef::Kind::kSourceGraphic:
            return kGraphic;
        case InputRef::Kind::kSourceAlpha:
            return kAlpha;
        case InputRef::Kind::kNothing:
            return kNone;
        case InputRef::Kind::kResult:
            if (ref.index >= 0 && static_cast<std::size_t>(ref.index) < n) {
                return ref.index;
            }
            break;
        case InputRef::Kind::kPrevious:
            break;
    }
    return n == 0 ? kGraphic : static_cast<std::ptrdiff_t>(n) - 1;
}

}  // namespace

// Peak memory matters here (a picture-wide blur holds several pictures of
// 16 bytes a pixel): the source is taken over rather than copied, the alpha
// and the transparent picture are made only when read, a result is turned
// into the other colour space in place when it is not read in the first one
// again, and every result (the source included) is released after its last
// reader.
Pixmap RunFilter(const std::vector<FilterPrimitive>& chain, Pixmap source) {
    const int width = source.width(), height = source.height();
    if (chain.empty()) {
        return Pixmap(width, height);
    }
    Result graphic;
    graphic.srgb = std::move(source);
    Result alpha;
    alpha.sameInBoth = true;
    std::vector<Result> results(chain.size());
    auto resultOf = [&](std::ptrdiff_t from) -> Result* {
        if (from == kGraphic) {
            return &graphic;
        }
        if (from == kAlpha) {
            return &alpha;
        }
        return from >= 0 ? &results[static_cast<std::size_t>(from)] : nullptr;
    };
    bool alphaRead = false;
    for (std::size_t n = 0; n < chain.size(); ++n) {
        for (const InputRef& ref : chain[n].inputs) {
            const std::ptrdiff_t from = SourceOf(ref, n);
            alphaRead = alphaRead || from == kAlpha;
            if (Result* r = resultOf(from)) {
                std::size_t& last = chain[n].linearRgb ? r->lastLinear : r->lastSrgb;
                last = std::max(last, n);
            }
        }
    }
    if (alphaRead) {
        Pixmap alphaOnly(width, height);
        const std::vector<Rgba>& from = graphic.srgb->pixels();
        for (std::size_t i = 0; i < from.size(); ++i) {
            alphaOnly.pixels()[i].a = from[i].a;
        }
        alpha.srgb = std::move(alphaOnly);
    }
    std::optional<Pixmap> nothing;
    // What no primitive after `n` reads is released.
    auto Release = [&](std::size_t n) {
        for (Result* r : {&graphic, &alpha}) {
            if (std::max(r->lastSrgb, r->lastLinear) <= n) {
                *r = Result{};
            }
        }
        for (std::size_t k = 0; k < n; ++k) {
            if (std::max(results[k].lastSrgb, results[k].lastLinear) <= n) {
                results[k].srgb.reset();
                results[k].linear.reset();
            }
        }
    };
    for (std::size_t n = 0; n < chain.size(); ++n) {
        const FilterPrimitive& primitive = chain[n];
        Result& result = results[n];
        std::optional<Pixmap>& slot = primitive.linearRgb ? result.linear : result.srgb;
        // One input that nothing reads afterwards: worked on where it is.
        if (primitive.runInPlace && primitive.inputs.size() == 1) {
            Result* from = resultOf(SourceOf(primitive.inputs[0], n));
            if (from != nullptr && !from->Empty() &&
                std::max(from->lastSrgb, from->lastLinear) <= n) {
                (void)from->In(primitive.linearRgb, n);
                std::optional<Pixmap>& held =
                    from->sameInBoth ? (from->srgb ? from->srgb : from->linear)
                                     : (primitive.linearRgb ? from->linear : from->srgb);
                slot = std::move(*held);
                *from = Result{};
                primitive.runInPlace(*slot);
                CutTo(*slot, primitive.subregion);
                Release(n);
                continue;
            }
        }
        std::vector<const Pixmap*> inputs;
        for (const InputRef& ref : primitive.inputs) {
            Result* from = resultOf(SourceOf(ref, n));
            if (from == nullptr || from->Empty()) {
                if (!nothing) {
                    nothing.emplace(width, height);
                }
                inputs.push_back(&*nothing);
            } else {
                inputs.push_back(&from->In(primitive.linearRgb, n));
            }
        }
        std::optional<Pixmap> made = primitive.run(inputs);
        if (!made) {
            return Pixmap(width, height);
        }
        CutTo(*made, primitive.subregion);
        slot = std::move(*made);
        Release(n);
    }
    return results.back().TakeSrgb();
}

}  // namespace svgf::effects
