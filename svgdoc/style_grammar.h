// What the readers of style values need to know beyond the value itself.
#pragma once

namespace svgf {

// The document's SVG version, and whether values are read with the full
// profile's grammar (units on every length, "+" signs and "E" exponents,
// white space inside values, the CSS colour syntaxes, "inherit") rather
// than the classic one. Built implicitly from a version for the classic
// grammar.
struct StyleGrammar {
    // NOLINTNEXTLINE(google-explicit-constructor): a version alone is the classic grammar
    constexpr StyleGrammar(double version, bool fullProfile = false)
        : svgVersion(version), full(fullProfile) {}

    double svgVersion;
    bool full;
};

}  // namespace svgf
