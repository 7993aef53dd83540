/*
 * Plays the host for the fuzz targets by filling request records and calling the filter's exports.
 * LoadInto and Save work on a drawing the caller owns, while InfoAndPaint lets fltInfo attach a
 * cache to a host record, paints from it through fltLoad and releases it. TakeLine checks the
 * painted lines as they arrive, and a broken promise aborts the run.
 */
#include "fuzz/fuzz_host.h"

#include <cstdlib>
#include <memory>

#include "host/imaging_kernel.h"
#include "host/vector_kernel.h"
#include "host/vector_records.h"

namespace svgf::fuzz {

namespace {

constexpr std::int32_t kModePaint = 0;
constexpr std::int32_t kModeLoad = 1;
constexpr std::int32_t kSizeAsGiven = 1;

// Shared by InfoAndPaint and TakeLine through userData; next is both the index expected and the
// count of lines taken.
struct Lines {
    std::int32_t width = 0;
    std::int32_t next = 0;
};

std::int32_t TakeLine(void*, BitmapRecord*, void* line, std::int32_t, std::int32_t index,
                      std::int32_t, void* userData) {
    auto& lines = *static_cast<Lines*>(userData);
    if (line == nullptr || index != lines.next) {
        std::abort();  // lines arrive once each, top first
    }
    // Every byte of the line must be readable (ASan checks the reads).
    volatile std::uint8_t sum = 0;
    const auto* bytes = static_cast<const std::uint8_t*>(line);
    // Three bytes a pixel: a width of 5 reads 15 bytes and leaves any padding alone.
    for (std::int32_t i = 0; i < 3 * lines.width; ++i) {
        sum = static_cast<std::uint8_t>(sum + bytes[i]);
    }
    ++lines.next;
    return kOk;
}

}  // namespace

OwnedDrawing NewFuzzDrawing() {
    OwnedDrawing drawing = NewDrawing();
    if (drawing == nullptr) {
        std::abort();
    }
    return drawing;
}

Status LoadInto(const std::string& path, VectorHandle* handle) {
    // make_unique zeroes the record, so destination stays null and nothing is painted.
    auto request = std::make_unique<LoadRequest>();
    request->fileName = path.c_str();
    request->mode = kModeLoad;
    request->handle = handle;
    return fltLoad(request.get());
}

Status Save(VectorHandle* handle, const std::string& path) {
    auto request = std::make_unique<SaveRequest>();
    request->fileName = path.c_str();
    request->saveFlag = 1;
    request->handle = handle;
    return fltSave(request.get());
}

Status InfoAndPaint(const std::string& path, std::int32_t width, std::int32_t height) {
    auto hostFile = std::make_unique<HostFileRecord>();
    auto info = std::make_unique<FileInfoRecord>();
    const std::int32_t file =
        ikOpen(path.c_str(), kIkOpenReadOnly | kIkOpenBinary, kIkPermissionRead);
    if (file < 0) {
        std::abort();
    }
    auto infoRequest = std::make_unique<InfoRequest>();
    infoRequest->file = file;
    infoRequest->info = info.get();
    infoRequest->hostFile = hostFile.get();
    infoRequest->width = width;
    infoRequest->height = height;
    infoRequest->sizeMode = kSizeAsGiven;
    Status status = fltInfo(infoRequest.get());
    ikClose(file);
    if (status == kOk) {
        auto destination = std::make_unique<BitmapRecord>();
        Lines lines;
        lines.width = width;
        auto request = std::make_unique<LoadRequest>();
        request->fileName = path.c_str();
        request->destination = destination.get();
        request->callback = TakeLine;
        request->userData = &lines;
        request->paintWidth = width;
        request->paintHeight = height;
        request->hostFile = hostFile.get();
        request->mode = kModePaint;
        status = fltLoad(request.get());
        // With height 3 the indices 0, 1, 2 leave next at 3; a success after two lines stops here.
        if (status == kOk && lines.next != height) {
            std::abort();  // success promises every line
        }
    }
    // Runs after a failed step too, since the cache may be attached by then.
    if (hostFile->cache != nullptr) {
        fltFreeData(hostFile->cache, 0);
    }
    return status;
}

}  // namespace svgf::fuzz
