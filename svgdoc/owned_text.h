// A text owned by a style record: the size of one pointer.
//
// Style records are copied into every element body, so their texts must be
// small when empty or short. An OwnedText is all zero bytes when empty (no
// storage), holds texts of up to kInlineCapacity bytes (7 on 64-bit targets:
// "black", "#ff0000", "none") inside itself, and longer ones in one heap block
// that it owns. Copies are deep, moves take the block. The bytes are kept
// exactly, embedded NULs included; there is no NUL-terminated form.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iosfwd>
#include <string>
#include <string_view>

namespace svgf {

class OwnedText {
  public:
    // Longest text kept without a heap block.
    static constexpr std::size_t kInlineCapacity = sizeof(char*) - 1;

    OwnedText() noexcept = default;
    OwnedText(std::string_view text) { Assign(text); }
    OwnedText(const char* text) { Assign(text); }
    OwnedText(const std::string& text) { Assign(text); }
    OwnedText(const OwnedText& other) { CopyFrom(other); }
    OwnedText(OwnedText&& other) noexcept { TakeFrom(other); }
    ~OwnedText() { Release(); }

    OwnedText& operator=(const OwnedText& other) {
        if (this != &other) {
            OwnedText copy(other);
            Release();
            TakeFrom(copy);
        }
        return *this;
    }
    OwnedText& operator=(OwnedText&& other) noexcept {
        if (this != &other) {
            Release();
            TakeFrom(other);
        }
        return *this;
    }
    OwnedText& operator=(std::string_view text) {
        assign(text);
        return *this;
    }
    OwnedText& operator=(const char* text) {
        assign(text);
        return *this;
    }
    OwnedText& operator=(const std::string& text) {
        assign(text);
        return *this;
    }

    // Replaces the text; `text` may view this object's own bytes.
    void assign(std::string_view text) {
        OwnedText copy(text);
        Release();
        TakeFrom(copy);
    }
    // Empties the text and frees its block.
    void clear() noexcept { Release(); }

    bool empty() const noexcept { return IsZero(); }
    std::size_t size() const noexcept { return view().size(); }
    std::string_view view() const noexcept {
        if (IsZero()) {
            return {};
        }
        if (IsInline()) {
            return {reinterpret_cast<const char*>(bytes_ + kInlineOffset), InlineSize()};
        }
        const unsigned char* block = Block();
        std::size_t size = 0;
        std::memcpy(&size, block, sizeof size);
        return {reinterpret_cast<const char*>(block + sizeof size), size};
    }
    operator std::string_view() const noexcept { return view(); }

    friend bool operator==(const OwnedText& a, std::string_view b) noexcept {
        return a.view() == b;
    }
    friend bool operator==(const OwnedText& a, const char* b) noexcept {
        return a.view() == std::string_view(b);
    }

  private:
    // The byte that tells the forms apart: the lowest byte of the pointer,
    // which is even because heap blocks are aligned; odd marks inline text,
    // whose size is the byte shifted right by one.
    static constexpr std::size_t kTag =
        std::endian::native == std::endian::little ? 0 : sizeof(char*) - 1;
    static constexpr std::size_t kInlineOffset = kTag == 0 ? 1 : 0;

    bool IsZero() const noexcept {
        std::uintptr_t word = 0;
        std::memcpy(&word, bytes_, sizeof word);
        return word == 0;
    }
    bool IsHeap() const noexcept { return !IsZero() && !IsInline(); }
    bool IsInline() const noexcept { return (bytes_[kTag] & 1u) != 0; }
    std::size_t InlineSize() const noexcept { return bytes_[kTag] >> 1; }
    unsigned char* Block() const noexcept {
        unsigned char* block = nullptr;
        std::memcpy(&block, bytes_, sizeof block);
        return block;
    }

    // Stores `text` into this object, which is empty.
    void Assign(std::string_view text);
    // Copies `other` into this object, which is empty: inline and empty
    // texts are their bytes, a block is duplicated.
    void CopyFrom(const OwnedText& other) {
        if (other.IsHeap()) {
            Assign(other.view());
        } else {
            std::memcpy(bytes_, other.bytes_, sizeof bytes_);
        }
    }
    void TakeFrom(OwnedText& other) noexcept {
        std::memcpy(bytes_, other.bytes_, sizeof bytes_);
        std::memset(other.bytes_, 0, sizeof other.bytes_);
    }
    void Release() noexcept;

    alignas(char*) unsigned char bytes_[sizeof(char*)] = {};
};

static_assert(sizeof(OwnedText) == sizeof(char*) && sizeof(std::uintptr_t) == sizeof(char*));

// Writes the text's bytes (for test failure messages).
std::ostream& operator<<(std::ostream& out, const OwnedText& text);

}  // namespace svgf
