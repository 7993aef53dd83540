// fltLoadEx: the diagnostics of a strict load and what a tolerant load makes
// of the same documents.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "filter/host_fixture.h"
#include "host/filter_extensions.h"
#include "host/status.h"

namespace {

using svgf::test::HostHandle;
using svgf::test::Record;
using svgf::test::TempDir;

// Holds a diagnostic's texts as its own strings, so they can be compared after the load that
// reported them has returned. Collect fills it by position, so the order of the fields matters.
struct Seen {
    std::int32_t severity, status, line, column;
    std::string element, attribute, value, message;
};

void Collect(const SvgDiagnostic* d, void* user) {
    static_cast<std::vector<Seen>*>(user)->push_back({d->severity, d->status, d->line, d->column,
                                                      d->element, d->attribute, d->value,
                                                      d->message});
}

// Copies the header out before reading it, so the code does not rely on the alignment of the
// object in the drawing. Only type and flags are kept; geometry and colours play no part in the
// later comparison.
std::int32_t AddType(VectorHandle*, const ObjectHeader* object, void* user) {
    ObjectHeader header;
    std::memcpy(&header, object, sizeof header);
    static_cast<std::vector<std::pair<int, int>>*>(user)->emplace_back(header.type, header.flags);
    return 1;
}

struct Loaded {
    std::int32_t status;
    std::vector<Seen> problems;
    std::vector<std::pair<int, int>> types;  // type and flags of the objects, in order
};

// Loads `path` in mode 1 through fltLoadEx (or fltLoad without options).
Loaded LoadFile(const std::string& path, const std::uint32_t* flags) {
    Loaded loaded;
    HostHandle host;
    auto request = Record<LoadRequest>();
    request->mode = 1;
    request->handle = host.handle;
    request->fileName = path.c_str();
    if (flags == nullptr) {
        loaded.status = fltLoad(request.get());
    } else {
        const SvgLoadOptions options{
            sizeof(SvgLoadOptions), *flags, Collect, &loaded.problems, nullptr, nullptr, nullptr};
        loaded.status = fltLoadEx(request.get(), &options);
    }
    // Enumerates after a failed load as well, so a test can check that nothing was left in the
    // drawing. It has to happen before returning, because `host` releases the drawing when it goes
    // out of scope.
    vkEnumerateObjects(host.handle, AddType, &loaded.types, 0);
    return loaded;
}

std::string Document(const std::string& body) {
    return "<?xml version=\"1.0\"?>\n"
           "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100\" height=\"100\">\n" +
           body +
           "  <rect x=\"1\" y=\"1\" width=\"8\" height=\"8\" fill=\"red\"/>\n"
           "</svg>\n";
}

struct Case {
    const char* name;
    std::string body;  // starts on line 3
    svgf::Status strict;
    const char* element;
    const char* attribute;
    // Columns count from 1 and point at the attribute at fault. In the duplicate case, two spaces,
    // "<rect " and `x="20" ` fill columns 1 to 15, so the second x is at 16. A missing attribute
    // is reported at the element's "<", and a style property at the style attribute that holds it,
    // although `attribute` names the property.
    std::int32_t line, column;
    const char* message;
    // What a strict load draws the same as the tolerant load of `body`.
    std::string sameAs;
    // The statuses a tolerant load reports, in order and without extras. An empty list means that
    // it passes over the input silently, as with attributes from other namespaces, which a strict
    // load still refuses.
    std::vector<svgf::Status> warnings;
};

// Loads each document three times: without options, strictly with a collector, and tolerantly. The
// objects from the tolerant load are then compared with those of a second document, `sameAs`,
// which has the fault already taken out.
TEST(TolerantLoad, EachStatusWithItsDiagnosticAndTolerantOutcome) {
    // What should remain of several faulty rectangles once the offending attribute is dropped and
    // the others are kept.
    const std::string square = "  <rect x=\"20\" y=\"20\" width=\"5\" height=\"5\"/>\n";
    const std::vector<Case> cases = {
        {"duplicate attribute",
         "  <rect x=\"20\" x=\"30\" y=\"20\" width=\"5\" height=\"5\"/>\n",
         svgf::kDuplicateAttribute,
         "rect",
         "x",
         3,
         16,
         "rect has \"x\" twice",
         square,
         {svgf::kDuplicateAttribute}},
        {"unknown attribute",
         "  <rect foo=\"1\" x=\"20\" y=\"20\" width=\"5\" height=\"5\"/>\n",
         svgf::kUnknownAttribute,
         "rect",
         "foo",
         3,
         9,
         "rect does not take \"foo\"",
         square,
         {svgf::kUnknownAttribute}},
        {"unknown unit",
         "  <rect x=\"20qq\" y=\"20\" width=\"5\" height=\"5\"/>\n",
         svgf::kUnknownAttribute,
         "rect",
         "x",
         3,
         9,
         "rect x=\"20qq\"",
         "  <rect y=\"20\" width=\"5\" height=\"5\"/>\n",
         {svgf::kUnknownAttribute}},
        {"malformed value",
         "  <rect x=\"20\" y=\"20\" width=\"5\" height=\"5\" fill=\"rgb(1,x,3)\"/>\n",
         svgf::kMalformedValue,
         "rect",
         "fill",
         3,
         44,
         "rect fill=\"rgb(1,x,3)\"",
         square,
         {svgf::kMalformedValue}},
        {"style property",
         "  <g>\n    <circle r=\"4\" style=\"fill:blue;stroke-width:1qq\"/>\n  </g>\n",
         svgf::kMalformedValue,
         "circle",
         "stroke-width",
         4,
         19,
         "circle style property stroke-width=\"1qq\"",
         "  <g>\n    <circle r=\"4\" style=\"fill:blue\"/>\n  </g>\n",
         {svgf::kMalformedValue}},
        // What an element reads before and after a failing attribute stays,
        // and each problem is reported once.
        {"style property before a failing attribute",
         "  <rect fill=\"blue\" style=\"stroke:green;stroke-width:1qq\" x=\"20qq\" y=\"20\" "
         "width=\"5\" height=\"5\"/>\n",
         svgf::kMalformedValue,
         "rect",
         "stroke-width",
         3,
         21,
         "rect style property stroke-width=\"1qq\"",
         "  <rect fill=\"blue\" style=\"stroke:green\" y=\"20\" width=\"5\" height=\"5\"/>\n",
         {svgf::kMalformedValue, svgf::kUnknownAttribute}},
        {"missing attribute",
         "  <path transform=\"scale(0.015625)\"/>\n",
         svgf::kMissingAttribute,
         "path",
         "d",
         3,
         3,
         "path needs \"d\"",
         "  <defs><path d=\"M 0 0\"/></defs>\n",
         {svgf::kMissingAttribute}},
        {"duplicate id",
         "  <g id=\"a\"/><g id=\"a\"/>\n",
         svgf::kDuplicateId,
         "g",
         "id",
         3,
         17,
         "g id=\"a\" is taken already",
         "  <g id=\"a\"/><g/>\n",
         {svgf::kDuplicateId}},
        {"odd point list",
         "  <polygon points=\"1,1 9,1 9,9 1\"/>\n",
         svgf::kOddPointList,
         "polygon",
         "points",
         3,
         12,
         "polygon points=\"1,1 9,1 9,9 1\"",
         "  <polygon points=\"1,1 9,1 9,9\"/>\n",
         {svgf::kOddPointList}},
        {"point list commas",
         "  <polyline points=\"1,1 9,1,,9,9\"/>\n",
         svgf::kPointListCommas,
         "polyline",
         "points",
         3,
         13,
         "polyline points=\"1,1 9,1,,9,9\"",
         "  <polyline points=\"1,1 9,1\"/>\n",
         {svgf::kPointListCommas}},
        {"bad number in a point list",
         "  <polyline points=\"1,1 9,1 9,x 1,1\"/>\n",
         svgf::kMalformedValue,
         "polyline",
         "points",
         3,
         13,
         "polyline points=\"1,1 9,1 9,x 1,1\"",
         "  <polyline points=\"1,1 9,1\"/>\n",
         {svgf::kMalformedValue}},
        {"path data",
         "  <path d=\"M 1 1 L 9 1 L 9 9 L 5 +\"/>\n",
         svgf::kMissing,
         "path",
         "d",
         3,
         9,
         // The message names where reading stopped: the "+" without a number.
         "path d=\"M 1 1 L 9 1 L 9 9 L 5 +\": reading stopped at offset 22",
         "  <path d=\"M 1 1 L 9 1 L 9 9 \"/>\n",
         {svgf::kMissing}},
        {"other namespaces",
         "  <rect xmlns:i=\"urn:x\" i:a=\"1\" sodipodi:b=\"2\" x=\"20\" y=\"20\" width=\"5\" "
         "height=\"5\"/>\n",
         svgf::kUnknownAttribute,
         "rect",
         "xmlns:i",
         3,
         9,
         "rect does not take \"xmlns:i\"",
         square,
         {}},
        // A prefix bound to the SVG namespace is SVG's: unknown there, it is reported.
        {"prefix bound to svg",
         "  <g xmlns:s=\"http://www.w3.org/2000/svg\">\n    <rect s:q=\"1\" x=\"20\" y=\"20\" "
         "width=\"5\" height=\"5\"/>\n  </g>\n",
         svgf::kUnknownAttribute,
         "g",
         "xmlns:s",
         3,
         6,
         "g does not take \"xmlns:s\"",
         "  <g>\n" + square + "  </g>\n",
         {svgf::kUnknownAttribute}},
    };
    TempDir dir;
    const std::uint32_t strictFlags = 0;
    const std::uint32_t tolerantFlags = kSvgLoadTolerant;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = dir.Write("case.svg", Document(c.body));
        const Loaded plain = LoadFile(path, nullptr);
        const Loaded strict = LoadFile(path, &strictFlags);
        EXPECT_EQ(plain.status, c.strict);
        EXPECT_EQ(strict.status, c.strict);
        // A strict load stops at its first problem, so there is one diagnostic even where the
        // tolerant load gives two warnings, as in the case with a bad style property before a bad
        // x.
        ASSERT_EQ(strict.problems.size(), 1u);
        const Seen& failure = strict.problems[0];
        EXPECT_EQ(failure.severity, kSvgSeverityError);
        EXPECT_EQ(failure.status, c.strict);
        EXPECT_EQ(failure.element, c.element);
        EXPECT_EQ(failure.attribute, c.attribute);
        EXPECT_EQ(failure.line, c.line);
        EXPECT_EQ(failure.column, c.column);
        EXPECT_EQ(failure.message, c.message);

        const Loaded tolerant = LoadFile(path, &tolerantFlags);
        EXPECT_EQ(tolerant.status, svgf::kOk);
        std::vector<svgf::Status> warnings;
        for (const Seen& w : tolerant.problems) {
            EXPECT_EQ(w.severity, kSvgSeverityWarning);
            warnings.push_back(w.status);
        }
        EXPECT_EQ(warnings, c.warnings);
        const Loaded same = LoadFile(dir.Write("same.svg", Document(c.sameAs)), nullptr);
        // The comparison document must itself load without options. Otherwise two failed loads
        // with equal object lists could pass for a match.
        ASSERT_EQ(same.status, svgf::kOk);
        // Compares the type and flags of the objects in drawing order. This catches objects that
        // are lost, added or reordered, but not a wrong coordinate or colour.
        EXPECT_EQ(tolerant.types, same.types);
    }
}

TEST(TolerantLoad, FatalFaultsStayFatalAndSayWhere) {
    TempDir dir;
    const std::uint32_t tolerantFlags = kSvgLoadTolerant;
    const std::string xml = dir.Write("bad.svg", Document("  <rect></g>\n"));
    const Loaded broken = LoadFile(xml, &tolerantFlags);
    EXPECT_EQ(broken.status, svgf::kNotSvg);
    ASSERT_EQ(broken.problems.size(), 1u);
    EXPECT_EQ(broken.problems[0].line, 3);
    EXPECT_GT(broken.problems[0].column, 0);

    // Well-formed XML with another root is fatal too, but gets its own status, and the diagnostic
    // names the root element that was found.
    const std::string html = dir.Write("html.svg", "<?xml version=\"1.0\"?><html/>");
    const Loaded root = LoadFile(html, &tolerantFlags);
    EXPECT_EQ(root.status, svgf::kRootNotSvg);
    ASSERT_EQ(root.problems.size(), 1u);
    EXPECT_EQ(root.problems[0].element, "html");
}

TEST(TolerantLoad, MalformedXmlAfterAFailingElementIsMalformed) {
    // The table is built while the XML is read: an element that fails before
    // a later XML fault must not be what the load reports, in any mode.
    TempDir dir;
    const std::string path =
        dir.Write("late.svg", Document("  <rect width=\"1qq\" height=\"1\"/>\n  <g></svg>\n"));
    const std::uint32_t strictFlags = 0;
    const std::uint32_t tolerantFlags = kSvgLoadTolerant;
    EXPECT_EQ(LoadFile(path, nullptr).status, svgf::kNotSvg);
    for (const std::uint32_t* flags : {&strictFlags, &tolerantFlags}) {
        const Loaded loaded = LoadFile(path, flags);
        EXPECT_EQ(loaded.status, svgf::kNotSvg);
        ASSERT_EQ(loaded.problems.size(), 1u);
        EXPECT_EQ(loaded.problems[0].status, svgf::kNotSvg);
        EXPECT_EQ(loaded.problems[0].line, 4);
        EXPECT_TRUE(loaded.types.empty());
    }
}

// The size field decides whether an options record is taken: the first published size passes and
// one byte less is refused. Null options are allowed and the load succeeds, while a null request
// is refused by both fltLoadEx and fltInfoEx. The same request and handle are used throughout, so
// an accepted load also follows an earlier accepted one.
TEST(TolerantLoad, OptionsAreChecked) {
    TempDir dir;
    const std::string path = dir.Write("ok.svg", Document(""));
    HostHandle host;
    auto request = Record<LoadRequest>();
    request->mode = 1;
    request->handle = host.handle;
    request->fileName = path.c_str();
    const SvgLoadOptions tooShort{4, 0, nullptr, nullptr, nullptr, nullptr, nullptr};
    EXPECT_EQ(fltLoadEx(request.get(), &tooShort), svgf::kMissing);
    // The record as it was before `languages` was added is still taken.
    const SvgLoadOptions firstSize{
        kSvgLoadOptionsSize1, kSvgLoadFull, nullptr, nullptr, nullptr, nullptr, nullptr};
    EXPECT_EQ(fltLoadEx(request.get(), &firstSize), svgf::kOk);
    const SvgLoadOptions oneShort{
        kSvgLoadOptionsSize1 - 1, 0, nullptr, nullptr, nullptr, nullptr, nullptr};
    EXPECT_EQ(fltLoadEx(request.get(), &oneShort), svgf::kMissing);
    EXPECT_EQ(fltLoadEx(request.get(), nullptr), svgf::kOk);
    EXPECT_EQ(fltLoadEx(nullptr, nullptr), svgf::kMissing);
    EXPECT_EQ(fltInfoEx(nullptr, nullptr), svgf::kMissing);
}

// Long values are cut in the report.
TEST(TolerantLoad, LongValuesAreCut) {
    TempDir dir;
    const std::string path = dir.Write(
        "long.svg",
        Document("  <rect width=\"1\" height=\"1\" x=\"" + std::string(200, '7') + "q\"/>\n"));
    const std::uint32_t strictFlags = 0;
    const Loaded strict = LoadFile(path, &strictFlags);
    ASSERT_EQ(strict.problems.size(), 1u);
    // The attribute is 201 characters long, 200 digits and the "q" that makes it fail. The report
    // keeps the first 60 and adds three dots, 63 characters in all, so the unit at fault is not
    // visible in `value`.
    EXPECT_EQ(strict.problems[0].value, std::string(60, '7') + "...");
}

}  // namespace
