// The style record of an element body, shared with its parent's until the
// element changes a property.
//
// Most elements of a large drawing only inherit: a million <g/> would
// otherwise hold a million copies of one record of over 600 bytes. A body's
// SharedStyle points to its parent's record; the first change (Edit) makes
// the body a copy of its own, which its children then share in turn.
#pragma once

#include <memory>

#include "svgdoc/style_record.h"

namespace svgf {

class SharedStyle {
  public:
    // An empty style reads as the defaults (InitStyle) until changed.
    SharedStyle() = default;

    const StyleRecord& operator*() const { return record_ ? *record_ : Defaults(); }
    const StyleRecord* operator->() const { return &**this; }

    // The record to change, made this body's own first when it is shared or
    // still the defaults.
    StyleRecord& Edit();

    // Reads `other`'s record from now on, without copying it.
    void ShareFrom(const SharedStyle& other) {
        record_ = other.record_;
        mine_ = false;
    }
    // Holds a copy of `source` of its own.
    void CopyFrom(const StyleRecord& source);

    // Whether the record is held by this style alone (tests).
    bool Owned() const { return record_ && record_.use_count() == 1; }

  private:
    static const StyleRecord& Defaults();
    std::shared_ptr<StyleRecord> record_;
    // The record was made for this body (by Edit or CopyFrom), rather than
    // shared from the parent: a copy of the body (a tolerant scan keeps one
    // to restore) shares it, and a later Edit keeps its own properties.
    bool mine_ = false;
};

// The record of a body's style member, shared or held by value.
inline const StyleRecord& StyleOf(const SharedStyle& style) {
    return *style;
}
inline const StyleRecord& StyleOf(const StyleRecord& style) {
    return style;
}

}  // namespace svgf
