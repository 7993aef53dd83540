#include "svgdoc/path_data.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include "base/ascii.h"
#include "base/decimal_read.h"

namespace svgf {
namespace {

bool IsSeparator(char c) {
    return IsWhiteSpace(c) || c == ',';
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// How a command places its numbers: `period` numbers make one segment, and
// field[i] says where number i of a segment goes.
enum class Slot : std::uint8_t { kX, kY, kP0, kP1, kP2, kP3, kFlag1, kFlag2 };

// Only the first `period` entries of field are used. Shorter rows leave the rest zero, which would
// read as kX, so period must match the number of slots listed.
struct Command {
    char letter;  // upper case
    PathSegmentType type;
    std::int32_t flag1;  // fixed flags of the command (smooth, xAbsent)
    std::int32_t flag2;  // (yAbsent)
    std::uint8_t period;
    Slot field[7];
};

// The slots follow the order in which the numbers are written. An arc is written rx, ry, rotation,
// large-arc, sweep, x, y, and PathSegment keeps largeArc in flag2 and sweep in flag1, so kFlag2
// comes before kFlag1. H sets flag2 (yAbsent) and V sets flag1 (xAbsent). Z has a period of 2 so
// that numbers after it have a place to go.
constexpr Command kCommands[] = {
    {'M', PathSegmentType::kMove, 0, 0, 2, {Slot::kX, Slot::kY}},
    {'L', PathSegmentType::kLine, 0, 0, 2, {Slot::kX, Slot::kY}},
    {'H', PathSegmentType::kLine, 0, 1, 1, {Slot::kX}},
    {'V', PathSegmentType::kLine, 1, 0, 1, {Slot::kY}},
    {'C',
     PathSegmentType::kCubic,
     0,
     0,
     6,
     {Slot::kP0, Slot::kP1, Slot::kP2, Slot::kP3, Slot::kX, Slot::kY}},
    {'S', PathSegmentType::kCubic, 1, 0, 4, {Slot::kP2, Slot::kP3, Slot::kX, Slot::kY}},
    {'Q', PathSegmentType::kQuadratic, 0, 0, 4, {Slot::kP0, Slot::kP1, Slot::kX, Slot::kY}},
    {'T', PathSegmentType::kQuadratic, 1, 0, 2, {Slot::kX, Slot::kY}},
    {'A',
     PathSegmentType::kArc,
     0,
     0,
     7,
     {Slot::kP0, Slot::kP1, Slot::kP2, Slot::kFlag2, Slot::kFlag1, Slot::kX, Slot::kY}},
    {'Z', PathSegmentType::kClose, 0, 0, 2, {Slot::kX, Slot::kY}},
};

constexpr std::size_t kLineCommand = 1;
static_assert(kCommands[kLineCommand].letter == 'L');
constexpr int kLargeArcSlot = 3;  // positions of the flags among an arc's numbers
constexpr int kSweepSlot = 4;

const Command* FindCommand(char c) {
    const char upper = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
    for (const Command& command : kCommands) {
        if (command.letter == upper) {
            return &command;
        }
    }
    return nullptr;
}

// Letters that select a command the reader does not know: a number after one
// is an error, the letter alone is not.
bool IsUnknownCommand(char c) {
    return c == '#' || c == '&' || c == ';' || c == 'D' || c == 'x';
}

class PathReader {
  public:
    PathReader(PathData& path, std::int64_t maxPoints) : path_(path), maxPoints_(maxPoints) {}

    Status Read(std::string_view text) {
        text_ = text;
        for (const char c : text) {
            const Status status = Step(c);
            if (status != kOk) {
                return status;
            }
            ++offset_;
        }
        return EndNumber();
    }

    std::size_t offset() const { return offset_; }
    bool overLimit() const { return overLimit_; }
    // The last command letter before which the data read, and the segments
    // they gave; nothing when no letter after the first did.
    std::optional<std::size_t> cutOffset() const { return cutOffset_; }
    std::size_t segmentsAtCut() const { return segmentsAtCut_; }

  private:
    // The number being built, as written.
    struct Number {
        bool active = false;
        bool mantissaDigits = false;
        bool point = false;
        bool digitAfterPoint = false;
        bool exponent = false;
        bool exponentSign = false;
        bool exponentDigits = false;
        std::size_t start = 0;  // of its first byte; it runs to the byte being read
    };

    Status Step(char c) {
        if (IsSeparator(c)) {
            return EndNumber();
        }
        if (IsDigit(c)) {
            if (!number_.active) {
                if (flagNext_) {
                    return PlaceFlag(c);
                }
                StartNumber();
            }
            if (number_.exponent) {
                number_.exponentDigits = true;
            } else {
                number_.mantissaDigits = true;
                number_.digitAfterPoint = number_.digitAfterPoint || number_.point;
            }
            return kOk;
        }
        if (c == '.') {
            // A second point (or one in the exponent) ends the number and
            // starts the next: 1.5.5 is 1.5 and .5.
            if (number_.active && (number_.point || number_.exponent)) {
                if (const Status status = EndNumber(); status != kOk) {
                    return status;
                }
            }
            if (!number_.active) {
                if (flagNext_) {
                    return kMissing;
                }
                StartNumber();
            }
            number_.point = true;
            return kOk;
        }
        if (c == '-' || c == '+') {
            if (number_.exponent && !number_.exponentSign && !number_.exponentDigits) {
                number_.exponentSign = true;
                return kOk;
            }
            if (c == '+') {
                return kMissing;
            }
            // A minus after a complete number ends it and starts the next
            // (10-20 is two numbers); after a lone sign or point it is refused.
            if (number_.active) {
                if (const Status status = EndNumber(); status != kOk) {
                    return status;
                }
            }
            if (flagNext_) {
                return kMissing;
            }
            StartNumber();
            return kOk;
        }
        if (c == 'e') {
            if (!number_.active || !number_.mantissaDigits || number_.exponent) {
                return kMissing;
            }
            if (number_.point && !number_.digitAfterPoint) {
                return kMissing;
            }
            number_.exponent = true;
            return kOk;
        }
        const Command* command = FindCommand(c);
        if (command == nullptr && !IsUnknownCommand(c)) {
            if (IsCut(c)) {
                // The data before this letter may still read: they do when
                // the number they end with does.
                const bool wasOverLimit = overLimit_;
                if (EndNumber() == kOk) {
                    NoteCut();
                }
                overLimit_ = wasOverLimit;
            }
            return kMissing;
        }
        if (const Status status = EndNumber(); status != kOk) {
            return status;
        }
        if (IsCut(c)) {
            NoteCut();
        }
        command_ = command;
        unknownCommand_ = command == nullptr;
        relative_ = (c >= 'a' && c <= 'z') ? 1 : 0;
        count_ = 0;
        flagNext_ = false;
        if (command != nullptr && command->type == PathSegmentType::kClose) {
            PathSegment& segment = path_.segments.emplace_back();
            segment.relative = relative_;
            segment.type = PathSegmentType::kClose;
        }
        return kOk;
    }

    // A command letter other than an exponent's, after the first byte: where
    // the tolerant load may cut the data.
    bool IsCut(char c) const {
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        return letter && c != 'e' && c != 'E' && offset_ > 0;
    }

    // Segments before the cut are complete: what follows only adds others.
    void NoteCut() {
        cutOffset_ = offset_;
        segmentsAtCut_ = path_.segments.size();
    }

    void StartNumber() {
        number_ = Number{};
        number_.active = true;
        number_.start = offset_;
    }

    Status EndNumber() {
        if (!number_.active) {
            return kOk;
        }
        number_.active = false;
        if (!number_.mantissaDigits || (number_.point && !number_.digitAfterPoint) ||
            (number_.exponent && !number_.exponentDigits)) {
            return kMissing;
        }
        // The text is a complete decimal number of any length.
        const std::string_view text = text_.substr(number_.start, offset_ - number_.start);
        double value = 0;
        const auto result = ReadDecimal(text.data(), text.data() + text.size(), value);
        if (result.ec == std::errc::result_out_of_range) {
            // Too large gives the largest double of its sign, too small 0.
            const bool tiny = text.find("e-") != std::string_view::npos;
            value = tiny ? 0.0 : std::numeric_limits<double>::max();
            if (text.front() == '-') {
                value = -value;
            }
        } else if (result.ec != std::errc{}) {
            return kMissing;
        }
        return Place(value);
    }

    // An arc's two flags are one character each, "0" or "1", and need no
    // separator: "a7 7 0 100 14" is large-arc 1, sweep 0, then x 0.
    Status PlaceFlag(char c) {
        if (c != '0' && c != '1') {
            return kMissing;
        }
        return Place(c == '1' ? 1.0 : 0.0);
    }

    Status Place(double value) {
        if (command_ == nullptr || unknownCommand_) {
            return kMissing;
        }
        if (command_->type == PathSegmentType::kMove && count_ == command_->period) {
            // Pairs after a moveto's first are line segments, absolute after
            // M and relative after m, as every reader of SVG takes them.
            command_ = &kCommands[kLineCommand];
            count_ = 0;
        }
        const int position = count_ % command_->period;
        const bool reuseClose =
            command_->type == PathSegmentType::kClose && count_ == 0 && !path_.segments.empty();
        ++count_;
        if (command_->type == PathSegmentType::kArc) {
            const int next = count_ % command_->period;
            flagNext_ = next == kLargeArcSlot || next == kSweepSlot;
        }
        if (position == 0 && !reuseClose) {
            // Every segment but a close gives the object at least one point:
            // past the limit the path is refused now, not after converting.
            if (command_->type != PathSegmentType::kClose && ++drawnSegments_ > maxPoints_) {
                overLimit_ = true;
                return kMissing;
            }
            path_.segments.emplace_back();
        }
        PathSegment& segment = path_.segments.back();
        segment.relative = relative_;
        segment.type = command_->type;
        if (command_->type != PathSegmentType::kArc) {
            segment.flag1 = command_->flag1;
            segment.flag2 = command_->flag2;
        }
        switch (command_->field[position]) {
            case Slot::kX:
                segment.x = value;
                break;
            case Slot::kY:
                segment.y = value;
                break;
            case Slot::kP0:
                segment.p[0] = value;
                break;
            case Slot::kP1:
                segment.p[1] = value;
                break;
            case Slot::kP2:
                segment.p[2] = value;
                break;
            case Slot::kP3:
                segment.p[3] = value;
                break;
            case Slot::kFlag1:
                segment.flag1 = value != 0 ? 1 : 0;
                break;
            case Slot::kFlag2:
                segment.flag2 = value != 0 ? 1 : 0;
                break;
        }
        return kOk;
    }

    PathData& path_;
    std::string_view text_;
    const Command* command_ = nullptr;
    bool unknownCommand_ = false;
    bool flagNext_ = false;  // the next number is an arc flag
    std::int32_t relative_ = 0;
    int count_ = 0;
    std::int64_t maxPoints_;
    std::int64_t drawnSegments_ = 0;
    Number number_;
    std::size_t offset_ = 0;  // of the byte being read
    bool overLimit_ = false;
    std::optional<std::size_t> cutOffset_;
    std::size_t segmentsAtCut_ = 0;
};

}  // namespace

namespace {

// About how many segments the data give, from one quick look at the bytes:
// each command letter and every number (every second one, when no H or V
// takes them one at a time) may start one. Reserving it spares the copies
// of a growing vector and the one of trimming it, the bulk of reading long
// data. Only a hint: numbers run together ("1.5.5") may start more.
std::size_t EstimatedSegments(std::string_view text, std::int64_t maxPoints) {
    std::size_t letters = 0;
    std::size_t numbers = 0;
    bool singles = false;
    bool inNumber = false;
    for (const char c : text) {
        const bool digit = (c >= '0' && c <= '9') || c == '.';
        if (digit || c == '-' || c == '+') {
            numbers += inNumber ? 0 : 1;
            inNumber = digit || inNumber;
            continue;
        }
        if (c == 'e' || c == 'E') {
            continue;  // an exponent's sign follows
        }
        inNumber = false;
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) {
            ++letters;
            singles = singles || c == 'H' || c == 'h' || c == 'V' || c == 'v';
        }
    }
    const std::size_t estimate = letters + (singles ? numbers : numbers / 2 + 1);
    // No more segments that give points than the limit allows get kept.
    const auto allowed =
        static_cast<std::size_t>(std::clamp<std::int64_t>(maxPoints, 0, INT32_MAX));
    return std::min(estimate, allowed + letters + 1);
}

}  // namespace

Status ReadPathData(std::string_view text, PathData& path, std::int64_t maxPoints,
                    PathDataFailure* failure, bool keepPrefix) {
    path.segments.clear();
    path.segments.reserve(EstimatedSegments(text, maxPoints));
    PathReader reader(path, maxPoints);
    const Status status = reader.Read(text);
    const bool keep =
        status == kMissing && keepPrefix && !reader.overLimit() && reader.cutOffset().has_value();
    if (status == kMissing && failure != nullptr) {
        *failure = {reader.offset(), reader.overLimit(),
                    keep ? *reader.cutOffset() : std::string_view::npos};
    }
    if (keep) {
        path.segments.resize(reader.segmentsAtCut());
    } else if (status != kOk) {
        path.segments.clear();
    }
    // Trimmed only when much is spare: trimming copies every segment.
    if (path.segments.capacity() - path.segments.size() > path.segments.size() / 8) {
        path.segments.shrink_to_fit();
    }
    return status;
}

}  // namespace svgf
