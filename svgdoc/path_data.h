// Path data (the d attribute): segments in the order written, not resolved
// into absolute coordinates.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "host/status.h"
#include "svgdoc/limits.h"

namespace svgf {

enum class PathSegmentType : std::int32_t {
    kMove = 0,
    kClose = 1,
    kLine = 2,
    kCubic = 3,
    kQuadratic = 4,
    kArc = 5,
};

// One segment. Its fields are shared between the types; the accessors name
// them by type:
//   move       x, y
//   close      none (numbers written after a Z land in x, y)
//   line       xAbsent (V/v), yAbsent (H/h), x, y
//   cubic      smooth (S/s), x, y end point, x1, y1, x2, y2 control points
//   quadratic  smooth (T/t), x, y end point, x1, y1 control point
//   arc        sweep, largeArc, x, y end point, rx, ry, rotation (degrees)
// One byte per flag keeps a segment at 56 bytes: path-heavy drawings hold
// hundreds of thousands of them while the document is parsed.
struct PathSegment {
    PathSegmentType type = PathSegmentType::kMove;
    std::uint8_t relative = 0;  // 1 for a lower-case command letter
    std::uint8_t flag1 = 0;     // 0 or 1
    std::uint8_t flag2 = 0;     // 0 or 1
    double x = 0;
    double y = 0;
    double p[4] = {0, 0, 0, 0};

    std::int32_t xAbsent() const { return flag1; }
    std::int32_t yAbsent() const { return flag2; }
    std::int32_t smooth() const { return flag1; }
    std::int32_t sweep() const { return flag1; }
    std::int32_t largeArc() const { return flag2; }
    double x1() const { return p[0]; }
    double y1() const { return p[1]; }
    double x2() const { return p[2]; }
    double y2() const { return p[3]; }
    double rx() const { return p[0]; }
    double ry() const { return p[1]; }
    double rotation() const { return p[2]; }
};
static_assert(sizeof(PathSegment) <= 56, "path segments stay compact");

struct PathData {
    std::vector<PathSegment> segments;
    std::int32_t segmentCount() const { return static_cast<std::int32_t>(segments.size()); }
};

inline constexpr std::int64_t kMaxPathDataPoints = limits::kMaxShapePoints;

// Where reading path data failed: the byte at which the reader stopped, and
// whether it stopped because the data give more points than allowed (rather
// than for malformed data).
struct PathDataFailure {
    std::size_t offset = 0;
    bool overLimit = false;
    // With `keepPrefix`, where the kept prefix ends: the last command letter
    // before which the data read (npos when none did).
    std::size_t keptUpTo = std::string_view::npos;
};

// Reads path data into `path` (replacing what it held). 1; -13 for malformed
// data (the segments read so far are dropped); -1 when memory runs out.
// Pairs after the first of a moveto are lines (relative after m); an arc's
// flags are single characters "0" or "1", anything else there is malformed.
// Every Z or z appends a close segment where it stands; numbers written after
// a Z go into close segments, two per segment. More than `maxPoints`
// segments that give points (all but closes) give -13 when the next arrives.
// On -13, `failure` (when given) says where and why. With `keepPrefix`, a
// failure for malformed data (not for too many points) leaves in `path` what
// the data up to their last command letter before the error give, exactly
// what reading that prefix alone gives: the tolerant load keeps it without
// reading the data again.
Status ReadPathData(std::string_view text, PathData& path,
                    std::int64_t maxPoints = kMaxPathDataPoints, PathDataFailure* failure = nullptr,
                    bool keepPrefix = false);

}  // namespace svgf
