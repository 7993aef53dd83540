// From an image's `href` to the local file it names.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace svgf {

// The file path that `href` names: a plain name as it stands, a "file:" URI
// ("file:name", "file:/path", "file:///path", "file://localhost/path") as its
// path with %XX escapes decoded. Nothing for an empty reference, a reference
// into the document ("#..."), a URI of any other scheme, a file URI of
// another host, or an escape that decodes to a NUL byte.
std::optional<std::string> LocalImagePath(std::string_view href);

}  // namespace svgf
