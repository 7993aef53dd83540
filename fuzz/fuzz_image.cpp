// PNG and JPEG decoding through the file-format library.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <limits>

#include "host/bitmap_record.h"
#include "host/fileformat_library.h"
#include "host/imaging_kernel.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The decoder takes its byte count as a signed 32-bit value, so a longer input could not be
    // passed with its true size.
    if (size > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) {
        return 0;
    }
    BitmapRecord record{};
    const std::int32_t status =
        ffLoadMemory(data, &record, sizeof(record), 0, 1, static_cast<std::int32_t>(size), 0, 0);
    if (status == 1) {
        // Each run frees what it decoded, or storage would pile up over the runs.
        ikFreeBitmap(&record);
    }
    return 0;
}
