// Where external images of a saved document go and what they are called.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace svgf {

// The folder for the external images of the document at `documentPath`: the
// path without the extension of its last component (a "." that starts the
// component is no extension). A name without an extension would give the
// document's own name, so "_images" is added to it instead.
std::string ImageFolderFor(std::string_view documentPath);

// The file name of the `number`th external image of a save (from 1):
// "Image00" and the number, as the ids of embedded images, and ".png".
std::string ImageFileName(std::int32_t number);

// The reference from the document to the file `name` in `folder`: "./", the
// folder's last component, "/" and the name (the folder stands beside the
// document).
std::string ImageReference(std::string_view folder, std::string_view name);

}  // namespace svgf
