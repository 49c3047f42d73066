// The colour manager's search for a colour: chart, colour, greyed colours and note.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "src/Catalogue/Color.hpp"
#include "src/Controllers/NearestColorSearch.hpp"
#include "tessel/TextConversion.hpp"
#include "tests/support/NearestCatalogue.hpp"

namespace {

using vinra::NearestColorSearch;
using Kind = NearestColorSearch::Kind;
using vinra::Paint_Type;

class NearestColorSearchTest : public testing_support::NearestCatalogueFixture {
protected:
    ~NearestColorSearchTest() override { vinra::showNcsCodes = false; }

    struct Found {
        Kind kind;
        std::string chart, color, note;
    };
    Found Search(const char16_t* text, Paint_Type type = Paint_Type::Interior) const {
        const NearestColorSearch::Result result = search.Search(text, type);
        return {result.kind, result.chart ? tessel::ToUtf8(result.chart->Id()) : "",
                result.color ? tessel::ToUtf8(result.color->Id()) : "", tessel::ToUtf8(result.note)};
    }

    NearestColorSearch search{*db};
};

TEST_F(NearestColorSearchTest, ChoosesTheChartOfTheNearestSoldColourOfThePaintType) {
    struct Case {
        const char16_t* text;
        Paint_Type type;
        std::string chart, color, note;
    };
    const Case cases[] = {
        // 1035 and 1050 share this RGB: 1035 comes first in the catalogue.
        {u"#819B4B", Paint_Type::Interior, "INT-KL", "1035",
         "Nærmeste farge: 1035 Mose, ΔE 0,0 (Interiør Klassisk)"},
        {u"rgb(129, 155, 75)", Paint_Type::Exterior, "EXT-KY", "1035",
         "Nærmeste farge: 1035 Mose, ΔE 0,0 (Eksteriør Kyst)"},
        // Only the second interior chart sells this one.
        {u"30 80 40", Paint_Type::Interior, "INT-NA", "1090",
         "Nærmeste farge: 1090 Skog, ΔE 0,0 (Interiør Natur)"},
        // The red is interior only: the exterior chart gives its nearest instead.
        {u"#C81E1E", Paint_Type::Interior, "INT-KL", "1040",
         "Nærmeste farge: 1040 Rød, ΔE 0,0 (Interiør Klassisk)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(tessel::ToUtf8(c.text));
        const Found found = Search(c.text, c.type);
        EXPECT_EQ(found.kind, Kind::Color);
        EXPECT_EQ(found.chart, c.chart);
        EXPECT_EQ(found.color, c.color);
        EXPECT_EQ(found.note, c.note);
    }
    const Found red = Search(u"#C81E1E", Paint_Type::Exterior);
    EXPECT_EQ(red.chart, "EXT-KY");
    EXPECT_NE(red.color, "1040");
}

TEST_F(NearestColorSearchTest, AChartSoldForBothPaintTypesIsSearchedUnderEither) {
    // The coast chart without a type is listed under both paint types, so its 1070 is
    // the nearest under either, as the chart popup offers it under either.
    std::ifstream in(testing_support::NearestCataloguePath(), std::ios::binary);
    std::string xml(std::istreambuf_iterator<char>(in), {});
    const std::string exterior = R"(no="Eksteriør Kyst" type="exterior")";
    ASSERT_NE(xml.find(exterior), std::string::npos);
    xml.replace(xml.find(exterior), exterior.size(), R"(no="Eksteriør Kyst")");
    const std::unique_ptr<vinra::ProductDB> both = Load(xml);
    const NearestColorSearch bothSearch(*both);
    for (const Paint_Type type : {Paint_Type::Interior, Paint_Type::Exterior}) {
        const NearestColorSearch::Result result = bothSearch.Search(u"#285AA0", type);
        ASSERT_EQ(result.kind, Kind::Color);
        EXPECT_EQ(tessel::ToUtf8(result.chart->Id()), "EXT-KY");
        EXPECT_EQ(tessel::ToUtf8(result.color->Id()), "1070");
        EXPECT_EQ(tessel::ToUtf8(result.note), "Nærmeste farge: 1070 Sjø, ΔE 0,0 (Eksteriør Kyst)");
    }
}

TEST_F(NearestColorSearchTest, GivesTheDifferenceWithADecimalCommaAndTheColumn) {
    const NearestColorSearch::Result result = search.Search(u"#7FA05A", Paint_Type::Interior);
    ASSERT_EQ(result.kind, Kind::Color);
    EXPECT_EQ(tessel::ToUtf8(result.color->Id()), "1036");
    const vinra::NearestColors index(*db);
    EXPECT_EQ(result.deltaE, vinra::DeltaE2000(index.LabOf(127 / 255.0, 160 / 255.0, 90 / 255.0),
                                               index.LabOf(*db->FindColor(u"1036"))));
    EXPECT_EQ(tessel::ToUtf8(result.note), "Nærmeste farge: 1036 Lys mose, ΔE 2,7 (Interiør Klassisk)");
    // 1036 stands at position 1.2: the first column.
    EXPECT_EQ(result.column, 0u);
    EXPECT_EQ(search.Search(u"#819B4B", Paint_Type::Interior).column, 1u);

    const std::pair<double, const char16_t*> decimals[] = {
        {0, u"0,0"}, {1.75, u"1,8"}, {1.84, u"1,8"}, {2.05, u"2,0"}, {12.345, u"12,3"}, {99.96, u"100,0"}};
    for (const auto& [value, text] : decimals)
        EXPECT_EQ(NearestColorSearch::NorwegianDecimal(value), text) << value;
}

TEST_F(NearestColorSearchTest, FindsOnlyColoursWhoseLabelIsShown) {
    // In NCS mode 1090, which has no NCS code, cannot be selected, so it is not found.
    vinra::showNcsCodes = true;
    const Found found = Search(u"30 80 40");
    EXPECT_EQ(found.kind, Kind::Color);
    EXPECT_NE(found.color, "1090");
    EXPECT_FALSE(found.color.empty());
}

TEST_F(NearestColorSearchTest, SearchesOtherTextsAsText) {
    struct Case {
        const char16_t* text;
        Paint_Type type;
        Kind kind;
        std::string note;
    };
    const Case cases[] = {
        {u"", Paint_Type::Interior, Kind::Text, ""},
        {u"Mose", Paint_Type::Interior, Kind::Text, ""},
        {u"1035", Paint_Type::Interior, Kind::Text, ""},
        // An NCS code the catalogue holds is found as text, as any label is.
        {u"s 4418-g60y", Paint_Type::Interior, Kind::Text, ""},
        {u"NCS S 1050-Y90R", Paint_Type::Interior, Kind::NcsText,
         "NCS-koder søkes kun etter teksten: S 1050-Y90R finnes ikke i katalogen"},
        // A paint type without charts sells nothing.
        {u"#819B4B", Paint_Type::InteriorExterior, Kind::Text, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(tessel::ToUtf8(c.text));
        const Found found = Search(c.text, c.type);
        EXPECT_EQ(found.kind, c.kind);
        EXPECT_EQ(found.note, c.note);
        EXPECT_TRUE(found.chart.empty());
        EXPECT_TRUE(found.color.empty());
    }
}

TEST_F(NearestColorSearchTest, GreysTheChartsColoursFurtherThanFive) {
    auto greyed = [&](const char16_t* text, const char16_t* chartId) {
        std::vector<std::string> ids;
        const std::shared_ptr<vinra::ColorChart>* chart = nullptr;
        for (const auto& c : db->ColorCharts())
            if (c->Id() == chartId) chart = &c;
        const auto set = search.Greyed(text, **chart);
        if (!set) return std::vector<std::string>{"none"};
        for (const auto& row : (*chart)->Rows())
            for (const auto& cell : row)
                if (cell && set->count(cell.get())) ids.push_back(tessel::ToUtf8(cell->Id()));
        return ids;
    };
    // In layout order. 1035 at 0 and 1036 at 1.96 stay; the rest of the chart is greyed.
    EXPECT_EQ(greyed(u"#819B4B", u"INT-KL"), (std::vector<std::string>{"1001", "1061", "1040"}));
    EXPECT_EQ(greyed(u"#819B4B", u"INT-NA"), (std::vector<std::string>{"1001", "1090"}));
    // From 1036 (1.96 away from 1035) with the same limit.
    EXPECT_EQ(greyed(u"136 160 84", u"INT-KL"), (std::vector<std::string>{"1001", "1061", "1040"}));
    EXPECT_EQ(greyed(u"#FFF", u"INT-KL"), (std::vector<std::string>{"1035", "1061", "1036", "1040"}));
    EXPECT_EQ(greyed(u"Mose", u"INT-KL"), std::vector<std::string>{"none"});
    EXPECT_EQ(greyed(u"S 1050-Y90R", u"INT-KL"), std::vector<std::string>{"none"});
}

}  // namespace
