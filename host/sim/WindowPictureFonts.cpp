#include "host/sim/WindowPictureFonts.hpp"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <utf8.h>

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

// The face of the font file fontconfig named, loaded through FreeType with cairo's
// default options, so that a machine's own rendering settings do not change the
// pictures; nullptr when the file cannot be loaded.
cairo_font_face_t* FaceOfFile(const FcPattern* font) {
    FcChar8* file = nullptr;
    int index = 0;
    if (FreeType() == nullptr || FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch) return nullptr;
    FcPatternGetInteger(font, FC_INDEX, 0, &index);
    FT_Face face = nullptr;
    if (FT_New_Face(FreeType(), reinterpret_cast<const char*>(file), index, &face) != 0) return nullptr;
    return cairo_ft_font_face_create_for_ft_face(face, 0);
}

}  // namespace

WindowPictureFonts& WindowPictureFonts::Instance() {
    static WindowPictureFonts* fonts = new WindowPictureFonts();  // lives as long as the process
    return *fonts;
}

WindowPictureFonts::WindowPictureFonts() {
    if (FcInit()) {
        pattern = FcPatternCreate();
        for (const char* family : families)
            FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
        FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern);
        FcResult result = FcResultNoMatch;
        if (FcPattern* match = FcFontMatch(nullptr, pattern, &result)) {
            primary = FaceOfFile(match);
            if (primary != nullptr &&
                FcPatternGetCharSet(match, FC_CHARSET, 0, &primaryCharset) == FcResultMatch)
                primaryCharset = FcCharSetCopy(primaryCharset);
            else
                primaryCharset = nullptr;
            FcPatternDestroy(match);
        }
    }
    if (primary == nullptr)
        primary = cairo_toy_font_face_create(families[0], CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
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

cairo_font_face_t* WindowPictureFonts::FaceFor(char32_t codePoint) {
    if (primaryCharset != nullptr && FcCharSetHasChar(primaryCharset, codePoint)) return primary;
    auto found = chosen.find(codePoint);
    if (found != chosen.end()) return found->second;
    if (!fallbacksLoaded) LoadFallbacks();
    cairo_font_face_t* face = nullptr;
    for (Fallback& fallback : fallbacks) {
        if (!FcCharSetHasChar(fallback.charset, codePoint)) continue;
        if (fallback.face == nullptr) fallback.face = FaceOfFile(fallback.font);
        if (fallback.face == nullptr) continue;
        face = fallback.face;
        break;
    }
    chosen.emplace(codePoint, face);
    return face;
}

bool WindowPictureFonts::Holds(cairo_font_face_t* face, char32_t codePoint) {
    if (face == primary) return primaryCharset != nullptr && FcCharSetHasChar(primaryCharset, codePoint);
    for (const Fallback& fallback : fallbacks)
        if (fallback.face == face) return FcCharSetHasChar(fallback.charset, codePoint);
    return false;
}

std::vector<WindowPictureFonts::Run> WindowPictureFonts::Runs(const std::string& utf8) {
    std::vector<Run> runs;
    auto at = utf8.begin();
    while (at != utf8.end()) {
        const auto start = at;
        char32_t codePoint = 0;
        try {
            codePoint = utf8::next(at, utf8.end());
        } catch (const utf8::exception&) {
            at = utf8.end();  // the broken rest in the face of the run before
            codePoint = 0;
        }
        cairo_font_face_t* current = runs.empty() ? nullptr : runs.back().face;
        // A character the run's font holds stays in it, so that spaces and digits do
        // not break a run of another script.
        cairo_font_face_t* face = current != nullptr && (codePoint == 0 || Holds(current, codePoint))
                                      ? current
                                      : FaceFor(codePoint);
        if (face == nullptr) face = current != nullptr ? current : primary;
        if (face != current) runs.push_back({face, std::string()});
        runs.back().text.append(start, at);
    }
    return runs;
}

double WindowPictureFonts::Advance(cairo_t* cr, const std::string& utf8) {
    double advance = 0;
    for (const Run& run : Runs(utf8)) {
        cairo_set_font_face(cr, run.face);
        cairo_text_extents_t extents;
        cairo_text_extents(cr, run.text.c_str(), &extents);
        advance += extents.x_advance;
    }
    cairo_set_font_face(cr, primary);
    return advance;
}

void WindowPictureFonts::Show(cairo_t* cr, const std::string& utf8) {
    for (const Run& run : Runs(utf8)) {
        cairo_set_font_face(cr, run.face);
        cairo_show_text(cr, run.text.c_str());
    }
    cairo_set_font_face(cr, primary);
}

}  // namespace host::sim
