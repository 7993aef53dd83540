// Round trips through the filter's exports: an SVG file loaded into a drawing
// (fltLoad mode 1), saved again (fltSave), then rendered through the filter
// and through rsvg-convert beside the original, and loaded back.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "filter/host_fixture.h"
#include "host/fileformat_library.h"
#include "host/filter_records.h"
#include "round_trip_support.h"
#include "writer/object_writers.h"
#include "writer_test_support.h"

namespace svgf {
namespace {

namespace fs = std::filesystem;

// The fixtures: the shared reference files when they exist, and this
// folder's own.
std::vector<fs::path> Fixtures() {
    std::vector<fs::path> out;
    for (const char* dir :
         {SVGF_SOURCE_DIR "/tests/data/reference", SVGF_SOURCE_DIR "/tests/writer/data"}) {
        std::error_code ignored;
        for (const auto& entry : fs::directory_iterator(dir, ignored)) {
            if (entry.path().extension() == ".svg") {
                out.push_back(entry.path());
            }
        }
    }
    std::sort(out.begin(), out.end());
    return out;
}

// The objects' part of a saved document, for failure messages.
std::string Elements(const std::string& path) {
    const std::string text = test::ReadFile(path);
    const std::size_t at = text.find("</defs>");
    return at == std::string::npos ? text : text.substr(at);
}

class RoundTrip : public ::testing::TestWithParam<fs::path> {
  protected:
    test::ScratchDir dir_;
};

TEST_P(RoundTrip, SavedDocumentDrawsAndLoadsLikeTheOriginal) {
    const fs::path& original = GetParam();
    test::HostHandle loaded;
    ASSERT_EQ(test::LoadInto(original.string(), loaded.handle), kOk);
    const std::string saved = dir_.file("saved.svg");
    ASSERT_EQ(test::SaveThroughFilter(loaded.handle, saved), kOk);
    EXPECT_TRUE(test::XmlLintAccepts(saved)) << test::ReadFile(saved);

    // The saved document is drawn in the frame that the original's extents
    // map to.
    const test::Frame frame = test::SavedFrame(loaded.handle);
    ASSERT_GT(frame.width(), 0);
    ASSERT_GT(frame.height(), 0);

    test::HostHandle reloaded;
    ASSERT_EQ(test::LoadInto(saved, reloaded.handle), kOk);
    {
        const test::Image before =
            test::PaintThroughFilter(loaded.handle, frame.width(), frame.height());
        ASSERT_EQ(test::SetFrame(reloaded.handle, frame), kOk);
        const test::Image after =
            test::PaintThroughFilter(reloaded.handle, frame.width(), frame.height());
        EXPECT_TRUE(test::DrawnAlike(before, after, dir_.file("filter")))
            << "through the filter: " << Elements(saved);
    }

    if (test::HaveRsvgConvert() && frame.x0 == 0 && frame.y0 == 0) {
        const std::string plain = dir_.file("plain.svg");
        ASSERT_TRUE(test::WithoutCapsAndJoins(original.string(), plain));
        const test::Image before =
            test::RenderWithRsvg(plain, frame.width(), frame.height(), dir_.file("a.png"));
        // The saved root carries the frame as its size and viewBox, so
        // rsvg-convert draws the saved document itself as it stands.
        const test::Image after =
            test::RenderWithRsvg(saved, frame.width(), frame.height(), dir_.file("b.png"));
        EXPECT_TRUE(test::DrawnAlike(before, after, dir_.file("rsvg")))
            << "through rsvg-convert: " << Elements(saved);
    }

    // With the identity mapping (viewBox at 0 0, smaller than 870 units) the
    // reloaded drawing holds the same drawn objects.
    if (test::MapsToItself(loaded.handle)) {
        test::HostHandle again;
        ASSERT_EQ(test::LoadInto(saved, again.handle), kOk);
        const std::vector<test::ObjectSummary> want = test::DrawnObjects(loaded.handle);
        const std::vector<test::ObjectSummary> got = test::DrawnObjects(again.handle);
        ASSERT_EQ(got.size(), want.size()) << Elements(saved);
        for (std::size_t i = 0; i < want.size(); ++i) {
            EXPECT_TRUE(test::SameObject(want[i], got[i]))
                << "object " << i << ":\n  original " << want[i].text() << "\n  reloaded "
                << got[i].text();
        }
    }
}

std::string FixtureName(const ::testing::TestParamInfo<fs::path>& info) {
    std::string name =
        info.param.parent_path().filename().string() + "_" + info.param.stem().string();
    for (char& c : name) {
        if (!std::isalnum(static_cast<unsigned char>(c))) {
            c = '_';
        }
    }
    return name;
}

INSTANTIATE_TEST_SUITE_P(Fixtures, RoundTrip, ::testing::ValuesIn(Fixtures()), FixtureName);

// Documents whose saved form once failed to load again (numbers that "%g"
// writes with an exponent in lists whose reader takes none, and whatever the
// round-trip fuzz target finds): each must load, save and load back.
std::vector<fs::path> ReloadFixtures() {
    std::vector<fs::path> out;
    for (const auto& entry : fs::directory_iterator(SVGF_SOURCE_DIR "/tests/writer/data/reload")) {
        out.push_back(entry.path());
    }
    std::sort(out.begin(), out.end());
    return out;
}

TEST(RoundTripReload, SavedDocumentsLoadBack) {
    const std::vector<fs::path> fixtures = ReloadFixtures();
    ASSERT_FALSE(fixtures.empty());
    for (const fs::path& fixture : fixtures) {
        SCOPED_TRACE(fixture.filename().string());
        test::ScratchDir dir;
        test::HostHandle loaded;
        ASSERT_EQ(test::LoadInto(fixture.string(), loaded.handle), kOk);
        const std::string saved = dir.file("saved.svg");
        ASSERT_EQ(test::SaveThroughFilter(loaded.handle, saved), kOk);
        const std::string text = test::ReadFile(saved);
        for (const char* pattern :
             {R"x(points="([^"]*)")x", R"x(viewBox="([^"]*)")x", R"x(opacity="([^"]*)")x"}) {
            const std::regex list(pattern);
            for (auto it = std::sregex_iterator(text.begin(), text.end(), list);
                 it != std::sregex_iterator(); ++it) {
                EXPECT_EQ((*it)[1].str().find('e'), std::string::npos) << it->str();
            }
        }
        test::HostHandle reloaded;
        EXPECT_EQ(test::LoadInto(saved, reloaded.handle), kOk) << text;
    }
}

}  // namespace
}  // namespace svgf
