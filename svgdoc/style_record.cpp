// Defaults, inheritance and release of style records.
#include "svgdoc/style_record.h"

#include "base/ascii.h"

namespace svgf {

// Every element body holds a copy: keep an eye on growth (the figure is for
// 64-bit targets, where it was 1,080 bytes with std::string texts; 16 of
// them are the bits of the element's own properties, 16 the pointer to the
// rare effect properties).
static_assert(sizeof(void*) != 8 || sizeof(StyleRecord) <= 672,
              "StyleRecord grew; check the field order against the tail paddings");

std::string_view PaintReferenceId(std::string_view text) {
    text = Trim(text);
    std::size_t end = 0;
    while (end < text.size() && !IsWhiteSpace(text[end])) {
        ++end;
    }
    return text.substr(0, end);
}

std::string_view PaintReferenceFallback(std::string_view text) {
    text = Trim(text);
    return Trim(text.substr(PaintReferenceId(text).size()));
}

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
    style.effects.reset();
}

const EffectStyle& EffectsOf(const StyleRecord& style) {
    static const EffectStyle kDefaults;  // immutable
    return style.effects ? *style.effects : kDefaults;
}

EffectStyle& EditEffects(StyleRecord& style) {
    // Copied whenever it may be shared: a record's copies share the pointer,
    // and editing is rare.
    auto own = std::make_shared<EffectStyle>(EffectsOf(style));
    EffectStyle& edited = *own;
    style.effects = std::move(own);
    return edited;
}

}  // namespace svgf
