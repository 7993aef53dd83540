// svgfilter objects: loads the file into a drawing the CLI owns and prints
// every object, one JSON object per line, in enumeration order.
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "host/vector_clips.h"
#include "host/vector_kernel.h"
#include "host/vector_paint.h"
#include "tools/svgfilter/cli.h"
#include "tools/svgfilter/host_session.h"
#include "tools/svgfilter/object_json.h"

namespace svgf::cli {

namespace {

struct Listing {
    JsonWriter json;
};

// The nesting of the region that clips `object`, when it nests.
std::optional<ClipNesting> NestingOf(VectorHandle* handle, const ObjectHeader& object) {
    ClipNesting nesting;
    if (vkObjectClipRegion(handle, &object, &nesting.region) != kOk || nesting.region <= 0) {
        return std::nullopt;
    }
    std::int32_t within = 0, count = 0;
    if (vkGetClipRegion(handle, nesting.region, &within, nullptr, nullptr, 0, &count) != kOk) {
        return std::nullopt;
    }
    std::vector<std::int32_t> outlines(static_cast<std::size_t>(count));
    std::vector<std::int32_t> outlineWithin(static_cast<std::size_t>(count));
    vkGetClipRegion(handle, nesting.region, &within, outlines.data(), outlineWithin.data(), count,
                    &count);
    for (std::size_t i = 0; i < outlines.size(); ++i) {
        if (outlineWithin[i] > 0) {
            nesting.outlineWithin.emplace_back(outlines[i], outlineWithin[i]);
        }
    }
    // Regions lie only within older ones: the chain ends.
    for (std::int32_t w = within; w > 0 && nesting.within.size() < 64;) {
        nesting.within.push_back(w);
        std::int32_t next = 0, n = 0;
        if (vkGetClipRegion(handle, w, &next, nullptr, nullptr, 0, &n) != kOk || next >= w) {
            break;
        }
        w = next;
    }
    if (nesting.within.empty() && nesting.outlineWithin.empty()) {
        return std::nullopt;
    }
    return nesting;
}

std::int32_t PrintObject(VectorHandle* handle, const ObjectHeader* object, void* userData) {
    auto& listing = *static_cast<Listing*>(userData);
    ObjectHeader header;
    std::memcpy(&header, object, sizeof header);
    alignas(8) unsigned char record[kMaxObjectRecord] = {};
    const Status got = vkGetObjectRecord(handle, object, header.type, record);
    if (got != kOk) {
        return got;
    }
    listing.json.Clear();
    // The full paint, under its own key, with the opacities of its paint
    // group and the groups around it.
    VkObjectPaint paint{};
    const bool full = vkGetObjectPaint(handle, object, &paint) == kOk;
    std::vector<float> opacities;
    VkGroupPaint group{};
    for (std::uint32_t g = full ? paint.group : 0;
         g != 0 && vkGetPaintGroup(handle, g, &group) == kOk && opacities.size() < 64;
         g = group.parent) {
        opacities.push_back(group.opacity);
    }
    const std::optional<ClipNesting> clip = NestingOf(handle, *object);
    WriteObject(listing.json, header, record, full ? &paint : nullptr, opacities,
                clip ? &*clip : nullptr);
    const std::string& text = listing.json.text();
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fputc('\n', stdout);
    return kOk;
}

}  // namespace

int RunObjects(const CommandLine& line) {
    const OwnedDrawing drawing = NewDrawing();
    if (const auto exitCode = LoadCommandFile(line, drawing)) {
        return *exitCode;
    }
    Listing listing;
    if (const Status status = vkEnumerateObjects(drawing.get(), PrintObject, &listing, 0);
        status != kOk) {
        return ReportStatus(line.file, status);
    }
    return kExitOk;
}

}  // namespace svgf::cli
