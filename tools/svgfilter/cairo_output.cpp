/*
 * Renders a drawing over an optional background and streams it to a sink as a PNG or as a one-page
 * PDF, PostScript or SVG. The PNG route paints an image surface first and then encodes it row by
 * row, while the vector route hands Cairo a callback that writes to the sink as output is
 * produced. Both share one painting step and one owner for the Cairo objects. Errors travel as
 * strings, an empty one meaning success, and a vector page is committed only after its surface has
 * finished without error.
 */
#include "tools/svgfilter/cairo_output.h"

#include <cairo-pdf.h>
#include <cairo-ps.h>
#include <cairo-svg.h>
#include <cairo.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "host/status.h"
#include "host/vector_kernel.h"
#include "tools/svgfilter/png_stream.h"

namespace svgf::cli {

namespace {

// Vector pages are measured in points, pictures in pixels at 96 per inch.
constexpr double kPointsPerPixel = 72.0 / 96.0;

// `closure` is the sink that VectorSurface registered. A refused write becomes a Cairo error that
// stays on the surface, where PaintWithCairo finds it after finishing.
cairo_status_t WriteToSink(void* closure, const unsigned char* data, unsigned int length) {
    return static_cast<OutputSink*>(closure)->Write(data, length) ? CAIRO_STATUS_SUCCESS
                                                                  : CAIRO_STATUS_WRITE_ERROR;
}

// Owns a surface and a context on it.
struct Canvas {
    cairo_surface_t* surface = nullptr;
    cairo_t* cr = nullptr;
    Canvas() = default;
    // A copy would destroy the same surface and context twice.
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;
    // Also runs on early returns. Dropping the last reference to an unfinished vector surface
    // finishes it, which can still call WriteToSink, so the sink must outlive the canvas.
    ~Canvas() {
        if (cr != nullptr) {
            cairo_destroy(cr);
        }
        if (surface != nullptr) {
            cairo_surface_destroy(surface);
        }
    }
};

cairo_surface_t* VectorSurface(OutputFormat format, OutputSink& sink, double width, double height) {
    switch (format) {
        case OutputFormat::kPdf:
            return cairo_pdf_surface_create_for_stream(WriteToSink, &sink, width, height);
        case OutputFormat::kPs:
            return cairo_ps_surface_create_for_stream(WriteToSink, &sink, width, height);
        default:
            return cairo_svg_surface_create_for_stream(WriteToSink, &sink, width, height);
    }
}

// The background, then the drawing: fitted into the picture, or its natural
// box stretched onto it.
std::string Paint(const CairoJob& job, cairo_t* cr) {
    if (job.background.alpha > 0) {
        cairo_save(cr);
        cairo_set_source_rgba(cr, job.background.red, job.background.green, job.background.blue,
                              job.background.alpha);
        // SOURCE stores the colour and alpha as given instead of blending them. The restore below
        // keeps this operator from applying to the drawing.
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        cairo_paint(cr);
        cairo_restore(cr);
    }
    auto width = static_cast<std::int32_t>(job.size.width);
    auto height = static_cast<std::int32_t>(job.size.height);
    if (job.stretch) {
        // The lower bound of 1 keeps the divisions below from dividing by zero. A content width of
        // 99.6 becomes a box of 100, so a picture 250 wide is scaled by 2.5.
        const auto boxWidth =
            static_cast<std::int32_t>(std::max(1.0, std::round(job.size.contentWidth)));
        const auto boxHeight =
            static_cast<std::int32_t>(std::max(1.0, std::round(job.size.contentHeight)));
        cairo_scale(cr, static_cast<double>(width) / boxWidth,
                    static_cast<double>(height) / boxHeight);
        // From here on sizes are in the scaled units, so the drawing is laid out in its own box.
        width = boxWidth;
        height = boxHeight;
    }
    const std::int32_t origin[2] = {0, 0};
    vkSetOrigin(job.drawing, origin);
    const std::int32_t status = vkPaintCairo(cr, job.drawing, width, height);
    if (status != kOk) {
        return "painting failed (status " + std::to_string(status) + ")";
    }
    // Cairo calls return no error themselves; the context keeps the first one, so a single check
    // after painting is enough.
    if (cairo_status(cr) != CAIRO_STATUS_SUCCESS) {
        return cairo_status_to_string(cairo_status(cr));
    }
    return {};
}

std::string PaintPng(const CairoJob& job, OutputSink& sink) {
    const int width = static_cast<int>(job.size.width);
    const int height = static_cast<int>(job.size.height);
    Canvas canvas;
    canvas.surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    if (cairo_surface_status(canvas.surface) != CAIRO_STATUS_SUCCESS) {
        return "no memory for a picture of " + std::to_string(width) + " by " +
               std::to_string(height) + " pixels";
    }
    canvas.cr = cairo_create(canvas.surface);
    if (std::string failed = Paint(job, canvas.cr); !failed.empty()) {
        return failed;
    }
    // Cairo requires a flush before the pixels are read directly, as pending drawing might
    // otherwise be missing.
    cairo_surface_flush(canvas.surface);

    // A background that is not opaque gives the PNG its alpha channel.
    const bool alpha = job.background.alpha < 1;
    PngStream png;
    png.SetCompression(job.pngCompression);
    if (!png.Open(sink) || !png.Begin(width, height, alpha)) {
        return png.error();
    }
    const unsigned char* data = cairo_image_surface_get_data(canvas.surface);
    const int stride = cairo_image_surface_get_stride(canvas.surface);
    std::vector<std::uint8_t> row(static_cast<std::size_t>(width) * (alpha ? 4 : 3));
    for (int y = 0; y < height; ++y) {
        // The stride counts bytes and may exceed the row's pixels, so it is applied before the
        // cast.
        const auto* pixels =
            reinterpret_cast<const std::uint32_t*>(data + std::ptrdiff_t{stride} * y);
        std::uint8_t* out = row.data();
        for (int x = 0; x < width; ++x) {
            // Premultiplied 0xAARRGGBB to straight R, G, B(, A).
            const std::uint32_t p = pixels[x];
            const std::uint32_t a = p >> 24;
            std::uint32_t rgb[3] = {(p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF};
            for (std::uint32_t& c : rgb) {
                // Adding a / 2 rounds to nearest: c = 64 with a = 128 gives (16320 + 64) / 128 =
                // 128. Zero alpha has no colour to recover and would divide by zero.
                c = a == 0 ? 0 : a == 255 ? c : (c * 255 + a / 2) / a;
            }
            *out++ = static_cast<std::uint8_t>(rgb[0]);
            *out++ = static_cast<std::uint8_t>(rgb[1]);
            *out++ = static_cast<std::uint8_t>(rgb[2]);
            if (alpha) {
                *out++ = static_cast<std::uint8_t>(a);
            }
        }
        if (!png.WriteRgbLine(row.data())) {
            return png.error();
        }
    }
    return png.Finish() ? std::string() : png.error();
}

}  // namespace

std::string PaintWithCairo(const CairoJob& job, OutputSink& sink) {
    if (job.format == OutputFormat::kPng) {
        return PaintPng(job, sink);
    }
    Canvas canvas;
    canvas.surface =
        VectorSurface(job.format, sink, static_cast<double>(job.size.width) * kPointsPerPixel,
                      static_cast<double>(job.size.height) * kPointsPerPixel);
    if (cairo_surface_status(canvas.surface) != CAIRO_STATUS_SUCCESS) {
        return cairo_status_to_string(cairo_surface_status(canvas.surface));
    }
    canvas.cr = cairo_create(canvas.surface);
    // Lets Paint work in pixels on a page measured in points: 400 pixels fill 300 points.
    cairo_scale(canvas.cr, kPointsPerPixel, kPointsPerPixel);
    if (std::string failed = Paint(job, canvas.cr); !failed.empty()) {
        return failed;
    }
    cairo_show_page(canvas.cr);
    // Finishing writes out what Cairo still holds, so late write errors show only in the status
    // checked next.
    cairo_surface_finish(canvas.surface);
    if (cairo_surface_status(canvas.surface) != CAIRO_STATUS_SUCCESS) {
        // The sink's own message is preferred, since Cairo knows only that a write failed.
        return sink.failed() ? sink.message()
                             : cairo_status_to_string(cairo_surface_status(canvas.surface));
    }
    return sink.Commit() ? std::string() : sink.message();
}

}  // namespace svgf::cli
