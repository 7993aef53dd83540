// UTF-16 text turned into UTF-8 before it is parsed.
#include "xml/utf16.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace AdvXMLParser {
namespace {

TEST(Utf16ToUtf8, ConvertsEitherByteOrderAndDropsTheMark) {
    const struct {
        std::string utf16;
        std::string utf8;
    } cases[] = {
        {std::string("\xFF\xFE<\0s\0", 6), "<s"},
        {std::string("\xFE\xFF\0<\0s", 6), "<s"},
        {std::string("\xFF\xFE\xE9\0", 4), "\xC3\xA9"},                    // e acute
        {std::string("\xFE\xFF\x20\xAC", 4), "\xE2\x82\xAC"},              // euro sign
        {std::string("\xFF\xFE\x3D\xD8\x00\xDE", 6), "\xF0\x9F\x98\x80"},  // a pair
        {std::string("\xFF\xFE\0\0", 4), std::string(1, '\0')},
        {"\xFF\xFE", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Utf16ToUtf8(c.utf16), std::optional<std::string>(c.utf8)) << c.utf8;
    }
}

TEST(Utf16ToUtf8, RefusesWhatIsNotUtf16) {
    for (const std::string& text : {
             std::string("<svg/>"),                       // no mark
             std::string("\xEF\xBB\xBF<svg/>"),           // the UTF-8 mark
             std::string("\xFF\xFE<\0s", 5),              // an odd number of bytes
             std::string("\xFF\xFE\x3D\xD8", 4),          // a high surrogate at the end
             std::string("\xFF\xFE\x3D\xD8<\0", 6),       // ... followed by another character
             std::string("\xFF\xFE\x00\xDE\x3D\xD8", 6),  // a low surrogate first
         }) {
        EXPECT_EQ(Utf16ToUtf8(text), std::nullopt) << text.size();
    }
}

}  // namespace
}  // namespace AdvXMLParser
