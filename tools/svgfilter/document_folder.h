// The document's folder as the current folder while fltInfo builds a drawing
// from an open file: fltInfo receives no name, so the files that images name
// are looked for in the current folder.
#pragma once

#include <string>

namespace svgf::cli {

// Changes into the folder of `documentPath` (nothing for a name without a
// folder) and back again when it goes; when either change fails, the current
// folder stays as it was.
class DocumentFolder {
  public:
    explicit DocumentFolder(const std::string& documentPath);
    ~DocumentFolder();
    DocumentFolder(const DocumentFolder&) = delete;
    DocumentFolder& operator=(const DocumentFolder&) = delete;

  private:
    int previous_ = -1;  // descriptor of the folder to go back to
};

}  // namespace svgf::cli
