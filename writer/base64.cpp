#include "writer/base64.h"

namespace svgf {

std::string EncodeBase64(std::span<const std::uint8_t> data) {
    static constexpr char kAlphabet[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    const std::size_t n = data.size();
    std::string out;
    out.reserve(n / 3 * 4 + 4);
    std::size_t i = 0;
    for (; i + 3 <= n; i += 3) {
        const std::uint32_t group =
            std::uint32_t{data[i]} << 16 | std::uint32_t{data[i + 1]} << 8 | data[i + 2];
        out += kAlphabet[group >> 18];
        out += kAlphabet[(group >> 12) & 63];
        out += kAlphabet[(group >> 6) & 63];
        out += kAlphabet[group & 63];
    }
    // The last one or two bytes, completed with zero bytes; the characters
    // that come only from those are left out.
    if (const std::size_t rest = n - i; rest != 0) {
        const std::uint32_t group =
            std::uint32_t{data[i]} << 16 | (rest == 2 ? std::uint32_t{data[i + 1]} << 8 : 0);
        out += kAlphabet[group >> 18];
        out += kAlphabet[(group >> 12) & 63];
        if (rest == 2) {
            out += kAlphabet[(group >> 6) & 63];
        }
    }
    return out;
}

}  // namespace svgf
