// Helpers of the tolerant attribute scan (ScanTolerantly in element_parser.h).
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "host/status.h"
#include "xml/xml_tree.h"

namespace svgf {

// True for an attribute name in a namespace other than SVG's and XLink's:
// "xmlns" and "xmlns:..." declarations, "xml:..." names, and a prefix that
// the element or an ancestor binds to another namespace or that nothing
// binds at all (as "sodipodi:" and "inkscape:" often are).
bool InOtherNamespace(const AdvXMLParser::XmlElement& element, std::string_view name);

// Where the value of attribute `name` that failed with `status` may be cut so
// that what comes before still reads: before each command letter of path data
// (-13), after every second number of a point list (-780, -781, and -776 for a
// bad number in "points"). Increasing; empty for other failures.
std::vector<std::size_t> PrefixCuts(std::string_view name, std::string_view value, Status status);

// Offers the longest prefix of `value` (of attribute `name`) at one of its PrefixCuts that `read`
// accepts (an error only ever makes the longer prefixes fail, so a binary
// search finds it); true when one was accepted, and `read` was last called
// with it. `failedAt`, when the reader told where the whole value stopped
// reading, bounds the cuts: the last cut at or before it is offered first,
// and it reads unless the error lies right at that cut, when the one before
// does: one or two reads in place of a search.
template <class Read>
bool ReadLongestPrefix(std::string_view name, std::string_view value, Status status,
                       std::size_t failedAt, Read&& read) {
    std::vector<std::size_t> cuts = PrefixCuts(name, value, status);
    if (failedAt != std::string_view::npos) {
        while (!cuts.empty() && cuts.back() > failedAt) {
            cuts.pop_back();
        }
        // Every cut before the one the error lies at reads: two tries.
        for (int tries = 0; tries < 2 && !cuts.empty(); ++tries) {
            if (read(value.substr(0, cuts.back())) == kOk) {
                return true;
            }
            cuts.pop_back();
        }
    }
    std::size_t low = 0;  // every cut before `low` reads
    std::size_t high = cuts.size();
    bool lastRead = false;  // the last call accepted cuts[low - 1]
    while (low < high) {
        const std::size_t middle = low + (high - low) / 2;
        lastRead = read(value.substr(0, cuts[middle])) == kOk;
        if (lastRead) {
            low = middle + 1;
        } else {
            high = middle;
        }
    }
    if (low == 0) {
        return false;
    }
    return lastRead || read(value.substr(0, cuts[low - 1])) == kOk;
}

}  // namespace svgf
