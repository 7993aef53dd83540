#include "writer/svg_writer.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>

#include "writer/number_format.h"

namespace svgf {

namespace {

constexpr std::string_view kXmlDeclaration = "<?xml version=\"1.0\" standalone=\"no\"?>\r\n";
constexpr std::string_view kDocumentType =
    "<!DOCTYPE svg PUBLIC \"-//W3C//DTD SVG 1.0//EN\" "
    "\"http://www.w3.org/TR/2001/REC-SVG-20010904/DTD/svg10.dtd\"> \r\n";

// Length of the valid UTF-8 sequence at the start of `text` (at least one
// byte there, the first one 0x80 or above), 0 when there is none. Surrogates
// and code points above U+10FFFF are not characters of an XML document.
std::size_t Utf8Sequence(std::string_view text) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(0);
    std::size_t n = 0;
    std::uint32_t code = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        n = 2, code = lead & 0x1Fu;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        n = 3, code = lead & 0x0Fu;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        n = 4, code = lead & 0x07u;
    } else {
        return 0;
    }
    if (n > text.size()) {
        return 0;
    }
    for (std::size_t k = 1; k < n; ++k) {
        if ((byte(k) & 0xC0) != 0x80) {
            return 0;
        }
        code = code << 6 | (byte(k) & 0x3Fu);
    }
    // Overlong forms, surrogates, and U+FFFE and U+FFFF, which no XML
    // document may hold, are not passed through as they are.
    if ((n == 3 && (code < 0x800 || (code >= 0xD800 && code <= 0xDFFF) || code >= 0xFFFE)) ||
        (n == 4 && (code < 0x10000 || code > 0x10FFFF))) {
        return 0;
    }
    return n;
}

// How a byte is written: as it is, or through EscapeInto's special cases.
enum class ByteClass : std::uint8_t { kPlain, kSpecial };

// Bytes that need care: the markup characters, control characters and
// every byte of 0x80 and above.
constexpr auto kByteClasses = [] {
    std::array<ByteClass, 256> classes{};
    for (int c = 0; c < 256; ++c) {
        const bool special = c < 0x20 || c >= 0x80 || c == '&' || c == '<' || c == '>' || c == '"';
        classes[c] = special ? ByteClass::kSpecial : ByteClass::kPlain;
    }
    return classes;
}();

// Appends `text` as XML text. "&", "<" and ">" become entities, and in an
// attribute value (`attribute`) also the double quote, tab, line feed and
// carriage return (which a reader would otherwise turn into spaces); a
// carriage return in character data is kept as a reference too. Valid UTF-8
// sequences pass as they are; any other byte of 0x80 and above is written as
// the character of that code (Latin-1), the way the kernel reads such bytes.
// Other control characters cannot appear in an XML document and are left out.
template <typename Out>
void EscapeInto(Out&& out, std::string_view text, bool attribute) {
    std::size_t run = 0;
    while (run < text.size()) {
        std::size_t end = run;
        while (end < text.size() &&
               kByteClasses[static_cast<unsigned char>(text[end])] == ByteClass::kPlain) {
            ++end;
        }
        if (end != run) {
            out(text.substr(run, end - run));
        }
        if (end == text.size()) {
            return;
        }
        const auto c = static_cast<unsigned char>(text[end]);
        std::size_t used = 1;
        switch (c) {
            case '&':
                out("&amp;");
                break;
            case '<':
                out("&lt;");
                break;
            case '>':
                out("&gt;");
                break;
            case '"':
                out(attribute ? std::string_view("&quot;") : std::string_view("\""));
                break;
            case '\t':
                out(attribute ? std::string_view("&#9;") : std::string_view("\t"));
                break;
            case '\n':
                out(attribute ? std::string_view("&#10;") : std::string_view("\n"));
                break;
            case '\r':
                out("&#13;");
                break;
            default:
                if (c >= 0x80) {
                    used = Utf8Sequence(text.substr(end));
                    if (used != 0) {
                        out(text.substr(end, used));
                    } else {
                        static constexpr char kHex[] = "0123456789ABCDEF";
                        const char reference[] = {'&', '#', 'x', kHex[c >> 4], kHex[c & 0xF], ';'};
                        out(std::string_view(reference, sizeof reference));
                        used = 1;
                    }
                }
                break;  // other control characters are dropped
        }
        run = end + used;
    }
}

}  // namespace

SVGWriter::SVGWriter() = default;

SVGWriter::~SVGWriter() = default;

Status SVGWriter::open(const std::string& path, WriterOptions options) {
    opened_ = false;
    if (!file_.Open(path)) {
        return kOpenFailed;
    }
    try {
        path_ = path;
    } catch (const std::exception&) {
        file_.Discard();
        return kNoMemory;
    }
    options_ = options;
    buffer_.clear();
    depth_ = 0;
    append(kXmlDeclaration);
    append(kDocumentType);
    if (options_.banner) {
        writeBanner();
    }
    indentOn_ = options_.indent;
    opened_ = true;
    return kOk;
}

void SVGWriter::discard() {
    opened_ = false;
    file_.Discard();
}

Status SVGWriter::close() {
    if (!opened_) {
        return kOk;
    }
    opened_ = false;
    if (!buffer_.valid()) {
        // A document that could not be built whole is no document: the old
        // file stays as it was.
        file_.Discard();
        return kNoMemory;
    }
    const std::string_view text = buffer_.text();
    if (!file_.Write(text.data(), text.size()) || !file_.Commit()) {
        const int reason = file_.error();
        file_.Discard();
        errno = reason;
        return kOpenFailed;
    }
    return kOk;
}

void SVGWriter::beginSvg(const char* id, double version, const Placement* placement,
                         const double* viewBox) {
    startTag("svg", false);
    if (id != nullptr) {
        attributeName("id");
        stringValue(id);
    }
    attributeName("version");
    numberValue(version);
    if (placement != nullptr) {
        position(placement->x0, placement->y0);
        size(placement->x1 - placement->x0, placement->y1 - placement->y0);
    }
    if (viewBox != nullptr) {
        attributeName("viewBox");
        fourNumbers(viewBox[0], viewBox[1], viewBox[2], viewBox[3]);
    }
    endStartTag();
}

void SVGWriter::beginRootSvg(double version, const double* viewBox, const double* size) {
    startTag("svg", false);
    attributeName("version");
    numberValue(version);
    attributeName("xmlns");
    stringValue("http://www.w3.org/2000/svg");
    attributeName("xmlns:xlink");
    stringValue("http://www.w3.org/1999/xlink");
    if (viewBox != nullptr) {
        // In plain decimals like the viewBox: a reader of lengths may refuse
        // an exponent.
        const double width = size != nullptr ? size[0] : viewBox[2];
        const double height = size != nullptr ? size[1] : viewBox[3];
        attributeName("width");
        plainNumberValue(width);
        attributeName("height");
        plainNumberValue(height);
        attributeName("viewBox");
        fourNumbers(viewBox[0], viewBox[1], viewBox[2], viewBox[3]);
        // A size of another aspect ratio than the box is filled by it, as
        // the drawing was.
        const double a = width * viewBox[3];
        const double b = height * viewBox[2];
        if (std::abs(a - b) > 1e-6 * std::max(std::abs(a), std::abs(b))) {
            attributeName("preserveAspectRatio");
            stringValue("none");
        }
    }
    endStartTag();
}

void SVGWriter::appendInt(std::int32_t n) {
    char digits[kNumberTextSize];
    append(std::string_view(digits, FormatInt(n, digits)));
}

void SVGWriter::appendNumber(double x) {
    char digits[kNumberTextSize];
    append(std::string_view(digits, FormatNumber(x, digits)));
}

void SVGWriter::appendPlainNumber(double x) {
    char digits[kPlainNumberTextSize];
    append(std::string_view(digits, FormatPlainNumber(x, digits)));
}

void SVGWriter::characterData(std::string_view text) {
    EscapeInto([this](std::string_view piece) { append(piece); }, text, false);
}

void SVGWriter::attributeName(std::string_view name) {
    append(name);
    appendChar('=');
}

void SVGWriter::stringValue(std::string_view s) {
    appendChar('"');
    EscapeInto([this](std::string_view piece) { append(piece); }, s, true);
    append("\" ");
}

void SVGWriter::intValue(std::int32_t n) {
    appendChar('"');
    appendInt(n);
    append("\" ");
}

void SVGWriter::numberValue(double x) {
    appendChar('"');
    appendNumber(x);
    append("\" ");
}

void SVGWriter::plainNumberValue(double x) {
    appendChar('"');
    appendPlainNumber(x);
    append("\" ");
}

void SVGWriter::matrixValue(std::span<const double, 6> m) {
    append("\"matrix(");
    for (int i = 0; i < 6; ++i) {
        if (i > 0) {
            appendChar(' ');
        }
        appendPlainNumber(std::isfinite(m[i]) ? m[i] + 0.0 : 0.0);
    }
    append(")\" ");
}

Status SVGWriter::colourValue(std::uint32_t colour) {
    if (!buffer_.valid()) {
        return kNoOutputBuffer;
    }
    static constexpr char kHex[] = "0123456789ABCDEF";
    const std::uint32_t channels[3] = {colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF};
    char text[10] = {'"', '#'};
    for (int i = 0; i < 3; ++i) {
        text[2 + 2 * i] = kHex[channels[i] >> 4];
        text[3 + 2 * i] = kHex[channels[i] & 0xF];
    }
    text[8] = '"';
    text[9] = ' ';
    append(std::string_view(text, sizeof text));
    return kOk;
}

void SVGWriter::position(double x, double y) {
    attributeName("x");
    numberValue(x);
    attributeName("y");
    numberValue(y);
}

void SVGWriter::size(double w, double h) {
    attributeName("width");
    numberValue(w);
    attributeName("height");
    numberValue(h);
}

void SVGWriter::intList(std::span<const std::int32_t> values) {
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i != 0) {
            append(", ");
        }
        appendInt(values[i]);
    }
}

void SVGWriter::numberList(std::span<const double> values) {
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i != 0) {
            append(", ");
        }
        appendPlainNumber(values[i]);
    }
}

void SVGWriter::fourNumbers(double a, double b, double c, double d) {
    appendChar('"');
    appendPlainNumber(a);
    appendChar(' ');
    appendPlainNumber(b);
    appendChar(' ');
    appendPlainNumber(c);
    appendChar(' ');
    appendPlainNumber(d);
    append("\" ");
}

void SVGWriter::indentation() {
    if (indentOn_ && depth_ > 0) {
        buffer_.append(static_cast<std::size_t>(depth_), '\t');
    }
}

void SVGWriter::startTag(std::string_view name, bool closeNow) {
    indentation();
    appendChar('<');
    append(name);
    if (closeNow) {
        endStartTag();
    } else {
        appendChar(' ');
    }
}

void SVGWriter::endStartTag() {
    append(">\r\n");
    ++depth_;
}

void SVGWriter::emptyTag(std::string_view name, bool closeNow) {
    indentation();
    appendChar('<');
    append(name);
    if (closeNow) {
        endEmptyTag();
    } else {
        appendChar(' ');
    }
}

void SVGWriter::endTag(std::string_view name) {
    if (depth_ > 0) {
        --depth_;
    }
    append("\r\n");
    indentation();
    append("</");
    append(name);
    append(">\r\n");
}

void SVGWriter::comment(std::string_view text) {
    indentation();
    append("<!-- ");
    append(text);
    append(" -->\r\n");
}

}  // namespace svgf
