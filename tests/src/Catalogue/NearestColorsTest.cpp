// The index of sold colours by their CIEDE2000 difference from a target.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "src/Catalogue/NearestColors.hpp"
#include "tessel/TextConversion.hpp"
#include "tests/support/NearestCatalogue.hpp"
#include "tools/catalogue-gen/CatalogueGenerator.hpp"

namespace {

using vinra::CieLab;
using vinra::NearestColors;

class NearestColorsTest : public testing_support::NearestCatalogueFixture {
protected:
    // "colour id/chart id" of each match.
    static std::vector<std::string> Names(const std::vector<NearestColors::Match>& matches) {
        std::vector<std::string> names;
        for (const auto& match : matches)
            names.push_back(tessel::ToUtf8(match.entry->color->Id()) + "/" +
                            tessel::ToUtf8(match.entry->chart->Id()));
        return names;
    }
    CieLab LabOf(const char16_t* id) const { return index.LabOf(*db->FindColor(id)); }

    NearestColors index{*db};
};

TEST_F(NearestColorsTest, HoldsEachColourOncePerChartThatSellsIt) {
    ASSERT_TRUE(db->IsLoaded());
    std::vector<std::string> names;
    for (const auto& entry : index.Entries())
        names.push_back(tessel::ToUtf8(entry.color->Id()) + "/" + tessel::ToUtf8(entry.chart->Id()));
    // Colour list order, then chart order. 1060 is offered but no longer placed in its
    // chart (1061 took its cell); 1080 is in no chart and no variation.
    EXPECT_EQ(names, (std::vector<std::string>{"1001/INT-KL", "1001/INT-NA", "1035/INT-KL", "1035/EXT-KY",
                                               "1036/INT-KL", "1040/INT-KL", "1050/INT-NA", "1061/INT-KL",
                                               "1070/EXT-KY", "1090/INT-NA"}));
    for (const auto& entry : index.Entries()) {
        const CieLab lab = index.LabOf(*entry.color);
        EXPECT_EQ(entry.lab.l, lab.l);
        EXPECT_EQ(entry.lab.a, lab.a);
        EXPECT_EQ(entry.lab.b, lab.b);
    }
}

TEST_F(NearestColorsTest, ListsTheNearestFirstAndTiesInCatalogueOrder) {
    // 1035 and 1050 share their RGB with the target (in two charts for 1035); 1080 too,
    // but it is not sold.
    const std::vector<NearestColors::Match> matches = index.Nearest(LabOf(u"1080"), 5);
    EXPECT_EQ(Names(matches), (std::vector<std::string>{"1035/INT-KL", "1035/EXT-KY", "1050/INT-NA",
                                                        "1036/INT-KL", "1061/INT-KL"}));
    EXPECT_EQ(matches[0].deltaE, 0.0);
    EXPECT_EQ(matches[2].deltaE, 0.0);
    for (std::size_t i = 1; i < matches.size(); ++i) EXPECT_LE(matches[i - 1].deltaE, matches[i].deltaE);
    EXPECT_DOUBLE_EQ(matches[3].deltaE, vinra::DeltaE2000(LabOf(u"1080"), LabOf(u"1036")));
    EXPECT_GT(matches[3].deltaE, 0.0);
}

TEST_F(NearestColorsTest, CountsAndFilters) {
    const CieLab target = LabOf(u"1040");
    EXPECT_TRUE(index.Nearest(target, 0).empty());
    EXPECT_EQ(index.Nearest(target, 100).size(), index.Entries().size());
    EXPECT_EQ(Names(index.Nearest(target, 1)), std::vector<std::string>{"1040/INT-KL"});
    // Only the exterior chart: the red is not there.
    const auto exterior = [](const NearestColors::Entry& entry) {
        return entry.chart->paintType == vinra::Paint_Type::Exterior;
    };
    EXPECT_EQ(Names(index.Nearest(LabOf(u"1036"), 5, exterior)),
              (std::vector<std::string>{"1035/EXT-KY", "1070/EXT-KY"}));
    EXPECT_TRUE(index.Nearest(target, 5, [](const NearestColors::Entry&) { return false; }).empty());
}

TEST(NearestColorsEmptyTest, AnEmptyCatalogueHasNoEntries) {
    const vinra::ProductDB empty;
    const NearestColors index(empty);
    EXPECT_TRUE(index.Entries().empty());
    EXPECT_TRUE(index.Nearest({50, 0, 0}, 5).empty());
}

}  // namespace

// A query skips colours by their lightness; it must find what a comparison with every
// sold colour finds, ties included.
class NearestColorsOverGeneratedTest : public testing_support::HostFixture {};

TEST_F(NearestColorsOverGeneratedTest, FindsWhatAFullComparisonFinds) {
    const tools::CatalogueSize size{600, 4, 3, 3, 1, 2400};
    const auto generated = Load(tools::GenerateCatalogue(size));
    ASSERT_TRUE(generated->IsLoaded());
    const NearestColors index(*generated);
    ASSERT_GT(index.Entries().size(), 100u);
    const vinra::SrgbToLab convert;
    for (int t = 0; t < 200; ++t) {
        // Targets over the whole cube, and some that are sold colours themselves.
        const CieLab target =
            t % 4 == 0
                ? index.Entries()[static_cast<std::size_t>(t * 7) % index.Entries().size()].lab
                : convert.Convert((t * 37 % 256) / 255.0, (t * 101 % 256) / 255.0, (t * 173 % 256) / 255.0);
        for (std::size_t count : {1u, 5u, 40u}) {
            std::vector<std::pair<double, std::size_t>> all;
            for (std::size_t i = 0; i < index.Entries().size(); ++i)
                all.emplace_back(vinra::DeltaE2000(target, index.Entries()[i].lab), i);
            std::sort(all.begin(), all.end());
            const std::vector<NearestColors::Match> found = index.Nearest(target, count);
            ASSERT_EQ(found.size(), count);
            for (std::size_t k = 0; k < count; ++k) {
                EXPECT_EQ(found[k].entry, &index.Entries()[all[k].second]) << "target " << t << ", " << k;
                EXPECT_EQ(found[k].deltaE, all[k].first);
            }
        }
    }
}
