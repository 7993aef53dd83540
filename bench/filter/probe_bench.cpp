// The format probe on an open file, from the first byte to the verdict (the
// reads included), for the kinds of start a file may have:
//   BM_Probe/0  "<?xml" at byte 0: decided by the first eight bytes
//   BM_Probe/1  an icon without a declaration: "<svg" after a short comment
//   BM_Probe/2  a DOCTYPE with an internal subset before the root
//   BM_Probe/3  the worst case: a comment that fills the whole look-ahead
//   BM_Probe/4  not SVG at all: an HTML page
//   BM_Probe/5  UTF-16 with its byte-order mark
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "filter/format_probe.h"
#include "filter/limits.h"
#include "host/imaging_kernel.h"

namespace {

std::string Utf16(const std::string& ascii) {
    std::string out = "\xFF\xFE";
    for (const char c : ascii) {
        out += c;
        out += '\0';
    }
    return out;
}

std::vector<std::string> Starts() {
    const std::string body = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"16\"/>\n";
    return {
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" + body,
        "<!-- an icon -->\n" + body,
        "<!DOCTYPE svg [\n<!ENTITY ns \"http://www.w3.org/2000/svg\">\n"
        "<!ENTITY a \"]>\">\n]>\n" +
            body,
        "<!--" + std::string(svgf::limits::kProbeLookAheadBytes, ' ') + "-->" + body,
        "<!DOCTYPE html>\n<html><head><title>page</title></head><body></body></html>\n",
        Utf16(body),
    };
}

void BM_Probe(benchmark::State& state) {
    char path[] = "/tmp/svgf_probe_benchXXXXXX";
    const int fd = mkstemp(path);
    if (fd < 0) {
        state.SkipWithError("no temporary file");
        return;
    }
    const std::string contents = Starts()[static_cast<std::size_t>(state.range(0))];
    if (write(fd, contents.data(), contents.size()) != static_cast<ssize_t>(contents.size())) {
        state.SkipWithError("temporary file not written");
    }
    close(fd);
    const std::int32_t file = ikOpen(path, 0x8000, 0x100);
    for (auto _ : state) {
        ikSeek(file, 0, 0);
        benchmark::DoNotOptimize(svgf::ProbeFormat(file));
    }
    ikClose(file);
    std::remove(path);
}
BENCHMARK(BM_Probe)->DenseRange(0, 5);

}  // namespace

BENCHMARK_MAIN();
