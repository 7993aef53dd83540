// Owned texts of the style record: sizes around the inline capacity, deep
// copies, moves, aliasing assignment and exact bytes.
#include "svgdoc/owned_text.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <utility>

namespace svgf {
namespace {

// Checks that OwnedText holds exact bytes and that each copy has its own. Texts are built around
// the inline capacity, then copied, moved, cleared, assigned from their own bytes and printed.
TEST(OwnedText, KeepsTextsOfEverySizeExactly) {
    const std::size_t inlineCapacity = OwnedText::kInlineCapacity;
    for (std::size_t size : {std::size_t{1}, inlineCapacity - 1, inlineCapacity, inlineCapacity + 1,
                             std::size_t{16}, std::size_t{300}}) {
        std::string source;
        for (std::size_t i = 0; i < size; ++i) {
            // The letters cycle, so a lost or shifted byte shows up in the comparison; index 26
            // starts again at 'a'.
            source.push_back(static_cast<char>('a' + i % 26));
        }
        OwnedText text(source);
        EXPECT_FALSE(text.empty()) << size;
        EXPECT_EQ(text.size(), size);
        EXPECT_EQ(text, source);
        EXPECT_FALSE(text == source.substr(0, size - 1)) << size;

        OwnedText copy(text);
        OwnedText assigned;
        assigned = text;
        // Overwriting the original after both copies shows that they do not share its bytes.
        text = "x";
        EXPECT_EQ(copy, source) << "a copy keeps its own bytes, " << size;
        EXPECT_EQ(assigned, source) << size;
        if (size > inlineCapacity) {
            // Texts beyond the inline capacity must each have a separate block, hence different
            // data pointers.
            EXPECT_NE(copy.view().data(), assigned.view().data()) << size;
        }

        OwnedText moved(std::move(copy));
        EXPECT_EQ(moved, source) << size;
        // A moved-from text has to be empty, not just valid.
        EXPECT_TRUE(copy.empty()) << size;  // NOLINT(bugprone-use-after-move)
        assigned = std::move(moved);
        EXPECT_EQ(assigned, source) << size;
    }
}

TEST(OwnedText, EmptyTextsHoldNothing) {
    OwnedText none;
    EXPECT_TRUE(none.empty());
    EXPECT_EQ(none.size(), 0u);
    EXPECT_EQ(none, "");
    OwnedText text("long enough for a block");
    text = "";
    EXPECT_TRUE(text.empty());
    text = "abc";
    text.clear();
    EXPECT_TRUE(text.empty());
    // A default string_view has a null data pointer and length 0.
    EXPECT_EQ(OwnedText(std::string_view()), none);
}

TEST(OwnedText, AssignmentFromItsOwnBytes) {
    OwnedText text("a text longer than the inline capacity");
    // The view points into the text being replaced, so its bytes must not be lost before they are
    // copied. Four bytes from offset 2 give "text".
    text.assign(text.view().substr(2, 4));
    EXPECT_EQ(text, "text");
    text.assign(text.view().substr(1));
    EXPECT_EQ(text, "ext");
    OwnedText& alias = text;
    text = alias;
    EXPECT_EQ(text, "ext");
}

TEST(OwnedText, EmbeddedNulsAndPrinting) {
    // The length is passed because the constructor would otherwise stop at the NUL and keep just
    // "a".
    const std::string withNul("a\0b", 3);
    const std::string longWithNul("0123456789\0abc", 14);
    EXPECT_EQ(OwnedText(withNul).view(), withNul);
    EXPECT_EQ(OwnedText(longWithNul).view(), longWithNul);
    std::ostringstream out;
    out << OwnedText("url(#a)") << '|' << OwnedText("Times New Roman");
    EXPECT_EQ(out.str(), "url(#a)|Times New Roman");
}

}  // namespace
}  // namespace svgf
