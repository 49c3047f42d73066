// The records' text forms, labels and composed variation names.

#include <gtest/gtest.h>

#include <utf8.h>

#include <locale>
#include <sstream>

#include "src/Catalogue/ProductVariation.hpp"
#include "tests/support/CatalogueFixture.hpp"

namespace {

using namespace vinra;

template <typename T>
std::string Printed(const T& record) {
    std::ostringstream out;
    record.Print(out);
    return out.str();
}

class RecordTest : public testing_support::HostFixture {
protected:
    RecordTest() {
        product->id = u"P1";
        product->name = u"Produkt";
        product->icon = "p1.png";
        texture->id = u"no";
        texture->name = u"Ingen";
        color->id = u"1024";
        color->name = u"Hvit";
        color->ncs = u"S 0502-Y";
        color->luminance = 92.5;
        color->red = 1.0;
        color->green = 0.5;
        color->blue = 0.25;
        gloss->id = u"G10";
        gloss->name = u"Matt";
        gloss->value = 10;
        variation->name = u"V";
        variation->baser = u"A";
        variation->product = product;
        variation->texture = texture;
        variation->color = color;
        variation->gloss = gloss;
    }
    ~RecordTest() override { showNcsCodes = false; }

    std::shared_ptr<Product> product = std::make_shared<Product>();
    std::shared_ptr<Texture> texture = std::make_shared<Texture>();
    std::shared_ptr<Color> color = std::make_shared<Color>();
    std::shared_ptr<Gloss> gloss = std::make_shared<Gloss>();
    std::shared_ptr<ProductVariation> variation = std::make_shared<ProductVariation>();
};

TEST_F(RecordTest, PrintForms) {
    EXPECT_EQ(Printed(*texture), "(Ingen)\n\tNo GSM file\n");
    texture->gsm = "fin.gsm";
    EXPECT_EQ(Printed(*texture), "(Ingen)\n\tGSM file: fin.gsm\n");
    EXPECT_EQ(Printed(*color), "(Hvit)\n\tNCS: S 0502-Y\n\tRGB: (1, 0.5, 0.25)\n\tLuminance: 92.5\n");
    EXPECT_EQ(Printed(*gloss), "(Matt)\n\tValue: 10\n");
    EXPECT_EQ(Printed(*product), "(Produkt)\n\tIcon: p1.png\n");
    EXPECT_EQ(Printed(*variation),
              "(V)\n\tBaser: A\n\tShininess: \n{G10 (Matt)\n\tValue: 10\n } \tColor: \n"
              "{1024 (Hvit)\n\tNCS: S 0502-Y\n\tRGB: (1, 0.5, 0.25)\n\tLuminance: 92.5\n } \tProduct: \n"
              "{P1 (Produkt)\n\tIcon: p1.png\n } ");

    ColorChart chart;
    chart.name = u"Kart";
    const std::pair<Paint_Type, const char*> types[] = {
        {Paint_Type::None, "\t None_WTF?!"},
        {Paint_Type::Interior, "\t interior"},
        {Paint_Type::Exterior, "\t exterior"},
        {Paint_Type::InteriorExterior, "\t interior/exterior"},
        {static_cast<Paint_Type>(7), "\t WTF?!"}};
    for (const auto& [type, text] : types) {
        chart.paintType = type;
        EXPECT_EQ(Printed(chart), std::string("(Kart)\n") + text + "\n");
    }

    color->name = std::u16string(1, char16_t(0xDC00));
    EXPECT_THROW(Printed(*color), utf8::invalid_utf16);
}

TEST_F(RecordTest, LabelShowsIdAndNameOrTheNcsCode) {
    EXPECT_EQ(color->GetLabel(), u"1024 Hvit");
    showNcsCodes = true;
    EXPECT_EQ(color->GetLabel(), u"S 0502-Y");
    showNcsCodes = false;
    color->name.clear();
    EXPECT_EQ(color->GetLabel(), u"");
}

TEST_F(RecordTest, VariationNameJoinsTheFieldsWithTheSeparator) {
    EXPECT_EQ(VariationName(*product, *texture, *color, *gloss),
              u"P1\u00A0Tno\u00A01024\u00A0Hvit\u00A0S 0502-Y\u00A0Lum92.5\u00A0Produkt\u00A0G10");
}

TEST_F(RecordTest, LuminanceIsWrittenAsADefaultStreamWritesIt) {
    for (double value : {92.5, 85.0, 12.3456789, 0.0, -3.25, 1e-5, 123456789.0, 0.1, 100.0}) {
        std::ostringstream stream;
        stream.imbue(std::locale::classic());
        stream << value;
        EXPECT_EQ(LuminanceText(value), stream.str()) << value;
    }
}

}  // namespace
