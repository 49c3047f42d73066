#pragma once
// The fonts of the window pictures. Texts are drawn in DejaVu Sans, as found by
// fontconfig; a character DejaVu Sans lacks (Chinese, Japanese, Korean, Thai,
// Devanagari, ...) is drawn in the first font of fontconfig's fallback list for
// that pattern that holds it (Noto Sans and its siblings, once the set-up has
// installed them), so that any script a catalogue may hold shows as letters and
// not as boxes. Text is cut into runs of one font each and drawn run after run,
// left to right, without shaping. The fonts live as long as the process.

#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <cstddef>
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
    cairo_font_face_t* Primary() const { return primary; }

    // The horizontal advance of text at cr's font size.
    double Advance(cairo_t* cr, const std::string& utf8);
    // Draws text from cr's current point, each run in the font that holds it; the
    // context's font face is the primary one afterwards.
    void Show(cairo_t* cr, const std::string& utf8);

    struct Run {
        cairo_font_face_t* face = nullptr;
        std::string text;
    };
    // Text (UTF-8) cut into runs of one face each. A character no font holds stays in
    // the face of the run it falls into.
    std::vector<Run> Runs(const std::string& utf8);

private:
    WindowPictureFonts();
    ~WindowPictureFonts() = default;

    struct Fallback {
        FcPattern* font = nullptr;  // fully resolved, owned by the sorted set
        FcCharSet* charset = nullptr;
        cairo_font_face_t* face = nullptr;  // made when first needed
    };
    // The face that draws the code point, or nullptr when no font holds it.
    cairo_font_face_t* FaceFor(char32_t codePoint);
    bool Holds(cairo_font_face_t* face, char32_t codePoint);
    void LoadFallbacks();

    FcPattern* pattern = nullptr;
    cairo_font_face_t* primary = nullptr;
    FcCharSet* primaryCharset = nullptr;
    bool fallbacksLoaded = false;
    std::vector<Fallback> fallbacks;
    std::map<char32_t, cairo_font_face_t*> chosen;
};

}  // namespace host::sim
