// Storage of owned texts: inline bytes or one heap block of size and bytes.
#include "svgdoc/owned_text.h"

#include <new>
#include <ostream>

namespace svgf {

void OwnedText::Assign(std::string_view text) {
    if (text.empty()) {
        return;
    }
    if (text.size() <= kInlineCapacity) {
        bytes_[kTag] = static_cast<unsigned char>(text.size() << 1 | 1u);
        std::memcpy(bytes_ + kInlineOffset, text.data(), text.size());
        return;
    }
    // The block: the size, then the bytes. Blocks from operator new are
    // aligned to at least 2, which keeps the tag bit of the pointer clear.
    const std::size_t size = text.size();
    auto* block = static_cast<unsigned char*>(::operator new(sizeof size + size));
    std::memcpy(block, &size, sizeof size);
    std::memcpy(block + sizeof size, text.data(), size);
    std::memcpy(bytes_, &block, sizeof block);
}

void OwnedText::Release() noexcept {
    if (IsHeap()) {
        ::operator delete(Block());
    }
    std::memset(bytes_, 0, sizeof bytes_);
}

std::ostream& operator<<(std::ostream& out, const OwnedText& text) {
    return out << text.view();
}

}  // namespace svgf
