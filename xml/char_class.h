// Byte classes used by the parser's scanning loops (internal).
#pragma once

#include <array>
#include <cstdint>

namespace AdvXMLParser::detail {

enum CharClass : std::uint8_t {
    kNameStart = 1 << 0,   // first byte of a name
    kNameChar = 1 << 1,    // any later byte of a name, or any byte of a name token
    kSpace = 1 << 2,       // space, tab, carriage return, line feed
    kLineOrZero = 1 << 3,  // carriage return, line feed, zero: need nextChar's care
    kTextStop = 1 << 4,    // '<', '&', ']' end a plain run of character data
    kQuote = 1 << 5,       // '"' and '\'' (with '<' below they end an attribute value run)
    kLess = 1 << 6,        // '<'
    kPubid = 1 << 7,       // PubidChar, less the quote that delimits the literal
};

constexpr std::array<std::uint8_t, 256> makeClasses() {
    std::array<std::uint8_t, 256> t{};
    auto add = [&t](unsigned c, std::uint8_t bits) {
        t[c] = static_cast<std::uint8_t>(t[c] | bits);
    };
    for (unsigned c = 'a'; c <= 'z'; ++c) {
        add(c, kNameStart | kNameChar | kPubid);
        add(c - 'a' + 'A', kNameStart | kNameChar | kPubid);
    }
    for (unsigned c = '0'; c <= '9'; ++c) {
        add(c, kNameChar | kPubid);
    }
    add('_', kNameStart | kNameChar | kPubid);
    add(':', kNameStart | kNameChar | kPubid);
    add('.', kNameChar | kPubid);
    add('-', kNameChar | kPubid);
    add(0xB7, kNameChar);
    for (unsigned c = 0xC0; c <= 0xFF; ++c) {
        if (c != 0xD7 && c != 0xF7) {
            add(c, kNameChar);
        }
    }
    for (unsigned c : {' ', '\t', '\r', '\n'}) {
        add(c, kSpace);
    }
    add(' ', kPubid);
    add('\r', kPubid);
    add('\n', kPubid);
    for (unsigned c :
         {'\'', '(', ')', '+', ',', '/', '=', '?', ';', '!', '*', '#', '@', '$', '%'}) {
        add(c, kPubid);
    }
    add('\r', kLineOrZero);
    add('\n', kLineOrZero);
    add(0, kLineOrZero);
    add('<', kTextStop | kLess);
    add('&', kTextStop);
    add(']', kTextStop);
    add('"', kQuote);
    add('\'', kQuote);
    return t;
}

inline constexpr std::array<std::uint8_t, 256> kClasses = makeClasses();

constexpr std::uint8_t classOf(char c) {
    return kClasses[static_cast<unsigned char>(c)];
}

}  // namespace AdvXMLParser::detail
