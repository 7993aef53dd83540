// Host-side helpers for driving the filter's exports in tests: temporary
// files, zeroed host records, drawings made through the vector kernel.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "host/filter_records.h"
#include "host/imaging_kernel.h"
#include "host/vector_kernel.h"

namespace svgf::test {

// A temporary directory removed with everything in it.
class TempDir {
  public:
    TempDir() {
        char name[] = "/tmp/svgf-testXXXXXX";
        if (mkdtemp(name) != nullptr) {
            path_ = name;
        }
    }
    ~TempDir() { std::filesystem::remove_all(path_); }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    // Writes `contents` to a file of that name and returns its path.
    std::string Write(const std::string& name, const std::string& contents) const {
        const std::string path = (path_ / name).string();
        std::ofstream(path, std::ios::binary) << contents;
        return path;
    }
    std::string Path(const std::string& name) const { return (path_ / name).string(); }

  private:
    std::filesystem::path path_;
};

// A copy of a field of a packed host record, for test assertions (which would
// otherwise bind references to unaligned fields).
template <typename T>
T Get(T value) {
    return value;
}

// A zero-filled host record on the heap (they are large).
template <typename T>
std::unique_ptr<T> Record() {
    return std::make_unique<T>();
}

// A 973-byte handle block as a host makes it, initialised by the vector kernel
// and released with it.
struct HostHandle {
    VectorHandle* handle;
    HostHandle() : handle(static_cast<VectorHandle*>(ikAllocate(kVectorHandleSize))) {
        handle->field949 = kHandleBuilding;
        vkInitDrawing(handle);
    }
    ~HostHandle() {
        if (handle != nullptr) {
            vkReleaseDrawing(handle);
            ikFree(handle);
        }
    }
    HostHandle(const HostHandle&) = delete;
    HostHandle& operator=(const HostHandle&) = delete;
    // Hands the block over (to a DrawingCache that owns it).
    VectorHandle* Release() {
        VectorHandle* h = handle;
        handle = nullptr;
        return h;
    }
};

// A DrawingCache as fltInfo leaves it, from the imaging kernel's allocator.
inline DrawingCache* NewCache(VectorHandle* handle, std::int32_t owned) {
    auto* cache = static_cast<DrawingCache*>(ikAllocate(sizeof(DrawingCache)));
    cache->handle = handle;
    cache->owned = owned;
    return cache;
}

}  // namespace svgf::test
