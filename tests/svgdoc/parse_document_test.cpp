// ParseDocument on files opened through the imaging kernel.
#include "svgdoc/parse_document.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "doc_fixture.h"
#include "host/imaging_kernel.h"
#include "svgdoc/load_diagnostics.h"

namespace svgf {
namespace {

using test::Describe;

// Writes `content` to a file of the test's temporary directory, opens it
// through the kernel, moves to `offset` and loads it.
struct FileLoad {
    ParseContext context;
    Status status = 0;
};

void LoadFile(const std::string& content, std::int64_t offset, FileLoad& out) {
    // One file per test: ctest runs the tests of this program in parallel.
    const std::string path = ::testing::TempDir() + "svgdoc_parse_document_" +
                             ::testing::UnitTest::GetInstance()->current_test_info()->name() +
                             ".svg";
    {
        std::ofstream file(path, std::ios::binary | std::ios::trunc);
        file << content;
    }
    const std::int32_t handle = ikOpen(path.c_str(), kIkOpenReadOnly | kIkOpenBinary, 0);
    ASSERT_GE(handle, 0);
    ASSERT_EQ(ikSeek(handle, offset, 0), offset);
    out.status = ParseDocument(out.context, handle);
    ikClose(handle);
    std::remove(path.c_str());
}

TEST(ParseDocument, ReadsFromTheCurrentPositionToTheEnd) {
    FileLoad loaded;
    // A byte-order mark before the XML text, passed over by the caller.
    LoadFile("\xEF\xBB\xBF<?xml version='1.0'?><svg><g><rect width='1' height='2'/></g></svg>\n", 3,
             loaded);
    ASSERT_EQ(loaded.status, kOk);
    EXPECT_EQ(Describe(loaded.context), "svg(g(rect))");
    EXPECT_EQ(loaded.context.document, nullptr);
}

TEST(ParseDocument, Statuses) {
    struct Case {
        std::string content;
        std::int64_t offset;
        Status status;
    };
    const Case cases[] = {
        {"", 0, kReadFailed},
        {"<svg/>", 6, kReadFailed},  // nothing left after the position
        {"<svg><g></svg>", 0, kNotSvg},
        {"<?xml version='1.0'?><!-- only a comment -->", 0, kNoRoot},
        {"<SVG/>", 0, kRootNotSvg},
        {"<svg><rect/></svg>", 0, kMissingAttribute},
        {"<svg/>", 0, kOk},
    };
    for (const Case& c : cases) {
        FileLoad loaded;
        LoadFile(c.content, c.offset, loaded);
        EXPECT_EQ(loaded.status, c.status) << c.content;
    }
}

// The problems a tolerant load of `xml` reports, in words, one per line, and
// its table.
struct Reported {
    Status status = 0;
    std::string problems;
    std::string table;
};

Reported LoadReporting(std::string_view xml, Profile profile) {
    ParseContext context;
    context.profile = profile;
    context.diagnostics.tolerant = true;
    std::string problems;
    context.diagnostics.user = &problems;
    context.diagnostics.sink = [](const Diagnostic& problem, void* user) {
        *static_cast<std::string*>(user) += DescribeProblem(problem) + "\n";
    };
    Reported out;
    out.status = ParseBuffer(context, xml);
    out.problems = problems;
    out.table = Describe(context);
    return out;
}

// The table is built while the parser reads (the tree never whole) unless
// the full profile needs the whole tree first: a style element, or a
// reference to an entity. Either way the table and the problems reported are
// the same, and a file that turns out malformed reports none of the
// problems met before its fault.
TEST(ParseDocument, TheBuildWhileReadingReportsWhatTheWholeTreeReports) {
    const std::string body =
        "<g><rect width='1q' height='2'/><circle r='x'/></g><path d='M0 0 Lz'/>"
        "<text x='1'>a &amp; b &#65;</text><line x2='1' y2='1'/>";
    for (const Profile profile : {Profile::kClassic, Profile::kFull}) {
        const Reported streamed = LoadReporting(test::Svg(body), profile);
        EXPECT_EQ(streamed.status, kOk);
        EXPECT_NE(streamed.problems, "");
        // An empty style element (and a declared entity that nothing uses)
        // make the full profile read the whole tree first.
        for (const char* extra : {"<style type='text/css'></style>", ""}) {
            std::string text = test::Svg(body + extra);
            if (*extra == 0) {
                text = "<!DOCTYPE svg [<!ENTITY unused \"<g/>\">]>" + text;
            }
            const Reported whole = LoadReporting(text, profile);
            EXPECT_EQ(whole.status, kOk);
            EXPECT_EQ(whole.problems, streamed.problems);
            const std::string table = streamed.table.substr(0, streamed.table.size() - 1);
            EXPECT_EQ(whole.table.substr(0, table.size()), table) << whole.table;
        }
        // Malformed after the problems: the load fails and reports none.
        const std::string cut = test::Svg(body).substr(0, test::Svg(body).size() - 3);
        const Reported malformed = LoadReporting(cut, profile);
        EXPECT_EQ(malformed.status, kNotSvg);
        EXPECT_EQ(malformed.problems, "");
        EXPECT_EQ(malformed.table, "");
    }
}

TEST(ParseDocument, ClosedHandleCannotBeRead) {
    ParseContext context;
    EXPECT_EQ(ParseDocument(context, -1), kReadFailed);
    EXPECT_TRUE(context.elements.empty());
}

}  // namespace
}  // namespace svgf
