// The style record of an element body, shared with its parent's until the
// element changes a property.
//
// Most elements of a large drawing only inherit: a million <g/> would
// otherwise hold a million copies of one record of over 600 bytes. A body's
// SharedStyle points to its parent's record; the first change (Edit) makes
// the body a copy of its own, which its children then share in turn. A
// record that is final and the body's alone can be kept as what it holds
// beyond its parent's (Compact): a million shapes that each set a fill then
// keep a fill each rather than a record each. Reading such a style makes the
// whole record again and keeps it until Shrink.
#pragma once

#include <memory>
#include <type_traits>

#include "svgdoc/style_delta.h"
#include "svgdoc/style_record.h"

namespace svgf {

class SharedStyle {
  public:
    // An empty style reads as the defaults (InitStyle) until changed.
    SharedStyle() = default;
    SharedStyle(const SharedStyle& other);
    SharedStyle& operator=(const SharedStyle& other);
    SharedStyle(SharedStyle&&) noexcept = default;
    SharedStyle& operator=(SharedStyle&&) noexcept = default;
    ~SharedStyle() = default;

    const StyleRecord& operator*() const {
        if (record_) {
            return *record_;
        }
        return delta_ ? Expand() : Defaults();
    }
    const StyleRecord* operator->() const { return &**this; }

    // The record to change, made this body's own first when it is shared or
    // still the defaults.
    StyleRecord& Edit();

    // Reads `other`'s record from now on, without copying it.
    void ShareFrom(const SharedStyle& other) {
        if (!other.record_ && other.delta_) {
            other.Expand();
        }
        record_ = other.record_;
        delta_.reset();
        mine_ = false;
    }
    // Holds a copy of `source` of its own.
    void CopyFrom(const StyleRecord& source);

    // Keeps the record as the fields that differ from `base`'s record (the
    // defaults when `base` is null or has none), when the record is this
    // style's own, nothing shares it and that takes less room. For a record
    // that no element changes any more.
    void Compact(const SharedStyle* base);
    // Forgets the record that reading a compact style made again; the next
    // read makes it anew. Keeps every field: only memory changes.
    void Shrink() const {
        if (delta_) {
            record_.reset();
        }
    }

    // One field, read without making a compact style's record again (a paint
    // by value, as StyleDelta::Field gives it).
    template <auto Member>
    decltype(auto) Field() const {
        using T = StyleFieldType<Member>;
        if (record_ || !delta_) {
            if constexpr (std::is_same_v<T, Paint>) {
                return T((**this).*Member);
            } else {
                return static_cast<const T&>((**this).*Member);
            }
        }
        return delta_.template Field<Member>();
    }

    // Whether the record is held by this style alone (tests).
    bool Owned() const {
        return static_cast<bool>(delta_) || (record_ && record_.use_count() == 1);
    }
    // Whether the style is kept as the fields it changed (tests).
    bool Compacted() const { return static_cast<bool>(delta_); }

  private:
    static const StyleRecord& Defaults();
    const StyleRecord& Expand() const;

    // The record read: the body's own, its parent's, or the one made again
    // from delta_ (until Shrink).
    mutable std::shared_ptr<StyleRecord> record_;
    StyleDelta delta_;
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
