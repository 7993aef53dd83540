// Whole-process render of one SVG file through the filter's exports, as the
// timing script runs it while the command-line tool cannot render yet:
//   svgf_render_driver render FILE -o OUT.png --width W --height H [--full]
// fltLoad builds the drawing, paints it and hands over the lines, which are
// written out as an RGB PNG; with --full fltLoadEx does so in the full
// profile.
#include <png.h>

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "host/filter_extensions.h"
#include "host/filter_records.h"
#include "host/status.h"

namespace {

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;  // rows from the top
};

std::int32_t TakeLine(void* /*context*/, BitmapRecord* /*destination*/, void* line,
                      std::int32_t /*flags*/, std::int32_t index, std::int32_t /*one*/,
                      void* userData) {
    auto* picture = static_cast<Picture*>(userData);
    if (index < 0 || index >= picture->height) {
        return -13;
    }
    const auto* bgr = static_cast<const std::uint8_t*>(line);
    std::uint8_t* out = &picture->rgb[static_cast<std::size_t>(index) * picture->width * 3];
    for (int x = 0; x < picture->width; ++x) {
        out[3 * x] = bgr[3 * x + 2];
        out[3 * x + 1] = bgr[3 * x + 1];
        out[3 * x + 2] = bgr[3 * x];
    }
    return svgf::kOk;
}

bool ReadInt(std::string_view text, int& value) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc{} && end == text.data() + text.size() && value > 0;
}

int Usage() {
    std::fputs(
        "usage: svgf_render_driver render FILE -o OUT.png [--width W] [--height H] [--full]\n",
        stderr);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3 || std::string_view(argv[1]) != "render") {
        return Usage();
    }
    const char* input = argv[2];
    const char* output = nullptr;
    Picture picture;
    picture.width = 640;
    picture.height = 480;
    bool full = false;
    for (int i = 3; i < argc; i += 2) {
        const std::string_view option = argv[i];
        if (option == "--full") {
            full = true;
            --i;
            continue;
        }
        if (i + 1 >= argc) {
            return Usage();
        }
        if (option == "-o") {
            output = argv[i + 1];
        } else if (option == "--width") {
            if (!ReadInt(argv[i + 1], picture.width)) {
                return Usage();
            }
        } else if (option == "--height") {
            if (!ReadInt(argv[i + 1], picture.height)) {
                return Usage();
            }
        } else {
            return Usage();
        }
    }
    if (output == nullptr) {
        return Usage();
    }
    picture.rgb.assign(static_cast<std::size_t>(picture.width) * picture.height * 3, 255);

    auto request = std::make_unique<LoadRequest>();
    BitmapRecord destination{};
    request->fileName = input;
    // SVGF_DRIVER_NO_PAINT=1 builds the drawing only: the load's share of the time.
    const char* noPaint = std::getenv("SVGF_DRIVER_NO_PAINT");
    request->destination = noPaint != nullptr && *noPaint == '1' ? nullptr : &destination;
    request->callback = TakeLine;
    request->userData = &picture;
    request->paintWidth = picture.width;
    request->paintHeight = picture.height;
    request->mode = 0;
    SvgLoadOptions options{};
    options.size = sizeof options;
    options.flags = kSvgLoadFull;
    const std::int32_t status = full ? fltLoadEx(request.get(), &options) : fltLoad(request.get());
    if (status != svgf::kOk) {
        std::fprintf(stderr, "%s: load failed with status %d\n", input, status);
        return 1;
    }

    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(picture.width);
    image.height = static_cast<png_uint_32>(picture.height);
    image.format = PNG_FORMAT_RGB;
    // Speed before size, as a renderer on the command line wants it.
    image.flags = PNG_IMAGE_FLAG_FAST;
    if (!png_image_write_to_file(&image, output, 0, picture.rgb.data(), 0, nullptr)) {
        std::fprintf(stderr, "%s: cannot write the PNG\n", output);
        return 1;
    }
    return 0;
}
