/*
 * Tests loading and saving of pictures through the ff functions, in memory and in files. For
 * decoding, MakePng and MakeJpeg encode known pixels with libpng and libjpeg directly, Decoded
 * loads the bytes into a BitmapRecord, and its pixels are read back with ikGetRow. For encoding, a
 * record filled by Pattern or by hand is saved, loaded again and compared row by row through
 * AllRows. A loaded or allocated record owns its storage: Decoded and Pattern free it on scope
 * exit, while tests that use a plain record free it themselves.
 */
#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>

// jpeglib.h needs size_t and FILE declared first.
#include <cstddef>
#include <cstdio>

#include <jpeglib.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "host/fileformat_library.h"
#include "host/imaging_kernel.h"
#include "host/status.h"

namespace {

using Bytes = std::vector<unsigned char>;

// Test pictures written with libpng's full API, so that every colour type,
// bit depth and interlacing can be made.
struct PngSpec {
    int width, height, colorType, bitDepth;
    bool interlaced;
    // Bytes exactly as PNG packs them, so one byte holds eight pixels at depth 1, and 16-bit
    // samples come high byte first. Interlaced pictures are given as full rows too, since
    // png_write_image makes the passes itself.
    std::vector<Bytes> rows;  // raw PNG rows
    std::vector<png_color> palette = {};
    Bytes trns = {};
};

// libpng calls this for each piece of output. The io pointer is the Bytes object that MakePng
// hands to png_set_write_fn, which must outlive the writing.
void AppendData(png_structp png, png_bytep data, png_size_t n) {
    auto* out = static_cast<Bytes*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + n);
}

Bytes MakePng(const PngSpec& s) {
    Bytes out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_set_write_fn(png, &out, AppendData, nullptr);
    png_set_IHDR(png, info, s.width, s.height, s.bitDepth, s.colorType,
                 s.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    // Palette and transparency have to be set before png_write_info, which writes their chunks
    // ahead of the pixels.
    if (!s.palette.empty()) {
        png_set_PLTE(png, info, s.palette.data(), static_cast<int>(s.palette.size()));
    }
    if (!s.trns.empty()) {
        png_set_tRNS(png, info, s.trns.data(), static_cast<int>(s.trns.size()), nullptr);
    }
    png_write_info(png, info);
    std::vector<png_bytep> rows;
    for (const Bytes& r : s.rows) {
        rows.push_back(const_cast<png_bytep>(r.data()));
    }
    png_write_image(png, rows.data());
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return out;
}

Bytes MakeJpeg(int width, int height, unsigned char r, unsigned char g, unsigned char b) {
    jpeg_compress_struct info;
    jpeg_error_mgr err;
    // The error manager must be in place before jpeg_create_compress, which already reports its
    // failures through it.
    info.err = jpeg_std_error(&err);
    jpeg_create_compress(&info);
    unsigned char* mem = nullptr;
    unsigned long size = 0;
    // Given a null buffer and size 0, libjpeg allocates the output with malloc and enlarges it as
    // needed. The caller owns it afterwards, hence the free below.
    jpeg_mem_dest(&info, &mem, &size);
    info.image_width = width;
    info.image_height = height;
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    // The defaults depend on in_color_space, so they come after it, and the quality comes after
    // them because they would overwrite it.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 95, TRUE);
    jpeg_start_compress(&info, TRUE);
    Bytes row;
    for (int x = 0; x < width; ++x) {
        row.insert(row.end(), {r, g, b});
    }
    while (info.next_scanline < info.image_height) {
        // The same row serves for the whole picture, and jpeg_write_scanlines advances
        // next_scanline, which ends the loop.
        JSAMPROW p = row.data();
        jpeg_write_scanlines(&info, &p, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    // mem and size are final only after jpeg_finish_compress, so the copy is made here and not
    // earlier.
    Bytes out(mem, mem + size);
    free(mem);
    return out;
}

// A decoded bitmap, freed on scope exit.
struct Decoded {
    // Must stay declared before status: members are initialised in this order, and the initialiser
    // of status loads into the record, which a later zeroing would wipe.
    BitmapRecord record{};
    std::int32_t status;
    // Loads during construction, so a test looks at status first. A maxPixels of 0 sets no bound
    // of the caller's own.
    explicit Decoded(const Bytes& data, std::int32_t maxPixels = 0)
        : status(ffLoadMemory(data.data(), &record, 164, 0, 1, static_cast<int>(data.size()), 0,
                              maxPixels)) {}
    ~Decoded() { ikFreeBitmap(&record); }
    // B, G, R(, A) of pixel (x, y), y counted from the top.
    Bytes Pixel(int x, int y) {
        Bytes row(static_cast<std::size_t>(record.bytesPerLine));
        // ikGetRow counts rows from the bottom, so in a picture of height 2 the top row, y = 0, is
        // row 1.
        EXPECT_EQ(ikGetRow(&record, row.data(), record.height - 1 - y, record.bytesPerLine),
                  svgf::kOk);
        const int n = record.bitsPerPixel / 8;
        return Bytes(row.begin() + n * x, row.begin() + n * x + n);
    }
};

TEST(Decode, EveryPngKindGivesItsPixels) {
    // 2x2 pictures; pixel (1, 0) is checked against its expected B, G, R(, A).
    struct Case {
        const char* name;
        PngSpec png;
        int bits;
        // In grey1 the byte 0x40 is binary 01000000, so the second pixel is the white one. The
        // rgb16 case keeps the high byte of each sample. In palette-trns entry 1 has alpha 0, and
        // its colour is gone as well, because storage is premultiplied.
        Bytes expected;
    } cases[] = {
        {"rgb",
         {2, 2, PNG_COLOR_TYPE_RGB, 8, false, {{1, 2, 3, 10, 20, 30}, {0, 0, 0, 0, 0, 0}}},
         24,
         {30, 20, 10}},
        {"grey", {2, 2, PNG_COLOR_TYPE_GRAY, 8, false, {{0, 200}, {0, 0}}}, 24, {200, 200, 200}},
        {"grey1", {2, 2, PNG_COLOR_TYPE_GRAY, 1, false, {{0x40}, {0x00}}}, 24, {255, 255, 255}},
        {"rgb16",
         {2,
          2,
          PNG_COLOR_TYPE_RGB,
          16,
          false,
          {{0, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0x80, 0x00, 0x00, 0x00}, Bytes(12)}},
         24,
         {0, 0x80, 0xFF}},
        {"interlaced",
         {2, 2, PNG_COLOR_TYPE_RGB, 8, true, {{1, 2, 3, 10, 20, 30}, {4, 5, 6, 7, 8, 9}}},
         24,
         {30, 20, 10}},
        {"palette",
         {2, 2, PNG_COLOR_TYPE_PALETTE, 8, false, {{0, 1}, {0, 0}}, {{0, 0, 0}, {200, 100, 50}}},
         24,
         {50, 100, 200}},
        {"palette-trns",
         {2,
          2,
          PNG_COLOR_TYPE_PALETTE,
          8,
          false,
          {{0, 1}, {0, 0}},
          {{0, 0, 0}, {200, 100, 50}},
          {255, 0}},
         32,
         {0, 0, 0, 0}},
        {"rgba",
         {2, 2, PNG_COLOR_TYPE_RGB_ALPHA, 8, false, {{0, 0, 0, 255, 200, 100, 50, 128}, Bytes(8)}},
         32,
         {50, 100, 200, 128}},
    };
    for (Case& c : cases) {
        Decoded d(MakePng(c.png));
        // Stops the test here on failure, as Pixel would otherwise index into a row that was never
        // sized.
        ASSERT_EQ(d.status, svgf::kOk) << c.name;
        EXPECT_EQ(d.record.width, 2) << c.name;
        EXPECT_EQ(d.record.height, 2) << c.name;
        EXPECT_EQ(d.record.bitsPerPixel, c.bits) << c.name;
        const Bytes got = d.Pixel(1, 0);
        ASSERT_EQ(got.size(), c.expected.size()) << c.name;
        for (std::size_t i = 0; i < got.size(); ++i) {
            // One step of tolerance covers the translucent case: 200 at alpha 128 is stored as
            // about 100, and dividing that by the alpha again can give 199.
            EXPECT_NEAR(got[i], c.expected[i], 1) << c.name << " channel " << i;
        }
    }
}

TEST(Decode, JpegBySignature) {
    Decoded d(MakeJpeg(9, 5, 200, 40, 10));
    ASSERT_EQ(d.status, svgf::kOk);
    EXPECT_EQ(d.record.width, 9);
    EXPECT_EQ(d.record.height, 5);
    EXPECT_EQ(d.record.bitsPerPixel, 24);
    const Bytes p = d.Pixel(4, 2);
    // JPEG is lossy, so even a plain colour may be off by a few steps. The order is B, G, R, the
    // reverse of the arguments to MakeJpeg.
    EXPECT_NEAR(p[0], 10, 6);
    EXPECT_NEAR(p[1], 40, 6);
    EXPECT_NEAR(p[2], 200, 6);
}

// A caller may bound the pixels of the picture below the library's own
// bound: a larger picture is -1, without storage.
TEST(Decode, PixelsBeyondTheCallersBoundAreRefused) {
    // 9 * 5 = 45 and 4 * 4 = 16, so each bound is tried exactly at the pixel count, where it
    // passes, and one below, where it is refused.
    const struct {
        Bytes data;
        std::int32_t maxPixels;
        std::int32_t status;
    } cases[] = {
        {MakeJpeg(9, 5, 200, 40, 10), 45, svgf::kOk},
        {MakeJpeg(9, 5, 200, 40, 10), 44, svgf::kNoMemory},
        {MakeJpeg(9, 5, 200, 40, 10), 0, svgf::kOk},
        {MakePng({4, 4, PNG_COLOR_TYPE_RGB, 8, false, std::vector<Bytes>(4, Bytes(12, 7))}), 16,
         svgf::kOk},
        {MakePng({4, 4, PNG_COLOR_TYPE_RGB, 8, false, std::vector<Bytes>(4, Bytes(12, 7))}), 15,
         svgf::kNoMemory},
    };
    for (const auto& c : cases) {
        Decoded d(c.data, c.maxPixels);
        EXPECT_EQ(d.status, c.status) << c.maxPixels;
        // Storage has to be absent exactly when the load fails, so a caller can go by either.
        EXPECT_EQ(d.record.storage == nullptr, c.status != svgf::kOk) << c.maxPixels;
    }
}

TEST(Decode, BadDataFailsWithoutStorage) {
    const Bytes png =
        MakePng({4, 4, PNG_COLOR_TYPE_RGB, 8, false, std::vector<Bytes>(4, Bytes(12, 7))});
    const Bytes jpeg = MakeJpeg(16, 16, 1, 2, 3);
    struct Case {
        const char* name;
        Bytes data;
    } cases[] = {
        {"truncated png", Bytes(png.begin(), png.begin() + static_cast<long>(png.size()) / 2)},
        {"png signature only", Bytes(png.begin(), png.begin() + 8)},
        {"truncated jpeg", Bytes(jpeg.begin(), jpeg.begin() + static_cast<long>(jpeg.size()) / 2)},
        {"jpeg signature only", Bytes(jpeg.begin(), jpeg.begin() + 3)},
        {"gif", {'G', 'I', 'F', '8', '9', 'a', 0, 0, 0, 0}},
        {"text", {'h', 'e', 'l', 'l', 'o'}},
    };
    for (const Case& c : cases) {
        Decoded d(c.data);
        EXPECT_NE(d.status, svgf::kOk) << c.name;
        EXPECT_EQ(d.record.storage, nullptr) << c.name;
    }
    // A record the caller never initialised: nothing in it is freed or trusted.
    for (const Case& c : cases) {
        BitmapRecord junk;
        // The fill makes storage a non-null pointer to nowhere. Freeing it during the load would
        // crash, and leaving it in place would have the caller free it later.
        std::memset(&junk, 0x5A, sizeof junk);
        EXPECT_NE(
            ffLoadMemory(c.data.data(), &junk, 164, 0, 1, static_cast<int>(c.data.size()), 0, 0),
            svgf::kOk)
            << c.name;
        EXPECT_EQ(junk.storage, nullptr) << c.name;
    }
    BitmapRecord record{};
    const unsigned char byte = 0;
    // A valid pointer with length 0, then a null pointer with a length, then a null record: each
    // must come back as an error status instead of a read or write through it.
    EXPECT_NE(ffLoadMemory(&byte, &record, 164, 0, 1, 0, 0, 0), svgf::kOk);
    EXPECT_NE(ffLoadMemory(nullptr, &record, 164, 0, 1, 5, 0, 0), svgf::kOk);
    EXPECT_NE(ffLoadMemory(png.data(), nullptr, 164, 0, 1, static_cast<int>(png.size()), 0, 0),
              svgf::kOk);
    EXPECT_NE(ffLoadFile("/nonexistent/picture.png", &record, 164, 0, 1, 0, 0), svgf::kOk);
    EXPECT_NE(ffLoadFile(nullptr, &record, 164, 0, 1, 0, 0), svgf::kOk);
    EXPECT_EQ(record.storage, nullptr);
}

// A bitmap whose every pixel differs, so that a round trip shows any change.
struct Pattern {
    BitmapRecord record{};
    explicit Pattern(int width, int height) {
        ikInitBitmap(&record, 164, width, height, 24);
        EXPECT_EQ(ikAllocBitmapStorage(&record, 1), svgf::kOk);
        for (int y = 0; y < height; ++y) {
            // storageStride is in bytes, so the row offset is added to the byte pointer before the
            // cast to 32-bit pixels.
            auto* line =
                reinterpret_cast<std::uint32_t*>(record.storage + y * record.storageStride);
            for (int x = 0; x < width; ++x) {
                // Both factors are prime and larger than the sizes used, so no two pixels share a
                // value. The modulus doesn't wrap either: at 64x64 the largest sum is 63 * 7919 +
                // 63 * 104729 = 7096824, below 0xFFFFFF.
                line[x] =
                    0xFF000000u | static_cast<std::uint32_t>(x * 7919 + y * 104729) % 0xFFFFFFu;
            }
        }
    }
    ~Pattern() { ikFreeBitmap(&record); }
};

// Joins the rows from the bottom one up, as ikGetRow numbers them. Two records compare equal only
// if their row length, height and pixels all agree.
Bytes AllRows(BitmapRecord& record) {
    Bytes all;
    Bytes row(static_cast<std::size_t>(record.bytesPerLine));
    for (int r = 0; r < record.height; ++r) {
        EXPECT_EQ(ikGetRow(&record, row.data(), r, record.bytesPerLine), svgf::kOk);
        all.insert(all.end(), row.begin(), row.end());
    }
    return all;
}

TEST(Encode, MemoryRoundTripKeepsEveryPixel) {
    Pattern source(37, 23);
    // The raw pixels take only 37 * 23 * 3 = 2553 bytes, so 64 KiB leaves ample room for the PNG.
    Bytes buffer(64 * 1024);
    std::int32_t written = -1;
    ASSERT_EQ(ffSaveMemory(buffer.data(), static_cast<int>(buffer.size()), &written, &source.record,
                           kFfFormatPng, 0, 0, 0, 0),
              svgf::kOk);
    ASSERT_GT(written, 8);
    // Decoded passes the vector's size as the length of the data, so the unused tail has to be cut
    // off first.
    buffer.resize(static_cast<std::size_t>(written));
    Decoded back(buffer);
    ASSERT_EQ(back.status, svgf::kOk);
    EXPECT_EQ(back.record.bitsPerPixel, 24);
    EXPECT_EQ(AllRows(back.record), AllRows(source.record));
}

TEST(Encode, TooSmallBufferFailsWithoutWritingPastIt) {
    Pattern source(64, 64);
    Bytes buffer(300, 0xCD);
    std::int32_t written = -1;
    // The call is told of 200 bytes only, and the 100 behind them keep their 0xCD filling as a
    // guard that shows any write past the end.
    EXPECT_EQ(ffSaveMemory(buffer.data(), 200, &written, &source.record, kFfFormatPng, 0, 0, 0, 0),
              svgf::kNoRoom);
    // The count starts at -1, so a 0 proves that the failing call set it and a caller won't take a
    // partial picture for a result.
    EXPECT_EQ(written, 0);
    for (std::size_t i = 200; i < buffer.size(); ++i) {
        ASSERT_EQ(buffer[i], 0xCD) << i;
    }
    EXPECT_NE(ffSaveMemory(buffer.data(), 200, nullptr, &source.record, 75, 0, 0, 0, 0), svgf::kOk);
    EXPECT_NE(ffSaveMemory(buffer.data(), 200, &written, nullptr, 75, 0, 0, 0, 0), svgf::kOk);
    EXPECT_NE(ffSaveMemory(buffer.data(), 200, &written, &source.record, 76, 0, 0, 0, 0),
              svgf::kOk);
    BitmapRecord empty{};
    EXPECT_NE(ffSaveMemory(buffer.data(), 200, &written, &empty, 75, 0, 0, 0, 0), svgf::kOk);
}

TEST(Encode, FileRoundTripKeepsAlpha) {
    BitmapRecord source{};
    ikInitBitmap(&source, 164, 3, 2, 32);
    ASSERT_EQ(ikAllocBitmapStorage(&source, 1), svgf::kOk);
    auto* px = reinterpret_cast<std::uint32_t*>(source.storage);
    px[0] = 0x80400000u;  // red 0x80 at alpha 0x80, premultiplied
    px[1] = 0xFF00FF00u;  // opaque green
    char path[] = "/tmp/ffroundXXXXXX";
    const int fd = mkstemp(path);
    ASSERT_GE(fd, 0);
    // mkstemp is used only to get a unique name with an existing file. The descriptor is closed
    // because ffSaveFile opens the path itself.
    close(fd);
    ASSERT_EQ(ffSaveFile(path, &source, kFfFormatPng, 24, 0, 0), svgf::kOk);
    BitmapRecord back{};
    ASSERT_EQ(ffLoadFile(path, &back, 164, 0, 1, 0, 0), svgf::kOk);
    std::remove(path);
    // The 24 passed to ffSaveFile doesn't reduce the picture: the alpha is kept and the file loads
    // as 32 bits.
    EXPECT_EQ(back.bitsPerPixel, 32);
    // Exact equality holds despite the conversion: PNG stores plain colour, so red 0x40 at alpha
    // 0x80 is written as about 0x80, and multiplying by the alpha gives 0x40 again.
    EXPECT_EQ(AllRows(back), AllRows(source));
    // A full disk is a failure, not a success with a cut-off picture.
    EXPECT_EQ(ffSaveFile("/dev/full", &source, kFfFormatPng, 24, 0, 0), svgf::kOpenFailed);
    ikFreeBitmap(&back);
    ikFreeBitmap(&source);
    EXPECT_NE(ffSaveFile("/nonexistent/dir/x.png", &source, kFfFormatPng, 24, 0, 0), svgf::kOk);
}

}  // namespace
