// The CLI's JSON writer: string escaping of arbitrary bytes and number forms.
#include "tools/svgfilter/json_writer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace svgf::cli {
namespace {

// Checks the JSON writer by comparing its complete text with literals. Strings and numbers each go
// through a fresh writer, so no separator or nesting from an earlier value can reach the result,
// while the last test drives one writer through nested containers.
std::string AsString(std::string_view bytes) {
    JsonWriter json;
    json.String(bytes);
    return json.text();
}

std::string AsNumber(double v) {
    JsonWriter json;
    json.Number(v);
    return json.text();
}

// Bytes that are not part of valid UTF-8 are escaped one by one with their own value, so the
// overlong pair c0 af becomes two escapes, not one character. The cases holding control bytes give
// an explicit length, without which the view of the NUL byte would be empty.
TEST(JsonWriter, StringsEscapeQuotesControlsAndNonUtf8Bytes) {
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"plain", "\"plain\""},
        {"a\"b\\c", "\"a\\\"b\\\\c\""},
        {"<&>", "\"<&>\""},
        {"\n\r\t", "\"\\n\\r\\t\""},
        {std::string_view("\x01\x1f\x7f", 3), "\"\\u0001\\u001f\\u007f\""},
        {std::string_view("\0", 1), "\"\\u0000\""},
        {"caf\xc3\xa9", "\"caf\xc3\xa9\""},  // valid UTF-8 passes
        {"\xe2\x82\xac\xf0\x9f\x98\x80", "\"\xe2\x82\xac\xf0\x9f\x98\x80\""},
        {"caf\xe9", "\"caf\\u00e9\""},                             // Latin-1 byte
        {"\xc3", "\"\\u00c3\""},                                   // cut sequence
        {"\xc0\xaf", "\"\\u00c0\\u00af\""},                        // overlong
        {"\xed\xa0\x80", "\"\\u00ed\\u00a0\\u0080\""},             // surrogate
        {"\xf4\x90\x80\x80", "\"\\u00f4\\u0090\\u0080\\u0080\""},  // above U+10FFFF
    };
    for (const auto& [in, expected] : cases) {
        EXPECT_EQ(AsString(in), expected);
    }
}

// The 16-digit value must come back in full, which a fixed six-digit format would cut to 304.391.
// JSON has no form for NaN or infinity, so both become null.
TEST(JsonWriter, NumbersAreShortestAndNeverNaN) {
    EXPECT_EQ(AsNumber(10), "10");
    EXPECT_EQ(AsNumber(-10.5), "-10.5");
    EXPECT_EQ(AsNumber(0.1), "0.1");
    EXPECT_EQ(AsNumber(1e21), "1e+21");
    EXPECT_EQ(AsNumber(304.3911548222291), "304.3911548222291");
    EXPECT_EQ(AsNumber(std::nan("")), "null");
    EXPECT_EQ(AsNumber(std::numeric_limits<double>::infinity()), "null");
}

// A comma belongs between siblings only: none after a key or an opening bracket, but one before
// the inner array and one before "b", after two containers have closed.
TEST(JsonWriter, NestingPlacesCommas) {
    JsonWriter json;
    json.BeginObject();
    json.Key("a");
    json.BeginArray();
    json.Int(1);
    json.BeginArray();
    json.Number(2.5);
    json.Null();
    json.EndArray();
    json.EndArray();
    json.Key("b");
    json.Bool(true);
    json.EndObject();
    EXPECT_EQ(json.text(), "{\"a\":[1,[2.5,null]],\"b\":true}");
}

}  // namespace
}  // namespace svgf::cli
