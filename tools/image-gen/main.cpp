// vinra-image-gen [--catalogue FILE] [--icons DIR] [--images DIR]
//
// Draws the add-on's pictures: every image file the catalogue names (with "@icon"),
// the colour swatch prototypes "color_icon_prototype.png" (which the loader gives every
// colour) and "color_icon_prototype_small.png", the paint method picture "brush.png",
// all into the icons folder; and the dialog images 500 to 506 as <number>.png into the
// images folder. Plain shapes and texts in DejaVu Sans, so that each is recognisable:
// a product picture shows the product's name, a chart or texture picture its name, a
// colour picture its colour. The defaults are the source tree's data/Icons and
// resources/Images; running it again redraws the same files.
// A folder that is missing is made. Exit status: 0 when every file was written, 1 when
// one could not be (or a name is not a plain file name, or a folder cannot be made), 2
// for a catalogue that does not read or a wrong command line.

#include <boost/filesystem.hpp>
#include <cairo.h>
#include <fontconfig/fontconfig.h>
#include <pugixml.hpp>

#include <cmath>
#include <iostream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "tessel/ac/dgx/IconCache.hpp"
#include "tools/common/StandardOptions.hpp"

namespace {

const char* const usage = "usage: vinra-image-gen [--catalogue FILE] [--icons DIR] [--images DIR]\n";

const char* const help =
    "usage: vinra-image-gen [--catalogue FILE] [--icons DIR] [--images DIR]\n"
    "\n"
    "Draws the add-on's pictures with cairo: every image file the catalogue FILE names, the\n"
    "colour swatch prototypes and brush.png into the icons folder DIR (default: the source\n"
    "tree's data/Icons), the dialog images 500 to 506 into the images folder DIR (default:\n"
    "resources/Images). A missing folder is made. Same input, same files. Exit status 0\n"
    "every file written, 1 one could not be, 2 a catalogue that does not read or a wrong\n"
    "command line.\n";

const char* const fontFamily = "DejaVu Sans";

struct Rgb {
    double r, g, b;
};
const Rgb darkBlue{0x1B / 255.0, 0x2F / 255.0, 0x5E / 255.0};
const Rgb orange{0xF0 / 255.0, 0x8A / 255.0, 0x24 / 255.0};
const Rgb paper{0xF4 / 255.0, 0xF1 / 255.0, 0xEA / 255.0};
const Rgb white{1, 1, 1};
const Rgb grey{0.55, 0.55, 0.55};

// One picture being drawn; Save writes it as PNG.
class Picture {
public:
    Picture(int width, int height)
        : surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)),
          cr(cairo_create(surface)),
          width(width),
          height(height) {}
    ~Picture() {
        cairo_destroy(cr);
        cairo_surface_destroy(surface);
    }
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;

    cairo_t* Cr() const { return cr; }
    int Width() const { return width; }
    int Height() const { return height; }

    void Colour(const Rgb& c, double alpha = 1) { cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha); }
    void Fill(const Rgb& c) {
        Colour(c);
        cairo_paint(cr);
    }
    void Rect(double x, double y, double w, double h, const Rgb& c) {
        Colour(c);
        cairo_rectangle(cr, x, y, w, h);
        cairo_fill(cr);
    }
    void Frame(double x, double y, double w, double h, const Rgb& c, double line = 1) {
        Colour(c);
        cairo_set_line_width(cr, line);
        cairo_rectangle(cr, x + line / 2, y + line / 2, w - line, h - line);
        cairo_stroke(cr);
    }
    void Font(double size, bool bold) {
        cairo_select_font_face(cr, fontFamily, CAIRO_FONT_SLANT_NORMAL,
                               bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
        cairo_set_font_size(cr, size);
    }
    double TextWidth(const std::string& text) {
        cairo_text_extents_t extents;
        cairo_text_extents(cr, text.c_str(), &extents);
        return extents.x_advance;
    }
    // One line with its baseline at y: left of x (align 0), centred on x (0.5) or
    // ending at x (1).
    void Text(const std::string& text, double x, double y, double align, const Rgb& c) {
        Colour(c);
        cairo_move_to(cr, x - align * TextWidth(text), y);
        cairo_show_text(cr, text.c_str());
    }
    // Words wrapped into lines no wider than maxWidth, centred on x, the block's
    // vertical middle at middleY.
    void WrappedText(const std::string& text, double x, double middleY, double maxWidth, const Rgb& c) {
        std::vector<std::string> lines;
        std::istringstream words(text);
        for (std::string word; words >> word;) {
            if (!lines.empty() && TextWidth(lines.back() + " " + word) <= maxWidth)
                lines.back() += " " + word;
            else
                lines.push_back(word);
        }
        cairo_font_extents_t font;
        cairo_font_extents(cr, &font);
        const double lineHeight = font.height;
        double baseline = middleY - lineHeight * lines.size() / 2 + font.ascent;
        for (const std::string& line : lines) {
            Text(line, x, baseline, 0.5, c);
            baseline += lineHeight;
        }
    }

    bool Save(const std::string& path) {
        cairo_surface_flush(surface);
        cairo_status_t status = cairo_surface_write_to_png(surface, path.c_str());
        if (status != CAIRO_STATUS_SUCCESS) {
            std::cerr << "cannot write " << path << ": " << cairo_status_to_string(status) << '\n';
            return false;
        }
        std::cout << path << '\n';
        return true;
    }

private:
    cairo_surface_t* surface;
    cairo_t* cr;
    int width, height;
};

// --- catalogue pictures -------------------------------------------------------

// A product: a paint can in the maker's blue with the product's name below it.
void DrawProduct(Picture& p, const std::string& name) {
    cairo_t* cr = p.Cr();
    p.Fill(paper);
    p.Frame(0, 0, p.Width(), p.Height(), grey);
    const double canX = 26, canY = 8, canW = 28, canH = 30;
    p.Rect(canX, canY + 4, canW, canH - 4, darkBlue);
    p.Colour(darkBlue);
    cairo_save(cr);
    cairo_translate(cr, canX + canW / 2, canY + 4);
    cairo_scale(cr, canW / 2, 4);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    cairo_fill(cr);
    p.Rect(canX, canY + 14, canW, 10, orange);  // the label band
    p.Colour(grey);
    cairo_set_line_width(cr, 1.5);
    cairo_arc(cr, canX + canW / 2, canY + 4, canW / 2 - 2, M_PI, 2 * M_PI);  // the handle
    cairo_stroke(cr);
    p.Font(10, true);
    p.WrappedText(name, p.Width() / 2.0, 58, p.Width() - 6, darkBlue);
}

// A colour chart: a few colour cells with the chart's name over them.
void DrawChart(Picture& p, const std::string& name) {
    p.Fill(white);
    const Rgb cells[] = {{0.86, 0.36, 0.30}, {0.95, 0.80, 0.35}, {0.45, 0.65, 0.45}, {0.35, 0.55, 0.80}};
    const double cellW = p.Width() / 4.0;
    for (int i = 0; i < 4; ++i) p.Rect(i * cellW, p.Height() - 10, cellW - 1, 10, cells[i]);
    p.Frame(0, 0, p.Width(), p.Height(), grey);
    p.Font(12, true);
    p.WrappedText(name, p.Width() / 2.0, (p.Height() - 10) / 2.0, p.Width() - 6, darkBlue);
}

// A texture: a dotted surface with the texture's name over it.
void DrawTexture(Picture& p, const std::string& name) {
    p.Fill(paper);
    p.Colour(grey, 0.6);
    for (int y = 3; y < p.Height(); y += 6)
        for (int x = 3 + (y / 6 % 2) * 3; x < p.Width(); x += 6) {
            cairo_arc(p.Cr(), x, y, 1, 0, 2 * M_PI);
            cairo_fill(p.Cr());
        }
    p.Frame(0, 0, p.Width(), p.Height(), grey);
    p.Font(12, true);
    p.WrappedText(name, p.Width() / 2.0, p.Height() / 2.0, p.Width() - 6, darkBlue);
}

// A colour swatch: the colour when one is given, else a neutral swatch; a thin frame.
void DrawSwatch(Picture& p, const std::optional<Rgb>& colour) {
    p.Fill(colour.value_or(Rgb{0.85, 0.85, 0.85}));
    p.Frame(0, 0, p.Width(), p.Height(), grey);
}

// The paint brush of the paint method popup.
void DrawBrush(Picture& p) {
    cairo_t* cr = p.Cr();
    cairo_save(cr);
    cairo_translate(cr, p.Width() / 2.0, p.Height() / 2.0);
    cairo_rotate(cr, M_PI / 4);
    p.Rect(-2, -1, 4, 12, {0.55, 0.35, 0.18});  // handle
    p.Rect(-3.5, -4, 7, 3, grey);               // ferrule
    p.Colour(darkBlue);                         // bristles
    cairo_move_to(cr, -3.5, -4);
    cairo_line_to(cr, -3, -10);
    cairo_line_to(cr, 0, -12);
    cairo_line_to(cr, 3, -10);
    cairo_line_to(cr, 3.5, -4);
    cairo_close_path(cr);
    cairo_fill(cr);
    cairo_restore(cr);
}

// --- dialog images 500 to 506 -------------------------------------------------

// The magnifier stands on the dark blue banner beside the search field, so it is white.
void DrawMagnifier(Picture& p) {  // 500
    cairo_t* cr = p.Cr();
    p.Colour(white);
    cairo_set_line_width(cr, 2);
    cairo_arc(cr, 9, 9, 6, 0, 2 * M_PI);
    cairo_stroke(cr);
    cairo_set_line_width(cr, 3);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, 13.5, 13.5);
    cairo_line_to(cr, 19.5, 19.5);
    cairo_stroke(cr);
}

// 501: the banner behind the popups of the colour manager, with their labels. The
// banner lies at (234, 5) in the dialog; the labels stand beside or above the popups.
void DrawBanner(Picture& p) {
    p.Fill(darkBlue);
    p.Font(13, true);
    const double row1 = 7 + 16, row2 = 35 + 16;              // baselines of the two popup rows
    p.Text("Visning:", 444 - 234 - 8, row1, 1, white);       // display mode popup, item 5
    p.Text("Fargesamling:", 740 - 234 - 8, row1, 1, white);  // paint type popup, item 6
    p.Text("Struktur:", 910 - 234, row1, 0, white);          // texture popup, item 8, below
    p.Text("Fargekart:", 740 - 234 - 8, row2, 1, white);     // colour chart popup, item 7
}

// 502: the add-to-palette button: a double arrow towards the palette and the words.
void DrawAddToPalette(Picture& p) {
    cairo_t* cr = p.Cr();
    p.Fill(orange);
    p.Colour(white);
    for (double x : {44.0, 66.0}) {
        cairo_move_to(cr, x, 10);
        cairo_line_to(cr, x + 18, 27);
        cairo_line_to(cr, x, 44);
        cairo_line_to(cr, x + 8, 44);
        cairo_line_to(cr, x + 26, 27);
        cairo_line_to(cr, x + 8, 10);
        cairo_close_path(cr);
        cairo_fill(cr);
    }
    p.Font(14, true);
    p.Text("Legg til", p.Width() / 2.0, 64, 0.5, white);
    p.Text("paletten", p.Width() / 2.0, 81, 0.5, white);
}

void DrawListSymbol(Picture& p) {  // 503
    for (int i = 0; i < 3; ++i) {
        p.Rect(3, 4 + i * 5, 3, 3, darkBlue);
        p.Rect(8, 4 + i * 5, 10, 3, darkBlue);
    }
}

void DrawGridSymbol(Picture& p) {  // 504
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column) p.Rect(3 + column * 6, 3 + row * 6, 4, 4, darkBlue);
}

void DrawStrip(Picture& p) { p.Fill(darkBlue); }  // 505

// 506: the maker's logo, a plain wordmark.
void DrawLogo(Picture& p) {
    p.Fill(white);
    p.Font(40, true);
    p.Text("Vinra", p.Width() / 2.0, 47, 0.5, darkBlue);
}

// --- catalogue ------------------------------------------------------------------

// One picture the catalogue names.
struct Named {
    std::string kind;  // the element that names it
    std::string label;
    std::optional<Rgb> colour;
};

std::optional<Rgb> ColourOf(const pugi::xml_node& element) {
    pugi::xml_attribute r = element.attribute("r"), g = element.attribute("g"), b = element.attribute("b");
    if (!r || !g || !b) return std::nullopt;
    return Rgb{r.as_double() / 255.0, g.as_double() / 255.0, b.as_double() / 255.0};
}

bool WriteCataloguePicture(const std::string& path, const Named& named) {
    if (named.kind == "Product") {
        Picture p(80, 80);
        DrawProduct(p, named.label);
        return p.Save(path);
    }
    if (named.kind == "ColorChart") {
        Picture p(120, 40);
        DrawChart(p, named.label);
        return p.Save(path);
    }
    if (named.kind == "Texture") {
        Picture p(120, 40);
        DrawTexture(p, named.label);
        return p.Save(path);
    }
    Picture p(130, 33);
    DrawSwatch(p, named.colour);
    return p.Save(path);
}

}  // namespace

int main(int argc, char** argv) {
    if (auto answered = tools::AnswerStandardOption(argc, argv, "vinra-image-gen", help, std::cout))
        return *answered;
    std::string catalogue = VINRA_SOURCE_DIR "/data/vinra_product_db.xml";
    std::string icons = VINRA_SOURCE_DIR "/data/Icons";
    std::string images = VINRA_SOURCE_DIR "/resources/Images";
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (i + 1 < argc && arg == "--catalogue")
            catalogue = argv[++i];
        else if (i + 1 < argc && arg == "--icons")
            icons = argv[++i];
        else if (i + 1 < argc && arg == "--images")
            images = argv[++i];
        else {
            std::cerr << usage;
            return 2;
        }
    }

    pugi::xml_document document;
    if (pugi::xml_parse_result parsed = document.load_file(catalogue.c_str()); !parsed) {
        std::cerr << "cannot read " << catalogue << ": " << parsed.description() << '\n';
        return 2;
    }
    std::map<std::string, std::string> localized;
    for (const pugi::xpath_node& entry : document.select_nodes("/Root/Localization/Localization"))
        localized[entry.node().attribute("id").value()] = entry.node().attribute("no").value();

    // Every named picture once, by its first naming element.
    std::map<std::string, Named> named;
    for (const pugi::xpath_node& found : document.select_nodes("//*[@icon]")) {
        const pugi::xml_node element = found.node();
        const std::string id = element.attribute("id").value();
        std::string label = element.attribute("no").value();
        if (auto entry = localized.find(id); entry != localized.end()) label = entry->second;
        if (label.empty()) label = id;
        named.emplace(element.attribute("icon").value(), Named{element.name(), label, ColourOf(element)});
    }

    // A folder that is not there yet is made, as a first run into a new place needs.
    for (const std::string& folder : {icons, images}) {
        boost::system::error_code error;
        if (!boost::filesystem::is_directory(folder, error) && !boost::filesystem::create_directories(folder, error)) {
            std::cerr << "cannot make the folder " << folder << ": " << error.message() << '\n';
            return 1;
        }
    }

    bool allWritten = true;
    for (const auto& [name, what] : named) {
        if (!tessel::ac::dgx::IconCache::IsPlainFileName(name)) {
            std::cerr << "not a plain file name, skipped: \"" << name << "\"\n";
            allWritten = false;
            continue;
        }
        allWritten &= WriteCataloguePicture(icons + "/" + name, what);
    }
    {
        Picture prototype(130, 33);
        DrawSwatch(prototype, std::nullopt);
        allWritten &= prototype.Save(icons + "/color_icon_prototype.png");
        Picture small(33, 33);
        DrawSwatch(small, std::nullopt);
        allWritten &= small.Save(icons + "/color_icon_prototype_small.png");
        Picture brush(24, 24);
        DrawBrush(brush);
        allWritten &= brush.Save(icons + "/brush.png");
    }

    struct Image {
        int number, width, height;
        void (*draw)(Picture&);
    };
    const Image dialogImages[] = {
        {500, 22, 22, DrawMagnifier},  {501, 896, 65, DrawBanner},    {502, 130, 90, DrawAddToPalette},
        {503, 21, 21, DrawListSymbol}, {504, 21, 21, DrawGridSymbol}, {505, 86, 65, DrawStrip},
        {506, 224, 65, DrawLogo},
    };
    for (const Image& image : dialogImages) {
        Picture p(image.width, image.height);
        image.draw(p);
        allWritten &= p.Save(images + "/" + std::to_string(image.number) + ".png");
    }
    // Lets a leak checker see only what this program left: the font caches go too.
    cairo_debug_reset_static_data();
    FcFini();
    return allWritten ? 0 : 1;
}
