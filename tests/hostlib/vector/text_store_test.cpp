// What a drawing keeps beside its records for a writer: the whole family
// list of a text object and the document's size in pixels.
#include "host/vector_text_store.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <string>
#include <utility>

#include "host/status.h"
#include "vk_fixture.h"

namespace {

using namespace vktest;
using svgf::kMissing;
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Adds a text object to drawing 0 of the handle's calls and returns the header that later calls
// find it by. A failed add is reported with EXPECT, since ASSERT returns without a value and so
// works only in void functions.
ObjectHeader AddText(Handle& h, const char* face) {
    // Static, so the characters outlive this call whether or not the drawing copies them.
    static char text[] = "Hi";
    auto t = Record<TextObject>(kObjText);
    t.text = text;
    t.fontSize = 12;
    // A name longer than the field is cut, leaving its last byte as it was.
    std::strncpy(t.font.lfFaceName, face, sizeof t.font.lfFaceName - 1);
    ObjectHeader ref{};
    EXPECT_EQ(vkAddObject(h, 0, kObjText, &t, &ref), 1);
    return ref;
}

TEST(TextStore, FamilyListsAreKeptPerTextObject) {
    Handle h;
    const std::string list = "'DejaVu Sans', 'Bitstream Vera Sans', sans-serif";
    // Two objects with the same face and list, and one between them without a list, show that
    // lists are told apart by object and not by content.
    const ObjectHeader a = AddText(h, list.c_str());
    const ObjectHeader b = AddText(h, "Arial");
    const ObjectHeader c = AddText(h, list.c_str());
    // The face name in the record does not count as a family list.
    EXPECT_EQ(vkTextFamily(h, &a), nullptr);
    ASSERT_EQ(vkSetTextFamily(h, &a, list.data(), static_cast<std::int32_t>(list.size())), 1);
    ASSERT_EQ(vkSetTextFamily(h, &c, list.data(), static_cast<std::int32_t>(list.size())), 1);
    // Building a std::string from null is undefined, so a missing list has to end the test here.
    ASSERT_NE(vkTextFamily(h, &a), nullptr);
    EXPECT_EQ(std::string(vkTextFamily(h, &a)), list);
    EXPECT_EQ(vkTextFamily(h, &b), nullptr);
    EXPECT_EQ(std::string(vkTextFamily(h, &c)), list);
    // Set again: replaced, the length taken as given.
    ASSERT_EQ(vkSetTextFamily(h, &a, "Serif, x", 5), 1);
    // Five bytes of "Serif, x" are "Serif"; the equal list of the other object stays.
    EXPECT_EQ(std::string(vkTextFamily(h, &a)), "Serif");
    EXPECT_EQ(std::string(vkTextFamily(h, &c)), list);
}

TEST(TextStore, RefusedForWhatIsNoTextOfTheDrawing) {
    Handle h;
    auto line = Record<LineObject>(kObjLine);
    line.to = Pt(10, 10);
    ObjectHeader ref{};
    ASSERT_EQ(vkAddObject(h, 0, kObjLine, &line, &ref), 1);
    EXPECT_EQ(vkSetTextFamily(h, &ref, "Serif", 5), kMissing);
    ObjectHeader unknown{};
    // An id that no object added here was given.
    unknown.id = 99;
    EXPECT_EQ(vkSetTextFamily(h, &unknown, "Serif", 5), kMissing);
    const ObjectHeader text = AddText(h, "A");
    // Null is refused even with a length of 0, so this call is no way to take a list away.
    EXPECT_EQ(vkSetTextFamily(h, &text, nullptr, 0), kMissing);
    EXPECT_EQ(vkSetTextFamily(h, &text, "A", -1), kMissing);
    EXPECT_EQ(vkSetTextFamily(h, nullptr, "A", 1), kMissing);
    Handle blank(false);
    EXPECT_EQ(vkSetTextFamily(blank, &text, "A", 1), kMissing);
    EXPECT_EQ(vkTextFamily(blank, &text), nullptr);
}

TEST(TextStore, DocumentSize) {
    Handle h;
    double w = -1, hgt = -1;
    EXPECT_EQ(vkGetDocumentSize(h, &w, &hgt), kMissing);
    // Each pair has one bad side: zero, negative, infinite or not a number.
    for (const auto& [width, height] : {std::pair{0.0, 10.0}, std::pair{10.0, -1.0},
                                        std::pair{kInf, 10.0}, std::pair{kNaN, 1.0}}) {
        EXPECT_EQ(vkSetDocumentSize(h, width, height), kMissing) << width << " " << height;
    }
    ASSERT_EQ(vkSetDocumentSize(h, 614.4, 460.8), 1);
    ASSERT_EQ(vkGetDocumentSize(h, &w, &hgt), 1);
    // Compared exactly: the size comes back unrounded, fractions of a pixel included.
    EXPECT_EQ(w, 614.4);
    EXPECT_EQ(hgt, 460.8);
    // Both results must be asked for, even when the size is known.
    EXPECT_EQ(vkGetDocumentSize(h, nullptr, &hgt), kMissing);
    vkInitDrawing(h);  // a fresh drawing knows no size
    EXPECT_EQ(vkGetDocumentSize(h, &w, &hgt), kMissing);
}

}  // namespace
