// Documents loaded and saved again through the filter keep what the drawing
// records cannot hold: the root's own size and whole font-family lists.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "round_trip_support.h"
#include "writer_test_support.h"

namespace svgf {
namespace {

using test::ReadFile;
using test::ScratchDir;

// Loads `document` and saves it; the saved text.
std::string LoadAndSave(const ScratchDir& dir, const std::string& document) {
    const std::string in = dir.file("in.svg");
    const std::string out = dir.file("out.svg");
    std::ofstream(in, std::ios::binary) << document;
    test::HostHandle handle;
    EXPECT_EQ(test::LoadInto(in, handle.handle), kOk) << document;
    EXPECT_EQ(test::SaveThroughFilter(handle.handle, out, 0), kOk) << document;
    return ReadFile(out);
}

std::string RootTag(const std::string& saved) {
    std::smatch match;
    return std::regex_search(saved, match, std::regex("<svg version=\"1\" [^>]*>")) ? match.str()
                                                                                    : "";
}

// The root keeps its size in pixels; the viewBox holds the drawing's units.
// A root of 460.8pt was saved 460.8 pixels wide, as if in pixels.
TEST(DocumentSave, TheRootKeepsItsOwnSize) {
    struct Case {
        const char* root;
        const char* size;  // what the saved root says
    };
    const Case cases[] = {
        {R"(width="460.8pt" height="345.6pt" viewBox="0 0 460.8 345.6")",
         R"(width="614.4" height="460.8" viewBox="0 0 460.8 345.6" )"},
        {R"(width="100" height="50" viewBox="0 0 10 5")",
         R"(width="100" height="50" viewBox="0 0 10 5" )"},
        {R"(width="2in" height="1in")", R"(width="192" height="96" viewBox="0 0 192 96" )"},
        {R"(width="200" height="100")", R"(width="200" height="100" viewBox="0 0 200 100" )"},
        {R"(viewBox="0 0 40 30")", R"(width="40" height="30" viewBox="0 0 40 30" )"},
        // Shrunk to 870 units on its larger side, still 2000 pixels wide.
        {R"(width="2000" height="1000" viewBox="0 0 2000 1000")",
         R"(width="2000" height="1000" viewBox="0 0 870 435" )"},
    };
    ScratchDir dir;
    for (const Case& c : cases) {
        const std::string saved = LoadAndSave(
            dir,
            std::string("<?xml version=\"1.0\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" ") +
                c.root + "><rect x=\"1\" y=\"1\" width=\"5\" height=\"5\"/></svg>\n");
        EXPECT_NE(RootTag(saved).find(c.size), std::string::npos) << c.root << "\n"
                                                                  << RootTag(saved);
    }
}

std::vector<std::string> WrittenFamilies(const std::string& saved) {
    std::vector<std::string> families;
    const std::regex family("<text [^>]*font-family=\"([^\"]*)\"");
    for (auto it = std::sregex_iterator(saved.begin(), saved.end(), family);
         it != std::sregex_iterator(); ++it) {
        families.push_back((*it)[1]);
    }
    return families;
}

// Family lists are written whole, with their spaces, quotes and generic
// families, from attributes, style attributes and parents;
// they were cut at 31 bytes (leaving a quote open) and lost their spaces.
TEST(DocumentSave, FontFamilyListsAreWrittenWhole) {
    ScratchDir dir;
    const std::string saved = LoadAndSave(
        dir,
        "<?xml version=\"1.0\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"300\" "
        "height=\"300\">\n"
        "<text x=\"10\" y=\"20\" font-family=\"'DejaVu Sans', 'Bitstream Vera Sans', "
        "sans-serif\">a</text>\n"
        "<text x=\"10\" y=\"40\" style=\"font-family: Arial, 'Liberation Sans'\">b</text>\n"
        "<text x=\"10\" y=\"60\" font-family=\"sans-serif\">c</text>\n"
        "<text x=\"10\" y=\"80\" font-family=\"Arial\">d</text>\n"
        "<g style=\"font-family:'Noto Sans' , monospace\"><text x=\"10\" y=\"100\">e</text></g>\n"
        "<text x=\"10\" y=\"140\">g</text>\n"
        "</svg>\n");
    EXPECT_EQ(WrittenFamilies(saved),
              (std::vector<std::string>{"'DejaVu Sans', 'Bitstream Vera Sans', sans-serif",
                                        "Arial, 'Liberation Sans'", "sans-serif", "Arial",
                                        "'Noto Sans' , monospace", "Arial"}));

    // Loaded back, the face names are what they were (31 bytes of the list,
    // a declaration's without its spaces) and the lists are kept again.
    const std::string again = LoadAndSave(dir, ReadFile(dir.file("out.svg")));
    EXPECT_EQ(WrittenFamilies(again), WrittenFamilies(saved));
}

struct DrawnGlyph {
    double x, y;
    std::string text;
    std::int32_t turn;  // escapement in tenths of a degree, 0 to 3599
};

std::int32_t CollectTexts(VectorHandle* handle, const ObjectHeader* object, void* user) {
    if (object->type != kObjText || (object->flags & kFlagHidden) != 0) {
        return kOk;
    }
    TextObject t{};
    SVGF_TRY(vkGetObjectRecord(handle, object, kObjText, &t));
    static_cast<std::vector<DrawnGlyph>*>(user)->push_back(
        {t.anchor.x, t.anchor.y, t.text, ((t.font.lfEscapement % 3600) + 3600) % 3600});
    return kOk;
}

std::vector<DrawnGlyph> TextsOf(const std::string& path) {
    test::HostHandle handle;
    EXPECT_EQ(test::LoadInto(path, handle.handle), kOk) << path;
    std::vector<DrawnGlyph> texts;
    EXPECT_EQ(vkEnumerateObjects(handle.handle, CollectTexts, &texts, 0), kOk);
    return texts;
}

// Glyph by glyph text (dx, rotate and x lists) was saved as one element a
// character, some 170 bytes each (1 MB of such text made 168 MB); it is
// saved as one text with position lists, and loads back glyph for glyph.
TEST(DocumentSave, GlyphByGlyphTextIsWrittenCompactly) {
    constexpr int kGlyphs = 20000;
    std::string dx;
    std::string rotate;
    for (int i = 0; i < kGlyphs; ++i) {
        dx += i % 7 == 0 ? "1.5 " : "0 ";
        rotate += std::to_string(i % 40) + " ";
    }
    const std::string document =
        "<?xml version=\"1.0\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"800\" "
        "height=\"400\">\n"
        "<text x=\"10\" y=\"50\" font-size=\"4\" dx=\"" +
        dx + "\" rotate=\"" + rotate + "\">" + std::string(kGlyphs, 'A') +
        "</text>\n"
        "<text y=\"150\" font-size=\"20\" text-anchor=\"middle\"><tspan x=\"100 140 180\" "
        "y=\"150 160 170\">x\xC3\xA9z</tspan></text>\n</svg>\n";
    ScratchDir dir;
    const std::string saved = LoadAndSave(dir, document);
    EXPECT_LT(saved.size(), document.size() + 25u * kGlyphs);

    const std::vector<DrawnGlyph> before = TextsOf(dir.file("in.svg"));
    const std::vector<DrawnGlyph> after = TextsOf(dir.file("out.svg"));
    ASSERT_EQ(before.size(), static_cast<std::size_t>(kGlyphs) + 3);
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t i = 0; i < before.size(); ++i) {
        ASSERT_EQ(after[i].text, before[i].text) << i;
        ASSERT_NEAR(after[i].x, before[i].x, 1e-3 * std::max(1.0, std::abs(before[i].x))) << i;
        ASSERT_NEAR(after[i].y, before[i].y, 1e-3) << i;
        ASSERT_EQ(after[i].turn, before[i].turn) << i;
    }
    // Saved again, the document is the same.
    const std::string again = LoadAndSave(dir, saved);
    EXPECT_EQ(again, saved);
}

// The full profile's glyphs carry their exact paint; glyphs of one plain
// paint still share one text (a change of colour ends it, and glyphs
// painted with a gradient keep an element each, for their own gradient).
TEST(DocumentSave, FullPaintGlyphsAreWrittenCompactlyToo) {
    constexpr int kGlyphs = 5000;
    std::string dx;
    for (int i = 0; i < kGlyphs; ++i) {
        dx += "1 ";
    }
    const std::string document =
        "<?xml version=\"1.0\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"800\" "
        "height=\"400\">\n<defs><linearGradient id=\"g\"><stop stop-color=\"red\"/>"
        "<stop offset=\"1\" stop-color=\"blue\"/></linearGradient></defs>\n"
        "<g opacity=\"0.7\"><text x=\"10\" y=\"50\" font-size=\"4\" fill-opacity=\"0.5\" dx=\"" +
        dx + "\">" + std::string(kGlyphs, 'A') + "<tspan fill=\"red\">BC</tspan></text></g>\n" +
        "<text x=\"10\" y=\"90\" fill=\"url(#g)\" dx=\"1 1 1\">xyz</text>\n</svg>\n";
    ScratchDir dir;
    const std::string in = dir.file("in.svg");
    const std::string out = dir.file("out.svg");
    std::ofstream(in, std::ios::binary) << document;
    test::HostHandle handle;
    ASSERT_EQ(test::LoadFullInto(in, handle.handle), kOk);
    ASSERT_EQ(test::SaveThroughFilter(handle.handle, out, 0), kOk);
    const std::string saved = ReadFile(out);
    EXPECT_LT(saved.size(), document.size() + 25u * kGlyphs);
    const auto count = [&saved](const std::string& what) {
        std::size_t n = 0;
        for (std::size_t at = saved.find(what); at != std::string::npos;
             at = saved.find(what, at + 1)) {
            ++n;
        }
        return n;
    };
    EXPECT_EQ(count("<tspan"), 1u);  // the A's; "BC" is one text of its own
    EXPECT_EQ(count("fill-opacity=\"0.5\""), 2u);
    EXPECT_EQ(count("<text"), 2u + 3u);  // and x, y, z one by one
    EXPECT_EQ(count("<g opacity=\"0.7\""), 1u);
    // The document names no family: read back, the text takes the default
    // face again, not the record's classic one.
    EXPECT_EQ(count("font-family"), 0u);
}

}  // namespace
}  // namespace svgf
