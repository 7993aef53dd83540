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
#include <optional>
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
    // Holds nothing (reads as false).
    StyleDelta() noexcept = default;
    // The fields of `record` that differ from `base` (the defaults of
    // InitStyle when null). Floating-point fields count as equal only when
    // their bits are, so that the record made again is the same to the bit.
    StyleDelta(std::shared_ptr<const StyleRecord> base, const StyleRecord& record);
    StyleDelta(const StyleDelta& other);
    StyleDelta(StyleDelta&& other) noexcept : block_(other.block_) { other.block_ = nullptr; }
    StyleDelta& operator=(const StyleDelta&) = delete;
    StyleDelta& operator=(StyleDelta&& other) noexcept {
        if (this != &other) {
            reset();
            block_ = other.block_;
            other.block_ = nullptr;
        }
        return *this;
    }
    ~StyleDelta() { reset(); }

    explicit operator bool() const { return block_ != nullptr; }
    // Holds nothing from now on.
    void reset() noexcept;

    // The record again: the base with the fields set.
    std::shared_ptr<StyleRecord> Record() const;

    // One field without making the record again. A paint is returned by
    // value, since the block may keep it packed (see below).
    template <auto Member>
    decltype(auto) Field() const {
        constexpr std::size_t index = StyleFields::IndexOf<Member>();
        static_assert(index < StyleFields::kCount, "a field of StyleFields");
        using T = StyleFieldType<Member>;
        if constexpr (std::is_same_v<T, Paint>) {
            if (const void* value = Find(index)) {
                return T(*std::launder(static_cast<const T*>(value)));
            }
            if (std::optional<Paint> packed = FindPacked(index)) {
                return T(std::move(*packed));
            }
            return T((base() ? *base() : Defaults()).*Member);
        } else {
            if (const void* value = Find(index)) {
                return static_cast<const T&>(*std::launder(static_cast<const T*>(value)));
            }
            return static_cast<const T&>((base() ? *base() : Defaults()).*Member);
        }
    }

    // Fields kept (tests).
    std::size_t FieldCount() const;
    // Bytes of the fields' entries (tests and benchmarks).
    std::size_t BlockBytes() const;
    // Bytes of the one allocation that holds the base and the entries.
    std::size_t AllocatedBytes() const;

    // The entries are made of words: an entry is one word holding the field's
    // index, then its value in the words after it. A fill or stroke whose
    // colour has no components and whose text is short enough to sit in the
    // text's own word (a hexadecimal colour, most colour names) is packed
    // into two words: its index, form, kind and alpha, then the text.
    static constexpr std::size_t kWord = 8;

  private:
    struct Head;

    static const StyleRecord& Defaults();
    const Head& head() const;
    const StyleRecord* base() const;
    std::byte* Entries() const;
    // The value of field `index` in the block, null when not there.
    const void* Find(std::size_t index) const;
    // A paint field kept packed.
    std::optional<Paint> FindPacked(std::size_t index) const;
    void Allocate(std::shared_ptr<const StyleRecord> base, std::uint32_t words);
    // The size in words of the entry at `word`, its index word included.
    std::uint32_t EntryWords(std::uint32_t word) const;
    std::uint32_t CodeAt(std::uint32_t word) const;
    void* Value(std::uint32_t word) const;

    // One allocation: the Head (the base record, the entries' words and
    // count), then the entries.
    std::byte* block_ = nullptr;
};

}  // namespace svgf
