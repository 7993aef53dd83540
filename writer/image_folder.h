// Where external images of a saved document go.
#pragma once

#include <string>
#include <string_view>

namespace svgf {

// The folder for the external images of the document at `documentPath`: the
// path without the extension of its last component (a "." that starts the
// component is no extension). A name without an extension would give the
// document's own name, so "_images" is added to it instead.
std::string ImageFolderFor(std::string_view documentPath);

// The reference from the document to `copyPath` (folder "/" name): ".", the
// separator before the folder's last component, that component, "/" and the
// name. Empty when the path has no such separator past its first two
// characters.
std::string ImageReference(std::string_view copyPath);

}  // namespace svgf
