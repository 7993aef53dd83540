// SVGWriter: the text of one SVG document, its framing, its primitives and
// its element emitters. The text is built in memory; `close` writes it to
// the file in one go.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "host/status.h"
#include "platform/output_file.h"
#include "writer/style_attributes.h"
#include "writer/text_buffer.h"

namespace svgf {

struct WriterOptions {
    bool banner = false;      // write the banner comment after the document type
    bool indent = false;      // indent nested elements with tabs
    bool copyImages = false;  // copy external image files next to the document
};

// A rectangle in output coordinates.
struct Placement {
    double x0, x1, y0, y1;
};

struct OutputPoint {
    double x, y;
};

// Drawing operations of `writePath`.
enum class PathOp : std::uint8_t { kMove, kLine, kCubic, kQuadratic, kClose };

class SVGWriter {
  public:
    SVGWriter();
    ~SVGWriter();
    SVGWriter(const SVGWriter&) = delete;
    SVGWriter& operator=(const SVGWriter&) = delete;

    // Prepares the file (see OutputFile: a regular file is replaced only
    // when the whole document is written), starts a new text with the XML
    // declaration, the document type and, when asked, the banner. 1, or -14
    // when the file cannot be created.
    Status open(const std::string& path, WriterOptions options);
    // True when the document goes to a regular file (beside which an image
    // folder can stand), false for a device or FIFO; meaningful once open.
    bool writesRegularFile() const { return file_.regular(); }
    // Gives the document up: nothing is written, an existing file stays.
    void discard();
    // Writes the whole text to the file and closes it; nothing when not open.
    // 1; -1 when the text could not be built for want of memory (nothing is
    // written then); -14 when the file refused the text or could not be
    // closed or put in place. A regular file keeps its old contents then, and
    // errno tells why.
    Status close();

    void beginSvg(const char* id, double version, const Placement* placement,
                  const double* viewBox);
    // The root of a saved document: the version, the SVG and XLink
    // namespaces, and with a `viewBox` (x, y, width, height) the viewBox and
    // the picture's size as width and height, so that browsers show it as a
    // picture of its own size: `size` (width, height in pixels) when the
    // drawing knows the document's own, else the viewBox's.
    void beginRootSvg(double version, const double* viewBox, const double* size = nullptr);
    void endSvg() { endTag("svg"); }
    void beginDefs() { startTag("defs", true); }
    void endDefs() { endTag("defs"); }

    // Text primitives. Every value primitive writes its value in double
    // quotes followed by one space; start and end tags take care of the
    // indentation and of `depth`.
    void append(std::string_view text) { buffer_.append(text); }
    void appendChar(char c) { buffer_.appendChar(c); }
    void appendInt(std::int32_t n);
    void appendNumber(double x);
    // A number never in exponent form, for values whose readers take none.
    void appendPlainNumber(double x);
    // Character data with "&", "<" and ">" escaped; bytes that are not UTF-8
    // written as the Latin-1 characters they stand for, control characters
    // that XML cannot hold left out.
    void characterData(std::string_view text);
    void attributeName(std::string_view name);
    // The text in double quotes and a space, escaped as character data and
    // also the double quote, tab, line feed and carriage return.
    void stringValue(std::string_view s);
    void intValue(std::int32_t n);
    void numberValue(double x);
    void plainNumberValue(double x);
    // "matrix(a b c d e f)" as an attribute value, in plain numbers; a value
    // that is not finite is written as 0, and -0 as 0.
    void matrixValue(std::span<const double, 6> m);
    // "#RRGGBB" from a Windows colour (red in the low byte); -30 when the
    // buffer no longer exists.
    Status colourValue(std::uint32_t colour);
    void position(double x, double y);
    void size(double w, double h);
    void intList(std::span<const std::int32_t> values);
    // Point lists and the viewBox: their readers take no exponent, so the
    // numbers are written in plain decimal notation.
    void numberList(std::span<const double> values);
    void fourNumbers(double a, double b, double c, double d);
    void startTag(std::string_view name, bool closeNow);
    void endStartTag();
    void emptyTag(std::string_view name, bool closeNow);
    void endEmptyTag() { append("/>\r\n"); }
    void endTag(std::string_view name);
    void comment(std::string_view text);

    // Attribute groups; a null description writes nothing.
    void writeFill(const FillStyle* fill);
    void writeStroke(const StrokeStyle* stroke);
    // The stroke attributes of a full paint after the paint itself.
    void writeExactStroke(const StrokeStyle& stroke);
    void writeFont(const FontStyle* font);
    void writeAnchor(std::int32_t textFlags);

    // Element emitters: one empty element each. 1, or -13 for missing or too
    // few points or an unknown path operation (nothing is written then).
    Status writeCircle(const char* id, OutputPoint centre, double radius, const FillStyle* fill,
                       const StrokeStyle* stroke);
    Status writeEllipse(const char* id, OutputPoint centre, double rx, double ry,
                        const FillStyle* fill, const StrokeStyle* stroke);
    Status writeLine(const char* id, const OutputPoint* from, const OutputPoint* to,
                     const StrokeStyle* stroke);
    Status writeRect(const char* id, const Placement* corners, const FillStyle* fill,
                     const StrokeStyle* stroke);
    // `points` holds x and y of each point in turn.
    Status writePolyline(const char* id, std::span<const double> points, const StrokeStyle* stroke);
    Status writePolygon(const char* id, std::span<const double> points, const FillStyle* fill,
                        const StrokeStyle* stroke);
    // Each operation takes its points from `points` in order: move and line
    // one, cubic three, quadratic two, close none.
    Status writePath(const char* id, std::span<const OutputPoint> points,
                     std::span<const PathOp> operations, const FillStyle* fill,
                     const StrokeStyle* stroke);
    // The start tag of a text element; its characters follow with
    // `characterData`, then `endText`.
    // A clip outline inside a clipPath: the path, its clip-rule when even-odd,
    // and the clip path it takes part within (a url reference, or empty).
    Status writeClipOutline(std::span<const OutputPoint> points, std::span<const PathOp> operations,
                            bool evenOdd, std::string_view within);
    void beginText(const char* id, std::int32_t flags, OutputPoint position, const FontStyle* font,
                   const FillStyle* fill, const StrokeStyle* stroke);
    void endText() { endTag("text"); }

    // Images (image_emitters.cpp). `writeImageFile` starts an external image
    // element referring to `reference` (the picture's file in the image
    // folder, written before). `writeImageData` writes a whole embedded
    // image element of the base64 text, without its line end. `stretched`
    // adds preserveAspectRatio="none" for a picture drawn at another aspect
    // ratio than its own, which readers would otherwise fit into the box.
    void writeImageFile(const char* id, const Placement& placement, std::string_view reference,
                        bool stretched = false);
    void writeImageData(const char* id, const Placement& placement, std::string_view base64,
                        bool stretched = false);
    void writeDesc(std::string_view text);
    void endImage() { endTag("image"); }
    // A `use` of `#href`; with a placement also its position and, when it is
    // not empty, its size.
    void writeUse(const Placement* placement, std::string_view href);

    std::string_view text() const { return buffer_.text(); }
    bool textValid() const { return buffer_.valid(); }
    std::int32_t depth() const { return depth_; }
    const WriterOptions& options() const { return options_; }
    const std::string& path() const { return path_; }

  private:
    void indentation();
    // The start of a path element up to its data; kMissing for operations
    // that the points do not complete.
    Status beginPath(const char* id, std::span<const OutputPoint> points,
                     std::span<const PathOp> operations);
    void polyPoints(std::string_view name, const char* id, std::span<const double> points,
                    const FillStyle* fill, const StrokeStyle* stroke);
    void writeBanner();

    TextBuffer buffer_;
    std::int32_t depth_ = 0;
    bool indentOn_ = true;
    WriterOptions options_;
    bool opened_ = false;
    OutputFile file_;
    std::string path_;
};

}  // namespace svgf
