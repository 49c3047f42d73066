// The schedule of a painted project: a row per variation painted, with its area,
// elements, litres and cans; a total per product; the other materials apart; the
// order by product and colour; and its CSV file.

#include <gtest/gtest.h>

#include <string>

#include "host/sim/ElementSpec.hpp"
#include "src/Materials/MaterialName.hpp"
#include "src/Schedule/Exports.hpp"
#include "src/Schedule/PaintSchedule.hpp"
#include "tessel/TextConversion.hpp"
#include "tests/support/ProjectFixture.hpp"

namespace {

using host::sim::ElementSpec;
using host::sim::StoredElement;

// The small catalogue, its wall paint P1 ("Innevegg") covering 10 m² a litre in cans
// of 1 and 4 litres; its P2 ("Tak") without a spread rate.
std::string CatalogueWithQuantities() {
    std::string xml = testing_support::smallCatalogue;
    const std::string p1 = R"(<Product id="P1" icon="p1.png"/>)";
    xml.replace(xml.find(p1), p1.size(), R"(<Product id="P1" icon="p1.png" spread="10" packs="1 4"/>)");
    return xml;
}

class PaintScheduleTest : public testing_support::ProjectFixture {
protected:
    PaintScheduleTest() {
        db = Load(CatalogueWithQuantities());
        for (const auto& variation : db->Variations())
            paint[tessel::ToUtf8(variation->color->Id())] = AddMaterial(vinra::MaterialName(*variation));
        betong = AddMaterial(u"Betong");
    }

    API_SurfaceOverride Shows(API_AttributeIndex material) { return {material, 1}; }

    StoredElement Wall(API_Coord from, API_Coord to, API_AttributeIndex left, API_AttributeIndex right) {
        StoredElement wall = ElementSpec::Wall(from, to, 0.2, 2.7);
        wall.record.wall.surfaces[0] = Shows(left);
        wall.record.wall.surfaces[1] = Shows(right);
        wall.record.wall.surfaces[2] = Shows(betong);
        return wall;
    }

    // Two walls, one white on both sides, one white and black; a ceiling slab whose
    // underside is blue, a paint without a spread rate.
    void PaintProject() {
        host.AddElement(Wall({0, 0}, {5, 0}, paint.at("1001"), paint.at("1002")));
        host.AddElement(Wall({0, 3}, {4, 3}, paint.at("1001"), paint.at("1001")));
        StoredElement slab = ElementSpec::Slab({0, 0, 2, 2}, 3.2, 0.2);
        slab.record.slab.surfaces[2] = Shows(paint.at("1004"));
        host.AddElement(slab);
    }

    std::unique_ptr<vinra::ProductDB> db;
    std::map<std::string, API_AttributeIndex> paint;  // by colour id: the last variation of it (1004 in Grov)
    API_AttributeIndex betong = 0;
};

TEST_F(PaintScheduleTest, RowsTotalsAndOtherMaterials) {
    PaintProject();
    const vinra::PaintSchedule schedule = vinra::ReadPaintSchedule(*db);

    ASSERT_EQ(schedule.rows.size(), 3u);
    // By product name (Innevegg before Tak), then colour.
    const vinra::ScheduleRow& white = schedule.rows[0];
    EXPECT_EQ(white.variation->color->Id(), u"1001");
    EXPECT_NEAR(white.area, 13.5 + 2 * 10.8, 1e-9);
    EXPECT_EQ(white.elements, 2u);
    ASSERT_TRUE(white.litres.has_value());
    EXPECT_NEAR(*white.litres, 35.1 * 2 / 10 * 1.1, 1e-9);  // 7.722 l
    EXPECT_EQ(vinra::CansToBuy(*white.litres, {1, 4}).count, white.cans.count);
    EXPECT_DOUBLE_EQ(white.cans.litres, 8);
    EXPECT_EQ(white.cans.count, 2u);

    const vinra::ScheduleRow& black = schedule.rows[1];
    EXPECT_EQ(black.variation->color->Id(), u"1002");
    EXPECT_NEAR(black.area, 13.5, 1e-9);
    EXPECT_EQ(black.elements, 1u);
    EXPECT_NEAR(*black.litres, 2.97, 1e-9);
    EXPECT_DOUBLE_EQ(black.cans.litres, 3);

    const vinra::ScheduleRow& blue = schedule.rows[2];
    EXPECT_EQ(blue.variation->color->Id(), u"1004");
    EXPECT_NEAR(blue.area, 4, 1e-9);
    EXPECT_FALSE(blue.litres.has_value()) << "Tak gives no spread rate";
    EXPECT_EQ(blue.cans.count, 0u);

    ASSERT_EQ(schedule.totals.size(), 2u);
    EXPECT_EQ(schedule.totals[0].product->Id(), u"P1");
    EXPECT_NEAR(schedule.totals[0].area, 48.6, 1e-9);
    EXPECT_NEAR(*schedule.totals[0].litres, 48.6 * 2 / 10 * 1.1, 1e-9);
    EXPECT_EQ(schedule.totals[0].cans, 5u);
    EXPECT_EQ(schedule.totals[1].product->Id(), u"P2");
    EXPECT_FALSE(schedule.totals[1].litres.has_value());

    // The walls' tops, bottoms and ends: 5 and 4 long, 0.2 thick, 2.7 high.
    ASSERT_EQ(schedule.others.size(), 1u);
    EXPECT_EQ(schedule.others[0].name, u"Betong");
    EXPECT_NEAR(schedule.others[0].area, 2 * (5 + 4) * 0.2 + 4 * 0.54, 1e-9);
    EXPECT_EQ(schedule.others[0].elements, 2u);
}

TEST_F(PaintScheduleTest, WasteChangesLitresAndCans) {
    PaintProject();
    vinra::PaintSchedule schedule = vinra::ReadPaintSchedule(*db);
    schedule.SetWaste(0.3);
    EXPECT_NEAR(*schedule.rows[0].litres, 9.126, 1e-9);
    EXPECT_DOUBLE_EQ(schedule.rows[0].cans.litres, 10);  // 4 + 4 + 1 + 1
    EXPECT_EQ(schedule.rows[0].cans.count, 4u);
    EXPECT_NEAR(*schedule.totals[0].litres, 48.6 * 2 / 10 * 1.3, 1e-9);
    schedule.SetWaste(0);
    EXPECT_NEAR(*schedule.rows[1].litres, 2.7, 1e-9);
    EXPECT_EQ(schedule.totals.size(), 2u) << "the totals are made afresh, not added to";
}

TEST_F(PaintScheduleTest, NothingPaintedNoRows) {
    const vinra::PaintSchedule schedule = vinra::ReadPaintSchedule(*db);
    EXPECT_TRUE(schedule.rows.empty());
    EXPECT_TRUE(schedule.totals.empty());
    EXPECT_TRUE(schedule.others.empty());
}

// The CSV as a spreadsheet reads it: the byte order mark, ";" between cells, decimal
// commas, each product's total after its rows, the other materials after an empty row.
TEST_F(PaintScheduleTest, CsvFile) {
    PaintProject();
    const std::string csv = vinra::ScheduleCsv(vinra::ReadPaintSchedule(*db));
    EXPECT_EQ(csv,
              "\xEF\xBB\xBF"
              "Produkt;Nr;Farge;NCS;Glans;Tekstur;Areal (m²);Elementer;Liter;Spann\r\n"
              "Innevegg;1001;Hvit;S 0500-N;Helmatt;Ingen;35,10;2;7,72;2 x 4 l\r\n"
              "Innevegg;1002;Sort;;Halvmatt;Ingen;13,50;1;2,97;3 x 1 l\r\n"
              "Sum Innevegg;;;;;;48,60;;10,69;5 spann\r\n"
              "Tak;1004;Blå;S 3050-B;Halvmatt;Grov;4,00;1;;\r\n"
              "Sum Tak;;;;;;4,00;;;\r\n"
              "\r\n"
              "Materiale;Areal (m²);Elementer\r\n"
              "Betong;5,76;2\r\n");
}

}  // namespace
