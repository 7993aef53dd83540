#include "hostlib/vector/text_layout.h"

#include <cairo-ft.h>
#include <fontconfig/fontconfig.h>
#include <freetype/ftmm.h>
#include <freetype/tttables.h>
#include <hb-ot.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <map>
#include <mutex>
#include <numbers>
#include <tuple>

#include "hostlib/vector/bidi_runs.h"
#include "hostlib/vector/browser_families.h"
#include "hostlib/vector/cairo_handles.h"
#include "hostlib/vector/small_caps.h"
#include "hostlib/vector/vertical_text.h"
#include "hostlib/vector/vk_limits.h"

namespace svgf::vk {

namespace {

// Em size at which glyphs are measured; metrics scale linearly from it
// because hinting is off.
constexpr double kLayoutEm = 256.0;

// Length of the valid UTF-8 sequence at s[i], 0 when there is none.
std::size_t Utf8Sequence(const std::string& s, std::size_t i) {
    const auto b = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char c = b(i);
    std::size_t n;
    std::uint32_t cp;
    if (c < 0x80)
        return 1;
    // C0 and C1 are left out as they could only begin overlong forms, and lead bytes above F4
    // would pass U+10FFFF.
    if (c >= 0xC2 && c <= 0xDF) {
        n = 2;
        cp = c & 0x1F;
    } else if (c >= 0xE0 && c <= 0xEF) {
        n = 3;
        cp = c & 0x0F;
    } else if (c >= 0xF0 && c <= 0xF4) {
        n = 4;
        cp = c & 0x07;
    } else {
        return 0;
    }
    if (i + n > s.size())
        return 0;
    for (std::size_t k = 1; k < n; ++k) {
        if ((b(i + k) & 0xC0) != 0x80)
            return 0;
        // Each continuation byte adds six bits: E2 82 AC gives 2, then 0x82, then 0x20AC.
        cp = (cp << 6) | (b(i + k) & 0x3F);
    }
    // Refuses overlong forms and values past the end of Unicode. Two-byte forms need no test here,
    // as their lead byte starts at C2.
    if ((n == 3 && cp < 0x800) || (n == 4 && (cp < 0x10000 || cp > 0x10FFFF)))
        return 0;
    // Surrogates are not characters in UTF-8.
    if (cp >= 0xD800 && cp <= 0xDFFF)
        return 0;
    return n;
}

CairoFontOptions LinearMetrics() {
    CairoFontOptions o(cairo_font_options_create());
    cairo_font_options_set_hint_style(o.get(), CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(o.get(), CAIRO_HINT_METRICS_OFF);
    return o;
}

// The FreeType library behind the faces this module opens. It lives as long
// as the process: cairo may release a face after the drawing that made it is
// gone. FreeType wants opening and closing faces of one library serialised.
struct FreeTypeFaces {
    std::mutex mutex;
    FT_Library library = nullptr;
};

FreeTypeFaces& Library() {
    static FreeTypeFaces faces;
    return faces;
}

// Cairo identifies user data by the address of the key, so its content does not matter.
const cairo_user_data_key_t kFreeTypeFaceKey{};

// Cairo calls this when the font face is finally destroyed. It takes the mutex itself, so it must
// not be reached by a thread that already holds it.
void ReleaseFreeTypeFace(void* face) {
    FreeTypeFaces& faces = Library();
    const std::lock_guard<std::mutex> lock(faces.mutex);
    FT_Done_Face(static_cast<FT_Face>(face));
}

// A face over a FreeType face of our own. Faces that cairo opens from a
// pattern share a small pool of open files that it closes and reopens as
// faces come and go, which races when bands are painted on several threads
// with more faces than the pool holds; a face made from our own FreeType
// face is never closed behind our back, and cairo locks it while it draws.
// With `axes` (a variable face) the FreeType face stands at those axis
// positions, the others where the match's instance has them, before cairo
// takes it (cairo draws a face at the positions it was made with); `coords`
// receives every axis's position, in the face's order, for the shaper.
cairo_font_face_t* FaceForFile(FcPattern* match, bool italic = false, bool synthesize = false,
                               const std::vector<hb_variation_t>* axes = nullptr,
                               std::vector<float>* coords = nullptr) {
    FcChar8* file = nullptr;
    int index = 0;
    if (FcPatternGetString(match, FC_FILE, 0, &file) != FcResultMatch || file == nullptr)
        return nullptr;
    FcPatternGetInteger(match, FC_INDEX, 0, &index);
    FT_Face ft = nullptr;
    {
        FreeTypeFaces& faces = Library();
        const std::lock_guard<std::mutex> lock(faces.mutex);
        if (!faces.library && FT_Init_FreeType(&faces.library) != 0) {
            faces.library = nullptr;
            return nullptr;
        }
        if (FT_New_Face(faces.library, reinterpret_cast<const char*>(file), index, &ft) != 0)
            return nullptr;
        FT_MM_Var* mm = nullptr;
        if (axes && !axes->empty() && FT_HAS_MULTIPLE_MASTERS(ft) && FT_Get_MM_Var(ft, &mm) == 0) {
            std::vector<FT_Fixed> design(mm->num_axis);
            if (FT_Get_Var_Design_Coordinates(ft, mm->num_axis, design.data()) == 0) {
                for (FT_UInt a = 0; a < mm->num_axis; ++a) {
                    for (const hb_variation_t& v : *axes) {
                        if (v.tag == mm->axis[a].tag) {
                            const double value = std::clamp(static_cast<double>(v.value),
                                                            mm->axis[a].minimum / 65536.0,
                                                            mm->axis[a].maximum / 65536.0);
                            design[a] = static_cast<FT_Fixed>(std::lround(value * 65536.0));
                        }
                    }
                }
                if (FT_Set_Var_Design_Coordinates(ft, mm->num_axis, design.data()) == 0 && coords) {
                    coords->clear();
                    for (const FT_Fixed d : design)
                        coords->push_back(static_cast<float>(d / 65536.0));
                }
            }
            FT_Done_MM_Var(faces.library, mm);
        }
    }
    cairo_font_face_t* face = cairo_ft_font_face_create_for_ft_face(ft, 0);
    if (cairo_font_face_status(face) != CAIRO_STATUS_SUCCESS ||
        cairo_font_face_set_user_data(face, &kFreeTypeFaceKey, ft, ReleaseFreeTypeFace) !=
            CAIRO_STATUS_SUCCESS) {
        cairo_font_face_destroy(face);
        ReleaseFreeTypeFace(ft);
        return nullptr;
    }
    FcBool embolden = FcFalse;
    if (FcPatternGetBool(match, FC_EMBOLDEN, 0, &embolden) == FcResultMatch && embolden)
        cairo_ft_font_face_set_synthesize(face, CAIRO_FT_SYNTHESIZE_BOLD);
    // A family without an italic or oblique face is slanted, as browsers do.
    // fontconfig says so by a shear in the match's matrix.
    FcMatrix* shear = nullptr;
    if (synthesize && italic && FcPatternGetMatrix(match, FC_MATRIX, 0, &shear) == FcResultMatch &&
        shear && shear->xy != 0.0)
        cairo_ft_font_face_set_synthesize(face, CAIRO_FT_SYNTHESIZE_OBLIQUE);
    return face;
}

// A shaping font for the font file of a match, scaled in font units.
hb_font_t* ShaperFor(FcPattern* match, const std::vector<float>* coords = nullptr) {
    FcChar8* file = nullptr;
    int index = 0;
    if (FcPatternGetString(match, FC_FILE, 0, &file) != FcResultMatch || file == nullptr)
        return nullptr;
    FcPatternGetInteger(match, FC_INDEX, 0, &index);
    hb_blob_t* blob = hb_blob_create_from_file_or_fail(reinterpret_cast<const char*>(file));
    if (!blob)
        return nullptr;
    hb_face_t* face = hb_face_create(blob, static_cast<unsigned>(std::max(index, 0) & 0xFFFF));
    hb_blob_destroy(blob);
    const unsigned upem = hb_face_get_upem(face);
    hb_font_t* font = hb_font_create(face);
    hb_face_destroy(face);
    hb_font_set_scale(font, static_cast<int>(upem), static_cast<int>(upem));
    // A named instance of a variable face (fontconfig's index above 16
    // bits, as FreeType opens it for drawing) shapes with that instance's
    // advances, not the face's default ones.
    if (index > 0xFFFF)
        hb_font_set_var_named_instance(font, static_cast<unsigned>((index >> 16) - 1));
    // Axes set on the drawing face: the same positions.
    if (coords && !coords->empty())
        hb_font_set_var_coords_design(font, coords->data(), static_cast<unsigned>(coords->size()));
    return font;
}

// The pattern fontconfig is asked with for a family list, weight and slant,
// substituted and defaulted.
FcPattern* MakePattern(const std::string& family, int weight, bool italic, int width = 100) {
    FcPattern* pattern = FcPatternCreate();
    if (!pattern)
        throw std::bad_alloc();
    // A family list ("Times,serif", "'DejaVu Sans', sans-serif") is asked
    // for family by family, in order, quotes and surrounding spaces taken off.
    for (std::size_t start = 0; start <= family.size();) {
        std::size_t end = family.find(',', start);
        if (end == std::string::npos)
            end = family.size();
        std::string name = family.substr(start, end - start);
        const auto first = name.find_first_not_of(" \t\r\n\"'");
        const auto last = name.find_last_not_of(" \t\r\n\"'");
        if (first != std::string::npos) {
            name = name.substr(first, last - first + 1);
            if (name == "sansserif")
                name = "sans-serif";
            FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(name.c_str()));
        }
        start = end + 1;
    }
    // A face that is missing falls back on a sans-serif one.
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>("sans-serif"));
    FinishFacePattern(pattern, weight, italic, width);
    return pattern;
}

cairo_font_face_t* MatchFace(const std::string& family, int weight, bool italic, int width,
                             bool synthesize, hb_font_t** shaper,
                             const std::vector<hb_variation_t>* axes = nullptr) {
    // The full profile (which synthesises what a face lacks) picks the family
    // as browsers do; the classic profile gives fontconfig the whole list.
    FcPattern* pattern = MakePattern(
        synthesize ? BrowserFamily(family, weight, italic, width) : family, weight, italic, width);
    FcResult result;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    cairo_font_face_t* face = nullptr;
    *shaper = nullptr;
    if (match) {
        std::vector<float> coords;
        face = FaceForFile(match, italic, synthesize, axes, &coords);
        if (!face)
            face = cairo_ft_font_face_create_for_pattern(match);
        if (face && cairo_font_face_status(face) == CAIRO_STATUS_SUCCESS)
            *shaper = ShaperFor(match, &coords);
        FcPatternDestroy(match);
    }
    if (!face || cairo_font_face_status(face) != CAIRO_STATUS_SUCCESS) {
        if (face)
            cairo_font_face_destroy(face);
        if (*shaper)
            hb_font_destroy(*shaper);
        *shaper = nullptr;
        face = cairo_toy_font_face_create(
            "sans-serif", italic ? CAIRO_FONT_SLANT_ITALIC : CAIRO_FONT_SLANT_NORMAL,
            weight >= 600 ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    }
    return face;
}

// Spacing added while shaping, in measuring units.
struct Spacing {
    double letter = 0.0;  // after each character
    double word = 0.0;    // after each space
};

// What a run is shaped with besides its face (which carries the axes of a
// variable face): font features (kerning off, small capitals) and its size
// as a share of the layout's.
struct ShapeOptions {
    std::vector<hb_feature_t> features;
    double scale = 1.0;
};

// Shapes utf8[begin, end) (kerning, ligatures, marks) into glyphs at the
// measuring size starting at `x`, appended to `out`; returns the advance.
// The whole text gives the shaper its context.
double Shape(hb_font_t* shaper, const std::string& utf8, std::size_t begin, std::size_t end,
             double x0, const Spacing& spacing, std::vector<cairo_glyph_t>& out,
             std::vector<double>& middles, hb_direction_t direction, const char* language,
             const ShapeOptions& options) {
    hb_buffer_t* buffer = hb_buffer_create();
    hb_buffer_add_utf8(buffer, utf8.data(), static_cast<int>(utf8.size()),
                       static_cast<unsigned>(begin), static_cast<int>(end - begin));
    if (direction != HB_DIRECTION_INVALID)
        hb_buffer_set_direction(buffer, direction);
    // The language chooses the face's forms for it (Japanese, Chinese and
    // Korean ideographs, Serbian Cyrillic).
    if (language && *language)
        hb_buffer_set_language(buffer, hb_language_from_string(language, -1));
    hb_buffer_guess_segment_properties(buffer);
    hb_shape(shaper, buffer, options.features.data(),
             static_cast<unsigned>(options.features.size()));
    unsigned n = 0;
    const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buffer, &n);
    const hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buffer, nullptr);
    if (!hb_buffer_allocation_successful(buffer)) {
        hb_buffer_destroy(buffer);
        throw std::bad_alloc();
    }
    int xScale = 0;
    int yScale = 0;
    hb_font_get_scale(shaper, &xScale, &yScale);
    const double k = xScale > 0 ? kLayoutEm * options.scale / xScale : 0.0;
    const bool spaced = spacing.letter != 0.0 || spacing.word != 0.0;
    out.reserve(out.size() + n);
    middles.reserve(middles.size() + n);
    double x = 0.0;
    double y = 0.0;
    double added = 0.0;
    // Where the pen stood at the first glyph of the current character.
    double clusterStart = x0;
    std::size_t clusterFirst = middles.size();
    // Right-to-left runs come out in visual order already.
    for (unsigned i = 0; i < n; ++i) {
        cairo_glyph_t g;
        g.index = info[i].codepoint;
        g.x = x0 + (x + pos[i].x_offset) * k + added;
        g.y = -(y + pos[i].y_offset) * k;
        out.push_back(g);
        middles.push_back(0.0);
        x += pos[i].x_advance;
        y += pos[i].y_advance;
        // Spacing follows the last glyph of each character.
        if (i + 1 == n || info[i + 1].cluster != info[i].cluster) {
            if (spaced) {
                added += spacing.letter;
                if (utf8[info[i].cluster] == ' ')
                    added += spacing.word;
            }
            const double clusterEnd = x0 + x * k + added;
            const double middle = (clusterStart + clusterEnd) / 2.0;
            for (std::size_t m = clusterFirst; m < middles.size(); ++m)
                middles[m] = middle;
            clusterStart = clusterEnd;
            clusterFirst = middles.size();
        }
    }
    hb_buffer_destroy(buffer);
    return x * k + added;
}

// Characters that stay in the face of the one before them: marks, joiners,
// variation selectors, and spaces and controls, which any face draws.
bool KeepsFace(std::uint32_t cp) {
    return cp <= 0x20 || cp == 0xA0 || IsMark(cp);
}

bool Covers(hb_font_t* shaper, std::uint32_t cp) {
    hb_codepoint_t glyph = 0;
    return shaper && hb_font_get_nominal_glyph(shaper, cp, &glyph);
}

// One stretch of the text drawn with one face: utf8[begin, end).
struct FaceRun {
    cairo_font_face_t* face;
    std::size_t begin;
    std::size_t end;
};

}  // namespace

std::uint32_t CodePoint(const std::string& s, std::size_t i, std::size_t n) {
    const auto b = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    if (n == 1)
        return b(i);
    std::uint32_t cp = b(i) & (n == 2 ? 0x1F : n == 3 ? 0x0F : 0x07);
    for (std::size_t k = 1; k < n; ++k)
        cp = (cp << 6) | (b(i + k) & 0x3F);
    return cp;
}

bool IsMark(std::uint32_t cp) {
    if (cp == 0x200C || cp == 0x200D || (cp >= 0xFE00 && cp <= 0xFE0F) ||
        (cp >= 0xE0100 && cp <= 0xE01EF))
        return true;
    switch (hb_unicode_general_category(hb_unicode_funcs_get_default(), cp)) {
        case HB_UNICODE_GENERAL_CATEGORY_NON_SPACING_MARK:
        case HB_UNICODE_GENERAL_CATEGORY_SPACING_MARK:
        case HB_UNICODE_GENERAL_CATEGORY_ENCLOSING_MARK:
            return true;
        default:
            return false;
    }
}

FontCache::~FontCache() {
    for (auto& [key, matched] : faces_) {
        cairo_font_face_destroy(matched.face);
        if (matched.shaper)
            hb_font_destroy(matched.shaper);
    }
    for (auto& [key, list] : fallbacks_) {
        for (FallbackFace& f : list) {
            if (f.matched.face)
                cairo_font_face_destroy(f.matched.face);
            if (f.matched.shaper)
                hb_font_destroy(f.matched.shaper);
            FcPatternDestroy(f.pattern);
        }
    }
}

cairo_font_face_t* FontCache::Fallback(const std::string& family, int weight, bool italic,
                                       std::uint32_t codepoint, int width, bool synthesize) {
    Key key{family, weight, italic, width, synthesize, std::string()};
    auto it = fallbacks_.find(key);
    if (it == fallbacks_.end()) {
        std::vector<FallbackFace> list;
        FcPattern* pattern = MakePattern(family, weight, italic, width);
        FcResult result;
        // Trimmed: only the faces that add characters to those before them.
        FcFontSet* set = FcFontSort(nullptr, pattern, FcTrue, nullptr, &result);
        if (set) {
            list.reserve(static_cast<std::size_t>(std::min(set->nfont, kMaxFallbackFaces)));
            for (int i = 0; i < set->nfont && i < kMaxFallbackFaces; ++i) {
                FcPattern* prepared = FcFontRenderPrepare(nullptr, pattern, set->fonts[i]);
                if (!prepared)
                    continue;
                FallbackFace f;
                f.pattern = prepared;
                if (FcPatternGetCharSet(prepared, FC_CHARSET, 0, &f.coverage) != FcResultMatch)
                    f.coverage = nullptr;
                list.push_back(f);
            }
            FcFontSetDestroy(set);
        }
        FcPatternDestroy(pattern);
        it = fallbacks_.emplace(std::move(key), std::move(list)).first;
    }
    for (FallbackFace& f : it->second) {
        if (!f.coverage || !FcCharSetHasChar(f.coverage, codepoint))
            continue;
        if (!f.opened) {
            f.opened = true;
            f.matched.face = FaceForFile(f.pattern, italic, synthesize);
            if (f.matched.face) {
                f.matched.shaper = ShaperFor(f.pattern);
                if (f.matched.shaper) {
                    shapers_[f.matched.face] = f.matched.shaper;
                } else {
                    cairo_font_face_destroy(f.matched.face);
                    f.matched.face = nullptr;
                }
            }
        }
        if (f.matched.face && Covers(f.matched.shaper, codepoint))
            return f.matched.face;
    }
    return nullptr;
}

hb_font_t* FontCache::Shaper(cairo_font_face_t* face) const {
    const auto it = shapers_.find(face);
    return it == shapers_.end() ? nullptr : it->second;
}

cairo_font_face_t* FontCache::Face(const LOGFONT& font) {
    return Face(FamilyFor(font.lfFaceName), font.lfWeight, font.lfItalic != 0);
}

cairo_font_face_t* FontCache::Face(const std::string& family, int weight, bool italic, int width,
                                   bool synthesize, const std::vector<hb_variation_t>* axes) {
    // Each set of axis positions is a face of its own.
    std::string positions;
    if (axes) {
        for (const hb_variation_t& v : *axes) {
            char buffer[64];
            hb_variation_to_string(const_cast<hb_variation_t*>(&v), buffer, sizeof buffer);
            positions += buffer;
            positions += ',';
        }
    }
    auto key = std::make_tuple(family, weight, italic, width, synthesize, positions);
    auto it = faces_.find(key);
    if (it != faces_.end())
        return it->second.face;
    Matched matched;
    matched.face = MatchFace(family, weight, italic, width, synthesize, &matched.shaper,
                             positions.empty() ? nullptr : axes);
    faces_.emplace(std::move(key), matched);
    if (matched.shaper)
        shapers_[matched.face] = matched.shaper;
    return matched.face;
}

std::string FamilyFor(const char* faceName) {
    // The length is bounded by the field, so a name that fills it without a terminator is read
    // correctly.
    std::string name(faceName, strnlen(faceName, sizeof(LOGFONT::lfFaceName)));
    // "sansserif" is how the load spells the generic family; "Arial" is the
    // load's default face and is matched to a sans-serif one where it is missing.
    if (name.empty() || name == "sansserif")
        return "sans-serif";
    return name;
}

// Valid UTF-8 sequences are copied, and each byte outside one is read as Latin-1 and becomes two
// bytes. A lone E9 turns into C3 A9, so the result can be up to twice as long as the input.
std::string TextAsUtf8(const std::string& bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (std::size_t i = 0; i < bytes.size();) {
        const std::size_t n = Utf8Sequence(bytes, i);
        if (n > 0) {
            out.append(bytes, i, n);
            i += n;
            continue;
        }
        const auto c = static_cast<unsigned char>(bytes[i++]);
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
    return out;
}

namespace {

// The stretches of the text by face: the face of the family list where it
// has the character, else the first fallback face that has it.
std::vector<FaceRun> FaceRuns(FontCache& fonts, const std::string& utf8, const std::string& family,
                              int weight, bool italic, int width, bool synthesize,
                              cairo_font_face_t* primary) {
    hb_font_t* shaper = fonts.Shaper(primary);
    std::vector<FaceRun> runs;
    cairo_font_face_t* current = primary;
    std::size_t begin = 0;
    for (std::size_t i = 0; i < utf8.size();) {
        std::size_t n = Utf8Sequence(utf8, i);
        if (n == 0)
            n = 1;
        const std::uint32_t cp = CodePoint(utf8, i, n);
        cairo_font_face_t* face = current;
        if (!KeepsFace(cp) || i == 0) {
            face = primary;
            if (shaper && !Covers(shaper, cp) && !KeepsFace(cp)) {
                if (cairo_font_face_t* other =
                        fonts.Fallback(family, weight, italic, cp, width, synthesize))
                    face = other;
            }
        }
        if (face != current && i > begin) {
            runs.push_back({current, begin, i});
            begin = i;
        }
        current = face;
        i += n;
    }
    runs.push_back({current, begin, utf8.size()});
    return runs;
}

// fontconfig's width for the flags' width keyword.
int FontWidth(std::int32_t flags) {
    constexpr int kWidths[] = {100, 50, 63, 75, 87, 100, 113, 125, 150, 200};
    const auto index = static_cast<std::size_t>((flags & kVkTextWidthMask) >> 12);
    return index < std::size(kWidths) ? kWidths[index] : 100;
}

// A run of one face and one direction.
struct DirectedRun {
    cairo_font_face_t* face;
    std::size_t begin;
    std::size_t end;
    hb_direction_t direction;
};

// The face runs cut where the embedding level changes, in the order they
// are shown. Text without right-to-left characters in a left-to-right line
// is left to the shaper's guess, run by run, as one level.
std::vector<DirectedRun> DirectedRuns(const std::vector<FaceRun>& runs, const std::string& utf8,
                                      std::int32_t flags) {
    const bool rtl = (flags & kVkTextRightToLeft) != 0;
    const bool override = (flags & kVkTextBidiOverride) != 0;
    std::vector<DirectedRun> out;
    if (!rtl && !override && !MayHoldRightToLeft(utf8)) {
        out.reserve(runs.size());
        for (const FaceRun& r : runs)
            out.push_back({r.face, r.begin, r.end, HB_DIRECTION_INVALID});
        return out;
    }
    const std::vector<std::uint8_t> levels = BidiLevels(utf8, rtl, override);
    std::vector<std::uint8_t> runLevels;
    for (const FaceRun& r : runs) {
        std::size_t begin = r.begin;
        for (std::size_t i = r.begin; i <= r.end; ++i) {
            if (i == r.end || levels[i] != levels[begin]) {
                if (i > begin) {
                    out.push_back({r.face, begin, i,
                                   levels[begin] % 2 == 1 ? HB_DIRECTION_RTL : HB_DIRECTION_LTR});
                    runLevels.push_back(levels[begin]);
                }
                begin = i;
            }
        }
    }
    std::vector<DirectedRun> shown;
    shown.reserve(out.size());
    for (const std::size_t i : VisualOrder(runLevels))
        shown.push_back(out[i]);
    return shown;
}

CairoScaledFont MeasuringFont(cairo_font_face_t* face) {
    cairo_matrix_t fm, ctm;
    cairo_matrix_init_scale(&fm, kLayoutEm, kLayoutEm);
    cairo_matrix_init_identity(&ctm);
    const CairoFontOptions options = LinearMetrics();
    return CairoScaledFont(cairo_scaled_font_create(face, &fm, &ctm, options.get()));
}

// Lays utf8[begin, end) out in `face` at the measuring size from `x`;
// false when the face cannot measure.
bool LayRun(FontCache& fonts, cairo_font_face_t* face, const std::string& utf8, std::size_t begin,
            std::size_t end, double x, const Spacing& spacing, GlyphRun& run, double& advance,
            hb_direction_t direction = HB_DIRECTION_INVALID, const char* language = nullptr,
            const ShapeOptions& options = ShapeOptions{}) {
    run.face = face;
    run.scale = options.scale;
    if (hb_font_t* shaper = fonts.Shaper(face)) {
        advance = Shape(shaper, utf8, begin, end, x, spacing, run.refGlyphs, run.refMiddles,
                        direction, language, options);
        return true;
    }
    const CairoScaledFont font = MeasuringFont(face);
    cairo_scaled_font_t* sf = font.get();
    bool done = false;
    cairo_glyph_t* glyphs = nullptr;
    int count = 0;
    if (cairo_scaled_font_status(sf) == CAIRO_STATUS_SUCCESS &&
        cairo_scaled_font_text_to_glyphs(sf, x, 0, utf8.data() + begin,
                                         static_cast<int>(end - begin), &glyphs, &count, nullptr,
                                         nullptr, nullptr) == CAIRO_STATUS_SUCCESS) {
        const CairoPtr<cairo_glyph_t> owned(glyphs);
        cairo_text_extents_t te;
        cairo_scaled_font_glyph_extents(sf, glyphs, count, &te);
        advance = te.x_advance;
        run.refGlyphs.assign(glyphs, glyphs + count);
        // Without a shaper each glyph is taken as a character of its own,
        // reaching to the next one.
        run.refMiddles.resize(run.refGlyphs.size());
        for (std::size_t i = 0; i < run.refGlyphs.size(); ++i) {
            const double next = i + 1 < run.refGlyphs.size() ? run.refGlyphs[i + 1].x : x + advance;
            run.refMiddles[i] = (run.refGlyphs[i].x + next) / 2.0;
        }
        done = true;
    }
    return done;
}

// Whether the face's substitutions include the feature `tag`.
bool HasFeature(hb_font_t* shaper, hb_tag_t tag) {
    if (!shaper)
        return false;
    hb_face_t* face = hb_font_get_face(shaper);
    hb_tag_t tags[64];
    for (unsigned start = 0;;) {
        unsigned count = std::size(tags);
        const unsigned total =
            hb_ot_layout_table_get_feature_tags(face, HB_OT_TAG_GSUB, start, &count, tags);
        for (unsigned i = 0; i < count; ++i) {
            if (tags[i] == tag)
                return true;
        }
        start += count;
        if (count == 0 || start >= total)
            return false;
    }
}

// The axis positions `features` ask for.
std::vector<hb_variation_t> AxesOf(const VkTextFeatures& features) {
    std::vector<hb_variation_t> axes;
    const std::int32_t count = features.axisCount;  // a copy: the record is packed
    for (std::int32_t i = 0; i < std::clamp<std::int32_t>(count, 0, kVkMaxTextAxes); ++i) {
        const std::uint32_t tag = features.axes[i].tag;
        const float value = features.axes[i].value;
        axes.push_back({tag, value});
    }
    return axes;
}

// The shaping options of `features`. Small capitals are the face's own
// where it has them; else `utf8`'s lower-case letters become capitals in
// `shown`, marked in `reduced`, and true is returned (the characters shown
// are then `shown`).
bool ApplyFeatures(const VkTextFeatures& features, hb_font_t* shaper, const std::string& utf8,
                   ShapeOptions& options, std::string& shown, std::vector<std::uint8_t>& reduced) {
    const auto feature = [](hb_tag_t tag, std::uint32_t value) {
        return hb_feature_t{tag, value, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END};
    };
    if ((features.flags & kVkTextNoKerning) != 0)
        options.features.push_back(feature(HB_TAG('k', 'e', 'r', 'n'), 0));
    if ((features.flags & kVkTextSmallCaps) == 0)
        return false;
    if (HasFeature(shaper, HB_TAG('s', 'm', 'c', 'p'))) {
        options.features.push_back(feature(HB_TAG('s', 'm', 'c', 'p'), 1));
        return false;
    }
    shown = utf8;
    return ToSmallCapitals(shown, reduced);
}

// A run cut where synthesised small capitals start or end, in the order
// shown: [begin, end) and whether it is drawn at the reduced size.
std::vector<std::tuple<std::size_t, std::size_t, bool>> SizePieces(
    const DirectedRun& run, const std::vector<std::uint8_t>& reduced) {
    std::vector<std::tuple<std::size_t, std::size_t, bool>> pieces;
    if (reduced.empty()) {
        pieces.emplace_back(run.begin, run.end, false);
        return pieces;
    }
    std::size_t begin = run.begin;
    for (std::size_t i = run.begin + 1; i <= run.end; ++i) {
        if (i == run.end || reduced[i] != reduced[begin]) {
            pieces.emplace_back(begin, i, reduced[begin] != 0);
            begin = i;
        }
    }
    if (run.direction == HB_DIRECTION_RTL)
        std::reverse(pieces.begin(), pieces.end());
    return pieces;
}

// Places each glyph of the laid-out line on `path`: its character's middle
// on the line, raised off it by `lift`, turned with the line and then by
// `turn` degrees (clockwise) about that middle; with `stretch` the glyphs
// and their advances stretched along the line by it. Characters whose middle falls off
// the line are left out. Decorations follow the line character by
// character: each character's share of them is a straight piece under its
// middle, turned with the line there (not with `turn`), as browsers draw them.
void SetAlongPath(TextLayout& L, const TextPath& path, double lift, double turn, double stretch) {
    L.onPath = true;
    const bool decorated = L.underline || L.overline || L.lineThrough;
    const double k = L.refScale;
    const double extra = turn * std::numbers::pi / 180.0;
    const double ct = std::cos(extra);
    const double st = std::sin(extra);
    std::vector<GlyphRun> kept;
    // Where the current character's advance starts along the line (runs are
    // laid one after another in the order they are shown).
    double characterStart = 0.0;
    double lastMiddle = std::numeric_limits<double>::quiet_NaN();
    for (GlyphRun& run : L.runs) {
        GlyphRun out;
        out.face = run.face;
        for (std::size_t i = 0; i < run.glyphs.size(); ++i) {
            const double middle = run.refMiddles[i] * k;
            const bool startsCharacter = !(middle == lastMiddle);
            double width = 0.0;
            if (startsCharacter) {
                width = std::max(0.0, 2.0 * (middle - characterStart));
                characterStart += width;
                lastMiddle = middle;
            }
            Pt p;
            double angle = 0.0;
            if (!path.At(path.offset() + middle * stretch, p, angle))
                continue;
            const double c = std::cos(angle);
            const double s = std::sin(angle);
            if (decorated && startsCharacter && width > 0.0)
                L.pathSpans.push_back(
                    {{c, s, -s, c, p.x + s * lift, p.y - c * lift}, width * stretch});
            // The glyph, raised, turns by both about its character's middle
            // on the line (a raised glyph turns off its place, as browsers
            // turn it).
            const double ox = (run.glyphs[i].x - middle) * stretch;
            const double oy = run.glyphs[i].y - lift;
            const double gc = c * ct - s * st;
            const double gs = s * ct + c * st;
            out.placed.push_back({gc * stretch, gs * stretch, -gs, gc, p.x + gc * ox - gs * oy,
                                  p.y + gs * ox + gc * oy});
            cairo_glyph_t g = run.glyphs[i];
            g.x = 0.0;
            g.y = 0.0;
            out.glyphs.push_back(g);
            g = run.refGlyphs[i];
            g.x = 0.0;
            g.y = 0.0;
            out.refGlyphs.push_back(g);
            out.refMiddles.push_back(run.refMiddles[i]);
        }
        if (!out.glyphs.empty())
            kept.push_back(std::move(out));
    }
    L.runs = std::move(kept);
}

}  // namespace

bool TextPath::Set(double offset, const VkTextPathPoint* points, std::int32_t count) {
    offset_ = offset;
    points_.clear();
    walked_.clear();
    starts_.clear();
    if (!std::isfinite(offset))
        return false;
    points_.reserve(static_cast<std::size_t>(count));
    walked_.reserve(static_cast<std::size_t>(count));
    starts_.reserve(static_cast<std::size_t>(count));
    double walked = 0.0;
    for (std::int32_t i = 0; i < count; ++i) {
        const Pt p{points[i].x, points[i].y};
        if (!std::isfinite(p.x) || !std::isfinite(p.y))
            return false;
        const bool starts = i == 0 || points[i].move != 0;
        if (!starts) {
            // sqrt rather than hypot (slow, and run for every point): squares
            // that overflow make the walk infinite, which fails below.
            const double dx = p.x - points_.back().x;
            const double dy = p.y - points_.back().y;
            walked += std::sqrt(dx * dx + dy * dy);
        }
        if (!std::isfinite(walked))
            return false;
        points_.push_back(p);
        walked_.push_back(walked);
        starts_.push_back(starts ? 1 : 0);
    }
    return true;
}

bool TextPath::At(double distance, Pt& point, double& angle) const {
    if (points_.size() < 2 || !(distance >= 0.0) || distance > length())
        return false;
    // The first segment whose end lies at or beyond `distance`, among those
    // that are walked (they end at a point that does not start a piece) and
    // have a length.
    auto it = std::lower_bound(walked_.begin() + 1, walked_.end(), distance);
    auto i = static_cast<std::size_t>(it - walked_.begin());
    while (i < points_.size() && (starts_[i] != 0 || walked_[i] == walked_[i - 1]))
        ++i;
    if (i >= points_.size())
        return false;
    const Pt a = points_[i - 1];
    const Pt b = points_[i];
    const double span = walked_[i] - walked_[i - 1];
    const double t = std::clamp((distance - walked_[i - 1]) / span, 0.0, 1.0);
    point = {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
    angle = std::atan2(b.y - a.y, b.x - a.x);
    return true;
}

std::unique_ptr<TextLayout> LayOutText(FontCache& fonts, const TextObject& r,
                                       const std::string& text, const VkFullText* full,
                                       const char* families, const TextPath* path,
                                       const char* language, const VkTextFeatures* features) {
    auto layout = std::make_unique<TextLayout>();
    TextLayout& L = *layout;
    const double size = full ? full->fontSize : std::fabs(r.fontSize);
    const bool sized = std::isfinite(size) && size > 0.0;

    if (sized && !text.empty()) {
        const std::string family = !full      ? FamilyFor(r.font.lfFaceName)
                                   : families ? std::string(families)
                                   : (full->flags & kVkTextDefaultFamily) != 0
                                       ? std::string("serif")
                                       : FamilyFor(r.font.lfFaceName);
        const int weight = r.font.lfWeight;
        const bool italic = r.font.lfItalic != 0;
        // The full profile's width, and slant made where the family lacks it.
        const int width = full ? FontWidth(full->flags) : 100;
        const bool synthesize = full != nullptr;
        // A variable face stands at the axis positions the features ask for.
        const std::vector<hb_variation_t> axes =
            full && features ? AxesOf(*features) : std::vector<hb_variation_t>();
        cairo_font_face_t* primary = fonts.Face(family, weight, italic, width, synthesize, &axes);
        const CairoScaledFont measuring = MeasuringFont(primary);
        cairo_scaled_font_t* sf = measuring.get();
        const std::string utf8 = TextAsUtf8(text);
        const double k = size / kLayoutEm;
        bool laidOut = false;
        // Text along a line stays horizontal on it.
        const bool vertical = full && (full->flags & kVkTextVertical) != 0 && !path;
        double advance = 0.0;
        if (cairo_scaled_font_status(sf) == CAIRO_STATUS_SUCCESS) {
            laidOut = true;
            if (full) {
                // Faces character by character, spacing in measuring units.
                const Spacing spacing{full->letterSpacing / k, full->wordSpacing / k};
                // Kerning, small capitals and axes as the features say; the
                // characters shown may be capitals made for small ones.
                ShapeOptions options;
                std::string shown;
                std::vector<std::uint8_t> reduced;
                const bool synthetic = features && ApplyFeatures(*features, fonts.Shaper(primary),
                                                                 utf8, options, shown, reduced);
                const std::string& text8 = synthetic ? shown : utf8;
                const std::vector<FaceRun> faceRuns =
                    FaceRuns(fonts, text8, family, weight, italic, width, synthesize, primary);
                if (vertical) {
                    // Vertical text takes no font features (its capitals
                    // made for small ones are not shown).
                    cairo_font_extents_t fe;
                    cairo_scaled_font_extents(sf, &fe);
                    std::vector<FaceSpan> spans;
                    spans.reserve(faceRuns.size());
                    for (const FaceRun& fr : faceRuns)
                        spans.push_back({fr.face, fr.begin, fr.end});
                    const VerticalSetting setting{kLayoutEm, spacing.letter, spacing.word,
                                                  fe.ascent, fe.descent,     full->flags,
                                                  language};
                    advance = LayOutVertical(fonts, utf8, spans, setting, k, L.runs);
                }
                // Runs of one face and one embedding level, shown in the
                // bidirectional algorithm's order, each shaped in its
                // level's direction.
                const std::vector<DirectedRun> directed =
                    vertical ? std::vector<DirectedRun>()
                             : DirectedRuns(faceRuns, text8, full->flags);
                for (const DirectedRun& fr : directed) {
                    for (const auto& [begin, end, small] : SizePieces(fr, reduced)) {
                        options.scale = small ? SmallCapScale(size) : 1.0;
                        GlyphRun run;
                        double a = 0.0;
                        if (LayRun(fonts, fr.face, text8, begin, end, advance, spacing, run, a,
                                   fr.direction, language, options)) {
                            advance += a;
                            if (!run.refGlyphs.empty())
                                L.runs.push_back(std::move(run));
                        }
                    }
                }
            } else {
                GlyphRun run;
                laidOut =
                    LayRun(fonts, primary, utf8, 0, utf8.size(), 0.0, Spacing{}, run, advance);
                if (laidOut)
                    L.runs.push_back(std::move(run));
            }
        }
        if (laidOut) {
            cairo_font_extents_t fe;
            cairo_scaled_font_extents(sf, &fe);
            L.size = size;
            L.advance = advance * k;
            L.ascent = fe.ascent * k;
            L.descent = fe.descent * k;
            L.refScale = k;
            for (GlyphRun& run : L.runs) {
                run.glyphs = run.refGlyphs;
                for (auto& g : run.glyphs) {
                    g.x *= k;
                    g.y *= k;
                }
            }
            L.underlineOffset = 0.1 * size;
            L.underlineThickness = 0.05 * size;
            L.strikeOffset = 0.3 * size;
            L.strikeThickness = L.underlineThickness;
            if (FT_Face ft = cairo_ft_scaled_font_lock_face(sf)) {
                if (ft->units_per_EM > 0 && ft->underline_thickness > 0) {
                    L.underlineOffset = -ft->underline_position * size / ft->units_per_EM;
                    L.underlineThickness = ft->underline_thickness * size / ft->units_per_EM;
                    L.strikeThickness = L.underlineThickness;
                }
                const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(ft, FT_SFNT_OS2));
                // The x-height as the face says it, else as its "x" stands.
                L.xHeight = 0.5 * size;
                if (ft->units_per_EM > 0 && os2 && os2->version != 0xFFFF && os2->version >= 2 &&
                    os2->sxHeight > 0) {
                    L.xHeight = os2->sxHeight * size / ft->units_per_EM;
                } else if (ft->units_per_EM > 0 && FT_Load_Char(ft, 'x', FT_LOAD_NO_SCALE) == 0 &&
                           ft->glyph->metrics.horiBearingY > 0) {
                    L.xHeight = static_cast<double>(ft->glyph->metrics.horiBearingY) * size /
                                ft->units_per_EM;
                }
                if (ft->units_per_EM > 0 && os2 && os2->version != 0xFFFF &&
                    os2->yStrikeoutSize > 0) {
                    L.strikeOffset = os2->yStrikeoutPosition * size / ft->units_per_EM;
                    L.strikeThickness = os2->yStrikeoutSize * size / ft->units_per_EM;
                }
                cairo_ft_scaled_font_unlock_face(sf);
            }
        }
    }
    L.underline = r.font.lfUnderline != 0;
    // A right-to-left line starts at its right end (its lower end when
    // vertical: the anchors swap, as browsers swap them).
    const std::int32_t anchor = full && (full->flags & kVkTextRightToLeft) != 0 ? 2 - full->anchor
                                : full                                          ? full->anchor
                                : (r.textFlags & 3) == 1                        ? 2
                                : (r.textFlags & 3) == 2                        ? 1
                                                                                : 0;
    double shift = 0.0;
    switch (anchor) {
        case 2:
            shift = -L.advance;
            break;  // end
        case 1:
            shift = -L.advance / 2.0;
            break;  // middle
        default:
            break;  // start
    }
    if (full) {
        L.exact = true;
        const double half = (L.ascent + L.descent) / 2.0;
        double raise = (full->flags & kVkTextSuper) != 0 ? half
                       : (full->flags & kVkTextSub) != 0 ? -half
                                                         : 0.0;
        // The baseline the anchor's y names, from the face's metrics as
        // browsers take them.
        switch (full->flags & kVkTextBaselineMask) {
            case kVkTextBaselineMiddle:
                raise -= L.xHeight / 2.0;
                break;
            case kVkTextBaselineCentral:
                raise -= (L.ascent - L.descent) / 2.0;
                break;
            case kVkTextBaselineHanging:
                raise -= 0.8 * L.ascent;
                break;
            case kVkTextBaselineMathematical:
                raise -= 0.5 * L.ascent;
                break;
            case kVkTextBaselineTop:
                raise -= L.ascent;
                break;
            case kVkTextBaselineBottom:
                raise += L.descent;
                break;
            default:
                break;
        }
        L.underline = (full->decoration & kVkTextUnderline) != 0;
        L.overline = (full->decoration & kVkTextOverline) != 0;
        L.lineThrough = (full->decoration & kVkTextLineThrough) != 0;
        // The record is packed: its doubles are read one by one, never
        // through a pointer that would assume their alignment.
        const Affine matrix{full->matrix[0], full->matrix[1], full->matrix[2],
                            full->matrix[3], full->matrix[4], full->matrix[5]};
        if ((full->flags & kVkTextVertical) != 0 && !path) {
            // Down the line from the anchor. Its glyphs' middles stand on
            // the line (the central baseline); a baseline shift moves them
            // right, and another dominant baseline puts that one on the
            // line instead, as browsers move them. Decorations run beside
            // it as along a horizontal line turned a quarter clockwise, on
            // the baseline of the turned glyphs (overline on the right), the
            // underline just left of the em box, as browsers draw them.
            L.onPath = true;
            // Sideways lines stand on the alphabetic baseline, the others
            // on the central one.
            const bool sideways = (full->flags & kVkTextSideways) != 0;
            const double across = full->baselineShift + raise +
                                  ((full->flags & kVkTextBaselineMask) != 0 && !sideways
                                       ? (L.ascent - L.descent) / 2.0
                                       : 0.0);
            L.toDrawing = matrix.Then(Affine::Translation(full->x, full->y))
                              .Then(Affine::Rotation(full->rotate))
                              .Then(Affine::Translation(across, shift));
            const double baseline = sideways ? 0.0 : -(L.ascent - L.descent) / 2.0;
            if ((L.underline || L.overline || L.lineThrough) && L.advance > 0.0) {
                if (!sideways)
                    L.underlineOffset = baseline + (L.size + L.underlineThickness) / 2.0;
                L.pathSpans.push_back(
                    {{0.0, 1.0, -1.0, 0.0, baseline, L.advance / 2.0}, L.advance});
                const double left = baseline - L.underlineOffset - L.underlineThickness;
                for (Pt p : {Pt{left, 0}, Pt{left, L.advance}, Pt{baseline + L.ascent, 0},
                             Pt{baseline + L.ascent, L.advance}}) {
                    L.box.Add(L.toDrawing.Apply(p));
                }
            }
            // Whether every glyph stands upright, or every one is turned.
            bool upright = true;
            bool turned = true;
            for (const GlyphRun& run : L.runs) {
                for (const Affine& placed : run.placed) {
                    upright = upright && placed.xx == 1.0 && placed.yx == 0.0 && placed.xy == 0.0 &&
                              placed.yy == 1.0;
                    turned = turned && placed.xx == 0.0 && placed.yx == 1.0 && placed.xy == -1.0 &&
                             placed.yy == 0.0;
                    for (Pt p : {Pt{0, -L.ascent}, Pt{L.size, -L.ascent}, Pt{0, L.descent},
                                 Pt{L.size, L.descent}}) {
                        L.box.Add(L.toDrawing.Apply(placed.Apply(p)));
                    }
                }
            }
            if (upright && L.pathSpans.empty()) {
                // Only upright glyphs and no decoration: they stand where
                // their placements move them, drawn as any line of glyphs
                // is (by masks where they can), without an outline a glyph.
                L.onPath = false;
                for (GlyphRun& run : L.runs) {
                    for (std::size_t i = 0; i < run.placed.size(); ++i) {
                        run.glyphs[i].x = run.placed[i].tx;
                        run.glyphs[i].y = run.placed[i].ty;
                        run.refGlyphs[i].x = run.placed[i].tx / L.refScale;
                        run.refGlyphs[i].y = run.placed[i].ty / L.refScale;
                    }
                    run.placed.clear();
                }
            } else if (turned) {
                // Only turned glyphs: a horizontal line on the turned
                // baseline, the whole of it turned a quarter clockwise, drawn
                // (decorations too) as any line is.
                L.onPath = false;
                L.pathSpans.clear();
                const Affine turn{0.0, 1.0, -1.0, 0.0, baseline, 0.0};
                for (GlyphRun& run : L.runs) {
                    for (std::size_t i = 0; i < run.placed.size(); ++i) {
                        // The glyph's origin on the vertical line, back on
                        // the horizontal one: along it x, below it y.
                        const double along = run.placed[i].ty;
                        const double below = baseline - run.placed[i].tx;
                        run.glyphs[i].x = along;
                        run.glyphs[i].y = below;
                        run.refGlyphs[i].x = along / L.refScale;
                        run.refGlyphs[i].y = below / L.refScale;
                    }
                    run.placed.clear();
                }
                L.toDrawing = L.toDrawing.Then(turn);
                const double below = std::max(L.descent, L.underlineOffset + L.underlineThickness);
                L.box = Box{};
                for (Pt p : {Pt{0, -L.ascent}, Pt{L.advance, -L.ascent}, Pt{0, below},
                             Pt{L.advance, below}}) {
                    L.box.Add(L.toDrawing.Apply(p));
                }
            }
            if (L.box.Empty())
                L.box.Add(L.toDrawing.Apply(Pt{0, 0}));
            return layout;
        }
        if (path) {
            const float stretch = features ? features->stretch : 0.0f;
            SetAlongPath(L, *path, full->baselineShift + raise, full->rotate,
                         stretch > 0.0f ? stretch : 1.0);
            L.toDrawing = matrix;
            for (const GlyphRun& run : L.runs) {
                for (const Affine& placed : run.placed) {
                    for (Pt p : {Pt{0, -L.ascent}, Pt{L.size, -L.ascent}, Pt{0, L.descent},
                                 Pt{L.size, L.descent}}) {
                        L.box.Add(matrix.Apply(placed.Apply(p)));
                    }
                }
            }
            if (L.box.Empty())
                L.box.Add(matrix.Apply(Pt{0, 0}));
            return layout;
        }
        L.toDrawing = matrix.Then(Affine::Translation(full->x, full->y))
                          .Then(Affine::Rotation(full->rotate))
                          .Then(Affine::Translation(shift, -full->baselineShift - raise));
    } else {
        double angle = r.font.lfEscapement / 10.0;
        L.toDrawing = Affine::Translation(r.anchor.x, r.anchor.y)
                          .Then(Affine::Rotation(angle))
                          .Then(Affine::Scaling(1.0, -1.0))
                          .Then(Affine::Translation(shift, 0.0));
    }
    for (Pt p :
         {Pt{0, -L.ascent}, Pt{L.advance, -L.ascent}, Pt{0, L.descent}, Pt{L.advance, L.descent}}) {
        L.box.Add(L.toDrawing.Apply(p));
    }
    if (L.box.Empty())
        L.box.Add(full ? L.toDrawing.Apply(Pt{0, 0}) : Pt{r.anchor.x, r.anchor.y});
    return layout;
}

void MakeGlyphOutline(TextLayout& L) {
    if (L.outlineMade)
        return;
    L.outlineMade = true;
    if (L.runs.empty())
        return;
    const CairoSurface scratch(cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1));
    const CairoContext context(cairo_create(scratch.get()));
    cairo_t* cr = context.get();
    cairo_set_font_options(cr, LinearMetrics().get());
    for (const GlyphRun& run : L.runs) {
        cairo_set_font_face(cr, run.face);
        cairo_set_font_size(cr, kLayoutEm * run.scale);
        if (!L.onPath) {
            cairo_glyph_path(cr, run.refGlyphs.data(), static_cast<int>(run.refGlyphs.size()));
            continue;
        }
        // Each glyph's outline is taken once, upright, and copied under the
        // placement of every glyph that shows it (mapped from measuring
        // units and back: the outline stays in measuring units of the local
        // frame). Asking cairo for the outline under each turn would make a
        // scaled font for every glyph.
        cairo_new_path(cr);
        std::map<unsigned long, std::vector<cairo_path_data_t>> upright;
        const double k = L.refScale;
        // Every glyph's outline first, so that the whole outline is made
        // in one block (growing it glyph by glyph copied it over and over).
        std::vector<const std::vector<cairo_path_data_t>*> sources(run.refGlyphs.size());
        std::size_t total = 0;
        for (std::size_t i = 0; i < run.refGlyphs.size(); ++i) {
            auto [it, fresh] = upright.try_emplace(run.refGlyphs[i].index);
            if (fresh) {
                cairo_glyph_t g = run.refGlyphs[i];
                g.x = g.y = 0.0;
                cairo_new_path(cr);
                cairo_glyph_path(cr, &g, 1);
                const CairoPath one(cairo_copy_path(cr));
                if (one->status == CAIRO_STATUS_SUCCESS && one->num_data > 0)
                    it->second.assign(one->data, one->data + one->num_data);
            }
            sources[i] = &it->second;
            total += it->second.size();
        }
        L.refOutline.reserve(L.refOutline.size() + total);
        L.glyphOutlines.reserve(L.glyphOutlines.size() + run.refGlyphs.size());
        for (std::size_t i = 0; i < run.refGlyphs.size(); ++i) {
            const Affine& p = run.placed[i];
            const Affine m{p.xx, p.yx, p.xy, p.yy, p.tx / k, p.ty / k};
            const std::vector<cairo_path_data_t>& source = *sources[i];
            TextLayout::GlyphOutline spans;
            spans.begin = L.refOutline.size();
            for (std::size_t d = 0; d < source.size(); d += source[d].header.length) {
                const cairo_path_data_t& head = source[d];
                if (head.header.length <= 0)
                    break;
                L.refOutline.push_back(head);
                for (int q = 1; q < head.header.length && d + q < source.size(); ++q) {
                    const Pt at = m.Apply({source[d + q].point.x, source[d + q].point.y});
                    cairo_path_data_t point;
                    point.point.x = at.x;
                    point.point.y = at.y;
                    L.refOutline.push_back(point);
                    spans.box.Add(at);
                }
            }
            spans.end = L.refOutline.size();
            if (spans.end > spans.begin)
                L.glyphOutlines.push_back(spans);
        }
        cairo_new_path(cr);
    }
    if (L.onPath)
        return;
    const CairoPath path(cairo_copy_path(cr));
    if (path->status == CAIRO_STATUS_SUCCESS && path->num_data > 0) {
        L.refOutline.assign(path->data, path->data + path->num_data);
    }
}

}  // namespace svgf::vk
