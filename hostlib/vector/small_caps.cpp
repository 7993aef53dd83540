#include "hostlib/vector/small_caps.h"

#include <cmath>

namespace svgf::vk {
namespace {

// The capital of a lower-case letter, or the code point itself.
std::uint32_t Capital(std::uint32_t cp) {
    if (cp >= 'a' && cp <= 'z')
        return cp - 0x20;
    // Latin-1: à to þ but ÷; ÿ's capital is two bytes longer away (U+0178)
    // and stays.
    if (cp >= 0xE0 && cp <= 0xFE && cp != 0xF7)
        return cp - 0x20;
    // Latin Extended-A: pairs, capital first (two runs with the other
    // parity); the dotless i is not one.
    if ((cp >= 0x100 && cp <= 0x12F) || (cp >= 0x132 && cp <= 0x137) ||
        (cp >= 0x14A && cp <= 0x177))
        return (cp & 1) != 0 ? cp - 1 : cp;
    if ((cp >= 0x139 && cp <= 0x148) || (cp >= 0x179 && cp <= 0x17E))
        return (cp & 1) == 0 ? cp - 1 : cp;
    // Greek: α to ω but final sigma, which takes Σ too.
    if (cp >= 0x3B1 && cp <= 0x3C9)
        return cp == 0x3C2 ? 0x3A3 : cp - 0x20;
    // Cyrillic: а to я, and ѐ to џ.
    if (cp >= 0x430 && cp <= 0x44F)
        return cp - 0x20;
    if (cp >= 0x450 && cp <= 0x45F)
        return cp - 0x50;
    return cp;
}

}  // namespace

double SmallCapScale(double size) {
    const double rounded = std::round(kSmallCapScale * size);
    return rounded >= 1.0 && size > 0.0 ? rounded / size : kSmallCapScale;
}

bool ToSmallCapitals(std::string& utf8, std::vector<std::uint8_t>& reduced) {
    reduced.assign(utf8.size(), 0);
    bool changed = false;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        std::size_t n = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        if (i + n > utf8.size())
            n = 1;
        std::uint32_t cp = 0;
        if (n == 1) {
            cp = lead;
        } else if (n == 2) {
            cp = ((lead & 0x1Fu) << 6) | (static_cast<unsigned char>(utf8[i + 1]) & 0x3Fu);
        }
        // Every letter handled is one or two bytes long, as its capital.
        const std::uint32_t capital = n <= 2 ? Capital(cp) : cp;
        if (capital != cp) {
            if (n == 1) {
                utf8[i] = static_cast<char>(capital);
            } else {
                utf8[i] = static_cast<char>(0xC0 | (capital >> 6));
                utf8[i + 1] = static_cast<char>(0x80 | (capital & 0x3F));
            }
            for (std::size_t k = 0; k < n; ++k)
                reduced[i + k] = 1;
            changed = true;
        }
        i += n;
    }
    return changed;
}

}  // namespace svgf::vk
