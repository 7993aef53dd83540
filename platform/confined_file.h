// Reading files that a document names, confined to the document's folder.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace svgf {

// Where a file that a document names stands.
enum class FileStanding : std::uint8_t {
    kRegular,     // a regular file at or below the folder
    kMissing,     // nothing of that name (or a component that cannot be searched)
    kOutside,     // it exists, but, its links resolved, outside the folder
    kNotRegular,  // a directory, a device, a FIFO or a socket
};

struct LocatedFile {
    FileStanding standing = FileStanding::kMissing;
    std::string canonical;  // its absolute name, every link resolved; "" when missing
};

// Where `path` (relative names taken from `folder`; an empty `folder` is the
// current folder) stands with respect to `folder`. Only looks: nothing is
// opened, so nothing waits for a writer.
LocatedFile LocateBelow(const std::string& folder, const std::string& path);

// The whole contents of the regular file `path` (relative names taken from
// `folder`; an empty `folder` is the current folder), provided that the file,
// with every symbolic link resolved, lies at or below `folder` and holds at
// most `maxBytes` bytes. Nothing for a missing file, a directory, a device, a
// FIFO, a socket, a file outside the folder, a larger file or a read error;
// nothing ever waits for a writer.
std::optional<std::vector<std::uint8_t>> ReadFileBelow(const std::string& folder,
                                                       const std::string& path,
                                                       std::int64_t maxBytes);

}  // namespace svgf
