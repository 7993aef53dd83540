// The writer's output text, built in memory and written to the file in one go.
#pragma once

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string_view>

namespace svgf {

class TextBuffer {
  public:
    // `initialSize` bytes are reserved up front (1024 when 0 is given);
    // `growth` is the least the block grows by when it is full (500 when 0).
    explicit TextBuffer(std::size_t initialSize = 0, std::size_t growth = 0);

    // Appends the bytes. When memory runs out the buffer stops taking text
    // and stays invalid until `clear`, so that a document never silently
    // loses a piece from its middle.
    void append(std::string_view text) noexcept {
        if (text.size() <= capacity_ - used_) {
            if (!text.empty()) {
                std::memcpy(data_.get() + used_, text.data(), text.size());
                used_ += text.size();
            }
        } else {
            appendSlow(text.data(), text.size(), 0);
        }
    }
    void append(std::size_t count, char c) noexcept {
        if (count <= capacity_ - used_) {
            if (count != 0) {
                std::memset(data_.get() + used_, c, count);
                used_ += count;
            }
        } else {
            appendSlow(nullptr, count, c);
        }
    }
    void appendChar(char c) noexcept {
        if (used_ < capacity_) {
            data_.get()[used_++] = c;
        } else {
            appendSlow(nullptr, 1, c);
        }
    }

    // Empties the text and makes the buffer valid again.
    void clear() noexcept;

    // False once an append failed for want of memory.
    bool valid() const { return valid_; }
    std::string_view text() const { return {data_.get(), used_}; }
    std::size_t used() const { return used_; }

  private:
    struct Free {
        void operator()(char* block) const { std::free(block); }
    };

    // Grows the block and appends `count` bytes of `bytes`, or `count` times
    // `fill` when `bytes` is null. An invalid buffer has no room left
    // (capacity_ == used_), so every append comes here and is dropped.
    void appendSlow(const char* bytes, std::size_t count, char fill) noexcept;
    bool grow(std::size_t extra) noexcept;

    std::unique_ptr<char, Free> data_;
    std::size_t used_ = 0;
    std::size_t capacity_ = 0;
    std::size_t initialSize_;
    std::size_t growth_;
    bool valid_ = true;
};

}  // namespace svgf
