// Parsing a generated 20 MB drawing of shapes: this parser and, on the same
// buffer, pugixml, expat and libxml2. Each iteration builds the parser's own
// representation and frees it again. The "mem/byte" counter is the memory the
// finished result holds per input byte.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <unistd.h>

#include <cstdint>
#include <fstream>
#include <string>

#include "xml/xml_parser.h"

#ifdef SVGF_BENCH_PUGIXML
#include <pugixml.hpp>
#endif
#ifdef SVGF_BENCH_EXPAT
#include <expat.h>
#endif
#ifdef SVGF_BENCH_LIBXML2
#include <libxml/parser.h>
#include <libxml/tree.h>
#endif

namespace {

constexpr std::size_t kTargetSize = 20u << 20;

// A deterministic drawing: groups of rectangles, circles, ellipses, lines,
// polylines, polygons, paths and a little text, indented like a real file.
std::string makeDrawing() {
    std::uint32_t seed = 12345;
    auto next = [&seed](std::uint32_t range) {
        seed = seed * 1664525u + 1013904223u;
        return (seed >> 8) % range;
    };
    auto num = [&](std::string& out, std::uint32_t range) {
        out += std::to_string(next(range));
        if (next(3) == 0) {
            out += '.';
            out += std::to_string(next(100));
        }
    };
    static const char* const kColours[] = {"#ff0000", "#00ff00",       "blue",  "none",
                                           "#336699", "rgb(10,20,30)", "black", "#abcdef"};
    std::string s;
    s.reserve(kTargetSize + 4096);
    s += "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>\n";
    s += "<!DOCTYPE svg PUBLIC \"-//W3C//DTD SVG 1.1//EN\" "
         "\"http://www.w3.org/Graphics/SVG/1.1/DTD/svg11.dtd\">\n";
    s += "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
         "width=\"1000\" height=\"1000\" viewBox=\"0 0 1000 1000\" version=\"1.1\">\n";
    int group = 0;
    while (s.size() < kTargetSize) {
        s += "  <g id=\"g";
        s += std::to_string(group++);
        s += "\" transform=\"translate(";
        num(s, 500);
        s += ',';
        num(s, 500);
        s += ")\" stroke-width=\"2\">\n";
        for (int i = 0; i < 40; ++i) {
            s += "    ";
            switch (next(8)) {
                case 0:
                case 1:
                    s += "<rect x=\"";
                    num(s, 1000);
                    s += "\" y=\"";
                    num(s, 1000);
                    s += "\" width=\"";
                    num(s, 200);
                    s += "\" height=\"";
                    num(s, 200);
                    s += "\" fill=\"";
                    s += kColours[next(8)];
                    s += "\"/>";
                    break;
                case 2:
                    s += "<circle cx=\"";
                    num(s, 1000);
                    s += "\" cy=\"";
                    num(s, 1000);
                    s += "\" r=\"";
                    num(s, 100);
                    s += "\" style=\"fill:";
                    s += kColours[next(8)];
                    s += ";stroke:black\"/>";
                    break;
                case 3:
                    s += "<ellipse cx=\"";
                    num(s, 1000);
                    s += "\" cy=\"";
                    num(s, 1000);
                    s += "\" rx=\"";
                    num(s, 100);
                    s += "\" ry=\"";
                    num(s, 100);
                    s += "\"/>";
                    break;
                case 4:
                    s += "<line x1=\"";
                    num(s, 1000);
                    s += "\" y1=\"";
                    num(s, 1000);
                    s += "\" x2=\"";
                    num(s, 1000);
                    s += "\" y2=\"";
                    num(s, 1000);
                    s += "\" stroke=\"";
                    s += kColours[next(8)];
                    s += "\"/>";
                    break;
                case 5:
                    s += next(2) ? "<polyline points=\"" : "<polygon points=\"";
                    for (int p = 0, n = 3 + static_cast<int>(next(8)); p < n; ++p) {
                        num(s, 1000);
                        s += ',';
                        num(s, 1000);
                        s += ' ';
                    }
                    s += "\" fill=\"none\" stroke=\"#000000\"/>";
                    break;
                case 6:
                    s += "<path d=\"M";
                    num(s, 1000);
                    s += ' ';
                    num(s, 1000);
                    for (int p = 0, n = 2 + static_cast<int>(next(6)); p < n; ++p) {
                        s += " C";
                        for (int k = 0; k < 3; ++k) {
                            num(s, 1000);
                            s += ',';
                            num(s, 1000);
                            s += ' ';
                        }
                    }
                    s += "Z\" fill-rule=\"evenodd\"/>";
                    break;
                default:
                    s += "<text x=\"";
                    num(s, 1000);
                    s += "\" y=\"";
                    num(s, 1000);
                    s += "\" font-size=\"12\">Label ";
                    num(s, 10000);
                    s += " &amp; <tspan fill=\"red\">more</tspan></text>";
                    break;
            }
            s += '\n';
        }
        s += "  </g>\n";
    }
    s += "</svg>\n";
    return s;
}

const std::string& drawing() {
    static const std::string d = makeDrawing();
    return d;
}

// Resident memory of the process, in bytes.
std::size_t residentBytes() {
    std::ifstream statm("/proc/self/statm");
    std::size_t pages = 0;
    std::size_t resident = 0;
    statm >> pages >> resident;
    return resident * static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
}

// Runs `parse` (which returns its result, holding the tree) and reports speed
// and the memory the result holds per input byte.
template <typename Parse>
void runParse(benchmark::State& state, Parse parse) {
    const std::string& d = drawing();
    // The memory is measured on one untimed parse, as the growth of the
    // resident set once the heap has given its free pages back: that counts
    // every way of taking memory (heap blocks, arenas, mapped chunks) alike.
    double bytesPerByte = 0;
    {
        malloc_trim(0);
        const std::size_t before = residentBytes();
        auto result = parse(d);
        const std::size_t after = residentBytes();
        bytesPerByte = static_cast<double>(after > before ? after - before : 0) /
                       static_cast<double>(d.size());
        benchmark::DoNotOptimize(result);
    }
    for (auto _ : state) {
        auto result = parse(d);
        benchmark::DoNotOptimize(result);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * d.size()));
    state.counters["mem/byte"] = bytesPerByte;
}

void BM_AdvXMLParser(benchmark::State& state) {
    runParse(state, [](const std::string& d) {
        AdvXMLParser::XmlParser parser;
        return parser.parse(d.data(), d.size());
    });
}
BENCHMARK(BM_AdvXMLParser)->Unit(benchmark::kMillisecond);

#ifdef SVGF_BENCH_PUGIXML
void BM_Pugixml(benchmark::State& state) {
    runParse(state, [](const std::string& d) {
        auto doc = std::make_unique<pugi::xml_document>();
        if (!doc->load_buffer(d.data(), d.size())) {
            std::abort();
        }
        return doc;
    });
}
BENCHMARK(BM_Pugixml)->Unit(benchmark::kMillisecond);
#endif

#ifdef SVGF_BENCH_EXPAT
void BM_Expat(benchmark::State& state) {
    // Expat builds no tree: the handlers only count elements.
    runParse(state, [](const std::string& d) {
        struct Count {
            long elements = 0;
        } count;
        XML_Parser p = XML_ParserCreate(nullptr);
        XML_SetUserData(p, &count);
        XML_SetElementHandler(
            p,
            [](void* u, const XML_Char*, const XML_Char**) { ++static_cast<Count*>(u)->elements; },
            [](void*, const XML_Char*) {});
        XML_SetCharacterDataHandler(p, [](void*, const XML_Char*, int) {});
        if (XML_Parse(p, d.data(), static_cast<int>(d.size()), 1) != XML_STATUS_OK) {
            std::abort();
        }
        XML_ParserFree(p);
        return count.elements;
    });
}
BENCHMARK(BM_Expat)->Unit(benchmark::kMillisecond);
#endif

#ifdef SVGF_BENCH_LIBXML2
void BM_Libxml2(benchmark::State& state) {
    struct FreeDoc {
        void operator()(xmlDoc* doc) const { xmlFreeDoc(doc); }
    };
    runParse(state, [](const std::string& d) {
        std::unique_ptr<xmlDoc, FreeDoc> doc(xmlReadMemory(d.data(), static_cast<int>(d.size()),
                                                           "bench.svg", nullptr, XML_PARSE_HUGE));
        if (!doc) {
            std::abort();
        }
        return doc;
    });
}
BENCHMARK(BM_Libxml2)->Unit(benchmark::kMillisecond);
#endif

}  // namespace

BENCHMARK_MAIN();
