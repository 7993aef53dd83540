// Path data, point lists and the bodies of the shape elements.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "doc_fixture.h"
#include "svgdoc/element_bodies.h"
#include "svgdoc/element_parser_tolerant.h"
#include "svgdoc/path_data.h"
#include "svgdoc/point_list.h"

namespace svgf {
namespace {

using test::Load;
using test::Svg;

// A segment as "T r (fields)": type letter (M Z L C Q A), "r" when relative,
// then the fields of its type that carry information.
std::string Describe(const PathSegment& s) {
    // The two helpers below append to this string by reference, so the letter, the relative mark
    // and the fields come out in the order of the code.
    std::string out;
    const auto number = [&](double v) {
        // std::to_string writes six decimals, so 12.5 arrives as "12.500000" and is cut to "12.5".
        // For 100 the trimming stops at the point, giving "100.", which is then removed; the zeros
        // before the point are never reached. Values that differ only beyond the sixth decimal
        // look the same.
        std::string text = std::to_string(v);
        text.erase(text.find_last_not_of('0') + 1);
        if (text.back() == '.') {
            text.pop_back();
        }
        out += text;
    };
    const auto list = [&](std::initializer_list<double> values) {
        out += '(';
        bool first = true;
        for (const double v : values) {
            if (!first) {
                out += ',';
            }
            first = false;
            number(v);
        }
        out += ')';
    };
    switch (s.type) {
        case PathSegmentType::kMove:
            out += 'M';
            break;
        case PathSegmentType::kClose:
            out += 'Z';
            break;
        case PathSegmentType::kLine:
            // Horizontal and vertical lines have the line type with one coordinate marked absent.
            // The absent one is still printed, as 0, so "v-5" gives "Vr(0,-5)".
            out += s.xAbsent() ? 'V' : s.yAbsent() ? 'H' : 'L';
            break;
        case PathSegmentType::kCubic:
            out += s.smooth() ? 'S' : 'C';
            // A smooth curve has the same type as a plain one. Its first control point is not in
            // the path text and prints as 0,0, as in "Sr(0,0,1,2,3,4)".
            break;
        case PathSegmentType::kQuadratic:
            out += s.smooth() ? 'T' : 'Q';
            break;
        case PathSegmentType::kArc:
            out += 'A';
            break;
    }
    if (s.relative != 0) {
        out += 'r';
    }
    switch (s.type) {
        case PathSegmentType::kMove:
        case PathSegmentType::kLine:
            list({s.x, s.y});
            break;
        case PathSegmentType::kClose:
            // A close has fields only when numbers follow the letter, so an ordinary one prints as
            // a bare Z.
            if (s.x != 0 || s.y != 0) {
                list({s.x, s.y});
            }
            break;
        case PathSegmentType::kCubic:
            list({s.x1(), s.y1(), s.x2(), s.y2(), s.x, s.y});
            break;
        case PathSegmentType::kQuadratic:
            list({s.x1(), s.y1(), s.x, s.y});
            break;
        case PathSegmentType::kArc:
            // The flags are turned into double so that they go through the same list as the other
            // fields and print as 0 or 1.
            list({s.rx(), s.ry(), s.rotation(), static_cast<double>(s.largeArc()),
                  static_cast<double>(s.sweep()), s.x, s.y});
            break;
    }
    return out;
}

std::string Describe(const PathData& path) {
    // A path without segments gives an empty text, which is what the failing cases expect.
    std::string out;
    for (const PathSegment& s : path.segments) {
        if (!out.empty()) {
            out += ' ';
        }
        out += Describe(s);
    }
    return out;
}

struct PathCase {
    std::string d;
    Status status;
    // Expected text from Describe. It is empty when the read fails, because a failed read leaves
    // no segments.
    const char* segments;
};

// "M", 12.5 written with 40 leading and 40 trailing zeros, " 1".
std::string LongNumberPath() {
    // The number is 84 characters long, so a reader that copied it into a short fixed buffer would
    // lose digits or its end.
    std::string d = "M";
    d.append(40, '0');
    d.append("12.5");
    d.append(40, '0');
    d.append(" 1");
    return d;
}

class PathDataCase : public ::testing::TestWithParam<PathCase> {};

TEST_P(PathDataCase, ReadsSegments) {
    const PathCase& c = GetParam();
    PathData path;
    EXPECT_EQ(ReadPathData(c.d, path), c.status) << c.d;
    // Compared after a failure as well, which checks that no half-read segments are left in the
    // path.
    EXPECT_EQ(Describe(path), c.segments) << c.d;
}

// Separators are optional where the next character can only begin a new number: "M1.5.5" splits at
// the second point into 1.5 and 0.5, and "v-5-5" splits at the sign. An odd number at the end
// becomes x with y at 0, so "M1 2 3" ends in L(3,0). Only a lower-case e starts an exponent, a
// number may not begin with a plus, and a point needs a digit after it. An x is passed over in "M0
// 0 x", while k and D fail.
INSTANTIATE_TEST_SUITE_P(
    Texts, PathDataCase,
    ::testing::Values(
        PathCase{"M10 20L30 40z", kOk, "M(10,20) L(30,40) Zr"},
        // Pairs after a moveto's first are lines (these read as further
        // moves, drawing nothing, before the mend).
        PathCase{"M0,0 10,10", kOk, "M(0,0) L(10,10)"},
        PathCase{"m1 2 3 4", kOk, "Mr(1,2) Lr(3,4)"},
        PathCase{"M10,10 40,10 40,40", kOk, "M(10,10) L(40,10) L(40,40)"},
        PathCase{"m1 2 3 4 5 6M7 8 9 10z", kOk, "Mr(1,2) Lr(3,4) Lr(5,6) M(7,8) L(9,10) Zr"},
        PathCase{"M1 2 3", kOk, "M(1,2) L(3,0)"},
        PathCase{"H10 20 30", kOk, "H(10,0) H(20,0) H(30,0)"},
        PathCase{"v-5-5", kOk, "Vr(0,-5) Vr(0,-5)"},
        PathCase{"M10-20-30-40", kOk, "M(10,-20) L(-30,-40)"},
        PathCase{"M1.5.5", kOk, "M(1.5,0.5)"}, PathCase{"M.5.5.5.5", kOk, "M(0.5,0.5) L(0.5,0.5)"},
        PathCase{"M1e2 3", kOk, "M(100,3)"}, PathCase{"M1e+2 2.5e-1", kOk, "M(100,0.25)"},
        PathCase{"M1E2 3", kMissing, ""}, PathCase{"M+1 2", kMissing, ""},
        PathCase{"M1 2e", kMissing, ""}, PathCase{"M1 2e+", kMissing, ""},
        PathCase{"M1e++2 0", kMissing, ""}, PathCase{"M1 2 L-", kMissing, ""},
        PathCase{"M1 . 2", kMissing, ""}, PathCase{"M1. 2", kMissing, ""},
        PathCase{"M1 -L2 2", kMissing, ""}, PathCase{"M1 2 k3", kMissing, ""},
        PathCase{"10 20", kMissing, ""}, PathCase{"M0 0 D5", kMissing, ""},
        PathCase{"M0 0 x", kOk, "M(0,0)"}, PathCase{"", kOk, ""}, PathCase{"  \t\n", kOk, ""},
        PathCase{"A5 5 0 1 0 10 10", kOk, "A(5,5,0,1,0,10,10)"},
        // Arc flags are one character each and need no separator; anything
        // but 0 or 1 where a flag stands is malformed.
        PathCase{"a7 7 0 100 14", kOk, "Ar(7,7,0,1,0,0,14)"},
        PathCase{"a7 7 0 1014", kOk, "Ar(7,7,0,1,0,14,0)"},
        PathCase{"A7,7,0,0,1,5,5", kOk, "A(7,7,0,0,1,5,5)"},
        PathCase{"a1 1 0 01-2-3 2 2 0 11.5.5", kOk, "Ar(1,1,0,0,1,-2,-3) Ar(2,2,0,1,1,0.5,0.5)"},
        PathCase{"A7 7 0 2 0 5 5", kMissing, ""}, PathCase{"A7 7 0 1 -1 5 5", kMissing, ""},
        PathCase{"A7 7 0 .1 0 5 5", kMissing, ""}, PathCase{"A7 7 0 1.0 0 5 5", kMissing, ""},
        PathCase{"A7 7 0-1 0 5 5", kMissing, ""}, PathCase{"A7 7 0 1e1 0 5 5", kMissing, ""},
        PathCase{"A7 7 0 +1 0 5 5", kMissing, ""},
        PathCase{"A7 7 0 1 0.5.5", kOk, "A(7,7,0,1,0,0.5,0.5)"},
        PathCase{"a5 5 30 0 1 10 10 6 6 0 1 1 2 2", kOk, "Ar(5,5,30,0,1,10,10) Ar(6,6,0,1,1,2,2)"},
        PathCase{"C1 2 3 4 5 6 7 8 9 10 11 12", kOk, "C(1,2,3,4,5,6) C(7,8,9,10,11,12)"},
        PathCase{"s1 2 3 4 5 6 7 8", kOk, "Sr(0,0,1,2,3,4) Sr(0,0,5,6,7,8)"},
        PathCase{"Q1 2 3 4 5 6 7 8", kOk, "Q(1,2,3,4) Q(5,6,7,8)"},
        PathCase{"T1 2 3 4", kOk, "T(0,0,1,2) T(0,0,3,4)"},
        PathCase{"l1 2 3", kOk, "Lr(1,2) Lr(3,0)"},
        // Every Z closes the figure where it stands.
        PathCase{"M0 0L1 1ZM5 5L6 6z", kOk, "M(0,0) L(1,1) Z M(5,5) L(6,6) Zr"},
        PathCase{"M0 0 L1 1 Z M5 5 L6 6 Z ", kOk, "M(0,0) L(1,1) Z M(5,5) L(6,6) Z"},
        PathCase{"M0 0Zz", kOk, "M(0,0) Z Zr"},
        // Numbers after a Z land in close segments, two at a time.
        PathCase{"M0 0Z1 2 3 4", kOk, "M(0,0) Z(1,2) Z(3,4)"},
        PathCase{"M0 0z 7", kOk, "M(0,0) Zr(7,0)"},
        // Number texts of any length are read whole.
        PathCase{LongNumberPath(), kOk, "M(12.5,1)"},
        PathCase{"M0.000000000000000000000000000000000000001e39 2", kOk, "M(1,2)"}));

// An exponent beyond the range of double is clamped to the largest finite value with its sign, not
// to infinity, and one that is too small becomes 0. Later arithmetic on coordinates thus starts
// from finite numbers. The second minus in the text also serves as the separator.
TEST(PathData, HugeExponentsStayFinite) {
    PathData path;
    ASSERT_EQ(ReadPathData("M1e999-1e999 L1e-999 0", path), kOk);
    ASSERT_EQ(path.segmentCount(), 2);
    EXPECT_EQ(path.segments[0].x, std::numeric_limits<double>::max());
    EXPECT_EQ(path.segments[0].y, -std::numeric_limits<double>::max());
    EXPECT_EQ(path.segments[1].x, 0.0);
}

TEST(PathData, FailureDropsTheSegmentsRead) {
    PathData path;
    // Fills the path first, so that the failing read has an earlier segment to drop besides the
    // two it has just read itself.
    ASSERT_EQ(ReadPathData("M0 0", path), kOk);
    EXPECT_EQ(ReadPathData("M1 1 L2 2 L+3 3", path), kMissing);
    EXPECT_EQ(path.segmentCount(), 0);
}

// The point limit is checked as segments arrive: the segment past it fails
// the read, and the reader never holds more than the limit. Closes give no
// points and do not count.
TEST(PathData, PointLimitIsCheckedAsSegmentsArrive) {
    PathData path;
    // Three points reach the limit exactly and are allowed. The two closes bring the total to five
    // segments without counting towards it.
    EXPECT_EQ(ReadPathData("M0 0 1 1 2 2 z Z", path, 3), kOk);
    EXPECT_EQ(path.segmentCount(), 5);
    EXPECT_EQ(ReadPathData("M0 0 1 1 2 2 L3 3", path, 3), kMissing);
    EXPECT_EQ(path.segmentCount(), 0);
    // Arcs and curves count as segments, whatever their numbers.
    EXPECT_EQ(ReadPathData("M0 0 C1 1 2 2 3 3 A1 1 0 0 0 4 4", path, 2), kMissing);
    // Pins the default limit at 16777216 points, so a change to it has to be made here as well.
    EXPECT_EQ(kMaxPathDataPoints, 16 * 1024 * 1024);
}

// Where a read stops tells the tolerant load which prefix to keep: the last
// command before the error reads, found in one or two reads, not a search.
TEST(PathData, FailureTellsWhereAndWhyAndThePrefixIsFoundAtOnce) {
    // The offset is where the reader stopped, not where the command began. In "M1 1 L2 2 L+3 3"
    // the plus is at 11 and its L at 10, so the first ten characters are kept. In "M1 1 L2 2 3. L4
    // 4" the digit missing after the point is noticed at 12; the command in progress is the L at
    // 5, so the good pair 2 2 goes with it and only "M1 1 " remains.
    const struct {
        const char* d;
        std::int64_t maxPoints;
        std::size_t offset;
        bool overLimit;
        const char* kept;  // null: no prefix offered
    } cases[] = {
        {"M1 1 L2 2 L+3 3", kMaxPathDataPoints, 11, false, "M1 1 L2 2 "},
        {"M1 1 L2 2 k3 3", kMaxPathDataPoints, 10, false, "M1 1 L2 2 "},
        {"M1 1 L2 2 3. L4 4", kMaxPathDataPoints, 12, false, "M1 1 "},
        {"M1 1 L2. L3 3", kMaxPathDataPoints, 8, false, "M1 1 "},
        {"M0 0 1 1 2 2 L3 3", 3, 15, true, nullptr},
    };
    for (const auto& c : cases) {
        PathData path;
        PathDataFailure failure;
        ASSERT_EQ(ReadPathData(c.d, path, c.maxPoints, &failure), kMissing) << c.d;
        EXPECT_EQ(failure.offset, c.offset) << c.d;
        EXPECT_EQ(failure.overLimit, c.overLimit) << c.d;
        // For a text over the limit only the failure's fields are checked; no prefix is looked
        // for.
        if (c.kept == nullptr) {
            continue;
        }
        // The callback counts its calls and remembers the latest prefix, so the test can check
        // both which text was accepted and that at most two reads were needed.
        int reads = 0;
        std::string last;
        const bool kept =
            ReadLongestPrefix("d", c.d, kMissing, failure.offset, [&](std::string_view prefix) {
                ++reads;
                last = prefix;
                return ReadPathData(prefix, path);
            });
        EXPECT_TRUE(kept) << c.d;
        EXPECT_EQ(last, c.kept) << c.d;
        EXPECT_LE(reads, 2) << c.d;
    }
}

// Random texts of 1 to `longest` characters of `alphabet` after `start`,
// the same on every run.
std::vector<std::string> RandomTexts(std::uint32_t seed, int count, std::string_view start,
                                     std::string_view alphabet, std::uint32_t longest) {
    std::vector<std::string> texts;
    for (int n = 0; n < count; ++n) {
        std::string text(start);
        // Unsigned arithmetic wraps by definition, so the sequence is the same on every platform.
        // The seed runs on from one text to the next, so raising the count only adds texts at the
        // end and leaves the earlier ones as they were.
        seed = seed * 1664525u + 1013904223u;
        // The low bits of such a generator repeat after short periods, so they are shifted out
        // before the remainder is taken. The result runs from 1 to longest.
        const std::uint32_t length = 1 + (seed >> 8) % longest;
        for (std::uint32_t i = 0; i < length; ++i) {
            seed = seed * 1664525u + 1013904223u;
            text.push_back(alphabet[(seed >> 8) % alphabet.size()]);
        }
        texts.push_back(std::move(text));
    }
    return texts;
}

// The tolerant load keeps, from the one failing read, what the longest
// prefix that reads would give: compared with that search over fixed cases
// and over random data made of the characters path data are written with.
TEST(PathData, KeptPrefixIsWhatTheLongestReadablePrefixGives) {
    std::vector<std::string> texts = {
        "M1 1 L2 2 L+3 3",    "M1 1 L2 2 k3 3",
        "M1 1 L2 2 3. L4 4",  "M1 1 L2. L3 3",
        "M0 0 Z 1 2 3 4 q",   "M0 0 a7 7 0 2 0 1 1",
        "M0 0 x1 L2 2 E",     "M0 0 L1 2 3 4 5.",
        "M0 0 1e L1 1",       "+",
        "M0 0 D L1 1 L2 2 @", "m1 2 3 4 z m5 6 7 8 z 9 .",
    };
    for (std::string& text :
         RandomTexts(12345, 3000, "M", "MmLlHhVvCcSsQqTtAaZzxDk0123456789 ,.-+eE", 24)) {
        texts.push_back(std::move(text));
    }
    for (const std::string& text : texts) {
        PathData once;
        PathDataFailure failure;
        // The last argument asks the reader to keep what it can from a failing read. A text that
        // reads completely has no prefix to compare and is skipped.
        if (ReadPathData(text, once, kMaxPathDataPoints, &failure, true) != kMissing) {
            continue;
        }
        PathData searched;
        // Passing npos gives the search no hint about where the read failed, so it serves as the
        // independent reference for what the single read kept.
        const bool found = ReadLongestPrefix(
            "d", text, kMissing, std::string_view::npos,
            [&](std::string_view prefix) { return ReadPathData(prefix, searched); });
        // A keptUpTo of npos means that nothing was kept, which has to agree with the search
        // finding no prefix.
        ASSERT_EQ(failure.keptUpTo != std::string_view::npos, found) << text;
        if (!found) {
            EXPECT_TRUE(once.segments.empty()) << text;
            continue;
        }
        // Equal sizes are required before the loop, as it indexes both lists with the same
        // counter.
        ASSERT_EQ(once.segments.size(), searched.segments.size()) << text;
        for (std::size_t i = 0; i < once.segments.size(); ++i) {
            // Segments are compared through their text, which covers the type, the relative mark
            // and the printed fields, to six decimals.
            EXPECT_EQ(Describe(once.segments[i]), Describe(searched.segments[i])) << text;
        }
    }
}

// ---------------------------------------------------------------------------
// Point lists.

struct PointCase {
    const char* text;
    Status status;
    // Empty for the failing cases too: a strict read that fails must leave no points.
    std::vector<std::pair<double, double>> points;
};

class PointListCase : public ::testing::TestWithParam<PointCase> {};

TEST_P(PointListCase, ReadsPairs) {
    const PointCase& c = GetParam();
    std::vector<ListPoint> points;
    EXPECT_EQ(ReadPointList(c.text, points), c.status) << c.text;
    // Points are copied into pairs so that whole lists can be compared, and printed when they
    // differ.
    std::vector<std::pair<double, double>> got;
    for (const ListPoint& p : points) {
        got.emplace_back(p.x, p.y);
    }
    EXPECT_EQ(got, c.points) << c.text;
}

// The rules are tighter than for path data: an exponent is malformed, as in "1e1,2", and a number
// without a partner fails the list instead of getting a 0. Each kind of fault has its own status:
// an odd count, a leading or doubled comma, or a text that is no number. The last case is beyond
// the range of 32-bit integers and must come through unchanged.
INSTANTIATE_TEST_SUITE_P(
    Texts, PointListCase,
    ::testing::Values(  // Points are kept as written (once they were truncated to whole units).
        PointCase{"1.9,2.9 -3.7,4", kOk, {{1.9, 2.9}, {-3.7, 4}}},
        PointCase{"0.5,0 1,.25", kOk, {{0.5, 0}, {1, 0.25}}},
        PointCase{" 10 20\n30\t40 ", kOk, {{10, 20}, {30, 40}}},
        PointCase{"1e1,2", kMalformedValue, {}}, PointCase{"", kOk, {}},
        PointCase{"1,2,3", kOddPointList, {}}, PointCase{"1 2 3 4 5", kOddPointList, {}},
        PointCase{",1 2", kPointListCommas, {}}, PointCase{"1,,2", kPointListCommas, {}},
        PointCase{"1 a", kMalformedValue, {}},
        PointCase{"99999999999 -99999999999", kOk, {{99999999999.0, -99999999999.0}}}));

// As for path data: the pairs kept from the failing read are those of the
// longest list of pairs that reads.
TEST(PointList, KeptPairsAreThoseOfTheLongestReadablePrefix) {
    std::vector<std::string> texts = {"1 2 3 x",  "1 2,,3 4", ",1 2",   "1 2 3 4 5",
                                      "1,2 3,4,", "x 1 2",    "1 2 3,", "1 2 3 4 , , 5 6"};
    // These texts have no fixed start, so they may begin with a comma, a sign or a bad character,
    // unlike the path texts, which begin with M.
    for (std::string& text : RandomTexts(777, 2000, "", "0123456789 ,.-ex", 20)) {
        texts.push_back(std::move(text));
    }
    const auto pairs = [](const std::vector<ListPoint>& points) {
        std::vector<std::pair<double, double>> out;
        for (const ListPoint& p : points) {
            out.emplace_back(p.x, p.y);
        }
        return out;
    };
    for (const std::string& text : texts) {
        std::vector<ListPoint> once;
        bool kept = false;
        // Asks for the readable pairs to be kept on failure; the flag reports whether there was a
        // prefix to keep. For "1 2 3 4 5" that means the first two pairs, without the lone 5.
        const Status status = ReadPointList(text, once, true, &kept);
        std::vector<ListPoint> strict;
        // Keeping pairs must not change the verdict, so a strict read of the same text has to
        // return the same status.
        ASSERT_EQ(ReadPointList(text, strict), status) << text;
        if (status == kOk) {
            continue;
        }
        std::vector<ListPoint> searched;
        // A point list can fail with several statuses, so the one just returned is handed on,
        // where the path test can always name kMissing.
        const bool found = ReadLongestPrefix(
            "points", text, status, std::string_view::npos,
            [&](std::string_view prefix) { return ReadPointList(prefix, searched); });
        ASSERT_EQ(kept, found) << text;
        // When nothing was kept the list must be empty, so a caller cannot mistake leftovers of
        // the failed read for points.
        if (found) {
            EXPECT_EQ(pairs(once), pairs(searched)) << text;
        } else {
            EXPECT_TRUE(once.empty()) << text;
        }
    }
}

// ---------------------------------------------------------------------------
// Shape bodies through a whole load.

TEST(ShapeElements, RectRadii) {
    struct Case {
        const char* attributes;
        double rx;
        double ry;
    };
    // A radius given alone is copied to the other one, then each is limited to half its own side.
    // With width 40, height 100 and rx 30, ry becomes 30; rx is cut to 20, while ry stays, being
    // under 50. In the last case the bare numbers are used: half of 1 is 0.5, which caps the 2,
    // although the units differ.
    const Case cases[] = {
        {"width='40' height='100' rx='30'", 20, 30},  // ry copies rx, then each is halved
        {"width='40' height='100' ry='30'", 20, 30},
        {"width='40' height='100' rx='5' ry='80'", 5, 50},
        {"width='40' height='100'", 0, 0},
        // Compared as written, whatever the units.
        {"width='1in' height='100' rx='2cm'", 0.5, 2},
    };
    for (const Case& c : cases) {
        const auto loaded = Load(Svg(std::string("<rect ") + c.attributes + "/>"));
        ASSERT_EQ(loaded.status, kOk) << c.attributes;
        // The root svg element has index 0, so the first shape in the body is element 1.
        const RectBody& rect = loaded.context->BodyOf<RectBody>(1);
        EXPECT_EQ(rect.rx.value, c.rx) << c.attributes;
        EXPECT_EQ(rect.ry.value, c.ry) << c.attributes;
    }
    const auto loaded = Load(Svg("<rect width='40' height='100' rx='30mm'/>"));
    // The copied radius takes the unit along with the number, so ry is in millimetres although
    // only rx was written.
    EXPECT_EQ(loaded.context->BodyOf<RectBody>(1).ry.unit, LengthUnit::kMm);
}

TEST(ShapeElements, RequiredAttributes) {
    struct Case {
        const char* element;
        Status status;
    };
    // An absent required attribute outweighs an unknown one: with height and foo but no width the
    // status is kMissingAttribute. Once both sides are present, foo is the reported fault wherever
    // it stands. An empty d counts as present, and line and polyline require nothing.
    const Case cases[] = {
        {"<rect width='1'/>", kMissingAttribute},
        {"<rect height='1' foo='1'/>", kMissingAttribute},
        {"<rect width='1' height='1' foo='1'/>", kUnknownAttribute},
        // Present but after the failing attribute: the failure stands.
        {"<rect foo='1' width='1' height='1'/>", kUnknownAttribute},
        {"<circle/>", kMissingAttribute},
        {"<circle r='1'/>", kOk},
        {"<ellipse rx='1'/>", kMissingAttribute},
        {"<ellipse rx='1' ry='1'/>", kOk},
        {"<path d=''/>", kOk},
        {"<line/>", kOk},
        {"<polyline/>", kOk},
        {"<polygon points=''/>", kOk},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Load(Svg(c.element)).status, c.status) << c.element;
    }
}

TEST(ShapeElements, AttributesEachShapeTakes) {
    struct Case {
        const char* element;
        Status status;
    };
    // The shapes differ in what they tolerate: circle takes i:x and even fontx, while ellipse
    // refuses i:x and rect refuses font-size. After the xml: prefix the case of the name does not
    // matter, so xml:LANG followed by xml:lang is a duplicate, but the prefix itself must be lower
    // case and XML:LANG is unknown. Only some languages are accepted: en passes and fr is a
    // malformed value.
    const Case cases[] = {
        {"<path d='M0 0' i:x='1' font-size='3' a:b='1' enable-background='new' title='t' "
         "marker-end='url(#m)' pathLength='10'/>",
         kOk},
        {"<path d='M0 0' title='a' title2='b'/>", kUnknownAttribute},
        {"<circle r='1' i:x='1' fontx='1'/>", kOk},
        {"<circle r='1' marker-end='url(#m)'/>", kUnknownAttribute},
        {"<rect width='1' height='1' marker-end='url(#m)'/>", kUnknownAttribute},
        {"<rect width='1' height='1' font-size='3'/>", kUnknownAttribute},
        {"<line marker='url(#m)' i:y='1' font='x'/>", kOk},
        {"<polygon points='0 0 1 1' marker-start='url(#m)'/>", kOk},
        {"<ellipse rx='1' ry='1' i:x='1'/>", kUnknownAttribute},
        {"<rect width='1' height='1' id='a' class='c' style='fill:red' transform='scale(2)' "
         "xml:lang='en' xml:space='preserve' requiredFeatures='org.w3c.svg' "
         "requiredExtensions='x' systemLanguage='en' externalResourcesRequired='false' "
         "onclick='x' onload='y' fill='red' stroke-width='2' visibility='hidden' color='red' "
         "color-rendering='auto'/>",
         kOk},
        {"<rect width='1' height='1' onclick='a' onclick='b'/>", kDuplicateAttribute},
        {"<rect width='1' height='1' xmlns:a='urn:a'/>", kUnknownAttribute},
        {"<rect width='1' height='1' xml:lang='fr'/>", kMalformedValue},
        {"<rect width='1' height='1' xml:space='keep'/>", kMalformedValue},
        {"<rect width='1' height='1' externalResourcesRequired='yes'/>", kMalformedValue},
        {"<rect width='1' height='1' XML:LANG='en'/>", kUnknownAttribute},
        {"<rect width='1' height='1' xml:LANG='EN-gb' xml:lang='en'/>", kDuplicateAttribute},
    };
    for (const Case& c : cases) {
        // Each element is loaded in a document of its own, so one failing case cannot affect the
        // next.
        EXPECT_EQ(Load(Svg(c.element)).status, c.status) << c.element;
    }
}

// Basic shapes take pathLength only in the full profile, which keeps a
// positive one beside the table.
TEST(ShapeElements, PathLengthOfBasicShapes) {
    const std::string shapes =
        Svg("<circle r='5' pathLength='10'/><rect width='1' height='1' pathLength='0'/>"
            "<line x2='4' pathLength='-2'/><polygon points='1 2 3 4' pathLength='3'/>");
    // The classic profile fails the whole load on the attribute, not just the element that carries
    // it.
    EXPECT_EQ(Load(shapes).status, kUnknownAttribute);
    const auto loaded = Load(shapes, Profile::kFull);
    ASSERT_EQ(loaded.status, kOk);
    const auto& lengths = loaded.context->shapePathLengths;
    // Lengths are keyed by element index. The 0 on element 2 and the -2 on element 3 are accepted
    // by the load but not stored, so only elements 1 and 4 have an entry, and a missing key means
    // that no usable length was given.
    EXPECT_EQ(lengths.size(), 2u);
    EXPECT_EQ(lengths.at(1), 10);
    EXPECT_EQ(lengths.at(4), 3);
}

TEST(ShapeElements, Bodies) {
    const auto loaded =
        Load(Svg("<circle r='5' cx='1'/><ellipse rx='1' ry='2' cy='3'/><line x2='4'/>"
                 "<polygon points='1 2 3 4'/><polyline points='5 6'/><path d='M1 2' "
                 "pathLength='7%' xml:lang='en-US'/>"));
    ASSERT_EQ(loaded.status, kOk);
    // Elements are numbered in document order after the root, so the indices 1 to 6 follow the
    // order of the shapes in the text. The type given to BodyOf has to match the element at that
    // index.
    ParseContext& c = *loaded.context;
    const CircleBody& circle = c.BodyOf<CircleBody>(1);
    EXPECT_EQ(circle.r.value, 5);
    EXPECT_EQ(circle.cx.value, 1);
    EXPECT_EQ(circle.cy.unit, LengthUnit::kPx);  // the default, 0 px
    EXPECT_EQ(c.BodyOf<EllipseBody>(2).cy.value, 3);
    const LineBody& line = c.BodyOf<LineBody>(3);
    EXPECT_EQ(line.x2.value, 4);
    EXPECT_EQ(line.y2.unit, LengthUnit::kPx);
    // Polygon and polyline share one body type, so the element's kind is what tells a closed
    // figure from an open one.
    EXPECT_EQ(c.elements[4].kind, ElementKind::kPolygon);
    // Points are counted as pairs, so the four numbers make two.
    EXPECT_EQ(c.BodyOf<PolyBody>(4).pointCount(), 2);
    EXPECT_EQ(c.elements[5].kind, ElementKind::kPolyline);
    EXPECT_EQ(c.BodyOf<PolyBody>(5).pointCount(), 1);
    const PathBody& path = c.BodyOf<PathBody>(6);
    EXPECT_EQ(path.d.segmentCount(), 1);
    // A percentage keeps the number as written, 7 and not 0.07, and the flag beside it says how to
    // read it. Code that uses the value without the flag would take it for a plain length.
    EXPECT_EQ(path.pathLength.value, 7);
    EXPECT_TRUE(path.pathLength.isPercent);
    // The language is stored as a number instead of its text, and en-US has the value 2.
    EXPECT_EQ(path.xmlLang, 2);
}

}  // namespace
}  // namespace svgf
