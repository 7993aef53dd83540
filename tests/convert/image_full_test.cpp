// Images in the full profile: GIF and WebP pictures, SVG documents shown as
// images, pixelated sampling, sizes from the picture and slice cut to the
// box, each beside what the classic profile makes of the same document.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "convert/convert_fixture.h"
#include "convert/convert_limits.h"
#include "convert/svg_image.h"
#include "hostlib/fileformat/picture_encoders.h"

namespace svgf {
namespace {

using test::Drawn;

// Gives one image document to both profiles and compares what each makes of it. This folder serves
// twice: ReadBytes takes picture bytes from it for data URIs, and ConvertIn names it as the
// document's folder, so plain names such as checker.gif are looked up there. Load carries a body
// through ConvertIn and Rasters and condenses the result into an Outcome, which the table test
// compares. ImageDocuments works one level lower and calls SvgImage::Load directly, because the
// chain, depth and count it examines live in the ParseContext passed in.
const std::string kFull = SVGF_SOURCE_DIR "/tests/data/reference/full";

std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    return all.str();
}

// Each round turns up to three bytes into four digits; bytes missing at the end count as zero bits
// and their digits become '='. The single byte 77 gives index 19 (T) from its upper six bits and
// 16 (Q) from its lower two, hence TQ==. Empty input gives an empty string.
std::string Base64(std::string_view bytes) {
    static constexpr char kAlphabet[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        // The cast matters where char is signed: a byte of 0x80 or more would sign-extend into the
        // bits above 24, and v >> 18, which is not masked, would then index past the alphabet.
        unsigned v = static_cast<unsigned char>(bytes[i]) << 16;
        if (i + 1 < bytes.size()) {
            v |= static_cast<unsigned char>(bytes[i + 1]) << 8;
        }
        if (i + 2 < bytes.size()) {
            v |= static_cast<unsigned char>(bytes[i + 2]);
        }
        out += kAlphabet[v >> 18];
        out += kAlphabet[(v >> 12) & 63];
        out += i + 1 < bytes.size() ? kAlphabet[(v >> 6) & 63] : '=';
        out += i + 2 < bytes.size() ? kAlphabet[v & 63] : '=';
    }
    return out;
}

std::string DataUri(const std::string& type, const std::string& bytes) {
    return "data:image/" + type + ";base64," + Base64(bytes);
}

std::string Doc(const std::string& body) {
    return test::Doc(body,
                     R"(xmlns:xlink="http://www.w3.org/1999/xlink" width="200" height="200")");
}

// One context goes through parsing and conversion, and the table is converted only after a
// successful parse. A failing status is stored, not asserted, since some cases expect failure.
// Objects are collected even when the conversion itself fails.
std::unique_ptr<Drawn> ConvertIn(const std::string& xml, Profile profile,
                                 const std::string& folder) {
    auto drawn = std::make_unique<Drawn>();
    ParseContext context;
    context.profile = profile;
    context.diagnostics.tolerant = profile == Profile::kFull;
    context.documentFolder = folder;
    drawn->status = ParseBuffer(context, xml);
    if (drawn->status == kOk) {
        drawn->status = ConvertTable(drawn->host.handle, context);
        EXPECT_EQ(vkEnumerateObjects(drawn->host.handle, test::detail::Collect, drawn.get(), 0),
                  kOk);
    }
    return drawn;
}

// Selects by type alone, so hidden rasters are counted too.
std::vector<RasterObject> Rasters(const Drawn& drawn) {
    std::vector<RasterObject> out;
    for (const auto& o : drawn.objects) {
        if (o.type() == kObjRaster) {
            out.push_back(o.As<RasterObject>());
        }
    }
    return out;
}

// What one profile made of an image: the load's status, and for a raster
// its picture's size, its box (x, y, width, height in user units, y down)
// and whether it is sampled nearest.
struct Outcome {
    // The defaults let a case name only its leading members: {kBadPicture} also means no rasters,
    // an empty picture and box, and no nearest sampling.
    Status status = kOk;
    int rasters = 0;
    std::vector<double> picture = {};  // width, height
    std::vector<double> box = {};
    bool nearest = false;
    // Compares the doubles exactly, without a tolerance, so expected sizes must be values the
    // conversion reaches without rounding.
    bool operator==(const Outcome&) const = default;
};

// GoogleTest finds this operator by argument lookup and prints both outcomes readably when a
// comparison fails.
std::ostream& operator<<(std::ostream& out, const Outcome& o) {
    out << "status " << o.status << ", " << o.rasters << " rasters, picture";
    for (double v : o.picture) {
        out << ' ' << v;
    }
    out << ", box";
    for (double v : o.box) {
        out << ' ' << v;
    }
    return out << (o.nearest ? ", nearest" : "");
}

Outcome Load(const std::string& body, Profile profile) {
    const auto drawn = ConvertIn(Doc(body), profile, kFull);
    Outcome o;
    o.status = drawn->status;
    const auto rasters = Rasters(*drawn);
    o.rasters = static_cast<int>(rasters.size());
    // Picture and box describe a single raster. With none or several they stay empty, and the
    // count tells the outcomes apart.
    if (rasters.size() == 1) {
        const RasterObject& r = rasters[0];
        // Copied out first because the record is packed and its fields may not be aligned for
        // references.
        const VkPoint a = r.corner1;
        const VkPoint b = r.corner2;
        o.picture = {double(test::Get(r.bitmap.width)), double(test::Get(r.bitmap.height))};
        // The drawing has y up, so the top edge has the larger y. Corners (10, -20) and (50, -60)
        // give the box 10, 20, 40, 40. A corner y of 0 becomes -0.0, which still compares equal to
        // 0.
        o.box = {a.x, -a.y, b.x - a.x, a.y - b.y};
        o.nearest = (test::Get(r.header.flags) & kFlagNearest) != 0;
    }
    return o;
}

TEST(ImageFull, PicturesAsBrowsersShowThem) {
    const std::string gif = DataUri("gif", ReadBytes(kFull + "/checker.gif"));
    const std::string webp = DataUri("webp", ReadBytes(kFull + "/checker.webp"));
    const std::string svg = DataUri("svg+xml", ReadBytes(kFull + "/emblem.svg"));
    const auto image = [](const std::string& attributes, const std::string& href) {
        return "<image " + attributes + " xlink:href=\"" + href + "\"/>";
    };
    const std::string at = R"(x="10" y="20" width="40" height="40" )";
    struct Case {
        const char* what;
        std::string body;
        Outcome full;
        Outcome classic;
    };
    // The ramp.webp boxes follow from its 8 by 4 pixels. Width 16 alone gives height 16 * 4 / 8 =
    // 8. Meet in 20 by 40 scales by min(2.5, 10), giving 20 by 10 with (40 - 10) / 2 = 15 above
    // it. Slice scales by 10 to 80 by 40, of which 20 units, or two columns, remain.
    const Case cases[] = {
        {"GIF data", image(at, gif), {kOk, 1, {4, 4}, {10, 20, 40, 40}}, {kBadPicture}},
        {"WebP data", image(at, webp), {kOk, 1, {4, 4}, {10, 20, 40, 40}}, {kBadPicture}},
        {"GIF file", image(at, "checker.gif"), {kOk, 1, {4, 4}, {10, 20, 40, 40}}, {kOk, 0}},
        {"pixelated",
         image(at + R"(style="image-rendering:pixelated")", "checker.gif"),
         {kOk, 1, {4, 4}, {10, 20, 40, 40}, true},
         {kMalformedValue}},
        {"optimizeSpeed",
         image(at + R"(image-rendering="optimizeSpeed")", "checker.webp"),
         {kOk, 1, {4, 4}, {10, 20, 40, 40}, true},
         {kOk, 0}},
        {"no size: the picture's",
         image(R"(x="10" y="20")", "checker.gif"),
         {kOk, 1, {4, 4}, {10, 20, 4, 4}},
         {kOk, 0}},
        {"width only: the picture's aspect",
         image(R"(width="16")", "ramp.webp"),
         {kOk, 1, {8, 4}, {0, 0, 16, 8}},
         {kOk, 0}},
        {"slice: cut to the box",
         image(R"(width="20" height="40" preserveAspectRatio="xMidYMid slice")", "ramp.webp"),
         // the middle two columns, at two pixels per unit
         {kOk, 1, {40, 80}, {0, 0, 20, 40}},
         {kOk, 0}},
        {"meet: inside the box",
         image(R"(width="20" height="40")", "ramp.webp"),
         {kOk, 1, {8, 4}, {0, 15, 20, 10}},
         {kOk, 0}},
        {"SVG file at twice its size",
         image(R"(width="80" height="40")", "emblem.svg"),
         // painted at twice the size shown
         {kOk, 1, {160, 80}, {0, 0, 80, 40}},
         {kOk, 0}},
        {"SVG data without a size: its own",
         image("", svg),
         {kOk, 1, {80, 40}, {0, 0, 40, 20}},
         {kBadPicture}},
        {"a document that shows itself is drawn once, without its picture of itself",
         image(R"(width="40" height="40")", "loop.svg"),
         {kOk, 1, {80, 80}, {0, 0, 40, 40}},
         {kOk, 0}},
        {"markup that does not load", image(at, "data:image/svg+xml,%3Csvg"), {kOk, 0}, {kOk, 0}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Load(c.body, Profile::kFull), c.full) << c.what;
        const Outcome classic = Load(c.body, Profile::kClassic);
        EXPECT_EQ(classic.status, c.classic.status) << c.what;
        // The classic side is checked more loosely: after a successful load only whether there are
        // any rasters counts, so its entries carry no picture or box.
        if (classic.status == kOk) {
            EXPECT_EQ(classic.rasters == 0, c.classic.rasters == 0) << c.what << ": " << classic;
        }
    }
}

// A folder of documents that show each other.
class ImageDocuments : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id keeps test processes running at the same time out of each other's folder.
        dir_ = std::filesystem::temp_directory_path() /
               ("svgf_image_documents_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    void Write(const std::string& name, const std::string& text) {
        // The temporary stream closes at the end of the statement, so the file is complete before
        // a test reads it. Writing a name again replaces its text.
        std::ofstream(dir_ / name) << text;
    }
    // The name is relative and so depends on the folder given to the load. The rect gives the
    // document content of its own when its image is left out.
    static std::string Showing(const std::string& name) {
        return "<svg xmlns='http://www.w3.org/2000/svg' "
               "xmlns:xlink='http://www.w3.org/1999/xlink' width='10' height='10'>"
               "<rect width='10' height='5'/><image xlink:href='" +
               name + "' y='5' width='10' height='5'/></svg>";
    }
    std::filesystem::path dir_;
};

TEST_F(ImageDocuments, NoDocumentShowsItselfAndTheirNumberIsBounded) {
    Write("a.svg", Showing("b.svg"));
    Write("b.svg", Showing("a.svg"));
    Write("self.svg", Showing("self.svg"));
    // Resolves symbolic links in the temporary path, so the chain entries and the paths given to
    // Load are spelled alike. The folder must already exist, which SetUp ensures.
    const std::string folder = std::filesystem::canonical(dir_).string();
    // The context is taken by reference, so the count of opened documents can be read after the
    // call. Status and shown are separate results: a document left out still returns kOk.
    const auto load = [&](const std::string& name, ParseContext& outer, bool& shown) {
        const std::string text = ReadBytes(folder + "/" + name);
        // Only a view of text, which therefore has to live until Load returns.
        const std::span bytes(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
        SvgImage image;
        Status status = kOk;
        shown = image.Load(outer, bytes, folder, folder + "/" + name, status);
        return status;
    };
    // a shows b, which would show a again: one document opened, a's
    // picture inside b left out.
    ParseContext outer;
    outer.profile = Profile::kFull;
    // The chain names the documents already being shown, here a, as if a were loading its image.
    outer.documentChain = {folder + "/a.svg"};
    bool shown = false;
    EXPECT_EQ(load("b.svg", outer, shown), kOk);
    EXPECT_TRUE(shown);
    EXPECT_EQ(outer.imageDocumentsOpened, 1);
    // Shown by itself: nothing.
    ParseContext selfOuter;
    selfOuter.documentChain = {folder + "/self.svg"};
    EXPECT_EQ(load("self.svg", selfOuter, shown), kOk);
    EXPECT_FALSE(shown);
    // The refusal comes before the document is counted as opened.
    EXPECT_EQ(selfOuter.imageDocumentsOpened, 0);
    // Past the nesting and the count: nothing.
    ParseContext deep;
    // Standing at the limit is already too deep. The chain is empty here, so the refusal cannot
    // come from a document showing itself.
    deep.imageDepth = limits::kMaxImageDocumentDepth;
    EXPECT_EQ(load("a.svg", deep, shown), kOk);
    EXPECT_FALSE(shown);
    ParseContext many;
    // Likewise, once the count equals the limit no further document is opened.
    many.imageDocumentsOpened = limits::kMaxImageDocuments;
    EXPECT_EQ(load("a.svg", many, shown), kOk);
    EXPECT_FALSE(shown);
    // A document whose images are the same file many times over opens at
    // most the bound in all.
    std::string wide =
        "<svg xmlns='http://www.w3.org/2000/svg' "
        "xmlns:xlink='http://www.w3.org/1999/xlink' width='10' height='10'>";
    // All ten images name the file that holds them, so each is a reference back to a document
    // already being shown.
    for (int i = 0; i < 10; ++i) {
        wide += "<image xlink:href='wide.svg' width='10' height='10'/>";
    }
    Write("wide.svg", wide + "</svg>");
    Write("top.svg", Showing("wide.svg"));
    ParseContext top;
    top.documentChain = {folder + "/top.svg"};
    EXPECT_EQ(load("wide.svg", top, shown), kOk);
    // Opening wide counts once; its ten references to itself add nothing.
    EXPECT_EQ(top.imageDocumentsOpened, 1);  // wide shows itself only
}

}  // namespace
}  // namespace svgf
