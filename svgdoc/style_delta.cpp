#include "svgdoc/style_delta.h"

#include <array>
#include <cstring>
#include <new>
#include <type_traits>

namespace svgf {

namespace {

// Equality of field values, to the bit for numbers. Each struct is compared
// field by field (its padding, and what [[no_unique_address]] lays into it,
// are not part of the value).
template <typename T>
requires std::is_arithmetic_v<T> || std::is_enum_v<T>
bool Same(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}
bool Same(const OwnedText& a, const OwnedText& b) {
    return a.view() == b.view();
}
bool Same(const NumberValue& a, const NumberValue& b) {
    return Same(a.value, b.value) && a.isPercent == b.isPercent;
}
bool Same(const LengthValue& a, const LengthValue& b) {
    return Same(a.value, b.value) && a.unit == b.unit && a.isPercent == b.isPercent;
}
bool Same(const SpacingValue& a, const SpacingValue& b) {
    return Same(a.length, b.length) && a.mode == b.mode;
}
bool Same(const AngleValue& a, const AngleValue& b) {
    return Same(a.angle, b.angle) && a.unit == b.unit;
}
bool Same(const ColorValue& a, const ColorValue& b) {
    return Same(a.red, b.red) && Same(a.green, b.green) && Same(a.blue, b.blue) &&
           a.form == b.form && Same(a.alpha, b.alpha) && Same(a.text, b.text);
}
bool Same(const Paint& a, const Paint& b) {
    return Same(a.color, b.color) && Same(a.kind, b.kind);
}
bool Same(const ReferenceValue& a, const ReferenceValue& b) {
    return Same(a.id, b.id) && Same(a.mode, b.mode);
}
bool Same(const ColorProfileValue& a, const ColorProfileValue& b) {
    return Same(a.reference, b.reference) && Same(a.name, b.name) && Same(a.mode, b.mode);
}
bool Same(const DashArray& a, const DashArray& b) {
    if (a.mode != b.mode || a.entries.size() != b.entries.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.entries.size(); ++i) {
        if (!Same(a.entries[i], b.entries[i])) {
            return false;
        }
    }
    return true;
}
bool Same(const std::shared_ptr<const EffectStyle>& a,
          const std::shared_ptr<const EffectStyle>& b) {
    return a == b;
}
bool Same(const std::bitset<kMaxStyleProperties>& a, const std::bitset<kMaxStyleProperties>& b) {
    return a == b;
}

// A field added to one of these records must be compared above, and a field
// added to StyleRecord listed in StyleFields: their sizes say so.
static_assert(sizeof(NumberValue) == 16 && sizeof(LengthValue) == 16 &&
                  sizeof(SpacingValue) == 16 && sizeof(AngleValue) == 16,
              "compare the new field in Same()");
static_assert(sizeof(ColorValue) == 56 && sizeof(Paint) == 64 && sizeof(ReferenceValue) == 16 &&
                  sizeof(ColorProfileValue) == 24 && sizeof(DashArray) == 32,
              "compare the new field in Same()");
static_assert(sizeof(StyleRecord) == 672, "list the new field of StyleRecord in StyleFields");

constexpr std::uint32_t WordsFor(std::size_t bytes) {
    return static_cast<std::uint32_t>((bytes + StyleDelta::kWord - 1) / StyleDelta::kWord);
}

// What the block needs to know of one field. An entry of the block is one
// word holding the field's index, then the value in the words after it.
struct FieldOps {
    std::uint32_t words;  // of the value
    bool (*same)(const StyleRecord& a, const StyleRecord& b);
    void (*copyOut)(void* to, const StyleRecord& from);
    void (*copy)(void* to, const void* from);
    void (*apply)(StyleRecord& to, const void* from);
    void (*destroy)(void* value) noexcept;
};

template <auto Member>
constexpr FieldOps OpsOf() {
    using T = StyleFieldType<Member>;
    static_assert(alignof(T) <= StyleDelta::kWord);
    return {WordsFor(sizeof(T)),
            [](const StyleRecord& a, const StyleRecord& b) { return Same(a.*Member, b.*Member); },
            [](void* to, const StyleRecord& from) { ::new (to) T(from.*Member); },
            [](void* to, const void* from) {
                ::new (to) T(*std::launder(static_cast<const T*>(from)));
            },
            [](StyleRecord& to, const void* from) {
                to.*Member = *std::launder(static_cast<const T*>(from));
            },
            [](void* value) noexcept { std::launder(static_cast<T*>(value))->~T(); }};
}

template <typename List>
struct OpsTable;
template <auto... Members>
struct OpsTable<FieldList<Members...>> {
    static constexpr std::array<FieldOps, sizeof...(Members)> kOps = {OpsOf<Members>()...};
};

constexpr const auto& kFields = OpsTable<StyleFields>::kOps;

}  // namespace

const StyleRecord& StyleDelta::Defaults() {
    static const StyleRecord defaults{};
    return defaults;
}

const void* StyleDelta::Find(std::size_t index) const {
    std::uint32_t at = 0;
    for (std::uint32_t n = 0; n < count_; ++n) {
        const std::uint32_t field = IndexAt(at);
        if (field == index) {
            return Value(at);
        }
        // Fields are kept in the order of StyleFields: one past it is absent.
        if (field > index) {
            return nullptr;
        }
        at += 1 + kFields[field].words;
    }
    return nullptr;
}

StyleDelta::StyleDelta(std::shared_ptr<const StyleRecord> base, const StyleRecord& record)
    : base_(std::move(base)) {
    const StyleRecord& from = base_ ? *base_ : Defaults();
    std::uint32_t words = 0;
    for (const FieldOps& field : kFields) {
        if (!field.same(from, record)) {
            words += 1 + field.words;
        }
    }
    block_ = std::make_unique<std::byte[]>(std::size_t{words} * kWord);
    std::uint32_t at = 0;
    try {
        for (std::size_t i = 0; i < kFields.size(); ++i) {
            if (!kFields[i].same(from, record)) {
                SetIndex(at, static_cast<std::uint32_t>(i));
                kFields[i].copyOut(Value(at), record);
                at += 1 + kFields[i].words;
                words_ = at;
                ++count_;
            }
        }
    } catch (...) {
        Destroy();  // the entries made before the copy that threw
        throw;
    }
}

StyleDelta::StyleDelta(const StyleDelta& other) : base_(other.base_) {
    block_ = std::make_unique<std::byte[]>(std::size_t{other.words_} * kWord);
    std::uint32_t at = 0;
    try {
        for (std::uint32_t n = 0; n < other.count_; ++n) {
            const FieldOps& field = kFields[other.IndexAt(at)];
            SetIndex(at, other.IndexAt(at));
            field.copy(Value(at), other.Value(at));
            at += 1 + field.words;
            words_ = at;
            ++count_;
        }
    } catch (...) {
        Destroy();
        throw;
    }
}

void StyleDelta::SetIndex(std::uint32_t word, std::uint32_t index) {
    std::memcpy(block_.get() + std::size_t{word} * kWord, &index, sizeof index);
}

std::uint32_t StyleDelta::IndexAt(std::uint32_t word) const {
    std::uint32_t index = 0;
    std::memcpy(&index, block_.get() + std::size_t{word} * kWord, sizeof index);
    return index;
}

void* StyleDelta::Value(std::uint32_t word) const {
    return block_.get() + (std::size_t{word} + 1) * kWord;
}

StyleDelta::~StyleDelta() {
    Destroy();
}

void StyleDelta::Destroy() noexcept {
    std::uint32_t at = 0;
    for (std::uint32_t n = 0; n < count_; ++n) {
        const FieldOps& field = kFields[IndexAt(at)];
        field.destroy(Value(at));
        at += 1 + field.words;
    }
    count_ = 0;
}

std::shared_ptr<StyleRecord> StyleDelta::Record() const {
    auto record = base_ ? std::make_shared<StyleRecord>(*base_) : std::make_shared<StyleRecord>();
    std::uint32_t at = 0;
    for (std::uint32_t n = 0; n < count_; ++n) {
        const FieldOps& field = kFields[IndexAt(at)];
        field.apply(*record, Value(at));
        at += 1 + field.words;
    }
    return record;
}

}  // namespace svgf
