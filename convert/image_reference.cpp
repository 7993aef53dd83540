#include "convert/image_reference.h"

#include "base/ascii.h"
#include "base/numeric.h"

namespace svgf {

namespace {

bool IsAlpha(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// Length of a URI scheme at the start of `text` with its ":", or 0. A single
// letter before ":" is taken as part of a name, not as a scheme.
std::size_t SchemeLength(std::string_view text) {
    if (text.empty() || !IsAlpha(text[0])) {
        return 0;
    }
    for (std::size_t i = 1; i < text.size(); ++i) {
        const char c = text[i];
        if (c == ':') {
            return i >= 2 ? i + 1 : 0;
        }
        if (!IsAlpha(c) && !(c >= '0' && c <= '9') && c != '+' && c != '-' && c != '.') {
            return 0;
        }
    }
    return 0;
}

// %XX escapes decoded; a "%" without two hexadecimal digits stays as it is.
std::optional<std::string> Unescape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size()) {
            const int high = HexDigit(text[i + 1]);
            const int low = HexDigit(text[i + 2]);
            if (high >= 0 && low >= 0) {
                const char c = static_cast<char>(high * 16 + low);
                if (c == '\0') {
                    return std::nullopt;
                }
                out += c;
                i += 2;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

}  // namespace

std::optional<std::string> LocalImagePath(std::string_view href) {
    if (href.empty() || href.front() == '#') {
        return std::nullopt;
    }
    const std::size_t scheme = SchemeLength(href);
    if (scheme == 0) {
        return std::string(href);
    }
    if (!EqualsNoCase(href.substr(0, scheme), "file:")) {
        return std::nullopt;
    }
    std::string_view rest = href.substr(scheme);
    // Query and fragment are not part of the file's name.
    rest = rest.substr(0, rest.find_first_of("?#"));
    if (rest.starts_with("//")) {
        rest.remove_prefix(2);
        const std::size_t slash = rest.find('/');
        const std::string_view host = rest.substr(0, slash);
        if (slash == std::string_view::npos || !(host.empty() || EqualsNoCase(host, "localhost"))) {
            return std::nullopt;
        }
        rest.remove_prefix(slash);
    }
    std::optional<std::string> path = Unescape(rest);
    if (!path || path->empty()) {
        return std::nullopt;
    }
    return path;
}

}  // namespace svgf
