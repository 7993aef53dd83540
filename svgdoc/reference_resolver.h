// From a reference that a document makes (an image's href today; style
// sheets and other documents later) to what it stands for: bytes carried in
// the reference itself, a local file confined to the document's folder, or a
// refusal that says why. Every external reference is resolved here.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/status.h"

namespace svgf {

enum class ReferenceKind : std::uint8_t {
    kData,     // the bytes are in the reference (a data URI)
    kFile,     // a regular file at or below the document's folder
    kRefused,  // nothing to read; `reason` says why
};

struct ResolvedReference {
    ReferenceKind kind = ReferenceKind::kRefused;
    // kData: the decoded bytes, and kBadPicture for malformed base64 (the
    // bytes then empty).
    std::vector<std::uint8_t> data;
    Status status = kOk;
    // kFile: the file as the reference names it (relative to the document's
    // folder, or absolute), its absolute name with every link resolved, and
    // the folder that holds it (where the names it makes are looked for).
    std::string path;
    std::string canonical;
    std::string folder;
    // kRefused: the reason in words, such as "the scheme https: is not read".
    std::string reason;
};

// What `href` stands for in a document whose files are looked for in
// `documentFolder` ("" is the current folder). A reference with a piece
// "base64" (after its first piece, when split at "," and ";") carries base64
// data; with `textData` (the full profile) a "data:" URI without one carries
// its %XX-escaped text after the first ",". Anything else names a file by
// what stands before its first "," or ";" (LocalImagePath), which must be a
// regular file at or below the folder.
ResolvedReference ResolveReference(const std::string& documentFolder, std::string_view href,
                                   bool textData);

// The file path that `href` names: a plain name as it stands, a "file:" URI
// ("file:name", "file:/path", "file:///path", "file://localhost/path") as its
// path with %XX escapes decoded. Nothing for an empty reference, a reference
// into the document ("#..."), a URI of any other scheme, a file URI of
// another host, or an escape that decodes to a NUL byte; `reason`, when
// given, then says which.
std::optional<std::string> LocalImagePath(std::string_view href, std::string* reason = nullptr);

// The payload of a reference written as pieces split at "," and ";": the piece
// after the first piece equal to "base64" (the first piece, the scheme and
// media type, is never looked at). Empty when there is none.
std::string_view FindBase64Payload(std::string_view reference);

// The reference up to its first "," or ";".
std::string_view ReferenceHead(std::string_view reference);

}  // namespace svgf
