/*
 * Turns one line of UTF-8 text into embedding levels through fribidi and orders runs for display
 * by their levels. BidiLevels decodes the bytes to code points, has fribidi resolve them, then
 * spreads each result back over the bytes it came from. VisualOrder works on one level per run, so
 * grouping bytes into runs falls to the caller between the two. No state is kept between calls.
 */
#include "hostlib/vector/bidi_runs.h"

#include <fribidi.h>

#include <algorithm>

namespace svgf::vk {

bool MayHoldRightToLeft(const std::string& utf8) {
    // Continuation bytes stay below 0xC0, so only lead bytes can match. 0xD6 also leads U+0580 to
    // U+058F, so a true result can be a false alarm.
    return std::any_of(utf8.begin(), utf8.end(),
                       [](char c) { return static_cast<unsigned char>(c) >= 0xD6; });
}

std::vector<std::uint8_t> BidiLevels(const std::string& utf8, bool rtl, bool override) {
    // Code points, and the byte each one starts at.
    std::vector<FriBidiChar> chars;
    std::vector<std::size_t> starts;
    chars.reserve(utf8.size());
    starts.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        const std::size_t n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        // The shift keeps the lead byte's payload bits: for D7 90, 0xD7 & 0x1F is 0x17, and the
        // next byte makes it 0x5D0.
        std::uint32_t cp = n == 1 ? c : c & (0x7F >> n);
        for (std::size_t k = 1; k < n && i + k < utf8.size(); ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        chars.push_back(cp);
        starts.push_back(i);
        i += n;
    }
    const std::uint8_t base = rtl ? 1 : 0;
    std::vector<FriBidiLevel> levels(chars.size(), base);
    if (!override && !chars.empty()) {
        const auto len = static_cast<FriBidiStrIndex>(chars.size());
        std::vector<FriBidiCharType> types(chars.size());
        std::vector<FriBidiBracketType> brackets(chars.size());
        fribidi_get_bidi_types(chars.data(), len, types.data());
        fribidi_get_bracket_types(chars.data(), len, types.data(), brackets.data());
        FriBidiParType direction = rtl ? FRIBIDI_PAR_RTL : FRIBIDI_PAR_LTR;
        // Zero means fribidi failed; the whole line then falls back to the paragraph's level.
        if (fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), len, &direction,
                                                levels.data()) == 0) {
            std::fill(levels.begin(), levels.end(), base);
        }
    }
    std::vector<std::uint8_t> out(utf8.size(), base);
    for (std::size_t k = 0; k < chars.size(); ++k) {
        const std::size_t end = k + 1 < starts.size() ? starts[k + 1] : utf8.size();
        std::fill(out.begin() + static_cast<std::ptrdiff_t>(starts[k]),
                  out.begin() + static_cast<std::ptrdiff_t>(end),
                  static_cast<std::uint8_t>(levels[k]));
    }
    return out;
}

std::vector<std::size_t> VisualOrder(const std::vector<std::uint8_t>& levels) {
    std::vector<std::size_t> order(levels.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    if (levels.empty())
        return order;
    const std::uint8_t highest = *std::max_element(levels.begin(), levels.end());
    // Stays 255 when no level is odd, so the loop below leaves logical order.
    std::uint8_t lowestOdd = 255;
    for (const std::uint8_t l : levels) {
        if (l % 2 == 1)
            lowestOdd = std::min(lowestOdd, l);
    }
    // Levels 1, 2, 2 give 0, 2, 1 after level 2 and 1, 2, 0 after level 1. Levels are read through
    // `order` because earlier passes have moved the runs.
    for (int level = highest; level >= lowestOdd && level > 0; --level) {
        for (std::size_t i = 0; i < order.size();) {
            if (levels[order[i]] < level) {
                ++i;
                continue;
            }
            std::size_t j = i;
            while (j < order.size() && levels[order[j]] >= level)
                ++j;
            std::reverse(order.begin() + static_cast<std::ptrdiff_t>(i),
                         order.begin() + static_cast<std::ptrdiff_t>(j));
            i = j;
        }
    }
    return order;
}

}  // namespace svgf::vk
