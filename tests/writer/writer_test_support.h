// Helpers of the writer tests: scratch directories, file contents, xmllint.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace svgf::test {

// A fresh directory under the system's temporary directory, removed with
// everything in it at the end of the test.
class ScratchDir {
  public:
    ScratchDir() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "svgf-writer-XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr) {
            path_ = pattern;
        }
    }
    ~ScratchDir() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::string file(const std::string& name) const { return (path_ / name).string(); }

  private:
    std::filesystem::path path_;
};

inline std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// True when xmllint accepts the file as well-formed XML, or when xmllint is
// not installed (the check is then skipped).
inline bool XmlLintAccepts(const std::string& path) {
    static const bool installed = std::system("command -v xmllint >/dev/null 2>&1") == 0;
    if (!installed) {
        return true;
    }
    const std::string command = "xmllint --noout '" + path + "' 2>/dev/null";
    return std::system(command.c_str()) == 0;
}

// Runs `body` with the process's current directory set to `dir`.
template <typename Body>
void InDirectory(const std::filesystem::path& dir, Body&& body) {
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(dir);
    body();
    std::filesystem::current_path(before);
}

}  // namespace svgf::test
