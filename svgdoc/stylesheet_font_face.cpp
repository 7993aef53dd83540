/*
 * Walks a style sheet rule by rule and stores the first @font-face rule with embedded data in
 * context.fonts. ReadFontFaceRule holds the position in the trimmed sheet; SkipBetweenRules and
 * SkipRule move it forward by reference, while an @font-face rule goes to ReadOneFontFace through
 * a RuleReader that counts from its own start. After a rule with a local font the reader's
 * position is added back, so the walk resumes behind the closing brace. A malformed rule ends the
 * walk with an error, and nothing is added to the fonts before a whole rule has matched.
 */
#include <string>

#include "svgdoc/limits.h"
#include "svgdoc/parse_context.h"
#include "svgdoc/stylesheet_element.h"
#include "svgdoc/value_parsers.h"

namespace svgf {
namespace {

// A left-to-right reader of one rule; every step fails the rule on a
// deviation.
class RuleReader {
  public:
    explicit RuleReader(std::string_view text) : text_(text) {}

    void SkipSpace() {
        while (pos_ < text_.size() && IsWhiteSpace(text_[pos_])) {
            ++pos_;
        }
    }
    bool Word(std::string_view word) {  // letter case ignored
        if (!StartsWithNoCase(text_.substr(pos_), word)) {
            return false;
        }
        pos_ += word.size();
        return true;
    }
    // Skips no white space afterwards, so the caller decides whether what follows must be
    // adjacent.
    bool Exact(std::string_view word) {
        if (!text_.substr(pos_).starts_with(word)) {
            return false;
        }
        pos_ += word.size();
        return true;
    }
    // Word, then white space.
    bool Token(std::string_view word) {
        if (!Word(word)) {
            return false;
        }
        SkipSpace();
        return true;
    }
    bool Peek(char c) const { return pos_ < text_.size() && text_[pos_] == c; }
    // At the end of the text this gives '\0', which is neither quote character, so a rule cut off
    // before its family name counts as malformed.
    char Next() { return pos_ < text_.size() ? text_[pos_++] : '\0'; }
    // The text up to (not including) the next `c`, which is consumed.
    bool Until(char c, std::string_view& out) {
        // If `c` does not occur again, neither `out` nor the position changes. On success `out` is
        // a view into the sheet, not a copy.
        const std::size_t end = text_.find(c, pos_);
        if (end == std::string_view::npos) {
            return false;
        }
        out = text_.substr(pos_, end - pos_);
        pos_ = end + 1;
        return true;
    }
    std::size_t pos() const { return pos_; }

  private:
    std::string_view text_;
    std::size_t pos_ = 0;
};

enum class RuleResult { kMalformed, kLocal, kEmbedded };

// Expects the reader just behind "@font-face". `font` is filled only after the closing brace has
// matched, so the other two results leave it untouched.
RuleResult ReadOneFontFace(RuleReader& in, EmbeddedFont& font) {
    in.SkipSpace();
    if (!in.Token("{") || !in.Token("font-family") || !in.Token(":")) {
        return RuleResult::kMalformed;
    }
    // The opening quote also serves as the terminator, so the other kind may stand inside the
    // name: 'A"B' gives A"B.
    const char quote = in.Next();
    std::string_view family;
    if ((quote != '\'' && quote != '"') || !in.Until(quote, family)) {
        return RuleResult::kMalformed;
    }
    in.SkipSpace();
    if (!in.Token(";") || !in.Exact("src")) {
        return RuleResult::kMalformed;
    }
    in.SkipSpace();
    if (!in.Token(":") || !in.Token("url(") || !in.Token("\"")) {
        return RuleResult::kMalformed;
    }
    if (in.Exact("#")) {
        std::string_view id;
        std::string_view rest;
        // After the id everything up to the first "}" is dropped unchecked, which leaves the
        // reader behind the rule, where the caller resumes.
        if (!in.Until('"', id) || id.size() > limits::kMaxFontFaceLocalId || !in.Until('}', rest)) {
            return RuleResult::kMalformed;
        }
        return RuleResult::kLocal;
    }
    // White space is allowed between these parts, but ";" must directly follow ":", so a media
    // type as in "data:font/ttf;base64," makes the rule malformed.
    if (!in.Token("data") || !in.Token(":") || !in.Token(";") || !in.Token("base64") ||
        !in.Token(",")) {
        return RuleResult::kMalformed;
    }
    // One backslash at the start, with the white space after it, is dropped; later ones stay in
    // the data.
    if (in.Exact("\\")) {
        in.SkipSpace();
    }
    std::string_view data;
    if (!in.Until('"', data)) {
        return RuleResult::kMalformed;
    }
    in.SkipSpace();
    if (!in.Token(")") || !in.Exact("}")) {
        return RuleResult::kMalformed;
    }
    font.family.assign(family);
    // Stored as written, still in base64 form.
    font.data.assign(data);
    return RuleResult::kEmbedded;
}

// Passes over white space and /* comments */ between rules.
void SkipBetweenRules(std::string_view text, std::size_t& pos) {
    while (pos < text.size()) {
        if (IsWhiteSpace(text[pos])) {
            ++pos;
        } else if (text.substr(pos).starts_with("/*")) {
            const std::size_t end = text.find("*/", pos + 2);
            // An unclosed comment swallows the rest of the sheet, which the caller then treats as
            // a normal end.
            pos = end == std::string_view::npos ? text.size() : end + 2;
        } else {
            return;
        }
    }
}

// Passes over a rule that is not @font-face: up to its block's closing "}"
// (nested blocks included), or its ";" for a statement such as @import.
bool SkipRule(std::string_view text, std::size_t& pos) {
    int depth = 0;
    for (; pos < text.size(); ++pos) {
        const char c = text[pos];
        // A ";" inside a block has depth 1 or more and does not end the rule.
        if (c == ';' && depth == 0) {
            ++pos;
            return true;
        }
        if (c == '{') {
            if (++depth > limits::kMaxStyleSheetBraceDepth) {
                return false;
            }
        } else if (c == '}') {
            // In "a{b{}}" the depth runs 1, 2, 1, 0 and the rule ends at the last brace. A "}"
            // with no block open takes it to -1, which fails.
            if (--depth <= 0) {
                ++pos;
                return depth == 0;
            }
        }
    }
    return false;
}

}  // namespace

Status ReadFontFaceRule(ParseContext& context, std::string_view sheet) {
    const std::string_view text = Trim(sheet);
    if (text.empty()) {
        return kMalformedValue;
    }
    if (text.front() != '@' && text.front() != '.') {
        return kOk;
    }
    std::size_t pos = 0;
    while (true) {
        SkipBetweenRules(text, pos);
        if (pos >= text.size()) {
            return kOk;
        }
        const std::string_view rest = text.substr(pos);
        if (!StartsWithNoCase(rest, "@font-face")) {
            if (!SkipRule(text, pos)) {
                return kMalformedValue;
            }
            continue;
        }
        RuleReader in(rest.substr(std::string_view("@font-face").size()));
        EmbeddedFont font;
        switch (ReadOneFontFace(in, font)) {
            case RuleResult::kMalformed:
                return kMalformedValue;
            case RuleResult::kEmbedded:
                context.fonts.push_back(std::move(font));
                return kOk;
            case RuleResult::kLocal:
                // The reader started behind the keyword, so the keyword's length and the reader's
                // own position both count. The break leaves only the switch; the loop goes on with
                // the next rule.
                pos += std::string_view("@font-face").size() + in.pos();
                break;
        }
    }
}

}  // namespace svgf
