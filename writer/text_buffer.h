// The writer's output text, built in memory and written to the file in one go.
#pragma once

#include <cstddef>
#include <string>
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
    void append(std::string_view text) noexcept;
    void append(std::size_t count, char c) noexcept;
    void appendChar(char c) noexcept;

    // Empties the text and makes the buffer valid again.
    void clear() noexcept;

    // False once an append failed for want of memory.
    bool valid() const { return valid_; }
    std::string_view text() const { return data_; }
    std::size_t used() const { return data_.size(); }

  private:
    void reserveFor(std::size_t extra);

    std::string data_;
    std::size_t initialSize_;
    std::size_t growth_;
    bool valid_ = true;
};

}  // namespace svgf
