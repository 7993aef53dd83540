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

#include "bench/common/shape_drawing.h"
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

// The drawing: 20 MB of shapes in groups, with a little text, indented like
// a real file.
std::string makeDrawing() {
    svgf::bench::ShapeDrawingOptions options;
    options.seed = 12345;
    options.targetBytes = 20u << 20;
    options.withText = true;
    options.withDoctype = true;
    return svgf::bench::MakeShapeDrawing(options);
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
