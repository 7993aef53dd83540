#include "svgdoc/base64.h"

#include "base/ascii.h"

namespace svgf {
namespace {

// The value of a character of the alphabet, or -1 for any other.
int SextetOf(unsigned char c) {
    if (c >= 'A' && c <= 'Z') {
        return c - 'A';
    }
    if (c >= 'a' && c <= 'z') {
        return c - 'a' + 26;
    }
    if (c >= '0' && c <= '9') {
        return c - '0' + 52;
    }
    if (c == '+') {
        return 62;
    }
    if (c == '/') {
        return 63;
    }
    return -1;
}

}  // namespace

Status DecodeBase64(std::string_view text, std::vector<std::uint8_t>& out) {
    out.clear();
    out.reserve(text.size() / 4 * 3 + 3);
    // White space anywhere (lines wrapped at any column, a space inside a
    // group) is skipped; the sextets are taken four at a time.
    std::uint32_t group = 0;
    int count = 0;
    for (const char c : text) {
        if (IsWhiteSpace(c)) {
            continue;
        }
        if (c == '=' && count >= 2) {
            break;  // padding: the bytes already complete end the data
        }
        const int sextet = SextetOf(static_cast<unsigned char>(c));
        if (sextet < 0) {
            out.clear();
            return kBadPicture;  // never decoded as some value
        }
        group |= static_cast<std::uint32_t>(sextet) << (18 - 6 * count);
        if (++count == 4) {
            out.push_back(static_cast<std::uint8_t>(group >> 16));
            out.push_back(static_cast<std::uint8_t>(group >> 8));
            out.push_back(static_cast<std::uint8_t>(group));
            group = 0;
            count = 0;
        }
    }
    // count sextets of an unfinished group give count - 1 whole bytes.
    for (int b = 0; b < count - 1; ++b) {
        out.push_back(static_cast<std::uint8_t>(group >> (16 - 8 * b)));
    }
    return kOk;
}

}  // namespace svgf
