#include "host/sim/WindowPictureFonts.hpp"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <unicode/ubidi.h>
#include <unicode/utf16.h>
#include <utf8.h>

#include <algorithm>
#include <iterator>
#include <memory>

namespace host::sim {

namespace {

// The families asked for, in order: the pictures' own font first, then the families
// of the set-up's fallback fonts; fontconfig's sorted list adds whatever else holds
// characters these lack.
constexpr const char* families[] = {"DejaVu Sans", "Noto Sans", "Noto Sans CJK JP"};

FT_Library FreeType() {
    static FT_Library library = [] {
        FT_Library made = nullptr;
        return FT_Init_FreeType(&made) == 0 ? made : nullptr;
    }();
    return library;
}

}  // namespace

WindowPictureFonts& WindowPictureFonts::Instance() {
    static WindowPictureFonts fonts;
    return fonts;
}

// At the process's end: what fontconfig and HarfBuzz hold for the fonts is given back,
// and fontconfig is finished, so that a leak checker sees no memory held. The cairo
// faces stay with cairo's caches.
WindowPictureFonts::~WindowPictureFonts() {
    for (Fallback& fallback : fallbacks) {
        if (fallback.face.shaper != nullptr) hb_font_destroy(fallback.face.shaper);
        FcPatternDestroy(fallback.font);
    }
    if (primary.shaper != nullptr) hb_font_destroy(primary.shaper);
    if (primaryCharset != nullptr) FcCharSetDestroy(primaryCharset);
    if (pattern != nullptr) {
        FcPatternDestroy(pattern);
        FcFini();
    }
}

namespace {

// The font file fontconfig named, loaded for cairo through FreeType with cairo's
// default options (so that a machine's own rendering settings do not change the
// pictures) and for HarfBuzz from the same file; an empty face when it cannot be
// loaded.
template <typename Face>
Face FaceOfFile(const FcPattern* font) {
    Face made;
    FcChar8* file = nullptr;
    int index = 0;
    if (FreeType() == nullptr || FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch) return made;
    FcPatternGetInteger(font, FC_INDEX, 0, &index);
    const char* path = reinterpret_cast<const char*>(file);
    FT_Face ftFace = nullptr;
    if (FT_New_Face(FreeType(), path, index, &ftFace) != 0) return made;
    hb_blob_t* blob = hb_blob_create_from_file(path);
    hb_face_t* hbFace = hb_face_create(blob, static_cast<unsigned>(index));
    hb_blob_destroy(blob);
    const unsigned upem = hb_face_get_upem(hbFace);
    if (upem == 0) {
        hb_face_destroy(hbFace);
        FT_Done_Face(ftFace);
        return made;
    }
    made.shaper = hb_font_create(hbFace);
    hb_face_destroy(hbFace);
    hb_font_set_scale(made.shaper, static_cast<int>(upem), static_cast<int>(upem));
    made.unitsPerEm = upem;
    made.cairo = cairo_ft_font_face_create_for_ft_face(ftFace, 0);
    return made;
}

}  // namespace

WindowPictureFonts::WindowPictureFonts() {
    if (FcInit()) {
        pattern = FcPatternCreate();
        for (const char* family : families)
            FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
        FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern);
        FcResult result = FcResultNoMatch;
        if (FcPattern* match = FcFontMatch(nullptr, pattern, &result)) {
            primary = FaceOfFile<Face>(match);
            FcCharSet* charset = nullptr;
            if (primary.cairo != nullptr &&
                FcPatternGetCharSet(match, FC_CHARSET, 0, &charset) == FcResultMatch)
                primaryCharset = FcCharSetCopy(charset);
            FcPatternDestroy(match);
        }
    }
    // Without a font file: cairo's own choice for the name, drawn without shaping.
    if (primary.cairo == nullptr)
        primary.cairo =
            cairo_toy_font_face_create(families[0], CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
}

void WindowPictureFonts::LoadFallbacks() {
    fallbacksLoaded = true;
    if (pattern == nullptr) return;
    FcResult result = FcResultNoMatch;
    // Trimmed: a font that adds no character to those before it is left out.
    FcFontSet* sorted = FcFontSort(nullptr, pattern, FcTrue, nullptr, &result);
    if (sorted == nullptr) return;
    for (int i = 0; i < sorted->nfont; ++i) {
        Fallback fallback;
        fallback.font = FcPatternDuplicate(sorted->fonts[i]);
        if (FcPatternGetCharSet(fallback.font, FC_CHARSET, 0, &fallback.charset) != FcResultMatch) {
            FcPatternDestroy(fallback.font);
            continue;
        }
        fallbacks.push_back(fallback);
    }
    FcFontSetDestroy(sorted);
}

const WindowPictureFonts::Face* WindowPictureFonts::FaceFor(char32_t codePoint) {
    if (primaryCharset != nullptr && FcCharSetHasChar(primaryCharset, codePoint)) return &primary;
    auto found = chosen.find(codePoint);
    if (found != chosen.end()) return found->second;
    if (!fallbacksLoaded) LoadFallbacks();
    const Face* face = nullptr;
    for (Fallback& fallback : fallbacks) {
        if (!FcCharSetHasChar(fallback.charset, codePoint)) continue;
        if (fallback.face.cairo == nullptr) fallback.face = FaceOfFile<Face>(fallback.font);
        if (fallback.face.cairo == nullptr) continue;
        face = &fallback.face;
        break;
    }
    chosen.emplace(codePoint, face);
    return face;
}

bool WindowPictureFonts::Holds(const Face& face, char32_t codePoint) const {
    if (&face == &primary) return primaryCharset != nullptr && FcCharSetHasChar(primaryCharset, codePoint);
    for (const Fallback& fallback : fallbacks)
        if (&fallback.face == &face) return FcCharSetHasChar(fallback.charset, codePoint);
    return false;
}

namespace {

// Text that needs no shaping: the alphabets below Hebrew, and the extended Latin and
// Greek letters, punctuation (but the joiners and direction marks) and symbols from
// U+1E00 to U+2BFF. Laid out by cairo itself, glyph after glyph, as the pictures
// always drew it.
bool Simple(const std::u16string& text) {
    return std::all_of(text.begin(), text.end(), [](char16_t unit) {
        return unit < 0x0590 || (unit >= 0x1E00 && unit <= 0x2BFF && !(unit >= 0x200C && unit <= 0x200F));
    });
}

WindowPictureFonts::GlyphRun CairoRun(cairo_t* cr, cairo_font_face_t* face, const std::u16string& text) {
    WindowPictureFonts::GlyphRun run;
    run.face = face;
    std::string utf8;
    utf8::utf16to8(text.begin(), text.end(), std::back_inserter(utf8));
    cairo_set_font_face(cr, face);
    cairo_scaled_font_t* scaled = cairo_get_scaled_font(cr);
    cairo_glyph_t* glyphs = nullptr;
    int count = 0;
    if (cairo_scaled_font_text_to_glyphs(scaled, 0, 0, utf8.c_str(), static_cast<int>(utf8.size()), &glyphs,
                                         &count, nullptr, nullptr, nullptr) == CAIRO_STATUS_SUCCESS) {
        run.glyphs.assign(glyphs, glyphs + count);
        cairo_glyph_free(glyphs);
    }
    cairo_text_extents_t extents;
    cairo_scaled_font_text_extents(scaled, utf8.c_str(), &extents);
    run.advance = extents.x_advance;
    return run;
}

}  // namespace

WindowPictureFonts::GlyphRun WindowPictureFonts::Shape(const Face& face, const std::u16string& text,
                                                       bool rightToLeft, double size) const {
    GlyphRun run;
    run.face = face.cairo;
    std::unique_ptr<hb_buffer_t, decltype(&hb_buffer_destroy)> buffer(hb_buffer_create(), hb_buffer_destroy);
    hb_buffer_add_utf16(buffer.get(), reinterpret_cast<const uint16_t*>(text.data()),
                        static_cast<int>(text.size()), 0, static_cast<int>(text.size()));
    hb_buffer_set_direction(buffer.get(), rightToLeft ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
    hb_buffer_guess_segment_properties(buffer.get());
    hb_shape(face.shaper, buffer.get(), nullptr, 0);
    unsigned count = 0;
    const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer.get(), &count);
    const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer.get(), &count);
    const double scale = size / face.unitsPerEm;
    double x = 0;
    // The glyphs come in visual order, left to right, whatever the direction.
    for (unsigned i = 0; i < count; ++i) {
        run.glyphs.push_back(
            {infos[i].codepoint, x + positions[i].x_offset * scale, -positions[i].y_offset * scale});
        x += positions[i].x_advance * scale;
    }
    run.advance = x;
    return run;
}

std::vector<WindowPictureFonts::GlyphRun> WindowPictureFonts::Layout(cairo_t* cr, const std::string& utf8) {
    cairo_matrix_t matrix;
    cairo_get_font_matrix(cr, &matrix);
    const double size = matrix.yy;
    std::string valid;
    utf8::replace_invalid(utf8.begin(), utf8.end(), std::back_inserter(valid));
    std::u16string text;
    utf8::utf8to16(valid.begin(), valid.end(), std::back_inserter(text));
    const auto length = static_cast<int32_t>(text.size());

    // The visual runs of the line, left to right: (start, length, right to left).
    struct VisualRun {
        int32_t start, length;
        bool rightToLeft;
    };
    std::vector<VisualRun> visual;
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<UBiDi, decltype(&ubidi_close)> bidi(ubidi_open(), ubidi_close);
    // The windows run left to right; right-to-left runs are ordered within them.
    if (bidi != nullptr) ubidi_setPara(bidi.get(), text.data(), length, UBIDI_LTR, nullptr, &status);
    const int32_t count = bidi != nullptr && U_SUCCESS(status) ? ubidi_countRuns(bidi.get(), &status) : -1;
    for (int32_t i = 0; U_SUCCESS(status) && i < count; ++i) {
        int32_t start = 0, runLength = 0;
        const UBiDiDirection direction = ubidi_getVisualRun(bidi.get(), i, &start, &runLength);
        visual.push_back({start, runLength, direction == UBIDI_RTL});
    }
    if (bidi == nullptr || U_FAILURE(status) || count < 0) visual = {{0, length, false}};

    std::vector<GlyphRun> runs;
    for (const VisualRun& each : visual) {
        // Cut into runs of one face, in logical order. A character the run's face holds
        // stays in it, so that spaces and digits do not break a run of another script;
        // one no face holds stays in the face of the run it falls into.
        std::vector<std::pair<const Face*, std::u16string>> pieces;
        for (int32_t at = each.start; at < each.start + each.length;) {
            const int32_t from = at;
            UChar32 codePoint = 0;
            U16_NEXT(text.data(), at, each.start + each.length, codePoint);
            const Face* current = pieces.empty() ? nullptr : pieces.back().first;
            const Face* face = current != nullptr && Holds(*current, static_cast<char32_t>(codePoint))
                                   ? current
                                   : FaceFor(static_cast<char32_t>(codePoint));
            if (face == nullptr) face = current != nullptr ? current : &primary;
            if (face != current) pieces.emplace_back(face, std::u16string());
            pieces.back().second.append(text, static_cast<std::size_t>(from),
                                        static_cast<std::size_t>(at - from));
        }
        if (each.rightToLeft) std::reverse(pieces.begin(), pieces.end());
        for (const auto& [face, piece] : pieces)
            runs.push_back(face == &primary && !each.rightToLeft && Simple(piece)
                               ? CairoRun(cr, primary.cairo, piece)
                               : Shape(*face, piece, each.rightToLeft, size));
    }
    return runs;
}

double WindowPictureFonts::Advance(cairo_t* cr, const std::string& utf8) {
    if (primary.shaper == nullptr) {
        cairo_text_extents_t extents;
        cairo_text_extents(cr, utf8.c_str(), &extents);
        return extents.x_advance;
    }
    double advance = 0;
    for (const GlyphRun& run : Layout(cr, utf8)) advance += run.advance;
    return advance;
}

void WindowPictureFonts::Show(cairo_t* cr, const std::string& utf8) {
    if (primary.shaper == nullptr) {
        cairo_show_text(cr, utf8.c_str());
        return;
    }
    double x = 0, y = 0;
    cairo_get_current_point(cr, &x, &y);
    for (GlyphRun& run : Layout(cr, utf8)) {
        for (cairo_glyph_t& glyph : run.glyphs) {
            glyph.x += x;
            glyph.y += y;
        }
        cairo_set_font_face(cr, run.face);
        cairo_show_glyphs(cr, run.glyphs.data(), static_cast<int>(run.glyphs.size()));
        x += run.advance;
    }
    cairo_set_font_face(cr, primary.cairo);
    cairo_move_to(cr, x, y);
}

}  // namespace host::sim
