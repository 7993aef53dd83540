/*
 * Turns a style record into a block of the fields that differ from a base record, and turns it
 * back. The constructor compares field by field with Same() through the kFields table, then writes
 * one entry per difference in StyleFields order; a fill or stroke that Packable() accepts takes
 * two words instead of a Paint. Reading walks the entries from the first, as their lengths vary:
 * Find and FindPacked stop at a field, Record applies them all over a copy of the base. The block
 * owns its values and a share of the base, and reset() gives both up.
 */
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
    // By bits, 0.0 and -0.0 differ while a NaN equals its own copy; with == the sign of a zero
    // would be lost and a NaN would count as changed even against itself.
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
    // Compares the pointers, not the effects behind them: two equal EffectStyle objects held apart
    // count as a difference, which costs an entry but keeps the record's own pointer.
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
    // Rounds up to whole words: 1 byte takes (1 + 7) / 8 = 1 word, and the 56 bytes of a
    // ColorValue take 63 / 8 = 7.
    return static_cast<std::uint32_t>((bytes + StyleDelta::kWord - 1) / StyleDelta::kWord);
}

// What the block needs to know of one field. An entry of the block is one
// word holding the field's index, then the value in the words after it.
struct FieldOps {
    std::uint32_t words;  // of the value
    bool (*same)(const StyleRecord& a, const StyleRecord& b);
    // Constructs the value in raw memory, so the target must hold no live object; copy does the
    // same from another block's value, whereas apply assigns to a field that is already alive.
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
    // Expands in the order of StyleFields, so that an index from IndexOf picks the operations of
    // the same field here.
    static constexpr std::array<FieldOps, sizeof...(Members)> kOps = {OpsOf<Members>()...};
};

constexpr const auto& kFields = OpsTable<StyleFields>::kOps;

// A packed entry's code: the field's index with this bit; the colour's form
// and the paint's kind in the code's upper bytes, its alpha in the rest of
// the word. The next word holds either the text (up to seven bytes, its
// length in the last byte) or, with kComponentsBit in the last byte, the
// three components as bytes.
constexpr std::uint32_t kPackedBit = 0x8000;
constexpr std::uint32_t kIndexMask = 0x7FFF;
constexpr std::size_t kPackedText = StyleDelta::kWord - 1;
// A text length is at most 7, so it never sets this bit and the last byte alone tells the two
// forms apart.
constexpr std::uint8_t kComponentsBit = 0x80;
constexpr std::size_t kFillIndex = StyleFields::IndexOf<&StyleRecord::fill>();
constexpr std::size_t kStrokeIndex = StyleFields::IndexOf<&StyleRecord::stroke>();
// The first bound keeps an index clear of kPackedBit, the second lets the constructor hold indexes
// in single bytes.
static_assert(kFields.size() <= kIndexMask && kFields.size() <= 256);

bool IsPlusZero(const NumberValue& n) {
    return Same(n.value, 0.0) && !n.isPercent;
}

// A component that a byte holds to the bit: 0 ... 255, whole, not -0.
bool IsByte(const NumberValue& n) {
    // Written as a negated range so that NaN is refused too; it must precede the cast below, which
    // is undefined for a double outside the byte's range.
    if (n.isPercent || !(n.value >= 0 && n.value <= 255)) {
        return false;
    }
    // 127.5 becomes 127 and fails; -0 passes the range test but comes back as +0, whose bits
    // differ.
    return Same(n.value, static_cast<double>(static_cast<std::uint8_t>(n.value)));
}

// A packed text entry has no room for the components, so one that is -0 or a percentage must not
// pass as zero and be dropped.
bool ComponentsAreZero(const ColorValue& c) {
    return IsPlusZero(c.red) && IsPlusZero(c.green) && IsPlusZero(c.blue);
}

// Whether `paint` fits a packed entry: a short text without components (a
// colour as written, a name, a short reference), or byte components without
// a text (a hexadecimal colour read into its components).
bool Packable(const Paint& paint) {
    const ColorValue& c = paint.color;
    const std::size_t text = c.text.view().size();
    // Zero components with an empty text land here as well and are packed with length 0. With
    // "#ff8000" the seven bytes just fit, while an eight-byte text needs a whole entry.
    if (ComponentsAreZero(c)) {
        return text <= kPackedText;
    }
    return text == 0 && IsByte(c.red) && IsByte(c.green) && IsByte(c.blue);
}

Paint& PaintField(StyleRecord& record, std::size_t index) {
    return index == kFillIndex ? record.fill : record.stroke;
}
const Paint& PaintField(const StyleRecord& record, std::size_t index) {
    return index == kFillIndex ? record.fill : record.stroke;
}

void Pack(const Paint& paint, std::uint32_t index, std::byte* entry) {
    const ColorValue& c = paint.color;
    // For fill, index 45, with form 1 and kind 2 this gives 0x0201802D: 0x2D is the index, 0x8000
    // the packed bit.
    const std::uint32_t code = index | kPackedBit |
                               (std::uint32_t{static_cast<std::uint8_t>(c.form)} << 16) |
                               (std::uint32_t{paint.kind} << 24);
    std::memcpy(entry, &code, sizeof code);
    std::memcpy(entry + sizeof code, &c.alpha, sizeof c.alpha);
    std::byte* value = entry + StyleDelta::kWord;
    // Clears the bytes that a short value leaves unused; "red" ends up as its three letters, four
    // zeros and the length 3.
    std::memset(value, 0, StyleDelta::kWord);
    if (ComponentsAreZero(c)) {
        const std::string_view text = c.text.view();
        if (!text.empty()) {  // an empty view may have no data
            std::memcpy(value, text.data(), text.size());
        }
        value[kPackedText] = static_cast<std::byte>(text.size());
    } else {
        value[0] = static_cast<std::byte>(c.red.value);
        value[1] = static_cast<std::byte>(c.green.value);
        value[2] = static_cast<std::byte>(c.blue.value);
        value[kPackedText] = static_cast<std::byte>(kComponentsBit);
    }
}

Paint Unpack(const std::byte* entry) {
    std::uint32_t code = 0;
    std::memcpy(&code, entry, sizeof code);
    Paint paint;
    ColorValue& c = paint.color;
    c.form = static_cast<ColorForm>((code >> 16) & 0xFFu);
    paint.kind = static_cast<std::uint8_t>(code >> 24);
    std::memcpy(&c.alpha, entry + sizeof code, sizeof c.alpha);
    const std::byte* value = entry + StyleDelta::kWord;
    const auto last = static_cast<std::uint8_t>(value[kPackedText]);
    if ((last & kComponentsBit) != 0) {
        c.red.value = static_cast<double>(static_cast<std::uint8_t>(value[0]));
        c.green.value = static_cast<double>(static_cast<std::uint8_t>(value[1]));
        c.blue.value = static_cast<double>(static_cast<std::uint8_t>(value[2]));
    } else {
        c.text = std::string_view(reinterpret_cast<const char*>(value), last);
    }
    return paint;
}

}  // namespace

struct StyleDelta::Head {
    std::shared_ptr<const StyleRecord> base;
    // Both grow only after an entry is complete, so during construction they describe just the
    // part that reset() may walk and destroy.
    std::uint32_t words = 0;
    std::uint32_t count = 0;
};

static_assert(sizeof(StyleDelta) == sizeof(void*));

const StyleRecord& StyleDelta::Defaults() {
    // Built at the first call and shared by the deltas without a base, so a null base costs no
    // record of its own.
    static const StyleRecord defaults{};
    return defaults;
}

const StyleDelta::Head& StyleDelta::head() const {
    return *std::launder(reinterpret_cast<const Head*>(block_));
}

const StyleRecord* StyleDelta::base() const {
    return block_ != nullptr ? head().base.get() : nullptr;
}

std::byte* StyleDelta::Entries() const {
    return block_ + sizeof(Head);
}

std::size_t StyleDelta::FieldCount() const {
    return block_ != nullptr ? head().count : 0;
}

std::size_t StyleDelta::BlockBytes() const {
    return block_ != nullptr ? std::size_t{head().words} * kWord : 0;
}

std::size_t StyleDelta::AllocatedBytes() const {
    return block_ != nullptr ? sizeof(Head) + BlockBytes() : 0;
}

std::uint32_t StyleDelta::CodeAt(std::uint32_t word) const {
    std::uint32_t code = 0;
    std::memcpy(&code, Entries() + std::size_t{word} * kWord, sizeof code);
    // Drops the form and kind that a packed entry keeps in the upper half; plain codes have zeros
    // there.
    return code & 0xFFFFu;
}

std::uint32_t StyleDelta::EntryWords(std::uint32_t word) const {
    const std::uint32_t code = CodeAt(word);
    // A packed paint takes 2 words, a whole one 1 + 64 / 8 = 9, a NumberValue 1 + 16 / 8 = 3.
    return (code & kPackedBit) != 0 ? 2 : 1 + kFields[code].words;
}

void* StyleDelta::Value(std::uint32_t word) const {
    return Entries() + (std::size_t{word} + 1) * kWord;
}

const void* StyleDelta::Find(std::size_t index) const {
    std::uint32_t at = 0;
    for (std::uint32_t n = 0; n < FieldCount(); ++n) {
        const std::uint32_t code = CodeAt(at);
        // A packed entry for this field does not match, because its code carries kPackedBit; the
        // walk then ends in null, and Field() asks FindPacked next.
        if (code == index) {
            return Value(at);
        }
        // Fields are kept in the order of StyleFields: one past it is absent.
        if ((code & kIndexMask) > index) {
            return nullptr;
        }
        at += EntryWords(at);
    }
    return nullptr;
}

std::optional<Paint> StyleDelta::FindPacked(std::size_t index) const {
    std::uint32_t at = 0;
    for (std::uint32_t n = 0; n < FieldCount(); ++n) {
        const std::uint32_t code = CodeAt(at);
        if (code == (index | kPackedBit)) {
            return Unpack(Entries() + std::size_t{at} * kWord);
        }
        if ((code & kIndexMask) > index) {
            return std::nullopt;
        }
        at += EntryWords(at);
    }
    return std::nullopt;
}

void StyleDelta::Allocate(std::shared_ptr<const StyleRecord> base, std::uint32_t words) {
    // Entries start out raw and uncounted. If the allocation throws, block_ has not been assigned
    // and stays null.
    block_ = static_cast<std::byte*>(::operator new (sizeof(Head) + std::size_t{words} * kWord));
    ::new (block_) Head{std::move(base), 0, 0};
}

StyleDelta::StyleDelta(std::shared_ptr<const StyleRecord> base, const StyleRecord& record) {
    // Every leaf of a large drawing comes here once: its fields are compared
    // once, and the entries made for those that differ.
    const StyleRecord& from = base ? *base : Defaults();
    std::array<std::uint8_t, kFields.size()> differing;
    std::size_t count = 0;
    std::uint32_t words = 0;
    for (std::size_t i = 0; i < kFields.size(); ++i) {
        if (!kFields[i].same(from, record)) {
            differing[count++] = static_cast<std::uint8_t>(i);
            const bool packed =
                (i == kFillIndex || i == kStrokeIndex) && Packable(PaintField(record, i));
            // Must make the same choice as the writing loop below, since the block is allocated
            // for exactly this many words.
            words += packed ? 2 : 1 + kFields[i].words;
        }
    }
    // `base` is given up here, so all comparing is done before; with no differences the block
    // still exists, with 0 words, and the delta reads as true.
    Allocate(std::move(base), words);
    Head& h = *std::launder(reinterpret_cast<Head*>(block_));
    std::uint32_t at = 0;
    try {
        for (std::size_t n = 0; n < count; ++n) {
            const std::size_t i = differing[n];
            std::byte* entry = Entries() + std::size_t{at} * kWord;
            const auto index = static_cast<std::uint32_t>(i);
            if ((i == kFillIndex || i == kStrokeIndex) && Packable(PaintField(record, i))) {
                Pack(PaintField(record, i), index, entry);
                at += 2;
            } else {
                std::memcpy(entry, &index, sizeof index);
                std::memset(entry + sizeof index, 0, kWord - sizeof index);
                kFields[i].copyOut(Value(at), record);
                at += 1 + kFields[i].words;
            }
            // Counted only now: had copyOut thrown, reset() would pass over the unfinished entry
            // instead of destroying a value that was never made.
            h.words = at;
            ++h.count;
        }
    } catch (...) {
        reset();  // the entries made before the copy that threw
        throw;
    }
}

StyleDelta::StyleDelta(const StyleDelta& other) {
    if (!other) {
        return;
    }
    const Head& from = other.head();
    // The copy shares the base and repeats the entries at the same word offsets, so one `at`
    // serves both blocks.
    Allocate(from.base, from.words);
    Head& h = *std::launder(reinterpret_cast<Head*>(block_));
    std::uint32_t at = 0;
    try {
        for (std::uint32_t n = 0; n < from.count; ++n) {
            const std::uint32_t code = other.CodeAt(at);
            const std::uint32_t words = other.EntryWords(at);
            std::byte* entry = Entries() + std::size_t{at} * kWord;
            // Packed entries are plain bytes and can be copied as such; a whole value may own
            // memory, so it goes through its copy constructor.
            if ((code & kPackedBit) != 0) {
                std::memcpy(entry, other.Entries() + std::size_t{at} * kWord, words * kWord);
            } else {
                std::memcpy(entry, other.Entries() + std::size_t{at} * kWord, kWord);
                kFields[code].copy(Value(at), other.Value(at));
            }
            at += words;
            h.words = at;
            ++h.count;
        }
    } catch (...) {
        reset();
        throw;
    }
}

void StyleDelta::reset() noexcept {
    if (block_ == nullptr) {
        return;
    }
    Head& h = *std::launder(reinterpret_cast<Head*>(block_));
    std::uint32_t at = 0;
    for (std::uint32_t n = 0; n < h.count; ++n) {
        const std::uint32_t code = CodeAt(at);
        if ((code & kPackedBit) == 0) {
            kFields[code].destroy(Value(at));
        }
        // The index word outlives the destroyed value, so the entry's length can still be read.
        at += EntryWords(at);
    }
    // Lets go of the base, which frees that record if this was its last owner; then the null
    // block_ makes another reset() do nothing.
    h.~Head();
    ::operator delete(block_);
    block_ = nullptr;
}

std::shared_ptr<StyleRecord> StyleDelta::Record() const {
    const StyleRecord* from = base();
    // A new record each time, so the caller may change it without touching the base or the block.
    auto record =
        from != nullptr ? std::make_shared<StyleRecord>(*from) : std::make_shared<StyleRecord>();
    std::uint32_t at = 0;
    for (std::uint32_t n = 0; n < FieldCount(); ++n) {
        const std::uint32_t code = CodeAt(at);
        if ((code & kPackedBit) != 0) {
            PaintField(*record, code & kIndexMask) = Unpack(Entries() + std::size_t{at} * kWord);
        } else {
            kFields[code].apply(*record, Value(at));
        }
        at += EntryWords(at);
    }
    return record;
}

}  // namespace svgf
