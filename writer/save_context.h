// What the per-object callback works with during one save.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "host/vector_paint.h"
#include "host/vector_records.h"
#include "writer/coordinate_mapping.h"
#include "writer/glyph_runs.h"
#include "writer/group_placement.h"
#include "writer/svg_writer.h"

namespace svgf {

inline constexpr std::int32_t kEmbedImages = 289;

struct SaveContext {
    VkPoint lowerCorner{};
    VkPoint upperCorner{};
    CoordinateMapping mapping;
    // Pixels of the saved root's size per document unit (its viewBox's fit),
    // what a non-scaling stroke's width is measured in.
    double rootScale = 1.0;
    SVGWriter* writer = nullptr;
    std::int32_t imageMode = 0;   // kEmbedImages, or external image files
    std::int32_t imageCount = 0;  // embedded images written so far

    // External images: the folder once made, how many files were written
    // into it and their paths (removed again when the save fails).
    std::string imageFolder;
    std::int32_t imageFileCount = 0;
    std::vector<std::string> imageFiles;
    // Pictures encoded as PNG so far, by the pixel storage they came from
    // (objects showing one picture share it), and their bytes in all.
    std::map<const void*, std::vector<std::uint8_t>> encodedPictures;
    std::size_t encodedBytes = 0;

    // Placements of the groups, the group whose `g` elements are open, and
    // how many are open.
    std::map<std::uint64_t, PlacementSteps> placements;
    std::optional<std::uint64_t> openGroup;
    int openTags = 0;

    // The full paint of the object being written, when it has one; the ids
    // of the gradients written for it; the paint groups whose `g` elements
    // are open, outermost first; gradients written so far.
    std::optional<VkObjectPaint> paint;
    std::string fillServer;
    std::string strokeServer;
    std::vector<std::uint32_t> paintGroups;
    std::int32_t gradientCount = 0;
    // Filters and masks written so far, and the mask of each paint group
    // written as one, by group.
    std::int32_t effectCount = 0;
    std::map<std::uint32_t, std::string> effectNames;
    // The groups that feImage primitives draw, and the picture each holds
    // (the first, as base64 PNG) for a primitive that fits a picture.
    std::map<std::uint32_t, std::string> groupPictures;
    std::vector<std::uint32_t> imageGroups;
    std::vector<double> dashes;  // the exact dashes of the stroke being written

    // Lines of texts set along them written so far.
    std::int32_t textPathCount = 0;

    // Whether the drawing holds full paint (found on first need); the clip
    // regions met so far, each by the region written as the clipPath it
    // refers to (regions alike share one), and the regions written, by
    // what they hold.
    std::optional<bool> fullDrawing;
    std::map<std::int32_t, std::int32_t> clipNames;
    std::map<std::string, std::int32_t> clipContents;

    // Glyphs of one style waiting to be written as one text.
    GlyphRun glyphs;
    // The full paint every glyph of that run has; none for classic glyphs.
    std::optional<VkObjectPaint> glyphPaint;

    // Working lists, kept from object to object.
    std::vector<double> coordinates;
    std::vector<OutputPoint> points;
    std::vector<PathOp> operations;
};

}  // namespace svgf
