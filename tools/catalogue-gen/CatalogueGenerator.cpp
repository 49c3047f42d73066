/*
 * Builds a product catalogue as XML text from counters alone, so the same sizes give the same
 * text. Small helpers turn an index into an id or file name, and both the declarations and the
 * references to them go through these helpers, which keeps the two in step. The folder writer puts
 * that XML on disk and then adds the icons, script templates and texture images under the same
 * helper names. A change to the way elements map to colours, charts or textures must be made in
 * the expected count as well.
 */
#include "tools/catalogue-gen/CatalogueGenerator.hpp"

#include <cairo.h>

#include <boost/filesystem.hpp>

#include <algorithm>
#include <fstream>
#include <stdexcept>

#include "src/Contrast/Lrv.hpp"
#include "tessel/Files.hpp"

namespace tools {

namespace {

// The index is taken modulo 16, so the number of words must stay 16. The colour's own index
// follows the word and keeps names distinct: colours 0 and 16 are "Lin 0" and "Lin 16".
const char* const colorWords[] = {"Lin",   "Sand",    "Havgrå",  "Mose",    "Fjellblå", "Kveldssol",
                                  "Leire", "Skifer",  "Kritt",   "Tåke",    "Rav",      "Furu",
                                  "Lyng",  "Granitt", "Nordlys", "Sjøgress"};

// Checked to the close: a full disk may refuse the bytes only when they are written out.
void WriteFile(const boost::filesystem::path& path, const std::string& content) {
    if (const std::string error = tessel::WriteWholeFile(path.string(), content); !error.empty())
        throw std::runtime_error("cannot write " + path.string() + ": " + error);
}

std::string ColorId(std::size_t i) { return std::to_string(1000 + i); }
std::string ChartId(std::size_t c) { return "CC" + std::to_string(c + 1); }
std::string ProductId(std::size_t p) { return "P" + std::to_string(p + 1); }
std::string TextureId(std::size_t t) { return "T" + std::to_string(t + 1); }
std::string ProductIcon(std::size_t p) { return "product_" + std::to_string(p + 1) + ".png"; }
// The texture's library part, its template and its image: NAME.gsm, NAME.masterscript, NAME.png.
std::string TextureFile(std::size_t t) { return "struktur_" + std::to_string(t + 1); }

// Levels go up in tens from 5, and every third id is a range: 0, 1 and 2 give G5, G15 and G25-45.
std::string GlossId(std::size_t g) {
    std::size_t level = 5 + 10 * g;
    return g % 3 == 2 ? "G" + std::to_string(level) + "-" + std::to_string(level + 20)
                      : "G" + std::to_string(level);
}

// Blackness runs from 5 to 94 and chroma goes up by one after each 90 colours, both padded to two
// digits. Colour 200 gives 200 % 90 + 5 = 25, 200 / 90 + 2 = 4 and hue 2, so "S 2504-Y50R".
std::string Ncs(std::size_t i) {
    static const char* const hues[] = {"Y", "Y10R", "Y50R", "R", "R80B", "B", "B50G", "G", "G90Y"};
    std::string blackness = std::to_string(i % 90 + 5);
    std::string chroma = std::to_string((i / 90) % 60 + 2);
    if (blackness.size() < 2) blackness = "0" + blackness;
    if (chroma.size() < 2) chroma = "0" + chroma;
    return "S " + blackness + chroma + "-" + hues[i % 9];
}

}  // namespace

// Elements past colors * products * glosses repeat earlier ones and are not counted. An element of
// the first chart counts once per texture, or once when there are none. With the default sizes
// 1000 elements are distinct, 250 of them in the first chart, so the total is 250 * 3 + 750 =
// 1500.
std::size_t ExpectedVariations(const CatalogueSize& size) {
    std::size_t distinct = std::min(size.variationElements, size.colors * size.products * size.glosses);
    std::size_t total = 0;
    for (std::size_t k = 0; k < distinct; ++k)
        total += (k % size.colors) % size.charts == 0 ? std::max<std::size_t>(1, size.texturesPerChart) : 1;
    return total;
}

std::string GenerateCatalogue(const CatalogueSize& size) {
    // Each of these four is a divisor below. Zero textures or zero variation elements are allowed
    // and leave those parts short.
    if (size.colors == 0 || size.charts == 0 || size.products == 0 || size.glosses == 0)
        throw std::invalid_argument("a catalogue needs at least one colour, chart, product and gloss");
    std::string xml;
    xml.reserve(256 * (size.colors + size.variationElements));
    xml += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Root>\n  <Localization>\n";
    for (std::size_t i = 0; i < size.colors; ++i)
        xml += "    <Localization id=\"" + ColorId(i) + "\" no=\"" + colorWords[i % 16] + " " +
               std::to_string(i) + "\"/>\n";
    for (std::size_t p = 0; p < size.products; ++p)
        xml +=
            "    <Localization id=\"" + ProductId(p) + "\" no=\"Produkt " + std::to_string(p + 1) + "\"/>\n";
    // Declared whatever the sizes are, because the charts without textures of their own refer to
    // "no".
    xml += "  </Localization>\n  <Textures>\n    <Texture id=\"no\" no=\"Ingen\"/>\n";
    for (std::size_t t = 0; t < size.texturesPerChart; ++t)
        xml += "    <Texture id=\"" + TextureId(t) + "\" no=\"Struktur " + std::to_string(t + 1) +
               "\" gsm=\"" + TextureFile(t) + ".gsm\"/>\n";
    xml += "  </Textures>\n  <ColorCharts>\n";
    for (std::size_t c = 0; c < size.charts; ++c) {
        std::string textures = "no";
        if (c == 0 && size.texturesPerChart > 0) {
            textures.clear();
            for (std::size_t t = 0; t < size.texturesPerChart; ++t) textures += (t ? " " : "") + TextureId(t);
        }
        xml += "    <ColorChart id=\"" + ChartId(c) + "\" no=\"Fargekart " + std::to_string(c + 1) +
               "\" type=\"" + (c % 2 == 0 ? "interior" : "exterior") + "\" texture=\"" + textures + "\"/>\n";
    }
    xml += "  </ColorCharts>\n  <Colors>\n";
    // Each colour's luminance is its own light reflectance value, 100 Y of its sRGB, as
    // the maker's are (the catalogue check tells one that is not).
    for (std::size_t i = 0; i < size.colors; ++i) {
        // The factors are odd, so each channel takes all 256 values before it repeats; colours 256
        // apart share the same RGB. Colour 3 gets 111, 273 % 256 = 17 and 159.
        unsigned r = (i * 37) % 256, g = (i * 91) % 256, b = (i * 53) % 256;
        double luminance = vinra::LrvOfSrgb(r / 255.0, g / 255.0, b / 255.0);
        char lum[32];
        std::snprintf(lum, sizeof lum, "%.1f", luminance);
        xml += "    <Color id=\"" + ColorId(i) + "\" r=\"" + std::to_string(r) + "\" g=\"" +
               std::to_string(g) + "\" b=\"" + std::to_string(b) + "\" ncs=\"" + Ncs(i) + "\" luminance=\"" +
               lum + "\"/>\n";
    }
    xml += "  </Colors>\n  <Glosses>\n";
    for (std::size_t g = 0; g < size.glosses; ++g)
        xml += "    <Gloss id=\"" + GlossId(g) + "\" no=\"Glans " + std::to_string(5 + 10 * g) + "\"/>\n";
    xml += "  </Glosses>\n  <Products>\n";
    for (std::size_t p = 0; p < size.products; ++p)
        xml += "    <Product id=\"" + ProductId(p) + "\" icon=\"" + ProductIcon(p) + "\"/>\n";
    xml += "  </Products>\n  <Variations>\n";
    // Chart and position depend on the colour alone, so a colour keeps its place in every
    // combination. With the default sizes, element 999 is colour 199 and combination 4: chart CC4,
    // slot 49 and so pos "2.3", base B, gloss G5, product P2.
    for (std::size_t k = 0; k < size.variationElements; ++k) {
        std::size_t i = k % size.colors;
        std::size_t combo = k / size.colors;
        std::size_t chart = i % size.charts;
        std::size_t slot = i / size.charts;
        xml += "    <ProductVariation pos=\"" + std::to_string(slot % 24 + 1) + "." +
               std::to_string(slot / 24 + 1) + "\" colorchart=\"" + ChartId(chart) + "\" baser=\"" +
               static_cast<char>('A' + combo % 3) + "\" glansgrader=\"" + GlossId(combo % size.glosses) +
               "\" std.nr=\"" + ColorId(i) + "\" produkter=\"" +
               ProductId((combo / size.glosses) % size.products) + "\"/>\n";
    }
    xml += "  </Variations>\n</Root>\n";
    return xml;
}

void WriteCatalogue(const std::string& path, const CatalogueSize& size) {
    WriteFile(path, GenerateCatalogue(size));
}

namespace {

// A PNG image of one colour, of the size the add-on's own images of its kind have.
void WritePicture(const boost::filesystem::path& path, int width, int height, double r, double g, double b) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, r, g, b);
    cairo_paint(cr);
    cairo_destroy(cr);
    // Cairo keeps an earlier error in the surface and returns it here, so this one status covers
    // the drawing too. The surface is freed before the throw.
    const cairo_status_t status = cairo_surface_write_to_png(surface, path.string().c_str());
    cairo_surface_destroy(surface);
    if (status != CAIRO_STATUS_SUCCESS) throw std::runtime_error("cannot write " + path.string());
}

// A master script template in the form of the add-on's own: the header the add-on
// writes above it sets the colour, the gloss and the names.
std::string MasterScriptTemplate(std::size_t t) {
    // The script reads baseR, baseG, baseB, gloss, texture_name and material_name without setting
    // them, so the header must come first. Colours are scaled from 0-255 to 0-1; a gloss of 50
    // gives a shininess of 15.
    return "! " + TextureFile(t) +
           ": a generated texture\n\n"
           "red = baseR / 255\ngreen = baseG / 255\nblue = baseB / 255\nshininess = gloss / 100 * 30\n\n"
           "DEFINE TEXTURE texture_name \"" +
           TextureFile(t) +
           ".png\", 1.5, 1.5, 256, 0\n\n"
           "DEFINE MATERIAL material_name 20,\n    red, green, blue,\n"
           "    0.86, 0.81, gloss / 100, 0, shininess,\n    0,\n    1, 1, 1,\n    0, 0, 0, 0,\n"
           "    65, -1, IND(TEXTURE, texture_name)\n";
}

}  // namespace

void WriteAddOnFolder(const std::string& folder, const CatalogueSize& size) {
    namespace fs = boost::filesystem;
    const fs::path root(folder);
    boost::system::error_code error;
    for (const char* sub : {"Icons", "CineRenderMaterials", "VinraLibrary"}) {
        fs::create_directories(root / sub, error);
        if (error) throw std::runtime_error("cannot make " + (root / sub).string() + ": " + error.message());
    }
    // A size with a zero count throws here, when the folders exist but no file has been written.
    WriteCatalogue((root / "vinra_product_db.xml").string(), size);
    WritePicture(root / "Icons" / "color_icon_prototype.png", 130, 33, 1, 1, 1);
    WritePicture(root / "Icons" / "color_icon_prototype_small.png", 33, 33, 1, 1, 1);
    WritePicture(root / "Icons" / "brush.png", 24, 24, 0.4, 0.3, 0.2);
    // Red steps through 0.2, 0.4, 0.6 and 0.8, so the fifth product's icon looks like the first's.
    for (std::size_t p = 0; p < size.products; ++p)
        WritePicture(root / "Icons" / ProductIcon(p), 80, 80, 0.2 + 0.6 * double(p % 4) / 3, 0.5, 0.7);
    for (std::size_t t = 0; t < size.texturesPerChart; ++t) {
        WriteFile(root / "CineRenderMaterials" / (TextureFile(t) + ".masterscript"), MasterScriptTemplate(t));
        WritePicture(root / "VinraLibrary" / (TextureFile(t) + ".png"), 64, 64, 0.6, 0.6, 0.6);
    }
}

}  // namespace tools
