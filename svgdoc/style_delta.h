// What one style record holds beyond another: the fields that differ, kept
// side by side in one block.
//
// A drawing of a million shapes that each set their own fill would otherwise
// keep a million whole records of about 670 bytes. Once an element's style
// is final and nothing shares it, its record can be kept as the record it
// came from (its parent's, shared) and the few fields it changed
// (SharedStyle::Compact); the whole record is made again when it is read.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <type_traits>

#include "svgdoc/style_record.h"

namespace svgf {

// A list of the fields of StyleRecord, by member pointer.
template <auto... Members>
struct FieldList {
    // The position of `Member` in the list; the list's size when absent.
    template <auto Member>
    static constexpr std::size_t IndexOf() {
        std::size_t index = 0;
        std::size_t found = sizeof...(Members);
        (
            [&] {
                if constexpr (std::is_same_v<decltype(Member), decltype(Members)>) {
                    if (Member == Members && found == sizeof...(Members)) {
                        found = index;
                    }
                }
                ++index;
            }(),
            ...);
        return found;
    }
    static constexpr std::size_t kCount = sizeof...(Members);
};

// Every field of StyleRecord; a field added there is added here too.
using StyleFields = FieldList<

    &StyleRecord::kerning, &StyleRecord::writingMode, &StyleRecord::direction,
    &StyleRecord::unicodeBidi, &StyleRecord::textAnchor, &StyleRecord::textDecoration,
    &StyleRecord::wordSpacing, &StyleRecord::dominantBaseline, &StyleRecord::alignmentBaseline,
    &StyleRecord::letterSpacing, &StyleRecord::baselineShiftNumber, &StyleRecord::baselineShift,
    &StyleRecord::baselineShiftNumberSet, &StyleRecord::baselineShiftMode,
    &StyleRecord::glyphOrientationVertical, &StyleRecord::glyphOrientationVerticalMode,
    &StyleRecord::fontFamilyDeclared, &StyleRecord::glyphOrientationHorizontal,
    &StyleRecord::fontSize, &StyleRecord::fontKeyword, &StyleRecord::fontStyle,
    &StyleRecord::fontWeight, &StyleRecord::fontVariant, &StyleRecord::fontStretch,
    &StyleRecord::fontSizeAdjustMode, &StyleRecord::fontSizeAdjust, &StyleRecord::strokeWidth,
    &StyleRecord::strokeWidthUnit, &StyleRecord::strokeDashoffset, &StyleRecord::strokeMiterlimit,
    &StyleRecord::fontShorthand, &StyleRecord::fontFamily, &StyleRecord::color,
    &StyleRecord::colorProfile, &StyleRecord::textRendering, &StyleRecord::colorRendering,
    &StyleRecord::shapeRendering, &StyleRecord::imageRendering, &StyleRecord::colorInterpolation,
    &StyleRecord::colorInterpolationFilters, &StyleRecord::clipPath, &StyleRecord::display,
    &StyleRecord::visibility, &StyleRecord::overflow, &StyleRecord::opacity, &StyleRecord::fill,
    &StyleRecord::fillRule, &StyleRecord::clipRule, &StyleRecord::fillOpacity, &StyleRecord::stroke,
    &StyleRecord::strokeLinecap, &StyleRecord::strokeLinejoin, &StyleRecord::strokeOpacity,
    &StyleRecord::stopColor, &StyleRecord::stopOpacity, &StyleRecord::strokeDasharray,
    &StyleRecord::marker, &StyleRecord::markerStart, &StyleRecord::markerMid,
    &StyleRecord::markerEnd, &StyleRecord::top, &StyleRecord::right, &StyleRecord::bottom,
    &StyleRecord::left, &StyleRecord::effects, &StyleRecord::own>;

template <auto Member>
struct StyleFieldTypeOf;
template <typename T, T StyleRecord::*Member>
struct StyleFieldTypeOf<Member> {
    using Type = T;
};
template <auto Member>
using StyleFieldType = typename StyleFieldTypeOf<Member>::Type;

class StyleDelta {
  public:
    // The fields of `record` that differ from `base` (the defaults of
    // InitStyle when null). Floating-point fields count as equal only when
    // their bits are, so that the record made again is the same to the bit.
    StyleDelta(std::shared_ptr<const StyleRecord> base, const StyleRecord& record);
    StyleDelta(const StyleDelta& other);
    StyleDelta& operator=(const StyleDelta&) = delete;
    ~StyleDelta();

    // The record again: the base with the fields set.
    std::shared_ptr<StyleRecord> Record() const;

    // One field without making the record again.
    template <auto Member>
    const StyleFieldType<Member>& Field() const {
        constexpr std::size_t index = StyleFields::IndexOf<Member>();
        static_assert(index < StyleFields::kCount, "a field of StyleFields");
        if (const void* value = Find(index)) {
            return *std::launder(static_cast<const StyleFieldType<Member>*>(value));
        }
        return (base_ ? *base_ : Defaults()).*Member;
    }

    // Fields kept (tests).
    std::size_t FieldCount() const { return count_; }
    // Bytes of the block of fields (tests and benchmarks).
    std::size_t BlockBytes() const { return std::size_t{words_} * kWord; }

    // The block is made of words: an entry is one word holding the field's
    // index, then its value in the words after it.
    static constexpr std::size_t kWord = 8;

  private:
    static const StyleRecord& Defaults();
    // The value of field `index` in the block, null when not there.
    const void* Find(std::size_t index) const;
    void Destroy() noexcept;
    void SetIndex(std::uint32_t word, std::uint32_t index);
    std::uint32_t IndexAt(std::uint32_t word) const;
    void* Value(std::uint32_t word) const;

    std::shared_ptr<const StyleRecord> base_;
    std::unique_ptr<std::byte[]> block_;
    std::uint32_t words_ = 0;
    std::uint32_t count_ = 0;
};

}  // namespace svgf
