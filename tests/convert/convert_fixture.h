// Converts SVG text through the element table into a drawing and reads the
// objects back through the vector kernel's enumeration, as a host would.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "convert/convert_table.h"
#include "filter/host_fixture.h"
#include "host/vector_kernel.h"
#include "svgdoc/parse_document.h"

namespace svgf::test {

// One object as the kernel holds it: its record and copies of its arrays.
struct HeldObject {
    std::vector<std::uint8_t> record;
    std::vector<VkPoint> points;
    std::vector<std::uint8_t> kinds;

    std::int32_t type() const { return header().type; }
    ObjectHeader header() const { return As<ObjectHeader>(); }
    template <typename R>
    R As() const {
        R r{};
        std::memcpy(&r, record.data(), std::min(sizeof r, record.size()));
        return r;
    }
};

struct Drawn {
    HostHandle host;
    Status status = 0;
    std::vector<HeldObject> objects;

    std::vector<std::int32_t> Types() const {
        std::vector<std::int32_t> types;
        for (const HeldObject& o : objects) {
            types.push_back(o.type());
        }
        return types;
    }
    // The objects other than the viewport frame (flag 0x10 and no identifier
    // recorded for an element).
    std::vector<const HeldObject*> Shapes() const {
        std::vector<const HeldObject*> out;
        for (const HeldObject& o : objects) {
            if ((o.header().flags & kFlagClip) == 0) {
                out.push_back(&o);
            }
        }
        return out;
    }
    void Extents(VkPoint& lower, VkPoint& upper) const {
        vkGetExtents(host.handle, &lower, &upper);
    }
};

namespace detail {

inline std::int32_t Collect(VectorHandle* handle, const ObjectHeader* object, void* userData) {
    auto* drawn = static_cast<Drawn*>(userData);
    HeldObject held;
    held.record.resize(static_cast<std::size_t>(object->size));
    const Status s = vkGetObjectRecord(handle, object, object->type, held.record.data());
    if (s != kOk) {
        return s;
    }
    auto copyArrays = [&](const VkPoint* points, std::int32_t count, const std::uint8_t* kinds) {
        if (count > 0 && points != nullptr) {
            held.points.assign(points, points + count);
        }
        if (count > 0 && kinds != nullptr) {
            held.kinds.assign(kinds, kinds + count);
        }
    };
    switch (object->type) {
        case kObjPolyline:
        case kObjPolygon: {
            const auto r = held.As<PolylineObject>();
            copyArrays(r.points, r.count, nullptr);
            break;
        }
        case kObjPath: {
            const auto r = held.As<PathObject>();
            copyArrays(r.points, r.count, r.kinds);
            break;
        }
        default:
            break;
    }
    drawn->objects.push_back(std::move(held));
    return kOk;
}

}  // namespace detail

// Parses `xml`, converts it into a fresh drawing and collects its objects;
// strictly in the classic profile unless `tolerant`; the full profile is
// always tolerant.
inline std::unique_ptr<Drawn> ConvertSvg(std::string_view xml, Profile profile = Profile::kClassic,
                                         bool tolerant = false) {
    auto drawn = std::make_unique<Drawn>();
    ParseContext context;
    context.profile = profile;
    context.diagnostics.tolerant = tolerant || profile == Profile::kFull;
    drawn->status = ParseBuffer(context, xml);
    if (drawn->status != kOk) {
        return drawn;
    }
    drawn->status = ConvertTable(drawn->host.handle, context);
    const Status s = vkEnumerateObjects(drawn->host.handle, detail::Collect, drawn.get(), 0);
    EXPECT_EQ(s, kOk);
    return drawn;
}

// An svg root of 100 by 100 around `body`.
inline std::string Doc(std::string_view body,
                       std::string_view root = R"(width="100" height="100")") {
    std::string text = "<svg xmlns=\"http://www.w3.org/2000/svg\" ";
    text += root;
    text += '>';
    text += body;
    text += "</svg>";
    return text;
}

}  // namespace svgf::test
