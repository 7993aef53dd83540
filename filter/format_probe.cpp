#include "filter/format_probe.h"

#include <string>

#include "base/ascii.h"
#include "filter/limits.h"
#include "host/imaging_kernel.h"

namespace svgf {

namespace {

constexpr std::size_t kNone = std::string_view::npos;
constexpr std::string_view kDeclaration = "<?xml";
constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
// Bytes read first: enough for a declaration at byte 0 or 3.
constexpr std::size_t kFirstRead = 8;

bool HasAt(std::string_view text, std::size_t at, std::string_view what) {
    return at <= text.size() && text.substr(at).starts_with(what);
}

// Index just past the end of the construct that starts at `at` and ends
// with `close`, kNone when it does not end within `text`.
std::size_t PastClose(std::string_view text, std::size_t at, std::string_view close) {
    const std::size_t found = text.find(close, at);
    return found == kNone ? kNone : found + close.size();
}

// Index just past the DOCTYPE that starts at `at`: quoted literals, and
// comments and processing instructions inside the internal subset, may hold
// any of the characters that end it.
std::size_t PastDoctype(std::string_view text, std::size_t at) {
    bool subset = false;
    std::size_t i = at + std::string_view("<!DOCTYPE").size();
    while (i != kNone && i < text.size()) {
        const char c = text[i];
        if (c == '"' || c == '\'') {
            i = PastClose(text, i + 1, std::string_view(&c, 1));
        } else if (subset && HasAt(text, i, "<!--")) {
            i = PastClose(text, i + 4, "-->");
        } else if (subset && HasAt(text, i, "<?")) {
            i = PastClose(text, i + 2, "?>");
        } else if (c == '[' || c == ']') {
            subset = c == '[';
            ++i;
        } else if (c == '>' && !subset) {
            return i + 1;
        } else {
            ++i;
        }
    }
    return kNone;
}

// Whether the tag whose name starts at `at` is named svg, alone or after a
// namespace prefix, and its name ends within `text`.
bool IsSvgStartTag(std::string_view text, std::size_t at) {
    std::size_t end = at;
    while (end < text.size() && !IsWhiteSpace(text[end]) && text[end] != '>' && text[end] != '/') {
        ++end;
    }
    if (end == text.size()) {
        return false;
    }
    const std::string_view name = text.substr(at, end - at);
    if (name == "svg") {
        return true;
    }
    const std::size_t colon = name.find(':');
    return colon != kNone && colon > 0 && name.substr(colon + 1) == "svg";
}

// Whether the first markup from `at` on, past white space, comments,
// processing instructions and one DOCTYPE, is an svg start tag.
bool FirstMarkupIsSvg(std::string_view text, std::size_t at) {
    bool doctype = false;
    std::size_t i = at;
    while (i != kNone) {
        while (i < text.size() && IsWhiteSpace(text[i])) {
            ++i;
        }
        if (i >= text.size() || text[i] != '<') {
            return false;
        }
        if (HasAt(text, i, "<!--")) {
            i = PastClose(text, i + 4, "-->");
        } else if (HasAt(text, i, "<?")) {
            // A declaration opens a document or is malformed: never here.
            const std::size_t after = i + kDeclaration.size();
            if (HasAt(text, i, kDeclaration) &&
                (after >= text.size() || IsWhiteSpace(text[after]) || text[after] == '?')) {
                return false;
            }
            i = PastClose(text, i + 2, "?>");
        } else if (HasAt(text, i, "<!DOCTYPE")) {
            if (doctype) {
                return false;
            }
            doctype = true;
            i = PastDoctype(text, i);
        } else {
            return IsSvgStartTag(text, i + 1);
        }
    }
    return false;
}

// The characters of UTF-16 text after its byte-order mark, one byte each:
// those outside ASCII become 0x80, which no markup the probe looks for holds.
std::string NarrowUtf16(std::string_view head, bool bigEndian) {
    std::string narrow;
    narrow.reserve(head.size() / 2);
    for (std::size_t i = 2; i + 1 < head.size(); i += 2) {
        const auto first = static_cast<unsigned char>(head[i]);
        const auto second = static_cast<unsigned char>(head[i + 1]);
        const unsigned unit = bigEndian ? (first << 8 | second) : (second << 8 | first);
        narrow.push_back(unit < 0x80 ? static_cast<char>(unit) : '\x80');
    }
    return narrow;
}

}  // namespace

ProbeVerdict ProbeHead(std::string_view head) {
    if (head.starts_with(kDeclaration)) {
        return {kOk, 0};
    }
    if (head.size() >= kFirstRead && head.substr(3).starts_with(kDeclaration)) {
        return {kOk, 3};
    }
    const bool littleEndian = head.starts_with("\xFF\xFE");
    if (littleEndian || head.starts_with("\xFE\xFF")) {
        const std::string narrow = NarrowUtf16(head, !littleEndian);
        if (narrow.starts_with(kDeclaration) || FirstMarkupIsSvg(narrow, 0)) {
            return {kOk, 0};
        }
        return {};
    }
    const std::size_t start = head.starts_with(kUtf8Mark) ? kUtf8Mark.size() : 0;
    if (FirstMarkupIsSvg(head, start)) {
        return {kOk, static_cast<std::int64_t>(start)};
    }
    return {};
}

Status ProbeFormat(std::int32_t file) {
    const std::int64_t start = ikSeek(file, 0, 1);
    if (start < 0) {
        return kReadFailed;
    }
    // Most files are decided by their first eight bytes; the rest of the
    // look-ahead is read only for files without a declaration.
    std::string head(kFirstRead, '\0');
    std::int32_t got = ikRead(file, head.data(), static_cast<std::int32_t>(head.size()));
    std::size_t total = got > 0 ? static_cast<std::size_t>(got) : 0;
    head.resize(total);
    ProbeVerdict verdict = ProbeHead(head);
    if (verdict.status != kOk && total == kFirstRead) {
        // The kernel's read fills the buffer unless the file ends first.
        head.resize(limits::kProbeLookAheadBytes);
        got = ikRead(file, head.data() + total, static_cast<std::int32_t>(head.size() - total));
        total += got > 0 ? static_cast<std::size_t>(got) : 0;
        head.resize(total);
        verdict = ProbeHead(head);
    }
    if (ikSeek(file, start + verdict.skip, 0) < 0) {
        return kReadFailed;
    }
    return verdict.status;
}

}  // namespace svgf
