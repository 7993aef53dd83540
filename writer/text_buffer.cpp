#include "writer/text_buffer.h"

#include <new>

namespace svgf {

namespace {
constexpr std::size_t kDefaultInitialSize = 1024;
constexpr std::size_t kDefaultGrowth = 500;
}  // namespace

TextBuffer::TextBuffer(std::size_t initialSize, std::size_t growth)
    : initialSize_(initialSize == 0 ? kDefaultInitialSize : initialSize),
      growth_(growth == 0 ? kDefaultGrowth : growth) {
    try {
        data_.reserve(initialSize_);
    } catch (const std::bad_alloc&) {
        valid_ = false;
    }
}

// Grows by at least `growth_` bytes and at least doubles, so that building a
// large document costs linear time.
void TextBuffer::reserveFor(std::size_t extra) {
    const std::size_t need = data_.size() + extra;
    if (need <= data_.capacity()) {
        return;
    }
    std::size_t next = data_.capacity() + growth_;
    if (next < data_.capacity() * 2) {
        next = data_.capacity() * 2;
    }
    if (next < need) {
        next = need;
    }
    data_.reserve(next);
}

void TextBuffer::append(std::string_view text) noexcept {
    if (!valid_) {
        return;
    }
    try {
        reserveFor(text.size());
        data_.append(text);
    } catch (const std::exception&) {
        valid_ = false;
    }
}

void TextBuffer::append(std::size_t count, char c) noexcept {
    if (!valid_) {
        return;
    }
    try {
        reserveFor(count);
        data_.append(count, c);
    } catch (const std::exception&) {
        valid_ = false;
    }
}

void TextBuffer::appendChar(char c) noexcept {
    append(1, c);
}

void TextBuffer::clear() noexcept {
    data_.clear();
    valid_ = true;
}

}  // namespace svgf
