/*
 * Builds JSON text by appending to one string, with no tree in between. Each value first passes
 * BeforeValue, which adds a comma unless the value opens its container or follows a key; first_
 * holds one flag per open container. Callers must pair Begin with End and write a key before each
 * value in an object, as nothing here checks it.
 */
#include "tools/svgfilter/json_writer.h"

#include <charconv>
#include <cmath>

namespace svgf::cli {

namespace {

// Length of the valid UTF-8 sequence at `s[i]`, 0 when there is none
// (overlong forms, surrogates and code points above U+10FFFF are not valid).
std::size_t Utf8Length(std::string_view s, std::size_t i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char b0 = byte(i);
    std::size_t n;
    unsigned char lo = 0x80, hi = 0xBF;  // range of the second byte
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        n = 2;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        n = 3;
        // E0 80 to E0 9F would be overlong, and ED A0 is where the surrogates start (U+D800).
        lo = b0 == 0xE0 ? 0xA0 : 0x80;
        hi = b0 == 0xED ? 0x9F : 0xBF;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        n = 4;
        // F0 90 starts at U+10000 and F4 8F ends at U+10FFFF, the limits of the four-byte forms.
        lo = b0 == 0xF0 ? 0x90 : 0x80;
        hi = b0 == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    // The length test comes first, so no byte past the end is read: E2 82 alone gives 0 + 3 > 2
    // and returns 0.
    if (i + n > s.size() || byte(i + 1) < lo || byte(i + 1) > hi) {
        return 0;
    }
    for (std::size_t k = 2; k < n; ++k) {
        if (byte(i + k) < 0x80 || byte(i + k) > 0xBF) {
            return 0;
        }
    }
    return n;
}

void AppendEscape(std::string& out, unsigned value) {
    static constexpr char kHex[] = "0123456789abcdef";
    out += "\\u00";
    out += kHex[(value >> 4) & 0xF];
    out += kHex[value & 0xF];
}

}  // namespace

void JsonWriter::BeforeValue() {
    // The comma, if one was due, went in before the key.
    if (afterKey_) {
        afterKey_ = false;
        return;
    }
    if (!first_.empty()) {
        if (!first_.back()) {
            text_ += ',';
        }
        first_.back() = false;
    }
}

void JsonWriter::BeginObject() {
    BeforeValue();
    text_ += '{';
    first_.push_back(true);
}

void JsonWriter::EndObject() {
    text_ += '}';
    first_.pop_back();
}

void JsonWriter::BeginArray() {
    BeforeValue();
    text_ += '[';
    first_.push_back(true);
}

void JsonWriter::EndArray() {
    text_ += ']';
    first_.pop_back();
}

void JsonWriter::Key(std::string_view name) {
    String(name);
    text_ += ':';
    // Set after String, whose own BeforeValue call would otherwise use up the flag.
    afterKey_ = true;
}

void JsonWriter::Int(std::int64_t value) {
    BeforeValue();
    // The longest value, -9223372036854775808, takes 20 characters.
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    text_.append(buffer, result.ptr);
}

void JsonWriter::Number(double value) {
    // Tested before BeforeValue, since Null calls it too and a second call would add a stray
    // comma.
    if (!std::isfinite(value)) {
        Null();
        return;
    }
    BeforeValue();
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    text_.append(buffer, result.ptr);
}

void JsonWriter::Bool(bool value) {
    BeforeValue();
    text_ += value ? "true" : "false";
}

void JsonWriter::Null() {
    BeforeValue();
    text_ += "null";
}

void JsonWriter::String(std::string_view bytes) {
    BeforeValue();
    text_ += '"';
    for (std::size_t i = 0; i < bytes.size();) {
        const auto c = static_cast<unsigned char>(bytes[i]);
        if (c >= 0x80) {
            if (const std::size_t n = Utf8Length(bytes, i); n > 0) {
                text_.append(bytes.substr(i, n));
                i += n;
            } else {
                AppendEscape(text_, c);
                ++i;
            }
            continue;
        }
        switch (c) {
            case '"':
                text_ += "\\\"";
                break;
            case '\\':
                text_ += "\\\\";
                break;
            case '\n':
                text_ += "\\n";
                break;
            case '\r':
                text_ += "\\r";
                break;
            case '\t':
                text_ += "\\t";
                break;
            default:
                // JSON requires the escape below 0x20; 0x7F would be legal as it is.
                if (c < 0x20 || c == 0x7F) {
                    AppendEscape(text_, c);
                } else {
                    text_ += static_cast<char>(c);
                }
        }
        ++i;
    }
    text_ += '"';
}

void JsonWriter::Clear() {
    text_.clear();
    first_.clear();
    afterKey_ = false;
}

}  // namespace svgf::cli
