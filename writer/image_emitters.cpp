// The SVGWriter's image elements.
#include "writer/svg_writer.h"

namespace svgf {

// The size is the difference of the corners: x0 10 and x1 50 give a width of 40. Unless stretched
// is set, SVG's default applies and the picture keeps its proportions inside that box.
void SVGWriter::writeImageFile(const char* id, const Placement& placement,
                               std::string_view reference, bool stretched) {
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
}

// Writes a size but no position, so the image sits at the origin of its user space, and the
// placement's corner counts only towards the size.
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
    // The value goes out through append, quotes included, so the caller must pass real base64.
    append("\"data:image/png;base64,\r\n");
    append(base64);
    append("\" ");
    append("/>");
}

void SVGWriter::writeDesc(std::string_view text) {
    startTag("desc", true);
    characterData(text);
    endTag("desc");
}

void SVGWriter::writeUse(const Placement* placement, std::string_view href) {
    emptyTag("use", false);
    if (placement != nullptr) {
        position(placement->x0, placement->y0);
        // An empty or reversed box writes the position alone, and the target then keeps its own
        // size.
        if (placement->x0 < placement->x1 && placement->y0 < placement->y1) {
            size(placement->x1 - placement->x0, placement->y1 - placement->y0);
        }
    }
    attributeName("xlink:href");
    std::string target = "#";
    target += href;
    stringValue(target);
    endEmptyTag();
}

}  // namespace svgf
