// Save and reload: whatever loads into a drawing and saves must load back
// from the saved document.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

#include "fuzz/fuzz_host.h"
#include "fuzz/fuzz_input_file.h"

namespace {

// A private folder for the saved documents, removed at exit.
struct SaveFolder {
    std::string path;
    SaveFolder() {
        const char* base = std::getenv("TMPDIR");
        std::string name = std::string(base != nullptr ? base : "/tmp") + "/svgf-fuzz-XXXXXX";
        // mkdtemp writes the folder's real name over the X's, so it needs a writable buffer and
        // the path is copied only afterwards.
        if (::mkdtemp(name.data()) == nullptr) {
            std::abort();
        }
        path = name;
    }
    ~SaveFolder() {
        std::error_code ignored;
        // The error_code form reports a failed removal without throwing, which in a destructor
        // would end the process.
        std::filesystem::remove_all(path, ignored);
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static svgf::fuzz::InputFile file;
    // Static, so one folder serves all inputs of the process.
    static SaveFolder folder;
    if (!file.Write(data, size)) {
        return 0;
    }
    const svgf::OwnedDrawing drawing = svgf::fuzz::NewFuzzDrawing();
    // An input that does not load, or does not save below, proves nothing about reloading and is
    // passed over.
    if (svgf::fuzz::LoadInto(file.path(), drawing.get()) != svgf::kOk) {
        return 0;
    }
    const std::string saved = folder.path + "/saved.svg";
    if (svgf::fuzz::Save(drawing.get(), saved) != svgf::kOk) {
        return 0;
    }
    // A fresh drawing makes the result depend on the saved file and not on what the first load
    // left.
    const svgf::OwnedDrawing reloaded = svgf::fuzz::NewFuzzDrawing();
    const svgf::Status status = svgf::fuzz::LoadInto(saved, reloaded.get());
    if (status != svgf::kOk) {
        // The document is printed before the abort, as the failure lies in the saved text and not
        // directly in the fuzz input.
        std::ifstream in(saved, std::ios::binary);
        std::cerr << "saved document reloads with status " << status << ":\n"
                  << std::string(std::istreambuf_iterator<char>(in), {}) << "\n";
        std::abort();
    }
    return 0;
}
