// File-system services for the writer's output path and external images.
#pragma once

#include <optional>
#include <string>

namespace svgf {

// The process's current directory; nothing when it cannot be told (removed,
// or not reachable).
std::optional<std::string> CurrentDirectory();

// The directory for temporary files, ending in '/': $TMPDIR when it names a
// directory, else /tmp.
std::string TempDirectory();

// Creates a new, empty file with a unique name "<prefix>XXXXXX.tmp" in
// `directory` and returns its path; nothing when it cannot be created.
std::optional<std::string> CreateTempFile(const std::string& directory, const std::string& prefix);

enum class DirectoryResult {
    kCreated,
    kAlreadyExists,  // a directory of that name was already there
    kFailed,         // anything else: no permission, a missing parent, a file of that name ...
};

DirectoryResult CreateDirectory(const std::string& path);

// Copies `from` to `to`, replacing a file already at `to`; false on failure.
bool CopyFile(const std::string& from, const std::string& to);

}  // namespace svgf
