// A small writer of one-line JSON texts: objects, arrays, keys and values,
// commas placed by nesting.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace svgf::cli {

class JsonWriter {
  public:
    void BeginObject();
    void EndObject();
    void BeginArray();
    void EndArray();
    void Key(std::string_view name);
    void Int(std::int64_t value);
    // The shortest text that reads back as the same double; null when the
    // value is not finite (JSON has no NaN or infinity).
    void Number(double value);
    void Bool(bool value);
    void Null();
    // Bytes as a JSON string: valid UTF-8 sequences pass as they are, every
    // other byte is the Latin-1 character of its value.
    void String(std::string_view bytes);

    const std::string& text() const { return text_; }
    void Clear();

  private:
    void BeforeValue();

    std::string text_;
    std::vector<bool> first_;  // per open object or array: nothing written in it yet
    bool afterKey_ = false;
};

}  // namespace svgf::cli
