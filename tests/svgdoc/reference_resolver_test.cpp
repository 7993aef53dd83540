// What the references of a document resolve to, and the reason a tolerant
// load gives for one that it cannot draw.
#include "svgdoc/reference_resolver.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "doc_fixture.h"
#include "svgdoc/load_diagnostics.h"
#include "svgdoc/parse_context.h"
#include "svgdoc/parse_document.h"

namespace svgf {
namespace {

namespace fs = std::filesystem;

// A folder "doc" holding a picture, a folder and a link that leaves it, with
// a file beside it outside.
class ReferenceResolver : public ::testing::Test {
  protected:
    void SetUp() override {
        // mkdtemp replaces the trailing X characters in place, so it needs a writable string, and
        // pattern afterwards holds the real name. Each test gets a folder of its own and can run
        // beside others.
        std::string pattern = (fs::temp_directory_path() / "svgf-refs-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
        // The document folder lies one level below the root, so secret.png exists but is outside
        // it. Its refusal therefore comes from where it is and not from its being absent.
        doc_ = (root_ / "doc").string();
        fs::create_directories(root_ / "doc" / "sub");
        std::ofstream(root_ / "doc" / "pic one.png") << "x";
        std::ofstream(root_ / "secret.png") << "y";
        // The link's own path is inside the folder and only its target is outside, so a check of
        // the written path alone would let it through.
        fs::create_symlink(root_ / "secret.png", root_ / "doc" / "link.png");
    }
    void TearDown() override {
        std::error_code ignored;
        // The overload with an error code does not throw, so a failed clean-up does not fail the
        // test.
        fs::remove_all(root_, ignored);
    }

    fs::path root_;
    std::string doc_;
};

TEST_F(ReferenceResolver, DataFilesAndRefusalsWithTheirReasons) {
    struct Case {
        const char* href;
        // Says whether the caller also accepts data that is text. The same SVG data URL is decoded
        // when this is true and refused when it is false.
        bool textData;
        ReferenceKind kind;
        // Read according to kind: the decoded bytes for kData, the path for kFile, the message for
        // kRefused.
        const char* bytesOrPathOrReason;
    };
    const Case cases[] = {
        {"data:image/png;base64,TWFu", false, ReferenceKind::kData, "Man"},
        {"data:image/svg+xml,%3Csvg%2F%3E", true, ReferenceKind::kData, "<svg/>"},
        {"data:image/svg+xml,%3Csvg%2F%3E", false, ReferenceKind::kRefused,
         "the scheme data: is not read"},
        {"pic one.png", false, ReferenceKind::kFile, "pic one.png"},
        {"file:pic%20one.png", false, ReferenceKind::kFile, "pic one.png"},
        {"sub/../pic one.png", false, ReferenceKind::kFile, "sub/../pic one.png"},
        {"missing.png", false, ReferenceKind::kRefused, "no such file"},
        {"../secret.png", false, ReferenceKind::kRefused,
         "the file is outside the document's folder"},
        {"link.png", false, ReferenceKind::kRefused, "the file is outside the document's folder"},
        {"sub", false, ReferenceKind::kRefused, "not a regular file"},
        {"HTTPS://example.com/a.png", false, ReferenceKind::kRefused,
         "the scheme https: is not read"},
        {"file://host/a.png", false, ReferenceKind::kRefused, "a file of another host is not read"},
        {"file:%00.png", false, ReferenceKind::kRefused, "a file name with a NUL byte"},
        {"#pic", false, ReferenceKind::kRefused, "a reference into the document is not a picture"},
        {"", false, ReferenceKind::kRefused, "an empty reference"},
    };
    for (const Case& c : cases) {
        const ResolvedReference r = ResolveReference(doc_, c.href, c.textData);
        // A wrong kind ends the test here, since the switch goes by the expected kind and reads
        // the fields that belong to it.
        ASSERT_EQ(r.kind, c.kind) << c.href;
        switch (c.kind) {
            case ReferenceKind::kData:
                EXPECT_EQ(std::string(r.data.begin(), r.data.end()), c.bytesOrPathOrReason)
                    << c.href;
                break;
            case ReferenceKind::kFile:
                // The path is decoded but not tidied: "file:pic%20one.png" becomes "pic one.png",
                // while "sub/../pic one.png" keeps its dots. The canonical path below is the same
                // for the three spellings.
                EXPECT_EQ(r.path, c.bytesOrPathOrReason) << c.href;
                EXPECT_EQ(r.canonical, fs::canonical(root_ / "doc" / "pic one.png").string());
                // The expected value is made canonical too, because the temporary directory may
                // itself be reached through a link.
                EXPECT_EQ(r.folder, fs::canonical(root_ / "doc").string());
                break;
            case ReferenceKind::kRefused:
                EXPECT_EQ(r.reason, c.bytesOrPathOrReason) << c.href;
                break;
        }
    }
    // Base64 that does not decode is data all the same, with the status
    // that fails a strict load.
    const ResolvedReference bad = ResolveReference(doc_, "data:image/png;base64,T*Fu", false);
    EXPECT_EQ(bad.kind, ReferenceKind::kData);
    EXPECT_EQ(bad.status, kBadPicture);
    EXPECT_TRUE(bad.data.empty());
}

void Collect(const Diagnostic& problem, void* user) {
    // The cast relies on the test storing the address of a vector of strings in diagnostics.user.
    // Each problem becomes one text of line number, element name and description.
    static_cast<std::vector<std::string>*>(user)->push_back(
        std::to_string(problem.line) + " " + problem.element + " " + DescribeProblem(problem));
}

TEST_F(ReferenceResolver, ATolerantLoadSaysWhyAnImageIsNotDrawn) {
    // Both modes load the document with kOk, since an image that cannot be drawn does not fail it.
    // Only the tolerant mode reports the reason.
    for (const bool tolerant : {true, false}) {
        ParseContext context;
        context.documentFolder = doc_;
        context.diagnostics.tolerant = tolerant;
        std::vector<std::string> warnings;
        context.diagnostics.sink = Collect;
        context.diagnostics.user = &warnings;
        const std::string body =
            R"(<image width="1" height="1" xlink:href="pic one.png"/>
<image width="1" height="1" xlink:href="../secret.png"/>
<image width="1" height="1" xlink:href="http://example.com/a.png"/>)";
        ASSERT_EQ(ParseBuffer(context, test::Svg(body)), kOk);
        if (!tolerant) {
            EXPECT_TRUE(warnings.empty());
            continue;
        }
        const std::vector<std::string> expected = {
            "2 image image href=\"../secret.png\" not drawn: the file is outside the "
            "document's folder",
            "3 image image href=\"http://example.com/a.png\" not drawn: the scheme http: is "
            "not read",
        };
        EXPECT_EQ(warnings, expected);
    }
}

}  // namespace
}  // namespace svgf
