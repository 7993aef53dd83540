// What the CLI holds as the filter's host: the open input file, the drawing
// blocks it owns, and the records it hands to the exports.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "host/filter_records.h"
#include "host/status.h"
#include "host/vector_records.h"
#include "tools/svgfilter/cli.h"
#include "tools/svgfilter/load_report.h"

namespace svgf::cli {

// A file opened read-only through the imaging kernel, closed with the object.
class InputFile {
  public:
    explicit InputFile(const std::string& path);
    ~InputFile();
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;
    bool ok() const { return handle_ >= 0; }
    std::int32_t handle() const { return handle_; }
    void Close();

  private:
    std::int32_t handle_;
};

// A 973-byte drawing block that the CLI allocates, marks for building and has
// the vector kernel initialise; released through the kernel, then freed.
class OwnedDrawing {
  public:
    OwnedDrawing();
    ~OwnedDrawing();
    OwnedDrawing(const OwnedDrawing&) = delete;
    OwnedDrawing& operator=(const OwnedDrawing&) = delete;
    // Null when the block could not be allocated.
    VectorHandle* get() const { return handle_; }

  private:
    VectorHandle* handle_;
};

// The host's file record; the DrawingCache that fltInfo attaches to it is
// released with fltFreeData when the record goes.
class HostFile {
  public:
    HostFile();
    ~HostFile();
    HostFile(const HostFile&) = delete;
    HostFile& operator=(const HostFile&) = delete;
    HostFileRecord* get() const { return record_.get(); }

  private:
    std::unique_ptr<HostFileRecord> record_;
};

// Loads `file` into `handle` through fltLoad in mode 1 (no painting), or
// through fltLoadEx with the report's options when one is given.
Status LoadIntoHandle(const std::string& file, VectorHandle* handle, LoadReport* report = nullptr);

// Checks the command's FILE and loads it into `drawing` (tolerantly with
// --tolerant, its warnings printed unless -q). Nothing when the drawing holds
// the file; otherwise the exit code, its message printed.
std::optional<int> LoadCommandFile(const CommandLine& line, const OwnedDrawing& drawing);

}  // namespace svgf::cli
