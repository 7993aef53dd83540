// Defaults, inheritance and release of style records.
#include "svgdoc/style_record.h"

namespace svgf {

Status InitStyle(StyleRecord& style) {
    style = StyleRecord{};
    return kOk;
}

Status CopyStyle(const StyleRecord& source, StyleRecord& destination) {
    // Every member is a value type, so the copy owns its own texts and entries.
    destination = source;
    return kOk;
}

void FreeStyle(StyleRecord& style) {
    for (OwnedText* text :
         {&style.fontShorthand, &style.fontFamily, &style.color.text, &style.fill.color.text,
          &style.stroke.color.text, &style.stopColor.color.text, &style.colorProfile.reference,
          &style.colorProfile.name, &style.clipPath.id, &style.marker.id, &style.markerStart.id,
          &style.markerMid.id, &style.markerEnd.id}) {
        text->clear();
    }
    std::vector<LengthValue>().swap(style.strokeDasharray.entries);
}

}  // namespace svgf
