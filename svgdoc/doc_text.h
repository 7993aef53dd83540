// Small text helpers of the element parsers beside those of value_parsers.h.
#pragma once

#include <memory>
#include <ostream>
#include <string>
#include <string_view>

namespace svgf {

// An owned text that most elements never receive (xml:base, the link
// texts, the conditional texts): one pointer in the record, and a heap block
// only once a non-empty text is given. Empty means "none".
class RareText {
  public:
    RareText() = default;
    RareText(const RareText& other) { assign(other.view()); }
    RareText& operator=(const RareText& other) {
        if (this != &other) {
            assign(other.view());
        }
        return *this;
    }
    RareText(RareText&&) noexcept = default;
    RareText& operator=(RareText&&) noexcept = default;
    ~RareText() = default;

    // Replaces the text; an empty one releases it.
    void assign(std::string_view value) {
        if (value.empty()) {
            text_.reset();
        } else if (text_ != nullptr) {
            text_->assign(value);
        } else {
            text_ = std::make_unique<std::string>(value);
        }
    }
    // The same, taking the text's storage over.
    void take(std::string&& value) {
        if (value.empty()) {
            text_.reset();
        } else {
            text_ = std::make_unique<std::string>(std::move(value));
        }
    }
    std::string_view view() const { return text_ != nullptr ? std::string_view(*text_) : ""; }
    bool empty() const { return text_ == nullptr; }

    friend bool operator==(const RareText& a, std::string_view b) { return a.view() == b; }
    friend std::ostream& operator<<(std::ostream& out, const RareText& t) {
        return out << t.view();
    }

  private:
    std::unique_ptr<std::string> text_;
};

}  // namespace svgf

namespace svgf::text {

inline constexpr std::string_view kSpaces = " \t\n\r";

// Calls f(item) for each item of `s` split at any of `separators`; runs of
// separators give no empty items. Stops at the first status other than 1 and
// returns it; 1 when every item was taken.
template <class F>
auto ForEachItem(std::string_view s, std::string_view separators, F&& f) -> decltype(f(s)) {
    std::size_t i = 0;
    while (true) {
        i = s.find_first_not_of(separators, i);
        if (i == std::string_view::npos) {
            return 1;
        }
        std::size_t end = s.find_first_of(separators, i);
        if (end == std::string_view::npos) {
            end = s.size();
        }
        if (const auto status = f(s.substr(i, end - i)); status != 1) {
            return status;
        }
        i = end;
    }
}

}  // namespace svgf::text
