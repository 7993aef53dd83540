/*
 * Turns each object that the kernel enumerates into SVG elements and returns a status for it.
 * Single-character texts are not written at once: they gather in the context's glyph run, which is
 * flushed when the style, group or paint changes or another drawn object arrives. Everything else
 * is written directly, inside the `g` of its group and, where it has one, a `g` for its clip. The
 * run, the current paint and the open group live in SaveContext between calls, so the order of
 * flushing, preparing paint and entering a group matters. After the last object a run and a group
 * may still be pending; the run has to be flushed before the group is closed.
 */
#include "writer/object_callback.h"

#include "writer/clip_writer.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <optional>

#include "host/vector_text_store.h"
#include "writer/full_paint_writer.h"
#include "writer/full_text_writer.h"
#include "writer/object_writers.h"

namespace svgf {

namespace {

// A contiguous range plus the two spline types. With the type numbers given in object_writers.h,
// 15 (raster), 18 and 19 (splines) pass, while 16 and 17 do not. A new type numbered inside the
// range would pass here and then reach the default case of WriteShape, which writes nothing.
bool IsWritten(std::int32_t type) {
    return (type >= kObjPoint && type <= kObjRaster) || type == kObjSpline ||
           type == kObjClosedSpline;
}

// Expects the context's paint and group to be set up for this object already, because StrokeOf and
// FillOf read the paint from the context. The record's type picks the union member that may be
// read.
Status WriteShape(SaveContext& context, VectorHandle* handle, const ObjectRecord& record) {
    SVGWriter& writer = *context.writer;
    const CoordinateMapping& mapping = context.mapping;
    switch (record.header.type) {
        case kObjPoint: {
            const StrokeStyle stroke = StrokeOf(context, record.point.pen);
            writer.writeCircle(nullptr, mapping.map(record.point.point), 0, nullptr, &stroke);
            return kOk;
        }
        case kObjLine: {
            const OutputPoint from = mapping.map(record.line.from);
            const OutputPoint to = mapping.map(record.line.to);
            const StrokeStyle stroke = StrokeOf(context, record.line.pen);
            writer.writeLine(nullptr, &from, &to, &stroke);
            return kOk;
        }
        case kObjRectangle: {
            const OutputPoint p = mapping.map(record.rectangle.corner1);
            const OutputPoint q = mapping.map(record.rectangle.corner2);
            // Mapped corners can come in any order, so they are sorted into left, right, top,
            // bottom: (30, 50) and (10, 20) give 10, 30, 20, 50.
            const Placement corners{std::min(p.x, q.x), std::max(p.x, q.x), std::min(p.y, q.y),
                                    std::max(p.y, q.y)};
            const StrokeStyle stroke = StrokeOf(context, record.rectangle.pen);
            const FillStyle fill = FillOf(context, record.rectangle.brush);
            writer.writeRect(nullptr, &corners, &fill, &stroke);
            return kOk;
        }
        case kObjPolyline:
        case kObjPolygon: {
            // Both records begin alike: points, count, pen.
            const PolylineObject& poly = record.polyline;
            // The list belongs to the context and is reused from object to object, so it must be
            // cleared first. It holds x and y alternately: three points make six numbers. Missing
            // points leave it empty.
            std::vector<double>& xy = context.coordinates;
            xy.clear();
            if (poly.points != nullptr && poly.count > 0) {
                // The count is widened before doubling, so that a large 32-bit count cannot
                // overflow.
                xy.reserve(static_cast<std::size_t>(poly.count) * 2);
                for (std::int32_t i = 0; i < poly.count; ++i) {
                    const OutputPoint p = mapping.map(poly.points[i]);
                    xy.push_back(p.x);
                    xy.push_back(p.y);
                }
            }
            const StrokeStyle stroke = StrokeOf(context, poly.pen);
            if (record.header.type == kObjPolyline) {
                writer.writePolyline(nullptr, xy, &stroke);
            } else {
                FillStyle fill = FillOf(context, record.polygon.brush);
                // Rule 2 is the value WritePathObject also sets for kFlagEvenOdd; any other fill
                // mode keeps the rule FillOf returned.
                if (record.polygon.fillMode == 1) {
                    fill.rule = 2;
                }
                writer.writePolygon(nullptr, xy, &fill, &stroke);
            }
            return kOk;
        }
        case kObjPolyBezier:
            return WritePolyBezier(context, record.polyline);
        case kObjEllipse: {
            const StrokeStyle stroke = StrokeOf(context, record.ellipse.pen);
            const FillStyle fill = FillOf(context, record.ellipse.brush);
            writer.writeEllipse(nullptr, mapping.map(record.ellipse.centre),
                                mapping.length(record.ellipse.rx),
                                mapping.length(record.ellipse.ry), &fill, &stroke);
            return kOk;
        }
        case kObjCircle: {
            const StrokeStyle stroke = StrokeOf(context, record.circle.pen);
            const FillStyle fill = FillOf(context, record.circle.brush);
            writer.writeCircle(nullptr, mapping.map(record.circle.centre),
                               mapping.length(record.circle.radius), &fill, &stroke);
            return kOk;
        }
        case kObjArc:
        case kObjArcClockwise:
        case kObjChord:
        case kObjPie:
            return WriteEllipticCurve(context, handle, record);
        case kObjPath:
            return WritePathObject(context, record.path);
        case kObjText: {
            // When the kernel has a full text for the object, WriteFullText writes it from that
            // and the classic record below is not used.
            if (VkFullText full{}; vkGetFullText(handle, &record.header, &full) == kOk) {
                return WriteFullText(context, handle, record, full);
            }
            const TextObject& text = record.text;
            const OutputPoint anchor = mapping.map(text.anchor);
            const StrokeStyle stroke = StrokeOf(context, text.pen);
            const FillStyle fill = FillOf(context, text.brush);
            FontStyle font =
                FontFromTextRecord(text, mapping.scale, vkTextFamily(handle, &record.header));
            // The rotation centre is the anchor in output coordinates, so it has to be the mapped
            // point and not the record's own.
            font.rotationX = anchor.x;
            font.rotationY = anchor.y;
            writer.beginText(nullptr, text.textFlags, anchor, &font, &fill, &stroke);
            // A record without a string still gives a text element, with no characters in it.
            if (text.text != nullptr) {
                writer.characterData(text.text);
            }
            writer.endText();
            return kOk;
        }
        case kObjRaster:
            return WriteRasterObject(context, record.raster);
        case kObjSpline:
        case kObjClosedSpline:
            return WriteSpline(context, record.polyline);
        default:
            return kOk;
    }
}

// A text object of one character joins the run of glyphs before it when it
// shares their style and group; otherwise the run is written first.
void AddGlyph(SaveContext& context, VectorHandle* handle, const ObjectRecord& record,
              const KernelId& group) {
    const TextObject& text = record.text;
    GlyphStyle style;
    style.stroke = StrokeOf(context, text.pen);
    style.fill = FillOf(context, text.brush);
    style.font =
        FontFromTextRecord(text, context.mapping.scale, vkTextFamily(handle, &record.header));
    // A full-profile glyph whose text named no family is written without one,
    // so that it takes the default face again when read back (the record's
    // face is only the classic approximation).
    if (VkFullText full{}; vkGetFullText(handle, &record.header, &full) == kOk &&
                           (full.flags & kVkTextDefaultFamily) != 0) {
        style.font.hasFamily = false;
    }
    style.flags = text.textFlags;
    style.group = GroupKey(group);
    // The rotation is stored with the glyph before it is cleared from the style below. Glyphs
    // turned by different angles, say 0 and 15 degrees, therefore still compare as one style and
    // can share a run.
    Glyph glyph{context.mapping.map(text.anchor), style.font.rotation, text.text};
    style.font.rotation = 0;
    // The old run is flushed before the group changes, since EnterGroup may close the `g` that
    // those glyphs belong in.
    if (!context.glyphs.Continues(style)) {
        context.glyphs.Flush(*context.writer);
        EnterGroup(context, group);
    }
    context.glyphs.Add(style, std::move(glyph));
}

// A full paint that glyphs may share in one run: colours only (a gradient
// or a tile is written for each object), no dashes (the run keeps no copy
// of them).
bool RunsWithGlyphs(const VkObjectPaint& paint) {
    const auto plain = [](const VkPaintSource& s) {
        return s.kind == kVkPaintNone || s.kind == kVkPaintColour;
    };
    // The kind of stroke matters only if its width is positive: a gradient stroke of width 0 does
    // not keep a glyph out of a run.
    return plain(paint.fill) && (plain(paint.stroke) || paint.strokeWidth <= 0) &&
           paint.dashCount == 0;
}

// The paint as compared between glyphs: what the kernel points to is left out
// (colours and solid strokes read none of it).
VkObjectPaint Comparable(VkObjectPaint paint) {
    paint.fill.stops = nullptr;
    paint.stroke.stops = nullptr;
    paint.dashes = nullptr;
    return paint;
}

// Two absent paints are equal, and an absent one never equals a present one. The comparison is
// bytewise, so a difference in representation alone, such as 0.0 against -0.0, merely starts a new
// run.
bool SamePaint(const std::optional<VkObjectPaint>& a, const std::optional<VkObjectPaint>& b) {
    if (!a || !b) {
        return !a && !b;
    }
    const VkObjectPaint x = Comparable(*a);
    const VkObjectPaint y = Comparable(*b);
    return std::memcmp(&x, &y, sizeof x) == 0;
}

}  // namespace

// The pen gives a complete stroke first, and the context's full paint is applied on top of it. The
// result thus depends on which object the context's paint was last prepared for.
StrokeStyle StrokeOf(SaveContext& context, const PenRecord& pen) {
    LOGPEN logPen{};
    vkPenAsLogPen(&pen, &logPen);
    StrokeStyle stroke = StrokeFromPen(logPen, context.mapping.scale);
    ApplyFullStroke(context, stroke);
    return stroke;
}

// Works as StrokeOf does: the classic brush first, then the full paint over it.
FillStyle FillOf(const SaveContext& context, const BrushRecord& brush) {
    LOGBRUSH logBrush{};
    vkBrushAsLogBrush(&brush, &logBrush);
    FillStyle fill = FillFromBrush(logBrush);
    ApplyFullFill(context, fill);
    return fill;
}

// One placement may have opened several `g` elements, so the count in openTags decides how many
// are closed. With none open this only forgets the group.
void LeaveGroup(SaveContext& context) {
    for (; context.openTags > 0; --context.openTags) {
        context.writer->endTag("g");
    }
    context.openGroup.reset();
}

// For successive objects with keys 7, 7 and 0, the first opens the group, the second returns at
// once and the third closes it. Key 0 stands for no group.
void EnterGroup(SaveContext& context, const KernelId& group) {
    const std::uint64_t key = GroupKey(group);
    if (context.openGroup == key) {
        return;
    }
    LeaveGroup(context);
    const auto found = key == 0 ? context.placements.end() : context.placements.find(key);
    // Nothing is opened for an unknown or identity placement, and openGroup stays empty.
    if (found == context.placements.end() || found->second.isIdentity()) {
        return;
    }
    // The number of elements opened is kept because LeaveGroup must close exactly that many.
    context.openTags = BeginPlacement(*context.writer, found->second);
    context.openGroup = key;
}

std::int32_t WriteObjectCallback(VectorHandle* handle, const ObjectHeader* object, void* userData) {
    if (object == nullptr || userData == nullptr) {
        return kMissing;
    }
    // Hidden objects (inside defs or clip paths, or not displayed), clip
    // outlines and viewport frames are not part of the picture.
    if ((object->flags & (kFlagHidden | kFlagClip)) != 0 || !IsWritten(object->type)) {
        // A skipped object does not touch the pending run, so glyphs on either side of it can
        // still be joined.
        return kOk;
    }
    try {
        auto& context = *static_cast<SaveContext*>(userData);
        ObjectRecord record;
        std::memset(&record, 0, sizeof record);
        SVGF_TRY(vkGetObjectRecord(handle, object, object->type, &record));
        // Single glyphs of one style are written as one run: with a full
        // paint, when every glyph has the same plain paint.
        VkObjectPaint probe{};
        std::optional<VkObjectPaint> paint;
        // A failing call is not an error here: the object then counts as having no full paint.
        if (vkGetObjectPaint(handle, object, &probe) == kOk) {
            paint = probe;
        }
        // A clipped object of a full drawing is written inside a `g` that
        // carries its clip path.
        const std::int32_t clip = WrittenClipRegion(context, handle, *object);
        // A glyph with a full placement is a text of its own.
        if (clip == 0 && record.header.type == kObjText && IsSingleGlyph(record.text.text) &&
            (!paint || RunsWithGlyphs(*paint)) && !NeedsFullText(handle, record.text)) {
            // A change of paint ends the run. The new paint is prepared once, and later glyphs
            // with an equal paint use what the context already holds.
            if (!SamePaint(context.glyphPaint, paint)) {
                context.glyphs.Flush(*context.writer);
                context.glyphPaint = paint;
                if (paint) {
                    SVGF_TRY(PrepareFullPaint(context, handle, *object));
                }
            }
            // An ordinary object before this glyph may have left its own paint in the context;
            // StrokeOf and FillOf would apply it to the glyph.
            if (!paint) {
                context.paint.reset();
            }
            AddGlyph(context, handle, record, object->group);
            return kOk;
        }
        // Later elements are painted over earlier ones in SVG, so the waiting glyphs must go out
        // before this object, and while their own group is still open.
        context.glyphs.Flush(*context.writer);
        // The context's paint is about to become this object's. Forgetting the glyph paint makes
        // the next painted glyph prepare its own again, even if it equals the last one.
        context.glyphPaint.reset();
        SVGF_TRY(PrepareFullPaint(context, handle, *object));
        EnterGroup(context, object->group);
        if (clip == 0) {
            return WriteShape(context, handle, record);
        }
        std::int32_t named = 0;
        SVGF_TRY(WriteClipRegion(context, handle, clip, named));
        // Without a number there is no clip path to refer to, so no extra `g` is opened.
        if (named == 0) {
            return WriteShape(context, handle, record);
        }
        SVGWriter& writer = *context.writer;
        writer.startTag("g", false);
        writer.attributeName("clip-path");
        writer.stringValue(ClipRegionReference(named));
        writer.endStartTag();
        // The status is held back until the `g` is closed, so that a failing shape does not leave
        // the element open.
        const Status written = WriteShape(context, handle, record);
        writer.endTag("g");
        return written;
    } catch (const std::bad_alloc&) {
        return kNoMemory;
    } catch (...) {
        // Other exceptions get the same status, so that none passes through the kernel's
        // enumeration.
        return kNoMemory;
    }
}

}  // namespace svgf
