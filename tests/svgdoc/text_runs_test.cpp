// The runs of a text element's character data, and their flattening into
// one string with markers.
#include <gtest/gtest.h>

#include <barrier>
#include <string>
#include <thread>
#include <vector>

#include "doc_fixture.h"
#include "svgdoc/text_bodies.h"
#include "svgdoc/text_runs.h"
#include "xml/xml_parser.h"

namespace svgf {
namespace {

using AdvXMLParser::XmlElement;
using test::Load;
using test::Svg;

std::unique_ptr<AdvXMLParser::XmlDocument> Parse(std::string_view text) {
    AdvXMLParser::XmlParser parser;
    return parser.parse(text.data(), text.size());
}

const XmlElement& FirstElement(const AdvXMLParser::XmlDocument& doc) {
    for (const auto& child : doc.root->children) {
        if (child->isKind(AdvXMLParser::kElementNode)) {
            return static_cast<const XmlElement&>(*child);
        }
    }
    ADD_FAILURE() << "no element child";
    return *doc.root;
}

// The flattened text of the root's first element child.
std::string FlattenFirst(std::string_view text, bool rootPreserves = false) {
    const auto doc = Parse(text);
    return FlattenedText(FirstElement(*doc), rootPreserves);
}

TEST(Flatten, MarkersAndWhitespaceRules) {
    struct Case {
        const char* svg;
        const char* flat;
    };
    const Case cases[] = {
        {"<svg><text>Hello <tspan>big</tspan> world</text></svg>",
         "<STRING>Hello </STRING><TSPAN><STRING>big</STRING></TSPAN><STRING> world</STRING>"},
        {"<svg><text>\n  A  B\n</text></svg>", "<STRING> A B </STRING>"},
        {"<svg><text xml:space='preserve'>\n  A  B\n</text></svg>", "<STRING>\n  A  B\n</STRING>"},
        {"<svg><text>A<tref xlink:href='#t'>x</tref>B</text></svg>",
         "<STRING>A</STRING><TREF></TREF><STRING>B</STRING>"},
        // References draw their characters, joined with the text around them;
        // an entity that is not predefined and a number that is no character
        // draw nothing.
        {"<svg><text>AT&amp;T&#65;</text></svg>", "<STRING>AT&TA</STRING>"},
        {"<svg><text>a&#45;b &#x2212;1&#0;&lt;&foo;</text></svg>",
         "<STRING>a-b \xE2\x88\x92"
         "1<</STRING><STRING></STRING>"},
        // Comments, PIs and other elements contribute nothing, whatever their
        // name; a CDATA section is character data joined with the text around
        // it (it once contributed nothing and split the text).
        {"<svg><text>a<!--c--><![CDATA[d]]><?tspan p?><b>e</b>&tspan;</text></svg>",
         "<STRING>a</STRING><STRING>d</STRING><STRING></STRING><STRING></STRING><STRING></STRING>"},
        // Only child elements: empty marker pairs around them.
        {"<svg><text><tspan/></text></svg>", "<STRING></STRING><TSPAN></TSPAN><STRING></STRING>"},
        // Whitespace next to markers becomes one space but stays; the ends are trimmed.
        {"<svg><text>\n <tspan>\t x \n</tspan>\n </text></svg>",
         "<STRING> </STRING><TSPAN><STRING> x </STRING></TSPAN><STRING> </STRING>"},
        // A preserving tspan inside a collapsing text is collapsed by its parent.
        {"<svg><text>a<tspan xml:space='preserve'> b  c </tspan></text></svg>",
         "<STRING>a</STRING><TSPAN><STRING> b c </STRING></TSPAN><STRING></STRING>"},
        // A preserving text keeps a collapsing tspan's own collapse.
        {"<svg><text xml:space='preserve'> <tspan> b  c </tspan></text></svg>",
         "<STRING> </STRING><TSPAN><STRING> b c </STRING></TSPAN><STRING></STRING>"},
        {"<svg><text>\r\n</text></svg>", "<STRING> </STRING>"},
        {"<svg><text/></svg>", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FlattenFirst(c.svg), c.flat) << c.svg;
    }
}

TEST(Flatten, RootModeKeepsEveryElementAsWritten) {
    const char* svg = "<svg><text>\n  A <tspan> B  </tspan></text></svg>";
    EXPECT_EQ(FlattenFirst(svg, true),
              "<STRING>\n  A </STRING><TSPAN><STRING> B  </STRING></TSPAN><STRING></STRING>");
    EXPECT_EQ(FlattenFirst("<svg><style>\n  .a { fill: red }\n</style></svg>", true),
              "<STRING>\n  .a { fill: red }\n</STRING>");
    EXPECT_EQ(FlattenFirst("<svg><style>\n  .a { fill: red }\n</style></svg>"),
              "<STRING> .a { fill: red } </STRING>");
}

TEST(Flatten, RootModeIsPerLoad) {
    // Two loads in two threads, each with its own root mode, flattening the
    // same kind of text at once: neither sees the other's (the mode is an
    // argument, no state is shared).
    const std::string svg = "<svg><text>  a   b  </text></svg>";
    std::barrier sync(2);
    std::string results[2];
    auto load = [&](bool preserves, std::string& out) {
        const auto doc = Parse(svg);
        const XmlElement& text = FirstElement(*doc);
        sync.arrive_and_wait();
        for (int i = 0; i < 1000; ++i) {
            out = FlattenedText(text, preserves);
        }
    };
    std::thread preserving(load, true, std::ref(results[0]));
    std::thread collapsing(load, false, std::ref(results[1]));
    preserving.join();
    collapsing.join();
    EXPECT_EQ(results[0], "<STRING>  a   b  </STRING>");
    EXPECT_EQ(results[1], "<STRING> a b </STRING>");
}

TEST(Flatten, DeepTSpansNeedLittleStack) {
    // Collecting the runs of a text nested as deep as the parser allows runs
    // in a thread with a small stack: it does not recurse per level.
    std::string text = "<svg><text>";
    const std::int32_t levels = AdvXMLParser::kMaxNestingDepth - 2;
    for (std::int32_t i = 0; i < levels; ++i) {
        text += "<tspan> a";
    }
    for (std::int32_t i = 0; i < levels; ++i) {
        text += "</tspan>";
    }
    text += "</text></svg>";
    struct Job {
        std::string_view text;
        TextRuns runs;
    } job{text, {}};
    pthread_attr_t attributes;
    ASSERT_EQ(pthread_attr_init(&attributes), 0);
    ASSERT_EQ(pthread_attr_setstacksize(&attributes, 256 * 1024), 0);
    pthread_t thread;
    auto run = [](void* arg) -> void* {
        auto* job = static_cast<Job*>(arg);
        const auto doc = Parse(job->text);
        job->runs = CollectTextRuns(FirstElement(*doc), 1, false);
        return nullptr;
    };
    ASSERT_EQ(pthread_create(&thread, &attributes, run, &job), 0);
    ASSERT_EQ(pthread_join(thread, nullptr), 0);
    pthread_attr_destroy(&attributes);
    // An empty run before every tspan but the first, one " a" in each, an
    // empty one after each.
    ASSERT_EQ(job.runs.size(), 1 + 2 * static_cast<std::size_t>(levels));
    EXPECT_EQ(job.runs[1], (TextRun{TextRunKind::kTSpan, -2, " a"}));
    EXPECT_EQ(job.runs.back(), (TextRun{TextRunKind::kText, 1, ""}));
}

// The runs of record `index` as "T1:chars|S2:chars|R3:": kind letter, the
// record that rules the run, its characters.
std::string DescribeRuns(const TextRuns& runs) {
    std::string out;
    for (const TextRun& run : runs) {
        if (!out.empty()) {
            out += '|';
        }
        out += run.kind == TextRunKind::kText ? 'T' : run.kind == TextRunKind::kTSpan ? 'S' : 'R';
        out += std::to_string(run.element) + ":" + run.characters;
    }
    return out;
}

TEST(TextRuns, EachRunNamesTheRecordThatRulesIt) {
    struct Case {
        const char* name;
        const char* body;  // a text at record 1
        const char* root;
        const char* runs;
    };
    const Case cases[] = {
        {"tspan", "<text>Hello <tspan>big</tspan> world</text>", "", "T1:Hello |S2:big|T1: world"},
        // Characters after a nested tspan belong to the tspan around them
        // (they once went to the nested one, the markers being paired in
        // order rather than by nesting).
        {"nested tspans", "<text>a<tspan>b<tspan>c</tspan>d</tspan>e</text>", "",
         "T1:a|S2:b|S3:c|S2:d|T1:e"},
        {"tref", "<text>A<tref xlink:href='#t'/>B</text>", "", "T1:A|R2:|T1:B"},
        // Only the text's own tspans and trefs and those of its tspans count.
        {"tspan in another child", "<text>a<desc><tspan>x</tspan></desc><tspan>y</tspan></text>",
         "", "T1:a|T1:|S4:y|T1:"},
        // Text content that spells markers is drawn as written.
        {"characters that spell markers", "<text>a&lt;/STRING&gt;&lt;TSPAN&gt;b</text>", "",
         "T1:a</STRING><TSPAN>b"},
        {"CDATA", "<text>x <![CDATA[ a  <b> ]]>y</text>", "", "T1:x a <b> y"},
        {"root preserves space", "<text> a  <tspan> b </tspan></text>", "xml:space='preserve'",
         "T1: a  |S2: b |T1:"},
        {"empty", "<text/>", "", ""},
    };
    for (const Case& c : cases) {
        const auto loaded = Load(Svg(c.body, c.root));
        ASSERT_EQ(loaded.status, kOk) << c.name;
        EXPECT_EQ(DescribeRuns(loaded.context->BodyOf<TextBody>(1).runs), c.runs) << c.name;
    }
}

TEST(TextRuns, TextPathKeepsItsOwnRuns) {
    const auto loaded =
        Load(Svg("<text>a<textPath xlink:href='#p'>on <tspan>a</tspan> path"
                 "</textPath></text>"));
    ASSERT_EQ(loaded.status, kOk);
    EXPECT_EQ(DescribeRuns(loaded.context->BodyOf<TextPathBody>(2).runs), "T2:on |S3:a|T2: path");
    // Its characters do not reach the text's runs.
    EXPECT_EQ(DescribeRuns(loaded.context->BodyOf<TextBody>(1).runs), "T1:a|T1:");
    EXPECT_EQ(JoinedCharacters(loaded.context->BodyOf<TextPathBody>(2).runs), "on a path");
}

// The full profile keeps where each textPath stands among the text's runs,
// so that the characters after one continue at its end; the classic load
// keeps nothing.
TEST(TextRuns, FullProfileKeepsWhereTextPathsStand) {
    struct Case {
        const char* body;
        std::vector<std::uint32_t> full;
    };
    const Case cases[] = {
        {"<text>a<textPath xlink:href='#p'>on</textPath>b</text>", {1}},
        // The parser's empty text node before it makes a run.
        {"<text><textPath xlink:href='#p'>on</textPath>b</text>", {1}},
        {"<text>a<tspan>b</tspan><textPath xlink:href='#p'>x</textPath>"
         "<textPath xlink:href='#p'>y</textPath></text>",
         {3, 4}},
        // Only the text's own children: a textPath inside a tspan is not one.
        {"<text>a<tspan>b<textPath xlink:href='#p'>x</textPath></tspan>c</text>", {}},
    };
    for (const Case& c : cases) {
        const auto full = Load(Svg(c.body), Profile::kFull);
        ASSERT_EQ(full.status, kOk) << c.body;
        EXPECT_EQ(full.context->BodyOf<TextBody>(1).pathRuns, c.full) << c.body;
        const auto classic = Load(Svg(c.body));
        ASSERT_EQ(classic.status, kOk) << c.body;
        EXPECT_TRUE(classic.context->BodyOf<TextBody>(1).pathRuns.empty()) << c.body;
    }
}

}  // namespace
}  // namespace svgf
