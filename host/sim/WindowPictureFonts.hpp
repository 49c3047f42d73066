#pragma once
// The fonts of the window pictures. Texts are drawn in DejaVu Sans, as found by
// fontconfig; a character DejaVu Sans lacks (Chinese, Japanese, Korean, Thai,
// Devanagari, ...) is drawn in the first font of fontconfig's fallback list for
// that pattern that holds it (Noto Sans and its siblings, once the set-up has
// installed them), so that any script a catalogue may hold shows as letters and
// not as boxes. A line is put in visual order by ICU's bidirectional algorithm, cut
// into runs of one font and direction, and each run is shaped by HarfBuzz, so that
// Arabic letters join and Indic clusters form. The fonts live as long as the process.

#include <cairo.h>
#include <fontconfig/fontconfig.h>
#include <hb.h>

#include <map>
#include <string>
#include <vector>

namespace host::sim {

class WindowPictureFonts {
public:
    static WindowPictureFonts& Instance();
    WindowPictureFonts(const WindowPictureFonts&) = delete;
    WindowPictureFonts& operator=(const WindowPictureFonts&) = delete;

    // The face lines are measured with: DejaVu Sans, else fontconfig's first choice.
    cairo_font_face_t* Primary() const { return primary.cairo; }

    // The horizontal advance of a line of text (UTF-8) at cr's font size.
    double Advance(cairo_t* cr, const std::string& utf8);
    // Draws a line of text from cr's current point and moves the point past it; the
    // context's font face is the primary one afterwards.
    void Show(cairo_t* cr, const std::string& utf8);

    // A piece of a line in one font: its glyphs, placed from the piece's start.
    struct GlyphRun {
        cairo_font_face_t* face = nullptr;
        std::vector<cairo_glyph_t> glyphs;
        double advance = 0;
    };
    // The line (UTF-8) at cr's font size, in visual order, left to right. Runs of the
    // primary face that need no shaping are laid out by cairo, as cairo_show_text does.
    std::vector<GlyphRun> Layout(cairo_t* cr, const std::string& utf8);

private:
    WindowPictureFonts();
    ~WindowPictureFonts();

    struct Face {
        cairo_font_face_t* cairo = nullptr;
        hb_font_t* shaper = nullptr;  // at a scale of one unit per font unit
        double unitsPerEm = 1;
    };
    struct Fallback {
        FcPattern* font = nullptr;
        FcCharSet* charset = nullptr;  // owned by font
        Face face;                     // made when first needed
    };
    // The face that draws the code point, or nullptr when no font holds it.
    const Face* FaceFor(char32_t codePoint);
    bool Holds(const Face& face, char32_t codePoint) const;
    void LoadFallbacks();
    // A run of text (UTF-16, one face, one direction) shaped into glyphs.
    GlyphRun Shape(const Face& face, const std::u16string& text, bool rightToLeft, double size) const;

    FcPattern* pattern = nullptr;
    Face primary;
    FcCharSet* primaryCharset = nullptr;
    bool fallbacksLoaded = false;
    std::vector<Fallback> fallbacks;
    std::map<char32_t, const Face*> chosen;
};

}  // namespace host::sim
