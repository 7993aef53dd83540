/*
 * Both readers split a value into items and stop at the first one refused, carrying its status out
 * of the callback in a captured variable.
 */
#include "svgdoc/text_lists.h"

#include "svgdoc/doc_text.h"
#include "svgdoc/value_parsers.h"
#include "svgdoc/value_split.h"

namespace svgf {

Status ParseCoordinateList(std::string_view value, CoordinateList& list) {
    list.clear();
    Status status = kOk;
    ForEachItem(value, kWhiteSpaceAndComma, [&](std::string_view item) {
        LengthValue& entry = list.emplace_back();
        status = ParseLength(item, entry);
        return status == kOk;
    });
    return status;
}

Status ParseAngleList(std::string_view value, AngleList& list) {
    list.clear();
    Status status = kOk;
    ForEachItem(value, kWhiteSpaceAndComma, [&](std::string_view item) {
        // The check has to come first, because DecimalToDouble reports no errors: it would turn a
        // word into 0.
        status = CheckNumber(item);
        if (status == kOk) {
            list.push_back(DecimalToDouble(item));
        }
        return status == kOk;
    });
    return status;
}

}  // namespace svgf
