// Texts typed as colours: what reads as an sRGB colour, as an NCS code, or as neither.

#include <gtest/gtest.h>

#include "src/Catalogue/ColorText.hpp"
#include "tessel/TextConversion.hpp"

namespace {

using vinra::ColorText;
using Kind = ColorText::Kind;

// One accepted text with the channels it must give, kept as whole numbers from 0 to 255; the test
// divides them by 255.0 because the parsed channels run from 0 to 1.
struct RgbCase {
    const char16_t* text;
    int red, green, blue;
};

TEST(ColorTextTest, ReadsRgbForms) {
    // Three-digit hex doubles each digit: #F80 reads as FF 88 00, so 8 becomes 8 * 16 + 8 = 136.
    // Leading zeros do not make a number octal: 007 08 9 gives 7, 8, 9.
    const RgbCase cases[] = {
        {u"#7FA05A", 127, 160, 90},
        {u"#7fa05a", 127, 160, 90},
        {u"  #7FA05A ", 127, 160, 90},
        {u"#000000", 0, 0, 0},
        {u"#FFFFFF", 255, 255, 255},
        {u"#F80", 255, 136, 0},
        {u"#abc", 170, 187, 204},
        {u"127 160 90", 127, 160, 90},
        {u"127  160\t90", 127, 160, 90},
        {u"127,160,90", 127, 160, 90},
        {u"127, 160 ,90", 127, 160, 90},
        {u"rgb(127, 160, 90)", 127, 160, 90},
        {u"RGB( 127 160 90 )", 127, 160, 90},
        {u"rgb (0,0,255)", 0, 0, 255},
        {u"0 0 0", 0, 0, 0},
        {u"255 255 255", 255, 255, 255},
        {u"007 08 9", 7, 8, 9},
    };
    for (const RgbCase& c : cases) {
        SCOPED_TRACE(tessel::ToUtf8(c.text));
        const ColorText parsed = ColorText::Parse(c.text);
        // A wrong kind ends the whole test here, so the channels of a text not read as RGB are
        // never compared and later cases do not run.
        ASSERT_EQ(parsed.kind, Kind::Rgb);
        // The comparison is exact, without a tolerance: the parser's double must equal the
        // quotient n / 255.0 to the last bit.
        EXPECT_EQ(parsed.red, c.red / 255.0);
        EXPECT_EQ(parsed.green, c.green / 255.0);
        EXPECT_EQ(parsed.blue, c.blue / 255.0);
    }
}

TEST(ColorTextTest, ReadsNcsCodesInTheCatalogueForm) {
    // Each pair holds the typed text, then the one spelling it must come to: capitals, a leading
    // "S ", no "NCS" and no outer spaces.
    const std::pair<const char16_t*, const char16_t*> cases[] = {
        {u"S 1050-Y90R", u"S 1050-Y90R"},     {u"s 1050-y90r", u"S 1050-Y90R"},
        {u"NCS S 1050-Y90R", u"S 1050-Y90R"}, {u"ncs 1050-Y90R", u"S 1050-Y90R"},
        {u"1050-Y90R", u"S 1050-Y90R"},       {u"S1050-Y90R", u"S 1050-Y90R"},
        {u"S 0500-N", u"S 0500-N"},           {u"S 2030-B", u"S 2030-B"},
        {u"S 6028-B10G", u"S 6028-B10G"},     {u"S 6012-G30Y", u"S 6012-G30Y"},
        {u"S 7620-R80B", u"S 7620-R80B"},     {u" S 9000-N ", u"S 9000-N"},
    };
    for (const auto& [text, ncs] : cases) {
        SCOPED_TRACE(tessel::ToUtf8(text));
        const ColorText parsed = ColorText::Parse(text);
        EXPECT_EQ(parsed.kind, Kind::Ncs);
        EXPECT_EQ(parsed.ncs, ncs);
        // The free function must agree with the parser on each spelling.
        EXPECT_EQ(vinra::NormalizedNcs(text), ncs);
    }
}

TEST(ColorTextTest, ReadsOtherTextsAsNeither) {
    // The digit pairs of an NCS code are bounded by their sum: 6050 gives 60 + 50 = 110 and is
    // refused, while 7620 in the test above gives 96 and passes.
    const char16_t* const cases[] = {
        u"",
        u"Mose",
        u"1035",
        u"#7FA05",    // five digits
        u"#7FA05A0",  // seven
        u"#7FG05A",   // not hexadecimal
        u"7FA05A",    // no #
        u"127 160",   // two numbers
        u"127 160 90 4",
        u"127 160 256",  // beyond 255
        u"127 160 -90",
        u"1270 160 90",
        u"127 160 9.5",
        u"127,,160,90",
        u"rgb(127, 160, 90",
        u"rgb 127 160 90",
        u"S 1050-Y90B",  // B does not follow Y
        u"S 1050-Y00R",
        u"S 6050-Y",  // blackness and chromaticness beyond 100
        u"S 105-Y90R",
        u"S 1050Y90R",
        u"S 1050-X",
        u"S 1050-Y9R",
    };
    for (const char16_t* text : cases) {
        SCOPED_TRACE(tessel::ToUtf8(text));
        const ColorText parsed = ColorText::Parse(text);
        EXPECT_EQ(parsed.kind, Kind::None);
        // A text that fails late, such as S 1050-Y90B, must not leave a partial code behind.
        EXPECT_TRUE(parsed.ncs.empty());
    }
}

}  // namespace
