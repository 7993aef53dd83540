/*
 * Edits strings in place: trim finds both ends before it erases, and collapse writes over the
 * characters it has already read.
 */
#include "xml/whitespace.h"

#include "base/ascii.h"

namespace AdvXMLParser {

void trim(std::string& s) {
    std::size_t first = 0;
    while (first < s.size() && svgf::IsWhiteSpace(s[first])) {
        ++first;
    }
    std::size_t last = s.size();
    while (last > first && svgf::IsWhiteSpace(s[last - 1])) {
        --last;
    }
    if (last < s.size()) {
        s.erase(last);
    }
    if (first > 0) {
        s.erase(0, first);
    }
}

void collapse(std::string& s) {
    std::size_t out = 0;
    bool inRun = false;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const char c = s[i];
        if (svgf::IsWhiteSpace(c)) {
            if (!inRun) {
                // The space replaces whichever whitespace character began the run, so a tab
                // between two words becomes a space too.
                s[out++] = ' ';
                inRun = true;
            }
        } else {
            s[out++] = c;
            inRun = false;
        }
    }
    s.resize(out);
}

}  // namespace AdvXMLParser
