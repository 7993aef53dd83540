// ParseDocument on files opened through the imaging kernel.
#include "svgdoc/parse_document.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "doc_fixture.h"
#include "host/imaging_kernel.h"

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

TEST(ParseDocument, ClosedHandleCannotBeRead) {
    ParseContext context;
    EXPECT_EQ(ParseDocument(context, -1), kReadFailed);
    EXPECT_TRUE(context.elements.empty());
}

}  // namespace
}  // namespace svgf
