#include "writer/text_buffer.h"

namespace svgf {

namespace {
constexpr std::size_t kDefaultInitialSize = 1024;
constexpr std::size_t kDefaultGrowth = 500;
}  // namespace

TextBuffer::TextBuffer(std::size_t initialSize, std::size_t growth)
    : initialSize_(initialSize == 0 ? kDefaultInitialSize : initialSize),
      growth_(growth == 0 ? kDefaultGrowth : growth) {
    clear();
}

// Grows by at least `growth_` bytes and at least doubles, so that building a
// large document costs linear time; realloc moves large blocks by remapping
// their pages rather than copying them.
bool TextBuffer::grow(std::size_t extra) noexcept {
    const std::size_t need = used_ + extra;
    if (need < used_) {
        return false;  // overflow
    }
    std::size_t next = capacity_ + growth_;
    if (next < capacity_ * 2) {
        next = capacity_ * 2;
    }
    if (next < need) {
        next = need;
    }
    char* block = static_cast<char*>(std::realloc(data_.get(), next));
    if (block == nullptr) {
        return false;
    }
    data_.release();
    data_.reset(block);
    capacity_ = next;
    return true;
}

void TextBuffer::appendSlow(const char* bytes, std::size_t count, char fill) noexcept {
    if (!valid_) {
        return;
    }
    if (!grow(count)) {
        valid_ = false;
        capacity_ = used_;  // no room: later appends come here and are dropped
        return;
    }
    if (bytes != nullptr) {
        std::memcpy(data_.get() + used_, bytes, count);
    } else {
        std::memset(data_.get() + used_, fill, count);
    }
    used_ += count;
}

void TextBuffer::clear() noexcept {
    used_ = 0;
    valid_ = true;
    if (capacity_ < initialSize_) {
        char* block = static_cast<char*>(std::realloc(data_.get(), initialSize_));
        if (block == nullptr) {
            valid_ = data_ != nullptr;
            return;
        }
        data_.release();
        data_.reset(block);
        capacity_ = initialSize_;
    }
}

}  // namespace svgf
