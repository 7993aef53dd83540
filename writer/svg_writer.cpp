#include "writer/svg_writer.h"

#include <algorithm>

#include "host/imaging_kernel.h"
#include "writer/number_format.h"
#include "writer/writer_limits.h"

namespace svgf {

namespace {

constexpr std::int32_t kCreateForWriting = kIkOpenReadWrite | kIkOpenCreate;
constexpr std::int32_t kOwnerReadWrite = kIkPermissionRead | kIkPermissionWrite;

constexpr std::string_view kXmlDeclaration = "<?xml version=\"1.0\" standalone=\"no\"?>\r\n";
constexpr std::string_view kDocumentType =
    "<!DOCTYPE svg PUBLIC \"-//W3C//DTD SVG 1.0//EN\" "
    "\"http://www.w3.org/TR/2001/REC-SVG-20010904/DTD/svg10.dtd\"> \r\n";

// Appends `text` to `out` with every byte found in `special` replaced by its
// entity.
template <typename Out>
void AppendEscaped(Out&& out, std::string_view text, std::string_view special) {
    while (!text.empty()) {
        const std::size_t at = text.find_first_of(special);
        out(text.substr(0, at));
        if (at == std::string_view::npos) {
            return;
        }
        switch (text[at]) {
            case '&':
                out("&amp;");
                break;
            case '<':
                out("&lt;");
                break;
            case '>':
                out("&gt;");
                break;
            default:
                out("&quot;");
                break;
        }
        text.remove_prefix(at + 1);
    }
}

}  // namespace

SVGWriter::SVGWriter() = default;

SVGWriter::~SVGWriter() {
    if (file_ >= 0) {
        ikClose(file_);
    }
}

Status SVGWriter::open(const std::string& path, WriterOptions options) {
    // The kernel truncates a file it creates for writing, so a shorter
    // document never keeps the tail of an older, longer one.
    const std::int32_t file = ikOpen(path.c_str(), kCreateForWriting, kOwnerReadWrite);
    if (file < 0) {
        return kOpenFailed;
    }
    if (file_ >= 0) {
        ikClose(file_);
    }
    file_ = file;
    try {
        path_ = path;
    } catch (const std::exception&) {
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

Status SVGWriter::close() {
    if (!opened_) {
        return kOk;
    }
    Status status = buffer_.valid() ? kOk : kNoMemory;
    std::string_view rest = buffer_.text();
    while (status == kOk && !rest.empty()) {
        const auto count = static_cast<std::int32_t>(
            std::min<std::size_t>(rest.size(), static_cast<std::size_t>(kMaxWriteChunk)));
        const std::int32_t written = ikWrite(file_, rest.data(), count);
        if (written <= 0) {
            status = kOpenFailed;
            break;
        }
        rest.remove_prefix(static_cast<std::size_t>(written));
    }
    ikClose(file_);
    file_ = -1;
    opened_ = false;
    return status;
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

void SVGWriter::appendInt(std::int32_t n) {
    char digits[kNumberTextSize];
    append(std::string_view(digits, FormatInt(n, digits)));
}

void SVGWriter::appendNumber(double x) {
    char digits[kNumberTextSize];
    append(std::string_view(digits, FormatNumber(x, digits)));
}

void SVGWriter::characterData(std::string_view text) {
    AppendEscaped([this](std::string_view piece) { append(piece); }, text, "&<>");
}

void SVGWriter::attributeName(std::string_view name) {
    append(name);
    appendChar('=');
}

void SVGWriter::stringValue(std::string_view s) {
    appendChar('"');
    AppendEscaped([this](std::string_view piece) { append(piece); }, s, "&<>\"");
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
        appendNumber(values[i]);
    }
}

void SVGWriter::fourNumbers(double a, double b, double c, double d) {
    appendChar('"');
    appendNumber(a);
    appendChar(' ');
    appendNumber(b);
    appendChar(' ');
    appendNumber(c);
    appendChar(' ');
    appendNumber(d);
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
