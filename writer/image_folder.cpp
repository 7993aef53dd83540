/*
 * Derives both image paths from text alone, without touching the disk.
 */
#include "writer/image_folder.h"

namespace svgf {

std::string ImageFolderFor(std::string_view documentPath) {
    const std::size_t slash = documentPath.find_last_of("/\\");
    const std::size_t nameStart = slash == std::string_view::npos ? 0 : slash + 1;
    const std::size_t dot = documentPath.rfind('.');
    // A dot in a folder name does not count: "a.b/pic" gives "a.b/pic_images".
    if (dot != std::string_view::npos && dot > nameStart) {
        return std::string(documentPath.substr(0, dot));
    }
    std::string folder(documentPath);
    folder.append("_images");
    return folder;
}

std::string ImageReference(std::string_view copyPath) {
    const std::size_t last = copyPath.find_last_of("/\\");
    if (last == std::string_view::npos || last == 0) {
        return {};
    }
    // Starts before the separator just found, which cannot be at 0 here. "/home/pic/a.png" gives
    // "./pic/a.png".
    const std::size_t before = copyPath.find_last_of("/\\", last - 1);
    if (before == std::string_view::npos || before < 2) {
        return {};
    }
    std::string reference(1, '.');
    reference.append(copyPath.substr(before));
    return reference;
}

}  // namespace svgf
