/*
 * Turns a text record into positioned glyphs, metrics, a box and a map into the drawing, and on
 * request into an outline. LayOutText gets a face from FontCache, which matches it through
 * fontconfig on first use and keeps it with its HarfBuzz shaper. Glyphs are measured at one fixed
 * em size without hinting and then scaled to the record's size. The unscaled glyphs stay in the
 * layout, because MakeGlyphOutline later draws its path from them at the measuring size.
 */
#include "hostlib/vector/text_layout.h"

#include <cairo-ft.h>
#include <fontconfig/fontconfig.h>

#include <cmath>
#include <cstring>
#include <mutex>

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

// The caller destroys the returned options. Layout and outline both use them, so that their glyph
// shapes and positions agree.
cairo_font_options_t* LinearMetrics() {
    cairo_font_options_t* o = cairo_font_options_create();
    cairo_font_options_set_hint_style(o, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(o, CAIRO_HINT_METRICS_OFF);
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
cairo_font_face_t* FaceForFile(FcPattern* match) {
    // The string belongs to the pattern: it is not freed here and is valid only while `match`
    // lives.
    FcChar8* file = nullptr;
    int index = 0;
    if (FcPatternGetString(match, FC_FILE, 0, &file) != FcResultMatch || file == nullptr)
        return nullptr;
    FcPatternGetInteger(match, FC_INDEX, 0, &index);
    FT_Face ft = nullptr;
    {
        FreeTypeFaces& faces = Library();
        const std::lock_guard<std::mutex> lock(faces.mutex);
        // The library is opened at first need, under the lock. A failed start leaves the handle
        // null, so the next call tries again.
        if (!faces.library && FT_Init_FreeType(&faces.library) != 0) {
            faces.library = nullptr;
            return nullptr;
        }
        if (FT_New_Face(faces.library, reinterpret_cast<const char*>(file), index, &ft) != 0)
            return nullptr;
    }
    // Cairo does not take ownership of the FreeType face by itself; the user data ties its release
    // to the font face. Until that is attached the face is still ours, so the failure path
    // destroys Cairo's object first and then releases the FreeType face.
    cairo_font_face_t* face = cairo_ft_font_face_create_for_ft_face(ft, 0);
    if (cairo_font_face_status(face) != CAIRO_STATUS_SUCCESS ||
        cairo_font_face_set_user_data(face, &kFreeTypeFaceKey, ft, ReleaseFreeTypeFace) !=
            CAIRO_STATUS_SUCCESS) {
        cairo_font_face_destroy(face);
        ReleaseFreeTypeFace(ft);
        return nullptr;
    }
    FcBool embolden = FcFalse;
    // fontconfig sets this when bold was wanted but the matched font has no bold of its own, so
    // Cairo has to thicken the glyphs.
    if (FcPatternGetBool(match, FC_EMBOLDEN, 0, &embolden) == FcResultMatch && embolden)
        cairo_ft_font_face_set_synthesize(face, CAIRO_FT_SYNTHESIZE_BOLD);
    return face;
}

// A shaping font for the font file of a match, scaled in font units.
hb_font_t* ShaperFor(FcPattern* match) {
    FcChar8* file = nullptr;
    int index = 0;
    if (FcPatternGetString(match, FC_FILE, 0, &file) != FcResultMatch || file == nullptr)
        return nullptr;
    FcPatternGetInteger(match, FC_INDEX, 0, &index);
    hb_blob_t* blob = hb_blob_create_from_file_or_fail(reinterpret_cast<const char*>(file));
    if (!blob)
        return nullptr;
    // FreeType keeps the face number in the low 16 bits and a variable font's named instance above
    // them, so an index of 0x20001 gives face 1.
    hb_face_t* face = hb_face_create(blob, static_cast<unsigned>(std::max(index, 0) & 0xFFFF));
    // HarfBuzz objects are reference counted: the face keeps the blob and the font keeps the face,
    // so the local references can go at once.
    hb_blob_destroy(blob);
    const unsigned upem = hb_face_get_upem(face);
    hb_font_t* font = hb_font_create(face);
    hb_face_destroy(face);
    // With the scale equal to the units per em, positions come out in font units, which Shape
    // converts by reading this scale back.
    hb_font_set_scale(font, static_cast<int>(upem), static_cast<int>(upem));
    return font;
}

// The caller owns the returned face and the shaper. The shaper is null when none could be made,
// and the text is then laid out by Cairo alone.
cairo_font_face_t* MatchFace(const std::string& family, int weight, bool italic,
                             hb_font_t** shaper) {
    FcPattern* pattern = FcPatternCreate();
    if (!pattern)
        throw std::bad_alloc();
    // A family list ("Times,serif", "'DejaVu Sans', sans-serif") is asked
    // for family by family, in order, quotes and surrounding spaces taken off.
    for (std::size_t start = 0; start <= family.size();) {
        // For "a,b" the pieces start at 0 and 2, and the next start, 4, is past the size of 3 and
        // ends the loop. Empty pieces are skipped below.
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
    // A weight of 0 or less is left out of the request, so fontconfig's default applies.
    if (weight > 0) {
        FcPatternAddDouble(pattern, FC_WEIGHT, FcWeightFromOpenTypeDouble(std::min(weight, 1000)));
    }
    if (italic)
        FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ITALIC);
    // fontconfig expects both substitutions before a match; without them the configured aliases
    // and defaults would not take part.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    cairo_font_face_t* face = nullptr;
    *shaper = nullptr;
    if (match) {
        // Our own opening comes first; Cairo's opening by pattern is the fallback when the file
        // cannot be opened that way.
        face = FaceForFile(match);
        if (!face)
            face = cairo_ft_font_face_create_for_pattern(match);
        // The shaper must come from the same match as the face, because its glyph indexes have
        // meaning only within that font file.
        if (face && cairo_font_face_status(face) == CAIRO_STATUS_SUCCESS)
            *shaper = ShaperFor(match);
        FcPatternDestroy(match);
    }
    // The toy face may be another font, so a shaper made for the match is dropped along with the
    // failed face.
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

// Shapes the text (kerning, ligatures, marks) into glyphs at the measuring
// size; the glyphs are allocated with cairo_glyph_allocate.
bool Shape(hb_font_t* shaper, const std::string& utf8, cairo_glyph_t** glyphs, int* count,
           double* advance) {
    hb_buffer_t* buffer = hb_buffer_create();
    hb_buffer_add_utf8(buffer, utf8.data(), static_cast<int>(utf8.size()), 0,
                       static_cast<int>(utf8.size()));
    // Script, direction and language are derived from the text, since the record's text is passed
    // without them.
    hb_buffer_guess_segment_properties(buffer);
    hb_shape(shaper, buffer, nullptr, 0);
    unsigned n = 0;
    const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buffer, &n);
    // Both arrays belong to the buffer, so it must live until the loop below has copied them.
    const hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buffer, nullptr);
    int xScale = 0;
    int yScale = 0;
    hb_font_get_scale(shaper, &xScale, &yScale);
    // Converts font units to the measuring size: at 2048 units per em the factor is 0.125, and an
    // advance of 1024 becomes 128.
    const double k = xScale > 0 ? kLayoutEm / xScale : 0.0;
    *glyphs = cairo_glyph_allocate(static_cast<int>(std::max(n, 1u)));
    // At least one glyph is requested, because cairo_glyph_allocate returns null for zero and an
    // empty result would look like a lack of memory.
    if (!*glyphs) {
        hb_buffer_destroy(buffer);
        throw std::bad_alloc();
    }
    // The pen moves in font units with y up; the glyphs' y is negated because Cairo's runs down.
    // Offsets shift a single glyph without moving the pen.
    double x = 0.0;
    double y = 0.0;
    // Right-to-left runs come out in visual order already.
    for (unsigned i = 0; i < n; ++i) {
        (*glyphs)[i].index = info[i].codepoint;
        (*glyphs)[i].x = (x + pos[i].x_offset) * k;
        (*glyphs)[i].y = -(y + pos[i].y_offset) * k;
        x += pos[i].x_advance;
        y += pos[i].y_advance;
    }
    *count = static_cast<int>(n);
    *advance = x * k;
    hb_buffer_destroy(buffer);
    return true;
}

}  // namespace

// The shapers are destroyed through `faces_`; `shapers_` holds the same pointers for lookup and
// must not release them again.
FontCache::~FontCache() {
    for (auto& [key, matched] : faces_) {
        cairo_font_face_destroy(matched.face);
        if (matched.shaper)
            hb_font_destroy(matched.shaper);
    }
}

hb_font_t* FontCache::Shaper(cairo_font_face_t* face) const {
    const auto it = shapers_.find(face);
    return it == shapers_.end() ? nullptr : it->second;
}

// The cache keeps ownership, so callers must not destroy the result. The family is normalised
// before the lookup, which lets an empty name and "sansserif" share one entry.
cairo_font_face_t* FontCache::Face(const LOGFONT& font) {
    std::string family = FamilyFor(font.lfFaceName);
    const int weight = font.lfWeight;
    const bool italic = font.lfItalic != 0;
    auto key = std::make_tuple(family, weight, italic);
    auto it = faces_.find(key);
    if (it != faces_.end())
        return it->second.face;
    Matched matched;
    matched.face = MatchFace(family, weight, italic, &matched.shaper);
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

// A size that is zero or not finite, an empty text or a font failure yields a layout without
// glyphs; the map and the box are still set.
std::unique_ptr<TextLayout> LayOutText(FontCache& fonts, const TextObject& r,
                                       const std::string& text) {
    auto layout = std::make_unique<TextLayout>();
    TextLayout& L = *layout;
    const double size = std::fabs(r.fontSize);
    const bool sized = std::isfinite(size) && size > 0.0;

    if (sized && !text.empty()) {
        L.face = fonts.Face(r.font);
        cairo_matrix_t fm, ctm;
        cairo_matrix_init_scale(&fm, kLayoutEm, kLayoutEm);
        cairo_matrix_init_identity(&ctm);
        cairo_font_options_t* options = LinearMetrics();
        // Cairo reports failure through the status of the returned object, not by null, so it can
        // be destroyed below either way.
        cairo_scaled_font_t* sf = cairo_scaled_font_create(L.face, &fm, &ctm, options);
        cairo_font_options_destroy(options);
        const std::string utf8 = TextAsUtf8(text);
        cairo_glyph_t* glyphs = nullptr;
        int count = 0;
        double advance = 0.0;
        bool laidOut = false;
        if (cairo_scaled_font_status(sf) == CAIRO_STATUS_SUCCESS) {
            if (hb_font_t* shaper = fonts.Shaper(L.face)) {
                laidOut = Shape(shaper, utf8, &glyphs, &count, &advance);
            } else if (cairo_scaled_font_text_to_glyphs(
                           sf, 0, 0, utf8.data(), static_cast<int>(utf8.size()), &glyphs, &count,
                           nullptr, nullptr, nullptr) == CAIRO_STATUS_SUCCESS) {
                cairo_text_extents_t te;
                cairo_scaled_font_glyph_extents(sf, glyphs, count, &te);
                advance = te.x_advance;
                laidOut = true;
            }
        }
        if (laidOut) {
            // Size 12 gives a factor of 0.046875, so an advance of 512 at the measuring size
            // becomes 24.
            const double k = size / kLayoutEm;
            cairo_font_extents_t fe;
            cairo_scaled_font_extents(sf, &fe);
            L.size = size;
            L.advance = advance * k;
            L.ascent = fe.ascent * k;
            L.descent = fe.descent * k;
            L.refGlyphs.assign(glyphs, glyphs + count);
            L.refScale = k;
            L.glyphs = L.refGlyphs;
            for (auto& g : L.glyphs) {
                g.x *= k;
                g.y *= k;
            }
            // These proportions hold unless the font states a usable underline of its own.
            L.underlineOffset = 0.1 * size;
            L.underlineThickness = 0.05 * size;
            if (FT_Face ft = cairo_ft_scaled_font_lock_face(sf)) {
                if (ft->units_per_EM > 0 && ft->underline_thickness > 0) {
                    // FreeType's position is in font units with y up, hence negative below the
                    // baseline; the sign is turned for y down. A position of -200 at 2000 units
                    // per em and size 10 gives 1.
                    L.underlineOffset = -ft->underline_position * size / ft->units_per_EM;
                    L.underlineThickness = ft->underline_thickness * size / ft->units_per_EM;
                }
                cairo_ft_scaled_font_unlock_face(sf);
            }
            // One release serves both ways of laying out, since each fills an array from Cairo's
            // allocator.
            cairo_glyph_free(glyphs);
        }
        cairo_scaled_font_destroy(sf);
    }
    L.underline = r.font.lfUnderline != 0;

    double shift = 0.0;
    // The low two bits select the alignment. The shift needs the scaled advance, so it comes after
    // the layout.
    switch (r.textFlags & 3) {
        case 1:
            shift = -L.advance;
            break;  // end
        case 2:
            shift = -L.advance / 2.0;
            break;  // middle
        default:
            break;  // start
    }
    // The escapement is in tenths of a degree: 900 is a quarter turn.
    double angle = r.font.lfEscapement / 10.0;
    // Joins the anchor, the rotation, the flip from y down to y up and the alignment shift. These
    // steps do not commute, so their order must stay.
    L.toDrawing = Affine::Translation(r.anchor.x, r.anchor.y)
                      .Then(Affine::Rotation(angle))
                      .Then(Affine::Scaling(1.0, -1.0))
                      .Then(Affine::Translation(shift, 0.0));
    // Under rotation any corner can be the outermost one, so all four are added.
    for (Pt p :
         {Pt{0, -L.ascent}, Pt{L.advance, -L.ascent}, Pt{0, L.descent}, Pt{L.advance, L.descent}}) {
        L.box.Add(L.toDrawing.Apply(p));
    }
    // Gives the box at least the anchor when the corners left it empty.
    if (L.box.Empty())
        L.box.Add(Pt{r.anchor.x, r.anchor.y});
    return layout;
}

// Made on demand and kept at the measuring size. It writes to the layout without a lock, so calls
// for the same layout must not overlap.
void MakeGlyphOutline(TextLayout& L) {
    if (L.outlineMade)
        return;
    // Set before the work, so that a text without glyphs or a failed path is not tried again.
    L.outlineMade = true;
    if (!L.face || L.refGlyphs.empty())
        return;
    // A context needs a target, but nothing is painted, so one pixel is enough.
    cairo_surface_t* scratch = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
    cairo_t* cr = cairo_create(scratch);
    cairo_font_options_t* options = LinearMetrics();
    cairo_set_font_options(cr, options);
    cairo_font_options_destroy(options);
    cairo_set_font_face(cr, L.face);
    // The size must be the one the reference glyphs were placed at, or shapes and spacing would
    // disagree.
    cairo_set_font_size(cr, kLayoutEm);
    cairo_glyph_path(cr, L.refGlyphs.data(), static_cast<int>(L.refGlyphs.size()));
    cairo_path_t* path = cairo_copy_path(cr);
    if (path->status == CAIRO_STATUS_SUCCESS && path->num_data > 0) {
        // The count covers header and point elements alike, so the copy remains a complete path
        // after Cairo's is destroyed.
        L.refOutline.assign(path->data, path->data + path->num_data);
    }
    cairo_path_destroy(path);
    cairo_destroy(cr);
    cairo_surface_destroy(scratch);
}

}  // namespace svgf::vk
