/*
 * Exercises the bitmap kernel through the life of a record: initialise it, allocate storage, fill
 * it or draw on it through a cairo context, read rows back, free it. Storage keeps four bytes a
 * pixel with the top line first, while rows come out as blue, green, red bytes (plus alpha at 32
 * bits), numbered from the bottom and padded to whole words. The Bitmap helper ties a record to a
 * scope but leaves allocation to each test, because a refused allocation is itself one of the
 * cases.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "host/imaging_kernel.h"
#include "host/status.h"
#include "hostlib/imaging/device_context.h"

namespace {

// A zeroed, initialised record with storage; freed on scope exit.
struct Bitmap {
    BitmapRecord record{};
    Bitmap(int width, int height, int bits = 24) {
        ikInitBitmap(&record, 164, width, height, bits);
    }
    // Also runs after a refused allocation or an explicit free, so ikFreeBitmap has to accept a
    // record that holds no storage.
    ~Bitmap() { ikFreeBitmap(&record); }
    std::int32_t Allocate() { return ikAllocBitmapStorage(&record, 1); }
    std::vector<unsigned char> Row(int row) {
        // Prefilled with a non-zero byte so that padding the kernel failed to write shows up as
        // 0xEE instead of passing for zero.
        std::vector<unsigned char> out(static_cast<std::size_t>(record.bytesPerLine), 0xEE);
        // EXPECT rather than ASSERT, because ASSERT returns without a value and cannot be used in
        // a function that returns a vector.
        EXPECT_EQ(ikGetRow(&record, out.data(), row, record.bytesPerLine), svgf::kOk);
        return out;
    }
};

TEST(Bitmap, BytesPerLinePadsRowsToWords) {
    struct Case {
        int width, bits, bytes;
    } cases[] = {{7, 24, 24}, {1, 24, 4}, {4, 24, 12}, {641, 24, 1924}, {3, 32, 12}};
    for (const Case& c : cases) {
        Bitmap b(c.width, 2, c.bits);
        EXPECT_EQ(b.record.bytesPerLine, c.bytes) << c.width;
        EXPECT_EQ(b.record.size, 164);
        EXPECT_EQ(b.record.width, c.width);
        EXPECT_EQ(b.record.height, 2);
    }
}

TEST(Bitmap, HostFieldsStayUntouched) {
    Bitmap b(5, 5);
    b.record.host52 = 52;
    b.record.host72 = 72;
    b.record.host76 = 76;
    ASSERT_EQ(b.Allocate(), svgf::kOk);
    ikFillBitmap(&b.record, 0x123456);
    // The row itself is not looked at; the call is here so that reading, like allocating and
    // filling, is shown to leave the three fields alone.
    b.Row(0);
    EXPECT_EQ(b.record.host52, 52);
    EXPECT_EQ(b.record.host72, 72);
    EXPECT_EQ(b.record.host76, 76);
}

TEST(Bitmap, FillGivesBgrRowsWithZeroPadding) {
    // These widths leave 1, 3, 0, 1, 3 and 1 bytes of padding.
    for (int width : {1, 3, 4, 5, 7, 9}) {
        Bitmap b(width, 2);
        ASSERT_EQ(b.Allocate(), svgf::kOk);
        ikFillBitmap(&b.record, 0x00332211);  // red 0x11, green 0x22, blue 0x33
        const auto row = b.Row(1);
        for (int x = 0; x < width; ++x) {
            EXPECT_EQ(row[3 * x], 0x33);
            EXPECT_EQ(row[3 * x + 1], 0x22);
            EXPECT_EQ(row[3 * x + 2], 0x11);
        }
        for (std::size_t i = 3 * width; i < row.size(); ++i) {
            EXPECT_EQ(row[i], 0) << "padding of width " << width;
        }
    }
}

TEST(Bitmap, RowsAreNumberedBottomUp) {
    Bitmap b(3, 4);
    ASSERT_EQ(b.Allocate(), svgf::kOk);
    ikFillBitmap(&b.record, 0xFFFFFF);
    IkDeviceContext* dc = ikGetDeviceContext(&b.record);
    ASSERT_NE(dc, nullptr);
    EXPECT_EQ(dc->width, 3);
    EXPECT_EQ(dc->height, 4);
    // Paint the picture's top line (storage row 0) pure blue.
    cairo_set_source_rgb(dc->cr, 0, 0, 1);
    cairo_rectangle(dc->cr, 0, 0, 3, 1);
    cairo_fill(dc->cr);
    ikReleaseDeviceContext(dc);
    // The other tests read rows without this bracket and succeed, so it is optional around single
    // reads; here it spans two.
    ikBeginRowAccess(&b.record);
    const auto top = b.Row(3);
    const auto bottom = b.Row(0);
    ikEndRowAccess(&b.record);
    EXPECT_EQ(top[0], 255);
    EXPECT_EQ(top[1], 0);
    EXPECT_EQ(top[2], 0);
    EXPECT_EQ(bottom[0], 255);
    EXPECT_EQ(bottom[1], 255);
    EXPECT_EQ(bottom[2], 255);
}

TEST(Bitmap, ThirtyTwoBitRowsAreStraightAlpha) {
    Bitmap b(2, 1, 32);
    ASSERT_EQ(b.Allocate(), svgf::kOk);
    IkDeviceContext* dc = ikGetDeviceContext(&b.record);
    ASSERT_NE(dc, nullptr);
    EXPECT_EQ(dc->format, CAIRO_FORMAT_ARGB32);
    // Cairo's ARGB32 is premultiplied, so half-transparent red is stored with red near 128. The
    // row must divide the alpha back out, giving red near 255 beside alpha 128; the tolerance of 1
    // allows for rounding.
    cairo_set_source_rgba(dc->cr, 1, 0, 0, 0.5);
    cairo_rectangle(dc->cr, 0, 0, 1, 1);
    cairo_fill(dc->cr);
    ikReleaseDeviceContext(dc);
    const auto row = b.Row(0);
    ASSERT_EQ(row.size(), 8u);
    EXPECT_EQ(row[0], 0);
    EXPECT_EQ(row[1], 0);
    EXPECT_NEAR(row[2], 255, 1);
    EXPECT_NEAR(row[3], 128, 1);
    EXPECT_EQ(row[7], 0);  // the second pixel is transparent
}

// Every width from 1 to 70 (the vector path takes 16 pixels at a time, the
// rest goes pixel by pixel), with every pixel of the storage different.
TEST(Bitmap, GetRowConvertsEveryPixelAtEveryWidth) {
    for (int width = 1; width <= 70; ++width) {
        Bitmap b(width, 2);
        ASSERT_EQ(b.Allocate(), svgf::kOk);
        for (int line = 0; line < 2; ++line) {
            for (int x = 0; x < width; ++x) {
                const std::uint32_t p =
                    0xAB000000u | static_cast<std::uint32_t>(line * 4099 + x * 65537 + 12345);
                // Steps by the record's own storageStride; bytesPerLine describes the packed
                // output row and is a different size.
                std::memcpy(b.record.storage + line * b.record.storageStride + 4 * x, &p, 4);
            }
        }
        for (int line = 0; line < 2; ++line) {
            const auto row = b.Row(1 - line);  // storage line 0 is the top line, row 1
            for (int x = 0; x < width; ++x) {
                const std::uint32_t p = static_cast<std::uint32_t>(line * 4099 + x * 65537 + 12345);
                ASSERT_EQ(row[3 * x], p & 0xFF) << width << " " << x;
                ASSERT_EQ(row[3 * x + 1], (p >> 8) & 0xFF) << width << " " << x;
                ASSERT_EQ(row[3 * x + 2], (p >> 16) & 0xFF) << width << " " << x;
            }
            for (std::size_t i = 3 * width; i < row.size(); ++i) {
                ASSERT_EQ(row[i], 0) << "padding of width " << width;
            }
        }
    }
}

// Picture-sized storage is mapped rather than taken from the heap; it behaves
// the same and goes again with the record.
TEST(Bitmap, LargeStorageFillsReadsAndFrees) {
    Bitmap b(2500, 1200);
    ASSERT_EQ(b.Allocate(), svgf::kOk);
    EXPECT_EQ(b.record.storage[4 * 2500 * 1200 - 1], 0);  // zero-filled
    ikFillBitmap(&b.record, 0x0000FF);
    const auto top = b.Row(1199);
    // A row is 2500 * 3 = 7500 bytes without padding, so 7497 to 7499 are the last pixel. The fill
    // colour has red in its low byte, hence blue 0 and red 255.
    EXPECT_EQ(top[7497], 0);
    EXPECT_EQ(top[7499], 255);
    ASSERT_EQ(b.Allocate(), svgf::kOk);  // replaces the storage
    // Red was 255 before the second allocation, so a zero here proves the new storage is cleared
    // rather than the old one kept.
    EXPECT_EQ(b.Row(0)[2], 0);
    ikFreeBitmap(&b.record);
    EXPECT_EQ(b.record.storage, nullptr);
    // Freeing drops only the storage: the dimensions stay in the record, so it can be allocated
    // again without another ikInitBitmap.
    ASSERT_EQ(b.Allocate(), svgf::kOk);
}

TEST(Bitmap, ShortBufferIsNeverOverrun) {
    Bitmap b(5, 1);
    ASSERT_EQ(b.Allocate(), svgf::kOk);
    ikFillBitmap(&b.record, 0xFFFFFF);
    unsigned char buffer[8];
    std::memset(buffer, 0xAB, sizeof buffer);
    // The full row would take 16 bytes, but the last argument caps the write at 4. A shortened row
    // still counts as success, and the 0xAB at index 4 shows where writing stopped.
    EXPECT_EQ(ikGetRow(&b.record, buffer, 0, 4), svgf::kOk);
    EXPECT_EQ(buffer[3], 0xFF);
    EXPECT_EQ(buffer[4], 0xAB);
}

TEST(Bitmap, BadInputFailsCleanly) {
    EXPECT_NE(ikAllocBitmapStorage(nullptr, 1), svgf::kOk);
    for (auto [w, h, bits] : {std::tuple{0, 5, 24},
                              {5, 0, 24},
                              {-3, 5, 24},
                              {5, -1, 24},
                              {5, 5, 7},
                              {0x7FFFFFFF, 0x7FFFFFFF, 24},
                              {100000, 100000, 32}}) {
        // Initialising reports nothing; impossible sizes and depths surface at allocation. The
        // last two cases have positive sides but byte counts beyond 32 bits.
        Bitmap b(w, h, bits);
        EXPECT_NE(b.Allocate(), svgf::kOk) << w << "x" << h;
        EXPECT_EQ(b.record.storage, nullptr);
        EXPECT_EQ(ikGetDeviceContext(&b.record), nullptr);
    }
    Bitmap b(4, 4);
    ASSERT_EQ(b.Allocate(), svgf::kOk);
    unsigned char row[12];
    // Valid rows are 0 to 3 for a height of 4, so 4 and -1 are the nearest misses on either side.
    EXPECT_NE(ikGetRow(&b.record, row, 4, 12), svgf::kOk);
    EXPECT_NE(ikGetRow(&b.record, row, -1, 12), svgf::kOk);
    EXPECT_NE(ikGetRow(&b.record, nullptr, 0, 12), svgf::kOk);
    EXPECT_NE(ikGetRow(nullptr, row, 0, 12), svgf::kOk);
    EXPECT_EQ(ikGetDeviceContext(nullptr), nullptr);
    // These calls have no result to check; the test passes if they return at all on null.
    ikFillBitmap(nullptr, 0);
    ikFreeBitmap(nullptr);
    ikReleaseDeviceContext(nullptr);
    ikInitBitmap(nullptr, 164, 1, 1, 24);
}

}  // namespace
