/*
 * Derives the image folder, file names and references from strings alone, without touching the
 * disk.
 */
#include "writer/image_folder.h"

namespace svgf {

std::string ImageFolderFor(std::string_view documentPath) {
    const std::size_t slash = documentPath.find_last_of("/\\");
    const std::size_t nameStart = slash == std::string_view::npos ? 0 : slash + 1;
    const std::size_t dot = documentPath.rfind('.');
    // A dot in a directory is ignored: "a.b/doc" has its dot before nameStart and becomes
    // "a.b/doc_images".
    if (dot != std::string_view::npos && dot > nameStart) {
        return std::string(documentPath.substr(0, dot));
    }
    std::string folder(documentPath);
    folder.append("_images");
    return folder;
}

std::string ImageFileName(std::int32_t number) {
    // The zeros are fixed, not padding: 12 gives "Image0012.png".
    return "Image00" + std::to_string(number) + ".png";
}

std::string ImageReference(std::string_view folder, std::string_view name) {
    // "out/doc" and "Image001.png" give "./doc/Image001.png".
    const std::size_t slash = folder.find_last_of("/\\");
    const std::string_view last =
        slash == std::string_view::npos ? folder : folder.substr(slash + 1);
    std::string reference = "./";
    reference.append(last);
    reference.push_back('/');
    reference.append(name);
    return reference;
}

}  // namespace svgf
