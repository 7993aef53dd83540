// Reading files that a document names, confined to the document's folder.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace svgf {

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
