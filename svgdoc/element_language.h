// The language of each element (xml:lang or lang), which the full profile
// hands to the text shaper: some faces draw a character differently for
// Japanese, Chinese or Korean, Serbian or Bulgarian.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace svgf {

struct ParseContext;

// The languages elements name, by record index in increasing order (records
// are parsed in that order).
class ElementLanguages {
  public:
    // Keeps `tag` (trimmed; at most limits::kMaxLanguageTag bytes, longer
    // tags are cut) as the language of record `index`. xml:lang wins over
    // lang on the same element, whatever their order.
    void Set(std::int32_t index, std::string_view tag, bool xmlLang);
    // The language record `index` names itself, null when it names none.
    const std::string* Own(std::int32_t index) const;
    // Forgets the languages of records `index` and after (a record taken
    // back from the table).
    void DropFrom(std::int32_t index);
    bool empty() const { return entries_.empty(); }

  private:
    struct Entry {
        std::int32_t index;
        bool xmlLang;
        std::string tag;
    };
    std::vector<Entry> entries_;
};

// The language of record `index`: its own, else its nearest ancestor's;
// empty when none names one (an empty tag, as xml:lang="" says, is none).
std::string_view LanguageOf(const ParseContext& context, std::int32_t index);

}  // namespace svgf
