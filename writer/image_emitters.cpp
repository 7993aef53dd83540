// The SVGWriter's image elements.
#include "platform/file_system.h"
#include "writer/image_folder.h"
#include "writer/svg_writer.h"

namespace svgf {

// Every step that can fail comes before startTag, so false means that no part of the element was
// written. On true the start tag is finished, but no end tag has been written here. Without
// copyImages the path is used as the reference unchanged.
bool SVGWriter::writeImageFile(const char* id, const Placement& placement, const std::string& path,
                               bool stretched) {
    std::string reference = path;
    if (options_.copyImages) {
        const std::string folder = ImageFolderFor(path_);
        if (CreateDirectory(folder) == DirectoryResult::kFailed) {
            return false;
        }
        // The file name is what follows the last separator; a path without one, or with its only
        // one at the very start, is refused.
        const std::size_t slash = path.find_last_of("/\\");
        if (slash == std::string::npos || slash == 0) {
            return false;
        }
        // Images with the same file name from different folders get the same copy path.
        const std::string copy = folder + "/" + path.substr(slash + 1);
        reference = ImageReference(copy);
        // A reference to a copy that is not there would show nothing: such
        // an image is left out like one that cannot be placed.
        if (reference.empty() || !CopyFile(path, copy)) {
            return false;
        }
    }
    startTag("image", false);
    if (id != nullptr) {
        attributeName("id");
        stringValue(id);
    }
    position(placement.x0, placement.y0);
    size(placement.x1 - placement.x0, placement.y1 - placement.y0);
    if (stretched) {
        attributeName("preserveAspectRatio");
        stringValue("none");
    }
    attributeName("xlink:href");
    stringValue(reference);
    endStartTag();
    return true;
}

// Embeds the picture in the document itself, so no folder or file is involved. `base64` goes out
// as it is and must already be encoded.
void SVGWriter::writeImageData(const char* id, const Placement& placement, std::string_view base64,
                               bool stretched) {
    startTag("image", false);
    if (id != nullptr) {
        attributeName("id");
        stringValue(id);
    }
    size(placement.x1 - placement.x0, placement.y1 - placement.y0);
    if (stretched) {
        attributeName("preserveAspectRatio");
        stringValue("none");
    }
    // The data starts on a line of its own; base64 text needs no escaping.
    attributeName("xlink:href");
    append("\"data:image/png;base64,\r\n");
    append(base64);
    append("\" ");
    // Closes the element at once, unlike writeImageFile, so no end tag may follow.
    append("/>");
}

void SVGWriter::writeDesc(std::string_view text) {
    startTag("desc", true);
    characterData(text);
    endTag("desc");
}

// A null placement writes neither position nor size. A box that is empty or inverted in either
// direction still gives its position, but no size.
void SVGWriter::writeUse(const Placement* placement, std::string_view href) {
    emptyTag("use", false);
    if (placement != nullptr) {
        position(placement->x0, placement->y0);
        if (placement->x0 < placement->x1 && placement->y0 < placement->y1) {
            size(placement->x1 - placement->x0, placement->y1 - placement->y0);
        }
    }
    attributeName("xlink:href");
    // The "#" makes the name a reference within the same document, so `href` is passed without it.
    std::string target = "#";
    target += href;
    stringValue(target);
    endEmptyTag();
}

}  // namespace svgf
