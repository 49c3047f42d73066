// The records' text forms, labels and composed variation names.

#include <gtest/gtest.h>

#include <utf8.h>

#include <cmath>
#include <limits>
#include <locale>
#include <random>
#include <sstream>
#include <vector>

#include "src/Catalogue/ProductVariation.hpp"
#include "tests/support/CatalogueFixture.hpp"

namespace {

using namespace vinra;

// Pins down, character for character, the text that catalogue records give out: printed blocks,
// labels, ids and names, the composed variation name and the luminance figure. A small helper
// collects what a record prints in a string, so that whole outputs can be compared. The fixture
// builds one product, texture, colour and gloss afresh for each test and links them into one
// variation, so a change to a part shows in the variation too. The luminance tests take a string
// stream in the classic locale as their reference, instead of fixed strings.
template <typename T>
std::string Printed(const T& record) {
    std::ostringstream out;
    record.Print(out);
    return out.str();
}

class RecordTest : public testing_support::HostFixture {
protected:
    RecordTest() {
        product->SetId(u"P1");
        product->SetName(u"Produkt");
        product->icon = "p1.png";
        texture->SetId(u"no");
        texture->SetName(u"Ingen");
        color->SetId(u"1024");
        color->SetName(u"Hvit");
        color->ncs = u"S 0502-Y";
        color->luminance = 92.5;
        color->red = 1.0;
        color->green = 0.5;
        color->blue = 0.25;
        gloss->SetId(u"G10");
        gloss->SetName(u"Matt");
        gloss->value = 10;
        variation->SetName(u"V");
        variation->baser = u"A";
        variation->product = product;
        variation->texture = texture;
        variation->color = color;
        variation->gloss = gloss;
    }
    // The switch outlives the fixture, so it is put back even when a test ends early; otherwise
    // the labels of later tests would show the NCS code.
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
    // Each part is nested in braces with its id in front of its own printed form. The texture is
    // linked as well but does not appear in the text.
    EXPECT_EQ(Printed(*variation),
              "(V)\n\tBaser: A\n\tShininess: \n{G10 (Matt)\n\tValue: 10\n } \tColor: \n"
              "{1024 (Hvit)\n\tNCS: S 0502-Y\n\tRGB: (1, 0.5, 0.25)\n\tLuminance: 92.5\n } \tProduct: \n"
              "{P1 (Produkt)\n\tIcon: p1.png\n } ");

    ColorChart chart;
    chart.SetName(u"Kart");
    // The last entry is a value outside the four named types, which reaches the fallback text.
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

    // A low surrogate standing alone is not valid UTF-16, so the conversion to UTF-8 throws, and
    // the exception must come out through Print.
    color->SetName(std::u16string(1, char16_t(0xDC00)));
    EXPECT_THROW(Printed(*color), utf8::invalid_utf16);
}

TEST_F(RecordTest, LabelShowsIdAndNameOrTheNcsCode) {
    EXPECT_EQ(color->GetLabel(), u"1024 Hvit");
    showNcsCodes = true;
    EXPECT_EQ(color->GetLabel(), u"S 0502-Y");
    showNcsCodes = false;
    // The id 1024 is still set here: without a name the label is empty and does not fall back to
    // the id.
    color->SetName({});
    EXPECT_EQ(color->GetLabel(), u"");
}

// A variation's id and name are one stored text; setting either later parts them
// without changing the other.
TEST_F(RecordTest, OneTextServesAsIdAndNameUntilEitherIsSet) {
    variation->SetIdAndName(u"P1 G10");
    EXPECT_EQ(variation->Id(), u"P1 G10");
    // Comparing addresses shows that one stored text serves both; comparing contents would also
    // pass for two equal copies.
    EXPECT_EQ(variation->Name().data(), variation->Id().data());
    EXPECT_EQ(Printed(*variation).substr(0, 9), "(P1 G10)\n");

    variation->SetId(u"X");
    EXPECT_EQ(variation->Id(), u"X");
    EXPECT_EQ(variation->Name(), u"P1 G10");

    // Setting both joins the parted texts again, so that the next line parts them from the name's
    // side.
    variation->SetIdAndName(u"Y");
    variation->SetName(u"Z");
    EXPECT_EQ(variation->Id(), u"Y");
    EXPECT_EQ(variation->Name(), u"Z");
}

// A copy owns its text, whether the original shared a text of its load or held its
// own; a text set from the record's own id or name is copied before the old one goes.
TEST_F(RecordTest, ACopyOwnsItsText) {
    std::u16string loadText = u"P1 G10";
    vinra::Gloss shared;
    shared.ShareIdAndName(loadText);
    vinra::Gloss parted;
    parted.SetId(u"G10");
    parted.SetName(u"Blank");
    vinra::Gloss empty;
    struct Case {
        const vinra::Gloss& original;
        std::u16string id, name;
    };
    for (const Case& c :
         {Case{shared, u"P1 G10", u"P1 G10"}, Case{parted, u"G10", u"Blank"}, Case{empty, u"", u""}}) {
        vinra::Gloss copy = c.original;
        // Starts with a text of its own, so the assignment has to replace a held text, which the
        // copy construction above never does.
        vinra::Gloss assigned;
        assigned.SetId(u"old");
        assigned = c.original;
        // The length stays the same, so the buffer is overwritten in place: the sharing original
        // now reads the # signs, and a copy that still pointed there would too.
        loadText.assign(loadText.size(), u'#');  // what the load's memory holds next
        for (const vinra::Gloss* g : {&copy, &assigned}) {
            EXPECT_EQ(g->Id(), c.id);
            EXPECT_EQ(g->Name(), c.name);
        }
        loadText = u"P1 G10";
    }
    const vinra::Gloss& itself = parted;
    parted = itself;
    // From G10 and Blank, the name becomes G10; the id is then set from the name without its first
    // unit, which gives 10 and leaves the name G10.
    parted.SetName(parted.Id());
    parted.SetId(parted.Name().substr(1));
    EXPECT_EQ(parted.Id(), u"10");
    EXPECT_EQ(parted.Name(), u"G10");
}

// The separator is a no-break space. The escape takes exactly four hex digits, so the digits of
// 1024 after it are text. Of the texture and the gloss only the ids go in, the texture's after a
// T.
TEST_F(RecordTest, VariationNameJoinsTheFieldsWithTheSeparator) {
    EXPECT_EQ(VariationName(*product, *texture, *color, *gloss),
              u"P1\u00A0Tno\u00A01024\u00A0Hvit\u00A0S 0502-Y\u00A0Lum92.5\u00A0Produkt\u00A0G10");
}

TEST_F(RecordTest, LuminanceIsWrittenAsADefaultStreamWritesIt) {
    // A default stream writes six significant digits: 12.3456789 becomes 12.3457, and 123456789
    // becomes 1.23457e+08.
    for (double value : {92.5, 85.0, 12.3456789, 0.0, -3.25, 1e-5, 123456789.0, 0.1, 100.0}) {
        std::ostringstream stream;
        stream.imbue(std::locale::classic());
        stream << value;
        EXPECT_EQ(LuminanceText(value), stream.str()) << value;
    }
}

// Around every boundary of the two notations and of six digits, with one to eight
// digits, values as catalogues write them and values of any digits.
TEST_F(RecordTest, LuminanceIsWrittenAsAStreamWritesItAtEveryBoundary) {
    // The notation changes below 1e-4 and from 1e6 on, judged after rounding: 999999 stays as it
    // is, while 999999.5 rounds up to 1e+06.
    constexpr double infinity = std::numeric_limits<double>::infinity();
    // clang-format off
    std::vector<double> values = {1e5, 99999.95, 99999.949, 999999.0, 999999.5, 1e6, 123456.5, 1234565.0,
                                  1e-4, 9.99995e-5, 1.2e-4, 1.25e-5, 0.00012, -0.0, -1e5, 5e-324,
                                  1.7976931348623157e308, 0.3, 2.0 / 3.0, infinity, -infinity,
                                  std::numeric_limits<double>::quiet_NaN()};
    // clang-format on
    // Tenths and hundredths, as catalogues write luminances.
    for (int i = 0; i < 20000; ++i) {
        values.push_back(i / 10.0);
        values.push_back(i / 100.0);
    }
    // Values of every magnitude with all the digits a double holds.
    std::mt19937_64 random(17);
    for (int i = 0; i < 2000; ++i)
        values.push_back(std::pow(10.0, std::uniform_real_distribution<>(-6, 8)(random)));
    for (int digits = 1; digits <= 8; ++digits)
        for (int exponent = -7; exponent <= 7; ++exponent)
            for (long mantissa :
                 {1L, 5L, 9L, 12L, 995L, 1234L, 99995L, 123456L, 999995L, 1234567L, 99999999L}) {
                // Cuts the mantissa to the wanted number of digits without rounding: 123456 at
                // three digits becomes 123.
                long scaled = mantissa;
                while (scaled >= std::pow(10L, digits)) scaled /= 10;
                values.push_back(static_cast<double>(scaled) * std::pow(10.0, exponent));
                // The nearest double towards zero lies just below the decimal value, where
                // rounding to six digits may go the other way.
                values.push_back(std::nextafter(values.back(), 0.0));
            }
    for (double value : values) {
        std::ostringstream stream;
        stream.imbue(std::locale::classic());
        stream << value;
        // Comparing texts lets the NaN take part, as it would not equal itself as a number. The
        // hex form in the message identifies the exact double, and the first mismatch ends the
        // test.
        ASSERT_EQ(LuminanceText(value), stream.str()) << std::hexfloat << value;
    }
}

}  // namespace
