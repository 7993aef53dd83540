// What the CLI holds as the filter's host: the open input file, the drawing
// blocks it owns, and the records it hands to the exports.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "base/owned_drawing.h"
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

// The document a command reads: a file, or for "-" standard input, read
// whole into an anonymous memory file that the filter opens by its path.
// The files its images name are then looked for in the current folder.
class DocumentSource {
  public:
    explicit DocumentSource(const std::string& file);
    ~DocumentSource();
    DocumentSource(const DocumentSource&) = delete;
    DocumentSource& operator=(const DocumentSource&) = delete;

    // Checks the file (or reads standard input); false with the reason
    // reported, the exit code being kExitUsage.
    bool Prepare();
    bool standardInput() const { return memory_ >= 0 || file_ == "-"; }
    // The path the filter opens.
    const std::string& path() const { return path_; }
    // The name beside which images are looked for: null for standard input
    // (the current folder).
    const char* documentName() const { return standardInput() ? nullptr : file_.c_str(); }
    // The name messages give.
    const std::string& name() const { return name_; }

  private:
    std::string file_;
    std::string path_;
    std::string name_;
    int memory_ = -1;
};

// Loads `file` into `handle` through fltLoad in mode 1 (no painting), or
// through fltLoadEx with the report's options when one is given.
Status LoadIntoHandle(const std::string& file, VectorHandle* handle, LoadReport* report = nullptr);

// Loads the document into `handle`: a file as LoadIntoHandle does, standard
// input through fltInfoEx into the host's drawing.
Status LoadDocument(const DocumentSource& source, VectorHandle* handle, LoadReport& report);

// Checks the command's FILE and loads it into `drawing` (the full profile,
// or as --classic and --tolerant say, its warnings printed unless -q).
// Nothing when the drawing holds the file; otherwise the exit code, its
// message printed.
std::optional<int> LoadCommandFile(const CommandLine& line, const OwnedDrawing& drawing);

}  // namespace svgf::cli
