/*
 * Turns a reference string into inline bytes, a file confined to a folder, or a refusal.
 * ResolveReference tries the forms in a fixed order: a base64 payload, then with `textData` the
 * text of a data URI, and last a file name, which LocalImagePath extracts and LocateBelow checks.
 * No state is kept between calls. The string views handed back point into the caller's text, so
 * they must not outlive it.
 */
#include "svgdoc/reference_resolver.h"

#include "base/ascii.h"
#include "platform/confined_file.h"
#include "svgdoc/base64.h"

namespace svgf {

namespace {

bool IsAlpha(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool IsPieceSeparator(char c) {
    return c == ',' || c == ';';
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
            // "file:a.png" has its ":" at index 4 and gives 5; "c:/a.png" has it at index 1 and
            // gives 0, so it is read as a plain name.
            return i >= 2 ? i + 1 : 0;
        }
        if (!IsAlpha(c) && !(c >= '0' && c <= '9') && c != '+' && c != '-' && c != '.') {
            return 0;
        }
    }
    return 0;
}

// `text` with its %XX escapes decoded into `out`; a "%" without two
// hexadecimal digits stays as it is. False, when `refuseNul`, for an escape
// that decodes to a NUL byte.
template <typename Out>
bool DecodePercent(std::string_view text, Out& out, bool refuseNul) {
    out.clear();
    // Decoding never lengthens the text, so one reservation is enough.
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Both digits must lie inside the text: "%41" becomes byte 65, while a final "%4" is
        // copied as it stands.
        if (text[i] == '%' && i + 2 < text.size()) {
            const int high = HexDigit(text[i + 1]);
            const int low = HexDigit(text[i + 2]);
            if (high >= 0 && low >= 0) {
                const int byte = high * 16 + low;
                if (byte == 0 && refuseNul) {
                    return false;
                }
                out.push_back(static_cast<typename Out::value_type>(byte));
                i += 2;
                continue;
            }
        }
        out.push_back(static_cast<typename Out::value_type>(text[i]));
    }
    return true;
}

// `kind` is kRefused by default and `status` stays kOk, so a caller has to test `kind` to notice a
// refusal.
ResolvedReference Refused(std::string reason) {
    ResolvedReference refused;
    refused.reason = std::move(reason);
    return refused;
}

}  // namespace

std::optional<std::string> LocalImagePath(std::string_view href, std::string* reason) {
    const auto refuse = [reason](std::string why) -> std::optional<std::string> {
        if (reason != nullptr) {
            *reason = std::move(why);
        }
        return std::nullopt;
    };
    if (href.empty()) {
        return refuse("an empty reference");
    }
    if (href.front() == '#') {
        return refuse("a reference into the document is not a picture");
    }
    const std::size_t scheme = SchemeLength(href);
    // A plain name is not decoded or cut: "a%20b.png" keeps its escape, and "?" stays part of the
    // name.
    if (scheme == 0) {
        return std::string(href);
    }
    if (!EqualsNoCase(href.substr(0, scheme), "file:")) {
        return refuse("the scheme " + AsciiLowered(href.substr(0, scheme)) + " is not read");
    }
    // The cut comes before decoding, so an escaped "%23" ends up as a "#" in the name instead of
    // starting a fragment.
    std::string_view rest = href.substr(scheme);
    // Query and fragment are not part of the file's name.
    rest = rest.substr(0, rest.find_first_of("?#"));
    if (rest.starts_with("//")) {
        rest.remove_prefix(2);
        const std::size_t slash = rest.find('/');
        const std::string_view host = rest.substr(0, slash);
        if (slash == std::string_view::npos || !(host.empty() || EqualsNoCase(host, "localhost"))) {
            return refuse("a file of another host is not read");
        }
        // The slash itself stays, so the path is absolute: "//localhost/a.png" and "///a.png" both
        // leave "/a.png".
        rest.remove_prefix(slash);
    }
    std::string path;
    if (!DecodePercent(rest, path, true)) {
        return refuse("a file name with a NUL byte");
    }
    if (path.empty()) {
        return refuse("a file URI without a path");
    }
    return path;
}

// "data:image/png;base64,AAAA" splits into "data:image/png", "base64" and "AAAA", and the last is
// returned. Runs of separators count as one, and the marker must match exactly, in lower case.
std::string_view FindBase64Payload(std::string_view reference) {
    bool first = true;
    bool afterMarker = false;
    std::size_t i = 0;
    while (i < reference.size()) {
        while (i < reference.size() && IsPieceSeparator(reference[i])) {
            ++i;
        }
        if (i >= reference.size()) {
            break;
        }
        std::size_t end = i;
        while (end < reference.size() && !IsPieceSeparator(reference[end])) {
            ++end;
        }
        const std::string_view piece = reference.substr(i, end - i);
        if (afterMarker) {
            return piece;
        }
        if (!first && piece == "base64") {
            afterMarker = true;
        }
        first = false;
        i = end;
    }
    return {};
}

std::string_view ReferenceHead(std::string_view reference) {
    const std::size_t end = reference.find_first_of(",;");
    return end == std::string_view::npos ? reference : reference.substr(0, end);
}

ResolvedReference ResolveReference(const std::string& documentFolder, std::string_view href,
                                   bool textData) {
    ResolvedReference resolved;
    if (const std::string_view payload = FindBase64Payload(href); !payload.empty()) {
        resolved.kind = ReferenceKind::kData;
        resolved.status = DecodeBase64(payload, resolved.data);
        if (resolved.status != kOk) {
            resolved.data.clear();
        }
        return resolved;
    }
    const std::string_view uri = Trim(href);
    // A data URI that gets past this test, for want of a comma or of `textData`, goes on to
    // LocalImagePath, which refuses its scheme.
    if (textData && uri.size() > 5 && EqualsNoCase(uri.substr(0, 5), "data:")) {
        if (const std::size_t comma = uri.find(','); comma != std::string_view::npos) {
            resolved.kind = ReferenceKind::kData;
            // NUL bytes are valid data here, so nothing is refused and the result needs no check.
            DecodePercent(uri.substr(comma + 1), resolved.data, false);
            return resolved;
        }
    }
    std::string reason;
    // Since the name ends at the first "," or ";", a file "a,b.png" is reached only with an
    // escape, as in "file:a%2Cb.png".
    std::optional<std::string> path = LocalImagePath(ReferenceHead(href), &reason);
    if (!path) {
        return Refused(std::move(reason));
    }
    LocatedFile located = LocateBelow(documentFolder, *path);
    // A new FileStanding value needs its own case, or it would run on below as a regular file.
    switch (located.standing) {
        case FileStanding::kRegular:
            break;
        case FileStanding::kMissing:
            return Refused("no such file");
        case FileStanding::kOutside:
            return Refused("the file is outside the document's folder");
        case FileStanding::kNotRegular:
            return Refused("not a regular file");
    }
    resolved.kind = ReferenceKind::kFile;
    resolved.path = std::move(*path);
    resolved.canonical = std::move(located.canonical);
    const std::size_t slash = resolved.canonical.rfind('/');
    // For "/a.png" the slash is at 0 and the cut would give "", which means the current folder;
    // "/" is given instead.
    resolved.folder = slash == 0 || slash == std::string::npos
                          ? std::string("/")
                          : resolved.canonical.substr(0, slash);
    return resolved;
}

}  // namespace svgf
