#include "tools/svgfilter/object_json.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>

namespace svgf::cli {

namespace {

// A copy of the record as its type, read from the kernel's bytes.
template <typename R>
R As(const void* record) {
    R r;
    // memcpy puts no alignment demand on `record`, but it reads sizeof(R) bytes regardless, so R
    // must be the record's real type. Pointers inside are copied as they are and still lead to the
    // original arrays and text, which must stay alive while the JSON is written.
    std::memcpy(&r, record, sizeof r);
    return r;
}

// "#RRGGBB" from a Windows colour (red in the low byte).
std::string Colour(std::uint32_t colour) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string text = "#";
    // Lowest byte first: 0x000080FF yields FF, 80, 00 and so "#FF8000".
    for (const int shift : {0, 8, 16}) {
        const unsigned byte = (colour >> shift) & 0xFF;
        text += kHex[byte >> 4];
        text += kHex[byte & 0xF];
    }
    return text;
}

// Writes a bare [x,y], so a key or an open array has to come before it. A coordinate that is not
// finite becomes null, which keeps the pair at two elements.
void Point(JsonWriter& json, const VkPoint& p) {
    json.BeginArray();
    json.Number(p.x);
    json.Number(p.y);
    json.EndArray();
}

void Points(JsonWriter& json, const char* key, const VkPoint* points, std::int32_t count) {
    json.Key(key);
    json.BeginArray();
    // A null array gives [] whatever the count says, and so does a count of zero or less.
    for (std::int32_t i = 0; points != nullptr && i < count; ++i) {
        VkPoint p;
        // Copied by bytes, so the array needs no particular alignment.
        std::memcpy(&p, points + i, sizeof p);
        Point(json, p);
    }
    json.EndArray();
}

void PointKey(JsonWriter& json, const char* key, const VkPoint& p) {
    json.Key(key);
    Point(json, p);
}

// Keeps the order of a and b: corners come out as stored, not sorted into top left and bottom
// right.
void TwoPoints(JsonWriter& json, const char* key, const VkPoint& a, const VkPoint& b) {
    json.Key(key);
    json.BeginArray();
    Point(json, a);
    Point(json, b);
    json.EndArray();
}

// Writes a key with a nested object, so the writer has to be directly inside an object when this
// is called. Style and width stay the stored numbers.
void Pen(JsonWriter& json, const PenRecord& pen) {
    json.Key("pen");
    json.BeginObject();
    json.Key("style");
    json.Int(pen.style);
    json.Key("width");
    json.Int(pen.width);
    json.Key("colour");
    json.String(Colour(pen.colour));
    json.EndObject();
}

void Brush(JsonWriter& json, const BrushRecord& brush) {
    json.Key("brush");
    json.BeginObject();
    json.Key("style");
    json.Int(brush.style);
    json.Key("colour");
    json.String(Colour(brush.colour));
    json.Key("hatch");
    json.Int(brush.hatch);
    json.EndObject();
}

void IntKey(JsonWriter& json, const char* key, std::int64_t value) {
    json.Key(key);
    json.Int(value);
}

void NumberKey(JsonWriter& json, const char* key, double value) {
    json.Key(key);
    json.Number(value);
}

void Text(JsonWriter& json, const TextObject& t) {
    PointKey(json, "anchor", t.anchor);
    json.Key("text");
    // A null text becomes "", so the key is present for every text object.
    json.String(t.text != nullptr ? std::string_view(t.text) : std::string_view());
    IntKey(json, "textFlags", t.textFlags);
    NumberKey(json, "fontSize", t.fontSize);
    json.Key("face");
    // The name sits in a fixed array and may fill it without a closing zero; strnlen stops at the
    // array's size.
    json.String(
        std::string_view(t.font.lfFaceName, strnlen(t.font.lfFaceName, sizeof t.font.lfFaceName)));
    IntKey(json, "weight", t.font.lfWeight);
    // The font's flags as stored (bytes, 0 or 1), like every other field.
    IntKey(json, "italic", t.font.lfItalic);
    IntKey(json, "underline", t.font.lfUnderline);
    IntKey(json, "escapement", t.font.lfEscapement);
    Pen(json, t.pen);
    Brush(json, t.brush);
}

// Adds keys to the object that WriteObject has open. `type` has to describe `record` truthfully,
// as it alone decides how the bytes are read.
void Body(JsonWriter& json, std::int32_t type, const void* record) {
    switch (type) {
        case kObjPoint: {
            const auto r = As<PointObject>(record);
            // Passed as an array of one, so "points" is a list of pairs here too: [[x,y]].
            Points(json, "points", &r.point, 1);
            break;
        }
        case kObjLine: {
            const auto r = As<LineObject>(record);
            TwoPoints(json, "points", r.from, r.to);
            Pen(json, r.pen);
            break;
        }
        case kObjRectangle: {
            const auto r = As<RectangleObject>(record);
            TwoPoints(json, "points", r.corner1, r.corner2);
            Pen(json, r.pen);
            Brush(json, r.brush);
            break;
        }
        case kObjPolyline:
        case kObjPolyBezier:
        case kObjSpline:
        case kObjClosedSpline: {
            // The four types are read through one record layout.
            const auto r = As<PolylineObject>(record);
            Points(json, "points", r.points, r.count);
            // The other three types come out without a "pen" key, so a reader of the JSON cannot
            // count on it.
            if (type == kObjPolyline) {
                Pen(json, r.pen);
            }
            break;
        }
        case kObjPolygon: {
            const auto r = As<PolygonObject>(record);
            Points(json, "points", r.points, r.count);
            Pen(json, r.pen);
            Brush(json, r.brush);
            IntKey(json, "fillMode", r.fillMode);
            break;
        }
        case kObjEllipse: {
            const auto r = As<EllipseObject>(record);
            PointKey(json, "centre", r.centre);
            NumberKey(json, "rx", r.rx);
            NumberKey(json, "ry", r.ry);
            Pen(json, r.pen);
            Brush(json, r.brush);
            break;
        }
        case kObjCircle: {
            const auto r = As<CircleObject>(record);
            PointKey(json, "centre", r.centre);
            NumberKey(json, "radius", r.radius);
            Pen(json, r.pen);
            Brush(json, r.brush);
            break;
        }
        case kObjPath: {
            const auto r = As<PathObject>(record);
            Points(json, "points", r.points, r.count);
            json.Key("kinds");
            json.BeginArray();
            // Runs parallel to "points", one number for each. The two pointers are tested
            // separately, so a path without kinds gives [] beside a filled "points".
            for (std::int32_t i = 0; r.kinds != nullptr && i < r.count; ++i) {
                json.Int(r.kinds[i]);
            }
            json.EndArray();
            Pen(json, r.pen);
            Brush(json, r.brush);
            break;
        }
        case kObjText:
            Text(json, As<TextObject>(record));
            break;
        case kObjRaster: {
            const auto r = As<RasterObject>(record);
            TwoPoints(json, "corners", r.corner1, r.corner2);
            // Gives the size alone; the pixels are not written.
            json.Key("bitmap");
            json.BeginObject();
            IntKey(json, "width", r.bitmap.width);
            IntKey(json, "height", r.bitmap.height);
            json.EndObject();
            break;
        }
        case kObjGroupPlacement: {
            const auto r = As<GroupPlacementObject>(record);
            json.Key("translate");
            Point(json, r.translation);
            json.Key("scale");
            Point(json, r.scale);
            // Of the rotation only z is written, as a plain number and not a pair.
            NumberKey(json, "rotate", r.rotation.z);
            IntKey(json, "groupId", r.group.value);
            break;
        }
        default:
            // An unknown type ends here as well and keeps just its common fields, so the output is
            // still valid JSON.
            break;  // elliptic curves and markers: no points of their own
    }
}

}  // namespace

namespace {

constexpr const char* kPaintKinds[] = {"none", "colour", "linear", "radial", "hatch", "pattern"};
constexpr const char* kCaps[] = {"butt", "round", "square"};
constexpr const char* kJoins[] = {"miter", "round", "bevel"};
constexpr const char* kSpreads[] = {"pad", "reflect", "repeat"};

void Numbers(JsonWriter& json, const char* key, const double* values, std::size_t count) {
    json.Key(key);
    json.BeginArray();
    for (std::size_t i = 0; i < count; ++i) {
        json.Number(values[i]);
    }
    json.EndArray();
}

void Source(JsonWriter& json, const char* key, const VkPaintSource& s) {
    json.Key(key);
    json.BeginObject();
    json.Key("kind");
    json.String(s.kind >= 0 && s.kind <= kVkPaintPattern ? kPaintKinds[s.kind] : "unknown");
    if (s.kind == kVkPaintPattern) {
        // The tile's group, its rectangle in pattern space and that space's
        // map into the drawing.
        IntKey(json, "tileGroup", static_cast<std::int64_t>(s.colour));
        NumberKey(json, "alpha", s.alpha);
        double geometry[6], matrix[6];
        std::memcpy(geometry, &s.geometry, sizeof geometry);
        std::memcpy(matrix, &s.matrix, sizeof matrix);
        Numbers(json, "tile", geometry, 4);
        Numbers(json, "matrix", matrix, 6);
        json.EndObject();
        return;
    }
    json.Key("colour");
    json.String(Colour(s.colour));
    NumberKey(json, "alpha", s.alpha);
    if (s.kind == kVkPaintLinear || s.kind == kVkPaintRadial) {
        json.Key("spread");
        json.String(kSpreads[std::clamp(s.spread, 0, 2)]);
        // Copies: the packed record's doubles may sit at any address.
        double geometry[6], matrix[6];
        std::memcpy(geometry, &s.geometry, sizeof geometry);
        std::memcpy(matrix, &s.matrix, sizeof matrix);
        Numbers(json, "geometry", geometry, s.kind == kVkPaintLinear ? 4 : 6);
        Numbers(json, "matrix", matrix, 6);
        json.Key("stops");
        json.BeginArray();
        for (std::int32_t i = 0; i < s.stopCount; ++i) {
            json.BeginObject();
            NumberKey(json, "offset", s.stops[i].offset);
            json.Key("colour");
            json.String(Colour(s.stops[i].colour));
            NumberKey(json, "alpha", s.stops[i].alpha);
            json.EndObject();
        }
        json.EndArray();
    }
    json.EndObject();
}

void FullPaint(JsonWriter& json, const VkObjectPaint& p, std::span<const float> opacities) {
    json.Key("paint");
    json.BeginObject();
    Source(json, "fill", p.fill);
    Source(json, "stroke", p.stroke);
    NumberKey(json, "strokeWidth", p.strokeWidth);
    json.Key("cap");
    json.String(kCaps[std::clamp(p.cap, 0, 2)]);
    json.Key("join");
    json.String(kJoins[std::clamp(p.join, 0, 2)]);
    NumberKey(json, "miterLimit", p.miterLimit);
    Numbers(json, "dashes", p.dashes, static_cast<std::size_t>(std::max(0, p.dashCount)));
    NumberKey(json, "dashOffset", p.dashOffset);
    json.Key("fillRule");
    json.String(p.evenOdd ? "evenodd" : "nonzero");
    // Only when set: the stroke under the fill, a stroke that keeps its width.
    if ((p.flags & kVkPaintStrokeFirst) != 0) {
        json.Key("strokeFirst");
        json.Bool(true);
    }
    if ((p.flags & kVkPaintNonScalingStroke) != 0) {
        json.Key("nonScalingStroke");
        json.Bool(true);
    }
    IntKey(json, "paintGroup", p.group);
    json.Key("groupOpacity");
    json.BeginArray();
    for (const float o : opacities) {
        json.Number(o);
    }
    json.EndArray();
    json.EndObject();
}

}  // namespace

void WriteObject(JsonWriter& json, const ObjectHeader& header, const void* record,
                 const VkObjectPaint* paint, std::span<const float> groupOpacities,
                 const ClipNesting* clip) {
    json.BeginObject();
    IntKey(json, "type", header.type);
    IntKey(json, "id", header.id);
    IntKey(json, "flags", header.flags);
    IntKey(json, "clip", header.clip);
    json.Key("group");
    if (header.group.value == 0) {
        json.Null();
    } else {
        json.Int(header.group.value);
    }
    if (record != nullptr) {
        Body(json, header.type, record);
    }
    if (paint != nullptr) {
        FullPaint(json, *paint, groupOpacities);
    }
    if (clip != nullptr) {
        json.Key("clipRegion");
        json.BeginObject();
        IntKey(json, "region", clip->region);
        json.Key("within");
        json.BeginArray();
        for (const std::int32_t w : clip->within) {
            json.Int(w);
        }
        json.EndArray();
        json.Key("outlineWithin");
        json.BeginArray();
        for (const auto& [outline, region] : clip->outlineWithin) {
            json.BeginArray();
            json.Int(outline);
            json.Int(region);
            json.EndArray();
        }
        json.EndArray();
        json.EndObject();
    }
    json.EndObject();
}

}  // namespace svgf::cli
